// The clock-transaction data module on a real database: building an invoice
// from marked transactions, adding transactions to it, and deleting one.
#include "masterdata/codelists/dmvbn.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/forms/clocktransactions/frmeditekttarieven.h"
#include "orders/forms/clocktransactions/frmeditkweker.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"
#include "tests/support/windows/bediening.h"

#include <QDialog>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using orders::TDM_EKT;

namespace {

// Google Test builds a new fixture object for each test and the rows below are seeded again each
// time, so a test may change or delete them. The module and the calls share fx.dialogs; a test
// that must tell the two apart brings a second answerer.
class DmEkt : public ::testing::Test {
protected:
    DmEkt()
    {
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
        // The numbers are chosen to tell sources apart: grower 61234 has tariff 2 (12.5 and 0.8),
        // not the first row; flowers carry 9 percent and starts 21; item A has a higher NUMMER and
        // VOLGNUMMER than B, so an order by code differs from an order by number; item C is not
        // VERPLICHT and must stay off a new invoice.
        for (const char *sql : {
                 "insert into BTW (NUMMER, KODE, OMSCHRIJVING, PERCENTAGE) values (1, 'L', 'Laag', 9)",
                 "insert into BTW (NUMMER, KODE, OMSCHRIJVING, PERCENTAGE) values (2, 'H', 'Hoog', 21)",
                 "update BTWTARIEVEN set BLOEMEN = 1, PLANTEN = 2, STARTTARIEF = 2, INZET = 2, LEGBORD = 2, FUST = 2, "
                 "KAR = 2, DEFAULT_OVERIGE = 2",
                 "insert into TARIEVEN_FACTURATIE (NUMMER, OMSCHRIJVING, STARTTARIEF, PER_DRUK, LEGBORDEN) "
                 "values (1, 'Standaard', 10, 0.5, 1)",
                 "insert into TARIEVEN_FACTURATIE (NUMMER, OMSCHRIJVING, STARTTARIEF, PER_DRUK, LEGBORDEN) "
                 "values (2, 'Groot', 12.5, 0.8, 1.2)",
                 "insert into EKT_KWEKERS (FH_NUMMER, NAAM, TARIEF, BTW_RELEVANT) values (61234, 'Zonneveld', 2, 'J')",
                 "insert into EKT_KWEKERS (FH_NUMMER, NAAM, TARIEF, BTW_RELEVANT) values (40817, 'Van Dijk', 1, 'J')",
                 "insert into FACTUURITEMS (NUMMER, VOLGNUMMER, CODE, OMSCHRIJVING, PRIJS, BTW, VERPLICHT) "
                 "values (1, 10, 'B', 'Item B', 2.5, 2, 'J')",
                 "insert into FACTUURITEMS (NUMMER, VOLGNUMMER, CODE, OMSCHRIJVING, PRIJS, BTW, VERPLICHT) "
                 "values (2, 20, 'A', 'Item A', 1, 1, 'J')",
                 "insert into FACTUURITEMS (NUMMER, VOLGNUMMER, CODE, OMSCHRIJVING, PRIJS, BTW, VERPLICHT) "
                 "values (3, 30, 'C', 'Item C', 3, 2, 'N')",
             })
            fx.dm.ExecSQL(QString::fromLatin1(sql));
        // Marked transactions of grower 61234: one at auction 3 first in time,
        // three at auction 1; one marked of another grower; one not marked.
        transactie(1, 61234, "08:00", 3, -1);
        transactie(2, 61234, "08:10", 1, -1);
        transactie(3, 61234, "08:20", 1, -1);
        transactie(4, 61234, "08:30", 1, -1);
        transactie(5, 40817, "08:40", 1, -1);
        // Factuur 0 stores NULL, so this one is of the right grower but unmarked; the adding test
        // uses it as the transaction still free to join the invoice.
        transactie(6, 61234, "08:50", 1, 0);
        ekt = std::make_unique<TDM_EKT>(fx.dm, vbn, fx.dialogs);
        ekt->DataModuleCreate();
    }

    // One transaction with fixed product, date and price, so a line's total is the same
    // everywhere: 4 x 50 x 0.235 = 47. For factuur, -1 marks the transaction for invoicing, 0
    // becomes NULL and another number is stored as it is. VERWERKT is 'N' for each row made here.
    void transactie(int nummer, int kweker, const char *tijd, int veiling, int factuur)
    {
        fx.dm.ExecSQL(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, KWEKERNUMMER, TRANSACTIEDATUM, TRANSACTIETIJD, "
                                     "VEILINGCODE, PRODUCTCODE, AANTAL_EENHEDEN, STUKS_PER_EENHEID, PRIJS_INKOOP, FACTUUR, "
                                     "VERWERKT) values (%1, 1, %2, '14.12.2026', '30.12.1899 %3', %4, 113250, 4, 50, 0.235, %5, 'N')")
                          .arg(nummer)
                          .arg(kweker)
                          .arg(QLatin1StringView(tijd))
                          .arg(veiling)
                          .arg(factuur == 0 ? QStringLiteral("NULL") : QString::number(factuur)));
    }

    // Gives one text per row, the named fields joined by '|'; velden holds the names separated by
    // ';'. It walks the live dataset from first() to the end and leaves the cursor there, so a
    // caller that needs a certain row must locate it afterwards. Numbers come as asString writes
    // them, which is why expected values read 12,5 with a comma.
    static QStringList rijen(platform::Dataset &ds, const QString &velden)
    {
        QStringList uit;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList rij;
            for (const QString &veld : velden.split(u';'))
                rij << ds.fieldByName(veld).asString();
            uit << rij.join(u'|');
        }
        return uit;
    }

    // Declaration order matters: vbn is built on fx.dm, and ekt refers to all of them. Members are
    // destroyed in reverse, so the module goes first, while the database, the code lists and the
    // dialogs it was given still exist.
    testsupport::TestDM fx;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
    std::unique_ptr<TDM_EKT> ekt;
};

TEST_F(DmEkt, FactuurMakenVanDeGemarkeerdeTransactiesVanDeKweker)
{
    ekt->FactuurMaken(fx.dialogs, 61234);
    platform::Dataset &kop = *ekt->cdsFactuur;
    // Two starts, since the four transactions fall on one day at auctions 1 and 3, and four for
    // the transactions themselves. The rates are those of tariff 2, the grower's own, and 21 is
    // the percentage of the VAT row that STARTTARIEF in BTWTARIEVEN points to.
    EXPECT_EQ(rijen(kop, QStringLiteral("KWEKER;AANTAL_STARTEN;AANTAL_INZETTEN;TARIEF_START;TARIEF_INZET;BTW_PERC_START")),
              QStringList{"61234|2|4|12,5|0,8|21"});
    // Sorted by date, auction and time: the three of auction 1, then auction 3;
    // the first of each day and auction carries the start tariff.
    EXPECT_EQ(rijen(*ekt->cdsFactuurregels, QStringLiteral("VOLGNUMMER;TRANSACTIE;STARTTARIEF;BTW_PERCENTAGE_OMZET;berekendTotaal")),
              (QStringList{"1|2|12,5|9|47", "2|3|0|9|47", "3|4|0|9|47", "4|1|12,5|9|47"}));
    // The mandatory items in the order of their codes, written at once.
    EXPECT_EQ(fx.kolom(QStringLiteral("select VOLGNUMMER || '|' || OMSCHRIJVING || '|' || BTW || '|' || cast(BTW_PERCENTAGE_OMZET as integer) "
                                   "from EKT_FACTUURREGELS where SOORT = 'O' order by VOLGNUMMER")),
              (QStringList{"1001|Item A|L|9", "1002|Item B|H|21"}));
    EXPECT_TRUE(fx.dialogs.texts().isEmpty());

    // Saved, and a second invoice never takes the first one's number.
    const int eerste = kop.fieldByName(QStringLiteral("NUMMER")).asInteger();
    ekt->GegevensBewaren(ekt->cdsFactuur);
    ekt->GegevensBewaren(ekt->cdsFactuurregels);
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from EKT_FACTUURREGELS where SOORT = 'A' and FACTUUR = %1")
                                     .arg(eerste)),
              4);
    // With the header gone from the table, a number taken as the highest stored one plus one would
    // come out the same again; the next invoice must still get a higher number.
    fx.dm.ExecSQL(QStringLiteral("delete from EKT_FACTUUR"));
    ekt->FactuurMaken(fx.dialogs, 61234);
    EXPECT_GT(ekt->cdsFactuur->fieldByName(QStringLiteral("NUMMER")).asInteger(), eerste);
}

// The transaction list shows each transaction once, with its grower's name as
// the grower list holds it and the grower of the invoice that holds it; read
// on the open ones and on all, and again after an invoice took one.
TEST_F(DmEkt, DeLijstToontKwekerEnFactuurVanElkeTransactie)
{
    // One grower per way a name can be incomplete: both names give 'Bakker (Bakker BV)', a company
    // name alone stands by itself, and no name at all gives '[naam onbekend]'. A grower with NAAM
    // but no BEDRIJFSNAAM, like 61234, shows '(?)' in its place.
    for (const char *sql : {
             "insert into EKT_KWEKERS (FH_NUMMER, NAAM, BEDRIJFSNAAM) values (50001, 'Bakker', 'Bakker BV')",
             "insert into EKT_KWEKERS (FH_NUMMER, BEDRIJFSNAAM) values (50002, 'Kwekerij Oost')",
             "insert into EKT_KWEKERS (FH_NUMMER) values (50003)",
             "insert into EKT_FACTUUR (NUMMER, FACTUURNR, KWEKER) values (900, 900, 40817)",
             // Transaction 1 on an invoice that is gone; transaction 3's number
             // as an item of another line.
             "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (901, 1, 'A', 1)",
             "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (900, 1, 'O', 3)",
         })
        fx.dm.ExecSQL(QString::fromLatin1(sql));
    transactie(11, 50001, "09:00", 1, 0);
    transactie(12, 50002, "09:10", 1, 0);
    transactie(13, 50003, "09:20", 1, 0);
    // Grower 50004 has no row in EKT_KWEKERS; the transaction must still be listed, with the same
    // text as a grower without names.
    transactie(14, 50004, "09:30", 1, 0);
    const QString velden = QStringLiteral("NUMMER;KWEKERNAAM;FACTUUR_NAAR");
    const QStringList zonderFactuur{"14|50004:[naam onbekend]|",  "13|50003:[naam onbekend]|", "12|50002:Kwekerij Oost|",
                                    "11|50001:Bakker (Bakker BV)|", "6|61234:Zonneveld (?)|",   "5|40817:Van Dijk (?)|",
                                    "4|61234:Zonneveld (?)|",       "3|61234:Zonneveld (?)|",   "2|61234:Zonneveld (?)|",
                                    "1|61234:Zonneveld (?)|"};
    const auto lijst = [&](int keuze) {
        ekt->cdsEKT->close();
        ekt->EKTFilterZetten(keuze);
        ekt->cdsEKT->open();
        return rijen(*ekt->cdsEKT, velden);
    };
    for (int keuze : {0, 1})
        EXPECT_EQ(lijst(keuze), zonderFactuur) << keuze;

    fx.dm.ExecSQL(QStringLiteral("insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (900, 2, 'A', 2)"));
    QStringList metFactuur = zonderFactuur;
    // Index 8 is transaction 2, as the list runs 14, 13, 12, 11, 6, 5, 4, 3, 2, 1. The last column
    // becomes 40817, the grower of invoice 900, although the transaction itself is 61234's.
    metFactuur[8] = QStringLiteral("2|61234:Zonneveld (?)|40817");
    for (int keuze : {0, 1})
        EXPECT_EQ(lijst(keuze), metFactuur) << keuze;
}

TEST_F(DmEkt, FactuurMakenVoorOnbekendeKweker)
{
    // voerBewaaktUit runs the action and returns false when it was broken off, so the exception
    // ends here and its message has been shown by the time the checks run.
    EXPECT_FALSE(platform::voerBewaaktUit([this] { ekt->FactuurMaken(fx.dialogs, 12345); }));
    EXPECT_EQ(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Message),
              QStringList{QStringLiteral("Kweker niet gevonden. FH Kwekernummer :12345")});
    EXPECT_EQ(fx.dialogs.texts().size(), 1);
    // Mandatory items are written to the database while an invoice is being made, so the grower
    // must be checked before that; otherwise item lines would stay behind without an invoice.
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from EKT_FACTUURREGELS")), 0);
}

TEST_F(DmEkt, TransactiesToevoegenAanDeOpenFactuur)
{
    ekt->FactuurMaken(fx.dialogs, 61234);
    ekt->GegevensBewaren(ekt->cdsFactuur);
    ekt->GegevensBewaren(ekt->cdsFactuurregels);
    const int factuur = ekt->cdsFactuur->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // Plays the user's choice in the picking list: row 6 carries GESELECTEERD 'J', row 5 'N', and
    // just the first may be added.
    fx.dm.OpenInto(QStringLiteral("select NUMMER, cast('J' as char(1)) as GESELECTEERD from EKT where NUMMER = 6 "
                                  "union all select NUMMER, cast('N' as char(1)) from EKT where NUMMER = 5"),
                   ekt->cds_EKT);
    ekt->TransactiesToevoegen(fx.dialogs);
    ekt->cdsFactuurregels->last();
    // 14.12 at auction 1 carries its start already: no second one.
    EXPECT_EQ(rijen(*ekt->cdsFactuurregels, QStringLiteral("VOLGNUMMER;TRANSACTIE;STARTTARIEF")).last(),
              QStringLiteral("5|6|0"));
    // Adding writes the invoice number into the transaction in the database as well; transaction
    // 5, not picked, keeps its mark of -1.
    EXPECT_EQ(fx.kolom(QStringLiteral("select NUMMER || ':' || coalesce(FACTUUR, 0) from EKT where NUMMER in (5, 6) order by NUMMER")),
              (QStringList{"5:-1", QStringLiteral("6:%1").arg(factuur)}));

    // A new auction starts with the header's tariff; a transaction already on
    // the invoice is not added twice.
    transactie(7, 61234, "09:00", 4, 0);
    // Here the numbers are passed directly. 7 is asked twice and 6 is on the invoice already, so
    // one line is added: number 6 for transaction 7, with 12.5 because auction 4 had no start yet
    // that day.
    ekt->TransactiesToevoegen(fx.dialogs, std::vector<int>{7, 6, 7});
    EXPECT_EQ(rijen(*ekt->cdsFactuurregels, QStringLiteral("VOLGNUMMER;TRANSACTIE;STARTTARIEF")).mid(4),
              (QStringList{"5|6|0", "6|7|12,5"}));
}

TEST_F(DmEkt, TransactieVerwijderen)
{
    // Transaction 2 gets one row in each of three tables that refer to it, so before deletion
    // overgebleven() gives 1 + 1 + 1 + 1 = 4, its own row included.
    fx.dm.ExecSQL(QStringLiteral("insert into EKT_SORTEERKODEN (TRANSACTIE, VOLGNUMMER, SORTEERKODE, WAARDE, EKT) "
                                 "values (2, 1, 'S20', '070', 2)"));
    fx.dm.ExecSQL(QStringLiteral("insert into EKT_BEELDEN (EKT, VOLGNR, BEELDID) values (2, 1, 'B1')"));
    fx.dm.ExecSQL(QStringLiteral("insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (9, 1, 'A', 2)"));
    fx.dm.ExecSQL(QStringLiteral("insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (9, 2, 'A', 3)"));
    // Sums the rows left of transaction 2 over four tables. RDB$DATABASE is Firebird's system
    // table with exactly one row, which lets the sum of subselects come back as a single value.
    const auto overgebleven = [&] {
        return fx.dm.Get_IntValue(QStringLiteral("select (select count(*) from EKT where NUMMER = 2) + "
                                                 "(select count(*) from EKT_SORTEERKODEN where EKT = 2) + "
                                                 "(select count(*) from EKT_BEELDEN where EKT = 2) + "
                                                 "(select count(*) from EKT_FACTUURREGELS where TRANSACTIE = 2) "
                                                 "from RDB$DATABASE"));
    };
    platform::Dataset &lijst = *ekt->cdsEKT;
    ekt->LijstVerversen(); // as the page reads it when first shown
    for (const auto &[antwoord, rest] : {std::pair{platform::Answer::No, 4}, std::pair{platform::Answer::Yes, 0}}) {
        ASSERT_TRUE(lijst.locate(QStringLiteral("NUMMER"), 2));
        fx.dialogs.answer(antwoord);
        // del() ends in SilentAbort in both rounds, after Yes as well, when the rows are already
        // gone from the database. The exception therefore says nothing about whether the
        // transaction was deleted; the count does.
        EXPECT_THROW(lijst.del(), platform::SilentAbort);
        EXPECT_EQ(overgebleven(), rest);
    }
    EXPECT_EQ(fx.dialogs.texts(), (QStringList{"EKT Verwijderen?", "EKT Verwijderen?"}));
    EXPECT_FALSE(lijst.locate(QStringLiteral("NUMMER"), 2));
    // The other transaction's invoice line stays.
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from EKT_FACTUURREGELS where TRANSACTIE = 3")), 1);
}

// The list of one delivery note holds exactly its transactions; the open
// list after it holds the open ones again.
TEST_F(DmEkt, DeLijstVanEenAanvoerbriefEnWeerDeOpenTransacties)
{
    fx.dm.ExecSQL(QStringLiteral("update EKT set EAB = 7 where NUMMER in (2, 5)"));
    fx.dm.ExecSQL(QStringLiteral("update EKT set EAB = 8 where NUMMER = 3"));
    platform::Dataset &lijst = *ekt->cdsEKT;
    const std::pair<int, QStringList> gevallen[] = {{7, {"5", "2"}}, {8, {"3"}}, {9, {}}};
    for (const auto &[eab, nummers] : gevallen) {
        lijst.close();
        ekt->EKTFilterZetten(2, eab);
        lijst.open();
        EXPECT_EQ(rijen(lijst, QStringLiteral("NUMMER")), nummers) << eab;
    }
    lijst.close();
    // Leaving out the second argument must drop the note of the previous call. Transactions 2, 3
    // and 5 now have an EAB and no longer count as open, which leaves 6, 4 and 1.
    ekt->EKTFilterZetten(0);
    lijst.open();
    EXPECT_EQ(rijen(lijst, QStringLiteral("NUMMER")), (QStringList{"6", "4", "1"}));
}

// An invoice that cannot be opened or made stops the action with its message,
// shown once where the action ends. What the module tells on the way reaches
// the answerer its caller passes, not the program's own: a product whose VAT
// rate is unknown (the line then carries no VAT).
TEST_F(DmEkt, MeldingenGaanNaarDeMeegegevenDialogen)
{
    ekt->FactuurMaken(fx.dialogs, 61234);
    const int bestaand = ekt->cdsFactuur->fieldByName(QStringLiteral("NUMMER")).asInteger();
    ekt->GegevensBewaren(ekt->cdsFactuur);
    fx.dialogs.clear();
    // Asking for a number that does not exist fails when nieuw is false; asking for one that does
    // exist fails when nieuw is true.
    const std::pair<int, bool> gevallen[] = {{bestaand + 100, false}, {bestaand, true}};
    for (const auto &[nummer, nieuw] : gevallen) {
        EXPECT_FALSE(platform::voerBewaaktUit([&] { ekt->FactuurOpenen(nummer, 61234, nieuw); }));
        EXPECT_EQ(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Message),
                  QStringList{nieuw ? QStringLiteral("Factuur met nummer %1 bestaat al !").arg(nummer)
                                    : QStringLiteral("Factuur met nummer %1 niet gevonden!").arg(nummer)});
        EXPECT_EQ(fx.dialogs.texts().size(), 1);
        fx.dialogs.clear();
    }

    fx.dm.ExecSQL(QStringLiteral("insert into BTW_PRODUCT (PRODUCTCODE, BTW_TARIEF) values (113251, 7)"));
    ekt->cdsBTW_PRODUCT->refresh();
    // A second answerer, so that a message landing in the module's own can be told from one
    // landing in the caller's.
    testsupport::ScriptedDialogs aanroeper;
    EXPECT_EQ(ekt->BTWPercProduct(aanroeper, 113251), 0.0);
    EXPECT_EQ(aanroeper.texts(), QStringList{QStringLiteral("Let op! BTW onbepaald. Product : 113251. Intern BTW-nr:7  : ")});
    EXPECT_EQ(ekt->BTWPercProduct(aanroeper, 113250), 9.0); // known: nothing told
    EXPECT_EQ(aanroeper.texts().size(), 1);
    EXPECT_TRUE(fx.dialogs.texts().isEmpty());
}

// OK in the grower and tariff dialogs over a change the database refuses,
// by the statement or only when the write is committed: the refusal is told
// with its reason and the dialog stays open with what was typed; corrected,
// OK stores it and closes.
TEST_F(DmEkt, EenGeweigerdeWijzigingHoudtHetVensterOpen)
{
    // What differs between the two dialogs; the steps below are the same for both. tabel, kolom
    // and sleutel go into the triggers and the check query, label is the text by which the test
    // finds the input field, and naam shows up in failure messages.
    struct Geval {
        const char *naam;
        std::function<QDialog *()> maak;
        platform::Dataset *dataset;
        const char *tabel;
        const char *kolom;
        const char *sleutel;
        const char *label;
    };
    const Geval gevallen[] = {
        {"kweker", [this] { return new orders::TfrmEditKweker(*ekt, nullptr, false); }, ekt->cdsKwekers, "EKT_KWEKERS", "NAAM",
         "FH_NUMMER", "Contact"},
        {"tarief", [this] { return new orders::TfrmEditEKTTarieven(*ekt); }, ekt->cdsTarieven, "TARIEVEN_FACTURATIE",
         "OMSCHRIJVING", "NUMMER", "Omschrijving"},
    };
    fx.dm.ExecSQL(QStringLiteral("create exception GEWEIGERD 'Door de database geweigerd'"));
    // First round: a trigger before update refuses the statement itself. Second round: the update
    // passes and a trigger on transaction commit refuses afterwards, so the write fails at a later
    // moment and must still be undone and told the same way.
    for (const bool bijVastleggen : {false, true}) {
        for (const Geval &g : gevallen) {
            if (bijVastleggen)
                fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER_%1 on transaction commit as begin "
                                             "if (exists(select 1 from %1 where %2 = 'Geweigerd')) then exception GEWEIGERD; end")
                                  .arg(QLatin1String(g.tabel), QLatin1String(g.kolom)));
            else
                fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER_%1 for %1 before update as begin "
                                             "if (new.%2 = 'Geweigerd') then exception GEWEIGERD; end")
                                  .arg(QLatin1String(g.tabel), QLatin1String(g.kolom)));
            if (!g.dataset->active())
                g.dataset->open();
            g.dataset->first();
            const QString opgeslagen = QStringLiteral("select %1 from %2 where %3 = %4")
                                           .arg(QLatin1String(g.kolom), QLatin1String(g.tabel), QLatin1String(g.sleutel),
                                                g.dataset->fieldByName(QLatin1String(g.sleutel)).asString());
            const QString voor = fx.dm.Get_StrValue(opgeslagen);
            fx.dialogs.clear();
            const QString geweigerd =
                QStringLiteral("Fout bij bewaren van gegevens(%1). De wijzigingen zijn niet opgeslagen !").arg(g.dataset->objectName());
            std::unique_ptr<QDialog> d(g.maak());
            d->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
            testsupport::typ(*d, QLatin1String(g.label), QStringLiteral("Geweigerd"));
            testsupport::klik(*d, QStringLiteral("OK"));
            EXPECT_TRUE(d->isVisible()) << g.naam << bijVastleggen;
            const std::vector<testsupport::ScriptedDialogs::Question> &vragen = fx.dialogs.questions();
            // ASSERT rather than EXPECT: front() on an empty list would be undefined.
            ASSERT_EQ(vragen.size(), 1u) << g.naam << bijVastleggen << ' ' << fx.dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(vragen.front().text, geweigerd) << g.naam << bijVastleggen;
            EXPECT_TRUE(vragen.front().detail.contains(QStringLiteral("Door de database geweigerd")))
                << g.naam << bijVastleggen << ' ' << vragen.front().detail.toStdString();
            EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("ed") + QLatin1String(g.kolom))->text(), QStringLiteral("Geweigerd")) << g.naam << bijVastleggen;
            EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), voor) << g.naam << bijVastleggen;
            // OK again over the same input tries it again and tells it again.
            fx.dialogs.clear();
            // The refused change must still count as unsaved; if the first OK had cleared it, this
            // click would find nothing to write and close the dialog.
            testsupport::klik(*d, QStringLiteral("OK"));
            EXPECT_TRUE(d->isVisible()) << g.naam << bijVastleggen;
            EXPECT_EQ(fx.dialogs.texts(), QStringList{geweigerd}) << g.naam << bijVastleggen;
            EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), voor) << g.naam << bijVastleggen;
            fx.dialogs.clear();
            testsupport::typ(*d, QLatin1String(g.label), QStringLiteral("Goed"));
            testsupport::klik(*d, QStringLiteral("OK"));
            EXPECT_FALSE(d->isVisible()) << g.naam << bijVastleggen;
            EXPECT_TRUE(fx.dialogs.texts().isEmpty()) << g.naam << bijVastleggen << ' ' << fx.dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), QStringLiteral("Goed")) << g.naam << bijVastleggen;
            // No change may linger in the dataset after the successful write, or a later save
            // would send it again.
            EXPECT_EQ(g.dataset->changeCount(), 0) << g.naam << bijVastleggen;
            // The second round creates a trigger under the same name, which would fail while this
            // one exists.
            fx.dm.ExecSQL(QStringLiteral("drop trigger WEIGER_%1").arg(QLatin1String(g.tabel)));
        }
    }
}

} // namespace

// The datasets' own events have no caller: what they ask and tell goes to
// the answerer the module's owner passed, never to the program's own. A
// second grower under a number already taken cannot be written; deleting
// from the list asks first.
TEST(DmEktEigenaar, DeGebeurtenissenVanDeDatasetsGaanNaarDeDialogenVanDeEigenaar)
{
    // Built by hand instead of with DmEkt, because there the module and the test share one
    // answerer; here fx.dialogs is the program's and eigenaar the owner's.
    testsupport::TestDM fx;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
    vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
    fx.dm.ExecSQL(QStringLiteral("insert into EKT_KWEKERS (FH_NUMMER, NAAM, TARIEF, BTW_RELEVANT) values (61234, 'Zonneveld', 1, 'J')"));
    fx.dm.ExecSQL(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, KWEKERNUMMER, VERWERKT) values (2, 1, 61234, 'N')"));
    testsupport::ScriptedDialogs eigenaar;
    TDM_EKT ekt(fx.dm, vbn, eigenaar);
    ekt.DataModuleCreate();

    platform::Dataset &kwekers = *ekt.cdsKwekers;
    kwekers.append();
    kwekers.fieldByName(QStringLiteral("FH_NUMMER")).setAsInteger(61234);
    kwekers.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Dubbel"));
    // post() itself does not throw on the duplicate number: the failure comes back as a warning
    // naming the dataset.
    kwekers.post();
    EXPECT_EQ(eigenaar.texts(testsupport::ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Fout bij bewaren van gegevens(cdsKwekers). De wijzigingen zijn niet opgeslagen !")});

    ekt.LijstVerversen(); // as the page reads it when first shown
    ASSERT_TRUE(ekt.cdsEKT->locate(QStringLiteral("NUMMER"), 2));
    eigenaar.answerNo();
    EXPECT_THROW(ekt.cdsEKT->del(), platform::SilentAbort);
    EXPECT_EQ(eigenaar.texts(testsupport::ScriptedDialogs::Kind::Confirm), QStringList{QStringLiteral("EKT Verwijderen?")});
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from EKT where NUMMER = 2")), 1);
    EXPECT_TRUE(fx.dialogs.texts().isEmpty()) << fx.dialogs.texts().join(u'|').toStdString();
}
