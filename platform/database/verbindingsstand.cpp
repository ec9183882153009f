// The reach of one connection (see verbindingsstand.h).
#include "platform/database/verbindingsstand.h"

#include <QSqlDriver>

namespace platform {

Verbindingsstand::Verbindingsstand(QObject *driver)
    : QObject(driver)
{
}

Verbindingsstand &Verbindingsstand::van(const QSqlDatabase &db)
{
    if (Verbindingsstand *stand = gevonden(db))
        return *stand;
    // The driver, as QObject parent, owns and deletes it, and gevonden() finds it there next time.
    return *new Verbindingsstand(db.driver());
}

Verbindingsstand *Verbindingsstand::gevonden(const QSqlDatabase &db)
{
    if (!db.isValid())
        return nullptr;
    return db.driver()->findChild<Verbindingsstand *>(QString(), Qt::FindDirectChildrenOnly);
}

Verbindingsstand *Verbindingsstand::gevonden(const QString &naam)
{
    if (!QSqlDatabase::contains(naam))
        return nullptr;
    // With false, looking up the state does not open a closed connection.
    return gevonden(QSqlDatabase::database(naam, false));
}

void Verbindingsstand::onbereikbaar()
{
    m_verbroken = true;
    // Only the step from reachable to unreachable counts: two failures in a row leave m_storing at
    // 1, one more after weerBereikbaar() makes it 2.
    if (m_bereikbaar)
        ++m_storing;
    m_bereikbaar = false;
}

void Verbindingsstand::weerBereikbaar()
{
    m_verbroken = false;
    m_bereikbaar = true;
}

} // namespace platform
