// Sending the waiting delivery notes and their clock transactions to a real
// SMTP server on 127.0.0.1.
#include "deliverynotes/sending/berichtenverzenden.h"
#include "deliverynotes/forms/notes/ektvragen.h"

#include "core/mail/mailinstellingen.h"
#include "deliverynotes/sending/berichtverzending.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/sqlopdracht.h"
#include "platform/dataset/dataset.h"
#include "tests/deliverynotes/sending/verzendfixture.h"
#include "tests/support/servers/ftpserver.h"
#include "tests/support/kindproces.h"
#include "tests/support/servers/mailservers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using testsupport::ScriptedDialogs;
using testsupport::SmtpServer;
using verzendtest::kNu;
using verzendtest::Verzendfixture;

namespace {

// A send run with its one summary, as the main window shows it.
deliverynotes::Verzonden verzend(deliverynotes::BerichtenVerzenden &verzenden, bool gevraagd)
{
    core::VerzendRonde ronde;
    ronde.gevraagd = gevraagd;
    const deliverynotes::Verzonden verzonden = verzenden.VerstuurEABs(platform::dialogs(), ronde);
    core::ToonVerzendRonde(platform::dialogs(), ronde);
    return verzonden;
}

} // namespace

TEST(BerichtenVerzenden, TheVisibleNoteGoesAndThenItsClockTransactions)
{
    Verzendfixture v;
    SmtpServer server;
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });

    const deliverynotes::Verzonden verzonden = verzend(verzenden, true);

    EXPECT_EQ(verzonden.eabs, 1);
    EXPECT_EQ(verzonden.ekts, 1);
    EXPECT_EQ(v.dialogs.texts(), QStringList{QStringLiteral("EAB én EKT zijn verzonden.")});
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].ontvangers, QStringList{QStringLiteral("edi.naaldwijk@veiling.nl")});
    EXPECT_TRUE(mails[0].tekst.contains("Subject: FLOWAV;QUB\r\n"));
    EXPECT_TRUE(mails[0].tekst.endsWith("\r\n\r\nUNA:+.? '\r\nUNB+UNOA:3'\r\nUNZ+1'\r\n"));
    EXPECT_EQ(mails[1].ontvangers, (QStringList{QStringLiteral("inkoop@koper.nl"), QStringLiteral("kopie@koper.nl")}));
    EXPECT_TRUE(mails[1].tekst.contains("Subject: CLOCKT;QUB\r\n"));
    // The clock transactions built for the note, not the received one linked to it.
    EXPECT_EQ(mails[1].tekst.count("LIN+++2731:VBN'"), 2);
    EXPECT_FALSE(mails[1].tekst.contains("ONTVANGEN"));

    EXPECT_EQ(v.f.tekst(QStringLiteral("select EMAILADRES from EAB where NUMMER = 1")), QStringLiteral("edi.naaldwijk@veiling.nl"));
    EXPECT_EQ(v.f.getal(QStringLiteral("select APERAK_STATUS from EAB where NUMMER = 1")), -1);
    const int ekt = v.f.getal(QStringLiteral("select NUMMER from EKT where EAB = 1 and MAIL_ID = 'QX' and VOLGNUMMER = 1"));
    EXPECT_GT(ekt, 0);
    EXPECT_EQ(v.f.getal(QStringLiteral("select EKT from EAB where NUMMER = 1")), ekt);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where NUMMER = 1 and VERZONDEN is not null")), 1);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where NUMMER = 2 and VERZONDEN is null")), 1);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where NUMMER = %1 and VERZONDEN is not null").arg(ekt)), 2);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where NUMMER = 11 and VERZONDEN is null")), 1);
    // Note 2 was not sent, so no clock transactions were built for it.
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where EAB = 2")), 0);
    const QString ektMap = v.map.filePath(QStringLiteral("Verzonden/EKT"));
    EXPECT_EQ(QDir(ektMap).entryList(QDir::Files).size(), 1);
    // The row names the sent file: its full path, or its name when the path is longer than the column.
    const QString verzondenEKT = QDir(ektMap).filePath(QDir(ektMap).entryList(QDir::Files).value(0));
    const QString bestand = v.f.tekst(QStringLiteral("select BESTAND from EKT where NUMMER = %1 and VOLGNUMMER = 1").arg(ekt));
    EXPECT_TRUE(bestand == verzondenEKT || bestand == QFileInfo(verzondenEKT).fileName()) << bestand.toStdString();
    EXPECT_TRUE(QDir(v.map.filePath(QStringLiteral("Verzonden/Niet verzonden/EKT"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QDir(v.map.filePath(QStringLiteral("Verzonden/EAB"))).entryList(QDir::Files).size(), 1);
}

// A stored note and clock-transaction message reach their files in the
// single-byte character set their writer produced: "ó" is one byte.
TEST(BerichtenVerzenden, TheFilesHoldTheMessagesInTheWritersCharacterSet)
{
    Verzendfixture v;
    SmtpServer server;
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });
    const QString tekst = QStringLiteral("UNB+UNOA:2'\r\nFTX+AAI+++R\u00f3de tulp'\r\n");
    const QByteArray bytes = "UNB+UNOA:2'\r\nFTX+AAI+++R\xf3" "de tulp'\r\n";
    v.f.sql(QStringLiteral("update EAB set BERICHT = '%1' where NUMMER = 1").arg(QString(tekst).replace(u'\'', QStringLiteral("''"))));
    v.f.eab.overzicht().FilterEABOverzicht(11, QDate::currentDate());
    verzend(verzenden, false);
    const auto inhoud = [&v](const char *map) {
        const QDir dir(v.map.filePath(QString::fromLatin1(map)));
        const QStringList namen = dir.entryList(QDir::Files);
        EXPECT_EQ(namen.size(), 1) << map;
        QFile f(dir.filePath(namen.value(0)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(inhoud("Verzonden/EAB"), bytes);

    QDir(v.map.filePath(QStringLiteral("Verzonden/EKT"))).removeRecursively(); // the run's own file
    v.f.sql(QStringLiteral("update EKT set BERICHT = '%1' where EAB = 1 and MAIL_ID = 'QX' and VOLGNUMMER = 1")
                .arg(QString(tekst).replace(u'\'', QStringLiteral("''"))));
    ASSERT_TRUE(verzenden.VerstuurEKT(1).gelukt);
    EXPECT_EQ(inhoud("Verzonden/EKT"), bytes);
}

// A note stored by an earlier version with a letter that Latin-1 lacks goes
// out with that letter folded: no "?" takes the terminator after it away.
TEST(BerichtenVerzenden, AStoredNoteWithALetterOutsideLatin1KeepsItsSegments)
{
    Verzendfixture v;
    SmtpServer server;
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });
    const QString tekst = QStringLiteral("UNB+UNOA:2'\r\nCTA+IC+:PAWE\u0141'\r\nFTX+AAI+++TULP'\r\n");
    v.f.sql(QStringLiteral("update EAB set BERICHT = '%1' where NUMMER = 1").arg(QString(tekst).replace(u'\'', QStringLiteral("''"))));
    v.f.eab.overzicht().FilterEABOverzicht(11, QDate::currentDate());
    verzend(verzenden, false);
    const QDir dir(v.map.filePath(QStringLiteral("Verzonden/EAB")));
    const QStringList namen = dir.entryList(QDir::Files);
    ASSERT_EQ(namen.size(), 1);
    QFile f(dir.filePath(namen.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("UNB+UNOA:2'\r\nCTA+IC+:PAWEL'\r\nFTX+AAI+++TULP'\r\n"));
}

// A note whose mail fails stays waiting, and its buyer's clock transactions
// are not sent ahead of it.
TEST(BerichtenVerzenden, AFailedMailLeavesTheNoteAndItsClockTransactionsWaiting)
{
    for (const bool serverDraait : {false, true}) {
        Verzendfixture v;
        SmtpServer server(SmtpServer::Soort::StartTlsMetLogin);
        core::MailInstellingen m = v.instellingen(server);
        if (serverDraait) {
            m.smtpTls = true;
            m.caBestand = server.certificaat();
            m.authenticeren = true;
            m.smtpGebruiker = server.gebruiker();
            m.smtpWachtwoord = QStringLiteral("verkeerd");
        } else {
            m.smtpPoort = testsupport::poortZonderServer();
        }
        deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, m, [] { return kNu; });

        const deliverynotes::Verzonden verzonden = verzend(verzenden, true);

        EXPECT_EQ(verzonden.eabs, 0) << serverDraait;
        EXPECT_EQ(verzonden.ekts, 0);
        // The run says that nothing went and why: the server's own reason.
        ASSERT_EQ(v.dialogs.texts().size(), 1) << serverDraait;
        const QString samenvatting = v.dialogs.texts().constFirst();
        EXPECT_TRUE(samenvatting.startsWith(QStringLiteral("Er zijn geen EAB's verzonden. Controleer de gegevens\n"
                                                           "EAB 1 niet verzonden: Versturen via 127.0.0.1 mislukt: ")))
            << samenvatting.toStdString();
        // A refused login in the server's words.
        EXPECT_EQ(samenvatting.contains(QStringLiteral("(535 ")), serverDraait) << samenvatting.toStdString();
        EXPECT_TRUE(server.mails().isEmpty());
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where VERZONDEN is null and EKT is null")), 2);
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where VERZONDEN is null")), 1);
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where MAIL_ID = 'QX'")), 0);
        // The note is offered again by the next run.
        v.f.eab.overzicht().FilterEABOverzicht(11, QDate::currentDate());
        ASSERT_TRUE(v.f.eab.overzicht().cdsEABInfo->locate(QStringLiteral("NUMMER"), 1));
        EXPECT_EQ(v.f.eab.overzicht().cdsEABInfo->fieldByName(QStringLiteral("Status")).asInteger(), 2);
    }
}

// After the mail went, a mark the database refuses is rolled back and the
// message is reported not sent with the reason; a mark stopped as an action
// (a stop asked for meanwhile) is rolled back too and ends the action rather
// than passing for a reason in the report.
TEST(BerichtenVerzenden, ARefusedOrStoppedMarkKeepsNothingMarked)
{
    const struct {
        const char *naam;
        std::function<void()> onderbreek;
        bool gemeld;
    } gevallen[] = {
        {"geweigerd", [] { throw platform::SqlFout(QStringLiteral("de EAB is intussen gewijzigd")); }, true},
        {"gestopt", [] { platform::abortSilently(QStringLiteral("stop gevraagd")); }, false},
    };
    for (const auto &g : gevallen) {
        Verzendfixture v;
        SmtpServer server;
        const deliverynotes::UitgaandBericht bericht{QStringLiteral("EAB 1"), QByteArray("UNB+UNOA:3'\n"),
                                                     v.map.filePath(QStringLiteral("uit/1.eab")), QStringLiteral("edi.naaldwijk@veiling.nl"),
                                                     {}, QStringLiteral("FLOWAV;QUB")};
        std::optional<platform::ItemUitkomst> regel;
        const bool afgemaakt = platform::voerBewaaktUit([&] {
            regel = deliverynotes::VerstuurBericht(v.instellingen(server), bericht, v.f.fx.dm.verbinding(), [&] {
                v.f.sql(QStringLiteral("update EAB set VERZONDEN = current_timestamp where NUMMER = 1"));
                g.onderbreek();
            }, kNu);
        });

        EXPECT_EQ(server.mails().size(), 1) << g.naam;
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where VERZONDEN is not null")), 0) << g.naam;
        EXPECT_EQ(afgemaakt, g.gemeld) << g.naam;
        if (g.gemeld) {
            ASSERT_TRUE(regel) << g.naam;
            EXPECT_FALSE(regel->gelukt);
            EXPECT_EQ(regel->reden, QStringLiteral("gemaild, maar niet als verzonden vastgelegd: de EAB is intussen gewijzigd"));
        } else {
            EXPECT_FALSE(regel) << g.naam;
        }
    }
}

// Another copy makes the note's message again while this copy mails it:
// what went is the text this copy read, the newer text is not marked as sent
// and waits, and the run says so.
TEST(BerichtenVerzenden, AMessageMadeAgainWhileItsMailGoesIsNotMarkedAsSent)
{
    Verzendfixture v;
    SmtpServer server;
    bool opnieuwGemaakt = false;
    // The run reads its clock around the mail; once the attempt is on record
    // the other copy stores its new message, as its print road does.
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [&] {
        if (!opnieuwGemaakt && v.f.getal(QStringLiteral("select count(*) from EAB where NUMMER = 1 and VERZENDPOGING is not null")) == 1) {
            opnieuwGemaakt = true;
            v.f.sql(QStringLiteral("update EAB set BERICHT = 'UNB+NIEUW''\n', WIJZIGVERSIE = coalesce(WIJZIGVERSIE, 0) + 1, "
                                   "GEWIJZIGD_DOOR = 'kweker B (pc-b)' where NUMMER = 1"));
        }
        return kNu;
    });

    const deliverynotes::Verzonden verzonden = verzend(verzenden, true);

    ASSERT_TRUE(opnieuwGemaakt);
    EXPECT_EQ(verzonden.eabs, 0);
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_TRUE(server.mails()[0].tekst.endsWith("\r\n\r\nUNA:+.? '\r\nUNB+UNOA:3'\r\nUNZ+1'\r\n"));
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where NUMMER = 1 and VERZONDEN is null")), 1);
    EXPECT_EQ(v.f.tekst(QStringLiteral("select BERICHT from EAB where NUMMER = 1")), QStringLiteral("UNB+NIEUW'\n"));
    EXPECT_TRUE(v.dialogs.texts().join('|').contains(QStringLiteral("EAB 1 niet verzonden: gemaild, maar niet als verzonden vastgelegd: "
                                                                   "de EAB is tijdens het verzenden gewijzigd")))
        << v.dialogs.texts().join('|').toStdString();
}

// Two notes to two sites: the server refuses the one mailbox and takes the
// other. The summary names both, and only the note that went is marked.
TEST(BerichtenVerzenden, ARefusedRecipientIsNamedWithTheServersReasonAndOnlyWhatWentIsMarked)
{
    Verzendfixture v;
    v.f.alginst(QStringLiteral("EM_BVH_BW"), QStringLiteral("onbekend@veiling.nl"));
    v.f.sql(QStringLiteral("update EAB set EINDVESTIGING = 4 where NUMMER = 1"));
    v.f.sql(QStringLiteral("update KOPERS set EKT_VERSTUREN = 'N'"));
    v.f.eab.overzicht().FilterEABOverzicht(13, QDate::currentDate()); // every period: both notes wait
    SmtpServer server;
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });

    const deliverynotes::Verzonden verzonden = verzend(verzenden, true);

    EXPECT_EQ(verzonden.eabs, 1);
    ASSERT_EQ(v.dialogs.texts().size(), 1);
    const QString samenvatting = v.dialogs.texts().constFirst();
    EXPECT_TRUE(samenvatting.startsWith(QStringLiteral("EAB is verzonden.\nEAB 1 niet verzonden: Versturen via 127.0.0.1 mislukt: ")))
        << samenvatting.toStdString();
    EXPECT_TRUE(samenvatting.contains(QStringLiteral("Mailbox onbekend"))) << samenvatting.toStdString();
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_EQ(server.mails()[0].ontvangers, QStringList{QStringLiteral("edi.naaldwijk@veiling.nl")});
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where NUMMER = 1 and VERZONDEN is null")), 1);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EAB where NUMMER = 2 and VERZONDEN is not null")), 1);
}

// Two notes to two sites. While the run asks about the one whose earlier
// sending was cut short, the grower selects the other in the list and sorts
// the list the other way, then answers "Ja": each note still goes to its own
// site's address, and is recorded with it.
TEST(BerichtenVerzenden, EachNoteGoesToItsOwnAddressWhateverTheListShowsMeanwhile)
{
    Verzendfixture v;
    v.f.alginst(QStringLiteral("EM_BVH_BW"), QStringLiteral("edi.bleiswijk@veiling.nl"));
    v.f.sql(QStringLiteral("update EAB set EINDVESTIGING = 4, VERZENDPOGING = current_timestamp where NUMMER = 1"));
    v.f.sql(QStringLiteral("update KOPERS set EKT_VERSTUREN = 'N'"));
    v.f.eab.overzicht().FilterEABOverzicht(13, QDate::currentDate()); // every period: both notes wait
    platform::Dataset &lijst = *v.f.eab.overzicht().cdsEABInfo;
    v.dialogs.answerYes();
    v.dialogs.whileOpen = [&lijst] {
        lijst.setIndexFieldNames(QStringLiteral("NUMMER"));
        lijst.locate(QStringLiteral("NUMMER"), 2);
    };
    SmtpServer server;
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });

    core::VerzendRonde ronde;
    ronde.metGrower = true;
    const deliverynotes::Verzonden verzonden = verzenden.VerstuurEABs(v.dialogs, ronde);

    ASSERT_TRUE(v.dialogs.texts().value(0).startsWith(QStringLiteral("EAB 1 is mogelijk al bij de veiling")))
        << v.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(verzonden.eabs, 2) << core::NietVerzonden(ronde.verslag).join('|').toStdString();
    QMap<QString, QStringList> ontvangers; // the note's message text, to whom it went
    for (const auto &mail : server.mails())
        ontvangers[mail.tekst.contains("UNB+2'") ? QStringLiteral("EAB 2") : QStringLiteral("EAB 1")] << mail.ontvangers;
    EXPECT_EQ(ontvangers.value(QStringLiteral("EAB 1")), QStringList{QStringLiteral("edi.bleiswijk@veiling.nl")});
    EXPECT_EQ(ontvangers.value(QStringLiteral("EAB 2")), QStringList{QStringLiteral("edi.naaldwijk@veiling.nl")});
    EXPECT_EQ(v.f.tekst(QStringLiteral("select EMAILADRES from EAB where NUMMER = 1")), QStringLiteral("edi.bleiswijk@veiling.nl"));
    EXPECT_EQ(v.f.tekst(QStringLiteral("select EMAILADRES from EAB where NUMMER = 2")), QStringLiteral("edi.naaldwijk@veiling.nl"));
}

// The buyers' clock transactions (EKT) that go with a note: a suite of its
// own, so that CTest runs it beside the sending of the notes.
TEST(BerichtenVerzendenEKT, ABuyerWithoutAUsableAddressGetsNoClockTransactions)
{
    const QString geenAdres = QStringLiteral("EAB is verzonden.\nEKT van EAB 1 niet verzonden: Let op koper heeft geen (EKT) "
                                             "emailadres. Versturen niet mogelijk. ");
    const QString ongeldig = QStringLiteral("Let op : EKT- emailadres van koper is waarschijnlijk niet geldig : ");
    const std::pair<const char *, QStringList> gevallen[] = {
        {"inkoop@koper", {geenAdres}},
        {"inkoop.koper.nl", {ongeldig + QStringLiteral("inkoop.koper.nl"), geenAdres}},
        // A missing address is told once, not also as an invalid one.
        {"",
         {QStringLiteral("EKT versturen is aangevinkt, maar er is geen emailadres opgegeven. Controleer de kopers-gegevens (gegevensbeheer)"),
          geenAdres}},
    };
    for (const auto &[adres, meldingen] : gevallen) {
        Verzendfixture v(QString::fromLatin1(adres));
        SmtpServer server;
        deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });

        verzend(verzenden, false);

        EXPECT_EQ(v.dialogs.texts(), meldingen) << adres;
        EXPECT_EQ(server.mails().size(), 1);
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where VERZONDEN is not null")), 0);
    }
}

// A note whose clock transactions cannot be built (several lots on several
// trolleys) still goes; the grower is told the EKT did not, and why, once:
// in the run's summary.
TEST(BerichtenVerzendenEKT, AnEKTThatCannotBeBuiltIsToldAndTheRunGoesOn)
{
    Verzendfixture v;
    v.f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, AANTALFUSTEN) values (3, 1, 2, 12)"));
    v.f.sql(QStringLiteral("update EAB set AANTALKARREN = 2 where NUMMER = 1"));
    SmtpServer server;
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });

    const deliverynotes::Verzonden verzonden = verzend(verzenden, true);

    EXPECT_EQ(verzonden.eabs, 1);
    EXPECT_EQ(verzonden.ekts, 0);
    EXPECT_EQ(v.dialogs.texts(),
              QStringList{QStringLiteral("EAB is verzonden.\nEKT van EAB 1 niet verzonden: Let op: EKT is níet verzonden (!) Meerdere partijen en meerdere karren : EKT "
                                         "maken is niet mogelijk. Pas de gegevens aan. Maak bv 2 aparte EAB's ")});
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where VERZONDEN is not null")), 0);
}

// The buyer's address changed after the clock transactions were built: when
// the database refuses the new address, the message does not go to the old
// one; the reason is told.
TEST(BerichtenVerzendenEKT, ARefusedNewBuyerAddressSendsNothingToTheOldOne)
{
    Verzendfixture v;
    v.f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, EAB, MAIL_ID, EMAIL, BERICHT) "
                           "values (12, 1, 1, 'QX', 'oud@koper.nl', 'UNB+CLOCKT''\n')"));
    v.f.sql(QStringLiteral("alter table EKT add constraint EKT_ALLEEN_OUD check (EMAIL = 'oud@koper.nl')"));
    SmtpServer server;
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });

    const platform::ItemUitkomst regel = verzenden.VerstuurEKT(1);

    EXPECT_FALSE(regel.gelukt);
    EXPECT_TRUE(regel.reden.startsWith(QStringLiteral("het adres van de koper is niet bij de EKT vastgelegd: "))) << regel.reden.toStdString();
    EXPECT_TRUE(regel.reden.contains(QStringLiteral("EKT_ALLEEN_OUD"))) << regel.reden.toStdString();
    EXPECT_TRUE(server.mails().isEmpty());
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where NUMMER = 12 and VERZONDEN is null")), 1);
}

TEST(BerichtenVerzenden, NothingWaitingIsToldOnlyWhenAsked)
{
    Verzendfixture v;
    v.f.sql(QStringLiteral("update EAB set BERICHT = null"));
    SmtpServer server;
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server));
    verzend(verzenden, false);
    EXPECT_TRUE(v.dialogs.texts().isEmpty());
    verzend(verzenden, true);
    EXPECT_EQ(v.dialogs.texts(), QStringList{QStringLiteral("Er staan geen  EAB's klaar om te verzenden")});
}

// The delivery-note page's "EKT": only for a sent note with a buyer, and
// after asking when the note had its EKT already.
TEST(BerichtenVerzendenEKT, EKTCommandRefusesANoteWithoutBuyerOrNotSent)
{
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
        deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });
        v.dialogs.answerCancel();

        // A refusal stops the command through the guard, which shows it; a
        // cancelled question ends it as not sent.
        bool verstuurd = false;
        platform::voerBewaaktUit([&] { verstuurd = deliverynotes::EKTAanmakenEnVersturen(v.dialogs, verzenden, 1); });
        EXPECT_FALSE(verstuurd) << zet;
        EXPECT_EQ(v.dialogs.texts(), QStringList{melding});
        EXPECT_TRUE(server.mails().isEmpty());
        EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where MAIL_ID = 'QX'")), 0);
    }
}

TEST(BerichtenVerzendenEKT, EKTCommandBuildsAndSendsWhenTheGrowerSaysSo)
{
    Verzendfixture v;
    v.f.sql(QStringLiteral("update EAB set KOPER_NAAM = 'Koper', VERZONDEN = current_timestamp where NUMMER = 1"));
    SmtpServer server;
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });
    const QString nuVerzenden = QStringLiteral("EKT is aangemaakt. nu verzenden ? ");

    v.dialogs.answerNo();
    EXPECT_FALSE(deliverynotes::EKTAanmakenEnVersturen(v.dialogs, verzenden, 1));
    EXPECT_EQ(v.dialogs.texts(), QStringList{nuVerzenden});
    EXPECT_TRUE(server.mails().isEmpty());
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where EAB = 1 and MAIL_ID = 'QX'")), 2);

    v.dialogs.clear();
    v.dialogs.answerYes();
    EXPECT_TRUE(deliverynotes::EKTAanmakenEnVersturen(v.dialogs, verzenden, 1));
    EXPECT_EQ(v.dialogs.texts(), QStringList{nuVerzenden});
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_EQ(server.mails()[0].ontvangers, (QStringList{QStringLiteral("inkoop@koper.nl"), QStringLiteral("kopie@koper.nl")}));
    const int ekt = v.f.getal(QStringLiteral("select NUMMER from EKT where EAB = 1 and MAIL_ID = 'QX' and VOLGNUMMER = 1"));
    EXPECT_EQ(v.f.getal(QStringLiteral("select EKT from EAB where NUMMER = 1")), ekt);

    // Once more: the question first, then a fresh build that goes too.
    v.dialogs.clear();
    v.dialogs.answerYes().answerYes();
    EXPECT_TRUE(deliverynotes::EKTAanmakenEnVersturen(v.dialogs, verzenden, 1));
    EXPECT_EQ(v.dialogs.texts(),
              (QStringList{QStringLiteral("Van deze EAB is al eerder een EKT gemaakt. Nogmaals (opnieuw) aanmaken en versturen ? "),
                           nuVerzenden}));
    EXPECT_EQ(server.mails().size(), 2);
    EXPECT_EQ(v.f.getal(QStringLiteral("select count(*) from EKT where EAB = 1 and MAIL_ID = 'QX'")), 2);
    EXPECT_NE(v.f.getal(QStringLiteral("select EKT from EAB where NUMMER = 1")), ekt);
}

// The page's "EKT" as the window walks it: the logic's steps ask nothing;
// the window asks whether to make the EKT of a note that had one again, and
// whether to send it now, and the road goes on only after "Ja".
TEST(BerichtenVerzendenEKT, DeVragenVanEKTStaanInHetVenster)
{
    using platform::Answer;
    using Kind = testsupport::ScriptedDialogs::Kind;
    const QString opnieuw = QStringLiteral("Van deze EAB is al eerder een EKT gemaakt. Nogmaals (opnieuw) aanmaken en versturen ? ");
    const QString nuVerzenden = QStringLiteral("EKT is aangemaakt. nu verzenden ? ");
    const struct {
        const char *naam;
        bool eerder; // the note's EKT was made and sent before
        std::vector<Answer> antwoorden;
        QStringList gevraagd;
        bool gemaakt; // a fresh EKT is built
        bool gemaild;
    } gevallen[] = {
        {"nieuw, Ja", false, {Answer::Yes}, {nuVerzenden}, true, true},
        {"nieuw, Nee", false, {Answer::No}, {nuVerzenden}, true, false},
        {"eerder, Ja, Ja", true, {Answer::Yes, Answer::Yes}, {opnieuw, nuVerzenden}, true, true},
        {"eerder, Ja, Nee", true, {Answer::Yes, Answer::No}, {opnieuw, nuVerzenden}, true, false},
        {"eerder, Annuleren", true, {Answer::Cancel}, {opnieuw}, false, false},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        Verzendfixture v;
        v.f.sql(QStringLiteral("update EAB set KOPER_NAAM = 'Koper', VERZONDEN = current_timestamp where NUMMER = 1"));
        SmtpServer server;
        deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, v.instellingen(server), [] { return kNu; });
        EXPECT_FALSE(verzenden.EKTEerderGemaakt(1));
        if (g.eerder) {
            verzenden.EKTAanmaken(v.dialogs, 1);
            ASSERT_TRUE(verzenden.EKTVerzendenMetVerslag(v.dialogs, 1));
            EXPECT_TRUE(verzenden.EKTEerderGemaakt(1));
        }
        EXPECT_TRUE(v.dialogs.texts(Kind::Ask).isEmpty()) << v.dialogs.texts().join(u'|').toStdString();
        const QString ektsVoor = QStringLiteral("select NUMMER from EKT where EAB = 1 and MAIL_ID = 'QX' order by NUMMER");
        const QStringList voor = v.f.fx.kolom(ektsVoor);
        const auto mailsVoor = server.mails().size();

        v.dialogs.clear();
        for (const Answer antwoord : g.antwoorden)
            v.dialogs.answer(antwoord);
        EXPECT_EQ(deliverynotes::EKTAanmakenEnVersturen(v.dialogs, verzenden, 1), g.gemaild);
        EXPECT_EQ(v.dialogs.texts(Kind::Ask), g.gevraagd);
        EXPECT_EQ(v.dialogs.remainingAnswers(), 0);
        EXPECT_EQ(v.f.fx.kolom(ektsVoor) != voor, g.gemaakt);
        EXPECT_EQ(server.mails().size() - mailsVoor, qsizetype(g.gemaild ? 1 : 0));
    }
}

namespace {

const QString kPoortOmgeving = QStringLiteral("TULVERMARK_SMTP_POORT");

} // namespace

// The child process of the kill test below: sends note 1 to an address the
// server keeps without ever answering, and waits there until it is killed.
TEST(BerichtenVerzendenKind, SendsUntilItIsKilled)
{
    const int poort = qEnvironmentVariableIntValue(kPoortOmgeving.toLatin1().constData());
    if (poort == 0)
        GTEST_SKIP() << "alleen als kindproces van de afbreektest";
    Verzendfixture v;
    v.f.alginst(QStringLiteral("EM_BVH_NW"), QStringLiteral("traag@veiling.nl"));
    v.f.eab.overzicht().VerversEABInfo();
    testsupport::MeldDatabase(v.f.fx.db.path(), v.map.path());
    core::MailInstellingen m;
    m.vanAdres = QStringLiteral("kweker@tulp.nl");
    m.smtpHost = QStringLiteral("127.0.0.1");
    m.smtpPoort = poort;
    m.tijdslimiet = std::chrono::seconds(600);
    deliverynotes::BerichtenVerzenden verzenden(v.f.fx.dm, v.f.eab, m, [] { return kNu; });
    verzend(verzenden, false);
    ADD_FAILURE() << "de mail kreeg antwoord";
}

// Killed after the mail left and before the program heard it arrived: the
// note is not marked sent, it remembers the attempt, and the next run asks
// the grower instead of mailing it again; an unattended run leaves it
// waiting with the reason. Only "Ja" mails it again.
TEST(BerichtenVerzenden, AKillAfterTheMailLeftAsksBeforeTheNoteGoesAgain)
{
    SmtpServer server;
    QProcessEnvironment omgeving;
    omgeving.insert(kPoortOmgeving, QString::number(server.port()));
    testsupport::Kindproces kind(QStringLiteral("BerichtenVerzendenKind.*"), omgeving);
    ASSERT_TRUE(kind.doodZodra([&] { return !server.mails().isEmpty(); })) << kind.uitvoer().toStdString();
    ASSERT_FALSE(kind.database().isEmpty()) << kind.uitvoer().toStdString();

    testsupport::TestDatabase overgebleven(kind.database());
    testsupport::TestDM fx(overgebleven);
    masterdata::TDM_VBN vbn{fx.dm};
    deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
    const auto getal = [&](const char *sql) { return fx.dm.Get_IntValue(QString::fromLatin1(sql)); };
    EXPECT_EQ(getal("select count(*) from EAB where VERZONDEN is not null"), 0);
    EXPECT_EQ(getal("select count(*) from EAB where NUMMER = 1 and VERZENDPOGING is not null"), 1);

    fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QStringLiteral("EM_BVH_NW")), QStringLiteral("edi.naaldwijk@veiling.nl"), true);
    eab.overzicht().FilterEABOverzicht(11, QDate::currentDate());
    core::MailInstellingen m;
    m.vanAdres = QStringLiteral("kweker@tulp.nl");
    m.smtpHost = QStringLiteral("127.0.0.1");
    m.smtpPoort = server.port();
    m.tijdslimiet = std::chrono::seconds(10);
    deliverynotes::BerichtenVerzenden verzenden(fx.dm, eab, m, [] { return kNu; });

    // Unattended (the mail timer): nobody to ask, nothing mailed.
    core::VerzendRonde onbeheerd;
    verzenden.VerstuurEABs(fx.dialogs, onbeheerd);
    EXPECT_TRUE(fx.dialogs.texts().isEmpty()) << fx.dialogs.texts().join('|').toStdString();
    ASSERT_EQ(onbeheerd.verslag.items().size(), 1);
    EXPECT_TRUE(onbeheerd.verslag.items()[0].reden.startsWith(QStringLiteral("mogelijk al bij de veiling"))) << onbeheerd.verslag.items()[0].reden.toStdString();

    const QString vraag = QStringLiteral("EAB 1 is mogelijk al bij de veiling: het verzenden begon op %1 en is niet afgemaakt (het "
                                         "programma is gestopt).\n\nJa: opnieuw verzenden\nNee: vastleggen als verzonden, zonder opnieuw te "
                                         "mailen\nAnnuleren: laten wachten")
                              .arg(kNu.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
    for (const platform::Answer antwoord : {platform::Answer::Cancel, platform::Answer::Yes}) {
        fx.dialogs.clear();
        fx.dialogs.answer(antwoord);
        core::VerzendRonde ronde;
        ronde.metGrower = true;
        verzenden.VerstuurEABs(fx.dialogs, ronde);
        ASSERT_FALSE(fx.dialogs.texts().isEmpty());
        EXPECT_EQ(fx.dialogs.texts().first(), vraag);
    }
    // One mail of the killed run, one after "Ja"; the EKT follows the note.
    const auto mails = server.mails();
    ASSERT_GE(mails.size(), 2);
    EXPECT_EQ(mails[0].ontvangers, QStringList{QStringLiteral("traag@veiling.nl")});
    EXPECT_EQ(mails[1].ontvangers, QStringList{QStringLiteral("edi.naaldwijk@veiling.nl")});
    EXPECT_EQ(getal("select count(*) from EAB where NUMMER = 1 and VERZONDEN is not null and VERZENDPOGING is null"), 1);
}
