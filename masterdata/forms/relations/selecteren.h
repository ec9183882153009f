#pragma once
// Picking a buyer, a location or a transport company from its list window
// (in selection mode, with "Selecteren"). Each returns the chosen NUMMER, or
// 0 when the user closed the list without choosing; the chosen row is then
// also the current row of the central data module's dataset.
#include "masterdata/modules.h"

class QWidget;

namespace masterdata {

int SelecteerKoper(const Modules &modules, QWidget *parent = nullptr);
int SelecteerLocatie(const Modules &modules, QWidget *parent = nullptr);
int SelecteerTransporteur(const Modules &modules, QWidget *parent = nullptr);

} // namespace masterdata

