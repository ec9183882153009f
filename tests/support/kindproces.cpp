/*
 * Runs this same executable again with a test filter and follows it through QProcess, whose
 * blocking waits also take in the child's output. That output gathers in m_uitvoer, where
 * database() and the destructor look for the DATABASE and MAP lines that MeldDatabase prints in
 * the child. Both sides must therefore agree on the form of those lines.
 */
#include "tests/support/kindproces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <cstdio>

namespace testsupport {

Kindproces::Kindproces(const QString &filter, const QProcessEnvironment &omgeving)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child runs the tests of its filter, whatever share of the tests
    // CTest gave this process.
    for (const char *deel : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(deel));
    // Inserted after the removal, so a value in `omgeving` wins over an inherited one, even for
    // the shard variables.
    env.insert(omgeving);
    m_proces.setProcessEnvironment(env);
    m_proces.setProcessChannelMode(QProcess::MergedChannels);
    m_proces.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    m_proces.waitForStarted();
}

Kindproces::~Kindproces()
{
    // The child must be gone before its folders are removed, or it could go on writing in them.
    if (m_proces.state() != QProcess::NotRunning) {
        m_proces.kill();
        m_proces.waitForFinished(10000);
    }
    static const QRegularExpression map(QStringLiteral("^MAP (.+)$"), QRegularExpression::MultilineOption);
    for (auto gevonden = map.globalMatch(uitvoer()); gevonden.hasNext();)
        QDir(gevonden.next().captured(1).trimmed()).removeRecursively();
}

bool Kindproces::wachtOpEinde(int ms)
{
    // A child that ended already has nothing left to wait for (QProcess
    // reports that as a failed wait).
    if (m_proces.state() == QProcess::NotRunning || m_proces.waitForFinished(ms))
        return true;
    // After this kill gedood() is true and eindcode() gives -1, as for any child that died of a
    // signal.
    m_proces.kill();
    m_proces.waitForFinished(10000);
    return false;
}

bool Kindproces::doodZodra(const std::function<bool()> &klaar, int ms, int signaal)
{
    // The second check matters when `klaar` holds just as the child ends: processId() is then 0,
    // and kill with 0 would signal this process's own group.
    if (!wachtTot(klaar, ms) || m_proces.state() == QProcess::NotRunning)
        return false;
    ::kill(pid_t(m_proces.processId()), signaal);
    // A stop asked for may take the child's own closing time; a kill waits for nothing.
    m_proces.waitForFinished(signaal == SIGKILL ? 10000 : 60000);
    return true;
}

bool Kindproces::wachtTot(const std::function<bool()> &klaar, int ms)
{
    // Time is counted in steps of 20 ms, so 120000 allows 6000 polls; the time `klaar` itself
    // takes is not counted.
    for (int gewacht = 0; gewacht < ms; gewacht += 20) {
        // Asked before the state is looked at, so a condition met by a child that has already
        // ended still counts.
        if (klaar())
            return true;
        if (m_proces.state() == QProcess::NotRunning)
            return false;
        m_proces.waitForFinished(20);
    }
    return false;
}

bool Kindproces::gedood() const
{
    return m_proces.state() == QProcess::NotRunning && m_proces.exitStatus() == QProcess::CrashExit;
}

int Kindproces::eindcode() const
{
    return m_proces.state() == QProcess::NotRunning && m_proces.exitStatus() == QProcess::NormalExit ? m_proces.exitCode() : -1;
}

QString Kindproces::uitvoer()
{
    // readAll empties QProcess's buffer, so the text is kept in m_uitvoer for later calls to
    // search from the start.
    m_uitvoer += QString::fromUtf8(m_proces.readAll());
    return m_uitvoer;
}

QString Kindproces::database()
{
    static const QRegularExpression regel(QStringLiteral("^DATABASE (.+)$"), QRegularExpression::MultilineOption);
    const auto gevonden = regel.match(uitvoer());
    return gevonden.hasMatch() ? gevonden.captured(1).trimmed() : QString();
}

void MeldDatabase(const QString &pad, const QString &andereMap)
{
    std::printf("DATABASE %s\nMAP %s\n", qPrintable(pad), qPrintable(QFileInfo(pad).absolutePath()));
    if (!andereMap.isEmpty())
        std::printf("MAP %s\n", qPrintable(andereMap));
    // Standard output to a pipe is buffered in blocks; without the flush a child killed by SIGKILL
    // would take these lines with it.
    std::fflush(stdout);
}

} // namespace testsupport
