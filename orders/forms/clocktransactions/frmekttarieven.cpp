/*
 * Shows the tariffs of TDM_EKT in a read-only grid and leaves all editing to TfrmEditEKTTarieven.
 * Changing and adding both prepare a row in the shared TDM_EKT first and then run that dialog on
 * it, so the order of the two calls matters.
 */
#include "orders/forms/clocktransactions/frmekttarieven.h"

#include "core/forms/kolomsortering.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/forms/clocktransactions/frmeditekttarieven.h"
#include "platform/forms/databinder.h"
#include "platform/actions/dialogs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orders {

TfrmEKTTarieven::TfrmEKTTarieven(TDM_EKT &ekt, platform::Dialogs &dialogs, QWidget *eigenaar)
    : QDialog(eigenaar)
    , m_ekt(ekt)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmEKTTarieven"));
    setWindowTitle(QStringLiteral("Kwekers"));
    m_ekt.LijstOpenen(TDM_EKT::Lijst::Tarieven);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    platform::DataBinder::attachTable(grid, m_ekt.Model(TDM_EKT::Lijst::Tarieven, grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    core::SorteerBijKolomklik(grid, m_dialogs);
    connect(grid, &QTableView::doubleClicked, this, [this] { Wijzigen(); });

    btnWijzigen = new QPushButton(QStringLiteral("Wijzigen"), this);
    auto *toevoegen = new QPushButton(QStringLiteral("Toevoegen"), this);
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(btnWijzigen, &QPushButton::clicked, this, [this] { Wijzigen(); });
    connect(toevoegen, &QPushButton::clicked, this, [this] { Toevoegen(); });
    connect(sluiten, &QPushButton::clicked, this, &QDialog::accept);
    // Runs whenever the current tariff changes, and once directly below so that the button is
    // right from the start.
    const auto bijwerken = [this] { btnWijzigen->setEnabled(m_ekt.HuidigTariefWijzigbaar()); };
    m_ekt.VolgHuidigeRij(TDM_EKT::Lijst::Tarieven, this, bijwerken);
    bijwerken();

    auto *knoppen = new QHBoxLayout;
    for (QPushButton *b : {btnWijzigen, toevoegen, sluiten})
        knoppen->addWidget(b);
    knoppen->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(knoppen);
    layout->addWidget(grid, 1);
    resize(700, 400);
}

void TfrmEKTTarieven::Wijzigen()
{
    // A double click in the grid gets here without the button, so its disabled state is no
    // protection and the test is repeated.
    if (!m_ekt.HuidigTariefWijzigbaar())
        return;
    m_ekt.RijBewerken(TDM_EKT::Lijst::Tarieven);
    // The dialog gets no tariff as argument; it works on the row that RijBewerken has just put in
    // edit state.
    TfrmEditEKTTarieven(m_ekt, this).exec();
}

void TfrmEKTTarieven::Toevoegen()
{
    m_ekt.NieuwTarief();
    TfrmEditEKTTarieven(m_ekt, this).exec();
}

} // namespace orders
