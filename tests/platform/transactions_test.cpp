// Transactions as scope guards, and write-back inside a caller's transaction:
// rows count as stored only when that transaction commits.
#include "platform/actions/actiebewaking.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/kolomcodering.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "platform/database/vergrendeling.h"
#include "tests/platform/datasetfixture.h"
#include "tests/support/database/andereverbinding.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/servers/firebirdserver.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlError>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace platform;
using datasettest::DatasetDatabase;

namespace {

class TransactionsTest : public ::testing::Test {
protected:
    explicit TransactionsTest(const testsupport::FirebirdServer *server = nullptr)
        : fixture(server)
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

// A commit trigger that refuses every transaction that leaves a buyer named
// "Geweigerd".
void weigerGeweigerd(const DatasetDatabase &fixture)
{
    fixture.exec(QStringLiteral("create exception GEWEIGERD 'Naam niet toegestaan'"));
    fixture.exec(QStringLiteral("create trigger WEIGER on transaction commit as begin "
                                "if (exists(select 1 from KOPERS where NAAM = 'Geweigerd')) then exception GEWEIGERD; end"));
}

// Another workstation renames the first buyer.
const QString wijzigEersteKoper = QStringLiteral("update KOPERS set NAAM = 'Ander' where NUMMER = 1");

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
    EXPECT_THROW(
        {
            TransactionScope transactie(fixture.name());
            DisabledControls stil(kopers);
            hernoemEersteKoper(QStringLiteral("Half"));
            kopers.applyUpdates(0);
            throw std::runtime_error("onderweg mis");
        },
        std::runtime_error);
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

// The engine refuses a commit (a commit trigger raises): the caller learns the
// reason from the connection, nothing of the transaction stays, its lock on
// the row is gone at once, and the connection takes the next transaction.
TEST_F(TransactionsTest, ARefusedCommitEndsItsTransaction)
{
    weigerGeweigerd(fixture);
    const testsupport::AndereVerbinding ander(fixture.db().databaseName());

    bool naDeCommit = false;
    ASSERT_TRUE(Transactions::begin(fixture.name()));
    hernoemEersteKoper(QStringLiteral("Geweigerd"));
    EXPECT_EQ(kopers.applyUpdates(0), 0);
    Transactions::afterCommit(fixture.name(), [&naDeCommit] { naDeCommit = true; });
    EXPECT_FALSE(Transactions::commit(fixture.name()));
    EXPECT_TRUE(fixture.db().lastError().text().contains(QStringLiteral("Naam niet toegestaan")))
        << fixture.db().lastError().text().toStdString();
    EXPECT_FALSE(naDeCommit);
    EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Bloemen BV")});
    EXPECT_EQ(ander.SchrijfZonderWachten(wijzigEersteKoper), QString());

    hernoemEersteKoper(QStringLiteral("Tulp"));
    {
        TransactionScope transactie(fixture.name());
        ASSERT_TRUE(transactie.ownsTransaction());
        EXPECT_EQ(kopers.applyUpdates(0), 0) << kopers.lastApplyError().toStdString();
        EXPECT_TRUE(transactie.commit());
    }
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Tulp")});
    EXPECT_FALSE(fixture.db().lastError().isValid());
}

// However a write-back is broken off, the transaction it began ends with it:
// while its statement is built (a value this workstation cannot store, as a
// password without the key), while it runs (a row another workstation
// holds), or at the commit (refused by the database). Nothing of it is
// stored, the connection then reads what another workstation stored since,
// holds no row, and the next save goes through. On a file and on a server.
enum class Afgebroken { Opbouwen, Uitvoeren, Vastleggen };

struct AfgebrokenGeval {
    const char *naam;
    Afgebroken waar;
    bool opServer;
};

// A coding that cannot store one value: it refuses it while the statement is built.
class WeigertOnbewaarbaar : public Kolomcodering {
public:
    QVariant lezen(const QVariant &opgeslagen) const override { return opgeslagen; }
    QVariant schrijven(const QVariant &waarde) const override
    {
        if (waarde.toString() == QLatin1String("Onbewaarbaar"))
            throw std::runtime_error("Onbewaarbaar kan hier niet bewaard worden");
        return waarde;
    }
};

// KOPERS.NAAM with that coding for as long as this lives.
class MetCodering {
public:
    MetCodering() { zetKolomcodering(QStringLiteral("KOPERS"), QStringLiteral("NAAM"), &m_codering); }
    ~MetCodering() { zetKolomcodering(QStringLiteral("KOPERS"), QStringLiteral("NAAM"), nullptr); }
    MetCodering(const MetCodering &) = delete;
    MetCodering &operator=(const MetCodering &) = delete;

private:
    WeigertOnbewaarbaar m_codering;
};

// The server, when the case has one, is there before the database it serves.
struct Thuis {
    explicit Thuis(bool opServer)
        : server(opServer ? std::make_unique<testsupport::FirebirdServer>(QStringLiteral("afgebroken5")) : nullptr)
    {
    }
    std::unique_ptr<testsupport::FirebirdServer> server;
};

class AfgebrokenSchrijven : private Thuis, public TransactionsTest, public ::testing::WithParamInterface<AfgebrokenGeval> {
protected:
    AfgebrokenSchrijven()
        : Thuis(GetParam().opServer)
        , TransactionsTest(server.get())
    {
    }
};

INSTANTIATE_TEST_SUITE_P(
    Schrijven, AfgebrokenSchrijven,
    ::testing::Values(AfgebrokenGeval{"OpbouwenOpBestand", Afgebroken::Opbouwen, false},
                      AfgebrokenGeval{"UitvoerenOpBestand", Afgebroken::Uitvoeren, false},
                      AfgebrokenGeval{"VastleggenOpBestand", Afgebroken::Vastleggen, false},
                      AfgebrokenGeval{"OpbouwenOpServer", Afgebroken::Opbouwen, true},
                      AfgebrokenGeval{"UitvoerenOpServer", Afgebroken::Uitvoeren, true},
                      AfgebrokenGeval{"VastleggenOpServer", Afgebroken::Vastleggen, true}),
    [](const ::testing::TestParamInfo<AfgebrokenGeval> &info) { return std::string(info.param.naam); });

TEST_P(AfgebrokenSchrijven, TheTransactionEndsAndTheConnectionReadsAndSavesAfresh)
{
    const AfgebrokenGeval &geval = GetParam();
    if (geval.waar == Afgebroken::Vastleggen)
        weigerGeweigerd(fixture);
    testsupport::AndereVerbinding ander(fixture.databaseName(), fixture.login());
    QString naam = QStringLiteral("Onbewaarbaar");
    if (geval.waar == Afgebroken::Uitvoeren) {
        naam = QStringLiteral("Mijn naam");
        ander.HoudVast(wijzigEersteKoper);
    } else if (geval.waar == Afgebroken::Vastleggen) {
        naam = QStringLiteral("Geweigerd");
    }
    // A change of another row first, so that the broken-off write holds one.
    kopers.last();
    kopers.edit();
    kopers.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Eerder"));
    kopers.post();
    hernoemEersteKoper(naam);

    QString reden;
    {
        const MetCodering codering;
        try {
            if (kopers.applyUpdates(0) > 0)
                reden = kopers.lastApplyError();
        } catch (const std::exception &fout) {
            reden = QString::fromUtf8(fout.what());
        }
    }
    EXPECT_FALSE(reden.isEmpty());
    EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Bloemen BV")});
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 5")), QStringList{QStringLiteral("anemoon")});
    ander.HoudVrij();
    EXPECT_EQ(ander.SchrijfZonderWachten(QStringLiteral("update KOPERS set NAAM = 'Vrij' where NUMMER = 5")), QString());

    ander.Schrijf(QStringLiteral("update KOPERS set NAAM = 'Elders' where NUMMER = 2"));
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 2")), QStringList{QStringLiteral("Elders")});
    kopers.cancelUpdates();
    hernoemEersteKoper(QStringLiteral("Tulp"));
    EXPECT_EQ(kopers.applyUpdates(0), 0) << kopers.lastApplyError().toStdString();
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Tulp")});
    EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
}

// A connection lost before the commit (here the database ends the
// attachment, as a server restart does): the commit fails with the engine's
// reason, nothing of the transaction stays, and the next transaction on the
// same connection works.
TEST_F(TransactionsTest, ACommitOnALostConnectionFailsAndTheNextTransactionWorks)
{
    const QString eigen = fixture.rows(QStringLiteral("select current_connection from RDB$DATABASE")).value(0);
    ASSERT_FALSE(eigen.isEmpty());
    const testsupport::AndereVerbinding ander(fixture.db().databaseName());
    {
        TransactionScope transactie(fixture.name());
        ASSERT_TRUE(transactie.ownsTransaction());
        hernoemEersteKoper(QStringLiteral("Verloren"));
        EXPECT_EQ(kopers.applyUpdates(0), 0) << kopers.lastApplyError().toStdString();
        ander.Verbreek(eigen);
        EXPECT_FALSE(transactie.commit());
        EXPECT_TRUE(fixture.db().lastError().isValid());
    }
    EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Bloemen BV")});

    for (const char *naam : {"Tulp", "Roos"}) {
        hernoemEersteKoper(QString::fromLatin1(naam));
        TransactionScope transactie(fixture.name());
        ASSERT_TRUE(transactie.ownsTransaction());
        EXPECT_EQ(kopers.applyUpdates(0), 0) << kopers.lastApplyError().toStdString();
        EXPECT_TRUE(transactie.commit()) << fixture.db().lastError().text().toStdString();
        EXPECT_EQ(eersteNaam(), QStringList{QString::fromLatin1(naam)});
    }
}

// Vastleggen turns a refused commit into the failure of the action, named by
// the caller and with the engine's reason; a kept commit throws nothing.
TEST_F(TransactionsTest, VastleggenThrowsARefusedCommitWithItsLabelAndReason)
{
    weigerGeweigerd(fixture);
    hernoemEersteKoper(QStringLiteral("Geweigerd"));
    try {
        TransactionScope transactie(fixture.name());
        ASSERT_EQ(kopers.applyUpdates(0), 0);
        Vastleggen(transactie, QStringLiteral("Koper bewaren"));
        ADD_FAILURE() << "a refused commit passed as kept";
    } catch (const SqlFout &fout) {
        EXPECT_TRUE(fout.reden().startsWith(QStringLiteral("Koper bewaren: "))) << fout.reden().toStdString();
        EXPECT_TRUE(fout.reden().contains(QStringLiteral("Naam niet toegestaan"))) << fout.reden().toStdString();
    }
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Bloemen BV")});

    hernoemEersteKoper(QStringLiteral("Tulp"));
    TransactionScope transactie(fixture.name());
    ASSERT_EQ(kopers.applyUpdates(0), 0);
    EXPECT_NO_THROW(Vastleggen(transactie));
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Tulp")});
}

// A write-back outside a transaction commits on its own: refused, it reports
// the reason as its error and leaves the row free.
TEST_F(TransactionsTest, ARefusedWriteBackCommitReportsItsReason)
{
    weigerGeweigerd(fixture);
    const testsupport::AndereVerbinding ander(fixture.db().databaseName());

    hernoemEersteKoper(QStringLiteral("Geweigerd"));
    EXPECT_EQ(kopers.applyUpdates(0), 1);
    EXPECT_TRUE(kopers.lastApplyError().contains(QStringLiteral("Naam niet toegestaan")))
        << kopers.lastApplyError().toStdString();
    EXPECT_EQ(kopers.changeCount(), 1);
    EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Bloemen BV")});
    EXPECT_EQ(ander.SchrijfZonderWachten(wijzigEersteKoper), QString());
}

// A write that meets a row another workstation holds waits a few seconds,
// not until that workstation is done, and the grower reads why, once, in
// Dutch; whatever the action wrote before in its transaction is rolled back.
// Once the row is free the same write goes through. Each case waits out the
// lock time-out: one test per case, so that the waits spread over the test
// processes.
struct VasteRijGeval {
    const char *naam;
    bool inTransactie;
    bool terugschrijven; // a dataset's write-back (the save of a window bound to it), else a statement
};

class VasteRij : public TransactionsTest, public ::testing::WithParamInterface<VasteRijGeval> {};

INSTANTIATE_TEST_SUITE_P(Schrijven, VasteRij,
                         ::testing::Values(VasteRijGeval{"Statement", false, false}, VasteRijGeval{"StatementInTransactie", true, false},
                                           VasteRijGeval{"Terugschrijven", false, true},
                                           VasteRijGeval{"TerugschrijvenInTransactie", true, true}),
                         [](const ::testing::TestParamInfo<VasteRijGeval> &info) { return std::string(info.param.naam); });

TEST_P(VasteRij, AWriteOnAHeldRowEndsWithTheBusyMessage)
{
    const VasteRijGeval &geval = GetParam();
    testsupport::AndereVerbinding ander(fixture.db().databaseName());
    ander.HoudVast(wijzigEersteKoper);
    auto &dialogs = testsupport::ScriptedDialogs::install();

    QElapsedTimer klok;
    klok.start();
    EXPECT_FALSE(voerBewaaktUit([&] {
        TransactionScope transactie(fixture.name());
        if (geval.inTransactie)
            voerUit(fixture.db(), QStringLiteral("update KOPERS set NAAM = 'Eerder' where NUMMER = 2"));
        if (geval.terugschrijven) {
            hernoemEersteKoper(QStringLiteral("Mijn naam"));
            kopers.applyUpdates(0);
        } else {
            voerUit(fixture.db(), QStringLiteral("update KOPERS set NAAM = 'Mijn naam' where NUMMER = 1"));
        }
        Vastleggen(transactie);
    }));
    EXPECT_LT(klok.elapsed(), (VergrendelingWachttijd + 25) * 1000);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Een andere werkplek is met deze gegevens bezig. Probeer het zo nog eens.")});
    EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 2")), QStringList{QStringLiteral("Anemoon")});

    ander.HoudVrij();
    dialogs.clear();
    EXPECT_TRUE(voerBewaaktUit([&] { voerUit(fixture.db(), QStringLiteral("update KOPERS set NAAM = 'Mijn naam' where NUMMER = 1")); }));
    EXPECT_TRUE(dialogs.questions().empty());
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Mijn naam")});
}

// Two workstations make the same write by themselves at the same moment (a
// start-up that fills in what is missing): the other's commits while this
// one's statement already has its transaction. As an ordinary statement this
// one is refused, told as another workstation's change; as the program's own
// write it goes on without a word and finds nothing left to write. Inside a
// transaction of the caller it is refused still: that transaction's snapshot
// cannot see the other's write, and its work is not run again.
TEST_F(TransactionsTest, TheProgramsOwnWriteMeetingTheSameWriteOfAnotherGoesOnWithoutAWord)
{
    testsupport::AndereVerbinding ander(fixture.db().databaseName());
    auto &dialogs = testsupport::ScriptedDialogs::install();
    const QString zelfde = QStringLiteral("update KOPERS set NAAM = 'Zelfde' where NUMMER = 1 and NAAM is distinct from 'Zelfde'");
    struct Geval {
        const char *naam;
        bool eigenWijziging;
        bool inTransactie;
        bool zonderWoord;
    };
    for (const Geval &geval : {Geval{"an ordinary statement", false, false, false}, Geval{"the program's own write", true, false, true},
                               Geval{"the program's own write inside a transaction", true, true, false}}) {
        SCOPED_TRACE(geval.naam);
        fixture.exec(QStringLiteral("update KOPERS set NAAM = 'Anemoon' where NUMMER = 1"));
        dialogs.clear();
        int geschreven = -1;
        const bool gelukt = voerBewaaktUit([&] {
            std::optional<TransactionScope> transactie;
            if (geval.inTransactie)
                transactie.emplace(fixture.name());
            SqlOpdracht opdracht(fixture.db(), zelfde);
            ander.Schrijf(zelfde);
            geschreven = geval.eigenWijziging ? opdracht.voerUitEigenWijziging() : opdracht.voerUit();
            if (transactie)
                Vastleggen(*transactie);
        });
        EXPECT_EQ(gelukt, geval.zonderWoord);
        if (geval.zonderWoord) {
            EXPECT_TRUE(dialogs.questions().empty()) << dialogs.texts().join(u'\n').toStdString();
            EXPECT_EQ(geschreven, 0);
        } else {
            // In the grower's words, never the engine's English.
            EXPECT_EQ(dialogs.texts(), QStringList{GelijktijdigGewijzigd::melding()});
        }
        EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
        EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Zelfde")});
    }
}

// Two workstations print or send the same thing at the same moment: the one
// that comes second meets an update conflict, on whichever road its write
// takes. The grower reads one Dutch text that says another workstation was
// busy and what to do, never the engine's English; nothing of the write stays.
TEST_F(TransactionsTest, AnUpdateConflictIsToldInDutchOnEveryRoad)
{
    testsupport::AndereVerbinding ander(fixture.db().databaseName());
    auto &dialogs = testsupport::ScriptedDialogs::install();
    // The dataset asks what to do with a row written elsewhere: not now.
    testsupport::ScriptedDialogs vragen;
    vragen.answerCancel();
    kopers.setAnswerer(vragen);
    struct Weg {
        const char *naam;
        // Writes row 1 inside `transactie`, after the other workstation wrote
        // it; what the grower is shown of the refusal.
        std::function<QString(TransactionScope &)> schrijf;
    };
    const Weg wegen[] = {
        {"a statement under the action's guard",
         [&](TransactionScope &transactie) {
             voerBewaaktUit([&] {
                 leesWaarde(fixture.db(), QStringLiteral("select NAAM from KOPERS where NUMMER = 1"));
                 ander.Schrijf(QStringLiteral("update KOPERS set NAAM = 'Ander' where NUMMER = 1"));
                 voerUit(fixture.db(), QStringLiteral("update KOPERS set NAAM = 'Ik' where NUMMER = 1"));
                 Vastleggen(transactie);
             });
             return dialogs.texts().join(u'\n');
         }},
        {"a dataset's save",
         [&](TransactionScope &) {
             kopers.close();
             kopers.open();
             ander.Schrijf(QStringLiteral("update KOPERS set NAAM = 'Ander' where NUMMER = 1"));
             hernoemEersteKoper(QStringLiteral("Ik"));
             EXPECT_ANY_THROW(kopers.applyUpdates(0));
             kopers.cancelUpdates();
             return kopers.lastApplyError();
         }},
    };
    for (const Weg &weg : wegen) {
        SCOPED_TRACE(weg.naam);
        fixture.exec(QStringLiteral("update KOPERS set NAAM = 'Bloemen BV' where NUMMER = 1"));
        dialogs.clear();
        QString getoond;
        {
            TransactionScope transactie(fixture.name());
            getoond = weg.schrijf(transactie);
        }
        EXPECT_EQ(getoond, GelijktijdigGewijzigd::melding());
        EXPECT_FALSE(getoond.contains(QLatin1String("update"), Qt::CaseInsensitive)) << getoond.toStdString();
        EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
        EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Ander")});
    }
}

// A connection the engine dropped (as a server restart does) is made again
// by the next statement: outside a transaction nothing had run, so the
// statement runs on the new connection without a word. Inside a transaction
// the work went with the connection: the grower is told once, in Dutch, that
// it was not stored, and the next action works.
TEST_F(TransactionsTest, ALostConnectionIsMadeAgainByTheNextAction)
{
    testsupport::AndereVerbinding ander(fixture.db().databaseName());
    auto &dialogs = testsupport::ScriptedDialogs::install();
    const auto eigenVerbinding = [&] {
        return leesWaarde(fixture.db(), QStringLiteral("select MON$ATTACHMENT_ID from MON$ATTACHMENTS where MON$ATTACHMENT_ID = CURRENT_CONNECTION")).toString();
    };

    ander.Verbreek(eigenVerbinding());
    EXPECT_TRUE(voerBewaaktUit([&] { voerUit(fixture.db(), QStringLiteral("update KOPERS set NAAM = 'Na herstel' where NUMMER = 1")); }));
    EXPECT_TRUE(dialogs.questions().empty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Na herstel")});

    // A dataset that reads next finds the connection dropped just the same.
    ander.Verbreek(eigenVerbinding());
    EXPECT_NO_THROW(kopers.refresh());
    EXPECT_EQ(kopers.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Na herstel"));

    EXPECT_FALSE(voerBewaaktUit([&] {
        TransactionScope transactie(fixture.name());
        voerUit(fixture.db(), QStringLiteral("update KOPERS set NAAM = 'Verloren' where NUMMER = 1"));
        ander.Verbreek(eigenVerbinding());
        voerUit(fixture.db(), QStringLiteral("update KOPERS set ZICHTBAAR = 'N' where NUMMER = 1"));
        Vastleggen(transactie);
    }));
    const QStringList gezegd = dialogs.texts();
    ASSERT_EQ(gezegd.size(), 1) << gezegd.join(u'\n').toStdString();
    EXPECT_TRUE(gezegd.first().startsWith(QStringLiteral("De verbinding met de database was verbroken en is weer hersteld. Wat u net deed is niet bewaard")))
        << gezegd.first().toStdString();
    EXPECT_FALSE(gezegd.first().contains(QLatin1String("update"), Qt::CaseInsensitive));
    EXPECT_FALSE(Transactions::inTransaction(fixture.name()));
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Na herstel")});

    dialogs.clear();
    hernoemEersteKoper(QStringLiteral("Daarna"));
    EXPECT_EQ(kopers.applyUpdates(0), 0) << kopers.lastApplyError().toStdString();
    EXPECT_EQ(eersteNaam(), QStringList{QStringLiteral("Daarna")});
    EXPECT_TRUE(dialogs.questions().empty());
}

// A visit's reads share one read-only transaction; whatever road a write
// takes, it ends that transaction first and is stored and committed as
// without it, and a read prepared inside it reads on afterwards.
namespace {

struct LeesSchrijfGeval {
    const char *naam;
    // Writes `naam` as buyer 1's name on connection `verbinding` (dataset `kopers` on it).
    std::function<void(Dataset &kopers, const QString &verbinding, const QString &naam)> schrijf;
};

class EindVanDeLeestransactie : public TransactionsTest, public ::testing::WithParamInterface<LeesSchrijfGeval> {};

} // namespace

TEST_P(EindVanDeLeestransactie, AWriteEndsTheReadOnlyTransactionAndIsCommitted)
{
    fixture.exec(QStringLiteral("create procedure P_HERNOEM (N varchar(40)) as begin update KOPERS set NAAM = :N where NUMMER = 1; end"));
    const QString verbinding = fixture.name();
    const QSqlDatabase db = QSqlDatabase::database(verbinding);
    Leestransactie bezoek(verbinding);
    bezoek.begin();
    const quint64 lezer = Transactions::leesId(verbinding);
    ASSERT_NE(lezer, 0u);
    EXPECT_FALSE(Transactions::inTransaction(verbinding));
    // Reads stay in it.
    SqlOpdracht naam(db, QStringLiteral("select NAAM from KOPERS where NUMMER = ?"));
    EXPECT_EQ(naam.eersteWaarde({1}).toString(), QStringLiteral("Bloemen BV"));
    kopers.refresh();
    EXPECT_EQ(Transactions::leesId(verbinding), lezer);

    GetParam().schrijf(kopers, verbinding, QStringLiteral("Tulpen BV"));

    EXPECT_EQ(Transactions::leesId(verbinding), 0u);
    EXPECT_FALSE(Transactions::inTransaction(verbinding));
    EXPECT_EQ(naam.eersteWaarde({1}).toString(), QStringLiteral("Tulpen BV"));
    // Committed: another attachment reads it.
    {
        QSqlDatabase ander = QSqlDatabase::cloneDatabase(db, QStringLiteral("ander"));
        ASSERT_TRUE(ander.open()) << ander.lastError().text().toStdString();
        QSqlQuery q(ander);
        ASSERT_TRUE(q.exec(QStringLiteral("select NAAM from KOPERS where NUMMER = 1")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Tulpen BV"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ander"));
    // Ending the visit's scope later touches the transactions that followed nothing.
    bezoek.end();
    voerUit(db, QStringLiteral("update KOPERS set NAAM = 'Rozen BV' where NUMMER = 2"));
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 2")), QStringList{QStringLiteral("Rozen BV")});
}

INSTANTIATE_TEST_SUITE_P(
    Wegen, EindVanDeLeestransactie,
    ::testing::Values(
        LeesSchrijfGeval{"TransactionScope",
                         [](Dataset &, const QString &verbinding, const QString &naam) {
                             TransactionScope transactie(verbinding);
                             voerUit(QSqlDatabase::database(verbinding), QStringLiteral("update KOPERS set NAAM = ? where NUMMER = 1"), {naam});
                             Vastleggen(transactie);
                         }},
        LeesSchrijfGeval{"opdracht buiten een transactie",
                         [](Dataset &, const QString &verbinding, const QString &naam) {
                             voerUit(QSqlDatabase::database(verbinding), QStringLiteral("update KOPERS set NAAM = ? where NUMMER = 1"), {naam});
                         }},
        LeesSchrijfGeval{"opdracht achter commentaar",
                         [](Dataset &, const QString &verbinding, const QString &naam) {
                             voerUit(QSqlDatabase::database(verbinding),
                                     QStringLiteral("/* select */ -- select\n update KOPERS set NAAM = ? where NUMMER = 1"), {naam});
                         }},
        LeesSchrijfGeval{"procedure",
                         [](Dataset &, const QString &verbinding, const QString &naam) {
                             voerUit(QSqlDatabase::database(verbinding), QStringLiteral("execute procedure P_HERNOEM(?)"), {naam});
                         }},
        LeesSchrijfGeval{"dataset",
                         [](Dataset &kopers, const QString &, const QString &naam) {
                             kopers.first();
                             kopers.edit();
                             kopers.fieldByName(QStringLiteral("NAAM")).setAsString(naam);
                             kopers.post();
                             EXPECT_EQ(kopers.applyUpdates(0), 0) << kopers.lastApplyError().toStdString();
                         }}),
    [](const ::testing::TestParamInfo<LeesSchrijfGeval> &info) {
        std::string naam;
        for (const char c : std::string(info.param.naam))
            if (std::isalnum(static_cast<unsigned char>(c)))
                naam += c;
        return naam;
    });
