#pragma once
// The navigator bar of the editable grids (information codes, auction
// calendar): first, prior, next, last, add, delete, save and cancel on the
// current row of a grid's model; nothing moves or changes while its list is
// closed.
#include <QList>

#include <functional>

class QWidget;

namespace platform {
class DatasetModel;
class Dialogs;
} // namespace platform

namespace masterdata {

// One button of a navigator bar: object name, symbol, tooltip, action.
struct NavigatorKnop {
    const char *naam;
    const char *tekst;
    const char *hint;
    std::function<void()> actie;
};

// The four moves (first, prior, next, last) that every bar starts with:
// through a grid's model, or as the list's owner makes them.
struct Bewegingen {
    std::function<void()> eerste;
    std::function<void()> vorige;
    std::function<void()> volgende;
    std::function<void()> laatste;
};
QList<NavigatorKnop> BewegingsKnoppen(const Bewegingen &bewegingen);
QList<NavigatorKnop> BewegingsKnoppen(platform::DatasetModel &model);

// A bar named "navigator" with the buttons in order; a click runs its action
// through `uitvoerder`, which decides how failures are shown.
QWidget *MaakNavigatorBalk(const QList<NavigatorKnop> &knoppen, QWidget *ouder,
                           const std::function<void(const std::function<void()> &)> &uitvoerder);

// The bar, named "navigator"; its buttons are named nav + action. A failing
// action is shown as an error; "Rij verwijderen?" is asked through `dialogs`.
QWidget *MaakDatasetNavigator(platform::DatasetModel &model, QWidget *ouder, platform::Dialogs &dialogs);

} // namespace masterdata
