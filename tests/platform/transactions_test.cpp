// Transactions as scope guards, and write-back inside a caller's transaction:
// rows count as stored only when that transaction commits.
#include "platform/dataset.h"
#include "platform/transactions.h"
#include "tests/platform/datasetfixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using datasettest::DatasetDatabase;

namespace {

class TransactionsTest : public ::testing::Test {
protected:
    TransactionsTest()
    {
        fixture.createKopers();
        kopers.setConnectionName(fixture.name());
        kopers.setCommandText(QStringLiteral("select * from KOPERS order by NUMMER"));
        kopers.open();
    }

    void hernoemEersteKoper(const QString &naam)
    {
        kopers.first();
        kopers.edit();
        kopers.fieldByName(QStringLiteral("NAAM")).setAsString(naam);
        kopers.post();
    }

    QStringList eersteNaam() const { return fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 1")); }

    DatasetDatabase fixture;
    Dataset kopers{QStringLiteral("cdsKopers")};
};

} // namespace

TEST_F(TransactionsTest, WriteBackInsideARolledBackTransactionStaysPending)
{
    {
        TransactionScope transactie(fixture.name());
        ASSERT_TRUE(transactie.ownsTransaction());
        hernoemEersteKoper(QStringLiteral("Roos & Co"));
        EXPECT_EQ(kopers.applyUpdates(0), 0);
        EXPECT_EQ(kopers.changeCount(), 1); // not stored until the commit
    } // left without commit: rolled back
    EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Bloemen BV")});
    EXPECT_EQ(kopers.changeCount(), 1);

    {
        TransactionScope transactie(fixture.name());
        EXPECT_EQ(kopers.applyUpdates(0), 0);
        EXPECT_TRUE(transactie.commit());
    }
    EXPECT_EQ(kopers.changeCount(), 0);
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Roos & Co")});
}

TEST_F(TransactionsTest, AnInnerScopeLeavesTheOuterTransactionInCharge)
{
    ASSERT_TRUE(Transactions::begin(fixture.name()));
    {
        TransactionScope binnen(fixture.name());
        EXPECT_FALSE(binnen.ownsTransaction());
        hernoemEersteKoper(QStringLiteral("Tulp"));
        EXPECT_EQ(kopers.applyUpdates(0), 0);
        EXPECT_TRUE(binnen.commit());
    }
    EXPECT_TRUE(Transactions::inTransaction(fixture.name()));
    EXPECT_EQ(kopers.changeCount(), 1);
    EXPECT_TRUE(Transactions::commit(fixture.name()));
    EXPECT_EQ(kopers.changeCount(), 0);
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Tulp")});
}

TEST_F(TransactionsTest, AThrowInsideTheScopesRollsBackAndFreesTheControls)
{
    QSignalSpy resets(&kopers, &Dataset::rowsReset);
    try {
        TransactionScope transactie(fixture.name());
        DisabledControls stil(kopers);
        hernoemEersteKoper(QStringLiteral("Half"));
        kopers.applyUpdates(0);
        throw std::runtime_error("onderweg mis");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(kopers.controlsDisabled());
    EXPECT_EQ(resets.count(), 1); // what waited is told once
    EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Bloemen BV")});
    EXPECT_EQ(kopers.changeCount(), 1);
}

// A data module writes back after every post; inside one transaction the
// second write-back must not send the first row again (it would insert it
// twice), and after a rollback everything is written again.
TEST_F(TransactionsTest, WriteBacksInOneTransactionSendEachRowOnce)
{
    const auto nieuweKoper = [this](int nummer) {
        kopers.append();
        kopers.fieldByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
        kopers.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Koper %1").arg(nummer));
        kopers.post();
        return kopers.applyUpdates(0);
    };
    const QString aantal = QStringLiteral("select count(*) from KOPERS where NUMMER >= 20");

    ASSERT_TRUE(Transactions::begin(fixture.name()));
    EXPECT_EQ(nieuweKoper(20), 0);
    EXPECT_EQ(nieuweKoper(21), 0) << kopers.lastApplyError().toStdString();
    ASSERT_TRUE(Transactions::rollback(fixture.name()));
    EXPECT_EQ(fixture.scalar(aantal).toInt(), 0);
    EXPECT_EQ(kopers.changeCount(), 2);

    ASSERT_TRUE(Transactions::begin(fixture.name()));
    EXPECT_EQ(kopers.applyUpdates(0), 0) << kopers.lastApplyError().toStdString();
    EXPECT_EQ(nieuweKoper(22), 0) << kopers.lastApplyError().toStdString();
    ASSERT_TRUE(Transactions::commit(fixture.name()));
    EXPECT_EQ(fixture.scalar(aantal).toInt(), 3);
    EXPECT_EQ(kopers.changeCount(), 0);
}
