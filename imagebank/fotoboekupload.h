#pragma once
// The photo book's traffic with the image bank for its current picture: the
// upload with its checks before and after, and the check that stores the
// bank's status and end of validity. Every call uses the picture's own account.
//
// Plain logic: messages go through the dialogs interface.
namespace core {
class TDM;
}

namespace imagebank {

// "Upload geselecteede foto" on the current row of TDM::cdsBeelden. With
// `venster` the service window stays open for the user; a pass over many
// pictures leaves none behind.
void HuidigBeeldUploaden(core::TDM &dm, bool venster = true);

// Checks the current picture at the bank; stores a changed status (0 when
// the bank did not answer) and a changed end of validity.
void BeeldControleren(core::TDM &dm, bool stil);

// "Check geselecteerde foto ": the bank's picture and data in a window that
// stays open, its status stored.
void BeeldTonenEnControleren(core::TDM &dm);

} // namespace imagebank
