#pragma once
// The program's log: named channels (general, SQL, mail, ...), levels from
// method enter/exit up to error, one line per entry in a daily file "yyyymmdd"
// in the log folder. Secrets in a line (password=..., wachtwoord=..., pwd=...)
// are masked by the logger itself. Tests and tools can listen through sinks.
// A disabled channel or a level below the minimum costs one atomic load.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

enum class LogChannel : std::uint8_t {
    General,          // "csQX"
    Sql,              // "csSQL"
    Mail,             // "csMail"
    Edi,              // "csEDI"
    DeliveryNote,     // "csEAB"
    Upgrade,          // "csUpgrade"
    ImageBank,        // "csBeeldbank"
    DeliveryNoteData, // "csDM_EAB"
    Ftp,              // "csFTP"
};
inline constexpr int logChannelCount = 9;

// Severity order: debug < enter/exit < note/object < info < warning < error.
// Debug lines (one per segment read, say) are off unless the minimum level is
// set to Debug; the other levels are on from the start.
enum class LogLevel : std::uint8_t { EnterMethod, ExitMethod, Note, Object, Info, Warning, Error, Debug };

QString logChannelName(LogChannel channel);
QString logLevelName(LogLevel level);

struct LogEntry {
    QDateTime time;
    LogLevel level = LogLevel::Info;
    LogChannel channel = LogChannel::General;
    QString text; // already masked
};

// "hh:mm:ss.zzz<TAB>level<TAB>channel<TAB>text"; line breaks in the text are
// written as \r and \n so that every entry stays one line.
QString formatLogLine(const LogEntry &entry);

// "*****" for a non-empty secret, empty for an empty one.
QString maskSecret(const QString &secret);
// The text with every password value masked: name=value, name: value,
// name "value" (an isql connect line), "name":"value" and <name>value</name>,
// for the names password, passwd, wachtwoord and pwd in any case.
QString maskSecrets(const QString &text);

namespace detail {
inline std::atomic<std::uint32_t> logChannelMask{(1u << logChannelCount) - 1};
inline std::atomic<int> logMinimumSeverity{0};
int logSeverity(LogLevel level) noexcept;
} // namespace detail

class Log {
public:
    using Sink = std::function<void(const LogEntry &)>;
    using Clock = std::function<QDateTime()>;

    // The folder of the daily files, set once at start (created when missing).
    // Empty: no file is written (sinks still receive the entries).
    static void setFolder(const QString &folder);
    static QString folder();
    // The daily file's name for a date: "yyyymmdd", no extension.
    static QString fileName(const QDate &date);
    static QString filePath(const QDate &date);

    static void setChannelEnabled(LogChannel channel, bool enabled);
    static bool channelEnabled(LogChannel channel) noexcept;
    static void setMinimumLevel(LogLevel level);
    static bool enabled(LogChannel channel, LogLevel level) noexcept
    {
        return (detail::logChannelMask.load(std::memory_order_relaxed) & (1u << unsigned(channel)))
            && detail::logSeverity(level) >= detail::logMinimumSeverity.load(std::memory_order_relaxed);
    }
    // All channels on, minimum level enter/exit (debug off).
    static void resetFilters();

    static void debug(LogChannel channel, const QString &text) { log(channel, LogLevel::Debug, text); }
    static void enterMethod(LogChannel channel, const QString &method) { log(channel, LogLevel::EnterMethod, method); }
    static void exitMethod(LogChannel channel, const QString &method) { log(channel, LogLevel::ExitMethod, method); }
    static void note(LogChannel channel, const QString &text) { log(channel, LogLevel::Note, text); }
    static void info(LogChannel channel, const QString &text) { log(channel, LogLevel::Info, text); }
    static void warning(LogChannel channel, const QString &text) { log(channel, LogLevel::Warning, text); }
    static void error(LogChannel channel, const QString &text) { log(channel, LogLevel::Error, text); }
    // A dataset or value dump: the title, a line break, then the dump.
    static void sendObject(LogChannel channel, const QString &title, const QString &dump);

    static void log(LogChannel channel, LogLevel level, const QString &text)
    {
        if (enabled(channel, level))
            write(channel, level, text);
    }

    // Sinks receive every entry that passes the filters (after masking), in
    // the thread that logs, one at a time (under the log's lock; a sink may
    // log again). Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);

    // The time source of the entries (and so of the daily file); nullptr
    // restores the system clock.
    static void setClock(Clock clock);

private:
    static void write(LogChannel channel, LogLevel level, const QString &text);
};

// Logs enter on construction and exit on destruction (also when unwinding):
//   LogScope scope(LogChannel::Sql, "TDM.ExecSQL");
class LogScope {
public:
    LogScope(LogChannel channel, const char *method)
        : m_channel(channel), m_method(method), m_active(Log::enabled(channel, LogLevel::EnterMethod))
    {
        if (m_active)
            Log::enterMethod(m_channel, QString::fromUtf8(m_method));
    }
    ~LogScope()
    {
        if (m_active)
            Log::exitMethod(m_channel, QString::fromUtf8(m_method));
    }
    LogScope(const LogScope &) = delete;
    LogScope &operator=(const LogScope &) = delete;

private:
    LogChannel m_channel;
    const char *m_method;
    bool m_active;
};

// Keeps every entry logged while it lives (for tests and diagnostics).
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder &) = delete;
    LogRecorder &operator=(const LogRecorder &) = delete;

    const std::vector<LogEntry> &entries() const { return m_entries; }
    QStringList texts() const;
    QStringList texts(LogChannel channel) const;
    void clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
    int m_sink;
};

} // namespace platform
