#pragma once
// The window "Backup": makes a backup file of the main database (mode 0) or
// restores a backup into a new database file next to it (mode 1), with gbak.
#include "core/maintenance/backup.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace platform {
class Dialogs;
}

namespace core {

class Tfrm_Backup : public QDialog {
    Q_OBJECT
public:
    enum Modus { ModusBackup = 0, ModusRestore = 1 };
    Tfrm_Backup(platform::Dialogs &dialogs, QWidget *eigenaar, int modus);

    bool Maak_Backup();
    bool Doe_Restore();

    // The buttons' work with its message afterwards.
    void BackupClick();
    void RestoreClick();
    // The folder chosen with "...": in backup mode the target becomes the
    // next free backup name in it; in restore mode its backups are listed.
    // Either way it is remembered as the backup folder.
    void MapGekozen(const QString &map);

    QLineEdit *edBron;
    QLineEdit *edDoel;
    QListWidget *lbBackups;
    QCheckBox *cbVoortgang;
    QCheckBox *cbOpServer;
    QPushButton *btnMap;    // backup mode: the folder for the backup
    QLabel *lbZelfdeSchijf; // backup mode: shown while the backup would share the database's disk
    QStatusBar *stbStatus;

protected:
    // While gbak runs, "Sluiten" (or Escape) stops gbak instead of closing.
    void reject() override;

private:
    void BackupVoorbereiden();
    void RestoreVoorbereiden();
    void BackupsTonen(const QStringList &mappen);
    void OpServerGewijzigd(bool opServer);
    void lokaalDoel();
    static QString gekozenMap(); // the remembered backup folder, when it exists
    void schijfControleren();
    QString doelPad() const; // the target as a full path
    bool voerUit(GbakOpdracht opdracht, const QString &statusBegin);

    platform::Dialogs &m_dialogs;
    int m_modus;
    QString gbakMelding() const;

    bool m_gelukt = false;
    QString m_reden; // gbak's reason when the last run failed
    bool m_bezig = false;
    bool m_afbreken = false;
};

} // namespace core
