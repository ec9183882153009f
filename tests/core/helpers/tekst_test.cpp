// Text helpers: padding, digit texts, searching and replacing, and splitting
// a separated line.
#include "core/helpers/tekst.h"

#include <gtest/gtest.h>

using namespace core;

// The width counts the sign as well: -5 in width 4 gets two zeros, "-005". It is a least width, so
// longer numbers come out whole.
TEST(Tekst, IntToStrNullen)
{
    struct Case { qint64 getal; int breedte; const char *tekst; };
    const Case cases[] = {
        {7, 4, "0007"},
        {12345, 4, "12345"}, // never cut
        {0, 3, "000"},
        {0, 0, "0"},
        {-5, 4, "-005"},     // the sign stays in front
        {-12345, 3, "-12345"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IntToStrNullen(c.getal, c.breedte), QString::fromUtf8(c.tekst)) << c.getal << ' ' << c.breedte;
}

// Zeros are added on the left and spaces on the right, up to the width. A text that is already
// longer comes back uncut.
TEST(Tekst, TextPadding)
{
    EXPECT_EQ(StrNullen(QStringLiteral("7"), 3), QStringLiteral("007"));
    EXPECT_EQ(StrNullen(QStringLiteral("abcd"), 2), QStringLiteral("abcd"));
    EXPECT_EQ(StrNullen(QString(), 2), QStringLiteral("00"));

    struct Case { const char *tekst; bool leegBlijft; const char *uit; };
    // The flag matters for an empty text alone, which either stays empty or becomes "000"; "5" is
    // padded to "005" in any case.
    const Case leegBlijft[] = {{"", true, ""}, {"", false, "000"}, {"5", true, "005"}};
    for (const Case &c : leegBlijft)
        EXPECT_EQ(StrNullenLeegBlijft(QString::fromUtf8(c.tekst), 3, c.leegBlijft), QString::fromUtf8(c.uit));

    EXPECT_EQ(StrSpaties(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
    EXPECT_EQ(StrSpaties(QStringLiteral("abcde"), 3), QStringLiteral("abcde"));
}

// Numeric means one or more digits 0 to 9 and nothing else, so signs, spaces and decimal marks are
// refused. NormaliseerGetal gives an empty text for those; otherwise it drops leading zeros but
// keeps the last one, so "000" becomes "0". Twenty nines come through unchanged, a number too
// large for 64 bits.
TEST(Tekst, IsNumeriekAndNormaliseerGetal)
{
    struct Case { const char *tekst; bool numeriek; const char *genormaliseerd; };
    const Case cases[] = {
        {"", false, ""},
        {"0", true, "0"},
        {"000", true, "0"},
        {"007", true, "7"},
        {"8712345678901", true, "8712345678901"},          // beyond 32 bits
        {"0099999999999999999999", true, "99999999999999999999"},
        {" 7", false, ""},
        {"7 ", false, ""},
        {"-7", false, ""},
        {"+7", false, ""},
        {"1.5", false, ""},
        {"1,5", false, ""},
        {"A1", false, ""},
        {"\u0663", false, ""},                             // a digit, but not 0 to 9
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(IsNumeriek(QString::fromUtf8(c.tekst)), c.numeriek);
        EXPECT_EQ(NormaliseerGetal(QString::fromUtf8(c.tekst)), QString::fromUtf8(c.genormaliseerd));
    }
}

// The letters are capitals and the words lower case; both are compared exactly.
TEST(Tekst, Flags)
{
    EXPECT_EQ(BoolToJN(true), QStringLiteral("J"));
    EXPECT_EQ(BoolToJN(false), QStringLiteral("N"));
    EXPECT_EQ(BoolToTrueFalse(true), QStringLiteral("true"));
    EXPECT_EQ(BoolToTrueFalse(false), QStringLiteral("false"));
}

TEST(Tekst, CountAndReplaceCharacters)
{
    EXPECT_EQ(AantalKarakters(QStringLiteral("a.b.c"), u'.'), 2);
    // Case counts: of the three letters in "AaA" just the middle one matches.
    EXPECT_EQ(AantalKarakters(QStringLiteral("AaA"), u'a'), 1);
    EXPECT_EQ(AantalKarakters(QString(), u'.'), 0);

    EXPECT_EQ(VervangAlles(u'.', QStringLiteral(","), QStringLiteral("12.50")), QStringLiteral("12,50"));
    // An empty replacement removes the character.
    EXPECT_EQ(VervangAlles(u'.', QString(), QStringLiteral("1.2.3")), QStringLiteral("123"));
    // The text put in is not searched again: each a of "aba" becomes "aa" once, giving "aabaa".
    // Replacing until no a was left would not end.
    EXPECT_EQ(VervangAlles(u'a', QStringLiteral("aa"), QStringLiteral("aba")), QStringLiteral("aabaa"));
}

// Positions count from 1, so 0 is free to mean not found, which is also the answer for an empty
// search text. The first match counts: "ABC" in "xabcabc" gives 2. Case is ignored for accented
// letters too.
TEST(Tekst, PosNoCase)
{
    struct Case { const char *deel; const char *tekst; qsizetype positie; };
    const Case cases[] = {
        {"b", "abc", 2},
        {"B", "abc", 2},
        {"ABC", "xabcabc", 2},
        {"é", "CAFÉ", 4},
        {"z", "abc", 0},
        {"", "abc", 0},
        {"abc", "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PosNoCase(QString::fromUtf8(c.deel), QString::fromUtf8(c.tekst)), c.positie) << c.deel << " in " << c.tekst;
}

// Both lookups mind case, and the array is compared by whole elements: "EK" does not match "EKT".
TEST(Tekst, LookUpInLists)
{
    EXPECT_TRUE(KarakterInLijst(u'B', QStringLiteral("ABC")));
    EXPECT_FALSE(KarakterInLijst(u'b', QStringLiteral("ABC")));
    EXPECT_FALSE(KarakterInLijst(u'a', QString()));

    const TStringArray lijst{QStringLiteral("EAB"), QStringLiteral("EKT")};
    EXPECT_TRUE(StringInArray(lijst, QStringLiteral("EKT")));
    EXPECT_FALSE(StringInArray(lijst, QStringLiteral("ekt")));
    EXPECT_FALSE(StringInArray(lijst, QStringLiteral("EK")));
    // An empty text is not found in an empty array.
    EXPECT_FALSE(StringInArray({}, QString()));
}

// A separator closes the field before it, and the end of the line adds a field only if something
// is left. So "a,b," gives two fields and "," gives one empty field, while empty fields at the
// start or in the middle are kept. Separators between quotes do not split, and the quotes stay in
// the field: "1,5" comes back with them.
TEST(Tekst, SplitsCSV)
{
    struct Case { const char *regel; QChar scheiding; QStringList velden; };
    const Case cases[] = {
        {"", u',', {}},
        {",", u',', {""}},
        {",,", u',', {"", ""}},
        {"a", u',', {"a"}},
        {"a,,b", u',', {"a", "", "b"}},
        {"a,b,", u',', {"a", "b"}},
        {",a", u',', {"", "a"}},
        {"x,\"1,5\",y", u',', {"x", "\"1,5\"", "y"}},
        {"a,\"b\"", u',', {"a", "\"b\""}},    // a closing quote at the end keeps the field
        {"a,\"b,", u',', {"a", "\"b,"}},      // an unclosed quote takes the rest of the line
        {"a;b,c", u';', {"a", "b,c"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitsCSV(QString::fromUtf8(c.regel), c.scheiding), c.velden) << c.regel;
}
