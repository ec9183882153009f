#pragma once
// The login of the database user. The password is an installation setting:
// each user keeps it in a private file (readable by that user only); a fresh
// installation takes the value shipped in "Standaardinstellingen.ini" next to
// the program. It is never logged and reaches the Firebird tools only through
// their environment.
#include "platform/database/firebird.h"

#include <QString>

namespace core {

QString DatabaseWachtwoord();
bool SetDatabaseWachtwoord(const QString &wachtwoord);
platform::DatabaseLogin DatabaseLogin();

// The per-user file that holds the password; tests point it elsewhere.
QString wachtwoordBestand();
void setWachtwoordBestand(const QString &pad);

} // namespace core
