#pragma once
// The order of a cursor's visible rows: sort keys over the row store's
// columns, descending ones and texts that ignore case among them. Nulls sort
// first; texts sort in Dutch order (accents next to their letter); sorting is
// stable.
#include "platform/dataset/rowcodec.h"

#include <vector>

namespace platform {

class RowStore;

struct SortKey {
    int column = 0;
    rowcodec::CellKind kind = rowcodec::CellKind::Int32;
    bool descending = false;
    bool caseInsensitive = false;
};

class SortOrder {
public:
    void clear() { m_keys.clear(); }
    void add(const SortKey &key) { m_keys.push_back(key); }
    bool isEmpty() const { return m_keys.empty(); }

    // Sorts `view`, ids of rows of `store`.
    void sort(const RowStore &store, std::vector<int> &view) const;
    // Where `rowId` (not in the sorted `view`) belongs: after its equals.
    int position(const RowStore &store, const std::vector<int> &view, int rowId) const;
    // True when `newRow` (an encoded row) differs from the stored row in a key.
    bool keysDiffer(const RowStore &store, int rowId, const char *newRow) const;

private:
    int compare(const RowStore &store, int a, int b) const;

    std::vector<SortKey> m_keys;
};

} // namespace platform
