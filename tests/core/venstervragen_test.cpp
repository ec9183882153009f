// Core's questions are asked by its windows: the logic hands over what it
// needs to know and asks nothing; the window asks, in order, and the logic
// goes on with the answers.
#include "core/auctions/nawbeheer.h"
#include "core/database/dmalg.h"
#include "core/forms/fdirbox.h"
#include "core/forms/frmopschonen.h"
#include "core/forms/frmupgrade.h"
#include "core/forms/gridhelpers.h"
#include "core/forms/nawresetten.h"
#include "core/maintenance/opschonen.h"
#include "platform/actions/actiebewaking.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/forms/databinder.h"
#include "tests/support/database/testdm.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace core;
using platform::Answer;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Lies between the two delivery notes used below, 1 March 2024 and 1 March 2026, so that a
// clean-up takes one and leaves the other.
const QDate kGrens(2025, 1, 1);
// Of the two pairs of flag and date the first is switched on and the second is off.
const DataOpschonen::Keuze kOudeNotas{true, kGrens, false, kGrens};

// Three buyers, so that one is left over when two are deleted. The arg call replaces both places
// of %1: the second row is number 2 with the name 'Koper 2'.
void kopers(testsupport::TestDM &fx)
{
    for (int i = 1; i <= 3; ++i)
        fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, ZICHTBAAR) values (%1, 'Koper %1', 'J')").arg(i));
    // The rows were inserted round the dataset, and the grid reads from the dataset, so without a
    // refresh there would be nothing to select.
    fx.dm.cdsKopers->refresh();
}

// The first two buyers selected in a list window's grid and deleted.
bool tweeKopersVerwijderen(testsupport::TestDM &fx)
{
    // The model is declared before the grid, so the grid that uses it is destroyed first.
    platform::DatasetModel model(fx.dm.cdsKopers);
    QTableView grid;
    platform::DataBinder::attachTable(&grid, &model);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Select adds to the selection without clearing it, so the second row joins the first instead
    // of replacing it. Rows extends each index to its whole line.
    for (const int rij : {0, 1})
        grid.selectionModel()->select(model.index(rij, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return VerwijderGeselecteerdeRecords(fx.dm, &grid, QStringLiteral("NUMMER"), QStringLiteral("NAAM"), fx.dialogs);
}

void notas(testsupport::TestDM &fx)
{
    fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM) values (1, '01.03.2024')"));
    fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM) values (2, '01.03.2026')"));
}

// The grower row is called 'Oud' and the settings carry another name, so the name in NAW
// afterwards tells whether the reset went through. Both datasets are refreshed because the
// statements bypass them.
void kweker(testsupport::TestDM &fx)
{
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM) values (1, 1234, '03', 'Oud')"));
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set NAAM = 'Kwekerij de Tulp'"));
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    fx.dm.DatasetVerversen(fx.dm.cdsNAW);
}

bool nawResetten(testsupport::TestDM &fx)
{
    TDMAlg alg{fx.dm};
    return NAWResetten(fx.dm, alg, fx.dialogs);
}

} // namespace

// Each case sets up its data, checks the question the logic hands over, runs the window with
// answers queued beforehand, and then compares the questions asked and what is left in the
// database or on disk.
TEST(Kernvragen, AreAskedByTheWindowAndTheLogicGoesOnWithTheAnswer)
{
    QTemporaryDir basis;
    // The folder "nieuw" does not exist at first, so confirming has to create the parent as well.
    // The cases share the base folder, which is why each uses its own name.
    const auto map = [&basis](const char *naam) { return basis.filePath(QStringLiteral("nieuw/") + QLatin1String(naam)); };
    // Returns a function and runs nothing yet: the select has to wait until the window is done, on
    // that case's own database.
    const auto kolom = [](const char *sql) { return [sql](testsupport::TestDM &fx) { return fx.kolom(QString::fromLatin1(sql)); }; };
    // Gives its answer as a list of one text, so that a folder check fits in the same field as a
    // column read from the database.
    const auto mapStaat = [&map](const char *naam) {
        return [&map, naam](testsupport::TestDM &) { return QStringList{QDir(map(naam)).exists() ? QStringLiteral("bestaat") : QStringLiteral("ontbreekt")}; };
    };
    const auto versie = [](testsupport::TestDM &fx) { fx.dm.ExecSQL(QStringLiteral("update ALGINST set VERSIENUMM = '200'")); };
    // Returns true whatever the user does, so a cancelled input counts as having gone on too. For
    // these cases the stored number is the real check: 205 when typed, still 200 after cancelling.
    const auto versieVragen = [](testsupport::TestDM &fx) {
        VersienummerBijwerkenMetVraag(fx.dialogs, fx.dm.versie());
        return true;
    };
    const auto mapBevestigen = [&map](const char *naam) {
        return [&map, naam](testsupport::TestDM &fx) { return MapBevestigen(map(naam), fx.dialogs) == MapBevestiging::Ok; };
    };
    // Runs the preparation by itself and returns the question as text, without a window. The next
    // function starts again with a new DataOpschonen, as the window would.
    const auto opschoonVraag = [](testsupport::TestDM &fx) { return DataOpschonen(fx.dm).Voorbereiden(kOudeNotas).vraag; };
    const auto opschonen = [](testsupport::TestDM &fx) {
        DataOpschonen opschonen(fx.dm);
        return Opschonen(fx.dialogs, opschonen, kOudeNotas);
    };
    const auto leegmaakVraag = [](testsupport::TestDM &fx) {
        TDMAlg alg{fx.dm};
        return NAWResetVoorbereiden(fx.dm, alg);
    };
    // The count is 1 because just the note of 1 March 2024 lies before the limit.
    const QString opschonenGevraagd =
        QStringLiteral("Er worden 1 EAB's verwijderd. Weet u het zeker ? (Gegevens worden definitief verwijderd (!)");
    // The blank at the end belongs to the text and is compared with the rest.
    const QString nawLeegmaken = QStringLiteral("Tabel NAW leegmaken? (Alle gegevens worden definitief verwijderd (!)) ");
    using Stand = std::function<QStringList(testsupport::TestDM &)>;
    // The refusals matter most. The grower reset asks three times, and a No at any of the three
    // must leave the row as "1234/Oud", so nothing may be emptied before the last answer is in.
    const struct {
        const char *naam;
        std::function<void(testsupport::TestDM &)> opzet;
        // The logic's step before the question, where it has one: what it
        // hands the window to ask.
        std::function<QString(testsupport::TestDM &)> voorbereiden;
        QString vraag;
        std::function<bool(testsupport::TestDM &)> venster;
        std::optional<QString> getypt; // the text typed into an input box
        std::vector<Answer> antwoorden;
        std::vector<Kind> gevraagd; // in the order asked
        bool doorgegaan;
        Stand daarna;
        QStringList verwacht;
    } gevallen[] = {
        {"rijen verwijderen, Ja", kopers, {}, {}, tweeKopersVerwijderen, {}, {Answer::Yes}, {Kind::Confirm}, true,
         kolom("select NUMMER from KOPERS order by 1"), {QStringLiteral("3")}},
        {"rijen verwijderen, Nee", kopers, {}, {}, tweeKopersVerwijderen, {}, {Answer::No}, {Kind::Confirm}, false,
         kolom("select NUMMER from KOPERS order by 1"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {"opschonen, Ja", notas, opschoonVraag, opschonenGevraagd, opschonen, {}, {Answer::Yes}, {Kind::Ask}, true,
         kolom("select NUMMER from EAB order by 1"), {QStringLiteral("2")}},
        {"opschonen, Nee", notas, opschoonVraag, opschonenGevraagd, opschonen, {}, {Answer::No}, {Kind::Ask}, false,
         kolom("select NUMMER from EAB order by 1"), {QStringLiteral("1"), QStringLiteral("2")}},
        {"NAW resetten, Ja, Ja, Ja", kweker, leegmaakVraag, nawLeegmaken, nawResetten, {}, {Answer::Yes, Answer::Yes, Answer::Yes},
         {Kind::Ask, Kind::Ask, Kind::Confirm}, true, kolom("select KWEKER || '/' || NAAM from NAW"),
         {QStringLiteral("1234/Kwekerij de Tulp")}},
        {"NAW resetten, Nee", kweker, leegmaakVraag, nawLeegmaken, nawResetten, {}, {Answer::No}, {Kind::Ask}, false,
         kolom("select KWEKER || '/' || NAAM from NAW"), {QStringLiteral("1234/Oud")}},
        {"NAW resetten, Ja, Nee", kweker, leegmaakVraag, nawLeegmaken, nawResetten, {}, {Answer::Yes, Answer::No},
         {Kind::Ask, Kind::Ask}, false, kolom("select KWEKER || '/' || NAAM from NAW"), {QStringLiteral("1234/Oud")}},
        {"NAW resetten, Ja, Ja, Nee", kweker, leegmaakVraag, nawLeegmaken, nawResetten, {}, {Answer::Yes, Answer::Yes, Answer::No},
         {Kind::Ask, Kind::Ask, Kind::Confirm}, false, kolom("select KWEKER || '/' || NAAM from NAW"), {QStringLiteral("1234/Oud")}},
        {"versienummer, 205 getypt", versie, {}, {}, versieVragen, QStringLiteral("205"), {}, {Kind::Input}, true,
         kolom("select trim(VERSIENUMM) from ALGINST"), {QStringLiteral("205")}},
        {"versienummer, Annuleren", versie, {}, {}, versieVragen, {}, {Answer::Cancel}, {Kind::Input}, true,
         kolom("select trim(VERSIENUMM) from ALGINST"), {QStringLiteral("200")}},
        {"map aanmaken, Ja", {}, {}, {}, mapBevestigen("ja"), {}, {Answer::Yes}, {Kind::Ask}, true, mapStaat("ja"),
         {QStringLiteral("bestaat")}},
        {"map aanmaken, Nee", {}, {}, {}, mapBevestigen("nee"), {}, {Answer::No}, {Kind::Ask}, false, mapStaat("nee"),
         {QStringLiteral("ontbreekt")}},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A new database for each case, since the cases delete rows and change settings.
        testsupport::TestDM fx;
        if (g.opzet)
            g.opzet(fx);
        // Drops whatever the setup may have logged, so that the checks below see the case's own
        // questions.
        fx.dialogs.clear();
        // A question that has no answer queued gets None, so an unexpected extra question cannot
        // pass as a Yes.
        fx.dialogs.setDefaultAnswer(Answer::None);

        if (g.voorbereiden) {
            EXPECT_EQ(g.voorbereiden(fx), g.vraag);
            // Preparing may not ask anything itself. It runs on the same database as the window,
            // so the cases answered with No also show that it deletes nothing.
            EXPECT_TRUE(fx.dialogs.questions().empty()) << fx.dialogs.texts().join('|').toStdString();
        }

        // The scripted input must be in place before the window runs, because the dialogs answer
        // at once and do not wait.
        if (g.getypt)
            fx.dialogs.answerText(*g.getypt);
        for (const Answer a : g.antwoorden)
            fx.dialogs.answer(a);
        bool doorgegaan = false;
        // A refusal can come back as a false result or as a stop that breaks off the action. Both
        // count as not going on, so the check below needs the two values together.
        const bool zonderStop = platform::voerBewaaktUit([&] { doorgegaan = g.venster(fx); });
        EXPECT_EQ(zonderStop && doorgegaan, g.doorgegaan) << fx.dialogs.texts().join('|').toStdString();
        // Keeps the kinds that need an answer and leaves other messages out, so that a notice
        // along the way does not disturb the expected order.
        std::vector<Kind> gevraagd;
        for (const auto &v : fx.dialogs.questions())
            if (v.kind == Kind::Confirm || v.kind == Kind::Ask || v.kind == Kind::Input)
                gevraagd.push_back(v.kind);
        EXPECT_EQ(gevraagd, g.gevraagd) << fx.dialogs.texts().join('|').toStdString();
        // An answer left over means the window asked fewer questions than the case expects.
        EXPECT_EQ(fx.dialogs.remainingAnswers(), 0);
        EXPECT_EQ(g.daarna(fx), g.verwacht);
    }
}
