/*
 * Ties menu paths to actions that run at the click, not at registration. Most open a window on a
 * dataset of the central data module, some with its filter lifted meanwhile. The actions keep
 * references, so the main window, the data module and the import window must outlive the menu.
 */
#include "menukoppelingen.h"

#include "core/dm.h"
#include "core/forms/frmmain.h"
#include "platform/logging.h"
#include "masterdata/forms/ffusten.h"
#include "masterdata/forms/fkopers.h"
#include "masterdata/forms/fopstelblok.h"
#include "masterdata/forms/frmimport_infocodelijst.h"
#include "masterdata/forms/frminfocodelijst.h"
#include "masterdata/forms/frmlocaties.h"
#include "masterdata/forms/frmtransport.h"
#include "masterdata/forms/frmveilkalender.h"

namespace {

const QString kBeheer = QStringLiteral("Gegevensbeheer");

// The lists of buyers, locations and transport companies show every row while
// their window is open; elsewhere only the visible ones.
template <typename Form>
void ToonOngefilterd(core::TfrmMain &frmMain, platform::Dataset *dataset)
{
    dataset->setFiltered(false);
    try {
        frmMain.ToonForm<Form>(dataset);
    } catch (...) {
        // Without this an exception from the window would leave the dataset unfiltered for the
        // code that uses it later; the caller still gets the exception.
        dataset->setFiltered(true);
        throw;
    }
    // The filter returns only once ToonForm does, so the rows stay unfiltered for as long as that
    // call lasts.
    dataset->setFiltered(true);
}

} // namespace

void KoppelStamgegevensMenu(core::TfrmMain &frmMain, masterdata::TfrmImport_InfoCodeLijst &frmImport)
{
    // The pointer is dereferenced here, so core::DM must be set before this function is called.
    core::TDM &dm = *core::DM;
    // A missing item costs only itself: the log shows its path, such as "Gegevensbeheer > Kopers",
    // and the next one is tried.
    const auto koppel = [&](const QStringList &pad, std::function<void()> actie) {
        if (!frmMain.RegistreerMenuActie(pad, std::move(actie)))
            platform::Log::warning(platform::LogChannel::General,
                                   QStringLiteral("Menu-item niet gevonden: ") + pad.join(QStringLiteral(" > ")));
    };
    koppel({kBeheer, QStringLiteral("Informatiecoden")},
           [&] { frmMain.ToonForm<masterdata::TfrmInfoCodeLijst>(dm.cdsInfokode); });
    koppel({kBeheer, QStringLiteral("Fusten")},
           [&] { frmMain.ToonForm<masterdata::TFFusten>(dm.cdsFusten); });
    koppel({kBeheer, QStringLiteral("Veilgroepen / Opstelblokken")},
           [&] { frmMain.ToonForm<masterdata::TFOpstelblok>(dm.cdsOpstelblok); });
    koppel({kBeheer, QStringLiteral("Kopers")},
           [&] { ToonOngefilterd<masterdata::TFKopers>(frmMain, dm.cdsKopers); });
    koppel({kBeheer, QStringLiteral("Locaties")},
           [&] { ToonOngefilterd<masterdata::TfrmLocaties>(frmMain, dm.cdsLocaties); });
    koppel({kBeheer, QStringLiteral("Transportbedrijven")},
           [&] { ToonOngefilterd<masterdata::TfrmTransport>(frmMain, dm.cdsTRansport); });
    // Each click runs the caller's one import window again, rather than a new one made by
    // ToonForm.
    koppel({kBeheer, QStringLiteral("Import"), QStringLiteral("Informatie codelijst inlezen (Excel/csv)")},
           [&] { frmImport.exec(); });
    koppel({QStringLiteral("Extra"), QStringLiteral("Veilkalender")},
           [&] { frmMain.ToonForm<masterdata::TfrmVeilkalender>(); });
    koppel({QStringLiteral("Testfuncties"), QStringLiteral("Herbepaal Fustenbelading")},
           [&] { dm.FustdichtheidBepalen(); });
}
