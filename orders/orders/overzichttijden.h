#pragma once
// The times of the Orders overview, for one load of it: when a line came
// in ("HH:mm" today, "dd-MM HH:mm" this year, "dd-MM-yyyy HH:mm" in another
// year) and until when it may be answered (half an hour later; "(verlopen)"
// after that moment unless the line is dealt with). The overview has a row
// per order line and these texts were the costliest part of it, so they are
// written digit by digit and compared in milliseconds since the epoch. Local
// time is read as QDateTime reads it: on a day whose clocks change the
// deadline is taken through QDateTime itself.
#include <QDateTime>
#include <QHash>
#include <QString>

#include <limits>

namespace orders {

class OverzichtTijden {
public:
    OverzichtTijden() = default;
    // `nu`: the moment of the load; its day is "today" and its year "this year".
    explicit OverzichtTijden(const QDateTime &nu);

    struct Tijden {
        QString aangemaakt;     // empty without a valid moment
        QString antwoordenVoor; // empty without a valid moment
        bool teLaat = false;
    };
    // The texts of a line made at `aangemaakt`; an `afgehandeld` line (sent,
    // or from the offer bank) is never late.
    Tijden bereken(const QDateTime &aangemaakt, bool afgehandeld);

private:
    struct Deadline {
        qint64 msSindsEpoch = 0;
        int msVanDag = 0; // local time of day
    };
    Deadline deadline(const QDateTime &aangemaakt);
    // Local time minus UTC in ms on Julian day `dag`, or kWisselt when the
    // clocks change that day.
    qint64 verschuiving(qint64 dag);

    static constexpr qint64 kWisselt = std::numeric_limits<qint64>::min();

    QDate m_vandaag;
    int m_huidigJaar = 0;
    qint64 m_nu = 0; // ms since the epoch
    QHash<qint64, qint64> m_verschuivingen;
};

} // namespace orders
