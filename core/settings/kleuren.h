#pragma once
// Colours as forms and settings store them: a Windows colour value, the whole
// number 0x00BBGGRR written in decimal (33023 is orange: red 255, green 128,
// blue 0). A value whose top byte is 0xFF names a system colour (window
// background, tooltip background, ...) by its index in the low byte; it is
// resolved against the application's palette. The values stay this way in the
// program's interfaces; KleurNaarQColor gives the QColor for drawing.
#include <QColor>

namespace core {

using Kleur = qint32;

inline constexpr Kleur KleurZwart = 0x000000;
inline constexpr Kleur KleurWit = 0xFFFFFF;
inline constexpr Kleur KleurMarineblauw = 0x800000; // red 0, green 0, blue 128

// The threshold every grid passes to ContrastKleur.
inline constexpr double ContrastDrempel = 125.0;

// The system colours by their index in a stored value.
enum class SysteemKleur : quint8 {
    Schuifbalk = 0,
    Bureaublad = 1,
    ActieveTitel = 2,
    InactieveTitel = 3,
    Menu = 4,
    Venster = 5, // window background
    Vensterkader = 6,
    MenuTekst = 7,
    VensterTekst = 8,
    TitelTekst = 9,
    ActieveRand = 10,
    InactieveRand = 11,
    Werkruimte = 12,
    Selectie = 13,
    SelectieTekst = 14,
    Knopvlak = 15,
    KnopSchaduw = 16,
    GrijzeTekst = 17,
    KnopTekst = 18,
    InactieveTitelTekst = 19,
    KnopLicht = 20,
    DonkereSchaduw = 21,
    Licht = 22,
    InfoTekst = 23,
    InfoAchtergrond = 24, // tooltip background
    Koppeling = 26,
    ActieveTitelVerloop = 27,
    InactieveTitelVerloop = 28,
    MenuSelectie = 29,
    Menubalk = 30,
};

// The stored value of a system colour (0xFF000000 + index; negative as a Kleur).
constexpr Kleur systeemKleur(SysteemKleur kleur)
{
    return Kleur(0xFF000000u | quint32(kleur));
}

constexpr bool IsSysteemKleur(Kleur kleur)
{
    return (quint32(kleur) >> 24) == 0xFF;
}

// From and to red, green and blue (0 to 255 each).
constexpr Kleur RGBNaarKleur(int rood, int groen, int blauw)
{
    return Kleur((rood & 0xFF) | (groen & 0xFF) << 8 | (blauw & 0xFF) << 16);
}

// A system colour resolved to the palette's current colour (an unknown index
// gives black); any other value keeps its low three bytes.
Kleur KleurNaarRGB(Kleur kleur);

QColor KleurNaarQColor(Kleur kleur);
// Alpha is dropped.
Kleur QColorNaarKleur(const QColor &kleur);

// 0.3 x red + 0.5 x green + 0.2 x blue: 0 (black) to 255 (white).
double Helderheid(Kleur kleur);

// A readable text colour on the background: black when its Helderheid is at
// least the threshold, else white.
Kleur ContrastKleur(Kleur achtergrond, double drempel = ContrastDrempel);

} // namespace core
