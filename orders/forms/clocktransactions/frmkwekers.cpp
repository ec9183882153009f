/*
 * Shows the growers of the invoice module in a grid where the user can edit, add or, in selection
 * mode, pick one. The window holds no grower itself: the grid, the buttons and the edit dialog
 * work on the current row of the Kwekers list in TDM_EKT, and a caller that finds Geselecteerd()
 * true reads the grower there. It starts outside selection mode, so a caller that wants a choice
 * calls SetSelectiemodus(true) before showing it.
 */
#include "orders/forms/clocktransactions/frmkwekers.h"

#include "core/forms/kolomsortering.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/forms/clocktransactions/frmeditkweker.h"
#include "platform/forms/databinder.h"
#include "platform/actions/dialogs.h"
#include "platform/forms/wijzigingsvolger.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orders {

TfrmKwekers::TfrmKwekers(TDM_EKT &ekt, platform::Dialogs &dialogs, QWidget *eigenaar)
    : QDialog(eigenaar)
    , m_ekt(ekt)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmKwekers"));
    setWindowTitle(QStringLiteral("Kwekers"));
    m_ekt.KwekersTonen();
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    platform::DataBinder::attachTable(grid, m_ekt.Model(TDM_EKT::Lijst::Kwekers, grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    core::SorteerBijKolomklik(grid, m_dialogs);
    // A double click edits in selection mode too; choosing a grower goes through OK.
    connect(grid, &QTableView::doubleClicked, this, [this] { Wijzigen(); });

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setToolTip(QStringLiteral("Selecteren"));
    btnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    btnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    btnWijzigen = new QPushButton(QStringLiteral("Wijzigen"), this);
    auto *toevoegen = new QPushButton(QStringLiteral("Toevoegen"), this);
    connect(btnOK, &QPushButton::clicked, this, [this] { OK(); });
    // The flag outlives exec(), so an earlier OK has to be cleared here or a window shown twice
    // would still report it.
    connect(btnAnnuleren, &QPushButton::clicked, this, [this] {
        m_geselecteerd = false;
        reject();
    });
    // This also ends with Accepted, but without setting m_geselecteerd. Callers must therefore
    // test Geselecteerd() and not the dialog result.
    connect(btnSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnWijzigen, &QPushButton::clicked, this, [this] { Wijzigen(); });
    connect(toevoegen, &QPushButton::clicked, this, [this] { Toevoegen(); });
    m_ekt.VolgHuidigeRij(TDM_EKT::Lijst::Kwekers, this, [this] { bijwerken(); });
    // Growers stored by the transaction reader show while the list is open.
    new platform::Wijzigingsvolger(this, {platform::Gegevens::Transacties}, [this] { return m_ekt.KwekersTonen(); });

    auto *knoppen = new QHBoxLayout;
    for (QPushButton *b : {btnOK, btnAnnuleren, btnSluiten, btnWijzigen, toevoegen})
        knoppen->addWidget(b);
    knoppen->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(knoppen);
    layout->addWidget(grid, 1);
    SetSelectiemodus(false);
    bijwerken();
    resize(900, 500);
}

int TfrmKwekers::huidigeKweker() const
{
    return m_ekt.HuidigeKweker();
}

void TfrmKwekers::bijwerken()
{
    // A number of zero or less means there is no current grower, which leaves nothing to edit.
    btnWijzigen->setEnabled(huidigeKweker() > 0);
}

void TfrmKwekers::SetSelectiemodus(bool aan)
{
    btnOK->setVisible(aan);
    btnAnnuleren->setVisible(aan);
    btnSluiten->setVisible(!aan);
}

void TfrmKwekers::OK()
{
    if (huidigeKweker() <= 0) {
        m_dialogs.showMessage(QStringLiteral("Er is geen kweker geselecteerd..."));
        return;
    }
    m_geselecteerd = true;
    accept();
}

void TfrmKwekers::Wijzigen()
{
    if (huidigeKweker() <= 0)
        return;
    // The row enters edit state before the dialog opens. The dialog's result is not looked at
    // here, so storing or cancelling is up to the dialog.
    m_ekt.RijBewerken(TDM_EKT::Lijst::Kwekers);
    TfrmEditKweker(m_ekt, this).exec();
}

void TfrmKwekers::Toevoegen()
{
    m_ekt.RijToevoegen(TDM_EKT::Lijst::Kwekers);
    TfrmEditKweker(m_ekt, this).exec();
}

} // namespace orders
