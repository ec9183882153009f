/*
 * Launches the support program or opens the support page named in the settings file, and tells the
 * user when that fails. Each action reads its setting first: an empty one gives a message naming
 * the key to fill in, a failed start or open gives a warning with the value used. Success stays
 * silent.
 */
#include "masterdata/products/ondersteuning.h"

#include "core/settings/datafolders.h"
#include "platform/actions/dialogs.h"

#include <QDesktopServices>
#include <QProcess>
#include <QSettings>
#include <QUrl>

namespace masterdata {

namespace {

QString instelling(const QString &naam)
{
    const QSettings instellingen(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    // The prefix before the slash is the ini section, so "programma" is read from [ondersteuning].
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

void StartOndersteuning(platform::Dialogs &vragen)
{
    const QString programma = OndersteuningProgramma();
    // Checked first, so that an empty name never reaches startDetached.
    if (programma.isEmpty())
        vragen.showMessage(
            QStringLiteral("Support op afstand is niet ingesteld (Standaardinstellingen.ini, [ondersteuning] programma)."));
    else if (!QProcess::startDetached(programma, {}))
        vragen.warning(QStringLiteral("Het programma voor support op afstand kon niet worden gestart: %1").arg(programma));
}

void OpenOndersteuningPagina(platform::Dialogs &vragen)
{
    // May lack a scheme: fromUserInput completes a bare host name to a web address.
    const QString pagina = OndersteuningPagina();
    if (pagina.isEmpty())
        vragen.showMessage(
            QStringLiteral("Het adres van de supportpagina is niet ingesteld (Standaardinstellingen.ini, [ondersteuning] pagina)."));
    else if (!QDesktopServices::openUrl(QUrl::fromUserInput(pagina)))
        vragen.warning(QStringLiteral("De supportpagina kon niet worden geopend: %1").arg(pagina));
}

} // namespace masterdata
