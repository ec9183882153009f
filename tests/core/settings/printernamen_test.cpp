// Printer names without their port: 30 characters from the first " on ",
// then trimmed; names without a port only trimmed.
#include "core/settings/printernamen.h"

#include <gtest/gtest.h>

using namespace core;

TEST(VerwijderPrinterPoort, Namen)
{
    const struct {
        const char *naam;
        const char *zonderPoort;
    } gevallen[] = {
        {"HP LaserJet on LPT1:", "HP LaserJet"},
        {"Etiket on Ne01:xxxxxxxxxxxxxxxxxxxxxrest", "Etiketrest"}, // exactly 30 removed
        {"A on B on C", "A"},                                        // from the first " on "
        {"  Zebra_GK420d  ", "Zebra_GK420d"},
        {"Brother_QL_700", "Brother_QL_700"},
        {"Canon on", "Canon on"},                                    // no " on " with a blank after
        {"Monitor", "Monitor"},                                      // "on" inside a word
        {" on LPT1:", ""},
        {"", ""},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(PrinterNaamZonderPoort(QString::fromUtf8(g.naam)), QString::fromUtf8(g.zonderPoort));
    }
}

TEST(VerwijderPrinterPoort, LijstInDezelfdeVolgorde)
{
    const QStringList namen{QStringLiteral("B on LPT1:"), QStringLiteral(" A "), QStringLiteral("C")};
    EXPECT_EQ(VerwijderPrinterPoort(namen), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_TRUE(VerwijderPrinterPoort({}).isEmpty());
}
