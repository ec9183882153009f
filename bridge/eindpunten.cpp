#include "bridge/eindpunten.h"

#include <QUrl>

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
    return ok && ms > 0 ? ms : TIJDSLIMIET_MS_STANDAARD;
}

bool veiligAdres(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString schema = u.scheme().toLower();
    if (schema == QLatin1String("https"))
        return true;
    const QString host = u.host().toLower();
    return schema == QLatin1String("http")
        && (host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("localhost"));
}

} // namespace bridge
