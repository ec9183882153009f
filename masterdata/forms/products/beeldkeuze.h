#pragma once
// The photo book as the product form uses it: picking one picture of an
// image-bank account, and the one preview window of the program that shows a
// picture file while the preview is on. Both are the image bank's windows
// (core/shell/beeldbankvensters.h), handed to the form by whoever opens it; without
// them (`vensters` null) nothing is chosen or shown.
#include <QString>

class QWidget;

namespace core {
class Beeldbankvensters;
class TDM;
}

namespace masterdata {

// The photo book of `account` in selection mode; the chosen picture's NUMMER,
// 0 when none was chosen.
int KiesBeeld(core::TDM &dm, core::Beeldbankvensters *vensters, QWidget *owner, int account);

// Shows `bestand` in the preview window, created when there is none, and
// gives the focus back to `terug`.
void ToonBeeldVoorbeeld(core::Beeldbankvensters *vensters, const QString &bestand, QWidget *terug);
void SluitBeeldVoorbeeld(core::Beeldbankvensters *vensters);

} // namespace masterdata
