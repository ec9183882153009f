// The central data module's calculated and looked-up fields of the loading,
// grower, set-up block and sort-code datasets, and a new buyer.
#include "core/database/dm.h"

namespace core {

using platform::Dataset;

namespace {

// Whole-number division that drops the remainder, so 7 over 2 gives 3. A zero denominator gives 0,
// because integer division by zero is undefined in C++.
int deel(int teller, int noemer)
{
    return noemer == 0 ? 0 : teller / noemer;
}

} // namespace

// Posts the new row at once, so the buyer already has its drawn number and a placeholder name
// before anyone edits it.
void TDM::NieuweKoper()
{
    cdsKopers->insert();
    cdsKopers->field("NUMMER").setAsInteger(NextNumber(QStringLiteral("KOPERS")));
    cdsKopers->field("NAAM").setAsString(QStringLiteral("Nieuwe Koper"));
    cdsKopers->field("ZICHTBAAR").setAsString(QStringLiteral("J"));
    cdsKopers->post();
}

void TDM::bindBerekendeVelden()
{
    for (const char *naam : {"Stuksperbos", "Fustinhoud", "StuksOpTableau", "FustenOpTableau"})
        cdsBeladingsdichtheid->addCalculatedField(QString::fromLatin1(naam), QMetaType::Int);
    // Works on whole numbers per trolley: 3 tableaus, 20 fusten, 100 bossen and 1000 stuks give
    // Stuksperbos 10, Fustinhoud 50, StuksOpTableau 333 and FustenOpTableau 6.
    cdsBeladingsdichtheid->onCalcFields = [](Dataset &ds) {
        const int tableaus = ds.field("AANTAL_TABLEAUS_OP_KAR").asInteger();
        const int fusten = ds.field("AANTAL_FUSTEN_OP_KAR").asInteger();
        const int bossen = ds.field("AANTAL_BOSSEN_OP_KAR").asInteger();
        const int stuks = ds.field("AANTAL_STUKS_OP_KAR").asInteger();
        ds.field("Stuksperbos").setAsInteger(bossen < 1 ? 0 : deel(stuks, bossen));
        // Without a positive number of fusten the content falls back to 1, where the other three
        // results fall back to 0.
        ds.field("Fustinhoud").setAsInteger(fusten < 1 ? 1 : deel(stuks, fusten));
        ds.field("StuksOpTableau").setAsInteger(tableaus < 1 ? 0 : deel(stuks, tableaus));
        ds.field("FustenOpTableau").setAsInteger(tableaus < 1 ? 0 : deel(fusten, tableaus));
    };
    // Keeps the handler that was already set and runs it first. Assigning without this copy would
    // drop it, and a handler assigned later replaces both. Binding twice would chain the density
    // check twice.
    const auto logOpen = cdsBeladingsdichtheid->afterOpen;
    cdsBeladingsdichtheid->afterOpen = [this, logOpen](Dataset &ds) {
        if (logOpen)
            logOpen(ds);
        // Looks only at the row that is current after opening; the empty test comes first because
        // without rows there is no value to judge. m_producten is used when the dataset opens, not
        // while binding.
        if (!ds.isEmpty() && ds.field("FUSTDICHTHEID").isNull())
            m_producten->FustdichtheidBepalen();
    };

    cdsFD_Belading->addCalculatedField(QStringLiteral("CalcOMSCHRIJVING"), QMetaType::QString, 60);
    cdsFD_Belading->onCalcFields = [](Dataset &ds) {
        // 4 layers of 6 with code ABC give "4x6 [ABC] ". The code is filled in last, so a percent
        // sign in it cannot be taken for a later placeholder.
        QString tekst = QStringLiteral("%1x%2 [%3] ").arg(ds.field("LAGEN_PER_KAR").asInteger()).arg(ds.field("FUSTEN_PER_LAAG").asInteger())
                            .arg(ds.field("VBN_FUSTCODE").asString());
        const int bossen = ds.field("BOSSENPERFUST").asInteger();
        if (bossen >= 1)
            tekst += QStringLiteral("(%1 bossen / fust) ").arg(bossen);
        ds.field("CalcOMSCHRIJVING").setAsString(tekst);
    };

    cdsNAW->addCalculatedField(QStringLiteral("PC_PLAATS"), QMetaType::QString, 121);
    cdsNAW->onCalcFields = [](Dataset &ds) {
        // Trimming removes the separating space when the postcode or the place is empty.
        ds.field("PC_PLAATS").setAsString((ds.field("PC").asString() + QLatin1Char(' ') + ds.field("PLAATS").asString()).trimmed());
    };
    // Every new grower row draws its key, also the one a grower starts by
    // typing into the empty form instead of pressing "+".
    cdsNAW->onNewRecord = [this](Dataset &ds) { ds.field("NUMMER").setAsInteger(NextNumber(QStringLiteral("NAW"))); };

    cdsOpstelblok->addCalculatedField(QStringLiteral("Vestiging_omschrijving"), QMetaType::QString, 20);
    cdsOpstelblok->onCalcFields = [](Dataset &ds) {
        QString tekst;
        // Codes 2 and 3 share one name; a code outside 0 to 4 leaves the description empty.
        switch (ds.field("VESTIGING").asInteger()) {
        case 0: tekst = QStringLiteral("alle"); break;
        case 1: tekst = QStringLiteral("Aalsmeer"); break;
        case 2:
        case 3: tekst = QStringLiteral("FloraHolland"); break;
        case 4: tekst = QStringLiteral("Plantion"); break;
        default: break;
        }
        ds.field("Vestiging_omschrijving").setAsString(tekst);
    };

    cdsPOS3->addCalculatedField(QStringLiteral("Omschrijving"), QMetaType::QString, 50);
    cdsPOS3->addCalculatedField(QStringLiteral("DUTCH_FEATURE_VALUE_DESCRIPTION"), QMetaType::QString, 40);
    cdsPOS3->addCalculatedField(QStringLiteral("FEATURE_VALUE"), QMetaType::QString, 3);
    cdsPOS3->onCalcFields = [](Dataset &ds) {
        const QString kode = ds.field("SORTEERKOD").asString();
        const QString omschrijving = ds.field("OMSCHRIJVI").asString();
        // Both values go in with one arg call, so a "%2" inside the code stays as it is; chained
        // calls would replace it.
        ds.field("Omschrijving").setAsString(QStringLiteral("%1 (%2)").arg(kode, omschrijving));
        ds.field("DUTCH_FEATURE_VALUE_DESCRIPTION").setAsString(omschrijving);
        ds.field("FEATURE_VALUE").setAsString(kode);
    };
}

} // namespace core
