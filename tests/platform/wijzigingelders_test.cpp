// Another workstation (a second connection on the same file) changes or
// deletes a row after this dataset read it: the write-back refuses the
// grower's update or delete instead of merging it, tells him what is stored
// now, and he chooses between keeping his input on screen and reading again.
#include "platform/actions/abort.h"
#include "platform/database/transactions.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/kolomcodering.h"
#include "tests/platform/datasetfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QCoreApplication>
#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace platform;
using datasettest::DatasetDatabase;
using testsupport::ScriptedDialogs;

namespace {

// One database file, this workstation's connection (the dataset's) and
// another workstation's connection.
struct TweeWerkplekken {
    TweeWerkplekken()
    {
        fixture.createKopers();
        fixture.exec(QStringLiteral("create table MEMO (NUMMER integer not null primary key, TEKST blob sub_type 1, "
                                    "GEWIJZIGD_DOOR varchar(60), GEWIJZIGD_OP timestamp)"));
        fixture.exec(QStringLiteral("insert into MEMO (NUMMER, TEKST) values (1, 'eerste tekst')"));
        QSqlDatabase tweede = QSqlDatabase::cloneDatabase(fixture.db(), anderNaam());
        EXPECT_TRUE(tweede.open());
    }
    ~TweeWerkplekken()
    {
        QSqlDatabase::database(anderNaam(), false).close();
        QSqlDatabase::removeDatabase(anderNaam());
    }
    QString anderNaam() const { return fixture.name() + QStringLiteral("-ander"); }

    // The other workstation's statement, on its own connection.
    void ander(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(anderNaam(), false));
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    // The dataset asks through `vragen`, as a data module hands its own.
    void open(Dataset &cds, const QString &tabel, testsupport::ScriptedDialogs *vragen)
    {
        if (vragen)
            cds.setAnswerer(*vragen);
        cds.setConnectionName(fixture.name());
        cds.setCommandText(QStringLiteral("select * from %1 order by NUMMER").arg(tabel));
        cds.open();
    }

    DatasetDatabase fixture;
};

// The installed dialogs stay silent: the dataset asks only through the
// answerer it was handed.
class WijzigingElders : public ::testing::Test {
protected:
    WijzigingElders() : geinstalleerd(ScriptedDialogs::install()) {}
    ~WijzigingElders() override
    {
        EXPECT_TRUE(geinstalleerd.texts().isEmpty()) << geinstalleerd.texts().join('|').toStdString();
        setDialogs(nullptr);
    }

    ScriptedDialogs &geinstalleerd;
    ScriptedDialogs eigen;
    ScriptedDialogs *dialogs = &eigen;
};

struct Geval {
    const char *naam;
    const char *tabel;
    int nummer;
    const char *kolom;
    QString anderSql;            // what the other workstation stores meanwhile
    std::optional<QVariant> eigen; // the grower's value; none: he deletes the row
    QString inDeVraag;           // what the question says of the stored row
};

// What the grower's edit or delete leaves in the dataset, for every case.
QString opScherm(Dataset &cds, const Geval &g)
{
    if (!cds.locate(QStringLiteral("NUMMER"), g.nummer))
        return QStringLiteral("<weg>");
    const Field &f = cds.fieldByName(QString::fromLatin1(g.kolom));
    return f.isNull() ? QStringLiteral("<null>") : f.asString().trimmed();
}

} // namespace

TEST_F(WijzigingElders, AnUpdateOrDeleteOverAnotherWorkstationsChangeIsRefusedAndTheGrowerChooses)
{
    const Geval gevallen[] = {
        {"tekst door beiden gewijzigd", "KOPERS", 1, "NAAM", QStringLiteral("update KOPERS set NAAM = 'Bloemen A' where NUMMER = 1"),
         QVariant(QStringLiteral("Bloemen B")), QStringLiteral("NAAM: Bloemen A (uw invoer: Bloemen B)")},
        {"leeg, door de ander gevuld", "KOPERS", 4, "NAAM", QStringLiteral("update KOPERS set NAAM = 'Ander' where NUMMER = 4"),
         QVariant(QStringLiteral("Eigen")), QStringLiteral("NAAM: Ander (uw invoer: Eigen)")},
        {"gevuld, door de ander geleegd", "KOPERS", 2, "NAAM", QStringLiteral("update KOPERS set NAAM = null where NUMMER = 2"),
         QVariant(QStringLiteral("Eigen")), QStringLiteral("NAAM: (leeg) (uw invoer: Eigen)")},
        {"bedrag leeg, door de ander gevuld", "KOPERS", 2, "BEDRAG", QStringLiteral("update KOPERS set BEDRAG = 5.5 where NUMMER = 2"),
         QVariant(6.5), QStringLiteral("BEDRAG: 5,5 (uw invoer: 6,5)")},
        {"datum leeg, door de ander gevuld", "KOPERS", 2, "DATUM", QStringLiteral("update KOPERS set DATUM = '2024-03-01' where NUMMER = 2"),
         QVariant(QDate(2024, 4, 1)), QStringLiteral("DATUM: 01-03-2024 (uw invoer: 01-04-2024)")},
        {"een ander veld, door de ander gevuld", "KOPERS", 2, "NAAM", QStringLiteral("update KOPERS set BEDRAG = 5.5 where NUMMER = 2"),
         QVariant(QStringLiteral("Eigen")), QStringLiteral("BEDRAG: 5,5 (was: (leeg))")},
        {"een ander veld, door de ander gewijzigd", "KOPERS", 1, "BEDRAG", QStringLiteral("update KOPERS set NAAM = 'Bloemen A' where NUMMER = 1"),
         QVariant(7.0), QStringLiteral("NAAM: Bloemen A (was: Bloemen BV)")},
        {"door de ander verwijderd", "KOPERS", 3, "NAAM", QStringLiteral("delete from KOPERS where NUMMER = 3"),
         QVariant(QStringLiteral("Eigen")), QStringLiteral("is intussen door een ander verwijderd")},
        {"tekstblob, met wie en wanneer", "MEMO", 1, "TEKST",
         QStringLiteral("update MEMO set TEKST = 'van de ander', GEWIJZIGD_DOOR = 'kweker B (pc-b)', GEWIJZIGD_OP = '2026-12-01 10:00:00' where NUMMER = 1"),
         QVariant(QByteArray("eigen tekst")), QStringLiteral("(door kweker B (pc-b) op 01-12-2026 10:00:00)")},
        {"verwijderen na wijziging", "KOPERS", 1, "NAAM", QStringLiteral("update KOPERS set NAAM = 'Bloemen A' where NUMMER = 1"),
         std::nullopt, QStringLiteral("NAAM: Bloemen A (was: Bloemen BV)")},
        {"verwijderen, leeg door de ander gevuld", "KOPERS", 4, "NAAM", QStringLiteral("update KOPERS set NAAM = 'Ander' where NUMMER = 4"),
         std::nullopt, QStringLiteral("NAAM: Ander (was: (leeg))")},
        {"verwijderen na verwijderen", "KOPERS", 5, "NAAM", QStringLiteral("delete from KOPERS where NUMMER = 5"),
         std::nullopt, QStringLiteral("is intussen door een ander verwijderd")},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        TweeWerkplekken w;
        const DatasetDatabase &fixture = w.fixture;
        const QString tabel = QString::fromLatin1(g.tabel);
        const QString rijSql = QStringLiteral("select * from %1 where NUMMER = %2").arg(tabel).arg(g.nummer);
        Dataset cds;
        w.open(cds, tabel, dialogs);
        w.ander(g.anderSql);
        const QStringList vanDeAnder = fixture.rows(rijSql);
        ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), g.nummer));
        if (g.eigen) {
            cds.edit();
            cds.fieldByName(QString::fromLatin1(g.kolom)).setValue(*g.eigen);
            cds.post();
        } else {
            cds.del();
        }
        const QString eigenOpScherm = opScherm(cds, g);

        // Kept on screen: nothing of the other's is lost, nothing of the grower's stored.
        dialogs->clear();
        dialogs->answerCancel();
        EXPECT_THROW(cds.applyUpdates(0), SilentAbort);
        ASSERT_EQ(dialogs->texts(ScriptedDialogs::Kind::Ask).size(), 1) << dialogs->texts().join('|').toStdString();
        const QString vraag = dialogs->texts(ScriptedDialogs::Kind::Ask).front();
        EXPECT_TRUE(vraag.startsWith(QStringLiteral("Het record %1 (NUMMER %2) is intussen door een ander").arg(tabel).arg(g.nummer)))
            << vraag.toStdString();
        EXPECT_TRUE(vraag.contains(g.inDeVraag)) << vraag.toStdString();
        EXPECT_EQ(fixture.rows(rijSql), vanDeAnder);
        EXPECT_EQ(opScherm(cds, g), eigenOpScherm);
        EXPECT_EQ(cds.changeCount(), 1);

        // A second save is refused again: reading again comes first.
        dialogs->clear();
        dialogs->answerYes();
        EXPECT_THROW(cds.applyUpdates(0), SilentAbort);
        EXPECT_EQ(dialogs->texts(ScriptedDialogs::Kind::Ask).size(), 1);
        EXPECT_EQ(fixture.rows(rijSql), vanDeAnder);

        // "Ja": the dataset shows what is stored, and the grower's change is gone.
        QCoreApplication::processEvents();
        EXPECT_EQ(cds.changeCount(), 0);
        if (vanDeAnder.isEmpty()) {
            EXPECT_FALSE(cds.locate(QStringLiteral("NUMMER"), g.nummer));
        } else {
            ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), g.nummer));
            const Field &f = cds.fieldByName(QString::fromLatin1(g.kolom));
            const QVariant opgeslagen = fixture.scalar(QStringLiteral("select %1 from %2 where NUMMER = %3")
                                                           .arg(QString::fromLatin1(g.kolom), tabel).arg(g.nummer));
            EXPECT_EQ(f.isNull(), opgeslagen.isNull());
            if (!opgeslagen.isNull()) {
                EXPECT_EQ(f.value().toString().trimmed(), opgeslagen.toString().trimmed());
            }
        }
    }
}

// A column the program itself moves (here VESTIGING, as a counter): another
// workstation's move of it refuses no save of the rest of the row, and the
// program's own move compares only what it moves.
TEST_F(WijzigingElders, ColumnsTheProgramMovesRefuseOnlyAWriteOfThemselves)
{
    const struct {
        const char *naam;
        QString anderSql;
        const char *kolom;
        QVariant eigen;
        bool geweigerd;
    } gevallen[] = {
        {"de ander telde, de kweker typt een naam", QStringLiteral("update KOPERS set VESTIGING = 9 where NUMMER = 1"), "NAAM",
         QStringLiteral("Eigen"), false},
        {"de ander typte een naam, het programma telt", QStringLiteral("update KOPERS set NAAM = 'Ander' where NUMMER = 1"), "VESTIGING",
         8, false},
        {"beiden tellen", QStringLiteral("update KOPERS set VESTIGING = 9 where NUMMER = 1"), "VESTIGING", 9, true},
        {"de ander typte een bedrag, de kweker een naam", QStringLiteral("update KOPERS set BEDRAG = 1.5 where NUMMER = 1"), "NAAM",
         QStringLiteral("Eigen"), true},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        TweeWerkplekken w;
        Dataset cds;
        cds.setProgramMovedFields({QStringLiteral("VESTIGING")});
        w.open(cds, QStringLiteral("KOPERS"), dialogs);
        w.ander(g.anderSql);
        const QStringList vanDeAnder = w.fixture.rows(QStringLiteral("select * from KOPERS where NUMMER = 1"));
        ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 1));
        cds.edit();
        cds.fieldByName(QString::fromLatin1(g.kolom)).setValue(g.eigen);
        cds.post();
        dialogs->clear();
        dialogs->answerCancel();
        if (g.geweigerd) {
            EXPECT_THROW(cds.applyUpdates(0), SilentAbort);
            EXPECT_EQ(dialogs->texts(ScriptedDialogs::Kind::Ask).size(), 1) << dialogs->texts().join('|').toStdString();
            EXPECT_EQ(w.fixture.rows(QStringLiteral("select * from KOPERS where NUMMER = 1")), vanDeAnder);
        } else {
            EXPECT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
            EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('|').toStdString();
            EXPECT_EQ(w.fixture.scalar(QStringLiteral("select %1 from KOPERS where NUMMER = 1").arg(QString::fromLatin1(g.kolom))).toString(),
                      g.eigen.toString());
        }
    }
}

// What nobody else touched is written: a row read with a null that is still
// null, and a row written twice inside one transaction of the caller.
TEST_F(WijzigingElders, RowsNobodyElseChangedAreWrittenAlsoTwiceInOneTransaction)
{
    TweeWerkplekken w;
    const DatasetDatabase &fixture = w.fixture;
    Dataset cds;
    w.open(cds, QStringLiteral("KOPERS"), dialogs);
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 4));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Eerst"));
    cds.post();
    ASSERT_TRUE(Transactions::begin(fixture.name()));
    EXPECT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Daarna"));
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 0) << cds.lastApplyError().toStdString();
    ASSERT_TRUE(Transactions::commit(fixture.name()));
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 4")), QStringList{QStringLiteral("Daarna")});
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('|').toStdString();
}

// Inside a caller's transaction the action stops with the message, so that
// the caller's own writes roll back before the grower reads it; his input stays.
TEST_F(WijzigingElders, InsideACallersTransactionTheActionStopsAndTheInputStays)
{
    TweeWerkplekken w;
    const DatasetDatabase &fixture = w.fixture;
    Dataset cds;
    w.open(cds, QStringLiteral("KOPERS"), dialogs);
    w.ander(QStringLiteral("update KOPERS set NAAM = 'Bloemen A' where NUMMER = 1"));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 1));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Bloemen B"));
    cds.post();
    ASSERT_TRUE(Transactions::begin(fixture.name()));
    try {
        cds.applyUpdates(0);
        ADD_FAILURE() << "niet geweigerd";
    } catch (const ActieGestopt &gestopt) {
        EXPECT_TRUE(gestopt.melding().startsWith(QStringLiteral("Het record KOPERS (NUMMER 1) is intussen door een ander gewijzigd")))
            << gestopt.melding().toStdString();
    }
    Transactions::rollback(fixture.name());
    EXPECT_EQ(fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 1")), QStringList{QStringLiteral("Bloemen A")});
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Bloemen B"));
    EXPECT_EQ(cds.changeCount(), 1);
}

// A coded column (a password) is stored differently with every write: it is
// compared by its decoded value, and shown in the question neither stored
// nor typed.
TEST_F(WijzigingElders, ACodedColumnChangedElsewhereIsRefusedWithoutShowingIt)
{
    class Omgekeerd : public Kolomcodering {
    public:
        QVariant lezen(const QVariant &opgeslagen) const override
        {
            QString s = opgeslagen.toString().mid(1);
            std::reverse(s.begin(), s.end());
            return s;
        }
        QVariant schrijven(const QVariant &waarde) const override
        {
            QString s = waarde.toString();
            std::reverse(s.begin(), s.end());
            return QStringLiteral("~") + s;
        }
    } codering;
    zetKolomcodering(QStringLiteral("KOPERS"), QStringLiteral("NAAM"), &codering);
    TweeWerkplekken w;
    w.ander(QStringLiteral("update KOPERS set NAAM = '~terhcsgetiH' where NUMMER = 1"));
    Dataset cds;
    w.open(cds, QStringLiteral("KOPERS"), dialogs);
    w.ander(QStringLiteral("update KOPERS set NAAM = '~rednaA' where NUMMER = 1"));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 1));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Eigen"));
    cds.post();
    dialogs->answerCancel();
    EXPECT_THROW(cds.applyUpdates(0), SilentAbort);
    zetKolomcodering(QStringLiteral("KOPERS"), QStringLiteral("NAAM"), nullptr);
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_TRUE(dialogs->texts().front().startsWith(QStringLiteral("Het record KOPERS (NUMMER 1) is intussen door een ander gewijzigd.")))
        << dialogs->texts().front().toStdString();
    for (const char *geheim : {"Aander", "rednaA", "Eigen"})
        EXPECT_FALSE(dialogs->texts().front().contains(QLatin1String(geheim))) << geheim;
    EXPECT_EQ(w.fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 1")), QStringList{QStringLiteral("~rednaA")});
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Eigen"));
}

// A dataset nobody handed an answerer cannot let the grower choose: the
// action stops with what is stored now (the guard shows it once), nothing is
// asked, and his input stays to be read again.
TEST_F(WijzigingElders, WithoutAnAnswererTheActionStopsWithTheMessageAndTheInputStays)
{
    TweeWerkplekken w;
    Dataset cds;
    w.open(cds, QStringLiteral("KOPERS"), nullptr);
    w.ander(QStringLiteral("update KOPERS set NAAM = 'Bloemen A' where NUMMER = 1"));
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 1));
    cds.edit();
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Bloemen B"));
    cds.post();
    try {
        cds.applyUpdates(0);
        ADD_FAILURE() << "niet geweigerd";
    } catch (const ActieGestopt &gestopt) {
        EXPECT_TRUE(gestopt.melding().startsWith(QStringLiteral("Het record KOPERS (NUMMER 1) is intussen door een ander gewijzigd")))
            << gestopt.melding().toStdString();
        EXPECT_TRUE(gestopt.melding().contains(QStringLiteral("NAAM: Bloemen A (uw invoer: Bloemen B)"))) << gestopt.melding().toStdString();
        EXPECT_TRUE(gestopt.melding().endsWith(QStringLiteral("Lees de gegevens opnieuw in om verder te gaan.")))
            << gestopt.melding().toStdString();
    }
    EXPECT_TRUE(eigen.texts().isEmpty());
    EXPECT_EQ(w.fixture.rows(QStringLiteral("select NAAM from KOPERS where NUMMER = 1")), QStringList{QStringLiteral("Bloemen A")});
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Bloemen B"));
    EXPECT_EQ(cds.changeCount(), 1);
}
