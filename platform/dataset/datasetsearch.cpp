// Searching the visible rows: locate and lookup, on encoded bytes where the
// match is exact and on values otherwise.
#include "platform/dataset/dataset.h"

#include "platform/dataset/datasetvalues.h"
#include "platform/dataset/rowstore.h"

namespace platform {

// Returns the position in the view of the first match, or -1. Rows hidden by the filter are not
// found, and with several matches the sort order decides. The cursor does not move. A number of
// values that differs from the number of fields is an error, not a miss.
int Dataset::findRow(const QString &keyFields, const QVariantList &keyValues, LocateOptions options) const
{
    checkActive();
    const QList<Field *> keys = resolveFields(keyFields);
    if (keys.isEmpty() || keys.size() != keyValues.size())
        fail(QStringLiteral("Aantal zoekwaarden (%1) past niet bij de velden '%2'")
                 .arg(keyValues.size())
                 .arg(keyFields));
    const bool caseInsensitive = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);

    // Exact matches on data fields compare encoded bytes; the rest compares values.
    struct Key {
        const Field *field;
        bool bytes;
        QByteArray encoded; // bitmap byte + payload of a one-column row
        QVariant value;
    };
    std::vector<Key> plan;
    // Values are converted and encoded once here, so the loop over the rows only has to compare.
    for (int k = 0; k < keys.size(); ++k) {
        const Field *f = keys[k];
        const std::optional<QVariant> converted = values::convert(keyValues[k], f->dataType());
        Key key{f, false, {}, keyValues[k]};
        const bool isText = f->dataType() == QMetaType::QString;
        // Case and partial matching concern text only. With PartialKey, "AB" finds the text "ABC",
        // but the number 12 must still equal 12, so it can be compared as bytes.
        if (f->kind() == Field::Kind::Data && (!isText || (!caseInsensitive && !partial))) {
            if (!converted)
                return -1; // a value the field can never hold
            // Built with the kind, fixed-length flag and scale of the field, so that the search
            // value is encoded the way the stored cell is.
            rowcodec::Layout one;
            one.set({m_store->layout.kinds[std::size_t(f->m_column)]}, {f->isFixedChar()}, {f->scale()});
            rowcodec::RowWriter writer(one);
            writer.begin();
            writer.add(*converted);
            key.bytes = true;
            key.encoded = writer.toByteArray();
        } else if (converted) {
            // A value that does not convert stays as it was given and is left to the comparison of
            // values.
            key.value = *converted;
        }
        plan.push_back(key);
    }
    const auto isNull = [](const QVariant &v) { return !v.isValid() || v.isNull(); };
    for (std::size_t position = 0; position < m_view.size(); ++position) {
        const int id = m_view[position];
        bool all = true;
        for (const Key &key : plan) {
            if (key.bytes) {
                const int column = key.field->m_column;
                const char *cell = m_store->cell(id, column);
                // The lowest bit of the first byte marks null in a one-column row, and the payload
                // starts at byte 1. A null search value matches only empty cells, which the store
                // reports as a null pointer.
                const bool targetNull = key.encoded[0] & 1;
                all = targetNull ? cell == nullptr
                                 : rowcodec::cellsEqual(m_store->layout.kinds[std::size_t(column)], cell,
                                                        key.encoded.constData() + 1);
            } else {
                const QVariant v = cellValue(id, key.field->index());
                // Null matches null and nothing else, the same rule as for the byte comparison.
                if (isNull(key.value) || isNull(v)) {
                    all = isNull(key.value) && isNull(v);
                } else if (partial && values::isTextType(v.userType())) {
                    all = v.toString().startsWith(key.value.toString(),
                                                  caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
                } else {
                    // Without a result the two values cannot be compared, which counts as no
                    // match.
                    const std::optional<int> c = values::compare(v, key.value, caseInsensitive);
                    all = c && *c == 0;
                }
            }
            if (!all)
                break;
        }
        if (all)
            return int(position);
    }
    return -1;
}

// A miss leaves the cursor where it is and fires no scroll events. A hit does fire them, even when
// the record found is already the current one.
bool Dataset::locate(const QString &keyFields, const QVariantList &keyValues, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const int position = findRow(keyFields, keyValues, options);
    if (position < 0)
        return false;
    moveToPosition(position);
    return true;
}

bool Dataset::locate(const QString &keyField, const QVariant &keyValue, LocateOptions options)
{
    return locate(keyField, QVariantList{keyValue}, options);
}

// Reads from another row without moving or firing scroll events, so calculate() can use it on a
// source dataset. The match is exact and case-sensitive. No match gives an invalid value.
QVariant Dataset::lookup(const QString &keyFields, const QVariantList &keyValues, const QString &resultFields) const
{
    const int position = findRow(keyFields, keyValues, {});
    if (position < 0)
        return QVariant();
    const QList<Field *> results = resolveFields(resultFields);
    const int id = m_view[std::size_t(position)];
    // One result field gives the bare value, several give a list in the order of `resultFields`.
    // Callers must know which to expect.
    if (results.size() == 1)
        return cellValue(id, results.front()->index());
    QVariantList list;
    for (const Field *f : results)
        list.append(cellValue(id, f->index()));
    return list;
}

QVariant Dataset::lookup(const QString &keyField, const QVariant &keyValue, const QString &resultFields) const
{
    return lookup(keyField, QVariantList{keyValue}, resultFields);
}

} // namespace platform
