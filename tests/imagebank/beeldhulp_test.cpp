// The photo book's picture routines: codes, boxes, shrinking and bytes.
#include "imagebank/images/beeldhulp.h"
#include "platform/actions/actiebewaking.h"
#include "tests/support/database/testdm.h"
#include "tests/support/files/grootstebestand.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace imagebank;

namespace {

// Fills only the number, code and account. The ASSERT needs a void function and leaves only this
// helper when it fails; the calling test runs on.
void beeldMetCode(testsupport::TestDM &fx, int nummer, const QString &code, int account = 1)
{
    QSqlQuery q(fx.dm.sqlConn());
    q.prepare(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, ACCOUNT) values (?, ?, ?)"));
    q.addBindValue(nummer);
    q.addBindValue(code);
    q.addBindValue(account);
    ASSERT_TRUE(q.exec());
}

// A JPEG of noise, which compresses badly: about 3 bytes a pixel at quality 100.
QByteArray ruisJpeg(int breedte, int hoogte)
{
    QImage beeld(breedte, hoogte, QImage::Format_RGB32);
    // The fixed seed gives the same noise on every run, so the file sizes the shrinking test
    // relies on do not vary.
    QRandomGenerator rng(7);
    for (int y = 0; y < hoogte; ++y)
        for (int x = 0; x < breedte; ++x)
            beeld.setPixel(x, y, rng.generate() | 0xff000000);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    beeld.save(&buffer, "JPEG", 100);
    return bytes;
}

} // namespace

TEST(BeeldHulp, NieuwBeeldIDTeltDoorBijBestaandeCodes)
{
    testsupport::TestDM fx;
    const QDate dag(2024, 3, 13);
    // The expected code reads 234567, 4, 13, 03, 01: the last six characters of the product code,
    // the last digit of the year, day, month and a counter.
    EXPECT_EQ(NieuwBeeldID(fx.dm.sqlConn(), QStringLiteral("1234567"), dag), QStringLiteral("2345674130301"));
    EXPECT_EQ(NieuwBeeldID(fx.dm.sqlConn(), QStringLiteral("123"), dag), QStringLiteral("0001234130301"));
    // Blanks are trimmed off the code part; the prefix then takes from "01".
    EXPECT_EQ(NieuwBeeldID(fx.dm.sqlConn(), QStringLiteral("AB   "), dag), QStringLiteral("0AB413030101"));
    // Takes counters 01 to 09 with rows 1 to 9, so the next code must step to 10 without losing
    // the two-digit width.
    for (int n = 1; n <= 9; ++n)
        beeldMetCode(fx, n, QStringLiteral("23456741303%1").arg(n, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(NieuwBeeldID(fx.dm.sqlConn(), QStringLiteral("1234567"), dag), QStringLiteral("2345674130310"));
}

TEST(BeeldHulp, BeeldIDUniekPerAccountZonderHetBeeldZelf)
{
    testsupport::TestDM fx;
    beeldMetCode(fx, 5, QStringLiteral("2345674130301"), 1);
    // Row 5 holds this code in account 1. Passing number 5 leaves the picture itself out of the
    // comparison, and account 2 has no such code, so neither call may object.
    EXPECT_NO_THROW(ControleerBeeldIDUniek(fx.dm.sqlConn(), QStringLiteral("2345674130301"), 1, 5));
    EXPECT_NO_THROW(ControleerBeeldIDUniek(fx.dm.sqlConn(), QStringLiteral("2345674130301"), 2, 0));
    EXPECT_TRUE(fx.dialogs.texts().isEmpty());
    // Number 0 matches no row here, so row 5 now counts as a clash. The check reports it by
    // throwing; run through voerBewaaktUit, that becomes a false result with the message among the
    // dialogs.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { ControleerBeeldIDUniek(fx.dm.sqlConn(), QStringLiteral("2345674130301"), 1, 0); }));
    EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("Deze ID komt al voor in het Tulvermark Fotoboek. ID moet uniek zijn.")});
}

TEST(BeeldHulp, RechthoekenVanLogoEnBanner)
{
    struct Logo {
        int positie;
        QRect verwacht;
    };
    // The picture goes in as height, width, but the logo as width, height. Position 1 starts at x
    // = 1 and position 2 ends at 800 - 1 = 799, so its left side is 799 - 100 = 699; both end at y
    // = 599. The corners are given as points because QRect counts both as inside, which makes its
    // width() 101 here.
    for (const Logo &l : {Logo{1, QRect(QPoint(1, 549), QPoint(101, 599))}, Logo{2, QRect(QPoint(699, 549), QPoint(799, 599))}})
        EXPECT_EQ(LogoRechthoek(600, 800, 100, 50, 240, 180, l.positie), l.verwacht) << l.positie;
    EXPECT_THROW(LogoRechthoek(600, 800, 100, 50, 240, 180, 3), std::invalid_argument);
    // A logo larger than its box is fitted into it, never enlarged.
    EXPECT_EQ(LogoRechthoek(600, 800, 480, 120, 240, 180, 1), QRect(QPoint(1, 539), QPoint(241, 599)));
    // With 0 the banner is 120 high, a fifth of 600, and ends 5 above the bottom edge. At 4:1 that
    // is 480 wide, centred from 160 to 640, less one pixel on either side: 161 to 639.
    EXPECT_EQ(BannerRechthoek(600, 800, 0, 400, 100), QRect(QPoint(161, 475), QPoint(639, 595)));
    // With 50 the height is 50 instead, so the width is 200 less the same two pixels: 301 to 499.
    EXPECT_EQ(BannerRechthoek(600, 800, 50, 400, 100), QRect(QPoint(301, 545), QPoint(499, 595)));
    // The smaller of the two ratios decides, so that both sides fit: 240/300 = 0.8 against 180/200
    // = 0.9 gives 240 x 160. In the next case the height decides, with 180/300 = 0.6.
    EXPECT_EQ(PasInKader(300, 200, 240, 180), QSize(240, 160));
    EXPECT_EQ(PasInKader(200, 300, 240, 180), QSize(120, 180));
    EXPECT_EQ(PasInKader(5, 1, 3, 100), QSize(3, 1)); // 0.6 rounds to 1
}

TEST(BeeldHulp, SoortLetters)
{
    EXPECT_EQ(BeeldSoortLetter(core::TBVBeeldSoort::bvbsSfeerfoto), QStringLiteral("C"));
    EXPECT_EQ(BeeldSoortLetter(core::TBVBeeldSoort::bvbsKweker), QStringLiteral("S"));
    EXPECT_EQ(BeeldSoortLetter(core::TBVBeeldSoort::bvbsOnbekend), QStringLiteral("?"));
}

TEST(BeeldHulp, VerkleinenTotOnderDeUploadgrootte)
{
    QTemporaryDir map;
    const QString groot = map.filePath(QStringLiteral("groot.jpg"));
    BytesNaarBestand(ruisJpeg(1000, 800), groot);
    // An ASSERT, because with a file already under the limit the checks below would say nothing
    // about shrinking.
    ASSERT_GT(QFileInfo(groot).size(), MaxUploadBytes);
    // Works on the file in place: the same path is measured and loaded again afterwards.
    JPEGVerkleinen(groot);
    EXPECT_LE(QFileInfo(groot).size(), MaxUploadBytes);
    const QImage kleiner(groot);
    EXPECT_EQ(kleiner.size(), QSize(500, 400)); // halved once

    const QString klein = map.filePath(QStringLiteral("klein.jpg"));
    const QByteArray kleineBytes = ruisJpeg(100, 80);
    BytesNaarBestand(kleineBytes, klein);
    JPEGVerkleinen(klein);
    // A file within the limit must stay the same byte for byte; saving it as JPEG again would cost
    // quality for nothing.
    EXPECT_EQ(BestandNaarBytes(klein), kleineBytes);

    const QString geenJpeg = map.filePath(QStringLiteral("tekst.jpg"));
    // Exactly MaxUploadBytes long, so the error for an unreadable picture is already required at
    // the limit, not just above it.
    BytesNaarBestand(QByteArray(MaxUploadBytes, 'x'), geenJpeg);
    EXPECT_THROW(JPEGVerkleinen(geenJpeg), BeeldFout);
    // A missing file must throw, as empty bytes could not be told from an empty file.
    EXPECT_THROW(BestandNaarBytes(map.filePath(QStringLiteral("weg.jpg"))), BeeldFout);
}

// Every writer of the grower's photos (a photo received, a photo taken into
// the photo folder, a photo turned or edited, a photo made smaller) keeps it
// from the other users of the machine, whatever the session's umask, and on
// a full disk says "schijf vol" and leaves no half photo.
TEST(BeeldHulp, FotoSchrijversHoudenDeFotoBijEigenaarEnGroepEnMeldenEenVolleSchijf)
{
    QTemporaryDir elders;
    const QByteArray jpeg = ruisJpeg(200, 150);
    // A photo of the grower's own, readable by everyone.
    const QString bron = elders.filePath(QStringLiteral("eigen.jpg"));
    {
        // The inner block closes the file, so its bytes are written out before
        // KopieerNaarVrijeNaam reads it.
        QFile f(bron);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(jpeg) == jpeg.size());
    }
    // Each entry hands back the path it wrote, since KopieerNaarVrijeNaam picks the file name
    // itself. A writer added here gets both the permission check and the full-disk check.
    const struct {
        const char *naam;
        // Writes into `map`; the path written.
        std::function<QString(const QString &map)> schrijf;
    } schrijvers[] = {
        {"ontvangen foto",
         [&](const QString &map) {
             const QString pad = map + QStringLiteral("/ontvangen.jpg");
             BytesNaarBestand(jpeg, pad);
             return pad;
         }},
        {"foto naar de fotomap", [&](const QString &map) { return KopieerNaarVrijeNaam(bron, map); }},
        {"gedraaide of bewerkte foto",
         [&](const QString &map) {
             const QString pad = map + QStringLiteral("/bewerkt.jpg");
             JPEGBewaren(QImage::fromData(jpeg), pad);
             return pad;
         }},
    };
    // With umask 0 the system strips no permission bits, so the writer itself must keep others
    // out. The umask holds for the whole process and is put back after the loop; use EXPECT rather
    // than ASSERT inside it, as an early return would leave 0 for later tests.
    const mode_t oud = ::umask(0);
    for (const auto &s : schrijvers) {
        SCOPED_TRACE(s.naam);
        QTemporaryDir map;
        const QString pad = s.schrijf(map.path());
        const QFileDevice::Permissions rechten = QFile::permissions(pad);
        EXPECT_EQ(rechten & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther), QFileDevice::Permissions());
        // Masked because Qt also reports bits for the current user, which would spoil a plain
        // comparison. Group write and the execute bits of owner and group are left open.
        EXPECT_EQ(rechten & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

        QTemporaryDir vol;
        try {
            // Lives only within the try block, so it is destroyed before the catch body and the
            // directory listing run.
            const testsupport::GrootsteBestand schijf(1000);
            s.schrijf(vol.path());
            ADD_FAILURE() << "a photo on a full disk passed as written";
        } catch (const BeeldFout &fout) {
            // The type alone is not enough: BeeldFout is also thrown for a missing file or an
            // unreadable picture, so the text must name the full disk.
            EXPECT_TRUE(QString::fromUtf8(fout.what()).contains(QStringLiteral("schijf vol"))) << fout.what();
        }
        // Hidden entries are listed too, so a temporary file left under a dot name also fails the
        // test.
        EXPECT_EQ(QDir(vol.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
    ::umask(oud);
}
