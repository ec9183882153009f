// A second program on a shared database file, for the tests of the lock
// folder: prepares its Firebird root the way the program does (under the
// user's own cache folder, so HOME decides it) and inserts rows one commit at
// a time:  fb_invoegen <database> <first value> <count>
#include "platform/database/firebird.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 4)
        return 2;
    if (const auto fout = platform::prepareFirebirdRoot(platform::defaultFirebirdRoot())) {
        err << *fout << '\n';
        return 1;
    }
    QSqlDatabase db = platform::addConnection(QStringLiteral("invoegen"), args.at(1), {});
    if (!db.open()) {
        err << db.lastError().text() << '\n';
        return 1;
    }
    const int eerste = args.at(2).toInt();
    const int aantal = args.at(3).toInt();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into RIJEN (WAARDE) values (?)"));
    for (int i = 0; i < aantal; ++i) {
        q.addBindValue(eerste + i);
        if (!q.exec()) {
            err << q.lastError().text() << '\n';
            return 1;
        }
    }
    return 0;
}
