// The build 208 upgrade on a database of build 204 that holds what the old
// program could leave behind: a transaction on several invoices, lines of a
// deleted invoice, and growers sharing a number.
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using testsupport::kolom;
using testsupport::upgradeMet;
using testsupport::voerUit;

TEST(FactuurSchema, Build208HoudtTransactiesOpEenFactuurEnKwekersUitElkaar)
{
    testsupport::ScriptedDialogs::install();
    testsupport::TestDatabase database;
    {
        QSqlDatabase db = database.connection();
        // The keys as build 204 lacked them.
        voerUit(db, QStringLiteral("drop index UQ_EKT_FACTUURREGELS_TRANSACTIE"));
        voerUit(db, QStringLiteral("alter table EKT_KWEKERS drop constraint UQ_EKT_KWEKERS_FH_NUMMER"));
        voerUit(db, QStringLiteral("create index IX_EKT_KWEKERS_FH_NUMMER on EKT_KWEKERS (FH_NUMMER)"));
        voerUit(db, QStringLiteral("update ALGINST set VERSIENUMM = '204'"));
        // Invoices 1 and 3 processed, 2 and 4 open.
        for (const char *sql : {
                 "insert into EKT_FACTUUR (NUMMER, KWEKER, VERWERKT) values (1, 61234, 'J')",
                 "insert into EKT_FACTUUR (NUMMER, KWEKER, VERWERKT) values (2, 61234, 'N')",
                 "insert into EKT_FACTUUR (NUMMER, KWEKER, VERWERKT) values (3, 61234, 'J')",
                 "insert into EKT_FACTUUR (NUMMER, KWEKER, VERWERKT) values (4, 61234, 'N')",
                 // 10 on processed 1 and open 2; 11 on open 4 and 2; 12 on processed 3 and 1;
                 // 13 on invoice 99 that is gone; item 5 on two invoices as an other line.
                 "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (2, 1, 'A', 10)",
                 "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (1, 1, 'A', 10)",
                 "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (4, 1, 'A', 11)",
                 "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (2, 2, 'A', 11)",
                 "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (3, 1, 'A', 12)",
                 "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (1, 2, 'A', 12)",
                 "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (99, 1, 'A', 13)",
                 "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (1, 1001, 'O', 5)",
                 "insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (2, 1001, 'O', 5)",
                 "insert into EKT (NUMMER, VOLGNUMMER, FACTUUR) values (10, 1, 2)",
                 "insert into EKT (NUMMER, VOLGNUMMER, FACTUUR) values (11, 1, 4)",
                 "insert into EKT (NUMMER, VOLGNUMMER, FACTUUR) values (12, 1, 3)",
                 "insert into EKT (NUMMER, VOLGNUMMER, FACTUUR) values (13, 1, 99)",
                 "insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (61234, 'Zonneveld')",
                 "insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (40817, 'Van Dijk')",
                 "insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (61234, 'Zonneveld B.V.')",
                 "insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (61234, 'Zonneveld Jr')",
             })
            voerUit(db, QString::fromLatin1(sql));
    }
    const testsupport::UpgradeUitkomst upgrade = upgradeMet(database, {QStringLiteral("qxScript208.qxs")});
    ASSERT_EQ(upgrade.reden, std::nullopt) << upgrade.uitvoer.toStdString();

    QSqlDatabase db = database.connection();
    ASSERT_TRUE(db.open());
    EXPECT_EQ(kolom(db, QStringLiteral("select VERSIENUMM from ALGINST")), QStringList{"208"});
    EXPECT_EQ(kolom(db, QStringLiteral("select FACTUUR || ':' || VOLGNUMMER || SOORT || TRANSACTIE from EKT_FACTUURREGELS "
                                       "order by FACTUUR, VOLGNUMMER")),
              (QStringList{"1:1A10", "1:2A12", "1:1001O5", "2:2A11", "2:1001O5", "3:1A-12"}));
    EXPECT_EQ(kolom(db, QStringLiteral("select NUMMER || ':' || coalesce(FACTUUR, 0) from EKT order by NUMMER")),
              (QStringList{"10:1", "11:2", "12:1", "13:99"}));
    // The growers that shared a number were listed, and are kept apart.
    for (const char *naam : {"DUBBEL_KWEKERNUMMER", "Zonneveld B.V.", "Zonneveld Jr"})
        EXPECT_TRUE(upgrade.uitvoer.contains(QString::fromLatin1(naam))) << naam << "\n" << upgrade.uitvoer.toStdString();
    EXPECT_EQ(kolom(db, QStringLiteral("select FH_NUMMER || ':' || NAAM from EKT_KWEKERS order by NAAM")),
              (QStringList{"40817:Van Dijk", "61234:Zonneveld", "-6123401:Zonneveld B.V.", "-6123402:Zonneveld Jr"}));

    // From now on the database refuses a second line of a transaction and a second grower with a number.
    QSqlQuery q(db);
    EXPECT_FALSE(q.exec(QStringLiteral("insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (4, 5, 'A', 10)")));
    EXPECT_TRUE(q.exec(QStringLiteral("insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (4, 1001, 'O', 5)")));
    EXPECT_FALSE(q.exec(QStringLiteral("insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (40817, 'Nog een')")));
}

} // namespace
