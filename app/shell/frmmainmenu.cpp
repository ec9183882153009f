// The main window's menu bar and toolbar. Every item of the program is listed
// here with its stable identifier, its Dutch caption and its place; an item
// is enabled once the part of the program behind it has installed its action
// (menuActie), so the menus read the same from the start.
#include "app/shell/frmmain.h"

#include "core/maintenance/programmaversie.h"
#include "platform/actions/actiebewaking.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace app {

using namespace core;

namespace {

// One line of the menu: a sub-menu opens (submenu), closes (einde), or an
// item with its identifier and caption.
struct Regel {
    // The identifier is plain Latin-1 and is the key under which maakMenu stores the action; it
    // stays empty for a line that opens or closes a menu.
    const char *id;
    // The caption is UTF-8. An empty caption on a line that is not a menu means "close", so an
    // item must have one.
    const char *tekst;
    // Tested before the caption, so a line that opens a sub-menu is never taken for a closing one.
    bool menu = false;
};

Regel submenu(const char *titel) { return {"", titel, true}; }
Regel einde() { return {"", "", false}; }

// The order of the lines is the order on screen, and the nesting follows from the open and close
// lines alone. Each submenu needs its own einde: "Order" and "Orderlijst" close themselves, and
// the einde after them closes "Edit Layouts...". One too few would hang the next top-level menu
// inside the previous one.
const QList<Regel> &menuRegels()
{
    static const QList<Regel> regels{
        submenu("Gegevensbeheer"),
        {"beheer.instellingen", "Algemene instellingen EAB"},
        {"beheer.naw", "NAW beheer"},
        {"beheer.producten", "Producten"},
        {"beheer.infocodes", "Informatiecoden"},
        {"beheer.fusten", "Fusten"},
        {"beheer.opstelblokken", "Veilgroepen / Opstelblokken"},
        {"beheer.kopers", "Kopers"},
        submenu("EKT"),
        {"beheer.ekt.kwekers", "Kwekers (EKT)"},
        {"beheer.ekt.tarieven", "Tarieven"},
        {"beheer.ekt.btw", "BTW ..."},
        einde(),
        {"beheer.locaties", "Locaties"},
        {"beheer.transport", "Transportbedrijven"},
        submenu("Import"),
        {"import.vbn", "VBN Data Importeren"},
        {"import.edi", "EDI-Bestanden inlezen"},
        {"import.infocodelijst", "Informatie codelijst inlezen (Excel/csv)"},
        {"import.opbrengsten", "Opbrengstgegevens opnieuw inlezen..."},
        einde(),
        {"beheer.sms", "sms"},
        {"beheer.fotoboek", "Tulvermark Fotoboek beheer"},
        {"beheer.fotoboek.beeldid", "Beelden / Foto's : BeeldID-beheer"},
        {"beheer.fotoboek.plantion", "Beelden / Foto's : BeeldID-beheer  PLANTION"},
        {"beheer.beeldbankaccounts", "Beeldbank Accounts"},
        {"beheer.briefnummers", "Floraholland Briefnummers t.b. A4 Printen..."},
        submenu("Edit Layouts..."),
        submenu("Order"),
        {"layout.order.regels", "Order - alle regels (op volgorde van regel)"},
        {"layout.order.status", "Order - alle regels (gegroepeerd per status)"},
        {"layout.order.bevestigd", "Order - bevestigd"},
        {"layout.order.openstaand", "Order - openstaand"},
        {"layout.order.compact", "Order - Alle regels  (compact)"},
        {"layout.order.perfust", "Order - regel per fust"},
        einde(),
        submenu("Orderlijst"),
        {"layout.orderlijst.koper", "Orderlijst per koper"},
        {"layout.orderlijst.datum", "Orderlijst per datum"},
        {"layout.orderlijst.product", "Orderlijst per product"},
        {"layout.orderlijst.order", "Orderlijst per order"},
        einde(),
        einde(),
        {"beheer.sluiten", "Sluiten"},
        einde(),

        submenu("Orders"),
        {"orders.open", "Open order"},
        {"orders.afdrukken", "Afdrukken"},
        {"orders.verversen", "Verversen"},
        {"orders.bestandinlezen", "Bestand inlezen..."},
        {"orders.verwijderen", "Verwijder geselecteerde order"},
        {"orders.alleverwijderen", "Verwijder alle orders"},
        {"orders.responseadres", "Herbepaal Responseadres op basis van Deelnemerslijst"},
        {"orders.eabvanopenstaande", "EAB van openstaande orders mogelijk maken"},
        einde(),

        submenu("Etiketten"),
        {"etiketten.aanmaken", "Etiketten aanmaken..."},
        einde(),
        submenu("Ophaalmodule"),
        {"ophaal.opbrengsten", "Opbrengsten"},
        einde(),

        submenu("Mailfuncties"),
        {"mail.verzendontvang", "Verzend/Ontvang"},
        submenu("Verzenden"),
        {"mail.verzenden", "Verzenden"},
        {"mail.ordersverzenden", "Orders verzenden"},
        einde(),
        {"mail.check", "Check mail"},
        {"mail.alleopnieuw", "Alle mails opnieuw inlezen"},
        {"mail.verwijderen", "Bericht verwijderen"},
        {"mail.verwerken", "Berichten Verwerken"},
        einde(),

        submenu("Extra"),
        {"extra.eabbron", "EAB-bron inzien"},
        {"extra.backup", "Backup maken"},
        {"extra.restore", "Restore..."},
        {"extra.opschonen", "Opschonen..."},
        {"extra.beeldbankcontrole", "Controleer Beeldbank Account Settings"},
        {"extra.snelkoppeling", "Maak snelkoppeling op bureaublad..."},
        {"extra.veilkalender", "Veilkalender"},
        {"extra.productkenmerken", "Productkenmerken synchroniseren"},
        {"extra.sorteerkenmerken", "Sorteerkenmerken Conversie"},
        einde(),

        submenu("info"),
        {"info.programma", "programma info"},
        {"info.mail", "mail leverancier"},
        {"info.doorsturen", "Geselecteerde mail doosturen naar leverancier"},
        {"info.teamviewer", "Start Teamviewer"},
        {"info.teamviewerlink", "Naar Teamviewer link (url)"},
        einde(),

        submenu("Testfuncties"),
        {"test.opstelblokken", "ConversieOpstelblokken ..."},
        {"test.maakrespons", "Maak Respons"},
        {"test.valideer", "Valideer Responsbestanden"},
        {"test.sql", "sql"},
        {"test.versienummer", "Versienummer aanpassen..."},
        {"test.testpop", "test pop"},
        {"test.testorder", "Verstuur zelf een test-order"},
        {"test.antwoordadres", "Antwoordadres wijzigen..."},
        {"test.eabsverwijderen", "Alle EAB's verwijderen"},
        {"test.opbrengstenwissen", "Alle opbrengstgegevens wissen"},
        {"test.eabsnietverzonden", "Alle EAB's als niet verzonden"},
        {"test.resetaperaks", "Reset Aperaks"},
        {"test.fustenbelading", "Herbepaal Fustenbelading"},
        {"test.resetbeeldbank", "Reset BeeldbankAcocunts"},
        {"test.legeref", "verwijder lege ref"},
        {"test.eabopbrengsten", "EAB Opbrengstgegevens bijwerken"},
        einde(),
    };
    return regels;
}

} // namespace

// Builds the menus from the list in one pass and fills m_menuItems. It has to run before anything
// calls menuActie, which throws for an identifier it can't find, and before toolbars take their
// actions from MenuActie.
void TfrmMain::maakMenu()
{
    // The menus that are open now, innermost last; when it is empty the next sub-menu goes on the
    // menu bar. "Gegevensbeheer" lands on the bar, "EKT" inside it and "Tarieven" inside "EKT";
    // the einde then takes "EKT" off, so "Locaties" comes under "Gegevensbeheer" again.
    QList<QMenu *> menus;
    for (const Regel &r : menuRegels()) {
        const QString tekst = QString::fromUtf8(r.tekst);
        if (r.menu) {
            menus << (menus.isEmpty() ? menuBar()->addMenu(tekst) : menus.last()->addMenu(tekst));
        } else if (tekst.isEmpty()) {
            // There must be an open menu here, as there must be for an item; a surplus einde would
            // break that.
            menus.removeLast();
        } else {
            const QString id = QString::fromLatin1(r.id);
            // A repeated identifier would replace the earlier action in the table, and that menu
            // item could then no longer be found or enabled. The check exists in debug builds
            // only.
            Q_ASSERT(!m_menuItems.contains(id));
            QAction *actie = menus.last()->addAction(tekst);
            actie->setObjectName(id);
            // Greyed out until menuActie installs something behind it.
            actie->setEnabled(false);
            m_menuItems.insert(id, {actie});
        }
    }
    // An action made by QMenu::addAction has that menu as its parent, so the menu is found through
    // one of its items. "test.sql" must therefore stay directly under "Testfuncties".
    mnTestfuncties = qobject_cast<QMenu *>(MenuActie(QStringLiteral("test.sql"))->parent());
    mnTestfuncties->menuAction()->setVisible(false);

    // The photo book's older entries stay reachable by identifier only.
    MenuActie(QStringLiteral("beheer.fotoboek.beeldid"))->setVisible(false);
    MenuActie(QStringLiteral("beheer.fotoboek.plantion"))->setVisible(false);
    QAction *sluiten = MenuActie(QStringLiteral("beheer.sluiten"));
    // Only the object name changes; the item keeps its key "beheer.sluiten" in the table, so
    // MenuActie and menuActie still find it by that.
    sluiten->setObjectName(QStringLiteral("acSluiten"));
    qobject_cast<QMenu *>(sluiten->parent())->insertSeparator(sluiten);
    acEABVanOpenstaandeOrders = MenuActie(QStringLiteral("orders.eabvanopenstaande"));
    acEABVanOpenstaandeOrders->setCheckable(true);
    // This item is a tick the user can set, so it is usable without an installed action. Its
    // geinstalleerd flag stays false, which leaves room for a later menuActie call.
    acEABVanOpenstaandeOrders->setEnabled(true);

    // This action is in no menu and not in m_menuItems. Adding it to the window itself is what
    // makes the shortcut work.
    auto *acTest = new QAction(QStringLiteral("Toon Tesfuncties"), this);
    acTest->setObjectName(QStringLiteral("acTest"));
    acTest->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    connect(acTest, &QAction::triggered, this, [this] { platform::voerBewaaktUit([this] { acTestExecute(); }); });
    addAction(acTest);

    auto *werkbalk = addToolBar(QStringLiteral("Werkbalk"));
    werkbalk->setObjectName(QStringLiteral("tbMain"));
    werkbalk->setMovable(false);
    werkbalk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The toolbar holds the same action objects as the menus, so enabling or disabling an item
    // shows in both places at once.
    werkbalk->addAction(sluiten);
    werkbalk->addAction(MenuActie(QStringLiteral("mail.verzendontvang")));
    werkbalk->addAction(MenuActie(QStringLiteral("mail.check")));
}

// Looks up without inserting, so asking for an unknown identifier leaves the table as it was. The
// calls in maakMenu use the result unchecked and rely on their identifiers being in the list
// above.
QAction *TfrmMain::MenuActie(const QString &id) const
{
    const auto item = m_menuItems.constFind(id);
    return item != m_menuItems.constEnd() ? item->actie : nullptr;
}

// Couples an action to its menu item, once. Both checks come before the first change, so a call
// that throws leaves the item as it was.
void TfrmMain::menuActie(const QString &id, std::function<void()> actie)
{
    const auto item = m_menuItems.find(id);
    if (item == m_menuItems.end())
        throw ShellFout(QStringLiteral("Onbekende menu-actie: ") + id);
    // A second connection would not replace the first: one click would run both actions.
    if (item->geinstalleerd)
        throw ShellFout(QStringLiteral("Menu-actie al geïnstalleerd: ") + id);
    // Kept apart from the enabled state, which says something else: "orders.eabvanopenstaande" is
    // enabled with nothing installed, and "mail.verwijderen" is switched off while the inbox is
    // empty.
    item->geinstalleerd = true;
    item->actie->setEnabled(true);
    // The connection owns the action from here on, and each click runs it under the action guard.
    connect(item->actie, &QAction::triggered, this, [actie = std::move(actie)] { platform::voerBewaaktUit(actie); });
}

// What this window does itself; every other item is installed by the part
// of the program behind it.
void TfrmMain::installeerEigenActies()
{
    // close() goes through closeEvent, so this item takes the same path as the window's own close
    // button.
    menuActie(QStringLiteral("beheer.sluiten"), [this] { close(); });
}

// The panel that says the program is in test mode; its check box has no effect.
QWidget *TfrmMain::maakTestpaneel()
{
    // Created without a parent; the caller has to place the returned panel in the window. The
    // pointer is kept because acTestExecute shows and hides it.
    pnlTest = new QFrame;
    pnlTest->setObjectName(QStringLiteral("pnlTest"));
    auto *rij = new QHBoxLayout(pnlTest);
    rij->setContentsMargins(4, 2, 4, 2);
    auto *kop = new QLabel(QStringLiteral("TEST-MODE"));
    QFont vet = kop->font();
    vet.setBold(true);
    kop->setFont(vet);
    rij->addWidget(kop);
    auto *antwoordadres = new QCheckBox(QStringLiteral("Antwoordadres = afzender"));
    antwoordadres->setObjectName(QStringLiteral("cbAntwoordadresAfzender"));
    rij->addWidget(antwoordadres);
    rij->addStretch(1);
    pnlTest->setVisible(m_testModus);
    return pnlTest;
}

// Switches test mode on or off. The flag turns first, so the panel, the menu and the followers all
// get the new value. It needs the menu and the test panel to have been built.
void TfrmMain::acTestExecute()
{
    m_testModus = !m_testModus;
    pnlTest->setVisible(m_testModus);
    mnTestfuncties->menuAction()->setVisible(m_testModus);
    for (const auto &volger : m_testModusVolgers)
        volger(m_testModus);
    // In test mode the title carries the build number; on leaving it, ZetTitel puts the ordinary
    // title back.
    if (m_testModus)
        setWindowTitle(QStringLiteral("Tulvermark Ordersystematiek (build %1)").arg(Get_BuildNummer()));
    else
        ZetTitel();
}

void TfrmMain::volgTestModus(std::function<void(bool aan)> volger)
{
    // The follower hears the current state at once, so one that registers while test mode is on is
    // in step from the start. The call has to come before the move, which takes the function out
    // of `volger`.
    volger(m_testModus);
    m_testModusVolgers.push_back(std::move(volger));
}

} // namespace app
