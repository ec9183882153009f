#pragma once
// A central data module on a fresh database with the incoming-messages
// folder (DIR3) in a temporary folder, the sample code lists, and helpers to
// put fixture files where a test reads them.
#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class Berichten {
public:
    Berichten()
    {
        fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QStringLiteral("DIR3")), map.filePath(QStringLiteral("in")), true);
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
    }

    // The incoming-messages folder, ending in '/'.
    QString in() const { return map.filePath(QStringLiteral("in")) + u'/'; }

    // A fixture file copied to `doelmap` (created) under `naam`; its path.
    QString kopie(const QString &fixture, const QString &doelmap, const QString &naam = {}) const
    {
        QDir().mkpath(doelmap);
        const QString doel = QDir(doelmap).filePath(naam.isEmpty() ? fixture : naam);
        QFile::remove(doel);
        EXPECT_TRUE(QFile::copy(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/") + fixture, doel)) << fixture.toStdString();
        return doel;
    }

    // A file with this text in `doelmap`; its path.
    QString schrijf(const QString &doelmap, const QString &naam, const QByteArray &inhoud) const
    {
        QDir().mkpath(doelmap);
        QFile f(QDir(doelmap).filePath(naam));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        return f.fileName();
    }

    QStringList bestanden(const QString &map) const { return QDir(map).entryList(QDir::Files, QDir::Name); }

    void sql(const QString &tekst) { fx.dm.ExecSQL(tekst); }
    int getal(const QString &tekst) { return fx.dm.Get_IntValue(tekst); }
    QString tekst(const QString &sql) { return fx.dm.Get_StrValue(sql); }

    QTemporaryDir map;
    testsupport::TestDM fx;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm, fx.dialogs};
};
