#pragma once
// A choice box's items read from a list: each item a code and its
// description (both trimmed), in the list's row order. A list that did not
// open offers nothing.
#include <QList>
#include <QString>

namespace platform {
class Dataset;
}

namespace core {

// A code with its description, as a choice list offers it.
struct CodeKeuze {
    QString kode;
    QString omschrijving;
    friend bool operator==(const CodeKeuze &, const CodeKeuze &) = default;
};

// The rows of `lijst` (open or not) as choices, in the list's order.
QList<CodeKeuze> CodeKeuzes(const platform::Dataset &lijst, const QString &sleutel, const QString &omschrijving);

} // namespace core
