// Rules of the transport-company list (see transport.h).
#include "masterdata/relations/transport.h"

#include "masterdata/tables/masterlijst.h"

namespace masterdata {

int TransporteurToevoegenUitVBN(core::TDM &dm, platform::Dataset &transport, const platform::Dataset &vbnBedrijf)
{
    const auto waarde = [&](const char *veld) { return vbnBedrijf.fieldByName(QLatin1String(veld)).value(); };
    return MasterRijInvoegen(dm, transport, {{QStringLiteral("NAAM"), waarde("BEDRIJFSNAAM").toString().left(40)},
                                             {QStringLiteral("EAN_CODE"), waarde("BEDRIJFSCODE")},
                                             {QStringLiteral("FH_ADM_NR"), waarde("FH_ADMINNR")},
                                             {QStringLiteral("VBA_ADM_NR"), waarde("VBA_ADMINNR")}});
}

QString TransporteurVerwijderVraag(const platform::Dataset &transport)
{
    return QStringLiteral("Transporteur") + transport.fieldByName(QStringLiteral("NAAM")).asString()
           + QStringLiteral(" met nummer ") + transport.fieldByName(QStringLiteral("NUMMER")).asString()
           + QStringLiteral(" verwijderen ?");
}

} // namespace masterdata
