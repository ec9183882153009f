#pragma once
// The printed invoice ("qxRepFactuur.rtm"): the grower, the invoice number
// and date, every line of the open invoice ('A' lines grouped by day and
// auction, then the other lines), the container totals, and on the last page
// the totals and the amount due. The layout file in the program folder wins
// over the built-in one.
#include "platform/reports/report.h"

#include <QList>

namespace orders {

class TDM_EKT;

// Reloads the report lines and the container totals of the invoice open in
// `ekt` and fills the pages.
QList<platform::Report> FactuurPaginas(TDM_EKT &ekt);

} // namespace orders
