// The program started the way a new user starts it: a data folder with a new
// database from the new-database tool, nothing else. It must open the main
// window without a single question or warning, with the master data's menu
// actions installed, and at its remembered size the next time.
#include "app/opstart.h"

#include "core/databaselogin.h"
#include "core/dm.h"
#include "core/nieuwedatabase.h"
#include "platform/registrystate.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testdatabase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace

TEST(Opstarten, ANewDatabaseStartsWithoutAQuestionAndShowsTheMainWindow)
{
    testsupport::ensureFirebirdRoot();
    QTemporaryDir programma;
    QTemporaryDir instellingen;
    platform::RegistryState::setFilePath(instellingen.filePath(QStringLiteral("registry.ini")));
    core::setWachtwoordBestand(instellingen.filePath(QStringLiteral("database.ini")));
    testsupport::ScriptedDialogs &dialogs = testsupport::ScriptedDialogs::install();

    const QString data = programma.filePath(QStringLiteral("Data/"));
    ASSERT_TRUE(QDir().mkpath(data));
    QString fout;
    ASSERT_TRUE(core::MaakNieuweDatabase(data + QStringLiteral("QXData.fdb"), testsupport::schemaScript(QStringLiteral("baseline.sql")),
                                         core::DatabaseLogin(), &fout))
        << fout.toStdString();
    ASSERT_TRUE(core::MaakNieuweDatabase(data + QStringLiteral("QX_VBN.fdb"), testsupport::schemaScript(QStringLiteral("vbn_sample.sql")),
                                         core::DatabaseLogin(), &fout))
        << fout.toStdString();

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
