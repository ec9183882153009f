#include "masterdata/forms/products/finvulprodukten2.h"

#include "core/database/dm.h"
#include "core/forms/produktbinding.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/forms/products/beeldkeuze.h"
#include "masterdata/forms/products/frmdlgkode.h"
#include "masterdata/forms/products/framesorteercodes.h"
#include "masterdata/forms/products/produktaanvullend.h"
#include "masterdata/forms/products/produktalgemeen.h"
#include "masterdata/forms/products/produktfotos.h"
#include "masterdata/forms/products/produktfusten.h"
#include "masterdata/forms/products/produktkeurcodes.h"
#include "masterdata/forms/products/produktopstelblokken.h"
#include "masterdata/forms/products/produktprijzen.h"
#include "masterdata/forms/products/produktsorteerkenmerken.h"
#include "masterdata/forms/products/verticaalscrollen.h"
#include "masterdata/products/ondersteuning.h"
#include "masterdata/products/produktbeelden.h"
#include "masterdata/products/produkten.h"
#include "masterdata/products/productvbn.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/forms/databinder.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/gewijzigdelders.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"
#include "platform/system/logging.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace masterdata {

using platform::Dataset;

TFinvulProdukten2::TFinvulProdukten2(const Modules &modules, QWidget *parent,
                                     core::Beeldbankvensters *beeldbank)
    : QDialog(parent)
    , m_dm(modules.dm)
    , m_vbn(modules.vbn)
    , m_dialogs(modules.dialogs)
    , m_modules(modules)
    , m_beeldbank(beeldbank)
{
    setObjectName(QStringLiteral("FinvulProdukten2"));
    setWindowTitle(QStringLiteral("Produktgegevens2"));
    setSizeGripEnabled(true);

    m_dm.producten().SyncProdukt();
    m_binder = core::ProduktBinder(m_dm, this);
    connect(m_binder, &platform::DataBinder::errorOccurred, this, [this](const QString &melding) { m_dialogs.warning(melding); });

    auto *werkbalk = new QToolBar(this);
    werkbalk->setObjectName(QStringLiteral("tbHoofd"));
    werkbalk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    maakWerkbalk(werkbalk);

    m_fotos = new TProduktFotos(m_modules, m_beeldbank, this);
    m_sorteerkenmerken = new TProduktSorteerkenmerken(m_modules, this);
    m_frame = m_sorteerkenmerken->frame();
    m_algemeen = new TProduktAlgemeen(m_modules, *m_binder, this);

    auto *links = new QVBoxLayout;
    links->addWidget(m_algemeen);
    links->addWidget(new TProduktOpstelblokken(m_modules, *m_binder, this));
    links->addWidget(new TProduktFusten(m_modules, *m_binder, this));
    links->addWidget(new TProduktKeurcodes(m_modules, *m_binder, this));
    links->addWidget(new TProduktAanvullend(*m_binder, this));
    links->addWidget(new TProduktPrijzen(*m_binder, this));
    links->addStretch();
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(m_sorteerkenmerken, 3);
    rechts->addWidget(m_fotos, 2);
    // The groups scroll on a screen that is lower than the form.
    auto *inhoud = new QWidget;
    auto *midden = new QHBoxLayout(inhoud);
    midden->setContentsMargins(0, 0, 0, 0);
    midden->addLayout(links, 5);
    midden->addLayout(rechts, 6);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbGroepen"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inhoud);
    // Only upwards and downwards: the form is never narrower than its groups,
    // also when a product's sort codes need more room than the last one's.
    AlleenVerticaalScrollen(scroll);

    m_statusbalk = new QStatusBar(this);
    m_statusbalk->setObjectName(QStringLiteral("sbStatus"));
    m_statusbalk->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->addWidget(werkbalk);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_statusbalk);

    m_frame->VulKenmerktypen();
    connect(m_algemeen, &TProduktAlgemeen::produktkodeVerlaten, this, [this] { platform::voerBewaaktUit([this] { produktkodeVerlaten(); }); });
    connect(m_algemeen, &TProduktAlgemeen::kodeVerlaten, this, [this] { platform::voerBewaaktUit([this] { kodeVerlaten(); }); });
    core::VolgHuidigProdukt(
        m_dm, this,
        [this] {
            m_algemeen->soortTonen();
            vbnNaamTonen();
        },
        [this](const QString &veld) {
            if (veld == QLatin1String("SNIJBLOEME"))
                m_algemeen->soortTonen();
        });
    m_binder->refresh();
    m_algemeen->soortTonen();
    // Its size before it is shown, so that it opens centred over its owner
    // with this size, and fits a laptop screen of 1366 x 768 whole.
    resize(1024, 690);
}

TFinvulProdukten2::~TFinvulProdukten2() = default;

void TFinvulProdukten2::maakWerkbalk(QToolBar *tb)
{
    const auto knop = [&](const char *naam, const QString &tekst, std::function<void()> actie) {
        auto *a = new QAction(tekst, this);
        a->setObjectName(QLatin1String(naam));
        connect(a, &QAction::triggered, this, [actie] { platform::voerBewaaktUit(actie); });
        tb->addAction(a);
        return a;
    };
    knop("tbSluiten", QStringLiteral("Sluiten"), [this] { Sluiten(); });
    knop("tbBewaar", QStringLiteral("Bewaar"), [this] {
        Bewaren();
        m_statusbalk->showMessage(QStringLiteral("Product \"%1\" bewaard om %2")
                                          .arg(m_dm.producten().HuidigProdukt().kode, QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    });
    knop("tbAnnuleren", QStringLiteral("Annuleren"), [this] { Annuleren(); });
    knop("btnOpslaanAls", QStringLiteral("Opslaan als..."), [this] { OpslaanAls(); });
    m_acCheckVBN = knop("acCheckVBN", QStringLiteral("VBN Check"), [this] { VBNCheck(); });
    m_acCheckVBN->setShortcut(Qt::Key_F10);
    addAction(m_acCheckVBN);
    knop("tbVBNOvernemen", QStringLiteral("VBN overnemen"), [this] { VBNOvernemen(); });
    QAction *vorig = knop("tbNaarVorigProduct", QStringLiteral("vorig"), [this] { Bladeren(-1); });
    QAction *volgend = knop("tbNaarVolgendProduct", QStringLiteral("volgende"), [this] { Bladeren(+1); });
    m_tbNaarVorigProduct = qobject_cast<QToolButton *>(tb->widgetForAction(vorig));
    m_tbNaarVolgendProduct = qobject_cast<QToolButton *>(tb->widgetForAction(volgend));
    // Remote support: only when the installation names the program or page.
    QAction *f4 = knop("acF4", QStringLiteral("Teamviewer"), [this] { StartOndersteuning(m_dialogs); });
    f4->setShortcut(Qt::Key_F4);
    f4->setVisible(!OndersteuningProgramma().isEmpty());
    addAction(f4);
    auto *f5 = new QAction(this);
    f5->setObjectName(QStringLiteral("acF5"));
    f5->setShortcut(Qt::Key_F5);
    f5->setEnabled(!OndersteuningPagina().isEmpty());
    connect(f5, &QAction::triggered, this, [this] { OpenOndersteuningPagina(m_dialogs); });
    addAction(f5);
}

void TFinvulProdukten2::verbergBladeren()
{
    for (QToolButton *b : {m_tbNaarVorigProduct, m_tbNaarVolgendProduct})
        if (b)
            b->setVisible(false);
    for (QAction *a : findChildren<QAction *>())
        if (a->objectName() == QLatin1String("tbNaarVorigProduct") || a->objectName() == QLatin1String("tbNaarVolgendProduct"))
            a->setVisible(false);
}

void TFinvulProdukten2::vbnNaamTonen()
{
    m_acCheckVBN->setEnabled(m_algemeen->vbnNaamTonen());
}

void TFinvulProdukten2::SetProduct(int nummer)
{
    const int vorige = m_product;
    m_product = nummer;
    m_productGezet = true;
    m_dm.producten().FilterProduktSorteerkoden(nummer);
    m_fotos->BeeldenVerversen(nummer);
    m_sorteerkenmerken->setProduct(nummer);
    m_frame->SetPartijProduct(0, m_dm.producten().HuidigProdukt().nummer);
    m_binder->refresh();
    m_algemeen->soortTonen();
    vbnNaamTonen();
    // Opening a product only compares: it never writes the product.
    const core::Producten::ProduktGegevens produkt = m_dm.producten().HuidigProdukt();
    if (nummer != vorige && !m_dm.producten().ProduktNieuw() && !produkt.kode.isEmpty()) {
        const int code = produkt.produktkode.trimmed().toInt();
        KleurRood(m_algemeen->produktkode(), code > 0 && !m_vbn.producten().OpenProduct(code, false, QDate::currentDate()));
    }
}

void TFinvulProdukten2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_productGezet)
        return;
    SetProduct(m_dm.producten().HuidigProdukt().nummer);
    if (m_huidigWijzigen) {
        m_kodeBijTonen = m_algemeen->kode()->text();
        m_algemeen->kode()->setFocus();
    }
}

bool TFinvulProdukten2::check(bool kleuren)
{
    return m_algemeen->check(kleuren);
}

namespace {

// Runs a step of the save whose statements stop with their reason logged
// only: the grower hears it as the product not being saved. A save refused
// because another workstation changed the product has been told already.
template <typename Stap>
auto nietBewaardBijFout(Stap stap)
{
    try {
        return stap();
    } catch (const platform::GewijzigdElders &) {
        throw;
    } catch (const platform::SilentAbort &fout) {
        platform::stopMetWaarschuwing(QStringLiteral("Het product is niet bewaard.\n") + fout.reason());
    } catch (const platform::SqlFout &fout) {
        platform::stopMetWaarschuwing(QStringLiteral("Het product is niet bewaard.\n") + fout.reden());
    }
}

} // namespace

void TFinvulProdukten2::Bewaren()
{
    core::Producten &producten = m_dm.producten();
    // The code as typed, before it reaches the product: a code another
    // product has is refused with this one message.
    if (!nietBewaardBijFout([&] { return KodeUniek(m_dm, m_algemeen->kode()->text(), m_product); }))
        platform::stopMetMelding(KodeNietUniekMelding);
    nietBewaardBijFout([&] { m_binder->updateRecord(); });
    // An edit that changed nothing is no change: the row is not written.
    const bool inBewerking = nietBewaardBijFout([&] {
        producten.OngewijzigdeBewerkingLaten();
        return producten.ProduktInBewerking();
    });
    if (!inBewerking) {
        m_sorteerkodenBewaard = nietBewaardBijFout([&] { return m_frame->Bewaar(); });
        return;
    }
    // The empty required fields are marked red: that says it.
    if (!check(true))
        platform::abortSilently(QStringLiteral("Product niet bewaard: verplichte velden leeg"));
    m_sorteerkodenBewaard = false;
    if (m_frame->Gewijzigd()) {
        produktEnSorteerkodenBewaren();
    } else {
        // Alone, the product's own write asks about another workstation's
        // change of it, with the choice to read it again.
        produktBewaren();
    }
    // What is stored now counts as read.
    producten.ProduktLaden(m_product);
    m_frame->Laad();
}

void TFinvulProdukten2::produktBewaren()
{
    if (!nietBewaardBijFout([&] { return m_dm.producten().ProduktBewaren(); }))
        platform::abortSilently(QStringLiteral("Product niet bewaard: het bewaren is geweigerd en gemeld"));
}

void TFinvulProdukten2::produktEnSorteerkodenBewaren()
{
    // The product's fields and its sort codes are stored as one: a refused
    // code or commit stores none of them. The product's change stays
    // pending and every input stays on screen, so that closing asks and
    // "Bewaar" tries again. Another workstation's change of the product or
    // of a code is asked about once the transaction has ended, as a save of
    // either alone asks.
    try {
        platform::TransactionScope transactie(m_dm.verbinding());
        produktBewaren();
        m_sorteerkodenBewaard = nietBewaardBijFout([&] { return m_frame->Schrijf(); });
        nietBewaardBijFout([&] { platform::Vastleggen(transactie); });
    } catch (const platform::RijGewijzigdElders &geweigerd) {
        m_frame->NaWeigering(geweigerd);
    } catch (const platform::DatasetGewijzigdElders &geweigerd) {
        platform::vraagGewijzigdElders(geweigerd);
    }
}

void TFinvulProdukten2::bewarenVoorVergelijk()
{
    try {
        Bewaren();
    } catch (const platform::ActieGestopt &gestopt) {
        platform::toon(gestopt, m_dialogs);
    } catch (const platform::SilentAbort &afgebroken) {
        // Already told (the red fields, the refusal); the comparison goes on.
        platform::Log::note(platform::LogChannel::General, afgebroken.reason());
    }
}

bool TFinvulProdukten2::heeftWijzigingen()
{
    m_binder->updateRecord();
    return m_dm.producten().ProduktGewijzigd() || m_frame->Gewijzigd();
}

int TFinvulProdukten2::vbnCodeNaBewaren()
{
    bewarenVoorVergelijk();
    if (m_sorteerkodenBewaard)
        m_frame->Laad();
    const int code = m_dm.producten().HuidigProdukt().produktkode.trimmed().toInt();
    return code > 0 ? code : m_algemeen->produktkode()->text().trimmed().toInt();
}

bool TFinvulProdukten2::vbnProductBekend(int code)
{
    const bool bekend = m_vbn.producten().OpenProduct(code, false, QDate::currentDate());
    KleurRood(m_algemeen->produktkode(), !bekend);
    return bekend;
}

namespace {

QString onbekendProduct(int code)
{
    return QStringLiteral("Onbekend product %1. (Komt niet voor in de VBN Codelijst)").arg(code);
}

} // namespace

bool TFinvulProdukten2::VergelijkMetVBN()
{
    const int code = vbnCodeNaBewaren();
    const core::Producten::ProduktGegevens produkt = m_dm.producten().HuidigProdukt();
    if (code <= 0)
        platform::stopMetWaarschuwing(QStringLiteral("Geen productcode opgegeven: vergelijk met VBN-data is niet mogelijk."));
    if (produkt.kode.trimmed().isEmpty())
        m_dialogs.warning(QStringLiteral("Vergeet de (eigen) kode niet: deze is verplicht"));
    if (!vbnProductBekend(code))
        platform::stopMetWaarschuwing(onbekendProduct(code));
    QString tekst = m_frame->Meldingen();
    const bool resultaat = tekst.isEmpty();
    const VBNProducten::GeopendProduct vbn = m_vbn.producten().HuidigProduct();
    tekst += VBNVerschillen(vbn.naam, vbn.toepassing.toInt(), produkt.naam, produkt.soort.trimmed());
    if (!tekst.trimmed().isEmpty())
        m_dialogs.warning(tekst.trimmed());
    return resultaat;
}

void TFinvulProdukten2::produktkodeVergelijken()
{
    const int code = vbnCodeNaBewaren();
    if (code <= 0)
        return;
    // Only said: leaving the field goes on with the product as typed.
    if (!vbnProductBekend(code))
        m_dialogs.warning(onbekendProduct(code));
    else
        m_frame->Meldingen(); // reads the typed sort codes, as the full comparison does
}

void TFinvulProdukten2::VBNCheck()
{
    if (VergelijkMetVBN())
        m_dialogs.showMessage(QStringLiteral("Productgegevens komen overeen met VBN-Data."));
}

void TFinvulProdukten2::VBNOvernemen()
{
    Produkt_VBNCodelijst_Toepassen(m_dm, m_vbn, m_product, QDate::currentDate());
    m_binder->refresh();
    m_frame->Laad();
    VergelijkMetVBN();
}

void TFinvulProdukten2::produktkodeVerlaten()
{
    m_binder->updateRecord();
    produktkodeVergelijken();
    if (m_dm.producten().VBNCodelijstToegepast) {
        m_binder->refresh();
        m_frame->Laad();
    }
    m_dm.producten().VBNCodelijstToegepast = false;
    vbnNaamTonen();
    check(false);
}

void TFinvulProdukten2::kodeVerlaten()
{
    // A message box that opened over the field is no leaving it.
    if (platform::focusNaarAnderVenster(m_algemeen->kode()))
        return;
    if (!KodeUniek(m_dm, m_algemeen->kode()->text(), m_product)) {
        m_dialogs.showMessage(KodeNietUniekMelding);
        m_algemeen->kode()->setFocus();
    }
    check(false);
}

void TFinvulProdukten2::OpslaanAls()
{
    m_binder->updateRecord();
    const QVariantMap waarden = OpslaanAlsWaarden(core::HuidigProduktWaarden(m_dm, OpslaanAlsKolommen()), m_algemeen->snijbloemen());
    const QString huidig = m_algemeen->kode()->text();
    const std::optional<QString> kode = VraagNieuweKode(this, huidig);
    if (!kode || *kode == huidig)
        return;
    if (!KodeUniek(m_dm, *kode, 0)) {
        m_dialogs.showMessage(KodeNietUniekMelding);
        return;
    }
    // The typed values go to the new product; this one stays as it was stored.
    m_dm.producten().ProduktAnnuleren();
    const bool heeftFotos = !ProductBeelden(m_dm, m_product).isEmpty();
    const bool fotos = heeftFotos && m_dialogs.ask(QStringLiteral("Fotos overnemen ?"), platform::Buttons::YesNo) == platform::Answer::Yes;
    const int nummer = ProduktOpslaanAls(m_dm, m_vbn, m_product, *kode, waarden, fotos, m_dialogs);
    m_dm.producten().SorteerkodenVerversen();
    m_dm.producten().ProductlijstVerversen();
    if (m_dm.producten().NaarProdukt(nummer)) {
        m_dm.producten().SyncProdukt();
        SetProduct(nummer);
    }
}

void TFinvulProdukten2::Bladeren(int richting)
{
    Bewaren();
    m_dm.producten().Bladeren(richting);
    m_dm.producten().SyncProdukt();
    SetProduct(m_dm.producten().HuidigProdukt().nummer);
}

void TFinvulProdukten2::Sluiten()
{
    // The closing saves (once) and stays open when that fails.
    m_sluitenNaBewaren = true;
    SluitBeeldVoorbeeld(m_beeldbank);
    close();
}

void TFinvulProdukten2::Annuleren()
{
    m_dm.producten().ProduktAnnuleren();
    m_sluitenNaBewaren = false;
    m_geannuleerd = true;
    close();
}

void TFinvulProdukten2::reject()
{
    close();
}

void TFinvulProdukten2::closeEvent(QCloseEvent *event)
{
    // Stays false when the save stops: the form stays open, the guard has
    // shown why.
    bool sluiten = false;
    platform::voerBewaaktUit([&] {
        if (m_geannuleerd) {
            sluiten = true;
            return;
        }
        if (m_sluitenNaBewaren) {
            Bewaren();
            sluiten = true;
            return;
        }
        if (!heeftWijzigingen()) {
            sluiten = true;
            return;
        }
        if (m_dialogs.ask(QStringLiteral("Wijzigingen opslaan ?"), platform::Buttons::YesNo) == platform::Answer::Yes) {
            Bewaren();
            sluiten = true;
            return;
        }
        m_dm.producten().ProduktAnnuleren();
        sluiten = true;
    });
    m_sluitenNaBewaren = false;
    if (!sluiten) {
        event->ignore();
        return;
    }
    event->accept();
    QDialog::reject();
}

} // namespace masterdata
