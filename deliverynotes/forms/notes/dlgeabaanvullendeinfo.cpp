#include "deliverynotes/forms/notes/dlgeabaanvullendeinfo.h"

#include "platform/actions/dialogs.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace deliverynotes {

namespace {

QButtonGroup *radiogroep(QWidget *eigenaar, QVBoxLayout *kolom, const char *naam, const QString &titel, const QStringList &keuzes,
                         int gekozen, bool zichtbaar)
{
    auto *vak = new QGroupBox(titel, eigenaar);
    vak->setObjectName(QString::fromLatin1(naam));
    auto *lijst = new QVBoxLayout(vak);
    auto *groep = new QButtonGroup(vak);
    groep->setObjectName(QString::fromLatin1(naam));
    for (int i = 0; i < keuzes.size(); ++i) {
        auto *knop = new QRadioButton(keuzes.at(i), vak);
        groep->addButton(knop, i);
        lijst->addWidget(knop);
    }
    groep->button(gekozen)->setChecked(true);
    vak->setVisible(zichtbaar);
    kolom->addWidget(vak);
    return groep;
}

} // namespace

TdlgEABAanvullendeInfo::TdlgEABAanvullendeInfo(QWidget *eigenaar, platform::Dialogs &dialogs)
    : QDialog(eigenaar)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("dlgEABAanvullendeInfo"));
    setWindowTitle(QStringLiteral("Aanvullende informatie voor EAB op basis van bestelling"));
    auto *kolom = new QVBoxLayout(this);
    rgVestiging = radiogroep(this, kolom, "rgVestiging", QStringLiteral("Veiling/Vestiging"),
                             {QStringLiteral("Aalsmeer (VBA)"), QStringLiteral("Floraholland (BB = vestiging Naaldwijk)")}, 1, true);
    rgAanvoertype = radiogroep(this, kolom, "rgAanvoertype", QStringLiteral("Aanvoertype "),
                               {QStringLiteral("Fysiek geleverde partij (DIS / AGP)"), QStringLiteral("Thuisgehaalde partij (BDO)")}, 1,
                               false);
    rgBerichttype = radiogroep(this, kolom, "rgBerichttype", QStringLiteral("Berichttype"),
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
    switch (rgAanvoertype->checkedId()) {
    case 0:
        return core::TAanvoerType::atConnect_DIS;
    case 1:
        return core::TAanvoerType::atConnect_BDO;
    default:
        return core::TAanvoerType::atOnbepaald;
    }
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
    return rgVestiging->checkedId() >= 0 && rgAanvoertype->checkedId() >= 0 && rgBerichttype->checkedId() >= 0;
}

void TdlgEABAanvullendeInfo::done(int resultaat)
{
    if (!KeuzeCompleet()
        && m_dialogs.ask(QStringLiteral("Maak een keuze voor beide groepen"), platform::Buttons::OkCancel) == platform::Answer::Ok)
        return;
    QDialog::done(resultaat);
}

} // namespace deliverynotes
