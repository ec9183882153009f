#pragma once
// A central data module on a fresh database with the incoming-messages
// folder (DIR3) in a temporary folder, the sample code lists, and helpers to
// put fixture files where a test reads them.
#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "deliverynotes/modules.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"

#include <QDate>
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
    masterdata::TDM_VBN vbn{fx.dm};
};

// What the reading's windows are handed, made over a fixture as the program
// makes it, with the fixture's answerer.
struct Berichtcontext {
    explicit Berichtcontext(Berichten &b)
        : alg(b.fx.dm)
        , eab(b.fx.dm, b.vbn, b.fx.beeldbank, b.fx.dialogs)
        , modules{{{{b.fx.dm, alg, b.fx.dialogs}, b.vbn}, b.fx.beeldbank}, eab}
    {
    }
    core::TDMAlg alg;
    deliverynotes::TDM_EAB eab;
    const deliverynotes::Modules modules;
};

// The same interchange sent again: the next day's interchange date and
// another interchange reference (UNB and UNZ), every message unchanged. What
// an auction's mail system does when it resends.
inline QByteArray opnieuwVerzonden(const QByteArray &tekst)
{
    QList<QByteArray> segmenten = tekst.split('\'');
    QByteArray oud;
    QByteArray nieuw;
    for (QByteArray &segment : segmenten) {
        const QByteArray kern = segment.trimmed();
        const qsizetype begin = segment.indexOf(kern);
        QList<QByteArray> elementen = kern.split('+');
        if (kern.startsWith("UNB+") && elementen.size() > 5) {
            QList<QByteArray> datumTijd = elementen[4].split(':');
            const bool eeuw = datumTijd[0].size() == 8;
            const QString vorm = eeuw ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyMMdd");
            datumTijd[0] = QDate::fromString(QString::fromLatin1(datumTijd[0]), vorm).addDays(1).toString(vorm).toLatin1();
            elementen[4] = datumTijd.join(':');
            oud = elementen[5];
            nieuw = "R" + oud.left(13);
            elementen[5] = nieuw;
        } else if (kern.startsWith("UNZ+") && elementen.size() > 2 && elementen[2] == oud) {
            elementen[2] = nieuw;
        } else {
            continue;
        }
        segment = segment.left(begin) + elementen.join('+') + segment.mid(begin + kern.size());
    }
    return segmenten.join('\'');
}
