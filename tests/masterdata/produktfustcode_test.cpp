// The product form's FloraHolland container code, checked against the code
// list through the code-list module: a code the list knows passes, another
// is asked about and kept or put back as the grower answers.
#include "masterdata/forms/products/finvulprodukten2.h"
#include "masterdata/products/productvbn.h"
#include "tests/masterdata/stamlijstfixture.h"
#include "tests/masterdata/vensterhulp.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <optional>
#include <ostream>

using namespace vensterhulp;

namespace {

// One row per typed code. The optional ja steers two things: which answer is scripted, and whether
// a question is expected at all.
struct FustkodeGeval {
    const char *naam;
    const char *getypt;
    std::optional<bool> ja; // the answer to the question; none: not asked
    const char *bewaard;    // the code stored after saving
};

// GoogleTest finds this overload through the argument's namespace and prints a failing row by its
// name instead of its bytes.
void PrintTo(const FustkodeGeval &g, std::ostream *os)
{
    *os << g.naam;
}

class FHFustkode : public testing::TestWithParam<FustkodeGeval> {};

} // namespace

TEST_P(FHFustkode, ACodeTheCodeListDoesNotKnowIsAskedAbout)
{
    const FustkodeGeval &g = GetParam();
    StamlijstModules m;
    masterdata::KoppelProduktAanVBN(m.hoofd.dm, m.vbn.dm, m.hoofd.dialogs);
    // The stored 544 is what a rejected code must fall back to: typing 777 and answering Cancel
    // ends at 544 again.
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, SNIJBLOEME, ZICHTBAAR, FHFUSTKODE) "
                                      "values (1, 'AVA60', 'Rosa grootbloemig Avalanche+', '104935', 'J', 'J', '544')"));
    // The insert went past the dataset, so it is read again before product 1 can become the
    // current row the form opens on.
    m.hoofd.dm.cdsproductlijst->refresh();
    ASSERT_TRUE(m.hoofd.dm.cdsproductlijst->locate(QStringLiteral("NUMMER"), 1));
    masterdata::TFinvulProdukten2 form(m.modules);
    form.setHuidigProductWijzigen(true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    m.hoofd.dialogs.clear();

    // The answer has to be ready before editingFinished, because the question is asked while that
    // signal is handled.
    if (g.ja)
        *g.ja ? m.hoofd.dialogs.answerYes() : m.hoofd.dialogs.answerCancel();
    QLineEdit *code = kind<QComboBox>(&form, "lucbFusten")->lineEdit();
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QString::fromLatin1(g.getypt));
    // Typing alone does not finish the edit, so the signal is raised by hand to set off the check.
    QMetaObject::invokeMethod(code, "editingFinished");
    EXPECT_EQ(m.hoofd.dialogs.texts(),
              g.ja ? QStringList{QStringLiteral("Let op: deze fustcode komt niet voor in de VBN-Fustcoden lijst.\rWeet u zeker dat u "
                                                "deze Fustcode correct is?")}
                   : QStringList{});

    form.findChild<QAction *>(QStringLiteral("tbBewaar"))->trigger();
    // Read from the database, not from the box: a typed 0212 is stored as 212, without its leading
    // zero.
    EXPECT_EQ(m.hoofd.dm.Get_StrValue(QStringLiteral("select FHFUSTKODE from PRODUKT where NUMMER = 1")), QString::fromLatin1(g.bewaard));
}

INSTANTIATE_TEST_SUITE_P(TProduktFusten, FHFustkode,
                         testing::Values(FustkodeGeval{"InDeKeuzelijst", "533", {}, "533"},
                                         FustkodeGeval{"DoorDeCodelijstGekend", "0212", {}, "212"},
                                         FustkodeGeval{"OnbekendEnBewaard", "777", true, "777"},
                                         FustkodeGeval{"OnbekendEnTeruggezet", "777", false, "544"}),
                         [](const testing::TestParamInfo<FustkodeGeval> &info) { return std::string(info.param.naam); });
