// Opening a large table into a dataset, compared in one run with a raw
// forward-only fetch of the same rows through the same driver, and the
// dataset's memory per row compared with the size of the row's data.
//   bench_dataset [rows]    (default 100000)
#include "platform/dataset/dataset.h"
#include "platform/database/firebird.h"
#include "platform/system/tijdzone.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Shared by the raw fetch and the dataset, so that both read the same rows and columns.
const QString kSelect = QStringLiteral("select * from EAB_PARTIJEN");

// Lots as a grower enters them: product, containers, sort codes, a price,
// most optional columns empty.
QByteArray vulScript(int rijen)
{
    // The terminator becomes ^ because the block has semicolons of its own, at which isql would
    // otherwise cut it. Lots fall on notes by number: lot 19 gets note 19 / 20 + 1 = 1 and place
    // 20, lot 20 opens note 2 at place 1.
    return QStringLiteral(
        "set term ^;\n"
        "execute block as\n"
        "declare i integer = 1;\n"
        "begin\n"
        "  while (i <= %1) do begin\n"
        "    insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, AANTAL_KARREN, PRODUCTCODE, PRODUCTNUMMER,\n"
        "      OMSCHRIJVING, FUST_CODE, FUST_INHOUD, FUST_AANTAL, AANTAL_STUKS, SK1, SK1_WAARDE, SK2, SK2_WAARDE,\n"
        "      SK3, SK3_WAARDE, KWALITEIT, STUKS_PER_BOS, PRIJS, NIEUWEBRIEF, BARCODE_IN_GRID, KARDEEL)\n"
        "    values (:i, :i / 20 + 1, mod(:i, 20) + 1, 1, '1' || lpad(mod(:i, 9000), 4, '0'), mod(:i, 500) + 1,\n"
        "      'Rosa Avalanche+ ' || mod(:i, 97), '577', 60, mod(:i, 24) + 1, 600, 'S20', '060', 'S05', '010',\n"
        "      'K01', 'A1', 'A1', 10, 0.35 + mod(:i, 50) / 100.0, 'N', lpad(:i, 7, '0'), 0.25);\n"
        "    i = i + 1;\n"
        "  end\n"
        "end^\n"
        "set term ;^\n"
        "commit;\n").arg(rijen).toUtf8();
}

// The row's data at its natural size: 4 bytes per integer, 8 per double,
// 64-bit integer or date-time, the UTF-8 length of a text; nothing for null.
qint64 dataGrootte(const QVariant &v)
{
    // Tested before the type, since a null still carries its column's type and would otherwise
    // count as 4 or 8 bytes.
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int: return 4;
    case QMetaType::QString: return v.toString().toUtf8().size();
    case QMetaType::QByteArray: return v.toByteArray().size();
    default: return 8;
    }
}

// Milliseconds of the fastest of three calls: other load on the machine can only add time, so the
// lowest figure is the nearest to the real cost. The start value is far above a real time, so the
// first round replaces it.
template <typename F>
double besteVan3(F &&f)
{
    double beste = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        beste = std::min(beste, t.nsecsElapsed() / 1e6);
    }
    return beste;
}

} // namespace

int main(int argc, char **argv)
{
    platform::TijdzoneEenmaalLezen();
    QCoreApplication app(argc, argv);
    // An argument that is not a number gives 0, and the fill script then inserts nothing.
    const int rijen = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir map;
    // The set-up calls here return an error text on failure and nothing on success.
    if (const auto fout = platform::prepareFirebirdRoot(map.filePath(QStringLiteral("fb")))) {
        std::fprintf(stderr, "%s\n", qPrintable(*fout));
        return 1;
    }
    const QString pad = map.filePath(QStringLiteral("bench.fdb"));
    if (const auto fout = platform::createDatabaseFromScript(pad, QStringLiteral(TULVERMARK_SOURCE_DIR "/schema/baseline.sql"), {})) {
        std::fprintf(stderr, "%s\n", qPrintable(*fout));
        return 1;
    }
    const QString vul = map.filePath(QStringLiteral("vul.sql"));
    QFile f(vul);
    f.open(QIODevice::WriteOnly);
    f.write(vulScript(rijen));
    // Closing flushes the script to disk, which must happen before isql opens it by its path.
    f.close();
    if (!platform::runIsqlScript(pad, vul, {}).ok())
        return 1;

    QSqlDatabase db = platform::addConnection(QStringLiteral("bench"), pad, {});
    db.open();

    // Takes every column of every row out as a QVariant, so that decoding the values counts as
    // part of the raw fetch. Forward-only has to be set before exec() to take effect. Returns the
    // number of rows.
    const auto haalOp = [&](const std::function<void(const QVariant &)> &bijWaarde) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(kSelect);
        const int kolommen = q.record().count();
        int rijen = 0;
        while (q.next()) {
            for (int i = 0; i < kolommen; ++i)
                bijWaarde(q.value(i));
            ++rijen;
        }
        return rijen;
    };
    qint64 nietNul = 0;
    // The count runs on over all three rounds, so it ends at three times the table's non-null
    // values; only whether it is above zero matters, for the exit code.
    const double ruw = besteVan3([&] { haalOp([&](const QVariant &v) { nietNul += !v.isNull(); }); });
    qint64 data = 0;
    // A pass of its own, so that measuring the sizes stays out of the timed fetch.
    const int gelezen = haalOp([&](const QVariant &v) { data += dataGrootte(v); });

    platform::Dataset ds;
    ds.setConnectionName(QStringLiteral("bench"));
    ds.setCommandText(kSelect);
    const double dataset = besteVan3([&] {
        // Each round starts from a closed dataset, so the time is that of a full open, plus
        // dropping the previous round's rows.
        ds.close();
        ds.open();
    });
    // The last timed round left the dataset open. Its rows must be gone before the first reading,
    // or the difference between `voor` and `na` would not be the cost of one whole open.
    ds.close();
    malloc_trim(0);
    const size_t voor = mallinfo2().uordblks;
    ds.open();
    const size_t na = mallinfo2().uordblks;
    // Growth of the heap in use, spread over the rows: 50,000,000 bytes more for 100,000 rows is
    // 500 bytes per row.
    const double perRij = double(na - voor) / ds.recordCount();
    const double dataPerRij = double(data) / gelezen;

    QTextStream out(stdout);
    out << "rows: " << gelezen << ", columns: " << ds.fieldCount() << '\n'
        << "raw forward-only fetch: " << ruw << " ms\n"
        << "dataset open:           " << dataset << " ms  (" << dataset / ruw << "x, goal <= 1.5x)\n"
        << "row data:               " << dataPerRij << " bytes/row\n"
        << "dataset memory:         " << perRij << " bytes/row  (" << perRij / dataPerRij << "x, goal <= 3x)\n";
    ds.close();
    db.close();
    // Qt wants no handle left on a connection when it is removed, so the local copy is emptied
    // first.
    db = {};
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    // Fails when not one value was read, so that a fetch without data does not pass for a fast
    // one.
    return nietNul > 0 ? 0 : 1;
}
