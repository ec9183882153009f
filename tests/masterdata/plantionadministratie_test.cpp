// The Plantion administration numbers of buyers, transport companies and
// locations, filled from the sample code lists' company table.
#include "masterdata/relations/plantionadministratie.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

namespace {

// The main database with the code lists beside it. The constructor starts the code lists, so a
// test can insert its rows, call herlaad() and run the filling at once.
struct Modules {
    Modules()
        : vbn(hoofd.dm, hoofd.dialogs)
    {
        vbn.start();
    }
    // "FH:Plantion" per row of a table, by NUMMER.
    QString nummers(const char *tabel)
    {
        // Without coalesce an empty number would make the row's text null and list() would leave
        // the row out; now it shows as "-", distinct from a stored 0.
        return hoofd.dm.Get_StrValue(QStringLiteral("select list(r, ' ') from (select FH_ADM_NR || ':' || coalesce(PLANTION_ADM_NR, '-') r "
                                                    "from %1 order by NUMMER)")
                                         .arg(QLatin1String(tabel)));
    }
    // The tests insert with SQL, so the three datasets have to be read again before the code under
    // test walks through them.
    void herlaad()
    {
        for (platform::Dataset *ds : {hoofd.dm.cdsKopers, hoofd.dm.cdsTRansport, hoofd.dm.cdsLocaties})
            hoofd.dm.DatasetVerversen(ds);
    }

    // Declared before vbn, which is built from its data module and dialogs and is destroyed first.
    testsupport::TestDM hoofd;
    VbnModule vbn;
};

} // namespace

TEST(PlantionAdministratie, EveryRowGetsTheNumberOfItsFloraHollandNumber)
{
    Modules m;
    // 5120 and 2417 are known with a Plantion number, 3105 without, 9999 not at all.
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, ZICHTBAAR) values (1, 'A', 5120, 'J')"));
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, ZICHTBAAR) values (2, 'B', 3105, 'N')"));
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, ZICHTBAAR) values (3, 'C', 2417, 'J')"));
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into TRANSPORT (NUMMER, NAAM, FH_ADM_NR) values (1, 'T', 2417)"));
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into LOCATIES (NUMMER, OMSCHRIJV, FH_ADM_NR) values (1, 'L', 9999)"));
    m.herlaad();

    masterdata::PlantionAdministratienummersAanvullen(m.hoofd.dm, m.vbn.dm);
    // A number known without a Plantion number gives 0, and so does the unknown 9999 of the
    // location below.
    EXPECT_EQ(m.nummers("KOPERS"), QStringLiteral("5120:512 3105:0 2417:2417")); // the hidden buyer too
    EXPECT_EQ(m.nummers("TRANSPORT"), QStringLiteral("2417:2417"));
    EXPECT_EQ(m.nummers("LOCATIES"), QStringLiteral("9999:0"));
    EXPECT_TRUE(m.hoofd.dm.cdsKopers->filtered()); // the list shows the visible buyers again
    EXPECT_TRUE(m.hoofd.dialogs.texts().isEmpty());
}

// The first buyer already has number 7, and that stops the whole run: the second buyer and the
// transport company stay empty, although 2417 has a Plantion number.
TEST(PlantionAdministratie, NothingChangesWhenTheCurrentBuyerHasANumber)
{
    Modules m;
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, PLANTION_ADM_NR, ZICHTBAAR) values (1, 'A', 5120, 7, 'J')"));
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, ZICHTBAAR) values (2, 'B', 2417, 'J')"));
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into TRANSPORT (NUMMER, NAAM, FH_ADM_NR) values (1, 'T', 2417)"));
    m.herlaad();

    masterdata::PlantionAdministratienummersAanvullen(m.hoofd.dm, m.vbn.dm);
    EXPECT_EQ(m.nummers("KOPERS"), QStringLiteral("5120:7 2417:-"));
    EXPECT_EQ(m.nummers("TRANSPORT"), QStringLiteral("2417:-"));
}
