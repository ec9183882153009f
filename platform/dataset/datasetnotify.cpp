// Signals to bound controls, held back while the controls are disabled.
#include "platform/dataset/dataset.h"

#include "platform/dataset/rowstore.h"

namespace platform {

void Dataset::addUpdateRecordHandler(QObject *owner, std::function<void()> write)
{
    m_updateRecordHandlers.emplace_back(owner, std::move(write));
}

void Dataset::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        emit rowsReset();
        emit stateChanged();
        emit recordChanged();
    }
}

} // namespace platform
