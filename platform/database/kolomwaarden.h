#pragma once
// The one reader of a column of a row read with leesRijen, for every road
// that copies a stored record into a value (a note for its interchange, a lot
// for its clock transactions, a master row for the note that names it): each
// road sees the same text of the same column.
#include <QAnyStringView>
#include <QSqlRecord>
#include <QString>

namespace platform {

// The column's text without the blanks around it: a CHAR column reads back
// padded to its full width, and neither that padding nor a blank typed
// around a code belongs in what is written from it. NULL reads as empty
// (a NULL number would otherwise read as "0").
QString kolomTekst(const QSqlRecord &rij, QAnyStringView kolom);
// The column as a whole number; NULL reads as 0.
int kolomGetal(const QSqlRecord &rij, QAnyStringView kolom);

} // namespace platform
