#pragma once
// The auction groups of the VBN lists (VBN_VEILGROEP) as the set-up block
// windows show them: per VBN auction location, narrowed by a search text.
#include "core/helpers/utype.h"

#include <QString>

#include <optional>

namespace platform {
class Dataset;
}

namespace masterdata {

class TDM_VBN;

// What the auction-group windows say while the groups are not the full list.
inline const QString OnvolledigeVeilgroepenMelding =
    QStringLiteral("Deze lijst met veilgroepen is onvolledig. Importeer de VBN-codelijsten (VBN Data Importeren) voor de volledige lijst.");

// The VBN auction location of a clock site: Rijnsburg 3, Eelde 7, Naaldwijk 2,
// Aalsmeer 1, Rhein-Maas 24; 0 for the sites without auction groups.
int VBNVeillocatie(core::TVestiging vestiging);

// The name a grid shows for a VBN auction location (empty for others).
QString VeillocatieNaam(int veillocatie);

// Opens number, description and location of the groups, sorted on number,
// into `groepen`: of one location (none: all), and when `zoektekst` is not
// blank the groups whose number or upper-cased description contains it
// (trimmed and upper-cased). Location and text are bound values.
void OpenVeilgroepen(TDM_VBN &vbn, std::optional<int> veillocatie, const QString &zoektekst, platform::Dataset *groepen);

struct Veilgroep {
    int nummer = 0;
    QString omschrijving;
};
// The group the opened `groepen` stand on; nullopt when closed or empty.
std::optional<Veilgroep> HuidigeVeilgroep(const platform::Dataset &groepen);

// The opened groups show their location (VEILINGLOCATIE) by its name.
void VeillocatieAlsNaamTonen(platform::Dataset &groepen);

} // namespace masterdata
