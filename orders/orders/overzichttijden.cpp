// The Orders overview's times (see overzichttijden.h).
#include "orders/orders/overzichttijden.h"

#include <optional>

namespace orders {

namespace {

constexpr qint64 kMsPerDag = 24 * 60 * 60 * 1000;
constexpr qint64 kHalfUur = 30 * 60 * 1000;
constexpr qint64 kJulianDagVanEpoch = 2440588; // 1970-01-01

void cijfers(QChar *&p, int getal, int aantal)
{
    for (int i = aantal - 1; i >= 0; --i, getal /= 10)
        p[i] = QChar(u'0' + getal % 10);
    p += aantal;
}

// "HH:mm"; with a day "dd-MM HH:mm", with its year "dd-MM-yyyy HH:mm".
QString tekst(int msVanDag, QDate dag = {}, bool metJaar = false)
{
    QChar buffer[16];
    QChar *p = buffer;
    if (dag.isValid()) {
        cijfers(p, dag.day(), 2);
        *p++ = u'-';
        cijfers(p, dag.month(), 2);
        if (metJaar) {
            *p++ = u'-';
            cijfers(p, dag.year(), 4);
        }
        *p++ = u' ';
    }
    const int minuten = msVanDag / 60000;
    cijfers(p, minuten / 60, 2);
    *p++ = u':';
    cijfers(p, minuten % 60, 2);
    return QString(buffer, p - buffer);
}

} // namespace

OverzichtTijden::OverzichtTijden(const QDateTime &nu)
    : m_vandaag(nu.date())
    , m_huidigJaar(nu.date().year())
    , m_nu(nu.toMSecsSinceEpoch())
{
}

OverzichtTijden::Tijden OverzichtTijden::bereken(const QDateTime &aangemaakt, bool afgehandeld)
{
    Tijden t;
    if (!aangemaakt.isValid())
        return t;
    const QDate dag = aangemaakt.date();
    const int msVanDag = aangemaakt.time().msecsSinceStartOfDay();
    t.aangemaakt = dag == m_vandaag ? tekst(msVanDag) : tekst(msVanDag, dag, dag.year() != m_huidigJaar);
    const Deadline d = deadline(aangemaakt);
    t.teLaat = m_nu > d.msSindsEpoch && !afgehandeld;
    t.antwoordenVoor = tekst(d.msVanDag);
    if (t.teLaat)
        t.antwoordenVoor += QStringLiteral("(verlopen)");
    return t;
}

// Half an hour of real time after `aangemaakt`. On days without a change of
// the clocks that is local time plus half an hour, shifted by the day's
// offset from UTC.
OverzichtTijden::Deadline OverzichtTijden::deadline(const QDateTime &aangemaakt)
{
    const qint64 dag = aangemaakt.date().toJulianDay();
    const qint64 ms = aangemaakt.time().msecsSinceStartOfDay() + kHalfUur;
    const qint64 v = verschuiving(dag);
    if (v != kWisselt && (ms < kMsPerDag || verschuiving(dag + 1) == v))
        return {(dag - kJulianDagVanEpoch) * kMsPerDag + ms - v, int(ms % kMsPerDag)};
    const QDateTime d = aangemaakt.addSecs(kHalfUur / 1000);
    return {d.toMSecsSinceEpoch(), d.time().msecsSinceStartOfDay()};
}

qint64 OverzichtTijden::verschuiving(qint64 dag)
{
    const auto bekend = m_verschuivingen.constFind(dag);
    if (bekend != m_verschuivingen.constEnd())
        return *bekend;
    // Midnight to midnight: the clocks change at most once a day, so equal
    // offsets at both ends mean no change in between.
    const auto bijMiddernacht = [](qint64 d) -> std::optional<qint64> {
        const QDateTime middernacht(QDate::fromJulianDay(d), QTime(0, 0));
        if (!middernacht.isValid())
            return std::nullopt;
        return (d - kJulianDagVanEpoch) * kMsPerDag - middernacht.toMSecsSinceEpoch();
    };
    const std::optional<qint64> begin = bijMiddernacht(dag);
    const std::optional<qint64> einde = bijMiddernacht(dag + 1);
    return *m_verschuivingen.insert(dag, begin && einde && *begin == *einde ? *begin : kWisselt);
}

} // namespace orders
