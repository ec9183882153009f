#pragma once
// The two ways an action stops before its end.
//
// "Abort the current action silently" (SilentAbort): the grower cancelled,
// or a stop he asked for; nothing is shown (the cause is logged). Caught where
// the event loop dispatches actions (platform::Application) or by a caller
// that handles it itself.
//
// "Stop with a message" (ActieGestopt): the action cannot go on and the
// grower must read why. It is thrown where the cause is found, instead of
// showing the message there and stopping silently, and the guard at the
// action boundary shows it once, in the kind of box it names, after the
// action's transactions have been rolled back. An unattended run collects it
// like any other message.
#include <QString>

#include <exception>
#include <stdexcept>
#include <string>

namespace platform {

class Dialogs;

class SilentAbort : public std::exception {
public:
    SilentAbort() = default;
    // `reason`: what went wrong (already logged), for callers that catch it.
    explicit SilentAbort(const QString &reason) : m_reason(reason.toStdString()) {}
    const char *what() const noexcept override { return m_reason.empty() ? "action aborted" : m_reason.c_str(); }
    QString reason() const { return QString::fromStdString(m_reason); }

private:
    std::string m_reason;
};

[[noreturn]] void abortSilently(const QString &reason = {});

// Asked by a long action before each of its steps (each product, note or
// row of a pass over a table): once the session asks the program to end
// (log-out, SIGTERM), the action ends silently here, its transaction rolled
// back by the action's guard, so the program closes well within its
// watchdog's time instead of finishing the pass first. `wat` names the
// action in the log.
void stopAlsAfsluitenGevraagd(const QString &wat);

class ActieGestopt : public std::runtime_error {
public:
    // The box the message is shown in: a plain message, a warning, an error.
    enum class Soort { Melding, Waarschuwing, Fout };
    // `detail`: the engine's or system's own reason, which the grower can
    // unfold under the message.
    ActieGestopt(Soort soort, const QString &melding, const QString &detail = {});
    Soort soort() const { return m_soort; }
    QString melding() const { return QString::fromUtf8(what()); }
    QString detail() const { return m_detail; }

private:
    Soort m_soort;
    QString m_detail;
};

[[noreturn]] void stopMetMelding(const QString &melding);
[[noreturn]] void stopMetWaarschuwing(const QString &melding, const QString &detail = {});
[[noreturn]] void stopMetFout(const QString &melding);

// Shows the message of a stopped action in its kind of box. For code that
// catches ActieGestopt where no exception may pass (a model's setData).
void toon(const ActieGestopt &gestopt, Dialogs &dialogs);

} // namespace platform
