// The image bank's service window over the photo book, opened from the main
// window of a program started on a new installation: "Check geselecteerde
// foto" leaves the service window for the grower while the photo book stays
// open and modal over the main window; the service window takes his clicks
// and keys and closes, twice (by a click on its photo-book side and by the
// window manager), and the photo book then closes as usual. The auction's
// image service is a stand-in on 127.0.0.1 that does not know the picture.
#include "app/opstart.h"
#include "core/database/dm.h"
#include "core/database/mappen.h"
#include "tests/imagebank/beeldbankstandin.h"
#include "tests/support/files/nieuweinstallatie.h"
#include "tests/support/windows/bediening.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

// The service window the grower sees, found by its title.
QWidget *dienstvenster()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().startsWith(QStringLiteral("ImageCenter Webservice - ACCOUNT ")))
            return w;
    return nullptr;
}

// A mouse click on `punt` of `doel` as the window system delivers it to
// `venster`: a window a modal one blocks never gets it.
void klikInVenster(QWidget *venster, QWidget *doel, QPoint punt)
{
    QTest::mouseClick(venster->windowHandle(), Qt::LeftButton, {}, doel->mapTo(venster, punt));
}

void klikOpFotoboekzijde(QWidget *venster)
{
    for (QGroupBox *zijde : venster->findChildren<QGroupBox *>())
        if (zijde->title() == QStringLiteral("Tulvermark"))
            return klikInVenster(venster, zijde, QPoint(zijde->width() / 2, zijde->height() - 4));
    ADD_FAILURE() << "geen fotoboekzijde";
}

void vensterbeheerSluit(QWidget *venster)
{
    QCloseEvent sluiten;
    QApplication::sendEvent(venster->windowHandle(), &sluiten);
}

} // namespace

TEST(FotoboekDienst, TheServiceWindowOverThePhotoBookFromTheMainWindowTakesInputAndClosesTwice)
{
    NieuweInstallatie nieuw;
    nieuw.installeerProgrammabestanden();
    EigenCachemap cache;
    ScriptedDialogs &dialogs = nieuw.dialogs;
    auto programma = app::Opstarten(nieuw.programma.path(), {});
    ASSERT_TRUE(programma) << dialogs.texts().join(u'|').toStdString();
    app::TfrmMain &hoofd = *programma->frmMain;
    hoofd.showNormal();
    hoofd.resize(KleinScherm - (hoofd.frameGeometry().size() - hoofd.size()));
    core::TDM &dm = *programma->dm;

    // The auction's service as the installation names it, the first account
    // set up for it, and one picture in the photo book the bank does not know.
    BeeldbankStandIn dienst;
    dienst.aansluiten(nieuw.programma.path(), dm);
    dienst.getImage = {500, BeeldbankStandIn::fout({{"2003", "Onbekend ID"}})};
    const QString fotomap = dm.mappen().Get_FotoMap();
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage(64, 48, QImage::Format_RGB32).save(&buffer, "JPG");
        QFile foto(QDir(fotomap).filePath(QStringLiteral("2345674130301.jpg")));
        ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
        foto.write(jpeg);
    }
    dm.ExecSQL(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, BESTAND, PRODUCTCODE, SOORT, HERGEBRUIKEN, GELDIG_TOTENMET, ACCOUNT, "
                              "BEELDBANK, FOTOTYPE) values (1, '2345674130301', ?, '1234567', 'S', 'N', ?, 1, 'F', 2)"),
               {QDir(fotomap).filePath(QStringLiteral("2345674130301.jpg")), QDateTime(QDate::currentDate().addDays(60), QTime(0, 0))});

    int bediend = 0;
    const auto boek = bijVenster(QStringLiteral("Tulvermark Beeldveilen"), [&](QDialog &venster) {
        EXPECT_EQ(venster.parentWidget(), &hoofd);
        klik(venster, QStringLiteral("Alle foto's weergeven"));
        auto *fotos = zichtbare<QTableView>(venster);
        ASSERT_TRUE(fotos);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fotos->model()->rowCount() == 1; })) << dialogs.texts().join(u'|').toStdString();
        ASSERT_TRUE(klikOpCel(fotos, fotos->model()->index(0, fotos->columnAt(5))));
        for (const auto &sluiten : {std::function<void(QWidget *)>(klikOpFotoboekzijde), std::function<void(QWidget *)>(vensterbeheerSluit)}) {
            // From its menu: the photo book opens maximised, and on the
            // test's small screen its toolbar folds this command away.
            menu(venster, {QStringLiteral("Acties"), QStringLiteral("Check geselecteerde foto")});
            QPointer<QWidget> dienstVenster = dienstvenster();
            ASSERT_TRUE(dienstVenster) << dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(QApplication::activeModalWidget(), &venster);
            // The tab "Ontvangen" by mouse, "Verzonden" by keyboard.
            auto *tabs = dienstVenster->findChild<QTabWidget *>();
            ASSERT_TRUE(tabs);
            klikInVenster(dienstVenster, tabs->tabBar(), tabs->tabBar()->tabRect(2).center());
            EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Ontvangen"));
            tabs->tabBar()->setFocus();
            QTest::keyClick(dienstVenster->windowHandle(), Qt::Key_Left);
            EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Verzonden"));
            sluiten(dienstVenster);
            EXPECT_TRUE(QTest::qWaitFor([&] { return dienstVenster.isNull() || !dienstVenster->isVisible(); }, 5000));
            EXPECT_TRUE(venster.isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), &venster);
            ++bediend;
        }
        klik(venster, QStringLiteral("Afsluiten"));
    });
    menu(hoofd, {QStringLiteral("Gegevensbeheer"), QStringLiteral("Tulvermark Fotoboek beheer")});
    EXPECT_TRUE(*boek);
    EXPECT_EQ(bediend, 2);
    EXPECT_EQ(dienst.ontvangen().size(), 2u);
    EXPECT_FALSE(hoofd.Bezig());
    dialogs.setDefaultAnswer(platform::Answer::Yes);
    hoofd.close();
}
