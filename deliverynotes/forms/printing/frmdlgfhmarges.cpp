/*
 * Shows two groups of bound margin spin boxes, of which one is visible depending on the auction,
 * and settles the open edit of the settings when the dialog closes. The constructor builds and
 * binds both groups through one lambda; both buttons end in done(), which writes the change or
 * cancels it before the dialog goes away.
 */
#include "deliverynotes/forms/printing/frmdlgfhmarges.h"

#include "core/database/dm.h"
#include "core/forms/instellingenbinder.h"
#include "core/settings/instellingwijzigingen.h"
#include "platform/actions/actiebewaking.h"
#include "platform/forms/databinder.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace deliverynotes {

TfrmDlgFHMarges::TfrmDlgFHMarges(QWidget *eigenaar, core::TDM &dm, core::TVeiling veiling)
    : QDialog(eigenaar)
    , m_dm(dm)
    , m_binder(core::InstellingenBinder(dm))
{
    setObjectName(QStringLiteral("frmDlgFHMarges"));
    setWindowTitle(QStringLiteral("Printinstellingen :Horizontale en verticale marges "));
    auto *kolom = new QVBoxLayout(this);
    // The widgets are created without a parent: addRow and addWidget hand them to the group and
    // the dialog, which then delete them.
    auto groep = [&](const char *naam, const QString &titel, const char *x, const char *y) {
        auto *g = new QGroupBox(titel);
        g->setObjectName(QString::fromLatin1(naam));
        auto *f = new QFormLayout(g);
        auto *h = new QSpinBox;
        h->setObjectName(QStringLiteral("se") + QString::fromLatin1(x));
        h->setRange(-20, 20);
        auto *v = new QSpinBox;
        v->setObjectName(QStringLiteral("se") + QString::fromLatin1(y));
        v->setRange(-20, 7);
        m_binder->bind(h, QString::fromLatin1(x));
        m_binder->bind(v, QString::fromLatin1(y));
        f->addRow(QStringLiteral("Horizontale marge"), h);
        f->addRow(QStringLiteral("Verticale marge"), v);
        kolom->addWidget(g);
        return g;
    };
    const bool aalsmeer = veiling == core::TVeiling::Aalsmeer;
    // Both pairs are bound whichever auction is passed; only the visibility differs.
    groep("gbFloraHolland", QStringLiteral("FloraHolland"), "XOFFSET", "YOFFSET")->setVisible(!aalsmeer);
    groep("gbAalsmeer", QStringLiteral("Aalsmeer"), "XOFFSET3", "YOFFSET3")->setVisible(aalsmeer);
    auto *knoppen = new QDialogButtonBox;
    knoppen->addButton(QStringLiteral("Toepassen"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnToepassen"));
    knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnAnnuleren"));
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    kolom->addWidget(knoppen);
}

// Defaulted here because the unique_ptr needs the complete DataBinder type, which the header only
// declares.
TfrmDlgFHMarges::~TfrmDlgFHMarges() = default;

// accept(), reject(), Escape and the window's close button all come through here, so the edit is
// settled in one place.
void TfrmDlgFHMarges::done(int resultaat)
{
    core::InstellingWijzigingen instellingen(m_dm);
    platform::voerBewaaktUit([&] {
        if (instellingen.inBewerking()) {
            if (resultaat == Accepted) {
                // The binder updates the record first, so that the save after it includes the spin
                // boxes' values.
                m_binder->updateRecord();
                instellingen.bewaren();
            } else {
                instellingen.annuleren();
            }
        }
    });
    QDialog::done(resultaat);
}

} // namespace deliverynotes
