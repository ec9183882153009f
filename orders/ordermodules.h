#pragma once
// The order data modules, made and owned by the program (or a test) and
// handed together to the installer and the pages that need more than one,
// with the central and code-list modules they read and the delivery-note
// module whose notes the pages make and open.
namespace core {
class TDM;
}
namespace deliverynotes {
class TDM_EAB;
}
namespace masterdata {
class TDM_VBN;
}

namespace orders {

class TDM_EKT;
class TDM_ORDERS;
class TDM_OrderRespons;

struct OrderModules {
    core::TDM &dm;
    masterdata::TDM_VBN &vbn;
    TDM_ORDERS &orders;
    TDM_OrderRespons &orderRespons;
    TDM_EKT &ekt;
    deliverynotes::TDM_EAB &notas;
};

} // namespace orders
