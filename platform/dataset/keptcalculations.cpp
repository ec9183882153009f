// Kept calculated values (see keptcalculations.h).
#include "platform/dataset/keptcalculations.h"

#include "platform/dataset/rowstore.h"

#include <algorithm>

namespace platform {

// A negative id turns into a huge unsigned number and fails the size check, so it counts as not
// kept.
bool KeptCalculations::kept(const RowStore &store, int rowId) const
{
    const std::size_t id = std::size_t(rowId);
    return id < m_stamps.size() && id < store.stamps.size() && m_stamps[id] == store.stamps[id];
}

// With 3 computed fields, row 4 starts at element 12. The pointer holds until the next keep() or
// forget().
const QVariant *KeptCalculations::values(int rowId) const
{
    return &m_values[std::size_t(rowId) * std::size_t(m_computed)];
}

void KeptCalculations::keep(const RowStore &store, int rowId, const QVariant *values, int computed)
{
    const std::size_t id = std::size_t(rowId);
    if (id >= store.stamps.size())
        return;
    // The number of fields sets the position of every row in m_values, so a new number makes all
    // kept values unusable.
    if (computed != m_computed) {
        forget();
        m_computed = computed;
    }
    // Grows to the size of the store at once, so keeping its other rows needs no further growth.
    if (m_stamps.size() < store.stamps.size()) {
        m_stamps.resize(store.stamps.size(), 0);
        m_values.resize(store.stamps.size() * std::size_t(computed));
    }
    m_stamps[id] = store.stamps[id];
    std::copy_n(values, computed, m_values.begin() + std::ptrdiff_t(id) * computed);
}

void KeptCalculations::forget()
{
    // Given back, not only emptied: the next rows may be far fewer.
    std::vector<quint64>().swap(m_stamps);
    std::vector<QVariant>().swap(m_values);
}

bool KeptCalculations::followSources(quint64 stamp)
{
    if (stamp == m_sources)
        return false;
    // Zero means that no stamp was seen yet.
    const bool first = m_sources == 0;
    forget();
    m_sources = stamp;
    return !first;
}

std::size_t KeptCalculations::memory() const
{
    return m_stamps.capacity() * sizeof(quint64) + m_values.capacity() * sizeof(QVariant);
}

} // namespace platform
