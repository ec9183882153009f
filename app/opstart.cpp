#include "app/opstart.h"

#include "core/settings/datafolders.h"
#include "core/database/databaselogin.h"
#include "core/database/dm.h"
#include "core/forms/frmsplash.h"
#include "core/forms/frmupdatecheck.h"
#include "core/forms/frmupgrade.h"
#include "core/forms/installatie.h"
#include "core/mail/mailinstellingen.h"
#include "deliverynotes/forms/lots/partijbeeldvensters.h"
#include "deliverynotes/letternumbers/briefnummerbeheer.h"
#include "deliverynotes/installatie.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/installatie.h"
#include "messaging/installatie.h"
#include "orders/installatie.h"
#include "orders/ordermodules.h"
#include "imagebank/installatie.h"
#include "imagebank/storage/beeldbank.h"
#include "masterdata/products/productvbn.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"
#include "platform/database/enginewarmup.h"
#include "platform/database/firebird.h"
#include "platform/system/logging.h"
#include "platform/system/stopsignalen.h"

#include <QApplication>

#include <functional>

namespace app {

namespace {

// A failure inside a module's creation is shown and start-up goes on with
// the next module. A silent abort shows nothing, as its thrower asked; its
// reason goes to the log. A stop with a message is shown in the box it names.
void maakModule(const std::function<void()> &creatie)
{
    try {
        creatie();
    } catch (const platform::SilentAbort &stil) {
        platform::Log::warning(platform::LogChannel::General, QStringLiteral("Module niet volledig aangemaakt: ") + stil.reason());
    } catch (const platform::ActieGestopt &gestopt) {
        platform::Log::warning(platform::LogChannel::General, QStringLiteral("Module niet volledig aangemaakt: ") + gestopt.melding());
        platform::toon(gestopt, platform::dialogs());
    } catch (const std::exception &fout) {
        platform::dialogs().error(QString::fromUtf8(fout.what()));
    }
}

// A stop asked for during start-up (a signal at a start-up warning) ends the
// process here, before the main window exists and with nothing of the user's
// open. Closing the modules instead is not safe at this point: after a
// question was ended by the signal, the engine's detach of the main database
// was seen to spin on its lock table until the watchdog ended the process.
// What the modules wrote is committed; the engine rolls back the rest.
void stopAlsGevraagd()
{
    if (platform::stopGevraagd())
        platform::stopDirect(0);
}

} // namespace

Programma::~Programma()
{
    frmMain.reset();
    if (dm)
        platform::unregisterConnection(dm->verbinding());
}

std::unique_ptr<Programma> Opstarten(const QString &programmaMap, const QStringList &argumenten)
{
    auto *splash = new core::TfrmSplash;
    splash->show();

    // The data folders and the engine's folder are known before the splash
    // fades in, so that the engine starts up on a thread of its own during
    // the fade instead of after it.
    const QString iniFout = core::BepaalDataMappen(programmaMap);
    auto p = std::make_unique<Programma>();
    p->logging = std::make_unique<core::TDMCodesite>(core::ProgrammaMap, platform::dialogs());
    if (!iniFout.isEmpty()) {
        delete splash;
        platform::Log::error(platform::LogChannel::General, iniFout);
        platform::dialogs().warning(iniFout);
        return nullptr;
    }
    if (const auto fout = platform::prepareFirebirdRoot(platform::defaultFirebirdRoot())) {
        delete splash;
        platform::dialogs().warning(*fout);
        return nullptr;
    }
    platform::EngineWarmUp engine(core::Get_VBNDatabasePad(), core::DatabaseLogin());

    splash->Infaden();
    splash->repaint();

    QApplication::setApplicationDisplayName(QStringLiteral("Tulvermark Proffessional"));
    splash->setDatabaseRegel(QStringLiteral("data: ") + core::Get_DatabasePad().trimmed());
    QApplication::processEvents();
    // The code-list module answers with the central module's buyers and
    // grower rows, so it is made second; its creation handler still runs
    // first, before the main database is opened.
    p->dm = std::make_unique<core::TDM>(platform::installedDialogs());
    p->beeldbank = std::make_unique<imagebank::Beeldbank>(*p->dm);
    p->dmVbn = std::make_unique<masterdata::TDM_VBN>(*p->dm);
    engine.finish();
    maakModule([&] { p->dmVbn->DataModuleCreate(core::Get_VBNDatabasePad(), platform::dialogs()); });
    core::UpgradeInVenster upgradevenster{platform::installedDialogs()};
    maakModule([&] { p->dm->DataModuleCreate(core::Get_DatabasePad(), upgradevenster, platform::dialogs()); });
    // The module has said why it cannot open the main database. The program
    // halts at once: after a failed attach the engine's detach of the
    // code-list database can spin for ever, holding the machine-wide engine
    // lock that every other copy of the program waits on.
    if (!p->dm->sqlConn().isOpen())
        platform::stopDirect(platform::stopGevraagd() ? 0 : 1);
    platform::registerConnection(p->dm->verbinding());
    stopAlsGevraagd();

    p->dmAlg = std::make_unique<core::TDMAlg>(*p->dm);
    core::UpdateInVenster updatevenster;
    maakModule([&] { p->dmAlg->DataModuleCreate(updatevenster, platform::dialogs()); });
    p->dmQx2Floriday = std::make_unique<core::TDM_QX2Floriday>(*p->dm);
    p->dmOrders = std::make_unique<orders::TDM_ORDERS>(*p->dm, *p->dmVbn, platform::installedDialogs());
    p->dmOrderRespons = std::make_unique<orders::TDM_OrderRespons>(*p->dm, *p->dmVbn, *p->dmOrders);
    masterdata::KoppelProduktAanVBN(*p->dm, *p->dmVbn, platform::installedDialogs());
    p->dmEab = std::make_unique<deliverynotes::TDM_EAB>(*p->dm, *p->dmVbn, *p->beeldbank, platform::installedDialogs());
    p->dmEkt = std::make_unique<orders::TDM_EKT>(*p->dm, *p->dmVbn, platform::installedDialogs());
    maakModule([&] { p->dmEkt->DataModuleCreate(); });
    p->modules = std::make_unique<orders::OrderModules>(orders::OrderModules{
        *p->dm, *p->dmAlg, platform::installedDialogs(), *p->dmVbn, *p->beeldbank, *p->dmEab, *p->dmOrders, *p->dmOrderRespons, *p->dmEkt});
    const orders::OrderModules &modules = *p->modules;

    // The main window takes over the splash when it is first shown; each
    // subsystem then installs what it adds to it, from its layer of the modules.
    p->frmMain = std::make_unique<TfrmMain>(modules, p->dmVbn.get(), splash);
    core::installeer(*p->frmMain, modules);
    masterdata::installeer(*p->frmMain, modules);
    messaging::installeer(*p->frmMain, modules);
    deliverynotes::installeer(*p->frmMain, modules);
    orders::installeer(*p->frmMain, modules);
    // The image bank's windows on a lot are the delivery notes'; they live as
    // long as the main window.
    imagebank::installeer(*p->frmMain, modules, new deliverynotes::Partijbeeldvensters(modules, p->frmMain.get()));
    // The send run ends with the letter-number refill, after every message went.
    p->frmMain->installeerVerzendstap([&dm = modules.dm, &dialogs = modules.dialogs](core::VerzendRonde &ronde) {
        deliverynotes::BriefnummersNaVerzenden(dialogs, dm, ronde);
    });

    p->frmMain->VerwerkParameters(argumenten);
    stopAlsGevraagd();
    p->frmMain->show();
    return p;
}

} // namespace app
