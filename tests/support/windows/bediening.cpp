/*
 * Works a window's widgets as a user would, and reports through gtest what such a user could not
 * do. A text is first turned into a widget: captions and labels are compared as read, and a label
 * leads to its field. The widget then has to pass bruikbaar before a click or key goes to it. Most
 * failures are non-fatal: the helper adds one and returns early, with null, false or nothing, so
 * the test runs on. Menus and modal dialogs, which hold up their caller, are handled from timers
 * started beforehand.
 */
#include "tests/support/windows/bediening.h"

#include "platform/actions/dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// A caption as the grower reads it: without its shortcut marks, a trailing
// colon and the spaces around it.
QString gelezen(QString tekst)
{
    // A doubled "&&" stands for a real ampersand, so it is parked as \x01 while the single marks
    // are removed. "R&&D &lijst :" becomes "R&D lijst :", loses its colon, and the second trim
    // takes the space before it: "R&D lijst".
    tekst.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    tekst = tekst.trimmed();
    if (tekst.endsWith(QLatin1Char(':')))
        tekst.chop(1);
    return tekst.trimmed();
}

std::string naam(const QString &tekst)
{
    return '"' + tekst.toStdString() + '"';
}

// The field of a form layout row whose label is `label`.
QWidget *veldVanFormulier(const QLabel *label)
{
    QWidget *ouder = label->parentWidget();
    if (!ouder)
        return nullptr;
    // A label may sit in a nested form, so every form layout below the parent is asked. One that
    // does not hold the label leaves rij at -1 and is passed over.
    for (QFormLayout *formulier : ouder->findChildren<QFormLayout *>()) {
        int rij = -1;
        QFormLayout::ItemRole rol{};
        formulier->getWidgetPosition(const_cast<QLabel *>(label), &rij, &rol);
        if (rij < 0 || rol != QFormLayout::LabelRole)
            continue;
        QLayoutItem *veld = formulier->itemAt(rij, QFormLayout::FieldRole);
        if (veld && veld->widget())
            return veld->widget();
        // A row can hold a layout instead of one widget, such as a field with a button behind it:
        // its first widget that takes focus is the field.
        if (QLayout *rijLayout = veld ? veld->layout() : nullptr)
            for (int i = 0; i < rijLayout->count(); ++i)
                if (QWidget *w = rijLayout->itemAt(i)->widget(); w && w->focusPolicy() != Qt::NoFocus)
                    return w;
        // The label's row is found but has nothing usable; null lets veldVanLabel go on to look at
        // positions.
        return nullptr;
    }
    return nullptr;
}

// The nearest control the grower can type into or pick from, right of
// `label` (or another control) on its line.
QWidget *veldErnaast(const QWidget *label)
{
    QWidget *venster = label->window();
    // Both rectangles are in window coordinates, because label and field may have different
    // parents.
    const QRect l(label->mapTo(venster, QPoint()), label->size());
    QWidget *best = nullptr;
    int afstand = 0;
    for (QWidget *w : venster->findChildren<QWidget *>()) {
        // Buttons and labels are not fields. The inner parts of a line edit or combo box are
        // passed over as well, so that the control itself is found and not its insides.
        if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w)
            || qobject_cast<QLineEdit *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        const QRect r(w->mapTo(venster, QPoint()), w->size());
        // The control must start at or after the label's right edge, with its middle within the
        // label's height. A label at x 10 to 59 and y 20 to 39 accepts a field that starts at x 65
        // with its middle at y 30, at distance 6.
        if (r.left() < l.right() || r.center().y() < l.top() || r.center().y() > l.bottom())
            continue;
        if (!best || r.left() - l.right() < afstand) {
            best = w;
            afstand = r.left() - l.right();
        }
    }
    return best;
}

// A holder of several controls stands for its first one the grower can use.
QWidget *eersteBedienbare(QWidget *w)
{
    if (!w || w->focusPolicy() != Qt::NoFocus)
        return w;
    // A combo box's own children are skipped. With nothing usable inside, the holder itself comes
    // back, so the caller still has a widget to check.
    for (QWidget *kind : w->findChildren<QWidget *>())
        if (kind->focusPolicy() != Qt::NoFocus && !qobject_cast<QComboBox *>(kind->parentWidget()))
            return kind;
    return w;
}

// Goes from the surest link to the weakest: the buddy set in the form, then the row of a form
// layout, and only then the nearest control to the right.
QWidget *veldVanLabel(const QLabel *label)
{
    if (label->buddy())
        return eersteBedienbare(label->buddy());
    if (QWidget *w = veldVanFormulier(label))
        return eersteBedienbare(w);
    return veldErnaast(label);
}

// Everything in `venster` that `tekst` names: labelled fields and captioned controls.
QList<QWidget *> kandidaten(QWidget &venster, const QString &tekst)
{
    // The order counts, since zichtbaarste takes the first visible one: labelled fields go before
    // buttons, and buttons before group boxes. A label without a field adds nothing.
    QList<QWidget *> gevonden;
    for (QLabel *label : venster.findChildren<QLabel *>())
        if (gelezen(label->text()) == tekst)
            if (QWidget *veld = veldVanLabel(label))
                gevonden << veld;
    for (QAbstractButton *knop : venster.findChildren<QAbstractButton *>())
        if (gelezen(knop->text()) == tekst)
            gevonden << knop;
    for (QGroupBox *groep : venster.findChildren<QGroupBox *>())
        if (gelezen(groep->title()) == tekst)
            gevonden << groep;
    return gevonden;
}

// Of the candidates, the first the grower sees; else the first at all.
QWidget *zichtbaarste(const QList<QWidget *> &kandidaten)
{
    for (QWidget *w : kandidaten)
        if (w->isVisible())
            return w;
    // value(0) gives null for an empty list, which callers take as "not found". A hidden candidate
    // is still returned, so bruikbaar can report it as hidden instead of missing.
    return kandidaten.value(0);
}

// Where a click takes: a check box or radio button only answers on its box
// and its text, not on the empty rest of its line.
QPoint klikpunt(QWidget *w)
{
    const bool vink = qobject_cast<QCheckBox *>(w);
    if (!vink && !qobject_cast<QRadioButton *>(w))
        return w->rect().center();
    // The style works out the click area from the option, and the text's width is part of it:
    // without the text the area would not cover the caption.
    QStyleOptionButton optie;
    optie.initFrom(w);
    optie.text = static_cast<QAbstractButton *>(w)->text();
    return w->style()->subElementRect(vink ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &optie, w).center();
}

} // namespace

void pastOpScherm(const QWidget &venster)
{
    // A maximised window takes the size of the grower's screen, whatever the
    // test's screen is: it fits when it can shrink to the small one.
    const QSize rand = venster.frameGeometry().size() - venster.size();
    // The larger of hint and minimum counts per direction, plus the frame. A hint of 900x600 with
    // a minimum of 800x650 and a frame of 2x30 needs 902x680.
    const QSize maat = venster.isMaximized() ? venster.minimumSizeHint().expandedTo(venster.minimumSize()) + rand
                                             : venster.frameGeometry().size();
    EXPECT_LE(maat.width(), KleinScherm.width()) << naam(venster.windowTitle()) << " is te breed";
    EXPECT_LE(maat.height(), KleinScherm.height()) << naam(venster.windowTitle()) << " is te hoog";
}

// The gate for the other helpers: the first check that fails is reported and gives false.
// Scrolling comes first, since the last check would refuse a widget outside the scrolled view.
// With ingeschakeld false a disabled widget passes, for fields that are only read.
bool bruikbaar(const QWidget *w, const QString &wat, bool ingeschakeld)
{
    // What lies below the fold of a scrolled page the grower scrolls to.
    for (QWidget *ouder = w ? w->parentWidget() : nullptr; ouder; ouder = ouder->parentWidget())
        if (auto *rol = qobject_cast<QScrollArea *>(ouder))
            rol->ensureWidgetVisible(const_cast<QWidget *>(w), 0, 0);
    if (!w) {
        ADD_FAILURE() << naam(wat) << " ontbreekt";
        return false;
    }
    if (!w->isVisible()) {
        ADD_FAILURE() << naam(wat) << " is verborgen";
        return false;
    }
    if (ingeschakeld && !w->isEnabled()) {
        ADD_FAILURE() << naam(wat) << " is uitgeschakeld";
        return false;
    }
    const QWidget *venster = w->window();
    const QRect plaats(w->mapTo(venster, QPoint()), w->size());
    // Being inside the window is not enough: a parent can cut a widget off. A field of 100x24 with
    // its last 4 pixels cut off shows only 96x24, and fails.
    if (!venster->rect().contains(plaats) || w->visibleRegion().boundingRect() != w->rect()) {
        ADD_FAILURE() << naam(wat) << " valt (deels) buiten het venster " << naam(venster->windowTitle());
        return false;
    }
    return true;
}

// A null result has already been reported as a failure, so callers can simply return.
QWidget *bediening(QWidget &venster, const QString &tekst)
{
    QWidget *w = zichtbaarste(kandidaten(venster, tekst));
    if (!w) {
        ADD_FAILURE() << "geen " << naam(tekst) << " in " << naam(venster.windowTitle());
        return nullptr;
    }
    return bruikbaar(w, tekst) ? w : nullptr;
}

// As bediening, but a disabled field is accepted: its value can still be read.
QWidget *afleesbaar(QWidget &venster, const QString &tekst)
{
    QWidget *w = zichtbaarste(kandidaten(venster, tekst));
    if (!w) {
        ADD_FAILURE() << "geen " << naam(tekst) << " in " << naam(venster.windowTitle());
        return nullptr;
    }
    return bruikbaar(w, tekst, false) ? w : nullptr;
}

void klikOp(QWidget *w, const QString &wat)
{
    if (!bruikbaar(w, wat))
        return;
    // The window is made active first, so that the click can give its widget the focus.
    QApplication::setActiveWindow(w->window());
    // A list of suggestions left open is closed first, as Escape does.
    if (QWidget *open = QApplication::activePopupWidget(); open && !w->isAncestorOf(open))
        QTest::keyClick(open, Qt::Key_Escape);
    // The event goes straight to the widget, at the point where a check box or radio button
    // responds.
    QTest::mouseClick(w, Qt::LeftButton, {}, klikpunt(w));
}

// Unlike klikOp, this gives the click to the native window and leaves it to Qt to find the widget
// under that point, so something lying on top would get it.
void klikDoorVenster(QWidget *w, const QString &wat)
{
    if (!bruikbaar(w, wat))
        return;
    QWindow *venster = w->window()->windowHandle();
    // The point goes from widget to screen to window coordinates, because the event is sent to the
    // window.
    QTest::mouseClick(venster, Qt::LeftButton, {}, w->window()->mapFromGlobal(w->mapToGlobal(klikpunt(w))));
}

void klik(QWidget &venster, const QString &tekst)
{
    // A tab by its title.
    for (QTabBar *tabs : venster.findChildren<QTabBar *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (gelezen(tabs->tabText(i)) == tekst && tabs->isVisible()) {
                if (!bruikbaar(tabs, tekst))
                    return;
                // A tab that the bar has scrolled partly out of sight cannot be chosen either: its
                // rectangle must lie wholly inside the bar.
                if (!tabs->isTabEnabled(i) || !tabs->rect().contains(tabs->tabRect(i))) {
                    ADD_FAILURE() << "tab " << naam(tekst) << " is niet te kiezen";
                    return;
                }
                QApplication::setActiveWindow(&venster);
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
    // A toolbar button by its action's text.
    QList<QWidget *> knoppen = kandidaten(venster, tekst);
    // The candidates include fields with this text as their label; only buttons may be clicked
    // here.
    knoppen.removeIf([](QWidget *w) { return !qobject_cast<QAbstractButton *>(w); });
    // The button of an action can show the shorter icon text, or only an icon, so the action's
    // texts are compared too. A button found twice does no harm, as one is picked.
    for (QToolBar *balk : venster.findChildren<QToolBar *>())
        for (QAction *actie : balk->actions())
            if (gelezen(actie->text()) == tekst || gelezen(actie->iconText()) == tekst)
                if (QWidget *knop = balk->widgetForAction(actie))
                    knoppen << knop;
    if (knoppen.isEmpty()) {
        ADD_FAILURE() << "geen knop " << naam(tekst) << " in " << naam(venster.windowTitle());
        return;
    }
    klikOp(zichtbaarste(knoppen), tekst);
}

namespace {

// An open list of suggestions takes the keys first, as the keyboard's keys
// reach it through the window system: it passes on what it does not use.
QWindow *openLijst()
{
    // Null when no popup is open; the callers then send the key to the widget with the focus.
    QWidget *lijst = QApplication::activePopupWidget();
    return lijst ? lijst->window()->windowHandle() : nullptr;
}

} // namespace

void toets(Qt::Key toets, Qt::KeyboardModifiers modifiers)
{
    if (QWindow *lijst = openLijst()) {
        QTest::keyClick(lijst, toets, modifiers);
        return;
    }
    QWidget *veld = QApplication::focusWidget();
    if (!veld) {
        ADD_FAILURE() << "geen veld heeft de focus voor toets " << toets;
        return;
    }
    QTest::keyClick(veld, toets, modifiers);
}

void typHier(const QString &tekst, Qt::Key afsluiten)
{
    // Key by key to whatever has the focus then, as the keyboard does: the
    // first key may open a cell editor that takes the rest.
    for (const QChar teken : tekst) {
        // Only ASCII characters go to the open list, as this call takes a plain char. Others, such
        // as "é", go to the widget with the focus.
        if (QWindow *lijst = openLijst(); lijst && teken.unicode() < 0x80) {
            QTest::keyClick(lijst, char(teken.unicode()));
            continue;
        }
        QWidget *veld = QApplication::focusWidget();
        if (!veld) {
            ADD_FAILURE() << "geen veld heeft de focus voor " << naam(tekst);
            return;
        }
        // A character beyond Latin-1 ("ł", "€") has no key code of its own:
        // it comes as the text of a key event, as a compose key or AltGr gives it.
        if (teken.unicode() > 0xff)
            QTest::sendKeyEvent(QTest::Click, veld, Qt::Key_unknown, QString(teken), Qt::NoModifier);
        else
            QTest::keyClicks(veld, QString(teken));
    }
    // Key_unknown stands for no closing key: the focus stays where the typing left it.
    if (afsluiten != Qt::Key_unknown)
        toets(afsluiten);
}

// Replaces the field's content: the click must give it the focus, Ctrl+A selects the old text and
// the first key typed overwrites it. With an empty tekst no key overwrites it, and only the
// closing key follows.
void typ(QWidget &venster, const QString &label, const QString &tekst, Qt::Key afsluiten)
{
    QWidget *veld = bediening(venster, label);
    if (!veld)
        return;
    // The text of an editable combo box is typed in its inner line edit, which is also the widget
    // that gets the focus.
    if (auto *keuze = qobject_cast<QComboBox *>(veld); keuze && keuze->lineEdit())
        veld = keuze->lineEdit();
    klikOp(veld, label);
    if (!veld->hasFocus()) {
        const QWidget *focus = QApplication::focusWidget();
        ADD_FAILURE() << naam(label) << " neemt geen invoer aan; de focus staat op "
                      << (focus ? focus->objectName().toStdString() + " (" + focus->metaObject()->className() + ')' : std::string("niets"));
        return;
    }
    QTest::keyClick(veld, Qt::Key_A, Qt::ControlModifier);
    typHier(tekst, afsluiten);
}

void kies(QComboBox *keuze, const QString &item)
{
    if (!bruikbaar(keuze, item))
        return;
    int gezocht = -1;
    // The first item that starts with the text or ends with it in brackets is taken: "575" finds
    // "575 Emmer" as well as "Emmer (575)". A short text can match an earlier item, so give enough
    // of it.
    for (int i = 0; i < keuze->count() && gezocht < 0; ++i)
        if (keuze->itemText(i).startsWith(item) || keuze->itemText(i).endsWith(QLatin1Char('(') + item + QLatin1Char(')')))
            gezocht = i;
    if (gezocht < 0) {
        ADD_FAILURE() << naam(keuze->objectName()) << " biedt " << naam(item) << " niet aan";
        return;
    }
    // The list opened with the mouse, the item reached with the arrow keys.
    QApplication::setActiveWindow(keuze->window());
    keuze->setFocus(Qt::MouseFocusReason);
    keuze->showPopup();
    QAbstractItemView *lijst = keuze->view();
    if (!lijst->isVisible()) {
        ADD_FAILURE() << "de lijst van " << naam(keuze->objectName()) << " opent niet";
        return;
    }
    // Without a current row the arrow keys have no known starting point: Home puts the list on row
    // 0 first.
    const int van = lijst->currentIndex().isValid() ? lijst->currentIndex().row() : -1;
    if (van < 0)
        QTest::keyClick(lijst, Qt::Key_Home);
    const int start = van < 0 ? 0 : van;
    // At most one of the two loops runs: from row 2 to row 5 takes three times Down, from row 5 to
    // row 2 three times Up.
    for (int i = start; i < gezocht; ++i)
        QTest::keyClick(lijst, Qt::Key_Down);
    for (int i = start; i > gezocht; --i)
        QTest::keyClick(lijst, Qt::Key_Up);
    QTest::keyClick(lijst, Qt::Key_Return);
    // Checks the outcome, since a list that skips a row on an arrow key would end on another item.
    EXPECT_EQ(keuze->currentIndex(), gezocht) << naam(item);
}

void kies(QWidget &venster, const QString &label, const QString &item)
{
    if (auto *keuze = bediening<QComboBox>(venster, label))
        kies(keuze, item);
}

// Gives true once the cell has been clicked. An invalid cel gives false without a failure of its
// own; celMet reports the text it could not find.
bool klikOpCel(QAbstractItemView *grid, const QModelIndex &cel, bool dubbel)
{
    if (!bruikbaar(grid, QStringLiteral("tabel")) || !cel.isValid())
        return false;
    // Scrolling must come before visualRect, whose answer depends on the scroll position and is in
    // viewport coordinates. The mouse events go to the viewport for the same reason.
    grid->scrollTo(cel);
    const QRect plek = grid->visualRect(cel);
    if (!grid->viewport()->rect().contains(plek.center())) {
        ADD_FAILURE() << "cel " << cel.row() << ',' << cel.column() << " is niet te zien";
        return false;
    }
    QApplication::setActiveWindow(grid->window());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, plek.center());
    if (dubbel)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, plek.center());
    return true;
}

// Clicks the cell, opens its editor with F2 and replaces the whole content. The editor is
// recognised by the focus: if that is still on the grid, the cell did not open.
void typInCel(QAbstractItemView *grid, int rij, int kolom, const QString &tekst)
{
    if (!klikOpCel(grid, grid->model()->index(rij, kolom)))
        return;
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    if (!editor || editor == grid) {
        ADD_FAILURE() << "cel " << rij << ',' << kolom << " opent niet";
        return;
    }
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, tekst);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits and closes in a queued call
}

// The title must match exactly. When it does not, the failure lists the titles that are there,
// separated by "|", and the result is -1.
int kolomVan(const QAbstractItemView *grid, const QString &titel)
{
    const QAbstractItemModel *model = grid->model();
    for (int k = 0; k < model->columnCount(); ++k)
        if (model->headerData(k, Qt::Horizontal).toString() == titel)
            return k;
    QStringList titels;
    for (int k = 0; k < model->columnCount(); ++k)
        titels << model->headerData(k, Qt::Horizontal).toString();
    ADD_FAILURE() << "geen kolom " << naam(titel) << " onder " << naam(titels.join(QLatin1Char('|')));
    return -1;
}

namespace {

// The first cell under `ouder` that reads `tekst`.
QModelIndex celOnder(const QAbstractItemModel *model, const QModelIndex &ouder, const QString &tekst)
{
    // Goes depth first: a row's own cells come before the rows below it, and those before the next
    // row. The text must match exactly, and only the branch under column 0 is followed.
    for (int rij = 0; rij < model->rowCount(ouder); ++rij) {
        for (int k = 0; k < model->columnCount(ouder); ++k)
            if (const QModelIndex cel = model->index(rij, k, ouder); cel.data().toString() == tekst)
                return cel;
        const QModelIndex tak = model->index(rij, 0, ouder);
        if (model->hasChildren(tak))
            if (const QModelIndex dieper = celOnder(model, tak, tekst); dieper.isValid())
                return dieper;
    }
    return {};
}

} // namespace

// The result is invalid when nothing matches; check it before use, or pass it to klikOpCel, which
// refuses it.
QModelIndex celMet(const QAbstractItemView *grid, const QString &tekst)
{
    const QModelIndex cel = celOnder(grid->model(), {}, tekst);
    if (!cel.isValid())
        ADD_FAILURE() << "geen rij met " << naam(tekst);
    return cel;
}

// Returns the titles that look like raw column names, so an empty list is the good result. Hidden
// columns are left out only for a QTableView.
QStringList kolomnaamTitels(const QAbstractItemView *grid)
{
    static const QRegularExpression aanElkaar(QStringLiteral("[a-z][A-Z]"));
    QStringList titels;
    const auto *tabel = qobject_cast<const QTableView *>(grid);
    for (int kolom = 0; kolom < grid->model()->columnCount(); ++kolom) {
        if (tabel && tabel->isColumnHidden(kolom))
            continue;
        const QString titel = grid->model()->headerData(kolom, Qt::Horizontal).toString();
        // "NUMMER" is reported, while "EAN" is too short and "EAN CODE" has a space. "EAN_CODE" is
        // caught by its underscore and "eanCode" by a small letter directly before a capital.
        const bool kapitalen = titel == titel.toUpper() && titel.size() > 3 && !titel.contains(u' ');
        if (kapitalen || titel.contains(u'_') || titel.contains(aanElkaar))
            titels << titel;
    }
    return titels;
}

namespace {

// Chooses the path's items from `balk`, a window's menu bar, with the mouse.
void kiesUitMenubalk(QWidget *balk, const QStringList &pad)
{
    // Each step finds an item among acties, clicks it and goes on in the menu it opened, so balk
    // is the menu bar in the first step and a QMenu after that.
    QList<QAction *> acties = balk->actions();
    for (int stap = 0; stap < pad.size(); ++stap) {
        QAction *gekozen = nullptr;
        for (QAction *a : acties)
            if (a->isVisible() && gelezen(a->text()) == pad[stap])
                gekozen = a;
        if (!gekozen) {
            // The message gives the path up to this step: for {"Bestand", "Afdrukken"} it reads
            // "Bestand > Afdrukken" when the second item is missing.
            ADD_FAILURE() << "geen menu-item " << naam(pad.mid(0, stap + 1).join(QStringLiteral(" > ")));
            return;
        }
        if (!gekozen->isEnabled()) {
            ADD_FAILURE() << naam(pad.mid(0, stap + 1).join(QStringLiteral(" > "))) << " is uitgeschakeld";
            return;
        }
        QRect plek;
        if (auto *menubalk = qobject_cast<QMenuBar *>(balk))
            plek = menubalk->actionGeometry(gekozen);
        else
            plek = static_cast<QMenu *>(balk)->actionGeometry(gekozen);
        if (!bruikbaar(balk, pad[stap]) || !balk->rect().contains(plek.center())) {
            ADD_FAILURE() << naam(pad[stap]) << " is niet te zien";
            return;
        }
        // The pointer rests on the item, as a hand does: a sub-menu opens after a moment.
        QTest::mouseMove(balk, plek.center());
        QTest::mouseClick(balk, Qt::LeftButton, {}, plek.center());
        if (stap + 1 < pad.size()) {
            QMenu *open = gekozen->menu();
            // The wait of at most a second runs the event loop, which a sub-menu with an opening
            // delay needs in order to appear.
            if (!open || !QTest::qWaitFor([open] { return open->isVisible(); }, 1000)) {
                ADD_FAILURE() << "menu " << naam(pad[stap]) << " opent niet";
                // Menus that are still open are closed, or they would take the keys and clicks of
                // the next steps.
                while (QWidget *blijft = QApplication::activePopupWidget())
                    blijft->close();
                return;
            }
            balk = open;
            acties = open->actions();
        }
    }
}

} // namespace

void menu(QMainWindow &hoofd, const QStringList &pad)
{
    QApplication::setActiveWindow(&hoofd);
    kiesUitMenubalk(hoofd.menuBar(), pad);
}

void menu(QWidget &venster, const QStringList &pad)
{
    QApplication::setActiveWindow(&venster);
    auto *balk = venster.findChild<QMenuBar *>();
    if (!balk) {
        ADD_FAILURE() << "geen menubalk in \"" << venster.windowTitle().toStdString() << '"';
        return;
    }
    kiesUitMenubalk(balk, pad);
}

// Call this before the action that opens the dialog: a modal dialog holds up its caller, so the
// timer does the work from inside the dialog's own loop. The flag it returns turns true when the
// dialog is seen; check it afterwards, as no failure is added for a dialog that does not come.
std::shared_ptr<bool> bijVenster(const QString &titel, std::function<void(QDialog &)> stap)
{
    auto gezien = std::make_shared<bool>(false);
    auto *wacht = new QTimer;
    wacht->setInterval(20);
    QObject::connect(wacht, &QTimer::timeout, [wacht, gezien, titel, stap] {
        auto *venster = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Another modal dialog is left alone and the timer looks again 20 ms later. Only the start
        // of the title has to match.
        if (!venster || !venster->windowTitle().startsWith(titel))
            return;
        // Stopped before the step runs: the step may run an event loop itself, and the timer would
        // then start it a second time.
        wacht->stop();
        wacht->deleteLater();
        *gezien = true;
        pastOpScherm(*venster);
        stap(*venster);
        // A step that leaves the dialog open would leave the caller waiting in it, so it is
        // rejected here.
        if (venster->isVisible())
            venster->reject();
    });
    wacht->start();
    return gezien;
}

QWidget *ernaast(const QWidget *w)
{
    QWidget *naast = veldErnaast(w);
    if (!naast)
        ADD_FAILURE() << "niets naast " << w->objectName().toStdString();
    return naast;
}

// The timer has to run before the click, which may not return until the menu closes. Whether the
// item was found is judged only after that.
void kiesUitKnopmenu(QWidget &venster, const QString &knop, const QString &item)
{
    // The menu runs its own loop once open: the item is clicked from inside it.
    auto gekozen = std::make_shared<bool>(false);
    auto *wacht = new QTimer;
    wacht->setInterval(20);
    QObject::connect(wacht, &QTimer::timeout, [wacht, gekozen, item] {
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!open)
            return;
        wacht->stop();
        wacht->deleteLater();
        for (QAction *a : open->actions())
            if (a->isVisible() && a->isEnabled() && gelezen(a->text()) == item) {
                *gekozen = true;
                QTest::mouseClick(open, Qt::LeftButton, {}, open->actionGeometry(a).center());
                return;
            }
        // Without a matching item the menu is closed, so that klik can return and the check at the
        // end can report it.
        open->close();
    });
    wacht->start();
    // Becomes null once the timer is deleted. If no menu opened, the timer is still there and is
    // removed here, so it cannot click in a later menu.
    const QPointer<QTimer> nogBezig(wacht);
    klik(venster, knop);
    if (nogBezig)
        nogBezig->deleteLater();
    EXPECT_TRUE(*gekozen) << "geen " << naam(item) << " in het menu van " << naam(knop);
}

void schermafdruk(QWidget &venster, const char *naam)
{
    // Without this variable nothing is drawn or saved, so tests can call it freely.
    const QString map = qEnvironmentVariable("TULVERMARK_SCREENSHOTS");
    if (!map.isEmpty())
        venster.grab().save(QDir(map).filePath(QLatin1String(naam) + QStringLiteral(".png")));
}

void antwoord(ScriptedDialogs &dialogs, const QString &knop)
{
    // The button is found by the caption the program itself uses for each answer, so a test names
    // what the user reads. Only these four answers can be given.
    for (const platform::Answer a : {platform::Answer::Yes, platform::Answer::No, platform::Answer::Ok, platform::Answer::Cancel})
        if (platform::buttonText(a) == knop) {
            dialogs.answer(a);
            return;
        }
    ADD_FAILURE() << "geen knop " << naam(knop) << " in een vraag van het programma";
}

} // namespace testsupport
