// Products kept in line with the sample code lists: sort codes moved to their
// presentation order, missing ones added, others dropped, the summaries and
// VBN columns of table PRODUKT, the events that apply the code list, and the
// conversions an upgrade left, at a start without the code-list file.
#include "masterdata/forms/products/productconversies.h"
#include "masterdata/products/productvbn.h"
#include "tests/masterdata/vbnfixture.h"
#include "core/database/databaseversie.h"
#include "tests/support/database/testdm.h"
#include "platform/actions/abort.h"
#include "platform/dataset/dataset.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

namespace {

// The central data module and the code-list module side by side, with the
// product events of the code-list side bound.
struct ProductModules {
    // The code lists are started before the products are bound to them, because binding also runs
    // conversions an upgrade left behind, and those read the code lists.
    ProductModules()
        : vbn(hoofd.dm, hoofd.dialogs)
    {
        vbn.start();
        masterdata::KoppelProduktAanVBN(dm, vbn.dm, hoofd.dialogs);
    }
    void exec(const QString &sql) { dm.ExecSQL(sql); }
    // Inserts the row directly, past the product code, so a test can set up places and codes that
    // the rules would not give. A null waarde is stored as NULL; the texts are put between quotes
    // as they are and may not contain a quote themselves.
    void sorteerkode(int produkt, const char *kode, const char *waarde, int positie)
    {
        exec(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (%1, '%2', %3, %4)")
                 .arg(produkt)
                 .arg(QString::fromLatin1(kode), waarde ? QStringLiteral("'%1'").arg(QString::fromLatin1(waarde)) : QStringLiteral("NULL"))
                 .arg(positie));
    }
    // "pos:code=value" for every stored sort code of the product, by position.
    QString sorteerkoden(int produkt)
    {
        // An empty value shows as nothing after the equals sign, as in "3:S62=", because coalesce
        // keeps a null from wiping out the whole entry. A product without sort codes gives an
        // empty string.
        return dm.Get_StrValue(QStringLiteral("select list(r, ' ') from (select BRIEFPOS || ':' || trim(SORTEERKOD) || '=' || coalesce(WAARDE, '') r "
                                              "from EAB_PRODUKT_SORTEERKODE where PRODUKT = %1 order by BRIEFPOS)")
                                   .arg(produkt));
    }
    // The expression goes into the query as written, so it may join several columns. It reads the
    // stored row and does not see what still waits in cdsProdukt.
    QString kolom(int produkt, const QString &expressie)
    {
        return dm.Get_StrValue(QStringLiteral("select %1 from PRODUKT where NUMMER = %2").arg(expressie).arg(produkt));
    }

    // The order of these members matters: dm refers into hoofd and vbn is built from it, so hoofd
    // has to be made first and destroyed last.
    testsupport::TestDM hoofd;
    core::TDM &dm = hoofd.dm;
    VbnModule vbn;
};

} // namespace

// The same starting rows are put in order for two days. S20 and S05 change places, S50 moves from
// 7 to 5 and keeps its value A, X99 disappears and S98 is added empty. On 31-12-2020 S21 still
// holds place 3, as its last day counts; in 2024 an empty S62 stands there.
TEST(ProductVBN, ApplyingTheCodeListPutsEverySortCodeInItsPlace)
{
    struct Geval {
        QDate datum;
        const char *verwacht;
    };
    // Rules of 104935: S20 1, S05 2, S21 3 until 31-12-2020, S62 3 from 2021, S98 4, S50 5.
    for (const Geval &g : {Geval{QDate(2024, 6, 1), "1:S20=50 2:S05=60 3:S62= 4:S98= 5:S50=A"},
                           Geval{QDate(2020, 12, 31), "1:S20=50 2:S05=60 3:S21=L 4:S98= 5:S50=A"}}) {
        // A new set of databases for each day, since the first run has already moved the rows.
        ProductModules m;
        m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, SNIJBLOEME) values (1, 'ROOS', '104935', 'N')"));
        m.sorteerkode(1, "S05", "60", 1);
        m.sorteerkode(1, "S20", "50", 2);
        m.sorteerkode(1, "S21", "L", 3);
        m.sorteerkode(1, "X99", "Z", 4); // no rule of this product
        m.sorteerkode(1, "S50", "A", 7);
        m.exec(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID) values (1, '01AAAAAAAAAAAAAAAAAAAAAAAA')"));
        m.exec(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, VOLGNR) values (1, 1, 1)"));

        masterdata::Produkt_VBNCodelijst_Toepassen(m.dm, m.vbn.dm, 1, g.datum);

        EXPECT_EQ(m.sorteerkoden(1), QString::fromLatin1(g.verwacht)) << g.datum.toString().toStdString();
        // The summary takes the codes from place 5 on, so S50 is in it and S98 at place 4 is not.
        // The photo codes come from the linked picture.
        EXPECT_EQ(m.kolom(1, QStringLiteral("OVERIGESORTEERKODEN || '|' || FOTOCODES")), QStringLiteral("S50=A ;|01AAAAAAAAAAAAAAAAAAAAAAAA"));
        EXPECT_EQ(m.dm.cdsEABProdukt_Sorteerkode->recordCount(), 5);
        EXPECT_TRUE(m.dm.producten().VBNCodelijstToegepast);
        // Name and cut-flower flag wait in the record for the user's save.
        ASSERT_TRUE(m.dm.cdsProdukt->editing());
        EXPECT_EQ(m.dm.cdsProdukt->fieldByName(QStringLiteral("PRODUKTNAA")).asString(), QStringLiteral("Rosa grootbloemig Avalanche+"));
        EXPECT_EQ(m.dm.cdsProdukt->fieldByName(QStringLiteral("SNIJBLOEME")).asString(), QStringLiteral("J"));
        // The table still has the old flag, which proves that the J above is an unsaved edit.
        EXPECT_EQ(m.kolom(1, QStringLiteral("SNIJBLOEME")), QStringLiteral("N"));
    }
}

namespace {

// Another workstation's change committed between the walk's read of the
// product's sort codes and its write: the code list is applied only over
// the rows as read, into places still free, else nothing of it is stored.
struct AnderTussendoor {
    // May contain spaces; the name function at the instantiation turns them into underscores.
    const char *naam;
    // The statement that is run once, right after the product's sort codes have been opened.
    const char *ander;
    const char *blijft; // the stored rows afterwards: the other's change, nothing of this one
};

// Each case disturbs another step of the same plan, which moves S05 to 2, S20 to 1 and S50 to 5,
// removes S21 and X99, and adds S62 and S98. A row to be moved or removed may have changed,
// shifted or gone, place 5 may be taken, or S98 may already have been added at 9.
const AnderTussendoor andersTussendoor[] = {
    {"waarde van een te verplaatsen code", "update EAB_PRODUKT_SORTEERKODE set WAARDE = '61' where PRODUKT = 1 and BRIEFPOS = 1",
     "1:S05=61 2:S20=50 3:S21=L 4:X99=Z 7:S50=A"},
    {"waarde van een te verwijderen code", "update EAB_PRODUKT_SORTEERKODE set WAARDE = 'Y' where PRODUKT = 1 and BRIEFPOS = 4",
     "1:S05=60 2:S20=50 3:S21=L 4:X99=Y 7:S50=A"},
    {"code elders neergezet", "update EAB_PRODUKT_SORTEERKODE set BRIEFPOS = 8 where PRODUKT = 1 and BRIEFPOS = 7",
     "1:S05=60 2:S20=50 3:S21=L 4:X99=Z 8:S50=A"},
    {"te verwijderen code al weg", "delete from EAB_PRODUKT_SORTEERKODE where PRODUKT = 1 and BRIEFPOS = 3",
     "1:S05=60 2:S20=50 4:X99=Z 7:S50=A"},
    {"doelplek intussen bezet", "insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'S99', 'Q', 5)",
     "1:S05=60 2:S20=50 3:S21=L 4:X99=Z 5:S99=Q 7:S50=A"},
    {"ontbrekende code intussen toegevoegd", "insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'S98', 'K', 9)",
     "1:S05=60 2:S20=50 3:S21=L 4:X99=Z 7:S50=A 9:S98=K"},
};

class ProductVBNAnderTussendoor : public ::testing::TestWithParam<AnderTussendoor> {};

} // namespace

// Lets the other's change land between reading and writing, and expects the exception, no open
// transaction, no dialog and the rows exactly as the other left them. A partly applied code list
// would show up in the last comparison.
TEST_P(ProductVBNAnderTussendoor, TheCodeListIsAppliedOnlyOverTheRowsAsReadElseNothingIsStored)
{
    const AnderTussendoor &g = GetParam();
    ProductModules m;
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, SNIJBLOEME) values (1, 'ROOS', '104935', 'N')"));
    m.sorteerkode(1, "S05", "60", 1);
    m.sorteerkode(1, "S20", "50", 2);
    m.sorteerkode(1, "S21", "L", 3);
    m.sorteerkode(1, "X99", "Z", 4);
    m.sorteerkode(1, "S50", "A", 7);
    platform::Dataset &rijen = *m.dm.cdsEABProdukt_Sorteerkode;
    bool gedaan = false;
    // Opening the dataset is the moment the rows are read. The exchange makes the change happen at
    // the first opening only; repeated at a later one, an insert would be run twice.
    rijen.afterOpen = [&](platform::Dataset &) {
        if (!std::exchange(gedaan, true))
            m.exec(QString::fromLatin1(g.ander));
    };
    m.hoofd.dialogs.clear();

    // Getting past the call without an exception is the failure here, hence ADD_FAILURE right
    // after it.
    try {
        masterdata::Produkt_VBNCodelijst_Toepassen(m.dm, m.vbn.dm, 1, QDate(2024, 6, 1));
        ADD_FAILURE() << "toegepast over de wijziging van een ander";
    } catch (const platform::GelijktijdigGewijzigd &geweigerd) {
        EXPECT_EQ(geweigerd.reden(), platform::GelijktijdigGewijzigd::melding());
    }
    // Without this check a hook that never ran would go unnoticed, and the test would say nothing
    // about a change in between.
    EXPECT_TRUE(gedaan);
    // The refusal has to end its transaction too, or later work on this connection would become
    // part of it.
    EXPECT_FALSE(platform::Transactions::inTransaction(m.dm.verbinding()));
    EXPECT_TRUE(m.hoofd.dialogs.texts().isEmpty()) << m.hoofd.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(m.sorteerkoden(1), QString::fromLatin1(g.blijft));
}

INSTANTIATE_TEST_SUITE_P(Gevallen, ProductVBNAnderTussendoor, ::testing::ValuesIn(andersTussendoor),
                         [](const ::testing::TestParamInfo<AnderTussendoor> &info) {
                             // gtest accepts only letters, digits and underscores in a name, so
                             // "code elders neergezet" becomes "code_elders_neergezet". The cast
                             // is needed because isalnum is undefined for a negative char.
                             std::string naam;
                             for (const char teken : std::string(info.param.naam))
                                 naam += std::isalnum(static_cast<unsigned char>(teken)) ? teken : '_';
                             return naam;
                         });

// S97 gets the same order as S62, which is 3. One of them takes place 3 and the other goes to 103,
// a hundred higher. The second S20 row likewise ends at 101, because place 1 is for the S20 with
// value 60. S62 and S97 start in each other's places, so the moves may not collide halfway.
TEST(ProductVBN, TwoFeaturesSharingAPresentationOrderBothFindAPlace)
{
    ProductModules m;
    // Added to the code lists themselves, before they are applied to the product.
    m.vbn.vbn.exec(QStringLiteral("insert into VBN_REGULATORY_FEATURE_TYPE values (114437, 'S97', 2, 3, '2006-03-20', NULL, '2019-05-13 06:00')"));
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (1, 'NAOMI', '114437')"));
    m.sorteerkode(1, "S97", "B", 3);
    m.sorteerkode(1, "S62", "R", 103);
    m.sorteerkode(1, "S20", "60", 4);
    m.sorteerkode(1, "S98", "K", 1);
    m.sorteerkode(1, "S20", "X", 2); // a second row of one type, in a prescribed place
    masterdata::Produkt_VBNCodelijst_Toepassen(m.dm, m.vbn.dm, 1, QDate(2024, 6, 1));
    EXPECT_EQ(m.sorteerkoden(1), QStringLiteral("1:S20=60 2:S05= 3:S62=R 4:S98=K 101:S20=X 103:S97=B"));
}

// Covers a product without a code, one whose code the lists do not know and number 3, which is not
// in the table. The sort codes stay as they were and the flag for an applied code list stays off.
TEST(ProductVBN, UnknownProductsAndProductsWithoutCodeAreLeftAlone)
{
    ProductModules m;
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (1, 'LEEG', NULL)"));
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (2, 'ONBEKEND', '999999')"));
    m.sorteerkode(1, "S20", "60", 1);
    m.sorteerkode(2, "S20", "60", 1);
    for (int nummer : {1, 2, 3})
        masterdata::Produkt_VBNCodelijst_Toepassen(m.dm, m.vbn.dm, nummer, QDate(2024, 6, 1));
    EXPECT_EQ(m.sorteerkoden(1) + QLatin1Char('|') + m.sorteerkoden(2), QStringLiteral("1:S20=60|1:S20=60"));
    EXPECT_FALSE(m.dm.producten().VBNCodelijstToegepast);
}

// Two products share a code and differ only in a place already taken; the third has fewer rules.
// The runs show the columns on the last day of L11, a repeat that changes nothing, the day after
// for one code, and the message about a code that is not a number.
TEST(ProductVBN, VbnColumnsOfAllProductsFollowTheRulesOfTheDay)
{
    ProductModules m;
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (1, 'A', '112581')"));
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (2, 'B', '112581')"));
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (3, 'C', '113250')"));
    m.sorteerkode(2, "X01", "1", 5); // position 5 taken by another code
    // First the six codes, then a space and their six kinds. Columns 5 and 6 may be empty and show
    // "-" and 0; a null in one of the first four would make the whole text null.
    const QString kolommen = QStringLiteral("VBN_SK1||VBN_SK2||VBN_SK3||VBN_SK4||coalesce(VBN_SK5,'-')||coalesce(VBN_SK6,'-')||' '||"
                                            "VBN_SOORT_SK1||VBN_SOORT_SK2||VBN_SOORT_SK3||VBN_SOORT_SK4||coalesce(VBN_SOORT_SK5,0)||coalesce(VBN_SOORT_SK6,0)");

    // An empty product code means all products. The result is above 0 when something was changed,
    // and the same call further down returns 0 because everything is already in place.
    EXPECT_GT(masterdata::AlleProdukten_VBNCodelijst_Toepassen(m.dm, m.vbn.dm, QString(), QDate(2099, 12, 31), m.hoofd.dialogs), 0);
    EXPECT_EQ(m.kolom(1, kolommen), QStringLiteral("S20S21S05S62S98L11 112233"));
    EXPECT_EQ(m.kolom(3, kolommen), QStringLiteral("S20S05S62S98L11- 112320")); // L11 expires that very day
    // Sort-code rows are added only from place 5 on; the first four codes are found in the VBN
    // columns alone. With six rules that gives S98 and L11.
    EXPECT_EQ(m.sorteerkoden(1), QStringLiteral("5:S98= 6:L11="));
    // The place taken by X01 is left alone, so S98 is not added for this product, while L11 still
    // gets place 6.
    EXPECT_EQ(m.sorteerkoden(2), QStringLiteral("5:X01=1 6:L11="));
    EXPECT_EQ(m.sorteerkoden(3), QStringLiteral("5:L11="));
    EXPECT_EQ(masterdata::AlleProdukten_VBNCodelijst_Toepassen(m.dm, m.vbn.dm, QString(), QDate(2099, 12, 31), m.hoofd.dialogs), 0);

    // Limited to one product code and one day later: L11 no longer applies, so the fifth code
    // becomes "-" and its kind goes from 2 to 0.
    EXPECT_GT(masterdata::AlleProdukten_VBNCodelijst_Toepassen(m.dm, m.vbn.dm, QStringLiteral("113250"), QDate(2100, 1, 1), m.hoofd.dialogs), 0);
    EXPECT_EQ(m.kolom(3, kolommen), QStringLiteral("S20S05S62S98-- 112300"));

    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (4, 'D', 'R12')"));
    masterdata::AlleProdukten_VBNCodelijst_Toepassen(m.dm, m.vbn.dm, QString(), QDate(2024, 6, 1), m.hoofd.dialogs);
    // The texts were never cleared, so this also shows that the earlier runs gave no message.
    EXPECT_EQ(m.hoofd.dialogs.texts(), QStringList{QStringLiteral(
                                           "Ongeldige productcode gevonden. Corrigeer deze voordat u verder gaat. Het betreft code \"R12\"")});
}

// Saving an ordinary field is enough to fill the VBN columns. They have to be right in the table
// and in the open record, without the product being loaded again.
TEST(ProductVBN, PostingAProductRefreshesItsVbnColumns)
{
    ProductModules m;
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (1, 'A', '112581')"));
    m.dm.producten().ProduktLaden(1);
    // With true as last argument the value is posted at once, as the stored OPMERKING below shows;
    // the tests that pass false leave the record in edit.
    m.dm.SetFieldValue(m.dm.cdsProdukt->fieldByName(QStringLiteral("OPMERKING")), QStringLiteral("mooi"), true);
    EXPECT_EQ(m.kolom(1, QStringLiteral("OPMERKING || VBN_SK1 || VBN_SK6")), QStringLiteral("mooiS20L11"));
    EXPECT_EQ(m.dm.cdsProdukt->fieldByName(QStringLiteral("VBN_SK6")).asString(), QStringLiteral("L11"));
}

// Another workstation saved the product while this one had it open: its
// program then took the code lists' sort-code types over into the VBN
// columns. Only what that grower changed refuses this save and is told;
// the columns his program moved are neither.
struct AnderBewaard {
    const char *naam;
    const char *getypt; // what the other grower changed, or nothing
    // True means that post() has to end in SilentAbort after the question is cancelled; false
    // means that it stores without asking anything.
    bool geweigerd;
    const char *opgeslagen; // OPMERKING/AANTALFUST/VBN_SK1 afterwards
};

// A fixture without content of its own; it ties the cases to the test.
class ProductVBNAnderBewaard : public ::testing::TestWithParam<AnderBewaard> {};

// Both cases have the VBN columns moved under an open edit. In "Getypt" AANTALFUST has also become
// 30, so the save is refused and "mooi" is not stored: "/30/S20". In the other case nothing but
// the VBN columns changed and the save goes through: "mooi//S20".
TEST_P(ProductVBNAnderBewaard, OnlyTheOtherGrowersOwnChangesRefuseTheSaveAndAreTold)
{
    const AnderBewaard &g = GetParam();
    ProductModules m;
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (1, 'A', '112581')"));
    m.dm.producten().ProduktLaden(1);
    platform::Dataset &produkt = *m.dm.cdsProdukt;
    // The edit begins before the other's changes, so the record still holds the old values when
    // post() compares them with the table.
    produkt.edit();
    produkt.fieldByName(QStringLiteral("OPMERKING")).setAsString(QStringLiteral("mooi"));

    if (*g.getypt)
        m.exec(QString::fromLatin1(g.getypt));
    masterdata::AlleProdukten_VBNCodelijst_Toepassen(m.dm, m.vbn.dm, QStringLiteral("112581"), QDate(2024, 6, 1), m.hoofd.dialogs);
    // Makes sure the columns really changed under the open record; without that the test would
    // pass without proving anything.
    ASSERT_EQ(m.kolom(1, QStringLiteral("VBN_SK1")), QStringLiteral("S20"));
    m.hoofd.dialogs.clear();
    // Cancels the question about the other's change. In the case without a refusal no question
    // comes and the answer stays unused.
    m.hoofd.dialogs.answerCancel();

    bool bewaard = true;
    try {
        produkt.post();
    } catch (const platform::SilentAbort &) {
        bewaard = false;
    }
    EXPECT_EQ(bewaard, !g.geweigerd);
    const QString gevraagd = m.hoofd.dialogs.texts().join(u'|');
    if (g.geweigerd) {
        // For each field the stored value is told: AANTALFUST with what it was before, OPMERKING
        // with what this user typed.
        EXPECT_TRUE(gevraagd.contains(QStringLiteral("Nu opgeslagen:\nAANTALFUST: 30 (was: (leeg))\nOPMERKING: (leeg) (uw invoer: mooi)\n\n")))
            << gevraagd.toStdString();
        EXPECT_FALSE(gevraagd.contains(QStringLiteral("VBN_"))) << gevraagd.toStdString();
    } else {
        EXPECT_TRUE(gevraagd.isEmpty()) << gevraagd.toStdString();
    }
    EXPECT_EQ(m.kolom(1, QStringLiteral("coalesce(OPMERKING, '') || '/' || coalesce(AANTALFUST, '') || '/' || VBN_SK1")), QString::fromLatin1(g.opgeslagen));
}

INSTANTIATE_TEST_SUITE_P(Gevallen, ProductVBNAnderBewaard,
                         ::testing::Values(AnderBewaard{"Getypt", "update PRODUKT set AANTALFUST = 30 where NUMMER = 1", true, "/30/S20"},
                                           AnderBewaard{"AlleenDoorProgramma", "", false, "mooi//S20"}),
                         [](const ::testing::TestParamInfo<AnderBewaard> &info) { return std::string(info.param.naam); });

// Filling in a known code asks whether to take over the data: yes brings the name and the sort
// codes, no leaves the sort codes of the code before. An unknown code asks nothing and gives a
// message instead.
TEST(ProductVBN, ChangingTheVbnCodeOffersTheCodeListsData)
{
    ProductModules m;
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE) values (1, 'A')"));
    m.dm.producten().ProduktLaden(1);
    // Has to be set before the field changes, because the change itself brings up the question.
    m.hoofd.dialogs.answerYes();
    m.dm.SetFieldValue(m.dm.cdsProdukt->fieldByName(QStringLiteral("PRODUKTKOD")), QStringLiteral("114437"), false);
    EXPECT_EQ(m.dm.cdsProdukt->fieldByName(QStringLiteral("PRODUKTNAA")).asString(), QStringLiteral("Rosa grootbloemig Red Naomi!"));
    // Here all four codes get a row, the first four places included, each with an empty value that
    // is still to be filled in.
    EXPECT_EQ(m.sorteerkoden(1), QStringLiteral("1:S20= 2:S05= 3:S62= 4:S98="));

    m.hoofd.dialogs.answerNo();
    m.dm.SetFieldValue(m.dm.cdsProdukt->fieldByName(QStringLiteral("PRODUKTKOD")), QStringLiteral("112581"), false);
    // Still the list of 114437, although the field now holds 112581.
    EXPECT_EQ(m.sorteerkoden(1), QStringLiteral("1:S20= 2:S05= 3:S62= 4:S98="));
    m.dm.SetFieldValue(m.dm.cdsProdukt->fieldByName(QStringLiteral("PRODUKTKOD")), QStringLiteral("999999"), false);
    EXPECT_EQ(m.hoofd.dialogs.texts(), (QStringList{QStringLiteral("Gegevens uit VBN-Codelijst overnemen ?"),
                                                    QStringLiteral("Gegevens uit VBN-Codelijst overnemen ?"),
                                                    QStringLiteral("Onbekende Productcode (komt niet voor in VBN-Codelijst")}));
}

// Runs the check twice, first cancelled and then confirmed, while product 2 is open with an
// unposted remark. The remark has to be stored together with the new name, and product 2 has to be
// the current one again afterwards.
TEST(ProductVBN, CheckingAllProductsKeepsAnUnpostedEditAndStoresTheNames)
{
    ProductModules m;
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, OVERIGESORTEERKODEN) values (1, 'A', '112581', 'oud')"));
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (2, 'B', '114437')"));
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (3, 'C', NULL)"));
    m.dm.producten().ProduktLaden(2);
    m.dm.cdsProdukt->edit();
    m.dm.cdsProdukt->fieldByName(QStringLiteral("OPMERKING")).setAsString(QStringLiteral("niet kwijt"));

    m.hoofd.dialogs.answerCancel();
    masterdata::AlleProduktenControlerenOpVBN(m.dm, m.vbn.dm, QDate(2024, 6, 1), m.hoofd.dialogs);
    // The old summary is still there, so cancelling came before anything was written.
    EXPECT_EQ(m.kolom(1, QStringLiteral("OVERIGESORTEERKODEN")), QStringLiteral("oud"));

    // Clears the first question away, so the count of 2 below stands for the question and closing
    // message of the second run.
    m.hoofd.dialogs.clear();
    m.hoofd.dialogs.answerYes();
    masterdata::AlleProduktenControlerenOpVBN(m.dm, m.vbn.dm, QDate(2024, 6, 1), m.hoofd.dialogs);
    EXPECT_EQ(m.kolom(2, QStringLiteral("OPMERKING || '/' || PRODUKTNAA || '/' || SNIJBLOEME")), QStringLiteral("niet kwijt/Rosa grootbloemig Red Naomi!/J"));
    // The summary "oud" is replaced by the codes from place 5 on, which are S98 and L11 for this
    // product.
    EXPECT_EQ(m.kolom(1, QStringLiteral("PRODUKTNAA || '/' || OVERIGESORTEERKODEN")), QStringLiteral("Chrysanthemum tros Baltica/S98= ; L11= ;"));
    EXPECT_EQ(m.sorteerkoden(2), QStringLiteral("1:S20= 2:S05= 3:S62= 4:S98="));
    EXPECT_EQ(m.dm.cdsProdukt->fieldByName(QStringLiteral("NUMMER")).asInteger(), 2);
    EXPECT_EQ(m.hoofd.dialogs.texts().size(), 2);
    EXPECT_TRUE(m.hoofd.dialogs.texts().last().startsWith(QStringLiteral("Alle sorteerkoden zijn aangepast volgens de aanwezige VBN codelijsten.")));
}

// A product the database refuses while all products are checked: told, its
// sort codes kept with it as they were, and the end does not say every sort
// code was brought up to date.
TEST(ProductVBN, CheckingAllProductsDoesNotSayAllAfterARefusedProduct)
{
    ProductModules m;
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (1, 'A', '112581')"));
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (2, 'B', '114437')"));
    m.exec(QStringLiteral("create exception PRODUKT_VAST 'Product vastgezet'"));
    // Refuses product 1 only when its name changes, so other updates still pass. "is distinct
    // from" is needed because the old name is null; with <> the comparison would be unknown and
    // the trigger would let the change through.
    m.exec(QStringLiteral("create trigger PRODUKT_BLIJFT for PRODUKT before update as begin "
                          "if (new.NUMMER = 1 and new.PRODUKTNAA is distinct from old.PRODUKTNAA) then exception PRODUKT_VAST; end"));
    m.hoofd.dialogs.answerYes();
    masterdata::AlleProduktenControlerenOpVBN(m.dm, m.vbn.dm, QDate(2024, 6, 1), m.hoofd.dialogs);
    // The warnings are taken apart from the question that starts the run: the first is about the
    // refused product, the second counts it at the end.
    const QStringList gezien = m.hoofd.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning);
    ASSERT_EQ(gezien.size(), 2) << m.hoofd.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(gezien[0], QStringLiteral("Fout bij het bewaren. Controleer de data en probeer het nogmaals... cdsProdukt"));
    EXPECT_EQ(gezien[1], QStringLiteral("Niet alle sorteerkoden zijn aangepast: 1 product(en) konden niet worden bewaard, zie de "
                                        "melding(en) hiervoor. Controleer die producten en probeer het nog een keer."));
    // The closing message that all sort codes were brought up to date is of kind Message, so none
    // may be there.
    EXPECT_TRUE(m.hoofd.dialogs.texts(testsupport::ScriptedDialogs::Kind::Message).isEmpty());
    EXPECT_EQ(m.kolom(1, QStringLiteral("coalesce(PRODUKTNAA, '-')")), QStringLiteral("-"));
    // The codes belonging to 112581 were not left behind without the name: the product and its
    // rows are kept or refused together.
    EXPECT_EQ(m.sorteerkoden(1), QString());
    // One refused product does not end the run; the next is still updated in full.
    EXPECT_EQ(m.kolom(2, QStringLiteral("PRODUKTNAA")), QStringLiteral("Rosa grootbloemig Red Naomi!"));
    EXPECT_EQ(m.sorteerkoden(2), QStringLiteral("1:S20= 2:S05= 3:S62= 4:S98="));
    // The refused name may not stay behind as a pending change, or a later save would offer it to
    // the database again.
    EXPECT_EQ(m.dm.cdsProdukt->changeCount(), 0);
}

// The product number and the place decide which row is meant. " s05 " is stored as S05 and " 60 "
// as 60, a second call for place 2 replaces the row, and an empty code removes the one at place 3.
// An empty value is stored with its code.
TEST(ProductVBN, StoringOneSortCode)
{
    ProductModules m;
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE) values (1, 'A')"));
    masterdata::ProduktSorteerkodeBewaren(m.dm, m.vbn.dm, 1, 2, QStringLiteral(" s05 "), QStringLiteral(" 60 "));
    masterdata::ProduktSorteerkodeBewaren(m.dm, m.vbn.dm, 1, 3, QStringLiteral("S62"), QString());
    EXPECT_EQ(m.sorteerkoden(1), QStringLiteral("2:S05=60 3:S62="));
    masterdata::ProduktSorteerkodeBewaren(m.dm, m.vbn.dm, 1, 2, QStringLiteral("S20"), QStringLiteral("70"));
    masterdata::ProduktSorteerkodeBewaren(m.dm, m.vbn.dm, 1, 3, QString(), QString());
    EXPECT_EQ(m.sorteerkoden(1), QStringLiteral("2:S20=70"));
    // No place is needed in the query, as one row is left. The description has to follow the new
    // code S20, not the S05 that stood there before.
    EXPECT_EQ(m.dm.Get_StrValue(QStringLiteral("select OMSCHRIJVI from EAB_PRODUKT_SORTEERKODE where PRODUKT = 1")),
              m.vbn.dm.producten().GetKenmerktypeOmschrijving(QStringLiteral("S20")));
}

// An EAN code is looked up in the own locations first; the code lists answer for one that is not
// among them, with a fixed text where the address is missing.
TEST(ProductVBN, LocationNameFromTheOwnLocationsElseTheCodeLists)
{
    ProductModules m;
    m.exec(QStringLiteral("insert into LOCATIES (NUMMER, OMSCHRIJV, EAN_CODE) values (1, 'Eigen kas', '8712043000207')"));
    // The location was inserted with SQL, so the dataset has to be read again before it can be
    // found there.
    m.dm.DatasetVerversen(m.dm.cdsLocaties);
    EXPECT_EQ(masterdata::Get_LocatieNaamVanEAN(m.dm, m.vbn.dm, QStringLiteral("8712043000207")), QStringLiteral("Eigen kas"));
    EXPECT_EQ(masterdata::Get_LocatieNaamVanEAN(m.dm, m.vbn.dm, QStringLiteral("8718022000107")), QStringLiteral("[geen adres], Venlo (Overslagpunt Venlo)"));
}

// Unlike an unknown code, this one is in the code lists but has no rules: both stored rows are
// removed, while name and cut-flower flag are still filled in.
TEST(ProductVBN, AProductWithoutRulesKeepsNoSortCodes)
{
    ProductModules m;
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (1, 'RUSCUS', '130045')"));
    m.sorteerkode(1, "S20", "60", 1);
    m.sorteerkode(1, "L11", "A", 5);
    masterdata::Produkt_VBNCodelijst_Toepassen(m.dm, m.vbn.dm, 1, QDate(2024, 6, 1));
    EXPECT_EQ(m.sorteerkoden(1), QString());
    EXPECT_EQ(m.dm.cdsProdukt->fieldByName(QStringLiteral("PRODUKTNAA")).asString(), QStringLiteral("Ruscus hypophyllum"));
    EXPECT_EQ(m.dm.cdsProdukt->fieldByName(QStringLiteral("SNIJBLOEME")).asString(), QStringLiteral("N"));
    EXPECT_EQ(m.kolom(1, QStringLiteral("coalesce(OVERIGESORTEERKODEN, '-')")), QStringLiteral("-"));
}

// Takes one database through several upgrades in turn, so each step starts from what the one
// before left: first nothing due, then the old sort-code columns turned into rows, then a failed
// upgrade, and at last the photo codes.
TEST(ProductVBN, UpgradeFromAnOldBuildConvertsSortCodesAndPhotoCodes)
{
    ProductModules m;
    // Puts back the old columns, four pairs of code and value, that the conversion reads and that
    // the test database does not have.
    for (int n = 1; n <= 4; ++n)
        m.exec(QStringLiteral("alter table PRODUKT add SORTEERKD%1 varchar(3), add SK%1_WAARDE varchar(3)").arg(n));
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, SORTEERKD1, SK1_WAARDE, SORTEERKD2, SK2_WAARDE) "
                          "values (1, 'ROOS', '104935', 'S20', '60', 'S05', ' ')"));
    // Has a sort code but no product code; the conversion removes this product, hence the count of
    // 1 below.
    m.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, SORTEERKD1) values (2, 'ZONDER', NULL, 'S20')"));
    // The loose row has to go as well, so that just the two converted rows of product 1 are
    // counted.
    m.sorteerkode(9, "S20", "1", 1); // of a product that is gone
    masterdata::ProduktConversies conversies(m.dm, m.vbn.dm, m.hoofd.dialogs);

    m.dm.versie().ConversiesNaUpgrade(m.hoofd.dialogs, conversies, 191, 200, true); // nothing due
    EXPECT_TRUE(m.hoofd.dialogs.texts().isEmpty());

    m.dm.versie().ConversiesNaUpgrade(m.hoofd.dialogs, conversies, 186, 186, true);
    // The column pairs became rows at places 1 and 2, and the blank value of S05 became an empty
    // one.
    EXPECT_EQ(m.sorteerkoden(1), QStringLiteral("1:S20=60 2:S05="));
    EXPECT_EQ(m.dm.Get_IntValue(QStringLiteral("select count(*) from PRODUKT")), 1);
    EXPECT_EQ(m.dm.Get_IntValue(QStringLiteral("select count(*) from EAB_PRODUKT_SORTEERKODE")), 2);
    EXPECT_EQ(m.dm.Get_StrValue(QStringLiteral("select REGULATION_TYPE_ID || '/' || OMSCHRIJVI from EAB_PRODUKT_SORTEERKODE where BRIEFPOS = 1")),
              QStringLiteral("1/") + m.vbn.dm.producten().GetKenmerktypeOmschrijving(QStringLiteral("S20")));
    EXPECT_EQ(m.hoofd.dialogs.texts().last(), QStringLiteral("Alle 2 sorteerkodes zijn correct omgezet in de nieuwe structuur"));

    m.hoofd.dialogs.clear();
    m.dm.versie().ConversiesNaUpgrade(m.hoofd.dialogs, conversies, 190, 200, false); // a failed upgrade converts nothing
    EXPECT_TRUE(m.hoofd.dialogs.texts().isEmpty());
    EXPECT_EQ(m.sorteerkoden(1), QStringLiteral("1:S20=60 2:S05="));
    m.dm.versie().ConversiesNaUpgrade(m.hoofd.dialogs, conversies, 190, 200, true);
    // This conversion also applies the code list, which adds S62, S98 and S50 and keeps the value
    // 60 of S20.
    EXPECT_EQ(m.sorteerkoden(1), QStringLiteral("1:S20=60 2:S05= 3:S62= 4:S98= 5:S50="));
    ASSERT_EQ(m.hoofd.dialogs.texts().size(), 2);
    EXPECT_TRUE(m.hoofd.dialogs.texts().first().startsWith(QStringLiteral("De Fotocodes moeten worden omgezet")));
}

// An upgrade left the photo-code conversion to do, and the code-list file is
// gone when the program starts: no window guards the start, so the hook
// shows the stop once and start-up goes on; the conversion stays due and
// runs at the next start, with the file back.
TEST(ProductVBN, ConversionsLeftByAnUpgradeStopOnceAtStartWhenTheCodeListFileIsGone)
{
    // Built by hand instead of with ProductModules, whose constructor would already bind the
    // products while the file is still there.
    testsupport::TestDM hoofd;
    VbnModule vbn(hoofd.dm, hoofd.dialogs);
    vbn.start();
    hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, SNIJBLOEME, ZICHTBAAR) values (1, 'ROOS', '104935', 'N', 'J')"));
    // Marks the conversions between these two versions as still to be done, without running them.
    hoofd.dm.versie().UpgradeConversiesOpenzetten(190, 191);
    // Closed before the rename: an open connection could go on reading the moved file, and on
    // Windows it can block the rename.
    vbn.dm.VerbindingSluiten();
    const QString weg = vbn.vbn.path() + QStringLiteral(".weg");
    ASSERT_TRUE(QFile::rename(vbn.vbn.path(), weg));
    hoofd.dialogs.clear();

    EXPECT_NO_THROW(masterdata::KoppelProduktAanVBN(hoofd.dm, vbn.dm, hoofd.dialogs));
    // The comparison is with a list of one, so a stop shown twice would fail here too.
    EXPECT_EQ(hoofd.dialogs.texts(testsupport::ScriptedDialogs::Kind::Message), QStringList{QStringLiteral("sqlConn niet verbonden !?")});
    const QString naam = QStringLiteral("select coalesce(PRODUKTNAA, '') from PRODUKT where NUMMER = 1");
    // The name is still empty: the conversion did nothing yet and therefore has to stay due.
    EXPECT_EQ(hoofd.dm.Get_StrValue(naam).trimmed(), QString());

    ASSERT_TRUE(QFile::rename(weg, vbn.vbn.path()));
    hoofd.dialogs.clear();
    // A new object over the same data modules; the test does not start the code lists again, so
    // the conversion has to find the returned file by itself.
    masterdata::ProduktConversies conversies(hoofd.dm, vbn.dm, hoofd.dialogs);
    hoofd.dm.versie().UitgesteldeUpgradeConversiesUitvoeren(hoofd.dialogs, conversies);
    const QStringList meldingen = hoofd.dialogs.texts(testsupport::ScriptedDialogs::Kind::Message);
    ASSERT_EQ(meldingen.size(), 1) << hoofd.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Alle sorteerkoden zijn aangepast volgens de aanwezige VBN codelijsten.")));
    // The name from the code lists proves that the conversion was really carried out and not just
    // reported.
    EXPECT_EQ(hoofd.dm.Get_StrValue(naam).trimmed(), QStringLiteral("Rosa grootbloemig Avalanche+"));
}
