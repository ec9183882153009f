/*
 * Edits one feature row straight in the caller's dataset, without a copy in between. Choosing a
 * feature refills the value box and the heading; a value can be picked from that box or typed, and
 * both end up in the same field. The row must already stand in its final state, edit or insert,
 * when the dialog is built, because the constructor reads that state and hands the row to
 * m_herstel for a later cancel.
 */
#include "orders/forms/orders/frmeditsorteerkoden.h"

#include "masterdata/codelists/dmvbn.h"
#include "masterdata/forms/products/kenmerkwaardencombo.h"
#include "orders/forms/orders/codekeuze.h"
#include "orders/orders/dmorders.h"
#include "platform/forms/databinder.h"
#include "platform/forms/okannuleren.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

namespace {
// The fields this dialog changes. The same pair goes to m_herstel, so another editable field has
// to be added there too if cancelling is to restore it.
const QString kenmerkVeld = QStringLiteral("KENMERK");
const QString waardeVeld = QStringLiteral("WAARDE");
} // namespace

TfrmEditSorteerkoden::TfrmEditSorteerkoden(QWidget *parent, masterdata::TDM_VBN &vbn, platform::Dataset *kenmerken)
    : QDialog(parent)
    , m_vbn(vbn)
    , m_kenmerken(kenmerken)
    , m_binder(new platform::DataBinder(kenmerken, this))
    , m_nieuw(kenmerken->state() == platform::DatasetState::Insert)
    , m_herstel(*kenmerken, {kenmerkVeld, waardeVeld})
{
    setObjectName(QStringLiteral("frmEditSorteerkoden"));
    setWindowTitle(QStringLiteral("Sorteerkoden/Kenmerken  wijzigen"));

    lbKenmerk = new QLabel(this);
    lbKenmerk->setObjectName(QStringLiteral("lbKenmerk"));
    QFont vet = lbKenmerk->font();
    vet.setBold(true);
    lbKenmerk->setFont(vet);

    pnlKenmerk = new QWidget(this);
    pnlKenmerk->setObjectName(QStringLiteral("pnlKenmerk"));
    pnlKenmerk->installEventFilter(this);
    wwDBLookupCombo1 = new QComboBox(pnlKenmerk);
    wwDBLookupCombo1->setObjectName(QStringLiteral("wwDBLookupCombo1"));
    VulCodekeuze(wwDBLookupCombo1, masterdata::Kenmerktypen(m_vbn));
    // The code is put behind the text once the box is filled: an item with text Kleur and data A01
    // becomes "Kleur (A01)".
    for (int i = 0; i < wwDBLookupCombo1->count(); ++i)
        wwDBLookupCombo1->setItemText(i, QStringLiteral("%1 (%2)").arg(wwDBLookupCombo1->itemText(i),
                                                                     wwDBLookupCombo1->itemData(i).toString()));
    auto *kenmerkLayout = new QHBoxLayout(pnlKenmerk);
    kenmerkLayout->setContentsMargins(0, 0, 0, 0);
    kenmerkLayout->addWidget(new QLabel(QStringLiteral("Kenmerk"), pnlKenmerk));
    kenmerkLayout->addWidget(wwDBLookupCombo1, 1);
    pnlKenmerk->setVisible(m_nieuw);

    lucbWaarde1 = new QComboBox(this);
    lucbWaarde1->setObjectName(QStringLiteral("lucbWaarde1"));
    auto *edWaarde = new QLineEdit(this);
    edWaarde->setObjectName(QStringLiteral("edWaarde"));
    // The limit also holds for text set by the program: QLineEdit cuts off what goes beyond three
    // characters.
    edWaarde->setMaxLength(3);

    m_binder->bind(wwDBLookupCombo1, kenmerkVeld);
    m_binder->bind(edWaarde, waardeVeld);
    // Connected after the binding, because both calls read the feature from the row and not from
    // the box. The activated signal comes only from a choice by the user, so setting the box from
    // code does not refill the values.
    connect(wwDBLookupCombo1, &QComboBox::activated, this, [this] {
        vulWaarden();
        toonKop();
    });
    // The value box is refilled whenever the feature changes, so it is written
    // here rather than through the binder.
    connect(lucbWaarde1, &QComboBox::activated, this, [this](int index) {
        // An item without data supplies its own text as the value. The refresh then shows the new
        // value in the bound line edit.
        const QVariant waarde = lucbWaarde1->itemData(index);
        TDM_ORDERS::KenmerkwaardeZetten(*m_kenmerken, waarde.isValid() ? waarde : QVariant(lucbWaarde1->itemText(index)));
        m_binder->refresh();
    });

    auto *formulier = new QFormLayout;
    formulier->addRow(QStringLiteral("Waarde"), lucbWaarde1);
    formulier->addRow(QString(), edWaarde);

    auto *knoppen = platform::OkAnnuleren(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbKenmerk);
    layout->addWidget(pnlKenmerk);
    layout->addLayout(formulier);
    layout->addWidget(knoppen);
    vulWaarden();
    toonKop();
}

void TfrmEditSorteerkoden::toonKop()
{
    const QString kenmerk = TDM_ORDERS::KenmerkOp(*m_kenmerken).kenmerk;
    const QString omschrijving = m_vbn.producten().GetKenmerktypeOmschrijving(kenmerk);
    lbKenmerk->setText(QStringLiteral("%1  %2").arg(kenmerk, omschrijving));
}

// Works from the row's present feature and hands over its present value as well, so it can be
// called again at any time without the row being changed first.
void TfrmEditSorteerkoden::vulWaarden()
{
    const TDM_ORDERS::Kenmerk huidig = TDM_ORDERS::KenmerkOp(*m_kenmerken);
    masterdata::VulKenmerkwaardenCombo(m_vbn, lucbWaarde1, huidig.kenmerk, true, huidig.waarde);
}

void TfrmEditSorteerkoden::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_nieuw)
        wwDBLookupCombo1->setFocus();
}

// A mouse press that reaches the panel refills the values. The event is passed on and not
// consumed.
bool TfrmEditSorteerkoden::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnlKenmerk && event->type() == QEvent::MouseButtonPress)
        vulWaarden();
    return QDialog::eventFilter(watched, event);
}

// Brings input that is still only in a control into the row before the dialog closes, so the
// opener posts what was on screen.
void TfrmEditSorteerkoden::accept()
{
    m_binder->updateRecord();
    QDialog::accept();
}

// Escape and the window's close button also come here through QDialog, so they restore the row
// just as the cancel button does.
void TfrmEditSorteerkoden::reject()
{
    m_herstel.herstel();
    QDialog::reject();
}

} // namespace orders
