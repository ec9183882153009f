#pragma once
// The filter text of a dataset, parsed once and evaluated per row:
//   ZICHTBAAR='J'    ( VESTIGING = 0) OR (VESTIGING=4)    NAAM LIKE 'ab%'
//   PRODUKT = 12     DATUM >= '01-01-2024'    NOT (KODE IS NULL)    SOORT IN (1, 2)
// Field names (also "QUOTED" or [BRACKETED]), '...' strings ('' is a quote),
// numbers, TRUE/FALSE, NULL, = <> != < > <= >=, AND OR NOT, parentheses,
// IS [NOT] NULL, [NOT] LIKE with % and _, [NOT] IN (...). A comparison with a
// null value is false. Keywords are case-insensitive.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class FilterExpression {
public:
    FilterExpression() = default;
    // Throws DatasetError naming the filter text when it does not parse.
    static FilterExpression parse(const QString &text);

    bool isEmpty() const { return !m_root; }
    QString text() const { return m_text; }
    // The distinct field names the expression uses, in order of appearance.
    QStringList fieldNames() const { return m_names; }

    // Resolves the field names to field indexes; `resolve` returns -1 for an
    // unknown name, which throws DatasetError("Veld '<name>' niet gevonden").
    void bind(const std::function<int(const QString &)> &resolve);
    bool isBound() const { return m_bound; }

    // True when the row whose values `valueOf(fieldIndex)` gives passes.
    bool matches(const std::function<QVariant(int)> &valueOf, bool caseInsensitive) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
    QString m_text;
    QStringList m_names;
    std::vector<int> m_fieldIndexes;
    bool m_bound = false;
};

} // namespace platform
