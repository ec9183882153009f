#include "imagebank/images/geldigheid.h"

namespace imagebank {

bool IsVerlopen(const QDateTime &geldigTotEnMet, const QDate &vandaag)
{
    return !geldigTotEnMet.isValid() || QDateTime(vandaag, QTime(0, 0)) >= geldigTotEnMet;
}

} // namespace imagebank
