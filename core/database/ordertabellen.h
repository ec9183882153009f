#pragma once
// Every table whose rows belong to a received order by its ORDERNUMMER: its
// lines and their features, article numbers, parties with their contacts,
// references, conditions and documents, as answered and as received. What
// deletes orders deletes their rows in these tables with them.
#include <QStringList>

namespace core {

const QStringList &OrderregelTabellen();

} // namespace core
