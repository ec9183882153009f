// The progress window of a long pass: a call waits on a worker thread with
// the window live, "Stoppen" reaches the call in progress, and an error of
// the call comes back to the pass; a long list being read counts its rows
// there and stops on "Stoppen", also while the database works before its
// first row.
#include "platform/forms/voortgang.h"

#include "platform/actions/abort.h"
#include "platform/dataset/dataset.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "tests/platform/datasetfixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using platform::Voortgang;

TEST(Voortgang, StoppenEndsTheCallInProgressAndThePass)
{
    Voortgang pass(nullptr, QStringLiteral("Alle foto's"), 3);
    EXPECT_EQ(Voortgang::lopend(), &pass);
    EXPECT_TRUE(pass.isVisible());
    pass.toon(1, QStringLiteral("IMG_0002"));
    EXPECT_EQ(pass.balk()->value(), 1);

    // The call runs off the window thread and only ends on the stop flag;
    // "Stoppen" is pressed while it waits.
    QObject::connect(&pass, &Voortgang::wachtBegonnen, &pass, [&pass] { pass.stopKnop()->click(); }, Qt::QueuedConnection);
    bool elders = false;
    pass.wacht([&](const std::atomic_bool &gestopt) {
        elders = QThread::currentThread() != pass.thread();
        while (!gestopt)
            QThread::msleep(5);
    });
    EXPECT_TRUE(elders);
    EXPECT_TRUE(pass.gestopt());
    EXPECT_FALSE(pass.stopKnop()->isEnabled());

    // A call after the stop sees the flag at once; its error reaches the pass.
    EXPECT_THROW(pass.wacht([](const std::atomic_bool &gestopt) {
        if (gestopt)
            throw std::runtime_error("gestopt");
    }),
                 std::runtime_error);
}

TEST(Voortgang, TheNewestLivingWindowIsThePassInProgress)
{
    EXPECT_EQ(Voortgang::lopend(), nullptr);
    Voortgang buiten(nullptr, QStringLiteral("Buiten"), 0);
    {
        Voortgang binnen(nullptr, QStringLiteral("Binnen"), 2);
        EXPECT_EQ(Voortgang::lopend(), &binnen);
        binnen.reject(); // the close box stops the pass
        EXPECT_TRUE(binnen.gestopt());
    }
    EXPECT_EQ(Voortgang::lopend(), &buiten);
    EXPECT_FALSE(buiten.gestopt());
}

TEST(Voortgang, ALongReadCountsItsRowsAndStopsLeavingTheDatasetAsItWas)
{
    datasettest::DatasetDatabase db;
    db.exec(QStringLiteral("create table VEEL (NUMMER integer not null primary key)"));
    db.exec(QStringLiteral("execute block as declare i integer = 0; begin "
                           "while (i < 5000) do begin insert into VEEL values (:i); i = i + 1; end end"));
    platform::Dataset veel;
    veel.setConnectionName(db.name());
    veel.setCommandText(QStringLiteral("select * from VEEL"));

    Voortgang pass(nullptr, QStringLiteral("Overzicht"), 0);
    {
        platform::Inlezen inlezen(pass);
        veel.open();
    }
    EXPECT_EQ(veel.recordCount(), 5000);
    EXPECT_EQ(pass.actieTekst()->text(), QStringLiteral("4000 regels gelezen"));

    // "Stoppen" once rows come in: the refresh ends, the old rows stay.
    veel.close();
    db.exec(QStringLiteral("delete from VEEL where NUMMER >= 4500"));
    veel.open();
    db.exec(QStringLiteral("insert into VEEL values (4500)"));
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&pass] {
        if (pass.actieTekst()->text().endsWith(QStringLiteral("gelezen")))
            pass.stopKnop()->click();
    });
    stopper.start(0);
    platform::Inlezen inlezen(pass);
    EXPECT_THROW(veel.refresh(), platform::SilentAbort);
    EXPECT_EQ(veel.recordCount(), 4500);
}

// The database's work before the first row stops too: "Stoppen" cancels the
// statement in the engine, the dataset stays as it was, and the connection
// and its open transaction go on as before. The cross join would run for
// hours, so the read only ends through the cancel.
TEST(Voortgang, StoppenCancelsTheDatabasesWorkBeforeTheFirstRow)
{
    datasettest::DatasetDatabase db;
    db.exec(QStringLiteral("create table VEEL (NUMMER integer not null primary key)"));
    db.exec(QStringLiteral("execute block as declare i integer = 0; begin "
                           "while (i < 5000) do begin insert into VEEL values (:i); i = i + 1; end end"));
    platform::Dataset telling;
    telling.setConnectionName(db.name());
    telling.setCommandText(QStringLiteral("select count(*) from VEEL a, VEEL b, VEEL c "
                                          "where a.NUMMER < :GRENS and b.NUMMER < :GRENS and c.NUMMER < :GRENS"));
    ASSERT_TRUE(platform::Transactions::begin(db.name()));

    struct Geval {
        const char *naam;
        bool eerstOpen; // a refresh of open rows, or an open of a closed dataset
    };
    for (const Geval geval : {Geval{"open", false}, Geval{"refresh", true}}) {
        SCOPED_TRACE(geval.naam);
        telling.close();
        if (geval.eerstOpen) {
            telling.setParam(QStringLiteral("GRENS"), 10);
            telling.open();
        }
        telling.setParam(QStringLiteral("GRENS"), 5000);

        // "Stoppen" a moment after the statement went to the worker; the
        // window thread then asks for the same connection at once, and gets
        // it once the cancelled statement has given it back.
        Voortgang pass(nullptr, QStringLiteral("Overzicht"), 0);
        QVariant tussendoor;
        QObject::connect(&pass, &Voortgang::wachtBegonnen, &pass, [&] {
            QTimer::singleShot(100, &pass, [&] {
                pass.stopKnop()->click();
                tussendoor = platform::SqlOpdracht(db.db(), QStringLiteral("select count(*) from VEEL")).eersteWaarde();
            });
        }, Qt::QueuedConnection);
        platform::Inlezen inlezen(pass);
        EXPECT_THROW(geval.eerstOpen ? telling.refresh() : telling.open(), platform::SilentAbort);
        EXPECT_TRUE(pass.gestopt());
        EXPECT_EQ(tussendoor.toInt(), 5000);
        EXPECT_EQ(telling.active(), geval.eerstOpen);
        if (geval.eerstOpen) {
            EXPECT_EQ(telling.field(0).asInteger(), 1000);
        }
    }

    // The connection reads and writes in its transaction as before.
    db.exec(QStringLiteral("insert into VEEL values (5000)"));
    EXPECT_TRUE(platform::Transactions::commit(db.name()));
    EXPECT_EQ(db.rows(QStringLiteral("select count(*) from VEEL")), QStringList{QStringLiteral("5001")});
    telling.close();
    telling.setParam(QStringLiteral("GRENS"), 3);
    telling.open();
    EXPECT_EQ(telling.field(0).asInteger(), 27);
}
