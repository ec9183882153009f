#pragma once
// "Orders verzenden": the responses of the order lines that the overview of
// the Orders page shows as ready to send go by mail to their reply address.
#include "core/mail/mailinstellingen.h"
#include "core/mail/verzendronde.h"

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace orders {

class TDM_ORDERS;
class TDM_OrderRespons;

// Visits the rows of the overview `orders.cdsOrderEnRegelInfo`; each order whose line
// is ready (Statusnummer 1) is handled once per run: every line that goes
// into its file is checked (a failing line is told with its own number and
// the order waits), the file is written and mailed to the order's reply
// address, its lines are marked sent and the file is archived under
// "Verzonden/OrderResponse/" with ".eab" added. After each handled order the
// overview is reopened with `periode` and `statusfilter`. Each order gets
// its line in the run's report (refused lines, a failed write and a failed
// mail with their reason), the count goes into the run's messages
// ("Order-response is verstuurd" / "Er zijn %d orders verstuurd") and is
// returned; a line that fails stays ready for the next run. The checks'
// messages and questions on the way go through `dlg`; the archive folder is
// the one the settings of `dm` name.
int VerstuurOrderResponses(platform::Dialogs &dlg, core::TDM &dm, TDM_ORDERS &orders, TDM_OrderRespons &respons, int periode, int statusfilter,
                           const core::MailInstellingen &mail, core::VerzendRonde &ronde);

// "Verstuur zelf een test-order": the order file `bestand` by mail to
// `adres` with the subject "ORDERS;QX", through the one sending road; nothing
// is marked. Sent, or not with the reason.
platform::ItemUitkomst VerstuurTestorder(const core::MailInstellingen &mail, const QString &bestand, const QString &adres);

} // namespace orders
