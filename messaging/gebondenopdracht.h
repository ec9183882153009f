#pragma once
// One SQL statement prepared once and run many times with its values bound,
// never pasted into the text: the stores of received messages write
// hundreds of rows a file with a handful of these. Each run is logged on the
// SQL channel (when that level is on); a failure is logged and thrown as
// core::DatabaseError.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace messaging {

class GebondenOpdracht {
public:
    GebondenOpdracht(const QSqlDatabase &db, const QString &sql);
    // Runs the statement with `waarden` for its placeholders, in order; the number of rows it touched.
    int voerUit(const QVariantList &waarden);
    // A SELECT: runs it and gives the first column of the first row (invalid when none).
    QVariant eersteWaarde(const QVariantList &waarden);

private:
    void uitvoeren(const QVariantList &waarden);

    QString m_sql;
    QSqlQuery m_query;
};

// NULL of a column's type, for values the row leaves empty.
inline QVariant nullInt() { return QVariant(QMetaType(QMetaType::Int)); }
inline QVariant nullTekst() { return QVariant(QMetaType(QMetaType::QString)); }
inline QVariant nullDatum() { return QVariant(QMetaType(QMetaType::QDateTime)); }
inline QVariant nullDouble() { return QVariant(QMetaType(QMetaType::Double)); }

} // namespace messaging
