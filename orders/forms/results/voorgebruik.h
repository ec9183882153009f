#pragma once
// Runs a routine just before the grower uses a control (a click, a key or the
// wheel on it), before the control itself acts: a choice list can read its
// items then instead of when its window opens. A failure of the routine is
// shown by the action guard and the control acts on what it holds.
#include <functional>

class QWidget;

namespace orders {

void VoorGebruik(QWidget *control, std::function<void()> routine);

} // namespace orders
