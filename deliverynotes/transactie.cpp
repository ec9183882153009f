#include "deliverynotes/transactie.h"

#include "core/dm.h"
#include "platform/sqlopdracht.h"
#include "platform/transactions.h"
#include "platform/wijzigingen.h"

namespace deliverynotes {

void InEenTransactie(const std::function<void()> &werk)
{
    platform::TransactionScope transactie(core::TDM::conQX);
    werk();
    // The delivery-note lists show what this transaction wrote once it is kept.
    platform::Wijzigingen::meld(platform::Gegevens::Notas);
    if (!transactie.commit())
        throw platform::SqlFout(QStringLiteral("Transactie niet vastgelegd"));
}

} // namespace deliverynotes
