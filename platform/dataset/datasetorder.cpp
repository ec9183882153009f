// Which rows a cursor shows and in what order: the filter, and the indexes
// as sort keys (see sortorder.h).
#include "platform/dataset/dataset.h"

#include "platform/dataset/datasetinternal.h"
#include "platform/dataset/rowstore.h"

#include <algorithm>

namespace platform {

using rowcodec::CellKind;

// A row must pass both the expression and the handler. The expression goes first: it reads only
// the cells it asks for, while the handler needs the whole row in the record buffer.
bool Dataset::passesFilter(int rowId) const
{
    if (!m_filtered)
        return true;
    if (!m_filter.isEmpty()) {
        const bool ok = m_filter.matches([&](int fieldIndex) { return cellValue(rowId, fieldIndex); },
                                         m_filterOptions.testFlag(FilterOption::CaseInsensitive));
        if (!ok)
            return false;
    }
    if (onFilterRecord) {
        bool accept = true;
        withRowAsCurrent(rowId, [&] { onFilterRecord(*const_cast<Dataset *>(this), accept); });
        return accept;
    }
    return true;
}

void Dataset::bindFilter()
{
    if (!m_filter.isEmpty())
        m_filter.bind([this](const QString &name) { return resolveFieldIndex(name); });
}

// A named index goes before m_indexFieldNames, and only a named one can sort descending or without
// regard to case. With neither set, the sort order stays empty. An exception halfway leaves it
// incomplete, so callers that recover must bind again.
void Dataset::bindIndex()
{
    m_sortOrder.clear();
    QStringList names;
    QStringList descending;
    QStringList caseInsensitive;
    if (!m_indexName.isEmpty()) {
        const auto it = std::find_if(m_indexDefs.begin(), m_indexDefs.end(), [this](const IndexDef &d) {
            return d.name.compare(m_indexName, Qt::CaseInsensitive) == 0;
        });
        if (it == m_indexDefs.end())
            fail(QStringLiteral("Index '%1' niet gevonden").arg(m_indexName));
        names = splitFieldList(it->fields);
        descending = splitFieldList(it->descFields);
        caseInsensitive = splitFieldList(it->caseInsFields);
    } else {
        names = splitFieldList(m_indexFieldNames);
    }
    for (const QString &name : std::as_const(names)) {
        const Field &f = fieldByName(name);
        // Sorting works on columns of the store, and a computed field has none.
        if (f.kind() != Field::Kind::Data)
            fail(QStringLiteral("Veld '%1' kan niet in een index").arg(name));
        SortKey key;
        key.column = f.m_column;
        key.kind = m_store->layout.kinds[std::size_t(f.m_column)];
        // With fields A and B and only B in descFields, A sorts ascending and B descending.
        // Ignoring case is limited to text columns.
        key.descending = descending.contains(name, Qt::CaseInsensitive);
        key.caseInsensitive = key.kind == CellKind::Text && caseInsensitive.contains(name, Qt::CaseInsensitive);
        m_sortOrder.add(key);
    }
}

// Rebuilds the view from the store's own order, live rows only. It leaves m_pos alone, so the
// caller must set the position afterwards and load the record.
void Dataset::rebuildView()
{
    m_view.clear();
    m_view.reserve(m_store->order.size());
    // Datasets that look up values here compare this stamp in followLookupSources(). A new filter
    // or order can change which row a lookup finds, so their kept calculations must follow.
    m_viewStamp = RowStore::nextStamp();
    const bool filtering = m_filtered && (!m_filter.isEmpty() || onFilterRecord);
    for (int id : m_store->order) {
        if (m_store->flags[std::size_t(id)] == RowStore::Live && (!filtering || passesFilter(id)))
            m_view.push_back(id);
    }
    // Sorted after filtering, so that only the visible rows cost sorting time.
    m_sortOrder.sort(*m_store, m_view);
}

// On a closed dataset nothing happens: the settings stay stored and are bound by open(). Otherwise
// the cursor goes to the first row, or with `gotoFirst` false stays on its record if that is still
// shown.
void Dataset::reapplyFilterOrIndex(bool gotoFirst)
{
    if (!active())
        return;
    checkBrowseMode();
    // The row id is taken before the rebuild, since the old position may belong to another row
    // afterwards.
    const int keep = currentRowId();
    bindFilter();
    bindIndex();
    if (gotoFirst)
        fire(beforeScroll);
    rebuildView();
    m_pos = gotoFirst ? -1 : viewPositionOf(keep);
    if (m_pos < 0) {
        m_pos = m_view.empty() ? -1 : 0;
        m_bof = true;
        m_eof = m_view.empty();
    }
    loadCurrent();
    notify(&Dataset::rowsReset);
    notify(&Dataset::recordChanged);
    if (gotoFirst)
        fire(afterScroll);
}

void Dataset::setFilter(const QString &text)
{
    // Parsed and bound in a local first, so that an exception in either leaves the current filter
    // untouched. While closed there are no fields to bind to yet; bindFilter() does that on
    // opening.
    FilterExpression parsed = FilterExpression::parse(text);
    if (active() && !parsed.isEmpty())
        parsed.bind([this](const QString &name) { return resolveFieldIndex(name); });
    m_filterText = text;
    m_filter = parsed;
    if (m_filtered)
        reapplyFilterOrIndex(true);
}

void Dataset::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    // The flag has to change before the rebuild, which reads it, and is therefore put back when
    // the rebuild throws.
    m_filtered = filtered;
    try {
        reapplyFilterOrIndex(true);
    } catch (...) {
        m_filtered = !filtered;
        throw;
    }
}

void Dataset::setFilterOptions(FilterOptions options)
{
    if (options == m_filterOptions)
        return;
    m_filterOptions = options;
    if (m_filtered)
        reapplyFilterOrIndex(true);
}

// For when the outcome of onFilterRecord depends on something outside the rows: setFiltered(true)
// returns at once if the filter is already on.
void Dataset::refilter()
{
    if (m_filtered)
        reapplyFilterOrIndex(true);
}

void Dataset::setIndexFieldNames(const QString &fields)
{
    const QString previous = m_indexFieldNames;
    const QString previousName = m_indexName;
    // Field names and a named index exclude each other, so setting one clears the other. On
    // failure both old settings return, and bindIndex() restores the sort keys that the failed
    // attempt had cleared.
    m_indexFieldNames = fields;
    m_indexName.clear();
    try {
        reapplyFilterOrIndex(false);
    } catch (...) {
        m_indexFieldNames = previous;
        m_indexName = previousName;
        if (active())
            bindIndex();
        throw;
    }
}

void Dataset::addIndex(const QString &name, const QString &fields, const QString &descFields,
                       const QString &caseInsFields)
{
    // An index of the same name is replaced, ignoring case. If it was in use, deleteIndex()
    // switches it off, and the new one works only after setIndexName(). The field names are not
    // checked until then.
    deleteIndex(name);
    m_indexDefs.append(IndexDef{name, fields, descFields, caseInsFields});
}

void Dataset::deleteIndex(const QString &name)
{
    const auto it = std::find_if(m_indexDefs.begin(), m_indexDefs.end(), [&name](const IndexDef &d) {
        return d.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (it == m_indexDefs.end())
        return;
    m_indexDefs.erase(it);
    if (m_indexName.compare(name, Qt::CaseInsensitive) == 0) {
        // The name is cleared first, as bindIndex() would otherwise fail on an index that no
        // longer exists.
        m_indexName.clear();
        reapplyFilterOrIndex(false);
    }
}

// An empty name switches the index off. An unknown name is refused before anything changes.
void Dataset::setIndexName(const QString &name)
{
    if (!name.isEmpty() && std::none_of(m_indexDefs.begin(), m_indexDefs.end(), [&name](const IndexDef &d) {
            return d.name.compare(name, Qt::CaseInsensitive) == 0;
        }))
        fail(QStringLiteral("Index '%1' niet gevonden").arg(name));
    // The rows already stand in this order: sorting years of them again costs seconds.
    if (m_indexFieldNames.isEmpty() && name.compare(m_indexName, Qt::CaseInsensitive) == 0)
        return;
    m_indexName = name;
    m_indexFieldNames.clear();
    reapplyFilterOrIndex(false);
}

} // namespace platform
