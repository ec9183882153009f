// Sale results from two mails of one day whose messages number alike (each
// interchange numbers its messages 1 and 2; the interchange references
// differ), on a new installation: the grower sets up his mailbox in the
// settings window and fetches each mail with "Verzend/Ontvang". The window
// of what was just read lists that mail's lots; every lot of both mails
// stays, also after a round with nothing new and after the grower reads the
// archive of read messages again with "EDI-Bestanden inlezen".
#include "app/opstart.h"
#include "core/database/dm.h"
#include "core/database/mappen.h"
#include "tests/support/files/nieuweinstallatie.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/windows/bediening.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QByteArray fixture(const char *naam)
{
    QFile f(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/") + QLatin1String(naam));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << naam;
    return f.readAll();
}

// A mail with the interchange as its attachment, as the auction sends it.
QByteArray opbrengstMail(const char *id, const QByteArray &edi)
{
    return QByteArray("From: Veiling <edi@veiling.nl>\r\nTo: kweker@tulp.nl\r\nSubject: PTYVWD\r\n"
                      "Date: Fri, 15 Mar 2024 14:00:00 +0100\r\nMessage-ID: ")
        + id
        + "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"grens\"\r\n\r\n"
          "--grens\r\nContent-Type: text/plain\r\n\r\nZie bijlage\r\n"
          "--grens\r\nContent-Type: application/octet-stream; name=\"ptyvwd.edi\"\r\n"
          "Content-Disposition: attachment; filename=\"ptyvwd.edi\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
        + edi.toBase64() + "\r\n--grens--\r\n";
}

// Every text the visible lists of `venster` show.
QStringList getoond(QDialog &venster)
{
    QStringList cellen;
    for (const QTableView *lijst : venster.findChildren<QTableView *>())
        if (lijst->isVisible())
            for (int rij = 0; rij < lijst->model()->rowCount(); ++rij)
                for (int kolom = 0; kolom < lijst->model()->columnCount(); ++kolom)
                    cellen << lijst->model()->index(rij, kolom).data().toString().trimmed();
    return cellen;
}

} // namespace

TEST(OpbrengstMails, TwoMailsWhoseMessagesNumberAlikeKeepEachOthersLotsThroughTheMailRoundAndAReread)
{
    NieuweInstallatie nieuw;
    nieuw.installeerProgrammabestanden();
    Pop3Server pop3;
    EigenCachemap cache;
    ScriptedDialogs &dialogs = nieuw.dialogs;
    auto programma = app::Opstarten(nieuw.programma.path(), {});
    ASSERT_TRUE(programma) << dialogs.texts().join(u'|').toStdString();
    app::TfrmMain &hoofd = *programma->frmMain;
    const auto opgeslagen = [&] {
        return kolom(programma->dm->sqlConn(),
                     QStringLiteral("select BARCODE || ' ' || AANTAL_FUSTEN || ' ' || TOTAALBEDRAG || ' ' || "
                                    "(select count(*) from PTYVWD_LIN L where L.PTYVWD = P.NUMMER) from PTYVWD P order by BARCODE"));
    };

    // The mailbox in the settings window.
    const auto instellingen = bijVenster(QStringLiteral("Algemene gegevens"), [&](QDialog &v) {
        klik(v, QStringLiteral("Internet instellingen"));
        auto *ophalen = bediening<QGroupBox>(v, QStringLiteral("Instellingen voor ophalen"));
        ASSERT_TRUE(ophalen);
        antwoord(dialogs, QStringLiteral("OK"));
        klik(*ophalen, QStringLiteral("Wijzigen"));
        typ(*ophalen, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
        typ(*ophalen, QStringLiteral("Poort"), QString::number(pop3.port()));
        typ(*ophalen, QStringLiteral("Gebruikersnaam"), pop3.gebruiker());
        typ(*ophalen, QStringLiteral("Wachtwoord"), pop3.wachtwoord());
        auto *ssl = bediening<QCheckBox>(*ophalen, QStringLiteral("Beveiligde verbinding SSL (bv hotmail)"));
        ASSERT_TRUE(ssl);
        if (ssl->isChecked())
            klikOp(ssl, ssl->text());
        klik(v, QStringLiteral("OK"));
        EXPECT_FALSE(v.isVisible()) << dialogs.texts().join(u'|').toStdString();
    });
    menu(hoofd, {QStringLiteral("Gegevensbeheer"), QStringLiteral("Algemene instellingen EAB")});
    ASSERT_TRUE(*instellingen);

    // The morning's mail, then the afternoon's; then a round with nothing new.
    const QStringList alle{QStringLiteral("AAA111C 3 7.5000 1"), QStringLiteral("BBB222C 4 12.0000 1"),
                           QStringLiteral("CCC333C 5 10.0000 1"), QStringLiteral("DDD444C 6 24.0000 1")};
    const struct {
        const char *mail;
        const char *bestand;
        QStringList partijen; // listed in the window of what was just read
        qsizetype opgeslagen; // lots stored after the round
    } rondes[] = {
        {"<ochtend@veiling.nl>", "ptyvwd_ochtend.edi", {QStringLiteral("AAA111C"), QStringLiteral("BBB222C")}, 2},
        {"<middag@veiling.nl>", "ptyvwd_middag.edi", {QStringLiteral("CCC333C"), QStringLiteral("DDD444C")}, 4},
        {nullptr, nullptr, {}, 4},
    };
    for (const auto &ronde : rondes) {
        SCOPED_TRACE(ronde.mail ? ronde.mail : "niets nieuws");
        if (ronde.mail)
            pop3.zetMail(opbrengstMail(ronde.mail, fixture(ronde.bestand)));
        dialogs.clear();
        QStringList lijst;
        const auto venster = bijVenster(QStringLiteral("Ingelezen Opbrengstgegevens"), [&](QDialog &v) { lijst = getoond(v); });
        menu(hoofd, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
        EXPECT_EQ(*venster, ronde.mail != nullptr) << dialogs.texts().join(u'|').toStdString();
        for (const QString &partij : ronde.partijen)
            EXPECT_TRUE(lijst.contains(partij)) << partij.toStdString() << ": " << lijst.join(u'|').toStdString();
        for (const QString &partij : {QStringLiteral("AAA111C"), QStringLiteral("BBB222C"), QStringLiteral("CCC333C"), QStringLiteral("DDD444C")})
            if (!ronde.partijen.contains(partij)) {
                EXPECT_FALSE(lijst.contains(partij)) << partij.toStdString() << " is of another mail";
            }
        EXPECT_FALSE(dialogs.texts().join(u'|').contains(QStringLiteral("heeft al opbrengsten"))) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(opgeslagen(), alle.mid(0, ronde.opgeslagen));
    }

    // The archive of read messages read again by the other road: nothing changes.
    const QString archief = programma->dm->mappen().Get_GelezenMap(core::TBestandsType::btPTYVWD);
    ASSERT_EQ(QDir(archief).entryList(QDir::Files).size(), 2) << archief.toStdString();
    dialogs.clear();
    const auto inlezen = bijVenster(QStringLiteral("Bestanden inlezen"), [&](QDialog &v) {
        typ(v, QStringLiteral("Map"), archief);
        klik(v, QStringLiteral("Hele map inlezen"));
        klik(v, QStringLiteral("Sluiten"));
    });
    menu(hoofd, {QStringLiteral("Gegevensbeheer"), QStringLiteral("Import"), QStringLiteral("EDI-Bestanden inlezen")});
    ASSERT_TRUE(*inlezen);
    EXPECT_FALSE(dialogs.texts().join(u'|').contains(QStringLiteral("heeft al opbrengsten"))) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(opgeslagen(), alle);
    dialogs.setDefaultAnswer(platform::Answer::Yes);
    hoofd.close();
}
