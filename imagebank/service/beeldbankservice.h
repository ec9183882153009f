#pragma once
// The product form's photo "Check" as the image bank answers it.
#include <QString>

#include <optional>

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace imagebank {

class Dienstvenster;

// Picture `beeldId` fetched from the image bank of `account` in the service
// window `venster`, its image status for the photo book; nullopt when the
// service gave no answer (`vragen` has been warned why).
std::optional<int> BeeldStatusOpvragen(core::TDM &dm, const QString &beeldId, int account, Dienstvenster &venster,
                                      platform::Dialogs &vragen);

} // namespace imagebank
