#pragma once
// "VBN Codelijsten Importeren": shows the date of the last import and, while
// "Start importeren" runs, the connection, the FTP status and the bytes
// received, with a button that cancels the download. The import itself is
// CodelijstImport; the closing of the main window and the refresh after an
// upgrade run it without this window.
#include "masterdata/codelists/codelijstimport.h"
#include "masterdata/modules.h"

#include <QDialog>

class QAction;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace masterdata {

// The closing of the main window offers the import (see VBNImportVraag):
// Ja runs it silently, Nee closes without it; false only for Annuleren, which
// keeps the program open.
bool VBNImportBijAfsluiten(core::TDM &dm, TDM_VBN &vbn, const QDate &vandaag, platform::Dialogs &vragen);

class TfrmImportCodelijst : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportCodelijst(const Modules &modules, QWidget *parent = nullptr);

    // The import action, with the window's feedback.
    void acImportExecute();
    CodelijstImport &import() { return m_import; }

    QAction *acImport;

protected:
    void showEvent(QShowEvent *event) override;

private:
    core::TDM &m_dm;
    platform::Dialogs &m_dialogs;
    void melding(const QString &tekst);
    bool voortgang(qint64 ontvangen, qint64 totaal);

    CodelijstImport m_import;
    QLabel *m_paneel[3];
    QProgressBar *pbVoortgang;
    QPlainTextEdit *mmMeldingen;
    QPushButton *btnAfbreken;
    QLabel *lbLink;
    bool m_afbreken = false;
};

} // namespace masterdata
