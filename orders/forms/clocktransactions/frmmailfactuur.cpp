/*
 * Mails one invoice PDF to its grower. The constructor fills the fields with the proposal from
 * FactuurMailVoorKweker(), the user may change them, and Versturen() builds a fresh FactuurMail
 * from what the fields then hold. The window stays open after an attempt, successful or not, so
 * the caller learns the outcome from Verzonden() and not from the dialog result.
 */
#include "orders/forms/clocktransactions/frmmailfactuur.h"

#include "core/database/dm.h"
#include "core/forms/formhelpers.h"
#include "core/mail/mailinstellingen.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/factuurmail.h"
#include "platform/actions/dialogs.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

TfrmMailFactuur::TfrmMailFactuur(QWidget *eigenaar, core::TDM &dm, TDM_EKT &ekt, platform::Dialogs &dialogs, const QString &pdf,
                                 int kweker)
    : QDialog(eigenaar)
    , m_dm(dm)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmMailFactuur"));
    setWindowTitle(QStringLiteral("Neem kontakt op met uw leverancier..."));
    const QString eigenAdres = EigenAdres(m_dm);
    const FactuurMail mail = FactuurMailVoorKweker(ekt, pdf, kweker, eigenAdres);
    // Kept apart because lbBCC shows the address behind a prefix and cannot be read back; the user
    // sees it but cannot change it.
    m_bcc = mail.bcc;

    edEmail = new QLineEdit(mail.aan, this);
    edEmail->setObjectName(QStringLiteral("edEmail"));
    edNaam = new QLineEdit(mail.naam, this);
    edNaam->setObjectName(QStringLiteral("edNaam"));
    edSubject = new QLineEdit(mail.onderwerp, this);
    edSubject->setObjectName(QStringLiteral("edSubject"));
    lbBCC = new QLabel(m_bcc.isEmpty() ? QStringLiteral("BCC :  - ") : QStringLiteral("BCC : ") + m_bcc, this);
    lbBCC->setObjectName(QStringLiteral("lbBCC"));
    lbBijlagen = new QListWidget(this);
    lbBijlagen->setObjectName(QStringLiteral("lbBijlagen"));
    // The item's text is the path itself: a double click opens it and Versturen() attaches it, so
    // it must not be shortened for display.
    lbBijlagen->addItem(pdf);
    lbBijlagen->setMaximumHeight(48);
    connect(lbBijlagen, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { core::ShellOpen(this, item->text()); });
    // Joined and later split on the same character, so the lines survive the round trip, empty
    // ones included: "A", "", "B" comes back as three lines.
    memTekst = new QPlainTextEdit(mail.tekst.join(u'\n'), this);
    memTekst->setObjectName(QStringLiteral("memTekst"));
    lbStatus = new QListWidget(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setMaximumHeight(64);
    statusBalk = new QLabel(this);

    auto *knoppen = new QDialogButtonBox(this);
    auto *sluiten = knoppen->addButton(QStringLiteral("sluiten"), QDialogButtonBox::RejectRole);
    // ActionRole does not close the dialog, which leaves lbStatus readable after the attempt.
    auto *versturen = knoppen->addButton(QStringLiteral("Versturen"), QDialogButtonBox::ActionRole);
    versturen->setObjectName(QStringLiteral("btnVersturen"));
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
    connect(versturen, &QPushButton::clicked, this, [this] { Versturen(); });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Aan"), edEmail);
    form->addRow(QStringLiteral("Naam"), edNaam);
    form->addRow(QStringLiteral("Onderwerp"), edSubject);
    form->addRow(lbBCC);
    form->addRow(QStringLiteral("Bijlagen"), lbBijlagen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(knoppen);
    layout->addLayout(form);
    layout->addWidget(memTekst, 1);
    layout->addWidget(lbStatus);
    layout->addWidget(statusBalk);
    resize(640, 520);
}

void TfrmMailFactuur::Versturen()
{
    FactuurMail mail;
    mail.aan = edEmail->text().trimmed();
    mail.naam = edNaam->text().trimmed();
    mail.bcc = m_bcc;
    mail.onderwerp = edSubject->text();
    mail.tekst = memTekst->toPlainText().split(u'\n');
    // Without its PDF the invoice mail is not sent, so it never counts as sent.
    mail.bijlage = lbBijlagen->count() > 0 ? lbBijlagen->item(0)->text() : QString();
    // Tested at each attempt, since the file can disappear while the window is open. An empty path
    // or a folder fails here as well.
    if (!QFileInfo(mail.bijlage).isFile()) {
        m_dialogs.error(FactuurNietGevonden(mail.bijlage));
        return;
    }
    lbStatus->addItem(QStringLiteral("Bericht verzenden..."));
    const platform::ItemUitkomst regel = FactuurMailVersturen(core::MailInstellingenUitAlginst(m_dm), mail);
    // A failure leaves m_verzonden as it was, so a second attempt that fails does not undo an
    // earlier success.
    if (!regel.gelukt) {
        lbStatus->addItem(regel.reden);
        m_dialogs.warningWithDetail(QStringLiteral("kan geen verbinding maken met uw postbus, Controleer de instellingen"),
                                    regel.reden);
        return;
    }
    lbStatus->addItem(QStringLiteral("Bericht is verzonden"));
    m_dialogs.showMessage(QStringLiteral("Uw bericht is verzonden."));
    m_verzonden = true;
}

} // namespace orders
