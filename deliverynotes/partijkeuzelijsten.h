#pragma once
// What the lot grid's drop-down lists offer: the grower's products in column
// 1, the containers in column 6, the VBN values of the feature in the column
// before for 10, 12, 14 and 16, and the VBN inspection and position codes
// for 17, 18 and 20 to 22. Each item is the value a choice writes and its
// description.
#include "masterdata/vbnlijsten.h"

#include <QList>
#include <QString>

namespace deliverynotes {

// Whether lot-grid column `nummer` has a drop-down list.
bool HeeftKeuzelijst(int nummer);

// The items of column `nummer` for a row whose feature (the column before,
// for the feature-value columns) is `kenmerk` and whose value is `huidig`.
QList<masterdata::VBNKenmerkwaarde> Keuzelijst(int nummer, const QString &kenmerk, const QString &huidig);

} // namespace deliverynotes
