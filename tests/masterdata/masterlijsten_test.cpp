// The rules of the locations, transport-company and buyer lists without a
// window: new rows and their keys, rows taken from the code lists, the
// questions before deleting, the search, and the clean-up of locations.
#include "masterdata/forms/relations/locatievragen.h"
#include "masterdata/relations/kopers.h"
#include "masterdata/relations/locaties.h"
#include "masterdata/tables/masterlijst.h"
#include "masterdata/relations/transport.h"
#include "platform/actions/abort.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

using testsupport::ScriptedDialogs;

namespace {

// Checks the list functions directly on a test database, with scripted answers in place of a user.
// Each test builds its own Lijsten, seeds rows by SQL, calls the function on the dataset of the
// main module and compares the returned value, the stored rows or the question texts. The
// code-list module is built along with it but offers its lists only after a test calls
// vbn.start(); one test relies on that to see what happens without them.
struct Lijsten {
    Lijsten() : vbn(fx.dm, fx.dialogs) {}

    int aantal(const QString &sql) { return fx.dm.Get_IntValue(sql); }
    QString tekst(const QString &sql) { return fx.dm.Get_StrValue(sql); }
    // Each string is the values list for the five columns in the order of the insert, pasted in
    // unchanged: texts bring their own quotes and an absent value is written as NULL.
    void locaties(const QStringList &rijen)
    {
        for (const QString &rij : rijen)
            fx.dm.ExecSQL(QStringLiteral("insert into LOCATIES (NUMMER, OMSCHRIJV, EAN_CODE, FH_ADM_NR, ZICHTBAAR) values (")
                          + rij + u')');
        // The inserts go past the dataset, so it is read again once after the last row.
        fx.dm.cdsLocaties->refresh();
    }

    // fx has to stay declared before vbn: members are built in this order, and vbn is constructed
    // from fx.dm and fx.dialogs. It is also destroyed first, while both still exist.
    testsupport::TestDM fx;
    VbnModule vbn;
};

} // namespace

// The key follows the one in the table: with 7 present the new row gets 8, and in the empty KOPERS
// the first buyer gets 1.
TEST(MasterLijst, NewRowTakesNextKeyAndIsVisible)
{
    Lijsten l;
    // Written without ZICHTBAAR, so this row stays outside the filter set below; that is why the
    // count after the insert is 1 and not 2.
    l.fx.dm.ExecSQL(QStringLiteral("insert into TRANSPORT (NUMMER, NAAM) values (7, 'Bestaand')"));
    platform::Dataset &transport = *l.fx.dm.cdsTRansport;
    transport.refresh();
    transport.setFilter(QStringLiteral("ZICHTBAAR='J' "));
    transport.setFiltered(true);
    // Only NAAM is passed in. The number and ZICHTBAAR are filled in by the function, which
    // returns the new key.
    EXPECT_EQ(masterdata::MasterRijInvoegen(l.fx.dm, transport, {{QStringLiteral("NAAM"), QStringLiteral("Van Os")}}), 8);
    // Joining with || checks two columns in one comparison; a NULL in either would make the whole
    // result NULL.
    EXPECT_EQ(l.tekst(QStringLiteral("select NAAM || ZICHTBAAR from TRANSPORT where NUMMER = 8")), QStringLiteral("Van OsJ"));
    EXPECT_EQ(transport.recordCount(), 1); // shows under the visible-only filter

    EXPECT_EQ(masterdata::NieuweKoper(l.fx.dm, *l.fx.dm.cdsKopers), 1);
    EXPECT_EQ(l.tekst(QStringLiteral("select NAAM || ZICHTBAAR from KOPERS where NUMMER = 1")),
              QStringLiteral("Nieuwe KoperJ"));
}

TEST(MasterLijst, RowsTakenFromTheCodeLists)
{
    Lijsten l;
    // The name has 35 characters, long enough to show the difference between a list that cuts at
    // 30 and one that does not. The row is in the code lists before start() makes them available.
    l.vbn.vbn.exec(QStringLiteral(
        "insert into BEDRIJFSCODE (BEDRIJFSCODE, BEDRIJFSNAAM, FH_ADMINNR, VBA_ADMINNR, PLANTION_ADMINNR, BEDRIJFSROL, "
        "ENTRY_DATE) values ('8799999000001', 'Internationale Bloemenhandel Oostla', 1234, 5678, 91, 'B', '2020-01-01')"));
    l.vbn.start();
    masterdata::TDM_VBN &vbn = l.vbn.dm;

    // The add functions get no code as argument: they take the row that the preceding search left
    // in the module, so the search has to come first.
    vbn.relaties().ZoekLocaties(QStringLiteral("8709501001104"), {});
    EXPECT_EQ(masterdata::LocatieToevoegenUitVBN(l.fx.dm, *l.fx.dm.cdsLocaties, vbn), 1);
    // The description is put together from name and address parts and stops at 80 characters, in
    // the middle of the address. The company's code is stored beside the location's own code.
    EXPECT_EQ(l.tekst(QStringLiteral("select OMSCHRIJV || '|' || EAN_CODE || '|' || BEDRIJFSCODE || '|' || ZICHTBAAR "
                                     "from LOCATIES")),
              QStringLiteral("Royal FloraHolland Aalsmeer Aanvoer klok Aalsmeer (VOORBEELD) Legmeerdijk 313  A" // 80
                             "|8709501001104|8709501000107|J"));

    // One search serves both adds below, so adding the buyer must leave the found company in place
    // for the transport company.
    vbn.relaties().ZoekBedrijven(QStringLiteral("Oostla"), {});
    EXPECT_EQ(masterdata::KoperToevoegenUitVBN(l.fx.dm, *l.fx.dm.cdsKopers, vbn), 1);
    EXPECT_EQ(masterdata::TransporteurToevoegenUitVBN(l.fx.dm, *l.fx.dm.cdsTRansport, vbn), 1);
    // A buyer's name is cut to 30 characters, a transport company's is kept.
    EXPECT_EQ(l.tekst(QStringLiteral("select NAAM || '|' || EAN_CODE || '|' || FH_ADM_NR || '|' || VBA_ADM_NR || '|' || "
                                     "PLANTION_ADM_NR || '|' || ZICHTBAAR from KOPERS")),
              QStringLiteral("Internationale Bloemenhandel O|8799999000001|1234|5678|91|J"));
    // The company has 91 as its Plantion number, but a transport company does not take it over.
    // The coalesce turns that NULL into 0, since otherwise the joined text would be NULL as a
    // whole.
    EXPECT_EQ(l.tekst(QStringLiteral("select NAAM || '|' || FH_ADM_NR || '|' || VBA_ADM_NR || '|' || "
                                     "coalesce(PLANTION_ADM_NR, 0) from TRANSPORT")),
              QStringLiteral("Internationale Bloemenhandel Oostla|1234|5678|0"));
}

TEST(MasterLijst, DeleteQuestions)
{
    Lijsten l;
    l.locaties({QStringLiteral("3, 'Kas Noord', NULL, NULL, 'J'")});
    l.fx.dm.ExecSQL(QStringLiteral("insert into TRANSPORT (NUMMER, NAAM) values (4, 'Van Os')"));
    l.fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR) values (5, 'Bloemist', 2417)"));
    l.fx.dm.cdsTRansport->refresh();
    // The buyer is inserted without ZICHTBAAR; a visible-only filter would hide it and leave no
    // current row to ask about.
    l.fx.dm.cdsKopers->setFiltered(false);
    l.fx.dm.cdsKopers->refresh();
    EXPECT_EQ(masterdata::LocatieVerwijderVraag(*l.fx.dm.cdsLocaties), QStringLiteral("Locatie Kas Noord met nummer 3 verwijderen ?"));
    EXPECT_EQ(masterdata::TransporteurVerwijderVraag(*l.fx.dm.cdsTRansport),
              QStringLiteral("TransporteurVan Os met nummer 4 verwijderen ?"));
    // A buyer is named by the FH_ADM_NR, 2417, and not by the key 5; the two questions above show
    // NUMMER.
    EXPECT_EQ(masterdata::KoperVerwijderVraag(*l.fx.dm.cdsKopers),
              QStringLiteral("Koper \"Bloemist\" met nummer 2417 verwijderen ?"));
}

// The search returns the position of the first matching row counted from 0, or -1 when there is
// none.
TEST(MasterLijst, SearchInTheChosenFields)
{
    Lijsten l;
    l.fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, PLANTION_ADM_NR, EAN_CODE) values "
                                   "(1, 'Anker', 100, 555, '8712043000009')"));
    // 2555 holds 555 only as a part, so finding this row shows that numbers are matched on any
    // part of their digits.
    l.fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR) values (2, 'Bloemenhal', 2555)"));
    platform::Dataset &kopers = *l.fx.dm.cdsKopers;
    kopers.setFiltered(false);
    kopers.refresh();
    const QStringList admin{QStringLiteral("FH_ADM_NR"), QStringLiteral("VBA_ADM_NR")};
    const QStringList adminKopers = admin + QStringList{QStringLiteral("KOPERSNUMM"), QStringLiteral("PLANTION_ADM_NR")};
    struct Geval {
        QStringList velden;
        const char *tekst;
        // The row position where the search begins, that row included.
        int vanaf;
        int rij;
    };
    // Row 0 is Anker, row 1 Bloemenhal. " bloem " finds row 1 because spaces around the text and
    // capitals do not count. "e" occurs in both names, so starting at 1 must skip Anker. A text of
    // only spaces finds nothing instead of matching the first row.
    for (const Geval &g : {Geval{admin, "555", 0, 1},        // only in FH_ADM_NR of the second row
                           Geval{adminKopers, "555", 0, 0},  // the buyers' search also reads PLANTION_ADM_NR
                           Geval{{QStringLiteral("NAAM")}, " bloem ", 0, 1},
                           Geval{{QStringLiteral("NAAM")}, "e", 1, 1},
                           Geval{{QStringLiteral("NAAM")}, "e", 2, -1}, // "zoek volgende" past the last row
                           Geval{{QStringLiteral("NAAM")}, "  ", 0, -1},
                           Geval{{QStringLiteral("EAN_CODE")}, "2043", 0, 0}})
        EXPECT_EQ(masterdata::ZoekInLijst(kopers, g.velden, QString::fromUtf8(g.tekst), g.vanaf), g.rij) << g.tekst;
}

TEST(MasterLijst, ThreeSelectedLocationsAreDeletedAfterOneQuestion)
{
    Lijsten l;
    l.locaties({QStringLiteral("1, 'A', NULL, NULL, 'J'"), QStringLiteral("2, 'B', NULL, NULL, 'J'"),
                QStringLiteral("3, 'C', NULL, NULL, 'J'"), QStringLiteral("4, 'D', NULL, NULL, 'J'")});
    platform::Dataset &locaties = *l.fx.dm.cdsLocaties;
    // The selection below is given as positions in this order: 0, 2 and 3 are A, C and D, which
    // leaves B.
    locaties.setIndexFieldNames(QStringLiteral("OMSCHRIJV"));
    l.fx.dialogs.answerNo();
    EXPECT_FALSE(masterdata::LocatiesVerwijderen(locaties, {0, 2, 3}, l.fx.dialogs));
    l.fx.dialogs.answerYes();
    // Positions shift as rows go: once A is deleted, C stands at 1. The result B holds only if the
    // positions are not applied one after another from the front to the shrinking list.
    EXPECT_TRUE(masterdata::LocatiesVerwijderen(locaties, {0, 2, 3}, l.fx.dialogs));
    EXPECT_EQ(l.fx.dialogs.texts().last(), QStringLiteral("Alle geselecteerde rijen (3) worden verwijderd\nWeet u dat zeker ? "));
    EXPECT_EQ(l.tekst(QStringLiteral("select list(OMSCHRIJV) from LOCATIES")), QStringLiteral("B"));
    EXPECT_EQ(locaties.recordCount(), 1);
    // Controls left disabled would keep the grid from following the dataset afterwards.
    EXPECT_FALSE(locaties.controlsDisabled());
}

// After "Annuleren" the code stays empty, read here as '-'; after "Ja" the agreed code is stored.
// The reminder about the address follows only the second time, hence three texts for two calls.
TEST(MasterLijst, AgreedLocationGln)
{
    Lijsten l;
    l.locaties({QStringLiteral("1, 'Bij de klant', NULL, NULL, 'J'")});
    platform::Dataset &locaties = *l.fx.dm.cdsLocaties;
    l.fx.dialogs.answerCancel();
    masterdata::OvereengekomenLocatieGebruiken(l.fx.dm, locaties, l.fx.dialogs);
    EXPECT_EQ(l.tekst(QStringLiteral("select coalesce(EAN_CODE, '-') from LOCATIES")), QStringLiteral("-"));
    l.fx.dialogs.answerYes();
    masterdata::OvereengekomenLocatieGebruiken(l.fx.dm, locaties, l.fx.dialogs);
    EXPECT_EQ(l.tekst(QStringLiteral("select EAN_CODE from LOCATIES")), QStringLiteral("8714231208631"));
    EXPECT_EQ(l.fx.dialogs.texts(),
              (QStringList{QStringLiteral("De EAN-waarde voor locatie \"Onderling overeengekomen locatie\" gebruiken ? "),
                           QStringLiteral("De EAN-waarde voor locatie \"Onderling overeengekomen locatie\" gebruiken ? "),
                           QStringLiteral("Vergeet niet het gehele adres in te voeren. Dit wordt meegestuurd in de EAB. "
                                          "Op de Brief wordt alleen de Naam/Omschrijving geprint")}));
}

// Aalsmeer's code is in the code lists, Onbekend's is not and Leeg has none, so two rows are
// marked X before the second question. Answering No there leaves them marked, Yes deletes them.
TEST(MasterLijst, CleanUpMarksAndDeletesUnknownLocations)
{
    const QString doorgaan = QStringLiteral("Ongeldige/Onbekende Locatiecodes worden verwijderd. Doorgaan ? ");
    const QString definitief = QStringLiteral("Ongeldige/Onbekende Locatiecodes (rood) definitief verwijderen ?  ");
    struct Geval {
        const char *naam;
        bool verwijderen;
        const char *over; // the locations left, with their ZICHTBAAR
    };
    for (const Geval &g : {Geval{"kept marked", false, "Aalsmeer:J,Leeg:X,Onbekend:X"},
                           Geval{"deleted", true, "Aalsmeer:J"}}) {
        Lijsten l;
        l.vbn.start();
        l.locaties({QStringLiteral("1, 'Aalsmeer', '8709501001104', NULL, 'J'"),
                    QStringLiteral("2, 'Onbekend', '8700000000017', NULL, 'N'"),
                    QStringLiteral("3, 'Leeg', NULL, NULL, 'J'")});
        // Onbekend has ZICHTBAAR N and is hidden by this filter, yet it must be marked too. The
        // clean-up therefore has to look past the filter and put it back afterwards.
        l.fx.dm.cdsLocaties->setFilter(QStringLiteral("ZICHTBAAR='J' "));
        l.fx.dm.cdsLocaties->setFiltered(true);
        l.fx.dialogs.answerYes();
        // Answers are used in the order given: the first Yes is for going on, this one for the
        // final deletion.
        l.fx.dialogs.answer(g.verwijderen ? platform::Answer::Yes : platform::Answer::No);
        // The result counts the unknown locations found, so it is 2 whether or not they are
        // deleted.
        EXPECT_EQ(masterdata::LocatiesOpschonen(l.fx.dm, *l.fx.dm.cdsLocaties, &l.vbn.dm, l.fx.dialogs), 2) << g.naam;
        EXPECT_EQ(l.fx.dialogs.texts(), (QStringList{doorgaan, definitief})) << g.naam;
        EXPECT_EQ(l.tekst(QStringLiteral("select list(R) from (select OMSCHRIJV || ':' || ZICHTBAAR as R "
                                         "from LOCATIES order by OMSCHRIJV)")),
                  QString::fromUtf8(g.over))
            << g.naam;
        EXPECT_TRUE(l.fx.dm.cdsLocaties->filtered()) << g.naam;
        EXPECT_EQ(l.fx.dm.cdsLocaties->recordCount(), 1) << g.naam; // the visible-only filter hides the red rows
    }
}

TEST(MasterLijst, CleanUpWithNothingUnknownOrWithoutCodeLists)
{
    Lijsten l;
    l.locaties({QStringLiteral("1, 'Aalsmeer', '8709501001104', NULL, 'J'"),
                QStringLiteral("2, 'Onbekend', '8700000000017', NULL, 'J'")});
    // Without a readable code-list database every location would look
    // unknown: nothing may be marked or deleted.
    for (masterdata::TDM_VBN *zonder : {static_cast<masterdata::TDM_VBN *>(nullptr), &l.vbn.dm}) {
        l.fx.dialogs.clear();
        // With Yes ready as an answer, a stop cannot come from the user declining.
        l.fx.dialogs.answerYes();
        try {
            masterdata::LocatiesOpschonen(l.fx.dm, *l.fx.dm.cdsLocaties, zonder, l.fx.dialogs);
            ADD_FAILURE() << "the clean-up went on without code lists";
        } catch (const platform::ActieGestopt &gestopt) {
            EXPECT_EQ(gestopt.soort(), platform::ActieGestopt::Soort::Waarschuwing);
            EXPECT_TRUE(gestopt.melding().startsWith(QStringLiteral("De VBN-codelijsten zijn niet beschikbaar")));
        }
        // Both rows still being J shows that the stop came before the first mark was written.
        EXPECT_EQ(l.aantal(QStringLiteral("select count(*) from LOCATIES where ZICHTBAAR = 'J'")), 2);
    }

    l.vbn.start();
    // With the unknown row gone only a known code is left. The same module now works because it
    // has been started.
    l.fx.dm.ExecSQL(QStringLiteral("delete from LOCATIES where NUMMER = 2"));
    l.fx.dm.cdsLocaties->refresh();
    l.fx.dialogs.clear();
    l.fx.dialogs.answerYes();
    EXPECT_EQ(masterdata::LocatiesOpschonen(l.fx.dm, *l.fx.dm.cdsLocaties, &l.vbn.dm, l.fx.dialogs), 0);
    EXPECT_EQ(l.fx.dialogs.texts().last(), QStringLiteral("Er zijn geen ongeldige/onbekende locatiecodes aangetroffen"));
}
