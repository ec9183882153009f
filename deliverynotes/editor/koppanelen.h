#pragma once
// Which panels of the delivery-note editor's header apply to a note: each
// auction, kind and carrier has its own, and what does not apply is hidden.
#include "core/helpers/utype.h"

#include <QString>

namespace deliverynotes {

struct KopSituatie {
    core::TVeiling veiling = core::TVeiling::Onbepaald;
    bool klok = false;
    bool bemiddeld = false;          // a mediated sale (Connect)
    bool bdo = false;
    bool deenseContainer = false;    // the carrier is the Danish container
    bool vandaagVoorMorgen = false;  // message type "today for tomorrow" (commercial)
};

struct KopPanelen {
    bool veilgroep = false;          // auction group or set-up block
    QString distributie;             // the distribution panel's text; empty when not shown
    bool kwaliteit = false;          // the quality box
    bool deenseContainer = false;    // the Danish-container settlement
    bool connect = false;            // "Connect Specifiek": the buyer
    bool leveringsvoorwaarden = false; // incoterm and delivery terms
    bool fiscaalVertegenwoordiger = false;
    bool transport = false;          // the transport panel
};

KopPanelen KopPanelenVoor(const KopSituatie &s);

} // namespace deliverynotes
