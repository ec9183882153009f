// The windows a grower waits on, on a large database, against the same SQL
// fetched raw through the Firebird client API into plain values (the
// yardstick every ratio is taken against), with Qt's driver beside it, and,
// where the query was rewritten, against the query as it was; the start-up of the program itself to its main window, warm and with
// the page cache emptied (as root); the start in this process to the main
// window's first paint; each page of the main window and each tab in a page
// the first time and turning back to it; the note editor opened and closed
// without a change on a note of 33 and of 330 lots from the note list on
// "geen (alle EAB's weergeven)"; Orders on one week after "alle" (what the
// memory after it shows is what the large selection gave back);
// "Overzichten" opened on each period it can remember, and the whole
// history asked for on "Geen (alle)"; the overview's transaction tabs as the
// grower turns to them; making a note and an invoice; a new note with its
// lots printed to PDF and an invoice printed to PDF, and storing a day's
// messages of each kind, each on that database and on an empty one in turn. Every
// figure is the fastest and the median of three runs (five for the storing),
// with the resident memory at the step's peak and after it (from
// /proc/self/status); both databases have forced writes on, as a grower's has.
//   bench_vensters [dagen] [stap]   days of data (default 30; five years is
//                                   about 1250); with `stap`, only the steps
//                                   whose name contains it
// The database is built once per size by the program's own readers, stores
// and data modules for a grower with his number, an auction ticked and VAT
// rates (a day: generated files of sale results of 165 lots, a day statement
// of 10 products, 20 clock transactions and 16 orders; five notes sharing the
// day's lots, each with its lots entered; two invoices of the day's clock
// transactions, numbered and processed, but in the last week) and kept next
// to the executable (bench_vensters-<dagen>.fdb) for the next run. Its last
// day is the day it was built, so "vandaag" finds that day's rows only on
// that day; on later days it measures the same queries over what is there.
#include "app/opstart.h"
#include "bench/administratie.h"
#include "bench/afdrukken.h"
#include "bench/benchdatabase.h"
#include "bench/clientapi.h"
#include "bench/dagberichten.h"
#include "bench/hoofdvenster.h"
#include "bench/notaeditor.h"
#include "bench/oudesql.h"
#include "bench/programmastart.h"
#include "bench/scherm.h"
#include "bench/tijd.h"
#include "bench/uitslag.h"
#include "bench/venstertabel.h"
#include "bench/vensterstart.h"
#include "core/database/databaselogin.h"
#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "core/database/nieuwedatabase.h"
#include "core/maintenance/upgrade.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "messaging/reading/edibericht.h"
#include "orders/orders/bestellingselectie.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "orders/ordermodules.h"
#include "orders/results/dmoverzichten.h"
#include "orders/forms/results/frmoverzichten.h"
#include "orders/orders/ordertekst.h"
#include "orders/results/overzichtkeuzes.h"
#include "orders/results/overzichtselectie.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "platform/forms/qtdialogs.h"
#include "platform/dataset/field.h"
#include "platform/database/firebird.h"
#include "platform/database/indexstatistieken.h"
#include "platform/system/processrunner.h"
#include "platform/system/logging.h"
#include "platform/system/registrystate.h"
#include "tests/support/database/templatedatabase.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"
#include "platform/system/tijdzone.h"

#include <QApplication>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <sys/stat.h>

namespace {

constexpr int kPartijenPerDag = 165;
constexpr int kDagstaatProductenPerDag = 10;
constexpr int kKloktransactiesPerDag = 20;
constexpr int kOrdersPerDag = 16;
constexpr int kOpenKloktransacties = 133;
constexpr int kNotasPerDag = 5;
constexpr int kFacturenPerDag = 2;
constexpr int kDagenZonderFactuur = 7;
constexpr int kPartijenGroteNota = 330;

using bench::allesLezen;
using bench::anker;
using bench::Anker;
using bench::bestellingselectie;
using bench::bestellingselectieMetSubselects;
using bench::bijwerken;
using bench::kloktransactiesMetSubselects;
using bench::notasMetGegroepeerdePartijen;
using bench::programma;
using bench::Regel;
using bench::ruw;
using bench::schrijf;
using bench::schrijfKop;
using bench::Stappen;
using bench::Tijd;
using bench::tijd;
using bench::vegen;
using bench::vensters;
using bench::Venstertijden;
using bench::Weg;

// Reads `inhoud` as a received file named `naam` and stores it; seconds of the store.
double lezenEnOpslaan(core::TDM &dm, masterdata::TDM_VBN &vbn, const QTemporaryDir &map, const QString &naam, const QByteArray &inhoud)
{
    const QString pad = map.filePath(naam);
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) <= 0)
        throw std::runtime_error("cannot write " + naam.toStdString());
    f.close();
    messaging::TEDIBericht bericht(dm, vbn, pad, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs());
    bericht.setVerplaatsen(false);
    bericht.Inlezen();
    QElapsedTimer t;
    t.start();
    if (!bericht.Opslaan())
        throw std::runtime_error("storing " + naam.toStdString() + " failed");
    return t.nsecsElapsed() / 1e9;
}

// Stores one generated day's sale results; seconds of the store.
double dagOpslaan(core::TDM &dm, masterdata::TDM_VBN &vbn, const QTemporaryDir &map, const QDate &dag, int nummer)
{
    const QByteArray referentie = "DAG" + QByteArray::number(nummer);
    return lezenEnOpslaan(dm, vbn, map, QString::fromLatin1(referentie) + QStringLiteral(".edi"),
                          uitslag(kPartijenPerDag, dag, referentie, nummer * 7));
}

// Seconds of storing a day's messages, each kind.
struct Opslagtijden {
    double resultaten = 0;
    double dagstaat = 0;
    double kloktransacties = 0;
    double orders = 0;
};

// A day's other messages: its day statement, clock transactions and orders.
Opslagtijden overigeBerichtenOpslaan(core::TDM &dm, masterdata::TDM_VBN &vbn, const QTemporaryDir &map, const QDate &dag, int nummer)
{
    const QByteArray n = QByteArray::number(nummer);
    Opslagtijden tijden;
    tijden.dagstaat = lezenEnOpslaan(dm, vbn, map, QStringLiteral("DST%1.edi").arg(nummer),
                                     bench::dagstaat(dag, "DST" + n, kDagstaatProductenPerDag, nummer * 7 + kPartijenPerDag - 5));
    tijden.kloktransacties = lezenEnOpslaan(dm, vbn, map, QStringLiteral("KT%1.edi").arg(nummer),
                                            bench::kloktransacties(dag, "KT" + n, kKloktransactiesPerDag, nummer * kKloktransactiesPerDag));
    for (int i = 0; i < kOrdersPerDag; ++i)
        tijden.orders += lezenEnOpslaan(dm, vbn, map, QStringLiteral("ORD%1_%2.edi").arg(nummer).arg(i),
                                        bench::bestelling(dag, nummer * kOrdersPerDag + i));
    return tijden;
}

constexpr int kOpslagRuns = 5;

// A day of each kind stored on an empty database and on a copy of the large
// one in turn, `kOpslagRuns` days each: both meet the same load of the
// machine within seconds of each other. Each database is opened as the
// program opens it before its day and closed after it; only the store is timed.
struct Opslagvergelijking {
    std::array<Tijd, 4> leeg, vol; // results, day statement, clock transactions, orders
};

Opslagvergelijking opslagVergelijken(testsupport::TestDatabase &groot, const QDate &volgendeDag, const QTemporaryDir &map)
{
    testsupport::TestDatabase leegDb;
    testsupport::setForcedWrites(leegDb.path(), true);
    testsupport::TestVbnDatabase vbnDatabase;
    std::array<std::array<double, kOpslagRuns>, 4> leeg{}, vol{};
    const auto dag = [&](testsupport::TestDatabase &db, const QDate &datum, int nummer, std::array<std::array<double, kOpslagRuns>, 4> &uit,
                         int run) {
        testsupport::TestDM fx(db);
        masterdata::TDM_VBN vbn{fx.dm};
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
        uit[0][run] = dagOpslaan(fx.dm, vbn, map, datum, nummer);
        const Opslagtijden t = overigeBerichtenOpslaan(fx.dm, vbn, map, datum, nummer);
        uit[1][run] = t.dagstaat;
        uit[2][run] = t.kloktransacties;
        uit[3][run] = t.orders;
    };
    for (int run = 0; run < kOpslagRuns; ++run) {
        dag(leegDb, QDate(2020, 1, 6).addDays(run), 900000 + run, leeg, run);
        dag(groot, volgendeDag.addDays(run), 910000 + run, vol, run);
    }
    Opslagvergelijking v;
    for (std::size_t k = 0; k < 4; ++k) {
        v.leeg[k] = bench::uitRuns(leeg[k]);
        v.vol[k] = bench::uitRuns(vol[k]);
    }
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    platform::TijdzoneEenmaalLezen();
    // The benchmark's engines, and the program it starts, share a lock folder
    // of their own, thrown away with the rest of its files: the machine's
    // folder is the growers' programs'.
    QTemporaryDir vergrendeling;
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        if (!vergrendeling.isValid() || ::chmod(QFile::encodeName(vergrendeling.path()).constData(), 01777) != 0)
            throw std::runtime_error("cannot make an engine lock folder in the temporary folder");
        qputenv("FIREBIRD_LOCK", QFile::encodeName(vergrendeling.path()));
    }
    // Qt's runtime folder, where the session has none, goes with the run too.
    QTemporaryDir looptijd;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        if (!looptijd.isValid() || ::chmod(QFile::encodeName(looptijd.path()).constData(), 0700) != 0)
            throw std::runtime_error("cannot make a runtime folder in the temporary folder");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(looptijd.path()));
    }
    // Windows paint on a virtual screen, unless the caller names a platform of his own.
    std::optional<bench::Scherm> scherm;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        scherm.emplace();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int dagen = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 30;
    const Stappen stappen(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    platform::Log::setMinimumLevel(platform::LogLevel::Warning);
    QTemporaryDir map;

    const QString bewaard = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bench_vensters-%1.fdb").arg(dagen));
    testsupport::TestDatabase db;
    if (QFile::exists(bewaard)) {
        bijwerken(bewaard, out);
        QFile::remove(db.path());
        QFile::copy(bewaard, db.path());
        out << "database of " << dagen << " days: " << bewaard << " (kept from an earlier run)\n";
        vegen(db.path());
        testsupport::setForcedWrites(db.path(), true);
    } else {
        QElapsedTimer t;
        t.start();
        // Built without waiting for the disk at every commit (five years
        // would take hours); measured below with forced writes on.
        {
            testsupport::TestDM opbouw(db);
            testsupport::TestVbnDatabase vbnDatabase;
            masterdata::TDM_VBN vbn{opbouw.dm};
            vbn.DataModuleCreate(vbnDatabase.path(), opbouw.dialogs);
            deliverynotes::TDM_EAB eab{opbouw.dm, vbn, opbouw.beeldbank, opbouw.dialogs};
            orders::TDM_EKT ekt{opbouw.dm, vbn, opbouw.dialogs};
            bench::kwekerInstellen(opbouw.dm);
            const QDate eersteDag = QDate::currentDate().addDays(1 - dagen);
            double factuurTijd = 0;
            for (int dag = 0; dag < dagen; ++dag) {
                const int vanaf = bench::laatstePartij(opbouw.dm);
                dagOpslaan(opbouw.dm, vbn, map, eersteDag.addDays(dag), dag);
                overigeBerichtenOpslaan(opbouw.dm, vbn, map, eersteDag.addDays(dag), dag);
                bench::dagNotas(opbouw.dm, eab, eersteDag.addDays(dag), vanaf, kNotasPerDag);
                // The last week's transactions stay on no invoice.
                for (int i = 0; dag < dagen - kDagenZonderFactuur && i < kFacturenPerDag; ++i) {
                    QElapsedTimer f;
                    f.start();
                    bench::factuur(opbouw.dm, ekt, bench::openTransacties(opbouw.dm, kKloktransactiesPerDag / kFacturenPerDag), true);
                    factuurTijd = f.nsecsElapsed() / 1e9;
                }
                if (dag % 50 == 49)
                    out << "  " << dag + 1 << " days in " << t.elapsed() / 1000 << " s; the last invoice took " << factuurTijd
                        << " s\n" << Qt::flush;
            }
            // Every order line accepted, and all but the last week's on a note.
            opbouw.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESP_STATUS = 5, EAB = iif(LEVERDATUM < cast('TODAY' as date) - 5, "
                                             "(select max(NUMMER) from EAB), null)"));
            // All clock transactions but the newest handled.
            opbouw.dm.ExecSQL(QStringLiteral("update EKT set VERWERKT = 'J' where NUMMER <= (select max(NUMMER) from EKT) - %1")
                                  .arg(kOpenKloktransacties));
            platform::IndexStatistiekenBijwerken(opbouw.dm.sqlConn());
        }
        vegen(db.path());
        // A grower's database waits for the disk at every commit; the test template does not.
        testsupport::setForcedWrites(db.path(), true);
        QFile::copy(db.path(), bewaard);
        out << "database of " << dagen << " days built in " << t.elapsed() / 1000.0 << " s: " << bewaard << "\n";
    }
    {
        // The messages and photos in this run's own folder, which goes with
        // it: a kept database names the folders of the run that built it.
        QSqlQuery mappen(db.connection());
        mappen.prepare(QStringLiteral("update ALGINST set DIR1 = ?, DIR2 = ?, DIR3 = ?, DIR4 = ?"));
        for (const char *sub : {"Berichten/Uitgaand/", "Fotoboek/", "Berichten/Opgehaald/", "Nieuwe fotos/"})
            mappen.addBindValue(map.filePath(QString::fromLatin1(sub)));
        if (!mappen.exec())
            throw std::runtime_error("cannot set the message folders: " + mappen.lastError().text().toStdString());
    }
    // The editor's notes: one the grower made on the last day, and one of
    // ten times its lots.
    std::vector<int> editorNotas;
    {
        testsupport::TestDM fx(db);
        bench::kwekerAanvullen(fx.dm);
        testsupport::TestVbnDatabase vbnDatabase;
        masterdata::TDM_VBN vbn{fx.dm};
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
        deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
        editorNotas.push_back(fx.dm.Get_IntValue(QStringLiteral("select max(EAB) from EAB_PARTIJEN")));
        editorNotas.push_back(bench::groteNota(fx.dm, eab, kPartijenGroteNota));
    }
    out.flush();

    const QString opstartNaam = QStringLiteral("start-up of the program to the main window");
    const QString koudeOpstartNaam = QStringLiteral("start-up, page cache emptied");
    const auto [opstart, koudeOpstart] = [&] {
        if (!stappen.gekozen(opstartNaam) && !stappen.gekozen(koudeOpstartNaam))
            return std::pair{Tijd{}, Tijd{}};
        bench::Programmastart programma(db.path());
        const auto drie = [&](bool koud) {
            return bench::uitRuns(std::array{programma.start(koud), programma.start(koud), programma.start(koud)});
        };
        const Tijd warm = drie(false);
        return std::pair{warm, bench::Programmastart::paginacacheLegen() ? drie(true) : Tijd{}};
    }();
    const QString eerstePaintNaam = QStringLiteral("start in this process to the first paint");
    const bool vensterStappen =
        stappen.gekozen(eerstePaintNaam) || stappen.groep(QStringLiteral("hoofdvenster: ")) || stappen.groep(QStringLiteral("nota-editor ("));
    const Venstertijden vensterTijden = vensterStappen ? vensters(db.path(), editorNotas) : Venstertijden{};

    // The windows, each on the large database; the data modules close before the storing below.
    QDate laatsteDag;
    {
        testsupport::TestDM fx(db);
        testsupport::TestVbnDatabase vbnDatabase;
        masterdata::TDM_VBN vbn{fx.dm};
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
        laatsteDag = QDate::fromString(fx.kolom(QStringLiteral("select max(cast(DATUM_TRANSACTIE as date)) from PTYVWD")).value(0),
                                                   Qt::ISODate);
        orders::OverzichtSelectie dag;
        dag.periode = orders::Periode::Vrij;
        dag.van = laatsteDag;
        dag.tot = laatsteDag;
        orders::OverzichtSelectie product;
        product.periode = orders::Periode::Geen;
        product.product = 100007;
        const int nota = fx.dm.Get_IntValue(QStringLiteral("select max(EAB) from PTYVWD")) / 2;

        deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
        orders::TDM_ORDERS bestellingen{fx.dm, vbn, platform::dialogs()};
        orders::TDM_EKT ekt{fx.dm, vbn, fx.dialogs};
        orders::TDM_OrderRespons respons{fx.dm, vbn, bestellingen};
        core::TDMAlg alg{fx.dm};
        // As the program makes them, handed to the windows.
        const orders::OrderModules modules{fx.dm, alg, platform::installedDialogs(), vbn, fx.beeldbank, eab, bestellingen, respons, ekt};
        struct Geval {
            const char *naam;
            std::function<void()> venster;
            std::vector<orders::SqlDeel> sql; // every statement the window runs
            QString oudeSql; // the query as it was before its rewrite, where there was one
            // The next step shows what this one's memory left: this anchor's
            // own fetch waits until that step is measured.
            bool ankerNaVolgende = false;
        };
        // A note's yields: its lots and their transactions, the two lists the page opens.
        std::vector<orders::SqlDeel> notaOpbrengsten;
        for (const platform::Dataset *lijst : {eab.overzicht().datasets()[1], eab.overzicht().datasets()[2]})
            notaOpbrengsten.push_back({QString(lijst->commandText()).replace(QStringLiteral(":EAB"), QStringLiteral("?")), {nota}});
        // The clock-transaction list on `filter` as its page opens it, and its statement.
        const auto kloktransactieLijst = [&ekt](int filter) -> std::function<void()> {
            return [&ekt, filter] {
                ekt.cdsEKT->close();
                ekt.EKTFilterZetten(filter);
                ekt.cdsEKT->open();
                allesLezen(*ekt.cdsEKT);
            };
        };
        const auto kloktransactieSql = [&ekt](int filter) {
            ekt.cdsEKT->close();
            ekt.EKTFilterZetten(filter);
            return ekt.cdsEKT->commandText();
        };
        const std::vector<Geval> gevallen{
            {"opbrengsten van een nota", [&] { eab.overzicht().OpenOpbrengstInfo(nota); }, notaOpbrengsten,
             QStringLiteral("select VEILTIJD, PRODUCTCODE, PRIJS, AANTAL, KOPER from PTYVWD_LIN "
                            "where PTYVWD in (select NUMMER from PTYVWD where EAB = %1)")
                 .arg(nota)},
            {"orders: vandaag",
             [&] {
                 bestellingen.OpenOrderEnRegelInfo(platform::dialogs(), 0, 0);
                 allesLezen(*bestellingen.cdsOrderEnRegelInfo);
             },
             {orders::TDM_ORDERS::OrderEnRegelInfoSql(0, 0)},
             orders::TDM_ORDERS::OrderEnRegelInfoSql(3, 0) + QStringLiteral(" and (O.TIJDSTEMPEL >= 'TODAY' or I.LEVERDATUM >= 'TODAY')")},
            {"orders: alle",
             [&] {
                 bestellingen.OpenOrderEnRegelInfo(platform::dialogs(), 2, 0);
                 allesLezen(*bestellingen.cdsOrderEnRegelInfo);
             },
             {orders::TDM_ORDERS::OrderEnRegelInfoSql(2, 0)}, {}, true},
            // Back to one week after "alle": its "after MB" shows whether the
            // memory of every order line went back.
            {"orders: deze week, na alle",
             [&] {
                 bestellingen.OpenOrderEnRegelInfo(platform::dialogs(), 1, 0);
                 allesLezen(*bestellingen.cdsOrderEnRegelInfo);
             },
             {orders::TDM_ORDERS::OrderEnRegelInfoSql(1, 0)}, {}},
            {"orderregels voor een nota",
             [&] {
                 platform::Dataset selectie;
                 orders::OpenBestellingen(fx.dm, vbn, selectie, {});
                 allesLezen(selectie);
             },
             {{bestellingselectie(fx.dm, vbn), {orders::AanbodsbankGLN()}}}, bestellingselectieMetSubselects()},
            {"nota's: alle",
             [&] {
                 eab.overzicht().FilterEABOverzicht(13);
                 allesLezen(*eab.overzicht().cdsEABInfo);
             },
             {[&] {
                 eab.overzicht().FilterEABOverzicht(13);
                 return eab.overzicht().cdsEABInfo->commandText();
             }()},
             notasMetGegroepeerdePartijen()},
            {"kloktransacties: open", kloktransactieLijst(0), {kloktransactieSql(0)}, {}},
            {"kloktransacties: alle", kloktransactieLijst(1), {kloktransactieSql(1)}, kloktransactiesMetSubselects(), true},
            // Back to the open ones after "alle": its "after MB" shows
            // whether the memory of every transaction went back.
            {"kloktransacties: open, na alle", kloktransactieLijst(0), {kloktransactieSql(0)}, {}},
            {"overzicht: een dag", [&] { programma(fx.dm, orders::PartijSelectieSQL(dag)); }, {orders::PartijSelectieSQL(dag)}, {}},
            {"overzicht: een product", [&] { programma(fx.dm, orders::PartijSelectieSQL(product)); }, {orders::PartijSelectieSQL(product)}, {}},
            {"overzicht: kopers van een dag", [&] { programma(fx.dm, orders::KopersSQL(dag)); }, {orders::KopersSQL(dag)}, {}},
            {"overzicht: dagstaten van een dag", [&] { programma(fx.dm, orders::DagstaatSQL(dag)); }, {orders::DagstaatSQL(dag)}, {}},
            {"overzicht: producten alleen in dagstaten", [&] { programma(fx.dm, orders::DagstaatProductenZonderPartijenSQL()); },
             {orders::DagstaatProductenZonderPartijenSQL()},
             QStringLiteral("select distinct PRO_KODE from DAGSTAAT where PRO_KODE is not null and PRO_KODE "
                            "not in (select PRODUCT from PTYVWD where PRODUCT is not null) order by 1")},
        };
        schrijfKop(out);
        if (stappen.gekozen(opstartNaam))
            schrijf(out, {opstartNaam, opstart, {}, {}});
        if (stappen.gekozen(koudeOpstartNaam)) {
            if (koudeOpstart.min < 0)
                out << "start-up with the page cache emptied: not measured (only root can empty it); the start-up above is warm\n";
            else
                schrijf(out, {koudeOpstartNaam, koudeOpstart, {}, {}});
        }
        if (stappen.gekozen(eerstePaintNaam))
            schrijf(out, {eerstePaintNaam, vensterTijden.hoofdvenster.getekend, {}, {}});
        for (const bench::Paginatijd &pagina : vensterTijden.hoofdvenster.paginas) {
            const QString eerste = QStringLiteral("hoofdvenster: %1, eerste keer").arg(pagina.naam);
            const QString terug = QStringLiteral("hoofdvenster: %1, terug").arg(pagina.naam);
            if (pagina.eerste.min >= 0 && stappen.gekozen(eerste))
                schrijf(out, {eerste, pagina.eerste, {}, {}});
            if (stappen.gekozen(terug))
                schrijf(out, {terug, pagina.terug, {}, {}});
        }
        // The editor against its note and lots fetched raw; its close
        // without a change against the note's own row, the most it needs.
        for (std::size_t i = 0; i < vensterTijden.editor.size(); ++i) {
            const QVariantList nota{editorNotas[i]};
            const int partijen = fx.dm.Get_IntValue(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(editorNotas[i]));
            const QString openen = QStringLiteral("nota-editor (%1 partijen) openen").arg(partijen);
            const QString sluiten = QStringLiteral("nota-editor (%1 partijen) sluiten, \"Nee\"").arg(partijen);
            if (stappen.gekozen(openen))
                schrijf(out, {openen, vensterTijden.editor[i].openen, anker([&](Weg weg) {
                                  ruw(fx.dm, {QStringLiteral("select * from EAB where NUMMER = ?"), nota}, weg);
                                  ruw(fx.dm, {QStringLiteral("select * from EAB_PARTIJEN where EAB = ? order by VOLGNUMMER"), nota}, weg);
                              }),
                              {}});
            if (stappen.gekozen(sluiten))
                schrijf(out, {sluiten, vensterTijden.editor[i].sluiten,
                              anker([&](Weg weg) { ruw(fx.dm, {QStringLiteral("select * from EAB where NUMMER = ?"), nota}, weg); }), {}});
        }
        // Each window against its statements raw, in its order; a step whose
        // next shows the memory it left has its anchor after that next step,
        // so that the anchor's own peak is not read as the program's.
        std::vector<std::pair<const Geval *, Tijd>> gemeten;
        const auto ankersEnRegels = [&] {
            for (const auto &[g, venster] : gemeten) {
                const Anker rauw = anker([&](Weg weg) {
                    for (const orders::SqlDeel &opdracht : g->sql)
                        ruw(fx.dm, opdracht, weg);
                });
                const Tijd oud = g->oudeSql.isEmpty() ? Tijd{} : tijd([&] { ruw(fx.dm, g->oudeSql, Weg::ClientApi); });
                schrijf(out, {QString::fromUtf8(g->naam), venster, rauw, oud});
            }
            gemeten.clear();
        };
        for (const Geval &g : gevallen) {
            if (!stappen.gekozen(QString::fromUtf8(g.naam)))
                continue;
            gemeten.push_back({&g, tijd(g.venster)});
            if (!g.ankerNaVolgende)
                ankersEnRegels();
        }
        ankersEnRegels();
        // The whole window as the grower opens it on each period it can
        // remember, against its opening queries fetched raw; on "Geen (alle)"
        // also the whole history the grower asks for afterwards: "Maak
        // Overzicht" and the transaction tab, each against its SQL fetched raw.
        using Keuze = QRadioButton *orders::TfrmOverzichten::*;
        const std::pair<const char *, Keuze> keuzes[] = {{"Vandaag", &orders::TfrmOverzichten::rbPeriode_Vandaag},
                                                         {"Vanaf Gisteren", &orders::TfrmOverzichten::rbPeriode_Gisteren},
                                                         {"Geen (alle)", &orders::TfrmOverzichten::rbPeriode_Geen},
                                                         {"Vrije invoer", &orders::TfrmOverzichten::rbPeriode_Vrij}};
        for (const auto &[keuzeNaam, knop] : keuzes) {
            const QString keuze = QString::fromUtf8(keuzeNaam);
            const QString geopend = QStringLiteral("\"Overzichten\" opened on \"%1\"").arg(keuze);
            const QString maak = QStringLiteral("overzicht op \"%1\": Maak Overzicht").arg(keuze);
            const QString tabTransacties = QStringLiteral("overzicht op \"%1\": tab transacties, eerste keer").arg(keuze);
            if (!stappen.gekozen(geopend) && !stappen.gekozen(maak) && !stappen.gekozen(tabTransacties))
                continue;
            {
                orders::TfrmOverzichten frm(modules);
                (frm.*knop)->setChecked(true);
                frm.accept(); // remembered as the window closes
            }
            const Tijd overzichten = stappen.gekozen(geopend) ? tijd([&] {
                orders::TfrmOverzichten frm(modules);
                bench::toonGeverfd(frm);
            })
                                                              : Tijd{};
            std::vector<orders::SqlDeel> opening;
            orders::OverzichtSelectie selectie;
            {
                const orders::TfrmOverzichten frm(modules);
                selectie = frm.Selectie();
                opening = orders::OpeningSQL(selectie);
            }
            if (stappen.gekozen(geopend)) {
                const Anker overzichtenRauw = opening.empty() ? Anker{} : anker([&](Weg weg) {
                    for (const orders::SqlDeel &opdracht : opening)
                        ruw(fx.dm, opdracht, weg);
                });
                schrijf(out, {geopend, overzichten, overzichtenRauw, {}});
                // Its opening queries one by one, raw, to show which ones the opening waits on.
                for (const orders::SqlDeel &opdracht : opening)
                    out << QStringLiteral("  %1 s  %2\n")
                               .arg(tijd([&] { ruw(fx.dm, opdracht, Weg::ClientApi); }).min, 0, 'f', 4)
                               .arg(opdracht.sql.simplified().left(110));
            }
            if (selectie.periode != orders::Periode::Geen)
                continue;
            std::unique_ptr<orders::TfrmOverzichten> frm;
            const auto open = [&] {
                frm = std::make_unique<orders::TfrmOverzichten>(modules);
                bench::toonGeverfd(*frm);
            };
            if (stappen.gekozen(maak))
                schrijf(out, {maak, tijd([&] { frm->acMaak_Overzicht->trigger(); }, open), anker([&](Weg weg) {
                                  ruw(fx.dm, orders::PartijTotalenSQL(selectie), weg);
                                  ruw(fx.dm, orders::PartijSelectieSQL(selectie), weg);
                              }),
                              {}});
            if (stappen.gekozen(tabTransacties))
                schrijf(out, {tabTransacties,
                              tijd(
                                  [&] {
                                      frm->pcOpbrengsten->setCurrentIndex(2);
                                      QApplication::processEvents();
                                  },
                                  open),
                              anker([&](Weg weg) { ruw(fx.dm, orders::TransactieSelectieSQL(selectie), weg); }), {}});
            frm.reset();
        }
        // The window opens on "Vandaag" again for what follows.
        {
            orders::TfrmOverzichten frm(modules);
            frm.rbPeriode_Vandaag->setChecked(true);
            frm.accept();
        }

        // Its transaction tabs as the grower turns to them, on the last day's
        // lots: the first time each tab is shown, and turning back to one.
        const QString tabNamen[] = {QStringLiteral("overzicht: tab transacties, eerste keer"),
                                    QStringLiteral("overzicht: tab details, eerste keer"),
                                    QStringLiteral("overzicht: terug naar tab transacties"),
                                    QStringLiteral("overzicht: terug naar tab details")};
        if (std::any_of(std::begin(tabNamen), std::end(tabNamen), [&](const QString &naam) { return stappen.gekozen(naam); })) {
            std::unique_ptr<orders::TfrmOverzichten> frm;
            const auto openOpDag = [&] {
                frm = std::make_unique<orders::TfrmOverzichten>(modules);
                frm->rbPeriode_Vrij->setChecked(true);
                frm->dtpVan->setDate(laatsteDag);
                frm->dtpTot->setDate(laatsteDag);
                frm->show();
                frm->MaakOverzicht();
                QApplication::processEvents();
            };
            const auto naarTab = [&](int tab) {
                frm->pcOpbrengsten->setCurrentIndex(tab);
                QApplication::processEvents();
            };
            const orders::SqlDeel dagTransacties = orders::TransactieSelectieSQL(dag);
            const int eerstePartij = fx.dm.Get_IntValue(QStringLiteral("select first 1 NUMMER from PTYVWD where DATUM_TRANSACTIE >= '%1' "
                                                                       "and DATUM_TRANSACTIE < '%2' order by DATUM_DAGAFSCHRIFT desc, BARCODE desc")
                                                            .arg(laatsteDag.toString(Qt::ISODate), laatsteDag.addDays(1).toString(Qt::ISODate)));
            const orders::SqlDeel partijTransacties = orders::PartijTransactiesSQL(dag, eerstePartij);
            if (stappen.gekozen(tabNamen[0]))
                schrijf(out, {tabNamen[0], tijd([&] { naarTab(2); }, openOpDag), anker([&](Weg weg) { ruw(fx.dm, dagTransacties, weg); }), {}});
            if (stappen.gekozen(tabNamen[1]))
                schrijf(out, {tabNamen[1], tijd([&] { naarTab(1); }, openOpDag), anker([&](Weg weg) { ruw(fx.dm, partijTransacties, weg); }), {}});
            // Turning back needs both tabs shown once.
            if (!frm) {
                openOpDag();
                naarTab(2);
                naarTab(1);
            }
            if (stappen.gekozen(tabNamen[2]))
                schrijf(out, {tabNamen[2], tijd([&] { naarTab(2); }, [&] { naarTab(1); }), {}, {}});
            if (stappen.gekozen(tabNamen[3]))
                schrijf(out, {tabNamen[3], tijd([&] { naarTab(1); }, [&] { naarTab(2); }), {}, {}});
            frm.reset();
        }

        // A new note as the note button makes it, on today.
        const QString nieuweNota = QStringLiteral("nieuwe nota maken");
        if (stappen.gekozen(nieuweNota))
            schrijf(out, {nieuweNota, tijd([&] {
                              deliverynotes::MaakNieuweEAB(platform::dialogs(), fx.dm, eab, bench::klokNota(), QDate::currentDate());
                              eab.SluitDatasets();
                          }),
                          {}, {}});

        // Making an invoice as the invoicing window does, each run of transactions
        // on no invoice yet, marked as the main window marks them.
        const QString factuurMaken = QStringLiteral("factuur maken (%1 transacties)").arg(kKloktransactiesPerDag);
        if (stappen.gekozen(factuurMaken))
            schrijf(out, {factuurMaken,
                          tijd([&] { orders::Facturering(platform::dialogs(), ekt, bench::kKweker, true, 0).Vastleggen(); },
                               [&] { orders::MarkeerVoorFactuur(fx.dm, bench::openTransacties(fx.dm, kKloktransactiesPerDag)); }),
                          {}, {}});

    }

    // A note and an invoice printed to PDF, on this database and an empty one in turn.
    std::vector<QString> afdrukNamen;
    for (const QString &naam : {QString(), QStringLiteral(", lege database")})
        afdrukNamen.insert(afdrukNamen.end(),
                           {QStringLiteral("nota (%1 partijen) naar PDF%2").arg(bench::kPartijenNieuweNota).arg(naam),
                            QStringLiteral("factuur (%1 transacties) naar PDF%2").arg(bench::kTransactiesAfgedrukteFactuur).arg(naam)});
    if (std::any_of(afdrukNamen.begin(), afdrukNamen.end(), [&](const QString &naam) { return stappen.gekozen(naam); })) {
        const bench::Afdrukvergelijking afdruk = bench::afdrukkenVergelijken(db, [&](core::TDM &dm, masterdata::TDM_VBN &vbn, int nummer) {
            lezenEnOpslaan(dm, vbn, map, QStringLiteral("KT%1.edi").arg(nummer),
                           bench::kloktransacties(laatsteDag, "KT" + QByteArray::number(nummer), kKloktransactiesPerDag,
                                                  nummer * kKloktransactiesPerDag));
        });
        const bench::Afdruktijden *tijden[] = {&afdruk.groot, &afdruk.groot, &afdruk.leeg, &afdruk.leeg};
        for (std::size_t i = 0; i < afdrukNamen.size(); ++i)
            if (stappen.gekozen(afdrukNamen[i]))
                schrijf(out, {afdrukNamen[i], i % 2 == 0 ? tijden[i]->nota : tijden[i]->factuur, {}, {}});
    }

    const QString soorten[] = {QStringLiteral("results (%1 lots)").arg(kPartijenPerDag),
                               QStringLiteral("day statement (%1 products)").arg(kDagstaatProductenPerDag),
                               QStringLiteral("clock transactions (%1)").arg(kKloktransactiesPerDag),
                               QStringLiteral("orders (%1 files)").arg(kOrdersPerDag)};
    const auto opslagNaam = [](const QString &soort) { return QStringLiteral("storing one day's %1").arg(soort); };
    if (std::none_of(std::begin(soorten), std::end(soorten), [&](const QString &soort) { return stappen.gekozen(opslagNaam(soort)); }))
        return 0;
    const Opslagvergelijking opslag = opslagVergelijken(db, laatsteDag.addDays(1), map);
    for (std::size_t k = 0; k < 4; ++k)
        if (stappen.gekozen(opslagNaam(soorten[k])))
            out << QStringLiteral("%1, %2 days in turn: empty database %3 s (median %4), this one %5 s (median %6); "
                                  "ratio %7 (medians %8; goal <= 2)\n")
                       .arg(opslagNaam(soorten[k]))
                       .arg(kOpslagRuns)
                       .arg(opslag.leeg[k].min, 0, 'f', 4)
                       .arg(opslag.leeg[k].mediaan, 0, 'f', 4)
                       .arg(opslag.vol[k].min, 0, 'f', 4)
                       .arg(opslag.vol[k].mediaan, 0, 'f', 4)
                       .arg(opslag.vol[k].min / opslag.leeg[k].min, 0, 'f', 2)
                       .arg(opslag.vol[k].mediaan / opslag.leeg[k].mediaan, 0, 'f', 2);
    return 0;
}
