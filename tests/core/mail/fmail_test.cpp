// The support-mail window: its log mode, its attachment list and sending a
// remark without files through a real SMTP server on 127.0.0.1.
#include "core/settings/datafolders.h"
#include "core/database/dmalg.h"
#include "core/forms/fmail.h"
#include "platform/actions/dialogs.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/database/testdm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

TEST(SupportMailVenster, LogModeListsTheLogFilesAndUntickingEmptiesTheList)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    QTemporaryDir programma;
    // ProgrammaMap is shared by everything in this process, so its old value is kept here and put
    // back at the end.
    const QString oud = ProgrammaMap;
    ProgrammaMap = metSlash(programma.path());
    QDir().mkpath(programma.filePath(QStringLiteral("Log")));
    // One name has an extension and the other is a bare date. Both must be listed, which makes the
    // count of 2 below.
    for (const char *naam : {"qxA4Log0001.txt", "20261215"}) {
        QFile f(programma.filePath(QStringLiteral("Log/") + QString::fromLatin1(naam)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("log");
    }
    {
        // The window lives in its own block, so it is destroyed before ProgrammaMap changes back.
        TFMail mail({fx.dm, alg, platform::installedDialogs()});
        mail.LogModus();
        EXPECT_EQ(mail.cbEAB->text(), QStringLiteral("Stuur log-bestand mee als bijlage"));
        EXPECT_TRUE(mail.cbEAB->isChecked());
        EXPECT_EQ(mail.lbBestanden->count(), 2);
        EXPECT_EQ(mail.edAantal->text(), QStringLiteral("2"));
        // The test searches again itself after unticking, and that search must empty both the list
        // and the count.
        mail.cbEAB->setChecked(false);
        mail.BijlagenZoeken();
        EXPECT_EQ(mail.lbBestanden->count(), 0);
        EXPECT_EQ(mail.edAantal->text(), QStringLiteral("0"));
    }
    ProgrammaMap = oud;
}

TEST(SupportMailVenster, NoFilesInThePeriodAsksThenSendsThePlainText)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    testsupport::SmtpServer server;
    // The settings point the window at the local test server, on the port it listens on, without
    // login or TLS.
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set SNMTP_HOST = '127.0.0.1', SNMTP_PORT = %1, EM_ADRES = 'kweker@tulp.nl', "
                                 "NAAM = 'Kwekerij de Tulp', AUTHENT = 'N', SMTP_SSL = 'N'")
                      .arg(server.port()));
    // The update goes straight to the database, so the dataset has to be read again before the
    // window uses it.
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    TFMail mail({fx.dm, alg, platform::installedDialogs()});
    mail.edAdres->setText(QStringLiteral("support@leverancier.nl"));
    mail.mmOpmerking->setPlainText(QStringLiteral("De printer doet het niet"));
    // The box is ticked while there is nothing to attach, which is the state that makes
    // VerstuurClick ask first.
    mail.cbEAB->setChecked(true);
    mail.BijlagenZoeken();
    ASSERT_EQ(mail.lbBestanden->count(), 0);

    // Answering no must stop before the server is contacted; the same click with yes then sends
    // exactly one mail.
    fx.dialogs.answerNo();
    mail.VerstuurClick();
    EXPECT_TRUE(server.mails().isEmpty());
    fx.dialogs.answerYes();
    mail.VerstuurClick();
    // The dialogs are collected over both clicks: the question twice, then the confirmation that
    // belongs to the yes.
    EXPECT_EQ(fx.dialogs.texts(),
              (QStringList{QStringLiteral("Er zijn geen verzonden berichten aanwezig voor de aangegeven periode\rWilt u het bericht "
                                          "toch verzenden ?"),
                           QStringLiteral("Er zijn geen verzonden berichten aanwezig voor de aangegeven periode\rWilt u het bericht "
                                          "toch verzenden ?"),
                           QStringLiteral("Uw bericht is verzonden.")}));
    const QList<testsupport::OntvangenMail> mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails.at(0).ontvangers, QStringList{QStringLiteral("support@leverancier.nl")});
    EXPECT_TRUE(mails.at(0).tekst.contains("Kweker    :Kwekerij de Tulp\r\n"));
    EXPECT_TRUE(mails.at(0).tekst.contains("De printer doet het niet\r\n"));
    // Without attachments the body is sent as plain text, not wrapped in parts.
    EXPECT_FALSE(mails.at(0).tekst.contains("multipart"));
}
