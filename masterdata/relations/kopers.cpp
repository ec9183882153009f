// Rules of the buyers list (see kopers.h).
#include "masterdata/relations/kopers.h"

#include "masterdata/tables/masterlijst.h"

namespace masterdata {

int NieuweKoper(core::TDM &dm, platform::Dataset &kopers)
{
    return MasterRijInvoegen(dm, kopers, {{QStringLiteral("NAAM"), QStringLiteral("Nieuwe Koper")}});
}

int KoperToevoegenUitVBN(core::TDM &dm, platform::Dataset &kopers, const platform::Dataset &vbnBedrijf)
{
    const auto waarde = [&](const char *veld) { return vbnBedrijf.fieldByName(QLatin1String(veld)).value(); };
    return MasterRijInvoegen(dm, kopers, {{QStringLiteral("NAAM"), waarde("BEDRIJFSNAAM").toString().left(30)},
                                          {QStringLiteral("EAN_CODE"), waarde("BEDRIJFSCODE")},
                                          {QStringLiteral("FH_ADM_NR"), waarde("FH_ADMINNR")},
                                          {QStringLiteral("VBA_ADM_NR"), waarde("VBA_ADMINNR")},
                                          {QStringLiteral("PLANTION_ADM_NR"), waarde("PLANTION_ADMINNR")}});
}

QString KoperVerwijderVraag(const platform::Dataset &kopers)
{
    return QStringLiteral("Koper \"") + kopers.fieldByName(QStringLiteral("NAAM")).asString()
           + QStringLiteral("\" met nummer ") + kopers.fieldByName(QStringLiteral("FH_ADM_NR")).asString()
           + QStringLiteral(" verwijderen ?");
}

} // namespace masterdata
