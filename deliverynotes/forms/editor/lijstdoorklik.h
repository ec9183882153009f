#pragma once
// A list of suggestions (a completer's popup) that is open catches the next
// mouse click anywhere: the toolkit then only closes the list. A grower who
// clicks a button beside the box means the button, so the click goes on to
// it once the list is closed.
class QCompleter;

namespace deliverynotes {

void KlikDoorOpenLijst(QCompleter *aanvulling);

} // namespace deliverynotes
