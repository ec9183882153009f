/*
 * Turns environment settings into usable values: blank text falls back to the default, and both
 * base URLs get one fixed ending whatever the setting holds.
 */
#include "bridge/eindpunten.h"

namespace bridge {

namespace {

QString instelling(const char *naam, const QString &standaard)
{
    const QString waarde = qEnvironmentVariable(naam).trimmed();
    return waarde.isEmpty() ? standaard : waarde;
}

} // namespace

QString OKTA_BASE_URL()
{
    QString url = instelling("DRAVELINK_TOKEN_URL", OKTA_BASE_URL_STANDAARD);
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

QString apiBaseUrl()
{
    QString url = instelling("DRAVELINK_API_URL", API_BASE_URL_STANDAARD);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

int tijdslimietMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariable("DRAVELINK_TIMEOUT_MS").trimmed().toInt(&ok);
    // Text that is no number, a value too large for int, 0 and negatives all give the default.
    return ok && ms > 0 ? ms : TIJDSLIMIET_MS_STANDAARD;
}

} // namespace bridge
