/*
 * Reads two installation settings and acts on them: one names a program to launch, the other a
 * page to open. Both actions fetch their setting anew on each call and report the outcome only as
 * a bool.
 */
#include "masterdata/ondersteuning.h"

#include "core/datafolders.h"

#include <QDesktopServices>
#include <QProcess>
#include <QSettings>
#include <QUrl>

namespace masterdata {

namespace {

QString instelling(const QString &naam)
{
    const QSettings instellingen(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    // A missing key and a value of only spaces both come back empty, which callers treat as not
    // set.
    return instellingen.value(QStringLiteral("ondersteuning/") + naam).toString().trimmed();
}

} // namespace

QString OndersteuningProgramma()
{
    return instelling(QStringLiteral("programma"));
}

QString OndersteuningPagina()
{
    return instelling(QStringLiteral("pagina"));
}

bool StartOndersteuning()
{
    const QString programma = OndersteuningProgramma();
    // The whole setting is the program name, so a path with spaces needs no quotes.
    return !programma.isEmpty() && QProcess::startDetached(programma, {});
}

bool OpenOndersteuningPagina()
{
    const QString pagina = OndersteuningPagina();
    return !pagina.isEmpty() && QDesktopServices::openUrl(QUrl::fromUserInput(pagina));
}

} // namespace masterdata
