/*
 * Checks how a new picture code is derived from product code and date, and when a code counts as
 * taken. Rows go in through the fixture and the functions look them up through core::DM, so the
 * fixture must exist before the first call. A clash has to show both in the return value and in
 * the recorded dialogs.
 */
#include "imagebank/beeldcodes.h"
#include "tests/imagebank/beeldbankfixture.h"

#include <gtest/gtest.h>

using imagebank::BeeldIDUniek;
using imagebank::NieuwBeeldID;

TEST(Beeldcodes, NieuwBeeldIDUitProductcodeEnDatum)
{
    BeeldbankFixture f;
    const QDate dag(2024, 3, 13);
    struct Geval {
        const char *product;
        const char *verwacht;
    } gevallen[] = {
        {"1234567", "2345674130301"}, // the last six, year digit 4, 13 March
        {"123", "0001234130301"},     // padded to six
        {"654321", "6543214130301"},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(NieuwBeeldID(*core::DM, QString::fromLatin1(g.product), dag), QString::fromLatin1(g.verwacht)) << g.product;

    // Taken codes count on: 02, ... and from 10 without a leading zero.
    f.beeld(1, QStringLiteral("2345674130301"), 1);
    EXPECT_EQ(NieuwBeeldID(*core::DM, QStringLiteral("1234567"), dag), QStringLiteral("2345674130302"));
    // The row number doubles as the counter: n = 2 is padded to 02 and gives 2345674130302. With
    // row 1 this takes 01 to 09, so the next free counter is the first with two digits.
    for (int n = 2; n <= 9; ++n)
        f.beeld(n, QStringLiteral("23456741303%1").arg(n, 2, 10, QLatin1Char('0')), 2);
    EXPECT_EQ(NieuwBeeldID(*core::DM, QStringLiteral("1234567"), dag), QStringLiteral("2345674130310"));
}

TEST(Beeldcodes, UniekPerAccountBuitenHetBeeldZelf)
{
    BeeldbankFixture f;
    f.beeld(1, QStringLiteral("ABC"), 1);
    struct Geval {
        const char *code;
        int account;
        int nummer;
        bool uniek;
    } gevallen[] = {
        {"ABC", 1, 0, false}, // taken in the account
        {"ABC", 1, 1, true},  // the picture itself
        {"ABC", 2, 0, true},  // another account
        {"XYZ", 1, 0, true},
    };
    for (const Geval &g : gevallen) {
        // Dialog texts pile up, so without clearing, the first case's message would fail the cases
        // that expect none.
        f.fx.dialogs.clear();
        EXPECT_EQ(BeeldIDUniek(*core::DM, QString::fromLatin1(g.code), g.account, g.nummer), g.uniek) << g.code << g.account << g.nummer;
        EXPECT_EQ(f.fx.dialogs.texts(), g.uniek ? QStringList()
                                                : QStringList{QStringLiteral("Deze ID komt al voor in het Tulvermark Fotoboek. ID moet uniek zijn.")});
    }
}
