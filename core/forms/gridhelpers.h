#pragma once
// Grid and combo-box helpers the list windows and edit forms share. Grids are
// QTableViews over a platform::DatasetModel; the row logic itself lives in
// core/helpers/lijsten.h.
#include <QString>

class QComboBox;
class QTableView;

namespace platform {
class Dialogs;
}

namespace core {

class TDM;

// Asks "Alle geselecteerde rijen (n) worden verwijderd\rWeet u dat zeker ? ";
// on Ja deletes the grid's selected rows (VerwijderRijen) and clears the
// selection. False when the user says Nee or the grid shows no dataset.
bool VerwijderGeselecteerdeRecords(TDM &dm, QTableView *grid, const QString &sleutelVeld, const QString &indexVelden,
                                  platform::Dialogs &dialogs);

// Mode 1 shows, mode 2 hides the selected rows (the current row when none is
// selected), see ZichtbaarZetten; then repaints the grid and clears its
// selection.
void Grid_ZichtbaarZetten(TDM &dm, QTableView *grid, int modus);

// Selects the first item whose stored value equals `waarde` exactly: for an
// item "Tekst\tW" the part after the tab, otherwise its text. Without a match
// no item is selected and the result is false. Only the selection changes; a
// bound field is not written.
bool Set_Combobox(QComboBox *combo, const QString &waarde);

// Selects the first item whose shown text begins with `tekst`; without a
// match no item is selected and the result is false.
bool Set_ComboboxOpBegin(QComboBox *combo, const QString &tekst);

// Widens every visible column that is narrower than its title, so that no
// title is cut at the default width; wider columns stay as they are.
void TitelsLeesbaar(QTableView *grid);

} // namespace core
