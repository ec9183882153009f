#pragma once
// One HTTP client over libcurl, in the role the platform's HTTP client
// component plays for the REST client: a list of extra request headers (setting
// one replaces an earlier value of the same name), cookies kept for the life of
// the instance, blocking POST requests with the configured time-out. TLS
// certificates are always verified; redirects are not followed.
//
// A request that cannot be completed throws MisluktVerzoek: no connection,
// no TLS, a time-out, an address that is not safe (see core/net/veiligadres.h),
// or a header value with a line break. Its text names the address and the
// cause, never a header or body (they hold secrets). Every HTTP answer comes
// back with its status, for the caller to read (apiantwoord.h); one larger
// than MaxAntwoordBytes is broken off there, so memory stays bounded, and
// comes back with its status but without its body.
#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <utility>
#include <vector>

namespace bridge {

class MisluktVerzoek : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest reply read: the platform's replies are small JSON texts.
inline constexpr qsizetype MaxAntwoordBytes = 4 * 1024 * 1024;

struct HttpAntwoord {
    long status = 0;
    QByteArray body;
    bool teGroot = false; // larger than MaxAntwoordBytes: the body was not read (empty)
};

// Why the body of a reply marked teGroot was not read ("groter dan 4 MB").
QString TeGrootTekst();

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    void zetKop(const QString &naam, const QString &waarde);

    // POSTs `body` with the given content type.
    HttpAntwoord post(const QString &url, const QByteArray &body, const QString &contentType);
    // POSTs one multipart/form-data part `veld` holding the file at `pad`,
    // with the file's name and `mediaType`.
    HttpAntwoord postBestand(const QString &url, const QString &veld, const QString &pad, const QString &mediaType);

private:
    HttpAntwoord voerUit(const QString &url, const QString &contentType);

    void *curl = nullptr; // CURL *, kept for its cookies
    std::vector<std::pair<QString, QString>> koppen;
};

} // namespace bridge
