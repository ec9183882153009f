#pragma once
// The clock-transaction message the FLOWAV viewer shows beside a delivery
// note's own message.
#include <QSqlDatabase>
#include <QString>

namespace messaging {

// The first stored EKT message of delivery note `eab` (by its number, then its
// sequence), as text, read on `db`; empty when the note has none.
QString EKTBerichtVanNota(const QSqlDatabase &db, int eab);

} // namespace messaging
