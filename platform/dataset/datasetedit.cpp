// Editing records: edit, insert and append, post, cancel and delete, and the
// update status of the current record.
#include "platform/dataset/dataset.h"

#include "platform/dataset/datasetinternal.h"
#include "platform/dataset/rowstore.h"

#include <algorithm>
#include <cstring>

namespace platform {

// Takes the dataset from Browse into Edit or Insert and back through post() or cancel(). Pending
// values live in m_buffer and reach the store when post() encodes them as one row. A pending
// insert has no row id and no place in m_view, yet the grids are told of a row at m_insertPos,
// which post(), cancel() or a failed start must move, change or remove again. post() and del()
// bring this cursor and its grids up to date before they notify the other cursors.
void Dataset::edit()
{
    checkActive();
    if (editing())
        return;
    checkWritable();
    // There is no record to edit, so an insert starts instead and the edit events do not fire.
    if (m_view.empty()) {
        insert();
        return;
    }
    fire(beforeEdit);
    m_state = DatasetState::Edit;
    m_modified = false;
    notify(&Dataset::stateChanged);
    fire(afterEdit);
}

void Dataset::insert()
{
    startInsert(false);
}

void Dataset::append()
{
    startInsert(true);
}

void Dataset::startInsert(bool append)
{
    checkActive();
    checkWritable();
    checkBrowseMode();
    fire(beforeInsert);
    fire(beforeScroll);
    // Kept as an id, not a position: other cursors may change the rows before the insert ends.
    m_rowBeforeInsert = currentRowId();
    // On row 2 of 5, insert gives 2 and append gives 5. In an empty view m_pos is -1, and max()
    // makes it 0.
    m_insertPos = append ? int(m_view.size()) : std::max(m_pos, 0);
    m_state = DatasetState::Insert;
    m_bof = m_eof = false;
    loadCurrent(); // no current row: all nulls
    notify(&Dataset::rowInserted, m_insertPos);
    notify(&Dataset::stateChanged);
    // The grids already show the new row, so a failing handler or calculation has to take it out
    // again before the exception goes on.
    try {
        if (onNewRecord)
            onNewRecord(*this);
        if (hasComputedFields())
            calculate();
    } catch (...) {
        m_state = DatasetState::Browse;
        m_pos = viewPositionOf(m_rowBeforeInsert);
        if (m_pos < 0)
            m_pos = m_view.empty() ? -1 : 0;
        loadCurrent();
        notify(&Dataset::rowRemoved, m_insertPos);
        notify(&Dataset::stateChanged);
        notify(&Dataset::recordChanged);
        throw;
    }
    // Cleared after onNewRecord, so defaults set there do not count as a modification.
    m_modified = false;
    notify(&Dataset::recordChanged);
    fire(afterInsert);
    fire(afterScroll);
}

void Dataset::post()
{
    checkActive();
    if (!editing())
        return;
    std::erase_if(m_updateRecordHandlers, [](const auto &h) { return h.first.isNull(); });
    // A copy, because a handler may change the list while it runs. Each owner is tested again in
    // the loop, since an earlier handler may have destroyed it.
    const auto handlers = m_updateRecordHandlers;
    for (const auto &handler : handlers) {
        if (handler.first)
            handler.second();
    }
    fire(beforePost);
    // A failure here leaves the record in edit with its buffer intact, as nothing has been written
    // yet.
    for (int i = 0; i < m_dataFieldCount; ++i) {
        const Field &f = *m_fields[std::size_t(i)];
        if (f.required() && (m_buffer[i].isNull() || !m_buffer[i].isValid()))
            fail(QStringLiteral("Veld '%1' moet een waarde hebben").arg(f.displayLabel()));
    }

    rowcodec::RowWriter writer(m_store->layout);
    writer.begin();
    for (int i = 0; i < m_dataFieldCount; ++i)
        writer.add(m_buffer[i]);

    // Where the posted row was in the view and where it ends (-1: filtered away).
    int fromRow = m_pos;
    int toRow = m_pos;
    bool changed = true;
    const bool inserting = m_state == DatasetState::Insert;
    int postedId = -1;
    if (inserting) {
        const int insertPos = std::min(m_insertPos, int(m_view.size()));
        // The new row goes in front of this one in the store. With view ids 7, 9, 12 and insertPos
        // 1 that is 9; at insertPos 3 it is -1, the end.
        const int before = insertPos < int(m_view.size()) ? m_view[std::size_t(insertPos)] : -1;
        const int id = m_store->insertRow(writer.data(), writer.size(), before);
        postedId = id;
        m_state = DatasetState::Browse;
        fromRow = m_insertPos;
        toRow = -1;
        if (passesFilter(id)) {
            // With an index the row goes to its sorted place, which may differ from where the
            // insert began; rowMoved below then tells the grids.
            const int position = m_sortOrder.isEmpty() ? insertPos : m_sortOrder.position(*m_store, m_view, id);
            m_view.insert(m_view.begin() + position, id);
            m_pos = position;
            toRow = position;
        } else {
            m_pos = viewPositionOf(m_rowBeforeInsert);
            if (m_pos < 0)
                m_pos = m_view.empty() ? -1 : std::min(insertPos, int(m_view.size()) - 1);
        }
    } else {
        const int id = currentRowId();
        // Another cursor on the store may have deleted the row during the edit.
        if (id < 0 || !m_store->isLive(id))
            fail(QStringLiteral("Record niet gevonden"));
        postedId = id;
        const std::size_t oldSize = m_store->rowBytes(id);
        // Sizes are compared first, so memcmp sees rows of equal length. An unchanged row is not
        // written and the other cursors hear nothing, but afterPost still fires.
        changed = oldSize != writer.size() || std::memcmp(m_store->row(id), writer.data(), oldSize) != 0;
        // Must come before updateRow(), which replaces the stored keys being compared.
        const bool keysChanged = changed && m_sortOrder.keysDiffer(*m_store, id, writer.data());
        if (changed)
            m_store->updateRow(id, writer.data(), writer.size());
        m_state = DatasetState::Browse;
        const bool filtering = m_filtered && (!m_filter.isEmpty() || onFilterRecord);
        if (changed && (keysChanged || filtering)) {
            const int oldPos = m_pos;
            // Taken out first, so that position() searches a view without the row itself.
            m_view.erase(m_view.begin() + oldPos);
            if (passesFilter(id)) {
                const int position = keysChanged ? m_sortOrder.position(*m_store, m_view, id) : oldPos;
                m_view.insert(m_view.begin() + position, id);
                m_pos = position;
                toRow = position;
            } else {
                toRow = -1;
                // The next record moves into the place of the filtered row; from position 3 of 4
                // rows it becomes 2.
                m_pos = m_view.empty() ? -1 : std::min(oldPos, int(m_view.size()) - 1);
            }
        }
    }
    if (m_view.empty())
        m_bof = m_eof = true;
    loadCurrent();
    if (toRow < 0) {
        notify(&Dataset::rowRemoved, fromRow);
    } else {
        // rowMoved goes first, because rowChanged names the row by its new position.
        if (toRow != fromRow)
            notify(&Dataset::rowMoved, fromRow, toRow);
        notify(&Dataset::rowChanged, toRow);
    }
    notify(&Dataset::stateChanged);
    notify(&Dataset::recordChanged);
    // An insert is sent as Other, for which afterRowChange() has no shortcut, so the other cursors
    // rebuild their views.
    if (changed)
        notifyOtherCursors(inserting ? StoreChange::Other : StoreChange::Modified, postedId);
    fire(afterPost);
}

void Dataset::cancel()
{
    checkActive();
    if (!editing())
        return;
    fire(beforeCancel);
    const bool wasInsert = m_state == DatasetState::Insert;
    m_state = DatasetState::Browse;
    if (wasInsert) {
        m_pos = viewPositionOf(m_rowBeforeInsert);
        if (m_pos < 0)
            m_pos = m_view.empty() ? -1 : std::min(m_insertPos, int(m_view.size()) - 1);
        m_bof = m_eof = m_view.empty();
    }
    // Overwrites the typed values in the buffer with the current record's.
    loadCurrent();
    if (wasInsert)
        notify(&Dataset::rowRemoved, m_insertPos);
    else if (m_pos >= 0)
        notify(&Dataset::rowChanged, m_pos);
    notify(&Dataset::stateChanged);
    notify(&Dataset::recordChanged);
    fire(afterCancel);
}

void Dataset::del()
{
    checkActive();
    // A pending insert was never stored, so deleting it is a cancel and the delete events do not
    // fire.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_view.empty())
        fail(QStringLiteral("Bewerking niet mogelijk op een lege dataset"));
    checkWritable();
    fire(beforeDelete);
    fire(beforeScroll);
    m_state = DatasetState::Browse;
    // Read after the before events, so a move made by a handler is followed.
    const int id = currentRowId();
    m_store->deleteRow(id);
    const int deletedRow = m_pos;
    const bool wasLast = m_pos == int(m_view.size()) - 1;
    m_view.erase(m_view.begin() + m_pos);
    m_pos = std::min(m_pos, int(m_view.size()) - 1);
    // Deleting the last of 3 rows gives m_pos 1 and sets m_eof. m_bof survives only if it was set
    // and the cursor is still on row 0.
    m_bof = m_view.empty() || (m_pos == 0 && m_bof);
    m_eof = m_view.empty() || wasLast;
    loadCurrent();
    notify(&Dataset::rowRemoved, deletedRow);
    notify(&Dataset::stateChanged);
    notify(&Dataset::recordChanged);
    notifyOtherCursors(StoreChange::Deleted, id);
    fire(afterDelete);
    fire(afterScroll);
}

void Dataset::appendRecord(const QVariantList &values)
{
    append();
    try {
        // Surplus values are ignored; fields without a value keep what the new record started
        // with.
        for (int i = 0; i < values.size() && i < m_dataFieldCount; ++i)
            m_fields[std::size_t(i)]->setValue(values[i]);
        post();
    } catch (...) {
        // post() can also throw after it has left Insert, and then there is nothing to cancel.
        if (editing())
            cancel();
        throw;
    }
}

UpdateStatus Dataset::updateStatus() const
{
    const int id = m_state == DatasetState::Insert ? -1 : currentRowId();
    // A pending insert has no id but counts as Inserted; without a current record the answer is
    // Unmodified.
    if (id < 0)
        return m_state == DatasetState::Insert ? UpdateStatus::Inserted : UpdateStatus::Unmodified;
    const auto it = m_store->changes.find(id);
    if (it == m_store->changes.end())
        return UpdateStatus::Unmodified;
    switch (it->second.kind) {
    case RowChange::Inserted: return UpdateStatus::Inserted;
    case RowChange::Deleted: return UpdateStatus::Deleted;
    case RowChange::Modified: break;
    }
    return UpdateStatus::Modified;
}

} // namespace platform
