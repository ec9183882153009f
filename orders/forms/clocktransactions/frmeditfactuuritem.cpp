/*
 * Edits one invoice item through controls bound to the current row of the Factuuritems list. OK
 * carries the input into the row and accepts; no post or cancel of the row is called here, so
 * finishing the edit is left to the caller, going by the dialog's result.
 */
#include "orders/forms/clocktransactions/frmeditfactuuritem.h"

#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/ektkeuzes.h"
#include "platform/forms/databinder.h"
#include "platform/forms/okannuleren.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

TfrmEditFactuuritem::TfrmEditFactuuritem(TDM_EKT &ekt, QWidget *eigenaar)
    : QDialog(eigenaar)
    , m_binder(new platform::DataBinder(ekt.Model(TDM_EKT::Lijst::Factuuritems, this), this))
{
    setObjectName(QStringLiteral("frmEditFactuuritem"));
    setWindowTitle(QStringLiteral("Gegevensbeheer Factuuritem"));
    auto *form = new QFormLayout;
    for (const auto &[veld, label] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("VOLGNUMMER"), QStringLiteral("Volgnr")}, {QStringLiteral("CODE"), QStringLiteral("Code")},
             {QStringLiteral("OMSCHRIJVING"), QStringLiteral("Omschrijving")}, {QStringLiteral("PRIJS"), QStringLiteral("Prijs")}}) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("ed") + veld);
        m_binder->bind(edit, veld);
        form->addRow(label, edit);
    }
    cbVerplicht = new QCheckBox(QStringLiteral("Verplicht item"), this);
    // The field holds a letter and not a boolean: J for a ticked box, N for an unticked one.
    m_binder->bind(cbVerplicht, QStringLiteral("VERPLICHT"), QStringLiteral("J"), QStringLiteral("N"));
    form->addRow(cbVerplicht);
    cbBTW = new QComboBox(this);
    // The choices go in before the bind, so that the row's value has items to be matched with.
    cbBTW->addItems(BTWKeuzes(ekt));
    m_binder->bind(cbBTW, QStringLiteral("BTW"));
    form->addRow(QStringLiteral("BTW"), cbBTW);
    auto *knoppen = platform::OkAnnuleren(this, [this] {
        // Comes before accept, because the caller goes on with the row as soon as the dialog has
        // closed.
        m_binder->updateRecord();
        accept();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(knoppen);
}

} // namespace orders
