#include "orders/installatie.h"

#include "core/shell.h"
#include "orders/forms/ektpagina.h"
#include "orders/forms/factuurarchiefpagina.h"
#include "orders/forms/orderpagina.h"

namespace orders {

// The clock-transaction page, the invoice archive and the Orders page of the
// main window. The order windows are opened from the Orders page and from the
// delivery-note editor.
void installeer(core::Shell &shell)
{
    installeerOrderPagina(shell);
    installeerEKTPagina(shell);
    installeerFactuurarchiefPagina(shell);
}

} // namespace orders
