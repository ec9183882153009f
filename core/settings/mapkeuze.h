#pragma once
// The rules of the folder choice: where it opens, and the folder OK creates
// when it does not exist yet (the dialog asks first).
#include <QString>

namespace core {

// The first existing one of: the asked folder, the fallback (the process's
// current folder), the file system's root.
QString MapKeuzeStart(const QString &gevraagd, const QString &terugval);

// Whether OK on `pad` closes the choice at once: the folder exists.
bool MapBestaat(const QString &pad);
// Creates `pad` with its missing parents; false when it is no folder then.
bool MapAanmaken(const QString &pad);
QString MapNietAangemaakt();

} // namespace core
