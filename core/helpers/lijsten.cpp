// Deleting, showing and hiding the selected rows of a list (see lijsten.h).
#include "core/helpers/lijsten.h"

#include "core/database/dm.h"
#include "platform/dataset/datasetvalues.h"
#include "platform/database/sqlopdracht.h"

namespace core {

using platform::Bookmark;
using platform::Dataset;

namespace {

const QString ZICHTBAAR = QStringLiteral("ZICHTBAAR");

// View rows shift when a row is deleted or filtered away; bookmarks stay.
QList<Bookmark> bladwijzers(Dataset &ds, const QList<int> &rijen)
{
    QList<Bookmark> resultaat;
    for (const int rij : rijen) {
        ds.gotoViewRow(rij);
        // When the cursor did not land on the asked row, that row is left out, so no other row is
        // deleted or changed in its place.
        if (ds.currentViewRow() == rij)
            resultaat.append(ds.bookmark());
    }
    return resultaat;
}

// Compares addresses: another dataset with the same rows does not count as the product list.
bool isProductlijst(TDM &dm, const Dataset &ds)
{
    return &ds == dm.cdsproductlijst;
}

// The central product record, loaded for `nummer` unless it holds it already.
Dataset &productRecord(TDM &dm, int nummer)
{
    Dataset *produkt = dm.cdsProdukt;
    if (produkt->active() && !produkt->isEmpty() && produkt->fieldByName(QStringLiteral("NUMMER")).asInteger() == nummer)
        return *produkt;
    // The parameter is set between close and open, so that the record is loaded with the new
    // number.
    produkt->close();
    produkt->setParam(QStringLiteral("nummer"), nummer);
    produkt->open();
    return *produkt;
}

// The first row whose key is at or after `sleutel`, else the row with the
// highest key: where a search on a key index would stop.
void gaNaarDichtstbij(Dataset &ds, const QString &sleutelVeld, const QVariant &sleutel)
{
    const platform::Field *veld = ds.findField(sleutelVeld);
    if (!veld)
        return;
    // A pair that cannot be compared counts as not lower.
    const auto lager = [](const QVariant &a, const QVariant &b) {
        const std::optional<int> c = platform::values::compare(a, b, false);
        return c && *c < 0;
    };
    int dichtstbij = -1;
    int hoogste = -1;
    QVariant dichtstbijWaarde;
    QVariant hoogsteWaarde;
    for (int rij = 0; rij < ds.viewRowCount(); ++rij) {
        const QVariant waarde = ds.valueAt(rij, veld->index());
        // Rows are scanned in any order. With keys 10, 30, 20 and key 15, row 1 (30) is taken
        // first and then replaced by row 2 (20). With key 40 nothing qualifies and `hoogste` leads
        // to row 1. Nulls are shut out explicitly, and of equal keys the first row stays.
        if (!lager(waarde, sleutel) && !waarde.isNull() && (dichtstbij < 0 || lager(waarde, dichtstbijWaarde))) {
            dichtstbij = rij;
            dichtstbijWaarde = waarde;
        }
        if (hoogste < 0 || lager(hoogsteWaarde, waarde)) {
            hoogste = rij;
            hoogsteWaarde = waarde;
        }
    }
    const int doel = dichtstbij >= 0 ? dichtstbij : hoogste;
    if (doel >= 0)
        ds.gotoViewRow(doel);
}

QString zichtbaarheid(const Dataset &ds, int rij)
{
    // Trimmed, so that a flag padded with blanks still equals "J" or "N".
    return ds.valueAt(rij, ds.fieldByName(ZICHTBAAR).index()).toString().trimmed();
}

void zetZichtbaar(Dataset &ds, int modus)
{
    platform::Field &veld = ds.fieldByName(ZICHTBAAR);
    const QString waarde = veld.asString().trimmed();
    QString nieuw;
    if (modus == 1 && (veld.isNull() || waarde == QStringLiteral("N")))
        nieuw = QStringLiteral("J");
    else if (modus == 2 && (veld.isNull() || waarde == QStringLiteral("J")))
        nieuw = QStringLiteral("N");
    // Empty means that there is nothing to change, as for mode 1 on "J" or a mode other than 1 and
    // 2. The row is then neither edited nor posted.
    if (nieuw.isEmpty())
        return;
    ds.edit();
    veld.setAsString(nieuw);
    ds.post();
}

// A filtered list should not rest on a row it no longer shows.
void naarZichtbareRij(Dataset &ds)
{
    const int huidig = ds.currentViewRow();
    // The test for a missing current row must come before its flag is read. A row whose flag is
    // NULL is left alone, as only "N" makes the cursor move.
    if (!ds.filtered() || huidig < 0 || zichtbaarheid(ds, huidig) != QStringLiteral("N"))
        return;
    const auto zichtbaar = [&ds](int rij) { return zichtbaarheid(ds, rij) == QStringLiteral("J"); };
    int doel = -1;
    for (int rij = huidig; rij >= 0 && doel < 0; --rij) {
        if (zichtbaar(rij))
            doel = rij;
    }
    // Reached without a target only when no row up to the current one shows "J", so the first hit
    // here lies after it.
    for (int rij = 0; rij < ds.viewRowCount() && doel < 0; ++rij) {
        if (zichtbaar(rij))
            doel = rij;
    }
    // With no "J" row at all the cursor goes to the last row of the view.
    ds.gotoViewRow(doel >= 0 ? doel : ds.viewRowCount() - 1);
}

} // namespace

bool VerwijderRijen(TDM &dm, Dataset &ds, const QList<int> &rijen, const QString &sleutelVeld, const QString &indexVelden)
{
    bool verwijderd = false;
    if (!rijen.isEmpty()) {
        // Read before bladwijzers moves the cursor and the row itself may be deleted; later the
        // key would be that of another row.
        const QVariant sleutel = ds.fieldByName(sleutelVeld).value();
        {
            platform::DisabledControls uit(ds);
            // All bookmarks are collected before the first row goes.
            for (const Bookmark &rij : bladwijzers(ds, rijen)) {
                ds.gotoBookmark(rij);
                if (isProductlijst(dm, ds))
                    platform::voerUit(dm.sqlConn(), QStringLiteral("Delete from PRODUKT where nummer = ?"),
                                      {ds.fieldByName(QStringLiteral("NUMMER")).asInteger()});
                else
                    ds.del();
            }
        }
        // The refresh also drops the product rows that were deleted in the table. The search that
        // follows compares every row, so it does not need the sort order set after it.
        ds.refresh();
        gaNaarDichtstbij(ds, sleutelVeld, sleutel);
        ds.setIndexFieldNames(indexVelden);
        verwijderd = true;
    }
    // Runs even when no rows were given.
    dm.DatasetVerversen(dm.cdsproductlijst);
    return verwijderd;
}

void ZichtbaarZetten(TDM &dm, Dataset &ds, const QList<int> &rijen, int modus)
{
    {
        platform::DisabledControls uit(ds);
        // The bookmark of the current row may be invalid, hence the test in the loop.
        const QList<Bookmark> markeringen = rijen.isEmpty() ? QList<Bookmark>{ds.bookmark()} : bladwijzers(ds, rijen);
        for (const Bookmark &rij : markeringen) {
            if (!rij.isValid())
                continue;
            ds.gotoBookmark(rij);
            // For the product list the flag is changed through the separate product record; the
            // refresh after the loop brings it into the list.
            if (isProductlijst(dm, ds))
                zetZichtbaar(productRecord(dm, ds.fieldByName(QStringLiteral("NUMMER")).asInteger()), modus);
            else
                zetZichtbaar(ds, modus);
        }
    }
    ds.refresh();
    naarZichtbareRij(ds);
}

} // namespace core
