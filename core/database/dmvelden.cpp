// The central data module's calculated and looked-up fields of the loading,
// grower, set-up block and sort-code datasets, and a new buyer.
#include "core/database/dm.h"

namespace core {

using platform::Dataset;
using platform::Field;

namespace {

Field &veld(Dataset &ds, const char *naam)
{
    return ds.fieldByName(QString::fromLatin1(naam));
}

int deel(int teller, int noemer)
{
    return noemer == 0 ? 0 : teller / noemer;
}

} // namespace

void TDM::NieuweKoper()
{
    cdsKopers->insert();
    veld(*cdsKopers, "NUMMER").setAsInteger(NextNumber(QStringLiteral("KOPERS")));
    veld(*cdsKopers, "NAAM").setAsString(QStringLiteral("Nieuwe Koper"));
    veld(*cdsKopers, "ZICHTBAAR").setAsString(QStringLiteral("J"));
    cdsKopers->post();
}

void TDM::bindBerekendeVelden()
{
    for (const char *naam : {"Stuksperbos", "Fustinhoud", "StuksOpTableau", "FustenOpTableau"})
        cdsBeladingsdichtheid->addCalculatedField(QString::fromLatin1(naam), QMetaType::Int);
    cdsBeladingsdichtheid->onCalcFields = [](Dataset &ds) {
        const int tableaus = veld(ds, "AANTAL_TABLEAUS_OP_KAR").asInteger();
        const int fusten = veld(ds, "AANTAL_FUSTEN_OP_KAR").asInteger();
        const int bossen = veld(ds, "AANTAL_BOSSEN_OP_KAR").asInteger();
        const int stuks = veld(ds, "AANTAL_STUKS_OP_KAR").asInteger();
        veld(ds, "Stuksperbos").setAsInteger(bossen < 1 ? 0 : deel(stuks, bossen));
        veld(ds, "Fustinhoud").setAsInteger(fusten < 1 ? 1 : deel(stuks, fusten));
        veld(ds, "StuksOpTableau").setAsInteger(tableaus < 1 ? 0 : deel(stuks, tableaus));
        veld(ds, "FustenOpTableau").setAsInteger(tableaus < 1 ? 0 : deel(fusten, tableaus));
    };
    const auto logOpen = cdsBeladingsdichtheid->afterOpen;
    cdsBeladingsdichtheid->afterOpen = [this, logOpen](Dataset &ds) {
        if (logOpen)
            logOpen(ds);
        if (!ds.isEmpty() && veld(ds, "FUSTDICHTHEID").isNull())
            m_producten->FustdichtheidBepalen();
    };

    cdsFD_Belading->addCalculatedField(QStringLiteral("CalcOMSCHRIJVING"), QMetaType::QString, 60);
    cdsFD_Belading->onCalcFields = [](Dataset &ds) {
        QString tekst = QStringLiteral("%1x%2 [%3] ").arg(veld(ds, "LAGEN_PER_KAR").asInteger()).arg(veld(ds, "FUSTEN_PER_LAAG").asInteger())
                            .arg(veld(ds, "VBN_FUSTCODE").asString());
        const int bossen = veld(ds, "BOSSENPERFUST").asInteger();
        if (bossen >= 1)
            tekst += QStringLiteral("(%1 bossen / fust) ").arg(bossen);
        veld(ds, "CalcOMSCHRIJVING").setAsString(tekst);
    };

    cdsNAW->addCalculatedField(QStringLiteral("PC_PLAATS"), QMetaType::QString, 121);
    cdsNAW->addLookupField(QStringLiteral("Beeldbankaccount_omschrijving"), QMetaType::QString, 50, QStringLiteral("BEELDBANKACCOUNT"),
                           cdsBBAccounts, QStringLiteral("NUMMER"), QStringLiteral("OMSCHRIJVING"));
    cdsNAW->onCalcFields = [](Dataset &ds) {
        veld(ds, "PC_PLAATS").setAsString((veld(ds, "PC").asString() + QLatin1Char(' ') + veld(ds, "PLAATS").asString()).trimmed());
    };
    // Every new grower row draws its key, also the one a grower starts by
    // typing into the empty form instead of pressing "+".
    cdsNAW->onNewRecord = [this](Dataset &ds) { veld(ds, "NUMMER").setAsInteger(NextNumber(QStringLiteral("NAW"))); };

    cdsOpstelblok->addCalculatedField(QStringLiteral("Vestiging_omschrijving"), QMetaType::QString, 20);
    cdsOpstelblok->onCalcFields = [](Dataset &ds) {
        QString tekst;
        switch (veld(ds, "VESTIGING").asInteger()) {
        case 0: tekst = QStringLiteral("alle"); break;
        case 1: tekst = QStringLiteral("Aalsmeer"); break;
        case 2:
        case 3: tekst = QStringLiteral("FloraHolland"); break;
        case 4: tekst = QStringLiteral("Plantion"); break;
        default: break;
        }
        veld(ds, "Vestiging_omschrijving").setAsString(tekst);
    };

    cdsPOS3->addCalculatedField(QStringLiteral("Omschrijving"), QMetaType::QString, 50);
    cdsPOS3->addCalculatedField(QStringLiteral("DUTCH_FEATURE_VALUE_DESCRIPTION"), QMetaType::QString, 40);
    cdsPOS3->addCalculatedField(QStringLiteral("FEATURE_VALUE"), QMetaType::QString, 3);
    cdsPOS3->onCalcFields = [](Dataset &ds) {
        const QString kode = veld(ds, "SORTEERKOD").asString();
        const QString omschrijving = veld(ds, "OMSCHRIJVI").asString();
        veld(ds, "Omschrijving").setAsString(QStringLiteral("%1 (%2)").arg(kode, omschrijving));
        veld(ds, "DUTCH_FEATURE_VALUE_DESCRIPTION").setAsString(omschrijving);
        veld(ds, "FEATURE_VALUE").setAsString(kode);
    };
}

} // namespace core
