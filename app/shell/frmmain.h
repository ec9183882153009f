#pragma once
// The main window: the pages of the program (clock transactions, invoice
// archive, orders, delivery notes, inbox), the menu bar from which the other
// windows open, the busy flag with the mail timer, and its size for the next
// session. It is the shell every subsystem installs its pages, menu actions,
// timers and windows into (core/shell/shell.h); the pages are the subsystems' own.
#include "core/shell/modules.h"
#include "core/shell/shell.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QPushButton;
class QDialog;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QWidget;

namespace core {
class TfrmSplash;
}
namespace masterdata {
class TDM_VBN;
}

namespace app {

class TfrmMain : public QMainWindow, public core::Shell {
    Q_OBJECT
public:
    // Works on the central module and asks through the context's answerer;
    // offers the code-list import of `vbn` (when the program has one) at
    // closing. The splash, when given, is freed the first time the window shows.
    explicit TfrmMain(const core::Modules &modules, masterdata::TDM_VBN *vbn = nullptr, core::TfrmSplash *splash = nullptr,
                      QWidget *parent = nullptr);
    ~TfrmMain() override;

    // core::Shell
    QWidget *venster() override { return this; }
    platform::Dialogs &dialogs() override;
    void vulPagina(const QString &pagina, QWidget *inhoud) override;
    void menuActie(const QString &id, std::function<void()> actie) override;
    QAction *menuItem(const QString &id) const override { return MenuActie(id); }
    QTimer *voegTimerToe(const QString &naam, int intervalMs, std::function<void()> actie) override;
    void installeerMailronde(std::function<void(bool automatisch)> ronde) override;
    void installeerBerichtLezer(std::function<void(const QString &bestand)> lezer) override;
    void installeerVerzendstap(std::function<void(core::VerzendRonde &ronde)> stap) override;
    void SetBezig(bool bezig) override;
    bool Bezig() const override { return m_bezig; }
    void MailTimerHerstarten() override;
    void statusTekst(int paneel, const QString &tekst) override;
    void toonBanner(const QString &tekst, const QString &pagina) override;
    void volgTestModus(std::function<void(bool aan)> volger) override;
    void InstellingenToepassen() override;
    void volgInstellingen(std::function<void()> volger) override;
    void volgAfsluiten(std::function<void()> volger) override;
    void installeerVensters(core::Ordervensters &vensters) override;
    void installeerVensters(core::Berichtvensters &vensters) override;
    void installeerVensters(core::Paspoortvensters &vensters) override;
    core::Ordervensters *ordervensters() const override { return m_ordervensters; }
    core::Berichtvensters *berichtvensters() const override { return m_berichtvensters; }
    core::Paspoortvensters *paspoortvensters() const override { return m_paspoortvensters; }
    void installeerVensters(core::Beeldbankvensters &vensters) override;
    core::Beeldbankvensters *beeldbankvensters() const override { return m_beeldbankvensters; }
    using core::Shell::ToonForm;
    // The flag is released whatever the window does, also when creating or
    // running it throws (the exception then goes on to the caller).
    void ToonForm(const std::function<std::unique_ptr<QDialog>(QWidget *eigenaar)> &maak,
                  platform::Dataset *verversen = nullptr) override;

    // The menu item of an identifier; nullptr when the menu has none.
    QAction *MenuActie(const QString &id) const;

    // The files named on the command line: a ".qxs" script runs after the
    // user agrees, any other existing file is offered to the message reader;
    // each under the action guard.
    void VerwerkParameters(const QStringList &argumenten);

    void ToonStatus(const QString &tekst);

    void MailTimerInstellen();

    // The send run over every installed step with its one summary
    // (`gevraagd`: the grower also hears that nothing was waiting; a failure
    // is always told).
    void Verzenden(bool gevraagd);
    // The mail timer's work (installeerMailronde), now.
    void MailRonde();

    // The size of the window on its first start, and the one it had when it
    // was last closed afterwards.
    void GrootteHerstellen();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // frmmainmenu.cpp
    void maakMenu();
    void installeerEigenActies();
    void acTestExecute();

    QWidget *maakBanner();
    QWidget *maakTestpaneel();
    void installeerVerzendActies();

    void TimerTimer();
    bool FormCloseQuery();
    void FormClose();
    void ScriptUitvoeren(QString bestand);
    void ZetTitel();

    core::TDM &m_dm;
    platform::Dialogs &m_dialogs;
    masterdata::TDM_VBN *m_vbn;
    core::TfrmSplash *m_splash;
    std::function<void(bool automatisch)> m_mailronde;
    std::function<void(const QString &)> m_berichtLezer;
    std::vector<std::function<void(core::VerzendRonde &)>> m_verzendstappen;
    bool m_bezig = false;
    bool m_tickGemist = false;
    bool m_getekend = false;
    bool m_testModus = false;
    std::vector<std::function<void(bool)>> m_testModusVolgers;
    std::vector<std::function<void()>> m_instellingenVolgers;
    std::vector<std::function<void()>> m_afsluitVolgers;
    core::Ordervensters *m_ordervensters = nullptr;
    core::Berichtvensters *m_berichtvensters = nullptr;
    core::Paspoortvensters *m_paspoortvensters = nullptr;
    core::Beeldbankvensters *m_beeldbankvensters = nullptr;

    QTabWidget *pcMain;
    QTimer *Timer;
    QLabel *m_statusPanelen[4];

    struct MenuItem {
        QAction *actie;
        bool geinstalleerd = false;
    };
    QHash<QString, MenuItem> m_menuItems; // by identifier
    QPushButton *pnlINfo;
    QString m_bannerPagina;

    QMenu *mnTestfuncties;
    QWidget *pnlTest;
    QAction *acEABVanOpenstaandeOrders;
};

} // namespace app
