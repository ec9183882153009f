/*
 * Stands in for the main window by recording what a subsystem registers instead of showing it.
 * Pages, menu actions and callbacks go into public members, from which a test fetches and runs
 * them. Followers of the test mode and of the settings are called back from here when a test
 * switches the mode or applies the settings. Window sets are held as plain pointers and stay their
 * installer's property, while pages are deleted with the shell.
 */
#pragma once
// A main window for tests of what a subsystem installs: pages are kept by
// name, menu actions by id, and the test mode can be switched; ToonForm
// creates the window and hands it to `toonForm` instead of running it, so a
// test can inspect or drive it.
#include "core/shell/shell.h"
#include "platform/actions/dialogs.h"

#include <QDialog>
#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace testsupport {

class TestShell final : public core::Shell {
public:
    QWidget *venster() override { return nullptr; }
    // The installed (scripted) dialogs of the test.
    platform::Dialogs &dialogs() override { return platform::dialogs(); }
    // The shell deletes `inhoud` in its destructor, so a test must not delete a page it takes from
    // `paginas`.
    void vulPagina(const QString &pagina, QWidget *inhoud) override { paginas.insert(pagina, inhoud); }
    void menuActie(const QString &id, std::function<void()> actie) override { acties.insert(id, std::move(actie)); }
    QAction *menuItem(const QString &) const override { return nullptr; }
    QTimer *voegTimerToe(const QString &, int, std::function<void()>) override { return nullptr; }
    void installeerMailronde(std::function<void(bool automatisch)> ronde) override { mailronde = std::move(ronde); }
    void installeerBerichtLezer(std::function<void(const QString &)>) override {}
    void installeerVerzendstap(std::function<void(core::VerzendRonde &)> stap) override { verzendstappen.push_back(std::move(stap)); }
    void SetBezig(bool bezig) override { this->bezig = bezig; }
    bool Bezig() const override { return bezig; }
    void MailTimerHerstarten() override { ++mailTimerHerstart; }
    // `status` has four entries, so `paneel` must be 0 to 3; nothing checks it.
    void statusTekst(int paneel, const QString &tekst) override { status[paneel] = tekst; }
    void toonBanner(const QString &tekst, const QString &pagina) override
    {
        banner = tekst;
        bannerPagina = pagina;
    }
    // The follower hears the current mode at once, so it needs no separate first call. That call
    // must precede the move, which leaves `volger` unspecified.
    void volgTestModus(std::function<void(bool)> volger) override
    {
        volger(testModus);
        volgers.push_back(std::move(volger));
    }
    void InstellingenToepassen() override
    {
        ++instellingenToegepast;
        for (const auto &volger : instellingenVolgers)
            volger();
    }
    // Unlike a test mode follower, this one is not called on registration but first at the next
    // InstellingenToepassen.
    void volgInstellingen(std::function<void()> volger) override { instellingenVolgers.push_back(std::move(volger)); }
    void volgAfsluiten(std::function<void()> volger) override { afsluitVolgers.push_back(std::move(volger)); }
    void installeerVensters(core::Ordervensters &vensters) override { orders = &vensters; }
    void installeerVensters(core::Berichtvensters &vensters) override { berichten = &vensters; }
    void installeerVensters(core::Paspoortvensters &vensters) override { paspoorten = &vensters; }
    core::Ordervensters *ordervensters() const override { return orders; }
    core::Berichtvensters *berichtvensters() const override { return berichten; }
    core::Paspoortvensters *paspoortvensters() const override { return paspoorten; }
    void installeerVensters(core::Beeldbankvensters &vensters) override { beeldbank = &vensters; }
    core::Beeldbankvensters *beeldbankvensters() const override { return beeldbank; }
    using core::Shell::ToonForm;
    // The window gets no parent, so `form` is its sole owner and destroys it on return; `toonForm`
    // must not keep the reference. The name is added after `toonForm` has run, so during that call
    // `getoond` lists only earlier windows.
    void ToonForm(const std::function<std::unique_ptr<QDialog>(QWidget *)> &maak, platform::Dataset *) override
    {
        std::unique_ptr<QDialog> form = maak(nullptr);
        if (toonForm)
            toonForm(*form);
        getoond << form->objectName();
    }

    // The flag is set before the followers run, so one that reads `testModus` sees the new value.
    // They are called even when the mode stays the same.
    void zetTestModus(bool aan)
    {
        testModus = aan;
        for (const auto &volger : volgers)
            volger(aan);
    }

    // The pages go while the members still exist, since a destructor's body runs before its
    // members are destroyed.
    ~TestShell() override { qDeleteAll(paginas); }

    QHash<QString, QWidget *> paginas;
    QHash<QString, std::function<void()>> acties;
    std::function<void(QDialog &)> toonForm;
    QStringList getoond;
    bool bezig = false;
    std::function<void(bool automatisch)> mailronde;
    int mailTimerHerstart = 0;
    QString status[4];
    QString banner;
    QString bannerPagina;
    bool testModus = false;
    int instellingenToegepast = 0;
    core::Ordervensters *orders = nullptr;
    core::Berichtvensters *berichten = nullptr;
    core::Paspoortvensters *paspoorten = nullptr;
    core::Beeldbankvensters *beeldbank = nullptr;
    std::vector<std::function<void(bool)>> volgers;
    std::vector<std::function<void()>> instellingenVolgers;
    std::vector<std::function<void()>> afsluitVolgers;
    std::vector<std::function<void(core::VerzendRonde &)>> verzendstappen;
};

} // namespace testsupport
