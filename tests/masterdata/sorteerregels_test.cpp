// The VBN rules of a position as values: which rule is current, the hint
// lines of the others, the comparison with what was entered, and the colours
// of the sort-code frame and of the product list.
#include "masterdata/products/sorteerregels.h"

#include <gtest/gtest.h>

using namespace masterdata;

namespace {

// A fixed day passed to the rule functions as "today", so the expected states and date texts don't
// shift with the clock. All rule dates in the first two tests are offsets from it.
const QDate vandaag(2024, 6, 1);

// Writes a day offset as the hint lines print it: dag(-1) is 31.05.2024 and dag(200) is
// 18.12.2024.
QString dag(int dagen)
{
    return vandaag.addDays(dagen).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Each table row becomes one rule, which is judged twice: whether it is current today and which
// hint line it yields. The kinds 1, 2 and 3 stand for mandatory, advised and allowed, and each has
// its own wording. An empty hint means the rule needs no remark.
TEST(Sorteerregels, CurrentRulesAndTheirHintLines)
{
    struct Geval {
        int voorschrift;
        int ingang; // days from today
        // Without a value the rule gets a null QDate, which means that it has no expiry date.
        std::optional<int> verval;
        bool huidig;
        QString hint;
    };
    // A current rule is announced as expiring when the end is 200 days away but not when it is 400
    // days away. A rule that is not current gets one of three texts: expired, starting later
    // without an end, or starting later with an end, where both dates are named.
    const Geval gevallen[] = {
        {1, -100, std::nullopt, true, {}},
        {1, -100, 200, true, QStringLiteral("Het huidige voorschrift vervalt op ") + dag(200) + QStringLiteral("  \n")},
        {1, -100, 400, true, {}},
        {1, -100, 0, true, QStringLiteral("Het huidige voorschrift vervalt op ") + dag(0) + QStringLiteral("  \n")}, // the expiry day still counts
        {1, -100, -1, false, QStringLiteral("S20 is niet meer \"verplicht\" sinds ") + dag(-1) + QStringLiteral("  \n")},
        {2, -100, -1, false, QStringLiteral("S20 wordt niet meer \"geadviseerd\" sinds ") + dag(-1) + QStringLiteral("  \n")},
        {3, -100, -1, false, QStringLiteral("S20 is niet meer \"toegestaan\" sinds ") + dag(-1) + QStringLiteral("  \n")},
        {1, 1, std::nullopt, false, QStringLiteral("S20 is verplicht vanaf ") + dag(1) + QStringLiteral("  \n")},
        {2, 1, std::nullopt, false, QStringLiteral("S20 wordt geadviseerd vanaf ") + dag(1) + QStringLiteral("  \n")},
        {3, 1, std::nullopt, false, QStringLiteral("S20 is toegestaan vanaf ") + dag(1) + QStringLiteral("  \n")},
        {1, 10, 20, false, QStringLiteral("S20 is verplicht in de periode ") + dag(10) + QStringLiteral(" t/m  ") + dag(20) + QStringLiteral("  \n")},
        {2, 10, 20, false, QStringLiteral("S20 wordt geadviseerd in de periode ") + dag(10) + QStringLiteral(" t/m  ") + dag(20) + QStringLiteral("  \n")},
        {3, 10, 20, false, QStringLiteral("S20 wordt toegestaan in de periode ") + dag(10) + QStringLiteral(" t/m  ") + dag(20) + QStringLiteral("  \n")},
        {0, -100, -1, false, {}}, // an undetermined kind gives no line
    };
    for (const Geval &g : gevallen) {
        VBNRegel regel{1, QStringLiteral("S20"), g.voorschrift, vandaag.addDays(g.ingang), g.verval ? vandaag.addDays(*g.verval) : QDate()};
        EXPECT_EQ(RegelHuidig(regel, vandaag), g.huidig) << g.voorschrift << ' ' << g.ingang;
        EXPECT_EQ(RegelHint(regel, vandaag), g.hint) << g.voorschrift << ' ' << g.ingang;
    }
}

// Feeds four rules for three positions into an empty set of rows, two of them for position 2, and
// checks what each row keeps.
TEST(Sorteerregels, OnlyACurrentRulePrescribesAndEveryHintColoursItsRow)
{
    Sorteerkoderijen rijen;
    // S20 and S98 are current. At position 2 neither rule is: S21 ended yesterday and S62 starts
    // tomorrow.
    RegelsToepassen(rijen,
                    {{1, QStringLiteral("S20"), 1, vandaag.addDays(-10), {}},
                     {2, QStringLiteral("S21"), 1, vandaag.addDays(-100), vandaag.addDays(-1)},
                     {2, QStringLiteral("S62"), 3, vandaag.addDays(1), {}},
                     {8, QStringLiteral("S98"), 2, vandaag.addDays(-10), {}}},
                    vandaag);
    // Seven rows although the last one is position 8, so a row's index can't be taken as its
    // position minus one.
    ASSERT_EQ(rijen.rijen().size(), 7u);
    EXPECT_EQ(rijen.rij(1).voorgeschreven, QStringLiteral("S20"));
    EXPECT_FALSE(rijen.rij(1).leeg);
    // S20 has no expiry date and so no hint, which leaves the row uncoloured.
    EXPECT_FALSE(rijen.rij(1).geel);
    // With no current rule the row keeps an empty code and kind 0, even though two rules were
    // offered for it.
    EXPECT_EQ(rijen.rij(2).voorgeschreven, QString());
    EXPECT_EQ(rijen.rij(2).voorschrift, 0);
    EXPECT_TRUE(rijen.rij(2).leeg);
    EXPECT_TRUE(rijen.rij(2).geel);
    // Every hint line ends in a newline, so two newlines show that the expired and the future rule
    // both left their line.
    EXPECT_EQ(rijen.rij(2).hint.count(QLatin1Char('\n')), 2);
    EXPECT_EQ(rijen.rijen().back().positie, 8);
    EXPECT_EQ(rijen.laatstePositie(), 8);
}

// Vergelijk reads the entered code, the prescribed code and the kind of rule, and fills in ok and
// the message. The row then goes to RijKleur. The last part does the same for a whole set of rows
// through Meldingen.
TEST(Sorteerregels, TheComparisonAndItsColours)
{
    struct Geval {
        const char *ingevuld;
        const char *voorgeschreven;
        int voorschrift;
        bool ok;
        QString melding;
        LabelKleur kleur;
    };
    // The same difference, S05 against S20, is worded and coloured by kind: blue for an advised
    // code, black for an allowed one. A missing mandatory code is red. Green is kept for a
    // mandatory code that was entered correctly; a followed advice stays black.
    const Geval gevallen[] = {
        {"S20", "S20", 1, true, QStringLiteral("OK"), LabelKleur::Groen},
        {"S20", "S20", 2, true, QStringLiteral("OK"), LabelKleur::Zwart},
        {"", "", 0, true, QStringLiteral("OK"), LabelKleur::Zwart},
        {"", "S20", 1, false, QStringLiteral("Afwijkende sorteerkode (3):  moet S20 zijn volgens VBN data , VERPLICHT"), LabelKleur::Rood},
        {"S05", "S20", 2, false, QStringLiteral("Afwijkende van advies sorteerkode (3): S05 ingevuld, maar S20 wordt geadviseerd volgens VBN data"),
         LabelKleur::Blauw},
        {"S05", "S20", 3, false, QStringLiteral("Afwijkende sorteerkode (3): S05 ingevuld, maar S20 wordt toegestaan volgens VBN data"),
         LabelKleur::Zwart},
        {"S05", "", 0, false,
         QStringLiteral("Sorteerkode (3) S05 komt niet voor in de VBN data (noch \"advies\", noch \"toegestaan\") "), LabelKleur::Zwart},
    };
    for (const Geval &g : gevallen) {
        TSorteerkode rij;
        // The position appears in the messages as the number in brackets, hence the (3) in the
        // table.
        rij.positie = 3;
        rij.ingevuld = QString::fromLatin1(g.ingevuld);
        rij.voorgeschreven = QString::fromLatin1(g.voorgeschreven);
        rij.voorschrift = g.voorschrift;
        Vergelijk(rij);
        EXPECT_EQ(rij.ok, g.ok) << g.ingevuld << '/' << g.voorgeschreven;
        EXPECT_EQ(rij.melding, g.melding);
        EXPECT_EQ(RijKleur(rij), g.kleur) << g.ingevuld << '/' << g.voorgeschreven;
    }

    // Vergelijk is not called here: Meldingen has to deliver the messages from the codes and kinds
    // alone.
    Sorteerkoderijen rijen;
    rijen.rij(1).voorgeschreven = QStringLiteral("S20");
    rijen.rij(1).voorschrift = 1;
    rijen.rij(2).ingevuld = QStringLiteral("S05");
    // One line per deviating row. The message for position 2 ends in a space when taken alone, as
    // in the table above, but the joined text has no white space at its end.
    EXPECT_EQ(Meldingen(rijen), QStringLiteral("Afwijkende sorteerkode (1):  moet S20 zijn volgens VBN data , VERPLICHT\n"
                                               "Sorteerkode (2) S05 komt niet voor in de VBN data (noch \"advies\", noch \"toegestaan\")"));
    // With both rows in order the result is empty: the "OK" of a matching row is left out, and the
    // messages of the previous call don't linger.
    rijen.rij(1).ingevuld = QStringLiteral("S20");
    rijen.rij(2).ingevuld.clear();
    EXPECT_EQ(Meldingen(rijen), QString());
}

TEST(Sorteerregels, CellColoursOfTheProductList)
{
    struct Geval {
        int voorschrift;
        const char *vbn;
        const char *ingevuld;
        CelKleur kleur;
    };
    // An advised code has three marked outcomes: yellow when empty, red when different, green when
    // equal. A mandatory code is marked red when empty or different and gets no mark when equal,
    // the reverse of the frame above, where green belongs to the mandatory match. Allowed and
    // undetermined kinds are not marked, whatever was entered.
    const Geval gevallen[] = {
        {2, "S20", "", CelKleur::ZwartOpGeel},  // advised, left empty
        {2, "S20", "S05", CelKleur::WitOpRood}, // advised, another type
        {2, "S20", "S20", CelKleur::WitOpGroen},
        {2, "", "", CelKleur::Eigen}, // advised without a type, nothing entered
        {1, "S20", "", CelKleur::WitOpRood},
        {1, "S20", "S05", CelKleur::WitOpRood},
        {1, "S20", "S20", CelKleur::Eigen},
        {3, "S20", "S05", CelKleur::Eigen},
        {0, "", "S05", CelKleur::Eigen},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(SorteerkodeCelKleur(g.voorschrift, QString::fromLatin1(g.vbn), QString::fromLatin1(g.ingevuld)), g.kleur)
            << g.voorschrift << g.vbn << '/' << g.ingevuld;

    // The other-codes cell: every mandatory position above 4, by code.
    struct Overig {
        // Kind and code of the rule at position 5, followed by those of position 6.
        int soort5;
        const char *vbn5;
        int soort6;
        const char *vbn6;
        // The cell's text as a series of "code=value ;" entries; only the code before the equals
        // sign matters to the check.
        const char *overige;
        CelKleur kleur;
    };
    // One missing mandatory code is enough for red: with S50 and S62 both mandatory, "S50=A ;"
    // lacks S62. Prescribed S5 is not met by S50 although the text starts with it. Without a
    // mandatory rule even an empty cell stays unmarked.
    for (const Overig &o : {Overig{1, "S50", 0, "", "S50=A ;", CelKleur::Eigen},
                            Overig{1, "S50", 0, "", "S62=R ;", CelKleur::WitOpRood},
                            Overig{1, "S50", 1, "S62", "S50=A ;", CelKleur::WitOpRood},
                            Overig{1, "S50", 1, "S62", "S50=A ; S62=R ;", CelKleur::Eigen},
                            Overig{2, "S50", 1, "S62", "S50=A ;", CelKleur::WitOpRood}, // position 6 mandatory on its own
                            Overig{1, "S5", 0, "", "S50=A ;", CelKleur::WitOpRood},     // a code, not a piece of one
                            Overig{2, "S50", 3, "S62", "", CelKleur::Eigen}})
        EXPECT_EQ(OverigeCelKleur({{o.soort5, QString::fromLatin1(o.vbn5)}, {o.soort6, QString::fromLatin1(o.vbn6)}},
                                  QString::fromLatin1(o.overige)),
                  o.kleur)
            << o.vbn5 << '/' << o.vbn6 << '/' << o.overige;
}
