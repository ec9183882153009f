// The dataset in windows: the item model under a QTableView (rows, Dutch text,
// calculated values of other rows, editing a cell, selection following the
// record) and the binder between form controls and fields.
#include "platform/actions/abort.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/datasetmodel.h"
#include "tests/platform/datasetfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;
using datasettest::DatasetDatabase;

namespace {

class DatasetModelTest : public ::testing::Test {
protected:
    DatasetModelTest()
    {
        fixture.createKopers();
        cds.setConnectionName(fixture.name());
        cds.setCommandText(QStringLiteral("select * from KOPERS order by NUMMER"));
    }

    DatasetDatabase fixture;
    Dataset cds{QStringLiteral("cdsKopers")};
};

} // namespace

TEST_F(DatasetModelTest, ShowsTheVisibleFieldsAndRowsAsText)
{
    DatasetModel model(&cds);
    EXPECT_EQ(model.rowCount(), 0);
    cds.open();
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.columnCount(), 7);
    cds.fieldByName(QStringLiteral("NUMMER")).setVisible(false);
    cds.fieldByName(QStringLiteral("NAAM")).setDisplayLabel(QStringLiteral("Naam koper"));
    model.refresh();
    ASSERT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Naam koper"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ZICHTBAAR"));
    const int bedrag = model.columnOf(QStringLiteral("BEDRAG"));
    const int datum = model.columnOf(QStringLiteral("DATUM"));
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("Café Ëlla"));
    EXPECT_EQ(model.data(model.index(2, bedrag)).toString(), QStringLiteral("3,25"));
    EXPECT_EQ(model.data(model.index(2, bedrag), Qt::EditRole).toDouble(), 3.25);
    EXPECT_EQ(model.data(model.index(2, datum)).toString(), QStringLiteral("01-02-2024"));
    EXPECT_EQ(model.data(model.index(1, bedrag)).toString(), QString());

    model.setColumns({QStringLiteral("NUMMER"), QStringLiteral("NAAM")});
    EXPECT_EQ(model.columnCount(), 2);

    cds.setFilter(QStringLiteral("ZICHTBAAR = 'N'"));
    cds.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 2);
    cds.setIndexFieldNames(QStringLiteral("NAAM"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Anemoon"));
    cds.append(); // the new record shows as a row
    EXPECT_EQ(model.rowCount(), 3);
    cds.cancel();
    EXPECT_EQ(model.rowCount(), 2);

    // Quiet while the controls are disabled, one reset at the end.
    cds.disableControls();
    cds.appendRecord({20, QStringLiteral("Stil"), QStringLiteral("N")});
    EXPECT_EQ(model.rowCount(), 2);
    cds.enableControls();
    EXPECT_EQ(model.rowCount(), 3);
    cds.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DatasetModelTest, ShowsCalculatedAndLookupValuesOfRowsThatAreNotCurrent)
{
    Dataset produkten;
    produkten.setConnectionName(fixture.name());
    produkten.setCommandText(QStringLiteral("select * from PRODUKTEN"));
    produkten.open();
    cds.addLookupField(QStringLiteral("PRODUKTNAAM"), QMetaType::QString, 30, QStringLiteral("PRODUKT"), &produkten,
                       QStringLiteral("PRODUKT"), QStringLiteral("OMSCHRIJVING"));
    cds.addCalculatedField(QStringLiteral("OMSCHRIJVING"), QMetaType::QString, 60);
    cds.onCalcFields = [](Dataset &d) {
        d.fieldByName(QStringLiteral("OMSCHRIJVING"))
            .setAsString(d.fieldByName(QStringLiteral("NAAM")).asString() + QStringLiteral(" / ")
                         + d.fieldByName(QStringLiteral("PRODUKTNAAM")).asString());
    };
    cds.open();
    DatasetModel model(&cds);
    model.setColumns({QStringLiteral("NUMMER"), QStringLiteral("PRODUKTNAAM"), QStringLiteral("OMSCHRIJVING")});
    EXPECT_EQ(cds.recNo(), 1);
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("Tulp"));
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), QStringLiteral("Café Ëlla / Tulp"));
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("Anemoon / Roos"));
    EXPECT_EQ(cds.recNo(), 1);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("OMSCHRIJVING")).asString(), QStringLiteral("Bloemen BV / Roos"));
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

TEST_F(DatasetModelTest, TableViewFollowsTheRecordAndWritesAnEditedCell)
{
    cds.open();
    DatasetModel model(&cds);
    QTableView view;
    DataBinder::attachTable(&view, &model);
    view.resize(600, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.model()->rowCount(), 5);
    EXPECT_EQ(view.currentIndex().row(), 0);

    cds.setRecNo(4);
    EXPECT_EQ(view.currentIndex().row(), 3);
    view.selectionModel()->setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(cds.recNo(), 2);

    // Type into the cell editor the view opens, as a user would.
    const QModelIndex cell = model.index(2, model.columnOf(QStringLiteral("NAAM")));
    view.setCurrentIndex(cell);
    view.edit(cell);
    auto *editor = view.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Café Ëlla"));
    editor->setText(QStringLiteral("Café Ëlla & Zonen"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor queued
    // The row stays in edit until the grid leaves it.
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    EXPECT_EQ(model.data(cell).toString(), QStringLiteral("Café Ëlla & Zonen"));
    view.selectionModel()->setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    EXPECT_EQ(cds.recNo(), 2);
    EXPECT_EQ(cds.changeCount(), 1);
    EXPECT_EQ(model.data(cell).toString(), QStringLiteral("Café Ëlla & Zonen"));
    ASSERT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 3")),
              QStringList{QStringLiteral("Café Ëlla & Zonen")});

    // A refused value is reported and leaves the row as it was.
    QStringList failures;
    QObject::connect(&model, &DatasetModel::editFailed, [&failures](const QString &m) { failures.append(m); });
    view.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("geen getal")));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    EXPECT_EQ(cds.changeCount(), 0);

    // A new record shows as a row; leaving it through the grid posts it.
    cds.append();
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(view.currentIndex().row(), 5);
    cds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(7);
    EXPECT_EQ(model.data(model.index(5, 0)).toString(), QStringLiteral("7"));
    view.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    EXPECT_EQ(cds.recNo(), 1);
    EXPECT_EQ(cds.changeCount(), 1);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(view.currentIndex().row(), 0);
}

TEST_F(DatasetModelTest, BinderShowsAndEditsControls)
{
    cds.open();
    DataBinder binder(&cds);
    QLineEdit naam;
    QCheckBox zichtbaar;
    QComboBox keuze;
    keuze.addItems({QStringLiteral("Zichtbaar\tJ"), QStringLiteral("Verborgen\tN")});
    QDateEdit datum;
    QSpinBox vestiging;
    vestiging.setRange(0, 99);
    binder.bind(&naam, QStringLiteral("NAAM"));
    binder.bind(&zichtbaar, QStringLiteral("ZICHTBAAR"));
    binder.bind(&keuze, QStringLiteral("ZICHTBAAR"));
    binder.bind(&datum, QStringLiteral("DATUM"));
    binder.bind(&vestiging, QStringLiteral("VESTIGING"));

    EXPECT_EQ(naam.text(), QStringLiteral("Bloemen BV"));
    EXPECT_EQ(naam.maxLength(), 40);
    EXPECT_TRUE(zichtbaar.isChecked());
    EXPECT_EQ(keuze.currentText(), QStringLiteral("Zichtbaar"));
    EXPECT_EQ(datum.date(), QDate(2024, 1, 15));
    cds.next();
    EXPECT_EQ(naam.text(), QStringLiteral("Anemoon"));
    EXPECT_FALSE(zichtbaar.isChecked());
    EXPECT_EQ(keuze.currentText(), QStringLiteral("Verborgen"));
    EXPECT_EQ(datum.date(), datum.minimumDate()); // empty date
    EXPECT_EQ(vestiging.value(), 4);

    // Typing puts the dataset in edit mode; the text is written at post.
    naam.setCursorPosition(naam.text().size());
    QTest::keyClicks(&naam, QStringLiteral(" & Co"));
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    EXPECT_EQ(naam.text(), QStringLiteral("Anemoon & Co"));
    zichtbaar.click(); // choices are written at once
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ZICHTBAAR")).asString(), QStringLiteral("J"));
    EXPECT_EQ(keuze.currentText(), QStringLiteral("Zichtbaar"));
    vestiging.setValue(7);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("VESTIGING")).asInteger(), 7);
    datum.setDate(QDate(2025, 5, 6));
    cds.post();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Anemoon & Co"));
    ASSERT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM, ZICHTBAAR, DATUM, VESTIGING from KOPERS where NUMMER = 2")),
              QStringList{QStringLiteral("Anemoon & Co|J|2025-05-06|7")});

    // The combo stores the value after the tab; cancel shows the record again.
    keuze.setFocus();
    QTest::keyClick(&keuze, Qt::Key_Down);
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ZICHTBAAR")).asString(), QStringLiteral("N"));
    EXPECT_FALSE(zichtbaar.isChecked());
    QTest::keyClicks(&naam, QStringLiteral("!!"));
    cds.cancel();
    EXPECT_EQ(naam.text(), QStringLiteral("Anemoon & Co"));
    EXPECT_TRUE(zichtbaar.isChecked());

    // Read-only fields make read-only controls.
    cds.fieldByName(QStringLiteral("NAAM")).setReadOnly(true);
    cds.next();
    EXPECT_TRUE(naam.isReadOnly());
    EXPECT_FALSE(vestiging.isReadOnly());
}

// A window handed a module's model binds its form to the model's current
// record without holding the dataset.
TEST_F(DatasetModelTest, ABinderOverAModelFollowsAndEditsItsCurrentRecord)
{
    cds.open();
    DatasetModel model(&cds);
    DataBinder binder(&model);
    QLineEdit naam;
    binder.bind(&naam, QStringLiteral("NAAM"));
    EXPECT_TRUE(binder.hasField(QStringLiteral("NAAM")));
    EXPECT_FALSE(binder.hasField(QStringLiteral("GEEN_VELD")));
    EXPECT_EQ(naam.text(), QStringLiteral("Bloemen BV"));
    model.next();
    EXPECT_EQ(naam.text(), QStringLiteral("Anemoon"));
    naam.setCursorPosition(naam.text().size());
    QTest::keyClicks(&naam, QStringLiteral(" & Co"));
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    cds.post();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Anemoon & Co"));
}

// A table with two required columns: the new row is typed cell by cell and
// stored once, when the grid leaves it (or on Enter in its last column); the
// grid hears row signals, never a reset, so its current cell survives.
TEST_F(DatasetModelTest, ARowIsPostedWhenTheGridLeavesItOrOnEnterInTheLastColumn)
{
    fixture.exec(QStringLiteral("create table SOORTEN (CODE integer not null primary key, NAAM varchar(20) not null)"));
    fixture.exec(QStringLiteral("insert into SOORTEN values (5, 'Tulp')"));
    Dataset soorten(QStringLiteral("cdsSoorten"));
    soorten.setConnectionName(fixture.name());
    soorten.setCommandText(QStringLiteral("select * from SOORTEN"));
    soorten.setIndexFieldNames(QStringLiteral("CODE"));
    int fouten = 0;
    soorten.afterPost = [&fouten](Dataset &ds) {
        if (ds.applyUpdates(0) > 0) {
            ++fouten;
            ds.cancelUpdates();
        }
    };
    soorten.open();
    DatasetModel model(&soorten);
    QTableView view;
    DataBinder::attachTable(&view, &model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    soorten.append();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(model.setData(model.index(1, 0), 3));
    EXPECT_EQ(soorten.state(), DatasetState::Insert);
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("Roos")));
    // Enter in the last column stores the row; it takes its place in the index.
    EXPECT_TRUE(model.submit());
    EXPECT_EQ(soorten.state(), DatasetState::Browse);
    EXPECT_EQ(fouten, 0);
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from SOORTEN order by CODE")),
              (QStringList{QStringLiteral("Roos"), QStringLiteral("Tulp")}));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Roos"));
    EXPECT_EQ(view.currentIndex().row(), 0);

    // Leaving a new row posts it.
    QStringList meldingen;
    QObject::connect(&model, &DatasetModel::editFailed, [&meldingen](const QString &m) { meldingen << m; });
    soorten.append();
    ASSERT_EQ(model.rowCount(), 3) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(model.setData(model.index(2, 1), QStringLiteral("Lelie"))) << meldingen.join(u'|').toStdString();
    EXPECT_TRUE(model.setData(model.index(2, 0), 9));
    EXPECT_TRUE(model.submit()); // not the last column: the row stays open
    EXPECT_EQ(soorten.state(), DatasetState::Insert);
    view.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(soorten.state(), DatasetState::Browse);
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from SOORTEN order by CODE")),
              (QStringList{QStringLiteral("Roos"), QStringLiteral("Tulp"), QStringLiteral("Lelie")}));

    soorten.last();
    soorten.del();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_EQ(resets.count(), 0);
}

// A rule of the dataset that stops a post the grid asks for (leaving the row,
// Enter in the last column) is told once: through the answerer the dataset's
// owner handed it, never through the installed dialogs; a dataset without one
// hands the message to whoever follows the grid's refusals.
TEST_F(DatasetModelTest, AStoppedPostIsToldThroughTheDatasetsAnswererOnce)
{
    using testsupport::ScriptedDialogs;
    ScriptedDialogs &geinstalleerd = ScriptedDialogs::install();
    const QString melding = QStringLiteral("Vul eerst een naam in.");
    for (const bool metAntwoorder : {true, false}) {
        SCOPED_TRACE(metAntwoorder ? "met antwoorder" : "zonder antwoorder");
        ScriptedDialogs eigen;
        Dataset kopers{QStringLiteral("cdsKopers")};
        kopers.setConnectionName(fixture.name());
        kopers.setCommandText(QStringLiteral("select * from KOPERS order by NUMMER"));
        if (metAntwoorder)
            kopers.setAnswerer(eigen);
        kopers.beforePost = [&melding](Dataset &ds) {
            if (ds.fieldByName(QStringLiteral("NAAM")).asString().trimmed().isEmpty())
                stopMetWaarschuwing(melding);
        };
        kopers.open();
        DatasetModel model(&kopers);
        model.setColumns({QStringLiteral("NUMMER"), QStringLiteral("NAAM")});
        QStringList geweigerd;
        QObject::connect(&model, &DatasetModel::editFailed, [&geweigerd](const QString &m) { geweigerd << m; });

        ASSERT_TRUE(model.setData(model.index(0, 1), QString()));
        EXPECT_FALSE(model.submit());
        EXPECT_EQ(kopers.state(), DatasetState::Edit);
        EXPECT_TRUE(geinstalleerd.texts().isEmpty()) << geinstalleerd.texts().join(u'|').toStdString();
        if (metAntwoorder) {
            EXPECT_EQ(eigen.texts(ScriptedDialogs::Kind::Warning), QStringList{melding});
            EXPECT_TRUE(geweigerd.isEmpty()) << geweigerd.join(u'|').toStdString();
        } else {
            EXPECT_EQ(geweigerd, QStringList{melding});
        }
        kopers.cancel();
    }
    setDialogs(nullptr);
}

// What a window does through the model instead of holding the dataset: the
// navigator's moves (none while the dataset is closed), and following a
// record's values (set, posted, removed) without hearing a mere move.
struct ModelCall {
    const char *name;
    bool open;
    std::function<void(Dataset &)> before; // done before listening
    std::function<void(DatasetModel &, Dataset &)> call;
    int numberAfter;   // NUMMER of the current record after the call; 0: still closed
    bool valuesChanged;
};

class DatasetModelCalls : public DatasetModelTest, public ::testing::WithParamInterface<ModelCall> {};

TEST_P(DatasetModelCalls, MoveTheRecordOrTellItsValuesChanged)
{
    const ModelCall &c = GetParam();
    DatasetModel model(&cds);
    if (c.open) {
        cds.open();
        cds.setRecNo(3);
    }
    if (c.before)
        c.before(cds);
    QSignalSpy changed(&model, &DatasetModel::valuesChanged);
    c.call(model, cds);
    EXPECT_EQ(cds.active(), c.open);
    if (c.open) {
        EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), c.numberAfter);
    }
    EXPECT_EQ(!changed.isEmpty(), c.valuesChanged);
}

const auto setName = [](Dataset &d) {
    d.edit();
    d.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Bloemenhal"));
};

INSTANTIATE_TEST_SUITE_P(
    Navigator, DatasetModelCalls,
    ::testing::Values(ModelCall{"first", true, {}, [](DatasetModel &m, Dataset &) { m.first(); }, 1, false},
                      ModelCall{"prior", true, {}, [](DatasetModel &m, Dataset &) { m.prior(); }, 2, false},
                      ModelCall{"next", true, {}, [](DatasetModel &m, Dataset &) { m.next(); }, 4, false},
                      ModelCall{"last", true, {}, [](DatasetModel &m, Dataset &) { m.last(); }, 5, false},
                      ModelCall{"ten_on", true, {}, [](DatasetModel &m, Dataset &) { m.moveBy(10); }, 5, false},
                      ModelCall{"ten_back", true, {}, [](DatasetModel &m, Dataset &) { m.moveBy(-10); }, 1, false},
                      ModelCall{"closed_first", false, {}, [](DatasetModel &m, Dataset &) { m.first(); }, 0, false},
                      ModelCall{"closed_prior", false, {}, [](DatasetModel &m, Dataset &) { m.prior(); }, 0, false},
                      ModelCall{"closed_next", false, {}, [](DatasetModel &m, Dataset &) { m.next(); }, 0, false},
                      ModelCall{"closed_last", false, {}, [](DatasetModel &m, Dataset &) { m.last(); }, 0, false},
                      ModelCall{"closed_ten_on", false, {}, [](DatasetModel &m, Dataset &) { m.moveBy(10); }, 0, false},
                      ModelCall{"field_set", true, {}, [](DatasetModel &, Dataset &d) { setName(d); }, 3, true},
                      ModelCall{"posted", true, setName, [](DatasetModel &, Dataset &d) { d.post(); }, 3, true},
                      ModelCall{"deleted", true, {}, [](DatasetModel &, Dataset &d) { d.del(); }, 4, true},
                      ModelCall{"moved_in_the_dataset", true, {}, [](DatasetModel &, Dataset &d) { d.next(); }, 4, false}),
    [](const ::testing::TestParamInfo<ModelCall> &info) { return std::string(info.param.name); });

// A title click and the list logic's row changes reach the dataset through
// the model; a column without a field, or a dataset that is gone, runs nothing.
TEST_F(DatasetModelTest, ATitleClickAndARowChangeReachTheDatasetThroughTheModel)
{
    auto *kopers = new Dataset(QStringLiteral("cdsKopers"));
    kopers->setConnectionName(fixture.name());
    kopers->setCommandText(QStringLiteral("select * from KOPERS order by NUMMER"));
    kopers->open();
    DatasetModel model(kopers);
    model.setColumns({QStringLiteral("NUMMER"), QStringLiteral("NAAM")});
    QStringList sorted;
    const DatasetModel::ColumnSort sort = [&sorted](Dataset &d, const QString &field) {
        sorted << field;
        d.setIndexFieldNames(field);
    };
    QList<int> changed;
    const DatasetModel::RowChange change = [&changed](Dataset &d, const QList<int> &rows) {
        changed = rows;
        d.del();
    };

    model.sortByColumn(1, sort);
    model.sortByColumn(2, sort);
    EXPECT_EQ(sorted, QStringList{QStringLiteral("NAAM")});
    EXPECT_EQ(kopers->indexFieldNames(), QStringLiteral("NAAM"));
    model.changeRows({1, 3}, change);
    EXPECT_EQ(changed, (QList<int>{1, 3}));
    EXPECT_EQ(model.rowCount(), 4);

    delete kopers;
    sorted.clear();
    changed.clear();
    model.sortByColumn(1, sort);
    model.changeRows({0}, change);
    EXPECT_TRUE(sorted.isEmpty());
    EXPECT_TRUE(changed.isEmpty());
}

// Numbers are typed in the grid as a Dutch user types them: a decimal comma,
// no more decimals than the column has, an emptied cell for no value.
TEST(DatasetGridNumbers, CellsAreEditedInDutchWithTheColumnsScale)
{
    DatasetDatabase fixture;
    fixture.exec(QStringLiteral("create table PRIJZEN (NUMMER integer not null primary key, AANTAL integer, "
                                "PRIJS numeric(15,3), FACTOR double precision)"));
    fixture.exec(QStringLiteral("insert into PRIJZEN values (1, 12, 1.5, 0.25)"));
    Dataset ds;
    ds.setConnectionName(fixture.name());
    ds.setCommandText(QStringLiteral("select * from PRIJZEN"));
    ds.open();
    DatasetModel model(&ds);
    QTableView view;
    DataBinder::attachTable(&view, &model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const struct {
        const char *field;
        const char *shown;  // the editor's text when it opens
        const char *typed;  // keys typed after clearing it
        const char *accepted; // what the editor holds after typing
        const char *stored;
    } cases[] = {
        {"PRIJS", "1,500", "0,1255", "0,125", "0.125"},   // a fourth decimal is not taken
        {"PRIJS", "0,125", "1.234,5", "1234,5", "1234.500"}, // no thousands separators in entry
        {"PRIJS", "1234,500", "-2,75", "-2,75", "-2.750"},
        {"PRIJS", "-2,750", "", "", "<null>"},
        {"FACTOR", "0,25", "0,0625", "0,0625", "0.0625"},
        {"AANTAL", "12", "3,5", "35", "35"},
    };
    for (const auto &c : cases) {
        const QModelIndex cell = model.index(0, model.columnOf(QString::fromLatin1(c.field)));
        view.setCurrentIndex(cell);
        view.edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(cell));
        ASSERT_NE(editor, nullptr) << c.field;
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.shown)) << c.field;
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.accepted)) << c.typed;
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits and closes the editor queued
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (ds.editing())
            ds.post();
        ASSERT_EQ(ds.applyUpdates(0), 0) << ds.lastApplyError().toStdString();
        const QString column = QString::fromLatin1(c.field);
        const QString exact = column == QLatin1String("FACTOR") ? column : QStringLiteral("cast(%1 as varchar(30))").arg(column);
        EXPECT_EQ(fixture.rows(QStringLiteral("select %1 from PRIJZEN").arg(exact)),
                  QStringList{QString::fromUtf8(c.stored)})
            << c.typed;
    }
}
