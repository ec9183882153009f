#include "orders/installatie.h"

#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/forms/frmlayouteditor.h"
#include "core/shell/shell.h"
#include "orders/forms/clocktransactions/ektpagina.h"
#include "orders/forms/clocktransactions/factuurarchiefpagina.h"
#include "orders/forms/results/frmherlezen.h"
#include "orders/forms/results/frmoverzichten.h"
#include "orders/forms/orders/orderpagina.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/ordermodules.h"
#include "orders/orders/orderverwijderen.h"
#include "orders/forms/clocktransactions/frmbtwtarieven.h"
#include "orders/forms/clocktransactions/frmekttarieven.h"
#include "orders/forms/clocktransactions/frmkwekers.h"

#include <QAction>
#include <QFile>

namespace orders {

// The clock-transaction page, the invoice archive and the Orders page of the
// main window. The order windows are opened from the Orders page and from the
// delivery-note editor.
void installeer(core::Shell &shell, const OrderModules &modules)
{
    installeerOrderPagina(shell, modules);
    installeerEKTPagina(shell, modules);
    installeerFactuurarchiefPagina(shell, modules);

    // Invoicing master data: growers, tariffs and VAT; the VAT rate numbers
    // are read again when the VAT settings close.
    TDM_EKT &ekt = modules.ekt;
    core::TDM &dm = modules.dm;
    shell.menuActie(QStringLiteral("beheer.ekt.kwekers"), [&shell, modules] {
        shell.ToonForm([&modules](QWidget *eigenaar) { return std::make_unique<TfrmKwekers>(modules.ekt, modules.dialogs, eigenaar); }, modules.ekt.cdsKwekers);
    });
    shell.menuActie(QStringLiteral("beheer.ekt.tarieven"), [&shell, modules] {
        shell.ToonForm([&modules](QWidget *eigenaar) { return std::make_unique<TfrmEKTTarieven>(modules.ekt, modules.dialogs, eigenaar); }, modules.ekt.cdsTarieven);
    });
    shell.menuActie(QStringLiteral("beheer.ekt.btw"), [&shell, &ekt] {
        shell.ToonForm([&ekt](QWidget *eigenaar) { return std::make_unique<TfrmBTWTarieven>(ekt, eigenaar); }, ekt.cdsBTW);
        ekt.BTWTarievenLaden();
    });

    // The result overviews and the re-read dialog.
    installeerOverzichten(shell, modules);
    installeerLayouts(shell);
    shell.menuActie(QStringLiteral("test.legeref"),
                    [&dm] { LegeReferentiesZoeken(dm); });
}

// The order layouts open in the layout editor; one not yet in the program
// folder starts from the built-in one and is saved there. "Order - regel per
// fust" is only offered when its layout is in the program folder.
void installeerLayouts(core::Shell &shell)
{
    const auto perFustTonen = [&shell] {
        if (QAction *perFust = shell.menuItem(QStringLiteral("layout.order.perfust")))
            perFust->setVisible(QFile::exists(core::ProgrammaMap + QStringLiteral("qxRepOrder6.rtm")));
    };
    perFustTonen();
    const QList<std::pair<const char *, const char *>> layouts{
        {"layout.order.regels", "qxRepOrder1.rtm"},          {"layout.order.status", "qxRepOrder2.rtm"},
        {"layout.order.bevestigd", "qxRepOrder3.rtm"},       {"layout.order.openstaand", "qxRepOrder4.rtm"},
        {"layout.order.compact", "qxRepOrder5.rtm"},         {"layout.order.perfust", "qxRepOrder6.rtm"},
        {"layout.orderlijst.koper", "qxRepOrderLijst_koper.rtm"}, {"layout.orderlijst.datum", "qxRepOrderLijst_datum.rtm"},
        {"layout.orderlijst.product", "qxRepOrderLijst_product.rtm"}, {"layout.orderlijst.order", "qxRepOrderLijst_order.rtm"},
    };
    for (const auto &[id, bestand] : layouts) {
        const QString naam = QString::fromLatin1(bestand);
        shell.menuActie(QString::fromLatin1(id), [&shell, naam, perFustTonen] {
            core::BezigZolang bezig(shell);
            core::LayoutBewerken(shell.venster(), shell.dialogs(), core::ProgrammaMap + naam, QStringLiteral(":/orderlayouts/") + naam);
            perFustTonen();
        });
    }
}

// The result overviews and the re-read dialog, from the main window's menu.
void installeerOverzichten(core::Shell &shell, const OrderModules &modules)
{
    shell.menuActie(QStringLiteral("ophaal.opbrengsten"), [&shell, modules] {
        shell.ToonForm([&modules](QWidget *eigenaar) { return std::make_unique<TfrmOverzichten>(modules, eigenaar); });
    });
    shell.menuActie(QStringLiteral("import.opbrengsten"), [&shell, modules] {
        shell.ToonForm([&modules](QWidget *eigenaar) { return std::make_unique<TfrmHerlezen>(modules, eigenaar); });
    });
}

} // namespace orders
