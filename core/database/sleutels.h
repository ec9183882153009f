#pragma once
// New record numbers (NUMMER) from the table's own sequence GEN_<TABLE>_NUMMER:
// every connection, also on other workstations sharing a server, gets a number
// no other connection gets, whether or not the other's row is stored yet.
#include <QSqlDatabase>
#include <QString>

#include <stdexcept>

namespace core {

class SleutelFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The next NUMMER of `tabel`, above every key the table holds (a row stored
// with a key of its own, by an import or a script, moves the sequence on).
// Throws SleutelFout with the database's text when the sequence or the table
// is missing, or when `tabel` is no plain table name.
qint64 VolgendNummer(const QSqlDatabase &db, const QString &tabel);

} // namespace core
