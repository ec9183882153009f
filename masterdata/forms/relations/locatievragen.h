#pragma once
// The locations list's roads that stop for the grower, as its windows walk
// them: the agreed-location GLN, deleting the selected rows and the clean-up.
// The questions are asked here; the list's rules (relations/locaties.h) act
// on the answers.
#include <QList>

namespace core {
class TDM;
}
namespace platform {
class Dataset;
class Dialogs;
}

namespace masterdata {

class TDM_VBN;

// After the question, sets the current location's EAN_CODE to the agreed
// location's GLN, stores the row and reminds the user of the address.
void OvereengekomenLocatieGebruiken(core::TDM &dm, platform::Dataset &locaties, platform::Dialogs &vragen);

// Deletes the given view rows after one question; false on Nee.
bool LocatiesVerwijderen(platform::Dataset &locaties, const QList<int> &rijen, platform::Dialogs &vragen);

// The clean-up ("Opschonen..."): after confirmation, marks every location the
// code list does not know and, after a second confirmation, deletes the
// marked rows (see OnbekendeLocatiesMarkeren). Returns the number of rows
// marked.
int LocatiesOpschonen(core::TDM &dm, platform::Dataset &locaties, TDM_VBN *vbn, platform::Dialogs &vragen);

} // namespace masterdata
