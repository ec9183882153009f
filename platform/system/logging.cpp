// The program's log: filters, secret masking, the daily file and the sinks.
#include "platform/system/logging.h"

#include "platform/system/bestandschrijven.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <memory>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// What the static Log methods share, guarded by the mutex. It is recursive because write() calls
// the sinks while holding it, and a sink that logs or removes itself locks it again in the same
// thread.
struct LogState {
    std::recursive_mutex mutex;
    QString folder;
    Log::Clock clock;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
    QFile file;
    QString openPath;
};

// Built on first use, so logging also works from the constructor of another static object.
LogState &state()
{
    static LogState s;
    return s;
}

// The mask has a fixed length, so it does not show how long the secret was.
const QString &maskText()
{
    static const QString stars = QStringLiteral("*****");
    return stars;
}

// Replaces capture group 2 of every match of `re` with `replace(group 2)`.
template <typename Replace>
QString replaceGroup(const QString &text, const QRegularExpression &re, Replace replace)
{
    // Text outside group 2 is copied unchanged: "password=abc; x" becomes "password=" + mask + ";
    // x". `done` marks the end of the last replaced value, from where the next copy starts.
    QString out;
    qsizetype done = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(done, m.capturedStart(2) - done);
        out += replace(m.captured(2));
        done = m.capturedEnd(2);
    }
    // The patterns require text before group 2, so after a match `done` is above zero; zero means
    // nothing matched.
    if (done == 0)
        return text;
    out += QStringView(text).mid(done);
    return out;
}

// Keeps the quotes around a masked value so the line stays readable. A value cut off before its
// closing quote gets only the opening one back, and a lone quote character counts as unclosed.
QString maskValue(const QString &value)
{
    if (value.isEmpty())
        return value;
    const QChar first = value.front();
    if (first == u'"' || first == u'\'') {
        const bool closed = value.size() > 1 && value.back() == first;
        return first + maskText() + (closed ? QString(first) : QString());
    }
    return maskText();
}

} // namespace

namespace detail {
// Levels must be compared through this number and not by enum value: Debug is the last enumerator
// but ranks lowest, at -1. A value outside the enum ranks as an error, so it is not filtered out
// by level.
int logSeverity(LogLevel level) noexcept
{
    switch (level) {
    case LogLevel::Debug:
        return -1;
    case LogLevel::EnterMethod:
    case LogLevel::ExitMethod:
        return 0;
    case LogLevel::Note:
    case LogLevel::Object:
        return 1;
    case LogLevel::Info:
        return 2;
    case LogLevel::Warning:
        return 3;
    case LogLevel::Error:
        return 4;
    }
    return 4;
}
} // namespace detail

QString logChannelName(LogChannel channel)
{
    switch (channel) {
    case LogChannel::General: return QStringLiteral("csQX");
    case LogChannel::Sql: return QStringLiteral("csSQL");
    case LogChannel::Mail: return QStringLiteral("csMail");
    case LogChannel::Edi: return QStringLiteral("csEDI");
    case LogChannel::DeliveryNote: return QStringLiteral("csEAB");
    case LogChannel::Upgrade: return QStringLiteral("csUpgrade");
    case LogChannel::ImageBank: return QStringLiteral("csBeeldbank");
    case LogChannel::DeliveryNoteData: return QStringLiteral("csDM_EAB");
    case LogChannel::Ftp: return QStringLiteral("csFTP");
    }
    return QStringLiteral("?");
}

QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::EnterMethod: return QStringLiteral("enter");
    case LogLevel::ExitMethod: return QStringLiteral("exit");
    case LogLevel::Note: return QStringLiteral("note");
    case LogLevel::Object: return QStringLiteral("object");
    case LogLevel::Info: return QStringLiteral("info");
    case LogLevel::Warning: return QStringLiteral("warning");
    case LogLevel::Error: return QStringLiteral("error");
    case LogLevel::Debug: return QStringLiteral("debug");
    }
    return QStringLiteral("?");
}

QString formatLogLine(const LogEntry &entry)
{
    // Works on a copy, because the sinks receive the same entry afterwards with its real line
    // breaks.
    QString text = entry.text;
    text.replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n"));
    return entry.time.toString(QStringLiteral("HH:mm:ss.zzz")) + u'\t' + logLevelName(entry.level) + u'\t'
        + logChannelName(entry.channel) + u'\t' + text;
}

QString maskSecret(const QString &secret)
{
    return secret.isEmpty() ? QString() : maskText();
}

QString maskSecrets(const QString &text)
{
    // A cheap test that spares most lines the three regular expressions. "pass" covers both
    // password and passwd; a new name in the patterns below must also be let through here.
    if (!text.contains(QLatin1String("pass"), Qt::CaseInsensitive)
        && !text.contains(QLatin1String("pwd"), Qt::CaseInsensitive)
        && !text.contains(QLatin1String("wachtwoord"), Qt::CaseInsensitive))
        return text;

    static const auto opts = QRegularExpression::CaseInsensitiveOption;
    // <Password>x</Password>, also with a name space prefix or attributes.
    static const QRegularExpression xml(
        QStringLiteral(R"((<(?:[\w.-]+:)?(?:password|passwd|wachtwoord|pwd)\b[^>]*>)([^<]+)(?=</))"), opts);
    // password=x, Password: x, "password":"x", ISC_PASSWORD=x, pwd='x y'.
    static const QRegularExpression assignment(
        QStringLiteral(R"(((?:password|passwd|wachtwoord|pwd)["']?\s*[=:]\s*)("[^"]*"?|'[^']*'?|[^\s;&,"'<]+))"), opts);
    // An isql connect line: ... password "x".
    static const QRegularExpression connectLine(
        QStringLiteral(R"(((?:password|passwd|wachtwoord|pwd)\s+)("[^"]*"?|'[^']*'?))"), opts);

    // Each pass works on the result of the one before. Masking a value twice does no harm, since
    // stars are replaced by the same stars.
    QString out = replaceGroup(text, xml, [](const QString &) { return maskText(); });
    out = replaceGroup(out, assignment, maskValue);
    out = replaceGroup(out, connectLine, maskValue);
    return out;
}

void Log::setFolder(const QString &folder)
{
    LogState &s = state();
    std::lock_guard lock(s.mutex);
    s.folder = folder;
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    // Forgetting the open path makes the next write() open a file in the new folder, or try again
    // after an earlier failure.
    s.file.close();
    s.openPath.clear();
}

QString Log::folder()
{
    LogState &s = state();
    std::lock_guard lock(s.mutex);
    return s.folder;
}

QString Log::fileName(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString Log::filePath(const QDate &date)
{
    const QString f = folder();
    return f.isEmpty() ? QString() : QDir(f).filePath(fileName(date));
}

void Log::setChannelEnabled(LogChannel channel, bool enabled)
{
    // The enum value is the bit position: Sql is 1, so its bit is 2. The atomic or/and changes
    // just that bit, so simultaneous switches of other channels are not lost.
    const std::uint32_t bit = 1u << unsigned(channel);
    if (enabled)
        detail::logChannelMask.fetch_or(bit);
    else
        detail::logChannelMask.fetch_and(~bit);
}

bool Log::channelEnabled(LogChannel channel) noexcept
{
    return detail::logChannelMask.load(std::memory_order_relaxed) & (1u << unsigned(channel));
}

void Log::setMinimumLevel(LogLevel level)
{
    // Stores the severity, not the level, so EnterMethod and ExitMethod set the same minimum, 0.
    detail::logMinimumSeverity.store(detail::logSeverity(level));
}

void Log::resetFilters()
{
    // Nine channels give (1 << 9) - 1 = 511, nine set bits. A new channel needs logChannelCount
    // raised too, or its bit stays off here.
    detail::logChannelMask.store((1u << logChannelCount) - 1);
    detail::logMinimumSeverity.store(0);
}

void Log::sendObject(LogChannel channel, const QString &title, const QString &dump)
{
    // Filters before joining title and dump, so a disabled channel does not pay for building a
    // large text; write() itself does not filter.
    if (enabled(channel, LogLevel::Object))
        write(channel, LogLevel::Object, title + u'\n' + dump);
}

int Log::addSink(Sink sink)
{
    LogState &s = state();
    std::lock_guard lock(s.mutex);
    const int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id)
{
    LogState &s = state();
    std::lock_guard lock(s.mutex);
    // An unknown id is ignored. Taking the lock also waits for a write() running in another
    // thread, so that thread is no longer inside the sink when this returns.
    std::erase_if(s.sinks, [id](const auto &p) { return p.first == id; });
}

void Log::setClock(Clock clock)
{
    LogState &s = state();
    std::lock_guard lock(s.mutex);
    s.clock = std::move(clock);
}

// Expects the caller to have applied the filters. The lock is held from taking the time up to the
// last sink, so entries from several threads reach the file and the sinks whole and one after
// another.
void Log::write(LogChannel channel, LogLevel level, const QString &text)
{
    LogState &s = state();
    std::lock_guard lock(s.mutex);
    LogEntry entry;
    entry.time = s.clock ? s.clock() : QDateTime::currentDateTime();
    entry.level = level;
    entry.channel = channel;
    entry.text = maskSecrets(text);

    if (!s.folder.isEmpty()) {
        // The entry's own date chooses the file, so the first entry after midnight switches to a
        // new one, and a test clock steers the file name as well.
        const QString path = QDir(s.folder).filePath(fileName(entry.time.date()));
        if (path != s.openPath) {
            s.file.close();
            s.file.setFileName(path);
            // Remembered before the open is tried: after a failure the path still matches, so
            // later entries skip the file instead of retrying each time, until the date or folder
            // changes.
            s.openPath = path;
            // A log that cannot be written must never stop the program.
            (void)s.file.open(QIODevice::WriteOnly | QIODevice::Append, EigenBestandsrechten);
        }
        if (s.file.isOpen()) {
            s.file.write((formatLogLine(entry) + u'\n').toUtf8());
            // Flushed per entry, so lines already logged are not lost in the program's buffer if
            // it crashes.
            s.file.flush();
        }
    }

    // A sink may remove itself or log again: walk a copy.
    const auto sinks = s.sinks;
    // Because of the copy, a sink removed by an earlier sink during this loop still receives the
    // current entry.
    for (const auto &p : sinks)
        p.second(entry);
}

// m_entries is declared before m_sink and thus exists before the sink is registered; another
// thread may log at once.
LogRecorder::LogRecorder()
    : m_sink(Log::addSink([this](const LogEntry &e) { m_entries.push_back(e); }))
{
}

LogRecorder::~LogRecorder()
{
    // Unregisters before the members are destroyed, since the sink writes to m_entries through
    // `this`.
    Log::removeSink(m_sink);
}

QStringList LogRecorder::texts() const
{
    QStringList out;
    for (const LogEntry &e : m_entries)
        out << e.text;
    return out;
}

QStringList LogRecorder::texts(LogChannel channel) const
{
    QStringList out;
    for (const LogEntry &e : m_entries)
        if (e.channel == channel)
            out << e.text;
    return out;
}

} // namespace platform
