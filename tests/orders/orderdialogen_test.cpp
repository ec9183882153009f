// The loading and feature dialogs of an order line: OK leaves the edits for
// posting, "Annuleren" takes back exactly what was changed in the dialog.
#include "orders/forms/orders/frmdlgorder_editbelading.h"
#include "masterdata/codelists/vbncodekeuzes.h"
#include "orders/forms/orders/frmeditsorteerkoden.h"
#include "tests/orders/orderfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace orders;

namespace {

// Opens the query on the fixture's own connection, so the dialog edits a live dataset over the
// rows just stored.
void openOp(Orders &f, platform::Dataset &ds, const QString &sql)
{
    ds.setDatabase(f.fx.dm.sqlConn());
    ds.setCommandText(sql);
    ds.open();
}

// One stored order line, opened for editing. The database member comes before the dataset, so it
// exists first and is destroyed last; the other way round the dataset would outlive its
// connection.
struct Regel {
    Orders f;
    platform::Dataset regel;
    Regel()
    {
        f.order(1);
        f.regel(1, 1, QStringLiteral("0"));
        // These values differ from what the dialogs are given below, so a field that was not taken
        // back shows up. The update must come before the query is opened, or the dataset would
        // hold the old values.
        f.sql(QStringLiteral("update ORDERS_ITEMS set TM_AANTAL = 100, AANTAL_TABLEAUS = 3, FUSTINHOUD = 10,"
                             " TRANSPORTMIDDEL = 1, BELADINGSINSTRUCTIES = '001'"));
        openOp(f, regel, QStringLiteral("select * from ORDERS_ITEMS where ORDERNUMMER = 1"));
    }
    int waarde(const char *veld) { return regel.fieldByName(QLatin1String(veld)).asInteger(); }
};

} // namespace

// Runs once on a line at rest and once on a line already being edited. Cancel must restore the
// dialog's own fields in both cases, but may not end an edit that was under way before the dialog
// opened, nor lose the price of 0.5 entered in it.
TEST(OrderBelading, CancelDropsOnlyTheDialogsEdits)
{
    for (const bool alInBewerking : {false, true}) {
        Regel r;
        if (alInBewerking) {
            r.regel.edit();
            r.regel.fieldByName(QStringLiteral("PRIJS")).setValue(0.5); // an edit made before the dialog
        }
        TfrmDlgOrder_EditBelading dlg(nullptr, r.f.vbn, &r.regel);
        // A line with status 0 opens with this button chosen.
        EXPECT_TRUE(dlg.rbOverleg->isChecked());
        dlg.findChild<QSpinBox *>(QStringLiteral("edTM_AANTAL"))->setValue(120);
        dlg.findChild<QSpinBox *>(QStringLiteral("edAANTAL_TABLEAUS"))->setValue(4);
        auto *transport = dlg.findChild<QComboBox *>(QStringLiteral("cbTRANSPORTMIDDEL"));
        ASSERT_GT(transport->count(), 2);
        transport->setCurrentIndex(transport->findData(QStringLiteral("2")));
        // Qt sends activated only when a user picks an item, not when code sets the index, so the
        // signal is sent by hand to make the dialog take the choice.
        emit transport->activated(transport->currentIndex());
        // The choice is already in the dataset before Cancel. Without this check the restored
        // value below could also mean that nothing had been written.
        EXPECT_EQ(r.waarde("TRANSPORTMIDDEL"), 2);
        dlg.reject();
        EXPECT_EQ(r.waarde("TM_AANTAL"), 100) << alInBewerking;
        EXPECT_EQ(r.waarde("AANTAL_TABLEAUS"), 3) << alInBewerking;
        EXPECT_EQ(r.waarde("TRANSPORTMIDDEL"), 1) << alInBewerking;
        // Back to the state before the dialog: at rest in the first run, still in edit in the
        // second.
        EXPECT_EQ(r.regel.editing(), alInBewerking);
        if (alInBewerking) {
            EXPECT_EQ(r.regel.fieldByName(QStringLiteral("PRIJS")).asFloat(), 0.5);
        }
    }
}

// This dialog posts the line itself on OK, so the dataset is out of edit mode afterwards. The
// feature dialog further on differs: it leaves posting to its opener.
TEST(OrderBelading, OkPostsTheLine)
{
    Regel r;
    TfrmDlgOrder_EditBelading dlg(nullptr, r.f.vbn, &r.regel);
    dlg.rbTegenvoorstel->setChecked(true);
    dlg.findChild<QSpinBox *>(QStringLiteral("edFUSTINHOUD"))->setValue(20);
    auto *instructie = dlg.findChild<QComboBox *>(QStringLiteral("cbBELADINGSINSTRUCTIES"));
    // The stored code '001' is shown by its description from the code list.
    EXPECT_EQ(instructie->currentText(), QStringLiteral("Niet stapelen"));
    dlg.accept();
    EXPECT_FALSE(r.regel.editing());
    EXPECT_EQ(r.waarde("FUSTINHOUD"), 20);
    EXPECT_TRUE(dlg.rbTegenvoorstel->isChecked());
}

namespace {

// One stored feature, S01 with value '010', opened for editing. As with the order line, the
// database is declared before the dataset that uses its connection.
struct Kenmerken {
    Orders f;
    platform::Dataset kenmerken;
    Kenmerken()
    {
        f.order(1);
        f.regel(1, 1, QStringLiteral("0"));
        f.sql(QStringLiteral("insert into ORDERITEM_KENMERKEN (ORDERNUMMER, ITEM, KENMERK, WAARDE) values (1, 1, 'S01', '010')"));
        openOp(f, kenmerken, QStringLiteral("select * from ORDERITEM_KENMERKEN where ORDERNUMMER = 1"));
    }
    // Trimmed, so that padding of the column does not enter the comparisons.
    QString waarde() { return kenmerken.fieldByName(QStringLiteral("WAARDE")).asString().trimmed(); }
};

// Sends real key events, so the field's input checks and edit handlers run as they do for a user.
// The focus does not leave the field here, so editingFinished is sent by hand to pass the value
// on.
void typWaarde(TfrmEditSorteerkoden &dlg, const QString &waarde)
{
    auto *edit = dlg.findChild<QLineEdit *>(QStringLiteral("edWaarde"));
    edit->clear();
    QTest::keyClicks(edit, waarde);
    emit edit->editingFinished();
}

} // namespace

// In the second run '011' is set but not posted before the dialog opens. Cancel must then give
// back '011' and not the stored '010': the dialog remembers what it found on opening, not what the
// table holds.
TEST(OrderKenmerk, ExistingFeatureHidesTheChooserAndCancelRestoresItsValue)
{
    for (const bool alInBewerking : {false, true}) {
        Kenmerken k;
        if (alInBewerking) {
            k.kenmerken.edit();
            k.kenmerken.fieldByName(QStringLiteral("WAARDE")).setValue(QStringLiteral("011"));
        }
        const QString ervoor = k.waarde();
        TfrmEditSorteerkoden dlg(nullptr, k.f.vbn, &k.kenmerken);
        EXPECT_TRUE(dlg.pnlKenmerk->isHidden());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Sorteerkoden/Kenmerken  wijzigen"));
        EXPECT_EQ(dlg.lucbWaarde1->currentData().toString(), ervoor);
        typWaarde(dlg, QStringLiteral("009"));
        EXPECT_EQ(k.waarde(), QStringLiteral("009"));
        dlg.reject();
        EXPECT_EQ(k.waarde(), ervoor);
        EXPECT_EQ(k.kenmerken.editing(), alInBewerking);
    }
}

// After OK the new value stands in the dataset but the row is still in edit mode; the window that
// opened the dialog decides when to post it.
TEST(OrderKenmerk, OkLeavesTheChangeForTheOpenerToPost)
{
    Kenmerken k;
    TfrmEditSorteerkoden dlg(nullptr, k.f.vbn, &k.kenmerken);
    dlg.lucbWaarde1->setCurrentIndex(dlg.lucbWaarde1->findData(QStringLiteral("011")));
    emit dlg.lucbWaarde1->activated(dlg.lucbWaarde1->currentIndex());
    dlg.accept();
    EXPECT_TRUE(k.kenmerken.editing());
    EXPECT_EQ(k.waarde(), QStringLiteral("011"));
}

// The appended row has its keys but no feature code yet, which makes the dialog show the feature
// chooser. Cancel drops the whole unposted row, so only the feature stored by the fixture is left.
TEST(OrderKenmerk, NewFeatureShowsTheChooserAndCancelDropsTheRow)
{
    Kenmerken k;
    k.kenmerken.append();
    k.kenmerken.fieldByName(QStringLiteral("ORDERNUMMER")).setValue(1);
    k.kenmerken.fieldByName(QStringLiteral("ITEM")).setValue(1);
    TfrmEditSorteerkoden dlg(nullptr, k.f.vbn, &k.kenmerken);
    dlg.show();
    EXPECT_FALSE(dlg.pnlKenmerk->isHidden());
    dlg.wwDBLookupCombo1->setCurrentIndex(dlg.wwDBLookupCombo1->findData(QStringLiteral("S01")));
    emit dlg.wwDBLookupCombo1->activated(dlg.wwDBLookupCombo1->currentIndex());
    EXPECT_EQ(k.kenmerken.fieldByName(QStringLiteral("KENMERK")).asString(), QStringLiteral("S01"));
    // Choosing the feature fills the value list with the values that belong to it.
    EXPECT_GT(dlg.lucbWaarde1->count(), 1);
    dlg.reject();
    EXPECT_FALSE(k.kenmerken.editing());
    EXPECT_EQ(k.kenmerken.recordCount(), 1);
}

// The code lists the order windows choose from: every row of the list, its
// code and its description trimmed, an explanation after the description.
TEST(OrderCodekeuzes, CodeAndDescriptionOfEveryRow)
{
    // A code that is not in the list gives "<ontbreekt>", so a missing row fails with a readable
    // text and cannot be taken for a row with an empty description.
    Orders f;
    const auto omschrijving = [](const QList<masterdata::CodeKeuze> &lijst, const QString &code) {
        for (const masterdata::CodeKeuze &keuze : lijst)
            if (keuze.kode == code)
                return keuze.omschrijving;
        return QStringLiteral("<ontbreekt>");
    };
    const QList<masterdata::CodeKeuze> transport = masterdata::Transportmiddelen(f.vbn);
    // The list may leave out no row of the dataset. Codes 1 and 3 below show a description with
    // and without an explanation in brackets.
    EXPECT_EQ(transport.size(), f.vbn.cdsTransportmiddelen->recordCount());
    EXPECT_EQ(omschrijving(transport, QStringLiteral("1")), QStringLiteral("Stapelwagen (STW)"));
    EXPECT_EQ(omschrijving(transport, QStringLiteral("3")), QStringLiteral("Eurocontainer"));
    EXPECT_EQ(omschrijving(masterdata::Fusten(f.vbn), QStringLiteral("544")), QStringLiteral("Emmer klein"));
    EXPECT_EQ(omschrijving(masterdata::Kenmerktypen(f.vbn), QStringLiteral("S01")), QStringLiteral("Potmaat (cm)"));
    EXPECT_EQ(omschrijving(masterdata::Beladingsinstructies(f.vbn), QStringLiteral("002")), QStringLiteral("Rechtop vervoeren"));
}
