#pragma once
// The datasets of one stored lot as the correction window edits it: the lot,
// its transactions and features, and beside them the auction's correction of
// the lot with its transactions and features (read-only). Each takes the
// lot's number as parameter NUMMER; the features carry their description.
#include <QObject>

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

} // namespace orders
