#pragma once
// The upgrade window: lists the scripts found from the database's build up to
// the program's, runs them through isql-fb while it shows each command and
// step and isql-fb's output, and closes itself after an automatic run (not
// before the script has ended). Also runs one given script
// on request (command line, SQL console), then with an empty list of its own.
#include "core/maintenance/programmaversie.h"
#include "core/maintenance/upgradevenster.h"

#include <QDialog>

#include <chrono>
#include <optional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTimer;

namespace platform {
class Dialogs;
}

namespace core {

class DatabaseVersie;

// The manual version update: asks "Versienummer in database bijwerken " with
// the program's build filled in, then writes the number given (see
// DatabaseVersie::VersienummerBijwerken); Annuleren writes nothing.
void VersienummerBijwerkenMetVraag(platform::Dialogs &dialogs, DatabaseVersie &versie);

// How long the window lets the grower read along: from showing to an
// automatic run, and twice after each script, with "klaar" in sight
// (events handled in between).
struct UpgradePauzes {
    std::chrono::milliseconds voorStart{1000};
    std::chrono::milliseconds naScript{1000};
};

class TfrmUpgrade : public QDialog {
    Q_OBJECT
public:
    // With `automatisch` the ticked scripts run `pauzes.voorStart` after the
    // window shows, and the window closes when they are done.
    TfrmUpgrade(platform::Dialogs &dialogs, QWidget *parent, int databaseBuild, bool automatisch,
                int programmaBuild = Get_BuildNummer(), UpgradePauzes pauzes = {});

    // Runs exactly that script and tells the user the outcome, a failure with
    // its reason (true: it ran without error).
    bool VoerScriptUit(const QString &bestand);
    // The button "Sript uitvoeren" that runs the listed script again; a
    // failure is told with its reason.
    void ToonScriptKnop() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Runs the ticked entries; nothing when all of them ran without error,
    // else why not.
    std::optional<QString> UitvoerenScripts();
    void MeldNietUitgevoerd(const QString &reden);
    void Timer1Timer();

    QListWidget *lbScripts;
    QPlainTextEdit *Memo1;
    QStatusBar *sbInfo;
    QLabel *m_stap;
    QPushButton *Button1;
    QTimer *Timer1;

    platform::Dialogs &m_dialogs;
    bool m_automatisch;
    bool m_bezig = false; // a script runs
    int m_databaseBuild;
    int m_programmaBuild;
    UpgradePauzes m_pauzes;
};

// The window as the data module opens it while it opens an older database:
// modally, running the listed scripts a second after it shows.
class UpgradeInVenster final : public Upgradevenster {
public:
    explicit UpgradeInVenster(platform::Dialogs &dialogs, UpgradePauzes pauzes = {})
        : m_dialogs(dialogs)
        , m_pauzes(pauzes)
    {
    }
    void Upgraden(int databaseBuild, int programmaBuild) override;

private:
    platform::Dialogs &m_dialogs;
    UpgradePauzes m_pauzes;
};

} // namespace core
