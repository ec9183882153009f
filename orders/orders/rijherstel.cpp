/*
 * Remembers the named fields of a row at construction; herstel() then either cancels the row's
 * edits or writes those values back.
 */
#include "orders/orders/rijherstel.h"

#include "platform/dataset/dataset.h"

namespace orders {

Rijherstel::Rijherstel(platform::Dataset &rij, const QStringList &velden)
    : m_rij(rij)
    , m_velden(velden)
    , m_wasInBewerking(rij.state() == platform::DatasetState::Edit)
{
    // Same order as m_velden, because herstel() pairs the two lists by index.
    for (const QString &veld : velden)
        m_waarden << rij.fieldByName(veld).value();
}

void Rijherstel::herstel()
{
    if (!m_rij.editing())
        return;
    if (!m_wasInBewerking) {
        m_rij.cancel();
        return;
    }
    for (int i = 0; i < m_velden.size(); ++i)
        m_rij.fieldByName(m_velden.at(i)).setValue(m_waarden.at(i));
}

} // namespace orders
