/*
 * Lets an address through only when it parses strictly, names a host and has an accepted scheme.
 */
#include "core/net/veiligadres.h"

#include <QUrl>

namespace core {

bool VeiligAdres(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString schema = u.scheme().toLower();
    if (schema == QLatin1String("https"))
        return true;
    // QUrl returns an IPv6 host without its brackets, hence the bare ::1.
    const QString host = u.host().toLower();
    return schema == QLatin1String("http")
        && (host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("localhost"));
}

} // namespace core
