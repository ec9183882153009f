#pragma once
// Files that the users of one data folder share (the code-list database and
// its lock file, backups, restored databases) get the group of the database
// they belong to, and that group's access, whatever the umask of the user
// who happened to make them.
#include <QString>

#include <optional>

namespace platform {

enum class GroepsToegang {
    Lezen,        // the group may read (a backup)
    AlsVoorbeeld, // the group gets the example's read and write bits (a database, a lock file)
};

// Gives `bestand` the group of `voorbeeld` and the owner's read and write
// plus the group's access as asked; others get nothing. Only the file's
// owner may do this: a file of someone else (or of a server) is left as it
// is. Returns the system's reason when the change failed, nothing when it
// was made or left alone.
[[nodiscard]] std::optional<QString> DeelMetGroepVan(const QString &bestand, const QString &voorbeeld,
                                                     GroepsToegang toegang);

} // namespace platform
