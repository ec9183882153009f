#include "orders/forms/orders/codekeuze.h"

#include "platform/dataset/dataset.h"

#include <QComboBox>

namespace orders {

void VulCodekeuze(QComboBox *combo, platform::Dataset *lijst, const char *codeVeld, const char *tekstVeld)
{
    combo->clear();
    if (!lijst || !lijst->active())
        return;
    const QString code = QString::fromLatin1(codeVeld);
    const QString tekst = QString::fromLatin1(tekstVeld);
    for (int rij = 0; rij < lijst->viewRowCount(); ++rij)
        combo->addItem(lijst->valueAt(rij, lijst->fieldByName(tekst).index()).toString().trimmed(),
                       lijst->valueAt(rij, lijst->fieldByName(code).index()).toString().trimmed());
}

} // namespace orders
