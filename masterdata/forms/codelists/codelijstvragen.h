#pragma once
// Two small questions about the code lists that windows of several parts of
// the program ask: how long a product photo stays valid, and what the VBN
// code list says about a product.
#include <QDate>

class QWidget;

namespace core {
class TDM;
}

namespace masterdata {

class TDM_VBN;

// The validity dialog, modal: the date chosen there when it closes with OK,
// otherwise `standaard`.
QDate VraagGeldigheidsdatum(const QDate &standaard, QWidget *eigenaar = nullptr);

// The VBN product viewer, modal, on `code`; below 1 on the product list's
// current VBN product code.
void ToonVBNProductinfo(core::TDM &dm, TDM_VBN &vbn, int code, QWidget *eigenaar = nullptr);

} // namespace masterdata
