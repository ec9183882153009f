#pragma once
// A dataset's fields in their order, data fields in front of the calculated
// and lookup ones, found by name (case-insensitive, blanks around ignored).
#include "platform/dataset/field.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace platform {

class FieldList {
public:
    std::size_t size() const { return m_fields.size(); }
    const std::unique_ptr<Field> &operator[](std::size_t index) const { return m_fields[index]; }
    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }

    // Adds `field`; a data field goes behind the other data fields.
    Field &add(std::unique_ptr<Field> field);
    // The field's index, or -1.
    int indexOf(const QString &name) const;
    Field *find(const QString &name) const;

    // Takes all fields out, to put them back in another order with replace().
    std::vector<std::unique_ptr<Field>> take() { return std::move(m_fields); }
    void replace(std::vector<std::unique_ptr<Field>> fields);

private:
    void reindex();

    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_index; // upper-case names
};

} // namespace platform
