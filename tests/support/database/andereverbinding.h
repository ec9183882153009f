#pragma once
// A second connection on a test's database file, as another workstation on
// the same data: it writes without waiting, so that a row the program still
// holds in an open transaction shows as refused at once instead of as a hang.
#include <QString>

namespace testsupport {

class AndereVerbinding {
public:
    // Opens a connection of its own on the database file `database`.
    explicit AndereVerbinding(const QString &database);
    ~AndereVerbinding();
    AndereVerbinding(const AndereVerbinding &) = delete;
    AndereVerbinding &operator=(const AndereVerbinding &) = delete;

    // Runs `sql` (no parameters) in a NO WAIT transaction and rolls it back:
    // empty when the write went through, else the engine's reason (a lock
    // conflict while another transaction holds one of the rows).
    QString SchrijfZonderWachten(const QString &sql) const;

private:
    QString m_naam;
};

} // namespace testsupport
