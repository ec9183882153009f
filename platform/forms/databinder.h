#pragma once
// Connects a form's edit controls to the fields of a dataset: each bound
// control shows the current record's value and follows scrolling, cancel, post
// and reopening; when the user changes it, the dataset goes into edit mode and
// the field gets the new value (texts when the control is left or the record is
// posted, choices at once). Controls of read-only fields are read-only.
//
//  - QLineEdit, QPlainTextEdit: the field's text.
//  - QComboBox: editable, the text; otherwise the chosen item, where an item
//    "Tekst\tW" shows "Tekst" and stores "W".
//  - QCheckBox: checked/unchecked values; default J/N for texts, 1/0 for
//    numbers, true/false for booleans.
//  - QSpinBox, QDoubleSpinBox, QDateEdit (an empty date shows blank).
#include "platform/dataset/dataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableView;
class QWidget;

namespace platform {

class DatasetModel;

// True when the keyboard focus left `veld` for another window: a message box
// that opened over it, not the user leaving the field for the next control.
bool focusNaarAnderVenster(const QWidget *veld);

class DataBinder : public QObject {
    Q_OBJECT
public:
    explicit DataBinder(Dataset *dataset, QObject *parent = nullptr);
    // The controls show and edit the current record of the rows under
    // `model`: a window binds a form to a model its module hands out, and
    // never holds the dataset.
    explicit DataBinder(DatasetModel *model, QObject *parent = nullptr);
    ~DataBinder() override;

    void bind(QLineEdit *edit, const QString &fieldName);
    void bind(QPlainTextEdit *edit, const QString &fieldName);
    void bind(QComboBox *combo, const QString &fieldName);
    void bind(QCheckBox *box, const QString &fieldName, const QVariant &checkedValue = {},
              const QVariant &uncheckedValue = {});
    void bind(QSpinBox *spin, const QString &fieldName);
    void bind(QDoubleSpinBox *spin, const QString &fieldName);
    void bind(QDateEdit *edit, const QString &fieldName);
    void unbind(QWidget *widget);
    // Whether the bound rows have a field of that name.
    bool hasField(const QString &fieldName) const;

    // Shows the current record in every bound control.
    void refresh();
    // Writes what text controls hold and the record does not yet (throws the
    // field's refusal).
    void updateRecord();

    // Puts `model` in `view` with whole-row selection that follows the dataset
    // and Dutch number entry in its cells (NumberDelegate).
    static void attachTable(QTableView *view, DatasetModel *model);

signals:
    // A value the user entered was refused (the dataset's message).
    void errorOccurred(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Binding;
    Binding &add(QWidget *widget, int type, const QString &fieldName);
    Field *fieldOf(const Binding &binding) const;
    void show(Binding &binding);
    void showField(Field *field);
    void startEditing(Binding &binding);
    void write(Binding &binding, const QVariant &value, bool rethrow = false);
    void flush(Binding &binding, bool rethrow = false);
    QVariant checkValue(const Binding &binding, const Field &field, bool checked) const;

    QPointer<Dataset> m_dataset;
    std::vector<std::unique_ptr<Binding>> m_bindings;
    bool m_showing = false;
    Binding *m_busy = nullptr; // the binding whose change the dataset is handling
};

} // namespace platform
