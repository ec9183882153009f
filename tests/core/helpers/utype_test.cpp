// The shared vocabulary: stored ordinals, and every conversion table with the
// values that fall outside it.
#include "core/helpers/utype.h"

#include "core/settings/kleuren.h"

#include <gtest/gtest.h>

using namespace core;

// Ordinals that are stored in the database or written into messages.
static_assert(static_cast<int>(TVeiling::Onbepaald) == 4);
// These checks run at compile time. An enumerator inserted ahead of a pinned one shifts its number
// and stops the build, before rows already stored under the old number can be read as something
// else.
static_assert(static_cast<int>(TVestiging::vesAi2) == 8 && static_cast<int>(TVestiging::vesOnbepaald) == 9);
// With 11 pinned here, the value 12 used in the table of AanvoerTypeToCodeAndText is the first one
// past atMonster_BDO.
static_assert(static_cast<int>(TAanvoerType::atMonster_BDO) == 11);
// The ordinal 21 is not a transport code. TransportmiddelToCode gives 0 for tmGeen, and
// CodeToTransportmiddel(21) gives tmOnbepaald, so an ordinal must not be stored where a code is
// expected.
static_assert(static_cast<int>(TTransportmiddel::tmLossePlanten) == 20 && static_cast<int>(TTransportmiddel::tmGeen) == 21);
// BestandsTypeTexts uses the ordinal as array index, so these two numbers are also the places of
// "Aperak" and "Verzamelorder" in its list.
static_assert(static_cast<int>(TBestandsType::btAperak) == 5 && static_cast<int>(TBestandsType::btVerzamelorder) == 10);
// IntegerToInvoertype must turn the number 3 into this same enumerator, so a shift here would also
// part the stored number from its ordinal.
static_assert(static_cast<int>(TInvoertype::itToegestaan) == 3);

// Code and text are separate tables that do not go empty together. atOnbepaald has a text but no
// code, and atVBA_LOG_PLUS has code 7 but no text, so neither can be used to test whether the
// other exists.
TEST(UType, AanvoerTypeToCodeAndText)
{
    struct Case { TAanvoerType type; const char *code; const char *tekst; };
    // Texts are compared exactly, capitals and brackets included. The last row is a value without
    // an enumerator: it gives two empty strings and does not fall back to "Onbepaald".
    const Case cases[] = {
        {TAanvoerType::atOnbepaald, "", "Onbepaald"},
        {TAanvoerType::atBloemKlok, "1", "Bloemen Klok"},
        {TAanvoerType::atBloemKlokGP, "2", "Grote Partij Bloemen Klok"},
        {TAanvoerType::atPlantenKlok, "3", "Planten Klok"},
        {TAanvoerType::atPlantenKlokGP, "4", "Grote Partij Planten Klok"},
        {TAanvoerType::atConnect_DIS, "5", "LOG"},
        {TAanvoerType::atConnect_BDO, "6", "Thuisgehaald (Connect)"},
        {TAanvoerType::atVBA_LOG_PLUS, "7", ""},
        {TAanvoerType::atGP_Plus_Bloemen, "8", "GP+ Bloemen"},
        {TAanvoerType::atGP_Plus_Planten, "9", "GP+ PLanten"},
        {TAanvoerType::atMonster_LOG, "10", "Monster (via FH Logistiek)"},
        {TAanvoerType::atMonster_BDO, "11", "Monster (BDO)"},
        {static_cast<TAanvoerType>(12), "", ""},
    };
    for (const Case &c : cases) {
        // The trace adds the ordinal to each failure inside this pass of the loop, because the
        // expectations themselves do not tell which row they belong to.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(AanvoerTypeToCode(c.type), QString::fromUtf8(c.code));
        EXPECT_EQ(AanvoerTypeToString(c.type), QString::fromUtf8(c.tekst));
    }
}

// This is not the exact inverse of AanvoerTypeToCode: code 7 comes back as another type, so a
// value that is written and read again may change.
TEST(UType, StringToAanvoerType)
{
    struct Case { const char *code; TAanvoerType type; };
    // The code is read as a number, not compared as text: "03" gives the same type as 3 would.
    // Input that is not a whole number ("5a"), lies outside the list ("12", "-1") or does not fit
    // in 32 bits ("99999999999") ends at atOnbepaald without an error.
    const Case cases[] = {
        {"", TAanvoerType::atOnbepaald},
        {"1", TAanvoerType::atBloemKlok},
        {"4", TAanvoerType::atPlantenKlokGP},
        {"5", TAanvoerType::atConnect_DIS},
        {"6", TAanvoerType::atConnect_BDO},
        {"7", TAanvoerType::atConnect_DIS}, // never atVBA_LOG_PLUS
        {"11", TAanvoerType::atMonster_BDO},
        {"03", TAanvoerType::atPlantenKlok},
        {"0", TAanvoerType::atOnbepaald},
        {"12", TAanvoerType::atOnbepaald},
        {"-1", TAanvoerType::atOnbepaald},
        {"abc", TAanvoerType::atOnbepaald},
        {"5a", TAanvoerType::atOnbepaald},
        {"99999999999", TAanvoerType::atOnbepaald},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(StringToAanvoerType(QString::fromUtf8(c.code)), c.type);
    }
    // The text follows the type that StringToAanvoerType gives. Code "7" becomes atConnect_DIS and
    // so reads "LOG", not the empty text that AanvoerTypeToString has for atVBA_LOG_PLUS. An
    // unreadable code becomes atOnbepaald and gets that text.
    EXPECT_EQ(AanvoertypeCodeToString(QStringLiteral("7")), QStringLiteral("LOG"));
    EXPECT_EQ(AanvoertypeCodeToString(QStringLiteral("x")), QStringLiteral("Onbepaald"));
}

// The result carries a value and a reason. An empty reason means the conversion succeeded; a type
// without a code gives an empty value together with a reason.
TEST(UType, BerichtTypeToCode)
{
    struct Case { TBerichtType type; const char *code; };
    // btKlok and btxxxVersveilen share code 102, so the code alone cannot bring back the second
    // one. The value 10 has no enumerator and is treated just like btOnbepaald.
    const Case cases[] = {
        {TBerichtType::btKlok, "102"},
        {TBerichtType::btConnect, "103"},
        {TBerichtType::btxxxVersveilen, "102"},
        {TBerichtType::btIngeleverdeBrief, "106"},
        {TBerichtType::btAdministratiefGeveild, "107"},
        {TBerichtType::btKlokservice, "108"},
        {TBerichtType::btStandaardVerkoop, "111"},
        {TBerichtType::btVVM_Commerciele, "113"},
        {TBerichtType::btVVM_Logistiek, "114"},
        {TBerichtType::btOnbepaald, ""},
        {static_cast<TBerichtType>(10), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const Omzetting<QString> code = BerichtTypeToCode(c.type);
        EXPECT_EQ(code.waarde, QString::fromUtf8(c.code));
        // The expected reason is derived from the row: an empty code must come with the message, a
        // filled code with none. Qt compares a null QString equal to an empty one, so either form
        // of "no reason" passes.
        EXPECT_EQ(code.reden, *c.code ? QString() : QStringLiteral("BerichtType onbekend"));
    }
}

// Two kinds of input give btOnbepaald and only the reason tells them apart: an empty code is
// accepted silently, an unknown one is reported with the input repeated in the message.
TEST(UType, StringToBerichtType)
{
    struct Case { const char *code; TBerichtType type; const char *melding; };
    // Code 104 gives btxxxVersveilen, but BerichtTypeToCode writes that type as 102, which reads
    // back as btKlok. A message read and written again therefore does not keep its 104.
    const Case cases[] = {
        {"", TBerichtType::btOnbepaald, nullptr},
        {"102", TBerichtType::btKlok, nullptr},
        {"103", TBerichtType::btConnect, nullptr},
        {"104", TBerichtType::btxxxVersveilen, nullptr},
        {"106", TBerichtType::btIngeleverdeBrief, nullptr},
        {"107", TBerichtType::btAdministratiefGeveild, nullptr},
        {"108", TBerichtType::btKlokservice, nullptr},
        {"111", TBerichtType::btStandaardVerkoop, nullptr},
        {"113", TBerichtType::btVVM_Commerciele, nullptr},
        {"114", TBerichtType::btVVM_Logistiek, nullptr},
        {"105", TBerichtType::btOnbepaald, "BerichtTypeCode onbekend:105"},
        {"0", TBerichtType::btOnbepaald, "BerichtTypeCode onbekend:0"},
        {"klok", TBerichtType::btOnbepaald, "BerichtTypeCode onbekend:klok"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const Omzetting<TBerichtType> type = StringToBerichtType(QString::fromUtf8(c.code));
        EXPECT_EQ(type.waarde, c.type);
        // A null melding in the table stands for no message: QString::fromUtf8 turns a null
        // pointer into a null string, which equals an empty reason.
        EXPECT_EQ(type.reden, QString::fromUtf8(c.melding));
    }
}

// The two directions have their own tables because they do not mirror each other around 0 and
// outside the list.
TEST(UType, TransportmiddelCodes)
{
    struct Case { TTransportmiddel middel; int code; };
    // Three different inputs end at code 0: tmOnbepaald, tmGeen and a value past the enum. After
    // storing, the difference between them is gone.
    const Case naarCode[] = {
        {TTransportmiddel::tmOnbepaald, 0},
        {TTransportmiddel::tmSTW, 1},
        {TTransportmiddel::tmLossePlanten, 20},
        {TTransportmiddel::tmGeen, 0},
        {static_cast<TTransportmiddel>(22), 0},
    };
    for (const Case &c : naarCode)
        EXPECT_EQ(TransportmiddelToCode(c.middel), c.code) << static_cast<int>(c.middel);

    // Code 0 reads back as tmGeen, so tmOnbepaald written as 0 returns as tmGeen. Only a code
    // outside the list, such as 21 or -1, reads as tmOnbepaald.
    const Case vanCode[] = {
        {TTransportmiddel::tmGeen, 0},
        {TTransportmiddel::tmSTW, 1},
        {TTransportmiddel::tmDC, 2},
        {TTransportmiddel::tmLossePlanten, 20},
        {TTransportmiddel::tmOnbepaald, 21},
        {TTransportmiddel::tmOnbepaald, -1},
    };
    for (const Case &c : vanCode)
        EXPECT_EQ(CodeToTransportmiddel(c.code), c.middel) << c.code;
}

// One ordinal goes through three conversions: its own text, the text of its plate and the code of
// that plate.
TEST(UType, TransportmiddelTexts)
{
    struct Case { int ordinaal; const char *tekst; const char *plaat; int plaatCode; };
    // Trailing spaces, as in "Deense kar ", are part of the expected texts. "plaat/legbord" with
    // code 0 is the common fallback, but ordinal 5 has that fallback text and still code 15, so
    // the plate code cannot be derived from the plate text.
    const Case cases[] = {
        {0, "Onbepaald", "plaat/legbord", 0},
        {1, "Stapelwagen", "Legbord (statiegeld)", 19},
        {2, "Deense kar ", "Plaat deense kar", 11},
        {5, "EuroPallet", "plaat/legbord", 15},
        {7, "Plaat deense kar", "plaat/legbord", 0},
        {17, "Nederlandse Veiling Container Staander", "plaat/legbord", 0},
        {20, "Losse Planten", "plaat/legbord", 0},
        {21, "Geen", "plaat/legbord", 0},
        {22, "[onbekend transportmiddel] ", "plaat/legbord", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ordinaal);
        // The rows hold plain integers so that 22, which has no enumerator, can stand in the same
        // table as the known ones.
        const auto middel = static_cast<TTransportmiddel>(c.ordinaal);
        EXPECT_EQ(TransportmiddelToString(middel), QString::fromUtf8(c.tekst));
        EXPECT_EQ(PlaatSoortToString(middel), QString::fromUtf8(c.plaat));
        EXPECT_EQ(Get_PlaatCodeVanTransportmiddel(middel), c.plaatCode);
    }
}

// Each number is looked up three times on its own, for abbreviation, auction and site. A number
// may be known to one lookup and not to another.
TEST(UType, Veilingnummers)
{
    using enum TVestiging;
    struct Case { int nummer; const char *afkorting; TVeiling veiling; TVestiging vestiging; };
    // Number 5 has an abbreviation and an auction but no site, and 10 has only an auction. Number
    // 9 lies between known numbers and is still unknown, so a range check from 1 to 10 would be
    // wrong. Number 8 leads to vesPlantion, which itself converts to number 6, so that path does
    // not return to its start.
    const Case cases[] = {
        {1, "VBA", TVeiling::Aalsmeer, vesAalsmeer},
        {2, "NLD", TVeiling::FloraHolland, vesNaaldwijk},
        {3, "RBG", TVeiling::FloraHolland, vesRijnsburg},
        {4, "BLW", TVeiling::FloraHolland, vesBleiswijk},
        {5, "ZON", TVeiling::FloraHolland, vesOnbepaald},
        {6, "VON", TVeiling::Plantion, vesEde},
        {7, "ELD", TVeiling::FloraHolland, vesEelde},
        {8, "Vleuten", TVeiling::FloraHolland, vesPlantion},
        {10, "", TVeiling::FloraHolland, vesOnbepaald},
        {24, "VRM", TVeiling::FloraHolland, vesRheinMaas},
        {25, "Ai2", TVeiling::Ai2, vesAi2},
        {0, "", TVeiling::Onbepaald, vesOnbepaald},
        {9, "", TVeiling::Onbepaald, vesOnbepaald},
        {26, "", TVeiling::Onbepaald, vesOnbepaald},
        {-1, "", TVeiling::Onbepaald, vesOnbepaald},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nummer);
        EXPECT_EQ(VeilingnummerToAfkorting(c.nummer), QString::fromUtf8(c.afkorting));
        EXPECT_EQ(VeilingnummerToVeiling(c.nummer), c.veiling);
        EXPECT_EQ(VeilingnummerToVestiging(c.nummer), c.vestiging);
    }
}

// This goes the other way from the previous test, from site to number, auction, name and colour.
TEST(UType, Vestigingen)
{
    using enum TVestiging;
    struct Case { TVestiging vestiging; int nummer; TVeiling veiling; const char *naam; int r, g, b; };
    // vesEde and vesPlantion share number 6, auction and colour, and differ in name only:
    // vesPlantion has none. A value past the enum gets red (255, 0, 0), while vesOnbepaald gets
    // white, so the two can be told apart on screen.
    const Case cases[] = {
        {vesRijnsburg, 3, TVeiling::FloraHolland, "Rijnsburg", 74, 165, 255},
        {vesEelde, 7, TVeiling::FloraHolland, "Eelde", 147, 201, 255},
        {vesNaaldwijk, 2, TVeiling::FloraHolland, "Naaldwijk", 254, 170, 120},
        {vesBleiswijk, 4, TVeiling::FloraHolland, "Bleiswijk", 253, 137, 68},
        {vesAalsmeer, 1, TVeiling::Aalsmeer, "Aalsmeer", 247, 91, 96},
        {vesEde, 6, TVeiling::Plantion, "Plantion (Ede)", 147, 233, 255},
        {vesRheinMaas, 24, TVeiling::FloraHolland, "Rhein-Maas", 176, 239, 255},
        {vesPlantion, 6, TVeiling::Plantion, "", 147, 233, 255},
        {vesAi2, 25, TVeiling::Ai2, "Ai2", 46, 150, 235},
        {vesOnbepaald, 0, TVeiling::Onbepaald, "Onbepaald", 255, 255, 255},
        {static_cast<TVestiging>(10), 0, TVeiling::Onbepaald, "", 255, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.vestiging));
        EXPECT_EQ(VestigingToVeilingnummer(c.vestiging), c.nummer);
        EXPECT_EQ(VestigingToVeiling(c.vestiging), c.veiling);
        EXPECT_EQ(VestigingToString(c.vestiging), QString::fromUtf8(c.naam));
        EXPECT_EQ(VestigingToKleur(c.vestiging), RGBNaarKleur(c.r, c.g, c.b));
        // The site's auction agrees with the auction of its number.
        EXPECT_EQ(VeilingnummerToVeiling(c.nummer), c.veiling);
    }
    // The loop calls RGBNaarKleur for its expected colours, so these literals pin the byte order
    // as well. Red is the lowest byte: 74 + 165 * 256 + 255 * 65536 = 16753994.
    EXPECT_EQ(VestigingToKleur(vesRijnsburg), 16753994);
    EXPECT_EQ(VestigingToKleur(vesOnbepaald), 16777215);
}

// Upper and lower case do not matter, but the text must match in full: the leading space in " EDE"
// is enough to make it unknown.
TEST(UType, StringToVestiging)
{
    using enum TVestiging;
    struct Case { const char *tekst; TVestiging vestiging; };
    // The accepted short forms are not the abbreviations of VeilingnummerToAfkorting. Naaldwijk is
    // read from "NW", while the "NLD" given for number 2 is unknown here. "Plantion" is unknown
    // too; that site is reached by "VON" or "Ede".
    const Case cases[] = {
        {"RBG", vesRijnsburg}, {"rijnsburg", vesRijnsburg},
        {"EEL", vesEelde}, {"Eelde", vesEelde},
        {"nw", vesNaaldwijk}, {"NAALDWIJK", vesNaaldwijk},
        {"BW", vesBleiswijk}, {"Bleiswijk", vesBleiswijk},
        {"vba", vesAalsmeer}, {"Aalsmeer", vesAalsmeer},
        {"VON", vesEde}, {"ede", vesEde}, {"EdE", vesEde},
        {"Ai2", vesAi2},
        {"VRM", vesRheinMaas}, {"rhein-maas", vesRheinMaas},
        {"Plantion", vesOnbepaald}, {"PLANTION", vesOnbepaald},
        {"NLD", vesOnbepaald}, {" EDE", vesOnbepaald}, {"", vesOnbepaald},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StringToVestiging(QString::fromUtf8(c.tekst)), c.vestiging) << c.tekst;
}

// An auction converts to a display text without a reason, and to a two-digit code that can carry
// one.
TEST(UType, Veilingen)
{
    struct Case { TVeiling veiling; const char *tekst; const char *nawCode; const char *melding; };
    // The codes are texts with a leading zero, so "01" must not pass through an integer. Onbepaald
    // gives an empty code with a reason, but the value 5 gives an empty code without one. A caller
    // has to look at the value as well as the reason to notice both.
    const Case cases[] = {
        {TVeiling::Aalsmeer, "VBA", "01", nullptr},
        {TVeiling::FloraHolland, "FloraHolland", "03", nullptr},
        {TVeiling::Plantion, "Plantion", "06", nullptr},
        {TVeiling::Ai2, "ai2", "25", nullptr},
        {TVeiling::Onbepaald, "Onbepaald", "", "Veiling Onbepaald ! "},
        {static_cast<TVeiling>(5), "", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.veiling));
        EXPECT_EQ(VeilingToString(c.veiling), QString::fromUtf8(c.tekst));
        const Omzetting<QString> nawCode = VeilingToNAWVeilingcode(c.veiling);
        EXPECT_EQ(nawCode.waarde, QString::fromUtf8(c.nawCode));
        EXPECT_EQ(nawCode.reden, QString::fromUtf8(c.melding));
    }
}

// Several rules can fit one combination and the first one decides, so the order of the rules is
// part of the result and must stay when one is added.
TEST(UType, EABVeilingnummerFirstRuleWins)
{
    using enum TVestiging;
    using enum TAanvoerType;
    using bt = TBerichtType;
    struct Case { TVestiging vestiging; TAanvoerType aanvoer; TBerichtType bericht; int nummer; };
    // The first two rows share btKlokservice, yet vesEde keeps 6 and vesAalsmeer gets 10. After
    // that the supply type can replace a site's own number: vesNaaldwijk gives 10 with
    // atConnect_BDO and 2 with atBloemKlokGP. Without a site the answer is -1, unless an earlier
    // rule applies, as atConnect_DIS does with 10. VestigingToVeilingnummer gives 0 for that same
    // site.
    const Case cases[] = {
        {vesEde, atConnect_DIS, bt::btKlokservice, 6},      // the site rule comes first
        {vesAalsmeer, atBloemKlok, bt::btKlokservice, 10},  // then the message type
        {vesAalsmeer, atConnect_DIS, bt::btKlok, 1},
        {vesAi2, atMonster_LOG, bt::btKlok, 25},
        {vesNaaldwijk, atConnect_BDO, bt::btKlok, 10},
        {vesRijnsburg, atConnect_DIS, bt::btConnect, 10},
        {vesEelde, atVBA_LOG_PLUS, bt::btKlok, 1},
        {vesBleiswijk, atMonster_BDO, bt::btKlok, 10},
        {vesRijnsburg, atBloemKlok, bt::btKlok, 3},
        {vesEelde, atPlantenKlok, bt::btKlok, 7},
        {vesNaaldwijk, atBloemKlokGP, bt::btKlok, 2},
        {vesBleiswijk, atOnbepaald, bt::btOnbepaald, 4},
        {vesRheinMaas, atBloemKlok, bt::btKlok, 24},
        {vesPlantion, atBloemKlok, bt::btKlok, 6},
        {vesOnbepaald, atBloemKlok, bt::btKlok, -1},
        {vesOnbepaald, atConnect_DIS, bt::btKlok, 10},
    };
    for (const Case &c : cases) {
        // A row is known only by its three inputs together, so the trace shows site, supply type
        // and message type as ordinals with slashes between them.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.vestiging) << '/'
                     << static_cast<int>(c.aanvoer) << '/' << static_cast<int>(c.bericht));
        EXPECT_EQ(Get_EABVeilingnummer(c.vestiging, c.aanvoer, c.bericht), c.nummer);
    }
}

TEST(UType, BestandsTypeTexts)
{
    // The index is the ordinal, so the order of this list matters. Empty texts occur inside the
    // range (0, 6 and 9) as well as at 11, just past btVerzamelorder. "Onbekend" belongs to
    // ordinal 4 and is not the fallback.
    const char *teksten[] = {"", "PTYVWD", "Dagstaat", "PVWEDI", "Onbekend", "Aperak", "",
                             "Order", "ORDRSP (Response)", "", "Verzamelorder", ""};
    // The bound repeats the length of the list. Change both together: a longer list would be
    // tested in part, a shorter one would be read past its end.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(BestandsTypeToString(static_cast<TBestandsType>(i)), QString::fromUtf8(teksten[i])) << i;
}

// Case carries meaning here: "G" is the first trolley and "g" a following one, and the same goes
// for "M" and "V". Folding the case of the input would merge those pairs.
TEST(UType, KarSoortCodeIsCaseSensitive)
{
    struct Case { const char *code; TSoortKar soort; };
    // A letter may exist in one case only: "r" and "E" are known, "R" and "e" are not. Empty input
    // gives skOnbepaald and must not be indexed for its first character.
    const Case cases[] = {
        {"E", TSoortKar::skKARSOORT_ENKELE_KAR},
        {"D", TSoortKar::skKARSOORT_DEELKAR},
        {"G", TSoortKar::skKARSOORT_GP_EERSTEKAR},
        {"g", TSoortKar::skKARSOORT_GP_VOLGKAR},
        {"r", TSoortKar::skKARSOORT_GP_RESTKAR},
        {"M", TSoortKar::skKARSOORT_MONSTERPARTIJ_EERSTEKAR},
        {"m", TSoortKar::skKARSOORT_MONSTERPARTIJ_VOLGKAR},
        {"V", TSoortKar::skKARSOORT_VOLGPARTIJ_EERSTEKAR},
        {"v", TSoortKar::skKARSOORT_VOLGPARTIJ_VOLGKAR},
        {"B", TSoortKar::skKARSOORT_BDO_MP_MK},
        {"Gx", TSoortKar::skKARSOORT_GP_EERSTEKAR}, // only the first character counts
        {"e", TSoortKar::skOnbepaald},
        {"R", TSoortKar::skOnbepaald},
        {"X", TSoortKar::skOnbepaald},
        {"", TSoortKar::skOnbepaald},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KarSoortCodeToSoortKar(QString::fromUtf8(c.code)), c.soort) << c.code;
}

TEST(UType, BriefSoortToVBASoortBrief)
{
    using enum TVBASoortBrief;
    // The last two fields are the expected results for the same letter kind with the second
    // argument false and true.
    struct Case { int briefSoort; TVBASoortBrief zonderMva; TVBASoortBrief metMva; };
    // The flag changes the outcome for the first five kinds only, from bsVBA_klok to bsVBA_MVA.
    // The BDO kinds give bsVBA_MVA either way, and the sample and follow-up kinds ignore the flag.
    // BRIEFSOORT_VIRTUEEL and the unknown 0 both end at bsVBAOnbepaald.
    const Case cases[] = {
        {BRIEFSOORT_ENKELE_KAR_ENKELE_BRIEF, bsVBA_klok, bsVBA_MVA},
        {BRIEFSOORT_DEELKAR_EERSTE_BRIEF, bsVBA_klok, bsVBA_MVA},
        {BRIEFSOORT_DEELKAR_VOLGBRIEF, bsVBA_klok, bsVBA_MVA},
        {BRIEFSOORT_GP_MOEDERBRIEF, bsVBA_klok, bsVBA_MVA},
        {BRIEFSOORT_GP_VOLGBRIEF, bsVBA_klok, bsVBA_MVA},
        {BRIEFSOORT_BDO_1Brief_MOEDERBRIEF, bsVBA_MVA, bsVBA_MVA},
        {BRIEFSOORT_BDO_1Brief_VOLGBRIEF, bsVBA_MVA, bsVBA_MVA},
        {BRIEFSOORT_MONSTER_ENKELE_KAR, bsVBA_MonsterkarBrief, bsVBA_MonsterkarBrief},
        {BRIEFSOORT_MONSTER_GP_MOEDERBRIEF, bsVBA_MonsterkarBrief, bsVBA_MonsterkarBrief},
        {BRIEFSOORT_MONSTER_GP_VOLGBRIEF, bsVBA_MonsterkarBrief, bsVBA_MonsterkarBrief},
        {BRIEFSOORT_MONSTER_VBA_VV, bsVBA_VV_VerzamelbriefOpMonsterkar, bsVBA_VV_VerzamelbriefOpMonsterkar},
        {BRIEFSOORT_VOLGPARTIJ_EERSTE_BRIEF, bsVBA_LV, bsVBA_LV},
        {BRIEFSOORT_VOLGPARTIJ_VOLGBRIEF, bsVBA_LV, bsVBA_LV},
        {BRIEFSOORT_VIRTUEEL, bsVBAOnbepaald, bsVBAOnbepaald},
        {0, bsVBAOnbepaald, bsVBAOnbepaald},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BriefSoortToVBASoortBrief(c.briefSoort, false), c.zonderMva) << c.briefSoort;
        EXPECT_EQ(BriefSoortToVBASoortBrief(c.briefSoort, true), c.metMva) << c.briefSoort;
    }
}

TEST(UType, TransportEenheid)
{
    struct Case { int waarde; TTransportEenheid eenheid; int terug; const char *label; };
    // Integers outside 0 to 5 are caught on the way in: 6 and -1 become ehOnbekend, so converting
    // back gives 0 and not the number that went in.
    const Case cases[] = {
        {0, TTransportEenheid::ehOnbekend, 0, "Onbekend : "},
        {1, TTransportEenheid::ehStuks, 1, "Stuks    : "},
        {2, TTransportEenheid::ehBos, 2, "Bos      : "},
        {3, TTransportEenheid::ehFust, 3, "Fust     : "},
        {4, TTransportEenheid::ehTableau, 4, "Tableau  : "},
        {5, TTransportEenheid::ehContainer, 5, "Container: "},
        {6, TTransportEenheid::ehOnbekend, 0, "Onbekend : "},
        {-1, TTransportEenheid::ehOnbekend, 0, "Onbekend : "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.waarde);
        EXPECT_EQ(IntegerToTransportEenheid(c.waarde), c.eenheid);
        EXPECT_EQ(TransportEenheidToInteger(c.eenheid), c.terug);
        EXPECT_EQ(IntegerToTransportEenheidLabel(c.waarde), QString::fromUtf8(c.label));
        // The labels are padded to equal width so that the values behind them line up: "Bos" has 3
        // letters, 6 spaces and ": ", which makes 11. A longer unit name would mean widening them
        // all.
        EXPECT_EQ(IntegerToTransportEenheidLabel(c.waarde).size(), 11);
    }
    // A cast goes around IntegerToTransportEenheid, so here the outward conversions meet a value
    // they do not know. They answer -1 and an unpadded "onbepaald", not the 0 and "Onbekend : "
    // that the integer 6 gives.
    const auto buiten = static_cast<TTransportEenheid>(6);
    EXPECT_EQ(TransportEenheidToInteger(buiten), -1);
    EXPECT_EQ(TransportEenheidToLabel(buiten), QStringLiteral("onbepaald"));
}

TEST(UType, Verkoopwijze)
{
    struct Case { TVerkoopwijze wijze; const char *code; };
    // "?" is a real code that stands for vwOnbekend in both directions, so all four values survive
    // being written and read again.
    const Case cases[] = {
        {TVerkoopwijze::vwOnbekend, "?"},
        {TVerkoopwijze::vwKlok, "K"},
        {TVerkoopwijze::vwBemiddeld, "B"},
        {TVerkoopwijze::vwAdminstratief, "A"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VerkoopwijzeToCode(c.wijze), QString::fromUtf8(c.code));
        EXPECT_EQ(CodeToVerkoopwijze(QString::fromUtf8(c.code)), c.wijze);
    }
    // The whole text has to match, in upper case and without spaces. "KB" is not read as "K",
    // unlike KarSoortCodeToSoortKar, where the first character is enough.
    for (const char *anders : {"k", "", "KB", " K"})
        EXPECT_EQ(CodeToVerkoopwijze(QString::fromUtf8(anders)), TVerkoopwijze::vwOnbekend) << anders;
}

TEST(UType, IntegerToInvoertype)
{
    struct Case { int waarde; TInvoertype type; };
    // Only 1, 2 and 3 have a meaning. The neighbours 0 and 4 and a negative number all give
    // itOnbepaald, without a reason.
    const Case cases[] = {
        {1, TInvoertype::itVerplicht}, {2, TInvoertype::itAdvies}, {3, TInvoertype::itToegestaan},
        {0, TInvoertype::itOnbepaald}, {4, TInvoertype::itOnbepaald}, {-1, TInvoertype::itOnbepaald},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IntegerToInvoertype(c.waarde), c.type) << c.waarde;
}

TEST(UType, Beeldbank)
{
    struct Case { TBeeldbank beeldbank; const char *letter; const char *naam; };
    // bbAlle has no letter or name of its own and is refused in the same way as bbOnbepaald, so
    // code that works for all image banks has to handle it before converting.
    const Case cases[] = {
        {TBeeldbank::bbFloraHolland, "F", "Royal Flora Holland"},
        {TBeeldbank::bbPlantion, "P", "Plantion"},
        {TBeeldbank::bbAlle, "", ""},
        {TBeeldbank::bbOnbepaald, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.beeldbank));
        const Omzetting<QString> letter = BeeldbankToString(c.beeldbank);
        const Omzetting<QString> naam = BeeldbankToNaam(c.beeldbank);
        EXPECT_EQ(letter.waarde, QString::fromUtf8(c.letter));
        EXPECT_EQ(naam.waarde, QString::fromUtf8(c.naam));
        // Both conversions give the same message, the one that mentions BeeldbankToString, so the
        // reason does not show which of the two was called.
        const QString fout = *c.letter ? QString() : QStringLiteral("Error: BeeldbankToString: Onbekende Beeldbank");
        EXPECT_EQ(letter.reden, fout);
        EXPECT_EQ(naam.reden, fout);
    }
}

TEST(UType, SorteerkodenByPositionFromOne)
{
    TSorteerkoden koden;
    // Codes and their values sit in two separate lists. The position counts from 1, so position 1
    // reads the element at index 0.
    koden.Sorteerkode = {QStringLiteral("S20"), QStringLiteral("L11")};
    koden.Sorteerkode_Waarde = {QStringLiteral("040"), QStringLiteral("3")};
    // Positions 0, 3 and -1 fall outside the two codes and give an empty string, so a caller may
    // ask for a position without knowing how many there are.
    const struct { int positie; const char *code; } cases[] = {{0, ""}, {1, "S20"}, {2, "L11"}, {3, ""}, {-1, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(koden.GetSorteerkode(c.positie), QString::fromUtf8(c.code)) << c.positie;

    // Clearing has to empty both lists; a value left behind would end up beside the next code that
    // is added.
    koden.SorteerkodeClear();
    EXPECT_TRUE(koden.Sorteerkode_Waarde.isEmpty());
    for (int positie = 0; positie <= 2; ++positie)
        EXPECT_EQ(koden.GetSorteerkode(positie), QString()) << positie;
}

TEST(UType, ColoursMatchTheirRedGreenBlue)
{
    struct Case { qint32 kleur; int r, g, b; };
    // The constants are plain integers with red in the lowest byte, for example KLEUR_FUST: 255 +
    // 128 * 256 + 0 = 33023. KLEUR_ORDERINFO and KLEUR_FINANCIEEL have the same colour, so a
    // colour cannot be traced back to one field kind.
    const Case cases[] = {
        {KLEUR_FUST, 255, 128, 0},
        {KLEUR_SORTEERKODE, 151, 203, 255},
        {KLEUR_SORTEERKODE_WAARDE, 202, 228, 255},
        {KLEUR_BRIEFCODE, 207, 255, 193},
        {KLEUR_PRODUCT, 230, 255, 221},
        {KLEUR_ORDERINFO, 193, 221, 193},
        {KLEUR_FINANCIEEL, 193, 221, 193},
        {KLEUR_KEURKODE, 255, 251, 240},
        {KLEUR_CONNECT, 211, 255, 168},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.kleur, RGBNaarKleur(c.r, c.g, c.b)) << c.kleur;
    // These two take their value from systeemKleur, so they are compared with that function and
    // not with red, green and blue parts.
    EXPECT_EQ(KLEUR_INFO, systeemKleur(SysteemKleur::InfoAchtergrond));
    EXPECT_EQ(KLEUR_SERVICEKODE, systeemKleur(SysteemKleur::Venster));
}

TEST(UType, FieldTagSelectsColourOfTheSameName)
{
    struct Case { int tag; std::optional<qint32> kleur; };
    // No colour is std::nullopt and not 0, because 0 is itself a colour, black. FIELDTAG_DEFAULT
    // and the unknown tags 11 and -1 all give it.
    const Case cases[] = {
        {FIELDTAG_DEFAULT, std::nullopt},
        {FIELDTAG_KLEUR_FUST, KLEUR_FUST},
        {FIELDTAG_KLEUR_SORTEERKODE_WAARDE, KLEUR_SORTEERKODE_WAARDE},
        {FIELDTAG_KLEUR_INFO, KLEUR_INFO},
        {FIELDTAG_KLEUR_SERVICEKODE, KLEUR_SERVICEKODE},
        {FIELDTAG_KLEUR_CONNECT, KLEUR_CONNECT},
        {11, std::nullopt},
        {-1, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldTagToKleur(c.tag), c.kleur) << c.tag;
}
