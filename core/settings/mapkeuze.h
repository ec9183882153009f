#pragma once
// The rules of the folder choice: where it opens, and what OK does with a
// folder that does not exist yet.
#include <QString>

namespace platform {
class Dialogs;
}

namespace core {

// The first existing one of: the asked folder, the fallback (the process's
// current folder), the file system's root.
QString MapKeuzeStart(const QString &gevraagd, const QString &terugval);

enum class MapBevestiging { Ok, Geannuleerd, BlijfOpen };
// OK on `pad`: an existing folder is fine; otherwise the user is asked to
// create it (with its missing parents). No cancels the choice; a folder
// that cannot be made keeps the dialog open, which tells MapNietAangemaakt().
MapBevestiging MapBevestigen(const QString &pad, platform::Dialogs &dialogs);
QString MapNietAangemaakt();

} // namespace core
