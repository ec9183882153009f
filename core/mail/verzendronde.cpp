/*
 * Turns the outcome of a send run into one text and shows it in a single dialog, or shows nothing
 * when no step had anything to say.
 */
#include "core/mail/verzendronde.h"

#include "platform/actions/dialogs.h"

namespace core {

QStringList NietVerzonden(const platform::Uitkomsten &verslag)
{
    QStringList regels;
    for (const platform::ItemUitkomst &u : verslag.items())
        if (!u.gelukt)
            regels << QStringLiteral("%1 niet verzonden: %2").arg(u.item, u.reden);
    return regels;
}

void ToonVerzendRonde(platform::Dialogs &dialogs, const VerzendRonde &ronde)
{
    const QStringList regels = ronde.meldingen + NietVerzonden(ronde.verslag);
    if (regels.isEmpty())
        return;
    const QString tekst = regels.join(QLatin1Char('\n'));
    // One failed item is enough for a warning, even when no step set `waarschuwing`.
    if (ronde.waarschuwing || ronde.verslag.aantalMislukt() > 0)
        dialogs.warning(tekst);
    else
        dialogs.showMessage(tekst);
}

} // namespace core
