// Products on a real database: saving the sort-code rows of a product and of
// a lot, the clean-up of products without VBN code, deleting and copying a
// product, photo links with their places and the FOTOCODES summary.
#include "core/database/fotocodes.h"
#include "masterdata/products/produktbeelden.h"
#include "masterdata/products/produkten.h"
#include "masterdata/products/productvbn.h"
#include "masterdata/products/sorteerkodenopslag.h"
#include "masterdata/tables/infokodes.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/sqlopdracht.h"
#include "platform/dataset/gewijzigdelders.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/database/testdm.h"

#include "platform/database/transactions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using namespace masterdata;

namespace {

// Holds one test's database, connection and VBN module. Helpers insert rows with plain SQL instead
// of through the functions under test, and read results back as one string, so a single comparison
// covers contents, order and the absence of extra rows.
struct Producten {
    Producten()
        : vbn(hoofd.dm, hoofd.dialogs)
    {
        vbn.start();
        KoppelProduktAanVBN(dm, vbn.dm, hoofd.dialogs);
    }
    void exec(const QString &sql) { dm.ExecSQL(sql); }
    void produkt(int nummer, const char *kode, const char *vbnKode)
    {
        // Both texts go into a single arg call, so a percent sign in one is not expanded by the
        // other. The quotes around the VBN code are added here because a nullptr must become a
        // bare NULL. Nothing is escaped: an apostrophe in an argument would break the statement.
        exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, ZICHTBAAR) values (%1, '%2', %3, 'J')")
                 .arg(nummer)
                 .arg(QString::fromLatin1(kode), vbnKode ? QStringLiteral("'%1'").arg(QString::fromLatin1(vbnKode)) : QStringLiteral("NULL")));
    }
    void sorteerkode(int produkt, const char *kode, const char *waarde, int positie)
    {
        // An empty waarde is stored as an empty string, which Firebird keeps apart from NULL. The
        // save under test stores NULL for a cleared value, so a test that cares about the
        // difference has to query it directly.
        exec(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (%1, '%2', '%3', %4)")
                 .arg(produkt)
                 .arg(QString::fromLatin1(kode), QString::fromLatin1(waarde))
                 .arg(positie));
    }
    void beeld(int nummer)
    {
        // The number fills both placeholders: beeld(3) stores picture 3 with BEELDID 'B3'. That is
        // why FOTOCODES is expected as texts such as "B1,B3,B2".
        exec(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID) values (%1, 'B%1')").arg(nummer));
    }
    void link(int produkt, int beeld, int volgnr)
    {
        // STANDAARD is 'J' for every link made here, also when a product gets several; tests that
        // need another value insert the row themselves.
        exec(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (%1, %2, 'J', %3)").arg(produkt).arg(beeld).arg(volgnr));
    }
    // "pos:code=value" of every stored sort code, by position.
    QString sorteerkoden(int produkt)
    {
        // The coalesce is needed because joining a NULL value would make the whole entry NULL and
        // drop it from the list. As a result a NULL and an empty value both show as "5:S50=". The
        // inner query does the ordering, since list itself takes no order.
        return dm.Get_StrValue(QStringLiteral("select list(r, ' ') from (select BRIEFPOS || ':' || trim(SORTEERKOD) || '=' || coalesce(WAARDE, '') r "
                                              "from EAB_PRODUKT_SORTEERKODE where PRODUKT = %1 order by BRIEFPOS)")
                                   .arg(produkt));
    }
    // "beeld:volgnr" of the product's links, by place.
    QString links(int produkt)
    {
        return dm.Get_StrValue(QStringLiteral("select list(r, ' ') from (select BEELD || ':' || VOLGNR r from PRODUCT_BEELDEN "
                                              "where PRODUCT = %1 order by VOLGNR, BEELD)")
                                   .arg(produkt));
    }
    // The second argument is pasted into the select unquoted, so it may be a whole SQL expression;
    // tests pass joined columns and coalesce calls as well as single names.
    QString kolom(int produkt, const char *kolom)
    {
        return dm.Get_StrValue(QStringLiteral("select %1 from PRODUKT where NUMMER = %2").arg(QString::fromLatin1(kolom)).arg(produkt));
    }
    // The argument is everything after "from", so a where clause can be part of it.
    int aantal(const QString &sql) { return dm.Get_IntValue(QStringLiteral("select count(*) from ") + sql); }

    // The order of these three members matters: they are built as declared, and both the reference
    // dm and the constructor of vbn use hoofd. On destruction vbn goes first, while the database
    // it was built on still exists.
    testsupport::TestDM hoofd;
    core::TDM &dm = hoofd.dm;
    VbnModule vbn;
};

// A row as the frame hands it over: what it holds now and what it held when loaded.
SorteerkodeInvoer invoer(int positie, const char *kode, const char *waarde, const char *geladenKode = "", const char *geladenWaarde = "")
{
    const QString k = QString::fromLatin1(kode);
    // The defaults for the loaded pair are empty, meaning the position was blank when read. A
    // description is made up only when there is a code, so a cleared row is blank in all its text
    // fields.
    return {positie, k, k.isEmpty() ? QString() : k + QStringLiteral(" (omschrijving)"), QString::fromLatin1(waarde), 1,
            QString::fromLatin1(geladenKode), QString::fromLatin1(geladenWaarde)};
}

} // namespace

// The rows given to the save carry both new and loaded values, and the comparison of the two
// decides per position whether to insert, update, delete or skip.
TEST(ProduktSorteerkoden, OnlyChangedRowsAreWrittenClearedRowsDeletedUnknownTypesKept)
{
    Producten p;
    p.produkt(1, "ROOS", "104935");
    p.sorteerkode(1, "S20", "50", 1);
    p.sorteerkode(1, "S05", "60", 2);
    p.sorteerkode(1, "S50", "A", 5);
    p.sorteerkode(1, "XQZ", "Q", 6); // a type the code lists do not know
    p.exec(QStringLiteral("update EAB_PRODUKT_SORTEERKODE set OMSCHRIJVI = 'eigen tekst' where BRIEFPOS = 6"));
    p.hoofd.dialogs.clear();

    // One case per position: 1 gets a new value and its type stored in capitals; 2 had S05 and is
    // now blank, so its row goes; 3 was and is blank; 5 keeps its type but loses its value, so the
    // row stays; 6 is unchanged.
    const bool gewijzigd = ProduktSorteerkodenBewaren(p.dm, 1,
                                                      {invoer(1, "s20", "70", "S20", "50"), invoer(2, "", "", "S05", "60"), invoer(3, "", ""),
                                                       invoer(5, "S50", "", "S50", "A"), invoer(6, "XQZ", "Q", "XQZ", "Q")});
    EXPECT_TRUE(gewijzigd);
    EXPECT_EQ(p.sorteerkoden(1), QStringLiteral("1:S20=70 5:S50= 6:XQZ=Q"));
    // The summary on the product has the codes of positions 5 and 6 but not the S20 of position 1,
    // and a code without a value still appears in it.
    EXPECT_EQ(p.kolom(1, "OVERIGESORTEERKODEN"), QStringLiteral("S50= ; XQZ=Q ;"));
    // The one NULL is the cleared S50 on position 5, which the string from sorteerkoden cannot
    // tell from an empty value.
    EXPECT_EQ(p.dm.Get_IntValue(QStringLiteral("select count(*) from EAB_PRODUKT_SORTEERKODE where WAARDE is null")), 1);
    // The description was set by hand and differs from the one in the row handed over, so finding
    // it back proves that the unchanged row was not rewritten.
    EXPECT_EQ(p.dm.Get_StrValue(QStringLiteral("select OMSCHRIJVI from EAB_PRODUKT_SORTEERKODE where BRIEFPOS = 6")), QStringLiteral("eigen tekst"));

    // Rows as they were loaded: nothing written, not even the summary.
    p.exec(QStringLiteral("update PRODUKT set OVERIGESORTEERKODEN = 'onaangeroerd' where NUMMER = 1"));
    // Position 5 is stored but not in this list. It must survive, because a position that is not
    // handed over is left alone; deleting takes a row that is present and blank.
    EXPECT_FALSE(ProduktSorteerkodenBewaren(p.dm, 1, {invoer(1, "S20", "70", "S20", "70"), invoer(3, "", ""), invoer(6, "XQZ", "Q", "XQZ", "Q")}));
    EXPECT_EQ(p.sorteerkoden(1), QStringLiteral("1:S20=70 5:S50= 6:XQZ=Q"));
    EXPECT_EQ(p.kolom(1, "OVERIGESORTEERKODEN"), QStringLiteral("onaangeroerd"));

    // A value on a position read blank (stored as NULL): written, not taken for another's change.
    EXPECT_TRUE(ProduktSorteerkodenBewaren(p.dm, 1, {invoer(5, "S50", "B", "S50", "")}));
    EXPECT_EQ(p.sorteerkoden(1), QStringLiteral("1:S20=70 5:S50=B 6:XQZ=Q"));
    // Puts position 5 back to blank, which the expected string of the next step relies on.
    EXPECT_TRUE(ProduktSorteerkodenBewaren(p.dm, 1, {invoer(5, "S50", "", "S50", "B")}));

    // A new value of an unknown type: updated in place, type and description kept.
    EXPECT_TRUE(ProduktSorteerkodenBewaren(p.dm, 1, {invoer(6, "XQZ", "R", "XQZ", "Q")}));
    EXPECT_EQ(p.sorteerkoden(1), QStringLiteral("1:S20=70 5:S50= 6:XQZ=R"));
    EXPECT_EQ(p.dm.Get_StrValue(QStringLiteral("select OMSCHRIJVI from EAB_PRODUKT_SORTEERKODE where BRIEFPOS = 6")), QStringLiteral("eigen tekst"));
}

TEST(ProduktSorteerkoden, ASummaryThatCannotBeStoredUndoesTheRowsAndReachesTheCaller)
{
    Producten p;
    p.produkt(1, "ROOS", "104935");
    QList<SorteerkodeInvoer> rijen;
    // Each row is valid by itself. Together they give entries of 10 characters, "S50=ABC ; ", so
    // 11 rows come to about 110 characters and it is the summary, not a row, that the database
    // refuses.
    for (int positie = 5; positie <= 15; ++positie)
        rijen << invoer(positie, "S50", "ABC");
    EXPECT_THROW(ProduktSorteerkodenBewaren(p.dm, 1, rijen), platform::SqlFout); // 11 x "S50=ABC ; ": more than 100
    // No row may be left: the rows and the summary belong to one transaction, otherwise the table
    // would hold codes that the product's summary does not show.
    EXPECT_EQ(p.aantal(QStringLiteral("EAB_PRODUKT_SORTEERKODE")), 0);
}

TEST(ProduktSorteerkoden, TheRowsOfAProductJoinItsRulesAndItsStoredCodes)
{
    Producten p;
    p.produkt(1, "ROOS", "104935");
    p.sorteerkode(1, "S05", "60", 2);
    p.sorteerkode(1, "X99", "Z", 9);
    // The date picks which rules of the VBN code apply, so it is fixed here and not taken from
    // today; with a day before 2021 position 3 would not have to give S62.
    Sorteerkoderijen rijen = ProduktSorteerkoderijen(p.dm, p.vbn.dm, 1, 104935, QDate(2024, 6, 1));
    EXPECT_EQ(rijen.rij(1).voorgeschreven, QStringLiteral("S20"));
    EXPECT_EQ(rijen.rij(2).ingevuld, QStringLiteral("S05"));
    EXPECT_EQ(rijen.rij(3).voorgeschreven, QStringLiteral("S62")); // S21 expired at the end of 2020
    // Position 3 has a prescribed type and no stored code, and is marked geel.
    EXPECT_TRUE(rijen.rij(3).geel);
    // Position 9 has no counterpart in the four low positions of the rules and comes purely from
    // the stored X99, so the list has to run on to the highest stored position.
    EXPECT_FALSE(rijen.rij(9).leeg);
    EXPECT_EQ(rijen.rijen().back().positie, 9);
}

TEST(PartijSorteerkoden, PositionsOneToFourGoToTheLotRowTheOthersToTheirTable)
{
    Producten p;
    p.exec(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, SK1, SK1_WAARDE) values (7, 'S20', '50')"));
    p.exec(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (7, 6, 'S62', 'R')"));
    // The lot row is an open dataset owned by the caller. Update table and key are set because the
    // save puts this dataset in edit state and fills its fields.
    platform::Dataset partij;
    partij.setConnectionName(p.hoofd.dm.verbinding());
    partij.setCommandText(QStringLiteral("select * from EAB_PARTIJEN where NUMMER = 7"));
    partij.setUpdateTableName(QStringLiteral("EAB_PARTIJEN"));
    partij.setKeyFields(QStringLiteral("NUMMER"));
    partij.open();

    // Nothing changed: the lot row is not even put in edit state.
    EXPECT_FALSE(PartijSorteerkodenBewaren(p.dm, partij, 7, {invoer(1, "S20", "50", "S20", "50"), invoer(6, "S62", "R", "S62", "R")}));
    EXPECT_FALSE(partij.editing());

    // Position 1 is unchanged, 3 is new and goes into fields of the lot row, 5 is inserted in the
    // separate table, 6 was S62 and is now blank so its row is deleted, and 8 was blank and stays
    // so.
    const bool gewijzigd = PartijSorteerkodenBewaren(p.dm, partij, 7,
                                                     {invoer(1, "S20", "50", "S20", "50"), invoer(3, "S98", "K"), invoer(5, "S50", "A"),
                                                      invoer(6, "", "", "S62", "R"), invoer(8, "", "")});
    EXPECT_TRUE(gewijzigd);
    EXPECT_TRUE(partij.editing()); // posting is the owner's
    // These values are read from the dataset's edit buffer, not from the table: they reach
    // EAB_PARTIJEN when the caller posts.
    EXPECT_EQ(partij.fieldByName(QStringLiteral("SK3")).asString(), QStringLiteral("S98"));
    EXPECT_EQ(partij.fieldByName(QStringLiteral("SK3_WAARDE")).asString(), QStringLiteral("K"));
    EXPECT_EQ(partij.fieldByName(QStringLiteral("SK1")).asString(), QStringLiteral("S20"));
    // Read through a query, so unlike the fields of the lot row these positions are already in
    // their table when the save returns.
    EXPECT_EQ(p.dm.Get_StrValue(QStringLiteral("select list(VOLGNUMMER || ':' || SORTEERKODE || '=' || WAARDE) from EAB_PARTIJ_SORTEERKODEN "
                                               "where PARTIJ = 7")),
              QStringLiteral("5:S50=A"));
}

TEST(Producten, CheckAllRemovesExactlyTheProductsWithoutVbnCodeAndOrphanedSortCodes)
{
    Producten p;
    p.produkt(1, "ROOS", "104935");
    p.produkt(2, "LEEG", nullptr);
    // A code of blanks must count as no VBN code, just like the NULL of product 2; a check for
    // NULL alone would find one product instead of two.
    p.exec(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD) values (3, 'SPATIE', '  ')"));
    p.sorteerkode(1, "S20", "50", 1);
    p.sorteerkode(2, "S20", "50", 1);
    p.sorteerkode(3, "S20", "50", 1);
    p.sorteerkode(99, "S20", "50", 1); // no product
    p.beeld(1);
    p.link(2, 1, 1);
    EXPECT_EQ(AantalProductenZonderVBNCode(p.dm), 2);
    ProductenZonderVBNCodeVerwijderen(p.dm);
    EXPECT_EQ(p.dm.Get_StrValue(QStringLiteral("select list(KODE) from PRODUKT")), QStringLiteral("ROOS"));
    // Four rows went in. Those of products 2 and 3 go with their product, the one of product 99
    // goes because no product owns it, and the one of ROOS remains.
    EXPECT_EQ(p.aantal(QStringLiteral("EAB_PRODUKT_SORTEERKODE")), 1);
    EXPECT_EQ(p.aantal(QStringLiteral("PRODUCT_BEELDEN")), 0);
}

TEST(Producten, DeletingAProductTakesItsSortCodesAndPhotoLinks)
{
    Producten p;
    p.produkt(1, "ROOS", "104935");
    p.produkt(2, "TULP", "104935");
    p.sorteerkode(1, "S20", "50", 1);
    p.sorteerkode(2, "S20", "50", 1);
    p.beeld(1);
    p.link(1, 1, 1);
    // Both products use the same picture, so a clean-up that deleted links by picture instead of
    // by product would also take this one and the last count would be 0.
    p.link(2, 1, 1);
    ProduktVerwijderen(p.dm, 1);
    EXPECT_EQ(p.aantal(QStringLiteral("PRODUKT")), 1);
    EXPECT_EQ(p.aantal(QStringLiteral("EAB_PRODUKT_SORTEERKODE where PRODUKT = 1")), 0);
    EXPECT_EQ(p.aantal(QStringLiteral("PRODUCT_BEELDEN where PRODUCT = 1")), 0);
    EXPECT_EQ(p.aantal(QStringLiteral("PRODUCT_BEELDEN")), 1);
}

// The engine refuses the commit of a transaction that changed a product, as
// a commit trigger of the site's own may: a product saved, deleted, given a
// picture or a sort code must then reach the grower with the engine's reason and leave
// nothing behind; once the refusal is lifted the same action goes through.
TEST(Producten, ARefusedCommitReachesTheGrowerWithItsReasonAndKeepsNothing)
{
    Producten p;
    p.produkt(1, "ROOS", "104935");
    p.beeld(1);
    p.exec(QStringLiteral("create exception PRODUCT_GEWEIGERD 'Productwijziging niet toegestaan'"));
    // Marks the running transaction in a context variable that lives as long as that transaction.
    // The variable r exists because rdb$set_context returns a value that has to be put somewhere.
    p.exec(QStringLiteral("create trigger PRODUKT_GEWIJZIGD for PRODUKT after insert or update or delete as declare r integer; "
                          "begin r = rdb$set_context('USER_TRANSACTION', 'PRODUKT_GEWIJZIGD', 1); end"));
    // Runs at the commit of every transaction but raises only when the mark is set, so reads and
    // other tables are not hindered. The statements of an action therefore all succeed, and the
    // failure comes at the very last moment.
    p.exec(QStringLiteral("create trigger WEIGER_PRODUKT on transaction commit as begin "
                          "if (rdb$get_context('USER_TRANSACTION', 'PRODUKT_GEWIJZIGD') = '1') then exception PRODUCT_GEWEIGERD; end"));
    // Gives product codes, number of links and number of sort codes in one string, "ROOS|0|0" at
    // the start, so anything an action left behind shows in one comparison.
    const auto toestand = [&p] {
        return p.dm.Get_StrValue(QStringLiteral("select (select list(KODE) from PRODUKT) || '|' || "
                                                "(select count(*) from PRODUCT_BEELDEN) || '|' || "
                                                "(select count(*) from EAB_PRODUKT_SORTEERKODE) from RDB$DATABASE"));
    };
    const QString ervoor = toestand();
    // Linking a picture and saving a sort code are caught too, because both also update the
    // summary column in PRODUKT and so fire the marking trigger. The deletion can share the loop
    // since its effect must be undone as well.
    const std::pair<const char *, std::function<void()>> acties[] = {
        {"opslaan als", [&p] { ProduktOpslaanAls(p.dm, p.vbn.dm, 1, QStringLiteral("ROOS70"), {}, true, p.hoofd.dialogs); }},
        {"beeld koppelen", [&p] { BeeldToevoegen(p.dm, 1, 1); }},
        {"sorteerkode", [&p] { ProduktSorteerkodenBewaren(p.dm, 1, {invoer(5, "S50", "A")}); }},
        {"verwijderen", [&p] { ProduktVerwijderen(p.dm, 1); }},
    };
    for (const auto &[wat, actie] : acties) {
        p.hoofd.dialogs.clear();
        // voerBewaaktUit catches what the action throws, shows it as an error dialog and returns
        // false. Dialogs are cleared before each action, so the single error found belongs to this
        // one.
        EXPECT_FALSE(platform::voerBewaaktUit(actie)) << wat;
        const QStringList fouten = p.hoofd.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error);
        ASSERT_EQ(fouten.size(), 1) << wat << ": " << p.hoofd.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(fouten.front().startsWith(QStringLiteral("Databaseopdracht mislukt: Wijzigingen niet vastgelegd: "))) << fouten.front().toStdString();
        EXPECT_TRUE(fouten.front().contains(QStringLiteral("Productwijziging niet toegestaan"))) << fouten.front().toStdString();
        EXPECT_EQ(toestand(), ervoor) << wat;
    }

    // Only the refusal is dropped; the marking trigger stays and is harmless without a reader. The
    // deletion then succeeds on the same connection, which shows that the refused commits left it
    // usable.
    p.exec(QStringLiteral("drop trigger WEIGER_PRODUKT"));
    p.hoofd.dialogs.clear();
    EXPECT_TRUE(platform::voerBewaaktUit([&p] { ProduktVerwijderen(p.dm, 1); })) << p.hoofd.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(p.aantal(QStringLiteral("PRODUKT")), 0);
}

TEST(Producten, SaveAsCopiesTheValuesAndSortCodesAndThePhotosOnlyWhenAsked)
{
    // Each pass starts with a new database, so the code ROOS70 is free again and the copy without
    // photos cannot influence the one with photos.
    for (const bool fotos : {false, true}) {
        Producten p;
        p.produkt(1, "ROOS", "104935");
        p.sorteerkode(1, "S20", "50", 1);
        p.sorteerkode(1, "S50", "", 5);
        p.beeld(1);
        p.link(1, 1, 1);
        // Columns of the VBN product kept by the code lists, not by the form.
        p.exec(QStringLiteral("update PRODUKT set VBN_SK1 = 'S20', VBN_SOORT_SK1 = 1, VBN_SK5 = 'S50', VBN_SOORT_SK5 = 2 where NUMMER = 1"));
        // The form's values go over those of the source product; what is not in the map, such as
        // ZICHTBAAR, is expected from the copy. The number under KWEKER_ANR is read back from
        // EIGEN_ANR below.
        const QVariantMap waarden{{QStringLiteral("PRODUKTNAA"), QStringLiteral("Avalanche lang")},
                                  {QStringLiteral("PRODUKTKOD"), QStringLiteral("104935")},
                                  {QStringLiteral("INHOUDFUST"), 50},
                                  {QStringLiteral("KWEKER_ANR"), QStringLiteral("AV-70")},
                                  {QStringLiteral("OPMERKING"), QStringLiteral("  ")},
                                  {QStringLiteral("PRIJS_KLOK_DOORDRAAI"), 0.25}};
        const int nummer = ProduktOpslaanAls(p.dm, p.vbn.dm, 1, QStringLiteral("ROOS70"), waarden, fotos, p.hoofd.dialogs);
        EXPECT_EQ(p.kolom(nummer, "KODE || '|' || PRODUKTNAA || '|' || INHOUDFUST || '|' || EIGEN_ANR || '|' || ZICHTBAAR || '|' || BVH_OPSTEL"),
                  QStringLiteral("ROOS70|Avalanche lang|50|AV-70|J|0"));
        // A remark of only blanks is stored as NULL; an empty string would come back as '' and not
        // as 'leeg'.
        EXPECT_EQ(p.kolom(nummer, "coalesce(OPMERKING, 'leeg')"), QStringLiteral("leeg"));
        EXPECT_EQ(p.kolom(nummer, "PRIJS_KLOK_DOORDRAAI"), QStringLiteral("0.25"));
        EXPECT_EQ(p.sorteerkoden(nummer), QStringLiteral("1:S20=50 5:S50="));
        // Every part needs its coalesce, since one NULL would make the whole joined text NULL.
        // VBN_SK2 was never filled and has to stay NULL in the copy, which shows as the final
        // dash.
        const char *vbnKolommen = "coalesce(VBN_SK1, '-') || ':' || coalesce(VBN_SOORT_SK1, -1) || ' ' || coalesce(VBN_SK5, '-') || ':' || "
                                  "coalesce(VBN_SOORT_SK5, -1) || ' ' || coalesce(VBN_SK2, '-')";
        EXPECT_EQ(p.kolom(nummer, vbnKolommen), QStringLiteral("S20:1 S50:2 -"));
        EXPECT_EQ(p.links(nummer), fotos ? QStringLiteral("1:1") : QString());
        EXPECT_EQ(p.kolom(nummer, "coalesce(FOTOCODES, '')"), fotos ? QStringLiteral("B1") : QString());
        // The last argument is the product that is left out of the comparison. For product 1 the
        // code is taken by the copy; for the copy itself it is free, so a product can be saved
        // again under its own code.
        EXPECT_FALSE(KodeUniek(p.dm, QStringLiteral("ROOS70"), 1));
        EXPECT_TRUE(KodeUniek(p.dm, QStringLiteral("ROOS70"), nummer));
        EXPECT_TRUE(KodeUniek(p.dm, QStringLiteral("roos70"), 1)); // compared exactly
    }
}

// A copy under another VBN code refreshes its VBN columns from the code
// lists, and that tells the grower when the next auction day is a holiday:
// told once, after the copy is written, never while its rows are held.
TEST(Producten, SaveAsUnderAnotherVbnCodeTellsAfterItsTransaction)
{
    Producten p;
    p.produkt(1, "ROOS", "104935");
    // Finds the first weekday after today: on a Friday it passes Saturday and Sunday and gives
    // Monday. The calendar entry has to fall on the day the program takes as next auction day, so
    // it is worked out when the test runs.
    const QDate werkdag = [] {
        QDate dag = QDate::currentDate().addDays(1);
        while (dag.dayOfWeek() > 5)
            dag = dag.addDays(1);
        return dag;
    }();
    p.exec(QStringLiteral("insert into VEILKALENDER (DAG, OMSCHRIJVING) values ('%1', 'Feestdag')").arg(werkdag.toString(QStringLiteral("dd.MM.yyyy"))));
    QStringList binnen;
    // Runs while a dialog is open and notes its text if the connection is inside a transaction at
    // that moment. A message shown then would keep rows locked for as long as the grower leaves it
    // on screen.
    p.hoofd.dialogs.whileOpen = [&] {
        if (platform::Transactions::inTransaction(p.dm.verbinding()))
            binnen << p.hoofd.dialogs.questions().back().text;
    };
    // The source has 104935, so passing 104936 makes this a change of VBN code. With the same code
    // there would be no refresh and no message to time.
    const int nummer = ProduktOpslaanAls(p.dm, p.vbn.dm, 1, QStringLiteral("ROOS70"), {{QStringLiteral("PRODUKTKOD"), QStringLiteral("104936")}},
                                         false, p.hoofd.dialogs);
    EXPECT_GT(nummer, 1);
    const QStringList teksten = p.hoofd.dialogs.texts();
    ASSERT_EQ(teksten.size(), 1) << teksten.join(u'|').toStdString();
    EXPECT_TRUE(teksten.front().startsWith(QStringLiteral("De eerstvolgende veildag valt op een feestdag ( Feestdag)"))) << teksten.front().toStdString();
    EXPECT_TRUE(binnen.isEmpty()) << binnen.join(u'|').toStdString();
}

TEST(ProduktBeelden, RemovingRenumbersAndMovesStopAtTheEnds)
{
    Producten p;
    p.produkt(1, "ROOS", "104935");
    for (int b : {1, 2, 3})
        p.beeld(b);
    // Each new picture gets the place after the last one; linking picture 2 again is answered with
    // AlGekoppeld and changes neither the places nor the summary.
    EXPECT_EQ(BeeldToevoegen(p.dm, 1, 1), BeeldKoppeling::Gedaan);
    EXPECT_EQ(BeeldToevoegen(p.dm, 1, 2), BeeldKoppeling::Gedaan);
    EXPECT_EQ(BeeldToevoegen(p.dm, 1, 3), BeeldKoppeling::Gedaan);
    EXPECT_EQ(BeeldToevoegen(p.dm, 1, 2), BeeldKoppeling::AlGekoppeld);
    EXPECT_EQ(p.links(1), QStringLiteral("1:1 2:2 3:3"));
    EXPECT_EQ(p.kolom(1, "FOTOCODES"), QStringLiteral("B1,B2,B3"));

    // The result is the place the picture ends up at, so a move past either end returns the old
    // place. The places are read anew for every call because the move compares them with what is
    // stored and refuses when they differ.
    EXPECT_EQ(BeeldVerplaatsen(p.dm, 1, ProductBeeldPlaatsen(p.dm, 1), 1, -1), 1);
    EXPECT_EQ(BeeldVerplaatsen(p.dm, 1, ProductBeeldPlaatsen(p.dm, 1), 3, +1), 3);
    EXPECT_EQ(p.links(1), QStringLiteral("1:1 2:2 3:3"));
    // Moving picture 3 from place 3 to 2 makes it change places with picture 2, and FOTOCODES
    // follows the new order.
    EXPECT_EQ(BeeldVerplaatsen(p.dm, 1, ProductBeeldPlaatsen(p.dm, 1), 3, -1), 2);
    EXPECT_EQ(p.links(1), QStringLiteral("1:1 3:2 2:3"));
    EXPECT_EQ(p.kolom(1, "FOTOCODES"), QStringLiteral("B1,B3,B2"));

    // The pair is picture and place as read: picture 3 at place 2. Picture 2 then moves up from
    // place 3 to 2, so the places stay without a gap.
    BeeldVerwijderen(p.dm, 1, {3, 2});
    EXPECT_EQ(p.links(1), QStringLiteral("1:1 2:2"));
    EXPECT_EQ(p.kolom(1, "FOTOCODES"), QStringLiteral("B1,B2"));

    // Picture 1 is already at place 1 and may not appear twice. Picture 3 was removed above, so it
    // is free to take place 2, and the place itself does not change.
    EXPECT_EQ(BeeldVervangen(p.dm, 1, 2, 2, 1), BeeldKoppeling::AlGekoppeld);
    EXPECT_EQ(BeeldVervangen(p.dm, 1, 2, 2, 3), BeeldKoppeling::Gedaan);
    EXPECT_EQ(p.links(1), QStringLiteral("1:1 3:2"));
}

namespace {

// A write of rows the grower read, after another workstation changed them:
// refused with what is stored now beside what he typed, rolled back, asking
// nothing inside the write, and the other's rows stay.
struct AndereWerkplek {
    const char *naam;
    const char *ander;   // the other workstation's change, committed after the rows were read
    // The values counted as read are fixed in the function, so it can run after the other's change
    // and still act on the old state.
    std::function<void(Producten &)> schrijven;
    const char *melding; // the refusal as the grower reads it, up to what is stored now
    // A column the grower changed shows his entry, "uw invoer"; one he left as read shows the old
    // value, "was". With S20 kept, 060 typed over to 070 and S62=R stored, that gives "SORTEERKOD:
    // S62 (was: S20)" and "WAARDE: R (uw invoer: 070)".
    const char *regel;   // what is stored now beside his input ("": nothing stored)
    std::function<QString(Producten &)> opgeslagen;
    const char *blijft;
};

QString produktkoden(Producten &p) { return p.sorteerkoden(1); }
QString partijkoden(Producten &p)
{
    return p.dm.Get_StrValue(QStringLiteral("select list(VOLGNUMMER || ':' || SORTEERKODE || '=' || WAARDE) from EAB_PARTIJ_SORTEERKODEN where PARTIJ = 7"));
}
// Joins the places and the STANDAARD marks, for example "1:1 2:2|J,N". A lone "|" means that no
// link is left.
QString beelden(Producten &p) { return p.links(1) + QLatin1Char('|') + p.dm.Get_StrValue(QStringLiteral("select list(STANDAARD) from PRODUCT_BEELDEN")); }

QString infokodes(Producten &p)
{
    return p.dm.Get_StrValue(QStringLiteral("select list(INFOCODE || '=' || OMSCHRIJVI) from INFOKODE"));
}

// The information-code file's line "2;Tweede anders" taken over as an
// update, compared when code 2 held `gelezen` (nullptr: not there).
std::function<void(Producten &)> infokodeBijwerken(int code, const char *gelezen)
{
    return [code, gelezen](Producten &p) {
        // With nullptr the row is offered as new and opgeslagen is left unset, so the import
        // expects no code 2 in the table; finding one is then as much a conflict as finding
        // another description.
        InfokodeRij rij{Infokode{code, QStringLiteral("Tweede anders")}, gelezen ? InfokodeGewijzigd + QLatin1String(gelezen) : InfokodeNieuw, {}};
        if (gelezen)
            rij.opgeslagen = QString::fromLatin1(gelezen);
        ImporteerInfokodes(p.dm, {rij}, InfokodeImport::Bijwerken);
    };
}

std::function<void(Producten &)> produktBewaren(SorteerkodeInvoer rij)
{
    // The row is captured by value, since the function runs long after the list was built and the
    // argument is gone by then.
    return [rij](Producten &p) { ProduktSorteerkodenBewaren(p.dm, 1, {rij}); };
}

const std::vector<AndereWerkplek> &andereWerkplekken()
{
    // Built at the first call and kept, so it is ready whenever the tests are registered and the
    // entries handed out by reference stay valid. Every entry starts from the same rows, which the
    // test below inserts.
    static const std::vector<AndereWerkplek> lijst = {
        {"waarde", "update EAB_PRODUKT_SORTEERKODE set WAARDE = '080' where PRODUKT = 1 and BRIEFPOS = 1", produktBewaren(invoer(1, "S20", "070", "S20", "060")),
         "Het record EAB_PRODUKT_SORTEERKODE (PRODUKT 1, BRIEFPOS 1) is intussen door een ander gewijzigd. Uw wijziging is niet opgeslagen.",
         "WAARDE: 080 (uw invoer: 070)", produktkoden, "1:S20=080 2:S05=002"},
        {"ander type", "update EAB_PRODUKT_SORTEERKODE set SORTEERKOD = 'S62', WAARDE = 'R' where PRODUKT = 1 and BRIEFPOS = 1",
         produktBewaren(invoer(1, "S20", "070", "S20", "060")),
         "Het record EAB_PRODUKT_SORTEERKODE (PRODUKT 1, BRIEFPOS 1) is intussen door een ander gewijzigd. Uw wijziging is niet opgeslagen.",
         "SORTEERKOD: S62 (was: S20)\nWAARDE: R (uw invoer: 070)", produktkoden, "1:S62=R 2:S05=002"},
        {"verwijderd", "delete from EAB_PRODUKT_SORTEERKODE where PRODUKT = 1 and BRIEFPOS = 1", produktBewaren(invoer(1, "S20", "070", "S20", "060")),
         "Het record EAB_PRODUKT_SORTEERKODE (PRODUKT 1, BRIEFPOS 1) is intussen door een ander verwijderd. Uw wijziging is niet opgeslagen.", "",
         produktkoden, "2:S05=002"},
        {"intussen gevuld", "insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (1, 'S62', 'R', 3)",
         produktBewaren(invoer(3, "S62", "K")),
         "Het record EAB_PRODUKT_SORTEERKODE (PRODUKT 1, BRIEFPOS 3) is intussen door een ander gewijzigd. Uw wijziging is niet opgeslagen.",
         "SORTEERKOD: S62 (uw invoer: S62)\nWAARDE: R (uw invoer: K)", produktkoden, "1:S20=060 2:S05=002 3:S62=R"},
        {"gewist over een wijziging", "update EAB_PRODUKT_SORTEERKODE set WAARDE = '003' where PRODUKT = 1 and BRIEFPOS = 2",
         produktBewaren(invoer(2, "", "", "S05", "002")),
         "Het record EAB_PRODUKT_SORTEERKODE (PRODUKT 1, BRIEFPOS 2) is intussen door een ander gewijzigd. Het is niet verwijderd.",
         "WAARDE: 003 (was: 002)", produktkoden, "1:S20=060 2:S05=003"},
        {"partij", "update EAB_PARTIJ_SORTEERKODEN set WAARDE = 'S' where PARTIJ = 7 and VOLGNUMMER = 6",
         [](Producten &p) {
             // No update table or key is set here: position 6 is not kept in the lot row, so this
             // dataset is never edited.
             platform::Dataset partij;
             partij.setConnectionName(p.hoofd.dm.verbinding());
             partij.setCommandText(QStringLiteral("select * from EAB_PARTIJEN where NUMMER = 7"));
             partij.open();
             // Read as R, typed as T, while the other workstation stored S: the stored value
             // matches neither, and S has to remain.
             PartijSorteerkodenBewaren(p.dm, partij, 7, {invoer(6, "S62", "T", "S62", "R")});
         },
         "Het record EAB_PARTIJ_SORTEERKODEN (PARTIJ 7, VOLGNUMMER 6) is intussen door een ander gewijzigd. Uw wijziging is niet opgeslagen.",
         "WAARDE: S (uw invoer: T)", partijkoden, "6:S62=S"},
        {"beeld vervangen", "update PRODUCT_BEELDEN set BEELD = 2 where PRODUCT = 1 and VOLGNR = 1",
         [](Producten &p) { BeeldVervangen(p.dm, 1, 1, 1, 3); },
         "Het record PRODUCT_BEELDEN (PRODUCT 1, VOLGNR 1) is intussen door een ander gewijzigd. Uw wijziging is niet opgeslagen.",
         "BEELD: 2 (uw invoer: 3)", beelden, "2:1|J"},
        {"beeld verwijderd dat verplaatst is", "update PRODUCT_BEELDEN set VOLGNR = 2 where PRODUCT = 1 and BEELD = 1",
         [](Producten &p) { BeeldVerwijderen(p.dm, 1, {1, 1}); },
         "Het record PRODUCT_BEELDEN (PRODUCT 1, BEELD 1) is intussen door een ander gewijzigd. Het is niet verwijderd.", "VOLGNR: 2 (was: 1)",
         beelden, "1:2|J"},
        {"beeld verwijderd dat al weg is", "delete from PRODUCT_BEELDEN where PRODUCT = 1 and BEELD = 1",
         [](Producten &p) { BeeldVerwijderen(p.dm, 1, {1, 1}); },
         "Het record PRODUCT_BEELDEN (PRODUCT 1, BEELD 1) is intussen door een ander verwijderd. Het is niet verwijderd.", "", beelden, "|"},
        {"beeld verplaatst dat verplaatst is", "update PRODUCT_BEELDEN set VOLGNR = 3 where PRODUCT = 1 and BEELD = 1",
         [](Producten &p) { BeeldVerplaatsen(p.dm, 1, {{1, 1}}, 1, +1); },
         "Het record PRODUCT_BEELDEN (PRODUCT 1, BEELD 1) is intussen door een ander gewijzigd. Uw wijziging is niet opgeslagen.",
         "VOLGNR: 3 (uw invoer: 2)", beelden, "1:3|J"},
        {"beeld verplaatst naast een toegevoegd", "insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (1, 2, 'N', 2)",
         [](Producten &p) { BeeldVerplaatsen(p.dm, 1, {{1, 1}}, 1, +1); },
         "Het record PRODUCT_BEELDEN (PRODUCT 1, BEELD 2) is intussen door een ander gewijzigd. Uw wijziging is niet opgeslagen.",
         "VOLGNR: 2 (was: (leeg))", beelden, "1:1 2:2|J,N"},
        {"infokode gewijzigd", "insert into INFOKODE values (2, 'Tweede elders')", infokodeBijwerken(2, "Tweede"),
         "Het record INFOKODE (INFOCODE 2) is intussen door een ander gewijzigd. Uw wijziging is niet opgeslagen.",
         "OMSCHRIJVI: Tweede elders (uw invoer: Tweede anders)", infokodes, "2=Tweede elders"},
        {"infokode toegevoegd", "insert into INFOKODE values (2, 'Tweede elders')", infokodeBijwerken(2, nullptr),
         "Het record INFOKODE (INFOCODE 2) is intussen door een ander gewijzigd. Uw wijziging is niet opgeslagen.",
         "OMSCHRIJVI: Tweede elders (uw invoer: Tweede anders)", infokodes, "2=Tweede elders"},
        {"standaard van een verwijderd beeld", "delete from PRODUCT_BEELDEN where PRODUCT = 1 and BEELD = 1",
         [](Producten &p) { BeeldStandaardZetten(p.dm, 1, 1, false); },
         "Het record PRODUCT_BEELDEN (PRODUCT 1, BEELD 1) is intussen door een ander verwijderd. Uw wijziging is niet opgeslagen.", "", beelden,
         "|"},
    };
    return lijst;
}

// The parameter is an index into andereWerkplekken(), not the entry itself.
class AndereWerkplekTest : public ::testing::TestWithParam<std::size_t> {};

} // namespace

TEST_P(AndereWerkplekTest, AWriteOverRowsAnotherWorkstationChangedIsRefusedWithWhatIsStoredAndRolledBack)
{
    const AndereWerkplek &g = andereWerkplekken()[GetParam()];
    Producten p;
    p.produkt(1, "ROOS", "104935");
    p.sorteerkode(1, "S20", "060", 1);
    p.sorteerkode(1, "S05", "002", 2);
    p.exec(QStringLiteral("insert into EAB_PARTIJEN (NUMMER) values (7)"));
    p.exec(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (7, 6, 'S62', 'R')"));
    for (int b : {1, 2, 3})
        p.beeld(b);
    p.link(1, 1, 1);
    // Comes after the starting rows and before the write, which places it between the reading and
    // the saving by the grower. It is committed, so the write meets it as stored data.
    p.exec(QString::fromLatin1(g.ander));
    p.hoofd.dialogs.clear();

    try {
        g.schrijven(p);
        ADD_FAILURE() << "bewaard over de wijziging van een ander";
    } catch (const platform::RijGewijzigdElders &geweigerd) {
        // An empty regel means the row no longer exists, so the block "Nu opgeslagen" must be
        // missing altogether and not just be empty.
        const QString verwacht = QString::fromLatin1(g.melding) + (*g.regel ? QStringLiteral("\n\nNu opgeslagen:\n") + QString::fromLatin1(g.regel) : QString());
        EXPECT_EQ(geweigerd.tekst(), verwacht);
        // melding is the full text for the grower: tekst followed by the assurance that his input
        // is kept. Only the start is compared, so what follows that sentence is left open.
        EXPECT_TRUE(geweigerd.melding().startsWith(verwacht + QStringLiteral("\n\nUw invoer blijft staan."))) << geweigerd.melding().toStdString();
    }
    // The refusal leaves the write as an exception, and the transaction must have been ended on
    // the way out; otherwise later work on this connection would join it.
    EXPECT_FALSE(platform::Transactions::inTransaction(p.dm.verbinding()));
    EXPECT_TRUE(p.hoofd.dialogs.texts().isEmpty()) << p.hoofd.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(g.opgeslagen(p), QString::fromLatin1(g.blijft));
}

INSTANTIATE_TEST_SUITE_P(Rijen, AndereWerkplekTest, ::testing::Range(std::size_t{0}, andereWerkplekken().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             // Test names may hold only letters, digits and underscores, so "ander
                             // type" becomes "ander_type". Entries must stay distinct after this
                             // replacement. The cast is needed because isalnum is undefined for
                             // negative char values.
                             std::string naam;
                             for (const char teken : std::string(andereWerkplekken()[info.param].naam))
                                 naam += std::isalnum(static_cast<unsigned char>(teken)) ? teken : '_';
                             return naam;
                         });

TEST(ProduktBeelden, GapsAreClosedBeforeAMove)
{
    Producten p;
    p.produkt(1, "ROOS", "104935");
    for (int b : {1, 2, 3})
        p.beeld(b);
    p.link(1, 1, 1);
    p.link(1, 2, 3);
    p.link(1, 3, 4);
    // Places 1, 3, 4 first become 1, 2, 3, and then picture 2 moves from 2 to 1. Without closing
    // the gap, one step up from 3 would only bring it to the empty place 2 and the order would not
    // change.
    EXPECT_EQ(BeeldVerplaatsen(p.dm, 1, ProductBeeldPlaatsen(p.dm, 1), 2, -1), 1);
    EXPECT_EQ(p.links(1), QStringLiteral("2:1 1:2 3:3"));
}

TEST(ProduktBeelden, TheSummaryShowsMissingPicturesAndRefusesWhatDoesNotFit)
{
    EXPECT_EQ(core::FotocodesTekst({{1, QStringLiteral("A1")}, {2, std::nullopt}, {3, QStringLiteral("C3 ")}}), QStringLiteral("A1, ???2???C3"));
    EXPECT_EQ(core::FotocodesTekst({{1, QStringLiteral("A1")}, {2, std::nullopt}}), QStringLiteral("A1, ???2???"));
    EXPECT_EQ(core::FotocodesTekst({}), QString());

    Producten p;
    p.produkt(1, "ROOS", "104935");
    // Gives each picture a code of 26 equal letters, starting with B for picture 1. Five codes and
    // four commas make 134 characters; a sixth would make 161, which no longer fits the column.
    for (int b = 1; b <= 6; ++b)
        p.exec(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID) values (%1, '%2')").arg(b).arg(QString(26, QLatin1Char('A' + b))));
    for (int b = 1; b <= 5; ++b)
        ASSERT_EQ(BeeldToevoegen(p.dm, 1, b), BeeldKoppeling::Gedaan);
    const QString voor = p.kolom(1, "FOTOCODES");
    EXPECT_EQ(voor.size(), 5 * 26 + 4);
    p.hoofd.dialogs.clear();
    EXPECT_EQ(BeeldToevoegen(p.dm, 1, 6), BeeldKoppeling::PastNiet);
    // The window tells it; the logic only says so.
    EXPECT_TRUE(p.hoofd.dialogs.questions().empty());
    // PastNiet is a return value, not an exception, yet the link must be undone all the same: a
    // sixth link would be missing from the summary.
    EXPECT_EQ(p.aantal(QStringLiteral("PRODUCT_BEELDEN")), 5);
    EXPECT_EQ(p.kolom(1, "FOTOCODES"), voor);
}

TEST(Producten, VbnDifferencesOfNameAndKind)
{
    struct Geval {
        const char *vbnNaam;
        int applicatie;
        const char *naam;
        const char *snij;
        QString verwacht;
    };
    // The name is compared without regard to case or outer blanks. Kind 1 objects to "N", kind 2
    // to both "J" and an empty value, and kind 3 gives no remark here. Each remark starts with a
    // newline so that several can follow one another; no difference gives an empty text.
    const Geval gevallen[] = {
        {"Rosa Avalanche", 1, "  rosa avalanche ", "J", {}},
        {"Rosa Avalanche", 1, "Roos", "J", QStringLiteral("\nOmschrijving wijkt af. De officiële (VBN) naam is \"Rosa Avalanche\"")},
        {"Rosa Avalanche", 1, "Rosa Avalanche", "N", QStringLiteral("\nVolgens VBN Data is dit een snijbloem.")},
        {"Ficus", 2, "Ficus", "J", QStringLiteral("\nVolgens VBN Data is dit een potplant.")},
        {"Ficus", 2, "Ficus", "", QStringLiteral("\nVolgens VBN Data is dit een potplant.")},
        {"Ficus", 3, "Ficus", "N", {}},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(VBNVerschillen(QString::fromUtf8(g.vbnNaam), g.applicatie, QString::fromUtf8(g.naam), QString::fromLatin1(g.snij)), g.verwacht)
            << g.naam;
}

TEST(ProduktSorteerkoden, TheSingleSortCodeDialogStartsAfterTheLastPositionAndRefusesARepeatedType)
{
    Producten p;
    p.produkt(1, "ROOS", "104935");
    EXPECT_EQ(VolgendeSorteerkodePositie(p.dm, 1), 1);
    p.sorteerkode(1, "S20", "50", 1);
    p.sorteerkode(1, "S50", "WI", 7);
    // The highest position plus one, not the number of codes or the first gap: positions 1 and 7
    // give 8, although 2 to 6 are free.
    EXPECT_EQ(VolgendeSorteerkodePositie(p.dm, 1), 8);
    // The type is compared without regard to case, unlike product codes in KodeUniek. The check is
    // per product, so product 2 does not have the S20 of product 1.
    EXPECT_TRUE(SorteerkodeAlGekoppeld(p.dm, 1, QStringLiteral("s50")));
    EXPECT_FALSE(SorteerkodeAlGekoppeld(p.dm, 1, QStringLiteral("S05")));
    EXPECT_FALSE(SorteerkodeAlGekoppeld(p.dm, 2, QStringLiteral("S20")));
}

TEST(Producten, ANewProductFromAnUnknownVbnCodeStopsWithTheReasonAndStoresNothing)
{
    Producten p;
    // A known code comes first and does make a product. This shows that the refusal below is due
    // to the code, and the count taken afterwards includes this product.
    const int nummer = NieuwProduktVanVBN(p.dm, p.vbn.dm, 104935);
    EXPECT_EQ(p.kolom(nummer, "PRODUKTKOD"), QStringLiteral("104935"));
    const int voor = p.aantal(QStringLiteral("PRODUKT"));
    try {
        NieuwProduktVanVBN(p.dm, p.vbn.dm, 999999);
        ADD_FAILURE() << "an unknown VBN code made a product";
    } catch (const platform::ActieGestopt &gestopt) {
        // The reason travels in the exception, as a warning and not an error. The function shows
        // nothing itself, which the empty dialog list at the end confirms; telling the grower is
        // left to the caller.
        EXPECT_EQ(gestopt.soort(), platform::ActieGestopt::Soort::Waarschuwing);
        EXPECT_EQ(gestopt.melding(), QStringLiteral("Onbekend product 999999. (Komt niet voor in de VBN Codelijst)"));
    }
    EXPECT_EQ(p.aantal(QStringLiteral("PRODUKT")), voor);
    EXPECT_TRUE(p.hoofd.dialogs.texts().isEmpty()) << p.hoofd.dialogs.texts().join(QLatin1Char('|')).toStdString();
}
