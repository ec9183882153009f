/*
 * Lets the user pick one tariff from a combo box that is filled once, when the dialog is built.
 * Each item shows the description and carries the tariff's number as its data, which the caller
 * reads back through GekozenTarief.
 */
#include "orders/forms/clocktransactions/frmdlgtariefbijfactuur.h"

#include "orders/clocktransactions/ektkeuzes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

TfrmDlg_TariefBijFactuur::TfrmDlg_TariefBijFactuur(TDM_EKT &ekt, QWidget *eigenaar)
    : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmDlg_TariefBijFactuur"));
    setWindowTitle(QStringLiteral("Tarief Selecteren"));
    cbNieuwTarief = new QComboBox(this);
    cbNieuwTarief->setObjectName(QStringLiteral("cbNieuwTarief"));
    for (const Tariefkeuze &tarief : Tarieven(ekt))
        cbNieuwTarief->addItem(tarief.omschrijving, tarief.nummer);
    auto *knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("Toepassen"), QDialogButtonBox::AcceptRole);
    knoppen->addButton(QStringLiteral("annuleren"), QDialogButtonBox::RejectRole);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nieuwe Tarief"), cbNieuwTarief);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(knoppen);
}

int TfrmDlg_TariefBijFactuur::GekozenTarief() const
{
    // With nothing selected, as with an empty tariff list, currentData is an invalid QVariant and
    // toInt sets getal to false. Its return value would then be 0, which could pass for a tariff
    // number, so -1 is given instead.
    bool getal = false;
    const int nummer = cbNieuwTarief->currentData().toInt(&getal);
    return getal ? nummer : -1;
}

} // namespace orders
