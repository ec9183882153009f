#pragma once
// A read-only grid over a dataset model: one row selected at a time, the
// selection following the model's current row, no row numbers.
#include <QStringList>

class QTableView;

namespace platform {

class DatasetModel;

// A grid named `naam` over `model`, showing the fields `kolommen` names (all
// of them when it names none).
QTableView *AlleenLezenGrid(platform::DatasetModel *model, const char *naam, const QStringList &kolommen = {});

} // namespace platform
