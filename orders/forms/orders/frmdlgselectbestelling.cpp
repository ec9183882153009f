/*
 * Opens the order lines to choose from into a dataset the dialog owns and shows them in a
 * maximized, read-only grid. The grid, the navigator bar and the result all work on that one
 * dataset. After an accepted dialog the caller reads the choice with Gekozen, while the dialog
 * object still exists.
 */
#include "orders/forms/orders/frmdlgselectbestelling.h"

#include "masterdata/forms/tables/datasetnavigator.h"
#include "orders/orders/bestellingselectie.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/forms/okannuleren.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orders {

TfrmDlgSelectBestelling::TfrmDlgSelectBestelling(QWidget *parent, core::TDM &dm, masterdata::TDM_VBN &vbn, const QString &koperEan,
                                                 const QString &koperNaam)
    : QDialog(parent)
    , cdsBestellingen(QStringLiteral("cdsBestellingen"))
{
    setObjectName(QStringLiteral("frmDlgSelectBestelling"));
    // An EAN of only spaces counts as no buyer, so the title then leaves the name out.
    const bool metKoper = !koperEan.trimmed().isEmpty();
    setWindowTitle(metKoper ? QStringLiteral(" Selecteer een bestelling van koper %1 ").arg(koperNaam)
                            : QStringLiteral("Selecteer een bestelling"));
    OpenBestellingen(dm, vbn, cdsBestellingen, koperEan);

    // The columns are taken from the dataset, so it has to be opened first.
    const QStringList kolommen = BestellingKolommen(cdsBestellingen);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("dbgBestellingen"));
    auto *model = new platform::DatasetModel(&cdsBestellingen, m_grid);
    model->setColumns(kolommen);
    platform::DataBinder::attachTable(m_grid, model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &QTableView::doubleClicked, this, &TfrmDlgSelectBestelling::accept);

    auto *knoppen = platform::OkAnnuleren(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    // The navigator's actions run directly here, without a guard around them.
    layout->addWidget(masterdata::MaakNavigatorBalk(masterdata::BewegingsKnoppen(*model), this,
                                                    [](const std::function<void()> &actie) { actie(); }));
    layout->addWidget(knoppen);
    setWindowState(windowState() | Qt::WindowMaximized);
}

core::GekozenBestelling TfrmDlgSelectBestelling::Gekozen() const
{
    return GekozenBestelling(cdsBestellingen);
}

// With no lines OK and a double-click do nothing and the dialog stays open, so an accepted dialog
// has a line for Gekozen to read.
void TfrmDlgSelectBestelling::accept()
{
    if (cdsBestellingen.isEmpty())
        return;
    QDialog::accept();
}

} // namespace orders
