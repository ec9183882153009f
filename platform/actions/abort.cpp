// The two ways an action stops before its end (see abort.h).
#include "platform/actions/abort.h"

#include "platform/actions/dialogs.h"

namespace platform {

void abortSilently(const QString &reason)
{
    throw SilentAbort(reason);
}

ActieGestopt::ActieGestopt(Soort soort, const QString &melding)
    : std::runtime_error(melding.toStdString())
    , m_soort(soort)
{
}

void stopMetMelding(const QString &melding)
{
    throw ActieGestopt(ActieGestopt::Soort::Melding, melding);
}

void stopMetWaarschuwing(const QString &melding)
{
    throw ActieGestopt(ActieGestopt::Soort::Waarschuwing, melding);
}

void stopMetFout(const QString &melding)
{
    throw ActieGestopt(ActieGestopt::Soort::Fout, melding);
}

void toon(const ActieGestopt &gestopt, Dialogs &dialogs)
{
    switch (gestopt.soort()) {
    case ActieGestopt::Soort::Melding:
        dialogs.showMessage(gestopt.melding());
        return;
    case ActieGestopt::Soort::Waarschuwing:
        dialogs.warning(gestopt.melding());
        return;
    case ActieGestopt::Soort::Fout:
        dialogs.error(gestopt.melding());
        return;
    }
}

} // namespace platform
