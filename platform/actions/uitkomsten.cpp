// Per-item outcomes of grower-started work (see uitkomsten.h).
#include "platform/actions/uitkomsten.h"

#include <algorithm>

namespace platform {

void Uitkomsten::gelukt(const QString &item)
{
    m_items.push_back({item, true, {}});
}

void Uitkomsten::mislukt(const QString &item, const QString &reden)
{
    m_items.push_back({item, false, reden});
}

void Uitkomsten::melding(const QString &tekst)
{
    m_meldingen.append(tekst);
}

void Uitkomsten::meldingen(const QStringList &teksten)
{
    m_meldingen.append(teksten);
}

void Uitkomsten::afgebroken(const QString &reden)
{
    // A later call replaces the earlier reason. An empty reason counts as not ended early, since
    // allesGelukt() and samenvatting() test the text itself.
    m_afgebroken = reden;
}

int Uitkomsten::aantalGelukt() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const ItemUitkomst &u) { return u.gelukt; }));
}

int Uitkomsten::aantalMislukt() const
{
    // Taken as the remainder, so that the two counts always add up to the number of items.
    return int(m_items.size()) - aantalGelukt();
}

// Successful items are passed over: with a done and b failed for "vol", the result is "Niet
// gelukt:", then "b: vol" on the next line.
QString samenvatting(const Uitkomsten &uitkomsten)
{
    QStringList delen;
    QStringList mislukt;
    for (const ItemUitkomst &u : uitkomsten.items()) {
        if (!u.gelukt)
            mislukt << (u.reden.isEmpty() ? u.item : u.item + QStringLiteral(": ") + u.reden);
    }
    if (!mislukt.isEmpty())
        delen << QStringLiteral("Niet gelukt:\n") + mislukt.join(QLatin1Char('\n'));
    if (!uitkomsten.meldingen().isEmpty())
        delen << QStringLiteral("Meldingen:\n") + uitkomsten.meldingen().join(QLatin1Char('\n'));
    if (!uitkomsten.afgebrokenReden().isEmpty())
        delen << QStringLiteral("Afgebroken: ") + uitkomsten.afgebrokenReden();
    // The join puts a blank line only between sections that exist; with none it yields the empty
    // string.
    return delen.join(QStringLiteral("\n\n"));
}

} // namespace platform
