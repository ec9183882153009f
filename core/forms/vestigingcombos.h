#pragma once
// Fills the site choice of a delivery-note screen: each item shows the site's
// name and stores its auction number (the item's data), the form a combo box
// bound to a field expects.
class QComboBox;

namespace core {

class TDM;

void VulComboVestigingenFH(TDM &dm, QComboBox *combo);
void VulComboVestigingenFHEnAalsmeer(TDM &dm, QComboBox *combo);
void VulComboVestigingVBA(QComboBox *combo);
void VulComboVestigingPlantion(QComboBox *combo);
void VulComboVestigingAi2(QComboBox *combo);

} // namespace core
