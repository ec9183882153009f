#pragma once
// The second panel of the hidden test mode, on the Orders page: switches the
// order overview's calculated fields, reads the overview again as it is, and
// starts and commits a transaction on the main database by hand.
class QWidget;

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace orders {

class TDM_ORDERS;

// The panel `pnlTest2` with its four controls over the overview of `orders`
// and the transaction of the main database `dm`, hidden; the page shows it
// in test mode. The reload tells its two texts through `dialogs`.
QWidget *maakPnlTest2(QWidget *ouder, core::TDM &dm, TDM_ORDERS &orders, platform::Dialogs &dialogs);

} // namespace orders
