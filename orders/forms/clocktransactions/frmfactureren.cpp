/*
 * Builds the window in which one grower's invoice is put together, printed, mailed and looked up
 * again. The window holds widgets and the order of the steps; the invoice itself is handled by
 * Facturering, and the rows live in the shared TDM_EKT, whose models feed the grids and the
 * read-only fields. Buttons call a method here, which asks the user what it needs and passes the
 * result to m_facturering. After a step that can change the grower, the VAT setting or the current
 * row, toonBTW, bijwerken or vulItemKeuze bring the dependent widgets up to date.
 */
#include "orders/forms/clocktransactions/frmfactureren.h"

#include "core/settings/datafolders.h"
#include "core/forms/frmlayouteditor.h"
#include "core/database/dm.h"
#include "core/forms/formhelpers.h"
#include "deliverynotes/forms/clocktransactions/dlgeabektaanvullendeinfo.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/ektlijst.h"
#include "orders/clocktransactions/factuurafdruk.h"
#include "orders/clocktransactions/factuurmail.h"
#include "orders/forms/clocktransactions/frmdlgtariefbijfactuur.h"
#include "orders/forms/clocktransactions/frmeditfactuuritem.h"
#include "orders/forms/clocktransactions/frmeditkweker.h"
#include "orders/forms/clocktransactions/frmkwekers.h"
#include "orders/forms/clocktransactions/frmmailfactuur.h"
#include "platform/actions/actiebewaking.h"
#include "platform/forms/databinder.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/field.h"
#include "platform/reports/reportuitvoer.h"
#include "platform/forms/wijzigingsvolger.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace orders {

namespace {

// Makes a named grid on one list of TDM_EKT, with the given columns. The model gets the view as
// its parent. A grid that is not bewerkbaar loses its edit triggers only, so its rows can still be
// selected and double-clicked.
QTableView *grid(QWidget *ouder, const char *naam, TDM_EKT &ekt, TDM_EKT::Lijst lijst,
                 const std::vector<TDM_EKT::Kolom> &kolommen, bool bewerkbaar)
{
    auto *view = new QTableView(ouder);
    view->setObjectName(QString::fromLatin1(naam));
    platform::DataBinder::attachTable(view, ekt.Model(lijst, view, kolommen));
    if (!bewerkbaar)
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    return view;
}

} // namespace

TfrmFactureren::TfrmFactureren(QWidget *eigenaar, core::TDM &tdm, TDM_EKT &ekt, platform::Dialogs &dialogs, int kweker, bool nieuw,
                               int nummer, int transactie)
    : QDialog(eigenaar)
    , m_dm(tdm)
    , m_ekt(ekt)
    , m_dialogs(dialogs)
    , m_transactie(transactie)
{
    setObjectName(QStringLiteral("frmFactureren"));
    setWindowTitle(QStringLiteral("Factuur maken"));
    TDM_EKT &dm = m_ekt;
    // This has to come first: the button handlers and the three refresh methods use m_facturering
    // without testing it for null.
    m_facturering = std::make_unique<Facturering>(m_dialogs, dm, kweker, nieuw, nummer);
    m_facturering->BedragenOpmaken();

    // Makes a button for a method without parameters. Buttons whose method needs arguments, such
    // as FactuurAfdrukken and RegelVerwijderen, are connected by hand with their own lambda.
    const auto knop = [this](const QString &tekst, void (TfrmFactureren::*actie)()) {
        auto *b = new QPushButton(tekst, this);
        connect(b, &QPushButton::clicked, this, [this, actie] { (this->*actie)(); });
        return b;
    };
    // Read-only fields of the header and the grower, kept current by binders.
    const auto vakken = [this](TDM_EKT::Lijst bron, QFormLayout *form, const std::vector<std::pair<QString, QString>> &lijst) {
        // Each call makes a binder of its own, so the invoice list has one for each box that shows
        // part of it. m_binders keeps them reachable, and the dialog is their parent.
        auto *binder = new platform::DataBinder(m_ekt.Model(bron, this), this);
        m_binders << binder;
        QList<QLineEdit *> edits;
        for (const auto &[veld, label] : lijst) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("ed") + veld);
            edit->setReadOnly(true);
            binder->bind(edit, veld);
            form->addRow(label, edit);
            edits << edit;
        }
        return edits;
    };

    auto *werkbalk = new QHBoxLayout;
    werkbalk->addWidget(knop(QStringLiteral("Sluiten"), &TfrmFactureren::Sluiten));
    werkbalk->addWidget(knop(QStringLiteral("Factuur bewaren"), &TfrmFactureren::Bewaren));
    werkbalk->addWidget(knop(QStringLiteral("Annuleer"), &TfrmFactureren::Annuleer));
    auto *voorbeeld = new QPushButton(QStringLiteral("Voorbeeld"), this);
    auto *print = new QPushButton(QStringLiteral("Print Factuur"), this);
    auto *pdf = new QPushButton(QStringLiteral("PDF Factuur"), this);
    auto *mail = new QPushButton(QStringLiteral("Mail Factuur"), this);
    // The arguments are voorbeeld, mail and pdf. Mailing sets pdf as well, since the mail needs
    // the file; printing has all three false.
    connect(voorbeeld, &QPushButton::clicked, this, [this] { FactuurAfdrukken(true, false, false); });
    connect(print, &QPushButton::clicked, this, [this] { FactuurAfdrukken(false, false, false); });
    connect(pdf, &QPushButton::clicked, this, [this] { FactuurAfdrukken(false, false, true); });
    connect(mail, &QPushButton::clicked, this, [this] { FactuurAfdrukken(false, true, true); });
    for (QPushButton *b : {voorbeeld, print, pdf, mail})
        werkbalk->addWidget(b);
    werkbalk->addWidget(knop(QStringLiteral("Tarief Aanpassen"), &TfrmFactureren::TariefAanpassen));
    werkbalk->addWidget(knop(QStringLiteral("FactuurLayout"), &TfrmFactureren::FactuurLayout));
    werkbalk->addWidget(knop(QStringLiteral("Kweker wijzigen"), &TfrmFactureren::KwekerWijzigen));
    werkbalk->addStretch();

    // Page "Factuur".
    auto *factuur = new QWidget(this);
    auto *kwekerVak = new QGroupBox(QStringLiteral("Kweker"), factuur);
    auto *kwekerForm = new QFormLayout(kwekerVak);
    vakken(TDM_EKT::Lijst::Kwekers, kwekerForm,
           {{QStringLiteral("BEDRIJFSNAAM"), QStringLiteral("Bedrijfsnaam")}, {QStringLiteral("NAAM"), QStringLiteral("Naam")},
            {QStringLiteral("FH_NUMMER"), QStringLiteral("Kwekernummer")}, {QStringLiteral("TEL"), QStringLiteral("Telefoon")},
            {QStringLiteral("MOBIEL"), QStringLiteral("Mobiel")}, {QStringLiteral("PC"), QStringLiteral("Postcode")},
            {QStringLiteral("PLAATS"), QStringLiteral("Plaats")}, {QStringLiteral("BTW_RELEVANT"), QStringLiteral("BTW")}});
    kwekerForm->addRow(knop(QStringLiteral("Kwekerdata "), &TfrmFactureren::Kwekerdata));

    auto *infoVak = new QGroupBox(QStringLiteral("Factuurinfo"), factuur);
    auto *infoForm = new QFormLayout(infoVak);
    const QList<QLineEdit *> info = vakken(TDM_EKT::Lijst::Factuur, infoForm,
                                           {{QStringLiteral("FACTUURNR"), QStringLiteral("Factuurnr")},
                                            {QStringLiteral("FACTUURDATUM"), QStringLiteral("Factuurdatum")},
                                            {QStringLiteral("Totaal"), QStringLiteral("TOTAAL TE VOLDOEN")},
                                            {QStringLiteral("VERWERKT"), QStringLiteral("Verwerkt")}});
    // These fields are read-only, but a double click on any of them lets the user enter the
    // invoice number. The filter catches that click in eventFilter.
    for (QLineEdit *edit : info)
        edit->installEventFilter(this);
    infoForm->addRow(knop(QStringLiteral("Transactie Toevoegen"), &TfrmFactureren::TransactieToevoegen));

    auto *totalenVak = new QGroupBox(QStringLiteral("Totalen Kloktransacties"), factuur);
    auto *totalenForm = new QFormLayout(totalenVak);
    vakken(TDM_EKT::Lijst::Factuur, totalenForm,
           {{QStringLiteral("TOTAAL_KAR_RETOUR"), QStringLiteral("Karren")},
            {QStringLiteral("AANTAL_LEGBORDEN"), QStringLiteral("Legborden")},
            {QStringLiteral("TARIEF_LEGBORDEN"), QStringLiteral("Tarief legborden")},
            {QStringLiteral("totaalbedrag_legborden"), QStringLiteral("Totaal legborden")},
            {QStringLiteral("AANTAL_STARTEN"), QStringLiteral("Starts")},
            {QStringLiteral("TARIEF_START"), QStringLiteral("Tarief start")},
            {QStringLiteral("totaalbedrag_starts"), QStringLiteral("Totaal starts")},
            {QStringLiteral("AANTAL_INZETTEN"), QStringLiteral("Inzetten")},
            {QStringLiteral("TARIEF_INZET"), QStringLiteral("Tarief inzet")},
            {QStringLiteral("totaalbedrag_Inzetten"), QStringLiteral("Totaal inzetten")},
            {QStringLiteral("TOTAAL_OMZET"), QStringLiteral("Omzet")}});
    auto *herbereken = new QPushButton(QStringLiteral("Herbereken"), totalenVak);
    herbereken->setObjectName(QStringLiteral("sbTotalen"));
    connect(herbereken, &QPushButton::clicked, this, [this] { m_facturering->TotalenBerekenen(); });
    totalenForm->addRow(herbereken);

    pnlBTW = new QGroupBox(QStringLiteral("BTW"), factuur);
    pnlBTW->setObjectName(QStringLiteral("pnlBTW"));
    // The VAT amounts sit in a box of their own, so that toonBTW can hide them together.
    vakken(TDM_EKT::Lijst::Factuur, new QFormLayout(pnlBTW),
           {{QStringLiteral("BTW_PERC_KARREN"), QStringLiteral("% Karren")},
            {QStringLiteral("btwbedrag_karren"), QStringLiteral("BTW karren")},
            {QStringLiteral("BTW_PERC_LEGBORDEN"), QStringLiteral("% Legborden")},
            {QStringLiteral("btwbedrag_legborden"), QStringLiteral("BTW legborden")},
            {QStringLiteral("BTW_PERC_START"), QStringLiteral("% Starts")},
            {QStringLiteral("btwbedrag_starts"), QStringLiteral("BTW starts")},
            {QStringLiteral("BTW_PERC_INZET"), QStringLiteral("% Inzetten")},
            {QStringLiteral("btwbedrag_inzetten"), QStringLiteral("BTW inzetten")},
            {QStringLiteral("BTW_BEDRAG_OMZET"), QStringLiteral("BTW omzet")}});

    gridRegels = grid(factuur, "gridRegels", dm, TDM_EKT::Lijst::Factuurregels,
                      {{"DATUM", "Datum"},
                       {"VEILINGCODE", "Veiling"},
                       {"PRODUCTCODE", "Productcode"},
                       {"OMSCHRIJVING", "Omschrijving"},
                       {"AANTALFUSTEN", "Aantal fusten"},
                       {"FUSTINHOUD", "Fustinhoud"},
                       {"PRIJS", "Prijs"},
                       {"MARGE", "Marge"},
                       {"berekendTotaal", "Totaal"},
                       {"TABLEAUS_COMMERCIEEL", "Tableaus commercieel"},
                       {"STARTTARIEF", "Starttarief"},
                       {"PER_DRUK", "Per druk"},
                       {"KARREN_RETOUR", "Karren retour"},
                       {"FUSTCODE", "Fustcode"},
                       {"VOLGNUMMER", "Volgnummer"},
                       {"BTW_PERCENTAGE_OMZET", "BTW % omzet"},
                       {"Fustkosten", "Fustkosten"},
                       {"Fustkosten_totaal", "Fustkosten totaal"},
                       {"S1", "S1"},
                       {"S2", "S2"},
                       {"S3", "S3"},
                       {"S4", "S4"},
                       {"SK1", "SK 1"},
                       {"SK2", "SK 2"},
                       {"SK3", "SK 3"},
                       {"SK4", "SK 4"},
                       {"LOGISTIEK_MIDDEL_TABLEAUS", "Logistiek middel tableaus"},
                       {"TABLEAUS_LOGISTIEK", "Tableaus logistiek"},
                       {"btw_totaalBedrag", "BTW totaal"}},
                      true);
    auto *regelWeg = new QPushButton(QStringLiteral("Regel verwijderen"), factuur);
    // The argument tells which list loses its line: false for the invoice lines in gridRegels,
    // true for the other lines in gridOverig.
    connect(regelWeg, &QPushButton::clicked, this, [this] { RegelVerwijderen(false); });

    auto *fustVak = new QGroupBox(QStringLiteral("Fust info"), factuur);
    gridFusten = grid(fustVak, "gridFusten", dm, TDM_EKT::Lijst::Fusttotalen,
                      {{"AANTAL_FUSTEN", "Aantal fusten"},
                       {"FUSTCODE", "Fustcode"},
                       {"FUST_HUUR", "Huur"},
                       {"TOTAAL_HUUR", "Totaal huur"},
                       {"FUST_KOOP", "Koop"},
                       {"TOAAL_KOOP", "Totaal koop"}},
                      false);
    (new QVBoxLayout(fustVak))->addWidget(gridFusten);

    auto *overigVak = new QGroupBox(QStringLiteral("Overige Factuurregels"), factuur);
    // The other lines keep their quantity in FUSTINHOUD, the field that gridRegels shows as the
    // contents of a package. That is why the same field has two captions.
    gridOverig = grid(overigVak, "gridOverig", dm, TDM_EKT::Lijst::OverigeRegels,
                      {{"OMSCHRIJVING", "Omschrijving"},
                       {"FUSTINHOUD", "Aantal"},
                       {"PRIJS", "Prijs"},
                       {"berekendTotaal", "Totaal"},
                       {"BTW_PERCENTAGE_OMZET", "BTW %"},
                       {"BTW_BEDRAG", "BTW bedrag"}},
                      true);
    cbItem = new QComboBox(overigVak);
    cbItem->setObjectName(QStringLiteral("cbItem"));
    btnItemOpslaan = knop(QStringLiteral("Item Opslaan"), &TfrmFactureren::ItemOpslaan);
    auto *overigWeg = new QPushButton(QStringLiteral("Regel verwijderen"), overigVak);
    connect(overigWeg, &QPushButton::clicked, this, [this] { RegelVerwijderen(true); });
    auto *itemRegel = new QHBoxLayout;
    itemRegel->addWidget(cbItem, 1);
    itemRegel->addWidget(knop(QStringLiteral("Toevoegen"), &TfrmFactureren::OverigeRegelToevoegen));
    itemRegel->addWidget(btnItemOpslaan);
    itemRegel->addWidget(knop(QStringLiteral("Nieuw item"), &TfrmFactureren::NieuwItem));
    itemRegel->addWidget(overigWeg);
    auto *overigLayout = new QVBoxLayout(overigVak);
    overigLayout->addLayout(itemRegel);
    overigLayout->addWidget(gridOverig);

    auto *boven = new QHBoxLayout;
    boven->addWidget(kwekerVak);
    boven->addWidget(infoVak);
    boven->addWidget(totalenVak);
    boven->addWidget(pnlBTW);
    auto *onder = new QHBoxLayout;
    onder->addWidget(fustVak, 1);
    onder->addWidget(overigVak, 2);
    auto *factuurLayout = new QVBoxLayout(factuur);
    factuurLayout->addLayout(boven);
    factuurLayout->addWidget(gridRegels, 1);
    factuurLayout->addWidget(regelWeg, 0, Qt::AlignLeft);
    factuurLayout->addLayout(onder);

    // Page "Factuur historie".
    auto *historie = new QWidget(this);
    // Read-only, so a double click does not start an editor but is free to open the invoice
    // through ArchiefDblClick.
    gridArchief = grid(historie, "gridArchief", dm, TDM_EKT::Lijst::Facturen,
                       {{"KWEKER", "Kweker nr."},
                        {"FACTUURNR", "Factuurnummer"},
                        {"FACTUURDATUM", "Factuurdatum"},
                        {"SUBTOTAAL", "Subtotaal"},
                        {"BESTAND", "Bestand"}},
                       false);
    connect(gridArchief, &QTableView::doubleClicked, this, [this] { ArchiefDblClick(); });
    btnArchiefPdf = knop(QStringLiteral("PDF"), &TfrmFactureren::ArchiefPdf);
    auto *historieKnoppen = new QHBoxLayout;
    historieKnoppen->addWidget(knop(QStringLiteral("ververs"), &TfrmFactureren::ArchiefVerversen));
    historieKnoppen->addWidget(btnArchiefPdf);
    historieKnoppen->addWidget(knop(QStringLiteral("Verwijderen"), &TfrmFactureren::Verwijderen));
    historieKnoppen->addStretch();
    auto *historieLayout = new QVBoxLayout(historie);
    historieLayout->addLayout(historieKnoppen);
    historieLayout->addWidget(gridArchief);

    // Page "Factuuritems".
    auto *items = new QWidget(this);
    gridItems = grid(items, "gridItems", dm, TDM_EKT::Lijst::Factuuritems,
                     {{"NUMMER", "Nummer"},
                      {"VOLGNUMMER", "Volgnummer"},
                      {"CODE", "Code"},
                      {"OMSCHRIJVING", "Omschrijving"},
                      {"PRIJS", "Prijs"},
                      {"BTW", "BTW"},
                      {"VERPLICHT", "Verplicht"}},
                     true);
    auto *itemsLayout = new QVBoxLayout(items);
    itemsLayout->addWidget(knop(QStringLiteral("Nieuw"), &TfrmFactureren::NieuwItem), 0, Qt::AlignLeft);
    itemsLayout->addWidget(gridItems);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    // The invoice page must stay the first tab, because ArchiefDblClick returns to it by index 0.
    // The history page is looked up by its widget and may move.
    tabs->addTab(factuur, QStringLiteral("Factuur"));
    tabs->addTab(historie, QStringLiteral("Factuur historie"));
    tabs->addTab(items, QStringLiteral("Factuuritems"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(werkbalk);
    layout->addWidget(tabs, 1);

    // bijwerken uses btnItemOpslaan and btnArchiefPdf, so the rows are followed only once both
    // buttons exist.
    m_facturering->VolgHuidigeRegels(this, [this] { bijwerken(); });
    // The history is read when the grower first turns to it, and again when
    // invoices changed: at once while it is shown, else when turned to next.
    connect(tabs, &QTabWidget::currentChanged, this, [this, historie](int tab) {
        if (tab == tabs->indexOf(historie))
            platform::voerBewaaktUit([this] { m_ekt.FacturenTonen(); });
    });
    new platform::Wijzigingsvolger(historie, {platform::Gegevens::Facturen}, [this] {
        m_ekt.FacturenTonen();
        return true;
    });
    // Sets the first state by hand, because no signal has asked for it yet. The widgets that these
    // calls touch have all been made above.
    vulItemKeuze();
    toonBTW();
    bijwerken();
    setWindowState(Qt::WindowMaximized);
}

// Destroying m_facturering needs the complete type Facturering, which is known in this source
// file.
TfrmFactureren::~TfrmFactureren() = default;

// Only the edits of the Factuurinfo box have this filter. Returning true ends the double click
// here, so the edit does not go on to select a word; other events take the normal route.
bool TfrmFactureren::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLineEdit *>(object)) {
        FactuurnummerOpgeven();
        return true;
    }
    return QDialog::eventFilter(object, event);
}

// Must be called again after each step that can bring in another grower or another invoice, since
// nothing here follows the VAT setting by itself.
void TfrmFactureren::toonBTW()
{
    pnlBTW->setVisible(m_facturering->btw());
}

// The VAT choice of the items: "21,00 %  H" per rate, in percentage order.
void TfrmFactureren::vulItemKeuze()
{
    // The list is rebuilt completely, so an earlier choice is lost. The item number goes along as
    // item data, and OverigeRegelToevoegen uses it to find the item; the text is for display only.
    cbItem->clear();
    for (const Facturering::Itemkeuze &item : m_facturering->ItemKeuzes())
        cbItem->addItem(item.tekst, item.nummer);
}

void TfrmFactureren::bijwerken()
{
    // Both buttons depend on a current row: the first on the current other line, the second on an
    // archived invoice with a file name. Whether that file may be opened is tested later, in
    // ArchiefPdf.
    btnItemOpslaan->setEnabled(m_facturering->OverigeRegelOpslaanbaar());
    const std::optional<TDM_EKT::Archieffactuur> archief = m_ekt.HuidigeArchieffactuur();
    btnArchiefPdf->setEnabled(archief && !archief->bestand.isEmpty());
}

void TfrmFactureren::Sluiten()
{
    // Closing by this button settles the invoice first, as Bewaren does. Annuleer is the
    // counterpart, which cancels the work before it closes.
    m_facturering->Vastleggen();
    accept();
}

void TfrmFactureren::Bewaren()
{
    m_facturering->Vastleggen();
}

void TfrmFactureren::Annuleer()
{
    m_facturering->Annuleren();
    reject();
}

// Handles preview, print, PDF and mail in one route: save, number, build the pages, deliver them,
// and then mark the invoice as processed. The order matters, because the pages are built from the
// rows in TDM_EKT and must be made after saving and numbering. Without an open invoice nothing
// happens.
void TfrmFactureren::FactuurAfdrukken(bool voorbeeld, bool mail, bool pdf)
{
    Facturering &f = *m_facturering;
    if (!f.open())
        return;
    f.Bewaren();
    // A preview must not use up an invoice number, so only a real delivery asks for one.
    if (!voorbeeld)
        f.Nummeren();
    const QList<platform::Report> paginas = FactuurPaginas(m_ekt);
    QString bestand;
    if (mail || pdf) {
        bestand = f.PdfBestand(m_dm.mappen().Get_MapFacturen());
        // An empty reason means the file was written. On failure the method stops here, so the
        // invoice is neither mailed nor marked as processed.
        if (const QString reden = platform::SchrijfPDF(paginas, bestand); !reden.isEmpty()) {
            m_dialogs.error(QStringLiteral("PDF kon niet worden geschreven: ") + reden);
            return;
        }
    } else {
        // Printing comes here too: it opens the same window as the preview, but with a numbered
        // invoice and with the question at the end.
        platform::reportVensters().Voorbeeld(paginas);
    }
    // Mailing also sets pdf, so the test on mail keeps the file from being opened on the screen
    // when it is only meant as an attachment.
    if (pdf && !mail) {
        core::MeldGeschrevenBestand(this, bestand, m_dialogs);
        core::ShellOpen(this, bestand);
    }
    if (mail) {
        if (QFileInfo::exists(bestand)) {
            TfrmMailFactuur venster(this, m_dm, m_ekt, m_dialogs, bestand, f.FactuurKweker());
            venster.exec();
            // A sent mail is proof enough, so the invoice is marked as processed without a
            // question. If the mail window closes without sending, the method goes on to the
            // question below.
            if (venster.Verzonden()) {
                f.Verwerkt(bestand);
                return;
            }
        } else {
            m_dialogs.showMessage(FactuurNietGevonden(bestand));
        }
    }
    // The test on voorbeeld comes first, so a preview neither asks nor marks anything. On Yes the
    // file name is passed on if a PDF was made; after printing it is an empty string.
    if (!voorbeeld
        && m_dialogs.ask(QStringLiteral("Is de factuur correct verwerkt?"), platform::Buttons::YesNo)
            == platform::Answer::Yes)
        f.Verwerkt(mail || pdf ? bestand : QString());
}

void TfrmFactureren::FactuurLayout()
{
    core::LayoutBewerken(this, m_dialogs, core::ProgrammaMap + QStringLiteral("qxRepFactuur.rtm"), QStringLiteral(":/orderlayouts/qxRepFactuur.rtm"));
}

void TfrmFactureren::TariefAanpassen()
{
    TfrmDlg_TariefBijFactuur keuze(m_ekt, this);
    if (keuze.exec() != QDialog::Accepted)
        return;
    // A number of zero or less counts as no choice and leaves the tariffs of the invoice alone.
    const int tarief = keuze.GekozenTarief();
    if (tarief > 0)
        m_facturering->TariefToepassen(tarief);
}

// Lets the user pick another grower for the invoice. The list runs on the same TDM_EKT as this
// window, so the grower chosen is simply the current row when the list closes.
void TfrmFactureren::KwekerWijzigen()
{
    TfrmKwekers lijst(m_ekt, m_dialogs, this);
    lijst.SetSelectiemodus(true);
    lijst.exec();
    // Leaving the list without a choice gives 0. Browsing may have moved the current grower, so
    // the other branch goes back to the grower of the invoice and warns if that fails.
    const int gekozen = lijst.Geselecteerd() ? m_ekt.HuidigeKweker() : 0;
    if (gekozen > 0) {
        m_facturering->KwekerWijzigen(m_dialogs, gekozen);
    } else if (!m_ekt.NaarKwekerVanFactuur()) {
        m_dialogs.warning(QStringLiteral("Let op : fout bij bewaren/selecteren van nieuwe kweker. Controleer de gegevens!"));
    }
    toonBTW();
}

void TfrmFactureren::Kwekerdata()
{
    if (!m_facturering->open())
        return;
    // The old state has to be read before KwekerBewerken and the dialog, as it is handed to
    // KwekerGewijzigd afterwards as the state before the change.
    const Facturering::Kwekerstand oud = m_facturering->HuidigeKwekerstand();
    m_facturering->KwekerBewerken();
    // The navigator stays hidden, because moving to another row would edit a grower who does not
    // belong to this invoice.
    TfrmEditKweker dialoog(m_ekt, this, false);
    dialoog.exec();
    // Called after OK as well as after cancel; the result of the dialog is not looked at here.
    m_facturering->KwekerGewijzigd(m_dialogs, oud);
    toonBTW();
}

void TfrmFactureren::TransactieToevoegen()
{
    if (!m_facturering->open())
        return;
    deliverynotes::TdlgEAB_EKTA_anvullendeInfo dialoog(this, m_dialogs, m_dm.sqlConn(), m_transactie, false, m_facturering->nummer(), false);
    dialoog.exec();
    // Leaving with OK but without a selected transaction counts as a cancel, so no empty selection
    // reaches TransactiesToevoegen.
    if (!dialoog.OK() || dialoog.AantalGeselecteerd() == 0)
        return;
    m_facturering->TransactiesToevoegen(dialoog.Geselecteerd());
}

void TfrmFactureren::OverigeRegelToevoegen()
{
    // The index is -1 when there are no items to choose from. NaarItem must succeed first, since
    // the new line is made without an argument and relies on the item it moved to.
    if (cbItem->currentIndex() < 0 || !m_facturering->NaarItem(cbItem->currentData()))
        return;
    m_facturering->OverigeRegelToevoegen();
    m_facturering->TotalenBerekenen();
}

void TfrmFactureren::ItemOpslaan()
{
    // The proposal is kept and passed on together with the answer, so that RegelAlsItemOpslaan can
    // tell a code that was accepted unchanged from one that was typed in.
    const QString voorstel = m_facturering->ItemCodeVoorstel();
    const std::optional<QString> code
        = m_dialogs.inputText(QStringLiteral("Factuurregel opslaan"), QStringLiteral("Factuurregel opslaan onder "), voorstel);
    if (!code)
        return;
    // The choice list is refilled only after a successful save, as a refill drops the user's
    // current selection.
    if (m_facturering->RegelAlsItemOpslaan(m_dialogs, *code, voorstel))
        vulItemKeuze();
}

void TfrmFactureren::NieuwItem()
{
    // The new item is started before the dialog is constructed. The dialog saves nothing itself,
    // so NieuwItemAfronden always has to follow and is told whether OK was chosen.
    m_facturering->NieuwItem();
    TfrmEditFactuuritem dialoog(m_ekt, this);
    m_facturering->NieuwItemAfronden(dialoog.exec() == QDialog::Accepted);
    vulItemKeuze();
}

void TfrmFactureren::ArchiefVerversen()
{
    m_ekt.FacturenOpenen();
    // After reopening, another invoice or none may be current, so the PDF button is judged again.
    bijwerken();
}

void TfrmFactureren::ArchiefPdf()
{
    const std::optional<TDM_EKT::Archieffactuur> archief = m_ekt.HuidigeArchieffactuur();
    if (!archief)
        return;
    // Only a PDF in the invoices folder is opened, as in the other archive views.
    const QString &bestand = archief->bestand;
    // A file that the check turns down is reported as not found, without being opened.
    if (FactuurBestandToegestaan(bestand, m_dm.mappen().Get_MapFacturen()))
        core::ShellOpen(this, bestand);
    else
        m_dialogs.showMessage(QStringLiteral("Bestand niet gevonden : ") + bestand);
}

void TfrmFactureren::Verwijderen()
{
    // False means that nothing was deleted, and then the window needs no refresh.
    if (m_facturering->Verwijderen(m_dialogs)) {
        toonBTW();
        bijwerken();
    }
}

void TfrmFactureren::ArchiefDblClick()
{
    // Without a current row no invoice is opened, but the window still turns to the invoice page.
    if (const std::optional<TDM_EKT::Archieffactuur> archief = m_ekt.HuidigeArchieffactuur())
        m_facturering->Openen(archief->nummer);
    toonBTW();
    tabs->setCurrentIndex(0);
}

void TfrmFactureren::FactuurnummerOpgeven()
{
    if (!m_facturering->open())
        return;
    const std::optional<QString> tekst = m_dialogs.inputText(QStringLiteral("Factuurnummer opgeven"),
                                                              QStringLiteral("Factuurnr"));
    if (!tekst)
        return;
    bool getal = false;
    // Spaces around the number are allowed, so " 1042 " gives 1042. Empty text, "12a" or a number
    // too large for an int makes getal false, and the message then quotes the input as it was
    // typed.
    const int nummer = tekst->trimmed().toInt(&getal);
    if (!getal) {
        m_dialogs.error(QStringLiteral("'%1' is geen geldig geheel getal").arg(*tekst));
        return;
    }
    m_facturering->FactuurnummerZetten(nummer);
}

void TfrmFactureren::RegelVerwijderen(bool overig)
{
    // The totals are recalculated only when a line has really gone.
    if (m_facturering->RegelVerwijderen(overig))
        m_facturering->TotalenBerekenen();
}

} // namespace orders
