#pragma once
// The five prints of one order ("qxRepOrder1.rtm" to "qxRepOrder5.rtm"): the
// order's lines, chosen and sorted for the layout, filled into as many pages
// as they need. Layout files in the program folder win over the built-in ones.
#include "platform/report.h"

#include <QList>
#include <QString>

namespace orders {

struct OrderAfdrukSoort {
    int tag;
    const char *menutekst;
    const char *layout;
};

// In menu order: tags 1 to 5.
const QList<OrderAfdrukSoort> &OrderAfdrukSoorten();

// The pages of layout `tag` for the order, its lines in the order of
// `sorteervelden` ("A;B", the line list's current sort; ITEM when empty).
// Layout 3 takes the lines with status 5, 24 or -1, layout 4 the open ones
// (0, NULL or -1); layout 2 groups the lines per status under a heading. No
// lines: no pages.
QList<platform::Report> OrderPaginas(int ordernummer, int tag, const QString &sorteervelden);

} // namespace orders
