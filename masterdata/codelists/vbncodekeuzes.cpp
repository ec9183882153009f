// The code lists a choice box offers, read without moving the lists' cursors.
#include "masterdata/codelists/vbncodekeuzes.h"

#include "masterdata/codelists/dmvbn.h"
#include "platform/dataset/dataset.h"

namespace masterdata {

namespace {

QList<VBNCodekeuze> keuzes(const platform::Dataset &lijst, const char *codeVeld = "WAARDE",
                           const char *omschrijvingVeld = "OMSCHRIJVING")
{
    QList<VBNCodekeuze> items;
    if (!lijst.active())
        return items;
    const int code = lijst.fieldByName(QString::fromLatin1(codeVeld)).index();
    const int omschrijving = lijst.fieldByName(QString::fromLatin1(omschrijvingVeld)).index();
    items.reserve(lijst.viewRowCount());
    for (int rij = 0; rij < lijst.viewRowCount(); ++rij)
        items.append({lijst.valueAt(rij, code).toString().trimmed(), lijst.valueAt(rij, omschrijving).toString().trimmed()});
    return items;
}

} // namespace

QList<VBNCodekeuze> Transportmiddelen(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsTransportmiddelen);
}

QList<VBNCodekeuze> Besteleenheden(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsBesteleenheid);
}

QList<VBNCodekeuze> Labeltypen(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsLabeltype);
}

QList<VBNCodekeuze> Prijsspecificaties(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsPrijsSpecificaties);
}

QList<VBNCodekeuze> Beladingsinstructies(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsBeladingsinstructies);
}

QList<VBNCodekeuze> Kenmerktypen(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsKenmerktype, "FEATURE_TYPE_ID", "DUTCH_FEATURE_TYPE_DESCRIPTION");
}

QList<VBNCodekeuze> Fusten(const TDM_VBN &vbn)
{
    return keuzes(*vbn.cdsFustInfo, "FUSTCODE");
}

} // namespace masterdata
