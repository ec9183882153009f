// The dates of the photo validity periods.
#include "masterdata/products/geldigheidsduur.h"

namespace masterdata {

QDate GeldigTotEnMet(Geldigheidsduur duur, const QDate &vandaag, const QDate &anders)
{
    switch (duur) {
    case Geldigheidsduur::EenWeek: return vandaag.addDays(7);
    case Geldigheidsduur::DrieWeken: return vandaag.addDays(21);
    // Calendar months, cut to the month's end: 31 December gives the last day of February, not a
    // day in March.
    case Geldigheidsduur::TweeMaanden: return vandaag.addMonths(2);
    case Geldigheidsduur::HalfJaar: return vandaag.addMonths(6);
    case Geldigheidsduur::EenJaar: return vandaag.addYears(1);
    case Geldigheidsduur::Anders: return anders;
    }
    // Reached only by a value outside the enum, which is treated like Anders.
    return anders;
}

} // namespace masterdata
