#pragma once
// A text from a received file that is longer than its column is refused
// before it is stored, with the value and the column named: the database
// alone would only say "string right truncation", and cutting the value
// would store a reference that links to nothing.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace messaging {

// One per stored file: the column lengths, read once per table from the
// database's own description of it.
class KolomLengtes {
public:
    // The lengths are read from the database of connection `db`.
    explicit KolomLengtes(const QSqlDatabase &db) : m_db(db) {}

    // Throws core::DatabaseError naming the value and TABEL.KOLOM when a text
    // of `waarden` is longer than the column of the same place in `kolommen`.
    void Controleer(const QString &tabel, const QStringList &kolommen, const QVariantList &waarden);

private:
    // A table's lengths in the order of the columns last checked against it
    // (-1: no text column): a store that writes row after row with the same
    // column list looks its names up once.
    struct Volgorde {
        QStringList kolommen;
        std::vector<int> lengtes;
    };
    QSqlDatabase m_db;
    QHash<QString, QHash<QString, int>> m_tabellen;
    QHash<QString, Volgorde> m_volgorden;
};

} // namespace messaging
