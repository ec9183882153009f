// The loadings' list and the description of a loading.
#include "masterdata/tables/belading.h"

#include "core/database/dm.h"

namespace masterdata {

MasterLijstInhoud BeladingLijst(core::TDM &dm)
{
    MasterLijstInhoud lijst;
    lijst.dataset = dm.cdsFD_Belading;
    lijst.sorteerVeld = QStringLiteral("OMSCHRIJVING");
    lijst.kolommen = {{QStringLiteral("OMSCHRIJVING"), QStringLiteral("Omschrijving"), 220},
                      {QStringLiteral("VBN_FUSTCODE"), QStringLiteral("Fustcode"), 70},
                      {QStringLiteral("FUSTEN_PER_LAAG"), QStringLiteral("Fusten per laag"), 110},
                      {QStringLiteral("LAGEN_PER_KAR"), QStringLiteral("Lagen per kar"), 100},
                      {QStringLiteral("FUSTINHOUD"), QStringLiteral("Fustinhoud"), 80},
                      {QStringLiteral("BOSSENPERFUST"), QStringLiteral("Bossen per fust"), 100}};
    // The description is sort field and key at once, so the text that BeladingOmschrijving builds
    // also decides a loading's place in the list.
    lijst.sleutelVeld = QStringLiteral("OMSCHRIJVING");
    return lijst;
}

QString BeladingVerwijderVraag(const platform::Dataset &beladingen)
{
    return QStringLiteral("Belading") + beladingen.fieldByName(QStringLiteral("NUMMER")).asString() + QStringLiteral(" verwijderen ?");
}

QString BeladingOmschrijving(int lagenPerKar, int fustenPerLaag, const QString &fustcode, int fustinhoud)
{
    // Each arg fills the lowest number still open, so the calls must stay in the order of the
    // text. Nothing is left out for empty input: 6, 4, an empty code and 0 give "6x4 []
    // (Fustinhoud :0) ".
    return QStringLiteral("%1x%2 [%3] (Fustinhoud :%4) ").arg(lagenPerKar).arg(fustenPerLaag).arg(fustcode).arg(fustinhoud);
}

// The three numbers come from the caller but the container code is read from the row, so
// VBN_FUSTCODE must be filled in before this is called. The row is not posted here.
void BeladingOmschrijvingBijwerken(platform::Dataset &beladingen, int lagenPerKar, int fustenPerLaag, int fustinhoud)
{
    if (!beladingen.editing())
        return;
    beladingen.fieldByName(QStringLiteral("OMSCHRIJVING"))
        .setAsString(BeladingOmschrijving(lagenPerKar, fustenPerLaag, beladingen.fieldByName(QStringLiteral("VBN_FUSTCODE")).asString(),
                                          fustinhoud));
}

} // namespace masterdata
