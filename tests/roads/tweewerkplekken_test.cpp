// Two workstations answer one buyer's order on one database of a new
// installation: this test is the first workstation, a second copy of the
// program (a child process, testsupport::Kindproces) the other. Both show
// the order's lines on their Orders page; the first answers a line with its
// button, then the second, whose list still shows the line unanswered,
// answers it otherwise with its button. The second is told that the line was
// answered elsewhere and the first answer stays; its list is read again, and
// its next click answers over what it now shows. Twice, one line each way.
#include "app/opstart.h"
#include "core/database/dm.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testthuis.h"
#include "tests/support/files/nieuweinstallatie.h"
#include "tests/support/kindproces.h"
#include "tests/roads/orderinlezen.h"
#include "tests/support/windows/bediening.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace wegen;

namespace {

const QString kElders = QStringLiteral("Deze regel is intussen op een andere werkplek beantwoord.");

// Each line, answered first here and then otherwise on the other workstation.
struct Ronde {
    int regel;
    const char *hier;
    const char *daar;
    const char *hierStatus;
    const char *daarStatus;
};
const Ronde rondes[] = {
    {1, "Akkoord", "Annuleren", "5", "7"},
    {2, "Annuleren", "Akkoord", "7", "5"},
};

// Whole or not at all: the other side polls for the file.
void schrijf(const QString &pad, const QString &inhoud)
{
    QSaveFile bestand(pad);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly)) << pad.toStdString();
    bestand.write(inhoud.toUtf8());
    ASSERT_TRUE(bestand.commit()) << pad.toStdString();
}

QString lees(const QString &pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? QString::fromUtf8(bestand.readAll()) : QString();
}

// Waits (handling events) until `pad` exists.
bool wachtOp(const QString &pad)
{
    return QTest::qWaitFor([&] { return QFile::exists(pad); }, 60000);
}

// The Orders page of `hoofd` with its lines shown; the column the grower clicks in.
QTableView *orderregels(app::TfrmMain &hoofd, int &zichtbaar)
{
    hoofd.showNormal();
    hoofd.resize(KleinScherm - (hoofd.frameGeometry().size() - hoofd.size()));
    klik(hoofd, QStringLiteral("Orders"));
    auto *regels = hoofd.findChild<QTableView *>(QStringLiteral("dbgOrderRegelInfo"));
    if (!regels || !QTest::qWaitFor([&] { return regels->isVisible() && regels->viewport()->height() > 0 && regels->model()->rowCount() == 2; })) {
        ADD_FAILURE() << "de regels van de order staan niet op de pagina Orders";
        return nullptr;
    }
    zichtbaar = regels->columnAt(5);
    return regels;
}

// The cell the grower clicks on the row of order line `item` (the list shows
// the order's lines in their order).
QModelIndex rijVan(QTableView *regels, int item, int kolom)
{
    return regels->model()->index(item - 1, kolom);
}

} // namespace

// The other workstation (only as a child of the test below).
TEST(TweeWerkplekken, AndereWerkplek)
{
    const QString afspraak = qEnvironmentVariable("TULVERMARK_AFSPRAAK");
    if (afspraak.isEmpty())
        GTEST_SKIP() << "alleen als tweede werkplek van TweeWerkplekken";
    const QDir map(afspraak);
    ScriptedDialogs &dialogs = ScriptedDialogs::install();
    auto p = app::Opstarten(qEnvironmentVariable("TULVERMARK_PROGRAMMA"), {});
    ASSERT_NE(p, nullptr) << dialogs.texts().join(u'|').toStdString();
    int kolom = 0;
    QTableView *regels = orderregels(*p->frmMain, kolom);
    ASSERT_TRUE(regels);
    for (const Ronde &r : rondes) {
        const QString ronde = QString::number(r.regel);
        ASSERT_TRUE(klikOpCel(regels, rijVan(regels, r.regel, kolom)));
        schrijf(map.filePath(QStringLiteral("gelezen") + ronde), {});
        ASSERT_TRUE(wachtOp(map.filePath(QStringLiteral("antwoorden") + ronde)));
        dialogs.clear();
        klik(*p->frmMain, QLatin1String(r.daar));
        schrijf(map.filePath(QStringLiteral("geweigerd") + ronde), dialogs.texts().join(u'\n'));
        ASSERT_TRUE(wachtOp(map.filePath(QStringLiteral("opnieuw") + ronde)));
        dialogs.clear();
        ASSERT_TRUE(klikOpCel(regels, rijVan(regels, r.regel, kolom)));
        klik(*p->frmMain, QLatin1String(r.daar));
        schrijf(map.filePath(QStringLiteral("beantwoord") + ronde), dialogs.texts().join(u'\n'));
    }
    dialogs.setDefaultAnswer(platform::Answer::Yes);
    p->frmMain->close();
}

TEST(TweeWerkplekken, AnAnswerOverALineAnsweredElsewhereIsRefusedAndToldAndTheFirstAnswerStays)
{
    NieuweInstallatie nieuw;
    nieuw.installeerProgrammabestanden();
    if (DataOpServer()) {
        // The server's password in the installation's settings, as an
        // installer fills it in for a grower with a server.
        QSettings standaard(nieuw.programma.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat);
        standaard.setValue(QStringLiteral("Database/Wachtwoord"), ServerWachtwoord());
        standaard.sync();
        ASSERT_EQ(standaard.status(), QSettings::NoError);
    }
    ScriptedDialogs &dialogs = nieuw.dialogs;
    QTemporaryDir afspraak, thuis;
    EigenCachemap cache;
    auto programma = app::Opstarten(nieuw.programma.path(), {});
    ASSERT_TRUE(programma) << dialogs.texts().join(u'|').toStdString();
    app::TfrmMain &hoofd = *programma->frmMain;
    const auto status = [&](int item) {
        return kolom(programma->dm->sqlConn(), QStringLiteral("select RESP_STATUS from ORDERS_ITEMS where ITEM = %1").arg(item)).value(0);
    };

    // The buyer's order, ordered this morning for tomorrow, read here.
    const QString bestellingen = nieuw.programma.filePath(QStringLiteral("Bestellingen"));
    ASSERT_TRUE(QDir().mkpath(bestellingen));
    {
        QFile bron(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/order_tweeregels.edi"));
        QFile order(QDir(bestellingen).filePath(QStringLiteral("order.edi")));
        ASSERT_TRUE(bron.open(QIODevice::ReadOnly) && order.open(QIODevice::WriteOnly));
        order.write(OrderVanVandaag(bron.readAll(), 1));
    }
    antwoord(dialogs, QStringLiteral("Ja")); // the order's company code becomes his
    ASSERT_TRUE(OrdersInlezen(hoofd, bestellingen));
    int zichtbaar = 0;
    QTableView *regels = orderregels(hoofd, zichtbaar);
    ASSERT_TRUE(regels) << dialogs.texts().join(u'|').toStdString();

    // The other workstation: the same installation, a home and a user of its own.
    QProcessEnvironment omgeving;
    omgeving.insert(QStringLiteral("TULVERMARK_AFSPRAAK"), afspraak.path());
    omgeving.insert(QStringLiteral("TULVERMARK_PROGRAMMA"), nieuw.programma.path());
    omgeving.insert(QStringLiteral("HOME"), thuis.path());
    omgeving.insert(QStringLiteral("USER"), QStringLiteral("kweker-b"));
    for (const char *weg : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        omgeving.insert(QString::fromLatin1(weg), thuis.filePath(QString::fromLatin1(weg)));
    Kindproces ander(QStringLiteral("TweeWerkplekken.AndereWerkplek"), omgeving);
    const QDir map(afspraak.path());

    for (const Ronde &r : rondes) {
        SCOPED_TRACE(r.regel);
        const QString ronde = QString::number(r.regel);
        ASSERT_TRUE(ander.wachtTot([&] { return QFile::exists(map.filePath(QStringLiteral("gelezen") + ronde)); }, 60000))
            << ander.uitvoer().toStdString();
        // Answered here first.
        dialogs.clear();
        ASSERT_TRUE(klikOpCel(regels, rijVan(regels, r.regel, zichtbaar)));
        klik(hoofd, QLatin1String(r.hier));
        EXPECT_EQ(status(r.regel), QLatin1String(r.hierStatus)) << dialogs.texts().join(u'|').toStdString();
        // Then there, over the list it read before: refused, told, this answer stays.
        schrijf(map.filePath(QStringLiteral("antwoorden") + ronde), {});
        ASSERT_TRUE(ander.wachtTot([&] { return QFile::exists(map.filePath(QStringLiteral("geweigerd") + ronde)); }, 60000))
            << ander.uitvoer().toStdString();
        const QString geweigerd = lees(map.filePath(QStringLiteral("geweigerd") + ronde));
        EXPECT_TRUE(geweigerd.startsWith(kElders)) << geweigerd.toStdString();
        EXPECT_EQ(geweigerd.count(kElders), 1) << geweigerd.toStdString();
        EXPECT_EQ(status(r.regel), QLatin1String(r.hierStatus));
        // Its list read again, the other grower answers over what he now sees.
        schrijf(map.filePath(QStringLiteral("opnieuw") + ronde), {});
        ASSERT_TRUE(ander.wachtTot([&] { return QFile::exists(map.filePath(QStringLiteral("beantwoord") + ronde)); }, 60000))
            << ander.uitvoer().toStdString();
        EXPECT_EQ(lees(map.filePath(QStringLiteral("beantwoord") + ronde)), QString());
        EXPECT_EQ(status(r.regel), QLatin1String(r.daarStatus));
    }
    EXPECT_TRUE(ander.wachtOpEinde(60000));
    EXPECT_EQ(ander.eindcode(), 0) << ander.uitvoer().toStdString();
    dialogs.setDefaultAnswer(platform::Answer::Yes);
    hoofd.close();
}
