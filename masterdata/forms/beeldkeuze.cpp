#include "masterdata/forms/beeldkeuze.h"

#include "core/dm.h"
#include "masterdata/forms/bewerkbaregrid.h"
#include "platform/databinder.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace masterdata {

namespace {

QPointer<QLabel> s_voorbeeld;

} // namespace

int KiesBeeld(QWidget *owner, int account)
{
    core::TDM &dm = *core::DM;
    dm.BeeldenOpenen(false, account);
    QDialog venster(owner);
    venster.setObjectName(QStringLiteral("frmBeelden"));
    venster.setWindowTitle(QStringLiteral("Tulvermark Fotoboek"));
    venster.resize(640, 420);
    auto *grid = new QTableView(&venster);
    grid->setObjectName(QStringLiteral("grid"));
    platform::DataBinder::attachTable(grid, new KolomTitelModel(dm.cdsBeelden,
                                                                {{QStringLiteral("BEELDID"), QStringLiteral("Beeldcode")},
                                                                 {QStringLiteral("BESCHRIJVING"), QStringLiteral("Beschrijving")},
                                                                 {QStringLiteral("PRODUCTCODE"), QStringLiteral("Productcode")},
                                                                 {QStringLiteral("BESTAND"), QStringLiteral("Bestand")}},
                                                                grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 200);
    grid->setColumnWidth(1, 200);
    auto *knoppen = new QDialogButtonBox(&venster);
    knoppen->addButton(QStringLiteral("Selecteren"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("bbOK"));
    knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnAnnuleren"));
    QObject::connect(knoppen, &QDialogButtonBox::accepted, &venster, &QDialog::accept);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, &venster, &QDialog::reject);
    QObject::connect(grid, &QTableView::doubleClicked, &venster, &QDialog::accept);
    auto *layout = new QVBoxLayout(&venster);
    layout->addWidget(grid, 1);
    layout->addWidget(knoppen);
    if (venster.exec() != QDialog::Accepted || !dm.cdsBeelden->active() || dm.cdsBeelden->isEmpty())
        return 0;
    return dm.cdsBeelden->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

void ToonBeeldVoorbeeld(const QString &bestand, QWidget *terug)
{
    if (!s_voorbeeld) {
        s_voorbeeld = new QLabel;
        s_voorbeeld->setObjectName(QStringLiteral("frmImage"));
        s_voorbeeld->setAttribute(Qt::WA_DeleteOnClose);
        s_voorbeeld->setWindowTitle(QStringLiteral("Voorbeeld"));
        s_voorbeeld->setAlignment(Qt::AlignCenter);
        s_voorbeeld->resize(420, 420);
    }
    const QPixmap beeld(bestand);
    if (beeld.isNull())
        s_voorbeeld->setText(bestand);
    else
        s_voorbeeld->setPixmap(beeld.scaled(s_voorbeeld->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    s_voorbeeld->show();
    s_voorbeeld->raise();
    if (terug)
        terug->activateWindow();
}

void SluitBeeldVoorbeeld()
{
    delete s_voorbeeld;
}

bool BeeldVoorbeeldOpen()
{
    return !s_voorbeeld.isNull();
}

} // namespace masterdata
