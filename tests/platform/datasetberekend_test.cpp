// The dataset against a real Firebird file: calculated and lookup fields,
// and the events of datasets and fields.
#include "platform/dataset/dataset.h"
#include "tests/platform/datasettest.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace platform;
using datasettest::DatasetTest;

TEST_F(DatasetTest, CalculatedAndLookupFields)
{
    Dataset produkten(QStringLiteral("cdsProdukten"));
    openKopers(produkten, QStringLiteral("select * from PRODUKTEN"));

    Dataset cds(QStringLiteral("cdsKopers"));
    Field &dubbel = cds.addCalculatedField(QStringLiteral("DUBBEL"), QMetaType::Double);
    Field &produkt = cds.addLookupField(QStringLiteral("PRODUKTNAAM"), QMetaType::QString, 30, QStringLiteral("PRODUKT"),
                                        &produkten, QStringLiteral("PRODUKT"), QStringLiteral("OMSCHRIJVING"));
    int calculations = 0;
    cds.onCalcFields = [&calculations](Dataset &d) {
        ++calculations;
        d.fieldByName(QStringLiteral("DUBBEL")).setAsFloat(d.fieldByName(QStringLiteral("BEDRAG")).asFloat() * 2);
    };
    openKopers(cds);
    EXPECT_EQ(cds.fieldCount(), 9);
    EXPECT_EQ(dubbel.index(), 7);
    EXPECT_EQ(dubbel.asFloat(), 21.0);
    EXPECT_EQ(produkt.asString(), QStringLiteral("Roos"));
    cds.setRecNo(3);
    EXPECT_EQ(dubbel.asFloat(), 6.5);
    EXPECT_EQ(produkt.asString(), QStringLiteral("Tulp"));
    cds.setRecNo(5);
    EXPECT_TRUE(produkt.isNull());
    EXPECT_THROW(dubbel.setAsFloat(1), DatasetError); // only in onCalcFields

    // Values of other rows without moving (for the grids).
    EXPECT_EQ(cds.valueAt(0, dubbel.index()).toDouble(), 21.0);
    EXPECT_EQ(cds.displayTextAt(2, produkt.index()), QStringLiteral("Tulp"));
    EXPECT_EQ(cds.recNo(), 5);

    // Editing recalculates; the fields survive close and open.
    cds.edit();
    const int before = calculations;
    cds.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(1.5);
    EXPECT_GT(calculations, before);
    EXPECT_EQ(dubbel.asFloat(), 3.0);
    cds.fieldByName(QStringLiteral("PRODUKT")).setAsInteger(13);
    EXPECT_EQ(produkt.asString(), QStringLiteral("Lelie"));
    cds.cancel();
    cds.close();
    EXPECT_THROW(cds.addCalculatedField(QStringLiteral("DUBBEL"), QMetaType::Double), DatasetError);
    cds.open();
    EXPECT_EQ(&cds.fieldByName(QStringLiteral("DUBBEL")), &dubbel);
    EXPECT_EQ(dubbel.asFloat(), 21.0);
}

// A grid reads every cell of every row, again for each column it sizes: the
// calculation runs once per row and is kept until that row changes, through
// this cursor or a clone, and survives the arena's compaction and deletes.
TEST_F(DatasetTest, CalculatedFieldsAreComputedOncePerRowUntilTheRowChanges)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    Field &dubbel = cds.addCalculatedField(QStringLiteral("DUBBEL"), QMetaType::Double);
    QList<int> berekend; // NUMMER of each calculated row
    cds.onCalcFields = [&berekend](Dataset &d) {
        berekend.append(d.fieldByName(QStringLiteral("NUMMER")).asInteger());
        d.fieldByName(QStringLiteral("DUBBEL")).setAsFloat(d.fieldByName(QStringLiteral("BEDRAG")).asFloat() * 2);
    };
    openKopers(cds);
    const auto gridLeest = [&] {
        QList<double> waarden;
        for (int rij = 0; rij < cds.viewRowCount(); ++rij) {
            for (int kolom = 0; kolom < cds.fieldCount(); ++kolom)
                cds.displayTextAt(rij, kolom);
            waarden.append(cds.valueAt(rij, dubbel.index()).toDouble());
        }
        return waarden;
    };
    EXPECT_EQ(gridLeest(), (QList<double>{21.0, 0.0, 6.5, 0.0, 14.0}));
    EXPECT_EQ(berekend, (QList<int>{1, 2, 3, 4, 5})); // row 1 when opened, the others once
    berekend.clear();
    gridLeest();
    EXPECT_TRUE(cds.locate(QStringLiteral("DUBBEL"), 6.5)); // a search reads the kept values
    EXPECT_EQ(berekend, (QList<int>{3})) << "only moving to a row computes it again";

    // An edit of row 3 through a clone: only that row is computed again (the
    // source cursor stands on it and reloads it), then row 1 by moving there.
    Dataset kloon;
    kloon.cloneCursor(cds);
    ASSERT_TRUE(kloon.locate(QStringLiteral("NUMMER"), 3));
    berekend.clear();
    kloon.edit();
    kloon.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(50);
    kloon.post();
    cds.first();
    EXPECT_EQ(gridLeest(), (QList<double>{21.0, 0.0, 100.0, 0.0, 14.0}));
    EXPECT_EQ(berekend, (QList<int>{3, 1}));

    // Rewriting a row's long text until the arena is compacted, then a delete.
    const QString lang(20000, u'x');
    ASSERT_TRUE(kloon.locate(QStringLiteral("NUMMER"), 5));
    for (int i = 0; i < 120; ++i) {
        kloon.edit();
        kloon.fieldByName(QStringLiteral("NAAM")).setAsString(lang.left(20000 - i));
        kloon.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(i);
        kloon.post();
    }
    kloon.edit();
    kloon.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(8);
    kloon.post();
    ASSERT_TRUE(kloon.locate(QStringLiteral("NUMMER"), 2));
    kloon.del();
    berekend.clear();
    EXPECT_EQ(gridLeest(), (QList<double>{21.0, 100.0, 0.0, 16.0}));
    EXPECT_EQ(berekend, (QList<int>{5}));
    EXPECT_EQ(cds.displayTextAt(3, dubbel.index()), QStringLiteral("16"));

    // A refresh reads the rows anew and computes them anew.
    EXPECT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    cds.refresh();
    berekend.clear();
    gridLeest();
    EXPECT_EQ(berekend.size(), 3); // the current row was computed when the refresh loaded it
}

// A grid reads a row cell by cell, and its calculation needs the row whole:
// what a cursor read of a row never outlives a change of it, nor the arena's
// compaction moving its bytes while the cursor is halfway through it.
TEST_F(DatasetTest, ARowReadCellByCellFollowsItsChangesAndItsBytesMoving)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    Field &dubbel = cds.addCalculatedField(QStringLiteral("DUBBEL"), QMetaType::Double);
    cds.onCalcFields = [](Dataset &d) {
        d.fieldByName(QStringLiteral("DUBBEL")).setAsFloat(d.fieldByName(QStringLiteral("BEDRAG")).asFloat() * 2);
    };
    openKopers(cds);
    const int naam = cds.fieldByName(QStringLiteral("NAAM")).index();
    const int bedrag = cds.fieldByName(QStringLiteral("BEDRAG")).index();
    const int datum = cds.fieldByName(QStringLiteral("DATUM")).index();
    const auto rij = [&](int r) {
        QVariantList cellen;
        for (int kolom = 0; kolom < cds.fieldCount(); ++kolom)
            cellen.append(cds.valueAt(r, kolom));
        return cellen;
    };
    // Row 3 (not the current one), cell by cell, the calculation last.
    const QVariantList derde = rij(2);
    EXPECT_EQ(derde.at(naam).toString(), QStringLiteral("Café Ëlla"));
    EXPECT_EQ(derde.at(dubbel.index()).toDouble(), 6.5);
    EXPECT_EQ(derde, rij(2)) << "read again, the same";

    // Its data cells read, then the row changed through a clone: the cells
    // and the calculation show the change.
    EXPECT_EQ(cds.valueAt(2, bedrag).toDouble(), 3.25);
    Dataset kloon;
    kloon.cloneCursor(cds);
    ASSERT_TRUE(kloon.locate(QStringLiteral("NUMMER"), 3));
    kloon.edit();
    kloon.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Tuinderij Ås"));
    kloon.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(4);
    kloon.fieldByName(QStringLiteral("DATUM")).clear();
    kloon.post();
    EXPECT_EQ(cds.valueAt(2, bedrag).toDouble(), 4.0);
    EXPECT_EQ(cds.valueAt(2, naam).toString(), QStringLiteral("Tuinderij Ås"));
    EXPECT_TRUE(cds.valueAt(2, datum).isNull());
    EXPECT_EQ(cds.valueAt(2, dubbel.index()).toDouble(), 8.0);

    // Halfway through row 2, another row is rewritten until the arena is
    // compacted and every row's bytes move; row 2 reads on as it is.
    const QVariantList tweede = rij(1);
    EXPECT_EQ(tweede.at(naam).toString(), QStringLiteral("Anemoon"));
    cds.valueAt(1, 0);
    ASSERT_TRUE(kloon.locate(QStringLiteral("NUMMER"), 5));
    // Each rewrite leaves the row's old bytes behind; the arena shrinks
    // when they are copied away.
    bool verplaatst = false;
    for (int i = 0; i < 100000 && !verplaatst; ++i) {
        const std::size_t voor = cds.rowMemory();
        kloon.edit();
        kloon.fieldByName(QStringLiteral("BEDRAG")).setAsFloat(i);
        kloon.post();
        verplaatst = cds.rowMemory() < voor;
    }
    ASSERT_TRUE(verplaatst);
    EXPECT_EQ(rij(1), tweede);
    EXPECT_EQ(rij(4).at(naam).toString(), QStringLiteral("anemoon"));
}

// A lookup field follows its source: a changed source row shows at once.
TEST_F(DatasetTest, LookupFieldsFollowTheirSource)
{
    Dataset produkten(QStringLiteral("cdsProdukten"));
    openKopers(produkten, QStringLiteral("select * from PRODUKTEN"));
    Dataset cds(QStringLiteral("cdsKopers"));
    Field &produkt = cds.addLookupField(QStringLiteral("PRODUKTNAAM"), QMetaType::QString, 30, QStringLiteral("PRODUKT"),
                                        &produkten, QStringLiteral("PRODUKT"), QStringLiteral("OMSCHRIJVING"));
    openKopers(cds);
    EXPECT_EQ(cds.displayTextAt(2, produkt.index()), QStringLiteral("Tulp"));
    ASSERT_TRUE(produkten.locate(QStringLiteral("PRODUKT"), 7));
    produkten.edit();
    produkten.fieldByName(QStringLiteral("OMSCHRIJVING")).setAsString(QStringLiteral("Tulpen"));
    produkten.post();
    EXPECT_EQ(cds.displayTextAt(2, produkt.index()), QStringLiteral("Tulpen"));
    produkten.setFilter(QStringLiteral("PRODUKT = 12"));
    produkten.setFiltered(true);
    EXPECT_EQ(cds.valueAt(2, produkt.index()), QVariant(QMetaType::fromType<QString>()));
}

// A calculation that reads another dataset's row (a header's rate) is
// computed afresh once that dataset's rows change.
TEST_F(DatasetTest, CalculationsFollowTheDatasetsTheyRead)
{
    Dataset kop(QStringLiteral("cdsProdukten"));
    openKopers(kop, QStringLiteral("select * from PRODUKTEN"));
    ASSERT_TRUE(kop.locate(QStringLiteral("PRODUKT"), 7));
    Dataset cds(QStringLiteral("cdsKopers"));
    Field &metKop = cds.addCalculatedField(QStringLiteral("MET_KOP"), QMetaType::QString);
    cds.onCalcFields = [&kop](Dataset &d) {
        d.fieldByName(QStringLiteral("MET_KOP")).setAsString(kop.fieldByName(QStringLiteral("OMSCHRIJVING")).asString());
    };
    cds.addCalculationSource(kop);
    openKopers(cds);
    EXPECT_EQ(cds.displayTextAt(2, metKop.index()), QStringLiteral("Tulp"));
    kop.edit();
    kop.fieldByName(QStringLiteral("OMSCHRIJVING")).setAsString(QStringLiteral("Tulpen"));
    kop.post();
    EXPECT_EQ(cds.displayTextAt(2, metKop.index()), QStringLiteral("Tulpen"));
}

TEST_F(DatasetTest, EventsRunInOrderAndABeforeEventAborts)
{
    Dataset cds(QStringLiteral("cdsKopers"));
    QStringList log;
    const auto record = [&log](const char *name) { return [&log, name](Dataset &) { log.append(QString::fromLatin1(name)); }; };
    cds.beforeOpen = record("beforeOpen");
    cds.afterOpen = record("afterOpen");
    cds.beforeScroll = record("beforeScroll");
    cds.afterScroll = record("afterScroll");
    cds.beforeEdit = record("beforeEdit");
    cds.afterEdit = record("afterEdit");
    cds.beforePost = record("beforePost");
    cds.afterPost = record("afterPost");
    cds.beforeInsert = record("beforeInsert");
    cds.afterInsert = record("afterInsert");
    cds.onNewRecord = [&log](Dataset &d) {
        log.append(QStringLiteral("onNewRecord"));
        d.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("J"));
    };
    cds.beforeCancel = record("beforeCancel");
    cds.afterCancel = record("afterCancel");
    cds.beforeDelete = record("beforeDelete");
    cds.afterDelete = record("afterDelete");
    cds.beforeClose = record("beforeClose");
    cds.afterClose = record("afterClose");
    openKopers(cds);
    cds.next();
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("x"));
    cds.next(); // posts first
    cds.insert();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("ZICHTBAAR")).asString(), QStringLiteral("J"));
    cds.cancel();
    cds.del();
    cds.close();
    EXPECT_EQ(log, (QStringList{QStringLiteral("beforeOpen"), QStringLiteral("afterOpen"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeScroll"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeEdit"), QStringLiteral("afterEdit"),
                                QStringLiteral("beforePost"), QStringLiteral("afterPost"),
                                QStringLiteral("beforeScroll"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeInsert"), QStringLiteral("beforeScroll"), QStringLiteral("onNewRecord"),
                                QStringLiteral("afterInsert"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeCancel"), QStringLiteral("afterCancel"),
                                QStringLiteral("beforeDelete"), QStringLiteral("beforeScroll"),
                                QStringLiteral("afterDelete"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeClose"), QStringLiteral("afterClose")}));
    EXPECT_EQ(cds.changeCount(), 0); // closed: the changes went with the rows

    // A throwing beforePost leaves the record in edit mode and the rows untouched.
    cds.open();
    cds.beforePost = [](Dataset &) { throw DatasetError(QStringLiteral("Niet toegestaan")); };
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Geweigerd"));
    EXPECT_THROW(cds.post(), DatasetError);
    EXPECT_EQ(cds.state(), DatasetState::Edit);
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_THROW(cds.next(), DatasetError); // moving posts, which is refused
    EXPECT_EQ(cds.recNo(), 1);
    cds.cancel();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Bloemen BV"));

    // A throwing beforeEdit or beforeInsert changes nothing either.
    cds.beforeEdit = [](Dataset &) { throw DatasetError(QStringLiteral("nee")); };
    EXPECT_THROW(cds.edit(), DatasetError);
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    cds.beforeInsert = cds.beforeEdit;
    EXPECT_THROW(cds.append(), DatasetError);
    EXPECT_EQ(cds.state(), DatasetState::Browse);
    EXPECT_EQ(cds.recordCount(), 5);
}

TEST_F(DatasetTest, FieldEventsAndRequiredFields)
{
    Dataset cds;
    openKopers(cds);
    Field &naam = cds.fieldByName(QStringLiteral("NAAM"));
    QStringList changes;
    naam.onValidate = [](Field &f) {
        if (f.asString().isEmpty())
            throw DatasetError(QStringLiteral("Naam is verplicht"));
    };
    naam.onChange = [&changes](Field &f) { changes.append(f.asString()); };
    cds.edit();
    EXPECT_THROW(naam.setAsString(QString()), DatasetError);
    EXPECT_EQ(naam.asString(), QStringLiteral("Bloemen BV")); // refused value not kept
    naam.setAsString(QStringLiteral("Goed"));
    EXPECT_EQ(changes, QStringList{QStringLiteral("Goed")});
    cds.post();

    cds.fieldByName(QStringLiteral("DATUM")).setRequired(true);
    cds.setRecNo(2);
    cds.edit();
    EXPECT_THROW(cds.post(), DatasetError);
    cds.cancel();

    cds.fieldByName(QStringLiteral("NUMMER")).setReadOnly(true);
    cds.edit();
    EXPECT_THROW(cds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(9), DatasetError);
    cds.cancel();
    cds.setReadOnly(true);
    EXPECT_THROW(cds.edit(), DatasetError);
}


TEST_F(DatasetTest, DisabledControlsHearOneResetAtTheEnd)
{
    Dataset cds;
    openKopers(cds);
    QSignalSpy resets(&cds, &Dataset::rowsReset);
    QSignalSpy moves(&cds, &Dataset::recordChanged);
    int scrolls = 0;
    cds.afterScroll = [&scrolls](Dataset &) { ++scrolls; };
    cds.disableControls();
    cds.disableControls();
    EXPECT_TRUE(cds.controlsDisabled());
    for (cds.first(); !cds.eof(); cds.next()) {
        cds.edit();
        cds.fieldByName(QStringLiteral("VESTIGING")).setAsInteger(9);
        cds.post();
    }
    cds.enableControls();
    EXPECT_EQ(resets.count() + moves.count(), 0);
    cds.enableControls();
    EXPECT_FALSE(cds.controlsDisabled());
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(scrolls, 6); // scroll events still run
    EXPECT_EQ(cds.changeCount(), 5);
}
