#pragma once
// The table a run prints: the steps chosen, and a line per step with its
// figures against its raw counterpart.
#include "bench/oudesql.h"
#include "bench/tijd.h"

#include <QTextStream>

#include <algorithm>
#include <array>

namespace bench {

// The steps a run measures: every one, or those whose printed name contains
// the text given.
class Stappen {
public:
    explicit Stappen(QString deel) : m_deel(std::move(deel)) {}
    bool gekozen(const QString &naam) const { return m_deel.isEmpty() || naam.contains(m_deel); }
    // A group of steps whose names begin with `begin` (their ends known only as they run).
    bool groep(const QString &begin) const { return gekozen(begin) || m_deel.startsWith(begin); }

private:
    QString m_deel;
};

struct Regel {
    QString naam;
    Tijd programma;
    Anker rauw;
    Tijd oud; // through the client API; negative: no earlier query
};

// One line of the table: the window's name, then its figures in columns.
inline void tabelregel(QTextStream &out, const QString &naam, const std::array<QString, 11> &cellen)
{
    constexpr std::array<int, 11> breedte{10, 10, 10, 10, 9, 10, 9, 10, 8, 8, 8};
    QString regel = naam.leftJustified(44);
    for (std::size_t i = 0; i < cellen.size(); ++i)
        regel += QLatin1Char(' ') + cellen[i].rightJustified(breedte[i]);
    out << regel << '\n';
    out.flush();
}

inline void schrijfKop(QTextStream &out)
{
    tabelregel(out, QStringLiteral("window"),
               {QStringLiteral("prog min"), QStringLiteral("prog med"), QStringLiteral("api min"), QStringLiteral("api med"),
                QStringLiteral("prog/api"), QStringLiteral("Qt min"), QStringLiteral("Qt/api"), QStringLiteral("old SQL s"),
                QStringLiteral("peak MB"), QStringLiteral("after MB"), QStringLiteral("api peak")});
}

inline void schrijf(QTextStream &out, const Regel &r)
{
    const auto getal = [](double s) { return s < 0 ? QStringLiteral("-") : QString::number(s, 'f', 4); };
    const auto mb = [](double m) { return m < 0 ? QStringLiteral("-") : QString::number(m, 'f', 0); };
    const auto deel = [](double a, double b) { return a < 0 || b < 0 ? QStringLiteral("-") : QString::number(a / std::max(b, 1e-6), 'f', 2); };
    const Tijd &api = r.rauw.api;
    tabelregel(out, r.naam,
               {getal(r.programma.min), getal(r.programma.mediaan), getal(api.min), getal(api.mediaan), deel(r.programma.min, api.min),
                getal(r.rauw.driver.min), deel(r.rauw.driver.min, api.min), getal(r.oud.min), mb(r.programma.geheugen.piek),
                mb(r.programma.geheugen.na), mb(api.geheugen.piek)});
}

} // namespace bench
