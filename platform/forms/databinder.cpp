// Binding of form controls to dataset fields (see databinder.h).
#include "platform/forms/databinder.h"

#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasetvalues.h"
#include "platform/dataset/kolomcodering.h"
#include "platform/forms/numberdelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>

namespace platform {

namespace {
enum Type { LineEdit, PlainText, Combo, CheckBox, SpinBox, DoubleSpinBox, DateEdit };
}

// Each binding lives in its own heap allocation, because the signal lambdas and m_busy hold its
// address. Growing m_bindings moves the pointers, not the bindings.
struct DataBinder::Binding {
    // Becomes null when the control is destroyed; show and flush then skip the binding, which
    // itself stays in the list.
    QPointer<QWidget> widget;
    int type = LineEdit;
    QString fieldName;
    // An invalid value here means that checkValue chooses one by the field's type.
    QVariant checkedValue;
    QVariant uncheckedValue;
    bool dirty = false; // the control holds text the field does not have yet
};

DataBinder::DataBinder(Dataset *dataset, QObject *parent)
    : QObject(parent)
    , m_dataset(dataset)
{
    connect(dataset, &Dataset::recordChanged, this, &DataBinder::refresh);
    // Only leaving edit mode redraws the controls. A refresh on entering it would clear the dirty
    // flags and replace text that has not been written yet.
    connect(dataset, &Dataset::stateChanged, this, [this] {
        if (!m_dataset->editing())
            refresh();
    });
    connect(dataset, &Dataset::fieldChanged, this, &DataBinder::showField);
    dataset->addUpdateRecordHandler(this, [this] { updateRecord(); });
}

DataBinder::DataBinder(DatasetModel *model, QObject *parent)
    : DataBinder(model->dataset(), parent)
{
}

// Defined here because destroying the unique_ptrs needs the complete Binding, which the header
// only declares.
DataBinder::~DataBinder() = default;

bool DataBinder::hasField(const QString &fieldName) const
{
    return m_dataset && m_dataset->findField(fieldName) != nullptr;
}

// Removing an earlier binding first keeps each control bound to one field at most. The returned
// reference stays valid until unbind erases the binding.
DataBinder::Binding &DataBinder::add(QWidget *widget, int type, const QString &fieldName)
{
    unbind(widget);
    auto binding = std::make_unique<Binding>();
    binding->widget = widget;
    binding->type = type;
    binding->fieldName = fieldName;
    m_bindings.push_back(std::move(binding));
    return *m_bindings.back();
}

void DataBinder::unbind(QWidget *widget)
{
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
        if ((*it)->widget == widget) {
            if (widget) {
                // The lambdas hold a reference to the binding, so the connections must be gone
                // before the erase below. Otherwise the next signal would use a destroyed object.
                disconnect(widget, nullptr, this, nullptr);
                for (QObject *child : widget->findChildren<QObject *>())
                    disconnect(child, nullptr, this, nullptr); // a combo's line edit
                widget->removeEventFilter(this);
            }
            m_bindings.erase(it);
            return;
        }
    }
}

void DataBinder::bind(QLineEdit *edit, const QString &fieldName)
{
    Binding &b = add(edit, LineEdit, fieldName);
    // textEdited comes only from the user's typing, not from setText, so show can fill the control
    // without starting an edit.
    connect(edit, &QLineEdit::textEdited, this, [this, &b] { startEditing(b); });
    connect(edit, &QLineEdit::editingFinished, this, [this, &b, edit] {
        // When another window took the focus the text stays dirty, and a later editingFinished or
        // the post writes it.
        if (!focusNaarAnderVenster(edit))
            flush(b);
    });
    show(b);
}

void DataBinder::bind(QPlainTextEdit *edit, const QString &fieldName)
{
    Binding &b = add(edit, PlainText, fieldName);
    // Unlike textEdited, textChanged also fires for setPlainText, so m_showing has to tell a
    // redraw from typing.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, &b] {
        if (!m_showing)
            startEditing(b);
    });
    // QPlainTextEdit has no editingFinished signal; eventFilter writes its text on FocusOut
    // instead.
    edit->installEventFilter(this);
    show(b);
}

void DataBinder::bind(QComboBox *combo, const QString &fieldName)
{
    // "Tekst\tW": show the text, keep the value as the item's data.
    for (int i = 0; i < combo->count(); ++i) {
        // "Man\tM" has its tab at 3, so the item shows "Man" and carries "M" as data. Binding the
        // same combo again finds no tab and leaves the data alone.
        const QString text = combo->itemText(i);
        const qsizetype tab = text.indexOf(u'\t');
        if (tab >= 0) {
            combo->setItemText(i, text.left(tab));
            combo->setItemData(i, text.mid(tab + 1), Qt::UserRole);
        }
    }
    Binding &b = add(combo, Combo, fieldName);
    if (combo->isEditable() && combo->lineEdit()) {
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, &b] { startEditing(b); });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, &b] { flush(b); });
    }
    // activated reports only the user's choice, not setCurrentIndex, so no m_showing check is
    // needed. An item without data writes its text.
    connect(combo, &QComboBox::activated, this, [this, &b, combo](int index) {
        const QVariant data = combo->itemData(index, Qt::UserRole);
        write(b, data.isValid() ? data : QVariant(combo->itemText(index)));
    });
    show(b);
}

void DataBinder::bind(QCheckBox *box, const QString &fieldName, const QVariant &checkedValue,
                      const QVariant &uncheckedValue)
{
    Binding &b = add(box, CheckBox, fieldName);
    // Both values must be set before show, which compares the field with the checked value.
    b.checkedValue = checkedValue;
    b.uncheckedValue = uncheckedValue;
    // clicked is not emitted by setChecked, so showing a record does not write back to it.
    connect(box, &QCheckBox::clicked, this, [this, &b](bool checked) {
        if (const Field *f = fieldOf(b))
            write(b, checkValue(b, *f, checked));
    });
    show(b);
}

void DataBinder::bind(QSpinBox *spin, const QString &fieldName)
{
    Binding &b = add(spin, SpinBox, fieldName);
    // setValue emits valueChanged as well. Without the m_showing check, scrolling to another
    // record would put that record into edit mode.
    connect(spin, &QSpinBox::valueChanged, this, [this, &b](int value) {
        if (!m_showing)
            write(b, value);
    });
    show(b);
}

void DataBinder::bind(QDoubleSpinBox *spin, const QString &fieldName)
{
    Binding &b = add(spin, DoubleSpinBox, fieldName);
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, &b](double value) {
        if (!m_showing)
            write(b, value);
    });
    show(b);
}

void DataBinder::bind(QDateEdit *edit, const QString &fieldName)
{
    // Qt shows the special text when the date equals the minimum date, and an empty text switches
    // that off, hence the single space. The minimum date thereby stands for "no date": show sets
    // it for an empty field, and the handler below writes it back as null.
    if (edit->specialValueText().isEmpty())
        edit->setSpecialValueText(QStringLiteral(" "));
    Binding &b = add(edit, DateEdit, fieldName);
    connect(edit, &QDateEdit::dateChanged, this, [this, &b, edit](const QDate &date) {
        if (!m_showing)
            write(b, date == edit->minimumDate() ? QVariant() : QVariant(date));
    });
    show(b);
}

void DataBinder::attachTable(QTableView *view, DatasetModel *model)
{
    view->setModel(model);
    NumberDelegate::install(view);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection model exists only after setModel, so this order matters.
    model->bindSelection(view->selectionModel());
}

// Null covers a destroyed dataset, a closed one and an unknown field name. show then presents an
// empty, read-only control and write does nothing.
Field *DataBinder::fieldOf(const Binding &binding) const
{
    if (!m_dataset || !m_dataset->active())
        return nullptr;
    return m_dataset->findField(binding.fieldName);
}

QVariant DataBinder::checkValue(const Binding &binding, const Field &field, bool checked) const
{
    // Each side falls back separately: with only a checked value "X" on a text field, checked
    // stores "X" and unchecked stores "N".
    const QVariant &chosen = checked ? binding.checkedValue : binding.uncheckedValue;
    if (chosen.isValid())
        return chosen;
    if (field.dataType() == QMetaType::Bool)
        return checked;
    if (values::isNumericType(field.dataType()))
        return checked ? 1 : 0;
    return checked ? QStringLiteral("J") : QStringLiteral("N");
}

void DataBinder::refresh()
{
    // Controls keep their old contents while the dataset has them disabled, so a refresh is needed
    // once they are enabled again.
    if (m_dataset && m_dataset->controlsDisabled())
        return;
    for (auto &b : m_bindings)
        show(*b);
}

void DataBinder::showField(Field *field)
{
    for (auto &b : m_bindings) {
        // A dirty control is left out, so a change to its field does not wipe text the user is
        // still typing. Field names match without regard to case.
        if (b->fieldName.compare(field->fieldName(), Qt::CaseInsensitive) == 0 && !b->dirty)
            show(*b);
    }
}

void DataBinder::show(Binding &b)
{
    // Calling edit() or setValue() can make the dataset signal back into this function. Skipping
    // the busy binding keeps that from overwriting the control the change came from.
    if (!b.widget || &b == m_busy)
        return;
    // The rollback restores the earlier value, so a nested show does not clear the flag for an
    // outer one.
    QScopedValueRollback<bool> showing(m_showing, true);
    Field *f = fieldOf(b);
    // m_dataset can be used without a check at the end, because a non-null field implies that the
    // dataset exists.
    const bool readOnly = !f || f->readOnly() || f->kind() != Field::Kind::Data || m_dataset->readOnly();
    b.dirty = false;
    switch (b.type) {
    case LineEdit: {
        auto *edit = static_cast<QLineEdit *>(b.widget.data());
        edit->setText(f ? f->displayText() : QString());
        edit->setReadOnly(readOnly);
        // The narrower of the form's own limit and what the column holds.
        if (f && f->dataType() == QMetaType::QString && f->size() > 0) {
            const Kolomcodering *codering = kolomcodering(f->originTable(), f->fieldName());
            // The minimum with the current limit can only narrow it: a form limit of 30 over a
            // column of 20 becomes 20 and stays 20 on later refreshes, while over a column of 50
            // it remains 30.
            edit->setMaxLength(std::min(edit->maxLength(), codering ? codering->langsteWaarde(f->size()) : f->size()));
        }
        break;
    }
    case PlainText: {
        auto *edit = static_cast<QPlainTextEdit *>(b.widget.data());
        const QString text = f ? f->asString() : QString();
        // Setting the same text again would lose the cursor position and the undo history.
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
        edit->setReadOnly(readOnly);
        break;
    }
    case Combo: {
        auto *combo = static_cast<QComboBox *>(b.widget.data());
        const QString text = f ? f->asString() : QString();
        int index = -1;
        // A null or absent field matches no item and leaves the index at -1. Otherwise an item is
        // compared by its data when it has any, else by its text: with "Man" carrying "M", the
        // field value "M" selects it.
        for (int i = 0; i < combo->count() && index < 0 && f && !f->isNull(); ++i) {
            const QVariant data = combo->itemData(i, Qt::UserRole);
            if (data.isValid() ? data.toString() == text : combo->itemText(i) == text)
                index = i;
        }
        combo->setCurrentIndex(index);
        // An editable combo can still show a value that is not in its list.
        if (combo->isEditable() && index < 0)
            combo->setEditText(text);
        combo->setEnabled(!readOnly);
        break;
    }
    case CheckBox: {
        auto *box = static_cast<QCheckBox *>(b.widget.data());
        bool checked = false;
        if (f && !f->isNull()) {
            // A comparison without a result counts as unchecked, as does a value that is neither
            // the checked nor the unchecked one.
            const std::optional<int> c = values::compare(f->value(), checkValue(b, *f, true), true);
            checked = c && *c == 0;
        }
        box->setChecked(checked);
        box->setEnabled(!readOnly);
        break;
    }
    case SpinBox: {
        auto *spin = static_cast<QSpinBox *>(b.widget.data());
        spin->setValue(f ? f->asInteger() : 0);
        spin->setReadOnly(readOnly);
        break;
    }
    case DoubleSpinBox: {
        auto *spin = static_cast<QDoubleSpinBox *>(b.widget.data());
        spin->setValue(f ? f->asFloat() : 0.0);
        spin->setReadOnly(readOnly);
        break;
    }
    case DateEdit: {
        auto *edit = static_cast<QDateEdit *>(b.widget.data());
        const QDate date = f ? f->asDate() : QDate();
        edit->setDate(date.isValid() ? date : edit->minimumDate());
        edit->setReadOnly(readOnly);
        break;
    }
    }
}

// The user started changing a text control: the record goes into edit mode,
// the text is written when the control is left or the record posted.
void DataBinder::startEditing(Binding &b)
{
    if (!m_dataset || !m_dataset->active())
        return;
    // Set before edit(), so that a fieldChanged raised by it does not redraw this control.
    b.dirty = true;
    QScopedValueRollback<Binding *> busy(m_busy, &b);
    try {
        m_dataset->edit();
    } catch (const std::exception &e) {
        b.dirty = false;
        const auto *datasetError = dynamic_cast<const DatasetError *>(&e);
        emit errorOccurred(datasetError ? datasetError->message() : QString::fromUtf8(e.what()));
        // show skips the busy binding, so it has to be released before the field's old text can be
        // put back.
        m_busy = nullptr;
        show(b);
    }
}

void DataBinder::write(Binding &b, const QVariant &value, bool rethrow)
{
    Field *f = fieldOf(b);
    if (!f)
        return;
    QScopedValueRollback<Binding *> busy(m_busy, &b);
    try {
        m_dataset->edit();
        f->setValue(value);
        // Cleared only after the field accepted the value. After a refusal typed text stays in the
        // control and stays dirty, so the next flush tries again.
        b.dirty = false;
    } catch (const std::exception &e) {
        // updateRecord asks for this, so that the exception reaches the post; errorOccurred is not
        // emitted then.
        if (rethrow)
            throw;
        const auto *datasetError = dynamic_cast<const DatasetError *>(&e);
        emit errorOccurred(datasetError ? datasetError->message() : QString::fromUtf8(e.what()));
        m_busy = nullptr;
        if (b.type != LineEdit && b.type != PlainText && b.type != Combo)
            show(b); // a refused choice goes back to the record's value
    }
}

bool focusNaarAnderVenster(const QWidget *veld)
{
    const QWidget *naar = QApplication::focusWidget();
    // Without any focus widget in the program the answer is false, so the text is written as when
    // leaving the field.
    return veld && naar && naar->window() != veld->window();
}

void DataBinder::flush(Binding &b, bool rethrow)
{
    // A field being written (its check telling something) is not written
    // again from within.
    if (!b.dirty || !b.widget || m_busy == &b)
        return;
    QString text;
    switch (b.type) {
    case LineEdit:
        text = static_cast<QLineEdit *>(b.widget.data())->text();
        break;
    case PlainText:
        text = static_cast<QPlainTextEdit *>(b.widget.data())->toPlainText();
        break;
    case Combo:
        text = static_cast<QComboBox *>(b.widget.data())->currentText();
        break;
    default:
        // The other controls write their value at once and never become dirty.
        return;
    }
    // startEditing already put the record in edit mode. Checking it here keeps a leftover text
    // from opening a new edit through write.
    if (m_dataset && m_dataset->editing())
        write(b, text, rethrow);
}

// Before a post: a refused text stops the post with the field's message.
void DataBinder::updateRecord()
{
    // The first refusal ends the loop, and the texts of later bindings stay dirty for the next
    // attempt.
    for (auto &b : m_bindings)
        flush(*b, true);
}

bool DataBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        for (auto &b : m_bindings) {
            // Only watched controls arrive here. The event is passed on afterwards, so the control
            // still handles its own loss of focus.
            if (b->widget == watched && !focusNaarAnderVenster(b->widget))
                flush(*b);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
