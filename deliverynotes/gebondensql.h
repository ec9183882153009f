#pragma once
// One statement on the main database with its values bound, never pasted
// into the text. A failure is logged with the database's reason and aborts
// the action silently (platform::SilentAbort carries the reason).
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace deliverynotes {

QSqlQuery GebondenUitvoeren(const QString &sql, const QVariantList &waarden);

} // namespace deliverynotes
