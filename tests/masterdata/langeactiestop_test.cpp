// The session ends (SIGTERM at log-out) while a long pass over every product
// runs from the menu: the pass hears it before its next product, what it
// wrote in one transaction is rolled back, and the program ends by itself
// with exit code 0 well within its watchdog's time (which would end it with
// exit code 3). Each pass runs in a child process with the program's own
// stop-signal handling, from its event loop.
#include "masterdata/products/productvbn.h"
#include "platform/actions/actiebewaking.h"
#include "platform/system/stopsignalen.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testdm.h"
#include "tests/support/kindproces.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

namespace {

const char *const kActieOmgeving = "TULVERMARK_KIND_LANGEACTIE";
constexpr int kProducten = 30000;

struct LangeActie {
    const char *naam;
    std::function<void(core::TDM &, masterdata::TDM_VBN &)> uitvoeren;
    bool eenTransactie; // what it wrote is rolled back as a whole
};

const LangeActie kActies[] = {
    {"sorteerkenmerken",
     [](core::TDM &dm, masterdata::TDM_VBN &vbn) { masterdata::SorteerkodenOmzetten(dm, vbn, platform::dialogs(), true); }, true},
    {"productkenmerken",
     [](core::TDM &dm, masterdata::TDM_VBN &vbn) {
         masterdata::AlleProdukten_VBNCodelijst_Toepassen(dm, vbn, QString(), QDate(2024, 6, 1), platform::dialogs());
     },
     false},
};

} // namespace

// The child of the test below: many products with sort codes in the old
// columns, then the pass named by the parent from the event loop.
TEST(LangeActieStopKind, RunsAPassOverEveryProduct)
{
    const QString naam = qEnvironmentVariable(kActieOmgeving);
    if (naam.isEmpty())
        GTEST_SKIP() << "alleen als kindproces van de stoptest";
    platform::vangStopSignalenOp();
    testsupport::TestDM hoofd;
    testsupport::MeldDatabase(hoofd.db.path());
    VbnModule vbn(hoofd.dm, hoofd.dialogs);
    vbn.start();
    for (int n = 1; n <= 4; ++n)
        hoofd.dm.ExecSQL(QStringLiteral("alter table PRODUKT add SORTEERKD%1 varchar(3), add SK%1_WAARDE varchar(3)").arg(n));
    hoofd.dm.ExecSQL(QStringLiteral("execute block as declare n integer = 1; begin while (n <= %1) do begin "
                                    "insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, SORTEERKD1, SK1_WAARDE, SORTEERKD2, SK2_WAARDE) "
                                    "values (:n, 'P' || :n, 100000 + :n, 'S20', '60', 'S05', '70'); n = n + 1; end end")
                         .arg(kProducten));
    const auto sorteerkodes = [&] { return hoofd.dm.Get_IntValue(QStringLiteral("select count(*) from EAB_PRODUKT_SORTEERKODE")); };
    const int voor = sorteerkodes();
    for (const LangeActie &actie : kActies) {
        if (naam != QLatin1String(actie.naam))
            continue;
        QTimer::singleShot(0, [&] {
            std::printf("BEGIN\n");
            std::fflush(stdout);
            const bool helemaal = platform::voerBewaaktUit([&] { actie.uitvoeren(hoofd.dm, vbn.dm); });
            std::printf("KLAAR %d\n", int(helemaal));
            std::fflush(stdout);
        });
    }
    QObject ontvanger;
    platform::stopBijSignaal(&ontvanger);
    const int einde = QCoreApplication::exec();
    std::printf("ONGEWIJZIGD %d\nEINDE %d\n", int(sorteerkodes() == voor), einde);
    std::fflush(stdout);
}

TEST(LangeActieStop, ASignalDuringAPassOverEveryProductEndsItInTime)
{
    for (const LangeActie &actie : kActies) {
        SCOPED_TRACE(actie.naam);
        QProcessEnvironment omgeving;
        omgeving.insert(QString::fromLatin1(kActieOmgeving), QString::fromLatin1(actie.naam));
        testsupport::Kindproces kind(QStringLiteral("LangeActieStopKind.*"), omgeving);
        ASSERT_TRUE(kind.doodZodra([&] { return kind.uitvoer().contains(QStringLiteral("BEGIN\n")); }, 120000, SIGTERM))
            << kind.uitvoer().toStdString();
        const QString uitvoer = kind.uitvoer();
        EXPECT_EQ(kind.eindcode(), 0) << uitvoer.toStdString();
        // Stopped on the way, not run to its end.
        EXPECT_TRUE(uitvoer.contains(QStringLiteral("KLAAR 0\n"))) << uitvoer.toStdString();
        EXPECT_TRUE(uitvoer.contains(QStringLiteral("EINDE 0\n"))) << uitvoer.toStdString();
        if (actie.eenTransactie) {
            EXPECT_TRUE(uitvoer.contains(QStringLiteral("ONGEWIJZIGD 1\n"))) << uitvoer.toStdString();
        }
    }
}
