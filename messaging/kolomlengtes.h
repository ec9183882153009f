#pragma once
// A text from a received file that is longer than its column is refused
// before it is stored, with the value and the column named: the database
// alone would only say "string right truncation", and cutting the value
// would store a reference that links to nothing.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace messaging {

// One per stored file: the column lengths, read once per table from the
// database's own description of it.
class KolomLengtes {
public:
    // Throws core::DatabaseError naming the value and TABEL.KOLOM when a text
    // of `waarden` is longer than the column of the same place in `kolommen`.
    void Controleer(const QString &tabel, const QStringList &kolommen, const QVariantList &waarden);

private:
    QHash<QString, QHash<QString, int>> m_tabellen;
};

} // namespace messaging
