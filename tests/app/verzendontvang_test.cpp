// The main window's mail with the inbox installed as at start-up, against
// real POP3 and SMTP servers on 127.0.0.1: "Verzend/Ontvang" from the toolbar
// and a mail run that reads an order into the Orders page.
#include "app/shell/frmmain.h"

#include "core/dm.h"
#include "core/dmalg.h"
#include "deliverynotes/dmeab.h"
#include "deliverynotes/installatie.h"
#include "messaging/installatie.h"
#include "orders/dmorderrespons.h"
#include "orders/dmorders.h"
#include "orders/forms/orderpagina.h"
#include "tests/messaging/berichtfixture.h"
#include "tests/support/eabpaginafixture.h"
#include "tests/support/mailservers.h"
#include "tests/support/testdm.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

#include <gtest/gtest.h>

using app::TfrmMain;
using testsupport::Pop3Server;

namespace {

struct Venster {
    explicit Venster(const Pop3Server &server)
    {
        fx.dm.ExecSQL(QStringLiteral("update ALGINST set POP3_HOST = '127.0.0.1', POP3_PORT = '%1', EM_ID_HAAL = '%2', "
                                     "EM_PASSW = '%3', MAIL_SSL = 'N'")
                          .arg(server.port())
                          .arg(server.gebruiker(), server.wachtwoord()));
        fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    }
    testsupport::TestDM fx;
    core::TDMAlg alg;
    deliverynotes::TDM_EAB eab;
};

} // namespace

// "Verzend/Ontvang" from the toolbar: a note the server would not take is
// not passed over in silence; the summary names it with the server's reason.
TEST(TfrmMainMail, TheToolbarRunTellsARefusedLogin)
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
    messaging::installeer(frm);
    deliverynotes::installeer(frm);
    frm.show();

    frm.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();

    const QStringList fouten = v.fx.dialogs.texts().filter(QStringLiteral("EAB 1 niet verzonden: "));
    ASSERT_EQ(fouten.size(), 1) << v.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(smtp.mails().isEmpty());
    EXPECT_EQ(v.fx.dm.Get_IntValue(QStringLiteral("select count(*) from EAB where VERZONDEN is null")), 1);
}

// "Verzend/Ontvang" on an installation without a mailbox: the note goes to
// the SMTP server, and the round that follows does not try to log in to a
// POP3 server that is not set up; the status bar says that the mailbox
// settings are incomplete, not that the login failed.
TEST(TfrmMainMail, WithoutAMailboxTheRoundSendsAndTriesNoLogin)
{
    testsupport::SmtpServer smtp;
    EABPagina f;
    f.alginst(QStringLiteral("SNMTP_HOST"), QStringLiteral("127.0.0.1"));
    f.alginst(QStringLiteral("SNMTP_PORT"), QString::number(smtp.port()));
    f.alginst(QStringLiteral("AUTHENT"), QStringLiteral("N"));
    f.sql(QStringLiteral("update ALGINST set POP3_HOST = null"));
    f.fx.dm.DatasetVerversen(f.fx.dm.cdsAlginst);
    f.sql(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, BERICHT, EINDVESTIGING, AANVOERTYPE, BERICHTTYPE, TEST, SOORT, KWEKERNUMMER) "
                         "values (1, current_timestamp, 'UNB+1''', 2, '1', '102', 'N', '9', 4711)"));
    f.eab.FilterEABOverzicht(11, QDate::currentDate());
    TfrmMain frm;
    messaging::installeer(frm);
    deliverynotes::installeer(frm);
    frm.show();

    frm.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();

    EXPECT_EQ(smtp.mails().size(), 1) << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB where VERZONDEN is null")), 0);
    EXPECT_EQ(frm.findChild<QLabel *>(QStringLiteral("StatusBar1Panel3"))->text(), QStringLiteral("pop-mailinstellingen incompleet"));
    for (const QLabel *paneel : frm.statusBar()->findChildren<QLabel *>())
        EXPECT_FALSE(paneel->text().contains(QStringLiteral("inloggen"))) << paneel->text().toStdString();
    EXPECT_TRUE(f.fx.dialogs.texts().filter(QStringLiteral("inloggen")).isEmpty()) << f.fx.dialogs.texts().join(u'|').toStdString();
}

// A run where everything went clears the count an earlier run left in the
// status bar: the grower is not told of a note that was sent after all.
TEST(TfrmMainMail, ALaterRunThatSendsEverythingClearsTheCountOfUnsentNotes)
{
    testsupport::SmtpServer smtp;
    EABPagina f;
    f.alginst(QStringLiteral("SNMTP_HOST"), QStringLiteral("127.0.0.1"));
    f.alginst(QStringLiteral("AUTHENT"), QStringLiteral("N"));
    f.alginst(QStringLiteral("EM_BVH_NW"), QStringLiteral("edi.naaldwijk@veiling.nl"));
    f.sql(QStringLiteral("update ALGINST set POP3_HOST = null"));
    f.sql(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, BERICHT, EINDVESTIGING, AANVOERTYPE, BERICHTTYPE, TEST, SOORT, KWEKERNUMMER) "
                         "values (1, current_timestamp, 'UNB+1''', 2, '1', '102', 'N', '9', 4711)"));
    f.eab.FilterEABOverzicht(11, QDate::currentDate());
    TfrmMain frm;
    messaging::installeer(frm);
    deliverynotes::installeer(frm);
    frm.show();
    const auto *status = frm.findChild<QLabel *>(QStringLiteral("StatusBar1Panel0"));

    // The mail server's port wrong: the note stays.
    f.alginst(QStringLiteral("SNMTP_PORT"), QStringLiteral("1"));
    frm.Verzenden(true);
    EXPECT_EQ(status->text(), QStringLiteral("1 bericht(en) niet verzonden"));

    f.fx.dialogs.clear();
    f.alginst(QStringLiteral("SNMTP_PORT"), QString::number(smtp.port()));
    frm.Verzenden(true);
    EXPECT_EQ(smtp.mails().size(), 1) << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(status->text(), QString());
}

// A mail run that reads a new order refreshes the Orders page, so the banner
// leads to a list that shows the order.
TEST(TfrmMainMail, ANewOrderAppearsInTheOrdersList)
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
    messaging::installeer(frm);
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
    const auto *banner = frm.findChild<QPushButton *>(QStringLiteral("pnlINfo"));
    EXPECT_EQ(banner->text(), QStringLiteral("Er is een nieuwe order \n(klik hier om deze melding te sluiten)"));
    EXPECT_TRUE(banner->isVisible());
}
