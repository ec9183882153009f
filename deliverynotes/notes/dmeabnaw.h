#pragma once
// The grower record (NAW) of the current note's grower number at the note's
// auction, and what the note takes from it.
#include "core/helpers/utype.h"

#include <QString>

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace deliverynotes {

class TDM_EAB;

class EABNaw {
public:
    // `nota`'s current note names the grower and the auction; a missing
    // passport number is told through `dialogs`.
    EABNaw(core::TDM &dm, TDM_EAB &nota, platform::Dialogs &dialogs);

    int GetNAWNummer();
    QString GetPlantenpaspoortLand();
    QString GetPlantenpaspoortnummer();
    int GetBeeldbankAccount();
    core::TBeeldbank KiesBeeldbankAccount();
    int GetFustVerrekenenOpNummer();

private:
    int kwekernummer() const;

    core::TDM &m_dm;
    TDM_EAB &m_nota;
    platform::Dialogs &m_dialogs;
};

} // namespace deliverynotes
