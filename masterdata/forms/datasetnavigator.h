#pragma once
// The navigator bar of the editable grids (information codes, auction
// calendar): first, prior, next, last, add, delete, save and cancel on the
// current row of a dataset.
class QWidget;

namespace platform {
class Dataset;
}

namespace masterdata {

// The bar, named "navigator"; its buttons are named nav + action. A failing
// action is shown as an error.
QWidget *MaakDatasetNavigator(platform::Dataset *ds, QWidget *ouder);

} // namespace masterdata
