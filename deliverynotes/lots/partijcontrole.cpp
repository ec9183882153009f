/*
 * Converts lot prices between stored euros and the cents of the grid, and checks one lot row for
 * missing or doubtful values. An empty amount stays null through both conversions, and every
 * computed amount is rounded the same way. PartijregelControleren expects prices already in cents
 * and only appends to the caller's lists, so several lots can be checked into one set of messages.
 */
#include "deliverynotes/lots/partijcontrole.h"

#include <cmath>

namespace deliverynotes {

namespace {

// Products of doubles by 100 land a hair beside the cent; four decimals keep
// every amount a grower can type.
double afgerond(double waarde)
{
    // For example 0.07 * 100 gives 7.000000000000001 and comes back as 7.
    return std::round(waarde * 10000.0) / 10000.0;
}

bool leeg(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

} // namespace

QVariant EuroNaarCenten(const QVariant &euro)
{
    if (leeg(euro))
        return {};
    return afgerond(euro.toDouble() * 100.0);
}

QVariant CentenNaarEuro(const QVariant &centen)
{
    if (leeg(centen))
        return {};
    bool ok = false;
    // Typed text may carry a decimal comma: "12,5" is read as 12.5 and returned as 0.125 euro.
    const double waarde = centen.typeId() == QMetaType::QString ? centen.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)
                                                                 : centen.toDouble(&ok);
    if (!ok)
        return {};
    return afgerond(waarde / 100.0);
}

std::optional<double> OpmerkingAlsCenten(const QString &opmerking)
{
    bool ok = false;
    const double euro = opmerking.trimmed().toDouble(&ok);
    // "0.12" gives 12 cents, "0,12" gives no price; an empty text already fails the conversion.
    if (!ok || opmerking.contains(QLatin1Char(',')))
        return std::nullopt;
    return afgerond(euro * 100.0);
}

void PartijregelControleren(const PartijregelWaarden &w, bool bemiddeld, bool klok, Controlemeldingen &meldingen)
{
    const QString n = QString::number(w.regel);
    auto fout = [&](const QString &tekst) { meldingen.fouten << tekst.arg(n); };
    auto waarschuwing = [&](const QString &tekst) { meldingen.waarschuwingen << tekst.arg(n); };

    if (bemiddeld) {
        // In a mediated sale a price of 0 is an error as well, because it falls below 0.1.
        if (!w.prijs)
            fout(QStringLiteral(" - Prijs Partij %1 niet ingevuld\r"));
        else if (*w.prijs < 0.1)
            fout(QStringLiteral("De ingevoerde prijs van Partij %1 is kleiner dan 0.1 cent.Geef de prijs op in centen.\r"));
    }
    // The table refers to the prices inside `w` instead of copying them, so it must stay local to
    // this call.
    const struct {
        const std::optional<double> &prijs;
        const char *tekst;
    } klokprijzen[] = {
        {w.minimumprijs, "MINIMUMPRIJS van Partij %1 is kleiner dan 0.1 cent.Geef de juiste prijs op in centen.\r"},
        {w.biddingprijs, "BIDDINGPRIJS van Partij %1 is kleiner dan 0.1 cent.Geef de juiste prijs op in centen.\r"},
        {w.voorverkoopprijs, "VOORVERKOOP prijs van Partij %1 is kleiner dan 0.1 cent.Geef de juiste prijs op in centen.\r"},
    };
    for (const auto &k : klokprijzen) {
        // An absent price and a price of 0 both pass; 0.05 is an error and 0.1 is accepted.
        if (k.prijs && *k.prijs > 0 && *k.prijs < 0.1)
            fout(QString::fromLatin1(k.tekst));
    }
    if (w.fustcode.trimmed().isEmpty())
        fout(QStringLiteral(" - fustcode Partij %1 niet ingevuld\r"));
    // A missing number is an error, while a typed 0 only gives a warning; the contents per package
    // below follow the same rule.
    if (!w.aantalFusten)
        fout(QStringLiteral(" - aantal fusten Partij %1 niet ingevuld\r"));
    else if (*w.aantalFusten == 0)
        waarschuwing(QStringLiteral(" - aantal fusten Partij %1 = 0 \r"));
    if (!w.fustinhoud)
        fout(QStringLiteral(" - fustinhoud Partij %1 niet ingevuld\r"));
    else if (*w.fustinhoud == 0)
        waarschuwing(QStringLiteral(" - fustinhoud Partij %1 = 0 \r"));
    if (w.productcode.trimmed().isEmpty())
        fout(QStringLiteral(" - Productcode Partij %1 niet ingevuld\r"));
    if (w.omschrijving.trimmed().isEmpty())
        fout(QStringLiteral(" - Product van Partij Partij %1 heeft geen omschrijving\r"));
    if (klok && w.fotocodes.trimmed().isEmpty())
        waarschuwing(QStringLiteral(" - Geen foto's bij Partij %1. Vanaf 1 januari 2017 worden partijen zonder foto achteraan geveild\r"));
}

} // namespace deliverynotes
