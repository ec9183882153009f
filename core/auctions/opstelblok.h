#pragma once
// Adding a set-up block (the place at the auction where a grower's products
// stand) from the windows that meet a block that is not yet known.
#include <QString>

namespace core {

class TDM;

// Inserts the block into `dm`'s set-up block dataset with the
// table's next NUMMER and posts it (written at once). Returns the new NUMMER,
// or 0 when the row could not be stored (the user has been told).
int NieuwOpstelblok(TDM &dm, int blok, const QString &produkten, const QString &volgletter, int vestiging);

} // namespace core
