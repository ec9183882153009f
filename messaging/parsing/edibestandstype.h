#pragma once
// Which kind of message a received interchange is, decided from its segment
// lines: the message header after the interchange header names the message
// type, and for an ORDERS the BGM code tells orders, responses, unit orders
// and collective orders apart. Anything else is btOnbekend. Never throws.
#include "core/helpers/utype.h"

#include <QStringList>

namespace messaging {

core::TBestandsType BepaalBestandstype(const QStringList &regels);

} // namespace messaging
