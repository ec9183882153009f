// The program started the way a new user starts it: a data folder with a new
// database from the new-database tool, nothing else. It must open the main
// window without a single question or warning, with the master data's menu
// actions installed, and at its remembered size the next time; and every
// window of its menu fits a laptop screen.
#include "app/opstart.h"

#include "core/database/dm.h"
#include "core/shell/hoofdvenster.h"
#include "core/database/nieuwedatabase.h"
#include "masterdata/forms/products/finvulprodukten2.h"
#include "platform/forms/voortgang.h"
#include "tests/support/files/nieuweinstallatie.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using testsupport::EigenCachemap;
using testsupport::NieuweInstallatie;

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
        // The clock-transaction module is made and opened at start; its list
        // is read when the grower turns to its page, and is there then.
        ASSERT_NE(p->dmEkt, nullptr);
        EXPECT_TRUE(p->dmEkt->cdsKwekers->active());
        EXPECT_FALSE(p->dmEkt->cdsEKT->active());
        QTabBar *tabs = p->frmMain->findChild<QTabWidget *>(QStringLiteral("pcMain"))->tabBar();
        int ekt = 0;
        while (ekt < tabs->count() && tabs->tabText(ekt) != u"EKT")
            ++ekt;
        ASSERT_LT(ekt, tabs->count());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(ekt).center());
        EXPECT_TRUE(p->dmEkt->cdsEKT->active());

        // The folders of the settings exist, under the data folder.
        for (const char *kolom : {"DIR1", "DIR2", "DIR3", "DIR4"}) {
            const QString map = p->dm->cdsAlginst->fieldByName(QString::fromLatin1(kolom)).asString();
            EXPECT_TRUE(map.startsWith(data)) << kolom;
            EXPECT_TRUE(QFileInfo(map).isDir()) << kolom;
        }
        EXPECT_EQ(p->dm->mappen().Get_MapVerzondenEAB(), data + QStringLiteral("Berichten/Uitgaand/Verzonden/EAB/"));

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
        masterdata::TFinvulProdukten2 form(*p->modules);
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

// On a small screen (800 px wide) the delivery-note page still shows every
// note button of every auction page with its whole caption: the panels wrap
// instead of squeezing the buttons.
TEST(Opstarten, TheNotePageShowsEveryNoteButtonWholeAt800PixelsWide)
{
    NieuweInstallatie nieuw;
    EigenCachemap cache;
    auto p = app::Opstarten(nieuw.programma.path(), {});
    ASSERT_NE(p, nullptr);
    QStringList aan;
    for (const QString &kolom : core::EABSchakelaarKolommen())
        aan << kolom + QStringLiteral(" = 'J'");
    p->dm->ExecSQL(QStringLiteral("update ALGINST set VES_NW = 'J', ") + aan.join(QStringLiteral(", ")));
    p->frmMain->InstellingenToepassen();
    p->frmMain->showNormal();
    p->frmMain->resize(800, kRuimte.height());
    QApplication::processEvents();
    EXPECT_EQ(p->frmMain->width(), 800);

    auto *paginas = p->frmMain->findChild<QTabWidget *>(QStringLiteral("pcEAB"));
    ASSERT_NE(paginas, nullptr);
    int knoppen = 0;
    for (int pagina = 0; pagina < paginas->count(); ++pagina) {
        if (!paginas->isTabVisible(pagina))
            continue;
        paginas->setCurrentIndex(pagina);
        QApplication::processEvents();
        QWidget *blad = paginas->widget(pagina);
        for (const QPushButton *knop : blad->findChildren<QPushButton *>()) {
            if (!knop->isVisible() || !knop->property("Tag").isValid())
                continue;
            ++knoppen;
            const std::string naam = paginas->tabText(pagina).toStdString() + ": " + knop->text().toStdString();
            EXPECT_GE(knop->width(), knop->sizeHint().width()) << naam;
            EXPECT_TRUE(blad->rect().contains(QRect(knop->mapTo(blad, QPoint(0, 0)), knop->size()))) << naam;
        }
    }
    EXPECT_EQ(knoppen, 36); // every note button of every auction page was looked at

    // The status bar's texts read whole too: while mail is fetched, and the
    // longest a mail check leaves behind.
    const QStatusBar *balk = p->frmMain->statusBar();
    const auto paneel = [balk](int i) { return balk->findChild<QLabel *>(QStringLiteral("StatusBar1Panel%1").arg(i)); };
    const QString gecontroleerd = QStringLiteral("Laatste keer gecontroleerd: 15-12-2026 16:10:00");
    const struct {
        QString ophalen, server;
    } standen[] = {
        {QStringLiteral("Bezig met mail ophalen..."), QStringLiteral("busy")},
        {QString(), QStringLiteral("Fout bij inloggen. Controleer Account/Mail instellingen.")},
    };
    for (const auto &stand : standen) {
        p->frmMain->ToonStatus(stand.ophalen);
        paneel(1)->setText(gecontroleerd);
        paneel(3)->setText(stand.server);
        QApplication::processEvents();
        for (const QLabel *tekst : balk->findChildren<QLabel *>()) {
            EXPECT_GE(tekst->width(), tekst->sizeHint().width()) << tekst->text().toStdString();
            EXPECT_TRUE(balk->rect().contains(tekst->geometry())) << tekst->text().toStdString();
        }
    }
    if (const QByteArray map = qgetenv("TULVERMARK_SCREENSHOTS"); !map.isEmpty())
        p->frmMain->grab().save(QString::fromLocal8Bit(map) + QStringLiteral("/hoofdvenster_800_status.png"));
    nieuw.dialogs.answerYes();
    p->frmMain->close();
}
