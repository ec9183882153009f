// The set-up block repair on a real database: nothing happens without a yes;
// the products' columns take the group code of the block their old number
// names, the old number is kept beside them, and a second run changes nothing.
#include "masterdata/forms/products/productconversies.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

TEST(OpstelblokConversie, ColumnsTakeTheBlockCodeAndKeepTheOldNumberOnce)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into OPSTELBLOK (NUMMER, OPSTELBLOK, VESTIGING) values (5, 123, 1)"));
    fx.dm.ExecSQL(QStringLiteral("insert into OPSTELBLOK (NUMMER, OPSTELBLOK, VESTIGING) values (6, 456, 3)"));
    // 7 names no block: it stays.
    fx.dm.ExecSQL(QStringLiteral("insert into PRODUKT (NUMMER, KODE, VBA_OPSTEL, VEILGROEP_RIJNSBURG, BVH_OPSTEL) values (1, 'A', 5, 6, 7)"));
    const QString waarden = QStringLiteral("select VBA_OPSTEL || ' ' || VEILGROEP_RIJNSBURG || ' ' || BVH_OPSTEL from PRODUKT");

    fx.dialogs.answerNo();
    masterdata::ConversieOpstelblokken(fx.dm, fx.dialogs);
    EXPECT_EQ(fx.kolom(waarden), QStringList{QStringLiteral("5 6 7")});

    for (int keer = 1; keer <= 2; ++keer) {
        fx.dialogs.clear();
        fx.dialogs.answerYes();
        masterdata::ConversieOpstelblokken(fx.dm, fx.dialogs);
        EXPECT_EQ(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Message), QStringList{QStringLiteral("Conversie is klaar...")});
        EXPECT_EQ(fx.kolom(waarden), QStringList{QStringLiteral("123 456 7")}) << "run " << keer;
        EXPECT_EQ(fx.kolom(QStringLiteral("select VBA_OPSTEL_OUD || ' ' || VEILGROEP_RIJNSBURG_OUD || ' ' || BVH_OPSTEL_OUD || ' ' "
                                          "|| coalesce(PLANTION_OPSTEL_OUD, '-') from PRODUKT")),
                  QStringList{QStringLiteral("5 6 7 -")})
            << "run " << keer;
    }
}
