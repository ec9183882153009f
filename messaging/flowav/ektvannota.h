#pragma once
// The clock-transaction message the FLOWAV viewer shows beside a delivery
// note's own message.
#include <QString>

namespace messaging {

// The first stored EKT message of delivery note `eab` (by its number, then its
// sequence), as text; empty when the note has none.
QString EKTBerichtVanNota(int eab);

} // namespace messaging
