// The two ways an action stops before its end (see abort.h).
#include "platform/actions/abort.h"

#include "platform/actions/dialogs.h"
#include "platform/system/stopsignalen.h"

namespace platform {

void abortSilently(const QString &reason)
{
    throw SilentAbort(reason);
}

void stopAlsAfsluitenGevraagd(const QString &wat)
{
    // With "Import" as wat the reason becomes "Import gestopt: het programma wordt afgesloten";
    // without a stop request the call simply returns.
    if (stopGevraagd())
        abortSilently(wat + QStringLiteral(" gestopt: het programma wordt afgesloten"));
}

// The message goes into the base class as UTF-8, which melding() decodes again from what(). The
// detail is kept apart, so what() never contains it.
ActieGestopt::ActieGestopt(Soort soort, const QString &melding, const QString &detail)
    : std::runtime_error(melding.toStdString())
    , m_soort(soort)
    , m_detail(detail)
{
}

void stopMetMelding(const QString &melding)
{
    throw ActieGestopt(ActieGestopt::Soort::Melding, melding);
}

void stopMetWaarschuwing(const QString &melding, const QString &detail)
{
    throw ActieGestopt(ActieGestopt::Soort::Waarschuwing, melding, detail);
}

void stopMetFout(const QString &melding)
{
    throw ActieGestopt(ActieGestopt::Soort::Fout, melding);
}

void toon(const ActieGestopt &gestopt, Dialogs &dialogs)
{
    // Only a warning shows its detail; the other two kinds are created here without one.
    switch (gestopt.soort()) {
    case ActieGestopt::Soort::Melding:
        dialogs.showMessage(gestopt.melding());
        return;
    case ActieGestopt::Soort::Waarschuwing:
        // Without a detail the plain box is used, so there is nothing empty to unfold.
        if (gestopt.detail().isEmpty())
            dialogs.warning(gestopt.melding());
        else
            dialogs.warningWithDetail(gestopt.melding(), gestopt.detail());
        return;
    case ActieGestopt::Soort::Fout:
        dialogs.error(gestopt.melding());
        return;
    }
}

} // namespace platform
