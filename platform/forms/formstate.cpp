// Form control states in the per-user values.
#include "platform/forms/formstate.h"

#include "platform/system/registrystate.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace platform {

namespace {

const QString checkedName = QStringLiteral("checked");

bool isOwnerWindow(const QObject *o)
{
    const auto *w = qobject_cast<const QWidget *>(o);
    if (!w)
        return false;
    // Lets a widget embedded in a window own the state of its controls. When the property is not
    // set, toBool gives false.
    if (w->property("stateOwner").toBool())
        return true;
    // A menu is a popup window of its own, but its items belong to the form.
    return w->isWindow() && w->windowType() != Qt::Popup;
}

// Climbs from the control to the form and gives up at any other window in between, so the controls
// of a dialog parented to the form are not taken for the form's own. Popup menus are passed
// through.
bool belongsTo(const QObject *control, const QWidget *form)
{
    for (const QObject *p = control->parent(); p; p = p->parent()) {
        if (p == form)
            return true;
        const auto *w = qobject_cast<const QWidget *>(p);
        if (w && w->isWindow() && w->windowType() != Qt::Popup)
            return false;
    }
    return false;
}

bool skipped(const QObject *o)
{
    // Without an object name there is nothing to build a key from, and "qt_" names belong to Qt's
    // internal children. Setting the property formState to false leaves a control out; when unset
    // it is an invalid QVariant, which does not equal false.
    return o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_"))
        || o->property("formState") == QVariant(false);
}

void saveChecked(const QObject *control, bool checked)
{
    Reg_WriteBool(RegKeyVanComponent(control), checkedName, checked, true);
}

// Calls `apply` with the key when it exists.
template <typename Apply>
bool whenSaved(const QObject *control, Apply apply)
{
    const QString key = RegKeyVanComponent(control);
    // The result tells the caller whether something was stored, so that it can apply a default.
    // Only the key is checked, not the value inside it.
    if (!Reg_KeyExists(key))
        return false;
    apply(key);
    return true;
}

} // namespace

// The search starts at the parent, so a window is never its own owner. A null control, or one
// without an owning ancestor, gives null.
QObject *stateOwner(const QObject *control)
{
    for (QObject *p = control ? control->parent() : nullptr; p; p = p->parent())
        if (isOwnerWindow(p))
            return p;
    return nullptr;
}

// The key is built from the two object names alone. Renaming the owner or the control therefore
// means that earlier state is not found, and equal pairs of names share one key.
QString RegKeyVanComponent(const QObject *component)
{
    const QObject *owner = stateOwner(component);
    return RegKeyVoor(owner ? owner->objectName() : QString(), component->objectName());
}

void RegSave_CheckBox(const QCheckBox *control)
{
    saveChecked(control, control->isChecked());
}

void RegLoad_CheckBox(QCheckBox *control)
{
    // Without a stored key the control keeps the state the form gave it.
    whenSaved(control, [&](const QString &key) { control->setChecked(Reg_ReadBool(key, checkedName)); });
}

void RegSave_RadioButton(const QRadioButton *control)
{
    saveChecked(control, control->isChecked());
}

void RegLoad_RadioButton(QRadioButton *control)
{
    whenSaved(control, [&](const QString &key) { control->setChecked(Reg_ReadBool(key, checkedName)); });
}

void RegSave_MenuItem(const QAction *control)
{
    saveChecked(control, control->isChecked());
}

void RegLoad_MenuItem(QAction *control, bool defaultChecked)
{
    // Unlike the other checked controls, a menu item gets an explicit default when nothing was
    // stored.
    if (!whenSaved(control, [&](const QString &key) { control->setChecked(Reg_ReadBool(key, checkedName)); }))
        control->setChecked(defaultChecked);
}

void RegSave_Action(const QAction *control)
{
    saveChecked(control, control->isChecked());
}

void RegLoad_Action(QAction *control)
{
    whenSaved(control, [&](const QString &key) { control->setChecked(Reg_ReadBool(key, checkedName)); });
}

void RegSave_PageControl(const QTabWidget *control)
{
    // The position is stored, not the page, so inserting or moving tabs makes an old value point
    // at another page.
    Reg_WriteInteger(RegKeyVanComponent(control), QStringLiteral("ActivePageIndex"), control->currentIndex(), true);
}

void RegLoad_PageControl(QTabWidget *control)
{
    whenSaved(control, [&](const QString &key) {
        control->setCurrentIndex(Reg_ReadInteger(key, QStringLiteral("ActivePageIndex")));
    });
}

// saveFormState does not handle line edits; a form that wants their text kept has to call this
// pair itself.
void RegSave_Edit(const QLineEdit *control)
{
    Reg_WriteString(RegKeyVanComponent(control), QStringLiteral("text"), control->text(), true);
}

void RegLoad_Edit(QLineEdit *control)
{
    whenSaved(control, [&](const QString &key) { control->setText(Reg_ReadString(key, QStringLiteral("Text"))); });
}

void RegSave_RadioGroup(const QButtonGroup *control)
{
    // This is the position in buttons(), not the button's id: the third button gives 2, and no
    // choice gives -1.
    const int index = control->checkedButton() ? int(control->buttons().indexOf(control->checkedButton())) : -1;
    Reg_WriteInteger(RegKeyVanComponent(control), QStringLiteral("itemindex"), index, true);
}

void RegLoad_RadioGroup(QButtonGroup *control)
{
    whenSaved(control, [&](const QString &key) {
        const int index = Reg_ReadInteger(key, QStringLiteral("itemindex"));
        const auto buttons = control->buttons();
        // An index outside the group clears the choice, just like -1: a stored 3 no longer fits a
        // group of three buttons.
        if (index >= 0 && index < buttons.size()) {
            buttons.at(index)->setChecked(true);
        } else if (QAbstractButton *checked = control->checkedButton()) {
            // No item chosen: clear the group.
            const bool exclusive = control->exclusive();
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted for a moment and then put back as it was.
            control->setExclusive(false);
            checked->setChecked(false);
            control->setExclusive(exclusive);
        }
    });
}

void RegSave_ComboBox(const QComboBox *control)
{
    Reg_WriteInteger(RegKeyVanComponent(control), QStringLiteral("itemIndex"), control->currentIndex(), true);
}

void RegLoad_ComboBox(QComboBox *control, int defaultIndex)
{
    // The default applies only when no key exists; a stored -1 is restored as "nothing selected".
    if (!whenSaved(control, [&](const QString &key) {
            control->setCurrentIndex(Reg_ReadInteger(key, QStringLiteral("Itemindex")));
        }))
        control->setCurrentIndex(defaultIndex);
}

void RegSave_DBComboBox(const QComboBox *control)
{
    // Stores the text instead of the index, so the choice survives a list that is filled in
    // another order.
    Reg_WriteString(RegKeyVanComponent(control), QStringLiteral("Text"), control->currentText(), true);
}

void RegLoad_DBComboBox(QComboBox *control)
{
    whenSaved(control, [&](const QString &key) {
        const QString text = Reg_ReadString(key, QStringLiteral("Text"));
        const int index = control->findText(text);
        // Text that is no longer in the list gives -1 and clears a fixed combo, while an editable
        // one shows it as typed text.
        if (index >= 0 || !control->isEditable())
            control->setCurrentIndex(index);
        else
            control->setEditText(text);
    });
}

void saveFormState(QWidget *form)
{
    // findChildren goes through all levels, including nested windows, hence the belongsTo check.
    // Under an embedded stateOwner widget the controls are still visited, but their keys carry
    // that widget's name.
    for (QObject *o : form->findChildren<QObject *>()) {
        if (skipped(o) || !belongsTo(o, form))
            continue;
        if (auto *c = qobject_cast<QCheckBox *>(o))
            RegSave_CheckBox(c);
        else if (auto *r = qobject_cast<QRadioButton *>(o))
            RegSave_RadioButton(r);
        else if (auto *g = qobject_cast<QButtonGroup *>(o))
            RegSave_RadioGroup(g);
        else if (auto *cb = qobject_cast<QComboBox *>(o))
            RegSave_ComboBox(cb);
        else if (auto *t = qobject_cast<QTabWidget *>(o))
            RegSave_PageControl(t);
        else if (auto *a = qobject_cast<QAction *>(o); a && a->isCheckable())
            RegSave_Action(a);
    }
}

void restoreFormState(QWidget *form)
{
    // Call this after combos and tab widgets are filled, since an index cannot be selected before
    // its item exists. The setters emit their usual change signals, so slots connected by then run
    // during the restore.
    for (QObject *o : form->findChildren<QObject *>()) {
        if (skipped(o) || !belongsTo(o, form))
            continue;
        if (auto *c = qobject_cast<QCheckBox *>(o))
            RegLoad_CheckBox(c);
        else if (auto *r = qobject_cast<QRadioButton *>(o))
            RegLoad_RadioButton(r);
        else if (auto *g = qobject_cast<QButtonGroup *>(o))
            RegLoad_RadioGroup(g);
        else if (auto *cb = qobject_cast<QComboBox *>(o))
            RegLoad_ComboBox(cb, cb->currentIndex());
        else if (auto *t = qobject_cast<QTabWidget *>(o))
            RegLoad_PageControl(t);
        else if (auto *a = qobject_cast<QAction *>(o); a && a->isCheckable())
            RegLoad_Action(a);
    }
}

} // namespace platform
