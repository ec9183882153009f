#include "orders/installatie.h"

#include "core/shell.h"
#include "orders/forms/ektpagina.h"
#include "orders/forms/factuurarchiefpagina.h"

namespace orders {

// The clock-transaction page and the invoice archive of the main window. The
// order windows are opened from the main window's Orders page and from the
// delivery-note editor.
void installeer(core::Shell &shell)
{
    installeerEKTPagina(shell);
    installeerFactuurarchiefPagina(shell);
}

} // namespace orders
