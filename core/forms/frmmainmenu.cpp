// The main window's menu bar and toolbar. Every item of the program is listed;
// an item is enabled once the part of the program behind it has registered
// its action (RegistreerMenuActie), so the menus read the same from the start.
#include "core/forms/frmmain.h"

#include "core/dm.h"
#include "core/programmaversie.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace core {

namespace {

// Joins the titles of a menu path into one lookup key. Titles hold spaces, slashes and dots
// themselves, as in "Veilgroepen / Opstelblokken", so a separator from among those could make two
// different paths read the same.
const QChar padScheiding = u'\x1f';

} // namespace

// Builds the whole menu tree from top to bottom, then connects what the window handles itself and
// fills the toolbar. The order matters: RegistreerMenuActie and MenuActie find only items that
// already stand in m_menuActies, so both can be used only after the items they name have been
// made.
void TfrmMain::maakMenu()
{
    // pad and menus form one stack, the titles beside the menus they belong to; its top is the
    // menu now being filled. Each menu() needs its own einde(): one too few and the next main menu
    // becomes a submenu, one too many and removeLast() runs on an empty list.
    QStringList pad;
    QList<QMenu *> menus;
    // With nothing open the menu goes on the menu bar, otherwise into the innermost open one. It
    // stays open for the items that follow.
    const auto menu = [&](const QString &titel) {
        QMenu *m = menus.isEmpty() ? menuBar()->addMenu(titel) : menus.last()->addMenu(titel);
        pad << titel;
        menus << m;
        return m;
    };
    const auto einde = [&] {
        pad.removeLast();
        menus.removeLast();
    };
    // Adds to the innermost open menu, so one must be open. The item starts disabled and stays so
    // until RegistreerMenuActie, or the code here, enables it.
    const auto item = [&](const QString &titel) {
        QAction *actie = menus.last()->addAction(titel);
        actie->setEnabled(false);
        // The key is the full path: "Tarieven" under EKT is stored as Gegevensbeheer, EKT,
        // Tarieven. Two equal titles in one menu would share a key and only the later one could be
        // found; under different menus they do not clash.
        m_menuActies.insert((pad + QStringList{titel}).join(padScheiding), actie);
        return actie;
    };
    const auto items = [&](const QStringList &titels) {
        for (const QString &titel : titels)
            item(titel);
    };

    menu(QStringLiteral("Gegevensbeheer"));
    items({QStringLiteral("Algemene instellingen EAB"), QStringLiteral("NAW beheer"), QStringLiteral("Producten"),
           QStringLiteral("Informatiecoden"), QStringLiteral("Fusten"), QStringLiteral("Veilgroepen / Opstelblokken"),
           QStringLiteral("Kopers")});
    menu(QStringLiteral("EKT"));
    items({QStringLiteral("Kwekers (EKT)"), QStringLiteral("Tarieven"), QStringLiteral("BTW ...")});
    // Closes EKT alone, so Locaties and Transportbedrijven land in Gegevensbeheer again.
    einde();
    items({QStringLiteral("Locaties"), QStringLiteral("Transportbedrijven")});
    menu(QStringLiteral("Import"));
    items({QStringLiteral("VBN Data Importeren"), QStringLiteral("EDI-Bestanden inlezen"),
           QStringLiteral("Informatie codelijst inlezen (Excel/csv)"), QStringLiteral("Opbrengstgegevens opnieuw inlezen...")});
    einde();
    items({QStringLiteral("sms"), QStringLiteral("Tulvermark Fotoboek beheer"), QStringLiteral("Beeldbank Accounts"),
           QStringLiteral("Floraholland Briefnummers t.b. A4 Printen...")});
    menu(QStringLiteral("Edit Layouts..."));
    menu(QStringLiteral("Order"));
    items({QStringLiteral("Order - alle regels (op volgorde van regel)"),
           QStringLiteral("Order - alle regels (gegroepeerd per status)"), QStringLiteral("Order - bevestigd"),
           QStringLiteral("Order - openstaand"), QStringLiteral("Order - Alle regels  (compact)")});
    // Only offered when its layout is installed.
    item(QStringLiteral("Order - regel per fust"))->setVisible(QFile::exists(QStringLiteral("qxRepOrder6.rtm")));
    einde();
    menu(QStringLiteral("Orderlijst"));
    items({QStringLiteral("Orderlijst per koper"), QStringLiteral("Orderlijst per datum"),
           QStringLiteral("Orderlijst per product"), QStringLiteral("Orderlijst per order")});
    einde();
    // The second einde() in a row: the first closed Orderlijst, this one closes "Edit Layouts...".
    // The separator and Sluiten below then fall in Gegevensbeheer, the path under which Sluiten is
    // registered further down.
    einde();
    menus.last()->addSeparator();
    // Kept in a variable because the toolbar shows this same action.
    QAction *sluiten = item(QStringLiteral("Sluiten"));
    sluiten->setObjectName(QStringLiteral("acSluiten"));
    einde();

    menu(QStringLiteral("Orders"));
    items({QStringLiteral("Open order"), QStringLiteral("Afdrukken"), QStringLiteral("Verversen"),
           QStringLiteral("Bestand inlezen..."), QStringLiteral("Verwijder geselecteerde order"),
           QStringLiteral("Verwijder alle orders"), QStringLiteral("Herbepaal Responseadres op basis van Deelnemerslijst")});
    // A switch rather than a command: it can be ticked, and it is enabled here without waiting for
    // RegistreerMenuActie.
    acEABVanOpenstaandeOrders = item(QStringLiteral("EAB van openstaande orders mogelijk maken"));
    acEABVanOpenstaandeOrders->setObjectName(QStringLiteral("EABvanopenstaandeordersmogelijkmaken1"));
    acEABVanOpenstaandeOrders->setCheckable(true);
    acEABVanOpenstaandeOrders->setEnabled(true);
    einde();

    menu(QStringLiteral("Etiketten"));
    item(QStringLiteral("Etiketten aanmaken..."));
    einde();
    menu(QStringLiteral("Ophaalmodule"));
    item(QStringLiteral("Opbrengsten"));
    einde();

    menu(QStringLiteral("Mailfuncties"));
    item(QStringLiteral("Verzend/Ontvang"));
    // A submenu that holds an item with its own title. The item's path therefore names it twice:
    // Mailfuncties, Verzenden, Verzenden.
    menu(QStringLiteral("Verzenden"));
    items({QStringLiteral("Verzenden"), QStringLiteral("Orders verzenden")});
    einde();
    items({QStringLiteral("Check mail"), QStringLiteral("Alle mails opnieuw inlezen"), QStringLiteral("Bericht verwijderen"),
           QStringLiteral("Berichten Verwerken")});
    einde();

    menu(QStringLiteral("Extra"));
    items({QStringLiteral("EAB-bron inzien"), QStringLiteral("Backup maken"), QStringLiteral("Restore..."),
           QStringLiteral("Opschonen..."), QStringLiteral("Controleer Beeldbank Account Settings"),
           QStringLiteral("Maak snelkoppeling op bureaublad..."), QStringLiteral("Veilkalender"),
           QStringLiteral("Productkenmerken synchroniseren"), QStringLiteral("Sorteerkenmerken Conversie")});
    einde();

    menu(QStringLiteral("info"));
    items({QStringLiteral("programma info"), QStringLiteral("mail leverancier"),
           QStringLiteral("Geselecteerde mail doosturen naar leverancier"), QStringLiteral("Start Teamviewer"),
           QStringLiteral("Naar Teamviewer link (url)")});
    einde();

    // The pointer is kept so that acTestExecute can show and hide the menu; einde() only takes it
    // off the stack and leaves the menu itself alone.
    mnTestfuncties = menu(QStringLiteral("Testfuncties"));
    items({QStringLiteral("ConversieOpstelblokken ..."), QStringLiteral("Maak Respons"),
           QStringLiteral("Valideer Responsbestanden"), QStringLiteral("sql"), QStringLiteral("Versienummer aanpassen..."),
           QStringLiteral("test pop"), QStringLiteral("Verstuur zelf een test-order"), QStringLiteral("Antwoordadres wijzigen..."),
           QStringLiteral("Alle EAB's verwijderen"), QStringLiteral("Alle opbrengstgegevens wissen"),
           QStringLiteral("Alle EAB's als niet verzonden"), QStringLiteral("Reset Aperaks"),
           QStringLiteral("Herbepaal Fustenbelading"), QStringLiteral("Reset BeeldbankAcocunts"),
           QStringLiteral("verwijder lege ref"), QStringLiteral("EAB Opbrengstgegevens bijwerken")});
    einde();
    // A menu is shown in the menu bar through its action, so that is what gets hidden. Its items
    // exist all the same and can be registered while it is out of sight.
    mnTestfuncties->menuAction()->setVisible(false);

    auto *acTest = new QAction(QStringLiteral("Toon Tesfuncties"), this);
    acTest->setObjectName(QStringLiteral("acTest"));
    acTest->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    connect(acTest, &QAction::triggered, this, &TfrmMain::acTestExecute);
    // The action is in no menu or toolbar; adding it to the window itself is what makes its
    // shortcut work.
    addAction(acTest);

    // What this window can do itself.
    RegistreerMenuActie({QStringLiteral("Gegevensbeheer"), QStringLiteral("Sluiten")}, [this] { close(); });
    // The paths repeat the menu texts above letter for letter, dots included. The result is not
    // looked at here, so a title changed in one place only leaves its item disabled without any
    // message.
    RegistreerMenuActie({QStringLiteral("Extra"), QStringLiteral("Maak snelkoppeling op bureaublad...")},
                        [this] { MaakSnelkoppelingClick(); });
    RegistreerMenuActie({QStringLiteral("Testfuncties"), QStringLiteral("Versienummer aanpassen...")},
                        [] { DM->VersienummerBijwerken(true); });
    // The statement has no condition and empties the whole table, hence the question first.
    RegistreerMenuActie({QStringLiteral("Testfuncties"), QStringLiteral("Alle opbrengstgegevens wissen")}, [] {
        if (platform::dialogs().confirm(QStringLiteral("Weet u zeker dat u alle opbrengstgegevens wilt verwijderen?")))
            DM->ExecSQL(QStringLiteral("Delete from PTYVWD"));
    });
    RegistreerMenuActie({QStringLiteral("Testfuncties"), QStringLiteral("Reset BeeldbankAcocunts")},
                        [] { DM->BeeldbankAccountsResetten(); });

    auto *werkbalk = addToolBar(QStringLiteral("Werkbalk"));
    werkbalk->setObjectName(QStringLiteral("tbMain"));
    werkbalk->setMovable(false);
    werkbalk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    werkbalk->addAction(sluiten);
    // Menu and toolbar share one action: once "Verzend/Ontvang" is registered, its button is
    // enabled along with the menu item.
    werkbalk->addAction(MenuActie({QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")}));
    werkbalk->addAction(MenuActie({QStringLiteral("Mailfuncties"), QStringLiteral("Check mail")}));
}

QAction *TfrmMain::MenuActie(const QStringList &menuPad) const
{
    // An unknown path gives a null pointer. Only items are stored, so the path of a menu, such as
    // just "Extra", is unknown too.
    return m_menuActies.value(menuPad.join(padScheiding));
}

// Connects a handler to an existing item and enables it; false, with nothing changed, when no item
// has this path. Registering the same path twice does not replace the first handler: both then run
// on each click, in the order they were registered.
bool TfrmMain::RegistreerMenuActie(const QStringList &menuPad, std::function<void()> actie)
{
    QAction *item = MenuActie(menuPad);
    if (!item)
        return false;
    item->setEnabled(true);
    // The handler moves into the connection, which ends with this window. Whatever it captures
    // must stay valid until then, and it must not be empty, since calling an empty std::function
    // throws.
    connect(item, &QAction::triggered, this, [actie = std::move(actie)] { actie(); });
    return true;
}

void TfrmMain::acTestExecute()
{
    // Each call flips the mode: the first shows the test menu and puts the build number in the
    // title, the second hides the menu and lets ZetTitel set the title again.
    m_testModus = !m_testModus;
    mnTestfuncties->menuAction()->setVisible(m_testModus);
    if (m_testModus)
        setWindowTitle(QStringLiteral("Tulvermark Ordersystematiek (build %1)").arg(Get_BuildNummer()));
    else
        ZetTitel();
}

void TfrmMain::MaakSnelkoppelingClick()
{
    // Any answer but Yes, a dismissed question included, leaves the desktop as it is.
    if (platform::dialogs().ask(QStringLiteral("Een snelkoppeling op het bureaublad plaatsen?"), platform::Buttons::YesCancel)
        == platform::Answer::Yes)
        DM->MaakSnelkoppeling();
}

} // namespace core
