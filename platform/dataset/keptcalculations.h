#pragma once
// The calculated and lookup values of stored rows, kept per row: a grid asks
// for every cell of a row, and sizing its columns asks again for each
// column, so the calculation (often queries of the code lists) runs once per
// row. A row's values hold until its stamp changes (see RowStore::stamps);
// all of them go when the sources the calculations read change.
#include <QVariant>
#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace platform {

class RowStore;

class KeptCalculations {
public:
    // True when the values of `rowId` are kept and its row did not change since.
    bool kept(const RowStore &store, int rowId) const;
    // The kept values of `rowId`, one per computed field (only when kept()).
    const QVariant *values(int rowId) const;
    // Keeps `computed` values for `rowId` as the row is now.
    void keep(const RowStore &store, int rowId, const QVariant *values, int computed);
    void forget();
    // Forgets all when the sources' newest stamp is not the one the values
    // were kept under; true then, except for the very first stamp.
    bool followSources(quint64 stamp);
    std::size_t memory() const;

private:
    std::vector<quint64> m_stamps;  // per row id: the row stamp its values belong to
    std::vector<QVariant> m_values; // per row id: the computed fields' values
    int m_computed = 0;
    quint64 m_sources = 0;          // the sources' stamp the values were kept under
};

} // namespace platform
