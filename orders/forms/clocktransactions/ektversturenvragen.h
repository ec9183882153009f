#pragma once
// "EKT Versturen" of the EKT page as the window walks it: a transaction
// that went already goes again only after "Ja", and one with a stored
// message is rebuilt first after "Ja" to the rebuild question.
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

// For the current transaction of the EKT list (TransactieVerzendstand),
// built by the delivery notes `notas`; what a failed build tells and the
// send run's outcome go through `dlg`.
void TransactieVersturen(platform::Dialogs &dlg, core::TDM &dm, TDM_EKT &ekt, deliverynotes::TDM_EAB &notas, const core::MailInstellingen &mail);

} // namespace orders
