/*
 * Builds a dialog of three tabs over one BTWInstellingen object, which holds the three lists
 * behind them: the single row of rates per kind, the products and the rates themselves. The combo
 * boxes on the first two tabs share one DataBinder on that single row, and their input reaches it
 * through the binder. The two grids work straight on the models of their own lists, with buttons
 * beside them for inserting and deleting.
 */
#include "orders/forms/clocktransactions/frmbtwtarieven.h"

#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/ektkeuzes.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/forms/databinder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace orders {

namespace {

// The grid keeps Qt's default edit triggers, so a cell can be typed in wherever the model allows
// it.
QTableView *bewerkbaarGrid(QWidget *ouder, const char *naam, BTWInstellingen &btw, BTWInstellingen::Lijst lijst)
{
    auto *grid = new QTableView(ouder);
    grid->setObjectName(QString::fromLatin1(naam));
    platform::DataBinder::attachTable(grid, btw.Model(lijst, grid));
    return grid;
}

// Insert and delete for a grid; the list writes each delete at once.
QHBoxLayout *navigator(QWidget *ouder, BTWInstellingen &btw, BTWInstellingen::Lijst lijst)
{
    auto *rij = new QHBoxLayout;
    auto *toevoegen = new QPushButton(QStringLiteral("Toevoegen"), ouder);
    auto *verwijderen = new QPushButton(QStringLiteral("Verwijderen"), ouder);
    // btw is caught by reference and has to outlive the clicks; the callers pass the dialog's own
    // member. lijst is caught by value because the parameter is gone once this function returns.
    // With ouder as context the connection ends when that widget goes.
    QObject::connect(toevoegen, &QPushButton::clicked, ouder, [&btw, lijst] { btw.Toevoegen(lijst); });
    QObject::connect(verwijderen, &QPushButton::clicked, ouder, [&btw, lijst] { btw.Verwijderen(lijst); });
    rij->addWidget(toevoegen);
    rij->addWidget(verwijderen);
    return rij;
}

} // namespace

TfrmBTWTarieven::TfrmBTWTarieven(TDM_EKT &ekt, QWidget *eigenaar)
    : QDialog(eigenaar)
    , m_btw(ekt)
{
    setObjectName(QStringLiteral("frmBTWTarieven"));
    setWindowTitle(QStringLiteral("BTW instellingen"));
    // Has to exist before keuzeVakken runs, since that binds each combo box to it.
    m_binder = new platform::DataBinder(m_btw.Model(BTWInstellingen::Lijst::PerSoort, this), this);
    // The choices are read once, while the dialog is built, and each combo box gets its own copy
    // of them.
    const QStringList keuzes = BTWKeuzes(ekt);
    // The field name serves twice, for the binding and for the object name: INZET gives a combo
    // box called cbINZET. Catching keuzes by reference works because the lambda is called only
    // within this constructor.
    const auto keuzeVakken = [this, &keuzes](QFormLayout *form, const std::vector<std::pair<QString, QString>> &lijst) {
        for (const auto &[veld, label] : lijst) {
            auto *combo = new QComboBox(this);
            combo->setObjectName(QStringLiteral("cb") + veld);
            combo->addItems(keuzes);
            m_binder->bind(combo, veld);
            form->addRow(label, combo);
        }
    };
    // Post, cancel and refresh of the one row of VAT rates per kind.
    const auto rijKnoppen = [this](QWidget *ouder) {
        auto *rij = new QHBoxLayout;
        auto *opslaan = new QPushButton(QStringLiteral("Opslaan"), ouder);
        auto *annuleren = new QPushButton(QStringLiteral("Annuleren"), ouder);
        auto *verversen = new QPushButton(QStringLiteral("Verversen"), ouder);
        connect(opslaan, &QPushButton::clicked, this, [this] {
            // The order matters: updateRecord first carries what the controls hold into the row,
            // and PerSoortBewaren then stores the row. The other way round, the latest input could
            // miss the write.
            m_binder->updateRecord();
            m_btw.PerSoortBewaren();
        });
        connect(annuleren, &QPushButton::clicked, this, [this] { m_btw.PerSoortAnnuleren(); });
        connect(verversen, &QPushButton::clicked, this, [this] { m_btw.PerSoortVerversen(); });
        for (QPushButton *b : {opslaan, annuleren, verversen})
            rij->addWidget(b);
        rij->addStretch();
        return rij;
    };

    auto *algemeen = new QWidget(this);
    auto *algemeenVak = new QGroupBox(QStringLiteral("Algemeen"), algemeen);
    keuzeVakken(new QFormLayout(algemeenVak), {{QStringLiteral("STARTTARIEF"), QStringLiteral("Starttarief")},
                                               {QStringLiteral("INZET"), QStringLiteral("Inzet")},
                                               {QStringLiteral("LEGBORD"), QStringLiteral("Legbord")},
                                               {QStringLiteral("FUST"), QStringLiteral("Fust")},
                                               {QStringLiteral("KAR"), QStringLiteral("Kar")}});
    auto *algemeenLayout = new QVBoxLayout(algemeen);
    algemeenLayout->addWidget(algemeenVak);
    algemeenLayout->addLayout(rijKnoppen(algemeen));
    algemeenLayout->addStretch();

    auto *product = new QWidget(this);
    auto *productVak = new QGroupBox(QStringLiteral("Product-specifiek :"), product);
    keuzeVakken(new QFormLayout(productVak), {{QStringLiteral("BLOEMEN"), QStringLiteral("Bloemen")},
                                              {QStringLiteral("PLANTEN"), QStringLiteral("Planten")}});
    gridProducten = bewerkbaarGrid(product, "gridProducten", m_btw, BTWInstellingen::Lijst::Producten);
    auto *productLayout = new QVBoxLayout(product);
    productLayout->addWidget(productVak);
    // A second set of the same three buttons, acting on the same single row as the set on the
    // first tab. Saving or cancelling here therefore also covers what was chosen there, and the
    // other way round. The product grid below is not part of it.
    productLayout->addLayout(rijKnoppen(product));
    productLayout->addLayout(navigator(product, m_btw, BTWInstellingen::Lijst::Producten));
    productLayout->addWidget(gridProducten, 1);

    auto *tarieven = new QWidget(this);
    gridBTW = bewerkbaarGrid(tarieven, "gridBTW", m_btw, BTWInstellingen::Lijst::Tarieven);
    auto *btwKnoppen = navigator(tarieven, m_btw, BTWInstellingen::Lijst::Tarieven);
    auto *verversen = new QPushButton(QStringLiteral("Verversen"), tarieven);
    auto *bewaren = new QPushButton(QStringLiteral("Bewaren"), tarieven);
    bewaren->setToolTip(QStringLiteral("Apply Updates"));
    // The tabs member is only set further down. The lambda reaches it through this at the moment
    // of the click, when the constructor has long finished, so the order of creation does no harm.
    connect(verversen, &QPushButton::clicked, this, [this] {
        m_btw.TarievenVerversen();
        tabs->setCurrentIndex(0);
    });
    // What a failed write left pending is written again here.
    connect(bewaren, &QPushButton::clicked, this, [this] { m_btw.TarievenBewaren(); });
    btwKnoppen->addWidget(verversen);
    btwKnoppen->addWidget(bewaren);
    btwKnoppen->addStretch();
    auto *tarievenLayout = new QVBoxLayout(tarieven);
    tarievenLayout->addLayout(btwKnoppen);
    tarievenLayout->addWidget(gridBTW, 1);

    tabs = new QTabWidget(this);
    // The order of these calls fixes the indexes: index 0, where the dialog opens and where the
    // refresh of the rates returns to, is the tab with the general rates.
    tabs->addTab(algemeen, QStringLiteral("BTW Tarieven"));
    tabs->addTab(product, QStringLiteral("Product Gerelateerd"));
    tabs->addTab(tarieven, QStringLiteral("Mogelijke BTW Tarieven"));
    tabs->setCurrentIndex(0);
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    // Closes the dialog and calls no save itself; the row of rates per kind is stored through its
    // own Opslaan button.
    connect(sluiten, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(sluiten, 0, Qt::AlignRight);
    resize(640, 480);
}

} // namespace orders
