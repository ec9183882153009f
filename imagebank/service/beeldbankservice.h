#pragma once
// The product form's photo "Check" as the image bank answers it.
#include <QString>

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace imagebank {

class Beeldbank;
class Dienstvenster;

// Picture `beeldId` fetched from the image bank of `account` in the service
// window `venster`, its image status for the photo book. When the service
// gave no answer the action stops with a warning that says why.
int BeeldStatusOpvragen(core::TDM &dm, Beeldbank &beeldbank, const QString &beeldId, int account, Dienstvenster &venster, platform::Dialogs &vragen);

} // namespace imagebank
