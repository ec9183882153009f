#pragma once
// The list of delivery notes on the main window: which notes a two-digit
// filter code selects, and the texts its calculated columns show. Plain
// functions, so that the module and the tests share them.
#include <QString>
#include <QVariant>

namespace deliverynotes {

// The WHERE condition (without "where") of filter code `code` on table EAB;
// the day comes in as parameters :VANDAAG and :WEEKTERUG (7 days earlier).
// The tens digit chooses the notes (1 all, 2 without acknowledgement, 3 not
// sent), the units digit how far back the creation may lie (1 today, 2 the
// last 7 days, 3 any day). Every code but 13 and 33 also
// keeps the pending future notes: auction date today or later, not sent, no
// deletion message. Empty for "all notes" (13 and every unknown code).
QString EABFilterConditie(int code);

// "Barcoden": the first barcode, or "first - last" when they differ; empty
// for a note without stored message.
QString BarcodesTekst(const QString &eerste, const QString &laatste, bool heeftBericht);

// "Aperak": the index of the acknowledgement picture; null (no picture) for
// no acknowledgement (empty or -1), 4 confirmed, 5 warnings, 6 rejected, 0
// for any other value.
QVariant AperakImageIndex(const QVariant &aperakStatus);

// SOORT as the list shows it: "Orgineel", "Vervangingsbericht", ...
QString SoortTekst(const QString &soort);

// The acknowledgement lists' descriptions of a message type that is not
// looked up in the code lists, and of an error type.
QString FoutTypeTekst(const QVariant &foutType);
QString BronBerichttypeTekst(const QString &code);

} // namespace deliverynotes
