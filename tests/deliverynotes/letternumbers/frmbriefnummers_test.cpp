// The letter-number window offscreen: the access code masked, a refill through
// the stand-in service fills the stock grid and shows its log, and changed copy
// flags are kept with OK only.
#include "core/database/dmalg.h"
#include "deliverynotes/forms/letternumbers/frmbriefnummers.h"
#include "platform/actions/dialogs.h"
#include "tests/deliverynotes/letternumbers/briefnummerfixture.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

struct VensterFixture : BriefnummerFixture {
    // Declared before modules, whose initializer uses it; members are initialized in declaration
    // order.
    core::TDMAlg alg{fx.dm};
    // As the program makes them, for the window.
    const core::Modules modules{fx.dm, alg, platform::installedDialogs()};
    BriefnummerDienstStandIn standIn;
    VensterFixture()
    {
        alginst(QStringLiteral("FH_A4_KNR"), 8123);
        // Eight characters, while the grid is expected to show five asterisks, so the mask does
        // not give away the length.
        alginst(QStringLiteral("FH_A4_KODE"), QStringLiteral("Geheim42"));
        alginst(QStringLiteral("A4_BUFFER"), 100);
        alginst(QStringLiteral("FH_A4_COPY"), QStringLiteral("JN"));
        // The date is relative to today, so the series always has twenty days left, whenever the
        // test runs.
        standIn.antwoord = briefnummerResultaat(briefnummerReeks(QStringLiteral("ABCDEFGH"),
                                                                 QDate::currentDate().addDays(20).toString(QStringLiteral("yyyyMMdd"))))
                               .toStdString();
    }
};

// Searches all nested children for both type and object name. A miss is reported but null is still
// returned: the ASSERT macros need a void function, so they cannot stop the test from here.
template <typename T>
T *kind(QObject *ouder, const char *naam)
{
    T *w = ouder->findChild<T *>(QLatin1String(naam));
    EXPECT_NE(w, nullptr) << naam;
    return w;
}

// A cell without an item gives an empty string, so the list keeps one entry per column and
// positions such as [3] stay right.
QStringList rij(QTableWidget *grid, int r)
{
    QStringList waarden;
    for (int k = 0; k < grid->columnCount(); ++k)
        waarden << (grid->item(r, k) ? grid->item(r, k)->text() : QString());
    return waarden;
}

} // namespace

TEST(FrmBriefnummers, ShowsTheCodeMaskedAndARefillFillsTheStockAndItsLog)
{
    VensterFixture f;
    TfrmBriefnummers frm(f.modules, nullptr, f.logMap(), f.service(f.standIn.dienst()));
    frm.show();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Briefnummerbeheer t.b.v. A4-printen FloraHolland"));
    auto *overzicht = kind<QTableWidget>(&frm, "grdOverzicht");
    // With 0 numbers in stock and a buffer setting of 100 the last cell reads "Ja"; after the
    // refill to 759 it reads "Nee".
    EXPECT_EQ(rij(overzicht, 0), (QStringList{QStringLiteral("8123"), QStringLiteral("100"), QStringLiteral("*****"),
                                             QStringLiteral("0"), QStringLiteral("Ja")}));

    QTest::mouseClick(kind<QPushButton>(&frm, "btnVoorraadBijwerken"), Qt::LeftButton);
    // Compares the whole list, so an additional dialog would fail the test too.
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("actie voltooid")});
    EXPECT_EQ(rij(overzicht, 0), (QStringList{QStringLiteral("8123"), QStringLiteral("100"), QStringLiteral("*****"),
                                             QStringLiteral("759"), QStringLiteral("Nee")}));
    auto *voorraad = kind<QTableView>(&frm, "grdVoorraad");
    // Stops here on a wrong count, before the first row is read.
    ASSERT_EQ(voorraad->model()->rowCount(), 759);
    // Twenty days left: the rows are red.
    EXPECT_EQ(voorraad->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    auto *logLijst = kind<QListWidget>(&frm, "lbLog");
    // Nothing in the test picks a log, so the window itself must have made the new one current.
    ASSERT_NE(logLijst->currentItem(), nullptr);
    EXPECT_EQ(logLijst->currentItem()->text(), QStringLiteral("qxA4Log0001.txt"));
    EXPECT_TRUE(kind<QPlainTextEdit>(&frm, "memLog")->toPlainText().startsWith(QStringLiteral("Tulvermark Briefnummer WebService")));
    EXPECT_TRUE(kind<QPlainTextEdit>(&frm, "memInfo")->toPlainText().contains(QStringLiteral("succes voor kwekernr 8123 : reeks ABCDEFGH")));
    // Masking the grid is not enough: the access code may not appear in the log or info text
    // either.
    for (QWidget *w : frm.findChildren<QWidget *>()) {
        if (auto *tekst = qobject_cast<QPlainTextEdit *>(w)) {
            EXPECT_FALSE(tekst->toPlainText().contains(QStringLiteral("Geheim42")));
        }
    }
    frm.resize(1000, 700);
    // The picture is only for looking at; the result of save is not checked.
    frm.grab().save(QStringLiteral("/tmp/tulvermark_frmbriefnummers.png"));
}

TEST(FrmBriefnummers, AFailedRefillIsToldAsSuch)
{
    VensterFixture f;
    // An empty series replaces the good reply before the window gets its service.
    f.standIn.antwoord = briefnummerResultaat(QString()).toStdString();
    TfrmBriefnummers frm(f.modules, nullptr, f.logMap(), f.service(f.standIn.dienst()));
    QTest::mouseClick(kind<QPushButton>(&frm, "btnVoorraadBijwerken"), Qt::LeftButton);
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Warning), QStringList{BriefnummersNietGelukt});
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Message).isEmpty());
}

TEST(FrmBriefnummers, CopyFlagsAreKeptWithOkOnly)
{
    // A new fixture for each pass keeps what OK stores out of the Cancel pass.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        VensterFixture f;
        TfrmBriefnummers frm(f.modules, nullptr, f.logMap(), f.service(f.standIn.dienst()));
        auto *kopieen = kind<QTableWidget>(&frm, "grdKopieen");
        ASSERT_EQ(kopieen->rowCount(), 7);
        EXPECT_EQ(kopieen->item(0, 0)->text(), QStringLiteral("Bleiswijk"));
        // Checked because the stored "JN" starts with J.
        EXPECT_EQ(kopieen->item(0, 1)->checkState(), Qt::Checked);
        kopieen->item(6, 2)->setCheckState(Qt::Checked); // Overige, BB
        ok ? frm.accept() : frm.reject();
        // Seven rows of two flags give 14 characters. The first J was already there, the last is
        // the box just ticked in the bottom row; Cancel leaves the short "JN" untouched.
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select FH_A4_COPY from ALGINST")),
                  QStringList{ok ? QStringLiteral("JNNNNNNNNNNNNJ") : QStringLiteral("JN")});
    }
}

TEST(FrmBriefnummers, LeegmakenEmptiesTheStockAfterBothConfirmations)
{
    VensterFixture f;
    f.voorraad(5);
    TfrmBriefnummers frm(f.modules, nullptr, f.logMap(), f.service(f.standIn.dienst()));
    // One answer for the window's question and one for the module's own confirmation.
    f.fx.dialogs.answerYes().answerYes();
    QTest::mouseClick(kind<QPushButton>(&frm, "btnLeegmaken"), Qt::LeftButton);
    EXPECT_EQ(f.fx.dialogs.texts().first(),
              QStringLiteral("Alle briefnummers worden verwijderd.Weet u zeker dat u deze functie wilt uitvoeren ?"));
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BRIEFNUMMERS")), QStringList{QStringLiteral("0")});
    // Column 3 holds the stock count, so the open window must have refreshed itself.
    EXPECT_EQ(rij(kind<QTableWidget>(&frm, "grdOverzicht"), 0)[3], QStringLiteral("0"));
}

// The window asks whether every letter number may go before the module
// empties the stock (which confirms the table once more); only "Ja" to both
// empties it.
TEST(FrmBriefnummers, LeegmakenVraagtHetVensterVoordatDeVoorraadGaat)
{
    using platform::Answer;
    const QString vraag = QStringLiteral("Alle briefnummers worden verwijderd.Weet u zeker dat u deze functie wilt uitvoeren ?");
    const struct {
        const char *naam;
        // "Annuleren" lists one answer only, since the second question may not be asked: 1 - 1 = 0
        // confirmations expected, against 2 - 1 = 1 for the other cases.
        std::vector<Answer> antwoorden; // to the window's question, then the table's
        QString over;                   // numbers left
    } gevallen[] = {
        {"Ja, Ja", {Answer::Yes, Answer::Yes}, QStringLiteral("0")},
        {"Ja, Nee", {Answer::Yes, Answer::No}, QStringLiteral("5")},
        {"Annuleren", {Answer::Cancel}, QStringLiteral("5")},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        VensterFixture f;
        f.voorraad(5);
        TfrmBriefnummers frm(f.modules, nullptr, f.logMap(), f.service(f.standIn.dienst()));
        for (const Answer antwoord : g.antwoorden)
            f.fx.dialogs.answer(antwoord);
        QTest::mouseClick(kind<QPushButton>(&frm, "btnLeegmaken"), Qt::LeftButton);
        using Kind = testsupport::ScriptedDialogs::Kind;
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Ask), QStringList{vraag});
        // The table's own confirmation follows a "Ja" only.
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Confirm).size(), qsizetype(g.antwoorden.size()) - 1) << f.fx.dialogs.texts().join(u'|').toStdString();
        // An unused answer would mean that an expected question was never asked.
        EXPECT_EQ(f.fx.dialogs.remainingAnswers(), 0);
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BRIEFNUMMERS")), QStringList{g.over});
    }
}
