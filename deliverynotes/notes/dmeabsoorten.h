#pragma once
// What kind of note the current note is: its supply and message type, its
// auction and site, its transport, and the questions that decide how it is
// printed and written. The rules themselves are plain functions (eabsoort.h);
// this part reads the current note's fields and hands them to them.
#include "core/helpers/utype.h"

namespace platform {
class Dialogs;
}

namespace deliverynotes {

class TDM_EAB;

class EABSoorten {
public:
    // Reads `nota`'s current note, its lots and its trolleys; what a rule has
    // to tell or warn goes to `dialogs`.
    EABSoorten(TDM_EAB &nota, platform::Dialogs &dialogs);

    core::TAanvoerType GetAanvoerType();
    core::TBerichtType GetBerichtType();
    core::TVestiging GetEindvestiging();
    core::TVeiling GetVeiling();
    core::TTransportmiddel GetTransportmiddel();
    // Warns and takes a stacking trolley when the note names none.
    core::TTransportmiddel GetTransportmiddelMonsterkar();
    bool IsKlok();
    bool IsGrotePartij();
    bool IsPlanten();
    bool IsBloemen();
    bool IsSnijbloemen();
    bool IsFloraHollandKlok();
    bool IsConnectBerichtType(core::TBerichtType type);
    bool IsConnect();
    bool IsKlokservice();
    bool IsBDO();
    bool IsNietBDO();
    bool IsBDOEenBrief();
    bool IsIngeleverdeBrief();
    bool IsMonsterkarVoorKlok();
    bool IsVBAMonsterkarVoorKlok();
    bool IsMonsterkarGP();
    bool IsDenenveilen();
    bool IsVBA();
    bool IsVBADCKlok();
    bool MetQRCode(bool a4);
    // eab -1: the current note.
    bool HeeftOrderPartijen(int eab);
    bool HeeftRestkar();

private:
    TDM_EAB &m_nota;
    platform::Dialogs &m_dialogs;
};

} // namespace deliverynotes
