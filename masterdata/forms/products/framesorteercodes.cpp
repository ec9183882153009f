/*
 * Shows and edits the sorting codes of one product or one lot, one row per position, each with a
 * type box, a value box and a label for what the VBN prescribes. SetPartijProduct() picks the mode
 * and calls Laad(), which fills m_rijen, and toon() copies those rows into the widgets. On the way
 * back leesInvoer() copies the boxes into m_rijen, and invoer() turns them into the list that
 * Schrijf() hands to the save functions. The type lists must be filled through VulKenmerktypen()
 * before a load. While m_vullen is set, changes made by the code itself are not taken for input by
 * the user.
 */
#include "masterdata/forms/products/framesorteercodes.h"

#include "core/database/dm.h"
#include "core/settings/kleuren.h"
#include "masterdata/codelists/dmvbn.h"
#include "masterdata/codelists/vbncodekeuzes.h"
#include "masterdata/forms/products/kenmerkwaardencombo.h"
#include "masterdata/forms/products/verticaalscrollen.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/gewijzigdelders.h"
#include "platform/actions/dialogs.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include <algorithm>

namespace masterdata {

namespace {

// The neutral row background; toon() puts it back on rows that are not marked yellow.
const QColor PaneelKleur(249, 249, 249);

// Zwart leaves the switch and gets the black that also serves as the fallback.
QColor labelKleur(LabelKleur kleur)
{
    switch (kleur) {
    case LabelKleur::Rood: return Qt::red;
    case LabelKleur::Blauw: return Qt::blue;
    case LabelKleur::Groen: return QColor(0, 128, 0);
    case LabelKleur::Zwart: break;
    }
    return Qt::black;
}

// A child widget normally does not paint its own Window colour, so without the auto-fill the
// palette change would stay invisible.
void zetAchtergrond(QWidget *w, const QColor &kleur)
{
    QPalette palet = w->palette();
    palet.setColor(QPalette::Window, kleur);
    w->setPalette(palet);
    w->setAutoFillBackground(true);
}

// The type code of the chosen item: the item whose text is shown, or whose
// code was typed.
QString gekozenCode(const QComboBox *combo)
{
    // The text is read instead of currentIndex(), because in an editable box the index need not
    // follow what is being typed.
    const QString tekst = combo->currentText().trimmed();
    if (tekst.isEmpty())
        return {};
    // The shown text is matched whole but without regard to case. Failing that, the text is taken
    // as a code in capitals: typing "s98" finds the item whose data is "S98". An empty or unknown
    // text both give an empty string, so callers must look at the text to tell them apart.
    int i = combo->findText(tekst, Qt::MatchFixedString);
    if (i < 0)
        i = combo->findData(tekst.toUpper());
    return i < 0 ? QString() : combo->itemData(i).toString();
}

// How a stored type that the lists do not know is shown: kept, marked.
QString OnbekendTypeTekst(const QString &code)
{
    // An empty code stays empty, so that leesInvoer() still sees an empty box as an empty
    // position.
    return code.isEmpty() ? code : QStringLiteral("%1 (onbekend kenmerk)").arg(code);
}

// The width a type box needs to show `tekst` whole beside its clear icon (a
// square of the field's height) and its arrow; at least 250 pixels.
int typeBreedte(const QComboBox *combo, const QString &tekst)
{
    // The style is asked how much of a trial box 1000 pixels wide is left for the text; the
    // difference is the frame and the arrow. With a field of 975 by 21 pixels, a text of 200 needs
    // 200 + 4 + 21 + 8 + 25 = 258. An empty text would need 58 and gets 250.
    QStyleOptionComboBox optie;
    optie.initFrom(combo);
    optie.editable = true;
    optie.rect = QRect(0, 0, 1000, combo->sizeHint().height());
    const QRect veld = combo->style()->subControlRect(QStyle::CC_ComboBox, &optie, QStyle::SC_ComboBoxEditField, combo);
    const int tekstMarges = 4; // the field's own margins left and right
    const int nodig = combo->fontMetrics().horizontalAdvance(tekst) + tekstMarges + veld.height() + 8 + optie.rect.width() - veld.width();
    return std::max(250, nodig);
}

// Gives the full list text even when only the code was typed, and nothing for an unknown type.
QString gekozenTekst(const QComboBox *combo)
{
    const QString code = gekozenCode(combo);
    return code.isEmpty() ? QString() : combo->itemText(combo->findData(code));
}

} // namespace

// Builds the six fixed rows: 1 to 4 in the upper group, 5 and 6 in the scrolling one. The type
// boxes are still empty here, as m_typen is filled later by VulKenmerktypen().
TframeSorteercodes::TframeSorteercodes(const Modules &modules, QWidget *parent)
    : QWidget(parent)
    , m_dm(modules.dm)
    , m_vbn(modules.vbn)
    , m_dialogs(modules.dialogs)
{
    setObjectName(QStringLiteral("frameSorteercodes"));
    auto *boven = new QGroupBox(QStringLiteral("Soreerkoden (op brief)"), this);
    boven->setObjectName(QStringLiteral("gbBrief"));
    auto *bovenLayout = new QVBoxLayout(boven);
    bovenLayout->setSpacing(1);
    bovenLayout->setContentsMargins(4, 2, 4, 2);

    auto *onder = new QGroupBox(QStringLiteral("Overige Sorteerkoden (alleen in EAB)"), this);
    onder->setObjectName(QStringLiteral("gbOverige"));
    auto *scroll = new QScrollArea(onder);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *scrollInhoud = new QWidget(scroll);
    m_extraRijen = new QVBoxLayout(scrollInhoud);
    m_extraRijen->setSpacing(1);
    m_extraRijen->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(scrollInhoud);
    AlleenVerticaalScrollen(scroll);
    (new QVBoxLayout(onder))->addWidget(scroll);
    onder->layout()->setContentsMargins(4, 2, 4, 2);

    for (int positie = 1; positie <= 6; ++positie) {
        QWidget *ouder = positie <= 4 ? static_cast<QWidget *>(boven) : scrollInhoud;
        Rij rij = maakRij(ouder, positie);
        (positie <= 4 ? bovenLayout : m_extraRijen)->addWidget(rij.paneel);
        // Rij is stored as a copy, which is fine because it holds pointers to widgets that their
        // Qt parents own.
        m_widgets.emplace_back(positie, rij);
    }
    // The stretch must stay the last item: it pushes the rows up, and widgetsVan() inserts new
    // rows just before it.
    m_extraRijen->addStretch();

    m_memInfo = new QPlainTextEdit(this);
    m_memInfo->setObjectName(QStringLiteral("memInfo"));
    m_memInfo->setReadOnly(true);
    m_memInfo->setMaximumHeight(48);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(boven);
    layout->addWidget(onder, 1);
    layout->addWidget(m_memInfo);
}

TframeSorteercodes::Rij TframeSorteercodes::maakRij(QWidget *ouder, int positie)
{
    Rij rij;
    rij.paneel = new QWidget(ouder);
    rij.paneel->setObjectName(QStringLiteral("p%1").arg(positie));
    rij.paneel->setFixedHeight(25);
    zetAchtergrond(rij.paneel, PaneelKleur);
    // Together with mouse tracking this feeds eventFilter(); without tracking, moves would arrive
    // only while a button is held down.
    rij.paneel->installEventFilter(this);
    rij.paneel->setMouseTracking(true);
    rij.lbPos = new QLabel(QString::number(positie), rij.paneel);
    rij.lbPos->setObjectName(QStringLiteral("lbPos%1").arg(positie));
    rij.lbPos->setFixedWidth(22);
    rij.cbSK = new QComboBox(rij.paneel);
    rij.cbSK->setObjectName(QStringLiteral("cbSK%1").arg(positie));
    rij.cbSK->setEditable(true);
    rij.cbSK->setInsertPolicy(QComboBox::NoInsert);
    // The type's name takes the room the row has and never less than it
    // needs beside the clear icon.
    rij.cbSK->setMinimumWidth(typeBreedte(rij.cbSK, QString()));
    rij.cbSK->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rij.cbSK->lineEdit()->setClearButtonEnabled(true);
    rij.cbWaarde = new QComboBox(rij.paneel);
    rij.cbWaarde->setObjectName(QStringLiteral("cbWaarde%1").arg(positie));
    // The value box is as wide as its longest value ("Rijpheid 3: knop opent
    // (003)"), and at least a dozen characters.
    rij.cbWaarde->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rij.cbWaarde->setMinimumContentsLength(12);
    rij.cbWaarde->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    rij.lbInfo = new QLabel(rij.paneel);
    rij.lbInfo->setObjectName(QStringLiteral("lbInfo%1").arg(positie));
    // Room for the longest kind, in bold ("S98 Toegestaan").
    QFont vet = rij.lbInfo->font();
    vet.setBold(true);
    rij.lbInfo->setMinimumWidth(QFontMetrics(vet).horizontalAdvance(QStringLiteral("S00 Toegestaan")) + 6);
    auto *layout = new QHBoxLayout(rij.paneel);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(rij.lbPos);
    layout->addWidget(rij.cbSK, 1);
    layout->addWidget(rij.cbWaarde);
    layout->addWidget(rij.lbInfo);
    // The position is captured, not the row, because the local Rij is gone once this method
    // returns; kenmerkGewijzigd() looks the row up again. The tooltip and width connections below
    // do not check m_vullen, so they also follow changes made by the code.
    connect(rij.cbSK, &QComboBox::currentTextChanged, this, [this, positie] { kenmerkGewijzigd(positie); });
    connect(rij.cbSK, &QComboBox::currentTextChanged, rij.cbSK, &QWidget::setToolTip);
    connect(rij.cbSK, &QComboBox::currentTextChanged, rij.cbSK,
            [combo = rij.cbSK](const QString &tekst) { combo->setMinimumWidth(typeBreedte(combo, tekst)); });
    // Rows made after VulKenmerktypen() get their types at once; the six from the constructor wait
    // for that call.
    if (!m_typen.isEmpty())
        vulTypen(rij.cbSK);
    return rij;
}

void TframeSorteercodes::vulTypen(QComboBox *combo)
{
    // The earlier value is put back at the end instead of false, so a call made while an outer
    // fill is busy does not lift its guard too soon.
    const bool eerder = std::exchange(m_vullen, true);
    combo->clear();
    // The empty first item is the choice for "no type"; its empty data is also what toon() finds
    // for a position without one.
    combo->addItem(QString(), QString());
    for (const auto &[tekst, code] : m_typen)
        combo->addItem(tekst, code);
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    combo->completer()->setFilterMode(Qt::MatchStartsWith);
    combo->setCurrentIndex(0);
    m_vullen = eerder;
}

// Refilling puts every box on its empty item without touching m_rijen. Call it before loading: on
// loaded rows, the next leesInvoer() would read those empty boxes as cleared positions.
void TframeSorteercodes::VulKenmerktypen()
{
    m_typen.clear();
    for (const CodeKeuze &type : Kenmerktypen(m_vbn))
        m_typen << std::pair{QStringLiteral("%1 (%2)").arg(type.kode, type.omschrijving), type.kode};
    for (auto &[positie, rij] : m_widgets)
        vulTypen(rij.cbSK);
}

// A lot number above zero selects lot mode: (12, 5) loads lot 12, (0, 5) loads product 5. Rows
// already on screen are replaced without saving them.
void TframeSorteercodes::SetPartijProduct(int partij, int produkt)
{
    m_partij = partij;
    m_produkt = produkt;
    m_partijModus = partij > 0;
    Laad();
}

// A valid m_vandaag takes the place of the system date in everything loaded here.
QDate TframeSorteercodes::vandaag() const
{
    return m_vandaag.isValid() ? m_vandaag : QDate::currentDate();
}

// Finds the row of a position and builds it when there is none, so toon() can show any position
// the data holds. Use rijVan() to look without creating.
TframeSorteercodes::Rij &TframeSorteercodes::widgetsVan(int positie)
{
    for (auto &[p, rij] : m_widgets)
        if (p == positie)
            return rij;
    QWidget *ouder = m_extraRijen->parentWidget();
    Rij rij = maakRij(ouder, positie);
    // Marks the row as one that Laad() deletes; the six fixed rows never carry this mark.
    rij.eigenPaneel = true;
    // Index count() - 1 is the place of the stretch. With rows 5 and 6 and the stretch, count is
    // 3, so position 7 goes in at index 2.
    m_extraRijen->insertWidget(m_extraRijen->count() - 1, rij.paneel);
    m_widgets.emplace_back(positie, rij);
    return m_widgets.back().second;
}

const TframeSorteercodes::Rij *TframeSorteercodes::rijVan(int positie) const
{
    for (const auto &[p, rij] : m_widgets)
        if (p == positie)
            return &rij;
    return nullptr;
}

// Reads the rows anew from the current lot or product and shows them; input not yet saved is lost.
void TframeSorteercodes::Laad()
{
    // Row panels of positions above 6 are rebuilt with every load.
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (it->second.eigenPaneel) {
            // Deleting the panel also deletes its boxes and labels and takes it out of the layout,
            // so the entry with its pointers must leave m_widgets right after.
            delete it->second.paneel;
            it = m_widgets.erase(it);
        } else {
            ++it;
        }
    }
    if (m_partijModus) {
        if (!PartijIsHuidig(m_partijen, m_partij)) {
            m_dialogs.showMessage(PartijNietHuidigMelding);
            m_rijen = Sorteerkoderijen();
        } else {
            m_rijen = PartijSorteerkoderijen(m_dm, m_vbn, *m_partijen, vandaag());
        }
    } else {
        const core::Producten::ProduktGegevens produkt = m_dm.producten().HuidigProdukt();
        if (!m_dm.producten().ProduktGeladen() || produkt.nummer != m_produkt)
            m_dialogs.showMessage(ProduktNietHuidigMelding);
        // A product code that is not a number becomes 0.
        const int code = produkt.produktkode.trimmed().toInt();
        m_rijen = ProduktSorteerkoderijen(m_dm, m_vbn, m_produkt, code, vandaag());
    }
    // The returned text is not used here; the method Meldingen() gives it to callers.
    masterdata::Meldingen(m_rijen);
    toon();
}

void TframeSorteercodes::toon()
{
    m_memInfo->clear();
    for (const TSorteerkode &sk : m_rijen.rijen()) {
        Rij &rij = widgetsVan(sk.positie);
        zetAchtergrond(rij.paneel, sk.geel ? QColor(Qt::yellow) : PaneelKleur);
        // eventFilter() shows this same tooltip in the memo, so the hint is stored only on the
        // panel.
        rij.paneel->setToolTip(sk.hint.trimmed());
        rij.lbPos->setText(QString::number(sk.positie));
        rij.lbInfo->setText(sk.voorgeschreven + VoorschriftTekst(sk.voorschrift));
        QFont font = rij.lbInfo->font();
        font.setBold(sk.voorschrift > 0);
        rij.lbInfo->setFont(font);
        rij.lbPos->setFont(font);
        const QColor kleur = labelKleur(RijKleur(sk));
        for (QLabel *label : {rij.lbPos, rij.lbInfo}) {
            QPalette palet = label->palette();
            palet.setColor(QPalette::WindowText, kleur);
            label->setPalette(palet);
        }
        // Choosing the type would otherwise set off kenmerkGewijzigd(), which refills the value
        // box from the old value on screen. The stored value is set explicitly below, after the
        // guard is lifted.
        const bool eerder = std::exchange(m_vullen, true);
        const int index = rij.cbSK->findData(sk.ingevuld);
        rij.cbSK->setCurrentIndex(index);
        if (index < 0)
            rij.cbSK->setEditText(OnbekendTypeTekst(sk.ingevuld));
        // Shows a long type name from its beginning, not its end.
        rij.cbSK->lineEdit()->setCursorPosition(0);
        m_vullen = eerder;
        VulKenmerkwaardenCombo(m_vbn, rij.cbWaarde, sk.ingevuld, true, sk.waarde);
    }
}

// Refills the value box when the user changes the type. The current value is read first and passed
// along, since the refill replaces the contents of the box.
void TframeSorteercodes::kenmerkGewijzigd(int positie)
{
    if (m_vullen)
        return;
    Rij *rij = nullptr;
    for (auto &[p, r] : m_widgets)
        if (p == positie)
            rij = &r;
    if (!rij)
        return;
    const QString waarde = rij->cbWaarde->isEditable() ? rij->cbWaarde->currentText() : rij->cbWaarde->currentData().toString();
    VulKenmerkwaardenCombo(m_vbn, rij->cbWaarde, gekozenCode(rij->cbSK), true, waarde);
}

// Copies the boxes into m_rijen. An unknown stored type survives the round trip: "X1" is shown as
// "X1 (onbekend kenmerk)", gekozenCode() finds nothing, the text is not empty, and so the row
// keeps "X1".
void TframeSorteercodes::leesInvoer()
{
    for (TSorteerkode &sk : m_rijen.rijen()) {
        const Rij *rij = rijVan(sk.positie);
        if (!rij)
            continue;
        // Only an emptied box clears a position: a text the lists do not
        // know (a stored type missing from them, or a typing slip) keeps
        // what the position held.
        const QString code = gekozenCode(rij->cbSK);
        if (!code.isEmpty() || rij->cbSK->currentText().trimmed().isEmpty())
            sk.ingevuld = code;
        // An editable box gives its text, a list its selected data. A list without a selection
        // keeps the old value as long as the position has a type.
        if (rij->cbWaarde->isEditable())
            sk.waarde = rij->cbWaarde->currentText().trimmed();
        else if (rij->cbWaarde->currentIndex() >= 0)
            sk.waarde = rij->cbWaarde->currentData().toString();
        else if (sk.ingevuld.isEmpty())
            sk.waarde.clear();
    }
}

// Passes the stored code and value beside the entered ones, so that changes can be told from what
// was loaded.
QList<SorteerkodeInvoer> TframeSorteercodes::invoer()
{
    leesInvoer();
    QList<SorteerkodeInvoer> lijst;
    for (const TSorteerkode &sk : m_rijen.rijen()) {
        const Rij *rij = rijVan(sk.positie);
        lijst << SorteerkodeInvoer{sk.positie,   sk.ingevuld,       rij ? gekozenTekst(rij->cbSK) : QString(), sk.waarde, sk.voorschrift,
                                   sk.opgeslagenKode, sk.opgeslagenWaarde};
    }
    return lijst;
}

// Writes without reloading and lets RijGewijzigdElders through to the caller. False without
// writing when lot mode has no lot data or the product number is not above zero.
bool TframeSorteercodes::Schrijf()
{
    if (m_partijModus ? !m_partijen : m_produkt <= 0)
        return false;
    return m_partijModus ? PartijSorteerkodenBewaren(m_dm, *m_partijen, m_partij, invoer())
                         : ProduktSorteerkodenBewaren(m_dm, m_produkt, invoer());
}

// For callers that run Schrijf() themselves and catch its refusal; the frame is loaded again
// through the callback.
void TframeSorteercodes::NaWeigering(const platform::RijGewijzigdElders &geweigerd)
{
    platform::vraagOpnieuwInlezen(m_dialogs, geweigerd, [this] { Laad(); });
}

// Schrijf() with the refusal handled and a reload after it. A refused save returns false, because
// the exception comes before the assignment.
bool TframeSorteercodes::Bewaar()
{
    bool geschreven = false;
    try {
        geschreven = Schrijf();
    } catch (const platform::RijGewijzigdElders &geweigerd) {
        // Asked once the save has rolled back.
        NaWeigering(geweigerd);
    }
    // What is stored now counts as read: a later save or closing writes
    // only what the grower changes after this one.
    Laad();
    return geschreven;
}

// Reads the boxes first, so unsaved typing counts; this updates m_rijen as well.
bool TframeSorteercodes::Gewijzigd()
{
    const QList<SorteerkodeInvoer> rijen = invoer();
    return std::any_of(rijen.begin(), rijen.end(), [](const SorteerkodeInvoer &rij) { return rij.gewijzigd(); });
}

// Takes in the current input before checking, so the messages concern what is on screen and not
// what was loaded.
QString TframeSorteercodes::Meldingen()
{
    leesInvoer();
    return masterdata::Meldingen(m_rijen);
}

// Adds a row after the last position: when that is 6, the new one is 7 and gets a panel of its
// own, which the next Laad() removes again.
void TframeSorteercodes::RegelToevoegen()
{
    const int positie = m_rijen.laatstePositie() + 1;
    m_rijen.rij(positie);
    Rij &rij = widgetsVan(positie);
    rij.lbPos->setText(QString::number(positie));
}

// Shows the hint of the row under the mouse in the memo, where it stays until another row is
// entered. The event is only watched and goes on to the panel as usual.
bool TframeSorteercodes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        for (const auto &[positie, rij] : m_widgets) {
            if (rij.paneel == watched) {
                m_memInfo->setPlainText(rij.paneel->toolTip());
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace masterdata
