#pragma once
// The stored row a cursor last read cell by cell. Finding a cell in the
// encoded row means stepping over the cells before it, so the row is stepped
// over once for all its cells; and where the row's calculated fields will
// need it whole, its cells are decoded once and handed over. The row is known
// by its stamp, which changes with its values and is never repeated (see
// RowStore::stamps), so a changed, refreshed or other row starts afresh.
#include <QVariant>
#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace platform {

class RowStore;

class DecodedRow {
public:
    // The value of cell `column` of row `rowId` (a typed null for a null
    // cell); with `keep`, also kept for takeRow.
    QVariant cell(const RowStore &store, int rowId, int column, bool keep);
    // Every cell of row `rowId` into out[0..columnCount): the kept values
    // moved there, the others decoded. Nothing of the row is kept after it.
    void takeRow(const RowStore &store, int rowId, QVariant *out);
    void forget();

private:
    void follow(const RowStore &store, int rowId);
    QVariant decode(const RowStore &store, int rowId, std::size_t column) const;

    quint64 m_stamp = 0;                  // stamp of the row the cells belong to (0: none)
    std::vector<std::uint32_t> m_offsets; // per column: its cell's offset in the row (rowcodec::cellOffsets)
    std::vector<QVariant> m_values;       // per column: its value, where kept
    std::vector<bool> m_kept;
};

} // namespace platform
