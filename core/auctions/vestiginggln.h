#pragma once
// The location codes (GLN, 13 digits) of the auction sites: the one the
// clock-transaction message addresses, and the one in the QR code of
// FloraHolland letters.
#include "core/helpers/utype.h"

#include <QString>

namespace core {

// "0000000000000" for vesOnbepaald; empty for Plantion, which has none.
QString Get_VestigingGLN(TVestiging vestiging);

// Empty for a site whose letters carry no QR code.
QString Get_VestigingGLN_QR(TVestiging vestiging);

} // namespace core
