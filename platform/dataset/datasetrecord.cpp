// The current record: the row values in the record buffer, values of other
// rows for grids, and the calculated and lookup fields computed on them.
#include "platform/dataset/dataset.h"

#include "platform/dataset/datasetvalues.h"
#include "platform/dataset/rowstore.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace platform {

// Gives -1 during an insert, because the new record has no row in the store yet, and also when the
// view has no current record.
int Dataset::currentRowId() const
{
    if (m_state == DatasetState::Insert || m_pos < 0 || m_pos >= int(m_view.size()))
        return -1;
    return m_view[std::size_t(m_pos)];
}

// Searches the view from the start, so the cost grows with the number of visible rows; calling it
// for each row of a large view is slow.
int Dataset::viewPositionOf(int rowId) const
{
    const auto it = std::find(m_view.begin(), m_view.end(), rowId);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

// Data fields are decoded from the store. Computed fields come from the kept calculations if
// possible, and otherwise the whole row is calculated. The record buffer is not consulted, so
// unsaved edits of the current record are missing here.
QVariant Dataset::cellValue(int rowId, int fieldIndex) const
{
    if (fieldIndex < m_dataFieldCount) {
        // A row whose calculations are not kept will be needed whole for them.
        const bool calculationFollows = hasComputedFields() && !m_kept.kept(*m_store, rowId);
        return m_decodedRow.cell(*m_store, rowId, m_fields[std::size_t(fieldIndex)]->m_column, calculationFollows);
    }
    if (const QVariant *kept = keptCalculatedValue(rowId, fieldIndex))
        return *kept;
    return rowValues(rowId)[fieldIndex];
}

QVector<QVariant> Dataset::rowValues(int rowId) const
{
    QVector<QVariant> values(fieldCount());
    m_decodedRow.takeRow(*m_store, rowId, values.data());
    for (int i = m_dataFieldCount; i < fieldCount(); ++i)
        values[i] = rowcodec::nullOf(m_fields[std::size_t(i)]->dataType());
    if (!hasComputedFields() || cachedCalculation(rowId, values))
        return values;
    auto *self = const_cast<Dataset *>(this);
    // calculate() works on m_buffer only, so the row's values are swapped in for the duration.
    // Both ways out swap them back; otherwise the current record would show another row's values.
    std::swap(self->m_buffer, values);
    const int row = m_bufferRow;
    m_bufferRow = rowId;
    try {
        self->calculate();
    } catch (...) {
        std::swap(self->m_buffer, values);
        m_bufferRow = row;
        throw;
    }
    std::swap(self->m_buffer, values);
    m_bufferRow = row;
    keepCalculation(rowId, values);
    return values;
}

bool Dataset::cachedCalculation(int rowId, QVector<QVariant> &values) const
{
    if (!calculationKept(rowId))
        return false;
    // Only computed fields are kept. With 10 data fields and 3 computed ones, the three kept
    // values go to indexes 10 to 12.
    std::copy_n(m_kept.values(rowId), fieldCount() - m_dataFieldCount, values.begin() + m_dataFieldCount);
    return true;
}

// One kept value needs no decoding of the row: a grid's colours read a few
// calculated fields for every cell.
const QVariant *Dataset::keptCalculatedValue(int rowId, int fieldIndex) const
{
    if (!calculationKept(rowId))
        return nullptr;
    // Points into m_kept, so the caller must copy the value before calculations are kept or
    // forgotten again.
    return m_kept.values(rowId) + (fieldIndex - m_dataFieldCount);
}

bool Dataset::calculationKept(int rowId) const
{
    // Comes before the question itself: a change in a dataset looked up from here may make the
    // kept values outdated.
    followLookupSources();
    return m_kept.kept(*m_store, rowId);
}

void Dataset::keepCalculation(int rowId, const QVector<QVariant> &values) const
{
    followLookupSources();
    m_kept.keep(*m_store, rowId, values.constData() + m_dataFieldCount, fieldCount() - m_dataFieldCount);
}

// For datasets that onCalcFields reads without a lookup field pointing to them; their changes
// would otherwise go unnoticed. The guarded pointer becomes null when the source is destroyed, and
// is then skipped.
void Dataset::addCalculationSource(const Dataset &source)
{
    m_calcExtraSources.emplace_back(&source);
}

// Takes the highest stamp of all open sources, from their rows as well as their views, and hands
// it to m_kept. If that reports a change, the current record is recalculated too, but only in
// Browse state. The m_inCalc test stops a calculation that reads fields from starting itself
// again.
void Dataset::followLookupSources() const
{
    quint64 stamp = 0;
    const auto volg = [&stamp](const Dataset *source) {
        if (source && source->m_store)
            stamp = std::max({stamp, source->m_store->lastStamp, source->m_viewStamp});
    };
    for (int i = m_dataFieldCount; i < fieldCount(); ++i)
        volg(m_fields[std::size_t(i)]->lookupDataset());
    for (const QPointer<const Dataset> &source : m_calcExtraSources)
        volg(source.data());
    // The current record shown from its buffer follows as well.
    if (m_kept.followSources(stamp) && !m_inCalc && m_state == DatasetState::Browse && currentRowId() >= 0)
        const_cast<Dataset *>(this)->calculate();
}

void Dataset::forgetCalculations() const
{
    m_kept.forget();
}

// Runs `action` with row `rowId` in the record buffer, without moving.
void Dataset::withRowAsCurrent(int rowId, const std::function<void()> &action) const
{
    QVector<QVariant> values = rowValues(rowId);
    auto *self = const_cast<Dataset *>(this);
    std::swap(self->m_buffer, values);
    const int row = m_bufferRow;
    m_bufferRow = rowId;
    // Restores in a destructor, so the current record also returns when `action` throws. `values`
    // is declared earlier and so outlives this object; meanwhile it holds the current record's
    // values.
    struct Restore {
        Dataset *self;
        QVector<QVariant> &values;
        int row;
        ~Restore()
        {
            std::swap(self->m_buffer, values);
            self->m_bufferRow = row;
        }
    } restore{self, values, row};
    action();
}

// m_pos must be set before the call. What was in the buffer is overwritten, unsaved edits
// included. Without a current record every field gets a null of its own type, and nothing is
// calculated.
void Dataset::loadCurrent()
{
    m_modified = false;
    m_buffer.resize(fieldCount());
    const int id = currentRowId();
    m_bufferRow = id;
    if (id >= 0) {
        rowcodec::decodeRow(m_store->layout, m_store->metaTypes, m_store->row(id), m_buffer.data());
    } else {
        for (int i = 0; i < m_dataFieldCount; ++i)
            m_buffer[i] = rowcodec::nullOf(m_fields[std::size_t(i)]->dataType());
    }
    for (int i = m_dataFieldCount; i < fieldCount(); ++i)
        m_buffer[i] = rowcodec::nullOf(m_fields[std::size_t(i)]->dataType());
    if (id >= 0 && hasComputedFields()) {
        calculate();
        keepCalculation(id, m_buffer);
    }
}

// Lookup fields first, then onCalcFields, on the record buffer.
void Dataset::calculate()
{
    // Returns to the earlier value on leaving, also after an exception.
    QScopedValueRollback<bool> inCalc(m_inCalc, true);
    for (int i = m_dataFieldCount; i < fieldCount(); ++i) {
        Field &f = *m_fields[std::size_t(i)];
        m_buffer[i] = rowcodec::nullOf(f.dataType());
        if (f.kind() != Field::Kind::Lookup)
            continue;
        Dataset *source = f.lookupDataset();
        // Without an open source the field keeps the null set just above.
        if (!source || !source->active())
            continue;
        // Key values come from the buffer, which is filled in field order. A key that is itself a
        // lookup field must therefore stand before this one.
        QVariantList keys;
        for (Field *k : resolveFields(f.keyFields()))
            keys.append(m_buffer[k->index()]);
        const std::optional<QVariant> v =
            values::convert(source->lookup(f.lookupKeyFields(), keys, f.lookupResultField()), f.dataType());
        if (v)
            m_buffer[i] = *v;
    }
    if (onCalcFields)
        onCalcFields(*this);
}

} // namespace platform
