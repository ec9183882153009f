/*
 * Shows the clock transactions as a tree grouped by grower and starts the work on them: invoicing,
 * sending, importing, deleting and making delivery notes. Rows come from a TDM_EKT model wrapped
 * in a grouping model. An action maps the tree's current index back to a source row, which gives a
 * transaction number or moves the shared dataset to that row. Each model reset runs lijstGeopend,
 * which sets columns, grouping and widths again. The list is first read when the page is shown;
 * later changes come in through bijwerken.
 */
#include "orders/forms/clocktransactions/ektpagina.h"

#include "core/database/dm.h"
#include "core/forms/formhelpers.h"
#include "core/shell/shell.h"
#include "core/mail/verzendronde.h"
#include "core/mail/mailinstellingen.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/clocktransactions/dlgeabektaanvullendeinfo.h"
#include "deliverynotes/forms/clocktransactions/eabuitektdialoog.h"
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/codelists/dmvbn.h"
#include "messaging/forms/frmedi_lezen.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/ektlijst.h"
#include "orders/forms/clocktransactions/ektversturenvragen.h"
#include "orders/clocktransactions/facturering.h"
#include "orders/forms/clocktransactions/frmfactureren.h"
#include "orders/forms/clocktransactions/frmektvoorloopscherm.h"
#include "platform/actions/actiebewaking.h"
#include "platform/system/benoemd.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/field.h"
#include "platform/dataset/groepeermodel.h"
#include "platform/forms/wijzigingsvolger.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace orders {

namespace {

// Text is forced to black, so it stays readable on the given colour under a dark theme too.
QLabel *legenda(const QString &tekst, const QColor &kleur)
{
    auto *label = new QLabel(tekst);
    label->setAutoFillBackground(true);
    label->setMargin(3);
    label->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(kleur.name()));
    return label;
}

} // namespace

// Builds widgets, models and layout first and connects afterwards, so the signals find everything
// they use. The closing lijstGeopend call handles a list that was already filled, for which no
// reset would follow.
TfrmEKTPagina::TfrmEKTPagina(core::Shell &shell, const deliverynotes::Modules &modules, TDM_EKT &ekt, QWidget *parent)
    : QWidget(parent)
    , m_shell(shell)
    , m_dm(modules.dm)
    , m_vbn(modules.vbn)
    , m_ekt(ekt)
    , m_notas(modules.eab)
    , m_dialogs(modules.dialogs)
    , m_modules(modules)
{
    setObjectName(QStringLiteral("frmEKTPagina"));
    // The second argument becomes the object name, which may differ from the member: tbEAB is
    // named "tbEKT_Naar_EAB" and btnVerwijderen "nbDelete". Lookups by name must use those.
    const auto knop = [this](const QString &tekst, const char *naam) { return platform::benoemd(new QPushButton(tekst, this), naam); };
    tbFactureren = knop(QStringLiteral("Factureren"), "tbFactureren");
    tbVerversen = knop(QStringLiteral("Verversen"), "tbVerversen");
    tbImport = knop(QStringLiteral("Import..."), "tbImport");
    tbEAB = knop(QStringLiteral("EAB"), "tbEKT_Naar_EAB");
    tbSchoneLei = knop(QStringLiteral("Schone Lei"), "tbSchoneLei");
    tbVerwijderFacturen = knop(QStringLiteral("Verwijder facturen"), "tbVerwijderFacturen");
    tbEKTBron = knop(QStringLiteral("EKT-bron"), "tbEKTBron");
    tbEKTVersturen = knop(QStringLiteral("EKT Versturen"), "tbEKTVersturen");
    btnVerwijderen = knop(QStringLiteral("Verwijderen"), "nbDelete");
    auto *uitklappen = knop(QStringLiteral("Alles uitklappen"), "btnUitklappen");
    auto *inklappen = knop(QStringLiteral("Alles inklappen"), "btnInklappen");

    rbOpenstaand = new QRadioButton(QStringLiteral("openstaand"), this);
    rbAlle = new QRadioButton(QStringLiteral("alle"), this);
    rbOpenstaand->setChecked(true);
    auto *filter = new QButtonGroup(this);
    filter->setObjectName(QStringLiteral("filter"));
    filter->addButton(rbOpenstaand, 0);
    filter->addButton(rbAlle, 1);
    cbEenTegelijk = new QCheckBox(QStringLiteral("één tegelijk"), this);
    cbEenTegelijk->setObjectName(QStringLiteral("cbEenTegelijk"));

    m_lijst = m_ekt.Model(TDM_EKT::Lijst::Transacties, this);
    // Column 0 is only a start value; lijstGeopend moves the grouping to KWEKERNAAM once that
    // column is there.
    m_groepen = new platform::GroepeerModel(m_lijst, 0, this);
    gEKT = new QTreeView(this);
    gEKT->setObjectName(QStringLiteral("gEKT"));
    gEKT->setModel(m_groepen);
    gEKT->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gEKT->setSelectionBehavior(QAbstractItemView::SelectRows);
    gEKT->setAlternatingRowColors(false);
    // Lets the tree measure one row instead of all, which holds as long as every row has the same
    // height.
    gEKT->setUniformRowHeights(true);
    gEKT->header()->setStretchLastSection(false);

    auto *knoppen = new QHBoxLayout;
    // The order here is the order on screen. The layout closes the gap when the test buttons are
    // hidden.
    for (QPushButton *b : {tbFactureren, tbVerversen, tbImport, tbEAB, tbSchoneLei, tbVerwijderFacturen, tbEKTBron,
                           tbEKTVersturen})
        knoppen->addWidget(b);
    knoppen->addStretch();
    auto *filterRegel = new QHBoxLayout;
    filterRegel->addWidget(new QLabel(QStringLiteral("filter:"), this));
    filterRegel->addWidget(rbOpenstaand);
    filterRegel->addWidget(rbAlle);
    filterRegel->addSpacing(16);
    filterRegel->addWidget(cbEenTegelijk);
    filterRegel->addWidget(uitklappen);
    filterRegel->addWidget(inklappen);
    filterRegel->addStretch();
    filterRegel->addWidget(legenda(QStringLiteral("Gefactureerd"), KleurGefactureerd));
    filterRegel->addWidget(legenda(QStringLiteral("EAB gemaakt"), KleurEABGemaakt));
    auto *onder = new QHBoxLayout;
    onder->addWidget(btnVerwijderen);
    onder->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(knoppen);
    layout->addLayout(filterRegel);
    layout->addWidget(gEKT, 1);
    layout->addLayout(onder);

    // Wraps a member function as a slot without parameters, so the checked flag of clicked is
    // dropped.
    const auto bewaakt = [this](void (TfrmEKTPagina::*actie)()) { return [this, actie] { (this->*actie)(); }; };
    connect(tbFactureren, &QPushButton::clicked, this, bewaakt(&TfrmEKTPagina::FacturerenClick));
    connect(tbVerversen, &QPushButton::clicked, this, bewaakt(&TfrmEKTPagina::Verversen));
    connect(tbImport, &QPushButton::clicked, this, bewaakt(&TfrmEKTPagina::ImportClick));
    connect(tbEAB, &QPushButton::clicked, this, bewaakt(&TfrmEKTPagina::tbEKT_Naar_EABClick));
    connect(tbEKTBron, &QPushButton::clicked, this, bewaakt(&TfrmEKTPagina::EKTBronClick));
    connect(tbEKTVersturen, &QPushButton::clicked, this, bewaakt(&TfrmEKTPagina::EKTVersturenClick));
    connect(btnVerwijderen, &QPushButton::clicked, this, bewaakt(&TfrmEKTPagina::nbDeleteClick));
    connect(tbSchoneLei, &QPushButton::clicked, this, bewaakt(&TfrmEKTPagina::SchoneLeiClick));
    connect(tbVerwijderFacturen, &QPushButton::clicked, this, bewaakt(&TfrmEKTPagina::VerwijderFacturenClick));
    // idClicked follows user clicks, not setChecked, so choosing the default above reads nothing.
    // The id is ignored, as FilterGewijzigd looks at the radio button itself.
    connect(filter, &QButtonGroup::idClicked, this, [this] { FilterGewijzigd(); });
    connect(uitklappen, &QPushButton::clicked, gEKT, &QTreeView::expandAll);
    connect(inklappen, &QPushButton::clicked, gEKT, &QTreeView::collapseAll);
    connect(gEKT, &QTreeView::doubleClicked, this, [this] { gEKTDblClick(); });
    // With "één tegelijk" ticked, opening one group closes the other open ones. Ticking the box
    // does not close anything by itself; that waits for the next group to open.
    connect(gEKT, &QTreeView::expanded, this, [this](const QModelIndex &open) {
        if (!cbEenTegelijk->isChecked())
            return;
        for (int g = 0; g < m_groepen->rowCount(); ++g) {
            const QModelIndex groep = m_groepen->index(g, 0);
            if (groep != open && gEKT->isExpanded(groep))
                gEKT->collapse(groep);
        }
    });
    // Column spans belong to the rows of before the reset, so they have to be set again after each
    // one.
    connect(m_groepen, &QAbstractItemModel::modelReset, this, [this] { lijstGeopend(); });
    // Transactions read or sent elsewhere show here: at once while the page is
    // shown, else when it is shown next, so a hidden page reads nothing.
    new platform::Wijzigingsvolger(this, {platform::Gegevens::Transacties}, [this] { return bijwerken(); });
    // The two buttons that delete everything are shown and hidden together with test mode.
    shell.volgTestModus([this](bool aan) {
        tbSchoneLei->setVisible(aan);
        tbVerwijderFacturen->setVisible(aan);
    });
    lijstGeopend();
}

// Reaches its end in up to three passes. If the columns differ, setting them resets the model and
// calls this again; that call may find the wrong grouping column and cause another reset; the last
// call finds both right and does the layout. The two comparisons are what stops the recursion, so
// neither setter may be called without its test.
void TfrmEKTPagina::lijstGeopend()
{
    const QStringList velden = m_ekt.LijstKolommen();
    if (m_lijst->columns() != velden) {
        m_lijst->setColumns(velden); // resets the model and comes back here
        return;
    }
    // The grower name is the grouping; the group rows show it.
    const int naam = m_lijst->columnOf(QStringLiteral("KWEKERNAAM"));
    // Without a grower column there is nothing to group by yet; a later reset brings another try.
    if (naam < 0)
        return;
    if (naam != m_groepen->groepKolom()) {
        m_groepen->setGroepKolom(naam); // resets the model and comes back here
        return;
    }
    gEKT->setColumnHidden(naam, true);
    // Group rows have text for the first column only, so it may run across the full width.
    for (int g = 0; g < m_groepen->rowCount(); ++g)
        gEKT->setFirstColumnSpanned(g, {}, true);
    gEKT->header()->resizeSections(QHeaderView::ResizeToContents);
    gEKT->setColumnWidth(0, std::max(gEKT->columnWidth(0), 90)); // the number sits behind the tree's indent
}

// Gives 0 when the current index has no source row, which callers test with nummer <= 0. Unlike
// naarHuidigeRij it leaves the dataset where it is.
int TfrmEKTPagina::HuidigeTransactie() const
{
    const int rij = m_groepen->bronRij(gEKT->currentIndex());
    if (rij < 0)
        return 0;
    return m_ekt.TransactieOpRij(rij);
}

// Puts the dataset on the grid's current transaction; false without one.
bool TfrmEKTPagina::naarHuidigeRij()
{
    const int rij = m_groepen->bronRij(gEKT->currentIndex());
    if (rij < 0)
        return false;
    m_ekt.NaarLijstrij(rij);
    return true;
}

void TfrmEKTPagina::Verversen()
{
    m_ekt.LijstVerversen();
}

// The list is read when the grower first turns to the page, not at start-up
// behind whichever page the program opens on.
void TfrmEKTPagina::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The test keeps the list from being read again each time the user returns to the page.
    if (!m_ekt.LijstGeopend())
        platform::voerBewaaktUit([this] { Verversen(); });
}

// Called when transactions were changed elsewhere. True means there is nothing left to do, also
// for a list not read yet; false means the update did not take place.
bool TfrmEKTPagina::bijwerken()
{
    // A list not read yet is read whole when the page is shown.
    if (!m_ekt.LijstGeopend())
        return true;
    // Rereading while a row is being edited would disturb that edit, so the list is left alone.
    if (m_ekt.LijstInBewerking())
        return false;
    // The grower's current transaction stays current when it is still there.
    if (m_ekt.LijstHerlezen(naarHuidigeRij()))
        gEKT->setCurrentIndex(m_groepen->mapFromSource(m_lijst->index(m_ekt.HuidigeLijstrij(), 0)));
    return true;
}

// No transaction number is passed on to TransactieVersturen, so the dataset must first stand on
// the chosen row. The mail settings are read at each click, so a change in them counts for the
// next send.
void TfrmEKTPagina::EKTVersturenClick()
{
    if (!naarHuidigeRij()) {
        m_dialogs.showMessage(QStringLiteral("Geen EKT geselecteerd"));
        return;
    }
    TransactieVersturen(m_dialogs, m_dm, m_ekt, m_notas, core::MailInstellingenUitAlginst(m_dm));
    Verversen(); // a rebuild or a send changed the rows
}

// Takes one of three roads by the transaction's state: "J" opens the invoice file, "E" offers the
// existing delivery note for viewing, and anything else leads through the selection dialog to the
// invoicing window.
void TfrmEKTPagina::FacturerenClick()
{
    const int nummer = HuidigeTransactie();
    if (nummer <= 0) {
        m_dialogs.showMessage(QStringLiteral("Selecteer eerst een EKT"));
        return;
    }
    // Read from TDM_EKT for this number instead of taken from the list, which may be behind.
    const TDM_EKT::Transactiestand stand = m_ekt.TransactiestandLezen(nummer);
    // An invoiced transaction shows its invoice; one made into a note offers the note.
    if (stand.verwerkt == u"J") {
        // The file opens only if FactuurBestandToegestaan accepts it for the invoice folder;
        // otherwise the user gets the message with the path.
        const QString bestand = m_ekt.FactuurBestand(stand.factuur);
        if (FactuurBestandToegestaan(bestand, m_dm.mappen().Get_MapFacturen()))
            core::ShellOpen(this, bestand);
        else
            m_dialogs.showMessage(QStringLiteral("Bestand niet gevonden : ") + bestand);
        return;
    }
    if (stand.verwerkt == u"E") {
        if (m_dialogs.ask(QStringLiteral("van deze EKT is al een EAB gemaakt. EAB openen ?"), platform::Buttons::YesNo)
            != platform::Answer::Yes)
            return;
        // Read after the question: the note is the one the transaction names now.
        const int eab = m_ekt.TransactiestandLezen(nummer).eab;
        // The state can say "E" while no note number is left, so the number is tested separately.
        if (eab < 1) {
            m_dialogs.showMessage(QStringLiteral("EAB niet gevonden..."));
            return;
        }
        deliverynotes::AanvoerbriefOpties inzien;
        inzien.alleenInzien = true;
        // The number and options are captured by value, so the factory does not depend on this
        // function's locals.
        m_shell.ToonForm([this, eab, inzien](QWidget *eigenaar) {
            return std::make_unique<deliverynotes::TfrmAanvoerbrief>(eigenaar, m_modules, m_modules.eab, eab, inzien, m_shell.ordervensters(), m_shell.beeldbankvensters());
        });
        return;
    }
    const int kweker = stand.kweker;
    // The dialog lets the user pick which transactions go on the invoice, starting from the
    // clicked one and its present invoice number.
    deliverynotes::TdlgEAB_EKTA_anvullendeInfo keuze(this, m_dialogs, m_dm.sqlConn(), nummer, false, stand.factuur, true);
    keuze.exec();
    if (!keuze.OK())
        return;
    // OK with nothing selected is told to the user, while closing the dialog without OK ends
    // silently.
    if (keuze.AantalGeselecteerd() == 0) {
        m_dialogs.showMessage(QStringLiteral("Geen regels geselecteerd.."));
        return;
    }
    // Has to come before the window opens, because a new invoice is built from the marked
    // transactions.
    MarkeerVoorFactuur(m_dm, keuze.Geselecteerd());
    Verversen();
    const int factuur = m_ekt.TransactiestandLezen(nummer).factuur; // marking changed it
    // A number below 1 means no invoice yet: 0 opens the window with new set and -1, while 57
    // opens existing invoice 57. kweker is the one read before marking.
    m_shell.ToonForm([this, kweker, factuur, nummer](QWidget *eigenaar) {
        return std::make_unique<TfrmFactureren>(eigenaar, m_modules.dm, m_ekt, m_modules.dialogs, kweker, factuur < 1, factuur < 1 ? -1 : factuur, nummer);
    });
    // Follows the window, so that transactions marked above that did not end up on an invoice line
    // lose their link. The refresh after it shows the result.
    OngebruikteKoppelingenWissen(m_dm);
    Verversen();
}

// Passes true for "alle" and false for "openstaand".
void TfrmEKTPagina::FilterGewijzigd()
{
    m_ekt.LijstFilteren(rbAlle->isChecked());
}

void TfrmEKTPagina::ImportClick()
{
    // The reading window, for clock transactions only; read files move to
    // the folder of read messages. What it stores it announces, and the list
    // follows that.
    m_shell.ToonForm([this](QWidget *eigenaar) {
        // The options are set while the window's own type is still known; after the return the
        // shell has it as a general form.
        auto lezer = std::make_unique<messaging::TfrmEDI_Lezen>(m_modules, eigenaar);
        lezer->cbVerplaats->setChecked(true);
        lezer->AlleenSoorten({core::TBestandsType::btEKT});
        return lezer;
    });
}

void TfrmEKTPagina::tbEKT_Naar_EABClick()
{
    const int nummer = HuidigeTransactie();
    if (nummer <= 0) {
        m_dialogs.showMessage(QStringLiteral("Selecteer eerst een rij..."));
        return;
    }
    // A result of 0 or less means there is no note to show. The list is refreshed in both cases.
    const int eab = deliverynotes::MaakEABUitEKTMetDialoog(m_dialogs, m_notas, this, nummer);
    if (eab > 0)
        m_shell.ToonForm([this, eab](QWidget *eigenaar) {
            return std::make_unique<deliverynotes::TfrmAanvoerbrief>(eigenaar, m_modules, m_modules.eab, eab, deliverynotes::AanvoerbriefOpties{.herberekenKarren = true, .zojuistGemaakt = true},
                                                                     m_shell.ordervensters(), m_shell.beeldbankvensters());
        });
    Verversen();
}

// The file name stored with the transaction is looked for in three folders: read, sent and not
// sent. Message and path are tested separately, so a result may give either one or both.
void TfrmEKTPagina::EKTBronClick()
{
    const int nummer = HuidigeTransactie();
    if (nummer <= 0) {
        m_dialogs.showMessage(QStringLiteral("Geen EKT geselecteerd"));
        return;
    }
    const QString bestand = m_ekt.TransactiestandLezen(nummer).bestand;
    const EKTBron bron = EKTBronBestand(bestand, {m_dm.mappen().Get_GelezenMap(core::TBestandsType::btEKT), m_dm.mappen().Get_MapVerzondenEKT(),
                                                  m_dm.mappen().Get_MapNietVerzondenEKT()});
    if (!bron.melding.isEmpty())
        m_dialogs.showMessage(bron.melding);
    if (!bron.pad.isEmpty())
        core::ShellOpen(this, bron.pad);
}

// Without a current transaction nothing happens, not even a message.
void TfrmEKTPagina::nbDeleteClick()
{
    if (!naarHuidigeRij())
        return;
    // A copy of the row taken before the question. Deleting goes by its number, so the transaction
    // named in the question is the one removed, even if the current row moved meanwhile.
    const TDM_EKT::Lijstregel regel = m_ekt.HuidigeLijstregel();
    const QString vraag = EKTVerwijderVraag(regel.transactiedatum, regel.kwekernummer, regel.afwijkendeOmschrijving);
    if (m_dialogs.ask(vraag, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    m_ekt.TransactieVerwijderen(m_dialogs, regel.nummer);
    m_ekt.NaarEersteLijstrij();
}

// Any answer but Yes stops here, which includes closing the question.
void TfrmEKTPagina::SchoneLeiClick()
{
    if (m_dialogs.ask(QStringLiteral("Alle EKT's verwijderen ?  "), platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    AlleEKTsVerwijderen(m_dm);
}

void TfrmEKTPagina::VerwijderFacturenClick()
{
    if (m_dialogs.ask(QStringLiteral("Alle Facturen verwijderen ?  "), platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    AlleFacturenVerwijderen(m_dm);
}

// Reacts only to rows whose mailId is "QX"; a double-click on another row does nothing here.
void TfrmEKTPagina::gEKTDblClick()
{
    if (!naarHuidigeRij())
        return;
    const TDM_EKT::Lijstregel regel = m_ekt.HuidigeLijstregel();
    if (regel.mailId != QLatin1String("QX"))
        return;
    // Loads the data of the row's note into m_ekt first, because the preview window gets m_ekt and
    // no number.
    m_ekt.EKTVanEABOpenen(regel.eab);
    m_shell.ToonForm([this](QWidget *eigenaar) { return std::make_unique<TfrmEKTVoorloopscherm>(m_ekt, eigenaar); });
}

// Places the page in the shell and adds a step to the send run. That step holds a reference to the
// TDM_EKT itself and not to modules, so the TDM_EKT must live as long as the shell can start a
// send run.
void installeerEKTPagina(core::Shell &shell, const OrderModules &modules)
{
    shell.vulPagina(QStringLiteral("tsEKT"), new TfrmEKTPagina(shell, modules, modules.ekt));
    // After the send run the list shows the sent date of what just went.
    shell.installeerVerzendstap([&ekt = modules.ekt](core::VerzendRonde &) { ekt.LijstVerversen(true); });
}

} // namespace orders
