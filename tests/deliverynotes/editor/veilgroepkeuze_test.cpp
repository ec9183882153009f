// The editor's "Veilgroep" choices: the VBN auction groups of the note's
// site from the code lists, none where the site has no auction groups.
#include "deliverynotes/editor/veilgroepkeuze.h"
#include "masterdata/codelists/dmvbn.h"
#include "tests/deliverynotes/eabfixture.h"
#include "tests/support/database/testvbn.h"

#include <gtest/gtest.h>

using namespace deliverynotes;
using core::TVestiging;

TEST(VeilgroepKeuze, DeGroepenVanDeVestigingMetNummerEnOmschrijving)
{
    EABFixture f;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{f.fx.dm};
    vbn.DataModuleCreate(vbnDatabase.path(), f.fx.dialogs);

    const QList<VeilgroepKeuze> aalsmeer = VeilgroepKeuzes(vbn, TVestiging::vesAalsmeer);
    ASSERT_FALSE(aalsmeer.isEmpty());
    EXPECT_EQ(aalsmeer.first().tekst, QStringLiteral("1 - Rozen grootbloemig"));
    EXPECT_EQ(aalsmeer.first().nummer, QStringLiteral("1"));
    QStringList nummers;
    for (const VeilgroepKeuze &k : aalsmeer)
        nummers << k.nummer;
    EXPECT_EQ(nummers.removeDuplicates(), 0);
    EXPECT_TRUE(nummers.contains(QStringLiteral("999")));

    EXPECT_FALSE(VeilgroepKeuzes(vbn, TVestiging::vesNaaldwijk).isEmpty());
    EXPECT_TRUE(VeilgroepKeuzes(vbn, TVestiging::vesPlantion).isEmpty());
    EXPECT_TRUE(VeilgroepKeuzes(vbn, TVestiging::vesAi2).isEmpty());
}
