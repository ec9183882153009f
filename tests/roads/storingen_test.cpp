// Failures on the road: a server that refuses says why to the grower, and
// nothing is marked as sent or fetched that was not.
#include "tests/roads/kwekerij.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTableView>

#include <gtest/gtest.h>

TEST(Storingen, ARefusedRecipientIsToldAndTheNoteStaysWaiting)
{
    Kwekerij k;
    Hoofdvenster hoofd;
    int nota = 0;
    k.notaInvoeren(hoofd, nota);
    ASSERT_GT(nota, 0);
    k.alginst(QStringLiteral("EM_BVH_NW"), QStringLiteral("onbekend@veiling.nl"));
    k.eab.FilterEABOverzicht(11, QDate::currentDate());

    hoofd.frm.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();

    const QStringList fouten = k.fx.dialogs.texts().filter(QStringLiteral("niet verzonden: "));
    ASSERT_EQ(fouten.size(), 1) << k.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(fouten.first().contains(QStringLiteral("550"))) << fouten.first().toStdString();
    EXPECT_TRUE(k.smtp.mails().isEmpty());
    EXPECT_EQ(k.getal(QStringLiteral("select count(*) from EAB where NUMMER = %1 and VERZONDEN is null").arg(nota)), 1);
}

TEST(Storingen, ARefusedMailboxLoginIsToldAndNothingIsFetched)
{
    Kwekerij k;
    k.pop3.zetMail(QByteArray("From: Veiling <info@veiling.nl>\r\nTo: kweker@tulp.nl\r\nSubject: Nieuwsbrief\r\n"
                              "Date: Tue, 15 Dec 2026 08:00:00 +0100\r\nMessage-ID: <nb-1@veiling.nl>\r\n\r\nHallo\r\n"));
    k.alginst(QStringLiteral("EM_PASSW"), QStringLiteral("verkeerd"));
    Hoofdvenster hoofd;

    hoofd.frm.MailRonde();

    const QString info = hoofd.frm.findChild<QPlainTextEdit *>(QStringLiteral("memInfo"))->toPlainText();
    // The grower reads that the login failed and the server's reason.
    EXPECT_TRUE(info.contains(QStringLiteral("ERROR: Controleer instellingen."))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Login denied"))) << info.toStdString();
    EXPECT_EQ(hoofd.frm.findChild<QTableView *>(QStringLiteral("dbgPostvakIn"))->model()->rowCount(), 0);
    EXPECT_EQ(k.pop3.aantalMails(), 1);
    EXPECT_FALSE(hoofd.frm.Bezig());
}
