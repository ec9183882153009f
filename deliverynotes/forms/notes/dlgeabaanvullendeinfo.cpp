/*
 * Asks for the auction site of a note and answers for the supply and message types from two hidden
 * groups with a preset choice. Order lines are added for display, and the getters translate the
 * checked id of a group into the program's own types. However the dialog is closed, it passes
 * through done(), which holds it open when a group has no choice and the user wants to make one.
 */
#include "deliverynotes/forms/notes/dlgeabaanvullendeinfo.h"

#include "deliverynotes/forms/notes/aanvullendeinfokeuzes.h"
#include "platform/actions/dialogs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace deliverynotes {

TdlgEABAanvullendeInfo::TdlgEABAanvullendeInfo(QWidget *eigenaar, platform::Dialogs &dialogs)
    : QDialog(eigenaar)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("dlgEABAanvullendeInfo"));
    setWindowTitle(QStringLiteral("Aanvullende informatie voor EAB op basis van bestelling"));
    auto *kolom = new QVBoxLayout(this);
    // The ids follow the order of these texts, and GetVeiling and GetVestiging switch on them; a
    // choice put in between shifts both. Id 1, Naaldwijk, starts checked.
    rgVestiging = keuzegroep(this, kolom, "rgVestiging", QStringLiteral("Veiling/Vestiging"),
                             {QStringLiteral("Aalsmeer (VBA)"), QStringLiteral("Floraholland (BB = vestiging Naaldwijk)")}, 1, true);
    // Preset 1 of this hidden group makes GetAanvoertype give atConnect_BDO.
    rgAanvoertype = aanvoertypegroep(this, kolom, 1, false);
    rgBerichttype = keuzegroep(this, kolom, "rgBerichttype", QStringLiteral("Berichttype"),
                               {QStringLiteral("Connect [103]"), QStringLiteral("Standaardverkoop (e-trade) Connect [111]")}, 0, false);
    sgBestellingen = new QTableWidget(0, 2, this);
    sgBestellingen->setObjectName(QStringLiteral("sgBestellingen"));
    sgBestellingen->setHorizontalHeaderLabels({QStringLiteral("Bestelling"), QStringLiteral("Product")});
    sgBestellingen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgBestellingen->horizontalHeader()->setStretchLastSection(true);
    kolom->addWidget(sgBestellingen);
    auto *knoppen = new QDialogButtonBox(this);
    QPushButton *ok = knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::YesRole);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BitBtn2"));
    // YesRole would also raise the box's accepted signal; that one is left unconnected, so a click
    // on OK accepts once.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    kolom->addWidget(knoppen);
}

void TdlgEABAanvullendeInfo::voegBestellingToe(const QString &bestelling, const QString &product)
{
    const int rij = sgBestellingen->rowCount();
    sgBestellingen->insertRow(rij);
    sgBestellingen->setItem(rij, 0, new QTableWidgetItem(bestelling));
    sgBestellingen->setItem(rij, 1, new QTableWidgetItem(product));
}

core::TVeiling TdlgEABAanvullendeInfo::GetVeiling() const
{
    switch (rgVestiging->checkedId()) {
    case 0:
        return core::TVeiling::Aalsmeer;
    case 1:
        return core::TVeiling::FloraHolland;
    default:
        return core::TVeiling::Onbepaald;
    }
}

// Reads the same group as GetVeiling, so auction and site go together: id 1 gives FloraHolland
// there and vesNaaldwijk here.
core::TVestiging TdlgEABAanvullendeInfo::GetVestiging() const
{
    switch (rgVestiging->checkedId()) {
    case 0:
        return core::TVestiging::vesAalsmeer;
    case 1:
        return core::TVestiging::vesNaaldwijk;
    default:
        return core::TVestiging::vesOnbepaald;
    }
}

core::TAanvoerType TdlgEABAanvullendeInfo::GetAanvoertype() const
{
    return gekozenAanvoertype(*rgAanvoertype);
}

core::TBerichtType TdlgEABAanvullendeInfo::GetBerichttype() const
{
    switch (rgBerichttype->checkedId()) {
    case 0:
        return core::TBerichtType::btConnect;
    case 1:
        return core::TBerichtType::btIngeleverdeBrief;
    case 2:
        return core::TBerichtType::btStandaardVerkoop;
    default:
        m_dialogs.error(QStringLiteral("Berichttype onbepaald."));
        return core::TBerichtType::btOnbepaald;
    }
}

bool TdlgEABAanvullendeInfo::KeuzeCompleet() const
{
    return keuzeCompleet({rgVestiging, rgAanvoertype, rgBerichttype});
}

// QDialog's accept() and reject() both end here, so Annuleren also gets the question when a choice
// is missing. Answering OK to it returns without closing; another answer closes with `resultaat`
// as given.
void TdlgEABAanvullendeInfo::done(int resultaat)
{
    if (!KeuzeCompleet() && keuzeMakenGevraagd(m_dialogs, platform::DialogIcon::Confirmation))
        return;
    QDialog::done(resultaat);
}

} // namespace deliverynotes
