// The central data module's product and loading routines: the loading
// computation, loading-density numbering, calculated fields, new products and
// buyers, set-up blocks per site, transport-means choices and the product
// record's events.
#include "core/database/dm.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

using core::Producten;
using core::TDM;
using core::TTransportEenheid;
using core::TVestiging;
using core::TVeiling;

namespace {

// Density 1: 6 shelves, 60 containers, 60 bunches, 600 pieces per trolley.
// Density 2: 6 shelves, 20 containers, 0 bunches, 600 pieces.
// Density 3: no shelves, no containers, 60 bunches, 600 pieces.
void dichtheden(testsupport::TestDM &fx)
{
    // The inserts name no columns, so the values must match the tables' column order and count. A
    // column added to either table breaks this helper first.
    fx.dm.ExecSQL(QStringLiteral("insert into FUSTENBELADING values (1, 6, 60)"));
    for (const char *rij : {"1, 6, 60, 60, 600, 1", "2, 6, 20, 0, 600, 1", "3, 0, 0, 60, 600, 1"})
        fx.dm.ExecSQL(QStringLiteral("insert into BELADINGSDICHTHEID values (%1)").arg(QString::fromLatin1(rij)));
    // The rows went in by SQL, behind the dataset's back, so the dataset has to be read again
    // before a test can locate them in it.
    fx.dm.DatasetVerversen(fx.dm.cdsBeladingsdichtheid);
}

} // namespace

TEST(DMProdukt, LoadingComputation)
{
    testsupport::TestDM fx;
    dichtheden(fx);
    struct Geval {
        int aantal;
        TTransportEenheid eenheid;
        int dichtheid;
        Producten::Belading verwacht;
    };
    // The expected values stand in the order pieces, bunch figure, containers, shelves, trolleys.
    // Ten trolleys of density 1 hold 10 x 600 = 6000 pieces, 10 x 60 = 600 containers and 10 x 6 =
    // 60 shelves. For 250 pieces at density 2 a container holds 600 / 20 = 30, so 8.33 containers
    // are rounded up to 9, while shelves stay a fraction: 250 / 100 = 2.5. Two shelves of density
    // 1 hold 2 x 100 = 200 pieces in 20 containers.
    const Geval gevallen[] = {
        {10, TTransportEenheid::ehContainer, 1, {6000, 0, 600, 60, 10}},
        {250, TTransportEenheid::ehStuks, 2, {250, 0, 9, 2.5, 250.0 / 600}},
        {250, TTransportEenheid::ehStuks, 1, {250, 2500, 25, 2.5, 250.0 / 600}},
        {30, TTransportEenheid::ehBos, 1, {30, 30, 3, 0.3, 0.05}},
        {4, TTransportEenheid::ehFust, 2, {120, 0, 4, 0.04, 0.2}},
        {2, TTransportEenheid::ehTableau, 1, {200, 0, 20, 2, 2.0 / 6}},
        {2, TTransportEenheid::ehTableau, 3, {0, 0, 0, 2, 0}},       // no shelves: quotients are 0
        {600, TTransportEenheid::ehStuks, 3, {600, 6000, 600, 0, 1}}, // no containers: content 1
    };
    for (const Geval &g : gevallen) {
        // The fields are compared one by one, so a failure shows which quantity is off. Shelves
        // and trolleys can be fractions such as 250 / 600 and need the floating-point comparison.
        const Producten::Belading b = fx.dm.producten().BerekenBelading(fx.dialogs, g.aantal, g.eenheid, g.dichtheid);
        EXPECT_EQ(b.stuks, g.verwacht.stuks) << g.aantal << " " << int(g.eenheid);
        EXPECT_EQ(b.bosgetal, g.verwacht.bosgetal) << g.aantal << " " << int(g.eenheid);
        EXPECT_EQ(b.fusten, g.verwacht.fusten) << g.aantal << " " << int(g.eenheid);
        EXPECT_DOUBLE_EQ(b.tableaus, g.verwacht.tableaus) << g.aantal << " " << int(g.eenheid);
        EXPECT_DOUBLE_EQ(b.karren, g.verwacht.karren) << g.aantal << " " << int(g.eenheid);
    }
    // The regular cases, those with zero shelves or containers included, must not tell the user
    // anything. This also makes sure that the texts checked below come from the next two calls
    // alone.
    EXPECT_TRUE(fx.dialogs.texts().isEmpty());

    // An unknown density or unit does not throw: the result is a default Belading and the user
    // gets a message. Density 99 is not in the table.
    EXPECT_EQ(fx.dm.producten().BerekenBelading(fx.dialogs, 10, TTransportEenheid::ehStuks, 99), Producten::Belading{});
    EXPECT_EQ(fx.dm.producten().BerekenBelading(fx.dialogs, 10, TTransportEenheid::ehOnbekend, 1), Producten::Belading{});
    // The whole list is compared, so each of the two calls gives exactly one message, in the order
    // of the calls.
    EXPECT_EQ(fx.dialogs.texts(), (QStringList{QStringLiteral("onbekende beladingsdichtheid. Voer zelf de correcte aantallen (karren/fusten/platen) in."),
                                               QStringLiteral("Eenheid van aantal besteld onbepaald/onbekend")}));
}

TEST(DMProdukt, LoadingDensitiesGetTheirShelfAndContainerCombination)
{
    testsupport::TestDM fx;
    // The combination of 6 shelves and 60 containers is there beforehand as number 1. The rows
    // below use it once and the absent combination 5 by 40 twice.
    fx.dm.ExecSQL(QStringLiteral("insert into FUSTENBELADING values (1, 6, 60)"));
    // Only these columns are named, so the row gets no combination number here; the refresh below
    // has to supply it.
    fx.dm.ExecSQL(QStringLiteral("insert into BELADINGSDICHTHEID (NUMMER, AANTAL_TABLEAUS_OP_KAR, AANTAL_FUSTEN_OP_KAR) values (1, 5, 40)"));
    fx.dm.ExecSQL(QStringLiteral("insert into BELADINGSDICHTHEID (NUMMER, AANTAL_TABLEAUS_OP_KAR, AANTAL_FUSTEN_OP_KAR) values (2, 6, 60)"));
    fx.dm.ExecSQL(QStringLiteral("insert into BELADINGSDICHTHEID (NUMMER, AANTAL_TABLEAUS_OP_KAR, AANTAL_FUSTEN_OP_KAR) values (3, 5, 40)"));
    // Opening with a first row without combination numbers them all.
    fx.dm.DatasetVerversen(fx.dm.cdsBeladingsdichtheid);
    // Density 2 finds the existing combination 1. Densities 1 and 3 are both 5 by 40 and share the
    // new number 2, so a combination is added once and then reused. The inner select sorts by
    // NUMMER to put the list in density order.
    EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select list(FUSTDICHTHEID, ',') from (select FUSTDICHTHEID from BELADINGSDICHTHEID order by NUMMER)")),
              QStringLiteral("2,1,2"));
    // The added combination takes the number after the highest one present and holds the shelf and
    // container counts of the densities that needed it.
    EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select PLATEN || 'x' || FUSTEN from FUSTENBELADING where NUMMER = 2")), QStringLiteral("5x40"));
}

TEST(DMProdukt, CalculatedFieldsOfTheMasterTables)
{
    testsupport::TestDM fx;
    dichtheden(fx);
    // Density 4 has 4 shelves, 30 containers, 200 bunches and 900 pieces, chosen so that some
    // divisions leave a remainder.
    fx.dm.ExecSQL(QStringLiteral("insert into BELADINGSDICHTHEID values (4, 4, 30, 200, 900, 1)"));
    fx.dm.DatasetVerversen(fx.dm.cdsBeladingsdichtheid);
    struct Dichtheid {
        int nummer;
        const char *velden; // Stuksperbos Fustinhoud StuksOpTableau FustenOpTableau
    };
    // The quotients are cut off, not rounded: density 4 gives 900 / 200 = 4.5 as 4 pieces per
    // bunch and 30 / 4 = 7.5 as 7 containers per shelf. Dividing by zero is avoided per field:
    // density 2 without bunches gives 0 per bunch, density 3 without containers gives a content of
    // 1 and without shelves gives 0 for both shelf fields.
    for (const Dichtheid &d : {Dichtheid{1, "10 10 100 10"}, Dichtheid{2, "0 30 100 3"}, Dichtheid{3, "10 1 0 0"}, Dichtheid{4, "4 30 225 7"}}) {
        // The calculated fields belong to the current row, so a failed locate has to end the test;
        // otherwise the values of another density would be compared.
        ASSERT_TRUE(fx.dm.cdsBeladingsdichtheid->locate(QStringLiteral("NUMMER"), d.nummer));
        QStringList waarden;
        for (const char *veld : {"Stuksperbos", "Fustinhoud", "StuksOpTableau", "FustenOpTableau"})
            waarden << fx.dm.cdsBeladingsdichtheid->text(veld);
        EXPECT_EQ(waarden.join(QLatin1Char(' ')), QString::fromLatin1(d.velden)) << d.nummer;
    }

    // The description puts the fifth value before the fourth, so 8 and 5 become 5x8. A last value
    // of 0 leaves out the part about bunches, which the second row does show. The trailing space
    // belongs to the text in both forms.
    fx.dm.ExecSQL(QStringLiteral("insert into FD_BELADING values (1, 'a', '580', 8, 5, 10, 0)"));
    fx.dm.ExecSQL(QStringLiteral("insert into FD_BELADING values (2, 'b', '212', 3, 4, 50, 5)"));
    fx.dm.DatasetVerversen(fx.dm.cdsFD_Belading);
    fx.dm.cdsFD_Belading->first();
    EXPECT_EQ(fx.dm.cdsFD_Belading->text("CalcOMSCHRIJVING"), QStringLiteral("5x8 [580] "));
    fx.dm.cdsFD_Belading->next();
    EXPECT_EQ(fx.dm.cdsFD_Belading->text("CalcOMSCHRIJVING"), QStringLiteral("4x3 [212] (5 bossen / fust) "));

    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, PC, PLAATS, BEELDBANKACCOUNT) values (1, '2671 AB', 'Naaldwijk', 2)"));
    // Without a postal code the combined field must be the town alone, with no leading space.
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, PLAATS) values (2, 'Aalsmeer')"));
    fx.dm.DatasetVerversen(fx.dm.cdsNAW);
    ASSERT_TRUE(fx.dm.cdsNAW->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(fx.dm.cdsNAW->text("PC_PLAATS"), QStringLiteral("2671 AB Naaldwijk"));
    // The expected description is read from the table itself, so the test checks the lookup by
    // account number and does not depend on the wording.
    EXPECT_EQ(fx.dm.cdsNAW->text("Beeldbankaccount_omschrijving"),
              fx.dm.Get_StrValue(QStringLiteral("select OMSCHRIJVING from BEELDBANK_ACCOUNTS where NUMMER = 2")));
    ASSERT_TRUE(fx.dm.cdsNAW->locate(QStringLiteral("NUMMER"), 2));
    EXPECT_EQ(fx.dm.cdsNAW->text("PC_PLAATS"), QStringLiteral("Aalsmeer"));

    // The site values run from 0 to 5 and the row numbers are one higher. Sites 2 and 3 share one
    // description, and 5, which has none, must give an empty text.
    for (int vestiging = 0; vestiging <= 5; ++vestiging)
        fx.dm.ExecSQL(QStringLiteral("insert into OPSTELBLOK (NUMMER, VESTIGING) values (%1, %2)").arg(vestiging + 1).arg(vestiging));
    fx.dm.DatasetVerversen(fx.dm.cdsOpstelblok);
    // The walk below has to see all six rows, so the dataset's filter is switched off first.
    fx.dm.cdsOpstelblok->setFiltered(false);
    QStringList sites;
    for (fx.dm.cdsOpstelblok->first(); !fx.dm.cdsOpstelblok->eof(); fx.dm.cdsOpstelblok->next())
        sites << fx.dm.cdsOpstelblok->text("Vestiging_omschrijving");
    EXPECT_EQ(sites, (QStringList{"alle", "Aalsmeer", "FloraHolland", "FloraHolland", "Plantion", ""}));

    fx.dm.ExecSQL(QStringLiteral("insert into POS3 values ('A12', 'Extra lang')"));
    fx.dm.DatasetVerversen(fx.dm.cdsPOS3);
    // One row of two columns feeds all three texts: the code with the description in brackets, the
    // description alone and the code alone.
    ASSERT_TRUE(fx.dm.cdsPOS3->locate(QStringLiteral("SORTEERKOD"), QStringLiteral("A12")));
    EXPECT_EQ(fx.dm.cdsPOS3->text("Omschrijving"), QStringLiteral("A12 (Extra lang)"));
    EXPECT_EQ(fx.dm.cdsPOS3->text("DUTCH_FEATURE_VALUE_DESCRIPTION"), QStringLiteral("Extra lang"));
    EXPECT_EQ(fx.dm.cdsPOS3->text("FEATURE_VALUE"), QStringLiteral("A12"));
}

TEST(DMProdukt, NewProductTakesTheFirstFreePlaceholderCode)
{
    testsupport::TestDM fx;
    // Both the numbers and the placeholder codes are partly taken: product numbers 4 and 7, codes
    // 1 and 2.
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE) values (4, 'NieuwKode1')"));
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE) values (7, 'NieuwKode2')"));
    // Set to true beforehand, so that the check at the end proves that making a product resets it.
    fx.dm.producten().VBNCodelijstToegepast = true;
    // The new number is the highest one plus one, 7 + 1 = 8; the gap at 5 is not filled. The code
    // counts separately and gets the first free suffix, 3.
    EXPECT_EQ(fx.dm.producten().NieuwProdukt(), 8);
    // The dataset must stand on the new record after the call, because callers read and edit it
    // through cdsProdukt.
    EXPECT_EQ(fx.dm.cdsProdukt->text("KODE"), QStringLiteral("NieuwKode3"));
    EXPECT_EQ(fx.dm.cdsProdukt->text("ZICHTBAAR"), QStringLiteral("J"));
    EXPECT_FALSE(fx.dm.producten().VBNCodelijstToegepast);
}

TEST(DMProdukt, NewBuyerIsStored)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, ZICHTBAAR) values (5, 'Bloemen BV', 'J')"));
    // The buyer was inserted by SQL, so the dataset is read again before the new buyer is added to
    // it.
    fx.dm.DatasetVerversen(fx.dm.cdsKopers);
    fx.dm.NieuweKoper();
    // Reading by SQL shows that the buyer is in the table and not just pending in the dataset.
    // Number 6 follows the highest existing number, 5.
    EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select NAAM || '/' || ZICHTBAAR from KOPERS where NUMMER = 6")), QStringLiteral("Nieuwe Koper/J"));
    // The dataset must stay on the buyer just added.
    EXPECT_EQ(fx.dm.cdsKopers->text("NUMMER"), QStringLiteral("6"));
}

TEST(DMProdukt, SetUpBlockPerSite)
{
    testsupport::TestDM fx;
    // Each column gets a value of its own, so a site that reads the wrong column shows up in the
    // result.
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, VEILGROEP_RIJNSBURG, VEILGROEP_EELDE, VEILGROEP_NAALDWIJK, VEILGROEP_BLEISWIJK, "
                                 "VBA_OPSTEL, VEILGROEP_RHEINMAAS, PLANTION_OPSTEL) values (1, 'A', 11, 12, 13, 14, 15, 16, 17)"));
    // The lookup below takes only a site, so it works on the product loaded here; the load has to
    // come first.
    fx.dm.producten().ProduktLaden(1);
    struct Geval {
        TVestiging vestiging;
        std::optional<int> blok; // none: a site without a set-up block, which the caller tells
    };
    // Ede and Plantion both read the Plantion column and give 17. A site without a set-up block
    // gives no value instead of 0, so the caller can tell it from a stored number.
    for (const Geval &g : {Geval{TVestiging::vesRijnsburg, 11}, Geval{TVestiging::vesEelde, 12}, Geval{TVestiging::vesNaaldwijk, 13},
                           Geval{TVestiging::vesBleiswijk, 14}, Geval{TVestiging::vesAalsmeer, 15}, Geval{TVestiging::vesRheinMaas, 16},
                           Geval{TVestiging::vesEde, 17}, Geval{TVestiging::vesPlantion, 17}, Geval{TVestiging::vesAi2, std::nullopt},
                           Geval{TVestiging::vesOnbepaald, std::nullopt}})
        EXPECT_EQ(fx.dm.producten().Get_OpstelblokVanProduct(g.vestiging), g.blok) << int(g.vestiging);
    // The lookup itself must not ask the user anything, not even for the two sites without a
    // block.
    EXPECT_TRUE(fx.dialogs.questions().empty());
    // The text is compared literally, its spelling and trailing space included.
    EXPECT_EQ(core::Producten::VestigingOnbepaaldMelding(), QStringLiteral("Vestiging ongeldig/onbepaald. (Proecdure Get_OpstelblokVanProduct) "));
}

TEST(DMProdukt, TransportMeansChoicesFollowTheSetting)
{
    testsupport::TestDM fx;
    struct Geval {
        const char *instelling;
        int keuzes;
    };
    // Upper and lower case are different settings: S gives 3 choices and s gives 2, A gives 2 and
    // a gives 1. An unknown letter or a blank gives 0 choices, not an error.
    for (const Geval &g : {Geval{"S", 3}, Geval{"s", 2}, Geval{"A", 2}, Geval{"N", 2}, Geval{"a", 1}, Geval{"n", 1}, Geval{"x", 0},
                           Geval{" ", 0}}) {
        // Each auction has its own settings column, and the same letters must mean the same in all
        // of them.
        for (const auto &[veiling, kolom] : {std::pair{TVeiling::Aalsmeer, "VBA_DC"}, std::pair{TVeiling::Plantion, "PLA_DC"},
                                             std::pair{TVeiling::Ai2, "AI2_DC"}}) {
            fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QString::fromLatin1(kolom)), QString::fromLatin1(g.instelling), true);
            EXPECT_EQ(fx.dm.producten().AantalTransportmiddelKeuzes(veiling), g.keuzes) << kolom << " " << g.instelling;
        }
    }
    // FloraHolland reads the column DC; one letter is enough here to show that the column is the
    // right one. An undetermined auction has no column and gives 0.
    fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QStringLiteral("DC")), QStringLiteral("s"), true);
    EXPECT_EQ(fx.dm.producten().AantalTransportmiddelKeuzes(TVeiling::FloraHolland), 2);
    EXPECT_EQ(fx.dm.producten().AantalTransportmiddelKeuzes(TVeiling::Onbepaald), 0);
}

TEST(DMProdukt, SummariesOfOtherSortCodesAndPhotoCodes)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE) values (1, 'A')"));
    // The sort code at letter position 1 must stay out of the summary, which holds only the codes
    // at higher positions, here 5 and 6. B is inserted before A to show that the summary does not
    // follow the order of insertion.
    fx.dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'S20', '60', 1)"));
    fx.dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'B', '2', 6)"));
    fx.dm.ExecSQL(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'A', '1', 5)"));
    fx.dm.ExecSQL(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID) values (1, '01AAAAAAAAAAAAAAAAAAAAAAAA')"));
    fx.dm.ExecSQL(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID) values (2, '02BBBBBBBBBBBBBBBBBBBBBBBB')"));
    // Photo 2 gets sequence number 1 and photo 1 gets 2, so the expected list shows that VOLGNR
    // decides the order and not the photo's own number.
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, VOLGNR) values (1, 2, 1)"));
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, VOLGNR) values (1, 1, 2)"));
    fx.dm.producten().OverigeSorteerkodenBijwerken(1);
    fx.dm.producten().FotocodesBijwerken(1);
    // Reads the stored column by SQL, so the checks see what the two update routines wrote to the
    // table and not a value held in a dataset.
    const auto kolom = [&](const char *naam) {
        return fx.dm.Get_StrValue(QStringLiteral("select %1 from PRODUKT where NUMMER = 1").arg(QString::fromLatin1(naam)));
    };
    EXPECT_EQ(kolom("OVERIGESORTEERKODEN"), QStringLiteral("A=1 ; B=2 ;"));
    EXPECT_EQ(kolom("FOTOCODES"), QStringLiteral("02BBBBBBBBBBBBBBBBBBBBBBBB,01AAAAAAAAAAAAAAAAAAAAAAAA"));

    // The sort code at position 1 is left in place: the summary has to become empty even though
    // the product still has a sort code.
    fx.dm.ExecSQL(QStringLiteral("delete from EAB_PRODUKT_SORTEERKODE where BRIEFPOS > 4"));
    fx.dm.ExecSQL(QStringLiteral("delete from PRODUCT_BEELDEN"));
    fx.dm.producten().OverigeSorteerkodenBijwerken(1);
    fx.dm.producten().FotocodesBijwerken(1);
    // With nothing left to list, the routines must store NULL rather than an empty text or the
    // previous summary.
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from PRODUKT where OVERIGESORTEERKODEN is null and FOTOCODES is null")), 1);
    EXPECT_EQ(fx.dm.producten().Get_ProduktSorteerkode(1, 1), QStringLiteral("S20"));
    EXPECT_EQ(fx.dm.producten().Get_ProduktSorteerkodeWaarde(1, 1), QStringLiteral("60"));
    // After the delete, product 1 has one sort code row left. Number 0 matches no product, so
    // filtering on it empties the view.
    fx.dm.producten().FilterProduktSorteerkoden(1);
    EXPECT_EQ(fx.dm.cdsEABProdukt_Sorteerkode->recordCount(), 1);
    fx.dm.producten().FilterProduktSorteerkoden(0);
    EXPECT_EQ(fx.dm.cdsEABProdukt_Sorteerkode->recordCount(), 0);
}

TEST(DMProdukt, ProductRecordEvents)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE) values (1, 'ROOS')"));
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE) values (2, 'TULP')"));
    // The two loadings differ in their container code: 580 can be read as a number, X1 cannot.
    fx.dm.ExecSQL(QStringLiteral("insert into FD_BELADING values (3, 'c', '580', 8, 5, 10, 0)"));
    fx.dm.ExecSQL(QStringLiteral("insert into FD_BELADING values (4, 'd', 'X1', 8, 5, 10, 0)"));
    fx.dm.DatasetVerversen(fx.dm.cdsFD_Belading);
    fx.dm.producten().ProduktLaden(2);

    // A code another product has is told, and kept.
    fx.dm.SetFieldValue(fx.dm.cdsProdukt->fieldByName(QStringLiteral("KODE")), QStringLiteral("ROOS"), false);
    // Both changes are in the table after this call. The message about the code does not stop the
    // record from being stored, and the chosen loading fills both container codes with 580 and the
    // content with 10.
    fx.dm.SetFieldValue(fx.dm.cdsProdukt->fieldByName(QStringLiteral("BELADING")), 3, true);
    EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("Deze kode is niet uniek")});
    EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select KODE || '/' || FUSTKODE || '/' || FHFUSTKODE || '/' || INHOUDFUST from PRODUKT where NUMMER = 2")),
              QStringLiteral("ROOS/580/580/10"));

    // A loading whose container code is no number stops the post.
    fx.dm.cdsProdukt->edit();
    // Setting the field is still allowed; the refusal comes when the record is posted.
    fx.dm.cdsProdukt->fieldByName(QStringLiteral("BELADING")).setAsInteger(4);
    EXPECT_THROW(fx.dm.cdsProdukt->post(), platform::DatasetError);
    // The refused post leaves the record being edited, so the change is dropped before the fixture
    // is taken down.
    fx.dm.cdsProdukt->cancel();
}
