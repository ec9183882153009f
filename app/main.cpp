// Tulvermark's start-up: splash, data folders, the data modules in their fixed
// order (each finishes its creation before the next is made), the main window,
// then the event loop. Without a main database the program stops after saying so.
#include "core/datafolders.h"
#include "core/dm.h"
#include "core/dmalg.h"
#include "core/dmcdsindex.h"
#include "core/dmcodesite.h"
#include "core/forms/frmmain.h"
#include "core/forms/frmsplash.h"
#include "core/forms/frmupdatecheck.h"
#include "masterdata/dmvbn.h"
#include "masterdata/forms/frmimport_infocodelijst.h"
#include "masterdata/productvbn.h"
#include "platform/abort.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/firebird.h"
#include "platform/qtdialogs.h"
#include "platform/stopsignalen.h"

#include "menukoppelingen.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

// A failure inside a module's creation is shown (a silent abort is not) and
// start-up goes on with the next module.
void maakModule(const std::function<void()> &creatie)
{
    try {
        creatie();
    } catch (const platform::SilentAbort &) {
    } catch (const std::exception &fout) {
        platform::dialogs().error(QString::fromUtf8(fout.what()));
    }
}

void zetNederlands(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    auto *vertaling = new QTranslator(&app);
    if (vertaling->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(vertaling);
}

} // namespace

int main(int argc, char **argv)
{
    platform::vangStopSignalenOp();
    platform::Application app(argc, argv);
    platform::stopBijSignaal(&app);
    QApplication::setApplicationName(QStringLiteral("Tulvermark"));
    QApplication::setOrganizationName(QStringLiteral("Tulvermark"));
    QApplication::setApplicationVersion(QStringLiteral(TULVERMARK_VERSION));
    zetNederlands(app);
    platform::setDialogs(std::make_unique<platform::QtDialogs>());

    auto *splash = new core::TfrmSplash;
    splash->show();
    splash->Infaden();
    splash->repaint();

    QApplication::setApplicationDisplayName(QStringLiteral("Tulvermark Proffessional"));
    core::BepaalDataMappen(QApplication::applicationDirPath());
    splash->setDatabaseRegel(QStringLiteral("data: ") + core::Get_DatabasePad().trimmed());
    QApplication::processEvents();

    core::TDMCodesite logging(core::ProgrammaMap);

    QString fout;
    if (!platform::prepareFirebirdRoot(platform::defaultFirebirdRoot(), &fout)) {
        platform::dialogs().warning(fout);
        return 1;
    }
    auto *dmVbn = new masterdata::TDM_VBN(&app);
    maakModule([&] { dmVbn->DataModuleCreate(core::Get_VBNDatabasePad()); });
    auto *dm = new core::TDM(&app);
    maakModule([&] { dm->DataModuleCreate(core::Get_DatabasePad()); });
    if (!dm->sqlConn().isOpen())
        return 1; // the module has said why
    platform::Application::registerConnection(core::TDM::conQX);
    if (platform::stopGevraagd())
        return 0;

    core::TDMAlg dmAlg;
    dmAlg.toonNieuweVersie = &core::TfrmUpdateCheck::Toon;
    maakModule([&] { dmAlg.DataModuleCreate(); });
    core::TdmCdsIndex dmCdsIndex;
    masterdata::KoppelProduktAanVBN(*dm);

    // The main window takes over the splash when it is first shown.
    core::TfrmMain frmMain(splash);
    masterdata::TfrmImport_InfoCodeLijst frmImport_InfoCodeLijst;
    KoppelStamgegevensMenu(frmMain, frmImport_InfoCodeLijst);
    frmMain.VerwerkParameters(QApplication::arguments().mid(1));
    if (platform::stopGevraagd())
        return 0;
    frmMain.show();

    return QApplication::exec();
}
