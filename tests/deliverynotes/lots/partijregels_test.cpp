// The pure rules of the lot grid: which letter each lot goes on, the price
// rule (cents in the grid, euros stored), the lot checks, the sort-code check
// and which columns a note shows.
#include "deliverynotes/notes/nieuweeab.h"
#include "deliverynotes/printing/partijbrieven.h"
#include "deliverynotes/lots/partijcontrole.h"
#include "deliverynotes/lots/partijkolommen.h"
#include "deliverynotes/lots/sorteerkodecontrole.h"

#include <gtest/gtest.h>

using namespace core;
using namespace deliverynotes;

namespace {

// The lots as "code letter mark" per lot, e.g. "0A 0B 1A*".
QString indeling(const std::vector<bool> &merken, TVeiling veiling, bool gp = false)
{
    // The star is put where nieuweBrief is set, so a break between letters shows in the compared
    // text even when the code stays the same.
    QStringList delen;
    for (const PartijBrief &b : BrievenIndelen(merken, BriefRegelsVan(veiling, gp)))
        delen << QString::number(b.code) + b.volgletter + (b.nieuweBrief ? QStringLiteral("*") : QString());
    return delen.join(QLatin1Char(' '));
}

// Without marks, a break can come only from the auction's own rules. The count must not be
// negative: the cast to size_t would turn -1 into a huge length.
std::vector<bool> geenMerken(int aantal)
{
    return std::vector<bool>(std::size_t(aantal), false);
}

} // namespace

TEST(PartijBrieven, EachAuctionFillsItsLettersAndStartsTheNextOne)
{
    // Five lots fill a letter at FloraHolland, so the sixth becomes 1A*; Aalsmeer fills at four
    // and Ai2 at six. Plantion also breaks after six, but without gp the code stays 0 and the
    // seventh lot is 0G*. Onbepaald shows no break within seven lots.
    const struct {
        TVeiling veiling;
        bool gp;
        int partijen;
        const char *verwacht;
    } gevallen[] = {
        {TVeiling::FloraHolland, false, 7, "0A 0B 0C 0D 0E 1A* 1B"},
        {TVeiling::Aalsmeer, false, 6, "0A 0B 0C 0D 1A* 1B"},
        {TVeiling::Ai2, false, 7, "0A 0B 0C 0D 0E 0F 1A*"},
        // Plantion runs its follow letters on over the letters of one code.
        {TVeiling::Plantion, false, 8, "0A 0B 0C 0D 0E 0F 0G* 0H"},
        {TVeiling::Plantion, true, 7, "0A 0B 0C 0D 0E 0F 1A*"},
        {TVeiling::Onbepaald, false, 7, "0A 0B 0C 0D 0E 0F 0G"},
    };
    // Both Plantion rows print the same auction number on failure; the compared strings tell which
    // of the two it was.
    for (const auto &g : gevallen)
        EXPECT_EQ(indeling(geenMerken(g.partijen), g.veiling, g.gp), QString::fromLatin1(g.verwacht)) << int(g.veiling);
}

TEST(PartijBrieven, PlantionTakesANewCodeOnlyAfterX)
{
    // The letters A to X cover 24 lots, so index 23 is 0X and index 24 has to move to code 1. As
    // 24 is also four full letters of six, that lot carries the star as well.
    const QStringList delen = indeling(geenMerken(26), TVeiling::Plantion).split(QLatin1Char(' '));
    EXPECT_EQ(delen.at(23), QStringLiteral("0X"));
    EXPECT_EQ(delen.at(24), QStringLiteral("1A*"));
    EXPECT_EQ(delen.at(25), QStringLiteral("1B"));
}

TEST(PartijBrieven, AMarkedLotStartsALetterAndTheFirstLotIsNeverMarked)
{
    // The mark on the first lot has no effect: it is already on the first letter. The mark on the
    // third lot breaks long before the five lots of FloraHolland are reached.
    EXPECT_EQ(indeling({true, false, true, false}, TVeiling::FloraHolland), QStringLiteral("0A 0B 1A* 1B"));
    // A mark at Plantion starts a new letter without touching the code, and the follow letter runs
    // on from A to B.
    EXPECT_EQ(indeling({false, true, false}, TVeiling::Plantion), QStringLiteral("0A 0B* 0C"));
    // The lot count of a letter starts again at a mark. Counted from the first lot, four per
    // letter would break at lot 5 instead of lot 6.
    const auto b = BrievenIndelen({false, true, false, false, false, false, false}, BriefRegelsVan(TVeiling::Aalsmeer, false));
    EXPECT_EQ(AantalBrieven(b), 3); // 1, the marked 2, and 6 after the full letter 2-5
    // A note without lots has no letters at all, so the count must not start at one.
    EXPECT_EQ(AantalBrieven({}), 0);
}

TEST(PartijBrieven, FollowLetterAfterXIsA)
{
    EXPECT_EQ(VolgendeVolgletter(QLatin1Char('A')), QLatin1Char('B'));
    EXPECT_EQ(VolgendeVolgletter(QLatin1Char('W')), QLatin1Char('X'));
    EXPECT_EQ(VolgendeVolgletter(QLatin1Char('X')), QLatin1Char('A'));
    // A null character stands for "no letter yet" and gives the first one.
    EXPECT_EQ(VolgendeVolgletter(QChar()), QLatin1Char('A'));
}

TEST(PartijPrijzen, CentsInTheGridEurosInTheLot)
{
    // EXPECT_EQ compares doubles exactly, so the conversion must give the very value of the
    // literal and not one close to it.
    EXPECT_EQ(CentenNaarEuro(12).toDouble(), 0.12);
    // Text typed with a decimal comma is read too, and fractions of a cent are kept: 12,5 cents is
    // 0.125 euro.
    EXPECT_EQ(CentenNaarEuro(QStringLiteral("12,5")).toDouble(), 0.125);
    EXPECT_EQ(EuroNaarCenten(1.5).toDouble(), 150.0);
    EXPECT_EQ(EuroNaarCenten(0.29).toDouble(), 29.0); // not 28.999999999999996
    // An empty price stays null both ways. Turning it into 0 would make a price that was not
    // filled in look like a price of nothing.
    EXPECT_TRUE(CentenNaarEuro(QString()).isNull());
    EXPECT_TRUE(EuroNaarCenten(QVariant()).isNull());

    // A remark counts as a price in euros only when the whole text is a number with a decimal
    // point. The comma that CentenNaarEuro accepts is refused here.
    EXPECT_EQ(OpmerkingAlsCenten(QStringLiteral("0.35")), std::optional<double>(35.0));
    EXPECT_EQ(OpmerkingAlsCenten(QStringLiteral("0,35")), std::nullopt);
    EXPECT_EQ(OpmerkingAlsCenten(QStringLiteral("mooi spul")), std::nullopt);
    EXPECT_EQ(OpmerkingAlsCenten(QString()), std::nullopt);
}

TEST(PartijControle, ErrorsAndWarningsPerLot)
{
    // This lot passes every check, so whatever a case reports comes from the one change it makes.
    // The 3 in regel returns in the messages as "Partij 3".
    PartijregelWaarden goed;
    goed.regel = 3;
    goed.prijs = 12;
    goed.fustcode = QStringLiteral("575");
    goed.aantalFusten = 20;
    goed.fustinhoud = 10;
    goed.productcode = QStringLiteral("1234");
    goed.omschrijving = QStringLiteral("Tulp Strong Gold");
    goed.fotocodes = QStringLiteral("ABC,");

    const struct {
        const char *naam;
        std::function<void(PartijregelWaarden &)> wijzig;
        bool bemiddeld;
        bool klok;
        // The lists are compared in order and to the character, including the closing \r. An empty
        // count or content is an error, while a count or content of 0 gives only a warning.
        QStringList fouten;
        QStringList waarschuwingen;
    } gevallen[] = {
        {"goed", [](PartijregelWaarden &) {}, true, false, {}, {}},
        {"geen prijs", [](PartijregelWaarden &w) { w.prijs.reset(); }, true, false, {QStringLiteral(" - Prijs Partij 3 niet ingevuld\r")}, {}},
        {"prijs in euro's getypt", [](PartijregelWaarden &w) { w.prijs = 0.05; }, true, false,
         {QStringLiteral("De ingevoerde prijs van Partij 3 is kleiner dan 0.1 cent.Geef de prijs op in centen.\r")}, {}},
        {"klokprijs te klein", [](PartijregelWaarden &w) { w.minimumprijs = 0.05; w.biddingprijs = 0; }, false, false,
         {QStringLiteral("MINIMUMPRIJS van Partij 3 is kleiner dan 0.1 cent.Geef de juiste prijs op in centen.\r")}, {}},
        {"nullen", [](PartijregelWaarden &w) { w.aantalFusten = 0; w.fustinhoud = 0; }, false, false, {},
         {QStringLiteral(" - aantal fusten Partij 3 = 0 \r"), QStringLiteral(" - fustinhoud Partij 3 = 0 \r")}},
        {"leeg",
         [](PartijregelWaarden &w) {
             // Clearing a text and resetting an optional both mean "not filled in". Setting the
             // numbers to 0 here would give the warnings of the case above instead of these
             // errors.
             w.fustcode.clear();
             w.aantalFusten.reset();
             w.fustinhoud.reset();
             w.productcode.clear();
             w.omschrijving.clear();
         },
         false, false,
         {QStringLiteral(" - fustcode Partij 3 niet ingevuld\r"), QStringLiteral(" - aantal fusten Partij 3 niet ingevuld\r"),
          QStringLiteral(" - fustinhoud Partij 3 niet ingevuld\r"), QStringLiteral(" - Productcode Partij 3 niet ingevuld\r"),
          QStringLiteral(" - Product van Partij Partij 3 heeft geen omschrijving\r")},
         {}},
        {"klok zonder foto", [](PartijregelWaarden &w) { w.fotocodes.clear(); }, false, true, {},
         {QStringLiteral(" - Geen foto's bij Partij 3. Vanaf 1 januari 2017 worden partijen zonder foto achteraan geveild\r")}},
    };
    for (const auto &g : gevallen) {
        PartijregelWaarden w = goed;
        g.wijzig(w);
        // The check writes into the object it is given, so each case gets a new one and cannot see
        // the messages of the case before.
        Controlemeldingen m;
        PartijregelControleren(w, g.bemiddeld, g.klok, m);
        EXPECT_EQ(m.fouten, g.fouten) << g.naam;
        EXPECT_EQ(m.waarschuwingen, g.waarschuwingen) << g.naam;
    }
}

TEST(SorteerkodeControle, MessagesAndColoursPerRule)
{
    using K = CelKleur;
    using I = TInvoertype;
    const struct {
        const char *code;
        const char *waarde;
        const char *vbn;
        I regel;
        // The outcome holds the message, two cell colours and a flag. The flag is expected only
        // where the required code is right but its value is empty; that row has no message of its
        // own, and the text for it is checked after the loop.
        SorteerkodeUitkomst verwacht;
    } gevallen[] = {
        {"S20", "060", "S20", I::itVerplicht, {}},
        {"S21", "060", "S20", I::itVerplicht, {QStringLiteral(" Regel 2 kenmerk 1 : Afwijkende sorteerkode:  S21 moet S20 zijn.\r"), K::Rood, K::Normaal}},
        {"", "", "S20", I::itVerplicht, {QStringLiteral(" Regel 2 kenmerk 1 : Verplichte sorteerkode S20 ontbreekt \r"), K::Rood, K::Normaal}},
        {"S20", "", "S20", I::itVerplicht, {{}, K::Normaal, K::Normaal, true}},
        {"S21", "060", "S20", I::itAdvies, {QStringLiteral(" Regel 2 kenmerk 1 : Afwijkende sorteerkode (S21), S20 wordt geadviseerd\r"), K::Rood, K::Rood}},
        {"S21", "", "S20", I::itAdvies, {{}, K::Rood, K::Normaal}},
        {"S21", "060", "", I::itOnbepaald, {{}, K::Normaal, K::Geel}},
        {"S21", "", "", I::itOnbepaald, {{}, K::Geel, K::Normaal}},
        {"", "", "", I::itOnbepaald, {}},
        {"S98", "A1", "S20", I::itToegestaan, {}},
    };
    // The 2 and 1 passed first return in the messages as "Regel 2 kenmerk 1".
    for (const auto &g : gevallen)
        EXPECT_EQ(SorteerkodeControleren(2, 1, QString::fromLatin1(g.code), QString::fromLatin1(g.waarde), QString::fromLatin1(g.vbn), g.regel),
                  g.verwacht)
            << g.code << "/" << g.waarde << "/" << g.vbn;
    EXPECT_EQ(VerplichteWaardeOntbreekt(2, 3, QStringLiteral("S20")), QStringLiteral(" Regel 2 kenmerk 3 : S20 is verplicht (waarde ontbreekt) \r"));
}

TEST(PartijKolommen, TheNoteDecidesWhichColumnsShow)
{
    // The switches are filled by position, so a bool inserted in NotaKolomKeuze would shift the
    // later ones without a compile error.
    NotaKolomKeuze klokFH{TVeiling::FloraHolland, true, false, false, false, false};
    NotaKolomKeuze connectPlantion{TVeiling::Plantion, false, true, false, false, false};
    NotaKolomKeuze aalsmeerOrders{TVeiling::Aalsmeer, false, true, true, false, true};
    const struct {
        int kolom;
        bool klokFH, connectPlantion, aalsmeerOrders;
    } gevallen[] = {
        {1, true, true, true},    {19, true, false, false},  {24, false, true, true},  {31, false, false, true},
        {32, false, false, true}, {40, true, false, true},   {43, false, false, true}, {52, true, false, false},
        {45, true, false, true},
    };
    // Each column is asked for three notes, because one column can differ between them: 24 is
    // hidden on the first note only, 43 shows on the third only.
    for (const auto &g : gevallen) {
        EXPECT_EQ(KolomZichtbaar(g.kolom, klokFH), g.klokFH) << g.kolom;
        EXPECT_EQ(KolomZichtbaar(g.kolom, connectPlantion), g.connectPlantion) << g.kolom;
        EXPECT_EQ(KolomZichtbaar(g.kolom, aalsmeerOrders), g.aalsmeerOrders) << g.kolom;
    }
    // The same column has another heading per note. PartijKolomNummer is dereferenced at once, so
    // the number asked must exist in the column list.
    EXPECT_EQ(KolomKop(*PartijKolomNummer(4), aalsmeerOrders), QStringLiteral("Aantal Fusten op kar"));
    EXPECT_EQ(KolomKop(*PartijKolomNummer(4), klokFH), QStringLiteral("Aantal Fusten"));
    EXPECT_EQ(PartijKolomNummer(45)->kop, QStringLiteral("Snijbloem"));
}

TEST(NieuweEAB, DeliveryTimeAndOneLetterPerTrolley)
{
    // For these two message types the time is fixed at 01:30, and the 06:00 passed in is ignored.
    EXPECT_EQ(Aflevertijd(TBerichtType::btConnect, QStringLiteral("06:00")), QTime(1, 30));
    EXPECT_EQ(Aflevertijd(TBerichtType::btStandaardVerkoop, {}), QTime(1, 30));
    EXPECT_EQ(Aflevertijd(TBerichtType::btKlok, QStringLiteral("06:15")), QTime(6, 15));
    EXPECT_EQ(Aflevertijd(TBerichtType::btKlok, QStringLiteral("05:45:00")), QTime(5, 45));
    // Empty or unreadable text gives midnight, a valid time. A default QTime would be invalid and
    // would not equal QTime(0, 0).
    EXPECT_EQ(Aflevertijd(TBerichtType::btKlok, {}), QTime(0, 0));
    EXPECT_EQ(Aflevertijd(TBerichtType::btKlok, QStringLiteral("vroeg")), QTime(0, 0));
    // The kinds are walked by number to prove that just the two named ones refuse a letter per
    // trolley. A kind numbered above 11 would not be reached by this loop.
    for (int soort = 0; soort <= 11; ++soort) {
        const auto t = TAanvoerType(soort);
        EXPECT_EQ(IedereKarEenBrief(t), t != TAanvoerType::atConnect_BDO && t != TAanvoerType::atMonster_BDO) << soort;
    }
}
