/*
 * Every message goes into two parallel lists: its text for reading back, and a closure that
 * repeats the original call on the owner's dialogs. Telling runs the closures in order, so a
 * warning is still a warning then. Questions skip the lists and are forwarded directly.
 */
#include "platform/actions/uitgesteldemeldingen.h"

#include "platform/system/logging.h"

#include <utility>

namespace platform {

UitgesteldeMeldingen::UitgesteldeMeldingen(Dialogs &dialogs)
    : m_dialogs(dialogs)
{
}

void UitgesteldeMeldingen::bewaar(const QString &text, std::function<void(Dialogs &)> tonen)
{
    // Logged on arrival, so the message is in the log even when vertel() is never reached.
    Log::info(LogChannel::General, QStringLiteral("Melding na de transactie: ") + text);
    m_teksten.append(text);
    m_tonen.push_back(std::move(tonen));
}

void UitgesteldeMeldingen::showMessage(const QString &text)
{
    bewaar(text, [text](Dialogs &d) { d.showMessage(text); });
}

void UitgesteldeMeldingen::warning(const QString &text)
{
    bewaar(text, [text](Dialogs &d) { d.warning(text); });
}

void UitgesteldeMeldingen::error(const QString &text)
{
    bewaar(text, [text](Dialogs &d) { d.error(text); });
}

void UitgesteldeMeldingen::warningWithDetail(const QString &text, const QString &detail)
{
    // The detail travels only in the closure; the log line and meldingen() carry the text alone.
    bewaar(text, [text, detail](Dialogs &d) { d.warningWithDetail(text, detail); });
}

bool UitgesteldeMeldingen::confirm(const QString &text)
{
    return m_dialogs.confirm(text);
}

Answer UitgesteldeMeldingen::ask(const QString &text, Buttons buttons, DialogIcon icon, Answer defaultAnswer)
{
    return m_dialogs.ask(text, buttons, icon, defaultAnswer);
}

std::optional<QString> UitgesteldeMeldingen::inputText(const QString &caption, const QString &prompt, const QString &defaultValue,
                                                       bool password)
{
    return m_dialogs.inputText(caption, prompt, defaultValue, password);
}

void UitgesteldeMeldingen::vertel()
{
    // Taken first: a message told may lead to more being kept meanwhile.
    const auto tonen = std::exchange(m_tonen, {});
    // Both lists are emptied before the first message is told, so what arrives during the loop
    // stays for a next vertel().
    m_teksten.clear();
    for (const auto &toon : tonen)
        toon(m_dialogs);
}

} // namespace platform
