#pragma once
// A new picture made for a lot of the current delivery note: registered in
// the photo book under the grower's account, linked to the lot's product when
// it is a standard picture, and put among the lot's photo codes.
//
// Plain logic: messages go through the dialogs interface.
#include "imagebank/photobook/fotoboek.h"
#include "platform/actions/dialogs.h"

namespace deliverynotes {

class TDM_EAB;

// Where the new picture goes among the lot's photos.
enum class NieuwePlaats {
    Vervangen, // the lot's photos (and its product's picture links) make way for it
    Hoofdfoto, // first, the others one place down
    Achteraan, // after the others
};

// Registers `beeld` (made on `gemaakt`) for lot `partij` and places it; the
// photo code under which it was registered.
QString PartijBeeldRegistreren(platform::Dialogs &dlg, core::TDM &dm, TDM_EAB &eab, int partij, imagebank::NieuwBeeld beeld, const QDate &gemaakt,
                               NieuwePlaats plaats, const QDateTime &nu);

} // namespace deliverynotes
