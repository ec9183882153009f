#include "masterdata/forms/codelists/dlgvbndata.h"

#include "core/helpers/datumtijd.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/forms/tables/bewerkbaregrid.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/dataset.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace masterdata {

namespace {

QString datum(const platform::Field &veld)
{
    return veld.isNull() ? QString() : core::DatumToStr(veld.asDateTime().date());
}

QLabel *waardeLabel(QWidget *ouder, const QString &naam, const QString &tekst)
{
    auto *label = new QLabel(tekst, ouder);
    label->setObjectName(naam);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TdlgVBNData::TdlgVBNData(QWidget *owner, TDM_VBN &vbn, const QString &code)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("dlgVBNData"));
    setWindowTitle(QStringLiteral("VBN Productinfo"));
    resize(620, 440);

    // Only the digits reach the query, and as a bound value.
    bool getal = false;
    const int productcode = code.trimmed().toInt(&getal);
    const QSqlDatabase verbinding = vbn.sqlConn();
    m_product = new platform::Dataset(QStringLiteral("cdsVBNProduct"), this);
    m_product->setDatabase(verbinding);
    m_product->setCommandText(QStringLiteral("select PRODUCT_ID, APPLICATION_ID, VBN_PRODUCT_NAME, SHORT_PRODUCT_NAME, REGISTERING_PARTY, "
                                             "PLANT_REGISTRATION_NUMBER, COMPOSITE_INDICATOR, GROUP_CODE, ENTRY_DATE, EXPIRY_DATE, "
                                             "CHANGE_DATE_TIME from VBN_PRODUCT where PRODUCT_ID = :code"));
    m_product->setParam(QStringLiteral("code"), getal ? productcode : -1);
    m_regels = new platform::Dataset(QStringLiteral("cdsVBNRegels"), this);
    m_regels->setDatabase(verbinding);
    m_regels->setCommandText(QStringLiteral("select * from VBN_REGULATORY_FEATURE_TYPE where PRODUCT_ID = :code order by PRESENTATION_ORDER"));
    m_regels->setParam(QStringLiteral("code"), getal ? productcode : -1);
    m_regels->setReadOnly(true);
    m_product->setReadOnly(true);
    m_regels->addLookupField(QStringLiteral("Kenmerk"), QMetaType::QString, 60, QStringLiteral("FEATURE_TYPE_ID"), vbn.cdsKenmerktype,
                             QStringLiteral("FEATURE_TYPE_ID"), QStringLiteral("DUTCH_FEATURE_TYPE_DESCRIPTION"));
    m_regels->addLookupField(QStringLiteral("Voorschrift"), QMetaType::QString, 35, QStringLiteral("REGULATION_TYPE_ID"),
                             vbn.cdsVoorschrifttype, QStringLiteral("REGULATION_TYPE_ID"), QStringLiteral("DUTCH_REGULATION_TYPE_DESCRIPTI"));
    if (verbinding.isOpen()) {
        m_product->open();
        m_regels->open();
    }

    auto *layout = new QVBoxLayout(this);
    if (!m_product->active() || m_product->isEmpty()) {
        auto *onbekend = waardeLabel(this, QStringLiteral("lbOnbekend"),
                                     QStringLiteral("Onbekende code : ") + code
                                         + QStringLiteral(". (Ververs VBN-Gegevens via menu Gegevensbeheer->Import->VBN Data Importeren als het "
                                                          "een geldige code is)"));
        onbekend->setWordWrap(true);
        onbekend->setAlignment(Qt::AlignCenter);
        layout->addWidget(onbekend, 1);
        return;
    }

    auto *gegevens = new QFormLayout;
    const auto tekst = [this](const char *veld) { return m_product->fieldByName(QLatin1String(veld)).asString(); };
    gegevens->addRow(QStringLiteral("Productcode"), waardeLabel(this, QStringLiteral("lbProductcode"), tekst("PRODUCT_ID")));
    gegevens->addRow(QStringLiteral("VBN Product Omschrijving"), waardeLabel(this, QStringLiteral("lbNaam"), tekst("VBN_PRODUCT_NAME")));
    gegevens->addRow(QStringLiteral("Plant registratie nummer"),
                     waardeLabel(this, QStringLiteral("lbRegistratie"), tekst("PLANT_REGISTRATION_NUMBER")));
    auto *data = new QHBoxLayout;
    for (const auto &[titel, veld] : {std::pair{"ingevoerd:", "ENTRY_DATE"}, {"gewijzigd:", "CHANGE_DATE_TIME"}, {"verloopt:", "EXPIRY_DATE"}}) {
        data->addWidget(new QLabel(QString::fromLatin1(titel), this));
        data->addWidget(waardeLabel(this, QStringLiteral("lb") + QLatin1String(veld), datum(m_product->fieldByName(QLatin1String(veld)))));
        data->addSpacing(12);
    }
    data->addStretch();
    gegevens->addRow(data);
    layout->addLayout(gegevens);

    auto *grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grdRegels"));
    platform::DataBinder::attachTable(grid, new KolomTitelModel(m_regels,
                                                                {{QStringLiteral("PRESENTATION_ORDER"), QStringLiteral("Volgorde")},
                                                                 {QStringLiteral("FEATURE_TYPE_ID"), QStringLiteral("Kenmerk")},
                                                                 {QStringLiteral("Kenmerk"), QStringLiteral("Omschrijving")},
                                                                 {QStringLiteral("Voorschrift"), QStringLiteral("Voorschrift")},
                                                                 {QStringLiteral("ENTRY_DATE"), QStringLiteral("Geldig vanaf")},
                                                                 {QStringLiteral("EXPIRY_DATE"), QStringLiteral("Vervalt op")}},
                                                                grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->resizeColumnsToContents();
    layout->addWidget(grid, 1);

    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    sluiten->setObjectName(QStringLiteral("btnSluiten"));
    connect(sluiten, &QPushButton::clicked, this, &QDialog::hide);
    layout->addWidget(sluiten, 0, Qt::AlignRight);
}

void TdlgVBNData::Toon(QWidget *owner, TDM_VBN &vbn, const QString &code)
{
    auto *venster = new TdlgVBNData(owner, vbn, code);
    if (owner) {
        const QWidget *hoofd = owner->window();
        venster->move(hoofd->geometry().center() - venster->rect().center());
    }
    venster->show();
}

} // namespace masterdata
