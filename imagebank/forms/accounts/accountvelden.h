#pragma once
// The bound fields that the image-bank account windows share: description,
// EAN, login and password (shown as stars).
#include <QString>

class QFormLayout;
class QWidget;

namespace platform {
class DataBinder;
}

namespace imagebank {

// The four fields on a new form layout, edits owned by `venster` and bound
// through `binder`; `omschrijving` is the description's label.
QFormLayout *AccountVelden(QWidget *venster, platform::DataBinder &binder, const QString &omschrijving);

} // namespace imagebank
