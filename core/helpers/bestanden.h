#pragma once
// Copying, moving and deleting the program's files (messages, scripts,
// pictures, exports) with a plain yes/no result. Nothing here shows a message
// or throws: the caller decides what to tell the user; failures of the file
// system are logged. A move works across file systems (rename, else copy and
// delete), and a file is replaced only once its successor is complete, so a
// failing copy never costs the source or the old target. Paths of any length
// the file system accepts are handled. A copy or move of a file onto itself
// leaves it where it is (only BestandVerplaatsenUniek's make-unique flag gives
// it a free name), so it is never deleted as "the old target".
#include <QString>
#include <QtGlobal>

namespace core {

// Copies `bron` to `doel`. False when `bron` is no existing file. An existing
// target is replaced only with `overschrijven`; without it nothing is copied
// and the result is true (the target is there). With `overschrijven` the result
// says whether the copy was made; the old target survives a failed copy.
bool BestandKopieren(const QString &bron, const QString &doel, bool overschrijven);

// Moves `bron` to `doel`. False when `bron` is no existing file, and when
// `doel` exists and `overschrijven` is off (nothing is touched then). The
// target's folder must exist. Result: the target exists and the source is gone.
bool BestandVerplaatsen(const QString &bron, const QString &doel, bool overschrijven);

// Moves `bron` to `doel`, creating the target's folder when needed. When `doel`
// exists: with neither flag the result is false; with `overschrijven` alone the
// moved file replaces it; with `uniekMaken` (or when the old file cannot be
// replaced) the file gets the first free name "name (n).ext" and `doel` is set
// to it; with both flags the old file is deleted after the move. On failure
// `doel` is left as it was.
bool BestandVerplaatsenUniek(const QString &bron, QString &doel, bool overschrijven, bool uniekMaken);

// Deletes the file when it exists. True when no file of that name is left
// (also when there never was one); false for a folder of that name.
bool BestandVerwijderen(const QString &bestand);

// The file's size in bytes; 0 when it does not exist or is no file.
qint64 BestandsGrootte(const QString &bestand);

// The first of "map/a (1).txt", "map/a (2).txt", ... that does not exist, for
// the target "map/a.txt". A name without extension gets only " (n)"; a leading
// dot (".profiel") belongs to the name.
QString VrijeBestandsnaam(const QString &doel);

// The move between file systems, used when a rename cannot cross them: the
// file is copied into the target's folder under a temporary name, put in place
// of the target, and only then is the source deleted. When the source cannot
// be deleted a new target copy is removed again and the result is false.
bool BestandVerplaatsenDoorKopieren(const QString &bron, const QString &doel, bool overschrijven);

} // namespace core
