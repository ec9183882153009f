/*
 * Shows the invoice archive in a read-only grid and opens the file of the current invoice. The
 * rows belong to TDM_EKT, which fills the grid's model and also tells which invoice is current, so
 * opening a file does not look at the grid's selection itself. Reading starts from three places:
 * the page being shown, a change notice for invoices, and the refresh button. A file path has to
 * pass the folder check before it is handed on to be opened.
 */
#include "orders/forms/clocktransactions/factuurarchiefpagina.h"

#include "core/database/dm.h"
#include "core/forms/formhelpers.h"
#include "core/shell/shell.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/ektlijst.h"
#include "platform/actions/actiebewaking.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/field.h"
#include "platform/forms/wijzigingsvolger.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orders {

namespace {

// A column of the archive and its width in characters.
struct Kolom {
    TDM_EKT::Kolom kolom;
    int breedte;
};

// The order here is the column order on screen, and the last entry is the one that stretches.
// Widths count characters, and the constructor caps them at 60, so the 121 of BESTAND counts as
// 60.
const std::vector<Kolom> kolommen{{{"KWEKER", "Kweker nr."}, 14},
                                  {{"FACTUURNR", "Factuurnummer"}, 15},
                                  {{"FACTUURDATUM", "Factuurdatum"}, 24},
                                  {{"SUBTOTAAL", "Subtotaal"}, 14},
                                  {{"BESTAND", "Bestand"}, 121}};

} // namespace

TfrmFactuurarchiefPagina::TfrmFactuurarchiefPagina(core::TDM &dm, TDM_EKT &ekt, platform::Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_ekt(ekt)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmFactuurarchiefPagina"));
    wwDBGrid4 = new QTableView(this);
    wwDBGrid4->setObjectName(QStringLiteral("wwDBGrid4"));
    std::vector<TDM_EKT::Kolom> velden;
    for (const Kolom &k : kolommen)
        velden.push_back(k.kolom);
    platform::DataBinder::attachTable(wwDBGrid4, m_ekt.Model(TDM_EKT::Lijst::Facturen, wwDBGrid4, velden));
    wwDBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int teken = QFontMetrics(wwDBGrid4->font()).averageCharWidth();
    // The width is the capped character count in pixels plus 8, or the header's own size where
    // that is larger. At 7 pixels a character KWEKER gets 14 * 7 + 8 = 106 and BESTAND 60 * 7 + 8
    // = 428. Index i fits the model's column because velden was filled from kolommen in the same
    // order.
    for (int i = 0; i < int(kolommen.size()); ++i)
        wwDBGrid4->setColumnWidth(i, std::max(std::min(kolommen[i].breedte, 60) * teken + 8,
                                              wwDBGrid4->horizontalHeader()->sectionSizeHint(i)));
    wwDBGrid4->horizontalHeader()->setStretchLastSection(true);

    btnVerversen = new QPushButton(QStringLiteral("Verversen"), this);
    btnVerversen->setObjectName(QStringLiteral("btnVerversen"));
    btnBestandOpenen = new QPushButton(QStringLiteral("Factuur openen"), this);
    btnBestandOpenen->setObjectName(QStringLiteral("btnBestandOpenen"));
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(btnVerversen);
    knoppen->addWidget(btnBestandOpenen);
    knoppen->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(knoppen);
    layout->addWidget(wwDBGrid4, 1);

    connect(btnVerversen, &QPushButton::clicked, this, [this] { Verversen(); });
    connect(btnBestandOpenen, &QPushButton::clicked, this, [this] { BestandOpenen(); });
    connect(wwDBGrid4, &QTableView::doubleClicked, this, [this] { BestandOpenen(); });
    // Invoices made, processed or deleted elsewhere show here: at once while
    // the page is shown, else when it is shown next, so a hidden page reads nothing.
    new platform::Wijzigingsvolger(this, {platform::Gegevens::Facturen}, [this] {
        // The grid takes no edits, so there is no half-typed row to wait for, and the notice is
        // answered with true each time.
        m_ekt.FacturenTonen();
        return true;
    });
}

void TfrmFactuurarchiefPagina::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // This runs at every show, so FacturenTonen is called each time and not just the first. The
    // call is guarded because an exception must not escape from a Qt event handler.
    platform::voerBewaaktUit([this] { m_ekt.FacturenTonen(); });
}

void TfrmFactuurarchiefPagina::Verversen()
{
    m_ekt.FacturenOpenen();
}

void TfrmFactuurarchiefPagina::BestandOpenen()
{
    // Empty when there is no current invoice, as with an empty archive; the click or double-click
    // then does nothing and shows no message.
    const std::optional<TDM_EKT::Archieffactuur> archief = m_ekt.HuidigeArchieffactuur();
    if (!archief)
        return;
    const QString &bestand = archief->bestand;
    // The path is data from the invoice row and ShellOpen acts on whatever it names, so this check
    // has to stay ahead of it. Every refusal gets the same "niet gevonden" text with the path
    // behind it.
    if (!FactuurBestandToegestaan(bestand, m_dm.mappen().Get_MapFacturen())) {
        m_dialogs.showMessage(QStringLiteral("Bestand niet gevonden : ") + bestand);
        return;
    }
    core::ShellOpen(this, bestand);
}

void installeerFactuurarchiefPagina(core::Shell &shell, const OrderModules &modules)
{
    shell.vulPagina(QStringLiteral("tsFactuurarchief"), new TfrmFactuurarchiefPagina(modules.dm, modules.ekt, modules.dialogs));
}

} // namespace orders
