// The distribution rules of trolleys and letters, as tables of cases.
#include "core/helpers/utype.h"
#include "deliverynotes/trolleys/karlimieten.h"
#include "deliverynotes/trolleys/karverdeling.h"

#include <gtest/gtest.h>

using namespace deliverynotes;
using core::TAG_BDO_MP_MK;
using core::TAG_DEELKAR;
using core::TAG_ENKELE_KAR;
using core::TAG_GP_EERSTE_KAR;
using core::TAG_GP_RESTKAR;
using core::TAG_GP_VOLGKAR;
using core::TAG_MONSTERPARTIJ_EERSTE_KAR;
using core::TAG_MONSTERPARTIJ_VOLGKAR;
using core::TAG_VOLGPARTIJ_EERSTE_KAR;
using core::TAG_VOLGPARTIJ_VOLGKAR;

// Each trolley gets the whole quotient and the remainder goes out one unit at a time from the
// first trolley on: 10 over 3 is 3 each with 1 left, so 4, 3, 3. With fewer units than trolleys
// the last ones stay at 0 but keep their entry (2 over 3 is 1, 1, 0). Zero trolleys must give an
// empty list instead of a division by zero.
TEST(Karverdeling, EenhedenGaanEenVoorEenOverDeKarren)
{
    const struct {
        int eenheden, karren;
        std::vector<int> verwacht;
    } gevallen[] = {
        {10, 3, {4, 3, 3}}, {9, 3, {3, 3, 3}}, {2, 3, {1, 1, 0}}, {0, 2, {0, 0}}, {5, 0, {}}, {45, 1, {45}},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(VerdeelEenheden(g.eenheden, g.karren), g.verwacht) << g.eenheden << " over " << g.karren;
}

TEST(Karverdeling, FustenOverVolleKarrenRestkarEnMonsterkarren)
{
    // karren includes the rest trolley but not the sample trolleys: 3 with a rest of 5 is two full
    // ones and the rest. Without a number per trolley the total is spread evenly, so 10 becomes 4,
    // 3, 3. The last case first takes 2 x 3 off 27 and spreads the 21 left as 11 and 10.
    const struct {
        KarTelling telling;
        int fustentotaal;
        std::vector<int> verwacht;
    } gevallen[] = {
        // 45 containers at 20 a trolley: two full trolleys and a rest trolley of 5.
        {{.karren = 3, .fustenPerKar = 20, .restEenheden = 5}, 45, {20, 20, 5}},
        // Two densities: 50 a trolley and a rest trolley of 12.
        {{.karren = 4, .fustenPerKar = 50, .restEenheden = 12}, 162, {50, 50, 50, 12}},
        // Only rest shelves make a rest trolley too: it carries no containers.
        {{.karren = 3, .fustenPerKar = 10, .restLegborden = 4}, 20, {10, 10, 0}},
        {{.karren = 3}, 10, {4, 3, 3}},
        // Two sample trolleys of 3 first, then the rest over the two others.
        {{.monsterkarren = 2, .karren = 2, .monsterFustenPerKar = 3}, 27, {3, 3, 11, 10}},
    };
    for (const auto &g : gevallen) {
        EXPECT_EQ(FustenVerdelen(g.telling, g.fustentotaal), g.verwacht) << g.fustentotaal;
    }
    // The way back from trolleys to a total: one of the three is the rest trolley, so 2 x 20 + 5 =
    // 45, the total the first case above started from.
    EXPECT_EQ(FustentotaalVanKarren({.karren = 3, .fustenPerKar = 20, .restEenheden = 5}), 45);
    // From the lot rows: their sum, or for one lot on several trolleys (and GP) row 1 per full trolley.
    EXPECT_EQ(FustentotaalVanPartijen(false, {.karren = 1}, {12, 30}), 42);
    // Two lot rows keep their sum, also on three trolleys; only a single row is multiplied by the
    // trolleys.
    EXPECT_EQ(FustentotaalVanPartijen(false, {.karren = 3}, {12, 30}), 42);
    // The single row's 20 counts per full trolley and the rest is added: 2 x 20 + 5 = 45.
    EXPECT_EQ(FustentotaalVanPartijen(false, {.karren = 3, .restEenheden = 5}, {20}), 45);
    // For GP the sample trolley comes on top with its own number: 1 x 4 + 2 x 20 = 44.
    EXPECT_EQ(FustentotaalVanPartijen(true, {.monsterkarren = 1, .karren = 2, .monsterFustenPerKar = 4}, {20}), 44);
    // Without lot rows there is no row 1 to read, and the total must be 0.
    EXPECT_EQ(FustentotaalVanPartijen(true, {.karren = 2}, {}), 0);
    EXPECT_EQ(FustentotaalVanKarren({.monsterkarren = 2, .karren = 2, .fustenPerKar = 20, .monsterFustenPerKar = 3}), 46);
}

TEST(Karverdeling, TagsVanDeKarkolommen)
{
    // On one trolley the number of lot rows decides between a single and a part trolley, unless
    // grotePartij is set. On several, the first and the following trolleys differ, and the last
    // becomes a rest trolley only when there is a rest. Sample trolleys have their own first and
    // following tag, after which the ordinary trolleys start with a first tag again.
    const struct {
        KarTelling telling;
        KarKolomKeuze keuze;
        std::vector<int> verwacht;
    } gevallen[] = {
        {{.karren = 1}, {.partijregels = 1}, {TAG_ENKELE_KAR}},
        {{.karren = 1}, {.partijregels = 3}, {TAG_DEELKAR}},
        {{.karren = 1}, {.grotePartij = true, .partijregels = 1}, {TAG_GP_EERSTE_KAR}},
        {{.karren = 3, .restEenheden = 5}, {.partijregels = 1}, {TAG_GP_EERSTE_KAR, TAG_GP_VOLGKAR, TAG_GP_RESTKAR}},
        {{.karren = 3}, {.partijregels = 1}, {TAG_GP_EERSTE_KAR, TAG_GP_VOLGKAR, TAG_GP_VOLGKAR}},
        {{.karren = 2}, {.partijregels = 1, .bdo = true, .bdoEenBrief = true}, {TAG_BDO_MP_MK, TAG_BDO_MP_MK}},
        {{.karren = 2}, {.partijregels = 2, .bdo = true}, {TAG_BDO_MP_MK, TAG_BDO_MP_MK}},
        // A stored note is loaded: several lot rows alone make no BDO trolleys.
        {{.karren = 2}, {.partijregels = 2, .bdo = true, .uitAantallen = false}, {TAG_GP_EERSTE_KAR, TAG_GP_VOLGKAR}},
        {{.monsterkarren = 2, .karren = 2}, {.partijregels = 1},
         {TAG_MONSTERPARTIJ_EERSTE_KAR, TAG_MONSTERPARTIJ_VOLGKAR, TAG_VOLGPARTIJ_EERSTE_KAR, TAG_VOLGPARTIJ_VOLGKAR}},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(KarTags(g.telling, g.keuze), g.verwacht);
    EXPECT_EQ(KarSoortVanTag(TAG_GP_RESTKAR), QChar(u'r'));
    // A tag without a kind gives a visible question mark, not an empty character.
    EXPECT_EQ(KarSoortVanTag(99), QChar(u'?'));
}

TEST(Karverdeling, PlatenNaarDeKarren)
{
    const KarTelling gp{.karren = 3, .legbordenPerKar = 8, .restEenheden = 5, .restLegborden = 2};
    // One lot row: shelves per trolley decide, the rest trolley takes its own.
    PlatenVerdeling p = PlatenVerdelen(gp, 0, 0, Wijziging::Aantallen, true);
    // The two full trolleys take 8 shelves each and the rest trolley its own 2, not 8.
    EXPECT_EQ(p.platen, (std::vector<int>{8, 8, 2}));
    EXPECT_EQ(p.totaalLegborden, 18);
    // The two totals differ on purpose of this check: totaalLegborden is what stands on the
    // trolleys (8 + 8 + 2), while aantalPlaten equals 3 x 8, with the rest trolley counted as a
    // full one.
    EXPECT_EQ(p.aantalPlaten, 24);
    // Several lot rows: the total shelves are spread as they are.
    p = PlatenVerdelen({.karren = 3}, 10, 0, Wijziging::Aantallen, false);
    EXPECT_EQ(p.platen, (std::vector<int>{4, 3, 3}));
    EXPECT_EQ(p.aantalPlaten, 10);
    // Sample trolleys get the sample plates; the note counts both.
    p = PlatenVerdelen({.monsterkarren = 1, .karren = 2, .monsterLegbordenPerKar = 3}, 10, 0, Wijziging::BDOVerrekening, false);
    // The 10 shelves go over the two ordinary trolleys only; the sample trolley's 3 are not taken
    // from them, which makes the note's count 3 + 10 = 13.
    EXPECT_EQ(p.platen, (std::vector<int>{3, 5, 5}));
    EXPECT_EQ(p.aantalPlaten, 13);
}

TEST(Karverdeling, TeVerrekenenPlaten)
{
    // Plates are settled from the first trolley on, up to what each carries: 50 over three times
    // 20 is 20, 20, 10. What does not fit is put on the first settling trolley: 70 against 40
    // leaves an overschot of 30, so that trolley shows 20 + 30 = 50, while geplaatst stays at 40.
    // A trolley that settles nothing holds no value, which is not the same as 0.
    const struct {
        std::vector<int> platen;
        int monsterkarren, karren, teVerrekenen;
        std::vector<bool> rij5;
        std::vector<std::optional<int>> rij6;
        int overschot, geplaatst;
    } gevallen[] = {
        {{20, 20, 20}, 0, 3, 50, {true, true, true}, {20, 20, 10}, 0, 50},
        {{20, 20}, 0, 2, 70, {true, true}, {50, 20}, 30, 40},
        {{20, 20, 20}, 0, 1, 20, {true, false, false}, {20, std::nullopt, std::nullopt}, 0, 20},
        // The sample trolley is counted in the position, but settles nothing.
        {{4, 20, 20}, 1, 2, 70, {false, true, false}, {std::nullopt, 50, 20}, 30, 40},
    };
    for (const auto &g : gevallen) {
        const Verrekening v = VerrekeningVerdelen(g.platen, g.monsterkarren, true, g.karren, g.teVerrekenen);
        EXPECT_EQ(v.teVerrekenen, g.rij5) << g.teVerrekenen;
        EXPECT_EQ(v.platen, g.rij6) << g.teVerrekenen;
        EXPECT_EQ(v.overschot, g.overschot);
        EXPECT_EQ(v.geplaatst, g.geplaatst);
    }
    // With the settling switched off no trolley gets a number, although 40 plates are asked for.
    const Verrekening niet = VerrekeningVerdelen({20, 20}, 0, false, 2, 40);
    EXPECT_EQ(niet.platen, (std::vector<std::optional<int>>{std::nullopt, std::nullopt}));
    // Counting back takes the ticked trolleys and adds the filled numbers, 5 + 7 = 12; an empty
    // entry adds nothing.
    const VerrekeningTotalen t = VerrekeningTellen({true, false, true}, {5, std::nullopt, 7});
    EXPECT_EQ(t.karren, 2);
    EXPECT_EQ(t.platen, 12);
}

namespace {

// Plain numbering handed to the functions under test, so that the expected codes can be worked out
// by hand. The second argument is ignored. Text that is not a number counts as 0 in toInt and
// would come out as "1", so a "[ - ]" must not be passed in here.
QString plusEen(const QString &code, int)
{
    return QString::number(code.toInt() + 1);
}

} // namespace

TEST(Karverdeling, BarcodesVanDeKarren)
{
    // The counter is raised before it is returned, so the first value drawn is 41 and gives 90041.
    // All cases share it and it is not reset: a new case that draws from it changes the codes
    // expected of the cases after it.
    int teller = 40;
    const auto volgendeTeller = [&teller] { return ++teller; };
    // A "[ - ]" stands for a trolley without a letter of its own, so the list keeps one entry per
    // trolley. The collective letter uses up a number between the sample trolleys and the others:
    // 100 for the sample trolley, 101 for the collective letter, then 102 and 103.
    const struct {
        KarTelling telling;
        KarBarcodeKeuze keuze;
        QStringList codes;
        QString verzamelbrief;
    } gevallen[] = {
        {{.karren = 3}, {.eersteCode = QStringLiteral("100")}, {"100", "101", "102"}, {}},
        {{.karren = 3}, {.eersteCode = QStringLiteral("100"), .iedereKarEenBrief = false}, {"100", "[ - ]", "[ - ]"}, {}},
        // BDO at Plantion without A4: 90000 + the interchange counter.
        {{.karren = 3}, {.eersteCode = QStringLiteral("100"), .iedereKarEenBrief = false, .bdoVbaOfPlantion = true},
         {"100", "90041", "90042"}, {}},
        {{.karren = 2}, {.eersteCode = QStringLiteral("100"), .iedereKarEenBrief = false, .bdoVbaOfPlantion = true, .a4 = true},
         {"100", "101"}, {}},
        // Aalsmeer with one sample trolley: the collective letter follows it, the trolleys follow that.
        {{.monsterkarren = 1, .karren = 2}, {.eersteCode = QStringLiteral("100"), .vbaMonsterkar = true},
         {"100", "102", "103"}, QStringLiteral("101")},
        // With two sample trolleys the collective letter follows the last of them.
        {{.monsterkarren = 2, .karren = 1}, {.eersteCode = QStringLiteral("100"), .vbaMonsterkar = true},
         {"100", "101", "103"}, QStringLiteral("102")},
        {{}, {.eersteCode = QStringLiteral("100")}, {}, {}},
    };
    for (const auto &g : gevallen) {
        const KarBarcodes b = KarBarcodesBepalen(g.telling, g.keuze, plusEen, volgendeTeller);
        EXPECT_EQ(b.codes, g.codes);
        EXPECT_EQ(b.verzamelbrief, g.verzamelbrief);
    }
}

TEST(Karverdeling, EersteEnLaatsteBarcodeVanDeNota)
{
    // Without A4 and without a letter per trolley the lots' last code, 101, wins over the
    // trolleys. Otherwise the last trolley's code counts, unless there is only one trolley. In the
    // final case the last trolley has just a placeholder, and the expected 102 is in neither list,
    // so it has to come from the numbering function.
    const QStringList partijen{"100", "100", "101"};
    const struct {
        QStringList karren;
        bool a4, iedereKar;
        QString laatste;
    } gevallen[] = {
        {{"100"}, false, true, "101"},
        {{"100", "200", "300"}, false, true, "300"},
        {{"100", "[ - ]", "[ - ]"}, false, false, "101"},
        {{"100", "90041", "90042"}, true, false, "90042"},
        {{"100", "[ - ]", "[ - ]"}, true, false, "102"},
    };
    for (const auto &g : gevallen) {
        const EersteLaatsteBarcode b = EersteEnLaatsteBarcode(partijen, g.karren, g.a4, g.iedereKar, plusEen);
        EXPECT_EQ(b.eerste, QStringLiteral("100"));
        EXPECT_EQ(b.laatste, g.laatste) << g.karren.join(',').toStdString();
    }
}

namespace {

// The values of a letter that the cases compare. kolom is the index of its trolley, counted from
// 0, and partijen holds the numbers of the lots on it.
struct Brief {
    QString barcode;
    int soort, kolom;
    std::vector<int> partijen;
};

// Keeps the order of the letters, because vergelijk compares them position by position.
std::vector<Brief> brievenVan(const BrievenIndeling &indeling)
{
    std::vector<Brief> uit;
    for (const BriefRegel &b : indeling.brieven)
        uit.push_back({b.barcode, b.soort, b.kolom, b.partijen});
    return uit;
}

// The size check has to come first and be an ASSERT, since the loop indexes both lists. It leaves
// only this function, not the calling test, which goes on with its next case.
void vergelijk(const std::vector<Brief> &gekregen, const std::vector<Brief> &verwacht)
{
    ASSERT_EQ(gekregen.size(), verwacht.size());
    for (std::size_t i = 0; i < verwacht.size(); ++i) {
        EXPECT_EQ(gekregen[i].barcode, verwacht[i].barcode) << i;
        EXPECT_EQ(gekregen[i].soort, verwacht[i].soort) << i;
        EXPECT_EQ(gekregen[i].kolom, verwacht[i].kolom) << i;
        EXPECT_EQ(gekregen[i].partijen, verwacht[i].partijen) << i;
    }
}

KarKolom kar(char16_t soort, const char *barcode)
{
    KarKolom k;
    k.soort = QChar(soort);
    k.barcode = QString::fromLatin1(barcode);
    return k;
}

} // namespace

TEST(Karverdeling, EenKarMetDrieRegelsOpTweeBrieven)
{
    // Lots 1 and 2 have the same code and share one letter, also though lot 2 is flagged false;
    // the new code of lot 3 opens a second letter. Both sit on column 0, with kind 10 for the
    // first letter and 11 for the next.
    const BrievenIndeling b = BrievenVanKarren({kar(u'D', "100")}, {{1, "100", true}, {2, "100", false}, {3, "101", true}},
                                               {.eersteVolgnummer = 4});
    // Stops the test here if there is no trolley, before karren[0] is read.
    ASSERT_EQ(b.karren.size(), 1u);
    EXPECT_EQ(b.karren[0].volgnummer, 4);
    vergelijk(brievenVan(b), {{"100", 10, 0, {1, 2}}, {"101", 11, 0, {3}}});
    const BrievenIndeling een = BrievenVanKarren({kar(u'E', "100")}, {{1, "100", true}}, {});
    vergelijk(brievenVan(een), {{"100", 1, 0, {1}}});
}

TEST(Karverdeling, BrievenBijMeerdereKarren)
{
    // One letter per trolley, GP.
    BrievenIndeling b = BrievenVanKarren({kar(u'G', "100"), kar(u'g', "101"), kar(u'r', "102")}, {{1, "100", true}},
                                         {.eersteVolgnummer = 5});
    // With a letter per trolley the lots are not listed on the letters, hence the empty lists.
    // Kind 20 is the first trolley's letter and 21 that of each following one, the rest trolley
    // included.
    vergelijk(brievenVan(b), {{"100", 20, 0, {}}, {"101", 21, 1, {}}, {"102", 21, 2, {}}});
    EXPECT_EQ(b.karren[2].volgnummer, 7);
    // Aalsmeer with a sample trolley: the collective letter sits on the sample trolley.
    b = BrievenVanKarren({kar(u'M', "100"), kar(u'V', "102"), kar(u'v', "103")}, {{1, "100", true}},
                         {.vba = true, .vbaMonsterkar = true, .monsterkarren = 1, .verzamelbrief = QStringLiteral("101")});
    vergelijk(brievenVan(b), {{"100", 100, 0, {}}, {"101", 122, 0, {}}, {"102", 200, 1, {}}, {"103", 201, 2, {}}});
    // The sequence starts again after the sample trolley: both it and the first ordinary trolley
    // get number 1.
    EXPECT_EQ(b.karren[0].volgnummer, 1);
    EXPECT_EQ(b.karren[1].volgnummer, 1);
    // One letter for the trolleys of a BDO note: the lots' letters on the first, a virtual letter per further trolley at Aalsmeer.
    b = BrievenVanKarren({kar(u'B', "100"), kar(u'B', "90041")}, {{1, "100", true}, {2, "101", true}},
                         {.iedereKarEenBrief = false, .vba = true});
    vergelijk(brievenVan(b), {{"100", 301, 0, {1}}, {"101", 302, 0, {2}}, {"90041", 999, 1, {}}});
    // The same trolleys without vba: the second one gets no letter at all, not even the virtual
    // 999.
    b = BrievenVanKarren({kar(u'B', "100"), kar(u'B', "90041")}, {{1, "100", true}}, {.iedereKarEenBrief = false});
    vergelijk(brievenVan(b), {{"100", 301, 0, {1}}});
    // A single-trolley kind on several trolleys: warned, the previous kind kept.
    b = BrievenVanKarren({kar(u'G', "100"), kar(u'E', "101")}, {}, {});
    // The second letter repeats kind 20 of the column before it. The warning counts columns from
    // 1, so its "kolom 2" is the letter with kolom 1.
    vergelijk(brievenVan(b), {{"100", 20, 0, {}}, {"101", 20, 1, {}}});
    EXPECT_EQ(b.waarschuwingen, QStringList{QStringLiteral("Ongeldige SoortKar:E (kolom 2)  :maar er zijn meerdere karren")});
}

TEST(KarLimieten, ClockConnectLargeQuantitiesAndNoCarrier)
{
    using core::TVeiling;
    // The space at the end of both texts is part of the comparison.
    const QString klokPlaten = QStringLiteral("Het aantal maximaal toegestane platen/legborden per partij bij KLOK is 99 ");
    const QString connectPlaten = QStringLiteral("Het aantal maximaal toegestane platen/legborden per partij bij CONNECT is 9999 ");
    // The plate limit depends only on clock or Connect. The trolley limit drops below 200 only for
    // a large quantity on the clock, to 22 or 99 depending on the auction; a small one there has
    // no text. Transport 0 keeps the Connect numbers but replaces the trolley text and sets the
    // last flag.
    const struct {
        bool klok, gp;
        TVeiling veiling;
        int transport;
        deliverynotes::KarLimieten verwacht;
    } gevallen[] = {
        {true, false, TVeiling::FloraHolland, 1, {99, klokPlaten, 200, {}, false}},
        {true, true, TVeiling::FloraHolland, 1,
         {99, klokPlaten, 22, QStringLiteral("Bij FLoraholland KLOK is het maximaal aantal karren 22 (bij Aalsmeer 99)"), false}},
        {true, true, TVeiling::Aalsmeer, 2,
         {99, klokPlaten, 99, QStringLiteral("Bij Aalsmeer KLOK is het maximaal aantal karren 99 (bij Floraholland 22)"), false}},
        {false, false, TVeiling::Plantion, 1,
         {9999, connectPlaten, 200, QStringLiteral("Bij Connect is het maximaal aantal karren per partij 200 "), false}},
        {false, true, TVeiling::FloraHolland, 0,
         {9999, connectPlaten, 200, QStringLiteral("Niet te wijzigen : transportmiddel = \"geen\""), true}},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(deliverynotes::KarLimietenVoor(g.klok, g.gp, g.veiling, g.transport), g.verwacht)
            << g.klok << g.gp << int(g.veiling) << g.transport;
}
