#pragma once
// Picking a buyer, a location or a transport company from its list window
// (in selection mode, with "Selecteren"). Each returns the chosen NUMMER, or
// 0 when the user closed the list without choosing; the chosen row is then
// also the current row of the central data module's dataset.
class QWidget;

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace masterdata {

class TDM_VBN;

int SelecteerKoper(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &dialogs, QWidget *parent = nullptr);
int SelecteerLocatie(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &dialogs, QWidget *parent = nullptr);
int SelecteerTransporteur(core::TDM &dm, TDM_VBN &vbn, platform::Dialogs &dialogs, QWidget *parent = nullptr);

} // namespace masterdata
