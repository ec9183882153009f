// The shared row store of a dataset and its clones (see rowstore.h).
#include "platform/dataset/rowstore.h"

#include "platform/system/geheugenteruggeven.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {

namespace {
constexpr std::size_t kMaxChunk = 1 << 20;
}

char *RowArena::allocate(std::size_t size)
{
    // A row never spans two chunks: what is left of the current one is abandoned, though still
    // counted in m_capacity. A first row of 5000 bytes gets a chunk of exactly 5000 instead of
    // 4096, and the next chunk size becomes 8192.
    if (size > m_left) {
        const std::size_t chunk = std::max(size, m_nextChunk);
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(chunk));
        m_free = m_chunks.back().get();
        m_left = chunk;
        m_capacity += chunk;
        m_nextChunk = std::min(kMaxChunk, m_nextChunk * 2);
    }
    char *p = m_free;
    m_free += size;
    m_left -= size;
    return p;
}

void RowArena::clear()
{
    // Every pointer handed out dies here. The reset also matters for an arena that was moved from:
    // the move empties m_chunks but leaves m_free and m_left describing a chunk the other arena
    // now owns.
    m_chunks.clear();
    m_free = nullptr;
    m_left = 0;
    m_nextChunk = 4096;
    m_capacity = 0;
}

RowStore::~RowStore()
{
    // Measured before anything is released, since afterwards the store would always look small.
    if (memoryUsed() < kGrootGeheugenblok)
        return;
    // Freed here rather than by the members' own destructors, so that the
    // pages are free when they are handed back.
    releaseRows();
    VrijGeheugenTeruggeven();
}

void RowStore::releaseRows()
{
    m_arena.clear();
    // Swapping with an empty temporary gives up the capacity, which clear() would keep.
    std::vector<const char *>().swap(rows);
    std::vector<quint8>().swap(flags);
    std::vector<quint64>().swap(stamps);
    std::vector<int>().swap(order);
    changes.clear();
    writtenInTransaction.clear();
}

quint64 RowStore::nextStamp()
{
    static std::atomic<quint64> stamp{0};
    // Counting starts at 1, so the 0 with which stampRow fills new slots is never an issued stamp.
    return ++stamp;
}

void RowStore::stampRow(int id)
{
    lastStamp = nextStamp();
    if (std::size_t(id) >= stamps.size())
        stamps.resize(std::size_t(id) + 1, 0);
    stamps[std::size_t(id)] = lastStamp;
}

void RowStore::setColumns(std::vector<FieldDef> cols)
{
    // Stored rows are measured and read through the layout, so the columns must be set before rows
    // encoded for them are added.
    columns = std::move(cols);
    std::vector<rowcodec::CellKind> kinds;
    std::vector<bool> trim;
    std::vector<int> scales;
    metaTypes.clear();
    for (const FieldDef &c : columns) {
        kinds.push_back(rowcodec::kindFor(c.dataType, c.scale));
        trim.push_back(c.fixedChar);
        scales.push_back(c.scale);
        metaTypes.push_back(c.dataType);
    }
    layout.set(std::move(kinds), std::move(trim), std::move(scales));
}

const char *RowStore::copyIn(const char *data, std::size_t size)
{
    // A null pointer in `rows` marks a dead row. Asking for at least one byte keeps an empty row
    // from getting the null m_free of an unused arena.
    char *p = m_arena.allocate(size ? size : 1);
    std::memcpy(p, data, size);
    m_liveBytes += size;
    return p;
}

int RowStore::appendFetched(const char *data, std::size_t size)
{
    const int id = int(rows.size());
    rows.push_back(copyIn(data, size));
    flags.push_back(Live);
    order.push_back(id);
    stampRow(id);
    return id;
}

int RowStore::insertRow(const char *data, std::size_t size, int beforeId)
{
    const int id = int(rows.size());
    rows.push_back(copyIn(data, size));
    flags.push_back(Live);
    // An id that is not in `order` makes find return end(), so the row then goes last, as with -1.
    const auto at = beforeId < 0 ? order.end() : std::find(order.begin(), order.end(), beforeId);
    order.insert(at, id);
    stampRow(id);
    changes[id] = RowChange{RowChange::Inserted, {}, ++m_sequence};
    return id;
}

void RowStore::updateRow(int id, const char *data, std::size_t size)
{
    // The original is copied on the first change, before rows[id] is replaced. Later changes only
    // raise the sequence: a row updated as change 3 and again as change 5 has one entry, with
    // sequence 5 and the original from before change 3. An inserted row stays Inserted.
    auto it = changes.find(id);
    if (it == changes.end())
        changes.emplace(id, RowChange{RowChange::Modified, rowCopy(id), ++m_sequence});
    else
        it->second.sequence = ++m_sequence;
    const std::size_t old = rowBytes(id);
    m_liveBytes -= old;
    m_wastedBytes += old;
    rows[std::size_t(id)] = copyIn(data, size);
    stampRow(id);
    // This can move every row, so pointers taken earlier from row() or cell() must not be used
    // after an update.
    compactIfWorthIt();
}

void RowStore::replaceStoredRow(int id, const char *data, std::size_t size)
{
    const std::size_t old = rowBytes(id);
    m_liveBytes -= old;
    m_wastedBytes += old;
    rows[std::size_t(id)] = copyIn(data, size);
    stampRow(id);
    compactIfWorthIt();
}

void RowStore::removeStoredRow(int id)
{
    const std::size_t old = rowBytes(id);
    m_liveBytes -= old;
    m_wastedBytes += old;
    rows[std::size_t(id)] = nullptr;
    flags[std::size_t(id)] = Dead;
    // The id must still be in `order`, because erase needs a real position. Its slot in `rows` and
    // `flags` stays, so no other id shifts.
    order.erase(std::find(order.begin(), order.end(), id));
    stampRow(id);
}

void RowStore::deleteRow(int id)
{
    auto it = changes.find(id);
    // A row that was inserted and never merged has no original to restore, so its log entry goes
    // and it is dead at once instead of pending.
    if (it != changes.end() && it->second.kind == RowChange::Inserted) {
        changes.erase(it);
        const std::size_t old = rowBytes(id);
        m_liveBytes -= old;
        m_wastedBytes += old;
        rows[std::size_t(id)] = nullptr;
        flags[std::size_t(id)] = Dead;
        order.erase(std::find(order.begin(), order.end(), id));
        stampRow(id);
        return;
    }
    if (it == changes.end())
        changes.emplace(id, RowChange{RowChange::Deleted, rowCopy(id), ++m_sequence});
    else {
        // The original logged by the earlier update is kept, so cancelling restores the row from
        // before both changes.
        it->second.kind = RowChange::Deleted;
        it->second.sequence = ++m_sequence;
    }
    flags[std::size_t(id)] = PendingDelete;
    stampRow(id);
}

void RowStore::mergeChanges(const std::vector<int> &ids)
{
    bool dead = false;
    for (int id : ids) {
        auto it = changes.find(id);
        if (it == changes.end())
            continue;
        // Only a deletion touches the row itself; inserted and modified rows already hold their
        // final bytes and just lose their log entry. Ids without a change, or listed twice, are
        // skipped above.
        if (it->second.kind == RowChange::Deleted) {
            const std::size_t old = rowBytes(id);
            m_liveBytes -= old;
            m_wastedBytes += old;
            rows[std::size_t(id)] = nullptr;
            flags[std::size_t(id)] = Dead;
            stampRow(id);
            dead = true;
        }
        changes.erase(it);
    }
    if (dead)
        purgeDead();
}

void RowStore::cancelChanges()
{
    bool dead = false;
    for (auto &[id, change] : changes) {
        const std::size_t old = rowBytes(id);
        m_liveBytes -= old;
        m_wastedBytes += old;
        if (change.kind == RowChange::Inserted) {
            rows[std::size_t(id)] = nullptr;
            flags[std::size_t(id)] = Dead;
            dead = true;
        } else {
            // Modified and deleted rows both come back from the logged original. A pending delete
            // never left `order`, so it returns at its old place.
            rows[std::size_t(id)] = copyIn(change.original.constData(), std::size_t(change.original.size()));
            flags[std::size_t(id)] = Live;
        }
        stampRow(id);
    }
    changes.clear();
    if (dead)
        purgeDead();
    compactIfWorthIt();
}

void RowStore::replaceData(RowStore &&fresh)
{
    const bool groot = memoryUsed() >= kGrootGeheugenblok;
    columns = std::move(fresh.columns);
    metaTypes = std::move(fresh.metaTypes);
    layout = std::move(fresh.layout);
    rows = std::move(fresh.rows);
    flags = std::move(fresh.flags);
    order = std::move(fresh.order);
    stamps = std::move(fresh.stamps);
    // A new stamp instead of the one from `fresh`, so that it is newer than any stamp either store
    // has given out.
    lastStamp = nextStamp();
    changes = std::move(fresh.changes);
    m_arena = std::move(fresh.m_arena);
    m_liveBytes = fresh.m_liveBytes;
    m_wastedBytes = fresh.m_wastedBytes;
    m_sequence = fresh.m_sequence;
    // This also resets the arena of `fresh`, whose free pointer still refers to a chunk that now
    // belongs to this store.
    fresh.releaseRows(); // what was moved out counts no longer
    if (groot)
        VrijGeheugenTeruggeven();
}

void RowStore::clearRows()
{
    rows.clear();
    flags.clear();
    order.clear();
    stamps.clear();
    lastStamp = nextStamp();
    changes.clear();
    m_arena.clear();
    m_liveBytes = 0;
    m_wastedBytes = 0;
}

const char *RowStore::originalRow(int id) const
{
    // For a changed row the pointer leads into the change log and holds until that entry is
    // dropped; otherwise it leads into the arena and holds until the row bytes are moved or
    // cleared.
    auto it = changes.find(id);
    if (it != changes.end() && it->second.kind != RowChange::Inserted)
        return it->second.original.constData();
    return rows[std::size_t(id)];
}

std::size_t RowStore::memoryUsed() const
{
    std::size_t bytes = m_arena.capacity();
    bytes += rows.capacity() * sizeof(const char *) + flags.capacity() + order.capacity() * sizeof(int)
        + stamps.capacity() * sizeof(quint64);
    for (const auto &[id, change] : changes)
        bytes += sizeof(change) + 32 + std::size_t(change.original.capacity());
    return bytes;
}

void RowStore::purgeDead()
{
    // Only `order` shrinks; dead ids keep their empty slots.
    std::erase_if(order, [this](int id) { return flags[std::size_t(id)] == Dead; });
}

// Rewriting a row leaves its old bytes behind in the arena; once most of the
// arena is such garbage, copy the live rows into a fresh one.
void RowStore::compactIfWorthIt()
{
    // With 2 MiB live, 1.5 MiB of waste is left alone and 2 MiB triggers the copy. The 1 MiB floor
    // keeps small stores from being copied over and over.
    if (m_wastedBytes < (1u << 20) || m_wastedBytes < m_liveBytes)
        return;
    RowArena fresh;
    for (std::size_t id = 0; id < rows.size(); ++id) {
        if (!rows[id])
            continue;
        const std::size_t size = rowcodec::rowSize(layout, rows[id]);
        char *p = fresh.allocate(size ? size : 1);
        std::memcpy(p, rows[id], size);
        rows[id] = p;
    }
    // The old chunks are freed only here, after every non-null row pointer has been redirected to
    // its copy.
    m_arena = std::move(fresh);
    m_wastedBytes = 0;
}

} // namespace platform
