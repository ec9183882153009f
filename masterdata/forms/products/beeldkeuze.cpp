/*
 * Passes the product form's photo requests on to the image bank's windows and, after a confirmed
 * choice, reads the picked number back from the data module's image store, not from the window.
 */
#include "masterdata/forms/products/beeldkeuze.h"

#include "core/shell/beeldbankvensters.h"
#include "core/database/dm.h"

namespace masterdata {

int KiesBeeld(core::TDM &dm, core::Beeldbankvensters *vensters, QWidget *owner, int account)
{
    if (!vensters || !vensters->KiesBeeld(owner, account))
        return 0;
    return dm.beeldbankopslag().HuidigBeeldNummer();
}

void ToonBeeldVoorbeeld(core::Beeldbankvensters *vensters, const QString &bestand, QWidget *terug)
{
    if (vensters)
        vensters->ToonVoorbeeld(bestand, terug);
}

void SluitBeeldVoorbeeld(core::Beeldbankvensters *vensters)
{
    if (vensters)
        vensters->SluitVoorbeeld();
}

} // namespace masterdata
