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

void Dataset::notifyRowsReset()
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit rowsReset();
}

void Dataset::notifyRowChanged(int row)
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else if (row >= 0)
        emit rowChanged(row);
}

void Dataset::notifyRowInserted(int row)
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit rowInserted(row);
}

void Dataset::notifyRowRemoved(int row)
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit rowRemoved(row);
}

void Dataset::notifyRowMoved(int from, int to)
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit rowMoved(from, to);
}

void Dataset::notifyRecordChanged()
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit recordChanged();
}

void Dataset::notifyStateChanged()
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit stateChanged();
}

void Dataset::notifyFieldChanged(Field *field)
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit fieldChanged(field);
}

} // namespace platform
