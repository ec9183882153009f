// The main window's mail with the inbox installed as at start-up, against
// real POP3 and SMTP servers on 127.0.0.1: "Verzend/Ontvang" from the toolbar
// and a mail run that reads an order into the Orders page.
#include "app/shell/frmmain.h"

#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/installatie.h"
#include "deliverynotes/modules.h"
#include "messaging/installatie.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "orders/forms/orders/orderpagina.h"
#include "orders/ordermodules.h"
#include "platform/actions/dialogs.h"
#include "tests/support/windows/bediening.h"
#include "tests/messaging/berichtfixture.h"
#include "tests/support/windows/eabpaginafixture.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/database/testdm.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using app::TfrmMain;
using testsupport::Pop3Server;

namespace {

QByteArray fixture(const char *naam)
{
    QFile f(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/") + QLatin1String(naam));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << naam;
    return f.readAll();
}

// Puts a mail of today with its own message id and `bijlage` attached in
// the test mailbox.
void mailInPostvak(Pop3Server &server, const QString &messageId, const QString &onderwerp, const QByteArray &bijlage)
{
    const QString dag = QLocale::c().toString(QDate::currentDate(), QStringLiteral("ddd, dd MMM yyyy"));
    server.zetMail(QStringLiteral("From: Koper <inkoop@koper.nl>\r\nTo: kweker@tulp.nl\r\nSubject: %3\r\n"
                                  "Date: %1 08:00:00 +0100\r\nMessage-ID: %2\r\nMIME-Version: 1.0\r\n"
                                  "Content-Type: Application/EDIFACT; name=bericht.txt\r\n"
                                  "Content-Disposition: attachment; filename=\"bericht.txt\"\r\n\r\n")
                       .arg(dag, messageId, onderwerp)
                       .toUtf8()
                   + bijlage);
}

// Puts a buyer's order (the two-line fixture) in the test mailbox as a mail
// of today with its own message id.
void bestellingInPostvak(Pop3Server &server, const QString &messageId)
{
    mailInPostvak(server, messageId, QStringLiteral("ORDERS;QUB"), fixture("order_tweeregels.edi"));
}

// The main window with the inbox on a database whose mailbox is the test POP3
// server, with the modules the start-up makes; `algemeen` adds settings to
// the same update. A test installs what more it needs and shows the window.
struct Postvakvenster {
    explicit Postvakvenster(const QString &algemeen = {})
        : ingesteld(instellen(algemeen))
    {
        messaging::installeer(frm, {b.fx.dm, alg, platform::installedDialogs(), b.vbn, b.fx.beeldbank, eab});
    }

    Pop3Server server;
    Berichten b;
    const bool ingesteld; // the mailbox is set before the modules are made, as at start-up
    core::TDMAlg alg{b.fx.dm};
    deliverynotes::TDM_EAB eab{b.fx.dm, b.vbn, b.fx.beeldbank, b.fx.dialogs};
    orders::TDM_ORDERS dmOrders{b.fx.dm, b.vbn, b.fx.dialogs};
    orders::TDM_OrderRespons respons{b.fx.dm, b.vbn, dmOrders};
    TfrmMain frm{core::Modules{b.fx.dm, alg, platform::installedDialogs()}};

private:
    bool instellen(const QString &algemeen)
    {
        b.sql(QStringLiteral("update ALGINST set POP3_HOST = '127.0.0.1', POP3_PORT = '%1', EM_ID_HAAL = '%2', EM_PASSW = '%3', "
                             "MAIL_SSL = 'N'%4")
                  .arg(server.port())
                  .arg(server.gebruiker(), server.wachtwoord(), algemeen));
        b.fx.dm.DatasetVerversen(b.fx.dm.cdsAlginst);
        return true;
    }
};

// The titles of the windows that open while it lives; each is closed at once.
class GeopendeVensters {
public:
    GeopendeVensters()
    {
        QObject::connect(&m_wacht, &QTimer::timeout, [this] {
            if (auto *venster = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                m_titels << venster->windowTitle();
                venster->reject();
            }
        });
        m_wacht.start(20);
    }
    const QStringList &titels() const { return m_titels; }

private:
    QTimer m_wacht;
    QStringList m_titels;
};

// A note for Naaldwijk ready to send and the main window with the
// delivery-note page and the inbox, as at start-up, on an installation
// without a mailbox; a test gives it its SMTP server with smtp().
struct Verzendvenster {
    Verzendvenster()
    {
        f.alginst(QStringLiteral("SNMTP_HOST"), QStringLiteral("127.0.0.1"));
        f.alginst(QStringLiteral("AUTHENT"), QStringLiteral("N"));
        f.sql(QStringLiteral("update ALGINST set POP3_HOST = null"));
        f.fx.dm.DatasetVerversen(f.fx.dm.cdsAlginst);
        f.sql(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, BERICHT, EINDVESTIGING, AANVOERTYPE, BERICHTTYPE, TEST, SOORT, "
                             "KWEKERNUMMER) values (1, current_timestamp, 'UNB+1''', 2, '1', '102', 'N', '9', 4711)"));
        f.eab.overzicht().FilterEABOverzicht(11, QDate::currentDate());
        messaging::installeer(frm, f.modules);
        deliverynotes::installeer(frm, f.modules);
        frm.show();
    }
    void smtp(const testsupport::SmtpServer &server) { f.alginst(QStringLiteral("SNMTP_PORT"), QString::number(server.port())); }
    int nietVerzonden() { return f.getal(QStringLiteral("select count(*) from EAB where VERZONDEN is null")); }

    EABPagina f;
    TfrmMain frm{f.modules};
};

} // namespace

// "Verzend/Ontvang" from the toolbar with a password the mail server
// refuses: the note is not passed over in silence; the summary names it with
// the server's reason.
TEST(TfrmMainMail, TheToolbarRunTellsARefusedLogin)
{
    Verzendvenster v;
    testsupport::SmtpServer server(testsupport::SmtpServer::Soort::StartTlsMetLogin);
    v.smtp(server);
    QSettings(v.f.programmamap.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Mail/CaBestand"), server.certificaat());
    v.f.alginst(QStringLiteral("SMTP_SSL"), QStringLiteral("J"));
    v.f.alginst(QStringLiteral("AUTHENT"), QStringLiteral("J"));
    v.f.alginst(QStringLiteral("EM_ID"), server.gebruiker());
    v.f.alginst(QStringLiteral("AUTH_WW"), QStringLiteral("verkeerd"));

    v.frm.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();

    EXPECT_EQ(v.f.fx.dialogs.texts(), QStringList{QStringLiteral("EAB 1 niet verzonden: Versturen via 127.0.0.1 mislukt: aanmelding geweigerd "
                                                                 "(535 5.7.8 Authentication credentials invalid)")});
    EXPECT_TRUE(server.mails().isEmpty());
    EXPECT_EQ(v.nietVerzonden(), 1);
}

// A note whose sending was cut short (the program stopped mid-way) may be at
// the auction already: "Verzend/Ontvang" of the toolbar asks, as the menu's
// "Verzenden" does, and sends it again only on "Ja".
TEST(TfrmMainMail, TheToolbarRunAsksAboutANoteWhoseSendingWasCutShort)
{
    Verzendvenster v;
    testsupport::SmtpServer server;
    v.smtp(server);
    v.f.sql(QStringLiteral("update EAB set VERZENDPOGING = current_timestamp where NUMMER = 1"));
    for (const platform::Answer antwoord : {platform::Answer::Cancel, platform::Answer::Yes}) {
        v.f.fx.dialogs.clear();
        v.f.fx.dialogs.answer(antwoord);
        v.frm.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();
        const QStringList vragen = v.f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Ask);
        ASSERT_EQ(vragen.size(), 1) << v.f.fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(vragen.first().startsWith(QStringLiteral("EAB 1 is mogelijk al bij de veiling"))) << vragen.first().toStdString();
        EXPECT_EQ(server.mails().size(), antwoord == platform::Answer::Yes ? 1 : 0);
        EXPECT_EQ(v.nietVerzonden(), antwoord == platform::Answer::Yes ? 0 : 1);
    }
}

// "Verzend/Ontvang" on an installation without a mailbox: the note goes to
// the SMTP server, and the round that follows does not try to log in to a
// POP3 server that is not set up; the status bar says that the mailbox
// settings are incomplete, not that the login failed.
TEST(TfrmMainMail, WithoutAMailboxTheRoundSendsAndTriesNoLogin)
{
    Verzendvenster v;
    testsupport::SmtpServer server;
    v.smtp(server);

    v.frm.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();

    EXPECT_EQ(server.mails().size(), 1) << v.f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(v.nietVerzonden(), 0);
    EXPECT_EQ(v.frm.findChild<QLabel *>(QStringLiteral("StatusBar1Panel3"))->text(), QStringLiteral("pop-mailinstellingen incompleet"));
    for (const QLabel *paneel : v.frm.statusBar()->findChildren<QLabel *>())
        EXPECT_FALSE(paneel->text().contains(QStringLiteral("inloggen"))) << paneel->text().toStdString();
    EXPECT_TRUE(v.f.fx.dialogs.texts().filter(QStringLiteral("inloggen")).isEmpty()) << v.f.fx.dialogs.texts().join(u'|').toStdString();
}

// A run where everything went clears the count an earlier run left in the
// status bar: the grower is not told of a note that was sent after all.
TEST(TfrmMainMail, ALaterRunThatSendsEverythingClearsTheCountOfUnsentNotes)
{
    Verzendvenster v;
    testsupport::SmtpServer server;
    const auto *status = v.frm.findChild<QLabel *>(QStringLiteral("StatusBar1Panel0"));

    // The mail server's port wrong: the note stays.
    v.f.alginst(QStringLiteral("SNMTP_PORT"), QStringLiteral("1"));
    v.frm.Verzenden(true);
    EXPECT_EQ(status->text(), QStringLiteral("1 bericht(en) niet verzonden"));

    v.f.fx.dialogs.clear();
    v.smtp(server);
    v.frm.Verzenden(true);
    EXPECT_EQ(server.mails().size(), 1) << v.f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(status->text(), QString());
}

// A mail run that reads a new order announces it, so the banner leads to an
// Orders list that shows the order when the grower turns to it.
TEST(TfrmMainMail, ANewOrderAppearsInTheOrdersList)
{
    Postvakvenster v;
    orders::TDM_EKT ekt{v.b.fx.dm, v.b.vbn, v.b.fx.dialogs};
    orders::installeerOrderPagina(v.frm, {v.b.fx.dm, v.alg, platform::installedDialogs(), v.b.vbn, v.b.fx.beeldbank, v.eab, v.dmOrders, v.respons, ekt});
    v.frm.show();
    auto *pagina = v.frm.findChild<orders::TfrmOrderPagina *>();
    ASSERT_TRUE(pagina);
    ASSERT_EQ(pagina->dbgOrderRegelInfo->model()->rowCount(), 0);

    bestellingInPostvak(v.server, QStringLiteral("<order-1@koper.nl>"));

    v.frm.MailRonde();

    ASSERT_GT(v.b.getal(QStringLiteral("select count(*) from ORDERS_ITEMS")), 0);
    auto *banner = v.frm.findChild<QPushButton *>(QStringLiteral("pnlINfo"));
    EXPECT_EQ(banner->text(), QStringLiteral("Er is een nieuwe order \n(klik hier om deze melding te sluiten)"));
    EXPECT_TRUE(banner->isVisible());
    // White on blue as the grower sees it: the background itself is painted, the text on it white.
    const QImage beeld = banner->grab().toImage();
    EXPECT_EQ(beeld.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(beeld.pixelColor(beeld.width() - 3, beeld.height() - 3), QColor(Qt::blue));
    bool witteTekst = false;
    for (int y = 0; y < beeld.height() && !witteTekst; ++y)
        for (int x = 0; x < beeld.width() && !witteTekst; ++x)
            witteTekst = beeld.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(witteTekst);
    testsupport::klik(v.frm, QStringLiteral("Orders"));
    EXPECT_EQ(pagina->dbgOrderRegelInfo->model()->rowCount(), v.b.getal(QStringLiteral("select count(*) from ORDERS_ITEMS")));
}

// An order for another company code than the grower's own. The timer's round
// reads it without asking, keeps his code and says in the information panel
// what it did not ask; "Verzend/Ontvang", which he starts himself, asks him,
// and his Ja takes the code over.
TEST(TfrmMainMail, AQuestionOfTheReaderWaitsOnlyInARoundTheGrowerStarted)
{
    Postvakvenster v(QStringLiteral(", MEER_NAW = 'N', EAN = '8700000000001'"));
    v.frm.show();

    const auto ean = [&] { return v.b.tekst(QStringLiteral("select EAN from ALGINST")).trimmed(); };
    const auto vragen = [&] { return v.b.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Ask); };
    const QString vraag = QStringLiteral("Deze order is gericht aan bedrijfscode 8720015000001.");

    bestellingInPostvak(v.server, QStringLiteral("<order-1@koper.nl>"));
    v.frm.MailRonde();
    EXPECT_TRUE(vragen().isEmpty()) << vragen().join(u'|').toStdString();
    EXPECT_EQ(ean(), QStringLiteral("8700000000001"));
    EXPECT_GT(v.b.getal(QStringLiteral("select count(*) from ORDERS_ITEMS")), 0);
    const QString info = v.frm.findChild<QPlainTextEdit *>(QStringLiteral("memInfo"))->toPlainText();
    EXPECT_TRUE(info.contains(QStringLiteral("Niet gevraagd, want automatisch: ") + vraag)) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("code wijzigen in 8720015000001? → Nee"))) << info.toStdString();

    bestellingInPostvak(v.server, QStringLiteral("<order-2@koper.nl>"));
    v.b.fx.dialogs.answerYes();
    v.frm.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();
    ASSERT_EQ(vragen().size(), 1) << v.b.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(vragen()[0].startsWith(vraag)) << vragen()[0].toStdString();
    EXPECT_EQ(ean(), QStringLiteral("8720015000001"));
}

// A sale result whose reading gives a remark (a packaging level the reader
// does not know), and a rejected delivery note. The timer's round neither
// stops on the remarks' box nor opens the results or acknowledgement window:
// the information panel lists what they would have shown. A round the grower
// starts himself shows the box and the window as ever.
TEST(TfrmMainMail, AnUnattendedRoundOpensNoBoxOrWindowAndListsWhatItWouldHaveShown)
{
    Postvakvenster v;
    v.frm.show();

    QByteArray uitslag = fixture("ptyvwd_fh.edi");
    ASSERT_TRUE(uitslag.contains("PAC+7+2+560'"));
    uitslag.replace("PAC+7+2+560'", "PAC+7+9+560'");
    const QString opmerking = QStringLiteral("Onbekende PackagingLevel :9");
    const QString meldingen = QStringLiteral("Meldingen bij het inlezen van _tmp_qx_");

    {
        mailInPostvak(v.server, QStringLiteral("<uitslag-1@veiling.nl>"), QStringLiteral("PTYVWD"), uitslag);
        mailInPostvak(v.server, QStringLiteral("<aperak-1@veiling.nl>"), QStringLiteral("APERAK"), fixture("aperak_afgekeurd.edi"));
        const GeopendeVensters vensters;
        v.frm.MailRonde();
        EXPECT_TRUE(v.b.fx.dialogs.questions().empty()) << v.b.fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(vensters.titels().isEmpty()) << vensters.titels().join(u'|').toStdString();
    }
    EXPECT_EQ(v.b.getal(QStringLiteral("select count(*) from PTYVWD where BERICHT = 'PV240315A'")), 3);
    const QString info = v.frm.findChild<QPlainTextEdit *>(QStringLiteral("memInfo"))->toPlainText();
    EXPECT_TRUE(info.contains(QStringLiteral("Niet getoond, want automatisch: ") + meldingen)) << info.toStdString();
    EXPECT_TRUE(info.contains(opmerking)) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Niet getoond, want automatisch: de ingelezen opbrengsten van PV240315A")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Niet getoond, want automatisch: de aperak: Bericht met referentie ")))
        << info.toStdString();

    mailInPostvak(v.server, QStringLiteral("<uitslag-2@veiling.nl>"), QStringLiteral("PTYVWD"),
                  QByteArray(uitslag).replace("PV240315A", "PV240315B"));
    const GeopendeVensters vensters;
    v.frm.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();
    const QStringList waarschuwingen = v.b.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning);
    ASSERT_EQ(waarschuwingen.size(), 1) << v.b.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(waarschuwingen[0].startsWith(meldingen)) << waarschuwingen[0].toStdString();
    EXPECT_TRUE(waarschuwingen[0].contains(opmerking)) << waarschuwingen[0].toStdString();
    EXPECT_EQ(vensters.titels(), QStringList{QStringLiteral("Ingelezen Opbrengstgegevens")});
    EXPECT_EQ(v.b.getal(QStringLiteral("select count(*) from PTYVWD where BERICHT = 'PV240315B'")), 3);
}
