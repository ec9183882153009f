#pragma once
// A small Firebird database of its own for the dataset tests: an empty file
// with a KOPERS-like table (and a PRODUKTEN table for lookups), so that these
// tests do not depend on the program's schema.
#include "platform/database/firebird.h"
#include "tests/support/database/templatedatabase.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/servers/firebirdserver.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

#include <stdexcept>

namespace datasettest {

class DatasetDatabase {
public:
    // Opened by the embedded engine, or through `server` when one is given.
    explicit DatasetDatabase(const testsupport::FirebirdServer *server = nullptr)
        : m_name(QUuid::createUuid().toString())
    {
        testsupport::ensureFirebirdRoot();
        const QString path = m_dir.filePath(QStringLiteral("dataset.fdb"));
        if (!QFile::copy(leegBestand(), path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
            throw std::runtime_error("cannot copy the empty dataset database");
        if (server)
            m_login.password = server->wachtwoord();
        m_databaseName = server ? server->naamVan(path) : path;
        QSqlDatabase db = platform::addConnection(m_name, m_databaseName, m_login);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
    }
    ~DatasetDatabase()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    DatasetDatabase(const DatasetDatabase &) = delete;
    DatasetDatabase &operator=(const DatasetDatabase &) = delete;

    QString name() const { return m_name; }
    // The name another connection opens the same database by, and its login.
    const QString &databaseName() const { return m_databaseName; }
    const platform::DatabaseLogin &login() const { return m_login; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    void exec(const QString &sql, const QVariantList &binds = {}) const
    {
        QSqlQuery q(db());
        bool ok = false;
        if (binds.isEmpty()) {
            ok = q.exec(sql); // as written: PSQL's :variables are no placeholders
        } else {
            ok = q.prepare(sql);
            for (int i = 0; ok && i < binds.size(); ++i)
                q.bindValue(i, binds[i]);
            ok = ok && q.exec();
        }
        if (!ok)
            throw std::runtime_error((q.lastError().text() + u'\n' + sql).toStdString());
    }

    // All rows of a query as "a|b|c" lines (nulls as <null>, texts trimmed).
    QStringList rows(const QString &sql) const
    {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (!q.exec(sql))
            throw std::runtime_error((q.lastError().text() + u'\n' + sql).toStdString());
        QStringList result;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                if (v.isNull())
                    cells.append(QStringLiteral("<null>"));
                else if (v.userType() == QMetaType::QDate)
                    cells.append(v.toDate().toString(Qt::ISODate));
                else
                    cells.append(v.toString().trimmed());
            }
            result.append(cells.join(u'|'));
        }
        return result;
    }

    QVariant scalar(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            throw std::runtime_error((q.lastError().text() + u'\n' + sql).toStdString());
        return q.value(0);
    }

    // KOPERS: five buyers with nulls, a CHAR(1) flag, accents and equal names
    // that differ in case. PRODUKTEN: three products.
    void createKopers() const
    {
        exec(QStringLiteral("create table KOPERS (NUMMER integer not null primary key, NAAM varchar(40), "
                            "ZICHTBAAR char(1), BEDRAG double precision, DATUM date, VESTIGING integer, "
                            "PRODUKT integer)"));
        const QString insert = QStringLiteral("insert into KOPERS values (?, ?, ?, ?, ?, ?, ?)");
        const QVariant noText{QMetaType::fromType<QString>()};
        const QVariant noNumber{QMetaType::fromType<double>()};
        const QVariant noDate{QMetaType::fromType<QDate>()};
        const QVariant noInt{QMetaType::fromType<int>()};
        exec(insert, {1, QStringLiteral("Bloemen BV"), QStringLiteral("J"), 10.5, QDate(2024, 1, 15), 0, 12});
        exec(insert, {2, QStringLiteral("Anemoon"), QStringLiteral("N"), noNumber, noDate, 4, 12});
        exec(insert, {3, QStringLiteral("Café Ëlla"), QStringLiteral("J"), 3.25, QDate(2024, 2, 1), 4, 7});
        exec(insert, {4, noText, QStringLiteral("J"), 0.0, QDate(2023, 12, 31), 2, 12});
        exec(insert, {5, QStringLiteral("anemoon"), QStringLiteral("N"), 7.0, QDate(2024, 1, 15), 0, noInt});
        exec(QStringLiteral("create table PRODUKTEN (PRODUKT integer not null primary key, OMSCHRIJVING varchar(30))"));
        exec(QStringLiteral("insert into PRODUKTEN values (7, 'Tulp')"));
        exec(QStringLiteral("insert into PRODUKTEN values (12, 'Roos')"));
        exec(QStringLiteral("insert into PRODUKTEN values (13, 'Lelie')"));
    }

private:
    // The empty database every fixture starts from, made once per process:
    // creating a file costs far more than copying one. Forced writes are off,
    // as in the template databases: a test's file is thrown away.
    static QString leegBestand()
    {
        static const QString pad = [] {
            static QTemporaryDir map;
            const QString leeg = map.filePath(QStringLiteral("leeg.fdb"));
            if (const auto error = platform::createDatabase(leeg, {}))
                throw std::runtime_error(error->toStdString());
            testsupport::setForcedWrites(leeg, false);
            return leeg;
        }();
        return pad;
    }

    QTemporaryDir m_dir;
    QString m_name;
    QString m_databaseName;
    platform::DatabaseLogin m_login;
};

} // namespace datasettest
