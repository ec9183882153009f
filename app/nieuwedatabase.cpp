// Makes a new database file from a schema script next to the program:
//   tulvermark-nieuwedatabase <path of QXData.fdb> [script, default schema/baseline.sql]
// Used by the run command on a fresh installation (the main database, and the
// sample code-list database from schema/vbn_sample.sql); the program itself
// never creates a database (without one it stops with its message). A main
// database gets folder settings under its own folder (core/database/nieuwedatabase.h).
#include "core/database/databaselogin.h"
#include "core/settings/datafolders.h"
#include "core/database/nieuwedatabase.h"
#include "platform/database/firebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 3) {
        err << "Gebruik: tulvermark-nieuwedatabase <pad naar database> [script]\n";
        return 2;
    }
    const QString programmaMap = QCoreApplication::applicationDirPath();
    core::ProgrammaMap = core::metSlash(programmaMap);
    if (const auto fout = platform::prepareFirebirdRoot(platform::defaultFirebirdRoot())) {
        err << *fout << '\n';
        return 1;
    }
    const QString pad = QDir(args.at(1)).absolutePath();
    const QString script = args.size() == 3 ? QDir(args.at(2)).absolutePath()
                                            : core::ProgrammaMap + QStringLiteral("schema/baseline.sql");
    if (const auto fout = core::MaakNieuweDatabase(pad, script, core::DatabaseLogin())) {
        err << "Kan de database " << pad << " niet aanmaken: " << *fout << '\n';
        return 1;
    }
    QTextStream(stdout) << "Nieuwe database aangemaakt: " << pad << '\n';
    return 0;
}
