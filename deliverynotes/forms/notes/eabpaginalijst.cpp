// The note list of the delivery-note page: the overview of all notes with
// its filters, colours, unsent totals, the sale-result panel of the selected
// note, the commands on that note, the letter-number stock panel, and the
// list's column layout in "QX_Grids.ini".
#include "deliverynotes/forms/notes/eabpagina.h"
#include "deliverynotes/forms/notes/ektvragen.h"

#include "core/shell/beeldbankvensters.h"
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/database/dmcdsindex.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "core/forms/gridhelpers.h"
#include "core/shell/hoofdvenster.h"
#include "core/mail/mailinstellingen.h"
#include "core/auctions/naw.h"
#include "core/shell/shell.h"
#include "core/mail/verzendronde.h"
#include "deliverynotes/sending/berichtenverzenden.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabcelopmaak.h"
#include "deliverynotes/notes/eabsoort.h"
#include "deliverynotes/notes/eabverwijderen.h"
#include "deliverynotes/forms/passports/frmplantenpaspoort.h"
#include "deliverynotes/forms/statusbeeld.h"
#include "deliverynotes/forms/stroombalk.h"
#include "deliverynotes/notes/notacommandos.h"
#include "platform/actions/actiebewaking.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/field.h"
#include "platform/system/logging.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

namespace deliverynotes {

using platform::Answer;
using platform::Buttons;
using platform::DialogIcon;

namespace {

// One visible column. The position of an entry in lijstKolommen is also its column number in the
// model, because maakEABLijst passes the fields on in this order and LijstKolommenInrichten puts
// titles and widths back by index.
struct Kolom {
    const char *veld;
    const char *titel;
    int breedte; // in characters
};

// The list's design layout.
const Kolom lijstKolommen[] = {
    {"Status", " ", 2}, // a blank title: the column shows the status picture
    {"AANGEMAAKT", "Aangemaakt", 10},
    {"Barcodes", "Barcoden", 9},
    {"PRODUCTEN", "Producten", 50},
    {"VestigingOmschrijving", "Vestiging", 50},
    {"calc_emailadres", "Verzenden naar", 14},
    {"VERZONDEN", "Verzonden", 13},
    {"Aperak_Imageindex", "Aperak", 10},
    {"AANTALKARREN", "Karren", 10},
    {"FUSTENTOTAAL", "Fusten", 6},
    {"FUSTEN_GEVEILD", "Geveild (fusten)", 13},
    {"OPSTELBLOK", "Opstelblok", 10},
    {"AANTAL_PARTIJEN", "Partijen", 7},
    {"Status_omschrijving", "Status", 16},
    {"VEILDATUM", "Veil- of leverdatum", 14},
    {"SORTEERKODEN", "Sorteer kenmerken", 10},
    {"KWEKERNUMMER", "Kwekernr", 8},
    {"calc_Aanvoertype", "Aanvoertype", 30},
    {"SOORT", "Soort", 7},
    {"SNYBLOEMEN", "Snijbloem", 1},
    {"TEST", "Testbericht", 8},
    {"KOPER_NAAM", "Koper", 30},
};
// Read by the colours, never shown.
const char *const verborgenKolommen[] = {"EMAILADRES", "calc_kleur", "EINDVESTIGING"};

// The list's colours over the overview's model.
class EABLijstModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Answers in three steps: the picture columns first, then the roles that need no styling, and
    // only then the colours and font, which are worked out from several fields of the same row.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The cast holds only while the source is the DatasetModel that maakEABLijst sets; another
        // proxy in between would break it.
        const auto *bron = static_cast<const platform::DatasetModel *>(sourceModel());
        // The picture columns hand over the raw value whatever role was asked, and statusBeeld
        // decides what to show. They return before the styling below, so row colours and
        // strike-out do not reach them.
        if (const platform::Field *veld = bron->fieldAt(index.column());
            veld && (veld->fieldName() == QStringLiteral("Status") || veld->fieldName() == QStringLiteral("Aperak_Imageindex")))
            return statusBeeld(QIdentityProxyModel::data(index, Qt::EditRole), role);
        // Text, alignment and the like pass straight through, which spares the row lookups below
        // for each of those calls.
        if (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::FontRole)
            return QIdentityProxyModel::data(index, role);
        // Reads another field of the same row, by name, from the source model. This is why the
        // fields in verborgenKolommen must be among the model's columns although the user does not
        // see them.
        const auto waarde = [&](const char *veld) {
            return bron->index(index.row(), bron->columnOf(QString::fromLatin1(veld))).data(Qt::EditRole);
        };
        EABRij rij;
        rij.status = waarde("Status").toInt();
        rij.soort = waarde("SOORT").toString();
        rij.test = waarde("TEST").toString().trimmed() == QStringLiteral("J");
        rij.verzendenNaar = waarde("calc_emailadres").toString();
        // The colour counts only when the row has a stored address; a blank EMAILADRES gives an
        // empty colour, even if calc_kleur has a value.
        rij.kleur = waarde("EMAILADRES").toString().trimmed().isEmpty() ? QString() : waarde("calc_kleur").toString();
        rij.eindvestiging = waarde("EINDVESTIGING").toInt();
        const platform::Field *veld = bron->fieldAt(index.column());
        // The result depends on both the column and the row, so two cells of one note can look
        // different.
        const CelOpmaak opmaak = EABCelOpmaak(veld ? veld->fieldName() : QString(), rij);
        // An empty variant leaves the view its own default colour; an invalid QColor must not be
        // passed on as if it were one.
        if (role == Qt::BackgroundRole)
            return opmaak.achtergrond.isValid() ? QVariant(opmaak.achtergrond) : QVariant();
        if (role == Qt::ForegroundRole)
            return opmaak.tekst.isValid() ? QVariant(opmaak.tekst) : QVariant();
        if (!opmaak.doorgehaald)
            return QIdentityProxyModel::data(index, role);
        // Starts from the font the source gives, or a default QFont when it gives none, so that
        // strike-out is the only thing added.
        QFont font = QIdentityProxyModel::data(index, role).value<QFont>();
        font.setStrikeOut(true);
        return font;
    }

private:
    // The two picture columns show a dot with the status text as its hint.
    static QVariant statusBeeld(const QVariant &index, int role)
    {
        // An empty hint becomes an empty variant, so that no tooltip appears.
        if (role == Qt::ToolTipRole) {
            const QString hint = StatusBeeldHint(index);
            return hint.isEmpty() ? QVariant() : QVariant(hint);
        }
        // Other roles, the display text among them, come back empty: the number behind the picture
        // is not printed beside it.
        if (role != Qt::DecorationRole)
            return {};
        const QIcon beeld = StatusBeeld(index);
        return beeld.isNull() ? QVariant() : QVariant(beeld);
    }
};

// The current note's stored message and address, as the list shows them.
OpgeslagenNota huidigeNota(const TDM_EAB &module, int eab)
{
    // Message and address come from the current record, while the number comes from the caller.
    // The caller must therefore pass the number of that same record, or the two would describe
    // different notes.
    const EABOverzicht::Regel regel = module.overzicht().HuidigeRegel();
    return {eab, regel.bericht, regel.emailadres};
}

// What went is told with `gelukt`; what did not, with its reason.
void toonUitkomst(platform::Dialogs &dialogs, const platform::ItemUitkomst &regel, const QString &gelukt)
{
    // A single result is wrapped as a send round of one item, so that it is reported through the
    // same dialog as a whole round.
    core::VerzendRonde ronde;
    ronde.verslag.voegToe(regel);
    if (regel.gelukt)
        ronde.meldingen << gelukt;
    core::ToonVerzendRonde(dialogs, ronde);
}

} // namespace

// Builds the tab from top to bottom: command bar, list with the result panel beside it, totals
// with the letter stock. The filter combo boxes must exist already, since their signals are
// connected here. Column titles and widths are not set here but in LijstKolommenInrichten, which
// needs the dataset's fields.
QWidget *TfrmEABPagina::maakEABLijst()
{
    // Made without a parent; the caller takes the returned widget and places it.
    auto *lijst = new QWidget;
    lijst->setObjectName(QStringLiteral("pnlEABLijst"));
    auto *kolom = new QVBoxLayout(lijst);
    kolom->setContentsMargins(0, 0, 0, 0);

    // The commands wrap onto a new row on a narrow screen: none hides behind an overflow button.
    auto *balk = new StroomBalk;
    balk->setObjectName(QStringLiteral("tbEAB"));
    // Makes one command: the action, its guarded handler and its button. The handler runs through
    // voerBewaaktUit, so an error in a command ends at the action guard and not in Qt's event
    // loop.
    const auto actie = [this, balk](const char *naam, const QString &tekst, std::function<void()> doe) {
        auto *a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(naam));
        if (doe)
            connect(a, &QAction::triggered, this, [doe] { platform::voerBewaaktUit(doe); });
        else
            a->setEnabled(false); // its window is not part of the program yet
        balk->addAction(a);
        // The object name is the key under which ToonEABActies finds the action again. That method
        // uses the result without a null test, so a name changed here must be changed there too.
        m_eabActies.insert(a->objectName(), a);
    };
    actie("acEAB_Inzien", QStringLiteral("Inzien"), [this] { acEAB_InzienExecute(); });
    actie("tbEABCorrectie", QStringLiteral("Correctie"), [this] { tbEABCorrectieClick(); });
    actie("tbHergebruik", QStringLiteral("Hergebruik"), [this] { tbHergebruikClick(); });
    actie("acEAB_Verwijderen", QStringLiteral("Verwijderen"), [this] { acEAB_VerwijderenExecute(); });
    actie("acEAB_Verwijdderingsbericht", QStringLiteral("Verw. bericht"), [this] { acEAB_VerwijderdingsberichtExecute(); });
    actie("acEAB_NogmaalsVersturen", QStringLiteral("Geselecteerde EAB nogmaals verzenden"), [this] { acEAB_NogmaalsVersturenExecute(); });
    actie("acNogmaalsSturen", QStringLiteral("Nogmaals"), [this] { acNogmaalsSturenExecute(); });
    actie("acEAB_Aperak", QStringLiteral("Toon Aperak"), [this] { acEAB_AperakExecute(); });
    balk->addSeparator();
    actie("acEKT", QStringLiteral("EKT"), [this] {
        // Made anew for each click, so the mail settings are those of that moment.
        BerichtenVerzenden verzenden(m_dm, m_eab, core::MailInstellingenUitAlginst(m_dm));
        EKTAanmakenEnVersturen(m_dialogs, verzenden, HuidigeEAB());
    });
    actie("btnEKTInfo", QStringLiteral("EKT info"), [this] { btnEKTInfoClick(); });
    // The plant passports, of the current note when the user wants its lots.
    actie("tbPaspoort", QStringLiteral("Paspoort"), [this] {
        // The grower number and auction come from the page's current tab, not from the note in the
        // list. The lookup is done before the form is asked for, and its result is captured by
        // value.
        const int naw = core::Get_NAWNummer(m_dm, GekozenKwekernummer(), core::PaspoortNAWVeilingcode(VeilingVanTabblad()), true);
        m_shell.ToonForm([this, naw](QWidget *eigenaar) { return MaakPaspoortVoorNota(m_modules, m_eab, eigenaar, HuidigeEAB(), naw); });
    });
    // The image bank's photo-ID check of the unsent notes, under the busy flag.
    actie("tbBV_Check", QStringLiteral("Check Beeld ID"), [this] {
        core::BezigZolang bezig(m_shell);
        // The shell may have no image bank windows to give; the command then does nothing.
        if (core::Beeldbankvensters *beeldbank = m_shell.beeldbankvensters())
            beeldbank->CheckBeeldID(this);
    });
    // The image bank's upload of the unsent notes' new photo codes, under the busy flag.
    actie("tbBV_UPload", QStringLiteral("upload Nieuw"), [this] {
        core::BezigZolang bezig(m_shell);
        if (core::Beeldbankvensters *beeldbank = m_shell.beeldbankvensters())
            beeldbank->UploadNieuw(this);
    });
    // The FLOWAV viewer on the current note, as the menu item "EAB-bron inzien".
    actie("ToolButton2", QStringLiteral("EAB Bron..."), [this] {
        // Triggering the menu's own action keeps one route to the viewer; without that menu item
        // the button does nothing.
        if (QAction *bron = m_shell.menuItem(QStringLiteral("extra.eabbron")))
            bron->trigger();
    });
    balk->addSeparator();
    actie("SpeedButton1", QStringLiteral("Kolommen bewaren"), [this] { KolomSettingsBewaren(); });
    kolom->addWidget(balk);

    dbgEABinfo = new QTableView;
    dbgEABinfo->setObjectName(QStringLiteral("dbgEABinfo"));
    dbgEABinfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEABinfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEABinfo->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row height follows the font: a font 16 pixels high gives rows of 22.
    dbgEABinfo->verticalHeader()->setDefaultSectionSize(dbgEABinfo->fontMetrics().height() + 6);
    // Two models are stacked: this one holds the records, and EABLijstModel adds the colours for
    // the view. Sorting and record selection work on this one.
    platform::DatasetModel *bron = m_eab.overzicht().NotaModel(this);
    // Visible fields first, hidden ones after them. LijstKolommenInrichten relies on that order:
    // each column past the end of lijstKolommen is hidden.
    QStringList velden;
    for (const Kolom &k : lijstKolommen)
        velden << QString::fromLatin1(k.veld);
    for (const char *veld : verborgenKolommen)
        velden << QString::fromLatin1(veld);
    bron->setColumns(velden);
    auto *model = new EABLijstModel(this);
    model->setSourceModel(bron);
    dbgEABinfo->setModel(model);
    // The model follows the dataset's record; a view row picks the record.
    auto *selectie = new QItemSelectionModel(bron, this);
    bron->bindSelection(selectie);
    // Must come after setModel, because that call gives the view a new selection model and a
    // connection made earlier would stay with the old one.
    connect(dbgEABinfo->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [selectie, model, this](const QModelIndex &huidig) {
        selectie->setCurrentIndex(model->mapToSource(huidig), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Starting a running timer sets it back to its full interval. Walking quickly through the
        // list therefore puts off the look-up of sale results until a row stays current long
        // enough.
        tiCheckOpbrengstInfo->start();
        ToonEABActies();
    });
    connect(dbgEABinfo, &QTableView::doubleClicked, this, [this] { platform::voerBewaaktUit([this] { dbgEABinfoDblClick(); }); });
    dbgEABinfo->horizontalHeader()->setSectionsClickable(true);
    // The header reports the logical section, which stays the model's column number even after the
    // user has dragged columns to another place.
    connect(dbgEABinfo->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, bron](int k) {
        platform::voerBewaaktUit([&] {
            bron->sortByColumn(k, [this](platform::Dataset &cds, const QString &veld) {
                // Both status columns sort on the sending time and then the aperak status instead
                // of on their own field; the other columns go to the general sort.
                if (veld.compare(QStringLiteral("Status"), Qt::CaseInsensitive) == 0
                    || veld.compare(QStringLiteral("Status_omschrijving"), Qt::CaseInsensitive) == 0)
                    cds.setIndexFieldNames(QStringLiteral("VERZONDEN;APERAK_STATUS"));
                else
                    core::TdmCdsIndex::SorteerOpKolom(&cds, veld, m_dialogs);
            });
        });
    });

    auto *splitser = new QSplitter;
    splitser->setObjectName(QStringLiteral("splEABOpbrengst"));
    splitser->addWidget(dbgEABinfo);
    splitser->addWidget(maakOpbrengstPaneel());
    // Only the list has a stretch factor, so extra width goes to the list and not to the result
    // panel.
    splitser->setStretchFactor(0, 1);
    kolom->addWidget(splitser, 1);

    auto *totalen = new QHBoxLayout;
    // Adds a caption with a number beside it and returns the number's label, which
    // TotalenBijwerken fills later. Until then it shows 0.
    const auto teller = [totalen](const char *naam, const QString &tekst) {
        totalen->addWidget(new QLabel(tekst));
        auto *getal = new QLabel(QStringLiteral("0"));
        getal->setObjectName(QString::fromLatin1(naam));
        getal->setMinimumWidth(40);
        totalen->addWidget(getal);
        return getal;
    };
    lbKarren = teller("lbKarren", QStringLiteral("Totaal nog te verzenden karren : "));
    lbFusten = teller("lbFusten", QStringLiteral("fusten :"));
    lbPartijen = teller("lbPartijen", QStringLiteral("partijen:"));
    totalen->addStretch(1);
    totalen->addWidget(maakBriefVoorraad());
    kolom->addLayout(totalen);

    // The activated signal comes only from a choice by the user, so setting a filter from code
    // does not filter the list by itself.
    connect(cbEABFilter_Soort, &QComboBox::activated, this, [this] { platform::voerBewaaktUit([this] { FilterEABOverzicht(); }); });
    connect(cbEABFilter_Periode, &QComboBox::activated, this, [this] { platform::voerBewaaktUit([this] { FilterEABOverzicht(); }); });
    // This signal also comes when code changes the index. It recounts the totals but leaves the
    // filter of the list alone.
    for (QComboBox *filter : {cbEABFilter_Soort, cbEABFilter_Periode})
        connect(filter, &QComboBox::currentIndexChanged, this, [this] { platform::voerBewaaktUit([this] { TotalenBijwerken(); }); });
    // The unsent totals follow every reload of the list: a send run's marks,
    // a note made or changed elsewhere, a refresh by another page.
    m_eab.overzicht().VolgInlezen(this, [this] {
        // TotalenBijwerken itself causes a reload signal while it counts. Without this flag that
        // signal would start the next count, and so on without end.
        if (!m_totalenBezig)
            platform::voerBewaaktUit([this] { TotalenBijwerken(); });
    });
    return lijst;
}

// Titles, widths and hidden columns, once the overview has its fields; then
// the user's saved layout over them.
void TfrmEABPagina::LijstKolommenInrichten()
{
    // Undoes the stacking from maakEABLijst: the view's model is the colour proxy, and its source
    // is the DatasetModel. Both casts depend on that arrangement.
    auto *bron = static_cast<platform::DatasetModel *>(static_cast<QIdentityProxyModel *>(dbgEABinfo->model())->sourceModel());
    for (int i = 0; i < int(std::size(lijstKolommen)); ++i) {
        // A field the dataset does not have is skipped, and its neighbours keep their own titles
        // because the index still counts on.
        if (platform::Field *veld = bron->fieldAt(i))
            veld->setDisplayLabel(QString::fromUtf8(lijstKolommen[i].titel));
    }
    bron->refresh();
    const int teken = dbgEABinfo->fontMetrics().averageCharWidth();
    for (int i = 0; i < bron->columnCount(); ++i) {
        // Characters become pixels with 8 to spare: with an average character of 7 pixels, a width
        // of 10 gives 78. The minimum of two characters turns the 1 of SNYBLOEMEN into 22 pixels
        // instead of 15.
        if (i < int(std::size(lijstKolommen)))
            dbgEABinfo->setColumnWidth(i, std::max(2, lijstKolommen[i].breedte) * teken + 8);
        else
            dbgEABinfo->setColumnHidden(i, true);
    }
    // Has to follow the loop, because the saved state replaces widths, order and hidden columns as
    // a whole; the other way round the design layout would wipe out the user's.
    KolomSettingsLaden();
    // Neither the design widths nor a saved layout cut a title.
    core::TitelsLeesbaar(dbgEABinfo);
}

QWidget *TfrmEABPagina::maakOpbrengstPaneel()
{
    pnlEAB_OpbrengstInfo = new QWidget;
    pnlEAB_OpbrengstInfo->setObjectName(QStringLiteral("pnlEAB_OpbrengstInfo"));
    auto *kolom = new QVBoxLayout(pnlEAB_OpbrengstInfo);
    kolom->setContentsMargins(0, 0, 0, 0);
    // Adds a heading and a read-only table below it. The object names are built from one base
    // name: EABTransacties gives lbEABTransacties and dbgEABTransacties.
    const auto grid = [this, kolom](const char *naam, const QString &titel, EABOverzicht::Opbrengstlijst lijst) {
        auto *kop = new QLabel(titel);
        kop->setObjectName(QStringLiteral("lb") + QLatin1String(naam));
        kolom->addWidget(kop);
        auto *tabel = new QTableView;
        tabel->setObjectName(QStringLiteral("dbg") + QLatin1String(naam));
        tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tabel->setModel(m_eab.overzicht().OpbrengstModel(lijst, this));
        kolom->addWidget(tabel, 1);
    };
    grid("EABOpbrengsten", QStringLiteral("Partijopbrengsten van EAB (totalen)"), EABOverzicht::Opbrengstlijst::Partijen);
    grid("EABTransacties", QStringLiteral("Alle transacties bij EAB"), EABOverzicht::Opbrengstlijst::Transacties);
    // The panel starts hidden, so at first the list has the full width.
    pnlEAB_OpbrengstInfo->hide();
    return pnlEAB_OpbrengstInfo;
}

// Packs both filters into one number: the tens are the kind's index plus one, the units the
// period's index plus one. Both at the first entry give 11; kind index 2 with period index 1 gives
// 20 + 1 + 11 = 32. A combo box without a choice has index -1 and counts as its first entry. The
// period needs fewer than ten entries, or the units would run over into the tens.
int TfrmEABPagina::EABFilterCode() const
{
    return 10 * std::max(0, cbEABFilter_Soort->currentIndex()) + std::max(0, cbEABFilter_Periode->currentIndex()) + 11;
}

// Applies the filter first and counts afterwards, so the totals belong to the list as now shown.
// The editor's error path in toonEditor also calls this to show the list again after its clean-up.
void TfrmEABPagina::FilterEABOverzicht()
{
    m_eab.overzicht().FilterEABOverzicht(EABFilterCode());
    TotalenBijwerken();
    // The results of the note now current, only when they are to be shown.
    if (cbEAB_OpbrengstWeergeven->isChecked())
        tiCheckOpbrengstInfo->start();
}

// Recounts the unsent totals of the list. The flag goes back to its earlier value on each way out,
// also after an exception, so a failed count does not block later ones.
void TfrmEABPagina::TotalenBijwerken()
{
    // Walking the list ends with a reload signal of its own.
    const QScopedValueRollback bezig(m_totalenBezig, true);
    const EABOverzicht::Totalen totalen = m_eab.overzicht().NietVerzondenTotalen();
    lbKarren->setText(QString::number(totalen.karren));
    lbFusten->setText(QString::number(totalen.fusten));
    lbPartijen->setText(QString::number(totalen.partijen));
    // After a reload or a delete another note may be current, or none, so the buttons are set
    // again here as well.
    ToonEABActies();
}

// The commands read 0 as no note selected. A negative number stands for data from which no note
// has been made yet, as tbHergebruikClick tells the user.
int TfrmEABPagina::HuidigeEAB() const
{
    return m_eab.overzicht().HuidigeRegel().nummer;
}

// What the commands allow on the current note.
void TfrmEABPagina::ToonEABActies()
{
    // Zero and negative numbers both switch off the commands that need a real note.
    const bool nota = HuidigeEAB() > 0;
    for (const char *naam : {"acEAB_NogmaalsVersturen", "acEAB_Verwijdderingsbericht", "acEAB_Inzien", "acEAB_Verwijderen"})
        m_eabActies.value(QString::fromLatin1(naam))->setEnabled(nota);
    // Stays false without a note, so acNogmaalsSturen is switched off along with the others.
    bool nogmaals = false;
    if (nota) {
        // Within this block nota is the record, and no longer the yes-or-no value of the same name
        // outside it.
        const EABOverzicht::Regel nota = m_eab.overzicht().HuidigeRegel();
        const QDateTime verzonden = nota.verzonden;
        // Open only while no aperak has come in (-1) and the note was sent recently. The limit is
        // midnight at the start of the day ten days back: on the 20th, a note sent on the 10th at
        // 08:00 still qualifies and one sent on the 9th at 23:00 does not.
        nogmaals = nota.aperakStatus == -1 && verzonden.isValid()
            && verzonden > QDateTime(QDate::currentDate().addDays(-10), QTime(0, 0));
    }
    m_eabActies.value(QStringLiteral("acNogmaalsSturen"))->setEnabled(nogmaals);
}

void TfrmEABPagina::dbgEABinfoDblClick()
{
    const int eab = HuidigeEAB();
    // A double click opens only a note that has no message yet, with the default options. A note
    // with a message needs a deliberate choice between viewing and correcting.
    if (eab > 0 && !m_eab.overzicht().HuidigeRegel().heeftBericht)
        OpenAanvoerbrief(eab, {});
}

void TfrmEABPagina::acEAB_InzienExecute()
{
    const int eab = HuidigeEAB();
    // Tests for 0 only; for negative numbers ToonEABActies has already switched this command off.
    if (eab == 0) {
        m_dialogs.showMessage(QStringLiteral("Geen EAB geselecteerd"));
        return;
    }
    OpenAanvoerbrief(eab, {.alleenInzien = true});
}

// Decides whether the barcodes are reused, in four cases. Sent more than 24 hours ago: after a
// confirmation, yes. No message yet: no. A message but not sent: the user chooses. Sent within 24
// hours: yes, after a warning. The age is tested first, so an old sent note takes the first case
// whatever else holds.
void TfrmEABPagina::tbEABCorrectieClick()
{
    const int eab = HuidigeEAB();
    const EABOverzicht::Regel nota = m_eab.overzicht().HuidigeRegel();
    // Without a note the sending time stays invalid, and the log line below then gives 0 hours.
    const QDateTime verzonden = eab != 0 ? nota.verzonden : QDateTime();
    // Seconds are divided by 3600.0 to keep the fraction: 5400 seconds are logged as 1.5 hours.
    // This happens before the checks, so a click without a note is logged too.
    platform::Log::info(platform::LogChannel::General,
                        QStringLiteral("Correctie: %1 uur na verzenden").arg(verzonden.isValid() ? verzonden.secsTo(QDateTime::currentDateTime()) / 3600.0 : 0.0));
    if (eab == 0) {
        m_dialogs.showMessage(QStringLiteral("Geen EAB geselecteerd"));
        return;
    }
    bool hergebruik = false;
    // The limit is 86400 seconds; a note of exactly that age still falls in the last case, with
    // only a warning.
    if (verzonden.isValid() && verzonden.secsTo(QDateTime::currentDateTime()) > 24 * 3600) {
        if (m_dialogs.ask(QStringLiteral("LET OP! De EAB is al enige tijd verzonden (meer dan 24 uur). Toch Corrigeren?"), Buttons::YesNo,
                          DialogIcon::Information)
            != Answer::Yes)
            return;
        m_dialogs.showMessage(QStringLiteral("Deze EAB is al verzonden. Barcodes worden her-gebruikt om de correctie effectief te laten zijn. "
                                             "Gebruik het verwijderings-bericht als u nieuwe/andere barcodes  wilt gebruiken, en deze EAB "
                                             "ongedaan wilt maken."));
        hergebruik = true;
        // Asked only for notes in this first case. Yes stores the page's grower number, No goes on
        // with 0, and Cancel drops the whole correction.
        if (nota.kwekernummer == 0) {
            const int kweker = GekozenKwekernummer();
            const Answer a = m_dialogs.ask(QStringLiteral("Het kwekernummer was 0. Het volgende nummer gebruiken ? \r\n%1").arg(kweker),
                                           Buttons::YesNoCancel, DialogIcon::Warning);
            if (a == Answer::Cancel)
                return;
            // Written to the database before the editor opens the note, and so kept even if the
            // user then closes the editor without a change.
            if (a == Answer::Yes)
                KwekernummerZetten(m_dm.sqlConn(), eab, kweker);
        }
    } else if (!nota.heeftBericht) {
        hergebruik = false;
    } else if (!verzonden.isValid()) {
        // Nothing has gone out under these barcodes, so both answers are possible; Cancel stops,
        // which is why this is not a plain yes or no.
        const Answer a = m_dialogs.ask(QStringLiteral("Barcode hergebruiken?"), Buttons::YesNoCancel, DialogIcon::Information);
        if (a == Answer::Cancel)
            return;
        hergebruik = a == Answer::Yes;
    } else {
        // This only informs. The correction goes on, and the barcodes stay as they were sent.
        m_dialogs.warning(QStringLiteral("Let OP ! De EAB is al verzonden. Corrigeren heeft alleen zin als de Barcodes ongewijzigd blijven!"));
        hergebruik = true;
    }
    OpenAanvoerbrief(eab, {.hergebruikBarcodes = hergebruik, .correctie = true});
}

void TfrmEABPagina::tbHergebruikClick()
{
    const int eab = HuidigeEAB();
    if (eab == 0) {
        m_dialogs.showMessage(QStringLiteral("Geen EAB geselecteerd"));
        return;
    }
    // Such a row has no stored note to copy, so the user is told what the command is for.
    if (eab < 0) {
        m_dialogs.showMessage(QStringLiteral("Van deze gegevens is nog geen EAB gemaakt. Gebruik deze functie om van eerder "
                                             "aangemaakte EAB's een kopie te maken zodat u de gegevens kunt hergebruiken."));
        return;
    }
    // The copy is stored first, under its own number, and only then looked up in the list. The
    // editor opens on the copy, leaving the original as it was, and only if ZoekNota finds it.
    const int kopie = m_eab.KopieerEAB(eab);
    if (m_eab.overzicht().ZoekNota(kopie))
        OpenAanvoerbrief(kopie, {.zojuistGemaakt = true});
}

// Asks all its questions before the first write, so that a refusal at any point leaves the note
// and its EKT as they were.
void TfrmEABPagina::acEAB_VerwijderenExecute()
{
    const int eab = HuidigeEAB();
    if (eab == 0) {
        m_dialogs.showMessage(QStringLiteral("Geen EAB geselecteerd"));
        return;
    }
    const EABOverzicht::Regel nota = m_eab.overzicht().HuidigeRegel();
    if (nota.isVerzonden) {
        // A sent note takes two confirmations, since deleting it here does not withdraw it at the
        // auction. The second question comes only after a Yes to the first.
        if (m_dialogs.ask(QStringLiteral("Deze EAB is al verzonden. Gebruik een verwijderingsbericht om deze EAB ongedaan te maken bij de "
                                         "veiling. Doorgaan ?"),
                          Buttons::YesNoCancel, DialogIcon::Warning)
                != Answer::Yes
            || m_dialogs.ask(QStringLiteral("Nogmaals : Bericht verwijderen ? (Dit is géén verwijderdingsbericht. De EAB blijft gelden tenzij u "
                                            "éérst een verwijderingsbericht stuurt.) "),
                             Buttons::YesNoCancel)
                   != Answer::Yes)
            return;
    } else if (m_dialogs.ask(QStringLiteral("Partij %1 verwijderen?").arg(nota.barcodes), Buttons::YesNo) != Answer::Yes) {
        return;
    }
    // Looked up once and used twice: to ask the extra question, and to tell the delete whether the
    // EKT goes along.
    const bool eigenEKT = HeeftEigenEKT(m_dm.sqlConn(), eab);
    // Its own clock transactions cannot stay behind without their note.
    if (eigenEKT && m_dialogs.ask(QStringLiteral("De bijbehorende EKT wordt ook verwijderd! Doorgaan ?"), Buttons::YesNo) != Answer::Yes)
        return;
    // The position must be read before the delete, while the record still exists. Going back to it
    // afterwards puts the user near the place of the removed note and not at the start of the
    // list.
    const int rij = m_eab.overzicht().HuidigeRij();
    // The delete names its note: the list takes that row out, and reads nothing else.
    VerwijderEABMetKoppelingen(m_dm.sqlConn(), eab, eigenEKT);
    m_eab.overzicht().NaarRij(rij);
    TotalenBijwerken();
}

// Sends a withdrawal after a row of checks: there must be a message to withdraw, an unsent note
// and one with units already auctioned each need their own confirmation, and a last question names
// the barcodes. Any refusal stops before something is sent.
void TfrmEABPagina::acEAB_VerwijderdingsberichtExecute()
{
    const int eab = HuidigeEAB();
    if (eab == 0) {
        m_dialogs.showMessage(QStringLiteral("Geen EAB geselecteerd"));
        return;
    }
    const EABOverzicht::Regel nota = m_eab.overzicht().HuidigeRegel();
    if (!nota.heeftBericht) {
        m_dialogs.showMessage(QStringLiteral("Er is nog geen EAB aangemaakt: verwijderingsbericht niet mogelijk"));
        return;
    }
    const QString barcodes = nota.barcodes;
    if (!nota.isVerzonden
        && m_dialogs.ask(QStringLiteral("Deze EAB is nog niet verzonden. Weet u zeker dat u een verwijderingsbericht wilt versturen?\r"
                                        "(Gebruik Corrigeren om de EAB aan te passen)"),
                         Buttons::YesCancel)
               != Answer::Yes)
        return;
    // One auctioned unit is enough for this question, because a withdrawal then probably has no
    // effect any more.
    if (nota.fustenGeveild > 0
        && m_dialogs.ask(QStringLiteral("Van deze EAB (%1) zijn al fusten geveild. Verwijderingsbericht versturen heeft waarschijnlijk geen zin "
                                        "meer.\rWilt u dit toch versturen ?")
                             .arg(barcodes),
                         Buttons::YesNo)
               != Answer::Yes)
        return;
    if (m_dialogs.ask(QStringLiteral("Verwijderingsbericht versturen voor EAB %1 ?").arg(barcodes), Buttons::YesNo) != Answer::Yes)
        return;

    // Failure comes back as a result with a reason, not only as an exception, so both outcomes
    // must be shown here.
    const platform::ItemUitkomst regel = VerwijderingsberichtVersturen(m_dm, m_eab, core::MailInstellingenUitAlginst(m_dm), huidigeNota(m_eab, eab));
    if (regel.gelukt)
        m_dialogs.showMessage(QStringLiteral("Verwijderingsbericht is verzonden"));
    else
        m_dialogs.error(QStringLiteral("Fout bij verzenden van verwijderingsbericht\n") + regel.reden);
}

// Sends the selected note again with only one condition, that it has a message. It does not look
// at the sending time or the aperak, unlike acNogmaalsSturenExecute.
void TfrmEABPagina::acEAB_NogmaalsVersturenExecute()
{
    const int eab = HuidigeEAB();
    if (eab == 0) {
        m_dialogs.showMessage(QStringLiteral("Geen EAB geselecteerd"));
        return;
    }
    if (!m_eab.overzicht().HuidigeRegel().heeftBericht) {
        m_dialogs.showMessage(QStringLiteral("Er is nog geen EAB-bericht aangemaakt. Kies \"EAB wijzigen\" om de EAB aan te maken."));
        return;
    }
    // Read before the sending, so that the report names the address given to the send even if the
    // list has been read again since.
    const OpgeslagenNota nota = huidigeNota(m_eab, eab);
    const platform::ItemUitkomst regel = NogmaalsVersturen(m_dm, m_eab, core::MailInstellingenUitAlginst(m_dm), nota, Nogmaals::Geselecteerd);
    // The mark names its note: the list and its totals read that one again.
    toonUitkomst(m_dialogs, regel, QStringLiteral("De EAB is nogmaals verzonden naar ") + nota.adres);
}

// The stricter way to send again: the note must have a message, must have been sent and must still
// lack an aperak. The ten-day limit is not repeated here; it lives only in the button state set by
// ToonEABActies.
void TfrmEABPagina::acNogmaalsSturenExecute()
{
    const EABOverzicht::Regel nota = m_eab.overzicht().HuidigeRegel();
    const int eab = nota.nummer;
    if (eab == 0 || !nota.heeftBericht) {
        m_dialogs.showMessage(QStringLiteral("EAB is nog niet aangemaakt... (Bericht is leeg). Opnieuw versturen niet mogelijk."));
        return;
    }
    if (!nota.isVerzonden) {
        m_dialogs.showMessage(QStringLiteral("EAB is nog niet verzonden. \"Opnieuw Versturen\" is niet mogelijk. Kies gewoon \"verzenden\" "));
        return;
    }
    // Here -1 means that no aperak has come in; each other value blocks the command.
    if (nota.aperakStatus != -1) {
        m_dialogs.showMessage(QStringLiteral("Deze EAB heeft al een aperak ontvangen. Nogmaals versturen is niet mogelijk..."));
        return;
    }
    const platform::ItemUitkomst regel = NogmaalsVersturen(m_dm, m_eab, core::MailInstellingenUitAlginst(m_dm), huidigeNota(m_eab, eab), Nogmaals::ZonderAperak);
    toonUitkomst(m_dialogs, regel, QStringLiteral("De EAB is nogmaals verstuurd..."));
}

void TfrmEABPagina::acEAB_AperakExecute()
{
    // Without message windows from the shell the command does nothing. The number is passed on
    // unchecked, also when it is 0.
    if (core::Berichtvensters *vensters = m_shell.berichtvensters())
        vensters->ToonAperakVanEAB(this, HuidigeEAB());
}

void TfrmEABPagina::btnEKTInfoClick()
{
    if (core::Ordervensters *vensters = m_shell.ordervensters())
        vensters->ToonEKTVanEAB(HuidigeEAB());
}

QString TfrmEABPagina::GridsBestand()
{
    // The name is glued on without a separator, so ProgrammaMap must end in one.
    return core::ProgrammaMap + QStringLiteral("QX_Grids.ini");
}

void TfrmEABPagina::KolomSettingsLaden()
{
    // Without a saved file the design layout simply stays.
    if (!QFile::exists(GridsBestand()))
        return;
    QSettings ini(GridsBestand(), QSettings::IniFormat);
    // The header state is binary and is kept in the ini file as base64 text. A missing key gives
    // an empty state, which is skipped without a warning.
    const QByteArray staat = QByteArray::fromBase64(ini.value(QStringLiteral("Main_Grids2/Kolommen")).toByteArray());
    // A damaged layout leaves the design layout.
    if (!staat.isEmpty() && !dbgEABinfo->horizontalHeader()->restoreState(staat))
        platform::Log::warning(platform::LogChannel::General, QStringLiteral("Kolom-settings onleesbaar: ") + GridsBestand());
}

void TfrmEABPagina::KolomSettingsBewaren()
{
    // The first exit of a new installation creates the file.
    const QString bestand = GridsBestand();
    // Taken once, before the attempts, so that each attempt writes the same layout.
    const QByteArray staat = dbgEABinfo->horizontalHeader()->saveState().toBase64();
    // Another program may hold the file for a moment.
    for (int poging = 1; poging <= 11; ++poging) {
        // A new object for each attempt, because QSettings holds on to its first error and a
        // reused one would go on reporting failure.
        QSettings ini(bestand, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Main_Grids2/Kolommen"), staat);
        // Forces the write now. Without it the status below would not yet tell whether the file
        // could be written.
        ini.sync();
        if (ini.status() == QSettings::NoError)
            return;
        // Eleven attempts with a tenth of a second after each make 1.1 seconds at most, during
        // which the calling thread stands still.
        QThread::msleep(100);
    }
    // Giving up is only logged; the user gets no message and the list keeps its layout on screen.
    platform::Log::warning(platform::LogChannel::General, QStringLiteral("Kolom-settings niet bewaard: ") + bestand);
}

} // namespace deliverynotes
