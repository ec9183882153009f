// The editor's controls per note state: the per-trolley controls after the
// trolleys were computed again, the "today for tomorrow" renames, the trolley
// page's boxes and titles; the BDO mark after choosing a delivery kind; the
// set-up block the dialog starts from.
#include "deliverynotes/editor/editorbediening.h"

#include <gtest/gtest.h>

using namespace deliverynotes;
using core::TAanvoerType;
using core::TVeiling;

// Checks three free functions that turn plain values into what the editor shows, so no window or
// database is set up here. EditorBedieningVoor maps an EditorToestand to an EditorBediening, and
// the first three tests compare fields of that result with tables of expected flags and titles.
// BdoNaAanvoertype and HuidigOpstelblok get small input tables of their own. Each row carries its
// own input, so rows do not depend on one another or on their order.
TEST(EditorBediening, ThePerTrolleyControlsFollowTheRecomputeOfAOneLetterBdoNote)
{
    const struct {
        const char *naam;
        // Filled by position, and members left out at the end keep their defaults. A bool inserted
        // into EditorToestand would therefore shift the meaning of these rows without a compile
        // error.
        EditorToestand t;
        // The first two turn false only when BDO, one letter and recomputed come together: rows
        // three to five each change one of those and get both back. The sample trolley flag is
        // stricter, being false in every recomputed row and for Plantion.
        bool fustenRij, iedereKarBruikbaar, monsterkar;
    } gevallen[] = {
        {"new clock note", {TVeiling::FloraHolland}, true, true, true},
        {"BDO, one letter, recomputed", {TVeiling::FloraHolland, true, false, false, true, false, false, true}, false, false, false},
        {"BDO, one letter, opened plainly", {TVeiling::FloraHolland, true, false, false, true}, true, true, true},
        {"BDO, a letter per trolley, recomputed", {TVeiling::FloraHolland, true, true, false, true, false, false, true}, true, true, false},
        {"not BDO, one letter, recomputed", {TVeiling::FloraHolland, false, false, false, true, false, false, true}, true, true, false},
        {"Plantion", {TVeiling::Plantion}, true, true, false},
    };
    for (const auto &g : gevallen) {
        const EditorBediening b = EditorBedieningVoor(g.t);
        EXPECT_EQ(b.fustenRij, g.fustenRij) << g.naam;
        EXPECT_EQ(b.iedereKarEenBriefBruikbaar, g.iedereKarBruikbaar) << g.naam;
        // Visible and usable are separate flags: in the second row the box must still be shown
        // although it cannot be used.
        EXPECT_TRUE(b.iedereKarEenBriefZichtbaar) << g.naam;
        EXPECT_EQ(b.monsterkarVoorKlok, g.monsterkar) << g.naam;
    }
}

TEST(EditorBediening, TodayForTomorrowHidesThePaperRoadAndRenamesIt)
{
    EditorToestand t{TVeiling::FloraHolland};
    const EditorBediening gewoon = EditorBedieningVoor(t);
    // Only this flag differs between the two results, so every difference checked below comes from
    // it.
    t.vandaagVoorMorgen = true;
    const EditorBediening vvm = EditorBedieningVoor(t);
    const struct {
        const char *naam;
        // A pointer to member lets one loop read the same field from both results; a control that
        // must also disappear needs just one more row.
        bool EditorBediening::*veld;
    } verborgen[] = {{"vestiging", &EditorBediening::vestiging}, {"aanvoertype", &EditorBediening::aanvoertype},
                     {"afdrukken", &EditorBediening::afdrukken}, {"iedere kar", &EditorBediening::iedereKarEenBriefZichtbaar},
                     {"monsterkar", &EditorBediening::monsterkarVoorKlok}};
    for (const auto &v : verborgen) {
        EXPECT_TRUE(gewoon.*v.veld) << v.naam;
        EXPECT_FALSE(vvm.*v.veld) << v.naam;
    }
    EXPECT_EQ(gewoon.maakTekst, QStringLiteral("Handgeschreven"));
    EXPECT_EQ(gewoon.maakHint, QStringLiteral("Brief is met de hand geschreven."));
    EXPECT_EQ(gewoon.vestigingLabel, QStringLiteral("Veiling"));
    EXPECT_EQ(vvm.maakTekst, QStringLiteral("Maak EAB"));
    EXPECT_EQ(vvm.maakHint, QStringLiteral("Bij Vandaag Voor Morgen (commerciëel) hoort geen papieren brief"));
    EXPECT_EQ(vvm.vestigingLabel, QStringLiteral("Vestiging niet van toepassing"));
}

TEST(EditorBediening, TheTrolleyBoxesAndTheirTitles)
{
    const QString totalen = QStringLiteral("Totalen"), volgTotalen = QStringLiteral("Totalen (Volgpartij)");
    // The space at the end of the second title is part of the expected text, since QString
    // compares exactly.
    const QString belading = QStringLiteral("Belading per kar"), volgBelading = QStringLiteral("Belading per kar (volgpartij) ");
    const struct {
        const char *naam;
        EditorToestand t;
        QString totalen, belading;
        // The flags vary independently: the sample trolley row has the loading box, the sample
        // trolley and the trolley sequence number, but no rest trolley, while the small clock lot
        // has the sequence number alone.
        bool beladingBox, restkar, monsterkar, karvolgnummer;
    } gevallen[] = {
        {"small clock lot FH", {TVeiling::FloraHolland}, totalen, belading, false, false, false, true},
        {"large clock lot Aalsmeer", {TVeiling::Aalsmeer, false, true, true}, totalen, belading, true, false, false, false},
        {"mediated Plantion", {TVeiling::Plantion, false, true, false, true}, totalen, belading, true, true, false, false},
        {"sample trolley before the clock", {TVeiling::FloraHolland, false, true, true, false, true}, volgTotalen, volgBelading, true,
         false, true, true},
    };
    for (const auto &g : gevallen) {
        const EditorBediening b = EditorBedieningVoor(g.t);
        EXPECT_EQ(b.totalenTitel, g.totalen) << g.naam;
        EXPECT_EQ(b.beladingTitel, g.belading) << g.naam;
        EXPECT_EQ(b.belading, g.beladingBox) << g.naam;
        EXPECT_EQ(b.restkar, g.restkar) << g.naam;
        EXPECT_EQ(b.monsterkar, g.monsterkar) << g.naam;
        EXPECT_EQ(b.karvolgnummer, g.karvolgnummer) << g.naam;
    }
}

TEST(EditorBediening, TheBdoMarkFollowsTheChosenDeliveryKind)
{
    const struct {
        bool bdo;
        TAanvoerType gekozen;
        // Three outcomes: true sets the mark, false clears it, and nullopt means there is nothing
        // to change. A note without the mark that gets atConnect_DIS yields nullopt, not false.
        std::optional<bool> nieuw;
    } gevallen[] = {
        {false, TAanvoerType::atConnect_BDO, true},  {false, TAanvoerType::atMonster_BDO, true},
        {true, TAanvoerType::atConnect_DIS, false},  {true, TAanvoerType::atBloemKlok, false},
        {true, TAanvoerType::atConnect_BDO, std::nullopt}, // the same kind again keeps the mark
        {false, TAanvoerType::atConnect_DIS, std::nullopt},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(BdoNaAanvoertype(g.bdo, int(g.gekozen)), g.nieuw) << g.bdo << " " << int(g.gekozen);
}

TEST(EditorBediening, TheSetUpBlockDialogStartsFromTheStoredBlock)
{
    // Spaces around a number are ignored, but text that is not wholly a number gives 0: "A12" does
    // not become 12. An empty block gives 0 as well.
    const std::pair<const char *, int> gevallen[] = {{"12", 12}, {" 7 ", 7}, {"", 0}, {"A12", 0}};
    for (const auto &[tekst, blok] : gevallen)
        EXPECT_EQ(HuidigOpstelblok(QString::fromLatin1(tekst)), blok) << tekst;
}
