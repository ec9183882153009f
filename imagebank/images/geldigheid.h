#pragma once
// The one rule for an expired picture, shared by the photo book and the
// image bank's answers.
#include <QDate>
#include <QDateTime>

namespace imagebank {

// A picture has expired when its end of validity lies at or before the start
// of `vandaag` (an end of today at midnight has expired, one later today has
// not). An empty end counts as day zero: expired.
bool IsVerlopen(const QDateTime &geldigTotEnMet, const QDate &vandaag);

} // namespace imagebank
