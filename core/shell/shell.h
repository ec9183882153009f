#pragma once
// What a part of the program adds to the main window. The main window lives
// above every subsystem; each subsystem hands it its pages, menu actions and
// timers through one installer function that receives this interface, e.g.
// `void masterdata::installeer(core::Shell &shell)`. A subsystem never calls
// one linked above it: the windows it needs from there (Ordervensters,
// Berichtvensters, Paspoortvensters, Beeldbankvensters) are installed here by
// their own subsystem and reached through this interface, and handed on
// explicitly to the windows that open them.
//
// Menu actions are known by stable identifiers ("beheer.kopers"); the menu
// itself holds every item with its Dutch caption and place, so the menus read
// the same from the start and an item is enabled once its action is
// installed. Installing an identifier the menu does not know, or one that has
// its action already, is a programming error: it throws ShellFout, which
// stops the start-up.
//
// Every handler installed here runs under the action guard
// (platform/actions/actiebewaking.h).
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QAction;
class QDialog;
class QTimer;
class QWidget;

namespace platform {
class Dataset;
class Dialogs;
}

namespace core {

class Beeldbankvensters;
struct VerzendRonde;

// An order line chosen to become a lot of a delivery note.
struct GekozenBestelling {
    int order = 0;
    int item = 0;
    QString koperEan; // the order line's buyer (KOPER_EAN), may be empty
};

// The windows of the orders a subsystem linked below them opens (the
// delivery-note page and editor); the orders install them.
class Ordervensters {
public:
    virtual ~Ordervensters() = default;
    // "Selecteer een bestelling" over `eigenaar`: the order lines a note may
    // take (of the note's buyer `koperEan`, `koperNaam`; empty: of every
    // buyer); the chosen line, nullopt when none was chosen.
    virtual std::optional<GekozenBestelling> KiesBestelling(QWidget *eigenaar, const QString &koperEan,
                                                            const QString &koperNaam) = 0;
    // The order response of line `item` of order `order`, modally over `eigenaar`.
    virtual void ToonOrderrespons(QWidget *eigenaar, int order, int item) = 0;
    // The clock transactions of note `eab` in their viewer "EKT data inzien".
    virtual void ToonEKTVanEAB(int eab) = 0;
};

// The windows of the messages a subsystem linked below them opens (the
// delivery-note page); the messages install them.
class Berichtvensters {
public:
    virtual ~Berichtvensters() = default;
    // The acknowledgement of note `eab`, modally over `eigenaar`.
    virtual void ToonAperakVanEAB(QWidget *eigenaar, int eab) = 0;
};

// The plant-passport window a subsystem linked below the delivery notes opens
// (the product list); the delivery notes install it.
class Paspoortvensters {
public:
    virtual ~Paspoortvensters() = default;
    // "Plantenpaspoort" modally over `eigenaar` for product `produkt` with VBN
    // code `vbnCode` and grower row `naw`; `alleenZichtbaar`: the product
    // choice offers only visible products.
    virtual void ToonPlantenpaspoort(QWidget *eigenaar, int vbnCode, int produkt, int naw, bool alleenZichtbaar) = 0;
};

class ShellFout : public std::logic_error {
public:
    explicit ShellFout(const QString &melding)
        : std::logic_error(melding.toStdString())
    {
    }
};

class Shell {
public:
    virtual ~Shell() = default;

    // The main window, as owner of the windows a subsystem opens.
    virtual QWidget *venster() = 0;
    // Who answers the questions and messages of the menu actions installed.
    virtual platform::Dialogs &dialogs() = 0;

    // Puts `inhoud` on the main window's page `pagina` (its object name:
    // "tsEKT", "tsFactuurarchief", "tsOrders", "tsEAB", "tsPostvakIN",
    // "tsFloridayFuncties"). Each page is filled once.
    virtual void vulPagina(const QString &pagina, QWidget *inhoud) = 0;

    // Gives menu item `id` its action and enables it.
    virtual void menuActie(const QString &id, std::function<void()> actie) = 0;
    // The menu item of an identifier (to show, hide or trigger it); nullptr
    // when the menu has none.
    virtual QAction *menuItem(const QString &id) const = 0;

    // A timer of the main window named `naam`, started with `intervalMs`;
    // it pauses while its handler runs (see platform::verbindBewaakt).
    virtual QTimer *voegTimerToe(const QString &naam, int intervalMs, std::function<void()> actie) = 0;

    // The work of the mail timer's tick; the main window runs it every
    // ALGINST.INTERVAL1 minutes, later when the busy flag is set, and after
    // "Verzend/Ontvang". `automatisch` is true when the timer started it:
    // nobody need be there, so no question may wait for an answer.
    virtual void installeerMailronde(std::function<void(bool automatisch)> ronde) = 0;
    // A step of the send run ("Verzenden", "Verzend/Ontvang"): the steps run
    // in the order they were installed and fill one VerzendRonde, which the
    // main window shows as one summary after the last step.
    virtual void installeerVerzendstap(std::function<void(VerzendRonde &ronde)> stap) = 0;
    // Reads a message file named on the command line, after the user agreed.
    virtual void installeerBerichtLezer(std::function<void(const QString &bestand)> lezer) = 0;
    // The busy flag of long actions; see BezigZolang.
    virtual void SetBezig(bool bezig) = 0;
    virtual bool Bezig() const = 0;
    // A mail run outside the timer's tick has run: a tick missed before it
    // is void, and the mail timer counts its interval from now.
    virtual void MailTimerHerstarten() = 0;
    // Text `tekst` in panel `paneel` (0 to 3) of the main window's status bar.
    virtual void statusTekst(int paneel, const QString &tekst) = 0;
    // The banner under the pages with `tekst`; a click on it hides it and
    // opens page `pagina` (see vulPagina).
    virtual void toonBanner(const QString &tekst, const QString &pagina) = 0;
    // Called now and at every switch of the hidden test mode (Ctrl+Alt+O),
    // for the buttons that only exist in it.
    virtual void volgTestModus(std::function<void(bool aan)> volger) = 0;
    // The main window follows the settings again (the mail timer, and what
    // the pages follow: see volgInstellingen), after the settings form
    // closed with OK.
    virtual void InstellingenToepassen() = 0;
    // Called at every InstellingenToepassen, after the settings row was read again.
    virtual void volgInstellingen(std::function<void()> volger) = 0;
    // Called when the main window closes, after the user agreed: for the
    // states a page keeps for the next session.
    virtual void volgAfsluiten(std::function<void()> volger) = 0;

    // The windows of the subsystems linked above the one that opens them,
    // each installed once by its own subsystem; nullptr until then.
    virtual void installeerVensters(Ordervensters &vensters) = 0;
    virtual void installeerVensters(Berichtvensters &vensters) = 0;
    virtual void installeerVensters(Paspoortvensters &vensters) = 0;
    virtual Ordervensters *ordervensters() const = 0;
    virtual Berichtvensters *berichtvensters() const = 0;
    virtual Paspoortvensters *paspoortvensters() const = 0;
    virtual void installeerVensters(Beeldbankvensters &vensters) = 0;
    virtual Beeldbankvensters *beeldbankvensters() const = 0;

    // Shows a window modally under the busy flag, owned by the main window,
    // after refreshing the dataset it edits (when given).
    virtual void ToonForm(const std::function<std::unique_ptr<QDialog>(QWidget *eigenaar)> &maak,
                          platform::Dataset *verversen = nullptr) = 0;
    template <typename Form>
    void ToonForm(platform::Dataset *verversen = nullptr)
    {
        ToonForm([](QWidget *eigenaar) { return std::make_unique<Form>(eigenaar); }, verversen);
    }
};

// Holds the busy flag for as long as it lives; released also when the action
// ends with an exception.
class BezigZolang {
public:
    explicit BezigZolang(Shell &shell)
        : m_shell(shell)
    {
        m_shell.SetBezig(true);
    }
    ~BezigZolang() { m_shell.SetBezig(false); }
    BezigZolang(const BezigZolang &) = delete;
    BezigZolang &operator=(const BezigZolang &) = delete;

private:
    Shell &m_shell;
};

} // namespace core
