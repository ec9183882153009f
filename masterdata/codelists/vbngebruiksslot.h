#pragma once
// Every running copy of the program that uses a code-list database holds a
// shared lock on a small file beside it ("QX_VBN.fdb.lock"). Replacing the
// database needs that lock for itself alone, so a new code list is never put
// in place while another copy still reads the old file. Only for a file on
// this machine: of a database on a server, the server counts the users.
#include <QString>

namespace masterdata {

class VbnGebruiksslot {
public:
    // Opens (creates, with the database's group and its access) the lock
    // file and takes the shared lock; a lock file it may only read still
    // takes the shared lock. Without a lock file (a read-only folder) the
    // slot holds nothing; alleenGebruiker() then answers false.
    explicit VbnGebruiksslot(const QString &databasePad);
    ~VbnGebruiksslot();
    VbnGebruiksslot(const VbnGebruiksslot &) = delete;
    VbnGebruiksslot &operator=(const VbnGebruiksslot &) = delete;

    // Turns the shared lock into a sole one, without waiting: false (and
    // still shared) while another copy holds the file.
    bool alleenGebruiker();
    // Back to the shared lock after the replacement.
    void weerGedeeld();

private:
    bool zet(short soort);
    int m_fd = -1;
};

} // namespace masterdata
