// Sending the waiting delivery notes and their clock transactions to a real
// SMTP server on 127.0.0.1.
#include "app/shell/berichtenverzenden.h"

#include "core/mailinstellingen.h"
#include "masterdata/dmvbn.h"
#include "orders/dmekt.h"
#include "orders/forms/ektpagina.h"
#include "tests/deliverynotes/eabfixture.h"
#include "tests/support/ftpserver.h"
#include "tests/support/mailservers.h"
#include "tests/support/testshell.h"
#include "tests/support/testvbn.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::ScriptedDialogs;
using testsupport::SmtpServer;

namespace {

// The date stays today's because the fixture filters the notes on the real current date. Just the
// time of day is fixed, so a run gets the same clock reading however long it takes.
const QDateTime kNu(QDate::currentDate(), QTime(9, 30, 0));

// Gives a date as an SQL literal with its quotes included, ready to be joined into a values list:
// on 15 December 2026, datum(3) gives '12.12.2026'.
QString datum(int dagenGeleden)
{
    return QStringLiteral("'%1'").arg(QDate::currentDate().addDays(-dagenGeleden).toString(QStringLiteral("dd.MM.yyyy")));
}

// Two waiting notes of buyer 700 who wants clock transactions: note 1 made
// today, note 2 three days ago (outside "Alleen vandaag"), each with two lots
// on one trolley. A received transaction (row 1 of its own) is linked to note 1.
struct Verzendfixture {
    // Fills the database in the order in which rows refer to each other, then sets the overview's
    // filter. The address goes into the SQL text as it is, so it must not hold a single quote.
    explicit Verzendfixture(const QString &ektAdres = QStringLiteral("inkoop@koper.nl"))
    {
        // Sent messages are also written to disk; with DIR1 on the temporary directory the tests
        // find them under Verzonden and nothing stays behind afterwards.
        f.alginst(QStringLiteral("DIR1"), map.path());
        f.alginst(QStringLiteral("EM_BVH_NW"), QStringLiteral("edi.naaldwijk@veiling.nl"));
        f.alginst(QStringLiteral("EM_SUBJECT"), QStringLiteral("FLOWAV;QUB"));
        // The notes refer to this buyer by 700, the FH_ADM_NR, and not by the row's own NUMMER 1.
        // The copy address is a second recipient of the transaction mail.
        f.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, EMAIL_EKT, EKT_CC, EKT_VERSTUREN) "
                             "values (1, 'Koper', 700, '%1', 'kopie@koper.nl', 'J')")
                  .arg(ektAdres));
        // The value lists of both notes below follow this column order, so a column added here
        // needs a value in each of them.
        const QString kolommen = QStringLiteral("AANGEMAAKT, BERICHT, EINDVESTIGING, AANVOERTYPE, BERICHTTYPE, TEST, SOORT, KOPER_NUMMER");
        // Two quotes in the SQL text store one, so the message ends its segments with a single
        // quote and a bare line feed. The first test relies on those bare line feeds to see them
        // leave as CR LF.
        f.nota(1, kolommen, datum(0) + QStringLiteral(", 'UNA:+.? ''\nUNB+UNOA:3''\nUNZ+1''\n', 2, '1', '102', 'N', '9', '700'"));
        f.nota(2, kolommen, datum(3) + QStringLiteral(", 'UNB+2''\n', 2, '1', '102', 'N', '9', '700'"));
        // Lots are numbered note times 100 plus lot, giving 101, 102, 201 and 202, so the two
        // notes never share a lot number.
        for (int nota : {1, 2}) {
            for (int lot = 1; lot <= 2; ++lot)
                f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, PRODUCTCODE, FUST_CODE, FUST_AANTAL, "
                                     "FUST_INHOUD, PRIJS) values (%1, %2, %3, '2731', '533', 12, 50, 0.25)")
                          .arg(nota * 100 + lot)
                          .arg(nota)
                          .arg(lot));
            // The trolley carries 24 containers, the two lots of 12 together. It takes the note's
            // number as its own, which leaves 3 free for a test that adds a trolley.
            f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, AANTALFUSTEN) values (%1, %1, 1, 24)").arg(nota));
        }
        // MAIL_ID tells the two kinds apart: this received row has 'mail-1', while rows built by
        // the program have 'QX'. VERZONDEN stays empty here, so the row would show up in a count
        // if a run sent it by mistake.
        f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, EAB, MAIL_ID, BERICHT) values (11, 1, 1, 'mail-1', 'UNB+ONTVANGEN''\n')"));
        f.eab.FilterEABOverzicht(11, QDate::currentDate()); // "Alleen vandaag", not sent
    }

    // Settings for a server without encryption or login. The test for failing mail starts from
    // these and adds TLS and credentials itself.
    core::MailInstellingen instellingen(const SmtpServer &server) const
    {
        core::MailInstellingen m;
        m.vanAdres = QStringLiteral("kweker@tulp.nl");
        m.smtpHost = QStringLiteral("127.0.0.1");
        m.smtpPoort = server.port();
        m.tijdslimiet = std::chrono::seconds(10);
        return m;
    }

    // Members are destroyed in reverse order, so the directory outlives the database fixture that
    // was given its path. The dialogs reference points into f and has to stay below it.
    QTemporaryDir map;
    EABFixture f;
    ScriptedDialogs &dialogs = f.fx.dialogs;
};

} // namespace

// Follows one successful run through everything it leaves behind: the message to the grower, the
// two mails in order, the marks in the database and the files on disk. Note 2 and the received
// transaction serve as controls that must stay untouched.
TEST(BerichtenVerzenden, TheVisibleNoteGoesAndThenItsClockTransactions)
{
    Verzendfixture v;
    SmtpServer server;
    app::BerichtenVerzenden verzenden(v.instellingen(server), [] { return kNu; });

    const app::Verzonden verzonden = verzenden.VerstuurEABs(true);

    EXPECT_EQ(verzonden.eabs, 1);
    // Counts messages, not rows: the note's two lots give two EKT rows under one NUMMER, which go
    // out as one mail.
    EXPECT_EQ(verzonden.ekts, 1);
    EXPECT_EQ(v.dialogs.texts(), QStringList{QStringLiteral("EAB én EKT zijn verzonden.")});
    const auto mails = server.mails();
    // An assertion that stops the test, because the lines below index both mails. The note must be
    // the first of the two.
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].ontvangers, QStringList{QStringLiteral("edi.naaldwijk@veiling.nl")});
    EXPECT_TRUE(mails[0].tekst.contains("Subject: FLOWAV;QUB\r\n"));
    // The blank line directly before UNA shows that the body is the stored message and nothing
    // else, with each line feed turned into CR LF.
    EXPECT_TRUE(mails[0].tekst.endsWith("\r\n\r\nUNA:+.? '\r\nUNB+UNOA:3'\r\nUNZ+1'\r\n"));
    EXPECT_EQ(mails[1].ontvangers, (QStringList{QStringLiteral("inkoop@koper.nl"), QStringLiteral("kopie@koper.nl")}));
    // The subject setting holds FLOWAV;QUB, yet the transactions must go out under CLOCKT.
    EXPECT_TRUE(mails[1].tekst.contains("Subject: CLOCKT;QUB\r\n"));
    // The clock transactions built for the note, not the received one linked to it.
    EXPECT_EQ(mails[1].tekst.count("LIN+++2731:VBN'"), 2);
    EXPECT_FALSE(mails[1].tekst.contains("ONTVANGEN"));

    EXPECT_EQ(v.f.tekst(QStringLiteral("select EMAILADRES from EAB where NUMMER = 1")), QStringLiteral("edi.naaldwijk@veiling.nl"));
    EXPECT_EQ(v.f.getal(QStringLiteral("select APERAK_STATUS from EAB where NUMMER = 1")), -1);
    // The rows of one build share a NUMMER, so VOLGNUMMER = 1 picks a single row to read it from.
    const int ekt = v.f.getal(QStringLiteral("select NUMMER from EKT where EAB = 1 and MAIL_ID = 'QX' and VOLGNUMMER = 1"));
    EXPECT_GT(ekt, 0);
    // After sending, the note points at the transaction built for it and not at the received
    // number 11.
    EXPECT_EQ(v.f.getal(QStringLiteral("select EKT from EAB where NUMMER = 1")), ekt);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where NUMMER = 1 and VERZONDEN is not null")), 1);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where NUMMER = 2 and VERZONDEN is null")), 1);
    // Both lot rows are stamped as sent, not just the first.
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where NUMMER = %1 and VERZONDEN is not null").arg(ekt)), 2);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where NUMMER = 11 and VERZONDEN is null")), 1);
    // Note 2 was not sent, so no clock transactions were built for it.
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where EAB = 2")), 0);
    const QString ektMap = v.map.filePath(QStringLiteral("Verzonden/EKT"));
    EXPECT_EQ(QDir(ektMap).entryList(QDir::Files).size(), 1);
    // An empty list also comes back when the directory does not exist, so this holds whether or
    // not the run creates it.
    EXPECT_TRUE(QDir(v.map.filePath(QStringLiteral("Verzonden/Niet verzonden/EKT"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QDir(v.map.filePath(QStringLiteral("Verzonden/EAB"))).entryList(QDir::Files).size(), 1);
}

// A note whose mail fails stays waiting, and its buyer's clock transactions
// are not sent ahead of it.
TEST(BerichtenVerzenden, AFailedMailLeavesTheNoteAndItsClockTransactionsWaiting)
{
    // Two ways to fail, each with a fresh database: first nobody listens on the port, then the
    // server answers but refuses the login.
    for (const bool serverDraait : {false, true}) {
        Verzendfixture v;
        SmtpServer server(SmtpServer::Soort::StartTlsMetLogin);
        core::MailInstellingen m = v.instellingen(server);
        if (serverDraait) {
            m.smtpTls = true;
            // With the server's own certificate accepted, the encrypted connection succeeds and
            // the wrong password is the one thing left to fail.
            m.caBestand = server.certificaat();
            m.authenticeren = true;
            m.smtpGebruiker = server.gebruiker();
            m.smtpWachtwoord = QStringLiteral("verkeerd");
        } else {
            m.smtpPoort = testsupport::poortZonderServer();
        }
        app::BerichtenVerzenden verzenden(m, [] { return kNu; });

        const app::Verzonden verzonden = verzenden.VerstuurEABs(true);

        EXPECT_EQ(verzonden.eabs, 0) << serverDraait;
        EXPECT_EQ(verzonden.ekts, 0);
        EXPECT_EQ(v.dialogs.texts(), QStringList{QStringLiteral("Er zijn geen EAB's verzonden. Controleer de gegevens")});
        EXPECT_TRUE(server.mails().isEmpty());
        // Both notes count: note 1 because its mail failed, note 2 because it lay outside the
        // filter from the start.
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where VERZONDEN is null and EKT is null")), 2);
        // The one unsent row is the received transaction. Together with the next check this shows
        // that the transactions were not even built, so no half-finished set is left for a later
        // run.
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where VERZONDEN is null")), 1);
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where MAIL_ID = 'QX'")), 0);
        // The note is offered again by the next run.
        v.f.eab.FilterEABOverzicht(11, QDate::currentDate());
        ASSERT_TRUE(v.f.eab.cdsEABInfo->locate(QStringLiteral("NUMMER"), 1));
        EXPECT_EQ(v.f.eab.cdsEABInfo->fieldByName(QStringLiteral("Status")).asInteger(), 2);
    }
}

// The note itself goes in each case; just its transactions are held back. An address with an @ but
// no dot after it gets the refusal alone, and one without an @ is first reported as probably
// invalid, with the address appended. The texts are compared whole and in order, trailing spaces
// included.
TEST(BerichtenVerzenden, ABuyerWithoutAUsableAddressGetsNoClockTransactions)
{
    const QString geenAdres = QStringLiteral("Let op koper heeft geen (EKT) emailadres. Versturen niet mogelijk. ");
    const QString ongeldig = QStringLiteral("Let op : EKT- emailadres van koper is waarschijnlijk niet geldig : ");
    const std::pair<const char *, QStringList> gevallen[] = {
        {"inkoop@koper", {geenAdres, QStringLiteral("EAB is verzonden.")}},
        {"inkoop.koper.nl", {ongeldig + QStringLiteral("inkoop.koper.nl"), geenAdres, QStringLiteral("EAB is verzonden.")}},
        {"",
         {ongeldig,
          QStringLiteral("EKT versturen is aangevinkt, maar er is geen emailadres opgegeven. Controleer de kopers-gegevens (gegevensbeheer)"),
          QStringLiteral("EAB is verzonden.")}},
    };
    for (const auto &[adres, meldingen] : gevallen) {
        Verzendfixture v(QString::fromLatin1(adres));
        SmtpServer server;
        app::BerichtenVerzenden verzenden(v.instellingen(server), [] { return kNu; });

        // Passing false does not silence the run: the outcome and the address warnings are still
        // told. It suppresses the message that nothing is waiting, as a later test shows.
        verzenden.VerstuurEABs(false);

        EXPECT_EQ(v.dialogs.texts(), meldingen) << adres;
        EXPECT_EQ(server.mails().size(), 1);
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where VERZONDEN is not null")), 0);
    }
}

// A note whose clock transactions cannot be built (several lots on several
// trolleys) still goes; the grower is told the EKT did not.
TEST(BerichtenVerzenden, AnEKTThatCannotBeBuiltIsToldAndTheRunGoesOn)
{
    Verzendfixture v;
    v.f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, AANTALFUSTEN) values (3, 1, 2, 12)"));
    // The trolley rows and the note's own count both say two. With two lots this is the
    // combination the CLOCKT tests list as impossible to build, since nothing tells which lot
    // stands on which trolley.
    v.f.sql(QStringLiteral("update EAB set AANTALKARREN = 2 where NUMMER = 1"));
    SmtpServer server;
    app::BerichtenVerzenden verzenden(v.instellingen(server), [] { return kNu; });

    const app::Verzonden verzonden = verzenden.VerstuurEABs(true);

    EXPECT_EQ(verzonden.eabs, 1);
    EXPECT_EQ(verzonden.ekts, 0);
    // Just the last two texts are fixed here, so the build may report its own reason before them.
    EXPECT_EQ(v.dialogs.texts().mid(v.dialogs.texts().size() - 2),
              (QStringList{QStringLiteral("Let op: EKT is níet verzonden (!)"), QStringLiteral("EAB is verzonden.")}));
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where VERZONDEN is not null")), 0);
}

TEST(BerichtenVerzenden, NothingWaitingIsToldOnlyWhenAsked)
{
    Verzendfixture v;
    // Without a message text neither note is ready to send. The fixture has already set its filter
    // by now, so the run must notice the change.
    v.f.sql(QStringLiteral("update EAB set BERICHT = null"));
    SmtpServer server;
    app::BerichtenVerzenden verzenden(v.instellingen(server));
    verzenden.VerstuurEABs(false);
    EXPECT_TRUE(v.dialogs.texts().isEmpty());
    verzenden.VerstuurEABs(true);
    EXPECT_EQ(v.dialogs.texts(), QStringList{QStringLiteral("Er staan geen  EAB's klaar om te verzenden")});
}

// The delivery-note page's "EKT": only for a sent note with a buyer, and
// after asking when the note had its EKT already.
TEST(BerichtenVerzenden, EKTCommandRefusesANoteWithoutBuyerOrNotSent)
{
    // Each first value is a SET clause for note 1, built so that one condition fails at a time:
    // sent but without a buyer name, then named but not sent, then both in order but already
    // linked to transaction 11. KOPER_NUMMER stays 700 in the first case, so it is the missing
    // name that counts.
    const std::pair<const char *, QString> gevallen[] = {
        {"KOPER_NAAM = null, VERZONDEN = current_timestamp",
         QStringLiteral("Selecteer een Connect-EAB waarvan minstens de koper is opgegeven. Anders is een EKT niet mogelijk.")},
        {"KOPER_NAAM = 'Koper', VERZONDEN = null", QStringLiteral("EKT alleen mogelijk voor EAB's die verzonden zijn.")},
        {"KOPER_NAAM = 'Koper', VERZONDEN = current_timestamp, EKT = 11",
         QStringLiteral("Van deze EAB is al eerder een EKT gemaakt. Nogmaals (opnieuw) aanmaken en versturen ? ")},
    };
    for (const auto &[zet, melding] : gevallen) {
        Verzendfixture v;
        v.f.sql(QStringLiteral("update EAB set %1 where NUMMER = 1").arg(QLatin1String(zet)));
        SmtpServer server;
        app::BerichtenVerzenden verzenden(v.instellingen(server), [] { return kNu; });
        // The cancel answers the question in the third case; the other two texts are plain
        // refusals.
        v.dialogs.answerCancel();

        EXPECT_FALSE(verzenden.EKTAanmakenEnVersturen(1)) << zet;
        EXPECT_EQ(v.dialogs.texts(), QStringList{melding});
        EXPECT_TRUE(server.mails().isEmpty());
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where MAIL_ID = 'QX'")), 0);
    }
}

// Three rounds on one note: build but decline to send, build and send, then build and send again
// after the extra question.
TEST(BerichtenVerzenden, EKTCommandBuildsAndSendsWhenTheGrowerSaysSo)
{
    Verzendfixture v;
    // A buyer name and a sent mark pass both refusals, and EKT is still empty, so the first round
    // goes straight to the question about sending.
    v.f.sql(QStringLiteral("update EAB set KOPER_NAAM = 'Koper', VERZONDEN = current_timestamp where NUMMER = 1"));
    SmtpServer server;
    app::BerichtenVerzenden verzenden(v.instellingen(server), [] { return kNu; });
    const QString nuVerzenden = QStringLiteral("EKT is aangemaakt. nu verzenden ? ");

    v.dialogs.answerNo();
    EXPECT_FALSE(verzenden.EKTAanmakenEnVersturen(1));
    EXPECT_EQ(v.dialogs.texts(), QStringList{nuVerzenden});
    EXPECT_TRUE(server.mails().isEmpty());
    // Declining keeps the two built rows.
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where EAB = 1 and MAIL_ID = 'QX'")), 2);

    v.dialogs.clear();
    v.dialogs.answerYes();
    EXPECT_TRUE(verzenden.EKTAanmakenEnVersturen(1));
    // The question about an earlier EKT does not appear, so a transaction that was built but never
    // sent does not count as one made before.
    EXPECT_EQ(v.dialogs.texts(), QStringList{nuVerzenden});
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_EQ(server.mails()[0].ontvangers, (QStringList{QStringLiteral("inkoop@koper.nl"), QStringLiteral("kopie@koper.nl")}));
    const int ekt = v.f.getal(QStringLiteral("select NUMMER from EKT where EAB = 1 and MAIL_ID = 'QX' and VOLGNUMMER = 1"));
    EXPECT_EQ(v.f.getal(QStringLiteral("select EKT from EAB where NUMMER = 1")), ekt);

    // Once more: the question first, then a fresh build that goes too.
    v.dialogs.clear();
    // The answers are used in order: the first agrees to build again, the second to send.
    v.dialogs.answerYes().answerYes();
    EXPECT_TRUE(verzenden.EKTAanmakenEnVersturen(1));
    EXPECT_EQ(v.dialogs.texts(),
              (QStringList{QStringLiteral("Van deze EAB is al eerder een EKT gemaakt. Nogmaals (opnieuw) aanmaken en versturen ? "),
                           nuVerzenden}));
    EXPECT_EQ(server.mails().size(), 2);
    // Still two rows and not four: a new build replaces the earlier one, and the next check shows
    // that it gets a new number.
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where EAB = 1 and MAIL_ID = 'QX'")), 2);
    EXPECT_NE(v.f.getal(QStringLiteral("select EKT from EAB where NUMMER = 1")), ekt);
}

// "EKT Versturen" on the EKT page sends through the main window's send: the
// stored message when the grower declines the rebuild, and a sent one again
// only after the grower agreed.
TEST(BerichtenVerzenden, EKTPageSendsTheTransactionsOfItsNote)
{
    Verzendfixture v;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn;
    vbn.DataModuleCreate(vbnDatabase.path());
    // Builds the transaction without sending it, so the page has a stored message to offer.
    ASSERT_TRUE(v.f.eab.MaakEKT(1, kNu));
    SmtpServer server;
    app::BerichtenVerzenden verzenden(v.instellingen(server), [] { return kNu; });
    orders::TDM_EKT ekt;
    ekt.DataModuleCreate();
    // The filter is set while the dataset is closed, so opening it fetches the rows for note 1.
    ekt.cdsEKT->close();
    ekt.EKTFilterZetten(1);
    ekt.cdsEKT->open();
    // The page sends through this hook. It holds a reference to verzenden, which is declared
    // before ekt and therefore outlives it.
    ekt.VerstuurEKT = [&verzenden](int eab) { return verzenden.VerstuurEKT(eab); };
    testsupport::TestShell shell;
    orders::installeerEKTPagina(shell);
    auto *pagina = static_cast<orders::TfrmEKTPagina *>(shell.paginas.value(QStringLiteral("tsEKT")));
    // The cast above is unchecked and a missing page comes back as null, so this must come before
    // the first use.
    ASSERT_NE(pagina, nullptr);
    // A click on a disabled button does nothing, which would make the later checks fail for a
    // misleading reason.
    ASSERT_TRUE(pagina->tbEKTVersturen->isEnabled());
    // Reads the number afresh at each call, because a rebuild changes it.
    const auto eigenNummer = [&v] { return v.f.getal(QStringLiteral("select NUMMER from EKT where EAB = 1 and MAIL_ID = 'QX' and VOLGNUMMER = 1")); };
    // Walks the groups and the rows below them, making each row current until the page reports the
    // wanted transaction. It returns false when no row matches, and the selection then stays on
    // the last one tried.
    const auto kies = [pagina](int nummer) {
        QAbstractItemModel *groepen = pagina->gEKT->model();
        for (int g = 0; g < groepen->rowCount(); ++g)
            for (int r = 0; r < groepen->rowCount(groepen->index(g, 0)); ++r) {
                pagina->gEKT->setCurrentIndex(groepen->index(r, 0, groepen->index(g, 0)));
                if (pagina->HuidigeTransactie() == nummer)
                    return true;
            }
        return false;
    };
    const QString opnieuw = QStringLiteral("EKT Opnieuw genereren > (kies nee om de eerder aangemaakte nogmaal te versturen)");
    const QString nogmaals = QStringLiteral("Deze EKT is al eens verzonden. Nogmaals verzenden ? ");

    const int eerste = eigenNummer();
    ASSERT_TRUE(kies(eerste));
    v.dialogs.clear();
    // No to generating again does not cancel: it sends the message as stored. The question about
    // sending twice is absent, as nothing was sent yet.
    v.dialogs.answerNo();
    pagina->tbEKTVersturen->click();
    EXPECT_EQ(v.dialogs.texts(), QStringList{opnieuw});
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_EQ(eigenNummer(), eerste); // the stored message went
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where NUMMER = %1 and VERZONDEN is not null").arg(eerste)), 2);

    ASSERT_TRUE(kies(eerste));
    v.dialogs.clear();
    // Now the transaction has been sent, so the other question comes first. No to that one ends
    // the command, and the mail count stays at one.
    v.dialogs.answerNo();
    pagina->tbEKTVersturen->click();
    EXPECT_EQ(v.dialogs.texts(), QStringList{nogmaals});
    EXPECT_EQ(server.mails().size(), 1);

    ASSERT_TRUE(kies(eerste));
    v.dialogs.clear();
    // Yes to sending again, then yes to generating again: the second mail carries a rebuilt
    // transaction with a new number, and the note must point at that number.
    v.dialogs.answerYes().answerYes();
    pagina->tbEKTVersturen->click();
    EXPECT_EQ(v.dialogs.texts(), (QStringList{nogmaals, opnieuw}));
    EXPECT_EQ(server.mails().size(), 2);
    EXPECT_NE(eigenNummer(), eerste); // rebuilt before it went
    EXPECT_EQ(v.f.getal(QStringLiteral("select EKT from EAB where NUMMER = 1")), eigenNummer());
}
