// A file written for someone else on a full disk: the reason names the disk
// and the folder, nothing of it is left, and a file that was there stays as it
// was. And what is written is kept from the other users of the machine.
#include "platform/system/bestandschrijven.h"
#include "platform/system/logging.h"
#include "tests/support/files/volleschijf.h"

#include <QDir>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using platform::GeheelBestand;
using platform::SchrijfGeheel;

TEST(GeheelSchrijven, EenVolleSchijfLaatNietsHalfsAchterEnHetOudeBestandStaan)
{
    testsupport::VolleSchijf schijf;
    if (!schijf.nietBeschikbaar().isEmpty())
        GTEST_SKIP() << schijf.nietBeschikbaar().toStdString();
    const QString map = schijf.map(QStringLiteral("uit"));
    ASSERT_TRUE(QDir().mkpath(map));
    const QString bestaand = map + QStringLiteral("bestaand.edi");
    QFile oud(bestaand);
    ASSERT_TRUE(oud.open(QIODevice::WriteOnly)); // empty: it fits on the full disk
    oud.close();

    // At once, in parts (as a copy is), or as a copy of a file elsewhere.
    enum Hoe { InEenKeer, InDelen, Kopie };
    const struct {
        const char *naam;
        QString pad;
        QByteArray inhoud;
        Hoe hoe;
    } gevallen[] = {
        {"een byte", map + QStringLiteral("klein.edi"), QByteArray("x"), InEenKeer},
        {"een megabyte", map + QStringLiteral("groot.pdf"), QByteArray(1 << 20, 'p'), InEenKeer},
        {"in delen", map + QStringLiteral("kopie.gbk"), QByteArray(300000, 'k'), InDelen},
        {"over een bestaand bestand", bestaand, QByteArray("nieuw"), InEenKeer},
        {"een kopie van een bestand", map + QStringLiteral("QX_VBN.fdb_backup"), QByteArray(300000, 'c'), Kopie},
    };
    QTemporaryDir elders;
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        QString reden;
        if (g.hoe == Kopie) {
            const QString bron = elders.filePath(QStringLiteral("bron"));
            QFile f(bron);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(g.inhoud) == g.inhoud.size());
            f.close();
            reden = platform::KopieerGeheel(bron, g.pad);
        } else if (g.hoe == InDelen) {
            GeheelBestand bestand(g.pad);
            for (qsizetype van = 0; van < g.inhoud.size() && reden.isEmpty(); van += 65536)
                reden = bestand.schrijf(g.inhoud.constData() + van, qMin<qsizetype>(65536, g.inhoud.size() - van));
            if (reden.isEmpty())
                reden = bestand.afronden();
        } else {
            reden = SchrijfGeheel(g.pad, g.inhoud);
        }
        EXPECT_EQ(reden, QStringLiteral("%1 niet geschreven: schijf vol (%2)").arg(g.pad, QDir::cleanPath(map)));
        EXPECT_EQ(QFile::exists(g.pad), g.pad == bestaand);
        EXPECT_EQ(schijf.achtergelaten(), QStringList{QStringLiteral("uit/bestaand.edi (0)")});
    }

    // With room the same write goes through whole.
    schijf.ruimOp();
    EXPECT_EQ(SchrijfGeheel(bestaand, QByteArray("nieuw")), QString());
    QFile nieuw(bestaand);
    ASSERT_TRUE(nieuw.open(QIODevice::ReadOnly));
    EXPECT_EQ(nieuw.readAll(), QByteArray("nieuw"));
}

// What the program writes with the grower's business (a message sent or
// received, an attachment, a report, the log) is the owner's and the
// group's only, also in a session whose umask would let every user read it.
TEST(GeheelSchrijven, WatHetProgrammaSchrijftBlijftBijEigenaarEnGroep)
{
    QTemporaryDir map;
    const struct {
        const char *naam;
        std::function<QString()> schrijf; // the path of the file written
    } schrijvers[] = {
        {"een bericht in een keer",
         [&] {
             const QString pad = map.filePath(QStringLiteral("INVOIC.edi"));
             EXPECT_EQ(SchrijfGeheel(pad, "UNA:+.? '"), QString());
             return pad;
         }},
        {"een kopie in delen",
         [&] {
             const QString pad = map.filePath(QStringLiteral("bijlage.xml"));
             GeheelBestand bestand(pad);
             EXPECT_EQ(bestand.schrijf("<a/>", 4), QString());
             EXPECT_EQ(bestand.afronden(), QString());
             return pad;
         }},
        {"een kopie",
         [&] {
             // The grower's own photo, readable by everyone: the copy is not.
             const QString bron = map.filePath(QStringLiteral("bron.jpg"));
             QFile f(bron);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write("JFIF") == 4);
             f.close();
             const QString pad = map.filePath(QStringLiteral("Fotos/kopie.jpg"));
             EXPECT_TRUE(QDir().mkpath(map.filePath(QStringLiteral("Fotos"))));
             EXPECT_EQ(platform::KopieerGeheel(bron, pad), QString());
             return pad;
         }},
        {"het logboek",
         [&] {
             platform::Log::setFolder(map.filePath(QStringLiteral("Log")));
             platform::Log::error(platform::LogChannel::General, QStringLiteral("nota 12 van Bloemen BV"));
             platform::Log::setFolder({});
             return QDir(map.filePath(QStringLiteral("Log"))).filePath(platform::Log::fileName(QDate::currentDate()));
         }},
    };
    const mode_t oud = ::umask(0);
    for (const auto &s : schrijvers) {
        SCOPED_TRACE(s.naam);
        const QString pad = s.schrijf();
        ASSERT_TRUE(QFileInfo::exists(pad)) << pad.toStdString();
        const QFileDevice::Permissions rechten = QFile::permissions(pad);
        EXPECT_EQ(rechten & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther), QFileDevice::Permissions());
        EXPECT_EQ(rechten & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    }
    ::umask(oud);
}
