#pragma once
// The carriers (TRANSPORT) as a pick list reads them from the central module.
#include <QList>
#include <QString>

namespace core {

class TDM;

struct Transporteur {
    QString naam;
    QString nummer; // as the settings row keeps the chosen one
};

// Every carrier in the order of the module's carriers set, which is left on
// its end; none while the set is closed.
QList<Transporteur> Transporteurs(const TDM &dm);

} // namespace core
