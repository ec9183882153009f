// Opening a dataset (its rows fetched into a row store, see fetchrows.h),
// closing and refreshing.
#include "platform/dataset/dataset.h"

#include "platform/dataset/fetchrows.h"
#include "platform/dataset/rowstore.h"

#include <QHash>

#include <algorithm>

namespace platform {

// Callers use the result without testing it, so a failed read has to leave through fail().
std::shared_ptr<RowStore> Dataset::fetch()
{
    QString failure;
    std::shared_ptr<RowStore> store = fetchRows(connection(), m_commandText, m_params, failure);
    if (!store)
        fail(failure);
    return store;
}

void Dataset::attach(const std::shared_ptr<RowStore> &store)
{
    // Detaching first takes this dataset out of the old store's cursor list. That list holds plain
    // pointers, so each attach needs a matching detach() before the dataset goes away.
    detach();
    m_store = store;
    m_store->cursors.push_back(this);
    forgetCalculations(); // the fields may have changed while closed
}

// Binding can fail, for instance when the index names an unknown field. The store is then let go
// again, so that a failed open does not leave the dataset attached.
void Dataset::attachBound(const std::shared_ptr<RowStore> &store)
{
    attach(store);
    try {
        bindAll();
    } catch (...) {
        detach();
        throw;
    }
}

// The order matters: the filter and the index look up fields by name, so the fields are bound
// first. A store must be attached, because bindIndex() reads its layout.
void Dataset::bindAll()
{
    bindFields();
    bindFilter();
    bindIndex();
}

// May be called without a store, as attach() does on a first open. The rows themselves are freed
// when the last holder of the shared pointer lets go.
void Dataset::detach()
{
    if (!m_store)
        return;
    std::erase(m_store->cursors, this);
    // The kept values go before the rows: a large store hands back both.
    forgetCalculations();
    m_decodedRow.forget();
    m_store.reset();
}

void Dataset::open()
{
    if (active())
        return;
    fire(beforeOpen);
    // The rows are fetched and bound before m_state changes, so a failure in either step leaves
    // the dataset closed. beforeOpen has fired by then, afterOpen has not.
    std::shared_ptr<RowStore> store = fetch();
    attachBound(store);
    m_state = DatasetState::Browse;
    m_modified = false;
    rebuildView();
    finishOpen(0);
}

// `position` counts from 0. A negative one becomes 0, but there is no upper limit here, so the
// caller must pass an index that lies inside the view. afterScroll fires only when there is a
// record to stand on.
void Dataset::finishOpen(const int position)
{
    m_pos = m_view.empty() ? -1 : std::max(position, 0);
    m_bof = m_pos <= 0;
    m_eof = m_view.empty();
    loadCurrent();
    notify(&Dataset::rowsReset);
    notify(&Dataset::stateChanged);
    notify(&Dataset::recordChanged);
    fire(afterOpen);
    if (!m_view.empty())
        fire(afterScroll);
}

void Dataset::close()
{
    if (!active())
        return;
    fire(beforeClose);
    m_view.clear();
    // clear() keeps the capacity, so shrinking is what asks for the memory back.
    m_view.shrink_to_fit();
    detach();
    m_state = DatasetState::Inactive;
    m_modified = false;
    m_pos = -1;
    m_bof = m_eof = true;
    m_bufferRow = -1;
    // One invalid value per field: the buffer keeps its length, so reading a field by index stays
    // within bounds while closed. Controls are told only after all state is reset.
    m_buffer = QVector<QVariant>(fieldCount());
    notify(&Dataset::rowsReset);
    notify(&Dataset::stateChanged);
    notify(&Dataset::recordChanged);
    fire(afterClose);
}

void Dataset::refresh()
{
    checkActive();
    checkBrowseMode();
    // Pending changes live in the store whose data is replaced below, so they would be lost.
    if (changeCount() > 0)
        fail(QStringLiteral("Wijzigingen moeten eerst worden opgeslagen voordat de gegevens ververst worden"));
    fire(beforeRefresh);

    // Every cursor on these rows returns to its record by key afterwards;
    // without a key, to its record number.
    const QStringList keys = effectiveKeyFields(connection());
    struct Place {
        Dataset *cursor;
        QVariantList key;
        int recNo;
    };
    std::vector<Place> places;
    // The keys are read from each cursor's buffer while the old rows are still there. A key counts
    // only when the cursor has a current record and knows every key field; half a key could lead
    // to another record, so it is cleared.
    for (Dataset *cursor : m_store->cursors) {
        Place place{cursor, {}, cursor->m_pos + 1};
        bool complete = !keys.isEmpty() && cursor->m_pos >= 0;
        for (const QString &k : std::as_const(keys)) {
            if (!complete)
                break;
            const Field *f = cursor->findField(k);
            complete = f != nullptr;
            if (f)
                place.key.append(cursor->m_buffer[f->index()]);
        }
        if (!complete)
            place.key.clear();
        places.push_back(place);
    }

    // Fetching comes first, so a failed read leaves the old rows in place. The data is then
    // replaced inside the same store object, which the other cursors keep pointing to.
    std::shared_ptr<RowStore> fresh = fetch();
    m_store->replaceData(std::move(*fresh));
    for (const Place &place : places) {
        Dataset *c = place.cursor;
        if (c->editing()) {
            c->m_state = DatasetState::Browse; // their rows are gone
            c->notify(&Dataset::stateChanged);
        }
        c->bindAll();
        c->rebuildView();
        // The key is tried first, then the old record number. Record number 8 in a view that now
        // has 5 rows ends at position 4, the last row.
        int pos = -1;
        if (!place.key.isEmpty())
            pos = c->findRow(keys.join(u';'), place.key, {});
        if (pos < 0)
            pos = std::clamp(place.recNo - 1, 0, int(c->m_view.size()) - 1);
        c->m_pos = c->m_view.empty() ? -1 : pos;
        c->m_bof = c->m_pos <= 0;
        c->m_eof = c->m_view.empty();
        c->loadCurrent();
        c->notify(&Dataset::rowsReset);
        c->notify(&Dataset::recordChanged);
    }
    fire(afterRefresh);
}

// Rereads only the rows with these key values and leaves the rest of the store alone. It falls
// back to a full refresh() when there is no single data field as key, when more than 50 keys are
// asked for, when the column count differs, or when a new row has no index to place it.
void Dataset::refreshRows(const QVariantList &keyValues)
{
    checkActive();
    checkBrowseMode();
    if (changeCount() > 0)
        fail(QStringLiteral("Wijzigingen moeten eerst worden opgeslagen voordat de gegevens ververst worden"));
    if (keyValues.isEmpty())
        return;
    // Beyond this many rows one read of them all costs less than a long list of keys.
    constexpr qsizetype kMeesteRijen = 50;
    const QStringList keys = effectiveKeyFields(connection());
    const Field *keyField = keys.size() == 1 ? findField(keys.front()) : nullptr;
    if (!keyField || keyField->kind() != Field::Kind::Data || keyValues.size() > kMeesteRijen) {
        refresh();
        return;
    }

    // The same query, narrowed to the rows asked for: the database reads
    // only those (it takes the condition into the query by the key's index).
    QHash<QString, QVariant> params = m_params;
    QStringList markers;
    for (qsizetype i = 0; i < keyValues.size(); ++i) {
        const QString name = QStringLiteral("RIJSLEUTEL_%1").arg(i);
        params.insert(name, keyValues[i]);
        markers << QLatin1Char(':') + name;
    }
    // For two keys the condition ends in "in (:RIJSLEUTEL_0, :RIJSLEUTEL_1)". The values travel as
    // parameters, next to the dataset's own, which the embedded query still needs.
    const QString sql = QStringLiteral("select * from (%1) RIJEN where RIJEN.%2 in (%3)")
                            .arg(m_commandText, keys.front(), markers.join(QStringLiteral(", ")));
    QString failure;
    std::shared_ptr<RowStore> fresh = fetchRows(connection(), sql, params, failure);
    if (!fresh)
        fail(failure);
    // Rows are copied below as encoded bytes, which only fit a store with the same columns.
    if (fresh->columnCount() != m_store->columnCount()) {
        refresh();
        return;
    }
    fire(beforeRefresh);

    const int column = keyField->m_column;
    const auto keyOf = [column](const RowStore &store, int id) {
        const char *cell = store.cell(id, column);
        return cell ? rowcodec::decodeCell(store.layout.kinds[std::size_t(column)], cell) : QVariant();
    };
    // Keys are compared as text, so a key given as the number 12 finds the same row as the string
    // "12".
    QHash<QString, int> freshRows; // key as text -> row id in `fresh`
    for (int id : fresh->order)
        freshRows.insert(keyOf(*fresh, id).toString(), id);
    // Maps each key asked for to its row id in the store, with -1 for a row not there yet. A key
    // given twice becomes one entry.
    QHash<QString, int> asked;
    for (const QVariant &k : keyValues)
        asked.insert(k.toString(), -1);
    for (int id : m_store->order) {
        if (m_store->flags[std::size_t(id)] != RowStore::Live)
            continue;
        const auto it = asked.find(keyOf(*m_store, id).toString());
        if (it != asked.end())
            it.value() = id;
    }
    // A new row has a place only by an index: without one, the query's own order decides.
    const bool placedByIndex = std::all_of(m_store->cursors.begin(), m_store->cursors.end(),
                                           [](const Dataset *c) { return !c->m_sortOrder.isEmpty(); });
    // Decided before the first change to the store, so a full refresh does not start from
    // half-updated rows.
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        if (it.value() < 0 && freshRows.contains(it.key()) && !placedByIndex) {
            refresh();
            return;
        }
    }

    // Row ids are remembered, not positions, because positions shift when rows are added or
    // removed.
    const std::vector<Dataset *> cursors = m_store->cursors;
    std::vector<int> keep;
    for (Dataset *cursor : cursors)
        keep.push_back(cursor->currentRowId());
    // A key the database no longer returns removes its row, a known one is overwritten under the
    // same row id, and a new one is appended. A key found on neither side does nothing.
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        const auto found = freshRows.constFind(it.key());
        if (found == freshRows.cend()) {
            if (it.value() >= 0)
                m_store->removeStoredRow(it.value());
        } else if (it.value() >= 0) {
            m_store->replaceStoredRow(it.value(), fresh->row(found.value()), fresh->rowBytes(found.value()));
        } else {
            m_store->appendFetched(fresh->row(found.value()), fresh->rowBytes(found.value()));
        }
    }
    // Runs after all changes, for every cursor on the store including this one, since each has its
    // own view to bring up to date.
    for (std::size_t i = 0; i < cursors.size(); ++i)
        cursors[i]->afterStoreChange(keep[i]);
    fire(afterRefresh);
}

} // namespace platform
