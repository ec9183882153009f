#pragma once
// The logging module, created first at start-up: from here on every module
// can log. It points the daily log files at the program's log folder.
#include <QDate>
#include <QString>

namespace platform {
class Dialogs;
}

namespace core {

// How long the daily log files are kept.
inline constexpr int kLogBewaarDagen = 30;

// Removes the daily files "yyyymmdd" of `logMap` older than `bewaarDagen`
// days before `vandaag`; other files stay. Returns how many went.
int RuimOudeLogsOp(const QString &logMap, const QDate &vandaag, int bewaarDagen = kLogBewaarDagen);

class TDMCodesite {
public:
    // Logs go to <program folder>Log/, or to the user's own data folder when
    // the program folder cannot be written. When neither can be written the
    // program runs without a log and says so once through `dialogs`. Daily
    // files older than kLogBewaarDagen days are removed.
    TDMCodesite(const QString &programmaMap, platform::Dialogs &dialogs, const QString &reserveMap = standaardReserveMap());
    QString logMap() const { return m_logMap; } // empty: no log

    static QString standaardReserveMap();

private:
    QString m_logMap;
};

} // namespace core
