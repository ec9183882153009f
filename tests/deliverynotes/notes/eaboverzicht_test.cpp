// The overview of all notes: its filters, its calculated columns, the
// results of one note, deleting a note through it, and message file names.
#include "deliverynotes/notes/dmeab.h"
#include "platform/actions/abort.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/database/sqlopdracht.h"
#include "tests/deliverynotes/eabfixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace core;
using namespace deliverynotes;

namespace {

// One fixed day, 14 December 2026, is passed to every FilterEABOverzicht call below, and datum()
// counts from the same day. The outcome therefore does not depend on the day the tests run.
const QDate vandaag(2026, 12, 14);

// Returns the date with its SQL quotes, ready to be pasted into a values list. A negative count
// lies in the future: datum(3) gives '11.12.2026' and datum(-2) gives '16.12.2026'.
QString datum(int dagenTerug)
{
    return QStringLiteral("'%1'").arg(vandaag.addDays(-dagenTerug).toString(QStringLiteral("dd.MM.yyyy")));
}

// The notes of a dataset, ascending: "1,2,6".
QString nummers(platform::Dataset *ds)
{
    // Walks the dataset to its end, so the cursor is no longer on a note afterwards; a caller that
    // reads fields next must locate or call first() again. An empty dataset gives an empty string.
    QList<int> rijen;
    for (ds->first(); !ds->eof(); ds->next())
        rijen.append(ds->fieldByName(QStringLiteral("NUMMER")).asInteger());
    // Sorted as numbers before they become text, so 10 would come after 2. The sort also hides the
    // dataset's own order, which therefore needs a check of its own.
    std::sort(rijen.begin(), rijen.end());
    QStringList tekst;
    for (int nummer : rijen)
        tekst << QString::number(nummer);
    return tekst.join(QLatin1Char(','));
}

} // namespace

TEST(EABOverzicht, FilterCodesSelectNotes)
{
    EABFixture f;
    // The values given to each nota() call below must follow this column order: created, auction
    // date, sent, kind, answer status.
    const QString kolommen = QStringLiteral("AANGEMAAKT, VEILDATUM, VERZONDEN, SOORT, APERAK_STATUS");
    f.nota(1, kolommen, datum(0) + QStringLiteral(", null, null, '9', null"));            // today, not sent
    f.nota(2, kolommen, datum(0) + QStringLiteral(", null, ") + datum(0) + QStringLiteral(", '9', 0")); // today, confirmed
    f.nota(3, kolommen, datum(0) + QStringLiteral(", null, ") + datum(0) + QStringLiteral(", '3', -1")); // deletion message today
    f.nota(4, kolommen, datum(3) + QStringLiteral(", null, ") + datum(3) + QStringLiteral(", '9', -1")); // this week, unconfirmed
    f.nota(5, kolommen, datum(30) + QStringLiteral(", ") + datum(29) + QStringLiteral(", null, '9', null")); // last month, unsent, past
    // SOORT is null here, and the note is still expected under the 2x codes, which leave out kind
    // '3'. A plain SQL comparison with '3' would lose this row, because a comparison with null is
    // not true.
    f.nota(6, kolommen, datum(30) + QStringLiteral(", ") + datum(-2) + QStringLiteral(", null, null, null")); // pending future note
    // Differs from note 6 only in SOORT. That alone keeps it out of 11 and 12, where note 6 is let
    // in by its auction date of 16 December although it was created 30 days ago.
    f.nota(7, kolommen, datum(30) + QStringLiteral(", ") + datum(-2) + QStringLiteral(", null, '3', null")); // future deletion message
    f.nota(8, kolommen, datum(30) + QStringLiteral(", null, ") + datum(30) + QStringLiteral(", '9', null")); // old, sent, no answer

    struct Geval {
        int code;
        const char *notas;
    };
    // The expected sets follow the two digits. The tens choose the state: 1x takes sent and unsent
    // notes, 2x those without a confirmation and without kind '3', 3x the unsent ones. The units
    // choose the period: today, recent days, or no limit. Note 4 shows that the recent days are
    // not a calendar week: it dates from Friday the 11th, while today is Monday the 14th. Code 99
    // gives the same eight notes as 13.
    const Geval gevallen[] = {
        {11, "1,2,3,6"},
        {12, "1,2,3,4,6"},
        {13, "1,2,3,4,5,6,7,8"},
        {21, "1,6"},
        {22, "1,4,6"},
        {23, "1,4,5,6,8"},
        {31, "1,6"},
        {32, "1,6"},
        {33, "1,5,6,7"},
        {99, "1,2,3,4,5,6,7,8"},
    };
    for (const Geval &g : gevallen) {
        // The same dataset is filtered again for each code, so a condition left over from the
        // previous code would show up as a wrong set.
        f.eab.overzicht().FilterEABOverzicht(g.code, vandaag);
        EXPECT_EQ(nummers(f.eab.overzicht().cdsEABInfo), QString::fromLatin1(g.notas)) << g.code;
    }
    // Newest note first.
    f.eab.overzicht().FilterEABOverzicht(13, vandaag);
    f.eab.overzicht().cdsEABInfo->first();
    // Newest goes by note number, not by creation date: note 8 was created 30 days back, yet it
    // comes before notes 1 to 3 of today.
    EXPECT_EQ(f.eab.overzicht().cdsEABInfo->fieldByName(QStringLiteral("NUMMER")).asInteger(), 8);
}

// Each note shows the products and sort codes of its own lots, in the order
// the lots were entered; a sort code without its value, or a value without
// its code, shows nothing; a note without lots shows neither list. Shown
// again after a lot is added and after the selection changed, the lists
// follow the lots.
TEST(EABOverzicht, EachNoteListsTheProductsAndSortCodesOfItsLots)
{
    EABFixture f;
    // Note 3 is made five days old so that the filter for today, code 11, drops it at the end of
    // the test while notes 1 and 2 stay.
    for (int nota : {1, 2, 3})
        f.nota(nota, QStringLiteral("AANGEMAAKT"), datum(nota == 3 ? 5 : 0));
    const QString kolommen = QStringLiteral("NUMMER, EAB, OMSCHRIJVING, SK1, SK1_WAARDE, SK2, SK2_WAARDE, SK3, SK3_WAARDE, SK4, SK4_WAARDE");
    // Takes the eleven values in the order of kolommen: lot number, note, description, then four
    // pairs of sort code and value.
    const auto partij = [&](const QString &waarden) {
        f.sql(QStringLiteral("insert into EAB_PARTIJEN (%1) values (%2)").arg(kolommen, waarden));
    };
    partij(QStringLiteral("11, 1, 'Tulp geel', 'S20', '040', 'S98', 'A1', 'L11', 'NL', 'S62', '12'"));
    // None of the four pairs is complete: the first two lack a value, the last two lack a code.
    // The lot still gets its own empty pair of brackets, so the lot's place in the list is kept.
    partij(QStringLiteral("12, 1, 'Tulp rood', 'S20', '', 'S98', null, null, 'NL', '', 'X'"));
    // Without a description the lot adds nothing to PRODUCTEN, but its sort codes are still
    // listed. Note 1 therefore shows two products beside three bracketed groups, and the two lists
    // cannot be matched by position.
    partij(QStringLiteral("13, 1, null, null, null, 'S98', 'B2', null, null, null, null"));
    partij(QStringLiteral("31, 3, 'Roos', 'S20', '060', null, null, null, null, null, null"));
    // Note 2 has no lots.

    struct Geval {
        int nota;
        QVariant producten;
        QVariant sorteerkoden;
    };
    // A failed ASSERT in this lambda leaves only the lambda; the rest of the test still runs.
    const auto controleer = [&](const std::vector<Geval> &gevallen) {
        platform::Dataset *lijst = f.eab.overzicht().cdsEABInfo;
        for (const Geval &g : gevallen) {
            ASSERT_TRUE(lijst->locate(QStringLiteral("NUMMER"), g.nota)) << g.nota;
            const platform::Field &producten = lijst->fieldByName(QStringLiteral("PRODUCTEN"));
            const platform::Field &sorteerkoden = lijst->fieldByName(QStringLiteral("SORTEERKODEN"));
            // Null is compared apart from the text, because a null field also reads as an empty
            // string. Without this line, note 2 could show an empty text instead of no list and
            // still pass.
            EXPECT_EQ(producten.isNull(), g.producten.isNull()) << g.nota;
            EXPECT_EQ(producten.asString(), g.producten.toString()) << g.nota;
            EXPECT_EQ(sorteerkoden.isNull(), g.sorteerkoden.isNull()) << g.nota;
            EXPECT_EQ(sorteerkoden.asString(), g.sorteerkoden.toString()) << g.nota;
        }
    };
    f.eab.overzicht().FilterEABOverzicht(13, vandaag);
    // Each pair writes its own comma, also the last one, hence the comma before every closing
    // bracket that follows a pair. Between the groups there is a single comma.
    controleer({{1, QStringLiteral("Tulp geel,Tulp rood"), QStringLiteral("[S20=040,S98=A1,L11=NL,S62=12,],[],[S98=B2,]")},
                {2, QVariant(), QVariant()},
                {3, QStringLiteral("Roos"), QStringLiteral("[S20=060,]")}});

    partij(QStringLiteral("21, 2, 'Chrysant', null, null, null, null, null, null, 'S62', '30'"));
    // Reads the list again under the filter already set. Note 2 had neither list before, so a
    // result remembered from the first reading would still be null here.
    f.eab.overzicht().VerversEABInfo();
    controleer({{1, QStringLiteral("Tulp geel,Tulp rood"), QStringLiteral("[S20=040,S98=A1,L11=NL,S62=12,],[],[S98=B2,]")},
                {2, QStringLiteral("Chrysant"), QStringLiteral("[S62=30,]")}});

    f.eab.overzicht().FilterEABOverzicht(11, vandaag); // today's notes only
    EXPECT_EQ(nummers(f.eab.overzicht().cdsEABInfo), QStringLiteral("1,2"));
    // Note 2 is checked once more after the selection has shrunk, so its lists have to belong to
    // the note and not to a row position of the earlier, longer list.
    controleer({{2, QStringLiteral("Chrysant"), QStringLiteral("[S62=30,]")}});
}

TEST(EABOverzicht, CalculatedColumns)
{
    EABFixture f;
    // Two different mailboxes are set, so that the address shown tells which of the two settings
    // was used for a note.
    f.alginst(QStringLiteral("EM_BVH_NW"), QStringLiteral("edi.naaldwijk@example.nl"));
    f.alginst(QStringLiteral("EM_BB"), QStringLiteral("connect@example.nl"));
    const QString kolommen = QStringLiteral("BERICHT, VERZONDEN, APERAK_STATUS, EERSTE_BARCODE, LAATSTE_BARCODE, EINDVESTIGING, "
                                            "AANVOERTYPE, BERICHTTYPE, TEST, SOORT, FUSTEN_GEVEILD, FUSTENTOTAAL");
    // Sent, but without an answer: this gives status 3 and no answer image. Its first and last
    // barcode are equal, so the code is shown once instead of as a range.
    f.nota(1, kolommen, QStringLiteral("'UNB', '01.12.2026', null, 'AB001C', 'AB001C', 2, '1', '102', 'N', '9', 0, 10"));
    // Has an answer of 1 and as many FUSTEN_GEVEILD as FUSTENTOTAAL, 10 of 10, which together go
    // with status 8. It shares BERICHTTYPE 108 with note 3 but has AANVOERTYPE '5', and it is the
    // one test message.
    f.nota(2, kolommen, QStringLiteral("'UNB', '01.12.2026', 1, 'AB001C', 'AB004C', 2, '5', '108', 'J', 'x', 10, 10"));
    // BERICHT is null while both barcode columns are filled, which shows that the Barcodes column
    // depends on there being a message and not just on the codes.
    f.nota(3, kolommen, QStringLiteral("null, null, null, 'AB001C', 'AB004C', 2, '1', '108', 'N', 'q', 0, 10"));
    // Only S20 has both a code and a value. S21 has an explicit null and S22 gets no value at all,
    // so both must be missing from the expected "[S20=050,]".
    f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, OMSCHRIJVING, SK1, SK1_WAARDE, SK2, SK2_WAARDE, SK3) "
                         "values (1, 1, 'Roos', 'S20', '050', 'S21', null, 'S22')"));
    f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, OMSCHRIJVING, SK1, SK1_WAARDE) values (2, 1, 'Tulp', 'L11', '1')"));
    f.eab.overzicht().FilterEABOverzicht(13, vandaag);
    platform::Dataset *ds = f.eab.overzicht().cdsEABInfo;
    // Both helpers read the row the cursor is on, so a locate has to come first.
    const auto waarde = [ds](const char *naam) { return ds->fieldByName(QString::fromLatin1(naam)).asString(); };
    // Reads the text as the user sees it. SOORT stores a single character, and only its display
    // text carries the wording: 'q', which has no wording of its own, shows as "onbekend: q".
    const auto toon = [ds](const char *naam) { return ds->fieldByName(QString::fromLatin1(naam)).displayText(); };

    ASSERT_TRUE(ds->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(waarde("Barcodes"), QStringLiteral("AB001C")); // first and last equal
    EXPECT_EQ(waarde("Status"), QStringLiteral("3"));
    EXPECT_EQ(waarde("Status_omschrijving"), QStringLiteral("verzonden (onbevestigd)"));
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("Aperak_Imageindex")).isNull());
    EXPECT_EQ(waarde("VestigingOmschrijving"), VestigingToString(TVestiging::vesNaaldwijk));
    EXPECT_EQ(waarde("calc_emailadres"), QStringLiteral("edi.naaldwijk@example.nl"));
    QString adres;
    QString onderwerp;
    qint32 naaldwijk = 0;
    // The expected colour is asked from the same address module instead of being written out here,
    // so the check holds whatever colour this location has. The test message further on does have
    // a fixed colour.
    f.fx.dm.veilingadressen().Get_VeilingEmail(TVestiging::vesNaaldwijk, false, false, adres, onderwerp, naaldwijk);
    EXPECT_EQ(waarde("calc_kleur"), QString::number(naaldwijk));
    EXPECT_EQ(waarde("calc_Aanvoertype"), AanvoertypeCodeToString(QStringLiteral("1")));
    EXPECT_EQ(toon("SOORT"), QStringLiteral("Orgineel"));
    EXPECT_EQ(waarde("PRODUCTEN"), QStringLiteral("Roos,Tulp"));
    EXPECT_EQ(waarde("SORTEERKODEN"), QStringLiteral("[S20=050,],[L11=1,]"));

    ASSERT_TRUE(ds->locate(QStringLiteral("NUMMER"), 2));
    EXPECT_EQ(waarde("Barcodes"), QStringLiteral("AB001C - AB004C"));
    EXPECT_EQ(waarde("Status"), QStringLiteral("8"));
    EXPECT_EQ(waarde("Aperak_Imageindex"), QStringLiteral("5"));
    // Clock service beside the clock is Connect: the Connect mailbox; a test message is red.
    EXPECT_EQ(waarde("calc_emailadres"), QStringLiteral("connect@example.nl"));
    EXPECT_EQ(waarde("calc_kleur"), QStringLiteral("255"));
    EXPECT_EQ(toon("SOORT"), QStringLiteral("Gevolgd door verwijderingsbericht"));

    ASSERT_TRUE(ds->locate(QStringLiteral("NUMMER"), 3));
    EXPECT_EQ(waarde("Barcodes"), QString()); // no message yet
    EXPECT_EQ(waarde("Status"), QStringLiteral("1"));
    EXPECT_EQ(waarde("calc_emailadres"), QStringLiteral("edi.naaldwijk@example.nl")); // clock service on the clock
    EXPECT_EQ(toon("SOORT"), QStringLiteral("onbekend: q"));

    // Another filter reads the list with another statement, and back again:
    // each time the columns are calculated from the rows read.
    f.eab.overzicht().FilterEABOverzicht(33, vandaag);
    // Notes 1 and 2 have a sent date, so code 33 leaves just note 3. The reads that follow rely on
    // the cursor being on that single row and do without a locate.
    ASSERT_EQ(ds->viewRowCount(), 1);
    EXPECT_EQ(waarde("NUMMER"), QStringLiteral("3"));
    EXPECT_EQ(waarde("Status"), QStringLiteral("1"));
    EXPECT_EQ(waarde("calc_emailadres"), QStringLiteral("edi.naaldwijk@example.nl"));
    f.eab.overzicht().FilterEABOverzicht(13, vandaag);
    // Note 2 was not in the previous selection, so its columns must be worked out anew from the
    // row just read.
    ASSERT_TRUE(ds->locate(QStringLiteral("NUMMER"), 2));
    EXPECT_EQ(waarde("Barcodes"), QStringLiteral("AB001C - AB004C"));
    EXPECT_EQ(waarde("calc_kleur"), QStringLiteral("255"));
}

// The list's "Verzenden naar" follows the settings at once: the address
// changed and stored shows in every row, without a refresh of the list.
TEST(EABOverzicht, TheAddressFollowsChangedSettings)
{
    EABFixture f;
    f.alginst(QStringLiteral("EM_BVH_NW"), QStringLiteral("oud@example.nl"));
    const QString kolommen = QStringLiteral("BERICHT, EINDVESTIGING, AANVOERTYPE, BERICHTTYPE, TEST, SOORT");
    f.nota(1, kolommen, QStringLiteral("'UNB', 2, '1', '102', 'N', '9'"));
    f.nota(2, kolommen, QStringLiteral("'UNB', 2, '1', '102', 'N', '9'"));
    f.eab.overzicht().FilterEABOverzicht(13, vandaag);
    platform::Dataset *ds = f.eab.overzicht().cdsEABInfo;
    // The column index is looked up once; valueAt then reads any row by its position, the way a
    // list on screen asks for its cells.
    const int kolom = ds->fieldByName(QStringLiteral("calc_emailadres")).index();
    ASSERT_EQ(ds->viewRowCount(), 2);
    // Reading the old address first matters: if the calculated value were kept from this reading,
    // the second loop would still find it and fail.
    for (int rij = 0; rij < 2; ++rij)
        EXPECT_EQ(ds->valueAt(rij, kolom).toString(), QStringLiteral("oud@example.nl")) << rij;

    // Nothing is filtered or refreshed between this change and the next loop, so the new address
    // can only come from calculating the column again when it is read.
    f.alginst(QStringLiteral("EM_BVH_NW"), QStringLiteral("nieuw@example.nl"));
    for (int rij = 0; rij < 2; ++rij)
        EXPECT_EQ(ds->valueAt(rij, kolom).toString(), QStringLiteral("nieuw@example.nl")) << rij;
}

TEST(EABOverzicht, ResultsOfTheSelectedNote)
{
    EABFixture f;
    f.nota(1);
    f.nota(2);
    // Only note 2 has results: one row in PTYVWD with two transactions under it. Note 1 stays
    // without, for the empty case.
    f.sql(QStringLiteral("insert into PTYVWD (NUMMER, EAB, PRODUCT, AANTAL_FUSTEN) values (1, 2, 123, 4)"));
    f.sql(QStringLiteral("insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL, PRIJS, KOPER) values (1, 1, 3, 0.25, 'Koper A')"));
    f.sql(QStringLiteral("insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL, PRIJS, KOPER) values (1, 2, 1, 0.3, 'Koper B')"));
    // The overview itself reads no results: the window asks for them only while it shows them.
    f.eab.overzicht().FilterEABOverzicht(13, vandaag);
    // Index 1 holds the results of a note and index 2 their transactions, as the counts of one and
    // two below show.
    EXPECT_FALSE(f.eab.overzicht().datasets()[1]->active());
    EXPECT_FALSE(f.eab.overzicht().datasets()[2]->active());
    f.eab.overzicht().OpenOpbrengstInfo(2);
    EXPECT_EQ(f.eab.overzicht().datasets()[1]->recordCount(), 1);
    EXPECT_EQ(f.eab.overzicht().datasets()[2]->recordCount(), 2);
    // Choosing a note without results must empty the list, not leave the rows of note 2 standing.
    f.eab.overzicht().OpenOpbrengstInfo(1);
    EXPECT_EQ(f.eab.overzicht().datasets()[1]->recordCount(), 0);
    // No note has number 0, so this is the way to show nothing. It follows note 1, whose list was
    // already empty, so it checks that 0 is accepted and brings in no rows.
    f.eab.overzicht().OpenOpbrengstInfo(0);
    EXPECT_EQ(f.eab.overzicht().datasets()[2]->recordCount(), 0);
}

// The main window's list reads the overview, one note of it, and a note's
// results again through the module; a list that holds a change of the
// grower's not written yet waits, and says so.
TEST(EABOverzicht, TheListsAreReadAgainOnlyWithoutAChangeNotWrittenYet)
{
    enum class Lezing { Overzicht, EenNota, Opbrengsten };
    struct Geval {
        const char *naam;
        Lezing lezing;
        bool onbewaard; // a change pending in the list that is read (the results are read only)
    };
    // The refresh calls return true when the list was read and false when it had to wait, so each
    // expectation below is the opposite of onbewaard.
    const Geval gevallen[] = {
        {"het overzicht", Lezing::Overzicht, false},
        {"het overzicht met een wijziging", Lezing::Overzicht, true},
        {"een genoemde nota", Lezing::EenNota, false},
        {"een genoemde nota met een wijziging", Lezing::EenNota, true},
        {"de opbrengsten", Lezing::Opbrengsten, false},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Every case gets its own database, because each one changes note 2 and adds a
        // transaction.
        EABFixture f;
        f.nota(1, QStringLiteral("KWEKERNUMMER"), QStringLiteral("11"));
        f.nota(2, QStringLiteral("KWEKERNUMMER"), QStringLiteral("22"));
        f.sql(QStringLiteral("insert into PTYVWD (NUMMER, EAB, PRODUCT, AANTAL_FUSTEN) values (1, 2, 123, 4)"));
        f.sql(QStringLiteral("insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL, PRIJS, KOPER) values (1, 1, 3, 0.25, 'Koper A')"));
        EABOverzicht &overzicht = f.eab.overzicht();
        EXPECT_TRUE(overzicht.NotasVerversen()); // nothing open: nothing waits
        EXPECT_TRUE(overzicht.OpbrengstenVerversen());
        overzicht.FilterEABOverzicht(13, vandaag);
        ASSERT_TRUE(overzicht.ZoekNota(2));
        // A number that is not in the list is reported as not found. The results are then opened
        // by note number, not through the cursor.
        EXPECT_FALSE(overzicht.ZoekNota(3));
        overzicht.OpenOpbrengstInfo(2);
        ASSERT_TRUE(overzicht.HeeftOpbrengsten());
        // Created without a parent, so the unique_ptr owns the model. It is declared after the
        // fixture and is therefore destroyed before the datasets it shows.
        const std::unique_ptr<platform::DatasetModel> transacties(
            overzicht.OpbrengstModel(EABOverzicht::Opbrengstlijst::Transacties, nullptr));
        ASSERT_EQ(transacties->rowCount(), 1);

        // Written elsewhere: note 2 has another grower number and another transaction.
        f.sql(QStringLiteral("update EAB set KWEKERNUMMER = 77 where NUMMER = 2"));
        f.sql(QStringLiteral("insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL, PRIJS, KOPER) values (1, 2, 1, 0.3, 'Koper B')"));
        // The change must be pending in the list that will be read: the transactions at index 2,
        // or else the overview at index 0.
        platform::Dataset *lijst = overzicht.datasets()[g.lezing == Lezing::Opbrengsten ? 2 : 0];
        // Merely opening the row for editing, without altering a value, already counts as a change
        // that makes the refresh wait.
        if (g.onbewaard)
            lijst->edit();
        const bool gelezen = g.lezing == Lezing::Overzicht ? overzicht.NotasVerversen()
                             : g.lezing == Lezing::EenNota ? overzicht.NotasVerversen({2})
                                                           : overzicht.OpbrengstenVerversen();
        EXPECT_EQ(gelezen, !g.onbewaard);
        // The edit is dropped before the values are compared, so that the stored row is read and
        // the next search does not start from a row still being edited.
        if (g.onbewaard)
            lijst->cancel();
        // The note is searched again because a refresh may have left the cursor on another row,
        // and HuidigeRegel reads the current one.
        ASSERT_TRUE(overzicht.ZoekNota(2));
        if (g.lezing == Lezing::Opbrengsten)
            EXPECT_EQ(transacties->rowCount(), g.onbewaard ? 1 : 2);
        else
            EXPECT_EQ(overzicht.HuidigeRegel().kwekernummer, g.onbewaard ? 22 : 77);
    }
}

TEST(EABOverzicht, DeletingANoteLeavesNothingOfItBehind)
{
    EABFixture f;
    // Two notes get the same set of rows, numbered 10 and 20. Deleting note 1 must then leave
    // exactly one row in every table: two would mean a leftover, none would mean note 2 was hit as
    // well.
    for (int nota : {1, 2}) {
        f.nota(nota);
        const int n = nota * 10;
        f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (%1, %2)").arg(n).arg(nota));
        // Images and sort codes are stored under the lot number and not under the note, so the
        // delete has to reach them through the note's lots.
        f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, 1, 'B')").arg(n));
        f.sql(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER) values (%1, 5)").arg(n));
        f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB) values (%1, %2)").arg(n).arg(nota));
        f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB) values (%1, %2)").arg(n).arg(nota));
        f.sql(QStringLiteral("insert into EAB_MONSTERKAR_BEELDEN (EAB, VOLGNUMMER) values (%1, 1)").arg(nota));
        // The links between cart and letter and between lot and letter are made through the module
        // itself, which fills EAB_KAR_BRIEF and EAB_PARTIJ_BRIEF.
        f.eab.karren().KoppelKarBrief(n, n);
        f.eab.karren().KoppelPartijBrief(n, n);
    }
    f.eab.overzicht().FilterEABOverzicht(13, vandaag);
    ASSERT_TRUE(f.eab.overzicht().cdsEABInfo->locate(QStringLiteral("NUMMER"), 1));
    // Deleting the row in the list is all that happens here; no separate save follows. The counts
    // below read the database, so the delete must have been written by this call.
    f.eab.overzicht().cdsEABInfo->del();

    struct Telling {
        const char *sql;
        int over;
    };
    const Telling tellingen[] = {
        {"select count(*) from EAB", 1},
        {"select count(*) from EAB_PARTIJEN", 1},
        {"select count(*) from EAB_PARTIJ_BEELDEN", 1},
        {"select count(*) from EAB_PARTIJ_SORTEERKODEN", 1},
        {"select count(*) from EAB_PARTIJ_BRIEF", 1},
        {"select count(*) from KARREN", 1},
        {"select count(*) from BRIEVEN", 1},
        {"select count(*) from EAB_KAR_BRIEF", 1},
        {"select count(*) from EAB_MONSTERKAR_BEELDEN", 1},
        {"select count(*) from EAB_PARTIJEN where EAB = 2", 1},
    };
    for (const Telling &t : tellingen)
        EXPECT_EQ(f.getal(QString::fromLatin1(t.sql)), t.over) << t.sql;
    // The list is not read again before this check, and no change may be left waiting in it.
    EXPECT_EQ(nummers(f.eab.overzicht().cdsEABInfo), QStringLiteral("2"));
    EXPECT_EQ(f.eab.overzicht().cdsEABInfo->changeCount(), 0);
}

TEST(EABOverzicht, AFailedDeleteKeepsTheWholeNote)
{
    EABFixture f;
    f.nota(1);
    f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (10, 1)"));
    f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB) values (10, 1)"));
    // The last statement (the note itself) fails: everything before it must come back.
    f.sql(QStringLiteral("create exception E_BEWAAR 'bewaard'"));
    // The exception has to exist before a trigger can name it. The trigger fires only on the EAB
    // row, so lots and carts deleted earlier in the same action do go through until the whole is
    // undone.
    f.sql(QStringLiteral("create trigger T_EAB_BEWAAR for EAB before delete as begin exception E_BEWAAR; end"));
    f.eab.overzicht().FilterEABOverzicht(13, vandaag);
    ASSERT_TRUE(f.eab.overzicht().cdsEABInfo->locate(QStringLiteral("NUMMER"), 1));
    // The grower hears the database's reason.
    try {
        f.eab.overzicht().cdsEABInfo->del();
        // Records the failure without ending the test, so the remaining rows are still counted and
        // show how much was deleted.
        ADD_FAILURE() << "the delete did not fail";
    } catch (const platform::SqlFout &fout) {
        EXPECT_TRUE(fout.reden().contains(QStringLiteral("bewaard"))) << fout.what();
    }
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN")), 1);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from KARREN")), 1);
    // The row must also be back in the list on screen, although del() was called on it; otherwise
    // the list would hide a note that still exists.
    EXPECT_EQ(nummers(f.eab.overzicht().cdsEABInfo), QStringLiteral("1"));
}

TEST(EABOverzicht, MessageFileNamesAreTheFirstFreeInTheirFolders)
{
    EABFixture f;
    // The day is written as two digits each for day, month and year: 13 December 2026 becomes
    // 131226 in the names below.
    const QDate dag(2026, 12, 13);
    const QString nietVerzonden = f.fx.dm.mappen().Get_MapNietVerzonden();
    const QString verzonden = f.fx.dm.mappen().Get_MapVerzondenEAB();
    const QString ekt = f.fx.dm.mappen().Get_MapNietVerzondenEKT();
    // Makes an empty file, which is enough to occupy a name; the file is closed when the QFile
    // goes out of scope.
    const auto leg = [](const QString &pad) {
        QFile bestand(pad);
        ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    };

    EXPECT_EQ(f.eab.NieuweEABBestandsnaam(false, dag), nietVerzonden + QStringLiteral("131226.1.txt"));
    // The flag chooses the folder: false for unsent, true for sent. Both calls give number 1, so
    // asking for a name neither creates the file nor reserves the number.
    EXPECT_EQ(f.eab.NieuweEABBestandsnaam(true, dag), verzonden + QStringLiteral("131226.1.txt"));
    leg(verzonden + QStringLiteral("131226.1.txt"));
    // Number 1 is taken only in the folder for sent messages, yet the unsent name moves on to 2: a
    // number must be free in both folders.
    EXPECT_EQ(f.eab.NieuweEABBestandsnaam(false, dag), nietVerzonden + QStringLiteral("131226.2.txt"));
    leg(nietVerzonden + QStringLiteral("131226.2.txt"));
    leg(nietVerzonden + QStringLiteral("121226.3.txt")); // another day
    // Number 1 is taken among the sent files and 2 among the unsent ones, so 3 is the first that
    // is free in both. The file 121226.3.txt does not count, as its day differs.
    EXPECT_EQ(f.eab.NieuweEABBestandsnaam(true, dag), verzonden + QStringLiteral("131226.3.txt"));
    QFile::remove(verzonden + QStringLiteral("131226.1.txt"));
    // The lowest free number is given, not one past the highest: with file 1 removed, 1 comes back
    // although 2 is still in use.
    EXPECT_EQ(f.eab.NieuweEABBestandsnaam(false, dag), nietVerzonden + QStringLiteral("131226.1.txt"));

    EXPECT_EQ(f.eab.NieuweEKTBestandsnaam(dag), ekt + QStringLiteral("EKT_131226_1.txt"));
    leg(ekt + QStringLiteral("EKT_131226_1.txt"));
    leg(nietVerzonden + QStringLiteral("EKT_131226_2.txt")); // not the EKT folder
    // The clock transaction files count within their own folder only: number 2 stays free although
    // a file of that name lies in the folder for unsent notes.
    EXPECT_EQ(f.eab.NieuweEKTBestandsnaam(dag), ekt + QStringLiteral("EKT_131226_2.txt"));
}
