#pragma once
// What "Annuleren" of an edit dialog puts back on the row it edits. A row the
// dialog found in edit keeps the edits made before the dialog: only the
// dialog's own fields get their old values again. Any other row (browsing,
// or a new row being inserted) drops all its edits.
#include <QStringList>
#include <QVariantList>

namespace platform {
class Dataset;
}

namespace orders {

class Rijherstel {
public:
    // Keeps the values of `velden` on the current row of `rij` as they are now.
    Rijherstel(platform::Dataset &rij, const QStringList &velden);

    // Puts the row back as it was when this was made; nothing when the row
    // is not being edited.
    void herstel();

private:
    platform::Dataset &m_rij;
    QStringList m_velden;
    QVariantList m_waarden;
    bool m_wasInBewerking;
};

} // namespace orders
