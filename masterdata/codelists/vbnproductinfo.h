#pragma once
// What "VBN Productinfo" shows of one VBN product: its names and dates, and
// the rules it has (current or not) with their descriptions.
#include "platform/dataset/kolomtitelmodel.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class QObject;

namespace platform {
class Dataset;
}

namespace masterdata {

class TDM_VBN;

struct VBNProductinfo {
    QString code;
    QString naam;
    QString registratienummer;
    QDate ingevoerd; // invalid: not given
    QDate gewijzigd;
    QDate verloopt;
};

// The product of `productcode`; nullopt when the code lists are not connected
// or hold no such product. A failing query reaches the caller.
std::optional<VBNProductinfo> VBNProductinfoVan(TDM_VBN &vbn, int productcode);

// The Dutch description of application `toepassing` (APPLICATION_ID); empty
// while the applications are not read.
QString ToepassingOmschrijving(TDM_VBN &vbn, const QVariant &toepassing);

// The regulatory feature types of the product opened last
// (VBNProducten::OpenProduct), under the columns' own titles.
platform::KolomTitelModel *ProductkenmerktypenModel(TDM_VBN &vbn, const platform::GridKolommen &kolommen, QObject *ouder);

// Opens `regels` on the rules of `productcode` in presentation order, read
// only, with the lookups "Kenmerk" and "Voorschrift" (the Dutch descriptions);
// it stays closed when the code lists are not connected.
void VBNProductregelsOpenen(TDM_VBN &vbn, platform::Dataset &regels, int productcode);

} // namespace masterdata
