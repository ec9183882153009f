// Rules of the buyers list (see kopers.h).
#include "masterdata/relations/kopers.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"

namespace masterdata {

MasterLijstInhoud KopersLijst(core::TDM &dm)
{
    MasterLijstInhoud lijst;
    lijst.dataset = dm.cdsKopers;
    lijst.sorteerVeld = QStringLiteral("NAAM");
    lijst.kolommen = {{QStringLiteral("NAAM"), QStringLiteral("Naam"), 200},
                      {QStringLiteral("EAN_CODE"), QStringLiteral("EAN-Code"), 110},
                      {QStringLiteral("FH_ADM_NR"), QStringLiteral("FloraHolland Adm.nr"), 120},
                      {QStringLiteral("VBA_ADM_NR"), QStringLiteral("VBA Adm.nr."), 85},
                      {QStringLiteral("PLANTION_ADM_NR"), QStringLiteral("Plantion Adm. nr."), 105},
                      {QStringLiteral("ZICHTBAAR"), QStringLiteral("Zichtbaar"), 65, true},
                      {QStringLiteral("EKT_VERSTUREN"), QStringLiteral("EKT Versturen"), 90, true},
                      {QStringLiteral("EMAIL_EKT"), QStringLiteral("EKT Versturen naar"), 180}};
    // One search entry may cover several fields. KOPERSNUMM is searched but is not a column, so a
    // hit on it can show a row without the number that was typed.
    lijst.zoekvelden = {{QStringLiteral("Administratie nummer"),
                         {QStringLiteral("FH_ADM_NR"), QStringLiteral("VBA_ADM_NR"), QStringLiteral("KOPERSNUMM"),
                          QStringLiteral("PLANTION_ADM_NR")}},
                        {QStringLiteral("Naam"), {QStringLiteral("NAAM")}},
                        {QStringLiteral("EAN-Code"), {QStringLiteral("EAN_CODE")}}};
    return lijst;
}

int NieuweKoper(core::TDM &dm, platform::Dataset &kopers)
{
    // Only the name is given here; the other values of the new row and its storing are left to
    // MasterRijInvoegen.
    return MasterRijInvoegen(dm, kopers, {{QStringLiteral("NAAM"), QStringLiteral("Nieuwe Koper")}});
}

int KoperToevoegenUitVBN(core::TDM &dm, platform::Dataset &kopers, const TDM_VBN &vbn)
{
    // Reads the current row of the company list, so that list must exist and stand on the chosen
    // company before the call.
    const platform::Dataset &vbnBedrijf = *vbn.cdsBedrijven;
    // Hands on the field's value without turning it into text; only the name below is converted,
    // because it has to be cut.
    const auto waarde = [&](const char *veld) { return vbnBedrijf.fieldByName(QLatin1String(veld)).value(); };
    // A name of 34 characters loses its last four; the codes and administration numbers are passed
    // uncut.
    return MasterRijInvoegen(dm, kopers, {{QStringLiteral("NAAM"), waarde("BEDRIJFSNAAM").toString().left(30)},
                                          {QStringLiteral("EAN_CODE"), waarde("BEDRIJFSCODE")},
                                          {QStringLiteral("FH_ADM_NR"), waarde("FH_ADMINNR")},
                                          {QStringLiteral("VBA_ADM_NR"), waarde("VBA_ADMINNR")},
                                          {QStringLiteral("PLANTION_ADM_NR"), waarde("PLANTION_ADMINNR")}});
}

QString KoperVerwijderVraag(const platform::Dataset &kopers)
{
    // Describes the current row, so it must be asked while the buyer is still current, before the
    // delete. The number shown is FH_ADM_NR and not the key NUMMER; when it is empty, nothing
    // stands between "nummer" and "verwijderen".
    return QStringLiteral("Koper \"") + kopers.fieldByName(QStringLiteral("NAAM")).asString()
           + QStringLiteral("\" met nummer ") + kopers.fieldByName(QStringLiteral("FH_ADM_NR")).asString()
           + QStringLiteral(" verwijderen ?");
}

} // namespace masterdata
