#include "deliverynotes/trolleys/legbordenregel.h"

#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"

namespace deliverynotes {

LegbordenActie LegbordenRegel(int karren, int totaalLegborden, int legborden)
{
    if (legborden <= 0)
        return LegbordenActie::Niets;
    if (karren <= 1 && totaalLegborden == 0)
        return LegbordenActie::Zetten;
    return totaalLegborden != karren * legborden ? LegbordenActie::Vragen : LegbordenActie::Niets;
}

void LegbordenVanProduct(platform::Dialogs &dlg, NotaKarren &karren, int legborden)
{
    const int aantal = karren.telling.karren;
    switch (LegbordenRegel(aantal, karren.totaalLegborden, legborden)) {
    case LegbordenActie::Niets:
        return;
    case LegbordenActie::Vragen:
        if (dlg.ask(QStringLiteral("Aantal legborden aanpassen ? (%1 x %2) ").arg(aantal).arg(legborden), platform::Buttons::YesNo)
            != platform::Answer::Yes)
            return;
        break;
    case LegbordenActie::Zetten:
        break;
    }
    karren.telling.legbordenPerKar = legborden;
    karren.totaalLegborden = legborden * aantal;
    karren.Berekenen(Wijziging::TotaalLegborden);
}

bool LegbordenNaVerwijderen(platform::Dialogs &dlg, NotaKarren &karren, platform::Dataset &partijen)
{
    const int rijen = partijen.viewRowCount();
    if (rijen == 0)
        return false;
    const int produkt = partijen.valueAt(rijen - 1, partijen.fieldByName(QStringLiteral("PRODUCTNUMMER")).index()).toInt();
    const int legborden = platform::leesWaarde(karren.brief().module().sqlConn(), QStringLiteral("select LEGBORDEN from PRODUKT where NUMMER = ?"), {produkt}).toInt();
    const int voor = karren.telling.legbordenPerKar;
    LegbordenVanProduct(dlg, karren, legborden);
    return karren.telling.legbordenPerKar != voor;
}

} // namespace deliverynotes
