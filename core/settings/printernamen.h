#pragma once
// Printer names as the printer choice lists show and store them. A name may
// carry its port as " on <port>"; the lists show the name without it. CUPS
// queue names hold no blanks, so here the routine mostly just trims.
#include <QString>
#include <QStringList>

namespace core {

// The name with the 30 characters from the first " on " removed (fewer at
// the end of the name; nothing when " on " does not occur), then trimmed.
QString PrinterNaamZonderPoort(const QString &naam);

// Every name of the list through PrinterNaamZonderPoort, in the same order.
QStringList VerwijderPrinterPoort(const QStringList &namen);

} // namespace core
