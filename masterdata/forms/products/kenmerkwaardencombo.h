#pragma once
// Fills a combo box with the values a feature type allows, for choosing a sort
// code's value: a pick list of "description (value)" items that store the
// value, red when the current value is not among them; a feature type without
// listed values turns the box into free text of at most three characters.
#include <QString>

class QComboBox;

namespace masterdata {

class TDM_VBN;

void VulKenmerkwaardenCombo(TDM_VBN &vbn, QComboBox *combo, const QString &kenmerktype, bool waardenBehouden,
                            const QString &huidigeWaarde);

} // namespace masterdata
