#pragma once
// A delivery note ready to print: one trolley, one letter and lots on a real
// test database, with the letter forms' built-in layouts.
#include "core/settings/datafolders.h"
#include "deliverynotes/printing/briefafdruk.h"
#include "tests/deliverynotes/eabfixture.h"
#include "tests/support/files/pdfsymbolen.h"
#include "tests/support/database/testvbn.h"

#include <QTemporaryDir>

struct BriefFixture : EABFixture {
    QTemporaryDir map;
    QString vorigeProgrammaMap = core::ProgrammaMap;
    // The code lists name the carriers on the letters.
    testsupport::TestVbnDatabase vbnDatabase;

    BriefFixture()
    {
        core::ProgrammaMap.clear(); // the built-in layouts
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
    }
    ~BriefFixture()
    {
        vbn.VerbindingSluiten();
        core::ProgrammaMap = vorigeProgrammaMap;
    }

    // Note `nota` at auction number `veilingnummer` (2 Naaldwijk, 1 Aalsmeer,
    // 6 Plantion, 25 Ai2): a clock note of grower 1234 for 9 March 2026.
    void klokNota(int nummer, int veilingnummer, const QString &kolommen = {}, const QString &waarden = {})
    {
        const QString k = QStringLiteral("AANVOERTYPE, BERICHTTYPE, EINDVESTIGING, TRANSPORTMIDDEL, KWEKERNUMMER, VEILDATUM, OPSTELBLOK, "
                                         "EERSTE_BARCODE, BRIEVEN_OP_KAR, FUSTENTOTAAL, AANTALKARREN, AANTALPLATEN, SNYBLOEMEN");
        const QString w = QStringLiteral("'1', '102', %1, 1, 1234, '2026-03-09', 'A12', '4711', 1, 12, 1, 6, 'J'").arg(veilingnummer);
        nota(nummer, kolommen.isEmpty() ? k : k + QStringLiteral(", ") + kolommen, waarden.isEmpty() ? w : w + QStringLiteral(", ") + waarden);
    }
    void kar(int nummer, int nota, int volgnummer, const QString &soort = QStringLiteral("E"), int fusten = 12, int platen = 6)
    {
        sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, AANTALFUSTEN, AANTALPLATEN, KARNUMMER) "
                           "values (%1, %2, %3, '%4', %5, %6, 33)").arg(nummer).arg(nota).arg(volgnummer).arg(soort).arg(fusten).arg(platen));
    }
    void brief(int nummer, int nota, int kar, const QString &barcode, int soort = 1)
    {
        sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, BRIEFSOORT) values (%1, %2, '%3', %4)")
                .arg(nummer).arg(nota).arg(barcode).arg(soort));
        eab.karren().KoppelKarBrief(kar, nummer);
    }
    void partij(int nummer, int nota, int volgnummer, const QString &barcode, const QString &kolommen = {}, const QString &waarden = {})
    {
        sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, VOLGLETTER, PRODUCTCODE, OMSCHRIJVING, FUST_CODE, "
                           "FUST_INHOUD, FUST_AANTAL, SK1, SK1_WAARDE, KK1, POS1, SERVICECODE, PLANTENPASPOORT, BARCODE_IN_GRID%6) "
                           "values (%1, %2, %3, 'A', '1234', 'Rosa Avalanche', '566', 50, %4, 'S20', '060', '002', '010', 'S1', "
                           "'NL-123', '%5'%7)")
                .arg(nummer).arg(nota).arg(volgnummer).arg(10 + volgnummer).arg(barcode)
                .arg(kolommen.isEmpty() ? QString() : QStringLiteral(", ") + kolommen)
                .arg(waarden.isEmpty() ? QString() : QStringLiteral(", ") + waarden));
    }
    // Note 1 at that auction: one trolley (10), one letter (20, barcode 4711), one lot (30).
    void eenvoudigeNota(int veilingnummer)
    {
        klokNota(1, veilingnummer);
        kar(10, 1, 1);
        brief(20, 1, 10, QStringLiteral("4711"));
        partij(30, 1, 1, QStringLiteral("4711"));
        eab.karren().KoppelPartijBrief(30, 20);
    }

    // The symbols of one kind read back from the first page of a PDF.
    QList<QByteArray> leesSymbolen(const QString &pdf, const char *symbologie)
    {
        return testsupport::leesSymbolen(pdf, symbologie, map.path());
    }
};
