// The overlays of the new-image dialog: where logos and banners go, and what
// ends up on the picture.
#include "imagebank/images/beeldbewerking.h"

#include <QColor>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace imagebank;

namespace {

QImage vlak(int breedte, int hoogte, const QColor &kleur)
{
    QImage beeld(breedte, hoogte, QImage::Format_RGB32);
    beeld.fill(kleur);
    return beeld;
}

// A logo file of one colour in `map`.
void logo(const QString &map, const QString &naam, int breedte, int hoogte, const QColor &kleur = Qt::red)
{
    ASSERT_TRUE(vlak(breedte, hoogte, kleur).save(QDir(map).filePath(naam), "JPG", 100));
}

bool lijktOp(QRgb pixel, const QColor &kleur)
{
    return qAbs(qRed(pixel) - kleur.red()) < 40 && qAbs(qGreen(pixel) - kleur.green()) < 40 && qAbs(qBlue(pixel) - kleur.blue()) < 40;
}

} // namespace

TEST(BeeldBewerking, RechthoekenVanLogoEnBanner)
{
    struct Geval {
        const char *naam;
        QSize beeld;
        QSize overlay;
        int positie; // 0: the banner
        bool ruim;
        QRect verwacht; // Left, Top, Right, Bottom
    };
    const Geval gevallen[] = {
        // A logo smaller than its box keeps its size.
        {"logo 1", {800, 600}, {100, 50}, 1, false, QRect(QPoint(1, 549), QPoint(101, 599))},
        {"logo 2", {800, 600}, {100, 50}, 2, false, QRect(QPoint(699, 549), QPoint(799, 599))},
        // A wider one is fitted into a quarter of the width.
        {"breed logo", {800, 600}, {480, 120}, 1, false, QRect(QPoint(1, 549), QPoint(201, 599))},
        // The roomier box: 1/3.33 of both sides (240 x 180 here).
        {"ruim logo", {800, 600}, {480, 120}, 2, true, QRect(QPoint(559, 539), QPoint(799, 599))},
        {"banner", {800, 600}, {200, 100}, 0, false, QRect(QPoint(281, 475), QPoint(519, 595))},
        // Wider than half the picture (400 x 100 gives 161-639): the middle
        // half of the bottom fifth.
        {"brede banner", {800, 600}, {400, 100}, 0, false, QRect(QPoint(200, 480), QPoint(600, 600))},
        {"zeer brede banner", {800, 600}, {1000, 100}, 0, false, QRect(QPoint(200, 480), QPoint(600, 600))},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        BeeldBewerking bewerking;
        bewerking.Laden(vlak(g.beeld.width(), g.beeld.height(), Qt::white));
        const QImage overlay = vlak(g.overlay.width(), g.overlay.height(), Qt::red);
        const QRect r = g.positie == 0 ? bewerking.BannerToevoegen(overlay) : bewerking.LogoToevoegen(g.positie, overlay, g.ruim);
        EXPECT_EQ(r, g.verwacht);
        EXPECT_TRUE(bewerking.Bewerkt());
    }
    BeeldBewerking bewerking;
    bewerking.Laden(vlak(800, 600, Qt::white));
    EXPECT_THROW(bewerking.LogoToevoegen(3, vlak(10, 10, Qt::red)), std::invalid_argument);
}

TEST(BeeldBewerking, DeOverlaysStaanOpHetBeeld)
{
    BeeldBewerking bewerking;
    bewerking.Laden(vlak(800, 600, Qt::white));
    bewerking.LogoToevoegen(1, vlak(100, 50, Qt::red));
    bewerking.LogoToevoegen(2, vlak(100, 50, Qt::blue));
    bewerking.BannerToevoegen(vlak(400, 100, Qt::green));
    const QImage &beeld = bewerking.Beeld();
    // Inside each rectangle its colour, just outside the white picture.
    EXPECT_TRUE(lijktOp(beeld.pixel(50, 575), Qt::red));
    EXPECT_TRUE(lijktOp(beeld.pixel(750, 575), Qt::blue));
    EXPECT_TRUE(lijktOp(beeld.pixel(400, 535), Qt::green));
    EXPECT_TRUE(lijktOp(beeld.pixel(50, 540), Qt::white));
    EXPECT_TRUE(lijktOp(beeld.pixel(0, 599), Qt::white));
    EXPECT_TRUE(lijktOp(beeld.pixel(400, 470), Qt::white));
    EXPECT_TRUE(lijktOp(beeld.pixel(150, 535), Qt::white));
    EXPECT_EQ(bewerking.HoogsteLogoTop(), 549);

    // A fresh load has nothing on it.
    bewerking.Laden(vlak(800, 600, Qt::white));
    EXPECT_FALSE(bewerking.Bewerkt());
    EXPECT_EQ(bewerking.HoogsteLogoTop(), 0);
}

TEST(BeeldBewerking, StandaardLogosUitDeProgrammamap)
{
    QTemporaryDir map;
    EXPECT_FALSE(LogosBeschikbaar(map.path()));
    // With "logo07.jpg" and "logo09.jpg" only: position 1 in the box of
    // 1/3.33, position 2 in that of a quarter and a third.
    logo(map.path(), QStringLiteral("LOGO07.JPG"), 480, 120, Qt::red);
    logo(map.path(), QStringLiteral("logo09.jpg"), 480, 120, Qt::blue);
    EXPECT_TRUE(LogosBeschikbaar(map.path()));
    BeeldBewerking bewerking;
    bewerking.Laden(vlak(800, 600, Qt::white));
    EXPECT_TRUE(bewerking.StandaardLogos(map.path()).isEmpty());
    const QImage &beeld = bewerking.Beeld();
    EXPECT_TRUE(lijktOp(beeld.pixel(230, 580), Qt::red));   // 240 wide at position 1
    EXPECT_TRUE(lijktOp(beeld.pixel(250, 580), Qt::white));
    EXPECT_TRUE(lijktOp(beeld.pixel(610, 580), Qt::blue));  // 200 wide at position 2
    EXPECT_TRUE(lijktOp(beeld.pixel(590, 580), Qt::white));

    // "logo01.jpg" goes before the roomier "logo07.jpg"; a banner comes first.
    logo(map.path(), QStringLiteral("Logo1.jpg"), 100, 50, Qt::black);
    logo(map.path(), QStringLiteral("banner.jpg"), 400, 100, Qt::green);
    bewerking.Laden(vlak(800, 600, Qt::white));
    bewerking.StandaardLogos(map.path());
    EXPECT_TRUE(lijktOp(bewerking.Beeld().pixel(50, 575), Qt::black));
    EXPECT_TRUE(lijktOp(bewerking.Beeld().pixel(130, 580), Qt::white));
    EXPECT_TRUE(lijktOp(bewerking.Beeld().pixel(400, 535), Qt::green));

    // A logo that is no picture is named, not drawn.
    QFile kapot(QDir(map.path()).filePath(QStringLiteral("logo2.jpg")));
    ASSERT_TRUE(kapot.open(QIODevice::WriteOnly));
    kapot.write("geen jpeg");
    kapot.close();
    bewerking.Laden(vlak(800, 600, Qt::white));
    EXPECT_EQ(bewerking.StandaardLogos(map.path()), QStringList{kapot.fileName()});
}
