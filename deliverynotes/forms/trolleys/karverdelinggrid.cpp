/*
 * Shows the trolley counts and the trolley grid of a note and passes each edit on to NotaKarren,
 * which holds the values. A changed spin box goes through waardeGewijzigd, which stores it, has
 * NotaKarren recalculate and ends in Verversen; a changed cell goes straight to NotaKarren.
 * Verversen rewrites the counts, limits, visible boxes and grid from that state. Because it sets
 * the same widgets the user edits, m_vullen is true while it runs and the change handlers that
 * could fire then do nothing.
 */
#include "deliverynotes/forms/trolleys/karverdelinggrid.h"

#include "core/forms/gridhelpers.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/editor/editorbediening.h"
#include "deliverynotes/trolleys/karlimieten.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "platform/actions/actiebewaking.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace deliverynotes {

namespace {

const QColor restkarKleur(255, 236, 200);
const QColor monsterkarKleur(220, 235, 255);

} // namespace

KarverdelingGrid::KarverdelingGrid(NotaKarren &karren, QWidget *parent)
    : QWidget(parent)
    , m_karren(karren)
{
    setObjectName(QStringLiteral("pnlKarverdeling"));
    auto *kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    auto *tellingen = new QHBoxLayout;
    // Puts the given spin boxes in a titled group. boxenTonen finds the groups again by these
    // object names, so a name changed here must change there too.
    auto groep = [this, tellingen](const char *naam, const QString &titel, std::initializer_list<std::pair<const char *, QSpinBox *>> velden) {
        auto *box = new QGroupBox(titel, this);
        box->setObjectName(QString::fromLatin1(naam));
        auto *f = new QFormLayout(box);
        f->setContentsMargins(6, 2, 6, 2);
        for (const auto &[label, veld] : velden)
            f->addRow(QString::fromUtf8(label), veld);
        tellingen->addWidget(box);
        return f;
    };
    // The maxima of the two totals are only a start: limietenZetten replaces them once a note is
    // open.
    seTotaalAantalKarren = spin("seTotaalAantalKarren", 200);
    seTotaalLegborden = spin("seTotaalLegborden", 9999);
    seGP_FustenPerKar = spin("seGP_FustenPerKar", 9999);
    seGP_LegbordenPerKar = spin("seGP_LegbordenPerKar", 99);
    seGP_RestEenheden = spin("seGP_RestEenheden", 9999);
    seGP_RestkarLegborden = spin("seGP_RestkarLegborden", 99);
    seMonsterkarAantalKarren = spin("seMonsterkarAantalKarren", 99);
    seMonsterkarAantalFustenPerKar = spin("seMonsterkarAantalFustenPerKar", 9999);
    seMonsterkarLegbordenPerKar = spin("seMonsterkarLegbordenPerKar", 99);
    seKarvolgnr = spin("seKarvolgnr", 9999);
    groep("gbKarTotalen", QStringLiteral("Totalen"), {{"aantal karren", seTotaalAantalKarren}, {"aantal legborden", seTotaalLegborden}});
    groep("gbBelading", QStringLiteral("Belading per kar"), {{"Fust per kar", seGP_FustenPerKar}, {"Legborden per kar", seGP_LegbordenPerKar}});
    groep("gbRestkar", QStringLiteral("Restkar"), {{"Fusten op restkar", seGP_RestEenheden}, {"Legborden restkar", seGP_RestkarLegborden}});
    groep("gbMonsterkar", QStringLiteral("Monsterkar"),
          {{"Monsterkarren", seMonsterkarAantalKarren}, {"Fust per monsterkar", seMonsterkarAantalFustenPerKar}, {"Legborden per monsterkar", seMonsterkarLegbordenPerKar}});
    QFormLayout *volgnummer = groep("gbKarvolgnr", QStringLiteral("Optioneel : Karvolgnr"), {{"Karvolgnummer 1e kar", seKarvolgnr}});
    cbKarvolgnummerAfdrukken = new QCheckBox(QStringLiteral("Afdrukken op brief"), this);
    cbKarvolgnummerAfdrukken->setObjectName(QStringLiteral("cbKarvolgnummerAfdrukken"));
    volgnummer->addRow(cbKarvolgnummerAfdrukken);
    edBarcodeVV = new QLineEdit(this);
    edBarcodeVV->setObjectName(QStringLiteral("edBarcodeVV"));
    edBarcodeVV->setVisible(m_karren.MetVerzamelbrief());
    // textEdited comes from typing only, so the setText in Verversen does not lead back here.
    connect(edBarcodeVV, &QLineEdit::textEdited, this, [this](const QString &code) {
        platform::voerBewaaktUit([&] { m_karren.VerzamelbriefZetten(code); });
        Verversen();
    });
    auto *vv = new QFormLayout;
    vv->addRow(QStringLiteral("Briefnummer Verzamelbrief"), edBarcodeVV);
    // The form layout made the label itself, so it has to be hidden separately. isVisibleTo is
    // used because isVisible() is false as long as the page has not been shown.
    vv->labelForField(edBarcodeVV)->setVisible(edBarcodeVV->isVisibleTo(this));
    tellingen->addLayout(vv);
    tellingen->addWidget(maakVerrekening());
    tellingen->addStretch(1);
    kolom->addLayout(tellingen);

    tgKarverdeling = new QTableWidget(AantalKarRijen, 1, this);
    tgKarverdeling->setObjectName(QStringLiteral("tgKarverdeling"));
    tgKarverdeling->verticalHeader()->hide();
    kolom->addWidget(tgKarverdeling, 1);
    connect(tgKarverdeling, &QTableWidget::itemChanged, this, &KarverdelingGrid::celGewijzigd);
    // Runs last because it touches the widgets created above, the table included.
    Verversen();
}

// Builds the settlement group. The two counters and the check box lead to verrekeningGewijzigd,
// which always sends the three values together.
QGroupBox *KarverdelingGrid::maakVerrekening()
{
    auto *box = new QGroupBox(QStringLiteral("Verrekening"), this);
    box->setObjectName(QStringLiteral("gbTeVerrekenen"));
    auto *f = new QFormLayout(box);
    cbTeVerrekenen = new QCheckBox(QStringLiteral("Te verrekenen wijkt af"), box);
    cbTeVerrekenen->setObjectName(QStringLiteral("cbTeVerrekenen"));
    // Values the program sets go through Verversen; only the user's changes count.
    const auto teller = [this, box](const char *naam) {
        auto *s = new QSpinBox(box);
        s->setObjectName(QString::fromLatin1(naam));
        s->setRange(0, 9999);
        connect(s, &QSpinBox::valueChanged, this, [this] {
            if (!m_vullen)
                verrekeningGewijzigd();
        });
        return s;
    };
    seTeVerrekenenKarren = teller("seTeVerrekenenKarren");
    seTeVerrekenenPlaten = teller("seTeVerrekenenPlaten");
    f->addRow(cbTeVerrekenen);
    f->addRow(QStringLiteral("karren"), seTeVerrekenenKarren);
    f->addRow(QStringLiteral("Legborden/ platen"), seTeVerrekenenPlaten);
    // clicked, unlike toggled, is not emitted by setChecked, so this handler needs no m_vullen
    // test.
    connect(cbTeVerrekenen, &QCheckBox::clicked, this, [this](bool aan) {
        tgKarverdeling->setRowHidden(int(KarRij::TeVerrekenen), !aan);
        tgKarverdeling->setRowHidden(int(KarRij::TeVerrekenenPlaten), !aan);
        verrekeningGewijzigd();
    });
    box->setVisible(m_karren.MetVerrekening());
    return box;
}

// The limits follow the note's kind and carrier, which the header can change.
void KarverdelingGrid::limietenZetten()
{
    TDM_EAB &eab = m_karren.brief().module();
    if (!eab.NotaOpen())
        return;
    const KarLimieten l = KarLimietenVoor(eab.soorten().IsKlok(), eab.soorten().IsGrotePartij(), eab.soorten().GetVeiling(),
                                          eab.Transportmiddel());
    // Lowering a maximum below the current value makes the spin box clamp it and emit
    // valueChanged; this stays without effect because Verversen, the caller, has m_vullen set.
    seTotaalLegborden->setMaximum(l.maxLegborden);
    seTotaalLegborden->setToolTip(l.legbordenHint);
    seTotaalAantalKarren->setMaximum(l.maxKarren);
    seTotaalAantalKarren->setToolTip(l.karrenHint);
    // Switched both ways on each refresh, so the box opens again when the trolley count is no
    // longer fixed.
    seTotaalAantalKarren->setEnabled(!l.karrenVast);
}

// The boxes that apply to the note and their titles; the containers row of
// a BDO note with one letter for all trolleys stays hidden.
void KarverdelingGrid::boxenTonen()
{
    // Without an open note the boxes keep the titles and visibility they had.
    if (!m_karren.brief().module().NotaOpen())
        return;
    const EditorBediening b = EditorBedieningVoor(EditorToestandVan(m_karren.brief()));
    const auto box = [this](const char *naam) { return findChild<QGroupBox *>(QString::fromLatin1(naam)); };
    box("gbKarTotalen")->setTitle(b.totalenTitel);
    box("gbBelading")->setTitle(b.beladingTitel);
    box("gbBelading")->setVisible(b.belading);
    box("gbRestkar")->setVisible(b.restkar);
    box("gbMonsterkar")->setVisible(b.monsterkar);
    box("gbKarvolgnr")->setVisible(b.karvolgnummer);
    tgKarverdeling->setRowHidden(int(KarRij::Fusten), !b.fustenRij);
}

void KarverdelingGrid::verrekeningGewijzigd()
{
    platform::voerBewaaktUit([this] {
        m_karren.VerrekeningZetten({cbTeVerrekenen->isChecked(), seTeVerrekenenKarren->value(), seTeVerrekenenPlaten->value()});
    });
    // Reads the settlement back from the note, so the boxes show what NotaKarren holds and not
    // merely what was typed.
    Verversen();
}

QSpinBox *KarverdelingGrid::spin(const char *naam, int maximum)
{
    auto *s = new QSpinBox(this);
    s->setObjectName(QString::fromLatin1(naam));
    s->setRange(0, maximum);
    // valueChanged also fires for setValue from the program, hence the test.
    connect(s, &QSpinBox::valueChanged, this, [this, s] {
        if (!m_vullen)
            platform::voerBewaaktUit([&] { waardeGewijzigd(s); });
    });
    return s;
}

// Stores the new value of `bron` and updates the totals that depend on it directly. The kind of
// change tells Berekenen which value was edited; the first trolley number and any other source
// keep Overig.
void KarverdelingGrid::waardeGewijzigd(QSpinBox *bron)
{
    KarTelling &t = m_karren.telling;
    const int waarde = bron->value();
    Wijziging wijziging = Wijziging::Overig;
    if (bron == seTotaalAantalKarren) {
        m_karren.AantalKarrenGewijzigd(waarde);
        wijziging = Wijziging::AantalKarren;
    } else if (bron == seTotaalLegborden) {
        m_karren.totaalLegborden = waarde;
        wijziging = Wijziging::TotaalLegborden;
    } else if (bron == seGP_FustenPerKar) {
        m_karren.FustenPerKarGewijzigd(waarde);
        wijziging = Wijziging::Aantallen;
    } else if (bron == seGP_LegbordenPerKar) {
        t.legbordenPerKar = waarde;
        // The total follows from the trolleys: 5 shelves on each of 3 full trolleys plus 2 on the
        // rest trolley make 17.
        m_karren.totaalLegborden = t.legbordenPerKar * t.volleKarren() + t.restLegborden;
        wijziging = Wijziging::Aantallen;
    } else if (bron == seGP_RestEenheden || bron == seGP_RestkarLegborden) {
        (bron == seGP_RestEenheden ? t.restEenheden : t.restLegborden) = waarde;
        // Units on a rest trolley need a full trolley beside it, so a count of 0 or 1 becomes 2.
        // This comes before the totals, which are worked out from `t`.
        if (t.restEenheden > 0 && t.karren < 2)
            t.karren = 2;
        m_karren.fustentotaal = FustentotaalVanKarren(t);
        m_karren.totaalLegborden = t.legbordenPerKar * t.volleKarren() + t.restLegborden;
        wijziging = Wijziging::Restkar;
    } else if (bron == seMonsterkarAantalKarren || bron == seMonsterkarAantalFustenPerKar) {
        (bron == seMonsterkarAantalKarren ? t.monsterkarren : t.monsterFustenPerKar) = waarde;
        m_karren.fustentotaal = FustentotaalVanKarren(t);
        wijziging = Wijziging::AantalMonsterkarren;
    } else if (bron == seMonsterkarLegbordenPerKar) {
        // No total is touched in this branch; what follows from the value is left to Berekenen.
        t.monsterLegbordenPerKar = waarde;
        wijziging = Wijziging::MonsterLegborden;
    } else if (bron == seKarvolgnr) {
        m_karren.eersteKarvolgnummer = waarde;
    }
    m_karren.Berekenen(wijziging);
    // Berekenen may have changed other counts than the edited one, so everything is shown again.
    Verversen();
}

void KarverdelingGrid::celGewijzigd(QTableWidgetItem *item)
{
    // Column 0 holds the row names, so grid column 3 is trolley 2 in NotaKarren, and the row
    // number is the KarRij value. Verversen is not called from here: it clears the table and would
    // delete `item` while its signal is still being handled.
    if (m_vullen || item->column() == 0)
        return;
    platform::voerBewaaktUit([&] { m_karren.CelGewijzigd(item->column() - 1, KarRij(item->row()), item->text()); });
}

// Rewrites the page from NotaKarren. The order matters: limits first, then values, then the grid,
// and the read-only state last.
void KarverdelingGrid::Verversen()
{
    m_vullen = true;
    // The settlement follows the note's BDO mark, which the header can change.
    findChild<QGroupBox *>(QStringLiteral("gbTeVerrekenen"))->setVisible(m_karren.MetVerrekening());
    // Comes before the values, because setValue clamps to the current maximum: with an old maximum
    // of 20 and a new one of 60, a count of 45 would end up as 20.
    limietenZetten();
    boxenTonen();
    const KarTelling &t = m_karren.telling;
    const std::pair<QSpinBox *, int> waarden[] = {
        {seTotaalAantalKarren, t.karren},           {seTotaalLegborden, m_karren.totaalLegborden},
        {seGP_FustenPerKar, t.fustenPerKar},         {seGP_LegbordenPerKar, t.legbordenPerKar},
        {seGP_RestEenheden, t.restEenheden},         {seGP_RestkarLegborden, t.restLegborden},
        {seMonsterkarAantalKarren, t.monsterkarren}, {seMonsterkarAantalFustenPerKar, t.monsterFustenPerKar},
        {seMonsterkarLegbordenPerKar, t.monsterLegbordenPerKar}, {seKarvolgnr, m_karren.eersteKarvolgnummer}};
    for (const auto &[veld, waarde] : waarden)
        veld->setValue(waarde);
    const NotaKarren::VerrekeningKop verrekening = m_karren.VerrekeningVanNota();
    cbTeVerrekenen->setChecked(verrekening.relevant);
    seTeVerrekenenKarren->setValue(verrekening.karren);
    seTeVerrekenenPlaten->setValue(verrekening.platen);
    // Leaves the field alone while the user types in it, as replacing the text would move the
    // cursor.
    if (!edBarcodeVV->hasFocus())
        edBarcodeVV->setText(m_karren.verzamelbrief);

    const auto &kolommen = m_karren.kolommen();
    // clear() deletes the cells and headers but keeps the size, so the headers and all cells are
    // set anew. The extra column is for the row names.
    tgKarverdeling->clear();
    tgKarverdeling->setColumnCount(int(kolommen.size()) + 1);
    QStringList koppen{QString()};
    for (int k = 0; k < int(kolommen.size()); ++k)
        koppen << m_karren.Kop(k);
    tgKarverdeling->setHorizontalHeaderLabels(koppen);
    for (int rij = 0; rij < AantalKarRijen; ++rij) {
        auto *label = new QTableWidgetItem(KarRijLabel(KarRij(rij)));
        // Without the editable flag a row name cannot be changed.
        label->setFlags(Qt::ItemIsEnabled);
        tgKarverdeling->setItem(rij, 0, label);
    }
    for (int k = 0; k < int(kolommen.size()); ++k) {
        const KarKolom &c = kolommen[std::size_t(k)];
        // The array index is the grid row, so the order must match KarRij. An absent trolley
        // number or shelf count to settle shows as an empty cell, not as 0.
        const QString cellen[AantalKarRijen] = {
            c.barcode, QString::number(c.fusten), QString::number(c.platen),
            c.karnummer ? QString::number(*c.karnummer) : QString(), c.teVerrekenen ? QStringLiteral("J") : QStringLiteral("N"),
            c.teVerrekenenPlaten ? QString::number(*c.teVerrekenenPlaten) : QString(), c.rfid};
        const bool monster = k < t.monsterkarren;
        // The sample trolleys are the first columns and the rest trolley is the last. With 6
        // columns, 2 sample trolleys and a rest trolley, columns 0 and 1 count as sample and 5 as
        // rest. A last column that is also a sample trolley keeps the sample colour.
        const bool rest = t.heeftRestkar() && k == int(kolommen.size()) - 1 && !monster;
        for (int rij = 0; rij < AantalKarRijen; ++rij) {
            auto *cel = new QTableWidgetItem(cellen[rij]);
            if (monster || rest)
                cel->setBackground(monster ? monsterkarKleur : restkarKleur);
            // Only the barcode cell of the first sample trolley is set in bold.
            if (monster && k == 0 && rij == 0) {
                QFont vet = cel->font();
                vet.setBold(true);
                cel->setFont(vet);
            }
            tgKarverdeling->setItem(rij, k + 1, cel);
        }
    }
    // The row names ("Aantal legborden op kar") and the trolleys' titles read whole.
    tgKarverdeling->resizeColumnToContents(0);
    core::TitelsLeesbaar(tgKarverdeling);
    // A note only looked at takes no value here: the counts and the cells
    // are shown, nothing of them can be changed.
    if (m_karren.brief().AlleenInzien()) {
        // Has to follow limietenZetten, which could enable the trolley count again. The search
        // also reaches widgets inside the groups.
        for (QWidget *w : findChildren<QWidget *>())
            if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w))
                w->setEnabled(false);
        tgKarverdeling->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // From here on a change counts as the user's again.
    m_vullen = false;
}

} // namespace deliverynotes
