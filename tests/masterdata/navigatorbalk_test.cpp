// The navigator bar of the editable grids works through the grid's model:
// each button moves, adds, deletes, posts or drops the current row of the
// list, and does nothing while that list is closed.
#include "masterdata/forms/tables/datasetnavigator.h"
#include "platform/dataset/kolomtitelmodel.h"
#include "tests/masterdata/vensterhulp.h"
#include "tests/support/database/testdm.h"

#include <QToolButton>
#include <QWidget>

#include <optional>
#include <ostream>

using namespace vensterhulp;

namespace {

// A button pressed on the second of three information codes, after `getypt`
// (when given) was typed as its description; or on the list closed behind
// the bar.
struct NavigatorGeval {
    // Also the last part of the gtest test name, so it has to stay unique and hold letters, digits
    // or underscores, no spaces.
    const char *naam;
    const char *knop;
    // When true the list is closed just before the button is pressed; the test then skips huidig
    // and the model has to show 0 rows.
    bool gesloten;
    const char *getypt;
    // Left empty, it means that no question may appear at all, not that the answer is no.
    std::optional<bool> verwijderen; // the answer to "Rij verwijderen?"
    const char *huidig;              // the current code's description afterwards
    int rijen;                       // the rows the model shows
    // One entry for each of the codes 1, 2 and 3 in that order; a deleted code leaves an empty
    // string in its place.
    QStringList opgeslagen;          // the stored descriptions
};

// gtest finds this by argument type and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const NavigatorGeval &g, std::ostream *os)
{
    *os << g.naam;
}

class Navigatorbalk : public testing::TestWithParam<NavigatorGeval> {};

} // namespace

TEST_P(Navigatorbalk, EachButtonWorksThroughTheGridsModel)
{
    const NavigatorGeval &g = GetParam();
    testsupport::TestDM fx;
    for (const auto &[code, omschrijving] : {std::pair{1, "Eerste"}, std::pair{2, "Tweede"}, std::pair{3, "Derde"}})
        fx.dm.ExecSQL(QStringLiteral("insert into INFOKODE values (?, ?)"), {code, QString::fromLatin1(omschrijving)});
    // The rows went in through SQL, past the dataset, so it has to read the table again before the
    // model can show them.
    fx.dm.cdsInfokode->refresh();
    QWidget w;
    // The order of the pairs is the column order: setData below writes to column 1, which is
    // OMSCHRIJVI. The widget is the model's parent and deletes it.
    auto *model = new platform::KolomTitelModel(fx.dm.cdsInfokode, {{QStringLiteral("INFOCODE"), QStringLiteral("Informatiecode")},
                                                                     {QStringLiteral("OMSCHRIJVI"), QStringLiteral("Omschrijving")}},
                                                &w);
    masterdata::MaakDatasetNavigator(*model, &w, fx.dialogs);
    w.show();
    fx.dm.cdsInfokode->first();
    const auto huidig = [&] { return fx.dm.cdsInfokode->fieldByName(QStringLiteral("OMSCHRIJVI")).asString(); };
    // The bar itself brings the list to the starting row, from "Eerste" to "Tweede"; the button
    // under test is pressed from there.
    QTest::mouseClick(kind<QToolButton>(&w, "navVolgende"), Qt::LeftButton);
    ASSERT_EQ(huidig(), QStringLiteral("Tweede"));
    if (g.getypt) {
        // Row 1, column 1 is the description of code 2. The text is not posted yet, which gives
        // navBewaren and navAnnuleren something to store or drop.
        ASSERT_TRUE(model->setData(model->index(1, 1), QString::fromLatin1(g.getypt)));
    }
    if (g.gesloten)
        fx.dm.cdsInfokode->close();
    // The answer has to be ready before the click, because the question is asked while the click
    // is handled. A filled optional holding false answers no.
    if (g.verwijderen)
        *g.verwijderen ? fx.dialogs.answerYes() : fx.dialogs.answerNo();

    QTest::mouseClick(kind<QToolButton>(&w, g.knop), Qt::LeftButton);

    EXPECT_EQ(fx.dialogs.texts(), g.verwijderen ? QStringList{QStringLiteral("Rij verwijderen?")} : QStringList{});
    EXPECT_EQ(fx.dm.cdsInfokode->active(), !g.gesloten);
    EXPECT_EQ(model->rowCount(), g.rijen);
    if (!g.gesloten) {
        EXPECT_EQ(huidig(), QString::fromLatin1(g.huidig));
    }
    // Read with SQL instead of from the dataset, so a row or text that was not posted does not
    // count: after navNieuw the model shows 4 rows while these three are unchanged.
    QStringList opgeslagen;
    for (int code = 1; code <= 3; ++code)
        opgeslagen << fx.dm.Get_StrValue(QStringLiteral("select OMSCHRIJVI from INFOKODE where INFOCODE = ?"), {code});
    EXPECT_EQ(opgeslagen, g.opgeslagen);
}

namespace {

const QStringList drie{QStringLiteral("Eerste"), QStringLiteral("Tweede"), QStringLiteral("Derde")};

} // namespace

// Each case starts on "Tweede". Deleting with yes leaves 2 rows, makes "Derde" current and empties
// the place of code 2; with no, everything stays. "Twee" is stored by navBewaren, while
// navAnnuleren brings "Tweede" back.
INSTANTIATE_TEST_SUITE_P(
    BewerkbareGrid, Navigatorbalk,
    testing::Values(NavigatorGeval{"Eerste", "navEerste", false, nullptr, {}, "Eerste", 3, drie},
                    NavigatorGeval{"Vorige", "navVorige", false, nullptr, {}, "Eerste", 3, drie},
                    NavigatorGeval{"Volgende", "navVolgende", false, nullptr, {}, "Derde", 3, drie},
                    NavigatorGeval{"Laatste", "navLaatste", false, nullptr, {}, "Derde", 3, drie},
                    NavigatorGeval{"Nieuw", "navNieuw", false, nullptr, {}, "", 4, drie},
                    NavigatorGeval{"VerwijderenJa", "navVerwijderen", false, nullptr, true, "Derde", 2,
                                   {QStringLiteral("Eerste"), QString(), QStringLiteral("Derde")}},
                    NavigatorGeval{"VerwijderenNee", "navVerwijderen", false, nullptr, false, "Tweede", 3, drie},
                    NavigatorGeval{"Bewaren", "navBewaren", false, "Twee", {}, "Twee", 3,
                                   {QStringLiteral("Eerste"), QStringLiteral("Twee"), QStringLiteral("Derde")}},
                    NavigatorGeval{"Annuleren", "navAnnuleren", false, "Twee", {}, "Tweede", 3, drie},
                    NavigatorGeval{"GeslotenEerste", "navEerste", true, nullptr, {}, "", 0, drie},
                    NavigatorGeval{"GeslotenLaatste", "navLaatste", true, nullptr, {}, "", 0, drie},
                    NavigatorGeval{"GeslotenNieuw", "navNieuw", true, nullptr, {}, "", 0, drie},
                    NavigatorGeval{"GeslotenVerwijderen", "navVerwijderen", true, nullptr, {}, "", 0, drie},
                    NavigatorGeval{"GeslotenBewaren", "navBewaren", true, nullptr, {}, "", 0, drie}),
    [](const testing::TestParamInfo<NavigatorGeval> &info) { return std::string(info.param.naam); });
