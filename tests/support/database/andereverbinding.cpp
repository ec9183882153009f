/*
 * Keeps one Qt connection under a unique name, and the methods look it up again by that name,
 * without reopening it. Ordinary statements go through QtSql; the write that must not wait goes
 * through the Firebird C API on the same attachment, because it needs its own transaction options.
 * HoudVast and HoudVrij work as a pair: a Schrijf between them joins the held transaction and is
 * rolled back with it.
 */
#include "tests/support/database/andereverbinding.h"

#include "platform/database/firebird.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <ibase.h>

#include <stdexcept>

namespace testsupport {

AndereVerbinding::AndereVerbinding(const QString &database, const platform::DatabaseLogin &login)
    : m_naam(QStringLiteral("ander-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = platform::addConnection(m_naam, database, login);
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
}

AndereVerbinding::~AndereVerbinding()
{
    // The temporary QSqlDatabase is gone after this statement, so no copy is in use when the name
    // is removed.
    QSqlDatabase::database(m_naam, false).close();
    QSqlDatabase::removeDatabase(m_naam);
}

QString AndereVerbinding::SchrijfZonderWachten(const QString &sql) const
{
    const QVariant handle = QSqlDatabase::database(m_naam, false).driver()->handle();
    isc_db_handle database = *static_cast<const isc_db_handle *>(handle.constData());
    // With nowait a locked row gives an error at once; rec_version lets reads take the last
    // committed version.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_nowait, isc_tpb_read_committed, isc_tpb_rec_version};
    ISC_STATUS_ARRAY status{};
    isc_tr_handle transactie = 0;
    if (isc_start_transaction(status, &transactie, 1, &database, short(sizeof tpb), tpb) != 0)
        return QStringLiteral("transactie niet begonnen");
    QString reden;
    const QByteArray tekst = sql.toUtf8();
    if (isc_dsql_execute_immediate(status, &database, &transactie, 0, tekst.constData(), SQL_DIALECT_V6, nullptr) != 0) {
        char regel[512];
        const ISC_STATUS *p = status;
        // Each call yields one line of the error and moves p on, until 0 ends the chain.
        while (fb_interpret(regel, sizeof regel, &p) > 0)
            reden += QString::fromUtf8(regel) + u' ';
    }
    ISC_STATUS_ARRAY terug{};
    // Also after success, so the attempted write leaves no change.
    isc_rollback_transaction(terug, &transactie);
    return reden.trimmed();
}

void AndereVerbinding::Schrijf(const QString &sql) const
{
    QSqlQuery q(QSqlDatabase::database(m_naam, false));
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

void AndereVerbinding::HoudVast(const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(m_naam, false);
    if (!db.transaction())
        throw std::runtime_error(db.lastError().text().toStdString());
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

void AndereVerbinding::HoudVrij()
{
    QSqlDatabase::database(m_naam, false).rollback();
}

void AndereVerbinding::Verbreek(const QString &id) const
{
    Schrijf(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %1").arg(id.toLongLong()));
}

} // namespace testsupport
