// The windows a grower waits on, on a large database, against the raw SQL of
// the same work; and storing one day's results on that database against the
// same on an empty one.
//   bench_vensters [dagen]     days of sale results (default 30; five years is about 1250)
// The database is built once per size by the program's own reader and store
// (one generated result file a day, 165 lots of two sales each) and kept
// next to the executable (bench_vensters-<dagen>.fdb) for the next run.
#include "bench/uitslag.h"
#include "core/dm.h"
#include "deliverynotes/dmeab.h"
#include "messaging/edibericht.h"
#include "orders/overzichtselectie.h"
#include "platform/dataset.h"
#include "platform/indexstatistieken.h"
#include "platform/logging.h"
#include "tests/support/testdm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

constexpr int kPartijenPerDag = 165;
const QDate kEersteDag(2021, 1, 4);

// Seconds of the fastest of three runs of `werk` (the first warms the cache).
double tijd(const std::function<void()> &werk)
{
    double beste = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        werk();
        beste = std::min(beste, t.nsecsElapsed() / 1e9);
    }
    return beste;
}

// Reads and stores one generated day's file; seconds of the store.
double dagOpslaan(const QTemporaryDir &map, int dag)
{
    const QByteArray referentie = "DAG" + QByteArray::number(dag);
    const QString pad = map.filePath(QString::fromLatin1(referentie) + QStringLiteral(".edi"));
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly) || f.write(uitslag(kPartijenPerDag, kEersteDag.addDays(dag), referentie, dag * 7)) <= 0)
        throw std::runtime_error("cannot write the day's file");
    f.close();
    messaging::TEDIBericht bericht(pad, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"));
    bericht.setVerplaatsen(false);
    bericht.Inlezen();
    QElapsedTimer t;
    t.start();
    if (!bericht.Opslaan())
        throw std::runtime_error("storing a day's results failed");
    return t.nsecsElapsed() / 1e9;
}

// All rows of `opdracht`, fetched, through the driver alone.
void ruw(const orders::SqlDeel &opdracht)
{
    QSqlQuery q(core::DM->sqlConn());
    q.setForwardOnly(true);
    q.prepare(opdracht.sql);
    for (int i = 0; i < opdracht.waarden.size(); ++i)
        q.bindValue(i, opdracht.waarden[i]);
    if (!q.exec())
        throw std::runtime_error(opdracht.sql.toStdString());
    while (q.next())
        q.value(0);
}

// The same through the program's data set, as a window opens it.
void programma(const orders::SqlDeel &opdracht)
{
    platform::Dataset ds;
    ds.setConnectionName(core::DM->sqlConn().connectionName());
    orders::OpenOpdracht(ds, opdracht);
    for (ds.first(); !ds.eof(); ds.next())
        ds.field(0).value();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int dagen = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 30;
    platform::Log::setMinimumLevel(platform::LogLevel::Warning);
    QTemporaryDir map;

    // Storing a day on an empty database.
    double leeg = 0;
    {
        testsupport::TestDM fx;
        leeg = dagOpslaan(map, dagen + 1);
    }

    const QString bewaard = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_vensters-%1.fdb").arg(dagen));
    testsupport::TestDatabase db;
    if (QFile::exists(bewaard)) {
        QFile::remove(db.path());
        QFile::copy(bewaard, db.path());
        out << "database of " << dagen << " days: " << bewaard << " (kept from an earlier run)\n";
    } else {
        QElapsedTimer t;
        t.start();
        {
            testsupport::TestDM opbouw(db);
            for (int dag = 0; dag < dagen; ++dag)
                dagOpslaan(map, dag);
            // The lots on notes: twenty lots a note.
            opbouw.dm.ExecSQL(QStringLiteral("update PTYVWD set EAB = NUMMER / 20 + 1"));
            platform::IndexStatistiekenBijwerken(opbouw.dm.sqlConn());
        }
        QFile::copy(db.path(), bewaard);
        out << "database of " << dagen << " days built in " << t.elapsed() / 1000.0 << " s: " << bewaard << "\n";
    }
    out.flush();

    testsupport::TestDM fx(db);
    const QDate laatsteDag = kEersteDag.addDays(dagen - 1);
    orders::OverzichtSelectie dag;
    dag.periode = orders::Periode::Vrij;
    dag.van = laatsteDag;
    dag.tot = laatsteDag;
    orders::OverzichtSelectie product;
    product.periode = orders::Periode::Geen;
    product.product = 100007;
    const int nota = fx.dm.Get_IntValue(QStringLiteral("select max(EAB) from PTYVWD")) / 2;

    deliverynotes::TDM_EAB eab;
    struct Geval {
        const char *naam;
        std::function<void()> venster;
        orders::SqlDeel sql;
        QString oudeSql; // the query as it was before its rewrite, where there was one
    };
    const QString notaTransacties = QStringLiteral("select L.VEILTIJD, L.PRODUCTCODE, L.PRIJS, L.AANTAL, L.KOPER from PTYVWD P "
                                                   "join PTYVWD_LIN L on L.PTYVWD = P.NUMMER where P.EAB = %1")
                                        .arg(nota);
    const std::vector<Geval> gevallen{
        {"opbrengsten van een nota", [&] { eab.OpenOpbrengstInfo(nota); }, notaTransacties,
         QStringLiteral("select VEILTIJD, PRODUCTCODE, PRIJS, AANTAL, KOPER from PTYVWD_LIN "
                        "where PTYVWD in (select NUMMER from PTYVWD where EAB = %1)")
             .arg(nota)},
        {"overzicht: een dag", [&] { programma(orders::PartijSelectieSQL(dag)); }, orders::PartijSelectieSQL(dag), {}},
        {"overzicht: een product", [&] { programma(orders::PartijSelectieSQL(product)); }, orders::PartijSelectieSQL(product), {}},
        {"overzicht: kopers van een dag", [&] { programma(orders::KopersSQL(dag)); }, orders::KopersSQL(dag), {}},
        {"overzicht: producten alleen in dagstaten", [&] { programma(orders::DagstaatProductenZonderPartijenSQL()); },
         orders::DagstaatProductenZonderPartijenSQL(),
         QStringLiteral("select distinct PRO_KODE from DAGSTAAT where PRO_KODE is not null and PRO_KODE "
                        "not in (select PRODUCT from PTYVWD where PRODUCT is not null) order by 1")},
    };
    out << QStringLiteral("%1 %2 %3 %4 %5\n").arg(QStringLiteral("window"), -42).arg(QStringLiteral("program s"), 10)
               .arg(QStringLiteral("raw s"), 10).arg(QStringLiteral("prog/raw"), 9).arg(QStringLiteral("old SQL s"), 10);
    for (const Geval &g : gevallen) {
        const double venster = tijd(g.venster);
        const double rauw = tijd([&] { ruw(g.sql); });
        const double oud = g.oudeSql.isEmpty() ? 0 : tijd([&] { ruw(g.oudeSql); });
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(QString::fromUtf8(g.naam), -42)
                   .arg(venster, 10, 'f', 4)
                   .arg(rauw, 10, 'f', 4)
                   .arg(venster / std::max(rauw, 1e-6), 9, 'f', 2)
                   .arg(g.oudeSql.isEmpty() ? QStringLiteral("-") : QString::number(oud, 'f', 4), 10);
        out.flush();
    }

    const double vol = dagOpslaan(map, dagen + 2);
    out << "storing one day's results (" << kPartijenPerDag << " lots): " << leeg << " s on an empty database, " << vol
        << " s on this one; ratio " << vol / leeg << " (goal <= 2)\n";
    return 0;
}
