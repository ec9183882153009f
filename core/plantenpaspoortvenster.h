#pragma once
// The plant-passport window as the product list opens it: the window belongs
// to the delivery notes, which sit above the product list and set the opener
// when they are installed. Without one the call does nothing.
#include <functional>

class QWidget;

namespace core {

// Shows the window modally for product `produkt` with VBN code `vbnCode` and
// grower row `naw`; `alleenZichtbaar`: the product choice offers only
// visible products.
using PlantenpaspoortOpener = std::function<void(QWidget *eigenaar, int vbnCode, int produkt, int naw, bool alleenZichtbaar)>;

void zetPlantenpaspoortOpener(PlantenpaspoortOpener opener);
// False when no opener is set.
bool ToonPlantenpaspoort(QWidget *eigenaar, int vbnCode, int produkt, int naw, bool alleenZichtbaar);

} // namespace core
