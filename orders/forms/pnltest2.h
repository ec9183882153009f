#pragma once
// The second panel of the hidden test mode, on the Orders page: switches the
// order overview's calculated fields, reads the overview again as it is, and
// starts and commits a transaction on the main database by hand.
class QWidget;

namespace orders {

class TDM_ORDERS;

// The panel `pnlTest2` with its four controls over the overview of `orders`,
// hidden; the page shows it in test mode.
QWidget *maakPnlTest2(QWidget *ouder, TDM_ORDERS &orders);

} // namespace orders
