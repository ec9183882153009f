// The one change notifier (see wijzigingen.h).
#include "platform/actions/wijzigingen.h"

#include "platform/database/transactions.h"

namespace platform {

Wijzigingen &Wijzigingen::instantie()
{
    static Wijzigingen notifier;
    return notifier;
}

void Wijzigingen::meld(const QString &verbinding, Gegevens wat)
{
    // The empty list tells receivers that the rows are unknown.
    Transactions::afterCommit(verbinding, [wat] { emit instantie().gewijzigd(wat, {}); });
}

void Wijzigingen::meld(const QString &verbinding, Gegevens wat, const QList<int> &rijen)
{
    // The rows are captured by value, because the announcement may run long after the caller's
    // list is gone.
    Transactions::afterCommit(verbinding, [wat, rijen] { emit instantie().gewijzigd(wat, rijen); });
}

} // namespace platform
