/*
 * Gives order tests a filled environment: settings of a sample nursery, temporary folders, the
 * code lists and a response module with a fixed clock. Tests build an order from the top down:
 * first the order, then its lines, then the parties of a line and the references of a party, tied
 * together by the numbers the test passes. Lines, parties and references are written twice through
 * one helper, so the working and received rows start out equal. Plain SQL then changes or reads
 * the working rows.
 */
#pragma once
// A fresh main database with the sample code lists, the order modules and
// an outgoing folder (DIR1) of its own, and helpers that store orders row by
// row as the message reader leaves them (working rows and received copies).
// A test changes the working rows afterwards to make differences.
#include "masterdata/codelists/dmvbn.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The modules take references to the database and to each other, so the order of the members is
// part of the design: each is built after the ones it uses and destroyed before them.
class Orders {
public:
    Orders()
    {
        zet("DIR1", uit());
        zet("DIR3", map.filePath(QStringLiteral("in")));
        zet("EAN", QStringLiteral("8720015000001"));
        zet("NAAM", QStringLiteral("Kwekerij De Tulp"));
        zet("TELEFOON1", QStringLiteral("0174-123456"));
        zet("TELEFAX", QString());
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
        // A fixed clock makes the times in a response the same on every run.
        respons.klok = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 30)); };
    }

    void zet(const char *veld, const QString &waarde)
    {
        fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QString::fromLatin1(veld)), waarde, true);
    }

    // Only composes the path inside the temporary folder; nothing is created here.
    QString uit() const { return map.filePath(QStringLiteral("uit")); }

    void sql(const QString &tekst) { fx.dm.ExecSQL(tekst); }
    int getal(const QString &tekst) { return fx.dm.Get_IntValue(tekst); }

    // Runs SQL on the working table and on its received copy: "$T" stands
    // for "" and for "ORG_".
    void beide(QString sql)
    {
        // The first replacement works on a copy, because replace changes the string itself:
        // without the copy no "$T" would be left for the received table and the working table
        // would get the row twice.
        fx.dm.ExecSQL(QString(sql).replace(QStringLiteral("$T"), QString()));
        fx.dm.ExecSQL(sql.replace(QStringLiteral("$T"), QStringLiteral("ORG_")));
    }

    // Every "%1" is filled with the same number, so order 3 gets message B3 and document DOC3.
    // This row goes into ORDERS only, with STATUS 0, and has no received copy.
    void order(int nummer, const QString &afzender = QStringLiteral("8709501000008"))
    {
        fx.dm.ExecSQL(QStringLiteral("insert into ORDERS (NUMMER, BERICHT_ID, TIJDSTEMPEL, DOCUMENT_ID, DOCUMENT_VNR, "
                                     "MAIL_RESPONSE, STATUS, GLN_COMPANYCODE_SENDER) values (%1, 'B%1', '2026-12-14 06:00', "
                                     "'DOC%1', 3, 'koper@veiling.example', 0, '%2')")
                          .arg(nummer)
                          .arg(afzender));
    }

    // A plain answered line with a delivery date, container and trolley.
    void regel(int order, int item, const QString &status, const QString &extraKolommen = {},
               const QString &extraWaarden = {})
    {
        // The status is put in unquoted, so "NULL" is valid. Extra columns and values each begin
        // with a comma, as in ", EAB" with ", 40". They must exist in both tables and may not
        // repeat a column named here; for such a column, update the row afterwards.
        beide(QStringLiteral("insert into $TORDERS_ITEMS (ORDERNUMMER, ITEM, PRODUCTCODE, OMSCHRIJVING, AANTAL_BESTELD, "
                             "AANTAL_BESTELD_EENHEID, TEKST, PRIJS, PRIJS_SPECIFICATIE, FUSTCODE, FUSTINHOUD, "
                             "FUSTINHOUD_EENHEID, TRANSPORTMIDDEL, TM_AANTAL, LEVERDATUM, RESP_STATUS, "
                             "RESPONSE_VERSTUURD, GLN_COMPANYCODE_SENDER, MAIL_AFZENDER")
              + extraKolommen
              + QStringLiteral(") values (%1, %2, 105560, 'Cymbidium', 40, '3', 'Snel leveren', 2.5, 'AAA', 533, 10, 1, "
                               "2, 400, '2026-12-16 06:00', %3, 'N', '8709501000008', 'koper@veiling.example'")
                    .arg(order)
                    .arg(item)
                    .arg(status)
              + extraWaarden + u')');
    }

    void partij(int order, int item, int volgnummer, const QString &type, const QString &code)
    {
        // Type and code are filled in by one call, so a percent sign in the code is not taken for
        // a placeholder. Quotes are doubled, which lets names with an apostrophe through.
        beide(QStringLiteral("insert into $TORDERITEM_NAD (ORDERNUMMER, ORDERITEM, VOLGNUMMER, NAD, NAD_TYPE, OMSCHRIJVING, "
                             "HERKOMST) values (%1, %2, %3, 0, '%4', '%5', '9')")
                  .arg(order)
                  .arg(item)
                  .arg(volgnummer)
                  .arg(type, QString(code).replace(u'\'', QStringLiteral("''"))));
    }

    // The party number must be the VOLGNUMMER given to the party of the same line, since that is
    // what ties the reference to it.
    void referentie(int order, int item, int partij, const QString &type, const QString &waarde)
    {
        beide(QStringLiteral("insert into $TORDERITEM_ORDERNUMMERS (ORDERNUMMER, ITEM, NAD_VOLGNUMMER, REFERENTIE_TYPE, "
                             "REFERENTIE) values (%1, %2, %3, '%4', '%5')")
                  .arg(order)
                  .arg(item)
                  .arg(partij)
                  .arg(type, waarde));
    }

    testsupport::TestDM fx;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
    QTemporaryDir map;
    orders::TDM_ORDERS dmOrders{fx.dm, vbn, fx.dialogs};
    orders::TDM_OrderRespons respons{fx.dm, vbn, dmOrders};
};
