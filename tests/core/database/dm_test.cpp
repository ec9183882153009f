/*
 * Runs the data module TDM against a Firebird test database and checks what it returns, stores,
 * logs and shows. A TestDM fixture usually supplies the opened module, its database and scripted
 * dialogs; the tests about opening build a TDM themselves. Results are often read back through the
 * fixture's own connection, which is separate from the module's and so sees just what was
 * committed. Errors travel as exceptions: a direct call shows the throw, while voerBewaaktUit
 * turns it into false plus a dialog. A LogRecorder or a scripted answer has to be in place before
 * the call it is meant to catch or answer.
 */
#include "core/database/dm.h"
#include "imagebank/storage/beeldbank.h"
#include "core/forms/frmupgrade.h"
#include "tests/support/windows/upgradezonderpauzes.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/system/logging.h"
#include "platform/system/registrystate.h"
#include "platform/actions/dialogs.h"
#include "platform/database/firebird.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testthuis.h"

#include <QScopeGuard>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace core;
using testsupport::ScriptedDialogs;

namespace {

// The upgrade window the program hands the data module.
core::UpgradeInVenster upgradevenster{platform::installedDialogs(), testsupport::kUpgradeZonderPauzes};

// Reads the first column of the first row on the given connection, outside the module. An invalid
// QVariant means no row or a failing statement alike; a NULL column gives a valid QVariant that
// holds null, so isValid() tells a missing row from an empty field.
QVariant waardeUit(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    // After exec the query stands before the first row, so next() has to succeed before value(0)
    // may be read.
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

} // namespace

TEST(TDM, NextNumberIsHighestPlusOne)
{
    testsupport::TestDM fx;
    EXPECT_EQ(fx.dm.NextNumber(QStringLiteral("KOPERS")), 1);
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values (41, 'Bloemenhandel De Roos')"));
    // One row numbered 41 gives 42, not 2: the number comes from the highest NUMMER and not from
    // the row count. On the empty table above the result was 1.
    EXPECT_EQ(fx.dm.NextNumber(QStringLiteral("KOPERS")), 42);
}

TEST(TDM, InterchangeCounterRunsToNineThousandNineHundredNinetyNineThenWraps)
{
    const QString sleutel = QStringLiteral("Software\\Tulvermark\\");
    testsupport::TestDM fx;
    // Nothing stored yet: the counter starts at 1 and stores every value it gives.
    EXPECT_EQ(fx.dm.Get_VolgendeTeller(), 1);
    EXPECT_EQ(fx.dm.Get_VolgendeTeller(), 2);
    // The fallback 0 lies outside the counter's range of 1 to 9999, so a value that was not stored
    // cannot pass for a stored one.
    EXPECT_EQ(platform::RegistryState::readInteger(sleutel, QStringLiteral("Teller"), 0), 2);

    // At the edge: 9999 is the last value, then it starts again at 1.
    platform::RegistryState::writeInteger(sleutel, QStringLiteral("Teller"), 9998);
    // A fresh module is made after the registry value is changed, so the check does not depend on
    // how fx.dm treats a change made behind its back. It is not opened on a database: the counter
    // works without one.
    TDM rand{platform::dialogs()};
    EXPECT_EQ(rand.Get_VolgendeTeller(), 9999);
    EXPECT_EQ(platform::RegistryState::readInteger(sleutel, QStringLiteral("Teller"), 0), 9999);
    // From 9999 the next value is 1, not 0 or 10000, and the line below checks that the wrapped
    // value is stored as well.
    EXPECT_EQ(rand.Get_VolgendeTeller(), 1);
    EXPECT_EQ(platform::RegistryState::readInteger(sleutel, QStringLiteral("Teller"), 0), 1);

    // A new run goes on from the stored value.
    platform::RegistryState::writeInteger(sleutel, QStringLiteral("Teller"), 500);
    TDM nieuw{platform::dialogs()};
    EXPECT_EQ(nieuw.Get_VolgendeTeller(), 501);
    EXPECT_EQ(platform::RegistryState::readInteger(sleutel, QStringLiteral("Teller"), 0), 501);
}

// Two kinds of "nothing" have to give the same neutral result: a query without rows, and a row
// whose column is NULL. The result is 0, 0.0, an empty text or an invalid date, depending on the
// routine.
TEST(TDM, ValueRoutinesOnNoRowAndNull)
{
    testsupport::TestDM fx;
    const QString geenRij = QStringLiteral("select NAAM from KOPERS where NUMMER = -1");
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select NUMMER from KOPERS where NUMMER = -1")), 0);
    // QString() equals any empty string in Qt, so this does not tell a null string from an empty
    // one.
    EXPECT_EQ(fx.dm.Get_StrValue(geenRij), QString());
    // rdb$database is Firebird's system table with exactly one row, so this select yields a row
    // holding NULL, unlike the selects on NUMMER = -1, which yield no row.
    EXPECT_EQ(fx.dm.Get_FloatValue(QStringLiteral("select cast(null as double precision) from rdb$database")), 0.0);
    EXPECT_FALSE(fx.dm.Get_DateValue(QStringLiteral("select cast(null as date) from rdb$database")).isValid());
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select cast(null as integer) from rdb$database")), 0);
    // A text that reads as a number is converted: '17' gives 17. The next test has the
    // counterpart, 'abc', which throws.
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select '17' from rdb$database")), 17);
    EXPECT_EQ(fx.dm.Get_DateValue(QStringLiteral("select cast('2026-12-14' as date) from rdb$database")).date(), QDate(2026, 12, 14));
    EXPECT_DOUBLE_EQ(fx.dm.Get_FloatValue(QStringLiteral("select 12.5 from rdb$database")), 12.5);
}

TEST(TDM, ValueRoutineErrorsReachTheCaller)
{
    testsupport::TestDM fx;
    // A value that cannot be converted must not come back as 0, because the caller could not tell
    // it from NULL or a missing row.
    EXPECT_THROW(fx.dm.Get_IntValue(QStringLiteral("select 'abc' from rdb$database")), DatabaseError);
    EXPECT_THROW(fx.dm.Get_StrValue(QStringLiteral("select x from no_such_table")), DatabaseError);
}

TEST(TDM, FailingStatementThrowsTheReasonAndIsLogged)
{
    testsupport::TestDM fx;
    // Recording starts before the failing statement, since the log is searched for it afterwards.
    platform::LogRecorder log;
    const QString fout = QStringLiteral("update NO_SUCH_TABLE set A = 1");
    QString reden;
    try {
        fx.dm.ExecSQL(fout);
        // Reached when ExecSQL returns normally; without it a missing exception would leave reden
        // empty and give a less clear failure.
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &e) {
        reden = e.reden();
    }
    EXPECT_TRUE(reden.contains(QStringLiteral("NO_SUCH_TABLE"))) << reden.toStdString();
    // ExecSQL itself shows nothing. The dialog checked further on comes from the guard around the
    // call.
    EXPECT_TRUE(fx.dialogs.questions().empty());
    // The statement and the database's reason are logged as an error.
    bool gelogd = false;
    // Level, channel, statement and reason have to meet in one entry; parts spread over several
    // entries do not count.
    for (const platform::LogEntry &e : log.entries())
        gelogd |= e.level == platform::LogLevel::Error && e.channel == platform::LogChannel::Sql && e.text.contains(fout)
                  && e.text.contains(reden);
    EXPECT_TRUE(gelogd);
    // Through the action guard the grower reads the reason.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { fx.dm.ExecSQL(fout); }));
    // Asserted, not expected: back() on an empty list is undefined, so the test has to stop here.
    ASSERT_FALSE(fx.dialogs.questions().empty());
    EXPECT_TRUE(fx.dialogs.questions().back().text.contains(reden)) << fx.dialogs.questions().back().text.toStdString();

    // The next statement runs as usual, and values are bound.
    EXPECT_EQ(fx.dm.ExecSQL(QStringLiteral("update ALGINST set SCHONELEI = ?"), {QStringLiteral("J")}), 1);
    const QString telJ = QStringLiteral("select count(*) from ALGINST where SCHONELEI = ?");
    EXPECT_EQ(fx.dm.Get_IntValue(telJ, {QStringLiteral("J")}), 1);
    // A text longer than the one-letter column is refused by the database as
    // the row is fetched; compared as a text of its own length it matches nothing.
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from ALGINST where SCHONELEI = cast(? as varchar(20))"),
                                 {QStringLiteral("X' or '1' = '1")}),
              0);
}

// A connection that was closed and cannot be opened again stops the action
// with one plain message, before the statement is tried on it.
TEST(TDM, AConnectionThatCannotBeReopenedStopsTheActionOnce)
{
    testsupport::TestDM fx;
    // QSqlDatabase is a handle to a shared connection, so closing it and changing its name below
    // also acts on the connection the module uses.
    QSqlDatabase db = fx.dm.sqlConn();
    const QString pad = db.databaseName();
    fx.dm.SluitAlleDatasets();
    db.close();
    // The name now points at a file that does not exist, so an attempt to reopen the connection
    // has to fail.
    db.setDatabaseName(pad + QStringLiteral(".weg"));
    // Declared after fx, so it runs before fx is destroyed, also when a check ends the test early.
    // It puts the name back and reopens the connection; nullopt from openConnection means it
    // succeeded.
    const auto terug = qScopeGuard([&] {
        db.setDatabaseName(pad);
        EXPECT_EQ(platform::openConnection(db), std::nullopt);
    });

    platform::LogRecorder log;
    const QString telling = QStringLiteral("select count(*) from KOPERS");
    EXPECT_FALSE(platform::voerBewaaktUit([&] { fx.dm.Get_IntValue(telling); }));
    EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Message), QStringList{QStringLiteral("sqlConn niet verbonden !?")});
    // The text check above looks at one kind of dialog; this one counts them all, so a second
    // dialog of another kind would show up.
    EXPECT_EQ(fx.dialogs.questions().size(), 1u);
    EXPECT_FALSE(db.isOpen());
    // Had the statement been tried on the closed connection, its text would stand in an error
    // entry, as with the failing statement tested earlier.
    bool statementMislukt = false;
    for (const platform::LogEntry &e : log.entries())
        statementMislukt |= e.level == platform::LogLevel::Error && e.text.contains(telling);
    EXPECT_FALSE(statementMislukt);

    // Cleared so that the message expected below can only come from NextNumber, which has to stop
    // in the same way as Get_IntValue.
    fx.dialogs.clear();
    EXPECT_FALSE(platform::voerBewaaktUit([&] { fx.dm.NextNumber(QStringLiteral("KOPERS")); }));
    EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("sqlConn niet verbonden !?")});
}

// A transaction started by hand holds every statement until it is committed,
// also across an action the guard aborts meanwhile; a second start or a
// commit without a transaction changes nothing.
TEST(TDM, StartTransactieHoldsStatementsUntilCommitTransactie)
{
    testsupport::TestDM fx;
    platform::registerConnection(fx.dm.verbinding());
    // Declared after fx, so the connection is unregistered while fx.dm still exists.
    const auto afmelden = qScopeGuard([&fx] { platform::unregisterConnection(fx.dm.verbinding()); });
    // Reads through the fixture's own connection, so a row the module has not committed yet stays
    // out of sight.
    const auto kweker = [&] { return testsupport::kolom(fx.db.connection(), QStringLiteral("select KWEKER from NAW where NUMMER = 7")); };
    fx.dm.CommitTransactie();
    fx.dm.StartTransactie();
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER) values (7, 77)"));
    fx.dm.StartTransactie();
    EXPECT_FALSE(platform::voerBewaaktUit([&] { fx.dm.ExecSQL(QStringLiteral("update NO_SUCH_TABLE set A = 1")); }));
    // Still empty, so neither the second StartTransactie nor the aborted action has committed the
    // insert. The value 77 after the commit shows that they did not roll it back either.
    EXPECT_TRUE(kweker().isEmpty());
    fx.dm.CommitTransactie();
    EXPECT_EQ(kweker(), QStringList{QStringLiteral("77")});
    fx.dm.CommitTransactie();
}

TEST(TDM, OpenIntoGivesEachTargetItsOwnRowsAndThrowsTheReason)
{
    testsupport::TestDM fx;
    platform::Dataset doel;
    platform::Dataset binnen;
    fx.dm.OpenInto(QStringLiteral("select NUMMER, OMSCHRIJVING from BEELDBANK_ACCOUNTS order by NUMMER"), &doel);
    // A second read while the first target is walked leaves its rows alone.
    fx.dm.OpenInto(QStringLiteral("select VERSIENUMM from ALGINST"), &binnen);
    ASSERT_TRUE(doel.active());
    EXPECT_EQ(doel.recordCount(), 2);
    doel.last();
    // Moving to the last row after the second OpenInto shows that doel still holds both of its own
    // rows and can be walked.
    EXPECT_EQ(doel.fieldByName(QStringLiteral("OMSCHRIJVING")).asString(), QStringLiteral("Plantion"));
    EXPECT_EQ(binnen.fieldByName(QStringLiteral("VERSIENUMM")).asString(), QString::number(TULVERMARK_BUILD));

    platform::LogRecorder log;
    try {
        fx.dm.OpenInto(QStringLiteral("select nothing from nowhere"), &binnen);
        FAIL() << "a failing SELECT must reach the caller";
    } catch (const std::exception &fout) {
        // Compared without regard to case because Firebird turns unquoted names into capitals, so
        // the table written as nowhere may be reported as NOWHERE.
        EXPECT_TRUE(QString::fromUtf8(fout.what()).contains(QStringLiteral("NOWHERE"), Qt::CaseInsensitive)) << fout.what();
        // The log has to hold the exception's text as a complete entry, not merely as part of a
        // longer one.
        EXPECT_TRUE(log.texts(platform::LogChannel::Sql).contains(QString::fromUtf8(fout.what())));
    }
}

TEST(TDM, EmptyTableAsksFirst)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into KWALITEITSKODE (NUMMER, KODE) values (1, 'A1')"));
    // The answer is set before the call, because EmptyTable asks its question while it runs. After
    // "no" the row has to be there still, which gives the count of 1 below.
    fx.dialogs.answerNo();
    fx.dm.EmptyTable(fx.dialogs, fx.dm.cdsKwaliteitskode);
    EXPECT_EQ(fx.dialogs.texts().value(0),
              QStringLiteral("Tabel Kwaliteitskode leegmaken? (Alle gegevens worden definitief verwijderd (!)) "));
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from KWALITEITSKODE")), 1);
    fx.dialogs.answerYes();
    fx.dm.EmptyTable(fx.dialogs, fx.dm.cdsKwaliteitskode);
    EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from KWALITEITSKODE")), 0);
}

TEST(TDM, WriteBackErrorNamesTheDatasetAndRestoresTheRow)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, ZICHTBAAR) values (1, 'Jansen', 'J')"));
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, ZICHTBAAR) values (2, 'Pietersen', 'J')"));
    // The buyers were inserted with SQL, outside the dataset, so it has to be refreshed before
    // locate can find them.
    fx.dm.DatasetVerversen(fx.dm.cdsKopers);
    platform::Dataset *kopers = fx.dm.cdsKopers;
    ASSERT_TRUE(kopers->locate(QStringLiteral("NUMMER"), 1));
    kopers->edit();
    kopers->fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Jansen & Zn"));
    kopers->fieldByName(QStringLiteral("NUMMER")).setAsInteger(2); // the key of another buyer
    // The post starts the write-back. NUMMER 2 is taken by Pietersen, so the database refuses the
    // whole change, the valid new name included.
    kopers->post();
    EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning).value(0),
              QStringLiteral("Fout bij het bewaren. Controleer de data en probeer het nogmaals... cdsKopers"));
    // The reason comes along as the detail, in the grower's words: the
    // record already exists.
    ASSERT_FALSE(fx.dialogs.questions().empty());
    EXPECT_TRUE(fx.dialogs.questions().front().detail.startsWith(QStringLiteral("Er bestaat al een record met NUMMER 2. Er is niets bewaard")))
        << fx.dialogs.questions().front().detail.toStdString();
    // Finding number 1 again shows that the dataset dropped the refused key; the checks below
    // confirm the old name both in the dataset and in the database.
    ASSERT_TRUE(kopers->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(kopers->fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Jansen"));
    EXPECT_EQ(waardeUit(fx.db.connection(), QStringLiteral("select NAAM from KOPERS where NUMMER = 1")).toString(), QStringLiteral("Jansen"));
}

TEST(TDM, EditedRowsAreWrittenBackAfterPost)
{
    testsupport::TestDM fx;
    platform::Dataset *kopers = fx.dm.cdsKopers;
    kopers->insert();
    // The table is empty, so NextNumber gives 1, the number the selects below look for.
    kopers->fieldByName(QStringLiteral("NUMMER")).setAsInteger(fx.dm.NextNumber(QStringLiteral("KOPERS")));
    kopers->fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Kwekerij Hoëk"));
    kopers->fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("J"));
    kopers->post();
    EXPECT_EQ(waardeUit(fx.db.connection(), QStringLiteral("select NAAM from KOPERS where NUMMER = 1")).toString(), QStringLiteral("Kwekerij Hoëk"));
    kopers->del();
    // Here an invalid value means the row is gone: the same select found it two lines earlier, so
    // a failing statement is ruled out.
    EXPECT_FALSE(waardeUit(fx.db.connection(), QStringLiteral("select NAAM from KOPERS where NUMMER = 1")).isValid());
}

TEST(TDM, SettingsRowDefaultsAfterPost)
{
    testsupport::TestDM fx;
    platform::Dataset *alg = fx.dm.cdsAlginst;
    alg->edit();
    // The values set here are ones the module has to correct on post: a blank DC becomes S,
    // ONBEPAALD in EM_ID_HAAL becomes the address in EM_ID, and NAW_PRINTE goes from N to J while
    // FH_A4 is J.
    alg->fieldByName(QStringLiteral("DC")).setAsString(QStringLiteral("  "));
    alg->fieldByName(QStringLiteral("EM_ID")).setAsString(QStringLiteral("kweker@example.nl"));
    alg->fieldByName(QStringLiteral("EM_ID_HAAL")).setAsString(QStringLiteral("ONBEPAALD"));
    alg->fieldByName(QStringLiteral("FH_A4")).setAsString(QStringLiteral("J"));
    alg->fieldByName(QStringLiteral("NAW_PRINTE")).setAsString(QStringLiteral("N"));
    alg->fieldByName(QStringLiteral("VES_EEL")).clear(); // as in a settings row from before the site flags
    alg->post();

    const QSqlDatabase db = fx.db.connection();
    // Reads a stored column as text, so numbers such as the ports are compared as text too.
    // Trimming removes the spaces a fixed-length column may add.
    const auto opgeslagen = [&](const char *kolom) {
        return waardeUit(db, QStringLiteral("select %1 from ALGINST").arg(QString::fromLatin1(kolom))).toString().trimmed();
    };
    EXPECT_EQ(opgeslagen("DC"), QStringLiteral("S"));
    EXPECT_EQ(opgeslagen("EM_ID_HAAL"), QStringLiteral("kweker@example.nl"));
    EXPECT_EQ(opgeslagen("NAW_PRINTE"), QStringLiteral("J"));
    EXPECT_EQ(opgeslagen("SCHONELEI"), QStringLiteral("J"));
    EXPECT_EQ(opgeslagen("VES_EEL"), QStringLiteral("J"));
    EXPECT_EQ(opgeslagen("VES_NW"), QStringLiteral("N")); // a new database uses no site until one is ticked
    EXPECT_EQ(opgeslagen("BB_LEN_SK"), QStringLiteral("2"));
    EXPECT_EQ(opgeslagen("BVH_LEN_SK"), QStringLiteral("2"));
    EXPECT_EQ(opgeslagen("SNMTP_PORT"), QStringLiteral("25"));
    // The subjects that "Default" of each auction fills; the first note's mail never goes out without one.
    for (const char *onderwerp : {"EM_SUBJECT", "EM_SUB2", "EM_PLANTION_SUBJECT", "EM_AI2_SUBJECT"})
        EXPECT_EQ(opgeslagen(onderwerp), QStringLiteral("FLOWAV;QUB")) << onderwerp;
    EXPECT_EQ(opgeslagen("POP3_PORT"), QStringLiteral("110"));
    EXPECT_TRUE(fx.dialogs.questions().empty());
}

TEST(TDM, InvalidDeliveryTimeIsReportedAndKept)
{
    testsupport::TestDM fx;
    platform::Dataset *alg = fx.dm.cdsAlginst;
    alg->edit();
    alg->fieldByName(QStringLiteral("LEVERTIJD_FH")).setAsString(QStringLiteral("17:00"));
    EXPECT_TRUE(fx.dialogs.questions().empty());
    alg->fieldByName(QStringLiteral("LEVERTIJD_FH")).setAsString(QStringLiteral("25:99"));
    // The message comes on setting the field, before any post. The refused text stays in the field
    // so that it can be corrected.
    EXPECT_EQ(fx.dialogs.texts().value(0), QStringLiteral("Ongeldige tijd. Voer in hh:mm (bv 17:00) "));
    EXPECT_EQ(alg->fieldByName(QStringLiteral("LEVERTIJD_FH")).asString(), QStringLiteral("25:99"));
    // Cancelled so that the invalid time is not written back.
    alg->cancel();
}

TEST(TDM, FhLayoutOnlyZeroOrNinetyNine)
{
    for (const auto &[opgeslagen, verwacht] : {std::pair{5, 0}, std::pair{99, 99}, std::pair{0, 0}}) {
        testsupport::TestDatabase db;
        // The value has to be stored before the module below opens the database, because the
        // correction is expected as a result of opening. A stored 5 then reads 0, while 99 and 0
        // stay as they are.
        QSqlQuery(db.connection()).exec(QStringLiteral("update ALGINST set FH_LAYOUT = %1").arg(opgeslagen));
        testsupport::TestDM fx(db);
        EXPECT_EQ(fx.dm.cdsAlginst->fieldByName(QStringLiteral("FH_LAYOUT")).asInteger(), verwacht) << opgeslagen;
        // Read from the database itself: the correction has to be stored, not just shown in the
        // dataset.
        EXPECT_EQ(waardeUit(db.connection(), QStringLiteral("select FH_LAYOUT from ALGINST")).toInt(), verwacht);
    }
}

// Every transaction costs the engine two forced page writes (its start and
// its end): opening reads its checks and its data in a few transactions, not
// one per check or dataset. Counted by the transaction numbers another
// attachment sees before and after a second module opens the database.
TEST(TDM, OpeningReadsInAFewTransactions)
{
    testsupport::TestDM fx;
    QSqlDatabase ander = fx.db.connection();
    // Each call runs in a transaction of its own and so raises the number by one itself.
    const auto transactienummer = [&] { return waardeUit(ander, QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE")).toLongLong(); };
    TDM tweede{fx.dialogs};
    imagebank::Beeldbank beeldbank{tweede};

    const qint64 voor = transactienummer();
    tweede.DataModuleCreate(testsupport::DatabaseNaamVoor(fx.db.path()), upgradevenster, fx.dialogs);
    // The minus one leaves out the transaction of this second reading. With 100 before and 104
    // now, opening used 101, 102 and 103: 104 - 100 - 1 = 3.
    const qint64 gestart = transactienummer() - voor - 1;

    EXPECT_TRUE(fx.dialogs.questions().empty()) << fx.dialogs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tweede.cdsBriefnummers->active());
    EXPECT_FALSE(tweede.cdsProdukt->commandText().contains(QStringLiteral("FOTOCODES")));
    // A result of 0 would mean that the count misses the module's transactions, and the upper
    // limit would then prove nothing.
    EXPECT_GE(gestart, 1);
    EXPECT_LE(gestart, 3);
}

TEST(TDM, DatabaseThatCannotBeOpenedStopsWithTheMessage)
{
    testsupport::ensureFirebirdRoot();
    auto &dialogs = ScriptedDialogs::install();
    TDM dm{dialogs};
    imagebank::Beeldbank beeldbank{dm};
    EXPECT_FALSE(platform::voerBewaaktUit([&] { dm.DataModuleCreate(QStringLiteral("/no/such/folder/QXData.fdb"), upgradevenster, dialogs); }));
    // A missing file is said to be missing (the other reasons: databaseopenen_test).
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Warning).value(0).startsWith(
        QStringLiteral("Kan de database niet openen. database=/no/such/folder/QXData.fdb\nHet databasebestand bestaat niet.")))
        << dialogs.texts().value(0).toStdString();
    EXPECT_FALSE(platform::voerBewaaktUit([&] { dm.DataModuleCreate(QString(), upgradevenster, dialogs); }));
}

// Start-up shows nothing itself when the database cannot be opened: the stop
// carries the warning to whoever runs the start (start-up shows it once).
TEST(TDM, DatabaseOpeningProblemStopsWithItsWarning)
{
    testsupport::ensureFirebirdRoot();
    auto &programmabreed = ScriptedDialogs::install();
    // A second set of dialogs next to the program-wide one, so that a message shown through either
    // of them is noticed.
    ScriptedDialogs doorgegeven;
    TDM dm{programmabreed};
    imagebank::Beeldbank beeldbank{dm};
    // Caught here without the guard, which would turn the stop into a dialog and hide its kind and
    // text.
    try {
        dm.DataModuleCreate(QStringLiteral("/no/such/folder/QXData.fdb"), upgradevenster, doorgegeven);
        ADD_FAILURE() << "the missing database opened";
    } catch (const platform::ActieGestopt &gestopt) {
        EXPECT_EQ(gestopt.soort(), platform::ActieGestopt::Soort::Waarschuwing);
        EXPECT_TRUE(gestopt.melding().startsWith(
            QStringLiteral("Kan de database niet openen. database=/no/such/folder/QXData.fdb\nHet databasebestand bestaat niet.")))
            << gestopt.melding().toStdString();
    }
    EXPECT_TRUE(doorgegeven.questions().empty());
    EXPECT_TRUE(programmabreed.questions().empty());
}

TEST(TDM, PasswordIsMaskedInTheLog)
{
    testsupport::TestDatabase db;
    // Has to exist before the TestDM, because the connection parameters are logged while the
    // module opens.
    platform::LogRecorder log;
    testsupport::TestDM fx(db, QStringLiteral("geheim123"));
    const QStringList regels = log.texts(platform::LogChannel::General);
    EXPECT_TRUE(regels.contains(QStringLiteral("Param[2] = password=*****")));
    // Looks through the entries of all channels and levels, not just the General lines checked
    // above.
    for (const platform::LogEntry &e : log.entries())
        EXPECT_FALSE(e.text.contains(QStringLiteral("geheim123")));
}
