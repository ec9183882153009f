/*
 * Gives order tests a started code-list module beside a test data module, plus short calls that
 * insert rows. The helpers write through the data module of fx, so rows put in by one helper are
 * there for the next and for getal. Rows are tied together by the numbers the test passes itself:
 * the order number and item given to regel come back in partij and referentie.
 */
#pragma once
// The central data module and the code-list module on fresh databases, with
// helpers that put orders, lines, parties and references into the main one.
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/testdm.h"

#include <QString>

struct OrderFixture {
    OrderFixture()
        : vbn(fx.dialogs)
    {
        vbn.start();
    }

    void sql(const QString &tekst) { fx.dm.ExecSQL(tekst); }
    void order(int nummer, const QString &afzender = QStringLiteral("8714231000001"))
    {
        sql(QStringLiteral("insert into ORDERS (NUMMER, GLN_COMPANYCODE_SENDER) values (%1, '%2')").arg(nummer).arg(afzender));
    }
    // A line with its answer ("NULL" for none) and delivery note ("NULL" for none).
    void regel(int order, int item, const QString &status, const QString &eab = QStringLiteral("NULL"))
    {
        // Status and delivery note go into the statement as bare SQL, which lets "NULL" through as
        // a real null; a text value would have to bring its own quotes. The item number also ends
        // up in the description, so item 3 reads 'Roos 3'.
        sql(QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, RESP_STATUS, EAB, OMSCHRIJVING, PRODUCTCODE,"
                           " AANTAL_BESTELD, AANTAL_BESTELD_EENHEID, PRIJS, FUSTCODE, RESPONSE_VERSTUURD)"
                           " values (%1, %2, %3, %4, 'Roos %2', 1001, 40, '2', 0.35, 575, 'N')")
                .arg(order)
                .arg(item)
                .arg(status, eab));
    }
    void partij(int order, int item, int volgnummer, const QString &type, const QString &omschrijving)
    {
        // Quotes in the description are doubled, so a name with an apostrophe stays inside its SQL
        // string. Type and description are filled in by one arg call, which keeps a percent sign
        // with a digit in the first from being taken as a place for the second.
        sql(QStringLiteral("insert into ORDERITEM_NAD (ORDERNUMMER, ORDERITEM, VOLGNUMMER, NAD_TYPE, OMSCHRIJVING)"
                           " values (%1, %2, %3, '%4', '%5')")
                .arg(order)
                .arg(item)
                .arg(volgnummer)
                .arg(type, QString(omschrijving).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    void referentie(int order, int item, int partij, const QString &type, const QString &waarde)
    {
        // The number passed as partij lands in NAD_VOLGNUMMER and ties the reference to a party of
        // the line.
        sql(QStringLiteral("insert into ORDERITEM_ORDERNUMMERS (ORDERNUMMER, ITEM, NAD_VOLGNUMMER, REFERENTIE_TYPE,"
                           " REFERENTIE) values (%1, %2, %3, '%4', '%5')")
                .arg(order)
                .arg(item)
                .arg(partij)
                .arg(type, waarde));
    }
    int getal(const QString &tekst) { return fx.dm.Get_IntValue(tekst); }

    // Has to stay declared before vbn: members are built in this order, and vbn takes the dialogs
    // of fx in its constructor.
    testsupport::TestDM fx;
    VbnModule vbn;
};
