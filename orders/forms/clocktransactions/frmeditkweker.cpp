/*
 * Edits the current grower row of TDM_EKT, with each input tied to a field of that row through one
 * DataBinder. The dialog keeps no copy of its own: the navigator and OK first push the widgets
 * into the record with updateRecord and only then act on the row. OK stores the row with
 * RijBewaren, while rejecting the dialog ends in RijAnnuleren. The caller has to select and
 * prepare the row before showing the dialog.
 */
#include "orders/forms/clocktransactions/frmeditkweker.h"

#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/ektkeuzes.h"
#include "platform/forms/databinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

TfrmEditKweker::TfrmEditKweker(TDM_EKT &ekt, QWidget *eigenaar, bool metNavigator)
    : QDialog(eigenaar)
    , m_ekt(ekt)
    , m_binder(new platform::DataBinder(ekt.Model(TDM_EKT::Lijst::Kwekers, this), this))
{
    setObjectName(QStringLiteral("frmEditKweker"));
    setWindowTitle(QStringLiteral("Kwekergegevens beheren  (EKT)"));
    auto *form = new QFormLayout;
    // Each pair is a record field and its label. The field also names the widget, so FH_NUMMER
    // gives edFH_NUMMER.
    for (const auto &[veld, label] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("FH_NUMMER"), QStringLiteral("Kwekernummer")}, {QStringLiteral("NAAM"), QStringLiteral("Contact")},
             {QStringLiteral("BEDRIJFSNAAM"), QStringLiteral("Bedrijfsnaam")}, {QStringLiteral("ADRES"), QStringLiteral("Adres")},
             {QStringLiteral("PLAATS"), QStringLiteral("Plaats")},         {QStringLiteral("PC"), QStringLiteral("Postcode")},
             {QStringLiteral("TEL"), QStringLiteral("Telefoon")},          {QStringLiteral("MOBIEL"), QStringLiteral("Mobiel")},
             {QStringLiteral("EMAIL"), QStringLiteral("email")}}) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("ed") + veld);
        m_binder->bind(edit, veld);
        form->addRow(label, edit);
    }
    cbTarief = new QComboBox(this);
    cbTarief->setObjectName(QStringLiteral("cbTarief"));
    cbTarief->addItems(TariefKeuzes(m_ekt));
    m_binder->bind(cbTarief, QStringLiteral("TARIEF"));
    form->addRow(QStringLiteral("Tarief"), cbTarief);
    cbBTW = new QCheckBox(QStringLiteral("BTW"), this);
    cbBTW->setObjectName(QStringLiteral("cbBTW"));
    // The field holds a letter, not a boolean: J stands for ticked and N for not ticked.
    m_binder->bind(cbBTW, QStringLiteral("BTW_RELEVANT"), QStringLiteral("J"), QStringLiteral("N"));
    form->addRow(cbBTW);

    navigator = new QWidget(this);
    auto *navigatie = new QHBoxLayout(navigator);
    const std::vector<std::pair<QString, TDM_EKT::Stap>> stappen{
        {QStringLiteral("|<"), TDM_EKT::Stap::Eerste}, {QStringLiteral("<"), TDM_EKT::Stap::Vorige},
        {QStringLiteral(">"), TDM_EKT::Stap::Volgende}, {QStringLiteral(">|"), TDM_EKT::Stap::Laatste}};
    for (const auto &[tekst, stap] : stappen) {
        auto *knop = new QPushButton(tekst, navigator);
        // Input goes into the record before the row moves, since the widgets show another grower
        // afterwards. The init-capture is needed because C++17 does not let a lambda capture a
        // structured binding by name.
        connect(knop, &QPushButton::clicked, this, [this, stap = stap] {
            m_binder->updateRecord();
            m_ekt.RijNaar(TDM_EKT::Lijst::Kwekers, stap);
        });
        navigatie->addWidget(knop);
    }
    // The navigator is built in both cases and only hidden, so its pointer is valid either way.
    navigator->setVisible(metNavigator);

    auto *knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    connect(knoppen, &QDialogButtonBox::accepted, this, [this] { OK(); });
    connect(knoppen, &QDialogButtonBox::rejected, this, [this] { Annuleren(); });
    // Closing the window any other way cancels as well.
    connect(this, &QDialog::rejected, this, [this] { m_ekt.RijAnnuleren(TDM_EKT::Lijst::Kwekers); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(navigator);
    layout->addWidget(knoppen);
}

void TfrmEditKweker::OK()
{
    m_binder->updateRecord();
    // A refused write was told and stays pending: the dialog stays open over
    // the input, to be corrected.
    if (!m_ekt.RijBewaren(TDM_EKT::Lijst::Kwekers))
        return;
    // This emits accepted and not rejected, so the handler that cancels the row does not run after
    // a successful save.
    accept();
}

void TfrmEditKweker::Annuleren()
{
    // The row is not cancelled here: reject() emits rejected, and the handler in the constructor
    // calls RijAnnuleren.
    reject();
}

} // namespace orders
