// Role and type filters of the VBN search dialogs.
#include "masterdata/codelists/vbnzoekfilters.h"

namespace masterdata {

// The condition ends with a space. sbAlle, like a value outside the list, gives an empty string,
// meaning no condition on the role.
QString BedrijfsrolFilter(core::TSoortBedrijf soort)
{
    using core::TSoortBedrijf;
    const auto rol = [](const char *letter) { return QStringLiteral("BEDRIJFSROL='%1' ").arg(QLatin1String(letter)); };
    switch (soort) {
    case TSoortBedrijf::sbAgent: return rol("A");
    case TSoortBedrijf::sbKopers: return rol("B");
    case TSoortBedrijf::sbTransportbedrijven: return rol("C");
    case TSoortBedrijf::sbVerkopers: return rol("S");
    case TSoortBedrijf::sbOverige: return rol("O");
    case TSoortBedrijf::sbAlle: break;
    }
    return {};
}

QString LocatietypeFilter(int locatietype)
{
    return locatietype > 0 ? QStringLiteral("LOCATIETYPE=%1").arg(locatietype) : QString();
}

// For plants, choice 0 takes applications 2 and 3 together and the other choices are shifted by
// one: choice 1 gives APPLICATION_ID=2, choice 2 gives 3. Without planten the choice is the
// application itself, and 0 gives no condition.
QString ProductSoortFilter(bool planten, int keuze)
{
    if (planten) {
        if (keuze == 0)
            return QStringLiteral("( application_ID = 2 ) OR ( application_ID = 3 )");
        return QStringLiteral("APPLICATION_ID=%1").arg(keuze + 1);
    }
    return keuze == 0 ? QString() : QStringLiteral("APPLICATION_ID=%1").arg(keuze);
}

} // namespace masterdata
