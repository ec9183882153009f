#pragma once
// Reads an order for its response from the database: each line with its own
// article numbers, features, parties (with their references and contacts),
// conditions and documents, by bound queries per line.
#include "orders/orders/orderrespons.h"

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace orders {

// Read on the connection of `dm`; only documents the code lists of `vbn`
// know are taken. Throws core::DatabaseError when a query fails.
ResponsOrder LeesResponsOrder(core::TDM &dm, masterdata::TDM_VBN &vbn, int order);

} // namespace orders
