// Stored colour values: conversion to and from QColor, system colours from the
// palette, brightness, and the readable text colour on dark and light cells.
#include "core/settings/kleuren.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace core;

// Red sits in the lowest byte, then green, then blue. Orange (255, 128, 0) is therefore 255 + 128
// * 256 = 33023, and navy (0, 0, 128) is 128 * 65536 = 8388608. Swapping red and blue would break
// both.
TEST(Kleuren, OmzettenNaarEnVanQColor)
{
    const struct {
        Kleur kleur;
        QColor qcolor;
    } gevallen[] = {
        {0, QColor(0, 0, 0)},
        {16777215, QColor(255, 255, 255)},
        {33023, QColor(255, 128, 0)},       // orange
        {255, QColor(255, 0, 0)},
        {8388608, QColor(0, 0, 128)},       // navy
        {16763799, QColor(151, 203, 255)},
        {11075539, QColor(211, 255, 168)},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.kleur);
        EXPECT_EQ(KleurNaarQColor(g.kleur), g.qcolor);
        EXPECT_EQ(QColorNaarKleur(g.qcolor), g.kleur);
        EXPECT_EQ(RGBNaarKleur(g.qcolor.red(), g.qcolor.green(), g.qcolor.blue()), g.kleur);
    }
    EXPECT_EQ(QColorNaarKleur(QColor(255, 128, 0, 10)), 33023); // alpha dropped
}

// Brightness is 0.3 * red + 0.5 * green + 0.2 * blue. Orange 33023 gives 76.5 + 64 = 140.5. The
// sums are floating point, hence the small tolerance.
TEST(Kleuren, Helderheid)
{
    const struct {
        Kleur kleur;
        double helderheid;
    } gevallen[] = {
        {KleurZwart, 0.0},
        {KleurWit, 255.0},
        {RGBNaarKleur(255, 0, 0), 76.5},
        {RGBNaarKleur(0, 255, 0), 127.5},
        {RGBNaarKleur(0, 0, 255), 51.0},
        {33023, 140.5},
        {KleurMarineblauw, 25.6},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.kleur);
        EXPECT_NEAR(Helderheid(g.kleur), g.helderheid, 1e-9);
    }
}

// The text turns black from the threshold upwards and white below it. Orange at 140.5 gets black,
// pure red at 76.5 gets white, and lime at 127.5 is just bright enough for black.
TEST(Kleuren, ContrastKleurOpDonkerEnLicht)
{
    const struct {
        const char *naam;
        Kleur achtergrond;
        Kleur tekst;
    } gevallen[] = {
        {"wit", KleurWit, KleurZwart},
        {"marineblauw", KleurMarineblauw, KleurWit},
        {"zwart", KleurZwart, KleurWit},
        {"oranje", 33023, KleurZwart},
        {"rood", 255, KleurWit},
        {"lime", RGBNaarKleur(0, 255, 0), KleurZwart},
        {"groen", RGBNaarKleur(0, 128, 0), KleurWit},
        {"lichtblauw", 16763799, KleurZwart},
        {"grijs 128", RGBNaarKleur(128, 128, 128), KleurZwart},
        {"grijs 124", RGBNaarKleur(124, 124, 124), KleurWit},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(ContrastKleur(g.achtergrond, 125), g.tekst);
        // Without a threshold the outcome must match 125. The cases pin the default down to above
        // 124 (that grey gets white) and at most 127.5 (lime gets black).
        EXPECT_EQ(ContrastKleur(g.achtergrond), g.tekst);
    }
    // "At least the threshold" gives black.
    const Kleur grijs = RGBNaarKleur(90, 140, 200);
    // This colour has brightness 27 + 70 + 40 = 137. Using it as its own threshold tests the exact
    // boundary, and 0.01 more tips it over to white.
    EXPECT_EQ(ContrastKleur(grijs, Helderheid(grijs)), KleurZwart);
    EXPECT_EQ(ContrastKleur(grijs, Helderheid(grijs) + 0.01), KleurWit);
}

TEST(Kleuren, SysteemKleurenUitHetPalet)
{
    // System colours carry 0xFF in the top byte and an index in the low one: -16777211 is
    // 0xFF000005 and -16777192 is 0xFF000018. Ordinary colours such as 33023 have a zero top byte.
    EXPECT_EQ(systeemKleur(SysteemKleur::Venster), Kleur(-16777211));
    EXPECT_EQ(systeemKleur(SysteemKleur::InfoAchtergrond), Kleur(-16777192));
    EXPECT_TRUE(IsSysteemKleur(systeemKleur(SysteemKleur::Knopvlak)));
    EXPECT_FALSE(IsSysteemKleur(33023));
    EXPECT_FALSE(IsSysteemKleur(KleurWit));

    // The palette belongs to the whole application, so the old one is kept and put back at the
    // end. Otherwise later tests would run with these colours.
    const QPalette oud = QGuiApplication::palette();
    QPalette donker = oud;
    donker.setColor(QPalette::Base, QColor(20, 20, 40));
    donker.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    QGuiApplication::setPalette(donker);

    // The stored value stays the same while its colour follows the palette: Venster takes Base and
    // InfoAchtergrond takes ToolTipBase.
    EXPECT_EQ(KleurNaarQColor(systeemKleur(SysteemKleur::Venster)), QColor(20, 20, 40));
    EXPECT_EQ(KleurNaarRGB(systeemKleur(SysteemKleur::InfoAchtergrond)), RGBNaarKleur(255, 255, 225));
    // The contrast is worked out on the palette's colour and not on the stored number: the dark
    // base has brightness 6 + 10 + 8 = 24, so its text is white.
    EXPECT_EQ(ContrastKleur(systeemKleur(SysteemKleur::Venster)), KleurWit);
    EXPECT_EQ(ContrastKleur(systeemKleur(SysteemKleur::InfoAchtergrond)), KleurZwart);
    EXPECT_NEAR(Helderheid(systeemKleur(SysteemKleur::Venster)), 0.3 * 20 + 0.5 * 20 + 0.2 * 40, 1e-9);
    EXPECT_EQ(KleurNaarRGB(Kleur(0xFF000000u | 25u)), KleurZwart); // no such system colour

    QGuiApplication::setPalette(oud);
}

// A top byte other than 0xFF, here 0x1F and 0x02, is dropped and the lower three bytes are the
// colour: 0x02008000 leaves 0x8000, which is green 128.
TEST(Kleuren, AndereBovensteByteTeltNiet)
{
    EXPECT_EQ(KleurNaarRGB(0x1FFFFFFF), KleurWit);
    EXPECT_EQ(KleurNaarRGB(0x02008000), RGBNaarKleur(0, 128, 0));
}
