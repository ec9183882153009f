// A visit to a note: the grower opens a note from the note list, looks at
// its lots and closes it without a change. The program reads the note in one
// read-only transaction and writes nothing: it starts no other transaction,
// and writes no page but what the engine writes to start and end that one
// (an empty read-only transaction costs as much), whichever way the note was
// opened and closed. Another attachment watches the engine's own counters.
#include "platform/database/transactions.h"
#include "tests/roads/kwekerij.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Another attachment on the program's database that reads the engine's
// monitoring tables about every attachment but its own.
class Toeschouwer {
public:
    explicit Toeschouwer(const QSqlDatabase &programma)
        : m_db(QSqlDatabase::cloneDatabase(programma, QStringLiteral("toeschouwer")))
    {
        EXPECT_TRUE(m_db.open()) << m_db.lastError().text().toStdString();
        // What one look costs itself: its own transaction.
        const Stand leeg = stand();
        m_eigen = stand().transacties - leeg.transacties;
        EXPECT_GT(m_eigen, 0);
    }
    ~Toeschouwer()
    {
        m_db.close();
        m_db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("toeschouwer"));
    }

    struct Stand {
        qint64 transacties = 0; // started in the database so far
        qint64 paginas = 0;     // pages the program's attachments wrote
        qint64 blikken = 0;     // looks of this attachment so far
    };
    Stand stand() const
    {
        ++m_blikken;
        QSqlQuery q(m_db);
        EXPECT_TRUE(q.exec(QStringLiteral("select (select MON$NEXT_TRANSACTION from MON$DATABASE), "
                                          "(select coalesce(sum(I.MON$PAGE_WRITES), 0) from MON$IO_STATS I join MON$ATTACHMENTS A "
                                          "on A.MON$STAT_ID = I.MON$STAT_ID where A.MON$ATTACHMENT_ID <> current_connection "
                                          "and A.MON$SYSTEM_FLAG = 0) from RDB$DATABASE"))
                    && q.next())
            << q.lastError().text().toStdString();
        const Stand s{q.value(0).toLongLong(), q.value(1).toLongLong(), m_blikken};
        q.finish();
        return s;
    }
    // Transactions started and pages written since `voor`, without those of this attachment's looks.
    Stand sinds(const Stand &voor) const
    {
        const Stand nu = stand();
        return {nu.transacties - voor.transacties - (nu.blikken - voor.blikken) * m_eigen, nu.paginas - voor.paginas, 0};
    }
    // The program's open transactions: "RO" or "RW" each.
    QStringList openTransacties() const
    {
        ++m_blikken;
        QSqlQuery q(m_db);
        EXPECT_TRUE(q.exec(QStringLiteral("select T.MON$READ_ONLY from MON$TRANSACTIONS T join MON$ATTACHMENTS A "
                                          "on A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID where A.MON$ATTACHMENT_ID <> current_connection "
                                          "and A.MON$SYSTEM_FLAG = 0 and T.MON$TRANSACTION_ID <> current_transaction")))
            << q.lastError().text().toStdString();
        QStringList open;
        while (q.next())
            open << (q.value(0).toInt() == 1 ? QStringLiteral("RO") : QStringLiteral("RW"));
        q.finish();
        return open;
    }

private:
    QSqlDatabase m_db;
    qint64 m_eigen = 0;
    mutable qint64 m_blikken = 0;
};

} // namespace

TEST(NotaBezoek, OpeningLookingAtAndClosingANoteReadsInOneReadOnlyTransactionAndWritesNothing)
{
    Kwekerij k;
    k.alginst(QStringLiteral("FHBARKODE"), QStringLiteral("20000A"));
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);
    int gemaakt = 0;
    k.notaInvoeren(hoofd, gemaakt);
    int bewaard = 0;
    k.notaBewaren(hoofd, bewaard);
    const QString eerste = k.tekst(QStringLiteral("select EERSTE_BARCODE from EAB where NUMMER = %1").arg(gemaakt));
    klik(hoofd.frm, QStringLiteral("EAB's"));
    auto *lijst = hoofd.frm.findChild<QTableView *>(QStringLiteral("dbgEABinfo"));
    ASSERT_TRUE(lijst);
    const Toeschouwer toeschouwer(k.fx.dm.sqlConn());
    // What the engine writes to start and end one read-only transaction on the program's connection.
    const Toeschouwer::Stand voorLeeg = toeschouwer.stand();
    {
        platform::Leestransactie leeg(k.fx.dm.verbinding());
        leeg.begin();
    }
    const Toeschouwer::Stand leeg = toeschouwer.sinds(voorLeeg);
    ASSERT_EQ(leeg.transacties, 1);

    const struct {
        const char *naam;
        QString barcodes;         // of the note's row in the list
        bool dubbelklik;          // opened by a double click, else by "Inzien"
        const char *knop;         // that closes the editor
        QStringList antwoorden;   // to what closing asks
    } gevallen[] = {
        {"niet gemaakt, dubbelklik, Sluiten, Nee", QString(), true, "Sluiten", {QStringLiteral("Nee")}},
        {"niet gemaakt, dubbelklik, Annuleren, Nee", QString(), true, "Annuleren", {QStringLiteral("Nee")}},
        {"niet gemaakt, Inzien", QString(), false, "Sluiten", {}},
        {"gemaakt, Inzien", eerste, false, "Sluiten", {}},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        ASSERT_TRUE(klikOpCel(lijst, notaRijMet(lijst, g.barcodes)));
        k.fx.dialogs.clear();
        const Toeschouwer::Stand voor = toeschouwer.stand();
        QStringList open;
        const auto gezien = bijVenster(QString(), [&](QDialog &frm) {
            auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
            ASSERT_TRUE(grid);
            for (const int rij : {1, 2, 0})
                klikOpCel(grid, grid->model()->index(rij, 0));
            open = toeschouwer.openTransacties();
            for (const QString &knop : g.antwoorden)
                antwoord(k.fx.dialogs, knop);
            klik(frm, QLatin1String(g.knop));
            EXPECT_FALSE(frm.isVisible()) << k.fx.dialogs.texts().join(u'|').toStdString();
        });
        if (g.dubbelklik)
            klikOpCel(lijst, lijst->currentIndex(), true);
        else
            klik(hoofd.frm, QStringLiteral("Inzien"));
        ASSERT_TRUE(*gezien);
        const Toeschouwer::Stand bezoek = toeschouwer.sinds(voor);
        EXPECT_EQ(open, QStringList{QStringLiteral("RO")});
        EXPECT_EQ(bezoek.transacties, 1);
        EXPECT_EQ(bezoek.paginas, leeg.paginas);
        EXPECT_EQ(toeschouwer.openTransacties(), QStringList());
    }
}
