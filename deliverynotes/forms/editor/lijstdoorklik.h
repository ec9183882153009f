#pragma once
// A list of suggestions (a completer's popup) that is open catches the next
// mouse click anywhere: the toolkit then only closes the list. A grower who
// clicks a button beside the box means the button, so the click goes on to
// it once the list is closed.
class QCompleter;

namespace deliverynotes {

void KlikDoorOpenLijst(QCompleter *aanvulling);

// An open list also holds the keyboard: keys typed before the program is done
// with Enter (the lot added, the focus on its quantity) still reach the list's
// window and from there the box, even after the list closed. Those keys go to
// the control that has the focus by then, where the grower is typing.
void ToetsenNaOpenLijst(QCompleter *aanvulling);

} // namespace deliverynotes
