// The orders page put on the main window: its menu items, its step of the
// send run, and the order windows other pages open.
#include "orders/forms/orders/orderpagina.h"

#include "core/shell/shell.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/forms/clocktransactions/frmektvoorloopscherm.h"
#include "orders/forms/orders/frmdlgselectbestelling.h"
#include "orders/forms/orders/frmorderresponse.h"
#include "orders/ordermodules.h"

namespace orders {

namespace {

// The order windows the delivery-note page and editor open; they live as long
// as the page.
class OrderpaginaVensters final : public QObject, public core::Ordervensters {
public:
    OrderpaginaVensters(core::Shell &shell, const OrderModules &modules, TfrmOrderPagina *pagina)
        : QObject(pagina)
        , m_shell(shell)
        , m_ekt(modules.ekt)
        , m_orderrespons{modules.dm, modules.vbn, modules.orders, modules.orderRespons, modules.dialogs}
    {
    }
    void ToonEKTVanEAB(int eab) override
    {
        m_ekt.EKTVanEABOpenen(eab);
        m_shell.ToonForm([this](QWidget *eigenaar) { return std::make_unique<TfrmEKTVoorloopscherm>(m_ekt, eigenaar); });
    }
    std::optional<core::GekozenBestelling> KiesBestelling(QWidget *eigenaar, const QString &koperEan,
                                                          const QString &koperNaam) override
    {
        TfrmDlgSelectBestelling dialoog(eigenaar, m_orderrespons.dm, m_orderrespons.vbn, koperEan, koperNaam);
        if (dialoog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialoog.Gekozen();
    }
    void ToonOrderrespons(QWidget *eigenaar, int order, int item) override
    {
        OpenOrderresponse(eigenaar, m_orderrespons, order, item);
    }

private:
    core::Shell &m_shell;
    TDM_EKT &m_ekt;
    // What the order-response window works with; the order pick list reads
    // the same database and code lists.
    const OrderresponsContext m_orderrespons;
};

} // namespace

void installeerOrderPagina(core::Shell &shell, const OrderModules &modules)
{
    auto *pagina = new TfrmOrderPagina(shell, modules, modules.orders, modules.orderRespons);
    shell.vulPagina(QStringLiteral("tsOrders"), pagina);
    shell.menuActie(QStringLiteral("orders.open"), [pagina] { pagina->acOpenOrderExecute(); });
    shell.menuActie(QStringLiteral("orders.verversen"), [pagina] { pagina->acVerversExecute(); });
    shell.menuActie(QStringLiteral("orders.responseadres"), [pagina] { pagina->ResponseadresHerbepalen(); });
    shell.menuActie(QStringLiteral("test.antwoordadres"), [pagina] { pagina->AntwoordadresWijzigen(); });
    shell.menuActie(QStringLiteral("mail.ordersverzenden"), [pagina] { pagina->acVerzenden_OrdersExecute(); });
    // The send run's order responses come after the delivery notes.
    shell.installeerVerzendstap([pagina](core::VerzendRonde &ronde) { pagina->OrdersVerzenden(ronde); });
    shell.menuActie(QStringLiteral("orders.afdrukken"), [pagina] { pagina->Afdrukken(1); });
    shell.menuActie(QStringLiteral("orders.verwijderen"), [pagina] { pagina->OrderVerwijderen(); });
    shell.menuActie(QStringLiteral("orders.alleverwijderen"), [pagina] { pagina->AlleOrdersVerwijderen(); });
    shell.menuActie(QStringLiteral("test.maakrespons"), [pagina] { pagina->MaakRespons(); });
    shell.menuActie(QStringLiteral("test.valideer"), [pagina] { pagina->ValideerResponsbestanden(); });
    shell.menuActie(QStringLiteral("test.testorder"), [pagina] { pagina->TestOrderVersturen(); });
    shell.installeerVensters(*new OrderpaginaVensters(shell, modules, pagina));
}

} // namespace orders
