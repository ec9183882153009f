#pragma once
// The photo book on a fresh test database: a photo folder of its own, a
// delivery note with two lots of product 7 (VBN 1234567), and helpers to
// put pictures into BEELDEN and make small JPEG files.
#include "imagebank/storage/beeldbank.h"
#include "core/database/dmalg.h"
#include "deliverynotes/modules.h"
#include "masterdata/codelists/dmvbn.h"
#include "tests/deliverynotes/eabfixture.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QTemporaryDir>

struct FotoboekFixture : EABFixture {
    QTemporaryDir map;
    // What the windows are handed, as the program makes it.
    core::TDMAlg alg{fx.dm};
    const deliverynotes::Modules modules{{{{fx.dm, alg, fx.dialogs}, vbn}, fx.beeldbank}, eab};

    FotoboekFixture()
    {
        alginst(QStringLiteral("DIR2"), fotoMap());
        alginst(QStringLiteral("EAN"), QStringLiteral("8712345678901"));
        sql(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, ZICHTBAAR) values (7, 'TULP7', 'Tulp', '1234567', 'J')"));
        nota(50, QStringLiteral("EINDVESTIGING"), QStringLiteral("2"));
        sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, VOLGLETTER, PRODUCTNUMMER, PRODUCTCODE, OMSCHRIJVING, SK1, SK1_WAARDE) "
                           "values (501, 50, 1, 'A', 7, '1234567', 'Tulp Strong Gold', 'S20', '040')"));
        sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, VOLGLETTER, PRODUCTNUMMER, PRODUCTCODE, OMSCHRIJVING) "
                           "values (502, 50, 2, 'B', 7, '1234567', 'Tulp Purple')"));
        eab.OpenEAB(50);
        fx.beeldbank.BeeldenOpenen(false, 0);
    }

    QString fotoMap() const { return map.path() + QStringLiteral("/Fotoboek/"); }

    // A picture row; `geldig` days from today (none: empty end of validity).
    void beeld(int nummer, const QString &id, int account, const QString &hergebruiken = QStringLiteral("J"),
               std::optional<int> geldig = 30, int status = 0, const QString &bestand = {}, const QString &productcode = QStringLiteral("1234567"))
    {
        sql(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, ACCOUNT, HERGEBRUIKEN, GELDIG_TOTENMET, STATUS, BESTAND, PRODUCTCODE, "
                           "BEELDBANK, GELDIG_VANAF) values (%1, '%2', %3, '%4', %5, %6, %7, '%8', 'F', current_timestamp)")
                .arg(nummer)
                .arg(id)
                .arg(account)
                .arg(hergebruiken)
                .arg(geldig ? QStringLiteral("dateadd(%1 day to current_date)").arg(*geldig) : QStringLiteral("NULL"))
                .arg(status)
                .arg(bestand.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(bestand))
                .arg(productcode));
    }

    // A small JPEG of `breedte` x `hoogte` pixels.
    QString jpeg(const QString &naam, int breedte = 64, int hoogte = 48)
    {
        QImage plaatje(breedte, hoogte, QImage::Format_RGB32);
        plaatje.fill(QColor(200, 40, 90));
        const QString pad = map.path() + QLatin1Char('/') + naam;
        plaatje.save(pad, "JPG");
        return pad;
    }

    QStringList partijCodes(int partij)
    {
        return fx.kolom(QStringLiteral("select BEELDCODE from EAB_PARTIJ_BEELDEN where PARTIJ = %1 order by VOLGNUMMER").arg(partij));
    }
};
