#pragma once
// Lets the user sort a grid by clicking its column titles: each click goes to
// the grid sort index (TdmCdsIndex) with the column's field.
class QTableView;

namespace platform {
class Dialogs;
}

namespace core {

// Makes the grid's column titles clickable and sorts its dataset on the
// clicked column. The grid's model must be a platform::DatasetModel when a
// title is clicked; other models are left alone. A sort that cannot be made
// is told through `dialogs`, which must live as long as the grid.
void SorteerBijKolomklik(QTableView *grid, platform::Dialogs &dialogs);

} // namespace core
