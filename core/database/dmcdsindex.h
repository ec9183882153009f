#pragma once
// Click-to-sort for the grids: clicking a column title makes that field the
// first of up to four sort keys (the keys in use move one place down), and
// clicking the first key again flips its direction. Each combination becomes
// a named index of the dataset, made once and reused for the rest of the
// dataset's life. The module keeps no state of its own, so nothing needs an
// instance of it.
#include "platform/dataset/dataset.h"

#include <QString>

#include <array>
#include <optional>

namespace platform {
class Dialogs;
}

namespace core {

// One sort order: up to four fields in order of significance. Numbers are the
// field's position in the dataset plus two (the first field gives 2), 0 when
// not in use; they make the index name.
struct TIndex {
    std::array<QString, 4> veldnaam;
    std::array<int, 4> veldnummer{};
    std::array<bool, 4> aflopend{};

    // "ix_" + four two-digit numbers + four flags J (descending) or N, e.g.
    // ix_04060000JNNN for fields 3 and 5 with the first descending.
    QString IndexNaam() const;
    // The names in use joined by ";".
    QString Velden() const;
    // The names of the descending fields joined by ";".
    QString AflopendeVelden() const;
};

// The order after a click on `veldnaam`, from the dataset's current index;
// nullopt for a calculated field (the order stays as it is).
std::optional<TIndex> NieuweIndex(const platform::Dataset &cds, const QString &veldnaam);

// Makes the dataset use the order `index` describes, adding the index
// definition when the dataset has none of that name and order.
void Set_MyIndex(platform::Dataset &cds, const TIndex &index);

class TdmCdsIndex {
public:
    TdmCdsIndex() = delete;

    // Click-to-sort with note and info lines on the general log channel; a
    // field that cannot be sorted on (missing, blob, memo, binary) gives
    // "Sorteren op dit veld is niet mogelijk(<name>)" through `dialogs`.
    static void SorteerOpKolom(platform::Dataset *cds, const QString &veldnaam, platform::Dialogs &dialogs);
    // The same without log lines, silent for such fields.
    static void SorteerStil(platform::Dataset *cds, const QString &veldnaam);
};

} // namespace core
