// The description of a loading.
#include "masterdata/tables/belading.h"

namespace masterdata {

QString BeladingOmschrijving(int lagenPerKar, int fustenPerLaag, const QString &fustcode, int fustinhoud)
{
    return QStringLiteral("%1x%2 [%3] (Fustinhoud :%4) ").arg(lagenPerKar).arg(fustenPerLaag).arg(fustcode).arg(fustinhoud);
}

} // namespace masterdata
