// The main window's mail run and inbox page offscreen, against a real POP3
// server on 127.0.0.1.
#include "app/shell/frmmain.h"
#include "messaging/postvak.h"

#include "core/dm.h"
#include "core/datafolders.h"
#include "core/dmalg.h"
#include "deliverynotes/dmeab.h"
#include "deliverynotes/installatie.h"
#include "orders/dmorderrespons.h"
#include "orders/dmorders.h"
#include "orders/forms/orderpagina.h"
#include "tests/messaging/berichtfixture.h"
#include "tests/support/mailservers.h"
#include "tests/support/testdm.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using app::TfrmMain;
using testsupport::Pop3Server;

namespace {

QByteArray nieuwsbrief(const char *id)
{
    return QByteArray("From: Veiling <info@veiling.nl>\r\nTo: kweker@tulp.nl\r\nSubject: Nieuwsbrief\r\n"
                      "Date: Mon, 14 Dec 2026 08:00:00 +0100\r\nMessage-ID: ")
        + id + "\r\n\r\nHallo\r\n";
}

struct Venster {
    explicit Venster(const Pop3Server &server)
    {
        fx.dm.ExecSQL(QStringLiteral("update ALGINST set POP3_HOST = '127.0.0.1', POP3_PORT = '%1', EM_ID_HAAL = '%2', "
                                     "EM_PASSW = '%3', MAIL_SSL = 'N'")
                          .arg(server.port())
                          .arg(server.gebruiker(), server.wachtwoord()));
        fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    }
    // The mailbox refuses the login from now on.
    void weigerAanmelding()
    {
        fx.dm.ExecSQL(QStringLiteral("update ALGINST set EM_PASSW = 'verkeerd'"));
        fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    }
    testsupport::TestDM fx;
    core::TDMAlg alg;
    deliverynotes::TDM_EAB eab;
};

} // namespace

TEST(TfrmMainPostvak, TheMailRunFillsTheInboxAndForcedDeletionsGoAtClosing)
{
    Pop3Server server;
    server.zetMail(nieuwsbrief("<nb-1@veiling.nl>"));
    server.zetMail(nieuwsbrief("<nb-2@veiling.nl>"));
    Venster v(server);
    TfrmMain frm;
    frm.show();

    frm.MailRonde();

    auto *grid = frm.findChild<QTableView *>(QStringLiteral("dbgPostvakIn"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("Nieuwsbrief"));
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), QStringLiteral("Onbekend"));
    EXPECT_TRUE(frm.findChild<QPlainTextEdit *>(QStringLiteral("memInfo"))->toPlainText().endsWith(QStringLiteral("  :mail ophalen")));
    EXPECT_FALSE(frm.Bezig());
    EXPECT_TRUE(frm.MenuActie(QStringLiteral("mail.verwijderen"))->isEnabled());

    // Nothing new: the next tick fetches nothing.
    EXPECT_FALSE(frm.MailControleren(false));
    EXPECT_EQ(frm.findChild<QLabel *>(QStringLiteral("StatusBar1Panel3"))->text(), QStringLiteral("Aantal berichten op server:2   "));

    frm.postvak().ZetForceerActie(0, messaging::faVerwijderen);
    v.fx.dialogs.answerYes();
    EXPECT_TRUE(frm.close());
    EXPECT_EQ(v.fx.dialogs.texts(), QStringList{QStringLiteral("Tulvermark Afsluiten?")});
    EXPECT_EQ(server.aantalMails(), 1);
}

TEST(TfrmMainPostvak, IncompletePop3SettingsStopTheRun)
{
    Pop3Server server;
    Venster v(server);
    v.fx.dm.ExecSQL(QStringLiteral("update ALGINST set POP3_HOST = null"));
    v.fx.dm.DatasetVerversen(v.fx.dm.cdsAlginst);
    TfrmMain frm;
    frm.MailOphalen();
    EXPECT_EQ(frm.findChild<QLabel *>(QStringLiteral("StatusBar1Panel3"))->text(), QStringLiteral("pop-mailinstellingen incompleet"));
    EXPECT_TRUE(frm.findChild<QPlainTextEdit *>(QStringLiteral("memInfo"))->toPlainText().endsWith(
        QStringLiteral("  :FOUT: pop-mailinstellingen incompleet.")));
}

// "Verzend/Ontvang" from the toolbar: a note the server would not take is
// not passed over in silence; the summary names it with the server's reason.
TEST(TfrmMainPostvak, TheToolbarRunTellsARefusedLogin)
{
    Pop3Server pop3;
    testsupport::SmtpServer smtp(testsupport::SmtpServer::Soort::StartTlsMetLogin);
    Venster v(pop3);
    v.fx.dm.ExecSQL(QStringLiteral("update ALGINST set SNMTP_HOST = '127.0.0.1', SNMTP_PORT = '%1', EM_ADRES = 'kweker@tulp.nl', "
                                   "AUTHENT = 'J', EM_ID = '%2', AUTH_WW = 'verkeerd'")
                        .arg(smtp.port())
                        .arg(smtp.gebruiker()));
    v.fx.dm.DatasetVerversen(v.fx.dm.cdsAlginst);
    v.fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, BERICHT, EINDVESTIGING, AANVOERTYPE, BERICHTTYPE, TEST, SOORT) "
                                   "values (1, current_timestamp, 'UNB+1''', 2, '1', '102', 'N', '9')"));
    v.eab.FilterEABOverzicht(11, QDate::currentDate());
    TfrmMain frm;
    deliverynotes::installeer(frm);
    frm.show();

    frm.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();

    const QStringList fouten = v.fx.dialogs.texts().filter(QStringLiteral("EAB 1 niet verzonden: "));
    ASSERT_EQ(fouten.size(), 1) << v.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(smtp.mails().isEmpty());
    EXPECT_EQ(v.fx.dm.Get_IntValue(QStringLiteral("select count(*) from EAB where VERZONDEN is null")), 1);
}

// A mail run that reads a new order refreshes the Orders page, so the banner
// leads to a list that shows the order.
TEST(TfrmMainPostvak, ANewOrderAppearsInTheOrdersList)
{
    Pop3Server server;
    Berichten b;
    b.sql(QStringLiteral("update ALGINST set POP3_HOST = '127.0.0.1', POP3_PORT = '%1', EM_ID_HAAL = '%2', EM_PASSW = '%3', "
                         "MAIL_SSL = 'N'")
              .arg(server.port())
              .arg(server.gebruiker(), server.wachtwoord()));
    b.fx.dm.DatasetVerversen(b.fx.dm.cdsAlginst);
    core::TDMAlg alg;
    deliverynotes::TDM_EAB eab;
    orders::TDM_ORDERS dmOrders;
    orders::TDM_OrderRespons respons;
    TfrmMain frm;
    orders::installeerOrderPagina(frm);
    frm.show();
    auto *pagina = frm.findChild<orders::TfrmOrderPagina *>();
    ASSERT_TRUE(pagina);
    ASSERT_EQ(pagina->dbgOrderRegelInfo->model()->rowCount(), 0);

    QFile order(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/order_tweeregels.edi"));
    ASSERT_TRUE(order.open(QIODevice::ReadOnly));
    const QString dag = QLocale::c().toString(QDate::currentDate(), QStringLiteral("ddd, dd MMM yyyy"));
    server.zetMail(QStringLiteral("From: Koper <inkoop@koper.nl>\r\nTo: kweker@tulp.nl\r\nSubject: ORDERS;QUB\r\n"
                                  "Date: %1 08:00:00 +0100\r\nMessage-ID: <order-1@koper.nl>\r\nMIME-Version: 1.0\r\n"
                                  "Content-Type: Application/EDIFACT; name=order.txt\r\n"
                                  "Content-Disposition: attachment; filename=\"order.txt\"\r\n\r\n")
                       .arg(dag)
                       .toUtf8()
                   + order.readAll());

    frm.MailRonde();

    ASSERT_GT(b.getal(QStringLiteral("select count(*) from ORDERS_ITEMS")), 0);
    EXPECT_EQ(pagina->dbgOrderRegelInfo->model()->rowCount(), b.getal(QStringLiteral("select count(*) from ORDERS_ITEMS")));
}

// "Geselecteerde mail doosturen naar leverancier" to an address the SMTP
// server refuses: the error names the server's reason.
TEST(TfrmMainPostvak, ARefusedForwardTellsTheServersReason)
{
    Pop3Server pop3;
    pop3.zetMail(nieuwsbrief("<nb-1@veiling.nl>"));
    testsupport::SmtpServer smtp;
    Venster v(pop3);
    v.fx.dm.ExecSQL(QStringLiteral("update ALGINST set SNMTP_HOST = '127.0.0.1', SNMTP_PORT = '%1', EM_ADRES = 'kweker@tulp.nl', "
                                   "AUTHENT = 'N'")
                        .arg(smtp.port()));
    v.fx.dm.DatasetVerversen(v.fx.dm.cdsAlginst);
    QTemporaryDir programmamap;
    core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
    struct Terugzetten {
        ~Terugzetten() { core::ProgrammaMap.clear(); }
    } terugzetten;
    QSettings(programmamap.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Mail/LeverancierAdres"), QStringLiteral("onbekend@leverancier.nl"));
    TfrmMain frm;
    frm.show();
    frm.MailRonde();
    auto *grid = frm.findChild<QTableView *>(QStringLiteral("dbgPostvakIn"));
    grid->setCurrentIndex(grid->model()->index(0, 0));

    frm.MenuActie(QStringLiteral("info.doorsturen"))->trigger();

    const QStringList fouten = v.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error);
    ASSERT_EQ(fouten.size(), 1) << v.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(fouten[0].startsWith(QStringLiteral("Fout bij doorsturen van mail: "))) << fouten[0].toStdString();
    EXPECT_TRUE(fouten[0].contains(QStringLiteral("550"))) << fouten[0].toStdString();
    EXPECT_TRUE(v.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Message).isEmpty());
    EXPECT_TRUE(smtp.mails().isEmpty());
}

// "Bericht verwijderen" while the mailbox refuses the login: the rows stay,
// and one dialog names each mail with the server's reason and the failed
// check after it.
TEST(TfrmMainPostvak, ARefusedDeletionIsToldOnceWithTheServersReason)
{
    Pop3Server server;
    server.zetMail(nieuwsbrief("<nb-1@veiling.nl>"));
    server.zetMail(nieuwsbrief("<nb-2@veiling.nl>"));
    Venster v(server);
    TfrmMain frm;
    frm.show();
    frm.MailRonde();
    auto *grid = frm.findChild<QTableView *>(QStringLiteral("dbgPostvakIn"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->selectAll();
    v.weigerAanmelding();
    v.fx.dialogs.answerYes();

    frm.MenuActie(QStringLiteral("mail.verwijderen"))->trigger();

    const QStringList waarschuwingen = v.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning);
    ASSERT_EQ(waarschuwingen.size(), 1) << v.fx.dialogs.texts().join(u'|').toStdString();
    const QString &tekst = waarschuwingen[0];
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("De berichten zijn niet (alle) van de server verwijderd"))) << tekst.toStdString();
    EXPECT_EQ(tekst.count(QStringLiteral("\"Nieuwsbrief\" van ")), 2) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Fout bij inloggen. Controleer Account/Mail instellingen.\n"))) << tekst.toStdString();
    EXPECT_FALSE(tekst.endsWith(QStringLiteral("instellingen.\n"))); // the reason follows
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(server.aantalMails(), 2);
    EXPECT_FALSE(frm.Bezig());
}

// "Berichten verwerken" with a forced deletion the server refuses: the row
// does not say "(verwijderd van server)", the grower hears why, and closing
// tries again.
TEST(TfrmMainPostvak, ARefusedForcedDeletionIsNotReportedAsDone)
{
    Pop3Server server;
    server.zetMail(nieuwsbrief("<nb-1@veiling.nl>"));
    Venster v(server);
    TfrmMain frm;
    frm.show();
    frm.MailRonde();
    frm.postvak().ZetForceerActie(0, messaging::faVerwijderen);
    v.weigerAanmelding();

    frm.findChild<QToolButton *>(QStringLiteral("tbVerwerk"))->click();

    const QStringList waarschuwingen = v.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning);
    ASSERT_EQ(waarschuwingen.size(), 1) << v.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(waarschuwingen[0].startsWith(QStringLiteral("Niet alle mails zijn van de server verwijderd\n\nNiet gelukt:\n\"Nieuwsbrief\" van ")))
        << waarschuwingen[0].toStdString();
    auto *grid = frm.findChild<QTableView *>(QStringLiteral("dbgPostvakIn"));
    EXPECT_TRUE(grid->model()->index(0, 5).data().toString().startsWith(QStringLiteral("Niet verwijderd van server: ")));
    EXPECT_EQ(server.aantalMails(), 1);
    EXPECT_TRUE(frm.postvak().HeeftForceerVerwijderen());
}
