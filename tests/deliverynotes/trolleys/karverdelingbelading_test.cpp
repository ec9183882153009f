// Containers onto trolleys by loading density.
#include "deliverynotes/trolleys/karverdelingbelading.h"

#include <gtest/gtest.h>

using namespace deliverynotes;

TEST(KarverdelingBelading, TabelVanGevallen)
{
    // The three texts about the trolley count differ by a few characters only, so a case also pins
    // down which branch gave the warning: a single density, an overflow within a group, or a new
    // group.
    const QString eenBelading = QStringLiteral("Let op : aantal karren kan niet correct zijn. Controleer de beladingsgegevens!");
    const QString binnenGroep = QStringLiteral(
        "Let op : aantal karren kan (mogelijk) niet correct zijn vanwege verschillende beladingen. Controleer de beladingsgegevens!");
    const QString nieuweGroep = QStringLiteral(
        "Let op : aantal karren kan mogelijk niet correct zijn vanwege verschillende beladingen. Controleer de beladingsgegevens!");
    const QString onbepaald = QStringLiteral("Let op : beladingsdichtheid onbepaald: Controleer de beladingsgegevens!");
    struct Geval {
        const char *naam;
        int karren;
        TBeladingen beladingen;
        std::vector<TBeladingGroep> groepen;
        std::vector<int> fusten;
        QStringList waarschuwingen;
    };
    // The planned number of trolleys is no upper limit: 45 at 20 with one planned still gives
    // three, plus a warning. A new group opens its own trolley and does not fill up the last one,
    // so 15 at 10 and 8 at 8 give 10, 5, 8. The plan is exceeded twice when only one trolley was
    // planned for these, yet only the first overflow is told. A row of unknown density uses the 10
    // of the row before, so its 12 become 10 and 2.
    const Geval gevallen[] = {
        {"45 at 20 per trolley", 3, TBeladingen::Een, {{45, 20}}, {20, 20, 5}, {}},
        {"the last container fills a trolley", 2, TBeladingen::Een, {{40, 20}}, {20, 20}, {}},
        {"0 per trolley keeps all on the first", 2, TBeladingen::Een, {{45, 0}}, {45, 0}, {}},
        {"too few trolleys planned", 1, TBeladingen::Een, {{45, 20}}, {20, 20, 5}, {eenBelading}},
        {"two densities", 3, TBeladingen::Meerdere, {{15, 10}, {8, 8}}, {10, 5, 8}, {}},
        {"a new group opens a trolley beyond the plan", 2, TBeladingen::Meerdere, {{15, 10}, {8, 8}}, {10, 5, 8}, {nieuweGroep}},
        {"a group overflows beyond the plan", 1, TBeladingen::Meerdere, {{15, 10}, {8, 8}}, {10, 5, 8}, {binnenGroep}},
        {"unknown density takes the row before, one warning", 2, TBeladingen::Meerdere, {{10, 10}, {12, 0, false}},
         {10, 10, 2}, {onbepaald}},
        {"no loading places nothing", 1, TBeladingen::Geen, {{45, 20}}, {0}, {}},
    };
    for (const Geval &g : gevallen) {
        const TKarverdeling uit = VerdeelFustenOverKarren(g.karren, g.beladingen, g.groepen);
        EXPECT_EQ(uit.fusten, g.fusten) << g.naam;
        EXPECT_EQ(uit.waarschuwingen, g.waarschuwingen) << g.naam;
    }
}
