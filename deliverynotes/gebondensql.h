#pragma once
// Statements of the delivery-note module whose values come from rows,
// settings or the user: the values are bound, never pasted into the SQL.
// A failing statement is logged with the database's reason. The printing
// road and the trolley writer end the action silently on it
// (GebondenUitvoeren, platform::SilentAbort carries the reason); the other
// routines throw core::DatabaseError, so an enclosing InEenTransactie rolls
// back.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace deliverynotes {

QSqlQuery GebondenUitvoeren(const QString &sql, const QVariantList &waarden);

int VoerUitGebonden(const QString &sql, const QVariantList &waarden = {});
// The first column of the first row; an invalid QVariant without a row.
QVariant LeesGebonden(const QString &sql, const QVariantList &waarden = {});
std::vector<QSqlRecord> RijenGebonden(const QString &sql, const QVariantList &waarden = {});

// An empty text as NULL.
QVariant TekstOfNull(const QString &waarde);

} // namespace deliverynotes
