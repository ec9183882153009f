// The build 213 upgrade on a database of an earlier build whose lot lines had
// no key: lines of deleted lots and twice stored lines.
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using testsupport::kolom;
using testsupport::upgradeMet;
using testsupport::voerUit;

} // namespace

// Rebuilds the state from before the upgrade in a fresh test database, runs the upgrade with the
// 213 script alone, then checks the rows that remain and the key.
TEST(PartijRegelSchema, Build213GeeftElkeTransactieregelEenSleutel)
{
    testsupport::ScriptedDialogs::install();
    testsupport::TestDatabase database;
    {
        QSqlDatabase db = database.connection();
        voerUit(db, QStringLiteral("alter table PTYVWD_LIN drop constraint PK_PTYVWD_LIN"));
        // Puts the stored version below 213, so the 213 read back further on must come from the
        // upgrade.
        voerUit(db, QStringLiteral("update ALGINST set VERSIENUMM = '208'"));
        for (const char *sql : {
                 "insert into PTYVWD (NUMMER, BARCODE) values (1, 'ABC123C')",
                 "insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL) values (1, 1, 3)",
                 "insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL) values (1, 2, 4)",
                 "insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL) values (1, 2, 4)",
                 "insert into PTYVWD_KENMERKEN (PTYVWD, KENMERK, WAARDE) values (1, 'S20', '060')",
                 // Lot 9 was deleted; its rows stayed.
                 "insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL) values (9, 1, 5)",
                 "insert into PTYVWD_KENMERKEN (PTYVWD, KENMERK, WAARDE) values (9, 'S20', '070')",
             })
            voerUit(db, QString::fromLatin1(sql));
    }
    const testsupport::UpgradeUitkomst upgrade = upgradeMet(database, {QStringLiteral("qxScript213.qxs")});
    // Stops here on a failed upgrade, since the checks below only mean something on an upgraded
    // database.
    ASSERT_EQ(upgrade.reden, std::nullopt) << upgrade.uitvoer.toStdString();

    QSqlDatabase db = database.connection();
    ASSERT_TRUE(db.open());
    EXPECT_EQ(kolom(db, QStringLiteral("select VERSIENUMM from ALGINST")), QStringList{"213"});
    // Of the four rows put in, the two equal 1:2:4 rows become one and 9:1:5 goes, as no lot 9
    // exists.
    EXPECT_EQ(kolom(db, QStringLiteral("select PTYVWD || ':' || VOLGNUMMER || ':' || AANTAL from PTYVWD_LIN order by 1")),
              (QStringList{"1:1:3", "1:2:4"}));
    EXPECT_EQ(kolom(db, QStringLiteral("select PTYVWD || ':' || KENMERK from PTYVWD_KENMERKEN")), QStringList{"1:S20"});
    // From now on a line is stored once.
    QSqlQuery nogmaals(db);
    // The count of 7 differs from the stored 3, so the refusal rests on lot and line number, not
    // on an identical row.
    EXPECT_FALSE(nogmaals.exec(QStringLiteral("insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, AANTAL) values (1, 1, 7)")));
}
