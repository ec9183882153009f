#pragma once
// TDM_QX2Floriday: the trading platform's warehouses. A module without
// behaviour of its own: one query on table FLORIDAY_WAREHOUSES over the
// central data module's connection, created at start after the settings
// module and opened by whoever shows the warehouses.
#include "platform/dataset/dataset.h"

namespace core {

class TDM;

class TDM_QX2Floriday {
public:
    // The query runs over `dm`'s connection.
    explicit TDM_QX2Floriday(TDM &dm);

    platform::Dataset qryWarehouses;
};

} // namespace core
