/*
 * Edits one tariff row of TDM_EKT through line edits bound to its fields, and ends the edit in one
 * of two ways. OK moves the input into the row, has it written and closes only if that worked; a
 * rejected dialog cancels the row. The caller must have put the row in edit or insert state before
 * the dialog opens.
 */
#include "orders/forms/clocktransactions/frmeditekttarieven.h"

#include "orders/clocktransactions/dmekt.h"
#include "platform/forms/databinder.h"
#include "platform/forms/okannuleren.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

TfrmEditEKTTarieven::TfrmEditEKTTarieven(TDM_EKT &ekt, QWidget *eigenaar)
    : QDialog(eigenaar)
    , m_ekt(ekt)
    , m_binder(new platform::DataBinder(ekt.Model(TDM_EKT::Lijst::Tarieven, this), this))
{
    setObjectName(QStringLiteral("frmEditEKTTarieven"));
    setWindowTitle(QStringLiteral("Kwekergegevens beheren  (EKT)"));
    const auto velden = [this](QFormLayout *form, const std::vector<std::pair<QString, QString>> &lijst) {
        for (const auto &[veld, label] : lijst) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("ed") + veld);
            m_binder->bind(edit, veld);
            form->addRow(label, edit);
        }
    };
    auto *form = new QFormLayout;
    velden(form, {{QStringLiteral("OMSCHRIJVING"), QStringLiteral("Omschrijving")},
                  {QStringLiteral("STARTTARIEF"), QStringLiteral("Starttarief")},
                  {QStringLiteral("PER_DRUK"), QStringLiteral("Per Druk")},
                  {QStringLiteral("LEGBORDEN"), QStringLiteral("Legbord")}});
    // Kept in the table but part of no calculation yet.
    auto *nietInGebruik = new QGroupBox(QStringLiteral("vooralsnog niet in gebruik"), this);
    velden(new QFormLayout(nietInGebruik), {{QStringLiteral("PLATEN"), QStringLiteral("Plaat")},
                                            {QStringLiteral("CC"), QStringLiteral("CC")},
                                            {QStringLiteral("KAR"), QStringLiteral("Per Kar")}});
    // Hidden, yet its three edits are bound like the visible ones, so PLATEN, CC and KAR remain
    // fields of the binder.
    nietInGebruik->setVisible(false);
    auto *knoppen = platform::OkAnnuleren(this, [this] { OK(); });
    // Tied to the dialog's signal and not to a button, because Escape and the window's close box
    // also end in rejected. Without this, leaving that way could keep the row in its edit state.
    connect(this, &QDialog::rejected, this, [this] { m_ekt.RijAnnuleren(TDM_EKT::Lijst::Tarieven); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(nietInGebruik);
    layout->addWidget(knoppen);
}

void TfrmEditEKTTarieven::OK()
{
    // Must come before RijBewaren, which is given only the list and knows nothing of the controls.
    m_binder->updateRecord();
    // A refused write was told and stays pending: the dialog stays open over
    // the input, to be corrected.
    if (!m_ekt.RijBewaren(TDM_EKT::Lijst::Tarieven))
        return;
    accept();
}

} // namespace orders
