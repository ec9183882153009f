#pragma once
// Remote support from the product form: F4 starts the remote-support program
// and F5 opens the supplier's support page in the desktop's browser (the
// delivery-note editor and the main window's info menu offer the same). Both are
// installation settings ("ondersteuning/programma", "ondersteuning/pagina" in
// the program's settings file); an empty one leaves its key without effect
// and its button hidden.
#include <QString>

namespace platform {
class Dialogs;
}

namespace masterdata {

QString OndersteuningProgramma();
QString OndersteuningPagina();

// Starts the program (no shell, no arguments), or tells the user through
// `vragen` that it is not set up or did not start.
void StartOndersteuning(platform::Dialogs &vragen);
// Opens the page, or tells the user through `vragen` that it is not set up or
// did not open.
void OpenOndersteuningPagina(platform::Dialogs &vragen);

} // namespace masterdata
