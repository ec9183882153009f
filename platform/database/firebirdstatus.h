#pragma once
// The engine's own words for a status vector of the Firebird client API.
#include <QString>

#include <ibase.h>

namespace platform {

// Every message of `status`, one a line, as fb_interpret gives them.
QString statusText(const ISC_STATUS *status);

} // namespace platform
