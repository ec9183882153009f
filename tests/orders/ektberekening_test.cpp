// The invoicing rules as tables: exact line amounts and VAT in cents, the
// VAT rate of a product, and the start tariff per day and auction.
#include "orders/clocktransactions/ektberekening.h"

#include <gtest/gtest.h>

using namespace orders;

TEST(EktBerekening, RegelTotaalInCenten)
{
    struct Geval {
        int fusten, inhoud;
        double prijs;
        int marge;
        Centen centen;
    };
    const Geval gevallen[] = {
        {2, 50, 0.235, 0, 2350},  // 100 pieces at 0.235
        {3, 0, 1.10, 0, 330},     // no content: one piece a container
        {1, 100, 0.333, 10, 3663}, // 33.30 plus 10 %
        {1, 100, 0.333, -5, 3330}, // a margin of 0 or below adds nothing
        {1, 1, 0.125, 0, 13},     // half a cent rounds up
        {3, 1, 0.1, 0, 30},       // no binary drift: 0.1 three times is 30 cents
        {-1, 1, 0.125, 0, -13},   // a credit rounds away from zero too
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(RegelTotaal(g.fusten, g.inhoud, g.prijs, g.marge), g.centen) << g.fusten << ' ' << g.prijs;
}

TEST(EktBerekening, PercentageInCenten)
{
    EXPECT_EQ(Percentage(2350, 21), 494); // 493.5
    EXPECT_EQ(Percentage(2350, 9), 212);  // 211.5
    EXPECT_EQ(Percentage(100, 6.5), 7);
    EXPECT_EQ(Percentage(-2350, 21), -494);
    EXPECT_EQ(Percentage(2350, 0), 0);
    EXPECT_DOUBLE_EQ(Euro(494), 4.94);
}

TEST(EktBerekening, BTWVanEenProduct)
{
    const QHash<int, double> tarieven{{1, 9.0}, {2, 21.0}, {3, 0.0}};
    struct Geval {
        const char *naam;
        std::optional<QString> kweker;
        std::optional<int> eigenTarief;
        int applicatie;
        int bloemen;
        double percentage;
        bool onbepaald;
    };
    const Geval gevallen[] = {
        // One rule for every kind of amount: a missing grower pays VAT on its products too.
        {"kweker ontbreekt", std::nullopt, std::nullopt, 1, 1, 9.0, false},
        {"kweker zonder btw", QStringLiteral("N"), std::nullopt, 1, 1, 0.0, false},
        {"leeg telt als btw-plichtig", QString(), std::nullopt, 1, 1, 9.0, false},
        {"bloemen", QStringLiteral("J"), std::nullopt, 1, 1, 9.0, false},
        {"planten (andere applicatie)", QStringLiteral("J"), std::nullopt, 2, 1, 21.0, false},
        {"eigen tarief van het product", QStringLiteral("J"), 3, 1, 1, 0.0, false},
        {"tarief ontbreekt", QStringLiteral("J"), std::nullopt, 1, 8, 0.0, true},
    };
    for (const Geval &g : gevallen) {
        ProductBTWVraag vraag;
        vraag.kwekerBtwRelevant = KwekerBTWRelevant(g.kweker);
        vraag.productTarief = g.eigenTarief;
        vraag.applicatie = g.applicatie;
        vraag.bloemenTarief = g.bloemen;
        vraag.plantenTarief = 2;
        vraag.percentages = tarieven;
        const ProductBTW btw = BTWPercProduct(vraag);
        EXPECT_DOUBLE_EQ(btw.percentage, g.percentage) << g.naam;
        EXPECT_EQ(btw.onbepaald, g.onbepaald) << g.naam;
    }
}

TEST(EktBerekening, FustprijsEerstKoopDanHuur)
{
    EXPECT_DOUBLE_EQ(Fustprijs(1.25, 0.5), 1.25);
    EXPECT_DOUBLE_EQ(Fustprijs(0, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(Fustprijs(0, 0), 0.0);
}

TEST(EktBerekening, KwekerBTWRelevant)
{
    EXPECT_TRUE(KwekerBTWRelevant(std::nullopt));
    EXPECT_TRUE(KwekerBTWRelevant(QString()));
    EXPECT_TRUE(KwekerBTWRelevant(QStringLiteral("J")));
    EXPECT_FALSE(KwekerBTWRelevant(QStringLiteral("N")));
}

TEST(EktBerekening, EenStartPerDagEnVeiling)
{
    const QDate dag(2026, 12, 14);
    // Three at one auction, then one at another; a new day starts again.
    EXPECT_EQ(Starts({{dag, 1}, {dag, 1}, {dag, 1}, {dag, 3}, {dag.addDays(1), 3}}),
              (std::vector<bool>{true, false, false, true, true}));
    // A transaction without date and auction never starts.
    EXPECT_EQ(Starts({{QDate(), 0}, {dag, 1}}), (std::vector<bool>{false, true}));
}

TEST(EktBerekening, TotalenVanDeFactuurkop)
{
    FactuurKop kop;
    kop.aantalStarten = 2;
    kop.tariefStart = 12.5;
    kop.aantalInzetten = 3;
    kop.tariefInzet = 0.1; // 0.30, no binary drift
    kop.aantalLegborden = 4;
    kop.tariefLegborden = 1.2;
    kop.totaalKarRetour = 10;
    kop.btwPercStart = 21;
    kop.btwPercInzet = 21;
    kop.btwPercLegborden = 9;
    kop.btwPercKarren = 21;
    kop.btwTotaalFustkosten = 1.05;
    kop.btwBedragOmzet = 4.23;
    kop.subtotaal = 100;
    const FactuurTotalen t = Kopberekening(kop);
    EXPECT_EQ(t.starts, 2500);
    EXPECT_EQ(t.inzetten, 30);
    EXPECT_EQ(t.legborden, 480);
    EXPECT_EQ(t.btwStarts, 525);
    EXPECT_EQ(t.btwInzetten, 6);   // 6.3
    EXPECT_EQ(t.btwLegborden, 43); // 43.2
    EXPECT_EQ(t.btwKarren, 210);
    EXPECT_EQ(t.btwTotaal, 525 + 6 + 43 + 210 + 105 + 423);
    EXPECT_EQ(t.totaal, 10000 + t.btwTotaal);
}
