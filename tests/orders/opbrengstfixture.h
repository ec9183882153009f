#pragma once
// A fresh main database with the sample code lists and an incoming folder
// (DIR3) of its own, filled by the real result reader from small EDIFACT
// messages written here: three lots of two sites and three days, with
// features, buyers and sales methods, and optionally the auction's
// correction of the first lot.
#include "masterdata/codelists/dmvbn.h"
#include "messaging/reading/edibericht.h"
#include "messaging/reading/edilezer.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class Opbrengsten {
public:
    Opbrengsten()
    {
        fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QStringLiteral("DIR3")), map.filePath(QStringLiteral("in")), true);
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
    }

    struct Transactie {
        int aantal;
        int koper;
        const char *naam;
        const char *prijs;
        const char *tijd; // yyyymmddhhmm
    };
    struct Partij {
        const char *code;   // six characters
        char letter;
        int veiling;
        const char *datum;  // yyyymmdd
        int product;
        int fustcode;
        int inhoud;
        char verkoopwijze;  // K, A, B
        int servicecode;
        QList<std::pair<const char *, const char *>> kenmerken; // (code, value)
        QList<Transactie> transacties;
    };

    // The lot-accounting message of these lots, as the auction writes it.
    static QByteArray Bericht(const QString &referentie, const QString &aangemaakt, const QList<Partij> &partijen)
    {
        QStringList r;
        r << QStringLiteral("UNB+UNOC:3+8713783000006:14+8712345678901:14+%1:1030+%2").arg(aangemaakt, referentie)
          << QStringLiteral("UNH+%1+PTYVWD:003:002:EF").arg(referentie) << QStringLiteral("BGM+PVW+%1").arg(referentie)
          << QStringLiteral("DTM+137:%1:102").arg(aangemaakt) << QStringLiteral("NAD+MF+12345::9") << QStringLiteral("CUX+2:EUR");
        for (const Partij &p : partijen) {
            r << QStringLiteral("PGI+5+%1:::%2").arg(QChar::fromLatin1(p.letter)).arg(QLatin1String(p.code))
              << QStringLiteral("NAD+AV+%1").arg(p.veiling) << QStringLiteral("RFF+ACL:%1").arg(p.servicecode)
              << QStringLiteral("DTM+35:%1:102").arg(QLatin1String(p.datum)) << QStringLiteral("TAX+7+VAT+++:::L")
              << QStringLiteral("PAT+1+%1").arg(QChar::fromLatin1(p.verkoopwijze))
              << QStringLiteral("PAC+7+2+%1").arg(p.fustcode) << QStringLiteral("MEA+PD+AAJ+%1").arg(p.inhoud)
              << QStringLiteral("LIN+1+++0") << QStringLiteral("PIA+5+%1:CC:161:6").arg(p.product);
            for (const auto &[code, waarde] : p.kenmerken)
                r << QStringLiteral("IMD+F++%1:%2").arg(QLatin1String(waarde), QLatin1String(code));
            int lin = 2;
            for (const Transactie &t : p.transacties)
                r << QStringLiteral("LIN+%1+++1").arg(lin++) << QStringLiteral("QTY+66:%1").arg(t.aantal)
                  << QStringLiteral("DTM+7:%1:203").arg(QLatin1String(t.tijd))
                  << QStringLiteral("NAD+BY+%1::8++%2").arg(t.koper).arg(QLatin1String(t.naam))
                  << QStringLiteral("FTX+AAB++1:75:ZZZ+Verkocht") << QStringLiteral("PRI+INV:%1:CA::1:1").arg(QLatin1String(t.prijs));
        }
        r << QStringLiteral("UNT+%1+%2").arg(r.size()).arg(referentie) << QStringLiteral("UNZ+1+%1").arg(referentie);
        return (r.join(QStringLiteral("'\n")) + QStringLiteral("'\n")).toUtf8();
    }

    static QList<Partij> DriePartijen()
    {
        return {
            {"ABC123", 'C', 2, "20240315", 104935, 560, 10, 'K', 77, {{"S20", "060"}, {"S05", "010"}},
             {{3, 1234, "BLOEMEN BV", "0.25", "202403150812"}, {4, 5678, "FLORA EXPORT", "0.30", "202403150815"}}},
            {"DEF456", 'D', 3, "20240316", 114437, 575, 20, 'A', 88, {{"S20", "070"}},
             {{2, 1234, "BLOEMEN BV", "0.40", "202403160900"}}},
            {"GHI789", 'E', 2, "20240317", 104935, 560, 10, 'K', 77, {{"S20", "060"}},
             {{5, 9012, "KOPER DRIE", "0.20", "202403170930"}}},
        };
    }

    // Writes the text as a file in the incoming folder and stores it with the real reader.
    void lees(const QString &naam, const QByteArray &inhoud)
    {
        const QString post = map.filePath(QStringLiteral("post"));
        QDir().mkpath(post);
        QFile f(QDir(post).filePath(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        f.close();
        core::TBestandsType soort;
        QString referentie;
        ASSERT_TRUE(messaging::EdiLezer(fx.dm, vbn, platform::dialogs()).LeesBestand(f.fileName(), QStringLiteral("BESTAND"), QStringLiteral("BESTAND"),
                                                      soort, referentie))
            << naam.toStdString();
    }

    void leesFixture(const QString &fixture) { lees(fixture, Fixture(fixture)); }

    // A message file of the messaging fixtures, as its sender wrote it.
    static QByteArray Fixture(const QString &fixture)
    {
        QFile f(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/") + fixture);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fixture.toStdString();
        return f.readAll();
    }

    // The afternoon's lot accountings (ptyvwd_middag.edi) with, in their
    // second message, a result for lot AAA111 that the morning's first
    // message (ptyvwd_ochtend.edi) already gave: a second result for the same
    // lot from another message, both kept.
    static QByteArray MiddagMetOchtendpartij()
    {
        return Fixture(QStringLiteral("ptyvwd_middag.edi")).replace("DDD444", "AAA111");
    }

    void leesDriePartijen() { lees(QStringLiteral("drie.edi"), Bericht(QStringLiteral("PV240317A"), QStringLiteral("20240317"), DriePartijen())); }

    void sql(const QString &tekst) { fx.dm.ExecSQL(tekst); }
    QStringList kolom(const QString &tekst) { return fx.kolom(tekst); }
    int getal(const QString &tekst) { return fx.dm.Get_IntValue(tekst); }

    QTemporaryDir map;
    testsupport::TestDM fx;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
};
