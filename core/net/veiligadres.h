#pragma once
// Where a password, an access code or a token may be sent: only encrypted
// (https), or as plain http to the local machine (127.0.0.1, ::1, localhost),
// where nothing travels over a network. Shared with the bridge library, so it
// depends on QtCore only.
#include <QString>

namespace core {

bool VeiligAdres(const QString &url);

} // namespace core
