#pragma once
// The QR code of a printed letter: its payload read from the current note of
// the delivery-note module, and its symbol drawn into a picture.
#include "deliverynotes/printing/qrtekst.h"
#include "platform/actions/dialogs.h"

#include <QImage>
#include <QString>

namespace deliverynotes {

class TDM_EAB;

// The payload of letter `brief` (position `positie` on its trolley) of note
// `eab`, which must be the current note of `module`, with `cdsKarren` on the
// letter's trolley. Moves `cdsBrieven` to the letter and leaves `cdsPartijen`
// on the first lot. A wrong note, a missing letter or a site without a QR
// location code stops the print run with its message (platform::ActieGestopt).
QString MaakQRTekst(platform::Dialogs &dlg, TDM_EAB &module, int eab, int brief, int positie);

// Draws the letter's symbol into `beeld`, a square picture made by the caller
// (core::QRBeeldGrootte). When the payload holds a character outside
// Latin-1 or the barcode library refuses it, the print run stops with the
// reason as an error (a letter is never printed without its code).
void TekenQRCode(platform::Dialogs &dlg, QImage &beeld, TDM_EAB &module, int eab, int brief, int positie);

} // namespace deliverynotes
