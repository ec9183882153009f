/*
 * Lets the user tick open clock transactions in a grid and hands their numbers to the caller,
 * together with the supply type and the site. The constructor reads the context from the starting
 * transaction, builds the widgets and calls vul to load the rows; a button can load them again for
 * all growers. The ticks live only in the check boxes of the first column, which SelectieZetten
 * changes and Geselecteerd reads back. Closing passes through done, which can hold the dialog open
 * while a choice is incomplete.
 */
#include "deliverynotes/forms/clocktransactions/dlgeabektaanvullendeinfo.h"

#include "deliverynotes/forms/notes/aanvullendeinfokeuzes.h"
#include "platform/actions/dialogs.h"
#include "platform/forms/okannuleren.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace deliverynotes {

namespace {

// The order is tied to vul, which fills the cells by position: the check box, fourteen fixed
// cells, then the nine characteristics from K01 to S4. A title added or moved here needs the same
// change there.
const QStringList koppen = {QStringLiteral("Selecteren"), QStringLiteral("Kw.Nr."),      QStringLiteral("Datum"),
                            QStringLiteral("Tijd"),       QStringLiteral("Veiling"),     QStringLiteral("Product"),
                            QStringLiteral("Omschrijving"), QStringLiteral("Kweker"),    QStringLiteral("Prijs"),
                            QStringLiteral("Land"),       QStringLiteral("Fustinhoud"),  QStringLiteral("Fusten"),
                            QStringLiteral("Transportmiddel"), QStringLiteral("Karren"), QStringLiteral("Legborden"),
                            QStringLiteral("K01"),        QStringLiteral("K02"),         QStringLiteral("P01"),
                            QStringLiteral("P02"),        QStringLiteral("P03"),         QStringLiteral("S1"),
                            QStringLiteral("S2"),         QStringLiteral("S3"),          QStringLiteral("S4")};

// A cell shown as text and ordered by its value (numbers, dates), so that a
// click on a column title sorts the rows as the values go.
class Cel : public QTableWidgetItem {
public:
    Cel(const QString &tekst, const QVariant &waarde)
        : QTableWidgetItem(tekst)
    {
        // The sort value has its own role beside the shown text. Prices show why: as text "10,000"
        // would come before "9,500", as numbers 9.5 comes before 10.
        setData(Qt::UserRole, waarde);
    }
    bool operator<(const QTableWidgetItem &ander) const override
    {
        // Values that cannot be compared count as not less.
        return QVariant::compare(data(Qt::UserRole), ander.data(Qt::UserRole)) == QPartialOrdering::Less;
    }
};

// The transaction number of a row, kept in its check box cell.
constexpr int transactieRol = Qt::UserRole + 1;

// Any other code, 0 included, shows an empty cell.
QString transportTekst(int code)
{
    if (code == 1)
        return QStringLiteral("Stw");
    if (code == 2)
        return QStringLiteral("DC");
    return {};
}

} // namespace

TdlgEAB_EKTA_anvullendeInfo::TdlgEAB_EKTA_anvullendeInfo(QWidget *eigenaar, platform::Dialogs &dialogs, const QSqlDatabase &db, int transactie,
                                                         bool zelfdeDag, int factuur, bool nietVoorFactuur)
    : QDialog(eigenaar)
    , m_dialogs(dialogs)
    , m_db(db)
    , m_context(EKTSelectieContext(db, transactie, zelfdeDag, factuur, nietVoorFactuur))
{
    setObjectName(QStringLiteral("dlgEAB_EKTA_anvullendeInfo"));
    setWindowTitle(QStringLiteral("Aanvullende informatie voor EAB op basis van bestelling"));
    auto *kolom = new QVBoxLayout(this);
    auto *keuzes = new QHBoxLayout;
    kolom->addLayout(keuzes);
    // The site shown follows the transaction; the choice is for display only.
    rgVestiging = keuzegroep(this, keuzes, "rgVestiging", QStringLiteral("Veiling/Vestiging"),
                             {QStringLiteral("Aalsmeer (VBA)"), QStringLiteral("FH Naaldwijk")}, m_context.veilingcode == 1 ? 0 : 1,
                             zelfdeDag);
    rgAanvoertype = aanvoertypegroep(this, keuzes, 0, zelfdeDag);
    rgBerichttype = keuzegroep(this, keuzes, "rgBerichttype", QStringLiteral("Berichttype"),
                               {QStringLiteral("Klok [102]"), QStringLiteral("Connect [103]"),
                                QStringLiteral("Standaardverkoop (e-trade) Connect [111]")},
                               0, false);

    auto *selectie = new QHBoxLayout;
    selectie->addWidget(new QLabel(QStringLiteral("(Dubbelklik of toets spatie om de selectie van één regel te wijzigen)"), this));
    btnAllesAan = new QPushButton(QStringLiteral("alles aan"), this);
    btnAllesUit = new QPushButton(QStringLiteral("alles uit"), this);
    btnOmkeren = new QPushButton(QStringLiteral("omkeren"), this);
    btnToonAlle = new QPushButton(QStringLiteral("Toon ALLE openstaande regels"), this);
    // Offered only where the first load was limited to one grower and the choice is not bound to
    // one day. In invoice mode the list already holds the transactions of all growers.
    btnToonAlle->setVisible(!zelfdeDag && !m_context.factuurModus());
    for (QPushButton *knop : {btnAllesAan, btnAllesUit, btnOmkeren, btnToonAlle})
        selectie->addWidget(knop);
    kolom->addLayout(selectie);
    // The argument is 1 to tick all rows, 0 to clear them and a negative number to invert each
    // one.
    connect(btnAllesAan, &QPushButton::clicked, this, [this] { SelectieZetten(1); });
    connect(btnAllesUit, &QPushButton::clicked, this, [this] { SelectieZetten(0); });
    connect(btnOmkeren, &QPushButton::clicked, this, [this] { SelectieZetten(-1); });
    // Loading again rebuilds every row with its default mark, so ticks set by hand are replaced.
    connect(btnToonAlle, &QPushButton::clicked, this, [this] { vul(true); });

    grid = new QTableWidget(0, int(koppen.size()), this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(koppen);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSortingEnabled(true);
    // A double click on any cell of the row toggles the check box in its first column.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int rij) {
        QTableWidgetItem *vak = grid->item(rij, 0);
        vak->setCheckState(vak->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    kolom->addWidget(grid);

    auto *knoppen = platform::OkAnnuleren(this, [this] {
        m_ok = true;
        accept();
    });
    kolom->addWidget(knoppen);
    // Needs the grid and m_context to be in place, so it comes after the widgets are built.
    vul(false);
    setWindowState(Qt::WindowMaximized);
}

// Replaces the whole content of the grid with a fresh read of the open transactions. Rows left
// over from a longer earlier list are dropped by setRowCount, and setItem replaces the old cells.
void TdlgEAB_EKTA_anvullendeInfo::vul(bool alleKwekers)
{
    const std::vector<TEKTSelectieRegel> regels = EKTSelectieOpenen(m_db, m_context, alleKwekers);
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    // Filled in the order given; the user's column clicks reorder afterwards.
    grid->setSortingEnabled(false);
    // Sorting is off during the fill because a sorted table may move a row as soon as a cell is
    // set, and its remaining cells would then land in another row. Clearing the indicator keeps
    // the rows in the given order when sorting is switched on again.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->setRowCount(int(regels.size()));
    const auto getal = [](int n) { return std::pair<QString, QVariant>{QString::number(n), n}; };
    const auto tekst = [](const QString &t) { return std::pair<QString, QVariant>{t, t}; };
    for (int i = 0; i < int(regels.size()); ++i) {
        const TEKTSelectieRegel &r = regels[std::size_t(i)];
        auto *vak = new Cel(QString(), r.geselecteerd ? 1 : 0);
        vak->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        vak->setCheckState(r.geselecteerd ? Qt::Checked : Qt::Unchecked);
        // The number sits in the row's own cell, under a role apart from the sort value, so it
        // moves along when the user sorts.
        vak->setData(transactieRol, r.NUMMER);
        grid->setItem(i, 0, vak);
        // Each pair holds the shown text and the value to sort by, in the order of the titles
        // after "Selecteren".
        std::vector<std::pair<QString, QVariant>> cellen = {
            getal(r.KWEKERNUMMER),
            {nl.toString(r.TRANSACTIEDATUM, QStringLiteral("dd-MM-yyyy")), r.TRANSACTIEDATUM},
            tekst(r.TRANSACTIETIJD),
            getal(r.VEILINGCODE),
            getal(r.PRODUCTCODE),
            tekst(r.PRODUCTOMSCHRIJVING_AFWIJKEND),
            tekst(r.kwekernaam),
            {nl.toString(r.PRIJS_INKOOP, 'f', 3), r.PRIJS_INKOOP},
            tekst(r.LAND_HERKOMST),
            getal(r.STUKS_PER_EENHEID),
            getal(r.AANTAL_EENHEDEN),
            tekst(transportTekst(r.TRANSPORTMIDDEL)),
            getal(r.AANTAL_KARREN_LOGISTIEK),
            getal(r.TABLEAUS_LOGISTIEK)};
        for (const QString &kenmerk : r.kenmerken)
            cellen.push_back(tekst(kenmerk));
        // Column 0 is the check box, so cell k goes into column k + 1.
        for (int k = 0; k < int(cellen.size()); ++k)
            grid->setItem(i, k + 1, new Cel(cellen[std::size_t(k)].first, cellen[std::size_t(k)].second));
    }
    grid->setSortingEnabled(true);
    // Putting the current cell in the check box column lets the space bar toggle the first row at
    // once. An empty grid gets row -1, which means no current cell.
    grid->setCurrentCell(grid->rowCount() > 0 ? 0 : -1, 0);
}

// Sets, clears or inverts the ticks of all rows. Only the check state changes, so row order and
// transaction numbers stay as they are.
void TdlgEAB_EKTA_anvullendeInfo::SelectieZetten(int zet)
{
    for (int i = 0; i < grid->rowCount(); ++i) {
        QTableWidgetItem *vak = grid->item(i, 0);
        const bool aan = zet < 0 ? vak->checkState() != Qt::Checked : zet == 1;
        vak->setCheckState(aan ? Qt::Checked : Qt::Unchecked);
    }
    grid->setCurrentCell(grid->rowCount() > 0 ? 0 : -1, 0);
}

// Counts by building the list, so the count and the numbers handed out cannot differ.
int TdlgEAB_EKTA_anvullendeInfo::AantalGeselecteerd() const
{
    return int(Geselecteerd().size());
}

// Gives the transaction numbers of the ticked rows, or an empty list when none is ticked.
std::vector<int> TdlgEAB_EKTA_anvullendeInfo::Geselecteerd() const
{
    std::vector<int> nummers;
    // In the order shown: the user may have sorted the rows.
    for (int i = 0; i < grid->rowCount(); ++i) {
        if (grid->item(i, 0)->checkState() == Qt::Checked)
            nummers.push_back(grid->item(i, 0)->data(transactieRol).toInt());
    }
    return nummers;
}

core::TAanvoerType TdlgEAB_EKTA_anvullendeInfo::GetAanvoertype() const
{
    return gekozenAanvoertype(*rgAanvoertype);
}

// Derived from the transaction's auction code and not from rgVestiging, so clicking another site
// in the dialog does not change the result.
core::TVestiging TdlgEAB_EKTA_anvullendeInfo::GetVestiging() const
{
    return core::VeilingnummerToVestiging(m_context.veilingcode);
}

core::TVeiling TdlgEAB_EKTA_anvullendeInfo::GetVeiling() const
{
    return core::VestigingToVeiling(GetVestiging());
}

// QDialog sends both accept and reject through here, so the test covers cancelling as well as OK.
// The dialog stays open only when a group lacks a choice and keuzeMakenGevraagd returns true;
// otherwise it closes with the given result.
void TdlgEAB_EKTA_anvullendeInfo::done(int resultaat)
{
    if (!keuzeCompleet({rgVestiging, rgAanvoertype, rgBerichttype}) && keuzeMakenGevraagd(m_dialogs, platform::DialogIcon::Information))
        return;
    QDialog::done(resultaat);
}

} // namespace deliverynotes
