// Texts of the UNOA interchanges: folded into syntax level A and escaped, the
// long product text split after escaping, amounts in thousandths.
#include "edifact/unoatekst.h"

#include <gtest/gtest.h>

using namespace edifact;

TEST(UnoaTekst, WaardenBlijvenBinnenNiveauA)
{
    const struct {
        QString in;
        QString uit;
    } gevallen[] = {
        {QStringLiteral("abc"), QStringLiteral("ABC")},
        {QStringLiteral("O'Neil+Zn: 50%?"), QStringLiteral("O?'NEIL?+ZN?: 50%??")},
        {QStringLiteral("Crème brûlée"), QStringLiteral("CREME BRULEE")},
        {QStringLiteral("Straße"), QStringLiteral("STRASSE")},
        {QStringLiteral("a_b@c€\r\nd"), QStringLiteral("A B C   D")},
        // Letters that no accent makes: their usual Latin spelling, before
        // escaping, so that none becomes a release character.
        {QStringLiteral("Paweł'"), QStringLiteral("PAWEL?'")},
        {QStringLiteral("Rosé Œillet €5"), QStringLiteral("ROSE OEILLET  5")},
        {QStringLiteral("Ærø Øster Ðorđe ẞ"), QStringLiteral("AERO OSTER DORDE SS")},
        // A character beyond 16 bits is one blank.
        {QStringLiteral("tulp 🌷!"), QStringLiteral("TULP  !")},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(EdiWaarde(g.in), g.uit) << g.in.toStdString();
    EXPECT_EQ(KeepAlphanumericUpper(QStringLiteral("ab-12 é/x")), QStringLiteral("AB12 EX"));
}

TEST(UnoaTekst, ProducttekstWordtNaHetEscapenGesplitst)
{
    const QString x70(70, u'X');
    const struct {
        QString escaped;
        QString uit;
        bool teLang;
    } gevallen[] = {
        {x70, x70, false},
        {x70 + QStringLiteral("Y"), x70 + QStringLiteral(":Y"), false},
        {QString(139, u'X'), x70 + u':' + QString(69, u'X'), false},
        {QString(150, u'X'), x70 + u':' + QString(80, u'X'), true},
        {QString(250, u'X'), x70 + u':' + QString(140, u'X'), true},
        // a cut that would part "?'" keeps the pair together in the second component
        {QString(69, u'X') + QStringLiteral("?'ABC"), QString(69, u'X') + QStringLiteral(":?'ABC"), false},
        {QString(68, u'X') + QStringLiteral("??") + QStringLiteral("AB"), QString(68, u'X') + QStringLiteral("??:AB"), false},
        // an escaped colon holds ":" and is never split
        {QString(80, u'X') + QStringLiteral("?:"), QString(80, u'X') + QStringLiteral("?:"), false},
    };
    for (const auto &g : gevallen) {
        bool teLang = false;
        EXPECT_EQ(SplitsProducttekst(g.escaped, teLang), g.uit) << g.escaped.toStdString();
        EXPECT_EQ(teLang, g.teLang) << g.escaped.toStdString();
    }
    EXPECT_EQ(InDuizendsten(0.345), 345);
    EXPECT_EQ(InDuizendsten(1.2), 1200);
}
