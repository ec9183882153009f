// A transfer that fails on the way reaches the grower in Dutch, through
// every road that speaks to a server: SOAP, FTP and mail. libcurl's own
// English words stay in the log. Port 1 on this machine refuses every
// connection.
#include "core/mail/mailtransport.h"
#include "core/net/ftp.h"
#include "core/net/soappost.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

TEST(Transportfout, EenGeweigerdeVerbindingInHetNederlands)
{
    // The mail case needs a file that exists; otherwise it could fail on the attachment instead of
    // on the connection.
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("a.txt"));
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("UNZ+1'\r\n");
    f.close();
    struct Geval {
        const char *naam;
        std::function<QString()> reden;
    };
    // Each road reports its failure in its own way: SOAP in transportfout, FTP in fout, mail by
    // throwing MailFout. The functions bring all three back to one text, so that the same checks
    // fit.
    const Geval gevallen[] = {
        {"SOAP",
         [] {
             return core::SoapPost({QStringLiteral("http://127.0.0.1:1/dienst.asmx"), QStringLiteral("urn:GetImage"), "<Envelope/>", 5}).transportfout;
         }},
        {"FTP",
         [&] {
             core::FtpVerzoek v;
             v.host = QStringLiteral("127.0.0.1");
             v.poort = 1;
             v.bestand = QStringLiteral("b.txt");
             // A name not yet in the folder, since an existing target would be a reason to fail of
             // its own.
             return core::DownloadFtpBestand(v, map.filePath(QStringLiteral("b.txt"))).fout;
         }},
        {"SMTP",
         [&] {
             core::MailInstellingen m;
             m.smtpHost = QStringLiteral("127.0.0.1");
             m.smtpPoort = 1;
             m.tijdslimiet = std::chrono::seconds(5);
             try {
                 core::MailBestandVersturen(m, bestand, QStringLiteral("edi@veiling.nl"), QStringLiteral("CLOCKT;QUB"));
             } catch (const core::MailFout &fout) {
                 return QString::fromUtf8(fout.what());
             }
             // Reached only if sending did not throw; the empty text then fails the check for the
             // Dutch words.
             return QString();
         }},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString reden = g.reden();
        EXPECT_TRUE(reden.contains(QStringLiteral("de server is niet bereikbaar"))) << reden.toStdString();
        // Checked apart from the Dutch words, because a message could hold both; case is ignored
        // so that other capitals don't slip through.
        for (const char *engels : {"Couldn't", "Failed to connect", "Connection refused"})
            EXPECT_FALSE(reden.contains(QLatin1String(engels), Qt::CaseInsensitive)) << reden.toStdString();
    }
}
