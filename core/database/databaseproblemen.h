#pragma once
// Why the main database cannot be used, said in one message that names the
// file and the database engine's own reason. Start-up stops on any of these
// before anything is written to the file: a file that cannot be read as ours
// is never taken for an old version that needs an upgrade.
#include <QString>

#include <optional>

namespace core {

enum class DatabaseProbleem {
    Ontbreekt,   // no file, or no file found in the data folder
    Leeg,        // a file of 0 bytes
    Vreemd,      // not a Firebird database, or not one of this program
    AlleenLezen, // the program may not write in it
    InGebruik,   // held by a program that does not share it
    Aanmelding,  // the server refuses the user name or password
    Beschadigd,  // truncated or with pages the engine cannot read
    Instellingen, // opened, but its settings row cannot be read
};

// A problem with the reason that goes with it (Dutch, or the engine's).
struct ProbleemEnReden {
    DatabaseProbleem probleem;
    QString reden;
};

// The problem behind a failed open of `pad` (a file, or "host:path" on a
// server) with the engine's reason.
DatabaseProbleem ProbleemBijOpenen(const QString &pad, const QString &reden);

// What can be judged of a local file before the engine attaches (and
// writes to its header): missing, empty, not a Firebird file, not writable,
// or shorter than its own page inventory says. Nothing for a server path or
// a file that looks whole; otherwise the problem, with a Dutch reason.
std::optional<ProbleemEnReden> ProbleemVoorOpenen(const QString &pad);

// True when the file starts with a Firebird header page.
bool IsFirebirdBestand(const QString &pad);

// True when the engine's reason says the file's pages are damaged.
bool IsBeschadigd(const QString &reden);

// "Kan de database niet openen. database=<pad>" with what is wrong and the
// engine's reason (when there is one).
QString DatabaseMelding(DatabaseProbleem probleem, const QString &pad, const QString &reden);

} // namespace core
