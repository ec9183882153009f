// The one change notifier (see wijzigingen.h).
#include "platform/actions/wijzigingen.h"

#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

namespace platform {

Wijzigingen &Wijzigingen::instantie()
{
    static Wijzigingen notifier;
    return notifier;
}

void Wijzigingen::meld(Gegevens wat)
{
    Transactions::afterCommit(hoofdverbinding().connectionName(), [wat] { emit instantie().gewijzigd(wat); });
}

} // namespace platform
