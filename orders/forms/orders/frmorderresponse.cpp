/*
 * Lets the user answer an order line by line: the list chooses a line, the bound fields show it,
 * and the actions set its answer, change its loading and features, print or send. Choosing a line
 * makes m_orders signal regelGekozen, which opens the line, checks it for differences and resets
 * the actions. User actions go through voerUit, which guards them and then calls ZetActies.
 * m_bezig is raised around calls that move or refresh the datasets, so that the signals they cause
 * do not re-enter the handlers.
 */
#include "orders/forms/orders/frmorderresponse.h"

#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/mail/mailinstellingen.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "orders/forms/orders/frmdlgorder_editbelading.h"
#include "orders/forms/orders/frmeditsorteerkoden.h"
#include "orders/orders/orderafdruk.h"
#include "orders/orders/orderresponsacties.h"
#include "orders/orders/orderresponsverschillen.h"
#include "orders/orders/ordertekst.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/actions/dialogs.h"
#include "platform/reports/reportuitvoer.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace orders {

namespace {

const QColor geel(Qt::yellow);

// Gives an empty string when the program folder is not known; loading and saving the column layout
// are then skipped. The name is appended without a separator, so the folder has to end in one:
// "C:/Prog/" gives "C:/Prog/Orders.ini".
QString kolomLayoutBestand()
{
    return core::ProgrammaMap.isEmpty() ? QString() : core::ProgrammaMap + QStringLiteral("Orders.ini");
}

} // namespace

TfrmOrderresponse::TfrmOrderresponse(QWidget *parent, const OrderresponsContext &context, int ordernummer, int item,
                                     bool alleenLezen)
    : QDialog(parent)
    , m_dm(context.dm)
    , m_vbn(context.vbn)
    , m_orders(context.orders)
    , m_respons(context.respons)
    , m_dialogs(context.dialogs)
    , m_ordernummer(ordernummer)
    , m_alleenLezen(alleenLezen)
    , m_binding(new platform::DataBinder(context.orders.ResponsModel(TDM_ORDERS::Responslijst::Regel, {}, this), this))
{
    setObjectName(QStringLiteral("frmOrderresponse"));
    setWindowTitle(QStringLiteral("Order Response"));
    setMinimumSize(1000, 650);
    m_orders.SetOrdernummer(ordernummer);
    // The grids take their columns from the open datasets.
    m_orders.OrderDetailsLaden();
    m_orders.OpenOrderRegels(ordernummer);
    // The actions come before the screen, because the toolbar and panels are built from their
    // pointers. OpenOrder comes after both, since it fills the controls and sets the actions.
    maakActies();
    bouwScherm();
    OpenOrder(item);
    if (m_orders.HuidigeRegelVerstuurd())
        setWindowTitle(QStringLiteral("Order Response - Responsebericht reeds verstuurt. Wijzigen is niet meer mogelijk."));
    m_c.lbBestellingen->setText(QStringLiteral("BESTELLINGEN (%1)").arg(m_orders.AantalLijstregels()));
    CheckVerschillen();
    ZetActies();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmOrderresponse::~TfrmOrderresponse() = default;

void TfrmOrderresponse::maakActies()
{
    // Makes an action and, when a slot is given, runs that slot through voerUit. An action made
    // with a null slot does nothing yet; those are connected separately below.
    const auto actie = [this](const char *naam, const char *tekst, const char *hint, void (TfrmOrderresponse::*slot)()) {
        auto *a = new QAction(QString::fromUtf8(tekst), this);
        a->setObjectName(QLatin1String(naam));
        if (*hint)
            a->setToolTip(QString::fromUtf8(hint));
        if (slot)
            connect(a, &QAction::triggered, this, [this, a, slot] {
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
    // Agreeing, directly or after consultation, also marks missing packaging and transport in red;
    // a counter-proposal does not.
    antwoord(acAkkoord, RespAkkoord, true);
    antwoord(acAkkoordNaOverleg, RespAkkoordNaOverleg, true);
    antwoord(acTegenvoorstel, RespTegenvoorstel, false);
    // The status is set first and does not wait for a reason. The remarks then get the focus with
    // their text selected, so typing replaces what was there.
    connect(acAfwijzen, &QAction::triggered, this, [this] {
        if (!acAfwijzen->isEnabled())
            return;
        voerUit([this] {
            SetResponseStatus(RespGeannuleerd);
            m_dialogs.showMessage(QStringLiteral("Vergeet niet de reden van annulereing op te geven"));
            m_c.memOpmerkingen->setFocus();
            m_c.memOpmerkingen->selectAll();
        });
    });
    connect(acCheckVerschillen, &QAction::triggered, this, [this] {
        voerUit([this] {
            // The marking has to follow the check: CheckVerschillen recolours the fields it
            // compares and would wipe out the red.
            m_dialogs.showMessage(VerschillenMelding(CheckVerschillen()));
            MarkeerOntbrekend();
        });
    });
    for (const OrderAfdrukSoort &soort : OrderAfdrukSoorten()) {
        auto *a = new QAction(QString::fromUtf8(soort.menutekst), this);
        a->setObjectName(QStringLiteral("acAfdrukken%1").arg(soort.tag));
        // The tag is copied into the lambda, because the loop variable is gone by the time the
        // action is triggered.
        connect(a, &QAction::triggered, this, [this, tag = soort.tag] { voerUit([this, tag] { Afdrukken(tag); }); });
        afdrukActies << a;
    }
}

// The guard deals with a failure or a silent abort itself and returns, so the actions are set
// again after a failed action too. The method done relies on this: it carries on after a refused
// save and then looks for open edits.
void TfrmOrderresponse::voerUit(const std::function<void()> &actie)
{
    platform::voerBewaaktUit(actie);
    ZetActies();
}

void TfrmOrderresponse::bouwScherm()
{
    OrderresponsActies acties;
    // acItemBewearen is not handed to the toolbar, yet it matters: ItemBewaren uses its enabled
    // state to decide whether there is anything to save.
    acties.balk = {acAkkoord, acAllesAkkoord, acAkkoordNaOverleg, acTegenvoorstel, acAfwijzen, acCheckVerschillen, acVerzenden};
    acties.afdrukken = afdrukActies;
    acties.sluiten = acSLuiten;
    acties.belading = acBelading;
    acties.kenmerkWijzigen = acKenmerkWijzigen;
    acties.kenmerkToevoegen = acKenmerkToevoegen;
    acties.kenmerkVerwijderen = acKenmerkVerwijderen;
    // The builders put the controls they make in m_c and register the bound ones in m_binding. The
    // connections further down need the first; colouring and locking the fields later walk through
    // the second.
    QToolBar *balk = BouwActiebalk(this, acties, m_c);

    auto *rechts = new QWidget(this);
    auto *rechtsLayout = new QVBoxLayout(rechts);
    rechtsLayout->setContentsMargins(0, 0, 0, 0);
    auto *boven = new QHBoxLayout;
    boven->addWidget(BouwOrdergegevens(rechts, m_vbn, m_binding, m_c), 3);
    boven->addWidget(BouwBijzonderheden(rechts, m_c), 2);
    rechtsLayout->addLayout(boven);
    auto *midden = new QHBoxLayout;
    midden->addWidget(BouwBelading(rechts, m_vbn, m_binding, m_c), 1);
    midden->addWidget(BouwProduct(rechts, m_orders, m_binding), 1);
    rechtsLayout->addLayout(midden);
    rechtsLayout->addWidget(BouwSorteercoden(rechts, m_orders, acties, m_c));
    rechtsLayout->addWidget(BouwDetails(rechts, m_vbn, m_orders, m_binding, acties, m_c), 1);

    // On a low screen the line's fields scroll instead of being squeezed.
    auto *rol = new QScrollArea(this);
    rol->setObjectName(QStringLiteral("sbRegelgegevens"));
    rol->setWidgetResizable(true);
    rol->setFrameShape(QFrame::NoFrame);
    rol->setWidget(rechts);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(BouwRegellijst(splitter, m_orders, m_c, [this](const std::function<void()> &a) { voerUit(a); }));
    splitter->addWidget(rol);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(balk);
    layout->addWidget(splitter, 1);

    // What the controls do.
    connect(m_c.dbgLean->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmOrderresponse::sorteerRegels);
    // Restored after the list has its columns. On a first run there is no stored value, and
    // restoreState leaves the header as it is when given an empty array. The key must stay equal
    // to the one written in done.
    const QString ini = kolomLayoutBestand();
    if (!ini.isEmpty()) {
        const QSettings instellingen(ini, QSettings::IniFormat);
        m_c.dbgLean->horizontalHeader()->restoreState(instellingen.value(QStringLiteral("dbgLean_01/Kolommen")).toByteArray());
    }
    // From here on each move in the list can open a line, which is why OpenOrder, run later by the
    // constructor, raises m_bezig first.
    connect(&m_orders, &TDM_ORDERS::LijstregelGekozen, this, &TfrmOrderresponse::regelGekozen);
    if (auto *transport = qobject_cast<QComboBox *>(m_c.cbTransportmiddel))
        connect(transport, &QComboBox::activated, this, &TfrmOrderresponse::MarkeerOntbrekend);
    connect(&m_orders, &TDM_ORDERS::KenmerkGekozen, this, &TfrmOrderresponse::ZetActies);
    connect(m_binding.binder(), &platform::DataBinder::errorOccurred, this,
            [this](const QString &melding) { m_dialogs.warning(melding); });
    // Connected after the binder, which has put the picked date in the line by now.
    connect(m_c.deLeverdatum, &QDateEdit::dateChanged, this, [this] {
        // A delivery date is kept as soon as it is picked, whatever the line's
        // answer: the response needs one, and another date is no amendment of the order.
        if (m_wijzigbaar && m_orders.HuidigeLeverdatumGewijzigd())
            voerUit([this] { m_orders.HuidigeRegelBewaren(); });
    });
}


// Opens the list and goes to the given line with m_bezig raised, so that passing over other lines
// does not open them. The chosen line is then opened once by the explicit call to regelGekozen.
// The flag is a plain bool and no counter: a nested method that lowers it ends the outer
// protection too.
void TfrmOrderresponse::OpenOrder(int item)
{
    m_bezig = true;
    m_orders.OpenOrderRegels(m_ordernummer);
    m_orders.KiesLijstregel(item);
    m_bezig = false;
    regelGekozen();
    ToonOrderInfo();
}

void TfrmOrderresponse::regelGekozen()
{
    if (m_bezig)
        return;
    // Without a current line, as in an empty list, nothing is opened and the fields are left
    // alone.
    const std::optional<int> item = m_orders.HuidigLijstItem();
    if (!item)
        return;
    m_orders.OpenOrderItem(m_ordernummer, *item);
    // Called directly because the synchronisation signal is connected only from showEvent on,
    // while the constructor already opens a line.
    OrderSynchroon();
    ZetActies();
}

// The header gives the logical column, so a column the user has dragged elsewhere still leads to
// its own field. An index outside the columns gives an empty name and is ignored. The flag keeps
// the sorting from opening lines.
void TfrmOrderresponse::sorteerRegels(int kolom)
{
    auto *model = static_cast<platform::DatasetModel *>(m_c.dbgLean->model());
    const QString veldnaam = model->columns().value(kolom);
    if (veldnaam.isEmpty())
        return;
    m_bezig = true;
    m_orders.SorteerLijst(veldnaam);
    m_bezig = false;
}

// A dialog can be shown more than once. The test on the connection prevents a second one, which
// would run OrderSynchroon twice for each signal; clearing the handle on closing lets the next
// show connect again.
void TfrmOrderresponse::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_c.pcDetails->setCurrentIndex(0);
    if (!m_synchroon)
        m_synchroon = connect(&m_orders, &TDM_ORDERS::RegelGesynchroniseerd, this, &TfrmOrderresponse::OrderSynchroon);
}

void TfrmOrderresponse::closeEvent(QCloseEvent *event)
{
    disconnect(m_synchroon);
    m_synchroon = {};
    QDialog::closeEvent(event);
}

// Both accept and reject end here, so leaving with Escape also tries to save first. Only an
// explicit yes discards edits that are still open; any other answer returns before QDialog::done
// and the window stays.
void TfrmOrderresponse::done(int result)
{
    // Input whose save was refused keeps the window open, unless the grower
    // lets it go.
    voerUit([this] { ItemBewaren(); });
    if (m_orders.RegelBewerkingenOpenstaand()) {
        if (m_dialogs.ask(QStringLiteral("De wijzigingen zijn niet opgeslagen. Venster toch sluiten? De wijzigingen gaan dan "
                                         "verloren."),
                          platform::Buttons::YesNo)
            != platform::Answer::Yes)
            return;
        voerUit([this] { m_orders.RegelBewerkingenAnnuleren(); });
    }
    // The column layout is written only when the window really closes, past the question above.
    const QString ini = kolomLayoutBestand();
    if (!ini.isEmpty()) {
        QSettings instellingen(ini, QSettings::IniFormat);
        instellingen.setValue(QStringLiteral("dbgLean_01/Kolommen"), m_c.dbgLean->horizontalHeader()->saveState());
    }
    disconnect(m_synchroon);
    m_synchroon = {};
    QDialog::done(result);
}

void TfrmOrderresponse::OrderSynchroon()
{
    if (m_bezig)
        return;
    CheckVerschillen();
    ToonBijzonderheden();
}

// Fills the order's party details and ends with ToonBijzonderheden, which reads the text of
// lbOverslag and so must come after it is set. Without an HC party that label is empty and the
// remarks skip the line; with a code but no known name it reads "EAN-nummer Onbekend" and the line
// does appear.
void TfrmOrderresponse::ToonOrderInfo()
{
    const QString koper = m_orders.Get_NAD(QStringLiteral("BY")).value_or(TDM_ORDERS::NADPartij{}).code;
    m_c.lbKoperEAN->setText(koper);
    m_c.lbKoperNaam->setText(m_vbn.relaties().GetBedrijfsnaamVolledig(koper));
    m_c.memContact->setPlainText(m_orders.Get_KoperContacten());
    m_c.lbKweker->setText(QStringLiteral("Kweker:") + m_orders.Get_PartijInfo(QStringLiteral("SE")));
    const std::optional<TDM_ORDERS::NADPartij> overslag = m_orders.Get_NAD(QStringLiteral("HC"));
    m_c.edOverslagCode->setText(overslag ? overslag->code : QString());
    if (!overslag) {
        m_c.lbOverslag->clear();
    } else {
        const QString naam = m_vbn.relaties().GetBedrijfsnaamVolledig(overslag->code);
        m_c.lbOverslag->setText(naam.isEmpty() ? QStringLiteral("EAN-nummer Onbekend") : QStringLiteral("Bedrijf: ") + naam);
    }
    ToonBijzonderheden();
}

void TfrmOrderresponse::ToonBijzonderheden()
{
    QStringList regels;
    // The three texts are filled in with one call, so a percent sign with a digit inside a text is
    // not taken for a placeholder. The values a, b and c give "VOORWAARDE:a:b;c".
    for (const TDM_ORDERS::Voorwaarde &v : m_orders.HuidigeVoorwaarden())
        regels << QStringLiteral("VOORWAARDE:%1:%2;%3").arg(v.omschrijving, v.waarde, v.tekst);
    const QString ordernummer = m_orders.Get_Referentie(QStringLiteral("ON"));
    m_c.lbOrdernummer->setText(ordernummer.isEmpty() ? QStringLiteral("LET OP! ORDERNUMMER ONTBREEKT!") : ordernummer);
    m_c.lbOrdernummer->setStyleSheet(ordernummer.isEmpty() ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: black;"));
    if (!m_c.lbOverslag->text().isEmpty())
        regels << QStringLiteral("Overslaglocatie:") + m_c.lbOverslag->text();
    const QString agent = m_orders.Get_PartijInfo(QStringLiteral("SR"));
    if (!agent.isEmpty())
        regels << QStringLiteral("Agent:%1 ").arg(agent);
    const QString inspectie = m_orders.Get_PartijInfo(QStringLiteral("FO"));
    if (!inspectie.isEmpty())
        regels << QStringLiteral("Inspectie:%1").arg(inspectie);
    m_c.memOrderinfo->setPlainText(regels.join(QLatin1Char('\n')));

    const TDM_ORDERS::Regelkop kop = m_orders.HuidigeRegelkop();
    m_c.lbBestelling->setText(QStringLiteral("BESTELLING ") + kop.item);
    // An empty payment code skips the lookup and leaves the label empty.
    m_c.lbBetaling->setText(!kop.betaling.isEmpty() ? m_vbn.GetDataelementOmschrijving(4279, kop.betaling, true) : kop.betaling);
}

// Marks a field yellow or gives it back the application's default colours, which also removes red
// left by MarkeerOntbrekend. Both roles are set because edit fields are usually painted with Base
// and combo boxes with Button. The tooltip is replaced in both cases, so an empty hint clears an
// old one.
void TfrmOrderresponse::kleur(QWidget *control, bool anders, const QString &hint)
{
    QPalette palet = control->palette();
    const QPalette standaard = QApplication::palette(control);
    for (const QPalette::ColorRole rol : {QPalette::Base, QPalette::Button})
        palet.setColor(rol, anders ? geel : standaard.color(rol));
    control->setPalette(palet);
    control->setAutoFillBackground(anders);
    control->setToolTip(hint);
}

// Synchronises the line, colours the bound fields that differ, lists the removed features and
// returns the number of differences. When no comparison is possible it returns 0 and leaves
// colours and list as they were.
int TfrmOrderresponse::CheckVerschillen()
{
    if (!m_orders.KanVergelijken())
        return 0;
    // OrderSynchroon calls this method and also listens to the synchronisation signal; the flag
    // keeps the call below from starting the check again from within itself.
    m_bezig = true;
    m_orders.Sync_Orderitems(false);
    m_bezig = false;
    QStringList velden;
    for (const GebondenVeld &g : m_binding.gebonden())
        velden << g.veld;
    const RegelVerschillen verschillen = m_orders.VergelijkHuidigeRegel(velden);
    // The inner loop does not stop at the first match, because one field can be bound to several
    // controls and each has to get the colour.
    for (const VeldVerschil &v : verschillen.velden)
        for (const GebondenVeld &g : m_binding.gebonden())
            if (g.veld == v.veld)
                kleur(g.control, v.anders, v.hint);
    // Row 0 is left alone and the features start at row 1: two removed features give three rows,
    // with the features in rows 1 and 2. The table owns its items and deletes the old one when a
    // cell is set again.
    m_c.sgVerwijderd->setRowCount(1 + int(verschillen.verwijderd.size()));
    for (int i = 0; i < verschillen.verwijderd.size(); ++i) {
        const VerwijderdKenmerk &k = verschillen.verwijderd.at(i);
        const QString omschrijving = m_vbn.producten().GetKenmerktypeOmschrijving(k.kenmerk);
        const QString waarde = m_vbn.producten().GetKenmerkwaardeOmschrijving(k.kenmerk, k.waarde);
        m_c.sgVerwijderd->setItem(i + 1, 0, new QTableWidgetItem(omschrijving));
        m_c.sgVerwijderd->setItem(i + 1, 1, new QTableWidgetItem(QStringLiteral("%1 (%2)").arg(waarde, k.waarde)));
    }
    m_c.pnlVerwijderd->setVisible(!verschillen.verwijderd.isEmpty());
    m_c.dbgKenmerken->viewport()->update();
    return verschillen.aantal();
}

// Only adds red and never takes it away; the normal colours come back through kleur. The packaging
// code and its description share one flag, so they turn red together.
void TfrmOrderresponse::MarkeerOntbrekend()
{
    if (!m_orders.HeeftHuidigeRegel())
        return;
    const auto rood = [](QWidget *control, bool aan) {
        if (!aan)
            return;
        QPalette palet = control->palette();
        palet.setColor(QPalette::Base, Qt::red);
        palet.setColor(QPalette::Button, Qt::red);
        control->setPalette(palet);
    };
    const TDM_ORDERS::Ontbrekend ontbrekend = m_orders.HuidigeRegelOntbreekt();
    rood(m_c.cbFustcode, ontbrekend.fustcode);
    rood(m_c.cbFustBeschrijving, ontbrekend.fustcode);
    rood(m_c.cbTransportmiddel, ontbrekend.transportmiddel);
}

// Locks or unlocks the line's fields. A window opened read-only stays locked whatever is asked.
// Text and spin fields become read-only rather than disabled, so their content can still be
// selected and copied; other controls are disabled.
void TfrmOrderresponse::SetWijzigbaar(bool aan)
{
    m_wijzigbaar = aan && !m_alleenLezen;
    for (const GebondenVeld &g : m_binding.gebonden()) {
        if (auto *edit = qobject_cast<QLineEdit *>(g.control)) {
            // Calculated fields are skipped, so unlocking the line does not make them editable.
            if (!m_orders.RegelveldBerekend(g.veld))
                edit->setReadOnly(!m_wijzigbaar);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(g.control)) {
            memo->setReadOnly(!m_wijzigbaar);
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(g.control)) {
            spin->setReadOnly(!m_wijzigbaar);
        } else {
            g.control->setEnabled(m_wijzigbaar);
        }
    }
    // These grids do not allow editing in place, whether the line is locked or not.
    for (QTableView *grid : findChildren<QTableView *>())
        if (grid != m_c.dbgLean)
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This control is looked up by its object name and not through the binding, so the name here
    // has to match the one given where it is built.
    if (QWidget *response = findChild<QWidget *>(QStringLiteral("cbVoorwaardeResponse")))
        response->setEnabled(m_wijzigbaar);
}

void TfrmOrderresponse::ZetActies()
{
    const bool heeftRegel = m_orders.HeeftHuidigeRegel();
    const bool verstuurd = m_orders.HuidigeRegelVerstuurd();
    const int status = m_orders.HuidigeRegelStatus();
    const bool antwoorden = heeftRegel && !verstuurd && !m_alleenLezen;
    const bool heeftKenmerken = m_orders.HeeftKenmerken();
    // Has to come before the feature actions below, which use the m_wijzigbaar it sets.
    SetWijzigbaar(!verstuurd);

    acAkkoord->setEnabled(antwoorden);
    acAllesAkkoord->setEnabled(antwoorden);
    acAkkoordNaOverleg->setEnabled(antwoorden);
    acTegenvoorstel->setEnabled(antwoorden);
    acAfwijzen->setEnabled(antwoorden);
    // Saving applies only to a counter-proposal or an agreement after consultation on an unsent
    // line. With status RespAkkoord the action is off, and ItemBewaren then returns without doing
    // anything.
    acItemBewearen->setEnabled((status == RespTegenvoorstel || status == RespAkkoordNaOverleg) && !m_alleenLezen && !verstuurd);
    acKenmerkWijzigen->setEnabled(heeftKenmerken && m_wijzigbaar);
    acKenmerkToevoegen->setEnabled(heeftRegel && m_wijzigbaar);
    acKenmerkVerwijderen->setEnabled(heeftKenmerken && m_wijzigbaar);
    // acBelading is not hidden in a read-only window, since its dialog can still be opened there
    // to look at the loading.
    for (QAction *a : {acAkkoord, acAkkoordNaOverleg, acTegenvoorstel, acAfwijzen, acCheckVerschillen, acItemBewearen,
                       acKenmerkWijzigen, acKenmerkToevoegen, acKenmerkVerwijderen, acVerzenden})
        a->setVisible(!m_alleenLezen);
}

// Repeats the conditions of the answer actions, because Belading calls it without going through
// one of them.
void TfrmOrderresponse::SetResponseStatus(int status)
{
    if (m_alleenLezen || !m_orders.HeeftHuidigeRegel() || m_orders.HuidigeRegelVerstuurd())
        return;
    // Takes input still in the controls into the line first; the refresh at the end could
    // otherwise show the old values over it.
    m_binding.binder()->updateRecord();
    m_orders.HuidigeRegelStatusZetten(status);
    m_bezig = true;
    m_orders.LijstVernieuwen();
    m_bezig = false;
    // Called with the flag lowered, so signals from this refresh are handled normally, unlike
    // those from the list.
    m_orders.HuidigeRegelVernieuwen();
}

// Saves the line and its details, or does nothing when acItemBewearen is disabled. When the save
// is refused it aborts by throwing, so callers such as Afdrukken and Verzenden stop at this call
// and need no test of their own.
void TfrmOrderresponse::ItemBewaren()
{
    if (!acItemBewearen->isEnabled())
        return;
    // The line and the details have separate binders, and both must hand over their input before
    // the save.
    m_binding.binder()->updateRecord();
    m_c.details->updateRecord();
    m_orders.RegelBewerkingenBewaren();
    // A refused write has been told and stays on screen: nothing that
    // follows (a print, a send) may take the line for stored.
    if (m_orders.RegelBewerkingenOpenstaand())
        platform::abortSilently(QStringLiteral("Orderregel niet opgeslagen: geweigerd en gemeld"));
}

void TfrmOrderresponse::AllesAkkoord()
{
    if (!m_dialogs.confirm(QStringLiteral("Álle (openstaande) regels akkoord geven ? ")))
        return;
    m_orders.AllesAkkoord(m_ordernummer);
    m_bezig = true;
    m_orders.LijstVernieuwen();
    m_bezig = false;
    // The list was refreshed with the flag raised, so the current line is opened again by hand to
    // show its new status.
    regelGekozen();
    m_dialogs.showMessage(QStringLiteral("Alle regels die nog niet geantwoord waren zijn nu 'akkoord' "));
}

void TfrmOrderresponse::Belading()
{
    if (!m_orders.HeeftHuidigeRegel())
        return;
    // A sent or read-only line still opens the dialog, but for viewing only, and even an accepted
    // result then changes no status.
    const bool vergrendeld = m_orders.HuidigeRegelVerstuurd() || m_alleenLezen;
    TfrmDlgOrder_EditBelading dlg(this, m_vbn, m_orders.cdsOrders_Items);
    dlg.setAlleenLezen(vergrendeld);
    const int status = m_orders.HuidigeRegelStatus();
    if (status == RespTegenvoorstel)
        dlg.rbTegenvoorstel->setChecked(true);
    if (dlg.exec() != QDialog::Accepted || vergrendeld)
        return;
    // The status is set only when the choice differs from the one before the dialog. A line that
    // already was a counter-proposal and stays one skips this and goes straight to the check;
    // switching it to consultation sets RespAkkoordNaOverleg.
    if (dlg.rbOverleg->isChecked() && status != RespAkkoordNaOverleg)
        SetResponseStatus(RespAkkoordNaOverleg);
    else if (dlg.rbTegenvoorstel->isChecked() && status != RespTegenvoorstel)
        SetResponseStatus(RespTegenvoorstel);
    CheckVerschillen();
}

// Shared by adding and changing. The dataset must already stand on the row to edit, or on a fresh
// insert. The check runs after a cancel as well.
void TfrmOrderresponse::kenmerkDialoog()
{
    TfrmEditSorteerkoden dlg(this, m_vbn, m_orders.cdsItm_Kenmerken);
    // OK stores the feature at once; "Annuleren" has put it back as it was.
    if (dlg.exec() == QDialog::Accepted)
        m_orders.KenmerkBewaren();
    CheckVerschillen();
}

void TfrmOrderresponse::KenmerkToevoegen()
{
    // The row is inserted before the dialog is made, because the dialog shows its feature chooser
    // only when it finds the dataset in insert state.
    m_orders.KenmerkToevoegen();
    kenmerkDialoog();
}

void TfrmOrderresponse::KenmerkWijzigen()
{
    if (m_orders.HeeftKenmerken())
        kenmerkDialoog();
}

void TfrmOrderresponse::KenmerkVerwijderen()
{
    if (!m_orders.HeeftKenmerken())
        return;
    // The feature is read once, before the question, so the one named to the user is also the one
    // deleted.
    const TDM_ORDERS::Kenmerk k = m_orders.HuidigKenmerk();
    const QString omschrijving = m_vbn.producten().GetKenmerktypeOmschrijving(k.kenmerk);
    const QString waardeOmschrijving = m_vbn.producten().GetKenmerkwaardeOmschrijving(k.kenmerk, k.waarde);
    if (!m_dialogs.confirm(QStringLiteral("Sorteerkenemerk verwijderen?\r%1=%2").arg(omschrijving, waardeOmschrijving)))
        return;
    // A delete that fails throws with the database's reason, which the action guard shows.
    m_orders.KenmerkVerwijderen(k);
    // The features are read again first, so that the synchronisation works without the deleted
    // one. The flag keeps it from triggering the check, which then runs once at the end.
    m_orders.KenmerkenHerladen();
    m_bezig = true;
    m_orders.Sync_Orderitems(true);
    m_bezig = false;
    CheckVerschillen();
}

// Saves first, because the pages are built from the order number and the database connection and
// not from the fields on screen. A refused save ends the action here. The list's sorting is passed
// along, and without pages only a message follows.
void TfrmOrderresponse::Afdrukken(int tag)
{
    ItemBewaren();
    ToonOrderInfo();
    const QList<platform::Report> paginas =
        OrderPaginas(m_dm, m_vbn, m_ordernummer, tag, m_orders.LijstSortering());
    if (paginas.isEmpty()) {
        m_dialogs.showMessage(QStringLiteral("Er zijn geen regels om af te drukken"));
        return;
    }
    platform::reportVensters().Voorbeeld(paginas);
}

void TfrmOrderresponse::Verzenden()
{
    ItemBewaren();
    // Remembered before sending, because the overview opened after a successful send moves the
    // shared m_orders away from this order and line.
    const int item = m_orders.HuidigLijstItem().value_or(0);
    const TDM_OrderRespons::Verzending v = m_respons.Verzenden(m_dialogs, m_ordernummer, core::MailInstellingenUitAlginst(m_dm));
    using R = TDM_OrderRespons::Verzendresultaat;
    switch (v.resultaat) {
    case R::NietsTeVersturen:
    case R::NietVerzonden:
        m_dialogs.showMessage(v.melding);
        break;
    case R::Geweigerd:
        m_dialogs.warning(v.melding);
        break;
    case R::Verzonden:
        // The overview follows; this window stays on its own order.
        m_orders.OpenOrderEnRegelInfo(m_dialogs, 0, 0);
        // Puts the shared m_orders back on this order in the same sequence as the constructor:
        // number, details, then the list with the remembered line.
        m_orders.SetOrdernummer(m_ordernummer);
        m_orders.OrderDetailsLaden();
        OpenOrder(item);
        m_dialogs.showMessage(v.melding);
        // Locks the fields at once. When the action ends, voerUit has ZetActies decide again from
        // the line's own sent state.
        SetWijzigbaar(false);
        setWindowTitle(QStringLiteral("Order Response - Responsebericht reeds verstuurd. Wijzigen is niet meer mogelijk."));
        break;
    }
}

// The sender of the order decides whether the window is read-only. The call returns only after the
// window has closed, so the context has to stay valid until then.
void OpenOrderresponse(QWidget *parent, const OrderresponsContext &context, int ordernummer, int item)
{
    TfrmOrderresponse venster(parent, context, ordernummer, item, IsAanbodsbank(context.orders.Afzender(ordernummer)));
    venster.exec();
}

} // namespace orders
