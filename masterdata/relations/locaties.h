#pragma once
// The rules of the locations list (LOCATIES: delivery, intermediate and end
// locations): a location taken from the VBN code list, the agreed-location
// GLN, the questions before deleting, and the clean-up that removes
// locations whose GLN the code list does not know. Works on the central data
// module's cdsLocaties, whose posts and deletes are stored at once.
#include "masterdata/tables/masterlijst.h"
#include "platform/dataset/dataset.h"

#include <QList>
#include <QString>

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace masterdata {

class TDM_VBN;

// The locations' list: the central module's LOCATIES by OMSCHRIJV, searched
// on administration number, description or GLN.
MasterLijstInhoud LocatiesLijst(core::TDM &dm);

// Whether view row `rij` is marked by the clean-up (ZICHTBAAR "X").
bool LocatieGemarkeerd(const platform::Dataset &locaties, int rij);

// The GLN of "Onderling overeengekomen locatie" (agreed between the parties).
inline const QString OvereengekomenLocatieGLN = QStringLiteral("8714231208631");

// Adds and stores a visible location made from the location chosen in the
// code list's location search; returns its NUMMER.
int LocatieToevoegenUitVBN(core::TDM &dm, platform::Dataset &locaties, const TDM_VBN &vbn);

// After confirmation, sets the current location's EAN_CODE to the agreed
// location's GLN, stores the row and reminds the user of the address (both
// through `vragen`).
void OvereengekomenLocatieGebruiken(core::TDM &dm, platform::Dataset &locaties, platform::Dialogs &vragen);

// "Locatie <naam> met nummer <n> verwijderen ?" for the current row.
QString LocatieVerwijderVraag(const platform::Dataset &locaties);

// Deletes the given view rows after one question (through `vragen`); false on Nee.
bool LocatiesVerwijderen(platform::Dataset &locaties, const QList<int> &rijen, platform::Dialogs &vragen);

// The clean-up ("Opschonen..."): after confirmation, marks every location
// whose EAN_CODE is not a LOCATIECODE of the code list with ZICHTBAAR "X" and,
// after a second confirmation, deletes the marked rows. When the code list
// cannot be read (or holds no locations) nothing is marked or deleted: it
// stops with the reason (ActieGestopt). The questions and the outcome go
// through `vragen`. Returns the number of rows marked.
int LocatiesOpschonen(core::TDM &dm, platform::Dataset &locaties, TDM_VBN *vbn, platform::Dialogs &vragen);

} // namespace masterdata
