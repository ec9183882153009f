#pragma once
// The read-only grids of the messaging windows: one row selected at a time,
// the selection following the model's current row, no row numbers.
#include <QStringList>

class QTableView;

namespace platform {
class DatasetModel;
}

namespace messaging {

// A grid named `naam` over `model`, showing the fields `kolommen` names (all
// of them when it names none).
QTableView *AlleenLezenGrid(platform::DatasetModel *model, const char *naam, const QStringList &kolommen = {});

} // namespace messaging
