// Clone cursors on one row store, and how a change through one cursor
// reaches the others and the change log.
#include "platform/dataset/dataset.h"

#include "platform/dataset/datasetinternal.h"
#include "platform/dataset/rowstore.h"

#include <algorithm>

namespace platform {

// Lets several cursors share the rows and change log of one store, while each keeps its own view,
// position and state. cloneCursor() copies the source's settings and attaches to its store. A post
// or delete in one cursor reaches the others through notifyOtherCursors(); afterRowChange()
// patches the view in the simple cases and otherwise falls back on the rebuild in
// afterStoreChange(). Cancelling the log or emptying the rows changes the store first and then
// rebuilds the views of the attached cursors.
void Dataset::cloneCursor(Dataset &source, bool reset, bool keepSettings)
{
    if (&source == this)
        return;
    // Checked before close(), so a source that fails the check leaves this cursor as it was.
    source.checkActive();
    close();
    fire(beforeOpen);
    m_connectionName = source.m_connectionName;
    m_commandText = source.m_commandText;
    m_params = source.m_params;
    m_updateTable = source.m_updateTable;
    m_keyFields = source.m_keyFields;
    m_readOnly = source.m_readOnly;
    if (!m_answerer)
        m_answerer = source.m_answerer;
    // reset wins over keepSettings. With both false the source's filter and index are taken over;
    // with keepSettings alone this cursor's own stay.
    if (reset) {
        m_filterText.clear();
        m_filter = {};
        m_filtered = false;
        m_filterOptions = {};
        m_indexFieldNames.clear();
        m_indexName.clear();
    } else if (!keepSettings) {
        m_filterText = source.m_filterText;
        m_filter = FilterExpression::parse(m_filterText);
        m_filtered = source.m_filtered;
        m_filterOptions = source.m_filterOptions;
        m_indexDefs = source.m_indexDefs;
        m_indexFieldNames = source.m_indexFieldNames;
        m_indexName = source.m_indexName;
    }
    attachBound(source.m_store);
    m_state = DatasetState::Browse;
    rebuildView();
    // The source's record is looked up by row id, because another filter or index can give it
    // another position here.
    finishOpen(reset ? -1 : viewPositionOf(source.currentRowId()));
}

void Dataset::notifyOtherCursors(StoreChange change, int rowId)
{
    // A copy, because slots run by the loop may change the store's list and invalidate its
    // iterators.
    const std::vector<Dataset *> cursors = m_store->cursors;
    for (Dataset *cursor : cursors) {
        if (cursor != this)
            cursor->afterRowChange(change, rowId);
    }
}

// One row changed through another cursor. Without filter and index a changed
// or deleted row keeps (or leaves) its place, so the view needs no rebuild.
void Dataset::afterRowChange(StoreChange change, int rowId)
{
    // A filter that is switched on but has neither an expression nor a handler still counts as
    // plain.
    const bool plain = m_sortOrder.isEmpty() && !(m_filtered && (!m_filter.isEmpty() || onFilterRecord));
    const int position = plain && change != StoreChange::Other ? viewPositionOf(rowId) : -1;
    if (plain && change == StoreChange::Modified) {
        // In Edit the buffer holds values not yet posted, so it is not reloaded.
        if (position >= 0 && m_state == DatasetState::Browse && position == m_pos) {
            loadCurrent();
            notify(&Dataset::recordChanged);
        }
        // A pending insert takes up a grid row but is not in m_view: with m_insertPos 2, view
        // position 3 is grid row 4.
        if (position >= 0)
            notify(&Dataset::rowChanged, m_state == DatasetState::Insert && position >= m_insertPos ? position + 1 : position);
        return;
    }
    if (plain && change == StoreChange::Deleted && position >= 0 && m_state != DatasetState::Insert
        && !(m_state == DatasetState::Edit && position == m_pos)) {
        const bool current = position == m_pos;
        m_view.erase(m_view.begin() + position);
        // Deleting row 1 while on row 3 gives 2, the same record. Deleting the current last row, 4
        // of 0 to 4, gives 3. A current row in the middle keeps its number and so becomes the next
        // record.
        if (position < m_pos || m_pos >= int(m_view.size()))
            --m_pos;
        if (m_view.empty())
            m_bof = m_eof = true;
        if (current)
            loadCurrent();
        notify(&Dataset::rowRemoved, position);
        notify(&Dataset::recordChanged);
        return;
    }
    afterStoreChange(m_state == DatasetState::Edit ? m_bufferRow : currentRowId());
}

// The shared rows changed under this cursor: rebuild the view and stay on the
// same record when it is still there.
void Dataset::afterStoreChange(int keepRowId)
{
    const int oldPos = m_pos;
    rebuildView();
    if (m_state == DatasetState::Insert) {
        m_insertPos = std::min(m_insertPos, int(m_view.size()));
    } else {
        m_pos = keepRowId >= 0 ? viewPositionOf(keepRowId) : -1;
        if (m_pos < 0) {
            // The record is gone: stay near the old place, so position 5 in a view of 3 rows
            // becomes 2.
            m_pos = m_view.empty() ? -1 : std::clamp(oldPos, 0, int(m_view.size()) - 1);
            if (m_state == DatasetState::Edit)
                m_state = DatasetState::Browse;
        }
        if (m_view.empty())
            m_bof = m_eof = true;
        if (m_state == DatasetState::Browse)
            loadCurrent();
    }
    notify(&Dataset::rowsReset);
    notify(&Dataset::stateChanged);
    notify(&Dataset::recordChanged);
}

int Dataset::changeCount() const
{
    return m_store ? int(m_store->changes.size()) : 0;
}

void Dataset::cancelUpdates()
{
    checkActive();
    if (editing())
        cancel();
    const std::vector<Dataset *> cursors = m_store->cursors;
    std::vector<int> keep;
    for (Dataset *cursor : cursors)
        keep.push_back(cursor->currentRowId());
    // The row ids were collected before this call, since positions may name other rows afterwards.
    m_store->cancelChanges();
    for (std::size_t i = 0; i < cursors.size(); ++i)
        cursors[i]->afterStoreChange(keep[i]);
}

void Dataset::mergeChangeLog()
{
    checkActive();
    std::vector<int> ids;
    for (const auto &[id, change] : m_store->changes)
        ids.push_back(id);
    m_store->mergeChanges(ids);
}

void Dataset::emptyDataSet()
{
    checkActive();
    // The edit is dropped without cancel(), so no cancel events fire.
    if (editing()) {
        m_state = DatasetState::Browse;
        notify(&Dataset::stateChanged);
    }
    m_store->clearRows();
    const std::vector<Dataset *> cursors = m_store->cursors;
    for (Dataset *cursor : cursors)
        cursor->afterStoreChange(-1);
}

} // namespace platform
