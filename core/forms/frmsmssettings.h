#pragma once
// The window "Tulvermark SMS Alert test": the SMS gateway account (user name,
// password, sender), a test message, and SendSms for the new-order alerts.
#include "core/shell/modules.h"

#include <QDialog>

class QLineEdit;

namespace core {

struct SmsAccount;
struct SmsUitkomst;

class TfrmSMS_Settings : public QDialog {
    Q_OBJECT
public:
    // Loads the account; adds the three columns to ALGINST when they are missing.
    explicit TfrmSMS_Settings(const Modules &modules, QWidget *eigenaar = nullptr);

    // The gateway's result for the account on the form, as core::SendSms.
    SmsUitkomst SendSms(const QString &tekst);
    void OKClick();
    void TestenClick();

    QLineEdit *edGebruiker;
    QLineEdit *edWachtwoord;
    QLineEdit *edAfzender;
    QLineEdit *edBestemming;

private:
    SmsAccount Account() const;

    TDM &m_dm;
    platform::Dialogs &m_dialogs;
};

} // namespace core
