// Reading a query's rows into a row store: on Firebird the rows after the
// first come straight from the engine, and every cell must be encoded exactly
// as the driver's value read through QSqlQuery would be, for every column
// type, with nulls, with 0, 1, 2 and many rows, none lost or read twice.
// Blobs are read in a transaction of the reader's own, outside an explicit
// transaction only.
#include "platform/dataset/fetchrows.h"

#include "platform/actions/lopendepas.h"
#include "platform/database/transactions.h"
#include "platform/dataset/firebirdrijen.h"
#include "platform/dataset/kolomcodering.h"
#include "platform/dataset/rowstore.h"
#include "tests/platform/datasetfixture.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A pass without a window: it records what a read tells it.
class TellendePas : public LopendePas {
public:
    QStringList acties;
    void toon(int, const QString &actie) override { acties.append(actie); }
    bool gestopt() const override { return false; }
    void wacht(const std::function<void(const std::atomic_bool &gestopt)> &werk) override
    {
        const std::atomic_bool nooit{false};
        werk(nooit);
    }
};

// Every column type a list reads. Row i leaves column (i mod 17) null, so
// that each column has nulls among many rows; the texts fill their columns
// with characters of two, three and four UTF-8 bytes, and some begin with a
// byte order mark (which the driver drops). The text blob NOTITIE is empty,
// short, non-ASCII (with a byte order mark, which the driver keeps), 100,000
// characters in many segments (rows 3, 1003, ...), or 12,000 characters in
// one segment longer than the reader asks for at once (rows 8, 1008, ...);
// the binary blob BIJLAGE is empty, bytes that are no UTF-8, or 70,000 bytes
// (rows 2, 602, ...).
void maakSoorten(const datasettest::DatasetDatabase &db, int aantal)
{
    db.exec(QStringLiteral(
        "create table SOORTEN (NUMMER integer not null primary key, KLEIN smallint, GEHEEL integer, "
        "GROOT bigint, TIENDEN numeric(4,1), BEDRAG numeric(9,2), PRIJS numeric(15,2), FRACTIE numeric(18,4), "
        "DUBBEL double precision, ENKEL float, DATUM date, TIJD time, TIJDSTIP timestamp, CODE char(5), "
        "NAAM varchar(12), NOTITIE blob sub_type text, ACTIEF boolean, BIJLAGE blob sub_type binary)"));
    db.exec(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= %1) do begin "
        "insert into SOORTEN values (:i, "
        "iif(mod(:i, 17) = 1, null, mod(:i * 7, 60000) - 30000), "
        "iif(mod(:i, 17) = 2, null, :i * 7919 - 1000000), "
        "iif(mod(:i, 17) = 3, null, :i * 1000000007000 - 3), "
        "iif(mod(:i, 17) = 4, null, (mod(:i, 1999) - 999) / 10.0), "
        "iif(mod(:i, 17) = 5, null, :i * 1.37 - 3000), "
        "iif(mod(:i, 17) = 6, null, :i * 123456789.01 - 1), "
        "iif(mod(:i, 17) = 7, null, :i * 12345.6789 - 0.0001), "
        "iif(mod(:i, 17) = 8, null, cast(:i as double precision) / 7), "
        "iif(mod(:i, 17) = 9, null, cast(:i as float) / 3), "
        "iif(mod(:i, 17) = 10, null, dateadd(:i * 11 day to date '1899-12-25')), "
        "iif(mod(:i, 17) = 11, null, time '00:00:00' + mod(:i * 37799, 864000000) / 10000.0000), "
        "iif(mod(:i, 17) = 12, null, timestamp '2000-01-01 00:00:00.9999' + :i * 3779.0001 / 86400), "
        "iif(mod(:i, 17) = 13, null, iif(mod(:i, 3) = 0, 'é', iif(mod(:i, 3) = 1, '\uFEFFK', 'K') || mod(:i, 97))), "
        "iif(mod(:i, 17) = 14, null, decode(mod(:i, 4), 0, 'Tulpenbollé€', 1, "
        "'🌷🌷🌷🌷🌷🌷🌷🌷🌷🌷🌷🌷', 2, '', 'Roos ' || :i)), "
        "iif(mod(:i, 17) = 15, null, decode(mod(:i, 5), 0, '', 1, 'notitie ' || :i, 2, '\uFEFFBollé€🌷 ' || :i, "
        "3, iif(mod(:i, 1000) = 3, lpad(cast('' as blob sub_type text), 100000, 'é🌷x'), "
        "iif(mod(:i, 1000) = 8, cast(lpad('', 12000, 'é🌷x') as blob sub_type text), 'Roos')), 'tulp')), "
        "iif(mod(:i, 17) = 16, null, mod(:i, 2) = 0), "
        "iif(mod(:i, 17) = 0, null, decode(mod(:i, 3), 0, '', 1, x'EFBBBF00FF80C0', "
        "lpad(cast('' as blob sub_type binary), iif(mod(:i, 600) = 2, 70000, mod(:i, 97)), x'00FF80')))); "
        "i = i + 1; end end")
                .arg(aantal));
}

// The rows of `sql` as the QSqlQuery road encodes them in `layout`.
std::vector<QByteArray> viaQuery(const datasettest::DatasetDatabase &db, const QString &sql,
                                 const rowcodec::Layout &layout)
{
    QSqlQuery q(db.db());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    std::vector<QByteArray> rijen;
    rowcodec::RowWriter writer(layout);
    while (q.next()) {
        writer.begin();
        for (int i = 0; i < layout.columnCount(); ++i)
            writer.add(q.value(i));
        rijen.push_back(writer.toByteArray());
    }
    return rijen;
}

QByteArray rij(const RowStore &store, int id)
{
    const char *row = store.rows[std::size_t(id)];
    return QByteArray(row, qsizetype(rowcodec::rowSize(store.layout, row)));
}

const QString kZonderBlob = QStringLiteral(
    "select NUMMER, KLEIN, GEHEEL, GROOT, TIENDEN, BEDRAG, PRIJS, FRACTIE, DUBBEL, ENKEL, DATUM, TIJD, "
    "TIJDSTIP, CODE, NAAM, ACTIEF from SOORTEN order by NUMMER");
const QString kMetBlob = QStringLiteral("select * from SOORTEN order by NUMMER");

// The number of transactions open on the connection (the one this count
// runs in included).
int openTransacties(const datasettest::DatasetDatabase &db)
{
    QSqlQuery q(db.db());
    if (!q.exec(QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = current_connection"))
        || !q.next())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q.value(0).toInt();
}

} // namespace

// Outside a transaction the rows come straight from the engine, blobs too;
// inside one the blobs' rows come through the driver: both as the driver reads.
TEST(FetchRowsTest, EveryTypeReadsAsTheQueryReadsIt)
{
    for (const int aantal : {0, 1, 2, 5000}) {
        datasettest::DatasetDatabase db;
        maakSoorten(db, aantal);
        for (const auto &[sql, binnenTransactie] :
             {std::pair{kZonderBlob, false}, std::pair{kMetBlob, false}, std::pair{kMetBlob, true}}) {
            SCOPED_TRACE(QStringLiteral("%1 rijen%2: %3")
                             .arg(aantal)
                             .arg(binnenTransactie ? QStringLiteral(" in een transactie") : QString())
                             .arg(sql)
                             .toStdString());
            TellendePas pas;
            QString failure;
            std::shared_ptr<RowStore> store;
            if (binnenTransactie) {
                ASSERT_TRUE(Transactions::begin(db.name()));
            }
            {
                Inlezen inlezen(pas);
                store = fetchRows(db.db(), sql, {}, failure);
            }
            if (binnenTransactie) {
                ASSERT_TRUE(Transactions::rollback(db.name()));
            }
            ASSERT_TRUE(store) << failure.toStdString();
            const std::vector<QByteArray> verwacht = viaQuery(db, sql, store->layout);
            ASSERT_EQ(int(verwacht.size()), aantal);
            ASSERT_EQ(int(store->rows.size()), aantal);
            for (int id = 0; id < aantal; ++id)
                ASSERT_EQ(rij(*store, id), verwacht[std::size_t(id)]) << "rij " << id + 1;
            QStringList acties{QStringLiteral("Gegevens opvragen...")};
            for (int n = 2000; n <= aantal; n += 2000)
                acties.append(QStringLiteral("%1 regels gelezen").arg(n));
            EXPECT_EQ(pas.acties, acties);
        }
    }
}

// Inside an explicit transaction a blob may be uncommitted work of that
// transaction, which only the driver reads: a statement with blobs goes the
// driver's way there, and so does one with an array, or with a blob the
// statement makes, everywhere; the rest straight to the engine. The reader's
// own transaction ends with the reader, read to the end or not.
TEST(FetchRowsTest, OnlyStatementsWithoutBlobsGoStraightToTheEngine)
{
    datasettest::DatasetDatabase db;
    maakSoorten(db, 2);
    db.exec(QStringLiteral("create table REEKSEN (NUMMER integer not null primary key, REEKS integer[3])"));
    db.exec(QStringLiteral("insert into REEKSEN values (1, null)"));
    const QString metReeks = QStringLiteral("select * from REEKSEN");
    const QString gemaakt = QStringLiteral("select NUMMER, NOTITIE || '' from SOORTEN");
    const int open = openTransacties(db);
    const struct {
        QString sql;
        bool binnenTransactie;
        bool direct;
    } gevallen[] = {
        {kZonderBlob, false, true}, {kMetBlob, false, true}, {metReeks, false, false}, {gemaakt, false, false},
        {kZonderBlob, true, true},  {kMetBlob, true, false},
    };
    for (const auto &geval : gevallen) {
        SCOPED_TRACE(QStringLiteral("%1%2").arg(geval.binnenTransactie ? "in een transactie: " : "", geval.sql).toStdString());
        QString failure;
        const std::shared_ptr<RowStore> store = fetchRows(db.db(), geval.sql, {}, failure);
        ASSERT_TRUE(store) << failure.toStdString();
        if (geval.binnenTransactie) {
            ASSERT_TRUE(Transactions::begin(db.name()));
        }
        {
            QSqlQuery q(db.db());
            q.setForwardOnly(true);
            ASSERT_TRUE(q.exec(geval.sql) && q.next());
            std::vector<const Kolomcodering *> geen(store->columns.size(), nullptr);
            EXPECT_EQ(FirebirdRijen::voor(db.db(), q, store->layout, geen) != nullptr, geval.direct);
        }
        if (geval.binnenTransactie) {
            ASSERT_TRUE(Transactions::rollback(db.name()));
        }
        EXPECT_EQ(openTransacties(db), open);
    }
}

// A blob the statement makes that shows up only among the rows, after stored
// ones: the read starts on the engine's road and is done again through the
// driver, every row once and as the driver reads it.
TEST(FetchRowsTest, ABlobTheStatementMakesAmongTheRowsIsReadThroughTheDriver)
{
    datasettest::DatasetDatabase db;
    maakSoorten(db, 2);
    const QString sql = QStringLiteral(
        "select NUMMER, NOTITIE from SOORTEN union all select -NUMMER, NOTITIE || '' from SOORTEN order by 1 desc");
    const int open = openTransacties(db);
    QString failure;
    const std::shared_ptr<RowStore> store = fetchRows(db.db(), sql, {}, failure);
    ASSERT_TRUE(store) << failure.toStdString();
    const std::vector<QByteArray> verwacht = viaQuery(db, sql, store->layout);
    ASSERT_EQ(verwacht.size(), 4u);
    ASSERT_EQ(store->rows.size(), 4u);
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(rij(*store, id), verwacht[std::size_t(id)]) << "rij " << id + 1;
    EXPECT_EQ(openTransacties(db), open);
}

// NUMERIC(18,4) beyond what a double holds exactly stays exact.
TEST(FetchRowsTest, NumericsStayExactBeyondADouble)
{
    datasettest::DatasetDatabase db;
    db.exec(QStringLiteral("create table BEDRAGEN (NUMMER integer not null primary key, FRACTIE numeric(18,4))"));
    db.exec(QStringLiteral("insert into BEDRAGEN values (1, 0)"));
    db.exec(QStringLiteral("insert into BEDRAGEN values (2, 922337203685477.5807)"));
    db.exec(QStringLiteral("insert into BEDRAGEN values (3, -922337203685477.5807)"));
    QString failure;
    const auto store = fetchRows(db.db(), QStringLiteral("select FRACTIE from BEDRAGEN order by NUMMER"), {}, failure);
    ASSERT_TRUE(store) << failure.toStdString();
    ASSERT_EQ(store->rows.size(), 3u);
    for (const auto &[id, tekst] : {std::pair{1, "922337203685477.5807"}, std::pair{2, "-922337203685477.5807"}}) {
        const char *cel = rowcodec::cellPointer(store->layout, store->rows[std::size_t(id)], 0);
        ASSERT_TRUE(cel);
        EXPECT_EQ(rowcodec::decodeDecimal(cel).toString(), QLatin1String(tekst));
    }
}

// A coded column is read in its plain form on every row.
TEST(FetchRowsTest, CodedColumnsArePlainOnEveryRow)
{
    class Hoofdletters : public Kolomcodering {
    public:
        QVariant lezen(const QVariant &opgeslagen) const override { return opgeslagen.toString().toUpper(); }
        QVariant schrijven(const QVariant &waarde) const override { return waarde.toString().toLower(); }
    };
    datasettest::DatasetDatabase db;
    db.exec(QStringLiteral("create table GEHEIM (NUMMER integer not null primary key, WOORD varchar(10))"));
    for (int i = 1; i <= 3; ++i)
        db.exec(QStringLiteral("insert into GEHEIM values (?, ?)"), {i, QStringLiteral("tulp%1").arg(i)});
    const Hoofdletters codering;
    zetKolomcodering(QStringLiteral("GEHEIM"), QStringLiteral("WOORD"), &codering);
    QString failure;
    const auto store = fetchRows(db.db(), QStringLiteral("select WOORD from GEHEIM order by NUMMER"), {}, failure);
    zetKolomcodering(QStringLiteral("GEHEIM"), QStringLiteral("WOORD"), nullptr);
    ASSERT_TRUE(store) << failure.toStdString();
    ASSERT_EQ(store->rows.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        const char *cel = rowcodec::cellPointer(store->layout, store->rows[std::size_t(id)], 0);
        EXPECT_EQ(rowcodec::decodeCell(rowcodec::CellKind::Text, cel).toString(), QStringLiteral("TULP%1").arg(id + 1));
    }
}

// A row that fails in the engine fails the read with the engine's reason,
// on the first row (the driver's) as on a later one (the engine's own road).
TEST(FetchRowsTest, AFailingRowFailsTheReadWithTheDatabasesReason)
{
    datasettest::DatasetDatabase db;
    db.exec(QStringLiteral("create table DELERS (NUMMER integer not null primary key)"));
    for (int i = 1; i <= 5; ++i)
        db.exec(QStringLiteral("insert into DELERS values (?)"), {i});
    for (const int nul : {1, 3}) {
        SCOPED_TRACE(nul);
        QString failure;
        const QString sql = QStringLiteral("select NUMMER, 100 / (%1 - NUMMER) from DELERS").arg(nul);
        EXPECT_FALSE(fetchRows(db.db(), sql, {}, failure));
        EXPECT_TRUE(failure.contains(QStringLiteral("Integer divide by zero"))) << failure.toStdString();
        EXPECT_TRUE(failure.endsWith(sql)) << failure.toStdString();
    }
}
