// The program started the way a new user starts it: a data folder with a new
// database from the new-database tool, nothing else. It must open the main
// window without a single question or warning, with the master data's menu
// actions installed, and at its remembered size the next time; and every
// window of its menu fits a laptop screen.
#include "app/opstart.h"

#include "core/databaselogin.h"
#include "core/dm.h"
#include "core/nieuwedatabase.h"
#include "masterdata/forms/finvulprodukten2.h"
#include "platform/registrystate.h"
#include "platform/voortgang.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The start-up gives itself its Firebird root under the user's cache folder
// and works in the program folder; here the cache is a folder of the test, and
// the process's own root and working folder come back afterwards.
class EigenCachemap {
public:
    EigenCachemap()
        : m_firebird(qgetenv("FIREBIRD"))
        , m_lock(qgetenv("FIREBIRD_LOCK"))
        , m_cache(qgetenv("XDG_CACHE_HOME"))
        , m_werkmap(QDir::currentPath())
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_map.path()));
    }
    ~EigenCachemap()
    {
        qputenv("FIREBIRD", m_firebird);
        qputenv("FIREBIRD_LOCK", m_lock);
        qputenv("XDG_CACHE_HOME", m_cache);
        QDir::setCurrent(m_werkmap); // the start-up works in the program folder
    }

private:
    QTemporaryDir m_map;
    QByteArray m_firebird, m_lock, m_cache;
    QString m_werkmap;
};

// A program folder as a new user has it: a data folder with a new database
// and the sample code lists from the new-database tool, nothing else.
struct NieuweInstallatie {
    NieuweInstallatie()
        : dialogs(testsupport::ScriptedDialogs::install())
    {
        testsupport::ensureFirebirdRoot();
        platform::RegistryState::setFilePath(instellingen.filePath(QStringLiteral("registry.ini")));
        core::setWachtwoordBestand(instellingen.filePath(QStringLiteral("database.ini")));
        QString fout;
        EXPECT_TRUE(QDir().mkpath(data));
        EXPECT_TRUE(core::MaakNieuweDatabase(data + QStringLiteral("QXData.fdb"), testsupport::schemaScript(QStringLiteral("baseline.sql")),
                                             core::DatabaseLogin(), &fout))
            << fout.toStdString();
        EXPECT_TRUE(core::MaakNieuweDatabase(data + QStringLiteral("QX_VBN.fdb"), testsupport::schemaScript(QStringLiteral("vbn_sample.sql")),
                                             core::DatabaseLogin(), &fout))
            << fout.toStdString();
    }

    QTemporaryDir programma;
    QTemporaryDir instellingen;
    testsupport::ScriptedDialogs &dialogs;
    const QString data = programma.filePath(QStringLiteral("Data/"));
};

} // namespace

TEST(Opstarten, ANewDatabaseStartsWithoutAQuestionAndShowsTheMainWindow)
{
    NieuweInstallatie nieuw;
    testsupport::ScriptedDialogs &dialogs = nieuw.dialogs;
    const QTemporaryDir &programma = nieuw.programma;
    const QString &data = nieuw.data;

    EigenCachemap cache;
    QSize grootte;
    {
        auto p = app::Opstarten(programma.path(), {});
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->frmMain->isVisible());
        EXPECT_EQ(dialogs.texts(), QStringList{});
        EXPECT_TRUE(p->frmMain->MenuActie(QStringLiteral("beheer.kopers"))->isEnabled());
        // The clock-transaction module is made and opened at start.
        EXPECT_EQ(orders::DM_EKT, p->dmEkt.get());
        EXPECT_TRUE(p->dmEkt->cdsEKT->active() && p->dmEkt->cdsKwekers->active());

        // The folders of the settings exist, under the data folder.
        for (const char *kolom : {"DIR1", "DIR2", "DIR3", "DIR4"}) {
            const QString map = p->dm->cdsAlginst->fieldByName(QString::fromLatin1(kolom)).asString();
            EXPECT_TRUE(map.startsWith(data)) << kolom;
            EXPECT_TRUE(QFileInfo(map).isDir()) << kolom;
        }
        EXPECT_EQ(p->dm->Get_MapVerzondenEAB(), data + QStringLiteral("Berichten/Uitgaand/Verzonden/EAB/"));

        p->frmMain->showNormal();
        p->frmMain->resize(900, 650);
        grootte = p->frmMain->size();
        dialogs.answerYes();
        EXPECT_TRUE(p->frmMain->close());
    }
    auto p = app::Opstarten(programma.path(), {});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->frmMain->size(), grootte);
    dialogs.answerYes();
    p->frmMain->close();
}

namespace {

// 1366 x 768 less a taskbar of 40 px, a title bar of 30 and the frame.
const QSize kRuimte(1350, 690);

struct Maat {
    QString venster;
    QSize standaard;
    QSize minimaal;
};

Maat meet(const QString &naam, const QWidget &w)
{
    return {naam, w.size(), w.minimumSize().expandedTo(w.minimumSizeHint())};
}

bool past(const QSize &maat)
{
    return maat.width() <= kRuimte.width() && maat.height() <= kRuimte.height();
}

} // namespace

// Every window the main menu opens, and the main window, fits a laptop
// screen of 1366 x 768: its default size and the smallest size its layout
// allows leave room for the taskbar and the title bar.
TEST(Opstarten, EveryMenuWindowFitsALaptopScreen)
{
    NieuweInstallatie nieuw;
    EigenCachemap cache;
    auto p = app::Opstarten(nieuw.programma.path(), {});
    ASSERT_NE(p, nullptr);

    const char *menuitems[] = {
        "beheer.instellingen", "beheer.naw",       "beheer.producten",     "beheer.infocodes",    "beheer.fusten",
        "beheer.opstelblokken", "beheer.kopers",   "beheer.locaties",      "beheer.transport",    "beheer.ekt.kwekers",
        "beheer.ekt.tarieven", "beheer.ekt.btw",   "beheer.sms",           "beheer.beeldbankaccounts", "import.vbn",
        "import.edi",          "import.infocodelijst", "import.opbrengsten", "ophaal.opbrengsten", "etiketten.aanmaken",
        "extra.backup",        "extra.restore",    "extra.veilkalender",   "info.programma",      "info.mail",
    };
    QList<Maat> maten;
    for (const char *id : menuitems) {
        QAction *actie = p->frmMain->MenuActie(QLatin1String(id));
        ASSERT_NE(actie, nullptr) << id;
        bool geopend = false;
        std::function<void()> meetEnSluit = [&] {
            QWidget *venster = QApplication::activeModalWidget();
            if (!venster)
                return;
            // A window that reads its data first shows its progress window: wait for the window itself.
            if (qobject_cast<platform::Voortgang *>(venster)) {
                QTimer::singleShot(0, meetEnSluit);
                return;
            }
            geopend = true;
            maten << meet(QLatin1String(id), *venster);
            if (auto *dialoog = qobject_cast<QDialog *>(venster))
                dialoog->reject();
            else
                venster->close();
        };
        QTimer::singleShot(0, meetEnSluit);
        actie->trigger();
        EXPECT_TRUE(geopend) << id << ": " << nieuw.dialogs.texts().join(QLatin1Char('|')).toStdString();
        nieuw.dialogs.clear();
    }
    {
        // The product form, opened from the product list.
        masterdata::TFinvulProdukten2 form;
        form.show();
        maten << meet(QStringLiteral("product"), form);
    }
    // The main window opens maximized on its screen: only its smallest size counts.
    Maat hoofdvenster = meet(QStringLiteral("hoofdvenster"), *p->frmMain);
    hoofdvenster.standaard = hoofdvenster.minimaal;
    maten << hoofdvenster;

    for (const Maat &m : maten) {
        EXPECT_TRUE(past(m.standaard)) << m.venster.toStdString() << " opent op " << m.standaard.width() << 'x' << m.standaard.height();
        EXPECT_TRUE(past(m.minimaal)) << m.venster.toStdString() << " kan niet kleiner dan " << m.minimaal.width() << 'x'
                                      << m.minimaal.height();
    }
    nieuw.dialogs.answerYes();
    p->frmMain->close();
}
