// Two central modules on two databases in one process, each with the
// modules built on it: every statement, dataset, transaction and reader of
// one reaches its own database only, also while the other writes, rolls
// back or ends.
#include "core/database/dm.h"
#include "messaging/reading/edilezer.h"
#include "platform/actions/dialogs.h"
#include "platform/database/transactions.h"
#include "tests/orders/orderfixture.h"

#include <QFile>

#include <memory>

namespace {

// The first column of `sql` read from the fixture's database file on a
// connection of the test's own.
QStringList inBestand(Orders &o, const QString &sql)
{
    return testsupport::kolom(o.fx.db.connection(), sql);
}

// Reads messages fixture `fixture` as the reading window does.
bool lees(Orders &o, const char *fixture)
{
    const QString doel = o.map.filePath(QStringLiteral("post/") + QString::fromLatin1(fixture));
    QDir().mkpath(QFileInfo(doel).path());
    EXPECT_TRUE(QFile::copy(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/") + QString::fromLatin1(fixture), doel));
    core::TBestandsType soort;
    QString referentie;
    return messaging::EdiLezer(o.fx.dm, o.vbn, platform::dialogs())
        .LeesBestand(doel, QStringLiteral("koper@example.nl"), QStringLiteral("MAIL-1"), soort, referentie);
}

// The order lines the orders module shows of order 1.
QStringList regels(Orders &o)
{
    o.dmOrders.OpenOrderRegels(1);
    QStringList uit;
    platform::Dataset &ds = *o.dmOrders.cdsOrder_Items_lean;
    for (ds.first(); !ds.eof(); ds.next())
        uit << ds.fieldByName(QStringLiteral("ITEM")).asString();
    return uit;
}

} // namespace

TEST(TweeDatabases, ElkeModuleZietAlleenZijnEigenRijen)
{
    Orders a;
    auto b = std::make_unique<Orders>();
    for (Orders *o : {&a, b.get()})
        o->zet("MEER_NAW", QStringLiteral("N"));

    // Each reads its own message; the other's database stays without it.
    ASSERT_TRUE(lees(a, "order_tweeregels.edi"));
    ASSERT_TRUE(lees(*b, "ptyvwd_fh.edi"));
    EXPECT_EQ(inBestand(a, QStringLiteral("select count(*) from ORDERS")), QStringList{"1"});
    EXPECT_EQ(inBestand(a, QStringLiteral("select count(*) from PTYVWD")), QStringList{"0"});
    EXPECT_EQ(inBestand(*b, QStringLiteral("select count(*) from ORDERS")), QStringList{"0"});
    EXPECT_NE(inBestand(*b, QStringLiteral("select count(*) from PTYVWD")), QStringList{"0"});

    // The modules built on each read their own database.
    EXPECT_EQ(regels(a), (QStringList{"1", "2"}));
    EXPECT_TRUE(regels(*b).isEmpty());
    EXPECT_EQ(a.getal(QStringLiteral("select count(*) from PTYVWD")), 0);
    EXPECT_GT(b->getal(QStringLiteral("select count(*) from PTYVWD")), 0);

    // A transaction of one is its own: the other commits meanwhile, the first
    // rolls back, and only the other's row stays.
    {
        platform::TransactionScope transactie(a.fx.dm.verbinding());
        a.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (9001, 'Alleen A')"));
        b->fx.dm.StartTransactie();
        b->sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (9002, 'Alleen B')"));
        b->fx.dm.CommitTransactie();
        EXPECT_TRUE(platform::Transactions::inTransaction(a.fx.dm.verbinding()));
    }
    EXPECT_TRUE(inBestand(a, QStringLiteral("select NAAM from KOPERS where NUMMER in (9001, 9002)")).isEmpty());
    EXPECT_EQ(inBestand(*b, QStringLiteral("select NAAM from KOPERS where NUMMER in (9001, 9002)")), QStringList{"Alleen B"});

    // One ends; the other reads and writes on.
    b.reset();
    a.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (9003, 'Na B')"));
    EXPECT_EQ(a.fx.dm.Get_StrValue(QStringLiteral("select NAAM from KOPERS where NUMMER = 9003")).trimmed(), QStringLiteral("Na B"));
    EXPECT_EQ(regels(a), (QStringList{"1", "2"}));
}
