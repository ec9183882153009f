#pragma once
// "EKT Versturen" of the EKT page: the clock transactions of a delivery note
// go to its buyer (again). A transaction without a message is built first;
// one with a message is rebuilt when the grower asks for it; one that went
// already goes again only after the grower agreed. The window asks
// (TransactieVersturen); this reads what it asks about.

namespace orders {

class TDM_EKT;

// What the current transaction of `ekt.cdsEKT` holds for its send.
struct EKTVerzendstand {
    int eab = 0;              // the note it was built from
    bool verzonden = false;   // it went before
    bool heeftBericht = false; // its message is stored
};

// A transaction without a note ends the action with platform::ActieGestopt.
EKTVerzendstand TransactieVerzendstand(TDM_EKT &ekt);

} // namespace orders
