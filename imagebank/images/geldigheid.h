#pragma once
// The one rule for an expired picture, shared by the upload, the extension,
// the photo-code checks before sending and the colours of the lists.
#include <QDateTime>

namespace imagebank {

// A picture has expired once its end of validity lies before `nu`, to the
// second: an end ten minutes ago has expired, one a second from now has not.
// An empty end counts as day zero: expired.
bool IsVerlopen(const QDateTime &geldigTotEnMet, const QDateTime &nu);

} // namespace imagebank
