#pragma once
// One feature (sort code) of a received lot or clock transaction, as its IMD
// segment gives it: the feature type and its value.
#include <QString>

namespace messaging {

struct TrecSorteerKoden {
    QString Kenmerk;
    QString Waarde;
};

} // namespace messaging
