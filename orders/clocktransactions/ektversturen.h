#pragma once
// "EKT Versturen" of the EKT page: the clock transactions of a delivery note
// go to its buyer (again). A transaction without a message is built first;
// one with a message is rebuilt when the grower asks for it; one that went
// already goes again only after the grower agreed.
#include "core/mail/mailinstellingen.h"

namespace core {
class TDM;
}
namespace deliverynotes {
class TDM_EAB;
}
namespace platform {
class Dialogs;
}

namespace orders {

class TDM_EKT;

// For the current transaction of `ekt.cdsEKT`, built by the delivery notes
// `notas`. A transaction without a note ends the action with
// platform::ActieGestopt; the questions, what a failed build tells and the
// send run's outcome go through `dlg`.
void TransactieVersturen(platform::Dialogs &dlg, core::TDM &dm, TDM_EKT &ekt, deliverynotes::TDM_EAB &notas, const core::MailInstellingen &mail);

} // namespace orders
