#pragma once
// Where the note editor opens: over the whole main window, also when a page
// inside it opened the editor, and never reaching past the screen's free
// area (its tool bar with "Afdrukken" and "Sluiten" must stay in reach).
#include <QPoint>
#include <QRect>
#include <QSize>

namespace deliverynotes {

// The editor's frame (position and size with its title bar and borders)
// over a main window whose frame starts at `hoofdLinksboven` and whose
// client area is `hoofdGrootte`; `rand` is the editor's frame size minus
// its client size; `beschikbaar` is the screen's free area.
QRect EditorFrame(QPoint hoofdLinksboven, QSize hoofdGrootte, QSize rand, const QRect &beschikbaar);

} // namespace deliverynotes
