/*
 * Lets the user answer the lines of one order and sends those answers as a response message. The
 * line list drives the window: when its current row changes, regelGekozen() opens the full line
 * with its details and compares them with the copies as received, whose dataset names start with
 * an underscore. The actions run through voerUit(), which guards them and then lets ZetActies()
 * decide again what is allowed. The data lives in the shared module DM_ORDERS, and m_bezig
 * silences the window's own handlers while the code moves or refreshes those datasets. A line
 * whose response was sent, or a window opened read-only, cannot be changed.
 */
#include "orders/forms/frmorderresponse.h"

#include "core/datafolders.h"
#include "core/dm.h"
#include "core/kleuren.h"
#include "core/mailinstellingen.h"
#include "core/sqlliteral.h"
#include "masterdata/dmvbn.h"
#include "masterdata/forms/datasetnavigator.h"
#include "orders/dmorderrespons.h"
#include "orders/dmorders.h"
#include "orders/forms/codekeuze.h"
#include "orders/forms/frmdlgorder_editbelading.h"
#include "orders/forms/frmeditsorteerkoden.h"
#include "orders/orderafdruk.h"
#include "orders/orderresponsacties.h"
#include "orders/ordertekst.h"
#include "platform/actiebewaking.h"
#include "platform/databinder.h"
#include "platform/datasetmodel.h"
#include "platform/dialogs.h"
#include "platform/reportuitvoer.h"
#include "platform/sqlopdracht.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {

namespace {

using platform::Dataset;

const QColor geel(Qt::yellow);
const QColor limoen(0, 255, 0);

// Trimmed, so that a value of only spaces counts as empty in the isEmpty() tests on the result,
// such as the one on FUSTCODE in MarkeerOntbrekend().
QString veld(const Dataset *ds, const char *naam)
{
    return ds->fieldByName(QLatin1String(naam)).asString().trimmed();
}

// The line list: the answer's colour in the "Respons" column.
class RegellijstModel : public platform::DatasetModel {
public:
    using platform::DatasetModel::DatasetModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Background and text colour both derive from the answer's colour, so the text stays
        // readable on it. A row whose status has no colour falls through to the normal display.
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && index.isValid()
            && columns().value(index.column()) == QLatin1String("RESP_STATUS")) {
            const platform::Field *status = dataset()->findField(QStringLiteral("RESP_STATUS"));
            // Read by row number and not through the field's current value, because painting
            // covers rows other than the current one.
            const auto kleur = status ? ResponsKleur(dataset()->valueAt(index.row(), status->index())) : std::nullopt;
            if (kleur)
                return core::KleurNaarQColor(role == Qt::BackgroundRole ? *kleur : core::ContrastKleur(*kleur));
        }
        return platform::DatasetModel::data(index, role);
    }
};

// The features: an added feature's value on lime, a changed one on yellow.
class KenmerkenModel : public platform::DatasetModel {
public:
    using platform::DatasetModel::DatasetModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid() && columns().value(index.column()) == QLatin1String("WAARDE")) {
            const platform::Field *org = dataset()->findField(QStringLiteral("ORGINEEL"));
            const platform::Field *waarde = dataset()->findField(QStringLiteral("WAARDE"));
            if (org && waarde) {
                const QVariant ontvangen = dataset()->valueAt(index.row(), org->index());
                // A feature without a received value was added here. This test comes before the
                // comparison so that such a feature turns lime and is not taken for a changed one.
                // Received "020" and now "030" gives yellow; twice "020" keeps the normal
                // background.
                if (ontvangen.isNull())
                    return limoen;
                if (!ZelfdeWaarde(dataset()->valueAt(index.row(), waarde->index()), ontvangen))
                    return geel;
            }
        }
        return platform::DatasetModel::data(index, role);
    }
};

// A grid over a detail dataset with the given columns and titles; columns the
// dataset lacks are left out.
QTableView *detailGrid(QWidget *ouder, const char *naam, Dataset *ds, platform::DatasetModel *model,
                       const QList<std::pair<const char *, const char *>> &kolommen)
{
    auto *grid = new QTableView(ouder);
    grid->setObjectName(QLatin1String(naam));
    QStringList velden;
    for (const auto &[veldnaam, titel] : kolommen) {
        // The title is put on the dataset's field, so it holds wherever that field's label is
        // shown and not just in this grid. Because fields that are not found are skipped, the
        // dataset must already have its fields when the grid is built; the constructor opens the
        // order for that reason.
        if (platform::Field *f = ds->findField(QLatin1String(veldnaam))) {
            f->setDisplayLabel(QString::fromUtf8(titel));
            velden << QLatin1String(veldnaam);
        }
    }
    model->setColumns(velden);
    platform::DataBinder::attachTable(grid, model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QString kolomLayoutBestand()
{
    // The file name is appended directly, so ProgrammaMap must end with a separator. Without a
    // program folder the result is empty, and both users of it then skip the stored column layout.
    return core::ProgrammaMap.isEmpty() ? QString() : core::ProgrammaMap + QStringLiteral("Orders.ini");
}

} // namespace

// The order of the steps matters. The datasets open first because grids and bind() only take up
// fields that exist. The binder and the actions come before bouwScherm(), which uses both.
// OpenOrder() follows the building because it fills the labels and controls made there.
TfrmOrderresponse::TfrmOrderresponse(QWidget *parent, int ordernummer, int item, bool alleenLezen)
    : QDialog(parent)
    , m_ordernummer(ordernummer)
    , m_alleenLezen(alleenLezen)
{
    setObjectName(QStringLiteral("frmOrderresponse"));
    setWindowTitle(QStringLiteral("Order Response"));
    setMinimumSize(1000, 650);
    DM_ORDERS->SetOrdernummer(ordernummer);
    // The grids take their columns from the open datasets.
    DM_ORDERS->OpenOrderRegels(ordernummer);
    m_regel = new platform::DataBinder(DM_ORDERS->cdsOrders_Items, this);
    maakActies();
    bouwScherm();
    OpenOrder(item);
    // This looks at the line that OpenOrder() has just opened, so it cannot move up.
    if (regelVerstuurd())
        setWindowTitle(QStringLiteral("Order Response - Responsebericht reeds verstuurt. Wijzigen is niet meer mogelijk."));
    lbBestellingen->setText(QStringLiteral("BESTELLINGEN (%1)").arg(DM_ORDERS->cdsOrder_Items_lean->recordCount()));
    CheckVerschillen();
    ZetActies();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmOrderresponse::~TfrmOrderresponse()
{
    // The callback holds a pointer to this window, while DM_ORDERS is shared and lives on. The
    // pointer is tested because the module may already be gone when the window is destroyed.
    if (DM_ORDERS)
        DM_ORDERS->SetOnSync(nullptr);
}

void TfrmOrderresponse::maakActies()
{
    // Makes one action and connects it when a method is given. Actions that need an argument or
    // show a result pass nullptr and are connected further down. An empty hint is not set, which
    // leaves Qt's own tooltip derived from the text. The inner handler copies a and slot, since
    // both are locals that end before the action is used.
    const auto actie = [this](const char *naam, const char *tekst, const char *hint, void (TfrmOrderresponse::*slot)()) {
        auto *a = new QAction(QString::fromUtf8(tekst), this);
        a->setObjectName(QLatin1String(naam));
        if (*hint)
            a->setToolTip(QString::fromUtf8(hint));
        if (slot)
            connect(a, &QAction::triggered, this, [this, a, slot] {
                // Tested here as well, because a double click in the feature grid calls trigger()
                // on the action directly and not through a button that would be disabled.
                if (a->isEnabled())
                    voerUit([this, slot] { (this->*slot)(); });
            });
        return a;
    };
    acSLuiten = actie("acSLuiten", "Sluiten", "", &TfrmOrderresponse::accept);
    acAkkoord = actie("acAkkoord", "Akkoord", "Bestelling akkoord", nullptr);
    acAllesAkkoord = actie("acAllesAkkoord", "Alles Akkoord", "", &TfrmOrderresponse::AllesAkkoord);
    acAkkoordNaOverleg = actie("acAkkoordNaOverleg", "Akkoord na overleg", "", nullptr);
    acTegenvoorstel = actie("acTegenvoorstel", "Tegenvoorstel", "Tegenvoorstel", nullptr);
    acAfwijzen = actie("acAfwijzen", "Annuleren", "Annuleren", nullptr);
    acBelading = actie("acBelading", "Belading aanpassen", "Belading aanpassen", &TfrmOrderresponse::Belading);
    acCheckVerschillen = actie("acCheckVerschillen", "Check verschillen", "Toon wijzigingen", nullptr);
    acItemBewearen = actie("acItemBewearen", "Wijzigingen opslaan", "Bestelling akkoord na (telefonisch) overleg",
                           &TfrmOrderresponse::ItemBewaren);
    acKenmerkWijzigen = actie("acKenmerkWijzigen", "Wijzigen", "Kenmerk Wijzigen", &TfrmOrderresponse::KenmerkWijzigen);
    acKenmerkToevoegen = actie("acKenmerkToevoegen", "Toevoegen", "Kenmerk toevoegen", &TfrmOrderresponse::KenmerkToevoegen);
    acKenmerkVerwijderen = actie("acKenmerkVerwijderen", "Verwijderen", "Kenmerk verwijderen",
                                 &TfrmOrderresponse::KenmerkVerwijderen);
    acVerzenden = actie("acVerzenden", "Verzenden", "", &TfrmOrderresponse::Verzenden);

    // The answers and the check, which take an argument or show a result.
    const auto antwoord = [this](QAction *a, int status, bool ontbrekend) {
        connect(a, &QAction::triggered, this, [this, a, status, ontbrekend] {
            if (!a->isEnabled())
                return;
            voerUit([this, status, ontbrekend] {
                SetResponseStatus(status);
                if (ontbrekend)
                    MarkeerOntbrekend();
            });
        });
    };
    antwoord(acAkkoord, RespAkkoord, true);
    antwoord(acAkkoordNaOverleg, RespAkkoordNaOverleg, true);
    antwoord(acTegenvoorstel, RespTegenvoorstel, false);
    connect(acAfwijzen, &QAction::triggered, this, [this] {
        if (!acAfwijzen->isEnabled())
            return;
        // The reason belongs in the remarks, which are bound to TEKST. The existing text is
        // selected so that typing replaces it.
        voerUit([this] {
            SetResponseStatus(RespGeannuleerd);
            platform::dialogs().showMessage(QStringLiteral("Vergeet niet de reden van annulereing op te geven"));
            memOpmerkingen->setFocus();
            memOpmerkingen->selectAll();
        });
    });
    connect(acCheckVerschillen, &QAction::triggered, this, [this] {
        voerUit([this] {
            // The check runs first, as its count makes up the message. It also recolours the bound
            // controls, so the red marks for missing data can only be put on after it.
            platform::dialogs().showMessage(VerschillenMelding(CheckVerschillen()));
            MarkeerOntbrekend();
        });
    });
    for (const OrderAfdrukSoort &soort : OrderAfdrukSoorten()) {
        auto *a = new QAction(QString::fromUtf8(soort.menutekst), this);
        a->setObjectName(QStringLiteral("acAfdrukken%1").arg(soort.tag));
        // The tag is copied into the handler because soort is a reference that ends with the loop.
        connect(a, &QAction::triggered, this, [this, tag = soort.tag] { voerUit([this, tag] { Afdrukken(tag); }); });
        afdrukActies << a;
    }
}

// The guard shows why an action failed. ZetActies() runs afterwards so that the buttons and the
// read-only state match the record as the action left it.
void TfrmOrderresponse::voerUit(const std::function<void()> &actie)
{
    platform::voerBewaaktUit(actie);
    ZetActies();
}

// Binds a control to a field of the order line and returns the control, so that the call can be
// nested in layout code. Only controls whose field exists are entered in m_gebonden, the list that
// CheckVerschillen() colours and SetWijzigbaar() locks. A control bound straight to m_regel takes
// part in neither.
template <typename Control>
Control *TfrmOrderresponse::bind(Control *control, const char *veldnaam)
{
    const QString naam = QLatin1String(veldnaam);
    if (!DM_ORDERS->cdsOrders_Items->findField(naam))
        return control;
    m_regel->bind(control, naam);
    m_gebonden << Gebonden{control, naam};
    return control;
}

void TfrmOrderresponse::bouwScherm()
{
    auto *balk = new QToolBar(this);
    balk->setObjectName(QStringLiteral("tbActies"));
    lbBestellingen = new QLabel(balk);
    lbBestellingen->setObjectName(QStringLiteral("lbBestellingen"));
    QFont vet = lbBestellingen->font();
    vet.setBold(true);
    lbBestellingen->setFont(vet);
    balk->addWidget(lbBestellingen);
    balk->addSeparator();
    for (QAction *a : {acAkkoord, acAllesAkkoord, acAkkoordNaOverleg, acTegenvoorstel, acAfwijzen, acCheckVerschillen,
                       acVerzenden})
        balk->addAction(a);
    auto *afdrukken = new QToolButton(balk);
    afdrukken->setObjectName(QStringLiteral("btnAfdrukken"));
    afdrukken->setText(QStringLiteral("Afdrukken"));
    afdrukken->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(afdrukken);
    // The menu takes the print actions as they are at this moment, so maakActies() must have
    // filled the list before.
    menu->addActions(afdrukActies);
    afdrukken->setMenu(menu);
    balk->addWidget(afdrukken);
    balk->addSeparator();
    balk->addAction(acSLuiten);

    auto *rechts = new QWidget(this);
    auto *rechtsLayout = new QVBoxLayout(rechts);
    rechtsLayout->setContentsMargins(0, 0, 0, 0);
    auto *boven = new QHBoxLayout;
    auto *bijzonderheden = new QGroupBox(QStringLiteral("Bijzonderheden"), rechts);
    memOrderinfo = new QPlainTextEdit(bijzonderheden);
    memOrderinfo->setObjectName(QStringLiteral("memOrderinfo"));
    memOrderinfo->setReadOnly(true);
    (new QVBoxLayout(bijzonderheden))->addWidget(memOrderinfo);
    boven->addWidget(bouwOrdergegevens(), 3);
    boven->addWidget(bijzonderheden, 2);
    rechtsLayout->addLayout(boven);
    auto *midden = new QHBoxLayout;
    midden->addWidget(bouwBelading(), 1);
    midden->addWidget(bouwProduct(), 1);
    rechtsLayout->addLayout(midden);
    rechtsLayout->addWidget(bouwSorteercoden());
    rechtsLayout->addWidget(bouwDetails(), 1);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(bouwRegellijst());
    splitter->addWidget(rechts);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(balk);
    layout->addWidget(splitter, 1);

    // Changing and removing a feature depend on there being one, so the actions are judged again
    // when the current feature changes. This follows the feature list on its own, apart from
    // voerUit().
    connect(DM_ORDERS->cdsItm_Kenmerken, &Dataset::recordChanged, this, &TfrmOrderresponse::ZetActies);
    connect(m_regel, &platform::DataBinder::errorOccurred, this,
            [](const QString &melding) { platform::dialogs().warning(melding); });
}

QWidget *TfrmOrderresponse::bouwRegellijst()
{
    auto *paneel = new QWidget(this);
    auto *layout = new QVBoxLayout(paneel);
    layout->setContentsMargins(0, 0, 0, 0);
    Dataset *lean = DM_ORDERS->cdsOrder_Items_lean;
    auto *model = new RegellijstModel(lean, paneel);
    dbgLean = detailGrid(paneel, "dbgLean", lean, model,
                         {{"ORDERNUMMER", "Order"}, {"ITEM", "n"}, {"RESP_STATUS", "Respons"}, {"PRODUCTCODE", "Product"},
                          {"AANTAL_BESTELD", "# Besteld"}, {"AANTAL_BESTELD_EENHEID", "eenh."}, {"S1_WAARDE", "s1"},
                          {"S2_WAARDE", "s2"}, {"S3_WAARDE", "s3"}, {"S4_WAARDE", "s4"}, {"PRIJS", "Prijs"},
                          {"FUSTCODE", "Fust"}, {"FUSTINHOUD", "inhoud"}, {"FUSTINHOUD_EENHEID", "eenh."},
                          {"OMSCHRIJVING", "Omschrijving"}, {"TEKST", "Tekst"}, {"TEKST2", "Tekst2"}, {"STATUS", "STATUS"}});
    // Undoes the stretching set by detailGrid(): this list has many columns with widths the user
    // sets, and they are stored when the window closes.
    dbgLean->horizontalHeader()->setStretchLastSection(false);
    dbgLean->horizontalHeader()->setSectionsClickable(true);
    connect(dbgLean->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmOrderresponse::sorteerRegels);
    dbgLean->resizeColumnsToContents();
    const QString ini = kolomLayoutBestand();
    if (!ini.isEmpty()) {
        const QSettings instellingen(ini, QSettings::IniFormat);
        // Restored after the columns were fitted to their contents, so stored widths win. Without
        // a stored value the byte array is empty, restoreState() refuses it and the fitted widths
        // remain. The key must equal the one written in done().
        dbgLean->horizontalHeader()->restoreState(instellingen.value(QStringLiteral("dbgLean_01/Kolommen")).toByteArray());
    }
    connect(lean, &Dataset::recordChanged, this, &TfrmOrderresponse::regelGekozen);
    layout->addWidget(dbgLean, 1);
    // The navigator's moves go through voerUit() too, so a move that fails is reported and the
    // actions are judged again afterwards.
    layout->addWidget(masterdata::MaakNavigatorBalk(masterdata::BewegingsKnoppen(lean), paneel,
                                                    [this](const std::function<void()> &a) { voerUit(a); }));
    return paneel;
}

QWidget *TfrmOrderresponse::bouwOrdergegevens()
{
    auto *groep = new QGroupBox(this);
    auto *formulier = new QFormLayout(groep);
    lbBestelling = new QLabel(groep);
    lbBestelling->setObjectName(QStringLiteral("lbBestelling"));
    QFont groot = lbBestelling->font();
    groot.setBold(true);
    groot.setPointSizeF(groot.pointSizeF() * 1.3);
    lbBestelling->setFont(groot);
    lbKweker = new QLabel(groep);
    lbKweker->setObjectName(QStringLiteral("lbKweker"));
    formulier->addRow(lbBestelling, lbKweker);

    memOpmerkingen = bind(new QPlainTextEdit(groep), "TEKST");
    memOpmerkingen->setObjectName(QStringLiteral("memOpmerkingen"));
    memOpmerkingen->setFixedHeight(44);
    formulier->addRow(QStringLiteral("Opmerkingen"), memOpmerkingen);
    auto *memTekst2 = bind(new QPlainTextEdit(groep), "TEKST2");
    memTekst2->setObjectName(QStringLiteral("memTekst2"));
    memTekst2->setFixedHeight(44);
    formulier->addRow(QStringLiteral("Vrije Tekst (2)"), memTekst2);

    auto *deLeverdatum = bind(new QDateEdit(groep), "LEVERDATUM");
    deLeverdatum->setObjectName(QStringLiteral("deLeverdatum"));
    deLeverdatum->setCalendarPopup(true);
    deLeverdatum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    formulier->addRow(QStringLiteral("Leverdatum"), deLeverdatum);

    auto *aantal = new QHBoxLayout;
    auto *edAantal = bind(new QSpinBox(groep), "AANTAL_BESTELD");
    edAantal->setObjectName(QStringLiteral("edAANTAL_BESTELD"));
    // A QSpinBox stops at 99 by default, so without a wider range an ordered quantity of 1200
    // would be shown as 99.
    edAantal->setRange(0, 9999999);
    auto *cbEenheid = new QComboBox(groep);
    cbEenheid->setObjectName(QStringLiteral("cbAANTAL_BESTELD_EENHEID"));
    // The choices go in before the box is bound, so that the record's code has an entry to select.
    VulCodekeuze(cbEenheid, masterdata::DM_VBN ? masterdata::DM_VBN->cdsBesteleenheid : nullptr);
    bind(cbEenheid, "AANTAL_BESTELD_EENHEID");
    aantal->addWidget(edAantal);
    aantal->addWidget(cbEenheid, 1);
    formulier->addRow(QStringLiteral("Aantal besteld"), aantal);

    auto *edPrijs = bind(new QDoubleSpinBox(groep), "PRIJS");
    edPrijs->setObjectName(QStringLiteral("edPRIJS"));
    // Prices have three decimals. With the default of two, 0.347 would be rounded to 0.35 in the
    // box.
    edPrijs->setDecimals(3);
    edPrijs->setRange(0, 999999);
    formulier->addRow(QStringLiteral("Prijs"), edPrijs);
    lbOrdernummer = new QLabel(groep);
    lbOrdernummer->setObjectName(QStringLiteral("lbOrdernummer"));
    formulier->addRow(QStringLiteral("Ordernummer"), lbOrdernummer);
    return groep;
}

QWidget *TfrmOrderresponse::bouwBelading()
{
    auto *groep = new QGroupBox(QStringLiteral("BELADING / LOGISTIEK"), this);
    auto *formulier = new QFormLayout(groep);
    auto *transport = new QComboBox(groep);
    transport->setObjectName(QStringLiteral("cbTRANSPORTMIDDEL"));
    VulCodekeuze(transport, masterdata::DM_VBN ? masterdata::DM_VBN->cdsTransportmiddelen : nullptr);
    cbTransportmiddel = bind(transport, "TRANSPORTMIDDEL");
    // The signal activated comes from a choice by the user, not from the binder filling the box,
    // so merely moving to another line does not start the marking here.
    connect(transport, &QComboBox::activated, this, &TfrmOrderresponse::MarkeerOntbrekend);
    formulier->addRow(QStringLiteral("Transportmiddel"), transport);

    lbOverslag = new QLabel(groep);
    lbOverslag->setObjectName(QStringLiteral("lbOverslag"));
    edOverslagCode = new QLineEdit(groep);
    edOverslagCode->setObjectName(QStringLiteral("edOverslagCode"));
    edOverslagCode->setReadOnly(true);
    auto *overslag = new QHBoxLayout;
    overslag->addWidget(edOverslagCode);
    overslag->addWidget(lbOverslag, 1);
    formulier->addRow(QStringLiteral("Overslaglocatie"), overslag);

    Dataset *fusten = masterdata::DM_VBN ? masterdata::DM_VBN->cdsFustInfo : nullptr;
    auto *fustcode = new QComboBox(groep);
    fustcode->setObjectName(QStringLiteral("cbFUSTCODE"));
    VulCodekeuze(fustcode, fusten, "FUSTCODE", "CFUSTCODE");
    // This box and the one below are bound to the same field and both store FUSTCODE. They differ
    // in the column they show, so the packaging can be found by code or by description.
    cbFustcode = bind(fustcode, "FUSTCODE");
    auto *fustBeschrijving = new QComboBox(groep);
    fustBeschrijving->setObjectName(QStringLiteral("cbFUSTBESCHRIJVING"));
    VulCodekeuze(fustBeschrijving, fusten, "FUSTCODE", "OMSCHRIJVING");
    cbFustBeschrijving = bind(fustBeschrijving, "FUSTCODE");
    formulier->addRow(QStringLiteral("Fustcode"), fustcode);
    formulier->addRow(QStringLiteral("Beschrijving"), fustBeschrijving);

    auto *inhoud = new QHBoxLayout;
    auto *edFustinhoud = bind(new QSpinBox(groep), "FUSTINHOUD");
    edFustinhoud->setObjectName(QStringLiteral("edFUSTINHOUD"));
    edFustinhoud->setRange(0, 999999);
    auto *edInhoudEenheid = bind(new QLineEdit(groep), "Fustinhoud_eenheid_omschrijving");
    edInhoudEenheid->setReadOnly(true);
    inhoud->addWidget(edFustinhoud);
    inhoud->addWidget(edInhoudEenheid);
    formulier->addRow(QStringLiteral("Fustinhoud"), inhoud);
    auto *edFustsoort = new QLineEdit(groep);
    edFustsoort->setReadOnly(true);
    // Bound directly and not through bind(), which keeps the field out of m_gebonden. It is
    // therefore not coloured as a difference, and SetWijzigbaar() does not lift its read-only
    // state.
    m_regel->bind(edFustsoort, QStringLiteral("FUSTSOORT"));
    formulier->addRow(QStringLiteral("Fustsoort:"), edFustsoort);
    return groep;
}

QWidget *TfrmOrderresponse::bouwProduct()
{
    auto *groep = new QGroupBox(QStringLiteral("PRODUCT"), this);
    auto *formulier = new QFormLayout(groep);
    auto *lbProductnaam = new QLabel(groep);
    lbProductnaam->setObjectName(QStringLiteral("lbProductnaam"));
    formulier->addRow(lbProductnaam);
    auto *edProductcode = bind(new QLineEdit(groep), "PRODUCTCODE");
    edProductcode->setObjectName(QStringLiteral("edPRODUCTCODE"));
    formulier->addRow(QStringLiteral("Code"), edProductcode);
    auto *edOmschrijving = bind(new QLineEdit(groep), "OMSCHRIJVING");
    edOmschrijving->setObjectName(QStringLiteral("edOMSCHRIJVING"));
    formulier->addRow(QStringLiteral("Eigen omschrijv."), edOmschrijving);
    // The label is the context of the connection, so the connection ends with the label. The
    // dataset outlives this window and would otherwise call a handler whose label is gone. The
    // name is cleared when there is no open line or no VBN module.
    connect(DM_ORDERS->cdsOrders_Items, &Dataset::recordChanged, lbProductnaam, [lbProductnaam] {
        Dataset *regel = DM_ORDERS->cdsOrders_Items;
        lbProductnaam->setText(masterdata::DM_VBN && regel->active() && !regel->isEmpty()
                                   ? masterdata::DM_VBN->GetProductnaam(regel->fieldByName(QStringLiteral("PRODUCTCODE")).asInteger())
                                   : QString());
    });
    return groep;
}

QWidget *TfrmOrderresponse::bouwSorteercoden()
{
    auto *groep = new QGroupBox(QStringLiteral("Sorteercoden"), this);
    auto *layout = new QHBoxLayout(groep);
    Dataset *kenmerken = DM_ORDERS->cdsItm_Kenmerken;
    dbgKenmerken = detailGrid(groep, "dbgKenmerken", kenmerken, new KenmerkenModel(kenmerken, groep),
                              {{"KENMERK", "sk"}, {"WAARDE", "Waarde"}, {"Kenmerkomschrijving", "omschrijving"},
                               {"Waardeomschrijving", "Waardeomschrijving"}, {"ORGINEEL", "org"}});
    dbgKenmerken->setFixedHeight(120);
    // Goes through the action and not straight to the method, so the double click meets the same
    // enabled test and error guard as the button.
    connect(dbgKenmerken, &QTableView::doubleClicked, acKenmerkWijzigen, &QAction::trigger);
    auto *knoppen = new QVBoxLayout;
    for (QAction *a : {acKenmerkWijzigen, acKenmerkToevoegen, acKenmerkVerwijderen}) {
        auto *knop = new QToolButton(groep);
        knop->setDefaultAction(a);
        knop->setToolButtonStyle(Qt::ToolButtonTextOnly);
        knop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        knoppen->addWidget(knop);
    }
    knoppen->addStretch();

    // A removed feature has no row left in cdsItm_Kenmerken and so cannot be coloured in the grid.
    // It is listed here instead.
    pnlVerwijderd = new QGroupBox(QStringLiteral("Verwijderde Sorteerkoden"), groep);
    pnlVerwijderd->setObjectName(QStringLiteral("pnlVerwijderd"));
    // Row 0 serves as the heading, since the real headers are hidden. CheckVerschillen() keeps
    // that row and fills the removed features from row 1.
    sgVerwijderd = new QTableWidget(1, 2, pnlVerwijderd);
    sgVerwijderd->setObjectName(QStringLiteral("sgVerwijderd"));
    sgVerwijderd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgVerwijderd->horizontalHeader()->hide();
    sgVerwijderd->verticalHeader()->hide();
    sgVerwijderd->horizontalHeader()->setStretchLastSection(true);
    sgVerwijderd->setStyleSheet(QStringLiteral("QTableWidget { background: yellow; }"));
    sgVerwijderd->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Kenmerk")));
    sgVerwijderd->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Waarde")));
    (new QVBoxLayout(pnlVerwijderd))->addWidget(sgVerwijderd);
    pnlVerwijderd->setVisible(false);

    layout->addWidget(dbgKenmerken, 3);
    layout->addLayout(knoppen);
    layout->addWidget(pnlVerwijderd, 2);
    return groep;
}

QWidget *TfrmOrderresponse::bouwDetails()
{
    pcDetails = new QTabWidget(this);
    pcDetails->setObjectName(QStringLiteral("pcDetails"));
    // Makes a bound edit named after its field. The read-only state given here is the starting
    // state: SetWijzigbaar() later sets it anew for bound edits whose field is not calculated.
    const auto regelVeld = [this](QWidget *ouder, const char *veldnaam, bool alleenLezen = true) {
        auto *edit = bind(new QLineEdit(ouder), veldnaam);
        edit->setObjectName(QStringLiteral("ed") + QLatin1String(veldnaam));
        edit->setReadOnly(alleenLezen);
        return edit;
    };

    auto *product = new QWidget(pcDetails);
    auto *productLayout = new QVBoxLayout(product);
    productLayout->addWidget(new QLabel(QStringLiteral("Additionele Artikelnummers (ter inzage, niet wijzigbaar)"), product));
    Dataset *artikelen = DM_ORDERS->cdsItm_Artikelnummers;
    productLayout->addWidget(detailGrid(product, "dbgArtikelnummers", artikelen, new platform::DatasetModel(artikelen, product),
                                        {{"ARTIKELNUMMER", "Artnr."}, {"Typeomschrijving", "Soort Artikelnr"}, {"BRON", "BRON"}}));
    auto *productForm = new QFormLayout;
    auto *producent = new QHBoxLayout;
    producent->addWidget(regelVeld(product, "Producent_bedrijfsomschrijving"), 2);
    producent->addWidget(regelVeld(product, "Producent_EAN"), 1);
    productForm->addRow(QStringLiteral("Producent"), producent);
    auto *label = new QHBoxLayout;
    label->addWidget(new QLabel(QStringLiteral("Waarde"), product));
    label->addWidget(regelVeld(product, "LABEL_WAARDE", false), 1);
    label->addWidget(new QLabel(QStringLiteral("Type"), product));
    auto *cbLabelType = new QComboBox(product);
    cbLabelType->setObjectName(QStringLiteral("cbLABEL_TYPE"));
    VulCodekeuze(cbLabelType, masterdata::DM_VBN ? masterdata::DM_VBN->cdsLabeltype : nullptr);
    label->addWidget(bind(cbLabelType, "LABEL_TYPE"), 1);
    productForm->addRow(QStringLiteral("Label"), label);
    productLayout->addLayout(productForm);
    pcDetails->addTab(product, QStringLiteral("Aanvullende Productinfo"));

    auto *koper = new QWidget(pcDetails);
    auto *koperForm = new QFormLayout(koper);
    auto *eindklant = new QHBoxLayout;
    eindklant->addWidget(regelVeld(koper, "Eindklant_Bedrijfsomschrijving"), 2);
    eindklant->addWidget(regelVeld(koper, "eindklant_EAN"), 1);
    koperForm->addRow(QStringLiteral("Eindklant"), eindklant);
    lbKoperNaam = new QLabel(koper);
    lbKoperNaam->setObjectName(QStringLiteral("lbKoperNaam"));
    koperForm->addRow(QStringLiteral("Naam"), lbKoperNaam);
    lbKoperEAN = new QLabel(koper);
    lbKoperEAN->setObjectName(QStringLiteral("lbKoperEAN"));
    koperForm->addRow(QStringLiteral("EAN"), lbKoperEAN);
    memContact = new QPlainTextEdit(koper);
    memContact->setObjectName(QStringLiteral("memContact"));
    memContact->setReadOnly(true);
    koperForm->addRow(QStringLiteral("Contactgegevens"), memContact);
    pcDetails->addTab(koper, QStringLiteral("Details Kopergegevens"));

    auto *belading = new QWidget(pcDetails);
    auto *beladingForm = new QFormLayout(belading);
    auto *cbInstructie = new QComboBox(belading);
    cbInstructie->setObjectName(QStringLiteral("cbBELADINGSINSTRUCTIES"));
    VulCodekeuze(cbInstructie, masterdata::DM_VBN ? masterdata::DM_VBN->cdsBeladingsinstructies : nullptr);
    beladingForm->addRow(QStringLiteral("Instructie"), bind(cbInstructie, "BELADINGSINSTRUCTIES"));
    auto *maxKarren = new QHBoxLayout;
    maxKarren->addWidget(regelVeld(belading, "MAX_KARREN"));
    maxKarren->addWidget(regelVeld(belading, "MAX_KARREN_EENHEID"));
    beladingForm->addRow(QStringLiteral("Maximaal aantal "), maxKarren);
    beladingForm->addRow(QStringLiteral("Beladingsinfo"), regelVeld(belading, "Beladingsinfo"));
    auto *knop = new QToolButton(belading);
    knop->setDefaultAction(acBelading);
    beladingForm->addRow(QString(), knop);
    pcDetails->addTab(belading, QStringLiteral("Beladingdetails"));

    auto *financieel = new QWidget(pcDetails);
    auto *financieelForm = new QFormLayout(financieel);
    financieelForm->addRow(QStringLiteral("Koers"), regelVeld(financieel, "KOERS", false));
    auto *edVerkoopprijs = bind(new QDoubleSpinBox(financieel), "VERKOOPPRIJS");
    edVerkoopprijs->setObjectName(QStringLiteral("edVERKOOPPRIJS"));
    edVerkoopprijs->setDecimals(3);
    edVerkoopprijs->setRange(0, 999999);
    financieelForm->addRow(QStringLiteral("Verkoopprijs"), edVerkoopprijs);
    lbBetaling = new QLabel(financieel);
    lbBetaling->setObjectName(QStringLiteral("lbBetaling"));
    financieelForm->addRow(QStringLiteral("Betaling"), lbBetaling);
    auto *cbPrijsSpec = new QComboBox(financieel);
    cbPrijsSpec->setObjectName(QStringLiteral("cbPRIJS_SPECIFICATIE"));
    VulCodekeuze(cbPrijsSpec, masterdata::DM_VBN ? masterdata::DM_VBN->cdsPrijsSpecificaties : nullptr);
    financieelForm->addRow(QStringLiteral("Prijsspecificatie:"), bind(cbPrijsSpec, "PRIJS_SPECIFICATIE"));
    pcDetails->addTab(financieel, QStringLiteral("Financiele details"));

    Dataset *referenties = DM_ORDERS->cdsItm_Ordernummers;
    pcDetails->addTab(detailGrid(pcDetails, "dbgReferenties", referenties, new platform::DatasetModel(referenties, pcDetails),
                                 {{"soort", "Referentie"}, {"REFERENTIE", "Waarde"}}),
                      QStringLiteral("Referenties"));

    auto *voorwaarden = new QWidget(pcDetails);
    auto *voorwaardenLayout = new QVBoxLayout(voorwaarden);
    Dataset *vw = DM_ORDERS->cdsItm_Voorwaarden;
    auto *dbgVoorwaarden = detailGrid(voorwaarden, "dbgVoorwaarden", vw, new platform::DatasetModel(vw, voorwaarden),
                                      {{"RESPONSE", "Response"}, {"Omschrijving", "Omschrijving"}, {"TEKST", "Tekst"},
                                       {"KENMERK", "Kenmerk"}, {"KENMERK_WAARDE", "Waarde"}});
    voorwaardenLayout->addWidget(dbgVoorwaarden, 1);
    // The inspection answer of the current condition.
    auto *cbResponse = new QComboBox(voorwaarden);
    cbResponse->setObjectName(QStringLiteral("cbVoorwaardeResponse"));
    cbResponse->addItem(QStringLiteral("onbepaald"), QString());
    cbResponse->addItem(QStringLiteral("Inspectie overeengekomen"), QStringLiteral("D02"));
    cbResponse->addItem(QStringLiteral("Inspectie geannuleerd"), QStringLiteral("D03"));
    cbResponse->addItem(QStringLiteral("Inspectie uitgevoerd"), QStringLiteral("D04"));
    // The conditions are a dataset of their own, so they need a second binder. ItemBewaren() has
    // to flush both. The box is not in m_gebonden either, which is why SetWijzigbaar() looks it up
    // by its object name; renaming it would take it out of the locking.
    m_details = new platform::DataBinder(vw, this);
    m_details->bind(cbResponse, QStringLiteral("RESPONSE"));
    auto *responseForm = new QFormLayout;
    responseForm->addRow(QStringLiteral("Response"), cbResponse);
    voorwaardenLayout->addLayout(responseForm);
    pcDetails->addTab(voorwaarden, QStringLiteral("Voorwaarden"));
    return pcDetails;
}

// Opens the order's lines and stands on the given item, or on the first line when that item does
// not exist, as with item 0. Also used after sending, to read the order again.
void TfrmOrderresponse::OpenOrder(int item)
{
    // Opening and searching move the current row, and each move would load a full line. The
    // handlers stay silent until the row is final, after which regelGekozen() runs once.
    m_bezig = true;
    DM_ORDERS->OpenOrderRegels(m_ordernummer);
    Dataset *lean = DM_ORDERS->cdsOrder_Items_lean;
    if (lean->active() && !lean->locate(QStringLiteral("ITEM"), item))
        lean->first();
    m_bezig = false;
    regelGekozen();
    ToonOrderInfo();
}

// Loads the full line that belongs to the list's current row, then compares and locks it. The
// actions must follow, because the new line may already have been sent while the previous one was
// open. AllesAkkoord() also calls this to read the same line again.
void TfrmOrderresponse::regelGekozen()
{
    Dataset *lean = DM_ORDERS->cdsOrder_Items_lean;
    if (m_bezig || !lean->active() || lean->isEmpty())
        return;
    DM_ORDERS->OpenOrderItem(m_ordernummer, lean->fieldByName(QStringLiteral("ITEM")).asInteger());
    OrderSynchroon();
    ZetActies();
}

// The header passes the logical column number, which is the position in the model's column list
// even after the user has moved columns.
void TfrmOrderresponse::sorteerRegels(int kolom)
{
    // The cast relies on the DatasetModel that bouwRegellijst() attached. A proxy model put in
    // between would break it.
    auto *model = static_cast<platform::DatasetModel *>(dbgLean->model());
    const QString veldnaam = model->columns().value(kolom);
    if (veldnaam.isEmpty())
        return;
    m_bezig = true;
    // ITEM is added as second key so that equal values keep the order of the lines: a click on
    // "Prijs" sorts on "PRIJS;ITEM". A click on the item column gives "ITEM" alone, which avoids
    // naming it twice. Afdrukken() passes this same order on to the print.
    DM_ORDERS->cdsOrder_Items_lean->setIndexFieldNames(veldnaam == QLatin1String("ITEM") ? veldnaam
                                                                                          : veldnaam + QStringLiteral(";ITEM"));
    m_bezig = false;
}

void TfrmOrderresponse::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    pcDetails->setCurrentIndex(0);
    // From here on the data module reports its syncs to this window. The callback captures this,
    // so it has to be taken away again before the window goes: closeEvent(), done() and the
    // destructor each do so.
    DM_ORDERS->SetOnSync([this] { OrderSynchroon(); });
}

void TfrmOrderresponse::closeEvent(QCloseEvent *event)
{
    DM_ORDERS->SetOnSync(nullptr);
    QDialog::closeEvent(event);
}

void TfrmOrderresponse::done(int result)
{
    // QDialog ends through done() whether it is accepted or rejected, so this is the one place
    // that catches edits still open at closing. It runs through the guard, so a failing post is
    // reported and does not escape as an exception from the closing.
    voerUit([this] { ItemBewaren(); });
    const QString ini = kolomLayoutBestand();
    if (!ini.isEmpty()) {
        QSettings instellingen(ini, QSettings::IniFormat);
        // Saved under the key that bouwRegellijst() reads, so moved and resized columns return the
        // next time.
        instellingen.setValue(QStringLiteral("dbgLean_01/Kolommen"), dbgLean->horizontalHeader()->saveState());
    }
    DM_ORDERS->SetOnSync(nullptr);
    QDialog::done(result);
}

void TfrmOrderresponse::OrderSynchroon()
{
    // CheckVerschillen() itself starts a sync. Without this test, a report of that sync would lead
    // back here and start another one.
    if (m_bezig)
        return;
    CheckVerschillen();
    ToonBijzonderheden();
}

// Tells whether the response of the current line was sent. Without an open line the answer is
// false, so callers that need a line must test for one separately, as ZetActies() does.
bool TfrmOrderresponse::regelVerstuurd() const
{
    Dataset *regel = DM_ORDERS->cdsOrders_Items;
    return regel->active() && !regel->isEmpty() && StatusVergrendeld(veld(regel, "RESPONSE_VERSTUURD"));
}

// Fills what belongs to the whole order: buyer, grower and transhipment place. It needs running
// once per opened order, while ToonBijzonderheden() also runs for each line.
void TfrmOrderresponse::ToonOrderInfo()
{
    int volgnummer = -1;
    const QString koper = DM_ORDERS->Get_NAD(QStringLiteral("BY"), volgnummer);
    lbKoperEAN->setText(koper);
    lbKoperNaam->setText(masterdata::DM_VBN ? masterdata::DM_VBN->GetBedrijfsnaamVolledig(koper) : QString());
    memContact->setPlainText(DM_ORDERS->Get_KoperContacten());
    lbKweker->setText(QStringLiteral("Kweker:") + DM_ORDERS->Get_PartijInfo(QStringLiteral("SE")));
    // Get_NAD() changes this number, and a value that is no longer negative is taken below as a
    // party that was found. It must be reset, or a value left by the buyer's search could make a
    // missing transhipment place look present.
    volgnummer = -1;
    const QString overslag = DM_ORDERS->Get_NAD(QStringLiteral("HC"), volgnummer);
    edOverslagCode->setText(overslag);
    if (volgnummer < 0) {
        lbOverslag->clear();
    } else {
        const QString naam = masterdata::DM_VBN ? masterdata::DM_VBN->GetBedrijfsnaamVolledig(overslag) : QString();
        // A place that was found but has no known name gets its own text. The label is thus empty
        // only when the order has no transhipment place, a difference that ToonBijzonderheden()
        // relies on.
        lbOverslag->setText(naam.isEmpty() ? QStringLiteral("EAN-nummer Onbekend") : QStringLiteral("Bedrijf: ") + naam);
    }
    // Comes last because it reads the text of lbOverslag, which has just been set.
    ToonBijzonderheden();
}

void TfrmOrderresponse::ToonBijzonderheden()
{
    QStringList regels;
    Dataset *voorwaarden = DM_ORDERS->cdsItm_Voorwaarden;
    if (voorwaarden->active()) {
        // The loop moves the current condition, to which the response box is bound. The bookmark
        // brings it back, so the user's place in the list is not lost when the line is compared
        // again.
        const platform::Bookmark plek = voorwaarden->bookmark();
        const platform::Field *omschrijving = voorwaarden->findField(QStringLiteral("Kenmerkomschrijving"));
        // The three values go into one arg() call, which fills the places in a single pass. With
        // separate calls a text that itself contains "%2" would be taken for a place to fill.
        for (voorwaarden->first(); !voorwaarden->eof(); voorwaarden->next())
            regels << QStringLiteral("VOORWAARDE:%1:%2;%3")
                          .arg(omschrijving ? omschrijving->asString() : veld(voorwaarden, "KENMERK"),
                               veld(voorwaarden, "KENMERK_WAARDE"), veld(voorwaarden, "TEKST"));
        if (voorwaarden->bookmarkValid(plek))
            voorwaarden->gotoBookmark(plek);
    }
    const QString ordernummer = DM_ORDERS->Get_Referentie(QStringLiteral("ON"));
    // A missing order number is shown as a warning in red. The style is set in both cases, since
    // the label is reused and would otherwise stay red on a later refresh.
    lbOrdernummer->setText(ordernummer.isEmpty() ? QStringLiteral("LET OP! ORDERNUMMER ONTBREEKT!") : ordernummer);
    lbOrdernummer->setStyleSheet(ordernummer.isEmpty() ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: black;"));
    if (!lbOverslag->text().isEmpty())
        regels << QStringLiteral("Overslaglocatie:") + lbOverslag->text();
    const QString agent = DM_ORDERS->Get_PartijInfo(QStringLiteral("SR"));
    if (!agent.isEmpty())
        regels << QStringLiteral("Agent:%1 ").arg(agent);
    const QString inspectie = DM_ORDERS->Get_PartijInfo(QStringLiteral("FO"));
    if (!inspectie.isEmpty())
        regels << QStringLiteral("Inspectie:%1").arg(inspectie);
    memOrderinfo->setPlainText(regels.join(QLatin1Char('\n')));

    Dataset *regel = DM_ORDERS->cdsOrders_Items;
    const bool heeftRegel = regel->active() && !regel->isEmpty();
    lbBestelling->setText(QStringLiteral("BESTELLING ") + (heeftRegel ? veld(regel, "ITEM") : QString()));
    const QString betaling = heeftRegel ? veld(regel, "BETALING") : QString();
    // Without the VBN module the bare code is shown, and without a payment code the label is
    // empty.
    lbBetaling->setText(masterdata::DM_VBN && !betaling.isEmpty() ? masterdata::DM_VBN->GetDataelementOmschrijving(4279, betaling, true)
                                                                  : betaling);
}

void TfrmOrderresponse::kleur(QWidget *control, bool anders, const QString &hint)
{
    QPalette palet = control->palette();
    // The normal colours come from the application and not from the control, whose own palette may
    // still hold yellow or red from an earlier check. Calling this with anders false therefore
    // also removes the red of MarkeerOntbrekend().
    const QPalette standaard = QApplication::palette(control);
    // Both roles are set because text fields paint their background with Base, while combo boxes
    // may use Button, depending on the style.
    for (const QPalette::ColorRole rol : {QPalette::Base, QPalette::Button})
        palet.setColor(rol, anders ? geel : standaard.color(rol));
    control->setPalette(palet);
    control->setAutoFillBackground(anders);
    control->setToolTip(hint);
}

// Compares the open line with the line as received, colours each bound control that differs and
// lists the removed features. Returns the number of coloured controls plus removed features, or 0
// when there is nothing to compare. Running it again is harmless, as each compared control is also
// set back when its value equals the received one.
int TfrmOrderresponse::CheckVerschillen()
{
    Dataset *regel = DM_ORDERS->cdsOrders_Items;
    Dataset *ontvangen = DM_ORDERS->_cdsOrders_Items;
    if (!ontvangen->active() || !regel->active() || regel->isEmpty())
        return 0;
    // The received copy is read below through its current record, so both sides are synchronised
    // first. The flag keeps a report of this sync from starting the check anew.
    m_bezig = true;
    DM_ORDERS->Sync_Orderitems(false);
    m_bezig = false;
    int aantal = 0;
    // Checks that the received order has this item at all. If it does not, the copy's current
    // record belongs to some other line, so the fields are not compared and only removed features
    // can count.
    const bool gevonden = ontvangen->lookup(QStringLiteral("ITEM"), regel->fieldByName(QStringLiteral("ITEM")).value(),
                                            QStringLiteral("ITEM"))
                              .isValid();
    for (const Gebonden &g : m_gebonden) {
        const platform::Field &huidig = regel->fieldByName(g.veld);
        const platform::Field *origineel = ontvangen->findField(g.veld);
        if (!origineel || !gevonden)
            continue;
        if (ZelfdeWaarde(huidig.value(), origineel->value())) {
            kleur(g.control, false, huidig.displayLabel() + QStringLiteral(" ongewijzigd"));
        } else {
            kleur(g.control, true, QStringLiteral("Orginele waarde ") + huidig.displayLabel() + QStringLiteral(": ")
                                       + origineel->displayText());
            ++aantal;
        }
    }
    // Both feature lists must be open; otherwise the removed features count as none.
    const QList<VerwijderdKenmerk> verwijderd = DM_ORDERS->_cdsItm_Kenmerken->active() && DM_ORDERS->cdsItm_Kenmerken->active()
        ? VerwijderdeKenmerken(*DM_ORDERS->cdsItm_Kenmerken, *DM_ORDERS->_cdsItm_Kenmerken)
        : QList<VerwijderdKenmerk>();
    // One row more than there are features, for the heading: two removed features give three rows,
    // filled at 1 and 2. Setting the count also drops rows left over from a previous line.
    sgVerwijderd->setRowCount(1 + int(verwijderd.size()));
    for (int i = 0; i < verwijderd.size(); ++i) {
        const VerwijderdKenmerk &k = verwijderd.at(i);
        const QString omschrijving = masterdata::DM_VBN ? masterdata::DM_VBN->GetKenmerktypeOmschrijving(k.kenmerk) : k.kenmerk;
        const QString waarde = masterdata::DM_VBN ? masterdata::DM_VBN->GetKenmerkwaardeOmschrijving(k.kenmerk, k.waarde) : QString();
        sgVerwijderd->setItem(i + 1, 0, new QTableWidgetItem(omschrijving));
        // Shows the description with the code behind it. Without the VBN module the description is
        // empty and just the code in brackets remains.
        sgVerwijderd->setItem(i + 1, 1, new QTableWidgetItem(QStringLiteral("%1 (%2)").arg(waarde, k.waarde)));
    }
    pnlVerwijderd->setVisible(!verwijderd.isEmpty());
    // KenmerkenModel works out its colours while painting, so the grid has to be painted again to
    // show the outcome of a changed comparison.
    dbgKenmerken->viewport()->update();
    // Two changed fields and one removed feature give 3.
    return aantal + int(verwijderd.size());
}

void TfrmOrderresponse::MarkeerOntbrekend()
{
    Dataset *regel = DM_ORDERS->cdsOrders_Items;
    if (!regel->active() || regel->isEmpty())
        return;
    // Only puts red on and does not take it off. A control that is filled in keeps the colour it
    // has, such as yellow for a changed value. Going back to the normal colour is the work of
    // kleur(), called by CheckVerschillen().
    const auto rood = [](QWidget *control, bool aan) {
        if (!aan)
            return;
        QPalette palet = control->palette();
        palet.setColor(QPalette::Base, Qt::red);
        palet.setColor(QPalette::Button, Qt::red);
        control->setPalette(palet);
    };
    const bool geenFust = veld(regel, "FUSTCODE").isEmpty();
    rood(cbFustcode, geenFust);
    rood(cbFustBeschrijving, geenFust);
    // The value 999 is marked in the same way as an empty packaging code.
    rood(cbTransportmiddel, regel->fieldByName(QStringLiteral("TRANSPORTMIDDEL")).asInteger() == 999);
}

void TfrmOrderresponse::SetWijzigbaar(bool aan)
{
    // A window opened read-only stays so whatever the caller asks. ZetActies() uses the resulting
    // flag for the feature actions, not its own argument.
    m_wijzigbaar = aan && !m_alleenLezen;
    for (const Gebonden &g : m_gebonden) {
        // Text fields, dates and spin boxes become read-only and not disabled, so their contents
        // can still be selected and copied. A combo box has no such state and is disabled as a
        // whole. QDateEdit falls under QAbstractSpinBox.
        if (auto *edit = qobject_cast<QLineEdit *>(g.control)) {
            // A calculated field cannot be written to, so its edit keeps the read-only state it
            // was made with, even on a line that is open for changes.
            if (!DM_ORDERS->cdsOrders_Items->fieldByName(g.veld).isCalculated())
                edit->setReadOnly(!m_wijzigbaar);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(g.control)) {
            memo->setReadOnly(!m_wijzigbaar);
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(g.control)) {
            spin->setReadOnly(!m_wijzigbaar);
        } else {
            g.control->setEnabled(m_wijzigbaar);
        }
    }
    for (QTableView *grid : findChildren<QTableView *>())
        if (grid != dbgLean)
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This box belongs to the second binder and is missing from m_gebonden, so it is locked
    // separately.
    if (QWidget *response = findChild<QWidget *>(QStringLiteral("cbVoorwaardeResponse")))
        response->setEnabled(m_wijzigbaar);
}

// Derives the state of the window from the current line. It is called after each action, each
// change of line and each change of feature, so it must not change any data.
void TfrmOrderresponse::ZetActies()
{
    Dataset *regel = DM_ORDERS->cdsOrders_Items;
    const bool heeftRegel = regel->active() && !regel->isEmpty();
    const bool verstuurd = regelVerstuurd();
    const int status = heeftRegel ? regel->fieldByName(QStringLiteral("RESP_STATUS")).asInteger() : 0;
    const bool antwoorden = heeftRegel && !verstuurd && !m_alleenLezen;
    const bool heeftKenmerken = DM_ORDERS->cdsItm_Kenmerken->active() && !DM_ORDERS->cdsItm_Kenmerken->isEmpty();
    // Must come before the feature actions below, which read the m_wijzigbaar set here.
    SetWijzigbaar(!verstuurd);

    acAkkoord->setEnabled(antwoorden);
    acAllesAkkoord->setEnabled(antwoorden);
    acAkkoordNaOverleg->setEnabled(antwoorden);
    acTegenvoorstel->setEnabled(antwoorden);
    acAfwijzen->setEnabled(antwoorden);
    // Storing changes to a line is open for a counterproposal or an agreement after consultation,
    // and closed once the response was sent. ItemBewaren() uses this enabled state as its own
    // test, so a change of this rule also changes what is stored at closing, printing and sending.
    acItemBewearen->setEnabled((status == RespTegenvoorstel || status == RespAkkoordNaOverleg) && !m_alleenLezen && !verstuurd);
    acKenmerkWijzigen->setEnabled(heeftKenmerken && m_wijzigbaar);
    acKenmerkToevoegen->setEnabled(heeftRegel && m_wijzigbaar);
    acKenmerkVerwijderen->setEnabled(heeftKenmerken && m_wijzigbaar);
    // In a read-only window these actions are hidden and not just greyed out, since no line in it
    // can make them usable.
    for (QAction *a : {acAkkoord, acAkkoordNaOverleg, acTegenvoorstel, acAfwijzen, acCheckVerschillen, acItemBewearen,
                       acKenmerkWijzigen, acKenmerkToevoegen, acKenmerkVerwijderen, acVerzenden})
        a->setVisible(!m_alleenLezen);
}

void TfrmOrderresponse::SetResponseStatus(int status)
{
    Dataset *regel = DM_ORDERS->cdsOrders_Items;
    // The same conditions as for the answer buttons, tested again because Belading() calls this
    // without going through those actions.
    if (m_alleenLezen || !regel->active() || regel->isEmpty() || regelVerstuurd())
        return;
    // Text typed in a control may not have reached the record yet. Fetching it first makes it part
    // of the same post as the status.
    m_regel->updateRecord();
    if (!regel->editing())
        regel->edit();
    regel->fieldByName(QStringLiteral("RESP_STATUS")).setValue(status);
    regel->post();
    // The list has its own copy of the status and is read again so that the "Respons" column takes
    // the new colour. The flag is needed because the refresh may report a change of row, which
    // would open the line anew in the middle of this method.
    m_bezig = true;
    DM_ORDERS->cdsOrder_Items_lean->refresh();
    m_bezig = false;
    // Read again only when no changes are waiting in the dataset, since a refresh would drop them.
    if (regel->changeCount() == 0)
        regel->refresh();
}

void TfrmOrderresponse::ItemBewaren()
{
    // The action's enabled state, last set by ZetActies(), decides whether anything is stored.
    // Callers such as Afdrukken() and Verzenden() can therefore call this without conditions; on a
    // line with plain agreement or a sent response it does nothing.
    if (!acItemBewearen->isEnabled())
        return;
    // Both binders hand over what was typed before the loop looks at editing(). The other way
    // round, a dataset could be passed over while its control still held new text.
    m_regel->updateRecord();
    m_details->updateRecord();
    for (Dataset *ds : {DM_ORDERS->cdsOrders_Items, DM_ORDERS->cdsItm_Kenmerken, DM_ORDERS->cdsItm_Voorwaarden,
                        DM_ORDERS->cdsItm_Artikelnummers, DM_ORDERS->cdsItm_Ordernummers}) {
        if (!ds->editing())
            continue;
        ds->post();
        if (ds->changeCount() == 0)
            ds->refresh();
    }
}

void TfrmOrderresponse::AllesAkkoord()
{
    if (!platform::dialogs().confirm(QStringLiteral("Álle (openstaande) regels akkoord geven ? ")))
        return;
    DM_ORDERS->AllesAkkoord(m_ordernummer);
    m_bezig = true;
    // The answers were given in the data module, past the datasets shown here. The list is read
    // again first, quietly, and regelGekozen() then loads the current line with its new status and
    // locks.
    DM_ORDERS->cdsOrder_Items_lean->refresh();
    m_bezig = false;
    regelGekozen();
    platform::dialogs().showMessage(QStringLiteral("Alle regels die nog niet geantwoord waren zijn nu 'akkoord' "));
}

void TfrmOrderresponse::Belading()
{
    Dataset *regel = DM_ORDERS->cdsOrders_Items;
    if (!regel->active() || regel->isEmpty())
        return;
    // A locked line can still be opened to view its loading details. The same value is tested
    // after the dialog, so that even OK leaves the status alone.
    const bool vergrendeld = regelVerstuurd() || m_alleenLezen;
    TfrmDlgOrder_EditBelading dlg(this, regel);
    dlg.setAlleenLezen(vergrendeld);
    const int status = regel->fieldByName(QStringLiteral("RESP_STATUS")).asInteger();
    if (status == RespTegenvoorstel)
        dlg.rbTegenvoorstel->setChecked(true);
    if (dlg.exec() != QDialog::Accepted || vergrendeld)
        return;
    // The status is changed only when the choice differs from the one before the dialog. A line
    // already on counterproposal, left on that choice, is not posted again; choosing consultation
    // for it does store RespAkkoordNaOverleg.
    if (dlg.rbOverleg->isChecked() && status != RespAkkoordNaOverleg)
        SetResponseStatus(RespAkkoordNaOverleg);
    else if (dlg.rbTegenvoorstel->isChecked() && status != RespTegenvoorstel)
        SetResponseStatus(RespTegenvoorstel);
    CheckVerschillen();
}

// Works on the feature that is current on entry. KenmerkWijzigen() takes the one the user stands
// on; KenmerkToevoegen() appends one first, which is then in insert state here.
void TfrmOrderresponse::kenmerkDialoog()
{
    Dataset *kenmerken = DM_ORDERS->cdsItm_Kenmerken;
    TfrmEditSorteerkoden dlg(this, kenmerken);
    // OK stores the feature at once; "Annuleren" has put it back as it was.
    if (dlg.exec() == QDialog::Accepted && kenmerken->editing())
        kenmerken->post();
    CheckVerschillen();
}

void TfrmOrderresponse::KenmerkToevoegen()
{
    Dataset *regel = DM_ORDERS->cdsOrders_Items;
    Dataset *kenmerken = DM_ORDERS->cdsItm_Kenmerken;
    kenmerken->append();
    // The new feature gets the key of the open line before the dialog shows, as the dialog
    // receives just the feature dataset and knows no line. The calling action is enabled only with
    // a line open, so the values exist.
    kenmerken->fieldByName(QStringLiteral("ORDERNUMMER")).setValue(regel->fieldByName(QStringLiteral("ORDERNUMMER")).value());
    kenmerken->fieldByName(QStringLiteral("ITEM")).setValue(regel->fieldByName(QStringLiteral("ITEM")).value());
    kenmerkDialoog();
}

void TfrmOrderresponse::KenmerkWijzigen()
{
    if (!DM_ORDERS->cdsItm_Kenmerken->isEmpty())
        kenmerkDialoog();
}

void TfrmOrderresponse::KenmerkVerwijderen()
{
    Dataset *kenmerken = DM_ORDERS->cdsItm_Kenmerken;
    if (kenmerken->isEmpty())
        return;
    // Copied before the delete, because the question, the statement and its key all need them
    // while the row still exists.
    const QString kenmerk = veld(kenmerken, "KENMERK");
    const QString waarde = veld(kenmerken, "WAARDE");
    const QString omschrijving = masterdata::DM_VBN ? masterdata::DM_VBN->GetKenmerktypeOmschrijving(kenmerk) : kenmerk;
    const QString waardeOmschrijving = masterdata::DM_VBN ? masterdata::DM_VBN->GetKenmerkwaardeOmschrijving(kenmerk, waarde) : waarde;
    if (!platform::dialogs().confirm(QStringLiteral("Sorteerkenemerk verwijderen?\r%1=%2").arg(omschrijving, waardeOmschrijving)))
        return;
    // A delete that fails throws with the database's reason, which the action guard shows.
    platform::voerUit(QStringLiteral("delete from ORDERITEM_KENMERKEN where ORDERNUMMER = ? and ITEM = ? and KENMERK = ?"),
                      {kenmerken->fieldByName(QStringLiteral("ORDERNUMMER")).value(),
                       kenmerken->fieldByName(QStringLiteral("ITEM")).value(), kenmerk});
    // The delete went straight to the database, so the dataset still holds the row until it is
    // loaded again. If the delete throws, these steps are skipped and the feature stays on screen.
    // The final check then lists the removed feature under "Verwijderde Sorteerkoden" if it was
    // part of the received line.
    DM_ORDERS->KenmerkenHerladen();
    m_bezig = true;
    DM_ORDERS->Sync_Orderitems(true);
    m_bezig = false;
    CheckVerschillen();
}

void TfrmOrderresponse::Afdrukken(int tag)
{
    // The pages are made from the order number and not from the datasets on screen, so open edits
    // are stored first.
    ItemBewaren();
    ToonOrderInfo();
    // The list's sort order goes along, so the print has the lines in the order the user sees, for
    // instance by "PRIJS;ITEM".
    const QList<platform::Report> paginas =
        OrderPaginas(m_ordernummer, tag, DM_ORDERS->cdsOrder_Items_lean->indexFieldNames());
    if (paginas.isEmpty()) {
        platform::dialogs().showMessage(QStringLiteral("Er zijn geen regels om af te drukken"));
        return;
    }
    platform::reportVensters().Voorbeeld(paginas);
}

void TfrmOrderresponse::Verzenden()
{
    // The response is built from the order number alone, so changes still open in the controls
    // have to be stored before.
    ItemBewaren();
    const Dataset *lean = DM_ORDERS->cdsOrder_Items_lean;
    // The current item is remembered now, because reading everything again after the sending moves
    // the list. With an empty list it is 0 and OpenOrder() falls back to the first line.
    const int item = lean->active() && !lean->isEmpty() ? lean->fieldByName(QStringLiteral("ITEM")).asInteger() : 0;
    // The mail settings are fetched for each sending and not kept in the window.
    const TDM_OrderRespons::Verzending v = DM_OrderRespons->Verzenden(m_ordernummer, core::MailInstellingenUitAlginst());
    using R = TDM_OrderRespons::Verzendresultaat;
    switch (v.resultaat) {
    case R::NietsTeVersturen:
    case R::NietVerzonden:
        platform::dialogs().showMessage(v.melding);
        break;
    case R::Geweigerd:
        platform::dialogs().warning(v.melding);
        break;
    case R::NietGeschreven: // the writer has told why
        break;
    case R::Verzonden:
        // The overview follows; this window stays on its own order.
        DM_ORDERS->OpenOrderEnRegelInfo(0, 0);
        // The call above works on the shared module with other arguments, so the order number is
        // put back before this window reads its own order again.
        DM_ORDERS->SetOrdernummer(m_ordernummer);
        // Reading the order again brings in the sent mark. ZetActies(), which voerUit() runs after
        // this method, then judges the line by that mark.
        OpenOrder(item);
        platform::dialogs().showMessage(v.melding);
        SetWijzigbaar(false);
        setWindowTitle(QStringLiteral("Order Response - Responsebericht reeds verstuurd. Wijzigen is niet meer mogelijk."));
        break;
    }
}

// Opens the window for one order and returns when it is closed. The sender of the order decides
// the mode: when IsAanbodsbank() recognises it, the order can be viewed but not answered.
void OpenOrderresponse(QWidget *parent, int ordernummer, int item)
{
    // The order number is an int, so it can stand in the statement without quotes.
    const QString afzender = core::DM->Get_StrValue(
        QStringLiteral("select GLN_COMPANYCODE_SENDER from ORDERS where NUMMER = %1").arg(ordernummer));
    TfrmOrderresponse venster(parent, ordernummer, item, IsAanbodsbank(afzender));
    venster.exec();
}

} // namespace orders
