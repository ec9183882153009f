// Opening a dataset (its rows fetched into a row store, see fetchrows.h),
// closing and refreshing.
#include "platform/dataset/dataset.h"

#include "platform/dataset/fetchrows.h"
#include "platform/dataset/rowstore.h"

#include <algorithm>

namespace platform {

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
    detach();
    m_store = store;
    m_store->cursors.push_back(this);
    forgetCalculations(); // the fields may have changed while closed
}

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

void Dataset::bindAll()
{
    bindFields();
    bindFilter();
    bindIndex();
}

void Dataset::detach()
{
    if (!m_store)
        return;
    std::erase(m_store->cursors, this);
    // The kept values go before the rows: a large store hands back both.
    forgetCalculations();
    m_store.reset();
}

void Dataset::open()
{
    if (active())
        return;
    fire(beforeOpen);
    std::shared_ptr<RowStore> store = fetch();
    attachBound(store);
    m_state = DatasetState::Browse;
    m_modified = false;
    rebuildView();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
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
    m_view.shrink_to_fit();
    detach();
    m_state = DatasetState::Inactive;
    m_modified = false;
    m_pos = -1;
    m_bof = m_eof = true;
    m_bufferRow = -1;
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
    if (changeCount() > 0)
        fail(QStringLiteral("Wijzigingen moeten eerst worden opgeslagen voordat de gegevens ververst worden"));
    fire(beforeRefresh);

    // Every cursor on these rows returns to its record by key afterwards.
    QStringList keys;
    try {
        keys = effectiveKeyFields(connection());
    } catch (const DatasetError &) {
        // No key to find the rows by: each cursor returns to its record number below.
    }
    struct Place {
        Dataset *cursor;
        QVariantList key;
        int recNo;
    };
    std::vector<Place> places;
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

} // namespace platform
