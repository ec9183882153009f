#pragma once
// What the two "Aanvullende informatie voor EAB op basis van bestelling"
// dialogs share: their groups of choices, the supply type read from its
// group, and the question when a group has no choice.
#include "core/helpers/utype.h"

#include <QStringList>

#include <initializer_list>

class QBoxLayout;
class QButtonGroup;
class QWidget;

namespace platform {
class Dialogs;
enum class DialogIcon;
}

namespace deliverynotes {

// A box `titel` of radio buttons, one per choice, added to `rij`; `gekozen`
// starts checked. The box and the group are named `naam`.
QButtonGroup *keuzegroep(QWidget *eigenaar, QBoxLayout *rij, const char *naam, const QString &titel, const QStringList &keuzes,
                         int gekozen, bool zichtbaar);
// The group "Aanvoertype ": physically delivered (0) or fetched at home (1).
QButtonGroup *aanvoertypegroep(QWidget *eigenaar, QBoxLayout *rij, int gekozen, bool zichtbaar);
core::TAanvoerType gekozenAanvoertype(const QButtonGroup &groep);

// Every group has a choice.
bool keuzeCompleet(std::initializer_list<const QButtonGroup *> groepen);
// Asks "Maak een keuze voor beide groepen": true when the grower answers OK
// and the dialog stays open for the choice.
bool keuzeMakenGevraagd(platform::Dialogs &dialogs, platform::DialogIcon icoon);

} // namespace deliverynotes
