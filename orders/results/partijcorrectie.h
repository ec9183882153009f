#pragma once
// The datasets of one stored lot as the correction window edits it: the lot,
// its transactions and features, and beside them the auction's correction of
// the lot with its transactions and features (read-only). Each takes the
// lot's number as parameter NUMMER; the features carry their description.
#include <QObject>
#include <QString>
#include <QStringList>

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

struct PartijCorrectieDatasets {
    platform::Dataset *partij;
    platform::Dataset *transacties;
    platform::Dataset *kenmerken;
    platform::Dataset *correctie;
    platform::Dataset *transactieCorrecties;
    platform::Dataset *correctieKenmerken;
};

// Made closed on the connection of `dm`, owned by `eigenaar`; the features'
// descriptions come from `vbn`.
PartijCorrectieDatasets MaakPartijCorrectieDatasets(core::TDM &dm, masterdata::TDM_VBN &vbn, QObject *eigenaar);

// The lot's correction by the auction (its CORRECTIE; 0 when none) and the
// message file it came in (its BERICHT), of the current row of `partij`;
// 0 and empty without a lot.
int Correctienummer(const platform::Dataset &partij);
QString Partijbericht(const platform::Dataset &partij);

// Of the fields compared with the auction's correction (the container and
// its content, the four sort-code values), those whose value in
// `correctie` differs from the lot's: the container fields (starting with
// F) as numbers, the others as text, where a value the correction leaves
// empty differs from nothing.
QStringList AfwijkendeVelden(const platform::Dataset &partij, const platform::Dataset &correctie);

} // namespace orders
