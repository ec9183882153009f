#pragma once
// The start-up of the built program itself, as a grower starts it: a copy of
// the executable in a program folder of its own whose "Tulvermark_DB.ini"
// names a data folder with a copy of the benchmark's database and the sample
// code lists, a home folder and an engine lock folder of its own, on the
// benchmark's screen. A start counts from launching the process to the log's
// "Hoofdvenster getoond" (written once the main window has painted),
// with the program's resident memory then; the program is then stopped with
// SIGTERM, as at logging out. A cold start first empties the machine's page
// cache, so that the program, its libraries and its database come from disk.
#include "core/database/databaselogin.h"
#include "core/database/nieuwedatabase.h"
#include "platform/database/firebird.h"
#include "bench/tijd.h"
#include "tests/support/database/testdatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <unistd.h>
#include <stdexcept>

namespace bench {

class Programmastart {
public:
    explicit Programmastart(const QString &database)
    {
        const QString bin = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        for (const char *bestand : {"tulvermark", "Standaardinstellingen.ini", "QX_Grids.ini"})
            if (!QFile::copy(bin + QLatin1String(bestand), m_programma.filePath(QLatin1String(bestand))))
                throw std::runtime_error(std::string("cannot copy ") + bestand + " (build the target tulvermark)");
        if (!QFile::copy(database, m_data.filePath(QStringLiteral("QXData.fdb"))))
            throw std::runtime_error("cannot make the program folder: cannot copy the database");
        if (const auto fout = core::MaakNieuweDatabase(m_data.filePath(QStringLiteral("QX_VBN.fdb")),
                                                       testsupport::schemaScript(QStringLiteral("vbn_sample.sql")),
                                                       core::DatabaseLogin()))
            throw std::runtime_error("cannot make the program folder: " + fout->toStdString());
        if (const auto fout = platform::prepareLockFolder(m_lock.path()))
            throw std::runtime_error("cannot make the program folder: " + fout->toStdString());
        QFile ini(m_programma.filePath(QStringLiteral("Tulvermark_DB.ini")));
        const QByteArray mappen = (m_data.path() + QLatin1Char('\n') + m_data.path() + QLatin1Char('\n')).toUtf8();
        if (!ini.open(QIODevice::WriteOnly) || ini.write(mappen) != mappen.size())
            throw std::runtime_error("cannot write Tulvermark_DB.ini");
    }

    // Empties the page cache; false when this process may not (only root may).
    static bool paginacacheLegen()
    {
        ::sync();
        QFile f(QStringLiteral("/proc/sys/vm/drop_caches"));
        return f.open(QIODevice::WriteOnly) && f.write("3") == 1 && f.flush();
    }

    // From the launch to the main window shown; `koud`: after emptying the page cache.
    Meting start(bool koud = false)
    {
        const QString log = m_programma.filePath(QStringLiteral("Log/") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        const qint64 eerder = QFileInfo(log).size();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_thuis.path());
        env.insert(QStringLiteral("FIREBIRD_LOCK"), m_lock.path());
        for (const char *weg : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "FIREBIRD"})
            env.remove(QString::fromLatin1(weg));
        if (koud && !paginacacheLegen())
            throw std::runtime_error("cannot empty the page cache (only root can)");
        QProcess proces;
        proces.setProcessEnvironment(env);
        proces.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer t;
        t.start();
        proces.start(m_programma.filePath(QStringLiteral("tulvermark")), {});
        if (!proces.waitForStarted())
            throw std::runtime_error("the program did not start");
        while (!getoond(log, eerder)) {
            if (proces.waitForFinished(5) || t.elapsed() > 120000)
                throw std::runtime_error("no main window: " + proces.readAll().toStdString());
        }
        const Meting meting{t.nsecsElapsed() / 1e9, geheugenVan(QString::number(proces.processId()))};
        ::kill(pid_t(proces.processId()), SIGTERM);
        if (!proces.waitForFinished(60000))
            throw std::runtime_error("the program does not stop");
        return meting;
    }

private:
    static bool getoond(const QString &log, qint64 eerder)
    {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) && f.seek(eerder) && f.readAll().contains("Hoofdvenster getoond");
    }

    QTemporaryDir m_programma;
    QTemporaryDir m_data;
    QTemporaryDir m_thuis;
    QTemporaryDir m_lock;
};

} // namespace bench
