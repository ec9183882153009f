#pragma once
// Saving and restoring the chosen states of a form's controls (checked boxes,
// chosen items, the active tab) in the per-user values, so that a form opens
// the way the user left it. Each control's key is
// DEFAULT_ROOT + owner name + "\" + control name, the owner being the window
// the control sits on, or a frame marked with the property stateOwner = true.
// A load routine touches its control only when the key exists (two take a
// default instead, as named).
#include <QString>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QObject;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace platform {

// The owner whose objectName heads a control's key (nullptr when none).
QObject *stateOwner(const QObject *control);
QString RegKeyVanComponent(const QObject *component);

void RegSave_CheckBox(const QCheckBox *control);
void RegLoad_CheckBox(QCheckBox *control);
void RegSave_RadioButton(const QRadioButton *control);
void RegLoad_RadioButton(QRadioButton *control);
// A menu item: checked := `defaultChecked` when nothing was saved.
void RegSave_MenuItem(const QAction *control);
void RegLoad_MenuItem(QAction *control, bool defaultChecked);
void RegSave_Action(const QAction *control);
void RegLoad_Action(QAction *control);
void RegSave_PageControl(const QTabWidget *control);
void RegLoad_PageControl(QTabWidget *control);
void RegSave_Edit(const QLineEdit *control);
void RegLoad_Edit(QLineEdit *control);
// A radio group: the index of the checked button in the group's order.
void RegSave_RadioGroup(const QButtonGroup *control);
void RegLoad_RadioGroup(QButtonGroup *control);
// A combo box by item index: index := `defaultIndex` when nothing was saved.
void RegSave_ComboBox(const QComboBox *control);
void RegLoad_ComboBox(QComboBox *control, int defaultIndex);
// A data-aware combo box by its text.
void RegSave_DBComboBox(const QComboBox *control);
void RegLoad_DBComboBox(QComboBox *control);

// Every named check box, radio button, radio group (QButtonGroup), combo box
// (item index), tab widget and checkable action of the form, not those of
// other windows inside it. Edit boxes are left out (they hold data, at times
// secrets); a control with the property formState = false is skipped.
void saveFormState(QWidget *form);
// The same controls; a control without a saved state keeps its state.
void restoreFormState(QWidget *form);

} // namespace platform
