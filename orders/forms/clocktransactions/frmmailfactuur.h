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

namespace orders {

class TDM_EKT;

class TfrmMailFactuur : public QDialog {
    Q_OBJECT
public:
    TfrmMailFactuur(QWidget *eigenaar, core::TDM &dm, TDM_EKT &ekt, const QString &pdf, int kweker);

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
    QString m_bcc;
    bool m_verzonden = false;
};

} // namespace orders
