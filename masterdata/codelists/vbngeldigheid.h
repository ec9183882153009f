#pragma once
// When a row of the VBN code lists counts on a given day. A row is valid from
// its ENTRY_DATE up to and including its EXPIRY_DATE (no expiry date: open-
// ended), so a rule whose expiry date is the day itself still applies that day.
// The look-ups, the product routines and the sort-code form all use this one
// rule, in SQL and in memory alike.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace masterdata {

// The day a question is asked for: a zero date stands for today.
QDate Peildatum(const QDate &datum);

// The rule for a row held in memory; an invalid expiry date means open-ended.
bool GeldigOpDatum(const QDateTime &ingangsdatum, const QDateTime &vervaldatum, const QDate &datum);

// The rule as an SQL condition on the columns of `alias`, the day written as a
// quoted 'dd.mm.yyyy' literal:
// "( ( F.ENTRY_DATE <= '31.12.2020' ) and ( ( F.EXPIRY_DATE is null ) or ( F.EXPIRY_DATE >='31.12.2020' ) ) )"
QString Geldigheidsvoorwaarde(const QString &alias, const QDate &datum);

} // namespace masterdata
