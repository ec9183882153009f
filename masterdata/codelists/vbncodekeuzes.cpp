// The code lists a choice box offers, read without moving the lists' cursors.
#include "masterdata/codelists/vbncodekeuzes.h"

#include "masterdata/codelists/dmvbn.h"
#include "platform/dataset/dataset.h"

namespace masterdata {

namespace {

// Most EDI data-element lists keep their code in WAARDE.
QList<CodeKeuze> keuzes(const platform::Dataset &lijst, const char *codeVeld = "WAARDE", const char *omschrijvingVeld = "OMSCHRIJVING")
{
    return CodeKeuzes(lijst, QString::fromLatin1(codeVeld), QString::fromLatin1(omschrijvingVeld));
}

} // namespace

QList<CodeKeuze> Transportmiddelen(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsTransportmiddelen);
}

QList<CodeKeuze> Besteleenheden(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsBesteleenheid);
}

QList<CodeKeuze> Labeltypen(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsLabeltype);
}

QList<CodeKeuze> Prijsspecificaties(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsPrijsSpecificaties);
}

QList<CodeKeuze> Beladingsinstructies(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsBeladingsinstructies);
}

QList<CodeKeuze> Kenmerktypen(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsKenmerktype, "FEATURE_TYPE_ID", "DUTCH_FEATURE_TYPE_DESCRIPTION");
}

QList<CodeKeuze> Fusten(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsFustInfo, "FUSTCODE");
}

} // namespace masterdata
