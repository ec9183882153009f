// The delivery-note page: one page per auction route with its note buttons,
// the site, grower-number and transport choices beside them, the list
// filters below, the rules that show what the settings switch on, the states
// kept for the next session, and how the page is installed.
#include "deliverynotes/forms/notes/eabpagina.h"

#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "core/forms/gridhelpers.h"
#include "core/forms/vestigingcombos.h"
#include "core/settings/instellingen.h"
#include "core/shell/hoofdvenster.h"
#include "core/shell/shell.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/labels/fetiketten.h"
#include "deliverynotes/forms/letternumbers/frmbriefnummers.h"
#include "deliverynotes/forms/stroomlayout.h"
#include "platform/system/benoemd.h"
#include "platform/actions/actiebewaking.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/forms/formstate.h"
#include "platform/forms/wijzigingsvolger.h"
#include "platform/system/logging.h"
#include "platform/system/registrystate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace deliverynotes {

using namespace core;

namespace {

// Keeps a widget at least as high as its contents need at the width it has:
// the auction panels wrap on a narrow window, and the list below gives up
// height rather than cutting their buttons.
class HoogteVoorBreedte : public QObject {
public:
    using QObject::QObject;

protected:
    // A wrapped layout needs more height when the width shrinks, so the minimum is worked out
    // again on each resize. Raising the minimum can cause a further resize, but at the same width
    // the same height comes out and it ends there. The event is passed on, so the widget still
    // handles it itself.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Resize) {
            auto *w = static_cast<QWidget *>(o);
            w->setMinimumHeight(w->heightForWidth(w->width()));
        }
        return QObject::eventFilter(o, e);
    }
};

using platform::benoemd;

struct NotaKnop {
    const char *naam;
    const char *tekst;
    int tag;
};

// One box of buttons. `pagina` is used as an index into the tab pages, so its value must match the
// order in which the tabs are added.
struct NotaPaneel {
    EABPagina pagina;
    const char *naam;
    const char *titel;
    const char *kolom; // the settings column that shows it; nullptr: shown with its page
    QList<NotaKnop> knoppen;
};

// The note buttons per page; each opens the editor on a new note of its Tag.
const QList<NotaPaneel> &notaPanelen()
{
    // Built once and handed out by reference. The numbers go to NieuweAanvoerbrief as they stand
    // and are not unique over the pages: 1 to 6 occur on both FH_Klok and VBA_Klok, so a number
    // alone does not tell which page was used. No panel is listed for the VVM tab, which therefore
    // stays empty.
    static const QList<NotaPaneel> panelen{
        {EABPagina::FH_Klok, "pnlFH_Bloemen", "Bloemen", nullptr,
         {{"bbFH_Klok_KP", "kleine partij(en) bloemen", 1}, {"bbFH_Klok_GP", "Grote Partij bloemen", 2},
          {"bbFH_GPPlus", "GP+ bloemen", 5}}},
        {EABPagina::FH_Klok, "pnlFH_Planten", "Planten", nullptr,
         {{"bbFH_KP_PLanten", "kleine partij(en) planten", 3}, {"bbFH_GP_PLanten", "Grote Partij planten", 4},
          {"bbFH_GPPLus_Planten", "GP+ planten", 6}}},
        {EABPagina::FH_Klok, "pnlNaaldwijkDenen", "Naaldwijk Denenveilen (monsterkar voor klok) ", nullptr,
         {{"bbNaaldwijkDenen_Bloemen", "Bloemen", 8}, {"bbNaaldwijkDenen_Planten", "Planten", 9}}},
        {EABPagina::FH_Connect, "pnlFH_Connect", "Connect", nullptr, {{"BitBtn12", "Maak brief", 7}}},
        {EABPagina::VBA_Klok, "pnlVBA_Bloemen", "Bloemen", "VBA_01",
         {{"BitBtn6", "kleine partij(en) bloemen", 1}, {"BitBtn7", "Grote Partij bloemen", 2},
          {"BitBtn8", "GP+ bloemen", 5}}},
        {EABPagina::VBA_Klok, "pnlVBA_Planten", "Planten", "VBA_02",
         {{"BitBtn9", "kleine partij(en) planten", 3}, {"BitBtn10", "Grote Partij planten", 4},
          {"BitBtn11", "GP+ planten", 6}}},
        {EABPagina::VBA_MVA, "pnlMVA_Bloemen", "Bloemen", "VBA_03",
         {{"bbVBA_MVAk_Bloemen_EK", "MVA Bloemen Enkele kar", 22}, {"bbVBA_MVAk_Bloemen_DK", "MVA Bloemen Deelkar", 21},
          {"bbVBA_MVAk_Bloemen_GP", "MVA Bloemen Grote Partij", 23}}},
        {EABPagina::VBA_MVA, "pnlMVA_Planten", "Planten", "VBA_04",
         {{"bbVBA_MVA_Planten_EK", "MVA Planten Enkele kar", 32}, {"bbVBA_MVA_Planten_DK", "MVA Planten Deelkar", 31},
          {"bbVBA_MVA_Planten_GP", "MVA Planten Grote Partij", 33}}},
        {EABPagina::VBA_Monsterveilen, "pnlVBA_Monsterveilen", "Monsterveilen", "VBA_05",
         {{"bbVBA_Monsterveilen_EK", "Bloemen Enkele kar", 41}, {"BitBtn1", "Bloemen Grote Partij", 42},
          {"BitBtn2", "Planten Enkele kar", 43}, {"bbVBA_Monsterveilen_GP", "Planten Grote Partij", 44}}},
        {EABPagina::Plantion, "pnlPlantion_Bloemen", "Bloemen", "PLANTION_01",
         {{"bbPlantion_KP_BL", "kleine partij(en) bloemen", 101}, {"bbPlantion_GP_BL", "Grote Partij bloemen", 102}}},
        {EABPagina::Plantion, "pnlPlantion_Planten", "Planten", "PLANTION_02",
         {{"BitBtn13", "kleine partij(en) planten", 103}, {"BitBtn14", "Grote Partij planten", 104}}},
        {EABPagina::Plantion, "pnlPlantion_BB", "BB", "PLANTION_03", {{"bbPlantion_BB", "BB", 107}}},
        {EABPagina::Ai2, "pnlAi2_Bloemen", "Bloemen", "Ai2_01",
         {{"BitBtn5", "Ai2 Bloemen Enkele kar", 52}, {"BitBtn15", "Ai2 Bloemen Deelkar", 51},
          {"BitBtn16", "Ai2 Bloemen Grote Partij", 53}}},
        {EABPagina::Ai2, "pnlAi2_Planten", "Planten", "Ai2_02",
         {{"BitBtn17", "Ai2 Planten Enkele kar", 62}, {"BitBtn20", "Ai2 Planten Deelkar", 61},
          {"BitBtn21", "Ai2 Planten Grote Partij", 63}}},
    };
    return panelen;
}

QCheckBox *vinkje(const QString &naam, const QString &tekst)
{
    return benoemd(new QCheckBox(tekst), naam);
}

// A radio button of an auto-exclusive set cannot be unchecked directly.
void zetRadio(QRadioButton *knop, bool aan)
{
    if (aan) {
        knop->setChecked(true);
        return;
    }
    // With exclusivity on, Qt keeps the checked button of a set checked. It is lifted for the one
    // change and put back, so the set can be left with no choice at all.
    knop->setAutoExclusive(false);
    knop->setChecked(false);
    knop->setAutoExclusive(true);
}

void laadRadio(QRadioButton *knop)
{
    // Without a saved key the button keeps the state it has, so the choice set in code holds on a
    // first start; a key without the value falls back on the same state.
    const QString sleutel = platform::RegKeyVanComponent(knop);
    if (platform::Reg_KeyExists(sleutel))
        zetRadio(knop, platform::RegistryState::readBool(sleutel, QStringLiteral("checked"), knop->isChecked()));
}

// Label and combo share one panel, so hiding the panel takes both away. The panel has no parent
// yet; it gets one from the layout it is added to.
QWidget *labelMetCombo(const QString &paneel, const QString &label, QComboBox *combo)
{
    auto *p = benoemd(new QWidget, paneel);
    auto *rij = new QHBoxLayout(p);
    rij->setContentsMargins(0, 0, 0, 0);
    auto *tekst = new QLabel(label);
    tekst->setMinimumWidth(90);
    tekst->setBuddy(combo);
    rij->addWidget(tekst);
    rij->addWidget(combo, 1);
    return p;
}

} // namespace

// The widgets are built first, then the saved states are read, then the settings decide what
// shows. The order matters: the showing methods read the tabs, combos and radio buttons made by
// the maak methods, and the grower-number panels count the items that were loaded.
TfrmEABPagina::TfrmEABPagina(core::Shell &shell, const masterdata::Modules &modules, TDM_EAB &eab)
    : QWidget(shell.venster())
    , m_shell(shell)
    , m_dm(modules.dm)
    , m_eab(eab)
    , m_alg(modules.alg)
    , m_dialogs(modules.dialogs)
    , m_modules(modules)
{
    setObjectName(QStringLiteral("frmEABPagina"));
    auto *kolom = new QVBoxLayout(this);
    lbEAB_Tekst = benoemd(new QLabel, QStringLiteral("lbEAB_Tekst"));
    QFont kop = lbEAB_Tekst->font();
    kop.setBold(true);
    kop.setPointSizeF(kop.pointSizeF() * 1.4);
    lbEAB_Tekst->setFont(kop);
    kolom->addWidget(lbEAB_Tekst);

    auto *boven = new QHBoxLayout;
    boven->addWidget(maakNotaPaginas(), 1);
    boven->addWidget(maakKeuzes());
    kolom->addLayout(boven);
    kolom->addWidget(maakFilters());
    kolom->addWidget(maakEABLijst(), 1);

    EABInstellingenLaden();
    ToonVeilingKnoppen();
    platform::Log::info(platform::LogChannel::General,
                        QStringLiteral("Vóór lezen uit register: Activepageindex van mainform (pcEAB) : %1").arg(pcEAB->currentIndex()));
    // Hiding tabs in ToonVeilingKnoppen can have moved the current page, so the saved page is read
    // once more now that it is known which tabs show; the next call leaves it again if it is one
    // that is hidden.
    platform::RegLoad_PageControl(pcEAB);
    ZichtbarePaginaKiezen();
    platform::Log::info(platform::LogChannel::General,
                        QStringLiteral("Ná lezen uit register: Activepageindex van mainform (pcEAB) : %1").arg(pcEAB->currentIndex()));
    platform::voerBewaaktUit([this] {
        FilterEABOverzicht();
        LijstKolommenInrichten();
    });
    platform::voerBewaaktUit([this] { BriefnummerVoorraadTonen(); });
    // The list follows the notes and their lots. A road that stores
    // acknowledgements or sale results announces the notes whose status or
    // auctioned packages it set as notes, so that the list reads those alone
    // (and nothing for results of lots on no note); the result panel follows
    // the results.
    using platform::Gegevens;
    new platform::Wijzigingsvolger(
        this, {Gegevens::Notas, Gegevens::Partijen},
        [this] { return m_eab.overzicht().NotasVerversen(); },
        [this](const QList<int> &notas) { return m_eab.overzicht().NotasVerversen(notas); });
    new platform::Wijzigingsvolger(this, {Gegevens::Resultaten}, [this] { return m_eab.overzicht().OpbrengstenVerversen(); });
    // The A4 stock shown follows the notes: a note made takes its numbers.
    new platform::Wijzigingsvolger(this, {Gegevens::Notas}, [this] {
        BriefnummerVoorraadTonen(false);
        return true;
    });
    // From here on ToonTransportKeuzes saves the buttons before it reads them. Set earlier, it
    // would write the untouched starting states over the choices kept from the last session.
    m_opgebouwd = true;
}

// The page is created as a child of the main window, which keeps it alive. The callbacks given to
// the shell hold the bare page pointer, and the menu actions a reference to the shell, so neither
// may go before the callbacks do.
TfrmEABPagina &installeerEABPagina(core::Shell &shell, const Modules &modules)
{
    auto *pagina = new TfrmEABPagina(shell, modules, modules.eab);
    shell.vulPagina(QStringLiteral("tsEAB"), pagina);
    shell.volgInstellingen([pagina] { pagina->InstellingenToepassen(); });
    shell.volgAfsluiten([pagina] { pagina->StatenBewaren(); });
    // The stock panel shows what the letter-number window left.
    shell.menuActie(QStringLiteral("beheer.briefnummers"), [&shell, modules, pagina] {
        shell.ToonForm([&modules](QWidget *eigenaar) { return std::make_unique<TfrmBriefnummers>(modules, eigenaar); },
                       BriefnummerLijst(modules.dm));
        pagina->BriefnummerVoorraadTonen();
    });
    // Labels, signed with the grower number of the page's active auction.
    shell.menuActie(QStringLiteral("etiketten.aanmaken"), [&shell, modules, pagina] {
        // Read at the click, so it fits the page shown then. The factory below refers to this
        // local, so ToonForm has to call it before it returns.
        const QString kwekernummer = QString::number(pagina->GekozenKwekernummer());
        shell.ToonForm([&modules, &kwekernummer](QWidget *eigenaar) {
            auto form = std::make_unique<TFEtiketten>(modules, eigenaar);
            form->SetKwekernummer(kwekernummer);
            return form;
        });
    });
    return *pagina;
}

// After the settings or the grower records closed: the panel follows an A4
// switch, but the stock is only refilled at start and from the
// letter-number window. A refill here would ask the auction's service and
// show its boxes (a missing A4 grower number among them) on the way out of
// a window that has nothing to do with letter numbers.
void TfrmEABPagina::InstellingenToepassen()
{
    // The numbers are filled before the panels are shown, since a grower-number panel shows only
    // with at least two numbers in its combo.
    VulKwekernummers();
    ToonVeilingKnoppen();
    BriefnummerVoorraadTonen(false);
}

void TfrmEABPagina::StatenBewaren()
{
    // The counterpart of EABInstellingenLaden and of the reads in ToonTransportKeuzes: a control
    // that is to survive a restart needs a line on both sides. The check box for the results is in
    // neither, so its state is not kept here.
    KolomSettingsBewaren();
    BewaarTransportKeuzes();
    for (const KwekerKeuze &k : std::as_const(m_kwekers))
        platform::RegSave_ComboBox(k.combo);
    platform::RegSave_ComboBox(cbEABFilter_Soort);
    platform::RegSave_ComboBox(cbEABFilter_Periode);
    platform::RegSave_DBComboBox(dbcbVestiging_FH);
    platform::RegSave_DBComboBox(dbcbVestiging_VBA);
    platform::RegSave_ComboBox(cbNalevering);
    for (QRadioButton *knop : {rbVBA_DIS, rbVBA_BDO, rbVBA_LOG_Plus})
        platform::RegSave_RadioButton(knop);
    platform::RegSave_CheckBox(cbFHBB_BDO);
    platform::RegSave_CheckBox(cbFH_IB);
    platform::RegSave_RadioGroup(rgAanvoertype_FH);
    platform::RegSave_PageControl(pcEAB);
}

// The window became active again (perhaps after the settings changed the
// carriers): the transport group of the page shown follows.
bool TfrmEABPagina::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        ToonTransportGroep();
    return QWidget::event(event);
}

QWidget *TfrmEABPagina::maakNotaPaginas()
{
    pcEAB = benoemd(new QTabWidget, QStringLiteral("pcEAB"));
    pcEAB->setDocumentMode(true);
    pcEAB->installEventFilter(new HoogteVoorBreedte(pcEAB));
    // The order of these tabs is a contract: the place of a tab is the value of its EABPagina, and
    // it is also the index by which visibility and auction are looked up. A tab put in between
    // shifts the ones after it.
    const QList<QPair<const char *, const char *>> paginas{
        {"tsFH_Klok", "FloraHolland Klok"}, {"tsFH_Connect", "FloraHolland Connect (FHC)"},
        {"tsVBA_Klok", "VBA Klok"},         {"tsVBA_MVA", "VBA Connect (MVA )"},
        {"tsVBA_Monsterveilen", "VBA Monsterveilen"}, {"tsPlantion", "Plantion"},
        {"tsVVM", "VVM"},                   {"tsAi2", "Ai2"},
    };
    // Each page's panels flow: on a narrow window they wrap to a next row
    // rather than squeezing the buttons below their captions.
    QList<QList<QWidget *>> inhoud(paginas.size());

    // Panels are gathered per page first and laid out later, so that the extra boxes below can
    // still be put in front of them.
    for (const NotaPaneel &p : notaPanelen()) {
        auto *paneel = benoemd(new QGroupBox(QString::fromUtf8(p.titel)), QString::fromLatin1(p.naam));
        auto *knoppen = new QVBoxLayout(paneel);
        for (const NotaKnop &k : p.knoppen) {
            auto *knop = benoemd(new QPushButton(QString::fromUtf8(k.tekst)), QString::fromLatin1(k.naam));
            knop->setProperty("Tag", k.tag);
            knop->setMinimumWidth(std::max(190, knop->sizeHint().width()));
            const int tag = k.tag;
            connect(knop, &QPushButton::clicked, this, [this, tag] { platform::voerBewaaktUit([&] { NieuweAanvoerbrief(tag); }); });
            knoppen->addWidget(knop);
        }
        // The stretch takes the spare height, so the buttons stay together at the top of a panel
        // that is higher than it needs to be.
        knoppen->addStretch(1);
        inhoud[int(p.pagina)] << paneel;
        // A panel without a column stays out of the switch list and so is not hidden by
        // ToonVeilingKnoppen itself; only its tab can be hidden.
        if (p.kolom)
            m_schakelbaar.append({paneel, QString::fromLatin1(p.kolom)});
    }

    // FloraHolland Connect: the kind of note and its two options.
    auto *type = benoemd(new QGroupBox(QStringLiteral("Type")), QStringLiteral("gbAanvoertype_FH"));
    auto *typeKnoppen = new QVBoxLayout(type);
    // No ids are given, so Qt numbers the buttons -2, -3 and -4 in this order. Code that asks this
    // group for its checked id gets those numbers and not a position from 0.
    rgAanvoertype_FH = benoemd(new QButtonGroup(type), QStringLiteral("rgAanvoertype_FH"));
    for (const QString &tekst : {QStringLiteral("Connect (FHC/MVA)"), QStringLiteral("Monsterveilen (BBM)"),
                                 QStringLiteral("Klokservice (KS)")}) {
        auto *knop = new QRadioButton(tekst);
        rgAanvoertype_FH->addButton(knop);
        typeKnoppen->addWidget(knop);
    }
    rgAanvoertype_FH->buttons().first()->setChecked(true);
    cbFHBB_BDO = vinkje(QStringLiteral("cbFHBB_BDO"), QStringLiteral("BLO (voorheen BDO) "));
    cbFH_IB = vinkje(QStringLiteral("cbFH_IB"), QStringLiteral("Ingeleverde Brief"));
    typeKnoppen->addWidget(cbFHBB_BDO);
    typeKnoppen->addWidget(cbFH_IB);
    m_schakelbaar.append({cbFHBB_BDO, QStringLiteral("FH_03")});
    m_schakelbaar.append({cbFH_IB, QStringLiteral("FH_IB")});
    inhoud[int(EABPagina::FH_Connect)].prepend(type);

    // VBA Connect (MVA): the delivery kind.
    auto *mva = benoemd(new QGroupBox(QStringLiteral("Aanvoertype")), QStringLiteral("gbVBA_Aanvoertype"));
    auto *mvaKnoppen = new QVBoxLayout(mva);
    rbVBA_DIS = benoemd(new QRadioButton(QStringLiteral("[5] LOG (Fysiek geleverde partij)")), QStringLiteral("rbVBA_DIS"));
    rbVBA_BDO = benoemd(new QRadioButton(QStringLiteral("[6] BLO / MVA Thuisgehaald  (Buiten Logistiek Om)")),
                        QStringLiteral("rbVBA_BDO"));
    rbVBA_LOG_Plus = benoemd(new QRadioButton(QStringLiteral("[7] LOG+ (VBA levering op locatie buiten veilingterrein)")),
                             QStringLiteral("rbVBA_LOG_Plus"));
    // These buttons have no button group: they exclude each other because they come to share one
    // parent, so each must stay in this box.
    rbVBA_DIS->setChecked(true);
    for (QRadioButton *knop : {rbVBA_DIS, rbVBA_BDO, rbVBA_LOG_Plus})
        mvaKnoppen->addWidget(knop);
    inhoud[int(EABPagina::VBA_MVA)].prepend(mva);

    // VBA sample trolleys: the transport of the lots delivered afterwards.
    cbNalevering = benoemd(new QComboBox, QStringLiteral("cbNalevering"));
    cbNalevering->addItems({QStringLiteral("Stapelwagens"), QStringLiteral("Deense Containers"), QStringLiteral("Geen")});
    auto *nalevering = labelMetCombo(QStringLiteral("pnlNalevering"), QStringLiteral("Nalevering"), cbNalevering);
    nalevering->setMinimumWidth(260);
    nalevering->setFixedHeight(nalevering->sizeHint().height());
    inhoud[int(EABPagina::VBA_Monsterveilen)] << nalevering;

    // Adding a widget to the layout gives it its parent, the tab page. The pages are added in the
    // order of `paginas`, which makes the tab index equal to the index used for `inhoud`.
    for (int i = 0; i < paginas.size(); ++i) {
        auto *blad = benoemd(new QWidget, QString::fromLatin1(paginas[i].first));
        auto *stroom = new StroomLayout(blad);
        for (QWidget *w : std::as_const(inhoud[i]))
            stroom->addWidget(w);
        pcEAB->addTab(blad, QString::fromUtf8(paginas[i].second));
    }

    // Plantion BB: its own options.
    auto *bb = pcEAB->findChild<QGroupBox *>(QStringLiteral("pnlPlantion_BB"));
    auto *bbKnoppen = static_cast<QVBoxLayout *>(bb->layout());
    bbKnoppen->insertWidget(1, vinkje(QStringLiteral("cbPlantion_BDO"), QStringLiteral("BLO (voorheen BDO) ")));
    bbKnoppen->insertWidget(2, vinkje(QStringLiteral("cbPlantion_IB"), QStringLiteral("Ingeleverde Brief")));

    // Connected last, because adding the first tab already changes the current page, and
    // pcEABChange uses panels that are made after this method.
    connect(pcEAB, &QTabWidget::currentChanged, this, &TfrmEABPagina::pcEABChange);
    return pcEAB;
}

QWidget *TfrmEABPagina::maakKeuzes()
{
    auto *zijkant = new QWidget;
    zijkant->setMinimumWidth(290);
    auto *kolom = new QVBoxLayout(zijkant);
    kolom->setContentsMargins(0, 0, 0, 0);

    dbcbVestiging_FH = benoemd(new QComboBox, QStringLiteral("dbcbVestiging_FH"));
    dbcbVestiging_VBA = benoemd(new QComboBox, QStringLiteral("dbcbVestiging_VBA"));
    pnlFH_Vestiging = labelMetCombo(QStringLiteral("pnlFH_Vestiging"), QStringLiteral("Vestiging"), dbcbVestiging_FH);
    pnlVBA_Vestiging = labelMetCombo(QStringLiteral("pnlVBA_Vestiging"), QStringLiteral("Vestiging"), dbcbVestiging_VBA);
    kolom->addWidget(pnlFH_Vestiging);
    kolom->addWidget(pnlVBA_Vestiging);

    const QList<QPair<TVeiling, QString>> kwekers{
        {TVeiling::FloraHolland, QStringLiteral("FH")},
        {TVeiling::Aalsmeer, QStringLiteral("FHA")},
        {TVeiling::Plantion, QStringLiteral("Plantion")},
        {TVeiling::Ai2, QStringLiteral("Ai2")},
    };
    for (const auto &[veiling, achtervoegsel] : kwekers) {
        auto *combo = benoemd(new QComboBox, QStringLiteral("cbKwekernummer_") + achtervoegsel);
        auto *paneel = labelMetCombo(QStringLiteral("pnlKwekernummer_") + achtervoegsel, QStringLiteral("Kwekernummer"), combo);
        kolom->addWidget(paneel);
        m_kwekers.append({veiling, paneel, combo});
    }

    // What differs between the transport boxes. `kolom` is the settings column that decides which
    // of its buttons are offered, `naam` the part put into the object names: FH gives
    // gbFH_Transportmiddel and rbFH_DC.
    struct Groep {
        TVeiling veiling;
        const char *kolom;
        const char *naam;
        const char *titel;
    };
    const Groep groepen[] = {
        {TVeiling::FloraHolland, "DC", "FH", "Transportmiddel Floraholland"},
        {TVeiling::Aalsmeer, "VBA_DC", "VBA", "Transportmiddel VBA"},
        {TVeiling::Plantion, "PLA_DC", "Plantion", "Transportmiddel Plantion"},
        {TVeiling::Ai2, "AI2_DC", "Ai2", "Transportmiddel Ai2"},
    };
    for (const Groep &g : groepen) {
        const QString naam = QString::fromLatin1(g.naam);
        auto *box = benoemd(new QGroupBox(QString::fromLatin1(g.titel)), QStringLiteral("gb%1_Transportmiddel").arg(naam));
        auto *knoppen = new QVBoxLayout(box);
        auto *dc = benoemd(new QRadioButton(QStringLiteral("Deense Container")), QStringLiteral("rb%1_DC").arg(naam));
        auto *stw = benoemd(new QRadioButton(QStringLiteral("Stapelwagen")), QStringLiteral("rb%1_STW").arg(naam));
        auto *geen = benoemd(new QRadioButton(QStringLiteral("Geen")), QStringLiteral("rb%1_Geen").arg(naam));
        // The three share the box as parent, so they exclude each other within one auction and
        // leave the other auctions' choices alone.
        for (QRadioButton *knop : {dc, stw, geen})
            knoppen->addWidget(knop);
        kolom->addWidget(box);
        m_transport.append({g.veiling, QString::fromLatin1(g.kolom), box, dc, stw, geen});
    }
    kolom->addStretch(1);
    return zijkant;
}

QWidget *TfrmEABPagina::maakFilters()
{
    auto *balk = benoemd(new QWidget, QStringLiteral("pnlEABFilters"));
    auto *rij = new QHBoxLayout(balk);
    rij->setContentsMargins(0, 0, 0, 0);
    cbEABFilter_Soort = benoemd(new QComboBox, QStringLiteral("cbEABFilter_Soort"));
    cbEABFilter_Soort->addItems({QStringLiteral("Alle soorten EAB's weergeven "),
                                 QStringLiteral("Alleen Openstaande en Onbevestigde EAB's weergeven"),
                                 QStringLiteral("Nog niet verzonden")});
    cbEABFilter_Periode = benoemd(new QComboBox, QStringLiteral("cbEABFilter_Periode"));
    cbEABFilter_Periode->addItems({QStringLiteral("Alleen vandaag"), QStringLiteral("Afgelopen week"),
                                   QStringLiteral("geen (alle EAB's weergeven)")});
    cbEAB_OpbrengstWeergeven = vinkje(QStringLiteral("cbEAB_OpbrengstWeergeven"),
                                      QStringLiteral("Opbrengsten weergeven indien aanwezig"));
    rij->addWidget(cbEABFilter_Soort);
    rij->addWidget(cbEABFilter_Periode);
    rij->addWidget(cbEAB_OpbrengstWeergeven);
    rij->addStretch(1);

    tiCheckOpbrengstInfo = benoemd(new QTimer(this), QStringLiteral("tiCheckOpbrengstInfo"));
    tiCheckOpbrengstInfo->setInterval(500);
    tiCheckOpbrengstInfo->setSingleShot(true);
    platform::verbindBewaakt(tiCheckOpbrengstInfo, [this] { tiCheckOpbrengstInfoTimer(); });
    connect(cbEAB_OpbrengstWeergeven, &QCheckBox::toggled, this, [this](bool aan) {
        if (aan) {
            tiCheckOpbrengstInfo->start();
        } else {
            // A wait still running is broken off, so that the panel does not come back after it
            // was hidden.
            tiCheckOpbrengstInfo->stop();
            pnlEAB_OpbrengstInfo->hide();
        }
    });
    return balk;
}

void TfrmEABPagina::tiCheckOpbrengstInfoTimer()
{
    tiCheckOpbrengstInfo->stop();
    if (!cbEAB_OpbrengstWeergeven->isChecked())
        return;
    m_eab.overzicht().OpenOpbrengstInfo(HuidigeEAB());
    const bool tonen = m_eab.overzicht().HeeftOpbrengsten();
    // Asked before the panel is shown, and with isHidden, which looks at the panel's own flag and
    // not at its parents. Only the change from hidden to shown widens the panel; while it stays
    // open, a width set by hand is left alone.
    const bool opent = tonen && pnlEAB_OpbrengstInfo->isHidden();
    pnlEAB_OpbrengstInfo->setVisible(tonen);
    if (opent)
        OpbrengstPaneelVerbreden();
}

// The result panel opens as wide as its columns need (prices included),
// leaving the note list at least a third of the width.
void TfrmEABPagina::OpbrengstPaneelVerbreden()
{
    // The widest table sets the need. Its width is the row header, both frame edges, room for a
    // scroll bar and all columns at content width.
    int nodig = 0;
    for (QTableView *tabel : pnlEAB_OpbrengstInfo->findChildren<QTableView *>()) {
        tabel->resizeColumnsToContents();
        int breedte = tabel->verticalHeader()->width() + 2 * tabel->frameWidth()
            + tabel->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        for (int k = 0; k < tabel->model()->columnCount(); ++k)
            breedte += tabel->columnWidth(k);
        nodig = std::max(nodig, breedte);
    }
    // The panel must sit directly in a splitter, second after the note list; the cast is used
    // without a test.
    auto *splitser = qobject_cast<QSplitter *>(pnlEAB_OpbrengstInfo->parentWidget());
    const QList<int> maten = splitser->sizes();
    const int totaal = maten.value(0) + maten.value(1);
    // Of 900 with 500 needed, the list gets 400 and the panel 500; with 700 needed the list keeps
    // its third, 300, and the panel gets 600. A panel that is already wide enough is left as it
    // is.
    if (maten.value(1) < nodig)
        splitser->setSizes({std::max(totaal / 3, totaal - nodig), std::min(nodig, totaal - totaal / 3)});
}

void TfrmEABPagina::EABInstellingenLaden()
{
    VulVestigingen();
    platform::RegLoad_ComboBox(cbEABFilter_Soort, -1);
    platform::RegLoad_ComboBox(cbEABFilter_Periode, -1);
    cbEABFilter_Soort->setCurrentIndex(EABSoortFilterNaHerstel(cbEABFilter_Soort->currentIndex()));
    cbEABFilter_Periode->setCurrentIndex(EABPeriodeFilterNaHerstel(cbEABFilter_Periode->currentIndex()));
    for (QComboBox *combo : {dbcbVestiging_FH, dbcbVestiging_VBA}) {
        const QString sleutel = platform::RegKeyVanComponent(combo);
        if (platform::Reg_KeyExists(sleutel))
            Set_ComboboxOpBegin(combo, platform::Reg_ReadString(sleutel, QStringLiteral("Text")));
    }

    VulKwekernummers();

    for (QRadioButton *knop : {rbVBA_DIS, rbVBA_BDO, rbVBA_LOG_Plus})
        laadRadio(knop);
    platform::RegLoad_CheckBox(cbFHBB_BDO);
    platform::RegLoad_CheckBox(cbFH_IB);
    platform::RegLoad_RadioGroup(rgAanvoertype_FH);
    platform::RegLoad_ComboBox(cbNalevering, -1);
    platform::RegLoad_PageControl(pcEAB);
}

void TfrmEABPagina::VulKwekernummers()
{
    // The combos are emptied and filled from the own grower numbers, each number once per auction.
    // A single number is chosen outright; with several the saved choice is loaded, and the first
    // is taken when that leaves nothing chosen. An auction without numbers ends with an empty
    // combo.
    for (const KwekerKeuze &k : std::as_const(m_kwekers)) {
        k.combo->clear();
        for (const EigenKwekernummer &eigen : std::as_const(m_alg.EigenKwekernummers)) {
            if (eigen.veiling == k.veiling && k.combo->findText(eigen.kwekernummer) < 0)
                k.combo->addItem(eigen.kwekernummer);
        }
        if (k.combo->count() == 1)
            k.combo->setCurrentIndex(0);
        else
            platform::RegLoad_ComboBox(k.combo, 0);
        if (k.combo->currentIndex() < 0 && k.combo->count() > 0)
            k.combo->setCurrentIndex(0);
    }
}

void TfrmEABPagina::VulVestigingen()
{
    // The choice is kept by its site, not by its place in the list: a site
    // ticked in the settings may come before it. With no choice yet (a first
    // start) or a site no longer ticked, the first ticked site is chosen, so
    // the box never stands empty while there is a site to offer.
    const auto vul = [](QComboBox *combo, const std::function<void(QComboBox *)> &sites) {
        const QString gekozen = combo->currentText();
        sites(combo);
        combo->model()->sort(0);
        const int plek = gekozen.isEmpty() ? -1 : combo->findText(gekozen);
        // For a list with sites min(0, count - 1) is 0, the first one; for an empty list it is -1,
        // no choice.
        combo->setCurrentIndex(plek >= 0 ? plek : std::min(0, combo->count() - 1));
    };
    vul(dbcbVestiging_FH, [this](QComboBox *combo) { VulComboVestigingenFH(m_dm, combo); });
    vul(dbcbVestiging_VBA, &VulComboVestigingVBA);
}

void TfrmEABPagina::ToonVeilingKnoppen()
{
    // The settings columns that are switched on; panels, options and tabs are all decided from
    // this one set.
    EABSchakelaars aan;
    for (const QString &kolom : EABSchakelaarKolommen()) {
        if (m_dm.instellingen().jaVan(kolom))
            aan.insert(kolom);
    }
    for (const auto &[widget, kolom] : std::as_const(m_schakelbaar)) {
        const bool zichtbaar = aan.contains(kolom);
        widget->setVisible(zichtbaar);
        // A hidden option is also unchecked, so that it cannot count while nobody sees it.
        if (auto *vink = qobject_cast<QCheckBox *>(widget); vink && !zichtbaar)
            vink->setChecked(false);
    }
    for (int pagina = 0; pagina < AantalEABPaginas; ++pagina)
        pcEAB->setTabVisible(pagina, EABPaginaZichtbaar(pagina, aan));
    // Needs the new visibility of the tabs, and the calls after it work from the page it leaves
    // current. ToonTransportKeuzes comes before ToonTransportGroep, which reads the markers it
    // sets.
    ZichtbarePaginaKiezen();

    ToonKwekerPanelen();
    VulVestigingen();
    ToonTransportKeuzes();
    ToonTransportGroep();
    ToonVestigingPanelen();
}

void TfrmEABPagina::ZichtbarePaginaKiezen()
{
    // A current page that shows is kept; otherwise the first that shows is taken. When none shows
    // nothing changes, and the current index still gives no visible tab, which is how
    // ToonTransportGroep and ToonVestigingPanelen recognise that no auction is ticked.
    if (pcEAB->isTabVisible(pcEAB->currentIndex()))
        return;
    for (int pagina = 0; pagina < pcEAB->count(); ++pagina) {
        if (pcEAB->isTabVisible(pagina)) {
            pcEAB->setCurrentIndex(pagina);
            return;
        }
    }
}

void TfrmEABPagina::ToonTransportKeuzes()
{
    // The choices made since the last read are kept first, so that another
    // page or changed settings start from them and not from older ones.
    // While the window is built the saved states are still to be read.
    if (m_opgebouwd)
        BewaarTransportKeuzes();
    using V = TransportKeuzes::Voorkeuze;
    for (TransportGroep &g : m_transport) {
        const TransportKeuzes keuzes = TransportKeuzesVoorInstelling(m_dm.instellingen().tekstVan(g.kolom));
        g.deenseContainer->setVisible(keuzes.deenseContainer);
        g.stapelwagen->setVisible(keuzes.stapelwagen);
        g.geen->setVisible(keuzes.geen);
        // With fewer than two buttons to choose from there is no choice to show: marker -1 keeps
        // the whole group hidden, and saved states are not read.
        if (keuzes.aantal < 2) {
            g.marker = -1;
        } else {
            for (QRadioButton *knop : {g.deenseContainer, g.stapelwagen, g.geen}) {
                // A button that is not offered is cleared, so an old choice for it cannot stay in
                // force. isHidden is needed here, since isVisible would be false for each button
                // whose box is not on screen.
                if (knop->isHidden())
                    zetRadio(knop, false);
                else
                    laadRadio(knop);
            }
            g.marker = 0;
        }
        // Stays null when the preference is neither of these two, and then the buttons are left as
        // loaded.
        QRadioButton *voorkeuze = keuzes.voorkeuze == V::DeenseContainer ? g.deenseContainer
                                  : keuzes.voorkeuze == V::Stapelwagen   ? g.stapelwagen
                                                                         : nullptr;
        // With voorkeuzeAltijd the preference is set whatever was saved. Without it, the
        // preference is set unless it or Geen is already checked.
        if (voorkeuze && (keuzes.voorkeuzeAltijd || !(voorkeuze->isChecked() || g.geen->isChecked())))
            voorkeuze->setChecked(true);
    }
}

void TfrmEABPagina::ToonTransportGroep()
{
    // Before any auction is ticked no page shows, and no auction's transport either.
    const bool geenPagina = !pcEAB->isTabVisible(pcEAB->currentIndex());
    const TVeiling veiling = VeilingVanTabblad();
    for (const TransportGroep &g : std::as_const(m_transport))
        g.groep->setVisible(!geenPagina && g.veiling == veiling && g.marker != -1);
}

void TfrmEABPagina::ToonKwekerPanelen()
{
    const TVeiling veiling = VeilingVanTabblad();
    // A panel shows only when there is something to choose; a single number was already selected
    // by VulKwekernummers.
    for (const KwekerKeuze &k : std::as_const(m_kwekers))
        k.paneel->setVisible(k.combo->count() >= 2 && k.veiling == veiling);
}

void TfrmEABPagina::ToonVestigingPanelen()
{
    const TVeiling veiling = VeilingVanTabblad();
    static const QHash<TVeiling, QString> koppen{
        {TVeiling::FloraHolland, QStringLiteral("EAB FLORAHOLLAND")},
        {TVeiling::Aalsmeer, QStringLiteral("EAB AALSMEER")},
        {TVeiling::Plantion, QStringLiteral("EAB PLANTION")},
        {TVeiling::Ai2, QStringLiteral("EAB Ai2")},
    };
    // Before any auction is ticked every page is hidden: say where to start.
    const bool geenPagina = !pcEAB->isTabVisible(pcEAB->currentIndex());
    lbEAB_Tekst->setText(geenPagina ? QStringLiteral("Vink in Gegevensbeheer | Algemene instellingen EAB de veilingen aan waaraan u levert")
                                    : koppen.value(veiling));
    pnlFH_Vestiging->setVisible(veiling == TVeiling::FloraHolland);
    // The letter stock needs both the FloraHolland page and the A4 setting.
    pnlBriefVoorraad->setVisible(veiling == TVeiling::FloraHolland && m_dm.instellingen().fhA4());
    pnlVBA_Vestiging->setVisible(veiling == TVeiling::Aalsmeer);
}

void TfrmEABPagina::BewaarTransportKeuzes()
{
    // The buttons of every auction are written, also hidden ones, because ToonTransportKeuzes
    // reads back all groups that offer a choice when the page changes; one left out would fall
    // back to its older state.
    for (const TransportGroep &g : std::as_const(m_transport)) {
        for (QRadioButton *knop : {g.deenseContainer, g.stapelwagen, g.geen})
            platform::RegSave_RadioButton(knop);
    }
}

// Runs for a click on a tab as well as for a page set in code. The transport choices are saved and
// read again before their group is shown, since that step sets the markers.
void TfrmEABPagina::pcEABChange()
{
    ToonKwekerPanelen();
    ToonTransportKeuzes();
    ToonTransportGroep();
    ToonVestigingPanelen();
}

TVeiling TfrmEABPagina::VeilingVanTabblad() const
{
    // The prefix is needed: without it the name would mean this method. The answer rests on the
    // tab index, so it depends on the order of the tabs.
    return core::VeilingVanTabblad(pcEAB->currentIndex());
}

} // namespace deliverynotes
