#pragma once
// Ends the event loop in an orderly way when the session asks the program to
// stop (SIGTERM at log-out, SIGINT from a terminal). The embedded database
// engine installs its own handlers when it attaches, so this is installed
// after the main database is open.
class QObject;

void StopBijSignaal(QObject *eigenaar);
