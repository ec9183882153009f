#pragma once
// The benchmark's kept database made ready before anything is timed:
// brought to this build by the program's own upgrade scripts, and swept.
#include "core/maintenance/upgrade.h"
#include "platform/database/firebird.h"
#include "platform/database/indexstatistieken.h"
#include "platform/system/processrunner.h"
#include "tests/support/database/testdatabase.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>
#include <stdexcept>

namespace bench {

// Firebird keeps the old version of an updated row until a reader or a sweep
// removes it. The builder's last updates (every order line, every clock
// transaction) left one behind for each row, and the first query that reads
// such a table whole pays for removing them, page writes waiting for the
// disk included: the window or its raw SQL, whichever comes first. In a
// grower's database the old versions go day by day as his lists read them;
// here one sweep removes them before anything is timed.
inline void vegen(const QString &database)
{
    platform::ProcessRequest request;
    request.program = platform::findTool(QStringLiteral("gfix"));
    request.arguments = {QStringLiteral("-sweep"), database};
    request.extraEnvironment = platform::loginEnvironment({});
    const platform::ProcessResult result = platform::runProcess(request);
    if (!result.ok())
        throw std::runtime_error("gfix -sweep failed: " + result.output.toStdString());
}

// A database kept from an earlier build is brought to this build by the
// program's own upgrade scripts, as a grower's would be, and kept so.
inline void bijwerken(const QString &bewaard, QTextStream &out)
{
    testsupport::ensureFirebirdRoot();
    const QString naam = QStringLiteral("bench_bijwerken");
    int build = 0;
    {
        QSqlDatabase db = platform::addConnection(naam, bewaard, {});
        if (!db.open())
            throw std::runtime_error("cannot open " + bewaard.toStdString() + ": " + db.lastError().text().toStdString());
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select VERSIENUMM from ALGINST")) || !q.next())
            throw std::runtime_error("no build in " + bewaard.toStdString());
        build = q.value(0).toString().trimmed().toInt();
    }
    QSqlDatabase::removeDatabase(naam);
    const QString map = QCoreApplication::applicationDirPath();
    QList<core::UpgradeScript> scripts;
    for (const QString &script : core::UpgradeScripts(map, build, TULVERMARK_BUILD))
        scripts.append({script});
    if (scripts.isEmpty())
        return;
    out << "upgrading the kept database from build " << build << " to " << TULVERMARK_BUILD << "\n" << Qt::flush;
    if (const std::optional<QString> reden = core::VoerScriptsUit(scripts, {map, bewaard, {}}))
        throw std::runtime_error("the upgrade of " + bewaard.toStdString() + " failed: " + reden->toStdString());
    {
        QSqlDatabase db = platform::addConnection(naam, bewaard, {});
        if (!db.open())
            throw std::runtime_error("cannot open " + bewaard.toStdString() + ": " + db.lastError().text().toStdString());
        platform::IndexStatistiekenBijwerken(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
}

} // namespace bench
