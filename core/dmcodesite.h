#pragma once
// The logging module, created first at start-up: from here on every module
// can log. It points the daily log files at the program's log folder.
#include <QString>

namespace core {

class TDMCodesite {
public:
    // Logs go to <program folder>Log/, or to the user's own data folder when
    // the program folder cannot be written. When neither can be written the
    // program runs without a log and says so once.
    explicit TDMCodesite(const QString &programmaMap, const QString &reserveMap = standaardReserveMap());
    QString logMap() const { return m_logMap; } // empty: no log

    static QString standaardReserveMap();

private:
    QString m_logMap;
};

} // namespace core
