/*
 * Shows the product list in a coloured grid and runs the work on it: adding, editing, deleting,
 * showing or hiding, the VBN check and the plant passport. Menu, toolbar, buttons, navigator,
 * double click and Enter lead to the same few methods by way of voerUit(), which guards the action
 * and repaints the grid. The methods share the current row of the data module's product list;
 * actions that reload the list and must keep their place remember the product's number first and
 * look it up again afterwards. One column table drives the fields, titles, colours and widths of
 * the grid.
 */
#include "masterdata/forms/products/fprodukten.h"

#include "core/auctions/naw.h"
#include "core/database/dm.h"
#include "core/forms/produktbinding.h"
#include "core/forms/gridhelpers.h"
#include "core/forms/kolomsortering.h"
#include "core/settings/kleuren.h"
#include "core/shell/shell.h"
#include "core/helpers/utype.h"
#include "core/auctions/veildagen.h"
#include "masterdata/forms/codelists/codelijstvragen.h"
#include "masterdata/forms/tables/datasetnavigator.h"
#include "masterdata/forms/products/finvulprodukten2.h"
#include "masterdata/forms/products/productconversies.h"
#include "masterdata/forms/codelists/frmimportproduct.h"
#include "masterdata/products/produkten.h"
#include "masterdata/products/productvbn.h"
#include "masterdata/products/sorteerregels.h"
#include "platform/actions/actiebewaking.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/actions/dialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace masterdata {

namespace {


// Same integer form as the KLEUR_ constants of core; KleurNaarQColor turns them into a QColor. The
// value 0 is taken: it means no colour of its own in Kolom.
constexpr qint32 KleurOranje = 33023;
constexpr qint32 KleurCreme = 0xF0FBFF;

// One grid column: the dataset field it shows, its title, its background and its starting width in
// pixels.
struct Kolom {
    const char *veld;
    const char *titel;
    qint32 kleur; // 0: the window colour
    int breedte;
};

// The position in this list is the column number everywhere: the model's fields, the titles, the
// cell colours and the widths are all looked up by it. A column is added or moved here alone.
const QList<Kolom> &kolommen()
{
    // Static, so the returned reference stays valid and the list is built once.
    static const QList<Kolom> lijst{
        {"KODE", "Eigen Code ", core::KLEUR_PRODUCT, 85},
        {"PRODUKTKOD", "VBN Productcode", core::KLEUR_PRODUCT, 110},
        {"PRODUKTNAA", "Produktnaam", core::KLEUR_PRODUCT, 200},
        {"FOTOCODES", "Fotocodes", KleurOranje, 90},
        {"FHFUSTKODE", "Fustcode", KleurOranje, 70},
        {"INHOUDFUST", "Fustinhoud", core::KLEUR_SORTEERKODE, 75},
        {"SORTEERKD1", "S1", core::KLEUR_SORTEERKODE, 36},
        {"SK1_WAARDE", "Waarde (1)", core::KLEUR_SORTEERKODE_WAARDE, 66},
        {"SORTEERKD2", "S2", core::KLEUR_SORTEERKODE, 36},
        {"SK2_WAARDE", "Waarde (2)", core::KLEUR_SORTEERKODE, 66},
        {"SORTEERKD3", "S3", core::KLEUR_SORTEERKODE_WAARDE, 36},
        {"SK3_WAARDE", "Waarde (3)", core::KLEUR_SORTEERKODE, 66},
        {"SORTEERKD4", "S4", core::KLEUR_SORTEERKODE, 36},
        {"SK4_WAARDE", "Waarde (4)", core::KLEUR_SORTEERKODE_WAARDE, 66},
        {"OVERIGESORTEERKODEN", "Overige Sorteerkoden", core::KLEUR_SORTEERKODE, 140},
        {"KK1", "Keur1", core::KLEUR_SORTEERKODE, 45},
        {"KK2", "Keur2", core::KLEUR_SORTEERKODE_WAARDE, 45},
        {"SERVICEKOD", "Servicecode", KleurCreme, 70},
        {"ZICHTBAAR", "Zichtbaar", KleurCreme, 60},
        {"TRADE_ITEM_ID", "Floriday Tradeitem ID", core::KLEUR_PRODUCT, 230},
    };
    return lijst;
}

// Background for a VBN state, used by both the cells and the legend so that the two stay equal.
// Eigen gives an invalid QColor, so data() handles that state before it calls this.
QColor celAchtergrond(CelKleur kleur)
{
    switch (kleur) {
    case CelKleur::WitOpRood: return Qt::red;
    case CelKleur::ZwartOpGeel: return Qt::yellow;
    case CelKleur::WitOpGroen: return QColor(0, 128, 0);
    case CelKleur::Eigen: break;
    }
    return {};
}

// The product list with its column titles, column colours and the VBN
// colours of the sort-code cells.
class ProduktenModel : public platform::DatasetModel {
public:
    ProduktenModel(platform::Dataset *lijst, QObject *ouder)
        : platform::DatasetModel(lijst, ouder)
    {
        QStringList velden;
        // Hands over the fields in the order of kolommen(), which is what lets index.column()
        // serve as an index into that list below.
        for (const Kolom &k : kolommen())
            velden << QString::fromLatin1(k.veld);
        setColumns(velden);
    }

    // Colours in two layers: a VBN state of the cell wins, otherwise the column's own background
    // applies. A cell with state ZwartOpGeel answers yellow for the background role and black for
    // the text role; the red and green states get white text.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Other roles, the displayed text among them, go straight to the base model, so the colour
        // state is worked out just for the two colour roles.
        if (!index.isValid() || (role != Qt::BackgroundRole && role != Qt::ForegroundRole))
            return platform::DatasetModel::data(index, role);
        const CelKleur cel = celKleur(index);
        if (cel != CelKleur::Eigen)
            return role == Qt::BackgroundRole ? QVariant(celAchtergrond(cel))
                                              : QVariant(QColor(cel == CelKleur::ZwartOpGeel ? Qt::black : Qt::white));
        // Without a VBN state only the background is the column's; the text colour stays with the
        // base model.
        if (role == Qt::ForegroundRole)
            return platform::DatasetModel::data(index, role);
        const qint32 kleur = kolommen().at(index.column()).kleur;
        // An empty QVariant makes the view paint its normal background.
        return kleur ? QVariant(core::KleurNaarQColor(kleur)) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromLatin1(kolommen().at(section).titel);
        return platform::DatasetModel::headerData(section, orientation, role);
    }

private:
    // Passes the model row on as the row number in the dataset, so this holds only while model and
    // dataset count their rows alike. The field name tells ProductlijstCelKleur which column is
    // judged.
    CelKleur celKleur(const QModelIndex &index) const
    {
        return ProductlijstCelKleur(*dataset(), index.row(), QString::fromLatin1(kolommen().at(index.column()).veld));
    }
};

QPushButton *knop(QWidget *ouder, const QString &tekst, const char *naam)
{
    auto *b = new QPushButton(tekst, ouder);
    b->setObjectName(QLatin1String(naam));
    // Push buttons in a QDialog are auto-default, which would let Enter in another field press one
    // of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Opens the product list first, then builds the controls and the grid on it, and applies the
// filter last. `paspoortvensters` may be null, in which case the passport action does nothing;
// `beeldbank` is just handed on to the product form.
TFProdukten::TFProdukten(QWidget *parent, const Modules &modules, core::Paspoortvensters *paspoortvensters, core::Beeldbankvensters *beeldbank)
    : QDialog(parent)
    , m_dm(modules.dm)
    , m_vbn(modules.vbn)
    , m_dialogs(modules.dialogs)
    , m_modules(modules)
    , m_paspoort(paspoortvensters)
    , m_beeldbank(beeldbank)
{
    setObjectName(QStringLiteral("FProdukten"));
    setWindowTitle(QStringLiteral("Produkten"));
    setSizeGripEnabled(true);
    // Wide enough for the product and its sort codes and for every toolbar
    // button; it fits a laptop screen of 1366 x 768.
    resize(1340, 680);

    core::Producten &producten = m_dm.producten();
    // The grid's model and the first filter below work on this list, so it is opened before
    // either.
    producten.ProductlijstOpenen();

    // Actions, in the menu "Producten" and on the toolbar.
    struct ActieOpzet {
        const char *naam;
        const char *tekst;
        QKeySequence toets;
        std::function<void()> uitvoeren;
    };
    auto *menubalk = new QMenuBar(this);
    QMenu *menu = menubalk->addMenu(QStringLiteral("Producten"));
    auto *werkbalk = new QToolBar(this);
    werkbalk->setObjectName(QStringLiteral("tbProducten"));
    werkbalk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each entry becomes one QAction in the menu, and on the toolbar unless it is the closing one.
    // An empty key sequence means no shortcut.
    const QList<ActieOpzet> acties{
        {"acToevoegen", "Nieuw product toevoegen", QKeySequence(Qt::Key_Insert), [this] { Voegtoe(); }},
        {"acWijzigen", "Wijzigen", {}, [this] { Wijzigen(); }},
        {"acVerwijderen", "Product verwijderen", QKeySequence(Qt::Key_Delete), [this] { Verwijder(); }},
        {"acVBNInfo", "VBN Productinformatie", QKeySequence(Qt::Key_F10), [this] { VBNInfo(); }},
        {"acZichtbaarmaken", "Product zichtbaar maken in lijst", {}, [this] { ZichtbaarZetten(1); }},
        {"acVerbergen", "Product verbergen in lijst", {}, [this] { ZichtbaarZetten(2); }},
        {"acCheckAlle", "Check Alle", {}, [this] { CheckAlle(); }},
        {"acSLuiten", "Sluiten", {}, [this] { reject(); }},
    };
    for (const ActieOpzet &opzet : acties) {
        auto *actie = new QAction(QString::fromUtf8(opzet.tekst), this);
        actie->setObjectName(QLatin1String(opzet.naam));
        actie->setShortcut(opzet.toets);
        // Insert, Delete and F10 react only while the focus is in this dialog or one of its child
        // widgets. This context looks at the widgets an action was added to, so the addAction()
        // below is needed for it.
        actie->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(actie);
        // The function is copied into the lambda, because `acties` is gone when the constructor
        // returns.
        connect(actie, &QAction::triggered, this, [this, f = opzet.uitvoeren] { voerUit(f); });
        menu->addAction(actie);
        if (QLatin1String(opzet.naam) != QLatin1String("acSLuiten"))
            werkbalk->addAction(actie);
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Alle producten zichtbaar maken"), this, [this] { voerUit([this] { AllesZichtbaarZetten(true); }); });
    menu->addAction(QStringLiteral("Alle producten verbergen"), this, [this] { voerUit([this] { AllesZichtbaarZetten(false); }); });
    // The plant passport of the current product.
    auto *paspoort = new QAction(QStringLiteral("Plantenpaspoort"), this);
    paspoort->setObjectName(QStringLiteral("tbPaspoort"));
    connect(paspoort, &QAction::triggered, this, [this] { voerUit([this] { tbPaspoortClick(); }); });
    werkbalk->addAction(paspoort);

    // Reference date and filter.
    m_dtpPeildatum = new QDateEdit(core::Get_VolgendeVeildag(m_dm.sqlConn(), nullptr, QDate::currentDate()), this);
    m_dtpPeildatum->setObjectName(QStringLiteral("dtpPeildatum"));
    m_dtpPeildatum->setCalendarPopup(true);
    m_dtpPeildatum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    auto *filterGroep = new QGroupBox(QStringLiteral("Filter"), this);
    filterGroep->setObjectName(QStringLiteral("rgFilter"));
    m_rgFilter = new QButtonGroup(this);
    auto *filterLayout = new QHBoxLayout(filterGroep);
    const QStringList filters{QStringLiteral("Laat alle produkten zien"), QStringLiteral("Laat alleen 'zichtbare' produkten zien")};
    // The index is the button's id: 0 shows everything, 1 only the visible products.
    // filterZetten() and tbPaspoortClick() test for 1, so the order of the texts matters.
    for (int i = 0; i < filters.size(); ++i) {
        auto *keuze = new QRadioButton(filters.at(i), filterGroep);
        keuze->setObjectName(QStringLiteral("rbFilter%1").arg(i));
        m_rgFilter->addButton(keuze, i);
        filterLayout->addWidget(keuze);
    }
    filterLayout->addStretch();
    m_rgFilter->button(0)->setChecked(true);
    // idClicked reports clicks by the user, not setChecked(), so the starting choice takes effect
    // only through the filterZetten() at the end of the constructor.
    connect(m_rgFilter, &QButtonGroup::idClicked, this, [this] { filterZetten(); });
    auto *boven = new QHBoxLayout;
    boven->addWidget(new QLabel(QStringLiteral("Peildatum"), this));
    boven->addWidget(m_dtpPeildatum);
    boven->addWidget(filterGroep, 1);

    // The grid.
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    platform::DataBinder::attachTable(m_grid, core::ProductlijstModel<ProduktenModel>(m_dm, m_grid));
    // Several rows can be selected at once, for Verwijder() and ZichtbaarZetten(); the other
    // actions work on the list's current product.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // The widths can be set only once the model is attached, since the header has no sections
    // before that.
    for (int i = 0; i < kolommen().size(); ++i)
        m_grid->setColumnWidth(i, kolommen().at(i).breedte);
    core::TitelsLeesbaar(m_grid);
    core::SorteerBijKolomklik(m_grid, m_dialogs);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { voerUit([this] { Wijzigen(); }); });
    // Lets eventFilter() see the grid's keys before the grid does.
    m_grid->installEventFilter(this);

    // Navigator: its add, delete and edit run the list's own.
    QList<NavigatorKnop> navigatie = BewegingsKnoppen({[this] { m_dm.producten().NaarEersteProdukt(); },
                                                       [this] { m_dm.producten().Bladeren(-1); },
                                                       [this] { m_dm.producten().Bladeren(1); },
                                                       [this] { core::NaarLaatsteProdukt(m_dm); }});
    navigatie << NavigatorKnop{"navToevoegen", "+", "Toevoegen", [this] { Voegtoe(); }}
              << NavigatorKnop{"navVerwijderen", "\u2212", "Verwijderen", [this] { Verwijder(); }}
              << NavigatorKnop{"navWijzigen", "\u25B2", "Wijzigen", [this] { Wijzigen(); }}
              << NavigatorKnop{"navVerversen", "\u21BB", "Verversen", [this] { verversen(); }};
    // The navigator gets voerUit() as its runner, so its buttons have the same guard and repaint
    // as the rest.
    QWidget *navigator = MaakNavigatorBalk(navigatie, this, [this](const std::function<void()> &f) { voerUit(f); });

    // Buttons, in a row under the grid: the grid keeps the window's width.
    auto *knoppen = new QHBoxLayout;
    // This helper captures by reference and is used only inside the constructor; the click handler
    // it connects outlives it and therefore holds its own copy of the action.
    const auto voegKnopToe = [&](const QString &tekst, const char *naam, std::function<void()> actie) {
        QPushButton *b = knop(this, tekst, naam);
        connect(b, &QPushButton::clicked, this, [this, actie] { voerUit(actie); });
        knoppen->addWidget(b);
        return b;
    };
    voegKnopToe(QStringLiteral("&Toevoegen"), "btnToevoegen", [this] { Voegtoe(); });
    voegKnopToe(QStringLiteral("&Wijzigen"), "btnWijzigen", [this] { Wijzigen(); });
    voegKnopToe(QStringLiteral("&Verwijderen"), "btnVerwijderen", [this] {
        Verwijder();
        // Runs after a refused confirmation too, but not when Verwijder() stops with an exception.
        // The menu action, the Delete key and the navigator leave the selection as it is.
        m_grid->clearSelection();
    });
    // The last value is the mode for ZichtbaarZetten(): 1 shows, 2 hides, the same as in the menu
    // actions. It is copied into a new name for the lambda, since a structured binding cannot be
    // captured directly before C++20.
    for (const auto &[tekst, naam, modus] : {std::tuple{"&Zichtbaar maken", "btnZichtbaar", 1}, {"Verbergen in &lijst", "btnVerbergen", 2}}) {
        QPushButton *b = voegKnopToe(QString::fromLatin1(tekst), naam, [this, m = modus] { ZichtbaarZetten(m); });
        b->setToolTip(QStringLiteral("Selecteer meerdere rijen mbv de ctrl-toes"));
    }
    knoppen->addStretch();
    voegKnopToe(QStringLiteral("&Afsluiten"), "btnAfsluiten", [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menubalk);
    layout->addWidget(werkbalk);
    layout->addLayout(boven);
    layout->addWidget(navigator);
    layout->addWidget(m_grid, 1);
    layout->addLayout(knoppen);
    layout->addWidget(maakLegenda());

    // The filter goes first, so that the first product is the first of the list as filtered.
    filterZetten();
    producten.NaarEersteProdukt();
}

QWidget *TFProdukten::maakLegenda()
{
    // Every colour the list uses: first the VBN state of a sort-code cell,
    // then the colours that group the columns.
    auto *legenda = new QWidget(this);
    legenda->setObjectName(QStringLiteral("legenda"));
    auto *rijen = new QVBoxLayout(legenda);
    rijen->setContentsMargins(0, 0, 0, 0);
    // Adds one swatch for each colour and then a single text, so two colours can share an
    // explanation. The texts stretch equally and wrap, which keeps a row within the width of the
    // window.
    const auto regel = [legenda](QHBoxLayout *rij, const QList<QColor> &kleuren, const QString &uitleg) {
        for (const QColor &kleur : kleuren) {
            auto *vlak = new QLabel(legenda);
            vlak->setObjectName(QStringLiteral("legendaVlak"));
            // Keeps the QColor itself on the label, readable as a property without taking the
            // style sheet apart.
            vlak->setProperty("kleur", kleur);
            vlak->setFixedSize(14, 14);
            vlak->setStyleSheet(QStringLiteral("background:%1; border:1px solid gray;").arg(kleur.name()));
            rij->addWidget(vlak);
        }
        auto *tekst = new QLabel(uitleg, legenda);
        tekst->setWordWrap(true);
        rij->addWidget(tekst, 1);
    };
    auto *vbn = new QHBoxLayout;
    regel(vbn, {celAchtergrond(CelKleur::ZwartOpGeel)}, QStringLiteral("Sorteerkenmerk niet ingegevoerd, maar wordt wel geadviseerd "));
    regel(vbn, {celAchtergrond(CelKleur::WitOpRood)}, QStringLiteral("Sorteerkenmerk ontbreekt of wijkt af van VBN Codelijst"));
    regel(vbn, {celAchtergrond(CelKleur::WitOpGroen)},
          QStringLiteral("Sorteerkenemerk dat ingevoerd is wordt geadviseerd, niet verplicht  (OK)"));
    auto *groepen = new QHBoxLayout;
    // Same conversion as in ProduktenModel::data(), so that a swatch matches its columns.
    const auto kleur = [](qint32 windowsKleur) { return core::KleurNaarQColor(windowsKleur); };
    regel(groepen, {kleur(core::KLEUR_PRODUCT)}, QStringLiteral("Product"));
    regel(groepen, {kleur(KleurOranje)}, QStringLiteral("Foto's en fust"));
    regel(groepen, {kleur(core::KLEUR_SORTEERKODE), kleur(core::KLEUR_SORTEERKODE_WAARDE)},
          QStringLiteral("Inhoud, sorteerkenmerken en keurcodes"));
    regel(groepen, {kleur(KleurCreme)}, QStringLiteral("Servicecode en zichtbaarheid"));
    rijen->addLayout(vbn);
    rijen->addLayout(groepen);
    return legenda;
}

// Enter on the grid edits the current product, as a double click does.
bool TFProdukten::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent *>(event)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            voerUit([this] { Wijzigen(); });
            // Consumes the key, so that neither the grid nor the dialog handles Enter a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The one way by which the controls start an action. The guard deals with an action that stops, so
// the repaint follows then as well; it shows changed colours and values also when the action did
// not reload the list.
void TFProdukten::voerUit(const std::function<void()> &actie)
{
    platform::voerBewaaktUit(actie);
    m_grid->viewport()->update();
}

// Makes a passport for the current product only, and only when its `soort`, trimmed, is "N". The
// product code goes along as a number; text that is no number becomes 0.
void TFProdukten::tbPaspoortClick()
{
    const core::Producten::ProduktGegevens produkt = m_dm.producten().ProduktInLijst();
    // Number 0 stands for no current product, for instance in an empty list. The other methods
    // that use the current row test for the same value.
    if (produkt.nummer == 0)
        return;
    if (produkt.soort.trimmed() != QStringLiteral("N")) {
        m_dialogs.showMessage(QStringLiteral("Dit is geen plant. Plantenpaspoort maken is niet mogelijk "));
        return;
    }
    if (!m_paspoort)
        return;
    m_paspoort->ToonPlantenpaspoort(this, produkt.produktkode.trimmed().toInt(), produkt.nummer, core::HuidigNAWNummer(m_dm),
                                    m_rgFilter->checkedId() == 1);
    // Puts the list back on the filter chosen here after the passport window is done.
    filterZetten();
}

void TFProdukten::filterZetten()
{
    m_dm.producten().AlleenZichtbareProdukten(m_rgFilter->checkedId() == 1);
}

// Reloads the list without looking after the current row. Callers that must stay on a product keep
// its number and call NaarProdukt() afterwards.
void TFProdukten::verversen()
{
    m_dm.producten().ProductlijstVerversen();
}

// Creates a product from a picked VBN code and opens it for editing at once. The list has to be
// reloaded in between, because Wijzigen() works on the list's current row and the new product must
// be found there first.
void TFProdukten::Voegtoe()
{
    int code = 0;
    {
        // The block ends the pick dialog's life before the product is made; only the code leaves
        // it.
        TfrmImportProduct pick(this, m_modules, 0, false);
        pick.exec();
        code = pick.Gekozen();
    }
    // Covers closing the pick dialog without a choice; nothing has been stored at this point.
    if (code < 1)
        return;
    const int nummer = NieuwProduktVanVBN(m_dm, m_vbn, code);
    verversen();
    if (m_dm.producten().NaarProdukt(nummer))
        Wijzigen();
    else
        m_dialogs.showMessage(QStringLiteral("Kan het nieuwe product niet vinden. Controleer de data"));
    // The edit form can step to other products, and Wijzigen() ends on the one that was left
    // current. This returns to the new product.
    m_dm.producten().NaarProdukt(nummer);
}

// Edits the list's current product, whatever rows are selected, and afterwards shows the list anew
// on the product the form ended on.
void TFProdukten::Wijzigen()
{
    if (m_dm.producten().ProduktInLijst().nummer == 0)
        return;
    {
        // The form lives in this block, so it is destroyed, along with its links to the current
        // product, before the list is reloaded.
        TFinvulProdukten2 form(m_modules, this, m_beeldbank);
        form.setHuidigProductWijzigen(true);
        form.setWindowTitle(QStringLiteral("Produktgegevens wijzigen"));
        form.exec();
    }
    // Read after the form has closed and not before: with "vorig", "volgende" or "Opslaan als..."
    // the form may have moved to another product. Opened on 12 and stepped to 15, the list comes
    // back on 15.
    const int nummer = m_dm.producten().ProduktInLijst().nummer;
    m_grid->clearSelection();
    verversen();
    m_dm.producten().NaarProdukt(nummer);
}

// With two or more selected rows it deletes the selection; with one or none it deletes the current
// product, which is then named in the question.
void TFProdukten::Verwijder()
{
    core::Producten &producten = m_dm.producten();
    const QModelIndexList geselecteerd = m_grid->selectionModel()->selectedRows();
    if (geselecteerd.size() >= 2) {
        // Row positions are turned into product numbers before anything is deleted, because
        // positions shift once rows go.
        QList<int> nummers;
        for (const QModelIndex &rij : geselecteerd)
            nummers << producten.ProduktNummerOpRij(rij.row());
        if (!m_dialogs.confirm(QStringLiteral("Alle geselecteerde rijen (%1) worden verwijderd").arg(nummers.size())
                                         + QStringLiteral("\rWeet u dat zeker ? ")))
            return;
        ProductenVerwijderen(m_dm, nummers);
        verversen();
        return;
    }
    const core::Producten::ProduktGegevens produkt = producten.ProduktInLijst();
    if (produkt.nummer == 0)
        return;
    const QString vraag = QStringLiteral("Produkt \"%1\" met kode \"%2\" Verwijderen?").arg(produkt.naam, produkt.kode);
    if (m_dialogs.ask(vraag, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // `produkt` is a copy, so its number still names the confirmed product even if reopening the
    // list changes the current row.
    producten.ProductlijstOpenen();
    ProduktVerwijderen(m_dm, produkt.nummer);
    verversen();
}

// Mode 1 shows and 2 hides. The grid goes along because the selection in it decides which rows are
// meant. The list is not reloaded here.
void TFProdukten::ZichtbaarZetten(int modus)
{
    m_dm.producten().SyncProdukt();
    core::Grid_ZichtbaarZetten(m_dm, m_grid, modus);
}

void TFProdukten::AllesZichtbaarZetten(bool zichtbaar)
{
    const QString vraag = zichtbaar ? QStringLiteral("Alle producten 'zichtbaar' maken  ? ") : QStringLiteral("Alle producten 'verbergen' ? ");
    // Anything but Yes, closing the question included, leaves the products as they are.
    if (m_dialogs.ask(vraag, platform::Buttons::YesCancel) != platform::Answer::Yes)
        return;
    m_dm.producten().AlleProduktenZichtbaar(zichtbaar);
    verversen();
}

// Corrects the sort codes of all products after two confirmations, one for the work itself and one
// for the reference date. Products without a VBN code are handled separately and deleted only
// after a third question.
void TFProdukten::CheckAlle()
{
    if (m_dialogs.ask(
            QStringLiteral("Deze functie corrigeerd de sorteerkenmerken van ALLE prducten op basis van de VBN Codelijst.\rZorg er voor dat de "
                           "VBN-codelijsten up-to-date zijn. Dit kunt u doen door gebruik te maken van de import functie.Kenmerken die "
                           "geadviseerd worden, en/of verplicht zijn worden toegekend aan de produkten, alle overige worden verwijderd (!)Weet "
                           "u zeker dat u door wilt gaan ? "),
            platform::Buttons::YesCancel)
        != platform::Answer::Yes)
        return;
    const QDate peildatum = m_dtpPeildatum->date();
    if (m_dialogs.ask(QStringLiteral("Peildatum %1 wordt nu gebruikt om de geldigheid van de sorteerkoden te bepalen, maar dit kan op "
                                               "moment van veilen anders zijn. U wordt dan alsnog gewaarschuwd.")
                                    .arg(peildatum.toString(QStringLiteral("dd-MM-yyyy"))),
                                platform::Buttons::OkCancel)
        != platform::Answer::Ok)
        return;
    AlleProduktenControlerenOpVBN(m_dm, m_vbn, peildatum, m_dialogs);
    // Counted after the check. With 0 no question follows; with 4 the user is asked about 4
    // products, where Ok deletes them and any other answer keeps them with a warning.
    const int zonderCode = AantalProductenZonderVBNCode(m_dm);
    if (zonderCode > 0) {
        if (m_dialogs.ask(QStringLiteral("Er zijn %1 producten zonder VBN productcode. Deze zullen worden verwijderd").arg(zonderCode),
                                    platform::Buttons::OkCancel)
            == platform::Answer::Ok)
            ProductenZonderVBNCodeVerwijderen(m_dm);
        else
            m_dialogs.warning(QStringLiteral("Let op: zonder (geldige) VBN-productcode is het product niet bruikbaar. Controleer deze "
                                                       "producten en vul de bijbehorende VBN-code in.  "));
    }
    // Reached after either answer. The sort codes are refreshed before the list is, and the filter
    // is applied again last.
    m_dm.producten().SorteerkodenVerversen();
    verversen();
    filterZetten();
}

void TFProdukten::VBNInfo()
{
    const core::Producten::ProduktGegevens produkt = m_dm.producten().ProduktInLijst();
    if (produkt.nummer == 0)
        return;
    // A blank or non-numeric product code arrives here as 0.
    ToonVBNProductinfo(m_dm, m_vbn, produkt.produktkode.trimmed().toInt(), this);
}

} // namespace masterdata
