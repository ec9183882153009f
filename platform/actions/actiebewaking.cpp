// The guard at the action boundary (see actiebewaking.h).
#include "platform/actions/actiebewaking.h"

#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "platform/database/verbindingsstand.h"

#include <QTimer>

#include <cerrno>
#include <cstring>
#include <exception>

namespace platform {

namespace {

QStringList &connections()
{
    static QStringList names;
    return names;
}

// The registered connections that are inside a transaction now.
QStringList inTransaction()
{
    QStringList open;
    for (const QString &name : connections()) {
        if (Transactions::inTransaction(name))
            open.append(name);
    }
    return open;
}

// Rolls back what the aborted dispatch opened itself. A dispatch nested in
// another action (an event handled while that action shows a dialog) leaves
// the outer action's transaction alone: that action is still running.
void rollBackOpenedSince(const QStringList &openBefore)
{
    QStringList opened = connections();
    for (const QString &name : openBefore)
        opened.removeAll(name);
    const int n = Transactions::rollbackOpen(opened);
    if (n > 0)
        Log::warning(LogChannel::Sql, QStringLiteral("Actie afgebroken: %1 open transactie(s) teruggedraaid").arg(n));
}

enum class Aanleiding { Grower, Timer };

bool runGuarded(const std::function<bool()> &dispatch, const Aanleiding aanleiding)
{
    QString message; // shown after the handler, outside the catch
    const QStringList openBefore = inTransaction();
    try {
        return dispatch();
    } catch (const SilentAbort &e) {
        rollBackOpenedSince(openBefore);
        // The grower sees nothing; the log keeps why, when the thrower said.
        const QString reason = e.reason();
        Log::note(LogChannel::General, reason.isEmpty() ? QStringLiteral("Actie stil afgebroken")
                                                        : QStringLiteral("Actie stil afgebroken: ") + reason);
        return false;
    } catch (const ActieGestopt &e) {
        rollBackOpenedSince(openBefore);
        Log::warning(LogChannel::General, QStringLiteral("Actie gestopt: ") + e.melding()
                                              + (e.detail().isEmpty() ? QString() : QStringLiteral(" : ") + e.detail()));
        toon(e, dialogs());
        return false;
    } catch (const VerbindingVerbroken &e) {
        rollBackOpenedSince(openBefore);
        Log::warning(LogChannel::General, e.reden() + QStringLiteral(" : ") + e.detail());
        // An outage is told once a connection; each connection has its own.
        Verbindingsstand *stand = e.storing() != 0 ? Verbindingsstand::gevonden(e.verbinding()) : nullptr;
        if (stand && aanleiding == Aanleiding::Timer && e.storing() == stand->gemeldeStoring())
            return false;
        if (stand)
            stand->setGemeldeStoring(e.storing());
        dialogs().warning(e.reden());
        return false;
    } catch (const SqlFout &e) {
        if (!e.detail().isEmpty()) {
            // Already in the grower's words (a row another workstation
            // holds); the engine's own text goes to the log.
            rollBackOpenedSince(openBefore);
            Log::warning(LogChannel::General, e.reden() + QStringLiteral(" : ") + e.detail());
            dialogs().warning(e.reden());
            return false;
        }
        message = QStringLiteral("Databaseopdracht mislukt: ") + e.reden();
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Onbekende fout");
    }
    rollBackOpenedSince(openBefore);
    Log::error(LogChannel::General, message);
    dialogs().error(failureText(message));
    return false;
}

} // namespace

void registerConnection(const QString &connectionName)
{
    if (!connections().contains(connectionName))
        connections().append(connectionName);
}

void unregisterConnection(const QString &connectionName)
{
    connections().removeAll(connectionName);
}

bool runGuarded(const std::function<bool()> &dispatch)
{
    return runGuarded(dispatch, Aanleiding::Grower);
}

QString failureText(const QString &reason)
{
    const bool diskFull = reason.contains(QLatin1String("No space left on device"), Qt::CaseInsensitive)
                          || reason.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)), Qt::CaseInsensitive)
                          || reason.contains(QLatin1String("Disk quota exceeded"), Qt::CaseInsensitive);
    if (!diskFull)
        return reason;
    return QStringLiteral("De schijf is vol (schijf vol): maak ruimte vrij en probeer het opnieuw.\n\n") + reason;
}

bool voerBewaaktUit(const std::function<void()> &actie)
{
    return runGuarded([&] {
        actie();
        return true;
    });
}

bool voerBewaaktUitOpTimer(const std::function<void()> &actie)
{
    return runGuarded(
        [&] {
            actie();
            return true;
        },
        Aanleiding::Timer);
}

void verbindBewaakt(QTimer *timer, std::function<void()> actie)
{
    QObject::connect(timer, &QTimer::timeout, timer, [timer, actie = std::move(actie)] {
        const bool herhalen = !timer->isSingleShot();
        timer->stop();
        voerBewaaktUitOpTimer(actie);
        if (herhalen)
            timer->start();
    });
}

} // namespace platform
