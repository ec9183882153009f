#pragma once
// Deleting old delivery notes and old orders with every row that depends on
// them, after the window has shown how many would go. The rules of the
// clean-up window, without the window.
#include <QDate>
#include <QString>
#include <QStringList>

namespace platform {
class Dialogs;
}

namespace core {

class TDM;

class DataOpschonen {
public:
    explicit DataOpschonen(TDM &dm);

    struct Keuze {
        bool eab = false;
        QDate eabDatum;
        bool orders = false;
        QDate orderDatum;
    };
    struct Aantallen {
        int eab = 0;
        int orders = 0;
    };

    // The start of the window: totals, both dates a year back, then the EAB
    // date (and the order date, when there are orders) at the oldest row,
    // each with its log line.
    Keuze Beginwaarden(const QDate &vandaag);

    void TotalenTellen();
    int totaalEAB() const { return m_totaalEAB; }
    int totaalOrders() const { return m_totaalOrders; }

    // The rows strictly older than the chosen dates; 0 for an unticked box.
    Aantallen AantallenTellen(const Keuze &keuze);

    // What the clean-up of `keuze` would delete, and the question the window
    // asks before it. With nothing chosen the action stops with how to choose.
    struct Voorstel {
        Aantallen aantallen;
        QString vraag;
    };
    Voorstel Voorbereiden(const Keuze &keuze);
    // Deletes what was counted for `keuze` and tells the outcome through
    // `dialogs`.
    void Uitvoeren(const Keuze &keuze, const Aantallen &aantallen, platform::Dialogs &dialogs);

    // Runs one statement and logs it on top; a failing statement is logged
    // as "ERROR: …" with the database's reason, the clean-up goes on, and
    // false tells the caller it failed.
    bool VoerUit(const QString &sql);

    // The log, the newest line first.
    const QStringList &log() const { return m_log; }

private:
    // Deletes what `keuze` chose; the number of failures.
    int Verwijderen(const Keuze &keuze, const Aantallen &aantallen);
    // Deletes each record the SELECT `sleutels` finds, with `opdrachten`
    // (their one parameter the record's key) in one transaction per record:
    // a clean-up broken off at any moment (killed, the connection lost)
    // leaves every record whole or gone. A record a statement fails on stays
    // whole, its reason goes into the log and the next record follows; the
    // number of such records is returned.
    int PerRecord(const QString &sleutels, const QStringList &opdrachten);

    TDM &m_dm;
    int m_totaalEAB = 0;
    int m_totaalOrders = 0;
    QStringList m_log;
};

} // namespace core
