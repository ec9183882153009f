#pragma once
// What the lot grid's drop-down lists offer: the grower's products in column
// 1, the containers in column 6, the VBN values of the feature in the column
// before for 10, 12, 14 and 16, and the VBN inspection and position codes
// for 17, 18 and 20 to 22. Each item is the value a choice writes and its
// description.
#include "masterdata/codelists/vbnlijsten.h"

#include <QList>
#include <QString>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace deliverynotes {

class TDM_EAB;

// Whether lot-grid column `nummer` has a drop-down list.
bool HeeftKeuzelijst(int nummer);

// The items of column `nummer` for a row whose feature (the column before,
// for the feature-value columns) is `kenmerk` and whose value is `huidig`.
QList<masterdata::VBNKenmerkwaarde> Keuzelijst(core::TDM &dm, masterdata::TDM_VBN &vbn, int nummer, const QString &kenmerk, const QString &huidig);

// The VBN feature types with their Dutch description, for the sort-code
// types of a lot; empty without code lists.
QList<masterdata::VBNKenmerkwaarde> Kenmerktypen(masterdata::TDM_VBN &vbn);

// Whether a field of "Partijdetails" is chosen from VBN lists: SK1..SK4,
// their values, KK1, KK2 and POS1..POS3.
bool HeeftPartijdetailKeuzes(const QString &veld);
// The choices of a field of "Partijdetails": the feature types for SK1..SK4,
// the values of `kenmerk` for SK1_WAARDE..SK4_WAARDE, the inspection and
// position codes for KK1, KK2 and POS1..POS3 (as the lot grid offers them);
// empty for any other field.
QList<masterdata::VBNKenmerkwaarde> PartijdetailKeuzes(core::TDM &dm, masterdata::TDM_VBN &vbn, const QString &veld, const QString &kenmerk, const QString &huidig);
// The same for the current lot of the note module: its value of `veld`, and
// for a value field the feature type of its position.
QList<masterdata::VBNKenmerkwaarde> PartijdetailKeuzes(core::TDM &dm, masterdata::TDM_VBN &vbn, const TDM_EAB &eab, const QString &veld);

} // namespace deliverynotes
