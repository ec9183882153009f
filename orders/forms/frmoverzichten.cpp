/*
 * Runs a dialog with five tabs: lots, a lot with its transactions, all transactions, day
 * statistics and totals per buyer. Selectie() takes a snapshot of the choices on screen;
 * MaakOverzicht() uses it, depending on the tab in front, to run SQL through openVeilig() or to
 * filter transaction rows that are already loaded. The datasets belong to m_dm, and grids on the
 * same dataset share its current record and filter. While m_bezigMetMaken is set, signal handlers
 * that would rebuild an overview do nothing, so the constructor decides the order of filling.
 * RapportAfdrukken() prints or exports from the same datasets, with the same choices as heading.
 */
#include "orders/forms/frmoverzichten.h"

#include "core/datafolders.h"
#include "core/dm.h"
#include "core/forms/formhelpers.h"
#include "core/forms/kolomsortering.h"
#include "core/kleuren.h"
#include "core/sqlliteral.h"
#include "core/utype.h"
#include "masterdata/dmvbn.h"
#include "messaging/forms/frmedi_lezen.h"
#include "orders/dmoverzichten.h"
#include "orders/forms/frmcorrigeerpartij.h"
#include "orders/forms/frmherlezen.h"
#include "orders/overzichtacties.h"
#include "orders/overzichtkleuren.h"
#include "orders/overzichtrapport.h"
#include "platform/abort.h"
#include "platform/actiebewaking.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/dialogs.h"
#include "platform/field.h"
#include "platform/formstate.h"
#include "platform/logging.h"
#include "platform/reportuitvoer.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace orders {

using core::DM;
using platform::Dataset;

namespace {

// Selects the colouring rule in OverzichtModel::data(); AndereGrid gets none. maakGrid() receives
// the value as an int and casts it back, so a new kind also needs its own branch in data().
enum GridSoort { PartijGrid, TransactieGrid, AndereGrid };

// The grids of the overview: coloured cells, and titles under a group heading.
class OverzichtModel : public platform::DatasetModel {
public:
    // Titles are matched to columns purely by position, so this list must run parallel to the
    // column list that maakGrid() hands to setColumns().
    OverzichtModel(Dataset *ds, GridSoort soort, const QStringList &titels, QObject *ouder)
        : DatasetModel(ds, ouder)
        , m_soort(soort)
        , m_titels(titels)
    {
    }

    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override
    {
        // The text before the line break is the group heading and the text after it the column's
        // own title. A section beyond the title list falls back to the base class instead of
        // reading past the end.
        if (richting == Qt::Horizontal && rol == Qt::DisplayRole && sectie < m_titels.size())
            return m_titels.at(sectie);
        return DatasetModel::headerData(sectie, richting, rol);
    }

    // Takes over just the background, text colour and font of lot and transaction grids; the other
    // roles, the cell text among them, come from the base class. The look of one cell can depend
    // on other fields of the same row, which is why those are read here by row number.
    QVariant data(const QModelIndex &index, int rol) const override
    {
        if (m_soort == AndereGrid || (rol != Qt::BackgroundRole && rol != Qt::ForegroundRole && rol != Qt::FontRole))
            return DatasetModel::data(index, rol);
        const platform::Field *veld = fieldAt(index.column());
        // A column without a field or a row outside the current view is left to the base class, so
        // that valueAt() below is not asked for a row that does not exist.
        if (!veld || index.row() >= dataset()->viewRowCount())
            return DatasetModel::data(index, rol);
        // A field missing from the dataset gives an empty value, which converts to an empty text
        // or 0 instead of failing halfway through painting.
        const auto waarde = [&](const char *naam) {
            const platform::Field *f = dataset()->findField(QString::fromLatin1(naam));
            return f ? dataset()->valueAt(index.row(), f->index()) : QVariant();
        };
        const QVariant gemiddeld = waarde("VEILING_GEMPRIJS");
        // The two rules treat a missing auction average differently: PartijCel receives 0 for a
        // null, while TransactieCel receives nullopt and can tell "no average" from an average of
        // zero.
        const CelOpmaak cel = m_soort == PartijGrid
                                  ? PartijCel(veld->fieldName(), waarde("GECORRIGEERD").toString(), waarde("TRANSACTIE_VEILING").toString(),
                                              waarde("VERSCHIL").toDouble(), gemiddeld.toDouble())
                                  : TransactieCel(veld->fieldName(), waarde("VERSCHIL").toDouble(),
                                                  gemiddeld.isNull() ? std::nullopt : std::optional<double>(gemiddeld.toDouble()));
        // An empty QVariant means "no opinion" to the view, which then paints its normal
        // background.
        if (rol == Qt::BackgroundRole)
            return cel.achtergrond ? QVariant(core::KleurNaarQColor(*cel.achtergrond)) : QVariant();
        if (rol == Qt::ForegroundRole) {
            const auto tekst = cel.tekstkleur();
            return tekst ? QVariant(core::KleurNaarQColor(*tekst)) : QVariant();
        }
        if (!cel.cursief)
            return DatasetModel::data(index, rol);
        // Only the italic property is set on this font. The item delegate resolves it against the
        // view's font, so family and size stay those of the grid.
        QFont cursief;
        cursief.setItalic(true);
        return cursief;
    }

private:
    GridSoort m_soort;
    QStringList m_titels;
};

// Order and length must match partijTitels() exactly: 43 columns, or 44 with metEenheid. A column
// added in one list but not at the same place in the other shifts the titles after it.
QStringList partijKolommen(bool metEenheid)
{
    QStringList k = {QStringLiteral("BARCODE"), QStringLiteral("DATUM_TRANSACTIE"), QStringLiteral("PRODUCT"), QStringLiteral("omschrijving"),
                     QStringLiteral("FUSTCODE"), QStringLiteral("FUSTINHOUD"), QStringLiteral("AANTAL_FUSTEN"),
                     QStringLiteral("GEM_STUKSPRIJS"), QStringLiteral("VERSCHIL"), QStringLiteral("AANTAL_STUKS"),
                     QStringLiteral("TOTAALBEDRAG"), QStringLiteral("VEILING_GEMPRIJS"), QStringLiteral("VEILING_VERKOCHT")};
    if (metEenheid)
        k << QStringLiteral("VEILING_PRIJSEENHEID");
    k << QStringLiteral("DATUM_DAGAFSCHRIFT") << QStringLiteral("DATUM_ONTVANGEN");
    // Adds eight columns in pairs: i = 1 gives S1 and S1_WAARDE, up to S4 and S4_WAARDE.
    for (int i = 1; i <= 4; ++i)
        k << QStringLiteral("S%1").arg(i) << QStringLiteral("S%1_WAARDE").arg(i);
    k << QStringLiteral("KWEKERNR") << QStringLiteral("SERVICECODE") << QStringLiteral("TRANSPORMIDDEL") << QStringLiteral("VERKOOPWIJZE")
      << QStringLiteral("VRIJE_TEKST") << QStringLiteral("TRANSACTIE_KLOKNUMMER") << QStringLiteral("TRANSACTIE_VEILING")
      << QStringLiteral("TRANSACTIE_KWEKERNUMMER") << QStringLiteral("BI") << QStringLiteral("BI_TEKST") << QStringLiteral("HEFFING_BI")
      << QStringLiteral("BTW") << QStringLiteral("HEFFING_KAR") << QStringLiteral("HEFFING_PARTY") << QStringLiteral("HEFFING_PROVISIE")
      << QStringLiteral("KORTING_EAB") << QStringLiteral("KORTING_BDO") << QStringLiteral("KORTING_BB") << QStringLiteral("KEURMEESTER")
      << QStringLiteral("GECORRIGEERD");
    return k;
}

// The titles for partijKolommen(), position by position. The metEenheid column sits at the same
// place in both lists, right after the auction's quantity sold.
QStringList partijTitels(bool metEenheid)
{
    QStringList t = {QStringLiteral("ID\nBarcode"), QStringLiteral("ID\nDatum"), QStringLiteral("Product\ncode"),
                     QStringLiteral("Product\nomschrijving"), QStringLiteral("Fust\ncode"), QStringLiteral("Fust\ninhoud"),
                     QStringLiteral("Fust\naantal"), QStringLiteral("Uw opbrengst\ngemiddeld"), QStringLiteral("Uw opbrengst\nverschil"),
                     QStringLiteral("Uw opbrengst\nTotaal stuks"), QStringLiteral("Uw opbrengst\nTotaal"),
                     QStringLiteral("Veiling\ngemmiddeld /stuk"), QStringLiteral("Veiling\ntotaal verkocht (stuks)")};
    if (metEenheid)
        t << QStringLiteral("Veiling\neenheid");
    t << QStringLiteral("data\nDagafschrift") << QStringLiteral("data\nontvangen");
    for (int i = 1; i <= 4; ++i)
        t << QStringLiteral("Sorteerkenmerken\nsk%1").arg(i) << QStringLiteral("Sorteerkenmerken\ns%1").arg(i);
    t << QStringLiteral("\nKweker") << QStringLiteral("\nServicecd.") << QStringLiteral("\nTransportmiddel") << QStringLiteral("\nVerkoopwijze")
      << QStringLiteral("\nOpmerkingen") << QStringLiteral("\nKloknummer") << QStringLiteral("\nVeiling (Transactie)")
      << QStringLiteral("\nKweker") << QStringLiteral("Betrouwbaarheidsindex\nWaarde") << QStringLiteral("Betrouwbaarheidsindex\nTekst")
      << QStringLiteral("Heffing\nBI") << QStringLiteral("\nBTW") << QStringLiteral("Heffing\nkar") << QStringLiteral("Heffing\npartij")
      << QStringLiteral("Heffing\nProvisie") << QStringLiteral("Kortingen\nEAB") << QStringLiteral("Kortingen\nBDO")
      << QStringLiteral("Kortingen\nBB") << QStringLiteral("\nKeurmeester") << QStringLiteral("\nGecorrigeerd");
    return t;
}

// The short form, 20 columns, stands beside a lot and leaves out date, barcode and product code;
// the full form has 23. transactieTitels() must make the same choices at the same positions.
QStringList transactieKolommen(bool volledig)
{
    QStringList k;
    if (volledig)
        k << QStringLiteral("DATUM");
    k << QStringLiteral("VEILTIJD");
    if (volledig)
        k << QStringLiteral("BARCODE") << QStringLiteral("PRODUCTCODE");
    k << QStringLiteral("AANTAL");
    for (int i = 1; i <= 4; ++i)
        k << QStringLiteral("S%1").arg(i) << QStringLiteral("S%1_WAARDE").arg(i);
    k << QStringLiteral("PRIJS") << QStringLiteral("PRIJS_EENHEID") << QStringLiteral("TOTAALBEDRAG") << QStringLiteral("VEILING_GEMPRIJS")
      << QStringLiteral("VERSCHIL") << QStringLiteral("KOPER") << QStringLiteral("KOPERNR") << QStringLiteral("KOPER_AGENCY")
      << QStringLiteral("CORRECITE_DATUM") << QStringLiteral("CORRECTIE_TEKST");
    return k;
}

// Mirrors transactieKolommen() with the same two volledig branches, so both functions have to be
// called with the same value for one grid.
QStringList transactieTitels(bool volledig)
{
    QStringList t;
    if (volledig)
        t << QStringLiteral("Transactie\ndatum");
    t << QStringLiteral("Transactie\ntijd");
    if (volledig)
        t << QStringLiteral("\nBarcode") << QStringLiteral("\nProductcode");
    t << QStringLiteral("\nAantal");
    for (int i = 1; i <= 4; ++i)
        t << QStringLiteral("Sorteerkenmerken\nsk%1").arg(i) << QStringLiteral("Sorteerkenmerken\ns%1").arg(i);
    t << QStringLiteral("Prijs\nbedrag") << QStringLiteral("Prijs\neenheid") << QStringLiteral("Prijs\nTotaalbedrag")
      << QStringLiteral("Prijs\nGemiddelde Veiling") << QStringLiteral("Prijs\nVerschil") << QStringLiteral("Koper\nNaam")
      << QStringLiteral("Koper\nNummer") << QStringLiteral("Koper\nAgency") << QStringLiteral("Correctie \nDatum")
      << QStringLiteral("Correctie \nTekst");
    return t;
}

// The colour goes into a style sheet as hexadecimal text, for example QColor(253, 254, 237) as
// #fdfeed. The label has no parent yet; the layout that it is added to supplies one.
QLabel *legendaVlak(const QString &tekst, const QColor &kleur, const QString &hint)
{
    auto *label = new QLabel(tekst);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray; padding: 2px;").arg(kleur.name()));
    label->setToolTip(hint);
    return label;
}

} // namespace

// The totals under a grid's columns, kept in line with the columns as they
// are resized or scrolled.
class Voetregel : public QWidget {
public:
    // The footer keeps a plain pointer to the grid and reads its model and header while painting,
    // so the grid must live as long as the footer. In maakTabs() both end up on the same page of
    // pcOpbrengsten and go together.
    explicit Voetregel(QTableView *grid)
        : QWidget(grid->parentWidget())
        , m_grid(grid)
    {
        setFixedHeight(fontMetrics().height() + 6);
        // A footer has no columns of its own; it repaints when a column width or the horizontal
        // scroll position changes, and paintEvent() then measures the header anew.
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }

    // Texts are stored under the field name, not the column number, so a total stays with its
    // field wherever that column stands. Setting a field again replaces the earlier text.
    void zet(const QString &veld, const QString &tekst)
    {
        m_teksten.insert(veld, tekst);
        update();
    }
    QString tekst(const QString &veld) const { return m_teksten.value(veld); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        // The cast is unchecked: a grid with a footer must have a DatasetModel, as maakGrid()
        // gives it.
        const auto *model = static_cast<const platform::DatasetModel *>(m_grid->model());
        const int links = m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0;
        for (auto it = m_teksten.cbegin(); it != m_teksten.cend(); ++it) {
            // A total for a field that this grid does not show is kept but not painted.
            const int kolom = model->columnOf(it.key());
            if (kolom < 0)
                continue;
            const QHeaderView *kop = m_grid->horizontalHeader();
            // sectionViewportPosition() already includes the scroll offset, so only the row header
            // and the frame are added. With a column at 100, 80 wide, a hidden row header and a
            // frame of 1, the text box runs from 101 to 177, which leaves 4 pixels free at the
            // right edge.
            const QRect vak(links + kop->sectionViewportPosition(kolom) + m_grid->frameWidth(), 0, kop->sectionSize(kolom) - 4, height());
            p.drawText(vak, Qt::AlignRight | Qt::AlignVCenter, it.value());
        }
    }

private:
    QTableView *m_grid;
    QHash<QString, QString> m_teksten;
};

TfrmOverzichten::TfrmOverzichten(QWidget *eigenaar)
    : QDialog(eigenaar)
{
    setObjectName(QStringLiteral("frmOverzichten"));
    setWindowTitle(QStringLiteral("Overzichten"));
    resize(1200, 800);
    // Stays set until the first overview has been made. Filling lists and setting buttons sends
    // signals, and without this flag their handlers would run queries on a half-filled form.
    m_bezigMetMaken = true;

    // The datasets must exist before maakTabs(), which binds grids, filter and signals to them.
    m_dm = std::make_unique<TDM_Overzichten>();
    // The presets live with the program's data, not wherever the program was started from.
    m_voorkeuren = LeesVoorkeuren(core::DataMap.isEmpty() ? core::ProgrammaMap : core::DataMap);
    // Comes before the toolbar and maakSelectie(), because both use the actions: the "Maak
    // Overzicht" button is connected to acMaak_Overzicht.
    maakActies();

    auto *hoofd = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    menu->addMenu(mnActies);
    hoofd->setMenuBar(menu);
    auto *knoppen = new QToolBar(this);
    knoppen->addAction(acMaak_Overzicht);
    knoppen->addAction(acPrint);
    knoppen->addAction(acPDF);
    knoppen->addAction(acExcel);
    knoppen->addSeparator();
    knoppen->addAction(acSLuiten);
    hoofd->addWidget(knoppen);
    auto *splitser = new QSplitter(Qt::Vertical, this);
    splitser->addWidget(maakSelectie());
    splitser->addWidget(maakTabs());
    splitser->setStretchFactor(1, 1);
    hoofd->addWidget(splitser, 1);

    // The period as the grower left it; the free period starts a week back.
    for (QRadioButton *rb : {rbPeriode_Vandaag, rbPeriode_Gisteren, rbPeriode_Geen, rbPeriode_Vrij})
        platform::RegLoad_RadioButton(rb);
    dtpVan->setDate(QDate::currentDate().addDays(-7));
    dtpTot->setDate(QDate::currentDate());
    // The choice lists are filled before the first overview, since Selectie() reads the ticked
    // auctions and their count.
    VestigingenVullen();
    ProductenEnServicecodesVullen();
    KopersVullen();
    KenmerkCachesVullen();

    pcOpbrengsten->setCurrentIndex(0);
    MaakOverzicht();
    // From here on handlers react normally. TransactiesFilteren() returns at once while the flag
    // is set, so the call below, which opens the transactions for the first time, has to come
    // after this line.
    m_bezigMetMaken = false;
    TransactiesFilteren();
    // The code list must be ready before the first feature panel is made, because a panel receives
    // m_sorteercodes when it is constructed.
    SorteerkodenLijstVullen();
    KenmerkFilterToevoegen();
    ActiesBijwerken();
}

// Members are destroyed before the QDialog base deletes its child widgets. Without the explicit
// delete of the tabs, the models in the grids would still point at datasets that m_dm had already
// taken down.
TfrmOverzichten::~TfrmOverzichten()
{
    // The grids go before the datasets they show.
    delete pcOpbrengsten;
    try {
        m_dm.reset();
    } catch (const std::exception &fout) {
        // A destructor cannot pass it on: the reason goes to the log.
        platform::Log::error(platform::LogChannel::General, QStringLiteral("Overzichten niet gesloten: ") + QString::fromUtf8(fout.what()));
    }
}

// QDialog passes accepting, rejecting and closing the window through done(), so saving the period
// here covers those ways out. The constructor loads the same four buttons again.
void TfrmOverzichten::done(int resultaat)
{
    for (QRadioButton *rb : {rbPeriode_Vandaag, rbPeriode_Gisteren, rbPeriode_Geen, rbPeriode_Vrij})
        platform::RegSave_RadioButton(rb);
    QDialog::done(resultaat);
}

// Creates the actions for the toolbar and the menu, each with an object name equal to its member.
// Their work runs through platform::voerBewaaktUit(), except for closing, which goes straight to
// reject().
void TfrmOverzichten::maakActies()
{
    const auto maak = [this](const char *naam, const QString &tekst) {
        auto *a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(naam));
        return a;
    };
    // Takes a pointer to a member function without arguments. The pointer is captured by value in
    // both lambdas, because they run long after this helper has returned.
    const auto actie = [this, &maak](const char *naam, const QString &tekst, void (TfrmOverzichten::*doe)()) {
        QAction *a = maak(naam, tekst);
        connect(a, &QAction::triggered, this, [this, doe] { platform::voerBewaaktUit([this, doe] { (this->*doe)(); }); });
        return a;
    };
    acMaak_Overzicht = actie("acMaak_Overzicht", QStringLiteral("Maak Overzicht"), &TfrmOverzichten::MaakOverzichtSelectie);
    acPrint = maak("acPrint", QStringLiteral("Afdrukken"));
    acPDF = maak("acPDF", QStringLiteral("PDF"));
    acExcel = maak("acExcel", QStringLiteral("Excell"));
    // The number is the output kind that RapportAfdrukken() and ExportBestandsnaam() expect: 0
    // shows a preview, 1 writes a spreadsheet and 2 a PDF.
    for (auto [a, uitvoer] : {std::pair{acPrint, 0}, std::pair{acPDF, 2}, std::pair{acExcel, 1}}) {
        connect(a, &QAction::triggered, this, [this, uitvoer] { platform::voerBewaaktUit([this, uitvoer] { RapportAfdrukken(uitvoer); }); });
    }
    acSLuiten = new QAction(QStringLiteral("Sluiten"), this);
    acSLuiten->setObjectName(QStringLiteral("acSLuiten"));
    connect(acSLuiten, &QAction::triggered, this, &QDialog::reject);

    acBerichtenLezen = actie("acBerichtenLezen", QStringLiteral("Klaargezette berichten inlezen"), &TfrmOverzichten::BerichtenLezen);
    acHerlezen = actie("acHerlezen", QStringLiteral("Gelezen berichten opnieuw inlezen"), &TfrmOverzichten::Herlezen);
    acDagstaatKoppelen = new QAction(QStringLiteral("Dagstaat-gegevens opnieuw koppelen aan opbrengsten"), this);
    acDagstaatKoppelen->setObjectName(QStringLiteral("acDagstaatKoppelen"));
    connect(acDagstaatKoppelen, &QAction::triggered, this, [] { platform::voerBewaaktUit([] { DagstaatKoppelen(); }); });
    acGemHerberekenen = new QAction(QStringLiteral("Gemiddelden Herberekenen"), this);
    acGemHerberekenen->setObjectName(QStringLiteral("acGemHerberekenen"));
    // The update goes first and the refresh second, so that the grids are read again after the
    // averages have been worked out.
    connect(acGemHerberekenen, &QAction::triggered, this, [this] {
        platform::voerBewaaktUit([this] {
            DM->PTYVWD_TotalenBijwerken(QString());
            m_dm->DatasetsVerversen();
        });
    });
    acSorteerkodenHerbepalen = new QAction(QStringLiteral("Sorteerkoden Herbepalen"), this);
    acSorteerkodenHerbepalen->setObjectName(QStringLiteral("acSorteerkodenHerbepalen"));
    connect(acSorteerkodenHerbepalen, &QAction::triggered, this,
            [] { platform::voerBewaaktUit([] { DM->PTYVWD_SorteerkodenBijwerken(QString()); }); });
    acBestandInlezen = actie("acBestandInlezen", QStringLiteral("Bestand inlezen..."), &TfrmOverzichten::BestandInlezen);
    acOmschrijvingenVullen = new QAction(QStringLiteral("Omschrijvingen vullen"), this);
    acOmschrijvingenVullen->setObjectName(QStringLiteral("acOmschrijvingenVullen"));
    connect(acOmschrijvingenVullen, &QAction::triggered, this, [] { platform::voerBewaaktUit([] { OmschrijvingenVullen(); }); });
    acVerwijderen = new QAction(QStringLiteral("Alle Partijen Verwijderen (schone lei)"), this);
    acVerwijderen->setObjectName(QStringLiteral("acVerwijderen"));
    // The grids are reloaded only when AllePartijenVerwijderen() reports true; otherwise the
    // screen stays as it was.
    connect(acVerwijderen, &QAction::triggered, this, [this] {
        platform::voerBewaaktUit([this] {
            if (AllePartijenVerwijderen())
                m_dm->DatasetsVerversen();
        });
    });
    acDubbeleBarcode = new QAction(QStringLiteral("Dubbele barcode corrigeren..."), this);
    acDubbeleBarcode->setObjectName(QStringLiteral("acDubbeleBarcode"));
    // A refresh alone is not enough after a correction: the totals under the lot grids come from a
    // separate query, which MaakOverzicht() runs again when the first tab is in front.
    connect(acDubbeleBarcode, &QAction::triggered, this, [this] {
        platform::voerBewaaktUit([this] {
            if (!DubbeleBarcodesCorrigeren())
                return;
            m_dm->DatasetsVerversen();
            MaakOverzicht();
        });
    });

    mnActies = new QMenu(QStringLiteral("Acties"), this);
    mnActies->setObjectName(QStringLiteral("mnActies"));
    mnActies->addActions({acBerichtenLezen, acHerlezen, acDagstaatKoppelen, acGemHerberekenen, acSorteerkodenHerbepalen,
                          acBestandInlezen, acOmschrijvingenVullen});
    mnActies->addSeparator();
    mnActies->addActions({acVerwijderen, acDubbeleBarcode});
    mnActies->addSeparator();
    mnActies->addAction(acSLuiten);
}

// The four radio buttons share one parent, which makes them mutually exclusive. "Vandaag" is
// ticked as a starting value, and the constructor then loads the stored state over it.
QWidget *TfrmOverzichten::maakPeriode()
{
    auto *groep = new QGroupBox(QStringLiteral("Periode"));
    auto *kolom = new QVBoxLayout(groep);
    const auto radio = [&](const char *naam, const QString &tekst) {
        auto *rb = new QRadioButton(tekst, groep);
        rb->setObjectName(QString::fromLatin1(naam));
        kolom->addWidget(rb);
        return rb;
    };
    rbPeriode_Vandaag = radio("rbPeriode_Vandaag", QStringLiteral("Vandaag"));
    rbPeriode_Gisteren = radio("rbPeriode_Gisteren", QStringLiteral("Vanaf Gisteren"));
    rbPeriode_Geen = radio("rbPeriode_Geen", QStringLiteral("Geen (alle)"));
    rbPeriode_Vrij = radio("rbPeriode_Vrij", QStringLiteral("Vrije invoer :"));
    rbPeriode_Vandaag->setChecked(true);
    const auto datum = [&](const char *naam, const QString &tekst) {
        auto *rij = new QHBoxLayout;
        rij->addWidget(new QLabel(tekst, groep));
        auto *dtp = new QDateEdit(groep);
        dtp->setObjectName(QString::fromLatin1(naam));
        // PeriodeTekst() passes on the text of these editors, so this format is also what the
        // period in a report heading is built from.
        dtp->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        dtp->setCalendarPopup(true);
        rij->addWidget(dtp, 1);
        kolom->addLayout(rij);
        return dtp;
    };
    dtpVan = datum("dtpVan", QStringLiteral("Vanaf"));
    dtpTot = datum("dtpTot", QStringLiteral("t/m"));
    return groep;
}

// Builds the upper half of the window. Nothing here reads the database; the constructor fills the
// lists afterwards. The returned panel has no parent until the splitter adopts it.
QWidget *TfrmOverzichten::maakSelectie()
{
    auto *paneel = new QWidget;
    auto *rij = new QHBoxLayout(paneel);
    rij->addWidget(maakPeriode());

    auto *productKoper = new QGroupBox(QStringLiteral("Product / Koper"));
    auto *pk = new QGridLayout(productKoper);
    selProdukt = new QCheckBox(QStringLiteral("Product"));
    selProdukt->setObjectName(QStringLiteral("selProdukt"));
    cbSelProdukten = new QComboBox;
    cbSelProdukten->setObjectName(QStringLiteral("cbSelProdukten"));
    cbSelProdukten->setMinimumWidth(220);
    selKoper = new QCheckBox(QStringLiteral("Koper"));
    selKoper->setObjectName(QStringLiteral("selKoper"));
    cbSelKopers = new QComboBox;
    cbSelKopers->setObjectName(QStringLiteral("cbSelKopers"));
    cbSelKopers->setMinimumWidth(220);
    pk->addWidget(selProdukt, 0, 0);
    pk->addWidget(cbSelProdukten, 0, 1);
    pk->addWidget(selKoper, 1, 0);
    pk->addWidget(cbSelKopers, 1, 1);
    rij->addWidget(productKoper, 1);
    // Which feature codes can be chosen depends on the product, so ticking the product box or
    // picking another product rebuilds that list. The overview itself is not rebuilt by this.
    const auto sorteerkodenOpnieuw = [this] {
        if (!m_bezigMetMaken)
            platform::voerBewaaktUit([this] { SorteerkodenLijstVullen(); });
    };
    connect(selProdukt, &QCheckBox::toggled, this, sorteerkodenOpnieuw);
    connect(cbSelProdukten, &QComboBox::currentIndexChanged, this, sorteerkodenOpnieuw);

    gbOverige = new QGroupBox(QStringLiteral("Overige"));
    gbOverige->setObjectName(QStringLiteral("gbOverige"));
    auto *ov = new QGridLayout(gbOverige);
    cbAlleenOngecorrigeerd = new QCheckBox(QStringLiteral("Alleen partijen met correcties"));
    cbAlleenOngecorrigeerd->setObjectName(QStringLiteral("cbAlleenOngecorrigeerd"));
    SelVerkoopWijze = new QCheckBox(QStringLiteral("VerkoopWijze"));
    SelVerkoopWijze->setObjectName(QStringLiteral("SelVerkoopWijze"));
    cbSelVerkoopWijze = new QComboBox;
    cbSelVerkoopWijze->setObjectName(QStringLiteral("cbSelVerkoopWijze"));
    // The position is the value: Selectie() passes on 0, 1 or 2, and the presets set the same
    // numbers. Changing the order changes the meaning of both. Index -1 below means that nothing
    // has been chosen yet.
    cbSelVerkoopWijze->addItems({QStringLiteral("Klok"), QStringLiteral("Administratief"), QStringLiteral("Bemiddeld")});
    cbSelVerkoopWijze->setCurrentIndex(-1);
    selKweker = new QCheckBox(QStringLiteral("Kwekersnr"));
    selKweker->setObjectName(QStringLiteral("selKweker"));
    cbSelKweker = new QComboBox;
    cbSelKweker->setObjectName(QStringLiteral("cbSelKweker"));
    selServiceKode = new QCheckBox(QStringLiteral("Servicecode"));
    selServiceKode->setObjectName(QStringLiteral("selServiceKode"));
    cbSelServicecode = new QComboBox;
    cbSelServicecode->setObjectName(QStringLiteral("cbSelServicecode"));
    ov->addWidget(cbAlleenOngecorrigeerd, 0, 0, 1, 2);
    ov->addWidget(SelVerkoopWijze, 1, 0);
    ov->addWidget(cbSelVerkoopWijze, 1, 1);
    ov->addWidget(selKweker, 2, 0);
    ov->addWidget(cbSelKweker, 2, 1);
    ov->addWidget(selServiceKode, 3, 0);
    ov->addWidget(cbSelServicecode, 3, 1);
    rij->addWidget(gbOverige);

    auto *vestigingen = new QGroupBox(QStringLiteral("Vestigingen"));
    auto *vk = new QVBoxLayout(vestigingen);
    clbVestigingen = new QListWidget;
    clbVestigingen->setObjectName(QStringLiteral("clbVestigingen"));
    vk->addWidget(clbVestigingen);
    rij->addWidget(vestigingen);
    // Ticking or unticking an auction rebuilds the overview at once. The flag holds this back
    // while the list is still being filled by the constructor.
    connect(clbVestigingen, &QListWidget::itemChanged, this, [this] {
        if (!m_bezigMetMaken)
            platform::voerBewaaktUit([this] { MaakOverzicht(); });
    });

    rij->addWidget(maakKenmerkFilters(), 2);

    auto *rechts = new QVBoxLayout;
    auto *bereik = new QGroupBox;
    auto *bk = new QVBoxLayout(bereik);
    rbAlleOpbrengsten = new QRadioButton(QStringLiteral("Laat alle opbrengsten zien"));
    rbAlleOpbrengsten->setObjectName(QStringLiteral("rbAlleOpbrengsten"));
    rbAlleenSelectie = new QRadioButton(QStringLiteral("Laat alleen selectie zien"));
    rbAlleenSelectie->setObjectName(QStringLiteral("rbAlleenSelectie"));
    rbAlleenSelectie->setChecked(true);
    bk->addWidget(rbAlleOpbrengsten);
    bk->addWidget(rbAlleenSelectie);
    // One connection serves both buttons: rbAlleOpbrengsten toggles when it is switched on and
    // also when its neighbour takes over. Connecting both would build the overview twice per
    // click.
    connect(rbAlleOpbrengsten, &QRadioButton::toggled, this, [this] {
        if (!m_bezigMetMaken)
            platform::voerBewaaktUit([this] { MaakOverzicht(); });
    });
    rechts->addWidget(bereik);
    btnMaakOverzicht = new QPushButton(QStringLiteral("Maak Overzicht"));
    btnMaakOverzicht->setObjectName(QStringLiteral("btnMaakOverzicht"));
    // The button triggers the action instead of calling the method, so toolbar and button share
    // one route, and disabling the action would stop both.
    connect(btnMaakOverzicht, &QPushButton::clicked, acMaak_Overzicht, &QAction::trigger);
    rechts->addWidget(btnMaakOverzicht);
    rechts->addWidget(new QLabel(QStringLiteral("Selectie op opbrengstgegevens")));
    auto *voorkeuren = new QHBoxLayout;
    // Makes buttons A to E. The loop number is the index in m_voorkeuren, so i = 2 gives
    // btnVoorkeurC and applies the third preset.
    for (int i = 0; i < 5; ++i) {
        auto *knop = new QPushButton(QString(QChar(u'A' + i)));
        knop->setObjectName(QStringLiteral("btnVoorkeur%1").arg(QChar(u'A' + i)));
        knop->setFixedWidth(28);
        connect(knop, &QPushButton::clicked, this, [this, i] { SelectieVoorkeurToepassen(i); });
        voorkeuren->addWidget(knop);
        btnVoorkeuren << knop;
    }
    rechts->addLayout(voorkeuren);
    rechts->addWidget(maakLegenda());
    rechts->addStretch();
    rij->addLayout(rechts);
    return paneel;
}

// The legend colours are written out here, apart from PartijCel(), which decides the colours in
// the grid. A change of colour there has to be repeated here by hand.
QWidget *TfrmOverzichten::maakLegenda()
{
    auto *legenda = new QWidget;
    auto *kolom = new QVBoxLayout(legenda);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->addWidget(new QLabel(QStringLiteral("Legenda:")));
    kolom->addWidget(legendaVlak(QStringLiteral("partij heeft correcties"), Qt::red,
                                 QStringLiteral("Er zijn correcties op deze partij, maar deze zijn nog niet ingevoerd / verwerkt")));
    kolom->addWidget(legendaVlak(QStringLiteral("partij is gecorrigeerd"), QColor(253, 254, 237),
                                 QStringLiteral("Er waren correcties op deze partij, maar deze zijn (handmatig) verwerkt bij de "
                                                "partijgegevens.")));
    return legenda;
}

// Makes the frame for the feature filters: the choice between "at least one" and "all", and a
// scroll area to which KenmerkFilterToevoegen() adds panels later.
QWidget *TfrmOverzichten::maakKenmerkFilters()
{
    auto *groep = new QGroupBox(QStringLiteral("Filter op Sorteerkoden"));
    auto *kolom = new QVBoxLayout(groep);
    auto *kop = new QHBoxLayout;
    rbOR = new QRadioButton(QStringLiteral("Voldoet aan minstens één kenmerk"));
    rbOR->setObjectName(QStringLiteral("rbOR"));
    rbOR->setChecked(true);
    rbAND = new QRadioButton(QStringLiteral("Voldoet aan álle kenmerken"));
    rbAND->setObjectName(QStringLiteral("rbAND"));
    btnWisFilters = new QPushButton(QStringLiteral("WIs filters"));
    btnWisFilters->setObjectName(QStringLiteral("btnWisFilters"));
    btnMaakOverzichtFilter = new QPushButton(QStringLiteral("Maak Overzicht"));
    btnMaakOverzichtFilter->setObjectName(QStringLiteral("btnMaakOverzichtFilter"));
    kop->addWidget(rbOR);
    kop->addWidget(rbAND);
    kop->addWidget(btnWisFilters);
    kop->addWidget(btnMaakOverzichtFilter);
    kolom->addLayout(kop);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    sbKenmerkFilters = new QWidget;
    sbKenmerkFilters->setObjectName(QStringLiteral("sbKenmerkFilters"));
    m_panelLayout = new QVBoxLayout(sbKenmerkFilters);
    // Keeps the panels together at the top; otherwise the layout would spread a few panels over
    // the full height.
    m_panelLayout->setAlignment(Qt::AlignTop);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(0);
    scroll->setWidget(sbKenmerkFilters);
    kolom->addWidget(scroll, 1);
    // Listening to rbAND alone is enough, since it toggles in both directions when the user
    // switches between the two.
    connect(rbAND, &QRadioButton::toggled, this, [this] {
        if (!m_bezigMetMaken)
            platform::voerBewaaktUit([this] { MaakOverzicht(); });
    });
    connect(btnWisFilters, &QPushButton::clicked, this, [this] { platform::voerBewaaktUit([this] { FiltersWissen(); }); });
    connect(btnMaakOverzichtFilter, &QPushButton::clicked, this, [this] { platform::voerBewaaktUit([this] { MaakOverzicht(); }); });
    return groep;
}

// The shared recipe for the grids on the tabs: read-only, one whole row selected at a time and
// sorting by a click on the heading. The model is a child of its grid and is deleted with it.
QTableView *TfrmOverzichten::maakGrid(const char *naam, Dataset *ds, int soort, const QStringList &kolommen, const QStringList &titels)
{
    auto *grid = new QTableView;
    grid->setObjectName(QString::fromLatin1(naam));
    auto *model = new OverzichtModel(ds, GridSoort(soort), titels, grid);
    model->setColumns(kolommen);
    grid->setModel(model);
    // Has to follow setModel(), because the view makes a new selection model at that moment;
    // binding earlier would attach to one that is no longer used.
    model->bindSelection(grid->selectionModel());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    core::SorteerBijKolomklik(grid);
    return grid;
}

// Makes the button bar that moves through a grid's dataset. The dataset is taken from the grid's
// model, so the grid must come from maakGrid() first. Two grids on one dataset move together,
// whichever bar is used.
QWidget *TfrmOverzichten::maakNavigator(QTableView *grid)
{
    auto *balk = new QToolBar;
    Dataset *ds = static_cast<platform::DatasetModel *>(grid->model())->dataset();
    const auto knop = [&](const QString &tekst, const QString &naam, std::function<void()> doe) {
        QAction *a = balk->addAction(tekst);
        a->setObjectName(naam);
        connect(a, &QAction::triggered, this, [doe] { platform::voerBewaaktUit(doe); });
    };
    // Wraps a move so that it does nothing while the dataset is closed, as it can be after a
    // failed query. Refresh and edit are not wrapped; PartijCorrectieOpenen() tests for a closed
    // or empty dataset itself.
    const auto actief = [ds](const std::function<void()> &doe) {
        return [ds, doe] {
            if (ds->active())
                doe();
        };
    };
    knop(QStringLiteral("|<"), QStringLiteral("nbFirst"), actief([ds] { ds->first(); }));
    // A page is a fixed jump of 10 records, regardless of how many rows fit on the screen.
    knop(QStringLiteral("<<"), QStringLiteral("nbPriorPage"), actief([ds] { ds->moveBy(-10); }));
    knop(QStringLiteral("<"), QStringLiteral("nbPrior"), actief([ds] { ds->prior(); }));
    knop(QStringLiteral(">"), QStringLiteral("nbNext"), actief([ds] { ds->next(); }));
    knop(QStringLiteral(">>"), QStringLiteral("nbNextPage"), actief([ds] { ds->moveBy(10); }));
    knop(QStringLiteral(">|"), QStringLiteral("nbLast"), actief([ds] { ds->last(); }));
    knop(QStringLiteral("Verversen"), QStringLiteral("nbRefresh"), [this] { m_dm->DatasetsVerversen(); });
    knop(QStringLiteral("Wijzigen"), QStringLiteral("nbEdit"), [this] { PartijCorrectieOpenen(); });
    // Works because maakTabs() assigns dbgPartijopbrengsten before it asks for the bar. With the
    // navigator made first, the comparison would fail and the delete button would be missing.
    if (grid == dbgPartijopbrengsten)
        knop(QStringLiteral("Verwijderen"), QStringLiteral("nbDelete"), [this] { PartijVerwijderen(); });
    return balk;
}

// The order of addTab() matters far beyond this method: MaakOverzicht(), TransactiesFilteren(),
// ActiesBijwerken() and the report code test for the numbers 0 to 4. A tab inserted in between
// means changing the numbers in those methods too.
QWidget *TfrmOverzichten::maakTabs()
{
    pcOpbrengsten = new QTabWidget;
    pcOpbrengsten->setObjectName(QStringLiteral("pcOpbrengsten"));
    const auto pagina = [](QWidget *inhoud, QWidget *boven = nullptr, QWidget *onder = nullptr) {
        auto *p = new QWidget;
        auto *k = new QVBoxLayout(p);
        if (boven)
            k->addWidget(boven);
        k->addWidget(inhoud, 1);
        if (onder)
            k->addWidget(onder);
        return p;
    };
    // Registers the footer under its grid, which is how ToonPartijTotalen(), TransactieTotalen()
    // and VoetTekst() find it. The first two use the result without a null test, so their grids
    // must get a footer here.
    const auto voet = [this](QTableView *grid) {
        auto *v = new Voetregel(grid);
        m_voetregels.insert(grid, v);
        return v;
    };
    const auto kop = [](const QString &tekst, QWidget *inhoud) {
        auto *p = new QWidget;
        auto *k = new QVBoxLayout(p);
        k->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(tekst);
        QFont vet = label->font();
        vet.setBold(true);
        label->setFont(vet);
        k->addWidget(label);
        k->addWidget(inhoud, 1);
        return p;
    };

    dbgPartijopbrengsten = maakGrid("dbgPartijopbrengsten", m_dm->cdsPTYVWD, PartijGrid, partijKolommen(false), partijTitels(false));
    auto *p0 = new QWidget;
    {
        auto *k = new QVBoxLayout(p0);
        k->addWidget(maakNavigator(dbgPartijopbrengsten));
        k->addWidget(dbgPartijopbrengsten, 1);
        k->addWidget(voet(dbgPartijopbrengsten));
    }
    pcOpbrengsten->addTab(p0, QStringLiteral("Partij-gegevens"));

    // Shares cdsPTYVWD with the grid on the first tab, so both show the same lots and the same
    // current record.
    wwDBGrid2 = maakGrid("wwDBGrid2", m_dm->cdsPTYVWD, PartijGrid, partijKolommen(true), partijTitels(true));
    wwDBGrid1 = maakGrid("wwDBGrid1", m_dm->cdsLIN_Overzicht, TransactieGrid, transactieKolommen(false), transactieTitels(false));
    auto *p1 = new QWidget;
    {
        auto *k = new QVBoxLayout(p1);
        auto *splitser = new QSplitter(Qt::Horizontal);
        auto *links = new QWidget;
        auto *lk = new QVBoxLayout(links);
        lk->setContentsMargins(0, 0, 0, 0);
        lk->addWidget(maakNavigator(wwDBGrid2));
        lk->addWidget(kop(QStringLiteral("Partij"), wwDBGrid2), 1);
        lk->addWidget(voet(wwDBGrid2));
        splitser->addWidget(links);
        splitser->addWidget(kop(QStringLiteral("Transacties horende bij partij"), wwDBGrid1));
        k->addWidget(splitser, 1);
    }
    pcOpbrengsten->addTab(p1, QStringLiteral("Details / kopers gegevens"));

    // Shares cdsLIN_Overzicht with wwDBGrid1. The filter sits on the dataset, so it has to be set
    // again when the user changes between these two tabs.
    dbgTransacties = maakGrid("dbgTransacties", m_dm->cdsLIN_Overzicht, TransactieGrid, transactieKolommen(true), transactieTitels(true));
    auto *p2 = new QWidget;
    {
        auto *k = new QVBoxLayout(p2);
        k->addWidget(dbgTransacties, 1);
        k->addWidget(voet(dbgTransacties));
    }
    pcOpbrengsten->addTab(p2, QStringLiteral("Transactie Gegevens"));

    dbgDagstatistiek = maakGrid("dbgDagstatistiek", m_dm->cdsDagstaat, AndereGrid,
                                {QStringLiteral("DATUM"), QStringLiteral("PRO_KODE"), QStringLiteral("AANTALVERK"), QStringLiteral("GEMPRIJS"),
                                 QStringLiteral("VOLGNUMMER"), QStringLiteral("Veilingnaam")},
                                {QStringLiteral("Datum"), QStringLiteral("Product"), QStringLiteral("Aantal verkocht"),
                                 QStringLiteral("Gem. prijs"), QStringLiteral("Volgnr"), QStringLiteral("Veilingnaam")});
    pcOpbrengsten->addTab(pagina(kop(QStringLiteral("Dagstistieken"), dbgDagstatistiek)), QStringLiteral("Dagstatistieken"));

    dbgKopersoverzicht = maakGrid("dbgKopersoverzicht", m_dm->cdsKopersoverzicht, AndereGrid,
                                  {QStringLiteral("KOPERNR"), QStringLiteral("KOPER"), QStringLiteral("AANTALFUSTEN"), QStringLiteral("TOTAALBEDRAG")},
                                  {QStringLiteral("Koper\nnummer"), QStringLiteral("Koper\nnaam"), QStringLiteral("Totalen\nFusten"),
                                   QStringLiteral("Totalen\nBedrag")});
    pcOpbrengsten->addTab(pagina(kop(QStringLiteral("Totalen per koper"), dbgKopersoverzicht)), QStringLiteral("Kopers"));

    for (QTableView *grid : {dbgPartijopbrengsten, wwDBGrid2})
        connect(grid, &QTableView::doubleClicked, this, [this] { platform::voerBewaaktUit([this] { PartijCorrectieOpenen(); }); });
    // A double click copies the buyer and product of the current row into the choice lists. The
    // boxes beside them stay as they are, and the choice counts only once its box is ticked.
    for (QTableView *grid : {wwDBGrid1, dbgTransacties})
        connect(grid, &QTableView::doubleClicked, this, [this] {
            kiesWaarde(cbSelKopers, m_dm->cdsLIN_Overzicht->fieldByName(QStringLiteral("KOPERNR")).asInteger());
            kiesWaarde(cbSelProdukten, m_dm->cdsLIN_Overzicht->fieldByName(QStringLiteral("PRODUCTCODE")).asInteger());
        });
    connect(dbgKopersoverzicht, &QTableView::doubleClicked, this,
            [this] { kiesWaarde(cbSelKopers, m_dm->cdsKopersoverzicht->fieldByName(QStringLiteral("KOPERNR")).asInteger()); });
    connect(dbgDagstatistiek, &QTableView::doubleClicked, this,
            [this] { kiesWaarde(cbSelProdukten, m_dm->cdsDagstaat->fieldByName(QStringLiteral("PRO_KODE")).asInteger()); });

    connect(pcOpbrengsten, &QTabWidget::currentChanged, this, [this] { platform::voerBewaaktUit([this] { TabGewisseld(); }); });
    // On the second tab the transactions follow the lot, so each move to another lot sets the
    // filter again. On other tabs that work would be wasted, and just the state of the actions is
    // updated.
    connect(m_dm->cdsPTYVWD, &Dataset::recordChanged, this, [this] {
        if (!m_bezigMetMaken && pcOpbrengsten->currentIndex() == 1)
            platform::voerBewaaktUit([this] { TransactiesFilteren(); });
        ActiesBijwerken();
    });
    for (Dataset *ds : {m_dm->cdsLIN_Overzicht, m_dm->cdsDagstaat})
        connect(ds, &Dataset::recordChanged, this, [this] { ActiesBijwerken(); });

    // Decides row by row which transactions stay visible. It works with m_filter, m_filterPartij
    // and m_filterSelectie as TransactiesFilteren() last stored them, not with the controls on
    // screen, so a changed choice has no effect until that method runs again.
    m_dm->cdsLIN_Overzicht->onFilterRecord = [this](Dataset &d, bool &accept) {
        if (m_filter == TransactieFilter::Partij) {
            accept = d.fieldByName(QStringLiteral("PTYVWD")).asInteger() == m_filterPartij;
            return;
        }
        accept = TransactieVoldoet(m_filterSelectie, d.fieldByName(QStringLiteral("PRODUCTCODE")).asInteger(),
                                   d.fieldByName(QStringLiteral("KOPERNR")).asInteger(),
                                   d.fieldByName(QStringLiteral("DATUM")).asDateTime().date(), QDate::currentDate());
    };
    return pcOpbrengsten;
}

// The lists keep their values as text, so the number is converted before the search: 17 is looked
// up as "17". A value that is not in the list leaves the present choice alone.
void TfrmOverzichten::kiesWaarde(QComboBox *combo, int waarde)
{
    const int index = combo->findData(QString::number(waarde));
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// Hiding gbOverige does not clear it; Selectie() still reads its boxes. The filter runs before
// ActiesBijwerken(), which looks at whether the dataset has rows. Day statistics and buyer totals
// are not queried here but in MaakOverzicht().
void TfrmOverzichten::TabGewisseld()
{
    gbOverige->setVisible(pcOpbrengsten->currentIndex() == 0);
    TransactiesFilteren();
    ActiesBijwerken();
}

// ---- filling the choices ----------------------------------------------

void TfrmOverzichten::VestigingenVullen()
{
    // cdsTmp is shared by many small queries, so the numbers are copied into a list and the
    // dataset is closed before anything else happens.
    DM->OpenTmp(QStringLiteral("select distinct TRANSACTIE_VEILING from PTYVWD order by 1"));
    QStringList nummers;
    for (DM->cdsTmp->first(); DM->cdsTmp->active() && !DM->cdsTmp->eof(); DM->cdsTmp->next())
        nummers << DM->cdsTmp->field(0).asString().trimmed();
    DM->cdsTmp->close();
    clbVestigingen->blockSignals(true);
    for (const QString &nummer : nummers) {
        bool getal = false;
        const int veiling = nummer.toInt(&getal);
        // Lots without an auction, or with something that is not a number, get no line in the
        // list.
        if (nummer.isEmpty() || !getal)
            continue;
        auto *item = new QListWidgetItem(core::VestigingToString(core::VeilingnummerToVestiging(veiling)), clbVestigingen);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // Added together with the list item, so that row i of clbVestigingen belongs to
        // m_vestigingNummers[i]. Selectie() depends on this; sorting the list widget or adding an
        // item elsewhere would break the link.
        m_vestigingNummers << nummer;
    }
    clbVestigingen->blockSignals(false);
}

namespace {

// Sorts on the displayed text by Dutch rules, not on the number in it, so "100 (a)" comes before
// "20 (b)". Signals are blocked because clearing and filling would otherwise set off the handlers,
// and the list ends with nothing chosen.
void vulGesorteerd(QComboBox *combo, QList<std::pair<QString, QString>> items)
{
    QCollator volgorde(QLocale(QLocale::Dutch, QLocale::Netherlands));
    std::stable_sort(items.begin(), items.end(), [&](const auto &a, const auto &b) { return volgorde.compare(a.first, b.first) < 0; });
    combo->blockSignals(true);
    combo->clear();
    for (const auto &[tekst, waarde] : items)
        combo->addItem(tekst, waarde);
    combo->setCurrentIndex(-1);
    combo->blockSignals(false);
}

// Reads the whole result into memory and closes cdsTmp before returning. Callers can therefore run
// other queries inside their loop, as SorteerkodenLijstVullen() does, without disturbing the rows
// they are walking through. A dataset that is not active gives an empty list.
QList<QVariantList> rijen(const QString &sql)
{
    QList<QVariantList> uit;
    DM->OpenTmp(sql);
    for (DM->cdsTmp->first(); DM->cdsTmp->active() && !DM->cdsTmp->eof(); DM->cdsTmp->next()) {
        QVariantList rij;
        for (int i = 0; i < DM->cdsTmp->fieldCount(); ++i)
            rij << DM->cdsTmp->field(i).value();
        uit << rij;
    }
    DM->cdsTmp->close();
    return uit;
}

} // namespace

// Fills the lists for product, service code and grower from what occurs in the lots, and adds
// products that the day statistics query supplies. The text differs per source, but the value
// stored with it is the bare number or code.
void TfrmOverzichten::ProductenEnServicecodesVullen()
{
    QList<std::pair<QString, QString>> producten;
    int vorige = -1;
    for (const QVariantList &rij : rijen(QStringLiteral("select distinct PRODUCT, PTYVWD_PRODUCTOMSCHRIJVING from PTYVWD "
                                                        "where PRODUCT is not null order by PRODUCT"))) {
        const int product = rij.at(0).toInt();
        // One product can occur with several descriptions, and the sorting puts those rows
        // together. Only the first counts: rows (12, Roos) and (12, Rosa) give the single line "12
        // (Roos)". The start value -1 keeps product 0 from being skipped as a repeat.
        if (product == vorige)
            continue;
        vorige = product;
        const QString omschrijving = rij.at(1).toString().trimmed();
        QString tekst = QString::number(product);
        if (!omschrijving.isEmpty()) {
            tekst = QStringLiteral("%1 (%2)").arg(product).arg(omschrijving);
        } else if (masterdata::DM_VBN) {
            // Without a description in the lot, the name from DM_VBN is used, in square brackets
            // to tell the two sources apart. If that is empty too, the bare number remains.
            const QString naam = masterdata::DM_VBN->GetProductnaam(product);
            if (!naam.isEmpty())
                tekst = QStringLiteral("%1 [%2]").arg(product).arg(naam);
        }
        producten.append({tekst, QString::number(product)});
    }
    for (const QVariantList &rij : rijen(DagstaatProductenZonderPartijenSQL())) {
        const int product = rij.at(0).toInt();
        const QString naam = masterdata::DM_VBN ? masterdata::DM_VBN->GetProductnaam(product) : QString();
        producten.append({QStringLiteral("%1 (%2) ").arg(product).arg(naam), QString::number(product)});
    }
    vulGesorteerd(cbSelProdukten, producten);

    QList<std::pair<QString, QString>> codes;
    for (const QVariantList &rij : rijen(QStringLiteral("select distinct SERVICECODE from PTYVWD where SERVICECODE is not null order by 1"))) {
        const QString code = rij.at(0).toString().trimmed();
        // The query's "distinct" works on the untrimmed text, so codes that differ only in spaces
        // at the end become equal after trimming. Sorted, they stand next to each other, which
        // makes comparing with the last one enough.
        if (codes.isEmpty() || codes.last().second != code)
            codes.append({code, code});
    }
    vulGesorteerd(cbSelServicecode, codes);

    QList<std::pair<QString, QString>> kwekers;
    for (const QVariantList &rij : rijen(QStringLiteral("select distinct KWEKERNR from PTYVWD where KWEKERNR is not null order by 1")))
        kwekers.append({rij.at(0).toString(), rij.at(0).toString()});
    vulGesorteerd(cbSelKweker, kwekers);
}

// Lists the buyers with their number as value. An error halfway is logged and reported, but the
// buyers read up to then are still offered, so the form stays usable.
void TfrmOverzichten::KopersVullen()
{
    QList<std::pair<QString, QString>> kopers;
    Dataset *lijst = m_dm->cdsLinKopers;
    try {
        lijst->active() ? lijst->refresh() : lijst->open();
        int vorige = 0;
        for (lijst->first(); !lijst->eof(); lijst->next()) {
            const int nummer = lijst->fieldByName(QStringLiteral("KOPERNR")).asInteger();
            // Numbers of 0 or less are left out. Just the previous number is compared, so repeats
            // disappear only where the dataset delivers them one after another.
            if (nummer <= 0 || nummer == vorige)
                continue;
            vorige = nummer;
            const QString naam = lijst->fieldByName(QStringLiteral("KOPER")).asString().trimmed();
            kopers.append({naam.isEmpty() ? QString::number(nummer) : QStringLiteral("%1 (%2) ").arg(nummer).arg(naam), QString::number(nummer)});
        }
    } catch (const std::exception &e) {
        platform::Log::warning(platform::LogChannel::General, QString::fromUtf8(e.what()));
        platform::dialogs().showMessage(QStringLiteral("niet alle kopers toegevoegd !"));
    }
    lijst->close();
    vulGesorteerd(cbSelKopers, kopers);
}

// Reads the feature values that occur, once per feature and once per product and feature, so that
// choosing a code in a panel needs no query. The constructor fills both; values that arrive while
// the form is open are not added by an ordinary refresh.
void TfrmOverzichten::KenmerkCachesVullen()
{
    m_voorkomendeWaarden.clear();
    m_voorkomendeCombinaties.clear();
    for (const QVariantList &rij : rijen(QStringLiteral("select distinct KENMERK, WAARDE from PTYVWD_KENMERKEN order by 1, 2")))
        m_voorkomendeWaarden.insert(rij.at(0).toString().trimmed(), rij.at(1).toString().trimmed());
    // The product comes from the lot to which the feature belongs; the key is the pair, for
    // example (12, "S01").
    for (const QVariantList &rij : rijen(QStringLiteral("select distinct K.KENMERK, K.WAARDE, P.PRODUCT from PTYVWD_KENMERKEN K "
                                                        "join PTYVWD P on P.NUMMER = K.PTYVWD order by 1, 2")))
        m_voorkomendeCombinaties.insert(qMakePair(rij.at(2).toInt(), rij.at(0).toString().trimmed()), rij.at(1).toString().trimmed());
}

// Rebuilds the code list for the chosen product and hands it to the existing panels; later panels
// receive it when they are made. The list starts over with the entry "geen", value "0".
void TfrmOverzichten::SorteerkodenLijstVullen()
{
    const int product = GeselecteerdProduct();
    m_sorteercodes = {{QStringLiteral("geen"), QStringLiteral("0")}};
    for (const QVariantList &rij : rijen(KenmerkenVanProductSQL(product))) {
        const QString code = rij.at(0).toString().trimmed();
        QString omschrijving = DM->Get_StrValue(QStringLiteral("select OMSCHRIJVI from SORTEERKODE where SORTEERKOD = %1")
                                                    .arg(core::StrToSQL(code)))
                                   .trimmed();
        // The own table goes first; DM_VBN is asked only when that gives no description. If
        // neither knows one, the line shows just the code in parentheses.
        if (omschrijving.isEmpty() && masterdata::DM_VBN)
            omschrijving = masterdata::DM_VBN->GetKenmerktypeOmschrijving(code);
        m_sorteercodes.append({omschrijving + QStringLiteral(" (") + code + u')', code});
    }
    for (TSorteerPanel *panel : m_panelen)
        panel->ZetSorteercodes(m_sorteercodes);
}

// ---- feature panels ---------------------------------------------------

TSorteerPanel *TfrmOverzichten::KenmerkFilterToevoegen()
{
    // The number passed is the present count, so it equals the panel's place in m_panelen: the
    // first gets 0, the next 1.
    auto *panel = new TSorteerPanel(sbKenmerkFilters, int(m_panelen.size()), m_sorteercodes, m_panelLayout);
    panel->OnSKChange = [this](TSorteerPanel &p, const QString &code, QComboBox *waarden) { KenmerkWaardenVullen(p, code, waarden); };
    panel->OnWaardeChange = [this](TSorteerPanel &p, const QString &waarde, int index) { KenmerkWaardeGewijzigd(p, waarde, index); };
    m_panelen.push_back(panel);
    btnWisFilters->setEnabled(m_panelen.size() > 1);
    return panel;
}

// Runs when a panel gets another code. With a product chosen, only values found with that product
// are offered, otherwise those found with any product. The overview is rebuilt even for an empty
// code, so that a dropped filter takes effect.
void TfrmOverzichten::KenmerkWaardenVullen(TSorteerPanel &, const QString &code, QComboBox *waarden)
{
    waarden->clear();
    waarden->setEditText(QString());
    if (!code.isEmpty()) {
        const int product = GeselecteerdProduct();
        QStringList lijst = product > 0 ? m_voorkomendeCombinaties.values(qMakePair(product, code)) : m_voorkomendeWaarden.values(code);
        // The container returns values under one key with the latest insertion first, and the
        // query delivered them sorted, so turning the list round restores the ascending order.
        std::reverse(lijst.begin(), lijst.end()); // in the order they were read
        waarden->addItems(lijst);
        waarden->setCurrentIndex(-1);
    }
    MaakOverzicht();
}

// Giving the last panel a value adds an empty one below it, so there is room for a further
// condition; changing an earlier panel adds nothing. An emptied value returns early and leaves the
// overview alone.
void TfrmOverzichten::KenmerkWaardeGewijzigd(TSorteerPanel &panel, const QString &waarde, int)
{
    if (waarde.isEmpty())
        return;
    if (!m_panelen.empty() && m_panelen.back() == &panel)
        KenmerkFilterToevoegen();
    MaakOverzicht();
}

// Removes panels from the back until the first remains, and clears that one. It has to stay,
// because new panels appear only when the last existing one is given a value.
void TfrmOverzichten::FiltersWissen()
{
    while (m_panelen.size() > 1) {
        delete m_panelen.back();
        m_panelen.pop_back();
    }
    if (!m_panelen.empty())
        m_panelen.front()->WisWaarde();
    btnWisFilters->setEnabled(false);
}

// A preset changes only the settings that it names; the others keep what the user had chosen. The
// test on the number covers a preset list shorter than the five buttons.
void TfrmOverzichten::SelectieVoorkeurToepassen(int nummer)
{
    if (nummer < 0 || nummer >= m_voorkeuren.size())
        return;
    const SelectieVoorkeur v = LeesVoorkeur(m_voorkeuren.at(nummer));
    if (v.product)
        selProdukt->setChecked(*v.product);
    if (v.koper)
        selKoper->setChecked(*v.koper);
    if (v.servicecode)
        selServiceKode->setChecked(*v.servicecode);
    if (v.verkoopwijze)
        SelVerkoopWijze->setChecked(*v.verkoopwijze);
    // Indexes outside the three sales methods are ignored, so a wrong preset cannot blank the
    // choice.
    if (v.wijze && *v.wijze >= 0 && *v.wijze <= 2)
        cbSelVerkoopWijze->setCurrentIndex(*v.wijze);
}

// ---- the selection ----------------------------------------------------

int TfrmOverzichten::GeselecteerdProduct() const
{
    // Returns 0 both for an unticked box and for a ticked box without a choice;
    // TransactiesFilteren() reads 0 as "no condition on product". GeselecteerdeKoper() does the
    // same for buyers.
    return selProdukt->isChecked() && cbSelProdukten->currentIndex() >= 0 ? cbSelProdukten->currentData().toString().toInt() : 0;
}

int TfrmOverzichten::GeselecteerdeKoper() const
{
    return selKoper->isChecked() && cbSelKopers->currentIndex() >= 0 ? cbSelKopers->currentData().toString().toInt() : 0;
}

// Copies the state of the controls into one value, so that totals, rows and labels made from it
// describe the same moment. Callers take it once and pass it on.
OverzichtSelectie TfrmOverzichten::Selectie() const
{
    OverzichtSelectie s;
    s.alleOpbrengsten = rbAlleOpbrengsten->isChecked();
    s.alleenMetCorrecties = cbAlleenOngecorrigeerd->isChecked();
    // Tested from specific to default: when none of the other three is ticked, the period is
    // today.
    s.periode = rbPeriode_Gisteren->isChecked() ? Periode::VanafGisteren
                : rbPeriode_Geen->isChecked()   ? Periode::Geen
                : rbPeriode_Vrij->isChecked()   ? Periode::Vrij
                                                : Periode::Vandaag;
    s.van = dtpVan->date();
    s.tot = dtpTot->date();
    s.product = GeselecteerdProduct();
    s.koper = GeselecteerdeKoper();
    s.servicecodeAan = selServiceKode->isChecked();
    // Text and switch travel separately: the code is filled in even when its box is off, and
    // servicecodeAan tells whether it counts. For the grower the switch is folded into the value,
    // with 0 for "off".
    s.servicecode = cbSelServicecode->currentText();
    s.kweker = selKweker->isChecked() ? cbSelKweker->currentData().toInt() : 0;
    s.verkoopwijzeAan = SelVerkoopWijze->isChecked();
    s.verkoopwijze = cbSelVerkoopWijze->currentIndex();
    int aangevinkt = 0;
    QStringList nummers;
    for (int i = 0; i < clbVestigingen->count(); ++i)
        if (clbVestigingen->item(i)->checkState() == Qt::Checked) {
            ++aangevinkt;
            nummers << m_vestigingNummers.value(i);
        }
    // VestigingFilterActief() judges by the ticked count against the total. When it says no, the
    // list stays empty even though auctions are ticked.
    if (VestigingFilterActief(aangevinkt, clbVestigingen->count()))
        s.vestigingen = nummers;
    // Panels without a value are included as well, so that position i here is the same panel as in
    // m_panelen; PartijOverzicht() uses that to place its operator labels.
    for (const TSorteerPanel *panel : m_panelen)
        s.kenmerken.push_back({panel->Sorteercode(), panel->Waarde()});
    s.alleKenmerken = rbAND->isChecked();
    return s;
}

// ---- building the overviews -------------------------------------------

void TfrmOverzichten::openVeilig(Dataset *ds, const QString &sql)
{
    // The dataset is closed before its command text changes, so the open below runs the new SQL.
    // On failure the log gets the error with the full statement, and abortSilently() receives the
    // reason.
    ds->close();
    ds->setCommandText(sql);
    try {
        ds->open();
    } catch (const std::exception &e) {
        platform::Log::error(platform::LogChannel::Sql, QString::fromUtf8(e.what()) + QStringLiteral(" : ") + sql);
        platform::abortSilently(QString::fromUtf8(e.what()));
    }
}

// Asking for an overview with the button implies that the selection should count, so "show all" is
// switched off first.
void TfrmOverzichten::MaakOverzichtSelectie()
{
    rbAlleenSelectie->setChecked(true);
    MaakOverzicht();
}

// Builds just the tab in front; the others keep their old contents until they get their turn. The
// second tab has no case, because it shows the lots already loaded, with transactions that follow
// the current lot.
void TfrmOverzichten::MaakOverzicht()
{
    switch (pcOpbrengsten->currentIndex()) {
    case 0:
        PartijOverzicht();
        break;
    case 2:
        // The transactions are not queried again but filtered in memory. The totals come second,
        // since they add up the rows that the filter leaves visible.
        TransactiesFilteren();
        TransactieTotalen();
        break;
    case 3:
        openVeilig(m_dm->cdsDagstaat, DagstaatSQL(Selectie()));
        break;
    case 4:
        openVeilig(m_dm->cdsKopersoverzicht, KopersSQL(Selectie()));
        break;
    default:
        break;
    }
    m_dm->cdsPTYVWD->setIndexName(QStringLiteral("ixDatum"));
    ActiesBijwerken();
}

void TfrmOverzichten::PartijOverzicht()
{
    const OverzichtSelectie s = Selectie();
    const KenmerkFilter filter = KenmerkFilterSQL(s.kenmerken, s.alleKenmerken);
    // Stops at the shorter of the two lists and skips empty entries, so a panel without a new
    // label keeps its old text.
    for (std::size_t i = 0; i < m_panelen.size() && i < filter.operatorLabels.size(); ++i)
        if (filter.operatorLabels.at(i))
            m_panelen.at(i)->lbOperator->setText(*filter.operatorLabels.at(i));

    // Cleared beforehand, so that a selection without a result shows zeros and not the totals of
    // the previous one.
    m_totalen = {};
    DM->OpenTmp(PartijTotalenSQL(s));
    if (DM->cdsTmp->active() && !DM->cdsTmp->eof()) {
        // The fields are read by position, so the column order in PartijTotalenSQL() is fixed:
        // amount, packages, quantity sold, trolleys, pieces.
        m_totalen.bedrag = DM->cdsTmp->field(0).asFloat();
        m_totalen.fusten = DM->cdsTmp->field(1).asLargeInt();
        m_totalen.verkocht = DM->cdsTmp->field(2).asLargeInt();
        m_totalen.karren = DM->cdsTmp->field(3).asLargeInt();
        m_totalen.stuks = DM->cdsTmp->field(4).asLargeInt();
    }
    DM->cdsTmp->close();
    openVeilig(m_dm->cdsPTYVWD, PartijSelectieSQL(s));
    ToonPartijTotalen();
}

// Both lot grids show the same dataset and so get the same totals. The trolley count is placed
// under TRANSPORMIDDEL, where the footer looks for a column of that name.
void TfrmOverzichten::ToonPartijTotalen()
{
    for (QTableView *grid : {dbgPartijopbrengsten, wwDBGrid2}) {
        Voetregel *v = m_voetregels.value(grid);
        v->zet(QStringLiteral("AANTAL_FUSTEN"), Geheel(m_totalen.fusten));
        v->zet(QStringLiteral("AANTAL_STUKS"), Geheel(m_totalen.stuks));
        v->zet(QStringLiteral("VEILING_VERKOCHT"), Geheel(m_totalen.verkocht));
        v->zet(QStringLiteral("TRANSPORMIDDEL"), Geheel(m_totalen.karren));
        v->zet(QStringLiteral("TOTAALBEDRAG"), QStringLiteral("€ ") + Bedrag(m_totalen.bedrag));
        v->zet(QStringLiteral("GEM_STUKSPRIJS"), QStringLiteral("€ ") + Bedrag(m_totalen.gemiddeldeStuksprijs()));
    }
}

// Chooses the filter mode by tab and makes sure the transactions are open. On the lot, statistics
// and buyer tabs the filter stays as it was, unless "show all" is on, which switches it off
// everywhere.
void TfrmOverzichten::TransactiesFilteren()
{
    if (m_bezigMetMaken)
        return;
    Dataset *ds = m_dm->cdsLIN_Overzicht;
    const OverzichtSelectie s = Selectie();
    if (s.alleOpbrengsten) {
        m_filter = TransactieFilter::Uit;
        ds->setFiltered(false);
    } else if (pcOpbrengsten->currentIndex() == 1) {
        Dataset *lot = m_dm->cdsPTYVWD;
        m_filter = TransactieFilter::Partij;
        // Without a current lot the filter compares with -1, a number no real lot is expected to
        // have, so the transaction grid is empty instead of showing the previous lot's rows.
        m_filterPartij = lot->active() && !lot->isEmpty() ? lot->fieldByName(QStringLiteral("NUMMER")).asInteger() : -1;
        ds->setFiltered(true);
        // The filter may already be on for another lot, in which case switching it on again
        // changes nothing; refilter() makes the rows be judged against the new number.
        ds->refilter();
    } else if (pcOpbrengsten->currentIndex() == 2) {
        m_filterSelectie = s;
        // With no product, no buyer and no period there is nothing to test, so the filter goes
        // off. Product 0, buyer 12 and no period does give a condition, because of the buyer.
        const bool voorwaarde = s.product > 0 || s.koper > 0 || s.periode != Periode::Geen;
        m_filter = voorwaarde ? TransactieFilter::Selectie : TransactieFilter::Uit;
        ds->setFiltered(voorwaarde);
        if (voorwaarde)
            ds->refilter();
    }
    // Opening comes last, so that the filter is already in place when the rows arrive for the
    // first time.
    if (!ds->active()) {
        try {
            ds->open();
        } catch (const std::exception &e) {
            platform::Log::error(platform::LogChannel::Sql, QString::fromUtf8(e.what()));
            platform::abortSilently(QString::fromUtf8(e.what()));
        }
    }
}

// Adds up the visible rows only, so it must run after the filter has been set. Rows are read by
// number through a const pointer, which leaves the current record where it is. A closed dataset
// gives zeros in the footer.
void TfrmOverzichten::TransactieTotalen()
{
    m_transactieBedrag = 0;
    m_transactieFusten = 0;
    const Dataset *ds = m_dm->cdsLIN_Overzicht;
    if (ds->active()) {
        const int aantal = ds->fieldByName(QStringLiteral("AANTAL")).index();
        const int totaal = ds->fieldByName(QStringLiteral("TOTAALBEDRAG")).index();
        for (int r = 0; r < ds->viewRowCount(); ++r) {
            m_transactieFusten += ds->valueAt(r, aantal).toLongLong();
            m_transactieBedrag += ds->valueAt(r, totaal).toDouble();
        }
    }
    Voetregel *v = m_voetregels.value(dbgTransacties);
    v->zet(QStringLiteral("AANTAL"), Geheel(m_transactieFusten));
    v->zet(QStringLiteral("TOTAALBEDRAG"), QStringLiteral("€ ") + Bedrag(m_transactieBedrag));
}

QString TfrmOverzichten::VoetTekst(const QTableView *grid, const QString &veld) const
{
    const Voetregel *v = m_voetregels.value(grid);
    return v ? v->tekst(veld) : QString();
}

// Printing and exporting are allowed only if the tab's dataset has a current record with a
// positive key. The buyer tab falls under default and stays disabled, in line with
// RapportAfdrukken(), which makes no report for it.
void TfrmOverzichten::ActiesBijwerken()
{
    const auto groter = [](Dataset *ds, const char *veld) {
        return ds->active() && !ds->isEmpty() && ds->fieldByName(QString::fromLatin1(veld)).asInteger() > 0;
    };
    bool afdrukken = false;
    switch (pcOpbrengsten->currentIndex()) {
    case 0:
        afdrukken = groter(m_dm->cdsPTYVWD, "NUMMER");
        break;
    case 1:
    case 2:
        afdrukken = groter(m_dm->cdsLIN_Overzicht, "PTYVWD");
        break;
    case 3:
        afdrukken = groter(m_dm->cdsDagstaat, "PRO_KODE");
        break;
    default:
        break;
    }
    for (QAction *a : {acPrint, acPDF, acExcel})
        a->setEnabled(afdrukken);
    btnWisFilters->setEnabled(m_panelen.size() > 1);
}

// ---- lots: correction and deletion ------------------------------------

void TfrmOverzichten::PartijCorrectieOpenen()
{
    Dataset *lot = m_dm->cdsPTYVWD;
    if (!lot->active() || lot->isEmpty())
        return;
    // The number is taken before the window opens, so it does not depend on what happens to the
    // current record in the meantime.
    const int nummer = lot->fieldByName(QStringLiteral("NUMMER")).asInteger();
    try {
        TfrmCorrigeerPartij venster(this, nummer);
        venster.exec();
    } catch (...) {
        // Changes may have been saved before the error occurred, so the grids are refreshed on
        // this path too, after which the error continues to the caller.
        m_dm->DatasetsVerversen();
        throw;
    }
    m_dm->DatasetsVerversen();
}

void TfrmOverzichten::PartijVerwijderen()
{
    Dataset *lot = m_dm->cdsPTYVWD;
    if (!lot->active() || lot->isEmpty())
        return;
    // The namespace prefix is required: inside the class the plain name finds the member without
    // arguments, not the free function that does the deleting. The lots are refreshed only when
    // that function returns true.
    if (orders::PartijVerwijderen(lot->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                  lot->fieldByName(QStringLiteral("BARCODE")).asString()))
        lot->refresh();
}

// ---- the "Acties" menu ------------------------------------------------

void TfrmOverzichten::BerichtenLezen()
{
    // The reader is made at first use and kept while there is nothing to read. After a successful
    // run it is dropped, so the next run starts with a new one; the outcomes were returned by
    // value and survive that.
    if (!m_lezer)
        m_lezer = std::make_unique<messaging::TfrmEDI_Lezen>(this);
    const platform::Uitkomsten uitkomsten = m_lezer->KlaargezetteBerichtenInlezen();
    const int aantal = uitkomsten.aantalGelukt();
    if (aantal > 0) {
        m_dm->DatasetsVerversen();
        m_lezer.reset();
        const QString tekst = aantal == 1 ? QStringLiteral("Er is 1 bestand ingelezen.")
                                          : QStringLiteral("Er zijn %1 bestanden ingelezen.").arg(aantal);
        const QString details = platform::samenvatting(uitkomsten);
        platform::dialogs().showMessage(details.isEmpty() ? tekst : tekst + QStringLiteral("\n\n") + details);
        return;
    }
    platform::dialogs().showMessage(QStringLiteral("Er zijn geen bestanden gevonden om in te lezen in map ")
                                    + DM->cdsAlginst->fieldByName(QStringLiteral("DIR3")).asString());
}

void TfrmOverzichten::Herlezen()
{
    {
        // The inner block destroys the dialog before the datasets are refreshed, so the refresh
        // happens when the window is completely gone.
        TfrmHerlezen dialoog(this);
        dialoog.exec();
    }
    m_dm->DatasetsVerversen();
    MaakOverzicht();
}

void TfrmOverzichten::BestandInlezen()
{
    messaging::TfrmEDI_Lezen venster(this);
    venster.exec();
}

// ---- summary texts ----------------------------------------------------

QString TfrmOverzichten::KoperTekst() const
{
    return selKoper->isChecked() ? cbSelKopers->currentText() : QStringLiteral("alle kopers ");
}

QString TfrmOverzichten::ProductTekst() const
{
    return selProdukt->isChecked() ? cbSelProdukten->currentText() : QStringLiteral("alle producten");
}

QString TfrmOverzichten::PeriodeTekst() const
{
    return orders::PeriodeTekst(Selectie().periode, QDate::currentDate(), dtpVan->text(), dtpTot->text());
}

QString TfrmOverzichten::VerkoopwijzeTekst() const
{
    // An empty choice counts as "alle" even with the box ticked, so the report heading does not
    // show a blank.
    return SelVerkoopWijze->isChecked() && !cbSelVerkoopWijze->currentText().isEmpty() ? cbSelVerkoopWijze->currentText()
                                                                                       : QStringLiteral("alle");
}

QString TfrmOverzichten::KwekerTekst() const
{
    // With at most one grower number there is nothing to choose between, so the heading says "not
    // applicable" whatever the box says.
    if (cbSelKweker->count() <= 1)
        return QStringLiteral("n.v.t.");
    return selKweker->isChecked() ? cbSelKweker->currentText() : QStringLiteral("alle");
}

QString TfrmOverzichten::ServicecodeTekst() const
{
    return selServiceKode->isChecked() ? cbSelServicecode->currentText() : QStringLiteral("alle");
}

QString TfrmOverzichten::KenmerkenTekst() const
{
    // Panels without a value are passed over. The operator text is read from the panel's label,
    // which PartijOverzicht() set, so the sentence follows the last lot overview.
    std::vector<KenmerkTekstDeel> delen;
    for (const TSorteerPanel *panel : m_panelen)
        if (!panel->Waarde().isEmpty())
            delen.push_back({panel->SorteercodeTekst(), panel->Waarde(), panel->lbOperator->text()});
    return orders::KenmerkenTekst(delen);
}

// ---- printing and export ----------------------------------------------

QString TfrmOverzichten::ExportBestandsnaam(int uitvoer) const
{
    // A preview writes no file and so has no name. For the others the output kind decides both
    // folder and extension: 1 gives xlsx, and the rest pdf from a second folder.
    if (uitvoer == 0)
        return {};
    const int tab = pcOpbrengsten->currentIndex();
    const QString woord = tab == 0 ? QStringLiteral("PartijOpbrensten") : tab == 3 ? QStringLiteral("Dagstatistieken") : QStringLiteral("Transacties");
    const QString map = uitvoer == 1 ? DM->Get_MapOverzichtenAangemaakt() : DM->Get_MapOverzichtenAangemaakt2();
    return orders::ExportBestandsnaam(map, woord, QDate::currentDate(), uitvoer == 1 ? QStringLiteral("xlsx") : QStringLiteral("pdf"));
}

// Gathers the table, dataset and grid for the tab in front, adds totals and headings, and then
// writes a file or shows a preview. The rows come from the dataset as it stands, so a report
// covers what the last overview or filter left in it.
void TfrmOverzichten::RapportAfdrukken(int uitvoer)
{
    const int tab = pcOpbrengsten->currentIndex();
    if (tab == 4)
        return;
    // Emptied at the start, so that after a failure it does not still name the file of an earlier
    // export.
    m_laatsteExport.clear();
    RapportTabel tabel;
    Dataset *ds = nullptr;
    QTableView *grid = nullptr;
    if (tab == 0) {
        tabel = PartijRapportTabel();
        ds = m_dm->cdsPTYVWD;
        grid = dbgPartijopbrengsten;
        tabel.totalen = QStringList(tabel.kolommen.size(), QString());
        // These positions belong to the column order of PartijRapportTabel(); a column moved or
        // inserted there means changing the numbers here. The same goes for the transaction table
        // below.
        tabel.totalen[6] = Geheel(m_totalen.fusten);
        tabel.totalen[7] = Geheel(m_totalen.stuks);
        // The average is asked for only when at least one piece was sold; otherwise the report
        // shows zero.
        tabel.totalen[8] = Bedrag(m_totalen.stuks >= 1 ? m_totalen.gemiddeldeStuksprijs() : 0.0);
        tabel.totalen[9] = QStringLiteral("€ ") + Bedrag(m_totalen.bedrag);
        tabel.totalen[12] = Bedrag(double(m_totalen.verkocht));
    } else if (tab == 3) {
        tabel = DagstaatRapportTabel();
        ds = m_dm->cdsDagstaat;
        grid = dbgDagstatistiek;
    } else {
        tabel = TransactieRapportTabel();
        ds = m_dm->cdsLIN_Overzicht;
        grid = tab == 1 ? wwDBGrid1 : dbgTransacties;
        // Counted again because the second tab filters by lot, while the stored totals may date
        // from the selection on the third tab.
        TransactieTotalen();
        tabel.totalen = QStringList(tabel.kolommen.size(), QString());
        tabel.totalen[2] = Geheel(m_transactieFusten);
        tabel.totalen[10] = QStringLiteral("€ ") + Bedrag(m_transactieBedrag);
    }
    if (tab != 3) {
        tabel.koppen = {{QStringLiteral("Koper"), KoperTekst()},         {QStringLiteral("Periode: "), PeriodeTekst()},
                        {QStringLiteral("Product"), ProductTekst()},     {QStringLiteral("Verkoopwijze"), VerkoopwijzeTekst()},
                        {QStringLiteral("Kweker"), KwekerTekst()},       {QStringLiteral("Servicecode"), ServicecodeTekst()}};
        if (tab == 0)
            tabel.koppen.append({QStringLiteral("Kenmerken"), KenmerkenTekst()});
    }

    // Worked out before the grid is frozen, so an error in finding the folder cannot leave the
    // grid without updates.
    const QString bestand = ExportBestandsnaam(uitvoer);
    grid->setUpdatesEnabled(false);
    // The day statistics are put on index ixReport for the report alone. Both the normal path and
    // the error path below put back ixGrid and switch the grid's updates on again; a new way out
    // of this method would have to do the same.
    if (tab == 3)
        ds->setIndexName(QStringLiteral("ixReport"));
    bool geschreven = false;
    try {
        if (uitvoer == 1)
            geschreven = SchrijfSpreadsheet(tabel, *ds, bestand);
        else {
            const QList<platform::Report> paginas = RapportPaginas(tabel, *ds, QDateTime::currentDateTime());
            if (uitvoer == 2)
                geschreven = platform::SchrijfPDF(paginas, bestand);
            else
                platform::reportVensters().Voorbeeld(paginas);
        }
    } catch (...) {
        if (tab == 3)
            ds->setIndexName(QStringLiteral("ixGrid"));
        grid->setUpdatesEnabled(true);
        throw;
    }
    if (tab == 3)
        ds->setIndexName(QStringLiteral("ixGrid"));
    grid->setUpdatesEnabled(true);
    // A preview leaves geschreven false, so nothing is opened after it. For a file, both the
    // writer's answer and its presence on disk are required before it is remembered and opened.
    if (geschreven && QFileInfo::exists(bestand)) {
        m_laatsteExport = bestand;
        core::ShellOpen(this, bestand);
    }
}

} // namespace orders
