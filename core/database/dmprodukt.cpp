// The central data module's product and loading routines: the current
// product and its sort-code summaries, new products and buyers, the set-up
// block per site, the loading computation, and the events and calculated
// fields of the product, loading and master-table datasets. What needs the
// code lists lives with them (masterdata/products/productvbn.h).
#include "core/database/dm.h"

#include "core/database/fotocodes.h"
#include "core/helpers/getallen.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

namespace core {

using platform::Dataset;
using platform::Field;
using platform::Log;
using platform::LogChannel;

namespace {

// Returns a reference into the dataset, so callers can both read and set the field of the current
// row through it.
Field &veld(Dataset &ds, const char *naam)
{
    return ds.fieldByName(QString::fromLatin1(naam));
}

// Whole division that drops the remainder, 7 by 2 giving 3; a zero divisor gives 0 instead of a
// crash.
int deel(int teller, int noemer)
{
    return noemer == 0 ? 0 : teller / noemer;
}

// As deel, but keeping the fraction: 7 by 2 gives 3.5.
double quotient(double teller, double noemer)
{
    return noemer == 0 ? 0 : teller / noemer;
}

} // namespace

// Closes first, so that opening runs the query again with the new number. VBNCodelijstToegepast is
// cleared on each load and thus never carries over from the product before.
void TDM::ProduktLaden(int nummer)
{
    cdsProdukt->close();
    cdsProdukt->setParam(QStringLiteral("nummer"), nummer);
    cdsProdukt->open();
    VBNCodelijstToegepast = false;
}

// Brings cdsProdukt to the row chosen in the product list. When that product is already loaded
// nothing happens, since a reload would close the dataset and clear VBNCodelijstToegepast.
void TDM::SyncProdukt()
{
    const int nummer = veld(*cdsproductlijst, "NUMMER").asInteger();
    if (cdsProdukt->active() && !cdsProdukt->isEmpty() && veld(*cdsProdukt, "NUMMER").asInteger() == nummer)
        return;
    ProduktLaden(nummer);
}

// Rebuilds the summary column from the sort codes past position 4 and writes it straight to the
// table, not through cdsProdukt; an open cdsProdukt is not refreshed here.
void TDM::OverigeSorteerkodenBijwerken(int produkt)
{
    QString tekst;
    for (const QSqlRecord &rij : platform::leesRijen(QStringLiteral("select SORTEERKOD, WAARDE from EAB_PRODUKT_SORTEERKODE "
                                                                    "where BRIEFPOS > 4 and PRODUKT = ? order by PRODUKT, BRIEFPOS"),
                                                     {produkt}))
        tekst += QStringLiteral("%1=%2 ; ").arg(rij.value(0).toString(), rij.value(1).toString());
    // Takes off just the last space, so the closing ";" stays: codes A=1 and B=2 give "A=1 ; B=2
    // ;". On an empty text it does nothing.
    tekst.chop(1);
    platform::voerUit(QStringLiteral("update PRODUKT set OverigeSorteerkoden = ? where nummer = ?"), {platform::tekstOfNull(tekst), produkt});
}

// The left join keeps links whose picture row is gone. Such a link goes to FotocodesTekst with its
// number but without a beeldId.
QString TDM::FotocodesVanProduct(int produkt)
{
    QList<FotoLink> links;
    for (const QSqlRecord &rij : platform::leesRijen(QStringLiteral("select PB.BEELD, B.NUMMER, B.BEELDID from PRODUCT_BEELDEN PB "
                                                                    "left join BEELDEN B on B.NUMMER = PB.BEELD "
                                                                    "where PB.PRODUCT = ? order by PB.VOLGNR"),
                                                     {produkt})) {
        FotoLink link{rij.value(0).toInt(), std::nullopt};
        // Tests the joined NUMMER rather than BEELDID, so a missing picture is told apart from a
        // picture whose BEELDID is empty.
        if (!rij.isNull(1))
            link.beeldId = rij.value(2).toString().trimmed(); // BEELDID is CHAR
        links << link;
    }
    return FotocodesTekst(links);
}

// Measures the text before writing. When it is longer than FotocodesBreedte the column keeps its
// old value, the user is warned and the result is false.
bool TDM::FotocodesBijwerken(int produkt)
{
    const QString tekst = FotocodesVanProduct(produkt);
    if (tekst.size() > FotocodesBreedte) {
        Log::warning(LogChannel::General, QStringLiteral("FOTOCODES van product %1 te lang: %2").arg(produkt).arg(tekst));
        m_dialogs.warning(FotocodesTeLangMelding());
        return false;
    }
    platform::voerUit(QStringLiteral("update PRODUKT set Fotocodes = ? where nummer = ?"), {platform::tekstOfNull(tekst), produkt});
    return true;
}

void TDM::FilterProduktSorteerkoden(int produkt)
{
    DatasetVerversen(cdsEABProdukt_Sorteerkode);
    // A number of 0 or less filters on -1, so rows whose PRODUKT is 0 or empty do not show up when
    // no product is chosen.
    cdsEABProdukt_Sorteerkode->setFilter(QStringLiteral("PRODUKT=%1").arg(produkt > 0 ? produkt : -1));
    cdsEABProdukt_Sorteerkode->setFiltered(true);
}

// Empty when the product has no sort code at this position; the query reads the table itself,
// independent of the filter set by FilterProduktSorteerkoden.
QString TDM::Get_ProduktSorteerkode(int produkt, int positie)
{
    return platform::leesWaarde(QStringLiteral("select SORTEERKOD from EAB_PRODUKT_SORTEERKODE where PRODUKT = ? and BRIEFPOS = ?"),
                                {produkt, positie})
        .toString();
}

QString TDM::Get_ProduktSorteerkodeWaarde(int produkt, int positie)
{
    return platform::leesWaarde(QStringLiteral("select WAARDE from EAB_PRODUKT_SORTEERKODE where PRODUKT = ? and BRIEFPOS = ?"),
                                {produkt, positie})
        .toString();
}

// Inserts the row directly in the table and then loads it, leaving cdsProdukt on the new product.
// The caller gets its number.
int TDM::NieuwProdukt()
{
    const int nummer = NextNumber(QStringLiteral("PRODUKT"));
    QString kode;
    // Counts up to the first free code: with NieuwKode1 and NieuwKode2 taken it stops at
    // NieuwKode3. The insert bypasses the KODE check of bindProduktEvents, so uniqueness is looked
    // after here.
    for (int k = 1;; ++k) {
        kode = QStringLiteral("NieuwKode%1").arg(k);
        if (platform::leesWaarde(QStringLiteral("select nummer from PRODUKT where KODE = ?"), {kode}).isNull())
            break;
    }
    platform::voerUit(QStringLiteral("insert into PRODUKT (NUMMER, KODE, ZICHTBAAR) values (?, ?, 'J')"), {nummer, kode});
    ProduktLaden(nummer);
    return nummer;
}

// The row is posted at once with a placeholder name, leaving cdsKopers out of insert mode when
// this returns.
void TDM::NieuweKoper()
{
    cdsKopers->insert();
    veld(*cdsKopers, "NUMMER").setAsInteger(NextNumber(QStringLiteral("KOPERS")));
    veld(*cdsKopers, "NAAM").setAsString(QStringLiteral("Nieuwe Koper"));
    veld(*cdsKopers, "ZICHTBAAR").setAsString(QStringLiteral("J"));
    cdsKopers->post();
}

// Reads the product now in cdsProdukt, so that product must have been loaded first. Ede and
// Plantion share one column; a site without a column gives a message and 0.
int TDM::Get_OpstelblokVanProduct(platform::Dialogs &dialogs, TVestiging vestiging)
{
    const char *kolom = nullptr;
    switch (vestiging) {
    case TVestiging::vesRijnsburg: kolom = "VEILGROEP_RIJNSBURG"; break;
    case TVestiging::vesEelde: kolom = "VEILGROEP_EELDE"; break;
    case TVestiging::vesNaaldwijk: kolom = "VEILGROEP_NAALDWIJK"; break;
    case TVestiging::vesBleiswijk: kolom = "VEILGROEP_BLEISWIJK"; break;
    case TVestiging::vesAalsmeer: kolom = "VBA_OPSTEL"; break;
    case TVestiging::vesRheinMaas: kolom = "VEILGROEP_RHEINMAAS"; break;
    case TVestiging::vesEde:
    case TVestiging::vesPlantion: kolom = "PLANTION_OPSTEL"; break;
    default:
        dialogs.showMessage(QStringLiteral("Vestiging ongeldig/onbepaald. (Proecdure Get_OpstelblokVanProduct) "));
        return 0;
    }
    return veld(*cdsProdukt, kolom).asInteger();
}

// Converts a quantity in one transport unit to the other units, using the numbers per trolley of
// the density row `dichtheid`. An unknown row or unit gives a message and a Belading that was not
// filled in. The cursor of cdsBeladingsdichtheid stays on the row found.
TDM::Belading TDM::BerekenBelading(platform::Dialogs &dialogs, int aantal, TTransportEenheid eenheid, int dichtheid)
{
    Belading b;
    Dataset *ds = cdsBeladingsdichtheid;
    if (!ds->active())
        ds->open();
    if (!ds->locate(QStringLiteral("NUMMER"), dichtheid)) {
        // The row may have been added since the dataset was opened, so one refresh and a second
        // search come before giving up.
        DatasetVerversen(ds);
        if (!ds->locate(QStringLiteral("NUMMER"), dichtheid)) {
            dialogs.showMessage(QStringLiteral("onbekende beladingsdichtheid. Voer zelf de correcte aantallen (karren/fusten/platen) in."));
            return b;
        }
    }
    // As a double, so that the quotients below keep their fraction: 150 pieces at 600 per trolley
    // is 0.25, where whole division would give 0.
    const double a = aantal;
    // The first four are calculated fields, filled by the onCalcFields handler in
    // bindBerekendeVelden; the three per-trolley numbers are columns of the row.
    const int stuksPerBos = veld(*ds, "Stuksperbos").asInteger();
    const int fustinhoud = veld(*ds, "Fustinhoud").asInteger();
    const int stuksOpTableau = veld(*ds, "StuksOpTableau").asInteger();
    const int fustenOpTableau = veld(*ds, "FustenOpTableau").asInteger();
    const int stuksOpKar = veld(*ds, "AANTAL_STUKS_OP_KAR").asInteger();
    const int fustenOpKar = veld(*ds, "AANTAL_FUSTEN_OP_KAR").asInteger();
    const int tableausOpKar = veld(*ds, "AANTAL_TABLEAUS_OP_KAR").asInteger();
    switch (eenheid) {
    case TTransportEenheid::ehStuks:
    case TTransportEenheid::ehBos:
        b.stuks = aantal;
        b.bosgetal = eenheid == TTransportEenheid::ehStuks ? aantal * stuksPerBos : aantal;
        b.fusten = AfrondenNaarBovenMin(0, quotient(a, fustinhoud));
        b.tableaus = quotient(a, stuksOpTableau);
        b.karren = quotient(a, stuksOpKar);
        break;
    case TTransportEenheid::ehFust:
        // Set before the trolleys, which are worked out from the pieces: 10 units of 50 are 500
        // pieces, and at 2000 per trolley the quotient is 0.25.
        b.stuks = aantal * fustinhoud;
        b.fusten = aantal;
        b.tableaus = quotient(a, stuksOpTableau);
        b.karren = quotient(b.stuks, stuksOpKar);
        break;
    case TTransportEenheid::ehTableau:
        b.stuks = aantal * stuksOpTableau;
        b.fusten = aantal * fustenOpTableau;
        b.tableaus = a;
        // A density without tableaus per trolley gives 0 here, through quotient's zero check.
        b.karren = quotient(a, tableausOpKar);
        break;
    case TTransportEenheid::ehContainer:
        // A full trolley is the unit the density is recorded in, so this case only multiplies.
        b.stuks = aantal * stuksOpKar;
        b.fusten = aantal * fustenOpKar;
        b.tableaus = a * tableausOpKar;
        b.karren = a;
        break;
    default:
        dialogs.showMessage(QStringLiteral("Eenheid van aantal besteld onbepaald/onbekend"));
        break;
    }
    return b;
}

// Gives each density row without a FUSTDICHTHEID the number of the FUSTENBELADING row with the
// same platen and fusten, adding that row when there is none. Called from the afterOpen handler in
// bindBerekendeVelden; on a closed dataset it does nothing.
void TDM::FustdichtheidBepalen()
{
    Dataset *ds = cdsBeladingsdichtheid;
    if (!ds->active())
        return;
    // The loop moves the cursor through the whole dataset, so the place is remembered and restored
    // at the end; bound controls stay disabled until the function returns.
    const platform::Bookmark plek = ds->bookmark();
    const platform::DisabledControls stil(*ds);
    for (ds->first(); !ds->eof(); ds->next()) {
        // A number already filled in is left alone.
        if (!veld(*ds, "FUSTDICHTHEID").isNull())
            continue;
        const int platen = veld(*ds, "AANTAL_TABLEAUS_OP_KAR").asInteger();
        const int fusten = veld(*ds, "AANTAL_FUSTEN_OP_KAR").asInteger();
        int nummer = platform::leesWaarde(QStringLiteral("select nummer from FUSTENBELADING where platen = ? and fusten = ?"), {platen, fusten})
                         .toInt();
        // An empty result also converts to 0, so 0 stands for "not found" and cannot serve as a
        // real number in this table.
        if (nummer == 0) {
            nummer = NextNumber(QStringLiteral("FUSTENBELADING"));
            // No column names are given, so the values depend on the table's column order: number,
            // platen, fusten. A column added to the table breaks this statement.
            platform::voerUit(QStringLiteral("insert into FUSTENBELADING values (?, ?, ?)"), {nummer, platen, fusten});
        }
        SetFieldValue(veld(*ds, "FUSTDICHTHEID"), nummer, true);
    }
    if (ds->bookmarkValid(plek))
        ds->gotoBookmark(plek);
}

// Turns the auction's setting into a number of choices from 0 to 3; an auction without a column,
// an empty setting and an unknown letter all give 0.
int TDM::AantalTransportmiddelKeuzes(TVeiling veiling)
{
    const char *kolom = nullptr;
    switch (veiling) {
    case TVeiling::Aalsmeer: kolom = "VBA_DC"; break;
    case TVeiling::FloraHolland: kolom = "DC"; break;
    case TVeiling::Plantion: kolom = "PLA_DC"; break;
    case TVeiling::Ai2: kolom = "AI2_DC"; break;
    default: return 0;
    }
    const QString instelling = veld(*cdsAlginst, kolom).asString().trimmed();
    // Must come before at(0), which may not be called on an empty text.
    if (instelling.isEmpty())
        return 0;
    // Only the first character counts, and its case matters: 'S' gives 3 but 's' gives 2, and 'A'
    // gives 2 but 'a' gives 1.
    switch (instelling.at(0).unicode()) {
    case 'S': return 3;
    case 'A':
    case 'N':
    case 's': return 2;
    case 'a':
    case 'n': return 1;
    default: return 0;
    }
}

// Attaches the handlers that keep a product consistent while it is edited: packaging taken from
// the chosen loading before a post, and a uniqueness check on the code.
void TDM::bindProduktEvents()
{
    cdsProdukt->beforePost = [this](Dataset &ds) {
        const int belading = veld(ds, "BELADING").asInteger();
        // Without a chosen loading, or with the loadings not open, the packaging fields keep what
        // was entered.
        if (belading <= 0 || !cdsFD_Belading->active())
            return;
        // The two fields come back as one list in the order asked for: index 0 is the packaging
        // code, index 1 the content.
        const QVariant gevonden = cdsFD_Belading->lookup(QStringLiteral("NUMMER"), belading, QStringLiteral("VBN_FUSTCODE;FUSTINHOUD"));
        if (gevonden.isNull())
            return;
        const QVariantList loading = gevonden.toList();
        bool ok = false;
        const int kode = loading.at(0).toString().trimmed().toInt(&ok);
        // Thrown before the three fields below are touched, so a code that is no whole number
        // never leaves them half updated.
        if (!ok)
            throw platform::DatasetError(QStringLiteral("'%1' is geen geldig geheel getal").arg(loading.at(0).toString()));
        veld(ds, "FUSTKODE").setAsInteger(kode);
        veld(ds, "FHFUSTKODE").setAsInteger(kode);
        veld(ds, "INHOUDFUST").setValue(loading.at(1));
    };
    // Looks for another product with the same code, leaving out the row's own number so that a
    // product does not clash with itself. The handler only informs the user; it does not reject
    // the value.
    cdsProdukt->addDataField(QStringLiteral("KODE")).onValidate = [this](Field &kode) {
        const QVariant ander = platform::leesWaarde(QStringLiteral("select nummer from produkt where kode = ? and nummer <> ?"),
                                                    {platform::tekstOfNull(kode.asString()), veld(kode.dataset(), "NUMMER").asInteger()});
        if (!ander.isNull())
            m_dialogs.showMessage(QStringLiteral("Deze kode is niet uniek"));
    };
}

// Adds the fields that exist only in the datasets and the handlers that fill them. BerekenBelading
// relies on the four density fields made here.
void TDM::bindBerekendeVelden()
{
    for (const char *naam : {"Stuksperbos", "Fustinhoud", "StuksOpTableau", "FustenOpTableau"})
        cdsBeladingsdichtheid->addCalculatedField(QString::fromLatin1(naam), QMetaType::Int);
    // Divides the numbers per trolley down to smaller units, dropping remainders: 2000 pieces, 40
    // fusten and 3 tableaus give 50 pieces per fust, 666 pieces per tableau and 13 fusten per
    // tableau.
    cdsBeladingsdichtheid->onCalcFields = [](Dataset &ds) {
        const int tableaus = veld(ds, "AANTAL_TABLEAUS_OP_KAR").asInteger();
        const int fusten = veld(ds, "AANTAL_FUSTEN_OP_KAR").asInteger();
        const int bossen = veld(ds, "AANTAL_BOSSEN_OP_KAR").asInteger();
        const int stuks = veld(ds, "AANTAL_STUKS_OP_KAR").asInteger();
        veld(ds, "Stuksperbos").setAsInteger(bossen < 1 ? 0 : deel(stuks, bossen));
        // Falls back to 1 where the others fall back to 0, so without fusten per trolley each
        // piece counts as a fust of its own.
        veld(ds, "Fustinhoud").setAsInteger(fusten < 1 ? 1 : deel(stuks, fusten));
        veld(ds, "StuksOpTableau").setAsInteger(tableaus < 1 ? 0 : deel(stuks, tableaus));
        veld(ds, "FustenOpTableau").setAsInteger(tableaus < 1 ? 0 : deel(fusten, tableaus));
    };
    // Assigning a handler replaces the one already there, so the earlier one is copied and called
    // first from the new one.
    const auto logOpen = cdsBeladingsdichtheid->afterOpen;
    cdsBeladingsdichtheid->afterOpen = [this, logOpen](Dataset &ds) {
        if (logOpen)
            logOpen(ds);
        // The row the cursor is on after opening decides whether the whole dataset is walked; the
        // empty check comes first because there is no row to read otherwise.
        if (!ds.isEmpty() && veld(ds, "FUSTDICHTHEID").isNull())
            FustdichtheidBepalen();
    };

    cdsFD_Belading->addCalculatedField(QStringLiteral("CalcOMSCHRIJVING"), QMetaType::QString, 60);
    // Builds a text such as "4x6 [212] (5 bossen / fust) ": layers by fusten per layer, the
    // packaging code, and the bunches only when there is at least one.
    cdsFD_Belading->onCalcFields = [](Dataset &ds) {
        QString tekst = QStringLiteral("%1x%2 [%3] ").arg(veld(ds, "LAGEN_PER_KAR").asInteger()).arg(veld(ds, "FUSTEN_PER_LAAG").asInteger())
                            .arg(veld(ds, "VBN_FUSTCODE").asString());
        const int bossen = veld(ds, "BOSSENPERFUST").asInteger();
        if (bossen >= 1)
            tekst += QStringLiteral("(%1 bossen / fust) ").arg(bossen);
        veld(ds, "CalcOMSCHRIJVING").setAsString(tekst);
    };

    cdsNAW->addCalculatedField(QStringLiteral("PC_PLAATS"), QMetaType::QString, 121);
    // Shows the OMSCHRIJVING of the cdsBBAccounts row whose NUMMER equals the grower row's
    // BEELDBANKACCOUNT.
    cdsNAW->addLookupField(QStringLiteral("Beeldbankaccount_omschrijving"), QMetaType::QString, 50, QStringLiteral("BEELDBANKACCOUNT"),
                           cdsBBAccounts, QStringLiteral("NUMMER"), QStringLiteral("OMSCHRIJVING"));
    cdsNAW->onCalcFields = [](Dataset &ds) {
        // The trim removes the joining space when the postcode or the place is empty.
        veld(ds, "PC_PLAATS").setAsString((veld(ds, "PC").asString() + QLatin1Char(' ') + veld(ds, "PLAATS").asString()).trimmed());
    };
    // Every new grower row draws its key, also the one a grower starts by
    // typing into the empty form instead of pressing "+".
    cdsNAW->onNewRecord = [this](Dataset &ds) { veld(ds, "NUMMER").setAsInteger(NextNumber(QStringLiteral("NAW"))); };

    cdsOpstelblok->addCalculatedField(QStringLiteral("Vestiging_omschrijving"), QMetaType::QString, 20);
    cdsOpstelblok->onCalcFields = [](Dataset &ds) {
        QString tekst;
        // Values 2 and 3 share one name; any other value outside 0 to 4 leaves the description
        // empty.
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
        // Both values go into one arg() call, so a "%1" inside the code is not taken for a
        // placeholder. Code A1 with description Lengte gives "A1 (Lengte)".
        veld(ds, "Omschrijving").setAsString(QStringLiteral("%1 (%2)").arg(kode, omschrijving));
        veld(ds, "DUTCH_FEATURE_VALUE_DESCRIPTION").setAsString(omschrijving);
        veld(ds, "FEATURE_VALUE").setAsString(kode);
    };
}

} // namespace core
