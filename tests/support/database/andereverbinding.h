#pragma once
// A second connection on a test's database file, as another workstation on
// the same data: it writes without waiting, so that a row the program still
// holds in an open transaction shows as refused at once instead of as a hang;
// it holds rows itself, commits its own writes, and ends another attachment
// as a server restart does.
#include "platform/database/firebird.h"

#include <QString>

namespace testsupport {

class AndereVerbinding {
public:
    // Opens a connection of its own on the database file `database`.
    explicit AndereVerbinding(const QString &database, const platform::DatabaseLogin &login = {});
    ~AndereVerbinding();
    AndereVerbinding(const AndereVerbinding &) = delete;
    AndereVerbinding &operator=(const AndereVerbinding &) = delete;

    // Runs `sql` (no parameters) in a NO WAIT transaction and rolls it back:
    // empty when the write went through, else the engine's reason (a lock
    // conflict while another transaction holds one of the rows).
    QString SchrijfZonderWachten(const QString &sql) const;
    // Runs `sql` in a transaction of its own and commits it; throws with the
    // engine's reason when it fails.
    void Schrijf(const QString &sql) const;
    // Runs `sql` in a transaction that stays open, holding the rows it
    // wrote, until HoudVrij() (or the end of this connection).
    void HoudVast(const QString &sql);
    void HoudVrij();
    // Ends the attachment `id` (MON$ATTACHMENT_ID) of another connection, as
    // the engine does when the connection is lost.
    void Verbreek(const QString &id) const;

private:
    QString m_naam;
};

} // namespace testsupport
