#include "orders/forms/clocktransactions/frmektvoorloopscherm.h"

#include "orders/clocktransactions/dmekt.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/field.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orders {

QString LogistiekMiddelTekst(int code)
{
    switch (code) {
    case 11:
        return QStringLiteral("Deense container bled");
    case 19:
        return QStringLiteral("Nederlandse veiling container bled");
    default:
        return {};
    }
}

QString BerichtTypeTekst(int code)
{
    switch (code) {
    case 231:
        return QStringLiteral("231 : standaard verkoop");
    case 323:
        return QStringLiteral("323 : voorlopige buffer verkoop ");
    case 320:
        return QStringLiteral("320 : buffer verkoop");
    case 493:
        return QStringLiteral("493 : kloktransactie");
    default:
        return {};
    }
}

TfrmEKTVoorloopscherm::TfrmEKTVoorloopscherm(TDM_EKT &ekt, QWidget *eigenaar)
    : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmEKTVoorloopscherm"));
    setWindowTitle(QStringLiteral("EKT data inzien  "));
    platform::Dataset *ds = ekt.cdsEKTedit;
    const auto tekst = [ds](const char *veld) {
        const platform::Field *f = ds->active() && !ds->isEmpty() ? ds->findField(QString::fromLatin1(veld)) : nullptr;
        return f ? f->asString() : QString();
    };
    const auto getal = [ds](const char *veld) {
        const platform::Field *f = ds->active() && !ds->isEmpty() ? ds->findField(QString::fromLatin1(veld)) : nullptr;
        return f ? f->asInteger() : 0;
    };
    const auto groep = [this](const QString &titel, const std::vector<std::pair<QString, QString>> &regels) {
        auto *box = new QGroupBox(titel, this);
        auto *form = new QFormLayout(box);
        for (const auto &[label, waarde] : regels) {
            auto *veld = new QLineEdit(waarde, box);
            veld->setReadOnly(true);
            form->addRow(label, veld);
        }
        return box;
    };
    auto *boven = new QHBoxLayout;
    boven->addWidget(groep(QStringLiteral("LOGISTIEK"),
                           {{QStringLiteral("# Tableaus"), tekst("TABLEAUS_LOGISTIEK")},
                            {QStringLiteral("# Karren"), tekst("AANTAL_KARREN_LOGISTIEK")},
                            {QString(), LogistiekMiddelTekst(getal("LOGISTIEK_MIDDEL_TABLEAUS"))}}));
    boven->addWidget(groep(QStringLiteral("COMMERCIËEL"),
                           {{QStringLiteral("# Karren"), tekst("AANTAL_KARREN_COMMERCIEEL")},
                            {QStringLiteral("# Tableaus"), tekst("TABLEAUS_COMMERCIEEL")}}));
    boven->addWidget(groep(QStringLiteral("Koper"), {{QStringLiteral("Ordernummer"), tekst("ORDERNUMMER_KOPER")},
                                                      {QStringLiteral("Kopernummer"), tekst("KOPERNUMMER")},
                                                      {QStringLiteral("EKT Email"), tekst("EMAIL")}}));
    boven->addWidget(groep(QStringLiteral("BerichtType"), {{QString(), BerichtTypeTekst(getal("BERICHTTYPE"))}}));
    boven->addWidget(groep(QStringLiteral("Transactie"), {{QStringLiteral("Transactiedatum"), tekst("TRANSACTIEDATUM")},
                                                           {QStringLiteral("Transactie Tijd"), tekst("TRANSACTIETIJD")}}));

    auto *partijen = new QGroupBox(QStringLiteral("PARTIJ-INFO"), this);
    grdPartijInfo = new QTableView(partijen);
    grdPartijInfo->setObjectName(QStringLiteral("grdPartijInfo"));
    auto *model = new platform::DatasetModel(ds, grdPartijInfo);
    if (ds->active()) {
        const std::vector<std::pair<QString, QString>> kolommen{
            {QStringLiteral("VOLGNUMMER"), QString()},
            {QStringLiteral("BRIEF_BARCODE"), QStringLiteral("Briefcode")},
            {QStringLiteral("BRIEF_BARCODE_VOLGLETTER"), QStringLiteral("Volgletter")},
            {QStringLiteral("PRODUCTCODE"), QStringLiteral("Productcode")},
            {QStringLiteral("STUKS_PER_EENHEID"), QStringLiteral("Fustinhoud")},
            {QStringLiteral("AANTAL_EENHEDEN"), QStringLiteral("aantal")},
            {QStringLiteral("PRIJS_INKOOP"), QStringLiteral("Inkoop")},
            {QStringLiteral("PRODUCTOMSCHRIJVING_AFWIJKEND"), QStringLiteral("Product")},
            {QStringLiteral("K01"), {}}, {QStringLiteral("K02"), {}}, {QStringLiteral("P01"), {}},
            {QStringLiteral("P02"), {}}, {QStringLiteral("P03"), {}}, {QStringLiteral("SK1"), {}},
            {QStringLiteral("S1_WAARDE"), {}}, {QStringLiteral("SK2"), {}}, {QStringLiteral("S2_WAARDE"), {}},
            {QStringLiteral("SK3"), {}}, {QStringLiteral("S3_WAARDE"), {}}, {QStringLiteral("SK4"), {}}};
        QStringList velden;
        for (const auto &[veld, titel] : kolommen) {
            if (platform::Field *f = ds->findField(veld)) {
                if (!titel.isEmpty())
                    f->setDisplayLabel(titel);
                velden << veld;
            }
        }
        model->setColumns(velden);
    }
    platform::DataBinder::attachTable(grdPartijInfo, model);
    grdPartijInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPartijInfo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    (new QVBoxLayout(partijen))->addWidget(grdPartijInfo);

    auto *knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::RejectRole);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boven);
    layout->addWidget(partijen, 1);
    layout->addWidget(knoppen);
    resize(1000, 520);
}

} // namespace orders
