// Moving through the visible rows, record numbers and bookmarks, and the
// access by view row that the grids use.
#include "platform/dataset/dataset.h"

#include "platform/dataset/rowstore.h"

namespace platform {

void Dataset::first()
{
    // The active and browse checks come before beforeScroll, so a refused move fires no event. The
    // handler still sees the old record, because m_pos changes after it.
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    // Position -1 means there is no current record. An empty view then has both m_bof and m_eof
    // set, while a filled one starts with only m_bof.
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    loadCurrent();
    notify(&Dataset::recordChanged);
    fire(afterScroll);
}

void Dataset::last()
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    // An empty view needs no separate case: its size 0 gives position -1.
    m_pos = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    loadCurrent();
    notify(&Dataset::recordChanged);
    fire(afterScroll);
}

// Returns the number of rows really moved, negative when going back. In a view of 10 rows at
// position 7, moveBy(5) aims at 12, is held at 9, sets m_eof and returns 2. The scroll events fire
// even when nothing moves.
int Dataset::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    fire(beforeScroll);
    int moved = 0;
    // A flag blocks only its own direction. On the last row with m_eof still false, moveBy(1)
    // returns 0 but sets m_eof, which is how a loop over the rows finds its end.
    if ((distance > 0 && !m_eof) || (distance < 0 && !m_bof)) {
        m_bof = m_eof = false;
        const int count = int(m_view.size());
        // Summed in 64 bits, since a distance near the int limit would overflow when added to
        // m_pos.
        qint64 target = qint64(m_pos) + distance;
        if (target >= count) {
            target = count - 1;
            m_eof = true;
        }
        if (target < 0) {
            target = count > 0 ? 0 : -1;
            m_bof = true;
        }
        if (count == 0)
            m_bof = m_eof = true;
        moved = int(target) - m_pos;
        if (moved != 0) {
            m_pos = int(target);
            loadCurrent();
            notify(&Dataset::recordChanged);
        }
    }
    fire(afterScroll);
    return moved;
}

// Counts from 1; an open but empty view gives 0, because m_pos is then -1.
int Dataset::recNo() const
{
    if (m_state == DatasetState::Insert)
        return -1;
    return m_pos + 1;
}

// Callers must have done the active and browse checks and pass a valid index into m_view. Both
// flags are cleared, so m_bof is false even after a jump to position 0.
void Dataset::moveToPosition(int position)
{
    fire(beforeScroll);
    m_pos = position;
    m_bof = m_eof = false;
    loadCurrent();
    notify(&Dataset::recordChanged);
    fire(afterScroll);
}

void Dataset::setRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    if (m_view.empty())
        return;
    // In 10 rows, record number 0 becomes position 0 and 15 becomes position 9. The empty view has
    // to be out of the way first, as std::clamp is undefined when the upper bound is below the
    // lower.
    const int position = std::clamp(recNo, 1, int(m_view.size())) - 1;
    if (position == m_pos)
        return;
    moveToPosition(position);
}

void Dataset::gotoBookmark(const Bookmark &bookmark)
{
    checkActive();
    checkBrowseMode();
    const int position = bookmark.isValid() ? viewPositionOf(bookmark.row) : -1;
    if (position < 0)
        fail(QStringLiteral("Record niet gevonden"));
    moveToPosition(position);
}

bool Dataset::bookmarkValid(const Bookmark &bookmark) const
{
    return active() && bookmark.isValid() && viewPositionOf(bookmark.row) >= 0;
}


// A record being inserted has a view row of its own that is not in m_view.
int Dataset::viewRowCount() const
{
    if (!active())
        return 0;
    return int(m_view.size()) + (m_state == DatasetState::Insert ? 1 : 0);
}

int Dataset::currentViewRow() const
{
    if (!active())
        return -1;
    return m_state == DatasetState::Insert ? m_insertPos : m_pos;
}

int Dataset::rowIdAtViewRow(int row) const
{
    // With m_insertPos 2, view row 2 is the new record and has no row id, view row 3 maps to
    // m_view[2], and rows 0 and 1 are unchanged.
    if (m_state == DatasetState::Insert) {
        if (row == m_insertPos)
            return -1;
        if (row > m_insertPos)
            --row;
    }
    if (row < 0 || row >= int(m_view.size()))
        return -1;
    return m_view[std::size_t(row)];
}

QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    if (!active() || fieldIndex < 0 || fieldIndex >= fieldCount() || row < 0 || row >= viewRowCount())
        return QVariant();
    // The current row is read from the record buffer, so edits not yet stored show up. For a
    // computed field the sources are followed first, as that may recalculate the buffer.
    if (row == currentViewRow()) {
        if (fieldIndex >= m_dataFieldCount)
            followLookupSources();
        return m_buffer[fieldIndex];
    }
    const int id = rowIdAtViewRow(row);
    return id < 0 ? QVariant() : cellValue(id, fieldIndex);
}

QString Dataset::displayTextAt(int row, int fieldIndex) const
{
    if (!active() || fieldIndex < 0 || fieldIndex >= fieldCount() || row < 0 || row >= viewRowCount())
        return QString();
    const Field &f = *m_fields[std::size_t(fieldIndex)];
    if (row == currentViewRow()) {
        if (fieldIndex >= m_dataFieldCount)
            followLookupSources();
        return f.displayText();
    }
    const int id = rowIdAtViewRow(row);
    if (id < 0)
        return QString();
    // A plain data field needs only its own cell. A computed field or an onGetText handler may
    // read other fields, so for those the whole row goes into the buffer.
    if (!f.onGetText && f.kind() == Field::Kind::Data)
        return f.formatValue(cellValue(id, fieldIndex));
    QString text;
    withRowAsCurrent(id, [&] { text = f.displayText(); });
    return text;
}

void Dataset::gotoViewRow(int row)
{
    checkActive();
    if (row == currentViewRow() || row < 0 || row >= viewRowCount())
        return;
    // The id is taken before checkBrowseMode() and turned into a position after it: view rows
    // shift once an insert ends, row ids do not. If the row is no longer shown, the cursor stays
    // put.
    const int id = rowIdAtViewRow(row);
    checkBrowseMode();
    const int position = viewPositionOf(id);
    if (position >= 0 && position != m_pos)
        moveToPosition(position);
}

std::size_t Dataset::rowMemory() const
{
    // Counts the view's capacity, not its size. Cursors sharing one store each count it in full,
    // so adding up their results counts it more than once.
    std::size_t bytes = m_view.capacity() * sizeof(int) + m_kept.memory();
    if (m_store)
        bytes += m_store->memoryUsed();
    return bytes;
}

} // namespace platform
