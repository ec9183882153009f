#pragma once
// What the program knows of one connection's reach: whether it was closed
// because its database was out of reach, which outage is going on, and which
// one the grower was told of. It is kept with the connection itself (on its
// driver), so a lost connection never marks another one, and it goes when
// the connection is removed.
#include <QObject>
#include <QSqlDatabase>
#include <QString>

namespace platform {

class Verbindingsstand : public QObject {
    Q_OBJECT
public:
    // The state of `db`, made on its first use; `db` must be valid.
    static Verbindingsstand &van(const QSqlDatabase &db);
    // The state of `db` when anything was noted on it yet, else nullptr.
    static Verbindingsstand *gevonden(const QSqlDatabase &db);
    // As gevonden, for connection `naam` of this thread.
    static Verbindingsstand *gevonden(const QString &naam);

    // Its database was found out of reach: the connection stays closed until
    // it is made again. The first time after it was last made (again) this
    // begins a new outage.
    void onbereikbaar();
    void weerBereikbaar();
    // Closed because its database was out of reach.
    bool verbroken() const { return m_verbroken; }
    // The outage going on now, counted up on this connection; 0 before any.
    quint64 storing() const { return m_storing; }

    // The outage of this connection the grower was last told of.
    quint64 gemeldeStoring() const { return m_gemeldeStoring; }
    void setGemeldeStoring(quint64 storing) { m_gemeldeStoring = storing; }

private:
    explicit Verbindingsstand(QObject *driver);

    bool m_verbroken = false;
    bool m_bereikbaar = true;
    quint64 m_storing = 0;
    quint64 m_gemeldeStoring = 0;
};

} // namespace platform
