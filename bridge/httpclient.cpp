/*
 * Sends POST requests over one libcurl handle and hands back status and body. post and postBestand
 * each put their kind of body on the handle and then go through voerUit, which checks the address,
 * builds the header lines from koppen, runs the transfer and sorts the outcome into an answer or
 * an exception. Options and cookies stay on the handle between requests, so what belongs to one
 * call has to be taken off or replaced before the next.
 */
#include "bridge/httpclient.h"

#include "bridge/eindpunten.h"
#include "core/net/curlreden.h"
#include "core/net/veiligadres.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <string>

namespace bridge {

namespace {

CURL *handle(void *curl) { return static_cast<CURL *>(curl); }

struct Ontvangst {
    QByteArray *body;
    bool teGroot = false;
};

// Appends up to MaxAntwoordBytes; past it the transfer is broken off.
size_t schrijfNaarBuffer(char *data, size_t grootte, size_t aantal, void *doel)
{
    auto *ontvangst = static_cast<Ontvangst *>(doel);
    const size_t n = grootte * aantal;
    // The body never grows past the limit, so the difference cannot go below zero before the cast.
    // Exactly 4194304 bytes still fit; one more returns 0, a short count that makes libcurl end
    // the transfer.
    if (n > size_t(MaxAntwoordBytes - ontvangst->body->size())) {
        ontvangst->teGroot = true;
        return 0;
    }
    ontvangst->body->append(data, qsizetype(n));
    return n;
}

// A line break would start a new header line, and a 0 character would cut the text short where it
// passes to libcurl as a C string.
bool heeftRegeleinde(const QString &tekst)
{
    return tekst.contains(QLatin1Char('\r')) || tekst.contains(QLatin1Char('\n')) || tekst.contains(QChar(0));
}

struct HeaderLijst {
    curl_slist *lijst = nullptr;
    ~HeaderLijst() { curl_slist_free_all(lijst); }
    void voegToe(const QString &regel)
    {
        // libcurl copies the text, so the temporary may go. On failure it returns null and leaves
        // the old list as it was, for the destructor to free.
        curl_slist *nieuw = curl_slist_append(lijst, regel.toUtf8().constData());
        if (!nieuw)
            throw std::bad_alloc();
        lijst = nieuw;
    }
};

struct MimeDeleter {
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};

} // namespace

QString TeGrootTekst()
{
    return QStringLiteral("groter dan %1 MB").arg(MaxAntwoordBytes / (1024 * 1024));
}

HttpClient::HttpClient()
    : curl(curl_easy_init())
{
    if (!curl)
        throw MisluktVerzoek("HTTP-client kon niet worden gemaakt");
    // An empty cookie file switches the in-memory cookie engine on.
    curl_easy_setopt(handle(curl), CURLOPT_COOKIEFILE, "");
}

HttpClient::~HttpClient()
{
    curl_easy_cleanup(handle(curl));
}

void HttpClient::zetKop(const QString &naam, const QString &waarde)
{
    if (heeftRegeleinde(naam) || heeftRegeleinde(waarde))
        throw MisluktVerzoek("ongeldige waarde voor header " + naam.left(40).toStdString());
    for (auto &kop : koppen) {
        if (kop.first.compare(naam, Qt::CaseInsensitive) == 0) {
            kop.second = waarde;
            return;
        }
    }
    koppen.emplace_back(naam, waarde);
}

HttpAntwoord HttpClient::post(const QString &url, const QByteArray &body, const QString &contentType)
{
    CURL *c = handle(curl);
    // A postBestand that threw skipped its own reset, so its form may still be set here.
    curl_easy_setopt(c, CURLOPT_MIMEPOST, static_cast<curl_mime *>(nullptr));
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once; without it
    // libcurl would stop at the first 0 byte.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.constData());
    return voerUit(url, contentType);
}

HttpAntwoord HttpClient::postBestand(const QString &url, const QString &veld, const QString &pad, const QString &mediaType)
{
    CURL *c = handle(curl);
    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    curl_mimepart *deel = curl_mime_addpart(mime.get());
    curl_mime_name(deel, veld.toUtf8().constData());
    if (!QFileInfo(pad).isFile() || curl_mime_filedata(deel, QFile::encodeName(pad).constData()) != CURLE_OK)
        throw MisluktVerzoek("bestand niet leesbaar: " + QFileInfo(pad).fileName().toStdString());
    // Comes after curl_mime_filedata, which sets a file name of its own that this one replaces.
    curl_mime_filename(deel, QFileInfo(pad).fileName().toUtf8().constData());
    curl_mime_type(deel, mediaType.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    // libcurl writes the content type itself, with the boundary it chose.
    const HttpAntwoord antwoord = voerUit(url, QString());
    // The form is freed on return while the handle lives on.
    curl_easy_setopt(c, CURLOPT_MIMEPOST, static_cast<curl_mime *>(nullptr));
    return antwoord;
}

HttpAntwoord HttpClient::voerUit(const QString &url, const QString &contentType)
{
    // Used in error texts only, so user name, password and query are left out.
    const std::string adres = QUrl(url).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString();
    if (!core::VeiligAdres(url))
        throw MisluktVerzoek("onveilig adres: " + adres);
    CURL *c = handle(curl);
    HeaderLijst headers;
    for (const auto &[naam, waarde] : koppen)
        headers.voegToe(naam + QStringLiteral(": ") + waarde);
    if (!contentType.isEmpty())
        headers.voegToe(QStringLiteral("Content-Type: ") + contentType);
    // An empty Expect keeps libcurl from waiting for "100 Continue" on large bodies.
    headers.voegToe(QStringLiteral("Expect:"));

    HttpAntwoord antwoord;
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.lijst);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(tijdslimietMs()));
    // Time-outs must not use signals, which belong to the program that loaded the library.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Ontvangst ontvangst{&antwoord.body};
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &schrijfNaarBuffer);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, static_cast<void *>(&ontvangst));
    // A reply announced as too large is refused before its body comes.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxAntwoordBytes));

    const CURLcode resultaat = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, static_cast<curl_slist *>(nullptr));
    curl_easy_setopt(c, CURLOPT_WRITEDATA, static_cast<void *>(nullptr));
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &antwoord.status);
    // Tested before the result code, since a transfer broken off by the callback also ends in an
    // error. teGroot is set by the callback, the curl code by libcurl's own size limit.
    if (ontvangst.teGroot || resultaat == CURLE_FILESIZE_EXCEEDED) {
        // The status line came; only the body is too large to read.
        if (antwoord.status == 0)
            throw MisluktVerzoek(adres + ": antwoord niet gelezen, " + TeGrootTekst().toStdString());
        antwoord.body.clear();
        antwoord.teGroot = true;
        return antwoord;
    }
    if (resultaat != CURLE_OK)
        throw MisluktVerzoek(adres + ": " + core::CurlReden(resultaat).toStdString());
    return antwoord;
}

} // namespace bridge
