/*
 * Counts and words the outcome of a send run. Whatever is not marked as sent counts as failed, so
 * both counts add up to the number of lines. The summary puts the steps' own messages first and
 * the failures after them, in one dialog.
 */
#include "core/verzendverslag.h"

#include "platform/dialogs.h"

#include <algorithm>

namespace core {

int Verzendverslag::aantalVerzonden() const
{
    return int(std::count_if(m_regels.cbegin(), m_regels.cend(), [](const VerzendRegel &r) { return r.verzonden; }));
}

int Verzendverslag::aantalMislukt() const
{
    return int(m_regels.size()) - aantalVerzonden();
}

QStringList Verzendverslag::fouten() const
{
    QStringList regels;
    for (const VerzendRegel &r : m_regels)
        if (!r.verzonden)
            regels << QStringLiteral("%1 niet verzonden: %2").arg(r.wat, r.reden);
    return regels;
}

} // namespace core

namespace core {

void ToonVerzendRonde(const VerzendRonde &ronde)
{
    const QStringList regels = ronde.meldingen + ronde.verslag.fouten();
    if (regels.isEmpty())
        return;
    const QString tekst = regels.join(QLatin1Char('\n'));
    // One failed message is enough for a warning, even when no step set `waarschuwing`.
    if (ronde.waarschuwing || ronde.verslag.aantalMislukt() > 0)
        platform::dialogs().warning(tekst);
    else
        platform::dialogs().showMessage(tekst);
}

} // namespace core
