#pragma once
// The benchmark's figures: every one is the fastest and the median of three
// runs, or of more where one run varies more (the machine is shared, so one
// run says little).
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <functional>

namespace bench {

struct Tijd {
    double min = -1;
    double mediaan = -1;
};

template <std::size_t N>
inline Tijd uitRuns(std::array<double, N> runs)
{
    std::sort(runs.begin(), runs.end());
    return {runs[0], runs[N / 2]};
}

// Seconds of three runs of `werk`; `voor` runs untimed before each run.
inline Tijd tijd(const std::function<void()> &werk, const std::function<void()> &voor = {})
{
    std::array<double, 3> runs{};
    for (double &run : runs) {
        if (voor)
            voor();
        QElapsedTimer t;
        t.start();
        werk();
        run = t.nsecsElapsed() / 1e9;
    }
    return uitRuns(runs);
}

} // namespace bench
