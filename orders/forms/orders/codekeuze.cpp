#include "orders/forms/orders/codekeuze.h"

#include <QComboBox>

namespace orders {

void VulCodekeuze(QComboBox *combo, const QList<masterdata::VBNCodekeuze> &lijst, Codetekst tekst)
{
    combo->clear();
    for (const masterdata::VBNCodekeuze &item : lijst)
        combo->addItem(tekst == Codetekst::Code ? item.code : item.omschrijving, item.code);
}

} // namespace orders
