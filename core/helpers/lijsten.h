#pragma once
// What the list windows do with the rows the user selected: delete them (the
// window asks first), or show and hide them through their visibility flag ZICHTBAAR
// ("J" shown in pick lists, "N" hidden, NULL not set). Rows are given as view
// rows (0-based, in the dataset's filter and index order), as a grid's
// selection holds them. The central module's (`dm`) product list is special: its
// rows are deleted and changed in the table PRODUKT, not in the list itself.
#include "platform/dataset/dataset.h"

#include <QList>
#include <QString>

namespace core {

class TDM;

// Deletes the rows, refreshes the dataset, moves to the row nearest (in key
// order) to the key the current row had, and sorts the dataset on
// `indexVelden`; true when rows were deleted. The product list is refreshed
// as well.
bool VerwijderRijen(TDM &dm, platform::Dataset &ds, const QList<int> &rijen, const QString &sleutelVeld, const QString &indexVelden);

// Mode 1 shows ("J" where NULL or "N"), mode 2 hides ("N" where NULL or "J")
// the rows, or the current row when none are given; other values stay. Each
// change is posted at once. Then the dataset is refreshed, and when it is
// filtered and its current row is now hidden, the nearest shown row before it
// (else after it) becomes current.
void ZichtbaarZetten(TDM &dm, platform::Dataset &ds, const QList<int> &rijen, int modus);

} // namespace core
