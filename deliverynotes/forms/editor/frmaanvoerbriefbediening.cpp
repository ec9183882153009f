// TfrmAanvoerbrief: the header's rules (site, delivery kind, set-up block),
// the controls that follow the note's state, and the view switches of the
// "instellingen" menu. The rules themselves are in editorbediening.h.
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/editor/editorbediening.h"
#include "deliverynotes/forms/editor/aanvoerbriefkop.h"
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "deliverynotes/forms/trolleys/karverdelinggrid.h"
#include "deliverynotes/forms/stroombalk.h"
#include "core/database/dm.h"
#include "masterdata/forms/tables/frmdlg_selectopstelblok.h"
#include "platform/system/benoemd.h"
#include "platform/forms/databinder.h"
#include "platform/actions/dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace deliverynotes {

namespace {

// Shows or hides a field with its label in the form layout it sits in.
void rijTonen(QWidget *veld, bool zichtbaar)
{
    if (!veld || !veld->parentWidget())
        return;
    if (auto *f = qobject_cast<QFormLayout *>(veld->parentWidget()->layout()))
        f->setRowVisible(veld, zichtbaar);
}

} // namespace

void TfrmAanvoerbrief::bedieningToepassen()
{
    if (!m_brief.module().NotaOpen())
        return;
    const EditorBediening b = EditorBedieningVoor(EditorToestandVan(m_brief));
    const bool bewerkbaar = !m_brief.AlleenInzien();
    auto *iedereKar = findChild<QCheckBox *>(QStringLiteral("dbcbIedereKarEenBrief"));
    iedereKar->setVisible(b.iedereKarEenBriefZichtbaar);
    iedereKar->setEnabled(b.iedereKarEenBriefBruikbaar && bewerkbaar);
    findChild<QCheckBox *>(QStringLiteral("cbMonsterkarvoorKlok"))->setVisible(b.monsterkarVoorKlok);
    auto *vestiging = findChild<QComboBox *>(QStringLiteral("dbcbVestiging"));
    rijTonen(vestiging, b.vestiging);
    if (auto *f = qobject_cast<QFormLayout *>(vestiging->parentWidget()->layout()))
        if (auto *label = qobject_cast<QLabel *>(f->labelForField(vestiging)))
            label->setText(b.vestigingLabel);
    rijTonen(findChild<QComboBox *>(QStringLiteral("dbcbAanvoertype")), b.aanvoertype);
    acAfdrukken->setVisible(b.afdrukken);
    if (auto *maak = findChild<QAction *>(QStringLiteral("acHandgeschreven"))) {
        maak->setText(b.maakTekst);
        maak->setToolTip(b.maakHint);
    }
    if (auto *info = findChild<QPlainTextEdit *>(QStringLiteral("mmEABInfo")))
        info->setPlainText(m_brief.module().Bericht());
    if (!bewerkbaar)
        alleenInzienToepassen();
}

void TfrmAanvoerbrief::alleenInzienToepassen()
{
    // What a note only looked at still offers: the preview, the window's
    // and the grid's views, what goes on the preview's paper, product
    // information, support, and leaving. Every other command changes,
    // prints, makes or sends something: off, with its menu item and its key.
    static const QSet<QString> inzien{
        QStringLiteral("acVoorbeeld"), QStringLiteral("acSluiten"), QStringLiteral("acAnnuleren"),
        QStringLiteral("miToonKnoppenbalk"), QStringLiteral("miToonEABInfo"), QStringLiteral("miToonVolledigeProductlijst"),
        QStringLiteral("miBewaarLayout"), QStringLiteral("miLaadLayout"), QStringLiteral("miLaadDefault"), QStringLiteral("miKolomvolgorde"),
        QStringLiteral("NAWafdrukken1"), QStringLiteral("Prijsafdrukken1"), QStringLiteral("AanvullendeProductInfoAfdrukken1"),
        QStringLiteral("KoperOrdernummerAfdrukken1"), QStringLiteral("A4Kopie1"), QStringLiteral("acBloemistenklok"),
        QStringLiteral("acVBN_Productinfo"), QStringLiteral("acF4"), QStringLiteral("acF5")};
    QSet<const QAction *> menus;
    for (const QMenu *m : findChildren<QMenu *>())
        menus.insert(m->menuAction());
    // A widget on the tool bar (the menus' buttons, the letter text) is
    // decided by what it holds, not by the action that places it.
    for (QAction *a : findChildren<QAction *>())
        if (!menus.contains(a) && !qobject_cast<QWidgetAction *>(a) && !inzien.contains(a->objectName()))
            a->setEnabled(false);
    if (auto *tekst = findChild<QLineEdit *>(QStringLiteral("edVeilingTekst")))
        tekst->setEnabled(false);
}

void TfrmAanvoerbrief::vestigingGekozen(const QVariant &veilingnummer)
{
    bool getal = false;
    const int nummer = veilingnummer.toInt(&getal);
    // An unreadable choice is ignored.
    if (!getal || !m_brief.VestigingGekozen(nummer))
        return;
    // The auction groups follow the new site.
    veilgroepenVullen();
    m_binder->refresh();
    m_dialogs.showMessage(QStringLiteral("Vestiging gewijzigd: Controleer het opstelblok (!) "));
}

void TfrmAanvoerbrief::aanvoertypeGekozen(const QVariant &code)
{
    bool getal = false;
    const int aanvoertype = code.toInt(&getal);
    if (!getal || !m_brief.AanvoertypeGekozen(aanvoertype))
        return;
    m_binder->refresh();
    m_kop->Bijwerken();
    m_karverdeling->Verversen();
}

void TfrmAanvoerbrief::SpeedButton1Click()
{
    TDM_EAB &eab = m_brief.module();
    masterdata::TfrmDlg_SelectOpstelblok dialoog(
        this, m_vbn, eab.soorten().GetEindvestiging(), HuidigOpstelblok(eab.Opstelblok()));
    if (dialoog.exec() != QDialog::Accepted || dialoog.Veilgroep() == 0)
        return;
    m_brief.OpstelblokGekozen(dialoog.Veilgroep());
    m_binder->refresh();
}

void TfrmAanvoerbrief::weergaveInstalleren()
{
    // The EAB-info box: when the message was made and sent, and the message itself.
    auto *info = platform::benoemd(new QGroupBox(QStringLiteral("EAB-info")), "gbEABInfo");
    auto *f = new QFormLayout(info);
    f->setContentsMargins(6, 2, 6, 2);
    auto *verzonden = platform::benoemd(new QLineEdit, "dbeVerzonden");
    auto *aangemaakt = platform::benoemd(new QLineEdit, "dbeAangemaakt");
    for (QLineEdit *e : {verzonden, aangemaakt}) {
        e->setReadOnly(true);
        e->setMaximumWidth(180);
    }
    m_binder->bind(verzonden, QStringLiteral("VERZONDEN"));
    m_binder->bind(aangemaakt, QStringLiteral("AANGEMAAKT"));
    auto *bericht = platform::benoemd(new QPlainTextEdit, "mmEABInfo");
    bericht->setReadOnly(true);
    bericht->setMaximumHeight(90);
    bericht->setLineWrapMode(QPlainTextEdit::NoWrap);
    f->addRow(QStringLiteral("Verzonden"), verzonden);
    f->addRow(QStringLiteral("Aangemaakt"), aangemaakt);
    f->addRow(bericht);
    info->hide();
    // Below the header's panels, in the header's box (before its closing stretch).
    auto *kopKolom = qobject_cast<QVBoxLayout *>(findChild<QWidget *>(QStringLiteral("pnlKop"))->parentWidget()->layout());
    kopKolom->insertWidget(kopKolom->count() - 1, info);

    QMenu *menu = findChild<QToolButton *>(QStringLiteral("tbInstellingen"))->menu();
    menu->addSeparator();
    const auto schakelaar = [this, menu](const char *naam, const QString &tekst, bool aan) {
        auto *a = platform::benoemd(new QAction(tekst, this), naam);
        a->setCheckable(true);
        a->setChecked(aan);
        menu->addAction(a);
        return a;
    };
    QAction *knoppenbalk = schakelaar("miToonKnoppenbalk", QStringLiteral("Toon knoppenbalk"), true);
    StroomBalk *balk = findChild<StroomBalk *>(QStringLiteral("tbAanvoerbrief"));
    // The menu sits on the tool bar: hidden, it is still reached with F11.
    knoppenbalk->setShortcut(QKeySequence(Qt::Key_F11));
    addAction(knoppenbalk);
    connect(knoppenbalk, &QAction::toggled, balk, &QWidget::setVisible);
    QAction *eabInfo = schakelaar("miToonEABInfo", QStringLiteral("Toon EAB-info"), false);
    connect(eabInfo, &QAction::toggled, info, &QWidget::setVisible);
    // The header's box makes room for the EAB-info box (unless the grower set the borders).
    connect(eabInfo, &QAction::toggled, this, [this] { verdeelHoogte(); });
    QAction *volledig = schakelaar("miToonVolledigeProductlijst", QStringLiteral("Toon volledige (eigen) productlijst"), false);
    volledig->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    addAction(volledig);
    connect(volledig, &QAction::toggled, this, [this](bool aan) {
        bewaakt([&] {
            m_brief.VolledigeProductlijst(aan);
            productcodesVullen();
        });
    });
}

} // namespace deliverynotes
