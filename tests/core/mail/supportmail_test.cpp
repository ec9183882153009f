// The support mail: its text, its attachments of a period, and sending it to
// a real SMTP server on 127.0.0.1.
#include "core/mail/supportmail.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace core;

namespace {

// The rule expected both directly above and directly below the grower's message. The text is
// compared line by line and exactly, so the length of 44 dashes counts.
const QString kStreep(44, QLatin1Char('-'));

// Fixes every field except the grower numbers, so the cases differ in those alone. The values go
// in by position: swapping two of them still compiles, but puts a number behind the wrong label in
// the text.
SupportAfzender afzender(QList<EigenKwekernummer> nummers)
{
    return {QStringLiteral("Kwekerij de Tulp"), QStringLiteral("0252-123456"), QStringLiteral("06-12345678"),
            QStringLiteral("0252-654321"), std::move(nummers), QStringLiteral("5.2.0.191")};
}

// Returns the full path, which the tests use as the expected attachment or as the file to send.
// The file is closed, and so fully written, when f goes out of scope. A failed open is recorded
// with EXPECT, because ASSERT cannot be used in a function that returns a value.
QString schrijf(const QString &map, const QString &naam, const QByteArray &inhoud)
{
    QDir().mkpath(map);
    const QString pad = QDir(map).filePath(naam);
    QFile f(pad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
    return pad;
}

} // namespace

TEST(SupportMail, TextNamesTheGrowerNumbers)
{
    struct Geval {
        QList<EigenKwekernummer> nummers;
        QStringList regels;
    };
    // Without a number the label still appears, with nothing behind it. One number stands alone,
    // without its auction. From two on, each number gets its own line, with the plural label and
    // the auction in brackets.
    const QList<Geval> gevallen{
        {{}, {QStringLiteral("Kwekernummer :")}},
        {{{QStringLiteral("1234"), TVeiling::FloraHolland}}, {QStringLiteral("Kwekernummer :1234")}},
        {{{QStringLiteral("1234"), TVeiling::FloraHolland}, {QStringLiteral("77"), TVeiling::Plantion}},
         {QStringLiteral("Kwekernummers :1234 (FloraHolland)"), QStringLiteral("Kwekernummers :77 (Plantion)")}},
    };
    for (const Geval &geval : gevallen) {
        const QStringList verwacht = QStringList{QStringLiteral("BERICHT UIT TULVERMARK"),
                                                 QStringLiteral("Kweker    :Kwekerij de Tulp")}
                                     + geval.regels
                                     + QStringList{QStringLiteral("Telefoon 1:0252-123456"),
                                                   QStringLiteral("Telefoon 2:06-12345678"),
                                                   QStringLiteral("Fax       :0252-654321"),
                                                   QStringLiteral("QX Versie :5.2.0.191"), kStreep,
                                                   QStringLiteral("De printer doet het niet"), kStreep};
        EXPECT_EQ(SupportBerichtTekst(afzender(geval.nummers), {QStringLiteral("De printer doet het niet")}), verwacht);
    }
}

TEST(SupportMail, AttachmentsComeFromTheChosenFoldersOfThePeriodInOrder)
{
    QTemporaryDir basis;
    const SupportBijlageMappen mappen{basis.filePath(QStringLiteral("eab")), basis.filePath(QStringLiteral("orders")),
                                      basis.filePath(QStringLiteral("rsp"))};
    const QString eab = schrijf(mappen.verzondenEAB, QStringLiteral("151226.1.txt"), "UNB");
    const QString order = schrijf(mappen.gelezenOrders, QStringLiteral("order.edi"), "UNB");
    const QString rsp = schrijf(mappen.orderResponses, QStringLiteral("QX_RSP_1.edi"), "UNB");
    // Read after the files are written: in a run across midnight they are then a day old at most,
    // still well inside the thirty days.
    const QDate vandaag = QDate::currentDate();
    testsupport::ScriptedDialogs::install();

    EXPECT_EQ(SupportBijlagen(mappen, {true, true, true}, vandaag.addDays(-30), vandaag), (QStringList{eab, order, rsp}));
    // The three switches follow the order of the folders in mappen, so only the second one on
    // gives only the order file.
    EXPECT_EQ(SupportBijlagen(mappen, {false, true, false}, vandaag.addDays(-30), vandaag), QStringList{order});
    // Empty braces switch no folder on, so a valid period with files in it still gives nothing.
    EXPECT_TRUE(SupportBijlagen(mappen, {}, vandaag.addDays(-30), vandaag).isEmpty());
    // "Vanaf" after "Tot en met": nothing.
    EXPECT_TRUE(SupportBijlagen(mappen, {true, true, true}, vandaag.addDays(1), vandaag).isEmpty());
}

TEST(SupportMail, SentWithAndWithoutAttachmentsThroughARealServer)
{
    testsupport::SmtpServer server;
    MailInstellingen m;
    m.vanAdres = QStringLiteral("kweker@tulp.nl");
    m.smtpHost = QStringLiteral("127.0.0.1");
    m.smtpPoort = server.port();
    // Bounds the wait: a server that stops answering ends the test with an error instead of
    // hanging it.
    m.tijdslimiet = std::chrono::seconds(10);
    // A fixed moment with a fixed offset of 3600 seconds, one hour ahead of UTC, keeps the mail
    // independent of the clock and time zone of the machine.
    const QDateTime moment(QDate(2026, 12, 15), QTime(6, 0), QTimeZone(3600));
    const QStringList regels{QStringLiteral("BERICHT UIT TULVERMARK"), QStringLiteral("Kweker    :Kwekerij de Tulp")};

    QTemporaryDir map;
    const QStringList bestanden{schrijf(map.path(), QStringLiteral("a.txt"), "EERSTE"),
                                schrijf(map.path(), QStringLiteral("b.txt"), "TWEEDE"),
                                schrijf(map.path(), QStringLiteral("c.txt"), "DERDE")};
    VerstuurSupportMail(m, QStringLiteral("support@leverancier.nl"), regels, bestanden, moment);
    VerstuurSupportMail(m, QStringLiteral("support@leverancier.nl"), regels, {}, moment);

    const QList<testsupport::OntvangenMail> mails = server.mails();
    // An ASSERT, because at(0) and at(1) below may not be called on a shorter list.
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails.at(0).ontvangers, QStringList{QStringLiteral("support@leverancier.nl")});
    const QByteArray met = mails.at(0).tekst;
    EXPECT_TRUE(met.contains("Subject: Tulvermark bericht\r\n"));
    EXPECT_TRUE(met.contains("Content-Type: multipart/mixed;"));
    const qsizetype alternatief = met.indexOf("Content-Type: multipart/alternative;");
    const qsizetype tekst = met.indexOf("BERICHT UIT TULVERMARK");
    // Attachments are looked for in their base64 form: "EERSTE" travels as "RUVSU1RF". The text
    // above is searched for as it is, so it has to be readable in the raw mail.
    const qsizetype a = met.indexOf(QByteArray("EERSTE").toBase64());
    const qsizetype b = met.indexOf(QByteArray("TWEEDE").toBase64());
    const qsizetype c = met.indexOf(QByteArray("DERDE").toBase64());
    // indexOf gives -1 for a part that is not there. Because every position must be greater than
    // the one before it, this single chain proves both the order and the presence of all five
    // parts.
    EXPECT_TRUE(alternatief > 0 && alternatief < tekst && tekst < a && a < b && b < c) << met.toStdString();
    // Each attachment by its file name only; the local folders stay on this PC.
    for (const char *naam : {"a.txt", "b.txt", "c.txt"})
        EXPECT_TRUE(met.contains(QByteArray("filename=\"") + naam + '"')) << naam;
    EXPECT_FALSE(met.contains(map.path().toUtf8())) << met.toStdString();

    const QByteArray zonder = mails.at(1).tekst;
    EXPECT_TRUE(zonder.contains("Content-Type: text/plain; charset=UTF-8"));
    // With no attachments the mail is one plain text part, without any multipart wrapping around
    // it.
    EXPECT_FALSE(zonder.contains("multipart"));
    // The line must end in CRLF, as SMTP requires, and keep its run of spaces, which lines up the
    // colons.
    EXPECT_TRUE(zonder.contains("Kweker    :Kwekerij de Tulp\r\n"));
}
