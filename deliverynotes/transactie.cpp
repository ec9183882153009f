#include "deliverynotes/transactie.h"

#include "core/dm.h"
#include "platform/abort.h"
#include "platform/logging.h"
#include "platform/transactions.h"

namespace deliverynotes {

using platform::Transactions;

void InEenTransactie(const std::function<void()> &werk)
{
    const QString verbinding = core::TDM::conQX;
    const bool eigen = Transactions::begin(verbinding);
    try {
        werk();
    } catch (...) {
        if (eigen)
            Transactions::rollback(verbinding);
        throw;
    }
    if (eigen && !Transactions::commit(verbinding)) {
        platform::Log::error(platform::LogChannel::DeliveryNoteData, QStringLiteral("Transactie niet vastgelegd"));
        platform::abortSilently();
    }
}

} // namespace deliverynotes
