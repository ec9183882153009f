/*
 * Lets the user enter an SMS account, try it out and store it. The constructor fills the fields
 * from the database, or with sample texts when no account can be read. From then on the fields are
 * the only source: Account() collects them for both the test and the save. A test therefore uses
 * what is on the screen, stored or not.
 */
#include "core/forms/frmsmssettings.h"

#include "core/database/dm.h"
#include "core/forms/formhelpers.h"
#include "core/net/sms.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TfrmSMS_Settings::TfrmSMS_Settings(const Modules &modules, QWidget *eigenaar)
    : QDialog(eigenaar)
    , m_dm(modules.dm)
    , m_dialogs(modules.dialogs)
{
    setObjectName(QStringLiteral("frmSMS_Settings"));
    setWindowTitle(QStringLiteral("Tulvermark SMS Alert test"));

    edGebruiker = new QLineEdit;
    edWachtwoord = new QLineEdit;
    edWachtwoord->setEchoMode(QLineEdit::Password);
    edAfzender = new QLineEdit;
    edBestemming = new QLineEdit;

    auto *account = new QGroupBox(QStringLiteral("Spryng SMS Account settings"));
    auto *velden = new QFormLayout(account);
    velden->addRow(QStringLiteral("Gebruikersnaam"), edGebruiker);
    velden->addRow(QStringLiteral("Wachtwoord"), edWachtwoord);
    velden->addRow(QStringLiteral("Afzender (Uw nummer)"), edAfzender);
    auto *test = new QFormLayout;
    test->addRow(QStringLiteral("Stuur test SMS naar telefoonnr: "), edBestemming);

    auto *lnkAccount = new QLabel(QStringLiteral("<a href=\"account\">Maak Spryng account</a>"));
    // The link's own target is just a word that triggers the signal; the address to open comes
    // from SmsAccountpagina().
    connect(lnkAccount, &QLabel::linkActivated, this, [this] { ShellOpen(this, SmsAccountpagina()); });
    auto *btnTesten = new QPushButton(QStringLiteral("Testen"));
    auto *btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(lnkAccount);
    knoppen->addStretch();
    knoppen->addWidget(btnTesten);
    knoppen->addWidget(btnOK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(account);
    layout->addLayout(test);
    layout->addLayout(knoppen);
    connect(btnTesten, &QPushButton::clicked, this, [this] { platform::voerBewaaktUit([this] { TestenClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { platform::voerBewaaktUit([this] { OKClick(); }); });

    // With a stored account the constructor ends inside this block. Anything both cases need, such
    // as the button connections, must stand above it.
    if (const std::optional<SmsAccount> opgeslagen = SmsAccountUitAlginst(m_dm)) {
        edGebruiker->setText(opgeslagen->gebruiker);
        edWachtwoord->setText(opgeslagen->wachtwoord);
        edAfzender->setText(opgeslagen->afzender);
        edBestemming->setText(opgeslagen->bestemming);
        return;
    }
    // An older database without the account's columns.
    try {
        VoegSmsKolommenToe(m_dm);
    } catch (const platform::SqlFout &fout) {
        // The placeholders show all the same; without the columns nothing can
        // be saved, so the grower hears why.
        m_dialogs.warning(QStringLiteral("De SMS-kolommen konden niet worden toegevoegd: ") + fout.reden());
    }
    // These are real texts in the fields, not hints that vanish: Account() returns them until the
    // user types something else. The password is left empty, since a sample there would show only
    // as dots.
    edGebruiker->setText(QStringLiteral("[Spryng gebruikersnaam]"));
    edWachtwoord->clear();
    edAfzender->setText(QStringLiteral("[uw mobiele nr]"));
    edBestemming->setText(QStringLiteral("[uw mobiele nr]"));
}

SmsAccount TfrmSMS_Settings::Account() const
{
    // The order must follow the fields of SmsAccount: user, password, sender, destination. All
    // four are text, so a swap would compile unnoticed.
    return SmsAccount{edGebruiker->text(), edWachtwoord->text(), edAfzender->text(), edBestemming->text()};
}

SmsUitkomst TfrmSMS_Settings::SendSms(const QString &tekst)
{
    // The prefix core:: is needed: inside the class the plain name finds this method itself, which
    // hides the free function and takes only the text.
    return core::SendSms(SmsVerzendadres(), Account(), tekst);
}

void TfrmSMS_Settings::OKClick()
{
    // Only a database error is handled here; other exceptions go on to the guard around the click.
    // After a successful save no message appears.
    try {
        BewaarSmsAccount(m_dm, Account());
    } catch (const platform::SqlFout &) {
        // The reason is in the SQL log.
        m_dialogs.error(QStringLiteral("Gegevens zijn niet opgeslagen!"));
    }
}

void TfrmSMS_Settings::TestenClick()
{
    // Sends a real message with the account as typed and stores nothing, which is why the success
    // text reminds the user to save.
    const SmsUitkomst uitkomst = SendSms(QStringLiteral("Tulvermark SMS Alert : Testing"));
    // Only the value 1 counts as accepted; with any other result the reason is shown below the
    // warning.
    if (uitkomst.resultaat == 1)
        m_dialogs.showMessage(
            QStringLiteral("Aanvraag is correct ontvangen. Klik op \"bewaren\" om deze settings op te slaan"));
    else
        m_dialogs.warning(QStringLiteral("Aanvraag is NIET correct ontvangen. Controleer de gegevens.\n") + uitkomst.reden);
}

} // namespace core
