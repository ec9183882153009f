#pragma once
// The per-user setting "VBN-Data naar RAM": whether look-ups answer from the
// code lists held in memory instead of asking the code-list database for every
// value. It belongs to the PC (memory) rather than to the shared database, and
// it must be known before the main database is opened, so it is kept in the
// per-user values. Off unless the user switched it on.
#include <QString>

namespace masterdata {

inline const QString VBNDataNaarRAMSleutel = QStringLiteral("software\\Tulvermark\\");
inline const QString VBNDataNaarRAMNaam = QStringLiteral("VBN-Data naar RAM");

bool LeesVBNDataNaarRAM();

} // namespace masterdata
