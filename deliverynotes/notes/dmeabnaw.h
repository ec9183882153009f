#pragma once
// The grower record (NAW) of the current note's grower number at the note's
// auction, and what the note takes from it.
#include "core/helpers/utype.h"

#include <QString>

namespace core {
class TDM;
}

namespace deliverynotes {

class TDM_EAB;

inline const QString PlantenpaspoortOntbreekt = QStringLiteral("Plantenpaspoort registratienummer niet ingevoerd");

class EABNaw {
public:
    // `nota`'s current note names the grower and the auction.
    EABNaw(core::TDM &dm, TDM_EAB &nota);

    int GetNAWNummer();
    QString GetPlantenpaspoortLand();
    // "land-nummer" of the grower's passport registration; empty when the
    // grower has none (PlantenpaspoortOntbreekt is the caller's to tell).
    QString GetPlantenpaspoortnummer();
    int GetBeeldbankAccount();
    core::TBeeldbank KiesBeeldbankAccount();
    int GetFustVerrekenenOpNummer();

private:
    int kwekernummer() const;

    core::TDM &m_dm;
    TDM_EAB &m_nota;
};

} // namespace deliverynotes
