#pragma once
// What the overview window offers to choose from, read from the stored
// results: the sites, products, service codes, growers, buyers and feature
// codes and values that occur, and the totals of a lot selection. Each
// failing read throws with the database's reason.
#include "orders/results/overzichtselectie.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dataset;
}

namespace orders {

// Items of a choice: (shown text, value).
using Keuzes = QList<std::pair<QString, QString>>;

// Every list is read on the connection of `dm`, the central module.

// The auction numbers of the stored lots, numeric ones only, ascending.
QStringList VestigingNummers(core::TDM &dm);
// The products of the lots ("code (description)", else "code [code-list
// name]" from `vbn`, else the code), then those only day statements have.
Keuzes ProductKeuzes(core::TDM &dm, masterdata::TDM_VBN &vbn);
Keuzes ServicecodeKeuzes(core::TDM &dm);
Keuzes KwekerKeuzes(core::TDM &dm);
// The buyers of the transactions ("number (name) ", else the number), read
// through `lijst` (a dataset on the distinct buyers), which is left closed.
Keuzes KoperKeuzes(platform::Dataset &lijst);
// The feature codes of `product`'s lots (0: of all lots) with their
// descriptions (the code lists' of `vbn` where the stored list has none), after "geen".
Keuzes SorteercodeKeuzes(core::TDM &dm, masterdata::TDM_VBN &vbn, int product);

// The values of feature `kenmerk` on the lots of `product` (0: of all lots),
// ascending.
QStringList KenmerkWaarden(core::TDM &dm, const QString &kenmerk, int product);

// The totals of the lots `selectie` finds.
PartijTotalen PartijTotalenLezen(core::TDM &dm, const OverzichtSelectie &selectie);

// Whether the overview window reads its lots when it opens on `selectie`: not
// on "Geen (alle)", whose lots of every year are read when the grower asks.
bool PartijenBijOpenen(const OverzichtSelectie &selectie);

// The queries the overview window runs when it opens on `selectie`, in its
// order (for measuring the opening against them); the choice lists are read
// when the grower first uses them.
std::vector<SqlDeel> OpeningSQL(const OverzichtSelectie &selectie);

} // namespace orders
