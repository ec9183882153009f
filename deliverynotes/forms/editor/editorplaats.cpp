/*
 * Works out the editor's opening frame: main window size plus the editor's borders, cut to the
 * free screen area and then shifted inside it.
 */
#include "deliverynotes/forms/editor/editorplaats.h"

#include <algorithm>

namespace deliverynotes {

QRect EditorFrame(QPoint hoofdLinksboven, QSize hoofdGrootte, QSize rand, const QRect &beschikbaar)
{
    QRect vlak(hoofdLinksboven, (hoofdGrootte + rand).boundedTo(beschikbaar.size()));
    // QRect::right() is left + width - 1, hence the + 1: on a screen 0 to 1919, a frame 1300 wide
    // may start at 620 at most.
    vlak.moveTopLeft(QPoint(std::clamp(vlak.left(), beschikbaar.left(), beschikbaar.right() + 1 - vlak.width()),
                            std::clamp(vlak.top(), beschikbaar.top(), beschikbaar.bottom() + 1 - vlak.height())));
    return vlak;
}

} // namespace deliverynotes
