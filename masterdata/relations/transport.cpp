// Rules of the transport-company list (see transport.h).
#include "masterdata/relations/transport.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"

namespace masterdata {

MasterLijstInhoud TransportLijst(core::TDM &dm)
{
    MasterLijstInhoud lijst;
    lijst.dataset = dm.cdsTRansport;
    lijst.sorteerVeld = QStringLiteral("NAAM");
    lijst.kolommen = {{QStringLiteral("NAAM"), QStringLiteral("Naam"), 220},
                      {QStringLiteral("EAN_CODE"), QStringLiteral("EAN-Code"), 110},
                      {QStringLiteral("FH_ADM_NR"), QStringLiteral("FloraHolland Adm.nr"), 120},
                      {QStringLiteral("VBA_ADM_NR"), QStringLiteral("VBA Adm.nr."), 90},
                      {QStringLiteral("PLANTION_ADM_NR"), QStringLiteral("Plantion Adm. nr."), 110},
                      {QStringLiteral("ZICHTBAAR"), QStringLiteral("Zichtbaar"), 70, true}};
    // One search choice can cover several fields: the administration number is looked for in both
    // FH_ADM_NR and VBA_ADM_NR. PLANTION_ADM_NR is shown as a column but is not among the searched
    // fields.
    lijst.zoekvelden = {{QStringLiteral("Administratie nummer"), {QStringLiteral("FH_ADM_NR"), QStringLiteral("VBA_ADM_NR")}},
                        {QStringLiteral("Naam"), {QStringLiteral("NAAM")}},
                        {QStringLiteral("EAN-Code"), {QStringLiteral("EAN_CODE")}}};
    return lijst;
}

// The values come from whatever row of cdsBedrijven is current, so the chosen company must still
// be the current record when this runs. PLANTION_ADM_NR is not filled here:
// PlantionAdministratienummersAanvullen looks it up by FH_ADM_NR, which is why that number has to
// come along.
int TransporteurToevoegenUitVBN(core::TDM &dm, platform::Dataset &transport, const TDM_VBN &vbn)
{
    const platform::Dataset &vbnBedrijf = *vbn.cdsBedrijven;
    const auto waarde = [&](const char *veld) { return vbnBedrijf.fieldByName(QLatin1String(veld)).value(); };
    // Only the name is shortened, to its first 40 characters: a name of 45 loses its last five.
    // The code and both administration numbers are passed on as read.
    return MasterRijInvoegen(dm, transport, {{QStringLiteral("NAAM"), waarde("BEDRIJFSNAAM").toString().left(40)},
                                             {QStringLiteral("EAN_CODE"), waarde("BEDRIJFSCODE")},
                                             {QStringLiteral("FH_ADM_NR"), waarde("FH_ADMINNR")},
                                             {QStringLiteral("VBA_ADM_NR"), waarde("VBA_ADMINNR")}});
}

QString TransporteurVerwijderVraag(const platform::Dataset &transport)
{
    return QStringLiteral("Transporteur") + transport.fieldByName(QStringLiteral("NAAM")).asString()
           + QStringLiteral(" met nummer ") + transport.fieldByName(QStringLiteral("NUMMER")).asString()
           + QStringLiteral(" verwijderen ?");
}

} // namespace masterdata
