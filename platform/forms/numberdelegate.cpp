// Dutch number entry in dataset grids (see numberdelegate.h).
#include "platform/forms/numberdelegate.h"

#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasetvalues.h"
#include "platform/dataset/decimal.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace platform {

NumberDelegate::NumberDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

const Field *NumberDelegate::numberField(const QModelIndex &index) const
{
    // The cast gives null for a proxy or any other model, so such a cell falls back to Qt's editor
    // unless a subclass overrides this lookup.
    const auto *model = qobject_cast<const DatasetModel *>(index.model());
    const Field *field = model ? model->fieldAt(index.column()) : nullptr;
    // Bool is turned away before the numeric test, so its cells keep Qt's own editor.
    if (!field || field->dataType() == QMetaType::Bool || !values::isNumericType(field->dataType()))
        return nullptr;
    return field;
}

QString NumberDelegate::entryText(const Field &field, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (values::isIntegralType(field.dataType()))
        return QString::number(value.toLongLong());
    // With a scale of 2, 1234.5 becomes "1234,50"; the floating-point columns below get only the
    // digits they need, "1234,5".
    if (field.isDecimal())
        return Decimal::fromDouble(value.toDouble(), field.scale()).toDutch();
    QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    // The pattern in createEditor has no place for a dot, so a grouped "1.234,5" would not pass
    // its validator.
    dutch.setNumberOptions(QLocale::OmitGroupSeparator);
    return dutch.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
}

QWidget *NumberDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const Field *field = numberField(index);
    if (!field)
        return QStyledItemDelegate::createEditor(parent, option, index);
    // The part after the comma depends on the column: scale 2 gives -?\d*(,\d{0,2})?, which takes
    // "-12,50" and an empty text but refuses "12,345" and "1.5".
    QString pattern = QStringLiteral("-?\\d*");
    if (field->isDecimal())
        pattern += QStringLiteral("(,\\d{0,%1})?").arg(field->scale());
    else if (!values::isIntegralType(field->dataType()))
        pattern += QStringLiteral("(,\\d*)?");
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

void NumberDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const Field *field = numberField(index);
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!field || !edit) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    edit->setText(entryText(*field, index.data(Qt::EditRole)));
}

void NumberDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!numberField(index) || !edit) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString text = edit->text().trimmed();
    if (text == QLatin1String("-"))
        return; // a sign alone is no number: the field keeps its value
    // The text goes on as typed, comma included; an emptied cell goes as an invalid QVariant, not
    // as an empty string.
    model->setData(index, text.isEmpty() ? QVariant() : QVariant(text), Qt::EditRole);
}

void NumberDelegate::install(QAbstractItemView *view)
{
    // Compares the exact class: a NumberDelegate has a meta-object of its own, so a second call
    // changes nothing. A view does not own its delegate, hence the view as parent.
    if (view->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        view->setItemDelegate(new NumberDelegate(view));
}

} // namespace platform
