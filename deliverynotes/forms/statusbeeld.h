#pragma once
// The note-status pictures that the note list and the inbox draw: a dot in
// the colour of the status (StatusBeeldKleur), with the status text as its hint.
#include <QIcon>
#include <QString>
#include <QVariant>

namespace deliverynotes {

// The picture of index `index` into the note-status list; a null icon for an
// empty index or one outside the list.
QIcon StatusBeeld(const QVariant &index);
// Its hint: the status text; empty without a picture.
QString StatusBeeldHint(const QVariant &index);

} // namespace deliverynotes
