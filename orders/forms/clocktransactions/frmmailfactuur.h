#pragma once
// "Neem kontakt op met uw leverancier...": mails one invoice PDF to its
// grower. The caller reads whether it was sent.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace orders {

class TDM_EKT;

class TfrmMailFactuur : public QDialog {
    Q_OBJECT
public:
    // The grower's address and the text from the invoice module, our own
    // address and the mail settings from the central module.
    TfrmMailFactuur(QWidget *eigenaar, core::TDM &dm, TDM_EKT &ekt, platform::Dialogs &dialogs, const QString &pdf, int kweker);

    // "Versturen": the mail with the PDF attached (plain text without it).
    void Versturen();
    bool Verzonden() const { return m_verzonden; }

    QLineEdit *edEmail;
    QLineEdit *edNaam;
    QLineEdit *edSubject;
    QLabel *lbBCC;
    QListWidget *lbBijlagen;
    QPlainTextEdit *memTekst;
    QListWidget *lbStatus;
    QLabel *statusBalk;

private:
    core::TDM &m_dm;
    platform::Dialogs &m_dialogs;
    QString m_bcc;
    bool m_verzonden = false;
};

} // namespace orders
