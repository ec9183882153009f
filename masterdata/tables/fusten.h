#pragma once
// The grower's containers (FUSTEN) and the VBN container list they are tied to.
#include "platform/dataset/dataset.h"

#include <QList>
#include <QString>

namespace masterdata {

// A code with its description, as a choice list offers it.
struct CodeKeuze {
    QString kode;
    QString omschrijving;
    friend bool operator==(const CodeKeuze &, const CodeKeuze &) = default;
};

// The rows of `lijst` (open or not) as choices, in the list's order.
QList<CodeKeuze> CodeKeuzes(const platform::Dataset &lijst, const QString &sleutel, const QString &omschrijving);

// The containers a product can be given: the grower's own (`fusten`, FUSTEN
// in its order), then the code list's containers (`vbnFusten`, as cdsFustInfo)
// whose code is not among them, so that a new installation offers the code
// list's containers before the grower has entered any of his own.
QList<CodeKeuze> FustKeuzes(const platform::Dataset &fusten, const platform::Dataset *vbnFusten);
// Only the code list's containers that are not among the grower's own.
QList<CodeKeuze> AndereVBNFusten(const platform::Dataset &fusten, const platform::Dataset *vbnFusten);

// Looks the current container's KODE up as FUSTCODE in the VBN containers
// (`vbnFusten`, as the code-list module's cdsFustInfo) and, when found, copies
// description, size (height "x" width) and material into the row, putting it
// in edit state when needed. False (the row unchanged) when the code is not a
// VBN container code.
bool FustOvernemenUitVBN(platform::Dataset &fusten, platform::Dataset &vbnFusten);

} // namespace masterdata
