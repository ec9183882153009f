/*
 * Holds one program-wide callback and passes the window request on to it.
 */
#include "core/plantenpaspoortvenster.h"

namespace core {

namespace {

PlantenpaspoortOpener &opener()
{
    // Created on first use, so an opener can be set during start-up whatever the initialisation
    // order.
    static PlantenpaspoortOpener huidige;
    return huidige;
}

} // namespace

void zetPlantenpaspoortOpener(PlantenpaspoortOpener nieuw)
{
    opener() = std::move(nieuw);
}

bool ToonPlantenpaspoort(QWidget *eigenaar, int vbnCode, int produkt, int naw, bool alleenZichtbaar)
{
    if (!opener())
        return false;
    opener()(eigenaar, vbnCode, produkt, naw, alleenZichtbaar);
    return true;
}

} // namespace core
