#pragma once
// The first of each type among an order line's parties or references, read
// by one grouped table joined to the lines instead of one sub-select a column
// a line. Within its group each column holds the smallest sequence number of
// the type (zero-padded) followed by '+' and the value, or by '-' for a row
// of that type without a value.
#include <QString>

namespace orders {

// "substring(min(...) from 12) <alias>": the first row of type `soort` by
// `volgKolom`, among the group's rows whose type is in `soortKolom`.
QString EersteVanSoort(const QString &soortKolom, const char *soort, const QString &volgKolom, const QString &waardeKolom,
                       const char *alias);

// The value held in `kolom` (an EersteVanSoort column); `anders` when the
// type had no row or the row no value.
QString WaardeVanEerste(const QString &kolom, const QString &anders);

} // namespace orders
