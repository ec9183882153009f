#pragma once
// The support mail "Neem kontakt op met uw leverancier...": the grower's
// remark goes to the supplier's support mailbox with the grower's details
// and, on request, the message files of a period.
#include "core/shell/modules.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace core {

class TFMail : public QDialog {
    Q_OBJECT
public:
    // The settings module gives the grower's own numbers for the mail's text.
    explicit TFMail(const Modules &modules, QWidget *eigenaar = nullptr);

    // The log mode of the letter-number window: the first box sends the
    // files of the program's "Log" folder instead of the sent notes.
    void LogModus();

    void BijlagenZoeken();
    QStringList BerichtTekst() const;
    void VerstuurClick();

    QPlainTextEdit *mmOpmerking;
    QLineEdit *edAdres;
    QListWidget *lbStatus;
    QCheckBox *cbEAB;
    QCheckBox *cbOrders;
    QCheckBox *cbResponses;
    QDateEdit *dtVanaf;
    QDateEdit *dtTotEnMet;
    QListWidget *lbBestanden;
    QLineEdit *edAantal;

private:
    TDM &m_dm;
    TDMAlg &m_alg;
    platform::Dialogs &m_dialogs;
    bool m_logModus = false;
};

// Opens the support mail in log mode, modally (the letter-number window's
// "verzenden").
void SupportMailMetLog(const Modules &modules, QWidget *eigenaar);

} // namespace core
