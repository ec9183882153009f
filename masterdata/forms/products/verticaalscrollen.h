#pragma once
// A scroll area that scrolls only up and down and keeps its content whole:
// its minimum width follows the content's minimum width, also when that grows
// after the area was built (a box that sizes itself to a longer text), so the
// window widens instead of cutting the content off at the right.
class QScrollArea;

namespace masterdata {

void AlleenVerticaalScrollen(QScrollArea *scroll);

} // namespace masterdata
