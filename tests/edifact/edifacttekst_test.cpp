// The text every outgoing interchange shares: escaping, segments, counts.
#include "edifact/edifacttekst.h"

#include <gtest/gtest.h>

using namespace edifact;

TEST(EscapeEdifact, ServiceCharactersAndLineBreaks)
{
    const struct {
        const char *in;
        const char *uit;
    } gevallen[] = {
        {"", ""},
        {"Tulp geel", "Tulp geel"},
        {"a'b", "a?'b"},
        {"a+b:c?d", "a?+b?:c??d"},
        {"??", "????"},
        {"regel1\r\nregel2", "regel1  regel2"},
        {"\nbegin ", " begin "},
        {"O'Neill + zn: 'vóór'?", "O?'Neill ?+ zn?: ?'vóór?'??"},
        {"rozen 'Avalanche' 60cm", "rozen ?'Avalanche?' 60cm"},
        {"café", "café"},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(EscapeEdifact(QString::fromUtf8(g.in)), QString::fromUtf8(g.uit)) << g.in;
}

// Reading takes back what EscapeEdifact wrote: a released character is data,
// it ends no element, and the release characters themselves are gone.
TEST(UnescapeEdifact, ReleasedCharactersAreData)
{
    const struct {
        const char *in;
        const char *uit;
    } gevallen[] = {
        {"", ""}, {"Tulp geel", "Tulp geel"}, {"a?'b", "a'b"}, {"a?+b?:c??d", "a+b:c?d"}, {"????", "??"}, {"eind?", "eind"},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(UnescapeEdifact(QString::fromLatin1(g.in)), QLatin1String(g.uit)) << g.in;
    const QString getypt = QStringLiteral("O'Neill + zn: 'vóór'? ??");
    EXPECT_EQ(UnescapeEdifact(EscapeEdifact(getypt)), getypt);

    const struct {
        const char *tekst;
        qsizetype van;
        char teken;
        qsizetype index;
    } scheidingen[] = {
        {"A+B", 0, '+', 1}, {"A?+B+C", 0, '+', 4}, {"A??+B", 0, '+', 3}, {"A?+B", 0, '+', 4},
        {"A+B+C", 2, '+', 3}, {"A:B?", 0, '+', 4}, {"?:a:b", 0, ':', 3},
    };
    for (const auto &s : scheidingen) {
        EXPECT_EQ(VolgendScheidingsteken(QString::fromLatin1(s.tekst), s.van, QChar(s.teken)), s.index) << s.tekst;
        EXPECT_EQ(VolgendScheidingsteken(QByteArrayView(s.tekst), s.van, s.teken), s.index) << s.tekst;
    }

    // A mask is walked with the same scan: a released separator matches no mask character.
    const struct {
        const char *tekst;
        const char16_t *masker;
        qsizetype index;
    } maskers[] = {
        {"NAD+MF+123'", u"+", 4}, {"RFF+ACL:12?:3'", u"+:", 8}, {"A?+B+C", u"+", 5}, {"X+a?:b:c", u"+:", 7}, {"A+B", u"+:", -1},
    };
    for (const auto &m : maskers)
        EXPECT_EQ(NaMasker(QString::fromLatin1(m.tekst), m.masker), m.index) << m.tekst;
}

// A message stored by an earlier version goes out as stored, except a
// character that Latin-1 lacks: folded, it cannot swallow a terminator.
TEST(Bestandsinhoud, AStoredMessageKeepsItsSegments)
{
    const struct {
        const char *in;
        QByteArray uit;
    } gevallen[] = {
        {"CTA+IC+:PAWE\u0141'\r\nUNT+2+1'", "CTA+IC+:PAWEL'\r\nUNT+2+1'"},
        {"FTX+AAI+++R\u00f3de tulp'", "FTX+AAI+++R\xf3" "de tulp'"},
        {"FTX+AAI+++\u0152ILLET \u20ac5 \U0001F337'", "FTX+AAI+++OEILLET  5  '"},
        {"\u0141", "L"},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(Bestandsinhoud(QString::fromUtf8(g.in)), g.uit) << g.in;
}

TEST(EdifactSegmenten, TerminatorCountAndLines)
{
    QStringList segmenten{Segment(QStringLiteral("UNB+UNOA:2")), Segment(QStringLiteral("UNH+1+X")),
                          Segment(QStringLiteral("BGM+9"))};
    EXPECT_EQ(segmenten.last(), QStringLiteral("BGM+9'"));
    // UNH, BGM and the UNT itself.
    EXPECT_EQ(UntAantal(segmenten, 1), 3);
    EXPECT_EQ(RegelsMetCrLf(segmenten), QStringLiteral("UNB+UNOA:2'\r\nUNH+1+X'\r\nBGM+9'\r\n"));
    EXPECT_EQ(RegelsMetCrLf({}), QString());
}
