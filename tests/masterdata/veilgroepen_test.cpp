// The auction groups the set-up block windows show: per site and search text.
#include "masterdata/codelists/veilgroepen.h"
#include "tests/masterdata/vbnfixture.h"

#include <gtest/gtest.h>

using namespace masterdata;
using core::TVestiging;

// Sites without an auction location of their own in the code lists map to 0, which is a real
// filter value and not "no filter": in the next test it yields no groups.
TEST(Veilgroepen, ClockSitesMapOntoVBNAuctionLocations)
{
    const std::pair<TVestiging, int> gevallen[] = {
        {TVestiging::vesRijnsburg, 3}, {TVestiging::vesEelde, 7},    {TVestiging::vesNaaldwijk, 2},
        {TVestiging::vesAalsmeer, 1},  {TVestiging::vesRheinMaas, 24}, {TVestiging::vesBleiswijk, 0},
        {TVestiging::vesPlantion, 0},  {TVestiging::vesOnbepaald, 0},
    };
    for (const auto &[vestiging, locatie] : gevallen)
        EXPECT_EQ(VBNVeillocatie(vestiging), locatie) << int(vestiging);
}

// An empty optional searches all locations, while location 0 matches none. The numbers are
// expected in numeric order, 10 after 3, although they are compared as text.
TEST(Veilgroepen, SiteAndSearchTextNarrowTheGroups)
{
    VbnModule m;
    m.start();
    struct Geval {
        std::optional<int> locatie;
        const char *zoek;
        QStringList nummers;
    };
    // " kamer " is found despite its spaces, "1" finds groups 1 and 12, and the quote in "o'" has
    // to reach the query as plain text: no groups, but no broken SQL either.
    const Geval gevallen[] = {
        {3, "", {"1", "2", "3", "10", "999"}},
        {3, " kamer ", {"3"}},
        {2, "1", {"1", "12"}},
        {std::nullopt, "tulpen", {"1", "20"}},
        {VBNVeillocatie(TVestiging::vesBleiswijk), "", {}},
        {1, "o'", {}},
    };
    // One dataset serves all cases, so each opening must replace the rows of the one before.
    platform::Dataset groepen;
    for (const Geval &g : gevallen) {
        OpenVeilgroepen(m.dm, g.locatie, QString::fromLatin1(g.zoek), &groepen);
        QStringList nummers;
        for (groepen.first(); !groepen.eof(); groepen.next())
            nummers << groepen.fieldByName(QStringLiteral("VEILGROEP_NUMMER")).asString();
        EXPECT_EQ(nummers, g.nummers) << g.zoek;
    }
}
