// The delivery-note module on a real database: the current note and its
// datasets, the kind questions on stored notes, trolleys and letters, the
// grower records, lot photos, letter barcodes, and deleting lots and notes.
#include "deliverynotes/notes/dmeab.h"
#include "imagebank/storage/beeldbank.h"
#include "platform/actions/abort.h"
#include "tests/deliverynotes/eabfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <functional>

using namespace core;
using namespace deliverynotes;

// Two notes are filled alike, so a row of note 1 that slips into the datasets of note 2 shows up
// as a count that is too high.
TEST(DMEAB, OpenEABMakesOneNoteCurrentWithAllItsRows)
{
    EABFixture f;
    for (int nota : {1, 2}) {
        f.nota(nota);
        for (int i = 1; i <= 2; ++i) {
            // The keys carry the note number: note 1 gets 11 and 12, note 2 gets 21 and 22.
            const int partij = nota * 10 + i;
            const int kar = nota * 10 + i;
            const int brief = nota * 10 + i;
            // VOLGNUMMER runs against the key: lot 21 gets 2 and lot 22 gets 1. Only a dataset
            // sorted by VOLGNUMMER therefore has 22 as its first row.
            f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER) values (%1, %2, %3)").arg(partij).arg(nota).arg(3 - i));
            f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, 1, 'B%1')").arg(partij));
            f.sql(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE) values (%1, 5, 'S20')").arg(partij));
            f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER) values (%1, %2, %3)").arg(kar).arg(nota).arg(i));
            f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE) values (%1, %2, '%1')").arg(brief).arg(nota));
            // The links are made through the module itself, before any note is opened. They depend
            // on the given keys and not on a current note.
            f.eab.karren().KoppelKarBrief(kar, brief);
            f.eab.karren().KoppelPartijBrief(partij, brief);
        }
        // The pictures of the sample trolley hang on the note and not on a lot, so there is one
        // per note where the other tables have two.
        f.sql(QStringLiteral("insert into EAB_MONSTERKAR_BEELDEN (EAB, VOLGNUMMER, BEELDCODE) values (%1, 1, 'M')").arg(nota));
    }

    f.eab.OpenEAB(2);
    EXPECT_EQ(f.eab.HuidigeEAB(), 2);
    EXPECT_EQ(f.eab.cdsPartijen->recordCount(), 2);
    EXPECT_EQ(f.eab.cdsPartijen->fieldByName(QStringLiteral("NUMMER")).asInteger(), 22); // by VOLGNUMMER
    // These tables reach the note by different roads: some have an EAB column, others only a
    // PARTIJ or a link. Each must still end up with the two rows of note 2.
    for (platform::Dataset *ds : {f.eab.cdsPartij_Beelden, f.eab.cdsPartij_Sorteerkoden, f.eab.cdsPartij_Brief,
                                  f.eab.cdsKarren, f.eab.cdsBrieven})
        EXPECT_EQ(ds->recordCount(), 2) << ds->objectName().toStdString();
    EXPECT_EQ(f.eab.cdsMonsterkar_Beelden->recordCount(), 1);

    // Pictures of the current lot only.
    f.eab.FilterPartijBeelden();
    // The current lot is still 22, the first row after opening, so its picture B22 is the one
    // left.
    EXPECT_EQ(f.eab.cdsPartij_Beelden->recordCount(), 1);
    EXPECT_EQ(f.eab.cdsPartij_Beelden->fieldByName(QStringLiteral("BEELDCODE")).asString(), QStringLiteral("B22"));

    f.eab.SluitDatasets();
    // Closing puts the current note number back to 0, which means that no note is open.
    EXPECT_EQ(f.eab.HuidigeEAB(), 0);
    EXPECT_FALSE(f.eab.soorten().IsKlok()); // empty fields without a current note
}

// The lot windows show one lot's extra sort codes and pictures through the
// module and every lot's again when they close; the editor's sort-code
// dialog reads the sort codes anew when it closes.
TEST(DMEAB, TheLotWindowsShowOneLotsRowsAndEveryLotsAgain)
{
    // Both windows follow the same steps. The member pointers name the call that shows one lot and
    // the call that ends it, and the two switches hold what differs between them.
    struct Geval {
        const char *naam;
        void (TDM_EAB::*tonen)(int);
        void (TDM_EAB::*sluiten)();
        bool beelden;      // the pictures too are of the one lot only
        bool opnieuwGelezen; // closing reads the sort codes anew
    };
    const Geval gevallen[] = {
        {"Partijdetails", &TDM_EAB::PartijDetailsTonen, &TDM_EAB::PartijDetailsSluiten, true, false},
        {"sorteerkoden van de editor", &TDM_EAB::PartijSorteerkodenTonen, &TDM_EAB::PartijSorteerkodenSluiten, false, true},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A new database per case is needed, because each case adds a sort code that would upset
        // the counts of the next one.
        EABFixture f;
        f.nota(1);
        for (int partij : {11, 12}) {
            f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER) values (%1, 1, %2)").arg(partij).arg(partij - 10));
            f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, 1, 'B%1')").arg(partij));
            // Position 6 is inserted before 5, so finding 5 first below proves sorting by position
            // and not the order of insertion.
            for (int positie : {6, 5})
                f.sql(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE) values (%1, %2, 'S%2')")
                          .arg(partij)
                          .arg(positie));
        }
        f.eab.OpenEAB(1);
        platform::Dataset *codes = f.eab.cdsPartij_Sorteerkoden;
        platform::Dataset *beelden = f.eab.cdsPartij_Beelden;

        (f.eab.*g.tonen)(12);
        // The note has four sort codes, two per lot. The loop after this count makes sure that
        // both remaining rows belong to lot 12.
        EXPECT_EQ(codes->recordCount(), 2);
        for (codes->first(); !codes->eof(); codes->next())
            EXPECT_EQ(codes->integer("PARTIJ"), 12);
        // The sort-code dialog of the editor leaves the pictures alone, so those of both lots stay
        // visible there.
        EXPECT_EQ(beelden->recordCount(), g.beelden ? 1 : 2);
        if (g.beelden) {
            codes->first(); // by position
            EXPECT_EQ(codes->integer("VOLGNUMMER"), 5);
            EXPECT_EQ(beelden->text("BEELDCODE").trimmed(), QStringLiteral("B12"));
        }

        // Another workstation adds a sort code meanwhile.
        f.sql(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE) values (11, 7, 'S7')"));
        (f.eab.*g.sluiten)();
        // The added row belongs to lot 11, which was not shown. Lifting the restriction alone
        // brings back the four rows read at opening; the fifth appears only when the table is read
        // again.
        EXPECT_EQ(codes->recordCount(), g.opnieuwGelezen ? 5 : 4);
        EXPECT_EQ(beelden->recordCount(), 2);
    }
}

// The lot windows move the current lot by its row in the list and post its edit.
TEST(DMEAB, TheLotWindowsMoveToALotsRowAndPostItsEdit)
{
    EABFixture f;
    f.nota(1);
    for (int partij : {11, 12})
        f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER) values (%1, 1, %2)").arg(partij).arg(partij - 10));
    f.eab.OpenEAB(1);
    EXPECT_TRUE(f.eab.NotaOpen());
    // Rows count from 0, so row 1 is the second lot, number 12.
    f.eab.NaarPartijRij(1);
    EXPECT_EQ(f.eab.HuidigePartijRij(), 1);
    EXPECT_EQ(f.eab.PartijNummer(), 12);
    // With two lots, 2 is the first row past the end and -1 lies before the start.
    for (int buiten : {2, -1}) {
        f.eab.NaarPartijRij(buiten); // outside the list: the lot stays
        EXPECT_EQ(f.eab.PartijNummer(), 12) << buiten;
    }
    int gewisseld = 0;
    // The follower is declared after the counter that its callback changes by reference, so it is
    // destroyed first and the callback has no chance to write to a dead variable.
    QObject volger;
    f.eab.VolgHuidigePartij(&volger, [&] { ++gewisseld; });
    f.eab.NaarPartijRij(0);
    // More than one call per move is accepted here; what counts is that the move is reported at
    // all.
    EXPECT_GT(gewisseld, 0);

    // The windows may call this without knowing whether anything was changed, so it has to accept
    // a dataset that is not in edit.
    f.eab.PartijPosten(); // nothing in edit: nothing happens
    f.eab.cdsPartijen->edit();
    f.eab.cdsPartijen->fieldByName(QStringLiteral("OMSCHRIJVING")).setValue(QStringLiteral("Tulp"));
    f.eab.PartijPosten();
    EXPECT_FALSE(f.eab.cdsPartijen->editing());
    // The move to row 0 made lot 11 current. Reading the table directly shows that posting also
    // reached the database and did not stop at the dataset in memory.
    EXPECT_EQ(f.tekst(QStringLiteral("select OMSCHRIJVING from EAB_PARTIJEN where NUMMER = 11")).trimmed(), QStringLiteral("Tulp"));
    f.eab.SluitDatasets();
    EXPECT_FALSE(f.eab.NotaOpen());
}

TEST(DMEAB, KindQuestionsReadTheCurrentNote)
{
    // The three notes differ in kind, destination and transport. Opening them one after another
    // also shows that the answers follow the current note and are not kept from the previous one.
    EABFixture f;
    // 1: FloraHolland Naaldwijk clock, flowers, Danish containers, sample trolley in front.
    f.nota(1, QStringLiteral("AANVOERTYPE, BERICHTTYPE, EINDVESTIGING, TRANSPORTMIDDEL, MONSTERKAR_VOOR_KLOK, GP"),
           QStringLiteral("'1', '102', 2, 2, 'J', 'N'"));
    // 2: clock service on a Connect note at Aalsmeer, take-home.
    f.nota(2, QStringLiteral("AANVOERTYPE, BERICHTTYPE, EINDVESTIGING, TRANSPORTMIDDEL, BDO, INGELEVERDEBRIEF"),
           QStringLiteral("'5', '108', 1, 0, 'J', 'J'"));
    // 3: clock service on a clock note at Plantion.
    f.nota(3, QStringLiteral("AANVOERTYPE, BERICHTTYPE, EINDVESTIGING, TRANSPORTMIDDEL"), QStringLiteral("'1', '108', 8, 1"));

    f.eab.OpenEAB(1);
    // The auction follows from EINDVESTIGING: in these notes 2 gives FloraHolland, 1 gives
    // Aalsmeer and 8 gives Plantion.
    EXPECT_EQ(f.eab.soorten().GetVeiling(), TVeiling::FloraHolland);
    EXPECT_EQ(f.eab.soorten().GetEindvestiging(), TVestiging::vesNaaldwijk);
    EXPECT_EQ(f.eab.soorten().GetTransportmiddel(), TTransportmiddel::tmDC);
    EXPECT_TRUE(f.eab.soorten().IsFloraHollandKlok());
    EXPECT_TRUE(f.eab.soorten().IsSnijbloemen());
    EXPECT_TRUE(f.eab.soorten().IsDenenveilen());
    EXPECT_FALSE(f.eab.soorten().IsConnect());
    EXPECT_FALSE(f.eab.soorten().IsVBA());

    f.eab.OpenEAB(2);
    EXPECT_EQ(f.eab.soorten().GetVeiling(), TVeiling::Aalsmeer);
    // A stored transport of 0 is a valid answer, "none", for the note itself. For the sample
    // trolley it is not enough, as the warning below shows.
    EXPECT_EQ(f.eab.soorten().GetTransportmiddel(), TTransportmiddel::tmGeen);
    EXPECT_TRUE(f.eab.soorten().IsKlokservice());
    EXPECT_TRUE(f.eab.soorten().IsConnect());
    EXPECT_TRUE(f.eab.soorten().IsBDO());
    EXPECT_FALSE(f.eab.soorten().IsNietBDO());
    EXPECT_TRUE(f.eab.soorten().IsIngeleverdeBrief());
    EXPECT_TRUE(f.eab.soorten().IsVBA());
    // Emptying the list first makes the text below the only one expected, whatever was said
    // before.
    f.fx.dialogs.clear();
    // The note gives no transport for its sample trolley. The getter then falls back on the
    // stacking trolley and also warns the user, so asking has a visible side effect.
    EXPECT_EQ(f.eab.soorten().GetTransportmiddelMonsterkar(), TTransportmiddel::tmSTW);
    EXPECT_EQ(f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Let op : transportmiddel van Monsterkar was niet opgegeven: Stapelwagen wordt gebruikt !")});

    f.eab.OpenEAB(3);
    EXPECT_EQ(f.eab.soorten().GetVeiling(), TVeiling::Plantion);
    // Notes 2 and 3 have the same BERICHTTYPE, 108, but only note 2 is Connect. AANVOERTYPE, 5
    // against 1, makes the difference.
    EXPECT_FALSE(f.eab.soorten().IsConnect());
}

TEST(DMEAB, ALargeLotIsStoredAsOne)
{
    // Both notes are stored with GP 'N' and differ only in AANVOERTYPE. Posting must turn the
    // first to 'J' and leave the second as it is.
    EABFixture f;
    f.nota(1, QStringLiteral("AANVOERTYPE, GP"), QStringLiteral("'2', 'N'"));
    f.nota(2, QStringLiteral("AANVOERTYPE, GP"), QStringLiteral("'1', 'N'"));
    for (int nota : {1, 2}) {
        f.eab.OpenEAB(nota);
        f.eab.cdsEAB->edit();
        // GP is not touched here. Changing an unrelated field is enough, because the correction is
        // made while the header is being posted.
        f.eab.cdsEAB->fieldByName(QStringLiteral("OPSTELBLOK")).setAsString(QStringLiteral("A1"));
        f.eab.cdsEAB->post();
    }
    EXPECT_EQ(f.tekst(QStringLiteral("select GP from EAB where NUMMER = 1")), QStringLiteral("J"));
    EXPECT_EQ(f.tekst(QStringLiteral("select GP from EAB where NUMMER = 2")), QStringLiteral("N"));
    // This proves that note 2 really was written, so its 'N' is not simply the result of a post
    // that did nothing.
    EXPECT_EQ(f.tekst(QStringLiteral("select OPSTELBLOK from EAB where NUMMER = 2")), QStringLiteral("A1"));
}

TEST(DMEAB, TrolleysLettersAndTheirCounts)
{
    EABFixture f;
    f.nota(7, QStringLiteral("MONSTERKAR_VOOR_KLOK, AANTALKARREN, IEDERE_KAR_EEN_BRIEF"), QStringLiteral("'J', 6, 'N'"));
    f.nota(8);
    struct Kar {
        int nummer;
        const char *soort;
        int fusten, platen;
    };
    // SOORT comes in capitals, in small letters and as null. The totals below count M with m and V
    // with v; the trolley without a kind falls outside both groups but does count as one that is
    // not a sample trolley.
    const Kar karren[] = {{1, "M", 4, 2}, {2, "m", 4, 2}, {3, "V", 20, 6}, {4, "v", 20, 6}, {5, "r", 7, 3}, {6, nullptr, 20, 1}};
    for (const Kar &k : karren)
        f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, AANTALFUSTEN, AANTALPLATEN) values (%1, 7, %1, %2, %3, %4)")
                  .arg(k.nummer)
                  .arg(k.soort ? QStringLiteral("'%1'").arg(QLatin1String(k.soort)) : QStringLiteral("null"))
                  .arg(k.fusten)
                  .arg(k.platen));
    // This trolley of another note has 99 containers, so a total that forgets to filter on the
    // note is far off at once.
    f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, AANTALFUSTEN) values (9, 8, 1, 'M', 99)"));
    struct Brief {
        int nummer;
        const char *barcode;
        int soort;
    };
    // Two letters share kind 200, which tests that the first of them is taken when a barcode is
    // asked by kind.
    const Brief brieven[] = {{11, "00010", 120}, {12, "00011", 122}, {13, "00012", 200}, {14, "00013", 200}, {15, "00014", 201}};
    for (const Brief &b : brieven)
        f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, BRIEFSOORT) values (%1, 7, '%2', %3)")
                  .arg(b.nummer)
                  .arg(QLatin1String(b.barcode))
                  .arg(b.soort));
    // Letter 12 is linked before letter 11 on purpose. The first link made then differs from the
    // lowest letter number, and GetKarBarcode must return 00011.
    f.eab.karren().KoppelMonsterkarBrief(7, 12);
    f.eab.karren().KoppelMonsterkarBrief(7, 11); // the second link of the same trolley
    f.eab.karren().KoppelKarBrief(3, 13);
    // This call takes a note number and not a trolley: the letter goes to the trolley with
    // VOLGNUMMER 1 of note 7, which is trolley 1.
    f.eab.karren().KoppelEersteKarBrief(7, 14);

    f.eab.OpenEAB(7);
    EXPECT_EQ(f.eab.karren().GetKarBarcode(1), QStringLiteral("00011")); // its first link
    // Trolley 6 has no letter, which gives an empty text and not an error.
    EXPECT_EQ(f.eab.karren().GetKarBarcode(6), QString());
    EXPECT_EQ(f.eab.karren().GetKarVanBrief(13), 3);
    EXPECT_EQ(f.eab.karren().GetKarVanBrief(14), 1); // VOLGNUMMER 1 of note 7
    // -1 stands for the current note, here 7. The next call gives the note by number, and note 8
    // further on has no letters and so yields an empty text.
    EXPECT_EQ(f.eab.karren().GetMonsterbriefBarcode(-1), QStringLiteral("00010"));
    EXPECT_EQ(f.eab.karren().GetVerzamelbriefBarcode(7), QStringLiteral("00011"));
    EXPECT_EQ(f.eab.karren().GetVolgpartijBarcode(-1), QStringLiteral("00012"));
    EXPECT_EQ(f.eab.karren().GetVolgpartijBarcode(8), QString());

    EXPECT_EQ(f.eab.karren().AantalMonsterkarren(), 2);
    // These are the trolleys 3 to 6: V, v, r and the one without a kind.
    EXPECT_EQ(f.eab.karren().AantalKarrenZonderMonsterkar(), 4);
    EXPECT_EQ(f.eab.karren().AantalFustenMonsterkarren(), 8);
    EXPECT_EQ(f.eab.karren().AantalPlatenMonsterkarren(), 4);
    // Only V and v add up here: 6 + 6 = 12. The 3 plates of the rest trolley and the 1 of the
    // trolley without a kind stay out.
    EXPECT_EQ(f.eab.karren().AantalPlatenVolgpartijkarren(), 12);
    EXPECT_EQ(f.eab.karren().AantalPlatenEersteVolgpartijkar(), 6);
    EXPECT_EQ(f.eab.karren().FustenEersteVolgpartijkar(), 20);
    EXPECT_EQ(f.eab.karren().FustenRestkar(), 7);
    EXPECT_EQ(f.eab.karren().PlatenRestkar(), 3);
    EXPECT_TRUE(f.eab.soorten().HeeftRestkar());
    EXPECT_TRUE(f.eab.soorten().IsMonsterkarGP());
    // The next count compares with the current trolley, so the row must be set first. Trolley 3
    // holds 20 containers, as do 4 and 6, which makes three including itself.
    f.eab.cdsKarren->locate(QStringLiteral("NUMMER"), 3);
    EXPECT_EQ(f.eab.karren().AantalKarrenMetZelfdeFusten(), 3);
    // The number comes from the lots on the letter and not from the trolley it hangs on, which
    // holds 20.
    EXPECT_EQ(f.eab.karren().GetAantalFustenVanBrief(13), 0); // no lots on that letter
    EXPECT_EQ(f.eab.karren().GetAantalFustenVanKar(5), 7);

    // A sample trolley "m": as the current row it counts, asked by number only "M" does.
    f.eab.cdsKarren->locate(QStringLiteral("NUMMER"), 2);
    EXPECT_TRUE(f.eab.karren().IsMonsterkar(-1));
    EXPECT_FALSE(f.eab.karren().IsMonsterkar(2));
    EXPECT_TRUE(f.eab.karren().IsMonsterkar(1));
    // Trolleys 3 and 4 are both of the V kind; only the one that comes first in the note answers
    // yes.
    EXPECT_TRUE(f.eab.karren().IsVolgpartijEersteKar(3));
    EXPECT_FALSE(f.eab.karren().IsVolgpartijEersteKar(4));

    f.eab.OpenEAB(8);
    EXPECT_EQ(f.eab.karren().AantalMonsterkarren(), 1);
    EXPECT_FALSE(f.eab.soorten().HeeftRestkar());
    // Without follow-lot trolleys the sum is 0, also when the note does have another trolley.
    EXPECT_EQ(f.eab.karren().AantalPlatenVolgpartijkarren(), 0);
}

TEST(DMEAB, LinksUseTheKeysTheyAreGivenNotTheNewestRows)
{
    // Note 2 holds the highest trolley and letter numbers. Code that linked "the last one added"
    // would pick 11 and 21 and join the rows of two notes.
    EABFixture f;
    f.nota(1);
    f.nota(2);
    f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT) values (10, 1, 1, 'M')"));
    // Another workstation's trolley and letter, drawn after ours.
    f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT) values (11, 2, 1, 'M')"));
    f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE) values (20, 1, '20')"));
    f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE) values (21, 2, '21')"));
    f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (30, 1)"));
    f.eab.karren().KoppelKarBrief(10, 20);
    // This call and the next are given the note and must find trolley 10 themselves; it is both
    // the M trolley and number 1 of note 1.
    f.eab.karren().KoppelMonsterkarBrief(1, 20);
    f.eab.karren().KoppelEersteKarBrief(1, 20);
    f.eab.karren().KoppelPartijBrief(30, 20);
    // Three calls give three rows for the same pair, so a link that already exists is not skipped
    // or merged.
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_KAR_BRIEF where KAR = 10 and BRIEF = 20")), 3);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_KAR_BRIEF where KAR = 11 or BRIEF = 21")), 0);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJ_BRIEF where PARTIJ = 30 and BRIEF = 20")), 1);
}

TEST(DMEAB, GrowerRecordsOfTheNote)
{
    EABFixture f;
    // Notes 1 and 2 share grower 123 and differ only in destination, so the difference in picture
    // account between them comes from the auction.
    f.nota(1, QStringLiteral("KWEKERNUMMER, EINDVESTIGING"), QStringLiteral("123, 8"));  // Plantion
    f.nota(2, QStringLiteral("KWEKERNUMMER, EINDVESTIGING"), QStringLiteral("123, 2"));  // FloraHolland
    f.nota(3, QStringLiteral("KWEKERNUMMER, EINDVESTIGING"), QStringLiteral("456, 2"));
    f.sql(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, BEELDBANKACCOUNT, PLANTENPASPOORTLAND, PLANTENPASPOORTNUMMER) "
                         "values (5, 456, '03', 7, 'NL', '12345')"));
    f.sql(QStringLiteral("insert into BEELDBANK_ACCOUNTS (NUMMER, OMSCHRIJVING, BEELDBANK) values (7, 'Eigen', 'P')"));
    // The rows were inserted past the datasets, which were already loaded. Without these refreshes
    // the module would not see the new grower and account.
    f.fx.dm.cdsNAW->refresh();
    f.fx.beeldbank.accounts().refresh();

    f.eab.OpenEAB(1);
    EXPECT_EQ(f.eab.naw().GetBeeldbankAccount(), 2);
    EXPECT_EQ(f.eab.naw().KiesBeeldbankAccount(), TBeeldbank::bbPlantion);
    // Emptied so that the check below is about this one getter and not about the calls before it.
    f.fx.dialogs.clear();
    // None: the caller tells it, the getter only answers.
    EXPECT_EQ(f.eab.naw().GetPlantenpaspoortnummer(), QString());
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << f.fx.dialogs.texts().join('|').toStdString();

    f.eab.OpenEAB(2);
    EXPECT_EQ(f.eab.naw().GetBeeldbankAccount(), 1);
    EXPECT_EQ(f.eab.naw().KiesBeeldbankAccount(), TBeeldbank::bbFloraHolland);

    f.eab.OpenEAB(3);
    EXPECT_EQ(f.eab.naw().GetNAWNummer(), 5);
    // Note 3 goes to FloraHolland, which gave account 1 for note 2. The account set on the grower,
    // 7, goes before the one of the auction.
    EXPECT_EQ(f.eab.naw().GetBeeldbankAccount(), 7);
    // The picture bank follows the account and not the destination: account 7 is stored with 'P',
    // so a FloraHolland note ends up at Plantion.
    EXPECT_EQ(f.eab.naw().KiesBeeldbankAccount(), TBeeldbank::bbPlantion);
    EXPECT_EQ(f.eab.naw().GetPlantenpaspoortLand(), QStringLiteral("NL"));
    // The country and the stored number are joined with a dash: NL and 12345 become NL-12345.
    EXPECT_EQ(f.eab.naw().GetPlantenpaspoortnummer(), QStringLiteral("NL-12345"));
}

TEST(DMEAB, LotPhotosFromTheProduct)
{
    EABFixture f;
    f.nota(1, QStringLiteral("KWEKERNUMMER, EINDVESTIGING, AANVOERDATUM"), QStringLiteral("123, 2, '01.03.2024'"));
    f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (40, 1)"));
    struct Beeld {
        int nummer;
        const char *id;
        int account;
        const char *standaard;
        int volgnr;
    };
    // Only the first two may be taken, and in the order of VOLGNR, so FOTO-A before FOTO-B. The
    // third belongs to account 2 while this note uses 1, and the fourth is not marked as standard.
    const Beeld beelden[] = {{1, "FOTO-B", 1, "J", 2}, {2, "FOTO-A", 1, "J", 1}, {3, "ANDER-ACCOUNT", 2, "J", 0}, {4, "GEEN-STANDAARD", 1, "N", 3}};
    for (const Beeld &b : beelden) {
        f.sql(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, BESTAND, ACCOUNT) values (%1, '%2', 'c:/f/%2.jpg', %3)")
                  .arg(b.nummer)
                  .arg(QLatin1String(b.id))
                  .arg(b.account));
        f.sql(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (9, %1, '%2', %3)")
                  .arg(b.nummer)
                  .arg(QLatin1String(b.standaard))
                  .arg(b.volgnr));
    }
    f.eab.OpenEAB(1);
    f.eab.PartijBeeldenVanProduct(9, 40, true, QStringLiteral("A1234B"));

    QSqlQuery q(f.fx.dm.sqlConn());
    ASSERT_TRUE(q.exec(QStringLiteral("select VOLGNUMMER, BEELDCODE, BESTAND from EAB_PARTIJ_BEELDEN where PARTIJ = 40 order by VOLGNUMMER")));
    QStringList rijen;
    // The two texts go into one arg call, so a percent sign in the first cannot be taken for the
    // place of the second.
    while (q.next())
        rijen << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toString(), q.value(2).toString());
    // The code made from the passed text comes first and has no file. The product pictures are
    // numbered on from 2, whatever their own VOLGNR is.
    EXPECT_EQ(rijen, (QStringList{QStringLiteral("1 0001231234B4 "), QStringLiteral("2 FOTO-A c:/f/FOTO-A.jpg"),
                                  QStringLiteral("3 FOTO-B c:/f/FOTO-B.jpg")}));
    // The open dataset shows the new rows too, without the note being opened again.
    EXPECT_EQ(f.eab.cdsPartij_Beelden->recordCount(), 3);

    // Again: the rows are there, nothing is added and nothing fails.
    f.eab.PartijBeeldenVanProduct(9, 40, true, QStringLiteral("A1234B"));
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJ_BEELDEN")), 3);
}

TEST(DMEAB, DeletingALotTakesItsRowsAlong)
{
    // Two lots get the same set of rows, so the test sees both that those of lot 1 go and that
    // those of lot 2 stay.
    EABFixture f;
    f.nota(1);
    for (int partij : {1, 2}) {
        f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER) values (%1, 1, %1)").arg(partij));
        f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, 1, 'B')").arg(partij));
        f.sql(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE) values (%1, 5, 'S20')").arg(partij));
        f.sql(QStringLiteral("insert into EAB_PARTIJ_BRIEF (PARTIJ, BRIEF) values (%1, 9)").arg(partij));
    }
    f.eab.OpenEAB(1);
    // Deleting works on the current row. If the lot were not found, another one could be deleted,
    // so the test stops here at once.
    ASSERT_TRUE(f.eab.cdsPartijen->locate(QStringLiteral("NUMMER"), 1));
    f.eab.cdsPartijen->del();
    for (const char *tabel : {"EAB_PARTIJ_BEELDEN", "EAB_PARTIJ_SORTEERKODEN", "EAB_PARTIJ_BRIEF"}) {
        // The counts are read from the database, as the rows must be gone there and not only from
        // the datasets of the module.
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from %1 where PARTIJ = 1").arg(QLatin1String(tabel))), 0) << tabel;
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from %1 where PARTIJ = 2").arg(QLatin1String(tabel))), 1) << tabel;
    }
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN")), 1);
    // No change is left waiting: the delete was already written, so a later save has nothing to
    // repeat.
    EXPECT_EQ(f.eab.cdsPartijen->changeCount(), 0);
}

TEST(DMEAB, HasMessageFromTheCurrentNoteTheOverviewOrTheDatabase)
{
    EABFixture f;
    f.nota(1, QStringLiteral("BERICHT"), QStringLiteral("'UNB+'"));
    f.nota(2);
    f.nota(3, QStringLiteral("BERICHT"), QStringLiteral("'UNB+'"));
    // Note 2 is current and has no message, while 1 and 3 do. An answer that looked only at the
    // current note would be wrong for both of them.
    f.eab.OpenEAB(2);
    EXPECT_FALSE(f.eab.HeeftBericht(2));
    EXPECT_TRUE(f.eab.HeeftBericht(1));
    EXPECT_TRUE(f.eab.HeeftBericht(3));
    // A note that does not exist counts as one without a message.
    EXPECT_FALSE(f.eab.HeeftBericht(99));
}

// What the module's event handlers and getters tell or ask reaches the
// answerer its owner passed, never the one installed for the whole program.
TEST(DMEAB, HandlersTellTheAnswererTheOwnerPassed)
{
    EABFixture f;
    testsupport::ScriptedDialogs eigen;
    // A second module on the same data, with its own answerer. The fixture keeps its own list of
    // dialogs, which makes it visible where a text ends up.
    TDM_EAB eab{f.fx.dm, f.vbn, f.fx.beeldbank, eigen};
    // The values are chosen to trigger the texts: no transport for the sample trolley, an unknown
    // message type X, and a version of 0 that another write can overtake.
    f.nota(1, QStringLiteral("KWEKERNUMMER, EINDVESTIGING, AANVOERTYPE, BERICHTTYPE, WIJZIGVERSIE"), QStringLiteral("123, 2, '2', 'X', 0"));
    eab.OpenEAB(1);
    using Kind = testsupport::ScriptedDialogs::Kind;
    struct Geval {
        const char *wat;
        std::function<void()> doe;
        Kind soort;
        // Only the start is compared, because the question goes on with the moment of the other
        // change.
        QString begin;
    } const gevallen[] = {
        {"monsterkar zonder transport", [&] { eab.soorten().GetTransportmiddelMonsterkar(); }, Kind::Warning,
         QStringLiteral("Let op : transportmiddel van Monsterkar was niet opgegeven")},
        {"onbekend berichttype", [&] { eab.soorten().GetBerichtType(); }, Kind::Message, QStringLiteral("BerichtTypeCode onbekend:X")},
        // The header's post handler writes over a newer write of another copy.
        {"schrijven na een ander",
         [&] {
             // Raising WIJZIGVERSIE outside the module plays the other workstation: the module
             // read 0 and finds 5 when it posts.
             f.sql(QStringLiteral("update EAB set WIJZIGVERSIE = 5, GEWIJZIGD_DOOR = 'kweker B (pc-b)' where NUMMER = 1"));
             eab.cdsEAB->edit();
             eab.cdsEAB->fieldByName(QStringLiteral("OPSTELBLOK")).setAsString(QStringLiteral("B7"));
             // Cancel on the question stops the post with SilentAbort, so the caller does not go
             // on as if the note had been saved.
             EXPECT_THROW(eab.cdsEAB->post(), platform::SilentAbort);
         },
         Kind::Ask, QStringLiteral("Deze EAB is gewijzigd door kweker B (pc-b) op ")},
    };
    for (const Geval &g : gevallen) {
        eigen.clear();
        // Cancel matters only for the case that asks something; the other two just tell.
        eigen.setDefaultAnswer(platform::Answer::Cancel);
        g.doe();
        const QStringList teksten = eigen.texts(g.soort);
        EXPECT_TRUE(teksten.size() == 1 && teksten.front().startsWith(g.begin)) << g.wat << ": " << eigen.texts().join('|').toStdString();
        // The fixture's list is not emptied in this test, so a text that went there in an earlier
        // step, such as opening the note, fails here as well.
        EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << g.wat << ": " << f.fx.dialogs.texts().join('|').toStdString();
    }
    // The cancelled edit did not reach the table: B7 is not there. The coalesce makes an empty
    // text of null, and Qt treats that as equal to a null QString.
    EXPECT_EQ(f.tekst(QStringLiteral("select coalesce(OPSTELBLOK, '') from EAB where NUMMER = 1")), QString());
}
