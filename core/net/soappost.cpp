/*
 * Posts one XML body through libcurl and returns either the HTTP status with the reply's body or a
 * Dutch reason why no usable reply came. The address is checked before libcurl is started or a
 * login is used. During the transfer the write callback fills a buffer owned by SoapPost, and a
 * progress callback watches the caller's stop flag. Afterwards the outcomes are tested in a fixed
 * order: too large, stopped, other transport failure, success. A callback that ends the transfer
 * makes libcurl report an error too, so those cases must be recognised before the general one.
 */
#include "core/net/soappost.h"

#include "core/net/curlreden.h"
#include "core/net/curlstart.h"
#include "core/net/veiligadres.h"

#include "platform/system/logging.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <utility>

namespace core {

namespace {

// Shared between SoapPost and verzamel. The content never grows past grens, and teGroot tells a
// stop for size from another write error.
struct Ontvangst {
    QByteArray inhoud;
    qint64 grens = 0;
    bool teGroot = false;
};

// Stops the transfer (a short count makes libcurl end it) as soon as the
// reply grows past what an answer can hold.
size_t verzamel(char *data, size_t grootte, size_t aantal, void *doel)
{
    auto *ontvangst = static_cast<Ontvangst *>(doel);
    const size_t stuk = grootte * aantal;
    // Tested before appending, and a reply of exactly the limit still fits: with 16777000 of
    // 16777216 bytes held, a piece of 216 is kept and one of 217 ends the transfer.
    if (ontvangst->inhoud.size() + qint64(stuk) > ontvangst->grens) {
        ontvangst->teGroot = true;
        return 0;
    }
    ontvangst->inhoud.append(data, qsizetype(stuk));
    return stuk;
}

// Whole units, rounded down: 16777216 gives "16 MB" and 2000 gives "1 kB".
QString omvang(qint64 bytes)
{
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(bytes / (1024 * 1024)) : QStringLiteral("%1 kB").arg(bytes / 1024);
}

// libcurl asks about once a second, also while it waits for an answer.
int afbrekenGevraagd(void *vlag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Any value but 0 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which SoapPost reports as
    // "Gestopt".
    return static_cast<const std::atomic_bool *>(vlag)->load() ? 1 : 0;
}

// Owns the header list. libcurl does not copy the list, so it must outlive the transfer;
// curl_slist_append does copy each line, so a temporary may be passed in.
struct Kopregels {
    curl_slist *lijst = nullptr;
    ~Kopregels() { curl_slist_free_all(lijst); }
    void voegToe(const QByteArray &regel) { lijst = curl_slist_append(lijst, regel.constData()); }
};

} // namespace

SoapPostUitkomst SoapPost(const SoapVerzoek &verzoek)
{
    SoapPostUitkomst uitkomst;
    // Every service called this way takes a login or an access code.
    if (!VeiligAdres(verzoek.url)) {
        uitkomst.transportfout = QStringLiteral("Onveilig adres %1: inloggegevens gaan alleen over https (of http naar deze computer)")
                                     .arg(verzoek.url);
        return uitkomst;
    }
    zorgVoorCurl();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        uitkomst.transportfout = QStringLiteral("libcurl start niet");
        return uitkomst;
    }
    const QByteArray adres = verzoek.url.toUtf8();
    const QByteArray gebruiker = verzoek.login.toUtf8();
    const QByteArray sleutel = verzoek.wachtwoord.toUtf8();
    Kopregels kop;
    kop.voegToe("Content-Type: text/xml; charset=utf-8");
    // The action goes out between double quotes, as SOAP 1.1 has it: urn:x is sent as "urn:x".
    kop.voegToe("SOAPAction: \"" + verzoek.soapActie.toUtf8() + '"');
    // Starts zeroed, so an empty first character after the transfer means that libcurl wrote no
    // text and curl_easy_strerror has to supply it.
    char curlFout[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, adres.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // Not copied by libcurl: it reads straight from the caller's request, which stays in place
    // because this call blocks.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, verzoek.inhoud.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(verzoek.inhoud.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, kop.lijst);
    if (verzoek.basisAuthenticatie) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, gebruiker.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, sleutel.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(verzoek.tijdslimietSeconden));
    // The same limit as for connecting, but counted over the whole exchange, so a slow connection
    // leaves less time for the answer.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(verzoek.tijdslimietSeconden));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlFout);
    Ontvangst ontvangst{{}, verzoek.grootsteAntwoord};
    // A reply that says beforehand it is too long is refused before its body.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(verzoek.grootsteAntwoord));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &verzamel);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, static_cast<void *>(&ontvangst));
    if (verzoek.afbreken) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &afbrekenGevraagd);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic_bool *>(verzoek.afbreken));
        // Progress reporting is off by default; without this line the stop flag would never be
        // looked at.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode code = curl_easy_perform(c);
    // Both ways of being too large meet here: verzamel stopped while reading, or libcurl refused
    // on the announced length.
    if (ontvangst.teGroot || code == CURLE_FILESIZE_EXCEEDED) {
        uitkomst.transportfout = QStringLiteral("antwoord groter dan %1, meer dan een antwoord van deze dienst kan bevatten: niet verder gelezen")
                                     .arg(omvang(verzoek.grootsteAntwoord));
        return uitkomst;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        uitkomst.transportfout = QStringLiteral("Gestopt");
        return uitkomst;
    }
    if (code != CURLE_OK) {
        // libcurl's own words go to the log; the reason is ours.
        platform::Log::warning(platform::LogChannel::General, QStringLiteral("SOAP %1: %2")
                                                                  .arg(QUrl(verzoek.url).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery),
                                                                       QString::fromUtf8(curlFout[0] ? curlFout : curl_easy_strerror(code))));
        // At most one of these two flags is set. With neither, the reason names the host and port
        // that could not be reached.
        uitkomst.tijdVerstreken = code == CURLE_OPERATION_TIMEDOUT;
        uitkomst.afgebroken = code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR;
        uitkomst.transportfout = uitkomst.tijdVerstreken ? QStringLiteral("geen antwoord binnen %1 seconden").arg(verzoek.tijdslimietSeconden)
                                 : uitkomst.afgebroken   ? CurlReden(code)
                                                         : QStringLiteral("geen verbinding met %1: %2").arg(QUrl(verzoek.url).adjusted(QUrl::RemoveUserInfo).authority(), CurlReden(code));
        return uitkomst;
    }
    // The status is not judged here: a 500 with a SOAP fault comes back with its body and an empty
    // transportfout, so the caller must look at the status.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &uitkomst.status);
    uitkomst.inhoud = std::move(ontvangst.inhoud);
    return uitkomst;
}

} // namespace core
