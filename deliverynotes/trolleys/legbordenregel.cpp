/*
 * Decides from plain counts whether a product's shelves are set, asked about or left alone.
 * LegbordenRegel holds the decision, and LegbordenActieVoor feeds it the counts of the open note.
 * LegbordenZetten carries it out by changing those counts and having NotaKarren compute again.
 */
#include "deliverynotes/trolleys/legbordenregel.h"

#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "platform/dataset/dataset.h"

namespace deliverynotes {

LegbordenActie LegbordenRegel(int karren, int totaalLegborden, int legborden)
{
    if (legborden <= 0)
        return LegbordenActie::Niets;
    if (karren <= 1 && totaalLegborden == 0)
        return LegbordenActie::Zetten;
    // 3 trolleys with 4 shelves need 12: a total of 12 changes nothing, 10 asks, and so does 0,
    // because setting without asking is for at most one trolley.
    return totaalLegborden != karren * legborden ? LegbordenActie::Vragen : LegbordenActie::Niets;
}

LegbordenActie LegbordenActieVoor(const NotaKarren &karren, int legborden)
{
    return LegbordenRegel(karren.telling.karren, karren.totaalLegborden, legborden);
}

QString LegbordenVraag(const NotaKarren &karren, int legborden)
{
    return QStringLiteral("Aantal legborden aanpassen ? (%1 x %2) ").arg(karren.telling.karren).arg(legborden);
}

void LegbordenZetten(NotaKarren &karren, int legborden)
{
    karren.telling.legbordenPerKar = legborden;
    karren.totaalLegborden = legborden * karren.telling.karren;
    // Berekenen divides from both numbers above, so they have to be set before it runs.
    karren.Berekenen(Wijziging::TotaalLegborden);
}

std::optional<int> LegbordenVanLaatstePartij(const NotaKarren &karren, platform::Dataset &partijen)
{
    const int rijen = partijen.viewRowCount();
    if (rijen == 0)
        return std::nullopt;
    const int produkt = partijen.valueAt(rijen - 1, partijen.fieldByName(QStringLiteral("PRODUCTNUMMER")).index()).toInt();
    return platform::leesWaarde(karren.brief().module().sqlConn(), QStringLiteral("select LEGBORDEN from PRODUKT where NUMMER = ?"), {produkt}).toInt();
}

} // namespace deliverynotes
