// The editor's controls that follow the note (offscreen): a one-letter BDO
// note opened to have its trolleys computed again, and the next note that
// puts the controls back; the site change, the delivery kind's BDO mark and
// the view switches of the "instellingen" menu.
#include "core/database/dmalg.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "deliverynotes/forms/stroombalk.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "core/settings/datafolders.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deliverynotes;
using core::TAanvoerType;
using core::TBerichtType;

namespace {

// Each test gets its own program folder. The base fixture is built first and the constructor body
// runs before any test line, so the folder is in place before an editor is opened.
struct BedieningFixture : AanvoerbriefFixture {
    QTemporaryDir map;
    BedieningFixture()
    {
        // QTemporaryDir::path() gives no trailing separator, so the slash is added here for code
        // that appends a file name directly.
        core::ProgrammaMap = map.path() + QLatin1Char('/');
    }

    // Starts from the clock-flowers choice and replaces three fields. The supply type and the bdo
    // mark follow the same argument, so the two can't contradict each other in a new note.
    static NieuweEABKeuze connect(bool bdo)
    {
        NieuweEABKeuze k = klokBloemen();
        k.aanvoertype = bdo ? TAanvoerType::atConnect_BDO : TAanvoerType::atConnect_DIS;
        k.berichttype = TBerichtType::btConnect;
        k.bdo = bdo;
        return k;
    }
};

// The class is part of the search: a control with the right object name but another type is not
// found either. The failure names the control, which tells a maintainer which object name has to
// be kept.
template <typename T>
T *kind(TfrmAanvoerbrief &frm, const char *naam)
{
    T *w = frm.findChild<T *>(QLatin1String(naam));
    EXPECT_NE(w, nullptr) << naam;
    return w;
}

// Picks an item as a user would. findData matches the stored item data, not the visible text, and
// setCurrentIndex alone doesn't emit activated, so the signal is sent by hand. A missing value
// ends only this helper, not the test that calls it.
void kies(QComboBox *combo, const QString &waarde)
{
    const int i = combo->findData(waarde);
    ASSERT_GE(i, 0) << waarde.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

} // namespace

// The note is made and kept by one editor and reopened by a second. The inner block destroys the
// first editor before the second one uses the same data modules.
TEST(FrmAanvoerbriefBediening, ARecomputedOneLetterBdoNoteHidesThePerTrolleyControlsUntilTheNextNote)
{
    BedieningFixture f;
    int nummer = 0;
    {
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, BedieningFixture::connect(true), nullptr);
        frm.show();
        nummer = frm.brief().Nummer();
        ASSERT_TRUE(frm.brief().PartijToevoegen(QStringLiteral("TULP1")));
        frm.brief().ZetVeld(QStringLiteral("KOPER_NUMMER"), 321);
        f.eab.cdsEAB->post();
        // The answer has to be queued before closing, because the question is asked during
        // acSluitenExecute.
        f.fx.dialogs.answerYes(); // keep the note
        frm.acSluitenExecute();
    }
    // Both flags are read as one string: "JN" means BDO is J and one letter per trolley is N. The
    // rest of the test depends on that combination.
    ASSERT_EQ(f.tekst(QStringLiteral("select BDO || IEDERE_KAR_EEN_BRIEF from EAB where NUMMER = %1").arg(nummer)), QStringLiteral("JN"));
    // As built from an order: no letters yet.
    f.sql(QStringLiteral("delete from BRIEVEN where EAB = %1").arg(nummer));

    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, nummer, AanvoerbriefOpties{.herberekenKarren = true}, nullptr);
    frm.show();
    // With the letters deleted above, any row counted here must come from reopening the note with
    // herberekenKarren.
    EXPECT_GT(f.aantal(QStringLiteral("BRIEVEN"), QStringLiteral("EAB = %1").arg(nummer)), 0) << "written at once";
    auto *karren = kind<QTableWidget>(frm, "tgKarverdeling");
    auto *iedereKar = kind<QCheckBox>(frm, "dbcbIedereKarEenBrief");
    auto *monsterkar = kind<QCheckBox>(frm, "cbMonsterkarvoorKlok");
    EXPECT_TRUE(karren->isRowHidden(int(KarRij::Fusten)));
    EXPECT_FALSE(iedereKar->isEnabled());
    // isVisible is also false for a child of a hidden window, so this only means something because
    // show() came first.
    EXPECT_FALSE(monsterkar->isVisible());

    // Made by hand, then a next note.
    f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
    kind<QAction>(frm, "acHandgeschreven")->trigger();
    // A new number proves that the same window has moved on to another note. Without it the checks
    // below would still look at the old one.
    ASSERT_NE(frm.brief().Nummer(), nummer) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(karren->isRowHidden(int(KarRij::Fusten)));
    EXPECT_TRUE(iedereKar->isEnabled());
    EXPECT_TRUE(monsterkar->isVisible());
    f.fx.dialogs.setDefaultAnswer(platform::Answer::No);
    frm.close();
}

TEST(FrmAanvoerbriefBediening, AnotherSiteIsStoredAtOnceWithTheSetUpBlockWarning)
{
    BedieningFixture f;
    f.alginst(QStringLiteral("VES_RBG"), QStringLiteral("J"));
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    // The trailing space counts: contains() on a string list compares whole entries.
    const QString melding = QStringLiteral("Vestiging gewijzigd: Controleer het opstelblok (!) ");
    auto *vestiging = kind<QComboBox>(frm, "dbcbVestiging");
    // The combo keeps the auction number as text, so the enum value is converted before the
    // search.
    const QString rijnsburg = QString::number(core::VestigingToVeilingnummer(core::TVestiging::vesRijnsburg));
    kies(vestiging, rijnsburg);
    EXPECT_TRUE(f.fx.dialogs.texts().contains(melding)) << f.fx.dialogs.texts().join('|').toStdString();
    // Read back from the table while the editor is still open, so no closing or saving can have
    // stored it.
    EXPECT_EQ(f.tekst(QStringLiteral("select EINDVESTIGING from EAB where NUMMER = %1").arg(frm.brief().Nummer())), rijnsburg);
    // Emptied so that the second check sees only what the repeated choice brings up.
    f.fx.dialogs.clear();
    kies(vestiging, rijnsburg);
    EXPECT_FALSE(f.fx.dialogs.texts().contains(melding)) << "the same site again changes nothing";
    frm.close();
}

TEST(FrmAanvoerbriefBediening, ChoosingTheBdoKindMarksTheNoteBdo)
{
    BedieningFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, BedieningFixture::connect(false), nullptr);
    frm.show();
    auto *soort = kind<QComboBox>(frm, "dbcbAanvoertype");
    kies(soort, QString::number(int(TAanvoerType::atConnect_BDO)));
    EXPECT_TRUE(f.eab.soorten().IsBDO());
    EXPECT_TRUE(kind<QCheckBox>(frm, "dbcbBDO")->isChecked());
    EXPECT_EQ(kind<QLabel>(frm, "lbDistributie")->text(), QStringLiteral("Buiten Logistiek Om (BLO)"));
    // Going back to the DIS kind proves that the mark and the label follow the choice in both
    // directions.
    kies(soort, QString::number(int(TAanvoerType::atConnect_DIS)));
    EXPECT_FALSE(f.eab.soorten().IsBDO());
    EXPECT_EQ(kind<QLabel>(frm, "lbDistributie")->text(), QStringLiteral("Logistiek FloraHolland (LOG)"));
    frm.close();
}

TEST(FrmAanvoerbriefBediening, TheViewSwitches)
{
    BedieningFixture f;
    f.product(5, QStringLiteral("OUD1"), QStringLiteral("Tulp uit de handel"), QStringLiteral("J"), QString());
    f.sql(QStringLiteral("update PRODUKT set ZICHTBAAR = 'N' where NUMMER = 5"));
    // The update went straight to the table, so the product list is reloaded before the editor is
    // built on it.
    f.fx.dm.DatasetVerversen(f.fx.dm.cdsproductlijst);
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    auto *balk = kind<StroomBalk>(frm, "tbAanvoerbrief");
    auto *info = kind<QGroupBox>(frm, "gbEABInfo");
    EXPECT_TRUE(balk->isVisible());
    EXPECT_FALSE(info->isVisible());
    kind<QAction>(frm, "miToonKnoppenbalk")->trigger();
    EXPECT_FALSE(balk->isVisible());
    kind<QAction>(frm, "miToonEABInfo")->trigger();
    EXPECT_TRUE(info->isVisible());

    // Fetches the completer's model anew at each call, so a replaced model is seen too. Another
    // model type gives an empty list, which would satisfy the "not offered" checks; the check that
    // OUD1 is offered in between rules that out.
    const auto codes = [&] {
        auto *model = qobject_cast<QStringListModel *>(kind<QLineEdit>(frm, "lucbProducten")->completer()->model());
        return model ? model->stringList() : QStringList();
    };
    EXPECT_FALSE(codes().contains(QStringLiteral("OUD1")));
    kind<QAction>(frm, "miToonVolledigeProductlijst")->trigger();
    EXPECT_TRUE(codes().contains(QStringLiteral("OUD1")));
    kind<QAction>(frm, "miToonVolledigeProductlijst")->trigger();
    EXPECT_FALSE(codes().contains(QStringLiteral("OUD1")));
    frm.close();
}
