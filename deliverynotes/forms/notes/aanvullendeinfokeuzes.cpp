/*
 * Builds boxes of radio buttons and reads back what is chosen in them. The position of a choice in
 * the list is its id in the button group, and the readers and the completeness check rest on those
 * ids, where -1 means that nothing is checked.
 */
#include "deliverynotes/forms/notes/aanvullendeinfokeuzes.h"

#include "platform/actions/dialogs.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>

namespace deliverynotes {

QButtonGroup *keuzegroep(QWidget *eigenaar, QBoxLayout *rij, const char *naam, const QString &titel, const QStringList &keuzes,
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
    // `gekozen` must be a position in `keuzes`: for another number the group has no button and
    // this would go through a null pointer.
    groep->button(gekozen)->setChecked(true);
    // A hidden box keeps its checked button, so its choice is read like that of a shown one.
    vak->setVisible(zichtbaar);
    rij->addWidget(vak);
    return groep;
}

QButtonGroup *aanvoertypegroep(QWidget *eigenaar, QBoxLayout *rij, int gekozen, bool zichtbaar)
{
    return keuzegroep(eigenaar, rij, "rgAanvoertype", QStringLiteral("Aanvoertype "),
                      {QStringLiteral("Fysiek geleverde partij (DIS / AGP)"), QStringLiteral("Thuisgehaalde partij (BDO)")}, gekozen, zichtbaar);
}

core::TAanvoerType gekozenAanvoertype(const QButtonGroup &groep)
{
    switch (groep.checkedId()) {
    case 0:
        return core::TAanvoerType::atConnect_DIS;
    case 1:
        return core::TAanvoerType::atConnect_BDO;
    default:
        return core::TAanvoerType::atOnbepaald;
    }
}

bool keuzeCompleet(std::initializer_list<const QButtonGroup *> groepen)
{
    // An empty list of groups counts as complete.
    return std::all_of(groepen.begin(), groepen.end(), [](const QButtonGroup *groep) { return groep->checkedId() >= 0; });
}

bool keuzeMakenGevraagd(platform::Dialogs &dialogs, platform::DialogIcon icoon)
{
    return dialogs.ask(QStringLiteral("Maak een keuze voor beide groepen"), platform::Buttons::OkCancel, icoon) == platform::Answer::Ok;
}

} // namespace deliverynotes
