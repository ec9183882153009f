#pragma once
// What the EAB writer asks of a delivery note: its auction and site, message
// and supply type, and the note kinds that change the interchange (clock,
// large lot, plants, Connect, take-home, sample trolley, Danish-container
// sample). Decided once per composition from the note's columns.
#include "core/helpers/utype.h"
#include "deliverynotes/interchange/eabnotitie.h"

#include <QStringList>

namespace deliverynotes {

struct EabKenmerken {
    core::TVestiging vestiging = core::TVestiging::vesOnbepaald;
    core::TVeiling veiling = core::TVeiling::Onbepaald;
    core::TBerichtType berichtType = core::TBerichtType::btOnbepaald;
    core::TAanvoerType aanvoerType = core::TAanvoerType::atOnbepaald;
    core::TTransportmiddel transportmiddel = core::TTransportmiddel::tmOnbepaald;
    bool klok = false;
    bool grotePartij = false;
    bool planten = false;
    bool connect = false;
    bool bdo = false;
    bool bdoEenBrief = false;
    bool monsterkarVoorKlok = false;
    bool vbaMonsterkarVoorKlok = false;
    bool denenveilen = false;
    int aantalMonsterkarren = 0; // trolleys of kind M or m
};

// An unknown message type code adds "BerichtTypeCode onbekend:" with the code
// to `meldingen`.
EabKenmerken BepaalKenmerken(const EabNotitie &notitie, QStringList &meldingen);

// The kind letter upper-cased, as most trolley tests compare it.
QString KarSoortHoofdletter(const EabKar &kar);

} // namespace deliverynotes
