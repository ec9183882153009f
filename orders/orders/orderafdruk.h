#pragma once
// The five prints of one order ("qxRepOrder1.rtm" to "qxRepOrder5.rtm"), the
// label print per container ("qxRepOrder6.rtm", only when the program folder
// has it) and the four lists over the orders of the Orders page: the lines,
// chosen and sorted for the layout, filled into as many pages as they need.
// Layout files in the program folder win over the built-in ones.
#include "platform/reports/report.h"

#include <QList>
#include <QString>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace orders {

// The layout `naam` from the program folder, else the built-in one.
platform::ReportLayout LaadLayout(const char *naam);

struct OrderAfdrukSoort {
    int tag;
    const char *menutekst;
    const char *layout;
};

// In menu order: tags 1 to 5.
const QList<OrderAfdrukSoort> &OrderAfdrukSoorten();

// Tag 6, printed only when its layout is in the program folder.
const OrderAfdrukSoort &EtiketPerFust();
bool EtiketPerFustAanwezig();

// "Besteller", the ordering buyer of line `item`: its BY party as the order
// lists name a buyer (KoperTekst).
QString Besteller(core::TDM &dm, masterdata::TDM_VBN &vbn, int ordernummer, int item);

// The pages of layout `tag` (1 to 6) for the order, its lines in the order of
// `sorteervelden` ("A;B", the line list's current sort; ITEM when empty).
// Layout 3 takes the lines with status 5, 24 or -1, layout 4 the open ones
// (0, NULL or -1); layout 2 groups the lines per status under a heading.
// The heading of a page names the "Besteller" of its first line. No lines:
// no pages. Read on the connection of `dm`, the buyers' names from `vbn`.
QList<platform::Report> OrderPaginas(core::TDM &dm, masterdata::TDM_VBN &vbn, int ordernummer, int tag, const QString &sorteervelden);

struct OrderLijstSoort {
    int tag;
    const char *menutekst;
    const char *layout;
    const char *sortering; // index field names
};

// In menu order: tags 1 to 4 (per buyer, date, product, order).
const QList<OrderLijstSoort> &OrderLijstSoorten();

// The lines of every order the overview shows for `periode` and
// `statusfilter` (TDM_ORDERS::OpenOrderEnRegelInfo), sorted for list `tag`,
// with a heading wherever the first sort key changes. No lines: no pages.
QList<platform::Report> OrderLijstPaginas(core::TDM &dm, masterdata::TDM_VBN &vbn, int tag, int periode, int statusfilter);

} // namespace orders
