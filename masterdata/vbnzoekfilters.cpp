// Role and type filters of the VBN search dialogs.
#include "masterdata/vbnzoekfilters.h"

namespace masterdata {

QString BedrijfsrolFilter(core::TSoortBedrijf soort)
{
    using core::TSoortBedrijf;
    const auto rol = [](const char *letter) { return QStringLiteral("BEDRIJFSROL='%1' ").arg(QLatin1String(letter)); };
    // There is no default case: a value without a case of its own ends at the empty string, as
    // sbAlle does, and so filters nothing.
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

// Negative types count as "no filter" too: 3 gives "LOCATIETYPE=3", 0 and -1 give an empty string.
QString LocatietypeFilter(int locatietype)
{
    return locatietype > 0 ? QStringLiteral("LOCATIETYPE=%1").arg(locatietype) : QString();
}

} // namespace masterdata
