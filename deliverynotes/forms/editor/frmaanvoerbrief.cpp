/*
 * Builds and runs the note editor, a dialog around one Aanvoerbrief. Header fields are bound to
 * the note through a DataBinder, the lots show through PartijGridModel and the trolleys through
 * m_karren, stacked in one splitter. Both constructors fill m_brief first and then call
 * opbouwen(), whose steps depend on each other's order. Edits in the lot grid flow on to the
 * totals, the check line and the trolleys. Sluiten, Annuleren and the window's close button meet
 * in done(), which decides whether the editor may go. verdeelHoogte() shares out the height until
 * the user drags a border.
 */
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "deliverynotes/forms/editor/editorplaats.h"
#include "deliverynotes/forms/editor/lijstdoorklik.h"
#include "deliverynotes/forms/editor/aanvoerbriefkop.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/forms/notes/notabouwvragen.h"
#include "deliverynotes/forms/lots/partijkeuzelijst.h"

#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/auctions/veildagen.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/printing/afdrukopties.h"
#include "deliverynotes/forms/trolleys/legbordenvragen.h"
#include "deliverynotes/forms/printing/frmdlgfhmarges.h"
#include "deliverynotes/forms/lots/kolomlayout.h"
#include "deliverynotes/forms/trolleys/karverdelinggrid.h"
#include "deliverynotes/forms/lots/partijgrid.h"
#include "deliverynotes/forms/stroombalk.h"
#include "deliverynotes/forms/stroomlayout.h"
#include "deliverynotes/lots/partijgridmodel.h"
#include "deliverynotes/editor/veilgroepkeuze.h"
#include "platform/system/benoemd.h"
#include "platform/actions/actiebewaking.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/actions/dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStringListModel>
#include <QTimeEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace deliverynotes {

using core::TVeiling;

namespace {

using platform::benoemd;

// The header and its panels, in a box that scrolls when the window is
// smaller than they are (a laptop screen): the lot grid below it keeps its
// room. It asks for its rows' whole height and settles for a little.
class Kopvak : public QScrollArea {
public:
    // setWidget() makes the scroll area owner of inhoud. The event filter lets the box hear when
    // the rows' layout changes, so it can announce a new size hint.
    explicit Kopvak(QWidget *inhoud)
    {
        setObjectName(QStringLiteral("sbKop"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(inhoud);
        inhoud->installEventFilter(this);
    }
    // The height is computed for the width the rows really get: the viewport's, but not below
    // their minimum width, because from there on the box scrolls sideways instead of squeezing
    // them further.
    QSize sizeHint() const override
    {
        QSize s = widget()->sizeHint();
        // Form rows may need more height at the width they get.
        if (widget()->hasHeightForWidth())
            s.setHeight(std::max(s.height(), widget()->heightForWidth(std::max(viewport()->width(), widget()->minimumSizeHint().width()))));
        // Room for the sideways scroll bar when the rows are wider than the box.
        if (widget()->minimumSizeHint().width() > viewport()->width())
            s.rheight() += horizontalScrollBar()->sizeHint().height();
        return s;
    }
    // Three text lines is the least the header is left with; verdeelHoogte() uses this as its
    // lower bound when the window is low.
    QSize minimumSizeHint() const override { return {100, 3 * fontMetrics().height()}; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Panels shown or hidden change the rows' height.
        if (o == widget() && e->type() == QEvent::LayoutRequest)
            updateGeometry();
        // The base class filters the same widget to keep its scrolling up to date, so the event
        // has to be passed on.
        return QScrollArea::eventFilter(o, e);
    }
};

// Entries can carry a stored value behind a tab, as in "Deense containers\t2". The combo asks for
// the width of 22 characters instead of that of its longest entry, so long names do not stretch
// the header.
QComboBox *lijst(const char *naam, const QStringList &items)
{
    auto *combo = benoemd(new QComboBox, naam);
    combo->addItems(items);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(22);
    return combo;
}

// Offers the sites that belong to the note's auction as "text, tab, veilingnummer"; a site with
// number 5 ends in "\t5". An undetermined auction gets the combined list, and a value outside the
// switch gives an empty one.
QStringList vestigingItems(core::TDM &dm, TVeiling veiling)
{
    core::VestigingKeuzes keuzes;
    switch (veiling) {
    case TVeiling::FloraHolland:
        keuzes = core::VestigingenFH(dm);
        break;
    case TVeiling::Plantion:
        keuzes = core::VestigingPlantion();
        break;
    case TVeiling::Aalsmeer:
        keuzes = core::VestigingVBA();
        break;
    case TVeiling::Ai2:
        keuzes = core::VestigingAi2();
        break;
    case TVeiling::Onbepaald:
        keuzes = core::VestigingenFHEnAalsmeer(dm);
        break;
    }
    QStringList items;
    for (const core::VestigingKeuze &k : std::as_const(keuzes))
        items << k.tekst + QLatin1Char('\t') + QString::number(k.veilingnummer);
    return items;
}

} // namespace

// Opens the editor on a new note. Members are initialised in the order the class declares them, so
// m_dm, m_vbn and m_dialogs must be declared ahead of m_brief, which is built from them.
TfrmAanvoerbrief::TfrmAanvoerbrief(QWidget *eigenaar, const masterdata::Modules &modules, TDM_EAB &eab, const NieuweEABKeuze &keuze,
                                   core::Ordervensters *ordervensters, core::Beeldbankvensters *beeldbank)
    : QDialog(eigenaar)
    , m_dm(modules.dm)
    , m_vbn(modules.vbn)
    , m_dialogs(modules.dialogs)
    , m_modules(modules)
    , m_brief(m_dm, m_vbn, eab, m_dialogs)
    , m_ordervensters(ordervensters)
    , m_beeldbank(beeldbank)
{
    // Runs before Nieuw(), while the note does not exist yet. opbouwen() comes last because it
    // reads the kind, dates and options of the note to choose its fields.
    EersteBarkodeVoorNieuweEAB(m_dialogs, eab, keuze);
    m_brief.Nieuw(keuze);
    opbouwen();
}

TfrmAanvoerbrief::TfrmAanvoerbrief(QWidget *eigenaar, const masterdata::Modules &modules, TDM_EAB &module, int eab,
                                   const AanvoerbriefOpties &opties, core::Ordervensters *ordervensters, core::Beeldbankvensters *beeldbank)
    : QDialog(eigenaar)
    , m_dm(modules.dm)
    , m_vbn(modules.vbn)
    , m_dialogs(modules.dialogs)
    , m_modules(modules)
    , m_brief(m_dm, m_vbn, module, m_dialogs)
    , m_ordervensters(ordervensters)
    , m_beeldbank(beeldbank)
{
    // The existing note must be open before the window is built: opbouwen() asks it for its
    // auction, its read-only state and its options.
    m_brief.Openen(eab, opties);
    opbouwen();
}

TfrmAanvoerbrief::~TfrmAanvoerbrief() = default;

// The user's own column layout, read when the editor opens and written when it closes. The name is
// joined directly to ProgrammaMap, which therefore has to end in a path separator.
QString TfrmAanvoerbrief::LayoutBestand()
{
    return core::ProgrammaMap + QStringLiteral("tgPartijregels210c.qx");
}

QString TfrmAanvoerbrief::DefaultLayoutBestand()
{
    return core::ProgrammaMap + QStringLiteral("tgPartijregels_default210.qx");
}

void TfrmAanvoerbrief::bewaakt(const std::function<void()> &actie)
{
    platform::voerBewaaktUit(actie);
}

// Called once per editor, after m_brief is filled. The binder must exist before maakKop() binds to
// it, the toolbar's actions before the product pick connects its button to one, and the grid
// before a column layout is applied. Verversen() needs all of them.
void TfrmAanvoerbrief::opbouwen()
{
    setObjectName(QStringLiteral("frmAanvoerbrief"));
    setWindowTitle(QStringLiteral("Aanvoerbrief"));
    // A correction closed before its message was made makes it the hand-written way.
    m_maakEAB = [this] { return Afdrukken(AfdrukModus::Handgeschreven) == Afdrukroute::Uitkomst::Gemaakt; };
    setSizeGripEnabled(true);
    m_binder = std::make_unique<platform::DataBinder>(m_brief.module().cdsEAB);
    connect(m_binder.get(), &platform::DataBinder::errorOccurred, this, [this](const QString &m) { m_dialogs.warning(m); });

    auto *kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(6, 4, 6, 6);
    kolom->setSpacing(4);
    kolom->addWidget(maakWerkbalk());
    // The header and the panels below it, in a box of its own.
    auto *kopVak = new QWidget;
    auto *kopKolom = new QVBoxLayout(kopVak);
    kopKolom->setContentsMargins(0, 0, 0, 0);
    kopKolom->setSpacing(4);
    kopKolom->addWidget(maakKop());
    kopKolom->addStretch(1);
    // The product pick right above the lots.
    auto *partijen = new QWidget;
    auto *partijKolom = new QVBoxLayout(partijen);
    partijKolom->setContentsMargins(0, 0, 0, 0);
    partijKolom->setSpacing(4);
    partijKolom->addWidget(maakProductkeuze());
    maakGrid();
    partijKolom->addWidget(tgPartijregels, 1);
    // The header, the lots and the trolleys one above the other; the lots
    // get their room first (verdeelHoogte), the grower moves the borders.
    m_verdeling = benoemd(new QSplitter(Qt::Vertical), "spPartijenKarren");
    m_verdeling->setChildrenCollapsible(false);
    m_verdeling->addWidget(new Kopvak(kopVak));
    m_verdeling->addWidget(partijen);
    kolom->addWidget(m_verdeling, 1);
    // QSplitter emits this when a handle is moved, not on setSizes(), so the automatic division in
    // verdeelHoogte() does not mark itself as the user's choice.
    connect(m_verdeling, &QSplitter::splitterMoved, this, [this] { m_verdelingGekozen = true; });
    // Ties the trolleys to the note's save, so that they are stored along with it.
    m_brief.NaOpslaan = [this] { m_karren.Bewaren(); };
    // Another copy changed the note and the grower chose to read it again.
    connect(&m_brief.module(), &TDM_EAB::NotaHerladen, this, [this] {
        // Reopens the same note with the options it had. The note is read before the trolleys, and
        // the screen is redrawn only after both.
        bewaakt([this] {
            m_brief.Openen(m_brief.Nummer(), m_brief.Opties());
            m_karren.Laden();
        });
        Verversen();
        m_karverdeling->Verversen();
    });
    if (m_brief.IsNieuw()) {
        m_karren.Nieuw();
    } else {
        m_karren.Laden();
        m_karren.EersteBarcodeAanvullen();
    }
    // Made once m_karren has its content. Until this line the dataChanged handler from maakGrid()
    // finds no trolley grid and leaves the trolleys alone. It becomes the third pane, the position
    // for which verdeelHoogte() computes the last size.
    m_karverdeling = new KarverdelingGrid(m_karren, this);
    m_verdeling->addWidget(m_karverdeling);
    lbControle = benoemd(new QLabel, "lbControle");
    lbControle->setWordWrap(true);
    lbControle->setStyleSheet(QStringLiteral("color: #b00000;"));
    kolom->addWidget(lbControle);
    // Actions on lots: orders, photo codes, column buttons, support, dropped files.
    partijActiesInstalleren();
    // Taken before any file is applied. It is the layout to fall back on when a file turns out
    // unreadable, and the base for "Laad Default Kolomsettings".
    m_ontwerpLayout = KolomLayout(tgPartijregels->horizontalHeader());
    layoutLaden(LayoutBestand());
    // Header panels per auction and kind, the pickers, CAAC and clean-up; the grid's drop-down lists.
    m_kop = new AanvoerbriefKop(*this, m_modules, m_brief, *m_binder);
    m_kop->Inbouwen();
    PartijKeuzelijst::Toepassen(tgPartijregels, m_dm, m_vbn, *m_model);
    Verversen();
    // Print options and letter-code commands; the shelves rule of a product taken into a lot.
    m_afdrukOpties = new AfdrukOptiesMenu(*this);
    // "Toon knoppenbalk", "Toon EAB-info", "Toon volledige (eigen) productlijst".
    weergaveInstalleren();
    // A note just built from orders or clock transactions: its trolleys and letters at once.
    if (m_brief.Opties().herberekenKarren && !m_brief.AlleenInzien()) {
        // Nobody has edited these trolleys yet, so they are marked as changed by hand before they
        // are saved. A note opened for viewing only skips this whole step, as it writes to the
        // note.
        m_karren.MarkeerGewijzigd();
        bewaakt([this] { m_karren.Bewaren(); });
        m_karverdeling->Verversen();
        if (m_brief.NegeerSorteerkodeControle())
            bewaakt([this] { SorteerkodenVullen(); });
    }
    bedieningToepassen();
    // Set after the loading and building above, so that none of it can trigger the hook. The call
    // inside is to the free function of the same name and not to the hook, so there is no
    // recursion.
    m_brief.LegbordenVanProduct = [this](int legborden) {
        LegbordenVanProduct(m_dialogs, m_karren, legborden);
        m_karverdeling->Verversen();
    };
    // This size holds for an editor without a parent window; with a parent, showEvent() replaces
    // it.
    resize(1280, 700);
}

QWidget *TfrmAanvoerbrief::maakWerkbalk()
{
    // The commands flow onto a second row on a narrow screen; "Sluiten" and
    // "Annuleren" have a bar of their own at the right, always in sight.
    auto *balk = benoemd(new StroomBalk, "tbAanvoerbrief");
    auto *sluitbalk = benoemd(new StroomBalk, "tbSluiten");
    auto *balken = new QWidget;
    auto *rij = new QHBoxLayout(balken);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(0);
    rij->addWidget(balk, 1);
    // The closing bar keeps the width it asks for, while the command bar takes the stretch. When
    // space runs out it is therefore the commands that wrap.
    sluitbalk->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    rij->addWidget(sluitbalk, 0, Qt::AlignTop);
    // balk is captured by reference on purpose: an action lands on whichever bar the variable
    // points to when the lambda is called. An empty doe gives a visible but disabled action, such
    // as acBestelling.
    auto actie = [this, &balk](const char *naam, const QString &tekst, std::function<void()> doe) {
        auto *a = benoemd(new QAction(tekst, this), naam);
        if (doe)
            connect(a, &QAction::triggered, this, [this, doe] { bewaakt(doe); });
        else
            a->setEnabled(false); // comes with printing and the editor's extra commands
        balk->addAction(a);
        return a;
    };
    acPartijToevoegen = actie("acPartijToevoegen", QStringLiteral("Partij toevoegen"), [this] { acPartijToevoegenExecute(); });
    acRegelVerwijderen = actie("acRegelVerwijderen", QStringLiteral("partij"), [this] { acRegelVerwijderenExecute(); });
    acRegelVerwijderen->setToolTip(QStringLiteral("Partijregel verwijderen"));
    acPartijDetails = actie("acPartijDetails", QStringLiteral("Partijdetails"), [this] { acPartijDetailsExecute(); });
    acSorteerkoden = actie("acSorteerkoden", QStringLiteral("Extra Sorteerkenmerken"), [this] { acSorteerkodenExecute(); });
    acPartijregelOpslaan = actie("acPartijregelOpslaan", QStringLiteral("Partijregel opslaan"), [this] { acPartijregelOpslaanExecute(); });
    balk->addSeparator();
    maakAfdrukActies(balk);
    actie("acBestelling", QStringLiteral("Bestelling"), nullptr);
    actie("acMarges", QStringLiteral("marges..."), [this] {
        // The auction is looked up at the moment of the click, so the margins dialog follows the
        // note as it is then.
        TfrmDlgFHMarges marges(this, m_dm, m_brief.module().soorten().GetVeiling());
        marges.exec();
    });
    balk->addSeparator();
    balk->addWidget(maakLayoutKnop());
    StroomBalk *commandos = balk;
    // Redirects the actie lambda to the closing bar for the next two actions; the pointer is put
    // back afterwards so that later actions go to the commands again.
    balk = sluitbalk;
    actie("acSluiten", QStringLiteral("Sluiten"), [this] { acSluitenExecute(); });
    actie("acAnnuleren", QStringLiteral("Annuleren"), [this] { acAnnulerenExecute(); });
    balk = commandos;
    acRegelVerwijderen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    return balken;
}

QToolButton *TfrmAanvoerbrief::maakLayoutKnop()
{
    auto *knop = benoemd(new QToolButton, "tbLayout");
    knop->setText(QStringLiteral("Kolommen"));
    knop->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(knop);
    // Unlike actie in maakWerkbalk(), an empty doe leaves the item enabled, so the caller can
    // connect it itself. The checkable item below does that with toggled, which also passes its
    // state.
    auto item = [this, menu](const char *naam, const QString &tekst, std::function<void()> doe) {
        auto *a = benoemd(menu->addAction(tekst), naam);
        if (doe)
            connect(a, &QAction::triggered, this, [this, doe] { bewaakt(doe); });
        return a;
    };
    item("miBewaarLayout", QStringLiteral("Bewaar grid-layout"), [this] { layoutBewaren(); });
    item("miLaadLayout", QStringLiteral("Load GridLayout"), [this] { layoutLaden(LayoutBestand()); });
    item("miLaadDefault", QStringLiteral("Laad Default Kolomsettings"), [this] {
        if (m_dialogs.ask(QStringLiteral("De default kolommen laden? "), platform::Buttons::YesCancel) != platform::Answer::Yes)
            return;
        // The built-in layout goes first because layoutLaden() returns silently when the file does
        // not exist; the columns then still go back to a known state.
        KolomLayoutToepassen(tgPartijregels->horizontalHeader(), m_ontwerpLayout);
        layoutLaden(DefaultLayoutBestand());
        // Which columns show depends on the kind of note, so hiding is worked out again after a
        // layout has been applied.
        kolommenTonen();
    });
    auto *verplaatsen = item("miKolomvolgorde", QStringLiteral("Kolomvolgorde aanpassen mogelijk maken"), nullptr);
    verplaatsen->setCheckable(true);
    connect(verplaatsen, &QAction::toggled, this, [this](bool aan) { tgPartijregels->horizontalHeader()->setSectionsMovable(aan); });
    knop->setMenu(menu);
    return knop;
}

// Builds the header for the note's auction and kind as they are now: the choice lists, the date
// labels and the Connect group are picked here once. Most fields are bound by column name and need
// no further code; the delivery date and time are the exception.
QWidget *TfrmAanvoerbrief::maakKop()
{
    platform::DataBinder &b = *m_binder;
    const TVeiling veiling = m_brief.module().soorten().GetVeiling();
    const bool klok = m_brief.module().soorten().IsKlok();
    const bool bemiddeld = m_brief.KolomKeuze().bemiddeld;
    auto *kop = benoemd(new QWidget, "pnlKop");
    // The groups wrap onto a new row when the window is narrower than they are.
    auto *rij = new StroomLayout(kop);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(6);

    auto groep = [rij](const char *naam, const QString &titel) {
        auto *g = benoemd(new QGroupBox(titel), naam);
        auto *f = new QFormLayout(g);
        f->setContentsMargins(6, 4, 6, 4);
        f->setVerticalSpacing(3);
        f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rij->addWidget(g);
        return f;
    };

    QFormLayout *algemeen = groep("gbAlgemeen", QStringLiteral("Aanvoerbrief"));
    auto *aanvoertype = lijst("dbcbAanvoertype", Aanvoerbrief::AanvoertypeItems(veiling, klok));
    b.bind(aanvoertype, QStringLiteral("AANVOERTYPE"));
    // Connected after bind(), the reverse of the site combo below. Qt runs slots in the order they
    // were connected, so the binding has its turn before aanvoertypeGekozen().
    connect(aanvoertype, &QComboBox::activated, this, [this, aanvoertype](int index) {
        bewaakt([&] { aanvoertypeGekozen(aanvoertype->itemData(index, Qt::UserRole)); });
    });
    algemeen->addRow(QStringLiteral("Aanvoertype"), aanvoertype);
    auto *berichttype = lijst("cbBerichttype", Aanvoerbrief::BerichttypeItems(veiling, klok));
    b.bind(berichttype, QStringLiteral("BERICHTTYPE"));
    algemeen->addRow(QStringLiteral("Berichttype"), berichttype);
    auto *vestiging = lijst("dbcbVestiging", vestigingItems(m_dm, veiling));
    // Before the binding writes it: the handler compares with the stored site.
    connect(vestiging, &QComboBox::activated, this, [this, vestiging](int index) {
        bewaakt([&] { vestigingGekozen(vestiging->itemData(index, Qt::UserRole)); });
    });
    b.bind(vestiging, QStringLiteral("EINDVESTIGING"));
    // Its label follows the message type (bedieningToepassen).
    algemeen->addRow(QStringLiteral("Veiling"), vestiging);

    QFormLayout *datums = groep("gbDatums", QStringLiteral("Datums"));
    // Wide enough for the longest Dutch day and month names with the arrow.
    const auto datumVeld = [](const char *naam) {
        auto *veld = benoemd(new QDateEdit, naam);
        veld->setDisplayFormat(QStringLiteral("ddd d MMM yyyy"));
        veld->setCalendarPopup(true);
        veld->setMinimumWidth(veld->fontMetrics().horizontalAdvance(QStringLiteral("wo 28 sep. 2026")) + 40);
        return veld;
    };
    auto *aanvoerdatum = datumVeld("dpAanvoerdatum");
    auto *aanvoertijd = benoemd(new QTimeEdit, "dtpAanvoertijd");
    aanvoertijd->setDisplayFormat(QStringLiteral("hh:mm"));
    // AANVOERDATUM holds date and time in one field but has two editors, so neither is bound. They
    // are filled here, and the handlers below join them again before writing.
    const QDateTime aanvoer = m_brief.module().Aanvoerdatum();
    aanvoerdatum->setDate(aanvoer.date());
    aanvoertijd->setTime(aanvoer.time());
    auto *aanvoerRij = new QHBoxLayout;
    aanvoerRij->setSpacing(6);
    aanvoerRij->addWidget(aanvoerdatum, 1);
    aanvoerRij->addWidget(new QLabel(QStringLiteral("tijd")));
    aanvoerRij->addWidget(aanvoertijd);
    datums->addRow(bemiddeld ? QStringLiteral("Leverdatum") : QStringLiteral("Aanvoerdatum"), aanvoerRij);
    auto *veildatum = datumVeld("DPVeilOfVerrekenDatum");
    b.bind(veildatum, QStringLiteral("VEILDATUM"));
    datums->addRow(bemiddeld ? QStringLiteral("Verrekendatum") : QStringLiteral("Veildatum"), veildatum);
    if (bemiddeld)
        datums->addRow(QString(), new QLabel(QStringLiteral("(geen functie bij Connect)")));
    // Stores the delivery moment and then moves the auction day along. Suppose the delivery
    // becomes the 12th and the next auction day is the 13th. An auction day of the 13th is left
    // alone, one of the 10th lies before the delivery and is replaced without asking, and one of
    // the 16th is replaced only after a yes.
    auto schrijfAanvoer = [this, aanvoerdatum, aanvoertijd, veildatum] {
        bewaakt([&] {
            m_brief.ZetVeld(QStringLiteral("AANVOERDATUM"), QDateTime(aanvoerdatum->date(), aanvoertijd->time()));
            // Leaving the delivery date: the auction day follows it.
            const QDate verwacht = core::Get_VolgendeVeildag(m_brief.module().sqlConn(), nullptr, aanvoerdatum->date());
            const QDate veil = m_brief.module().Veildatum();
            if (veil == verwacht)
                return;
            if (veil < aanvoerdatum->date()
                || m_dialogs.confirm(QStringLiteral("Veildatum aanpassen ? (naar %1)").arg(QLocale().toString(verwacht, QLocale::ShortFormat)))) {
                m_brief.ZetVeld(QStringLiteral("VEILDATUM"), QDateTime(core::Get_VolgendeVeildag(m_brief.module().sqlConn(), &m_dialogs, aanvoerdatum->date()), QTime(0, 0)));
                m_brief.module().NotaPosten();
                // Shows the date as the note holds it after posting, not the one that was
                // requested.
                veildatum->setDate(m_brief.module().Veildatum());
            }
        });
    };
    connect(aanvoerdatum, &QDateEdit::editingFinished, this, schrijfAanvoer);
    // A new time rewrites the joined field but leaves the auction day alone, since that is derived
    // from the date only.
    connect(aanvoertijd, &QTimeEdit::editingFinished, this, [this, aanvoerdatum, aanvoertijd] {
        bewaakt([&] { m_brief.ZetVeld(QStringLiteral("AANVOERDATUM"), QDateTime(aanvoerdatum->date(), aanvoertijd->time())); });
    });

    QFormLayout *transport = groep("gbTransport", QStringLiteral("Transport"));
    auto *middel = lijst("wwDBComboBox1", {QStringLiteral("Stapelwagens\t1"), QStringLiteral("Deense containers\t2"), QStringLiteral("Geen\t0")});
    b.bind(middel, QStringLiteral("TRANSPORTMIDDEL"));
    transport->addRow(QStringLiteral("Transportmiddel"), middel);
    // The carrier of the sample trolleys, for a note with sample trolleys.
    auto *monsterkarMiddel = lijst("dbcbMonsterkarTransportmiddel",
                                   {QStringLiteral("Stapelwagens\t1"), QStringLiteral("Deense containers\t2"), QStringLiteral("Geen\t0")});
    b.bind(monsterkarMiddel, QStringLiteral("TRANSPORTMIDDEL_MONSTERKAR"));
    transport->addRow(QStringLiteral("Transportmiddel monsterkar"), monsterkarMiddel);
    // The row is bound like the others and only hidden, so a note without sample trolleys keeps
    // whatever value the field has.
    transport->setRowVisible(monsterkarMiddel, m_brief.module().soorten().IsMonsterkarVoorKlok());
    auto *opstelblok = lucbVeilgroep = benoemd(new QComboBox, "lucbVeilgroep_FH");
    opstelblok->setEditable(true);
    // A block may be typed that is not in the list; NoInsert keeps such text from being added as
    // an entry.
    opstelblok->setInsertPolicy(QComboBox::NoInsert);
    // Works through lucbVeilgroep, so the member must be assigned first. The list is filled before
    // the binding, so that the stored block can meet its entry.
    veilgroepenVullen();
    b.bind(opstelblok, QStringLiteral("OPSTELBLOK"));
    // The block with its pick button, in a holder of their own.
    auto *opstelblokHouder = new QWidget;
    auto *opstelblokKeuze = new QHBoxLayout(opstelblokHouder);
    opstelblokKeuze->setContentsMargins(0, 0, 0, 0);
    opstelblokKeuze->setSpacing(2);
    opstelblokKeuze->addWidget(opstelblok, 1);
    auto *opstelblokKnop = benoemd(new QToolButton, "SpeedButton1");
    opstelblokKnop->setText(QStringLiteral("..."));
    connect(opstelblokKnop, &QToolButton::clicked, this, [this] { bewaakt([this] { SpeedButton1Click(); }); });
    opstelblokKeuze->addWidget(opstelblokKnop);
    transport->addRow(QStringLiteral("Veilgroep"), opstelblokHouder);
    auto *iedereKar = benoemd(new QCheckBox(QStringLiteral("Op iedere kar een brief")), "dbcbIedereKarEenBrief");
    b.bind(iedereKar, QStringLiteral("IEDERE_KAR_EEN_BRIEF"));
    auto *zelfkeur = benoemd(new QCheckBox(QStringLiteral("Zelfkeur")), "cbZelfkeur");
    b.bind(zelfkeur, QStringLiteral("ZELFKEUR"));
    auto *vinkjes = new QHBoxLayout;
    vinkjes->addWidget(iedereKar);
    vinkjes->addWidget(zelfkeur);
    transport->addRow(vinkjes);
    auto *monsterkar = benoemd(new QCheckBox(QStringLiteral("Monsterkar voor Klok (Denenveilen)")), "cbMonsterkarvoorKlok");
    b.bind(monsterkar, QStringLiteral("MONSTERKAR_VOOR_KLOK"));
    transport->addRow(monsterkar);

    QFormLayout *totalen = groep("gbTotalen", QStringLiteral("Totalen"));
    auto *brieven = benoemd(new QSpinBox, "wwDBSpinEdit2");
    brieven->setRange(0, 999);
    b.bind(brieven, QStringLiteral("BRIEVEN_OP_KAR"));
    totalen->addRow(QStringLiteral("Aantal brieven op deze kar"), brieven);
    auto *fusten = benoemd(new QLineEdit, "dbtFustentotaal");
    b.bind(fusten, QStringLiteral("FUSTENTOTAAL"));
    fusten->setReadOnly(true);
    fusten->setToolTip(QStringLiteral("Aantal fusten. (Maximaal 9999) "));
    totalen->addRow(QStringLiteral("fusten (incl monsterkar)"), fusten);
    edActuelecode = benoemd(new QLineEdit, "edActuelecode");
    edActuelecode->setReadOnly(true);
    totalen->addRow(QStringLiteral("Briefcode"), edActuelecode);

    if (bemiddeld) {
        // Inside this block the name connect means the form layout and hides QObject::connect; a
        // signal connection added here would need the qualified name.
        QFormLayout *connect = groep("gbConnect", QStringLiteral("Connect Specifiek"));
        auto *kopernummer = benoemd(new QSpinBox, "wwDBSpinEdit6");
        kopernummer->setRange(0, 999999);
        b.bind(kopernummer, QStringLiteral("KOPER_NUMMER"));
        connect->addRow(QStringLiteral("Kopernummer"), kopernummer);
        auto *ean = benoemd(new QLineEdit, "dbeKoper_EAN");
        b.bind(ean, QStringLiteral("EAN_KOPER"));
        connect->addRow(QStringLiteral("EAN"), ean);
    }
    if (m_brief.AlleenInzien()) {
        // Each widget is disabled by itself, so enabling a group again later does not bring its
        // fields back to life. Only widgets that exist at this point are covered, not panels added
        // to the header afterwards.
        for (QWidget *w : kop->findChildren<QWidget *>())
            w->setEnabled(false);
    }
    return kop;
}

QWidget *TfrmAanvoerbrief::maakProductkeuze()
{
    auto *paneel = benoemd(new QWidget, "pnlProduct");
    auto *rij = new QHBoxLayout(paneel);
    rij->setContentsMargins(0, 0, 0, 0);
    lucbProducten = benoemd(new QLineEdit, "lucbProducten");
    lucbProducten->setPlaceholderText(QStringLiteral("productcode"));
    lucbProducten->setMaximumWidth(220);
    productcodesVullen();
    connect(lucbProducten, &QLineEdit::returnPressed, this, [this] {
        bewaakt([this] { acPartijToevoegenExecute(); });
        // Selects the code after the attempt, so the next one typed replaces it.
        lucbProducten->selectAll();
    });
    auto *toevoegen = benoemd(new QPushButton(QStringLiteral("Partij toevoegen")), "bbPartijToevoegen");
    // In a dialog, Enter in a line edit also presses an auto-default button. Left on, Enter in the
    // product field could add the lot twice: through returnPressed and through this button.
    toevoegen->setAutoDefault(false);
    // Going through the action means the button does nothing while acPartijToevoegen is disabled.
    connect(toevoegen, &QPushButton::clicked, acPartijToevoegen, &QAction::trigger);
    auto *label = new QLabel(QStringLiteral("Product"));
    label->setBuddy(lucbProducten);
    rij->addWidget(label);
    rij->addWidget(lucbProducten);
    rij->addWidget(toevoegen);
    rij->addStretch(1);
    paneel->setEnabled(!m_brief.AlleenInzien());
    return paneel;
}

// Can be called again when the product list has changed. On the first call there is no completer
// and the delete does nothing; later it removes the one with the old codes. The two list helpers
// work on the completer itself, so they are attached anew each time.
void TfrmAanvoerbrief::productcodesVullen()
{
    auto *aanvulling = new QCompleter(m_brief.Productcodes(), lucbProducten);
    aanvulling->setCaseSensitivity(Qt::CaseInsensitive);
    delete lucbProducten->completer();
    lucbProducten->setCompleter(aanvulling);
    KlikDoorOpenLijst(aanvulling);
    ToetsenNaOpenLijst(aanvulling);
}

void TfrmAanvoerbrief::maakGrid()
{
    m_model = new PartijGridModel(m_dm, m_brief, this);
    auto *grid = benoemd(new PartijGrid(this), "tgPartijregels");
    tgPartijregels = grid;
    tgPartijregels->setModel(m_model);
    // A new lot starts from its product: the product choice takes the keys.
    connect(grid, &PartijGrid::nieuwePartij, this, [this] {
        if (m_brief.AlleenInzien())
            return;
        lucbProducten->setFocus();
        lucbProducten->selectAll();
    });
    // Must follow setModel(): the view gets a new selection model there, and bindings to an
    // earlier one would no longer see the current cell.
    m_model->bindSelection(tgPartijregels->selectionModel());
    tgPartijregels->setSelectionBehavior(QAbstractItemView::SelectItems);
    tgPartijregels->setSelectionMode(QAbstractItemView::SingleSelection);
    tgPartijregels->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    tgPartijregels->verticalHeader()->setDefaultSectionSize(21);
    tgPartijregels->verticalHeader()->setMinimumWidth(28);
    tgPartijregels->horizontalHeader()->setMinimumHeight(49);
    tgPartijregels->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) | Qt::Alignment(int(Qt::TextWordWrap)));
    tgPartijregels->setAlternatingRowColors(true);
    tgPartijregels->setWordWrap(false);
    const QFontMetrics fm = tgPartijregels->fontMetrics();
    for (int k = 0; k < m_model->columnCount(); ++k) {
        // Turns the field length into a width: 0 counts as 10 characters, 1 is raised to 2 and 40
        // is cut to 24. With digits 7 pixels wide, a length of 0 gives 10 * 7 + 14 = 84 pixels,
        // unless the heading needs more.
        const PartijKolom *kolom = PartijKolomNummer(m_model->nummerVan(k));
        // Wide enough for the value and for the heading's wrapped lines.
        const int tekens = std::clamp(kolom->lengte == 0 ? 10 : kolom->lengte, 2, 24);
        tgPartijregels->setColumnWidth(k, std::max(fm.horizontalAdvance(QLatin1Char('0')) * tekens + 14, titelBreedte(k)));
    }
    connect(m_model, &PartijGridModel::onbekendeCode, this, [this](const QString &code) {
        m_dialogs.warning(QStringLiteral("Kan het produkt met code %1 niet vinden. Controleer de gegevens...").arg(code));
    });
    // A product filled in directly in the grid raises the same auction group question as one added
    // through the product pick.
    connect(m_model, &PartijGridModel::productIngevuld, this, [this] { bewaakt([this] { OpstelblokVragen(m_dialogs, m_brief); }); });
    connect(m_model->bron(), &platform::DatasetModel::editFailed, this, [this](const QString &m) { m_dialogs.warning(m); });
    connect(tgPartijregels->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { toonControle(); });
    // Only a lot's own values change the note's totals: moving between lots
    // or showing their texts writes nothing.
    connect(m_model->bron(), &platform::DatasetModel::valuesChanged, this,
            [this] { bewaakt([this] { m_brief.TotalenBijwerken(); }); });
    // The check line is renewed on each change, while the trolley grid is redrawn only when
    // PartijenGewijzigd() reports that the lots affected it.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] {
        toonControle();
        // The trolleys follow the lots' containers at once (once they are loaded).
        bewaakt([this] {
            if (m_karverdeling && m_karren.PartijenGewijzigd())
                m_karverdeling->Verversen();
        });
    });
}

// Sets every column explicitly, shown as well as hidden, so a column returns when the kind of note
// changes. The index is the model's, so columns the user has dragged elsewhere are still matched
// correctly.
void TfrmAanvoerbrief::kolommenTonen()
{
    const NotaKolomKeuze &keuze = m_brief.KolomKeuze();
    for (int k = 0; k < m_model->columnCount(); ++k)
        tgPartijregels->setColumnHidden(k, !KolomZichtbaar(m_model->nummerVan(k), keuze));
}

// Shows the check results of the current lot only, errors before warnings, on one line. Without a
// current lot the line is emptied, so no message of a removed lot stays behind.
void TfrmAanvoerbrief::toonControle()
{
    const int rij = m_brief.HuidigePartij();
    if (rij < 0 || m_brief.AantalPartijen() == 0) {
        lbControle->clear();
        return;
    }
    const Controlemeldingen m = m_brief.PartijregelsControleren(rij + 1);
    QStringList regels;
    for (const QString &t : m.fouten + m.waarschuwingen)
        regels << t.trimmed();
    lbControle->setText(regels.join(QStringLiteral("   ")));
}

// The groups depend on the note's final site, so the list has to be rebuilt when that site
// changes. Each entry keeps its number as item data beside the text.
void TfrmAanvoerbrief::veilgroepenVullen()
{
    lucbVeilgroep->clear();
    for (const VeilgroepKeuze &keuze : VeilgroepKeuzes(m_vbn, m_brief.module().soorten().GetEindvestiging()))
        lucbVeilgroep->addItem(keuze.tekst, keuze.nummer);
}

// Brings the window in line with m_brief after it was opened or read again. It creates no widgets
// and sets the enabled states in both directions, so it may be called as often as needed.
void TfrmAanvoerbrief::Verversen()
{
    setWindowTitle(m_brief.Titel());
    kolommenTonen();
    edActuelecode->setText(m_brief.Briefcode());
    edActuelecode->setEnabled(!m_brief.CodeVast() && !m_brief.AlleenInzien());
    acRegelVerwijderen->setEnabled(!m_brief.AlleenInzien());
    acPartijregelOpslaan->setEnabled(!m_brief.AlleenInzien());
    acSorteerkoden->setEnabled(!m_brief.AlleenInzien());
    acPartijToevoegen->setEnabled(!m_brief.AlleenInzien());
    m_binder->refresh();
    bedieningToepassen();
    // The lot texts of the columns "Extra Sorteerkenmerken" and "Fotocodes".
    partijTekstenOpbouwen();
    toonControle();
}

void TfrmAanvoerbrief::acSluitenExecute()
{
    // Only this command asks about a correction without a message. After a yes, close() continues
    // through closeEvent() and reject() to done(), where the question about keeping the note
    // follows.
    if (CorrectieAfsluiten(m_dialogs, m_brief, m_maakEAB))
        close();
}

void TfrmAanvoerbrief::acAnnulerenExecute()
{
    reject();
}

void TfrmAanvoerbrief::closeEvent(QCloseEvent *event)
{
    // The event is refused first, because accepting it would close the window even if the user
    // then chose Cancel. The dialog disappears only when done() reaches QDialog::done().
    event->ignore();
    reject();
}

// The one exit for every way of closing. Returning without calling the base class keeps the editor
// open, and m_sluitenToegestaan makes sure that a repeated call neither asks nor finishes the note
// a second time.
void TfrmAanvoerbrief::done(int resultaat)
{
    if (!m_sluitenToegestaan) {
        // Starts as false, so an action that breaks off before assigning an answer leaves the
        // editor open with its data.
        bool mag = false;
        bewaakt([&] { mag = BriefMagSluiten(m_dialogs, m_brief); });
        if (!mag)
            return;
        // Set before the closing steps, so that a second call to done() during them does not ask
        // the question again.
        m_sluitenToegestaan = true;
        layoutBewaren();
        bewaakt([&] { m_brief.Afsluiten(); });
    }
    QDialog::done(resultaat);
}

void TfrmAanvoerbrief::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The editor covers the main window, also when a page inside it opened
    // it, and never reaches past the screen.
    if (QWidget *ouder = parentWidget(); ouder && ouder->window()->isMaximized()) {
        // Over a maximised main window the editor takes the screen's free
        // area as well.
        setWindowState(windowState() | Qt::WindowMaximized);
    } else if (ouder) {
        const QWidget *hoofd = ouder->window();
        // The title bar and borders: a frame of 1296 x 739 around a client area of 1280 x 700
        // gives 16 x 39.
        const QSize rand = frameGeometry().size() - size();
        const QScreen *scherm = hoofd->screen();
        // If the main window has no screen to report, its own position and size are used without
        // limiting them.
        const QRect vlak = scherm ? EditorFrame(hoofd->frameGeometry().topLeft(), hoofd->size(), rand, scherm->availableGeometry())
                                  : QRect(hoofd->frameGeometry().topLeft(), hoofd->size() + rand);
        move(vlak.topLeft());
        // move() takes the position of the frame but resize() the size of the client area, so the
        // borders are subtracted again.
        resize(vlak.size() - rand);
    }
    verdeelHoogte();
}

void TfrmAanvoerbrief::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    verdeelHoogte();
}

// The lots first get room for some rows and the trolleys their smallest
// height; the header takes what is left, up to its whole height, and scrolls
// when that is not enough; then the trolleys grow to their whole height and
// the lots take the rest. Once the grower moves a border, his choice stands.
void TfrmAanvoerbrief::verdeelHoogte()
{
    // Also called on every resize, so this test is what protects the borders the user has set.
    if (m_verdelingGekozen)
        return;
    // The splitter's height for this window size.
    layout()->activate();
    QWidget *kop = m_verdeling->widget(0);
    // Three panes have two handles between them, and those take height as well.
    const int ruimte = m_verdeling->height() - 2 * m_verdeling->handleWidth();
    // The 4 equals the spacing between the product pick and the grid in opbouwen(). The horizontal
    // scroll bar is counted even when it is not showing, so its appearance does not cost a visible
    // lot.
    const int partijen = findChild<QWidget *>(QStringLiteral("pnlProduct"))->sizeHint().height() + 4
                         + std::max(tgPartijregels->horizontalHeader()->sizeHint().height(), tgPartijregels->horizontalHeader()->minimumHeight())
                         + MinimaalZichtbarePartijen * tgPartijregels->verticalHeader()->defaultSectionSize()
                         + tgPartijregels->horizontalScrollBar()->sizeHint().height() + 2 * tgPartijregels->frameWidth();
    const int karrenMinimaal = m_karverdeling->minimumSizeHint().height();
    // Say 640 pixels are free, the lots need 250, the trolleys 80 to 200 and the header 50 to 280.
    // The header gets 640 - 250 - 80 = 310, cut to 280; the trolleys get 110 and the lots 250.
    // With 360 free, the header drops to 50, the trolleys to 80, and the lots make do with 230.
    // std::clamp requires the lower bound not to exceed the upper one, so a pane's minimum hint
    // may not be larger than its size hint.
    const int kopHoogte = std::clamp(ruimte - partijen - karrenMinimaal, kop->minimumSizeHint().height(), kop->sizeHint().height());
    const int karren = std::clamp(ruimte - kopHoogte - partijen, karrenMinimaal, m_karverdeling->sizeHint().height());
    m_verdeling->setSizes({kopHoogte, std::max(ruimte - kopHoogte - karren, 0), karren});
}

// Headings wrap between words, so the widest single word sets the smallest usable width: for
// "Aantal per kar" that is "Aantal" plus 14 pixels of margin. The model may supply its own heading
// font, which is then the one measured; an empty heading gives 14.
int TfrmAanvoerbrief::titelBreedte(int k) const
{
    const QVariant letter = m_model->headerData(k, Qt::Horizontal, Qt::FontRole);
    const QFontMetrics fm(letter.isValid() ? letter.value<QFont>() : tgPartijregels->horizontalHeader()->font());
    int breedte = 0;
    for (const QString &woord : m_model->headerData(k, Qt::Horizontal).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        breedte = std::max(breedte, fm.horizontalAdvance(woord));
    return breedte + 14;
}

// Applies a stored column layout. A file that does not exist is normal, for instance before the
// first save, and leaves the columns untouched; one that cannot be read or applied is reported and
// the built-in layout is put back.
void TfrmAanvoerbrief::layoutLaden(const QString &bestand)
{
    QFile f(bestand);
    if (!f.exists())
        return;
    const bool gelezen = f.open(QIODevice::ReadOnly) && KolomLayoutToepassen(tgPartijregels->horizontalHeader(), f.readAll());
    // Closed before the removal below, since some systems refuse to delete a file that is still
    // open.
    f.close();
    if (!gelezen) {
        m_dialogs.showMessage(QStringLiteral("Beschadigde/ongeldige tabel-settings. De defaults worden gebruikt."));
        QFile::remove(LayoutBestand());
        KolomLayoutToepassen(tgPartijregels->horizontalHeader(), m_ontwerpLayout);
    }
    // A saved layout may make a column narrower than its heading.
    for (int k = 0; k < m_model->columnCount(); ++k)
        tgPartijregels->setColumnWidth(k, std::max(tgPartijregels->columnWidth(k), titelBreedte(k)));
}

// Replaces the earlier file as a whole, because WriteOnly empties it on opening. If it cannot be
// opened the layout is silently not kept, so closing the editor does not fail on it.
void TfrmAanvoerbrief::layoutBewaren()
{
    QFile f(LayoutBestand());
    if (f.open(QIODevice::WriteOnly))
        f.write(KolomLayout(tgPartijregels->horizontalHeader()));
}

} // namespace deliverynotes
