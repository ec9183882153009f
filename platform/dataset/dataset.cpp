// The in-memory dataset: its lifetime, its parameters and its fields (see
// dataset.h). The other dataset*.cpp files hold the rest of the class, one
// subject each, on top of the parts with a responsibility of their own:
// fetchrows (reading the rows), fieldlist, keptcalculations, sortorder,
// tableinfo and updatewriter (writing the changes back).
#include "platform/dataset/dataset.h"

#include "platform/database/verbindingsherstel.h"

#include "platform/dataset/datasetinternal.h"
#include "platform/dataset/datasetvalues.h"
#include "platform/dataset/rowstore.h"
#include "platform/database/verbindingbezet.h"
#include "platform/database/verbindingsherstel.h"

#include <cmath>

namespace platform {

// Turns a list such as "A; B;;C" into A, B and C. Order and duplicates are kept; an empty string
// gives an empty list.
QStringList splitFieldList(const QString &names)
{
    QStringList result;
    for (const QString &item : names.split(u';', Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only truly empty parts. An item of blanks alone, as in "A; ;B",
        // becomes empty after trimming and is dropped here.
        const QString name = item.trimmed();
        if (!name.isEmpty())
            result.append(name);
    }
    return result;
}

Dataset::Dataset(QObject *parent)
    : QObject(parent)
{
}

Dataset::Dataset(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

Dataset::~Dataset()
{
    detach();
}

// An unnamed dataset gives the bare text; one named "X" gives "X: " followed by the text.
QString Dataset::message(const QString &text) const
{
    return objectName().isEmpty() ? text : objectName() + QStringLiteral(": ") + text;
}

void Dataset::fail(const QString &text) const
{
    throw DatasetError(message(text));
}

void Dataset::checkActive() const
{
    if (!active())
        fail(QStringLiteral("Dataset niet geopend"));
}

void Dataset::checkWritable() const
{
    if (m_readOnly)
        fail(QStringLiteral("Dataset is alleen-lezen"));
}

// An edit or insert in progress is posted, not discarded. An exception from post() passes through
// to the caller, which then must not carry on with its own step.
void Dataset::checkBrowseMode()
{
    if (editing())
        post();
}

// The second argument false hands the connection back without opening it; connection() is the
// variant that opens it and throws when that fails.
QSqlDatabase Dataset::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlDatabase Dataset::connection() const
{
    // A connection lost earlier is made again first; while its database stays
    // out of reach the grower reads that, not that nothing is open.
    if (QSqlDatabase verbroken = QSqlDatabase::database(m_connectionName, false); verbroken.isValid())
        heropenVerbroken(verbroken);
    // Passing true opens a connection that is registered but still closed, so the test below fails
    // only for an unknown name or a failed open.
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, true);
    if (!db.isValid() || !db.isOpen())
        fail(QStringLiteral("Geen open databaseverbinding '%1'").arg(m_connectionName));
    wachtTotVerbindingVrij(db);
    return db;
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    // Keys are stored in upper case without the colon: ":nummer" and "Nummer" both end up as
    // "NUMMER", and a later value replaces the earlier one.
    QString key = name.toUpper();
    if (key.startsWith(u':'))
        key.remove(0, 1);
    m_params.insert(key, value);
}

QVariant Dataset::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

Field &Dataset::newField(const QString &name, Field::Kind kind, int dataType, int size)
{
    // bindFields settles the field order and the size of m_buffer on opening, so a field added to
    // an open dataset would have no slot for its value.
    if (active())
        fail(QStringLiteral("Veld '%1' kan alleen bij een gesloten dataset worden toegevoegd").arg(name));
    if (findField(name))
        fail(QStringLiteral("Veld '%1' bestaat al").arg(name));
    return m_fields.add(std::unique_ptr<Field>(new Field(this, name, kind, dataType, size)));
}

Field &Dataset::addCalculatedField(const QString &name, int dataType, int size)
{
    return newField(name, Field::Kind::Calculated, dataType, size);
}

Field &Dataset::addLookupField(const QString &name, int dataType, int size, const QString &keyFields,
                               Dataset *lookupDataset, const QString &lookupKeyFields,
                               const QString &lookupResultField)
{
    Field &f = newField(name, Field::Kind::Lookup, dataType, size);
    // The names are only stored, not resolved, so the lookup dataset need not be open or have its
    // fields yet.
    f.m_keyFields = keyFields;
    f.m_lookupDataset = lookupDataset;
    f.m_lookupKeyFields = lookupKeyFields;
    f.m_lookupResultField = lookupResultField;
    f.m_readOnly = true;
    return f;
}

Field &Dataset::addDataField(const QString &name)
{
    // Type and size are placeholders: bindFields overwrites them with what the query's column
    // reports, and refuses to open when no column has this name.
    Field &f = newField(name, Field::Kind::Data, QMetaType::UnknownType, 0);
    f.m_declared = true;
    return f;
}

int Dataset::resolveFieldIndex(const QString &name) const
{
    return m_fields.indexOf(name);
}

Field *Dataset::findField(const QString &name) const
{
    return m_fields.find(name);
}

Field &Dataset::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f)
        fail(QStringLiteral("Veld '%1' niet gevonden").arg(name));
    return *f;
}

Field &Dataset::field(int index) const
{
    // The range is tested on the signed value, because a negative index converted to size_t would
    // become a huge one.
    if (index < 0 || index >= fieldCount())
        fail(QStringLiteral("Veldnummer %1 bestaat niet").arg(index));
    return *m_fields[std::size_t(index)];
}

QList<Field *> Dataset::fields() const
{
    QList<Field *> list;
    for (const auto &f : m_fields)
        list.append(f.get());
    return list;
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names.append(f->fieldName());
    return names;
}

// Fields come back in the order written; one unknown name throws, so a caller never gets a partial
// list.
QList<Field *> Dataset::resolveFields(const QString &names) const
{
    QList<Field *> list;
    for (const QString &name : splitFieldList(names))
        list.append(&fieldByName(name));
    return list;
}

QList<FieldDef> Dataset::fieldDefs() const
{
    QList<FieldDef> defs;
    if (m_store)
        defs = QList<FieldDef>(m_store->columns.begin(), m_store->columns.end());
    return defs;
}

// Matches the store's columns to the fields: existing data fields (declared or
// from an earlier open) keep their settings and events.
void Dataset::bindFields()
{
    // Works in two passes: first match and check everything, then take the list apart, so a failed
    // check leaves m_fields untouched. With columns A, B and existing fields B (data) and T
    // (calculated), match becomes [-1, 0] and the new list is A (new), B (kept), T.
    const std::vector<FieldDef> &columns = m_store->columns;
    // Marks fields already claimed, so that two columns with the same name each get a field of
    // their own.
    std::vector<bool> used(m_fields.size(), false);
    std::vector<int> match(columns.size(), -1);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (!used[i] && m_fields[i]->kind() == Field::Kind::Data
                && m_fields[i]->fieldName().compare(columns[c].name, Qt::CaseInsensitive) == 0) {
                used[i] = true;
                match[c] = int(i);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!used[i] && m_fields[i]->m_declared)
            fail(QStringLiteral("Veld '%1' niet gevonden").arg(m_fields[i]->fieldName()));
        // A calculated or lookup field may not share its name with a column, since lookup by name
        // could then not tell them apart.
        if (m_fields[i]->kind() != Field::Kind::Data && [&] {
                for (const FieldDef &c : columns)
                    if (c.name.compare(m_fields[i]->fieldName(), Qt::CaseInsensitive) == 0)
                        return true;
                return false;
            }())
            fail(QStringLiteral("Veld '%1' bestaat al").arg(m_fields[i]->fieldName()));
    }

    std::vector<std::unique_ptr<Field>> old = m_fields.take();
    std::vector<std::unique_ptr<Field>> fresh;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::unique_ptr<Field> f;
        if (match[c] >= 0)
            f = std::move(old[std::size_t(match[c])]);
        else
            f.reset(new Field(this, columns[c].name, Field::Kind::Data, columns[c].dataType, columns[c].size));
        // Refreshed for kept fields too, as the query may now deliver another type, size or
        // position for the same name.
        f->m_dataType = columns[c].dataType;
        f->m_size = columns[c].size;
        f->m_scale = columns[c].scale;
        f->m_fixedChar = columns[c].fixedChar;
        f->m_originTable = columns[c].originTable;
        f->m_column = int(c);
        fresh.push_back(std::move(f));
    }
    // Matched entries were moved out and are null here. Computed fields go behind the columns,
    // which hasComputedFields() relies on; data fields without a column are destroyed with `old`,
    // so pointers to them become invalid.
    for (auto &f : old) {
        if (f && f->kind() != Field::Kind::Data)
            fresh.push_back(std::move(f));
    }
    m_fields.replace(std::move(fresh));
    m_dataFieldCount = int(columns.size());
    m_buffer = QVector<QVariant>(fieldCount());
}

QVariant Dataset::fieldValue(const Field &field) const
{
    checkActive();
    return m_buffer[field.index()];
}

void Dataset::setFieldValue(Field &field, const QVariant &value)
{
    checkActive();
    if (field.kind() != Field::Kind::Data) {
        // Computed fields can be set only during a calculation, and data fields only outside one.
        // This branch skips validation, change events and the modified flag.
        if (!m_inCalc)
            fail(QStringLiteral("Veld '%1' kan niet gewijzigd worden").arg(field.fieldName()));
        const std::optional<QVariant> converted = values::convert(value, field.dataType());
        if (!converted)
            fail(QStringLiteral("'%1' is geen geldige waarde voor veld '%2'").arg(value.toString(), field.fieldName()));
        m_buffer[field.index()] = *converted;
        return;
    }
    if (m_inCalc)
        fail(QStringLiteral("Veld '%1' kan niet gewijzigd worden").arg(field.fieldName()));
    if (!editing())
        fail(QStringLiteral("Dataset niet in bewerk- of invoegmodus"));
    if (field.readOnly())
        fail(QStringLiteral("Veld '%1' kan niet gewijzigd worden").arg(field.fieldName()));
    std::optional<QVariant> converted = values::convert(value, field.dataType());
    if (!converted)
        fail(QStringLiteral("'%1' is geen geldige waarde voor veld '%2'").arg(value.toString(), field.fieldName()));
    if (field.isDecimal() && !converted->isNull()) {
        const double d = converted->toDouble();
        // Written as a negated "less than" so that NaN, for which every comparison is false, is
        // refused as well. With scale 2 the absolute value must stay below 9.2e16.
        if (!(std::fabs(d) < 9.2e18 / std::pow(10.0, field.scale())))
            fail(QStringLiteral("'%1' is geen geldige waarde voor veld '%2'").arg(value.toString(), field.fieldName()));
        *converted = Decimal::fromDouble(d, field.scale()).toDouble();
    }
    if (converted->userType() == QMetaType::QString && !converted->isNull()) {
        QString text = converted->toString();
        if (field.isFixedChar())
            text = values::withoutTrailingBlanks(text).toString();
        // Text that is too long is cut without an error: with size 3, "ABCDE" is stored as "ABC".
        // Size 0 means no limit.
        if (field.size() > 0 && text.size() > field.size())
            text.truncate(field.size());
        *converted = text;
    }

    // The new value is put in the buffer before onValidate runs, so the handler reads it through
    // the field. When it throws, the old value returns and m_modified is left as it was.
    const QVariant previous = m_buffer[field.index()];
    m_buffer[field.index()] = *converted;
    if (field.onValidate) {
        try {
            field.onValidate(field);
        } catch (...) {
            m_buffer[field.index()] = previous;
            throw;
        }
    }
    m_modified = true;
    if (field.onChange)
        field.onChange(field);
    // Runs after onChange, so the computed fields also reflect other fields that handler has set;
    // bound controls are told last.
    if (m_autoCalcFields && hasComputedFields())
        calculate();
    notify(&Dataset::fieldChanged, &field);
}

QVariant Dataset::fieldOldValue(const Field &field) const
{
    checkActive();
    // Computed fields have no stored original, so their current value is returned.
    if (field.kind() != Field::Kind::Data)
        return m_buffer[field.index()];
    // A new record has no row yet (m_bufferRow is -1), and so no old value: the answer is a null
    // of the field's type.
    if (m_bufferRow < 0 || !m_store->rows[std::size_t(m_bufferRow)])
        return rowcodec::nullOf(field.dataType());
    // Reads the original row in the store instead of m_buffer, so edits not yet posted do not
    // show.
    const char *cell = rowcodec::cellPointer(m_store->layout, m_store->originalRow(m_bufferRow), field.m_column);
    return cell ? rowcodec::decodeCell(m_store->layout.kinds[std::size_t(field.m_column)], cell)
                : rowcodec::nullOf(field.dataType());
}

} // namespace platform
