#include "orders/installatie.h"

#include "core/shell.h"

namespace orders {

// The order windows are opened from the main window's Orders page and from
// the delivery-note editor; the menu items follow with those windows.
void installeer(core::Shell &shell)
{
    (void)shell;
}

} // namespace orders
