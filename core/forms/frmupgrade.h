#pragma once
// The upgrade window: lists the scripts found from the database's build up to
// the program's, runs them through isql-fb while it shows each command and
// step and isql-fb's output, and closes itself after an automatic run (not
// before the script has ended). Also runs one given script
// on request (command line, SQL console), then with an empty list of its own.
#include "core/maintenance/programmaversie.h"
#include "core/maintenance/upgradevenster.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTimer;

namespace core {

class TfrmUpgrade : public QDialog {
    Q_OBJECT
public:
    // With `automatisch` the ticked scripts run a second after the window
    // shows, and the window closes when they are done.
    TfrmUpgrade(QWidget *parent, int databaseBuild, bool automatisch, int programmaBuild = Get_BuildNummer());

    // Runs exactly that script and tells the user the outcome (true: it ran
    // without error).
    bool VoerScriptUit(const QString &bestand);
    // The button "Sript uitvoeren" that runs the listed script again.
    void ToonScriptKnop() const;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Runs the ticked entries; true when all of them ran without error.
    bool UitvoerenScripts();
    void Timer1Timer();

    QListWidget *lbScripts;
    QPlainTextEdit *Memo1;
    QStatusBar *sbInfo;
    QLabel *m_stap;
    QPushButton *Button1;
    QTimer *Timer1;

    bool m_automatisch;
    bool m_bezig = false; // a script runs
    QString m_reden;      // why the last run failed, in isql's words
    int m_databaseBuild;
    int m_programmaBuild;
};

// The window as the data module opens it while it opens an older database:
// modally, running the listed scripts a second after it shows.
class UpgradeInVenster final : public Upgradevenster {
public:
    void Upgraden(int databaseBuild, int programmaBuild) override;
};

} // namespace core
