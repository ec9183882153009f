// Sale results in: reading a result file into lots (MB/s of processor time
// on one core) and storing them (lots/s), against a raw batch of the same
// inserts through the same driver in one transaction.
//   bench_resultaten [lots]            a generated PTYVWD file (default 100000 lots)
//   bench_resultaten file ...          result files as received
//   --alleen-lezen first                reading only (for a profiler)
//   --schrijf file lots                 only writes a generated file (to profile its reading alone)
#include "bench/uitslag.h"
#include "messaging/reading/edibericht.h"
#include "platform/system/logging.h"
#include "masterdata/codelists/dmvbn.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"
#include "platform/system/tijdzone.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

// Processor time of this process: user and system (the kernel's part is
// mostly the first touch of fresh memory, which a loaded machine slows down).
struct Processortijd {
    double gebruiker = 0;
    double systeem = 0;
    double totaal() const { return gebruiker + systeem; }
};

Processortijd processortijd()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    const auto seconden = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {seconden(r.ru_utime), seconden(r.ru_stime)};
}

// The same rows the store writes, as plain prepared inserts in one transaction.
double ruweInserts(QSqlDatabase db, const std::vector<messaging::TPartij> &partijen)
{
    QElapsedTimer t;
    t.start();
    db.transaction();
    QSqlQuery partij(db), kenmerk(db), regel(db);
    partij.prepare(QStringLiteral("insert into PTYVWD (NUMMER, BERICHT, BARCODE, PARTY_ID, DATUM_TRANSACTIE, PRODUCT, "
                                  "FUSTINHOUD, HEFFING_BI, HEFFING_BI_BEDRAG, HEFFING_PROVISIE, HEFFING_PROVISIE_BEDRAG, "
                                  "PTYVWD_PRODUCTOMSCHRIJVING, EAB) values (?, 'RUW', ?, ?, ?, ?, ?, 'J', ?, 'J', ?, ?, -2)"));
    kenmerk.prepare(QStringLiteral("insert into PTYVWD_KENMERKEN (PTYVWD, KENMERK, WAARDE) values (?, ?, ?)"));
    regel.prepare(QStringLiteral("insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, VEILTIJD, PRODUCTCODE, AANTAL, KOPERNR, "
                                 "KOPER, PRIJS, PRIJS_EENHEID) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int nummer = 10000000;
    for (const messaging::TPartij &p : partijen) {
        ++nummer;
        for (const QVariant &v : {QVariant(nummer), QVariant(p.BARCODE), QVariant(p.PARTY_ID), QVariant(p.DATUM_TRANSACTIE),
                                  QVariant(p.PRODUCT), QVariant(p.FUSTINHOUD), QVariant(p.Heffingen[0].bedrag.alsTekst()),
                                  QVariant(p.Heffingen[1].bedrag.alsTekst()), QVariant(p.PTYVWD_PRODUCTOMSCHRIJVING)})
            partij.addBindValue(v);
        partij.exec();
        for (const messaging::TrecSorteerKoden &k : p.Kenmerken) {
            kenmerk.addBindValue(nummer);
            kenmerk.addBindValue(k.Kenmerk);
            kenmerk.addBindValue(k.Waarde);
            kenmerk.exec();
        }
        int volgnummer = 0;
        for (const messaging::TPTYVWD_LIN_Transacties &l : p.LINRegels) {
            for (const QVariant &v : {QVariant(nummer), QVariant(++volgnummer), QVariant(l.Veiltijd), QVariant(p.PRODUCT),
                                      QVariant(l.AANTAL), QVariant(l.KOPERNR), QVariant(l.KOPER),
                                      QVariant(l.PRIJS.alsTekst()), QVariant(l.PRIJS_EENHEID)})
                regel.addBindValue(v);
            regel.exec();
        }
    }
    db.commit();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    platform::TijdzoneEenmaalLezen();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir map;
    QStringList argumenten = app.arguments().mid(1);
    const bool alleenLezen = argumenten.removeAll(QStringLiteral("--alleen-lezen")) > 0;
    if (argumenten.size() == 3 && argumenten[0] == QStringLiteral("--schrijf")) {
        QFile f(argumenten[1]);
        return f.open(QIODevice::WriteOnly) && f.write(uitslag(argumenten[2].toInt())) > 0 ? 0 : 1;
    }
    QStringList bestanden;
    const int gegenereerd = !argumenten.isEmpty() && QFileInfo::exists(argumenten[0]) ? 0
        : !argumenten.isEmpty() ? argumenten[0].toInt() : 100000;
    if (gegenereerd > 0) {
        QFile f(map.filePath(QStringLiteral("uitslag.edi")));
        f.open(QIODevice::WriteOnly);
        f.write(uitslag(gegenereerd));
        bestanden << f.fileName();
    } else {
        bestanden = argumenten;
    }

    testsupport::TestDM fx;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
    vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
    // The figures of the work itself: the per-line and per-statement log
    // lines (note and info level) are left out of both measurements.
    platform::Log::setMinimumLevel(platform::LogLevel::Warning);
    for (const QString &bestand : bestanden) {
        const double grootte = QFileInfo(bestand).size() / 1e6;
        const Processortijd begin = processortijd();
        messaging::TEDIBericht bericht(fx.dm, vbn, bestand, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs());
        bericht.setVerplaatsen(false);
        bericht.Inlezen();
        const Processortijd einde = processortijd();
        const double lezen = einde.totaal() - begin.totaal();
        const auto partijen = bericht.Partijen;
        out << bestand << ": " << grootte << " MB, " << partijen.size() << " lots\n"
            << "  reading: " << lezen << " s processor time (" << einde.systeem - begin.systeem
            << " s of it system), " << grootte / lezen << " MB/s (goal >= 50)\n";
        out.flush();
        if (alleenLezen)
            continue;

        QElapsedTimer t;
        t.start();
        const bool opgeslagen = bericht.Opslaan();
        const double opslaan = t.nsecsElapsed() / 1e9;
        const double ruw = partijen.empty() || partijen[0].Heffingen.size() < 2 ? 0 : ruweInserts(fx.dm.sqlConn(), partijen);

        out << "  storing: " << opslaan << " s, " << partijen.size() / opslaan << " lots/s" << (opgeslagen ? "" : " (NOT STORED)")
            << '\n';
        if (ruw > 0)
            out << "  raw inserts: " << ruw << " s, " << partijen.size() / ruw << " lots/s; store/raw = " << opslaan / ruw
                << " (goal <= 2)\n";
        out.flush();
    }
    return 0;
}
