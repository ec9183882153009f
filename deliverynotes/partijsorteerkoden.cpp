/*
 * Moves a sort code by swapping its number with that of the neighbouring row in three posted
 * edits, finding each row again by its key.
 */
#include "deliverynotes/partijsorteerkoden.h"

#include "platform/dataset.h"

namespace deliverynotes {

void SorteerkodeVerplaatsen(platform::Dataset &codes, bool naarEinde)
{
    if (codes.isEmpty())
        return;
    const QString volgnummer = QStringLiteral("VOLGNUMMER");
    const QString partij = QStringLiteral("PARTIJ");
    const int rij = codes.currentViewRow();
    const int buur = naarEinde ? rij + 1 : rij - 1;
    if (buur < 0 || buur >= codes.viewRowCount())
        return;
    // Number and lot are read before the cursor leaves the row.
    const int eigenNummer = codes.fieldByName(volgnummer).asInteger();
    const QVariant lot = codes.fieldByName(partij).value();
    codes.gotoViewRow(buur);
    const int buurNummer = codes.fieldByName(volgnummer).asInteger();
    if (buurNummer == eigenNummer)
        return;
    // With own number 5 and neighbour 6, the neighbour is parked on -99, the own row becomes 6,
    // and the parked row then becomes 5.
    codes.edit();
    codes.fieldByName(volgnummer).setAsInteger(-99);
    codes.post();
    codes.locate(QStringLiteral("PARTIJ;VOLGNUMMER"), {lot, eigenNummer});
    codes.edit();
    codes.fieldByName(volgnummer).setAsInteger(buurNummer);
    codes.post();
    codes.locate(QStringLiteral("PARTIJ;VOLGNUMMER"), {lot, -99});
    codes.edit();
    codes.fieldByName(volgnummer).setAsInteger(eigenNummer);
    codes.post();
    codes.locate(QStringLiteral("PARTIJ;VOLGNUMMER"), {lot, buurNummer});
}

} // namespace deliverynotes
