#pragma once
// The window "Bevestigingsbericht": the auction's acknowledgement of a
// delivery note (accepted, accepted with warnings, rejected), its error lines
// with their full texts, the data of the message it answers, and on request
// the list of all received acknowledgements. The open acknowledgement is the
// delivery-note module's: the window shows what its caller opened there.
#include "masterdata/modules.h"
#include "messaging/reading/aperaklijst.h"

#include <QDialog>

class QAction;
class QLabel;
class QRadioButton;
class QTableView;
class QPlainTextEdit;
class QWidget;

namespace deliverynotes {
class EABAperaks;
}

namespace messaging {

class TfrmAperak : public QDialog {
    Q_OBJECT
public:
    // On the main database of `modules` with its code lists; the
    // acknowledgements are the delivery notes' `aperaks`.
    TfrmAperak(const masterdata::Modules &modules, deliverynotes::EABAperaks &aperaks, QWidget *eigenaar = nullptr);

    // Shows or hides the list of all acknowledgements; on show the list is
    // loaded and its current row opened.
    void ToonAperakLijst(bool tonen);
    // Goes to the list row of that mail; false when no row has it.
    bool ZoekMail(const QString &mailId);

    QAction *acToonAlle;
    QAction *acResetEAB;
    QAction *acHerlezen;
    QRadioButton *rbAlle;
    QRadioButton *rbAlleenFouten;
    QWidget *pnlLijst;
    QLabel *lbStatus1;
    QLabel *lbStatus2;
    QLabel *lbIcoon;
    QLabel *lbBerichttype;
    QLabel *lbBronBerichttype;
    QLabel *lbBronDocumenttype;
    QLabel *lbBronDatum;
    QLabel *lbFoutregel;
    QPlainTextEdit *memTekst;
    QTableView *dbgFoutregels;
    QTableView *dbgLijst;

private:
    void ToonStatus();
    void LijstVerplaatst();
    void ToonAlleClick();
    void ResetEABClick();
    void HerlezenClick();
    void FoutregelVerplaatst();
    // NUMMER of the open acknowledgement; 0 when none is open.
    int OpenNummer() const;

    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    deliverynotes::EABAperaks &m_aperaks;
    platform::Dialogs &m_dialogs;
    AperakLijst m_lijst;
    bool m_lijstGetoond = false;
};

} // namespace messaging
