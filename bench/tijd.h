#pragma once
// The benchmark's figures: every one is the fastest and the median of three
// runs, or of more where one run varies more (the machine is shared, so one
// run says little), with the resident memory the work took.
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <array>
#include <functional>

namespace bench {

// Resident memory in MB: after the work, and its peak during the work.
struct Geheugen {
    double na = -1;
    double piek = -1;
};

// A field of /proc/<proces>/status in MB ("VmRSS", "VmHWM"); -1 when unreadable.
inline double statusMB(const char *veld, const QString &proces = QStringLiteral("self"))
{
    QFile f(QStringLiteral("/proc/%1/status").arg(proces));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray sleutel = QByteArray(veld) + ':';
    for (const QByteArray &regel : f.readAll().split('\n'))
        if (regel.startsWith(sleutel))
            return regel.mid(sleutel.size()).trimmed().split(' ').value(0).toDouble() / 1024; // in kB
    return -1;
}

inline Geheugen geheugenVan(const QString &proces = QStringLiteral("self"))
{
    return {statusMB("VmRSS", proces), statusMB("VmHWM", proces)};
}

// Sets this process's peak back to what it holds now, so that the next peak
// read is the peak of the work that follows.
inline void piekTerugzetten()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// One run: its seconds and memory.
struct Meting {
    double seconden = 0;
    Geheugen geheugen;
};

// Measures from its making (or `begin`) to `stop`.
class Meter {
public:
    Meter() { begin(); }
    void begin()
    {
        piekTerugzetten();
        m_t.start();
    }
    Meting stop() const
    {
        const double seconden = m_t.nsecsElapsed() / 1e9;
        return {seconden, geheugenVan()};
    }

private:
    QElapsedTimer m_t;
};

inline Meting meet(const std::function<void()> &werk)
{
    const Meter meter;
    werk();
    return meter.stop();
}

struct Tijd {
    double min = -1;
    double mediaan = -1;
    Geheugen geheugen; // the highest peak of the runs, and what the last left
};

template <std::size_t N>
inline Tijd uitRuns(std::array<double, N> runs)
{
    std::sort(runs.begin(), runs.end());
    return {runs[0], runs[N / 2], {}};
}

template <std::size_t N>
inline Tijd uitRuns(const std::array<Meting, N> &runs)
{
    std::array<double, N> seconden{};
    Geheugen geheugen;
    for (std::size_t i = 0; i < N; ++i) {
        seconden[i] = runs[i].seconden;
        geheugen.piek = std::max(geheugen.piek, runs[i].geheugen.piek);
        geheugen.na = runs[i].geheugen.na;
    }
    Tijd t = uitRuns(seconden);
    t.geheugen = geheugen;
    return t;
}

// Three runs of `werk`; `voor` runs unmeasured before each run.
inline Tijd tijd(const std::function<void()> &werk, const std::function<void()> &voor = {})
{
    std::array<Meting, 3> runs{};
    for (Meting &run : runs) {
        if (voor)
            voor();
        run = meet(werk);
    }
    return uitRuns(runs);
}

} // namespace bench
