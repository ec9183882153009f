#pragma once
// Reads an order for its response from the database: each line with its own
// article numbers, features, parties (with their references and contacts),
// conditions and documents, by bound queries per line.
#include "orders/orderrespons.h"

namespace orders {

// Throws core::DatabaseError when a query fails.
ResponsOrder LeesResponsOrder(int order);

} // namespace orders
