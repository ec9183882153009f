// The per-test copies of the sample code-list database.
#include "tests/support/database/testvbn.h"

#include "platform/database/firebird.h"
#include "tests/support/database/templatedatabase.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testthuis.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

namespace testsupport {

TestVbnDatabase::TestVbnDatabase()
    : m_path(m_dir.filePath(QStringLiteral("QX_VBN.fdb")))
    , m_connectionName(QUuid::createUuid().toString())
{
    // The root is made once per process, so this costs nothing when another fixture came first.
    ensureFirebirdRoot(); // so that the Firebird tools can open the copy while the test holds it
    if (!QFile::copy(templateDatabase(QStringLiteral("vbn_sample.sql")), m_path))
        throw std::runtime_error("cannot copy the template code-list database");
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

TestVbnDatabase::~TestVbnDatabase()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        // The `false` keeps a closed connection from being opened just to close it. The temporary
        // object is gone at the end of this line, before removeDatabase() drops the name.
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QString TestVbnDatabase::path() const
{
    // m_path stays the plain file path for copying and permissions; on the server home this call
    // also starts the server if it is not running yet.
    return DatabaseNaamVoor(m_path);
}

QSqlDatabase TestVbnDatabase::connection()
{
    // The lookup opens the connection again if a test has closed it.
    if (QSqlDatabase::contains(m_connectionName))
        return QSqlDatabase::database(m_connectionName);
    QSqlDatabase db = platform::addConnection(m_connectionName, path(), TestLogin());
    if (!db.open())
        throw std::runtime_error("cannot open the test code-list database: " + db.lastError().text().toStdString());
    return db;
}

void TestVbnDatabase::exec(const QString &sql)
{
    // The first statement opens the connection, which then stays open until the test closes it or
    // the fixture goes.
    QSqlQuery q(connection());
    if (!q.exec(sql))
        throw std::runtime_error(("statement failed: " + sql + "\n" + q.lastError().text()).toStdString());
}

} // namespace testsupport
