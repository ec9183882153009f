#pragma once
// Working a window as a grower does, and nothing more: a control is found by
// the text the grower reads beside it or on it (a label, a caption, a tab, a
// menu item), typed into with key events and clicked with mouse events. A
// control that is absent, hidden, disabled or cut off by its window fails
// the test, and so does a window wider or taller than a 1366×768 screen.
// Program questions (the Dutch message boxes) are answered by their buttons'
// texts.
#include "tests/support/scripteddialogs.h"

#include <QDialog>
#include <QModelIndex>
#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QAbstractItemView;
class QComboBox;
class QMainWindow;
class QWidget;

namespace testsupport {

// The smallest screen the program must fit on.
inline constexpr QSize KleinScherm{1366, 768};

// Fails the test when `venster` does not fit on KleinScherm.
void pastOpScherm(const QWidget &venster);

// The control the grower finds in `venster` by `tekst`: the field whose
// label reads `tekst` (a label's buddy, the field beside it in a form or on
// its line), or a button, check box or group box with that caption. '&' and
// a trailing ':' of a caption do not count. Fails the test (and returns
// null) when no usable control has it.
QWidget *bediening(QWidget &venster, const QString &tekst);
template <typename T>
T *bediening(QWidget &venster, const QString &tekst)
{
    QWidget *w = bediening(venster, tekst);
    auto *t = qobject_cast<T *>(w);
    if (w && !t)
        ADD_FAILURE() << "\"" << tekst.toStdString() << "\" is een " << w->metaObject()->className();
    return t;
}

// The control labelled `tekst` that the grower reads: visible and whole,
// but possibly disabled (a value shown read-only).
QWidget *afleesbaar(QWidget &venster, const QString &tekst);
template <typename T>
T *afleesbaar(QWidget &venster, const QString &tekst)
{
    return qobject_cast<T *>(afleesbaar(venster, tekst));
}

// The first control of type T that `venster` shows (the list or grid the
// grower looks at); null and a failure when none shows.
template <typename T>
T *zichtbare(QWidget &venster)
{
    for (T *w : venster.findChildren<T *>())
        if (w->isVisible())
            return w;
    ADD_FAILURE() << "geen " << T::staticMetaObject.className() << " te zien in \"" << venster.windowTitle().toStdString() << '"';
    return nullptr;
}

// True when the grower can use `w`: visible, enabled and whole inside its
// window; otherwise the test fails with `wat` named.
bool bruikbaar(const QWidget *w, const QString &wat, bool ingeschakeld = true);

// A mouse click on the middle of `w` (after bruikbaar).
void klikOp(QWidget *w, const QString &wat);
// A mouse click on the middle of `w` as the window system delivers it: an
// open list of suggestions gets it first, as it gets the grower's click.
void klikDoorVenster(QWidget *w, const QString &wat);
// Clicks the button, check box, toolbar button or tab with caption `tekst`.
void klik(QWidget &venster, const QString &tekst);
// Clicks the field labelled `label`, selects its text and types `tekst`,
// then `toets` (Enter, Tab) when given.
void typ(QWidget &venster, const QString &label, const QString &tekst, Qt::Key toets = Qt::Key_unknown);
// Types into the control that has the focus, as the keyboard does.
void typHier(const QString &tekst, Qt::Key toets = Qt::Key_unknown);
// Presses `toets` (with `modifiers`) on the control that has the focus.
void toets(Qt::Key toets, Qt::KeyboardModifiers modifiers = {});
// The control right of `w` on its line (a second choice beside a first).
QWidget *ernaast(const QWidget *w);
// Clicks the button `knop` whose menu opens, and in it the item `item`.
void kiesUitKnopmenu(QWidget &venster, const QString &knop, const QString &item);
// Opens the choice list labelled `label` and picks the first item that
// starts with `item` or ends with it in brackets ("60 cm (060)").
void kies(QWidget &venster, const QString &label, const QString &item);
void kies(QComboBox *keuze, const QString &item);
// Clicks cell (rij, kolom) of a grid, opens it with F2 and types `tekst` and Enter.
void typInCel(QAbstractItemView *grid, int rij, int kolom, const QString &tekst);
// The column of a grid under the title `titel` (-1 and a failure when absent).
int kolomVan(const QAbstractItemView *grid, const QString &titel);
// The first cell that reads `tekst`, in any row and column of a grid or
// list and in the branches of a tree; invalid and a failure when none does.
QModelIndex celMet(const QAbstractItemView *grid, const QString &tekst);
// A mouse click on cell `cel` of `grid` (a double click with `dubbel`),
// scrolled to first; a cell the grower cannot see fails the test (false).
bool klikOpCel(QAbstractItemView *grid, const QModelIndex &cel, bool dubbel = false);

// The shown column titles of `grid` that read as database column names
// (capitals without spaces, underscores, words run together) instead of as
// titles for the grower.
QStringList kolomnaamTitels(const QAbstractItemView *grid);

// Chooses the menu item of the path (menu, sub-menu..., item) in the main
// window's menu bar with the mouse.
void menu(QMainWindow &hoofd, const QStringList &pad);
// The same in the menu bar of another window (a dialog with a menu).
void menu(QWidget &venster, const QStringList &pad);

// Runs `stap` in the next modal window whose title starts with `titel` once
// the step that opens it waits on it; checks that it fits on the screen and
// closes it if `stap` did not. The flag tells whether it opened.
std::shared_ptr<bool> bijVenster(const QString &titel, std::function<void(QDialog &)> stap);

// A picture of `venster` for the eye, only when TULVERMARK_SCREENSHOTS names a folder.
void schermafdruk(QWidget &venster, const char *naam);

// Queues the answer to the program's next question by the text of the
// button the grower clicks ("Ja", "Nee", "OK", "Annuleren").
void antwoord(ScriptedDialogs &dialogs, const QString &knop);

} // namespace testsupport
