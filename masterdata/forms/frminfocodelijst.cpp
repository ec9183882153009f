// The information-code list: whichever button closes it, a pending edit is kept.
#include "masterdata/forms/frminfocodelijst.h"

#include "core/dm.h"
#include "masterdata/forms/bewerkbaregrid.h"
#include "masterdata/forms/datasetnavigator.h"
#include "platform/abort.h"
#include "platform/dialogs.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace masterdata {

// Shows the information codes in an editable grid with a navigator, both working on the one
// dataset that core::DM holds. The constructor opens that dataset if needed and orders it on
// INFOCODE; closing the dialog undoes neither. Both buttons lead through accept or reject to done,
// which posts an open row before the dialog may end.
TfrmInfoCodeLijst::TfrmInfoCodeLijst(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfoCodeLijst"));
    setWindowTitle(QStringLiteral("informatiecodelijst"));
    resize(520, 480);
    platform::Dataset *ds = core::DM->cdsInfokode;
    if (!ds->active())
        ds->open();
    ds->setIndexFieldNames(QStringLiteral("INFOCODE"));
    QTableView *grid = MaakBewerkbareGrid(
        ds, {{QStringLiteral("INFOCODE"), QStringLiteral("Informatiecode")}, {QStringLiteral("OMSCHRIJVI"), QStringLiteral("Omschrijving")}}, this);
    grid->setColumnWidth(0, 110);

    auto *knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOK"));
    knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnAnnuleren"));
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MaakDatasetNavigator(ds, this));
    layout->addWidget(grid, 1);
    layout->addWidget(knoppen);
}

// Qt sends Escape and the window's close button here too, by way of reject, so this one override
// covers them as well as both buttons.
void TfrmInfoCodeLijst::done(int resultaat)
{
    platform::Dataset *ds = core::DM->cdsInfokode;
    try {
        if (ds->editing())
            ds->post();
    } catch (const platform::SilentAbort &) {
        return; // the row could not be stored: the window stays open
    } catch (const std::exception &e) {
        // Other failures are shown with their own text; returning before QDialog::done keeps the
        // dialog open.
        platform::dialogs().warning(QString::fromUtf8(e.what()));
        return;
    }
    QDialog::done(resultaat);
}

} // namespace masterdata
