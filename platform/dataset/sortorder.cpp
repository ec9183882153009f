// Sorting a cursor's rows (see sortorder.h).
#include "platform/dataset/sortorder.h"

#include "platform/dataset/rowstore.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace platform {

using rowcodec::CellKind;

namespace {

// Texts sort in Dutch order: accents next to their letter, small and capital
// letters together. A case-sensitive key then puts capitals first among
// texts that differ only in case.
const QCollator &dutchCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Dutch, QLocale::Netherlands));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool isCollated(CellKind kind)
{
    return kind == CellKind::Text;
}

int compareTexts(bool caseInsensitive, const QString *a, const QString *b)
{
    // A null pointer stands for a null cell, which sorts before an empty text; two nulls are
    // equal.
    if (!a || !b)
        return a ? 1 : (b ? -1 : 0);
    int c = dutchCollator().compare(*a, *b);
    // The collator calls "Jan" and "jan" equal; the plain comparison then puts "Jan" first, as 'J'
    // (74) is below 'j' (106).
    if (c == 0 && !caseInsensitive)
        c = a->compare(*b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString textOfCell(CellKind kind, const char *cell)
{
    return rowcodec::decodeCell(kind, cell).toString();
}

} // namespace

void SortOrder::sort(const RowStore &store, std::vector<int> &view) const
{
    // Without keys the view keeps the order it came in.
    if (m_keys.empty())
        return;
    // Cell pointers (and the collation keys and texts of text keys) are
    // looked up once per row, so that the comparisons only compare: a
    // collation key compares as the collator compares its text, at the cost
    // of comparing bytes.
    const std::size_t rows = store.rows.size();
    // Indexed by row id, not by place in the view, so the comparison can look up an id directly.
    // Slots of rows outside the view stay empty and are not read.
    std::vector<std::vector<const char *>> cells(m_keys.size(), std::vector<const char *>(rows, nullptr));
    std::vector<std::vector<QString>> texts(m_keys.size());
    std::vector<std::vector<std::optional<QCollatorSortKey>>> collationKeys(m_keys.size());
    for (std::size_t k = 0; k < m_keys.size(); ++k) {
        const SortKey &key = m_keys[k];
        if (isCollated(key.kind)) {
            texts[k].resize(rows);
            collationKeys[k].resize(rows);
        }
        for (int id : view) {
            const char *cell = store.cell(id, key.column);
            cells[k][std::size_t(id)] = cell;
            // A null cell leaves its collation key unset, so the comparison below must test the
            // cell pointers before it dereferences the keys.
            if (isCollated(key.kind) && cell) {
                QString &text = texts[k][std::size_t(id)];
                text = textOfCell(key.kind, cell);
                collationKeys[k][std::size_t(id)].emplace(dutchCollator().sortKey(text));
            }
        }
    }
    // The first key that differs decides. Rows equal on every key return false both ways, and the
    // stable sort then keeps them in the order the view had.
    std::stable_sort(view.begin(), view.end(), [&](int a, int b) {
        for (std::size_t k = 0; k < m_keys.size(); ++k) {
            const SortKey &key = m_keys[k];
            const char *ca = cells[k][std::size_t(a)];
            const char *cb = cells[k][std::size_t(b)];
            int c = 0;
            if (!isCollated(key.kind) || !ca || !cb) {
                // For texts this branch is reached only when at least one cell is null, so the
                // pointers alone settle the order.
                c = isCollated(key.kind) ? (ca ? 1 : (cb ? -1 : 0)) : rowcodec::compareCells(key.kind, ca, cb);
            } else {
                c = collationKeys[k][std::size_t(a)]->compare(*collationKeys[k][std::size_t(b)]);
                if (c == 0 && !key.caseInsensitive)
                    c = texts[k][std::size_t(a)].compare(texts[k][std::size_t(b)]);
                c = c < 0 ? -1 : (c > 0 ? 1 : 0);
            }
            // The reversal covers nulls as well: under a descending key they come last.
            if (key.descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

// Must order rows exactly as the comparison in sort() does, because position() searches a view
// sorted there. It decodes texts on each call, which suits the few comparisons of a binary search
// but not a whole sort.
int SortOrder::compare(const RowStore &store, int a, int b) const
{
    for (const SortKey &key : m_keys) {
        const char *ca = store.cell(a, key.column);
        const char *cb = store.cell(b, key.column);
        int c = 0;
        if (isCollated(key.kind)) {
            const QString ta = ca ? textOfCell(key.kind, ca) : QString();
            const QString tb = cb ? textOfCell(key.kind, cb) : QString();
            c = compareTexts(key.caseInsensitive, ca ? &ta : nullptr, cb ? &tb : nullptr);
        } else {
            c = rowcodec::compareCells(key.kind, ca, cb);
        }
        if (key.descending)
            c = -c;
        if (c != 0)
            return c;
    }
    return 0;
}

int SortOrder::position(const RowStore &store, const std::vector<int> &view, int rowId) const
{
    // The view must already be sorted by the current keys, and the row must be in the store. For
    // key values 10, 20, 20, 30 a new 20 gets index 3, behind its equals. Without keys everything
    // is equal and the result is the end of the view.
    const auto it = std::upper_bound(view.begin(), view.end(), rowId,
                                     [&](int a, int b) { return compare(store, a, b) < 0; });
    return int(it - view.begin());
}

bool SortOrder::keysDiffer(const RowStore &store, int rowId, const char *newRow) const
{
    // The new row must be encoded with the store's layout, and the check has to come before the
    // stored row is replaced, or both sides would be the same. Without keys the answer is false.
    return std::any_of(m_keys.begin(), m_keys.end(), [&](const SortKey &key) {
        return !rowcodec::cellsEqual(key.kind, store.cell(rowId, key.column),
                                     rowcodec::cellPointer(store.layout, newRow, key.column));
    });
}

} // namespace platform
