#pragma once
// The OK and Annuleren buttons under a dialog.
#include <functional>

class QDialog;
class QDialogButtonBox;

namespace platform {

// The buttons "OK" ("btnOK", the default) and "Annuleren" ("btnAnnuleren")
// for `venster`, in the platform's order. Annuleren rejects the dialog; OK
// accepts it, or runs `ok` instead when given (which then accepts the dialog
// when it sees fit).
QDialogButtonBox *OkAnnuleren(QDialog *venster, std::function<void()> ok = {});

} // namespace platform
