/*
 * Runs gbak to back up the database or to restore a backup into a new file, depending on the mode
 * given at construction. The constructor builds one set of widgets for both modes, hides what the
 * mode does not use and fills in source and target. The buttons turn those two lines into a
 * GbakOpdracht, and voerUit runs it. The window keeps handling input during that run, so m_bezig
 * blocks a second run and makes closing a stop request, passed on through m_afbreken. m_reden
 * holds gbak's reason for the message afterwards.
 */
#include "core/forms/frmbackup.h"

#include "core/database/databaselogin.h"
#include "core/settings/datafolders.h"
#include "core/forms/fdirbox.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"
#include "platform/system/registrystate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace core {

namespace {

// Stands in the source line when there is no backup. BackupsTonen counts on no file having this
// name: its existence test then fails and the target is emptied.
const QString kGeenBackup = QStringLiteral("[geen backup gevonden]");
// Both modes use this one value, so a folder chosen while making a backup is searched again when
// restoring.
const QString kRegistersleutel = QStringLiteral("Software\\Tulvermark\\frm_Backup");
const QString kMapWaarde = QStringLiteral("Map");

} // namespace

Tfrm_Backup::Tfrm_Backup(platform::Dialogs &dialogs, QWidget *eigenaar, int modus)
    : QDialog(eigenaar)
    , m_dialogs(dialogs)
    , m_modus(modus)
{
    setObjectName(QStringLiteral("frm_Backup"));
    setWindowTitle(QStringLiteral("Backup"));

    // The widgets are made without a parent. They become children of the dialog, which then
    // deletes them, when their layouts are added to the layout set on it below.
    edBron = new QLineEdit;
    edBron->setObjectName(QStringLiteral("edBron"));
    edDoel = new QLineEdit;
    edDoel->setObjectName(QStringLiteral("edDoel"));
    lbBackups = new QListWidget;
    lbBackups->setObjectName(QStringLiteral("lbBackups"));
    cbVoortgang = new QCheckBox(QStringLiteral("Toon voortgang"));
    cbOpServer = new QCheckBox(QStringLiteral("Uitvoeren op server"));
    btnMap = new QPushButton(QStringLiteral("..."));
    btnMap->setObjectName(QStringLiteral("btnMap"));
    btnMap->setToolTip(modus == ModusBackup ? QStringLiteral("Kies de map voor de backup")
                                            : QStringLiteral("Kies de map met de backups"));
    lbZelfdeSchijf = new QLabel(ZelfdeSchijfWaarschuwing());
    lbZelfdeSchijf->setObjectName(QStringLiteral("lbZelfdeSchijf"));
    lbZelfdeSchijf->setWordWrap(true);
    lbZelfdeSchijf->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    stbStatus = new QStatusBar;
    stbStatus->setSizeGripEnabled(false);

    auto *velden = new QFormLayout;
    const bool backup = modus == ModusBackup;
    velden->addRow(backup ? QStringLiteral("Database") : QStringLiteral("Backup"), edBron);
    auto *doelRij = new QHBoxLayout;
    doelRij->addWidget(edDoel, 1);
    doelRij->addWidget(btnMap);
    velden->addRow(backup ? QStringLiteral("Backup") : QStringLiteral("Database"), doelRij);
    auto *lijstTitel = new QLabel(QStringLiteral("Backups :"));

    auto *btnBackup = new QPushButton(QStringLiteral("Backup"));
    btnBackup->setObjectName(QStringLiteral("btnBackup"));
    auto *btnRestore = new QPushButton(QStringLiteral("Restore"));
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    auto *btnSluiten = new QPushButton(QStringLiteral("&Sluiten"));
    btnBackup->setVisible(backup);
    btnRestore->setVisible(!backup);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(btnBackup);
    knoppen->addWidget(btnRestore);
    knoppen->addWidget(btnSluiten);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(velden);
    layout->addWidget(lbZelfdeSchijf);
    layout->addWidget(lijstTitel);
    layout->addWidget(lbBackups);
    layout->addWidget(cbVoortgang);
    layout->addWidget(cbOpServer);
    layout->addWidget(new QLabel(QStringLiteral("!!BELANGRIJK : Paden moeten in DOS-formaat gegevens worden !! ")));
    layout->addLayout(knoppen);
    layout->addWidget(stbStatus);

    lijstTitel->setVisible(!backup);
    lbBackups->setVisible(!backup);
    cbVoortgang->setVisible(backup);
    cbOpServer->setVisible(backup);
    lbZelfdeSchijf->setVisible(false);

    connect(btnBackup, &QPushButton::clicked, this, [this] { platform::voerBewaaktUit([this] { BackupClick(); }); });
    connect(btnRestore, &QPushButton::clicked, this, [this] { platform::voerBewaaktUit([this] { RestoreClick(); }); });
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnMap, &QPushButton::clicked, this, [this] {
        platform::voerBewaaktUit([this] {
            // The target can be a bare file name, whose folder would be taken from the working
            // directory; doelPad() puts it in LokaleMap first. In restore mode the chooser starts
            // at the folder of the backup in the source line.
            const QString begin = m_modus == ModusBackup ? QFileInfo(doelPad()).absolutePath() : QFileInfo(edBron->text()).absolutePath();
            const QString map = TfDirBox::Kies(this, m_dialogs, begin);
            if (!map.isEmpty())
                MapGekozen(map);
        });
    });
    // These connections come before BackupVoorbereiden, so the texts it fills in are checked too.
    // Restore mode makes none of them, and the disk warning stays hidden there.
    if (backup) {
        connect(edBron, &QLineEdit::textChanged, this, &Tfrm_Backup::schijfControleren);
        connect(edDoel, &QLineEdit::textChanged, this, &Tfrm_Backup::schijfControleren);
        connect(cbOpServer, &QCheckBox::toggled, this, &Tfrm_Backup::OpServerGewijzigd);
    }
    // Only the source follows the double-click; the target name stays as it was.
    connect(lbBackups, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { edBron->setText(item->text()); });

    if (backup)
        BackupVoorbereiden();
    else
        RestoreVoorbereiden();
}

void Tfrm_Backup::BackupVoorbereiden()
{
    // gbak gets its paths as separate arguments: blanks in them do no harm.
    edBron->setText(Get_DatabasePad());
    lokaalDoel();
}

// A backup made here goes to the chosen folder, else to this workstation's
// folder (with the data on a server gbak fetches it over the network).
void Tfrm_Backup::lokaalDoel()
{
    // With a chosen folder the target is a full path. Without one it is a bare name, which
    // Maak_Backup passes on together with LokaleMap and doelPad() completes for the messages.
    const QString map = gekozenMap();
    if (!map.isEmpty())
        edDoel->setText(QDir(map).filePath(VolgendeBackupNaam(map)));
    else
        edDoel->setText(VolgendeBackupNaam(LokaleMap));
    btnMap->setEnabled(true);
    // Called directly as well, because setText with an unchanged text sends no textChanged.
    schijfControleren();
}

QString Tfrm_Backup::gekozenMap()
{
    const QString map = platform::RegistryState::readString(kRegistersleutel, kMapWaarde);
    // A remembered folder that is gone, such as one on a removed drive, counts as not chosen, so
    // callers fall back on LokaleMap. The stored value stays and works again once the folder is
    // back.
    return !map.isEmpty() && QDir(map).exists() ? map : QString();
}

void Tfrm_Backup::OpServerGewijzigd(bool opServer)
{
    // With the data on a server, "op de server" means a file there, in the
    // database's folder: the server writes it, and no folder of this machine
    // can be chosen for it.
    if (!DataMap.opServer())
        return;
    // Both branches replace the target, so a name typed by hand is lost when the box is switched.
    // lokaalDoel also enables the folder button again.
    if (opServer) {
        edDoel->setText(DataMap.database(ServerBackupNaam(QDateTime::currentDateTime())));
        btnMap->setEnabled(false);
    } else {
        lokaalDoel();
    }
}

void Tfrm_Backup::MapGekozen(const QString &map)
{
    platform::RegistryState::writeString(kRegistersleutel, kMapWaarde, QDir::cleanPath(map));
    if (m_modus == ModusBackup) {
        edDoel->setText(QDir(map).filePath(VolgendeBackupNaam(map)));
        return;
    }
    // BackupsTonen only adds to the list and takes its first item as the source. Without clearing,
    // the old folder's backups would stay on top and the source would not follow the new choice.
    lbBackups->clear();
    BackupsTonen({map});
}

// Gives the target as the messages show it. An empty text, a server path and an absolute path come
// back unchanged; with LokaleMap "C:/Data" the bare name "a.fbk" becomes "C:/Data/a.fbk".
QString Tfrm_Backup::doelPad() const
{
    const QString doel = edDoel->text();
    if (doel.isEmpty() || platform::isServerPath(doel) || QFileInfo(doel).isAbsolute())
        return doel;
    return QDir(LokaleMap).filePath(doel);
}

void Tfrm_Backup::schijfControleren()
{
    lbZelfdeSchijf->setVisible(BackupOpZelfdeSchijf(edBron->text(), edDoel->text(), LokaleMap));
}

void Tfrm_Backup::RestoreVoorbereiden()
{
    // Backups are found where the backup window puts them: this
    // workstation's folder and the folder chosen there.
    BackupsTonen({LokaleMap, gekozenMap()});
}

void Tfrm_Backup::BackupsTonen(const QStringList &mappen)
{
    QStringList gezien;
    for (const QString &map : mappen) {
        // The chosen folder may be LokaleMap itself, which would list its backups twice. Cleaning
        // the path first makes "C:/Data/" and "C:/Data" equal.
        if (map.isEmpty() || gezien.contains(QDir::cleanPath(map)))
            continue;
        gezien << QDir::cleanPath(map);
        for (const QString &pad : GevondenBackups(map))
            lbBackups->addItem(pad);
    }
    // The first backup of the first folder that has any becomes the source.
    const QString bron = lbBackups->count() > 0 ? lbBackups->item(0)->text() : kGeenBackup;
    edBron->setText(bron);
    // This catches the placeholder as well as a listed file that has disappeared since. The empty
    // target shows that there is nothing to restore.
    if (!QFile::exists(bron)) {
        edBron->setText(kGeenBackup);
        edDoel->clear();
    } else if (DataMap.opServer()) {
        // The restored database is made by the server, beside the one in use.
        edDoel->setText(DataMap.database(ServerRestoreNaam(QDateTime::currentDateTime())));
    } else {
        edDoel->setText(VolgendeRestoreNaam(LokaleMap, QDate::currentDate()));
    }
}

// Shared by backup and restore. The order is taken by value, because the rights source and the two
// callbacks are added to it here.
bool Tfrm_Backup::voerUit(GbakOpdracht opdracht, const QString &statusBegin)
{
    m_gelukt = false;
    stbStatus->showMessage(statusBegin + GbakTekst(opdracht));
    QCoreApplication::processEvents();
    // gbak runs while the window stays alive: its lines show in the status
    // bar, and "Sluiten" stops it.
    opdracht.rechtenVan = DataMap.opServer() ? QString() : Get_DatabasePad();
    // Output arrives in pieces that may hold several lines, and only the last is shown:
    // "x\r\ny\r\n" leaves "y". A piece with nothing but newlines keeps the previous text.
    opdracht.uitvoer = [this](const QString &deel) {
        const QStringList regels = deel.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!regels.isEmpty())
            stbStatus->showMessage(regels.last().trimmed());
    };
    // Cleared before each run, or a stop asked for during the previous one would end this one too.
    m_afbreken = false;
    opdracht.afbreken = [this] { return m_afbreken; };
    // Set only around the gbak call: BackupClick, RestoreClick and reject() read it while events
    // are handled during the run. It is down again before the error message appears.
    m_bezig = true;
    const GbakUitkomst uitkomst = VoerGbakUit(opdracht, DatabaseLogin(), ProgrammaMap);
    m_bezig = false;
    if (!uitkomst.gestart)
        m_dialogs.error(QStringLiteral("Probleem. Kan GBAK niet openen")
                        + (uitkomst.uitvoer.isEmpty() ? QString() : QLatin1Char('\n') + uitkomst.uitvoer));
    // After a failure the last status text stays in the bar; only success clears it.
    m_gelukt = uitkomst.gelukt;
    m_reden = uitkomst.reden;
    if (m_gelukt)
        stbStatus->clearMessage();
    return m_gelukt;
}

bool Tfrm_Backup::Maak_Backup()
{
    GbakOpdracht opdracht;
    opdracht.bron = edBron->text();
    opdracht.doel = edDoel->text();
    opdracht.map = LokaleMap;
    opdracht.voortgang = cbVoortgang->isChecked();
    opdracht.opServer = cbOpServer->isChecked();
    return voerUit(opdracht, QStringLiteral("Uitvoeren van Backup naar ") + opdracht.doel + QStringLiteral(" : "));
}

bool Tfrm_Backup::Doe_Restore()
{
    if (!QDir(ProgrammaMap).exists())
        m_dialogs.showMessage(QStringLiteral("niet gevonden :") + ProgrammaMap);
    GbakOpdracht opdracht;
    opdracht.bron = edBron->text();
    opdracht.doel = edDoel->text();
    opdracht.map = ProgrammaMap;
    opdracht.restore = true;
    return voerUit(opdracht, QStringLiteral("Restore naar ") + opdracht.doel + QStringLiteral(":"));
}

// Empty when gbak gave no reason, so callers can append it without a test.
QString Tfrm_Backup::gbakMelding() const
{
    return m_reden.isEmpty() ? QString() : QStringLiteral("\r\rMelding van gbak:\r") + m_reden;
}

// Escape and the window's own close button arrive here as well. During a run the call only raises
// the flag that the afbreken callback reports; the window stays open afterwards and closes at the
// next request.
void Tfrm_Backup::reject()
{
    if (m_bezig)
        m_afbreken = true; // the run ends, then the window can close
    else
        QDialog::reject();
}

// The disk warning is added to the success message whenever its label is not hidden, so the last
// schijfControleren decides. The message shows doelPad(), since the target line may hold only a
// name.
void Tfrm_Backup::BackupClick()
{
    if (m_bezig)
        return; // the window stays alive while gbak runs: one run at a time
    // The grower is told where the file is: the full path.
    if (Maak_Backup())
        m_dialogs.showMessage(QStringLiteral("Backup is succesvol aangemaakt : \r") + doelPad()
                              + (!lbZelfdeSchijf->isHidden() ? QStringLiteral("\r\r") + ZelfdeSchijfWaarschuwing() : QString()));
    else
        m_dialogs.warning(QStringLiteral("Controleer of het bestand is aangemaakt...\r") + doelPad() + gbakMelding());
}

// A bare name is looked up in ProgrammaMap, the folder Doe_Restore hands to gbak, while
// QDir::filePath leaves an absolute path as it is. A server path cannot be tested from here and
// skips the check.
void Tfrm_Backup::RestoreClick()
{
    if (m_bezig)
        return;
    // Never over an existing file: that could be the database in use.
    if (!edDoel->text().isEmpty() && !platform::isServerPath(edDoel->text())
        && QFile::exists(QDir(ProgrammaMap).filePath(edDoel->text()))) {
        m_dialogs.showMessage(QStringLiteral("De gekozen database bestaat al. Restore niet mogelijk"));
        return;
    }
    if (Doe_Restore())
        m_dialogs.showMessage(QStringLiteral("Restore succesvol\r") + edDoel->text() + QStringLiteral("\r")
                              + QStringLiteral("Vervang de QXData.fdb met het zojuist aangemaakte bestand als u het wilt gaan gebruiken")
                              + QStringLiteral("\r") + QStringLiteral("WAARSCHUWING: GEGEVENS INGEVOERD NA DE BACKUP ZIJN DAN VERLOREN !"));
    else
        m_dialogs.showMessage(QStringLiteral("Controleer of het bestand is aangemaakt...\r") + edDoel->text() + gbakMelding());
}

} // namespace core
