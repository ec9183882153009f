#pragma once
// Remote support from the product form: F4 starts the remote-support program
// and F5 opens the supplier's support page in the desktop's browser. Both are
// installation settings ("ondersteuning/programma", "ondersteuning/pagina" in
// the program's settings file); an empty one leaves its key without effect
// and its button hidden.
#include <QString>

namespace masterdata {

QString OndersteuningProgramma();
QString OndersteuningPagina();

// Starts the program (no shell, no arguments); false when it is not set or
// does not start.
bool StartOndersteuning();
// Opens the page; false when it is not set.
bool OpenOndersteuningPagina();

} // namespace masterdata
