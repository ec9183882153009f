#pragma once
// The rules of the locations list (LOCATIES: delivery, intermediate and end
// locations): a location taken from the VBN code list, the agreed-location
// GLN, deleting, and the clean-up that removes locations whose GLN the code
// list does not know. The window asks the questions before each step
// (forms/relations/locatievragen.h). Works on the central data module's
// cdsLocaties, whose posts and deletes are stored at once.
#include "masterdata/tables/masterlijst.h"
#include "platform/dataset/dataset.h"

#include <QList>
#include <QString>

namespace core {
class TDM;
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

// Sets the current location's EAN_CODE to the agreed location's GLN and
// stores the row.
void OvereengekomenLocatieZetten(core::TDM &dm, platform::Dataset &locaties);

// "Locatie <naam> met nummer <n> verwijderen ?" for the current row.
QString LocatieVerwijderVraag(const platform::Dataset &locaties);

// Deletes the given view rows.
void GeselecteerdeLocatiesVerwijderen(platform::Dataset &locaties, const QList<int> &rijen);

// The clean-up ("Opschonen...") in two steps around the window's question.
// Marking: every location whose EAN_CODE is not a LOCATIECODE of the code
// list gets ZICHTBAAR "X", with the list's filter off so that the marked rows
// show red while the window asks. When the code list cannot be read (or holds
// no locations) nothing is marked: it stops with the reason (ActieGestopt).
struct LocatieMarkering {
    int aantal = 0;         // the rows marked
    bool gefilterd = false; // the list's filter before the marking
};
LocatieMarkering OnbekendeLocatiesMarkeren(core::TDM &dm, platform::Dataset &locaties, TDM_VBN *vbn);
// Then the marked rows deleted when `verwijderen`, the filter back as it was
// and the first row current.
void LocatiesOpschonenAfronden(platform::Dataset &locaties, const LocatieMarkering &markering, bool verwijderen);

} // namespace masterdata
