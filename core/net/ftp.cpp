// FTP download of one file through libcurl (see ftp.h).
#include "core/net/ftp.h"

#include "core/net/curlreden.h"
#include "core/net/curlstart.h"
#include "platform/system/bestandschrijven.h"
#include "platform/system/logging.h"

#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

// The address without credentials: the user and password travel as options,
// so the address can be logged as it is.
QByteArray adres(const FtpVerzoek &verzoek)
{
    QByteArray url = "ftp://" + verzoek.host.toUtf8() + ':' + QByteArray::number(verzoek.poort);
    // Each folder is encoded whole, so a name with a '/' is still one folder
    // change, as the server's folder names are meant.
    for (const QString &map : verzoek.mappen) {
        if (!map.isEmpty())
            url += '/' + QUrl::toPercentEncoding(map);
    }
    return url + '/' + QUrl::toPercentEncoding(verzoek.bestand);
}

size_t schrijfNaarBestand(char *data, size_t grootte, size_t aantal, void *bestand)
{
    const size_t lengte = grootte * aantal;
    // Nothing taken: curl stops with a write error, the file keeps the reason.
    return static_cast<platform::GeheelBestand *>(bestand)->schrijf(data, qint64(lengte)).isEmpty() ? lengte : 0;
}

int meldVoortgang(void *verzoek, curl_off_t totaal, curl_off_t ontvangen, curl_off_t, curl_off_t)
{
    const auto &voortgang = static_cast<const FtpVerzoek *>(verzoek)->voortgang;
    return voortgang(qint64(ontvangen), qint64(totaal)) ? 0 : 1; // non-zero: curl stops the transfer
}

FtpResultaat mislukt(FtpStatus status, const QString &fout)
{
    Log::error(LogChannel::Ftp, fout);
    return {status, fout};
}

} // namespace

FtpResultaat DownloadFtpBestand(const FtpVerzoek &verzoek, const QString &doelPad)
{
    const QByteArray url = adres(verzoek);
    Log::info(LogChannel::Ftp, QStringLiteral("Ophalen %1 als gebruiker %2 naar %3")
                                   .arg(QString::fromUtf8(url), verzoek.gebruiker, doelPad));

    zorgVoorCurl();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return mislukt(FtpStatus::Mislukt, QStringLiteral("FTP niet beschikbaar: libcurl start niet"));
    if (QFileInfo::exists(doelPad))
        return mislukt(FtpStatus::Mislukt, QStringLiteral("Kan %1 niet aanmaken: het bestand bestaat al").arg(doelPad));
    // Whole or not at all: a download cut short by a full disk never
    // passes as the file.
    platform::GeheelBestand doel(doelPad);

    const QByteArray gebruiker = verzoek.gebruiker.toUtf8();
    const QByteArray wachtwoord = verzoek.wachtwoord.toUtf8();
    const long seconden = long(verzoek.tijdslimiet.count());
    char curlFout[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, gebruiker.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, wachtwoord.constData());
    // Passive mode with the extended command first; curl falls back to PASV.
    // Active mode offers the control connection's own address, with EPRT first.
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
    if (verzoek.actief) {
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
        curl_easy_setopt(c, CURLOPT_FTP_USE_EPRT, 1L);
        curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, long(seconden * 1000));
    }
    if (verzoek.voortgang) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &meldVoortgang);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<void *>(static_cast<const void *>(&verzoek)));
    }
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, seconden);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconden);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconden);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlFout);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &schrijfNaarBestand);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, static_cast<void *>(&doel));

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK || code == CURLE_WRITE_ERROR) {
        if (const QString reden = doel.afronden(); !reden.isEmpty())
            return mislukt(FtpStatus::Mislukt, QStringLiteral("Ophalen van %1 mislukt: %2").arg(verzoek.bestand, reden));
    }
    if (code == CURLE_OK) {
        Log::info(LogChannel::Ftp, QStringLiteral("Opgehaald: %1 bytes").arg(QFileInfo(doelPad).size()));
        return {FtpStatus::Gelukt, {}};
    }
    if (code == CURLE_ABORTED_BY_CALLBACK)
        return mislukt(FtpStatus::Afgebroken, QStringLiteral("Ophalen van %1 afgebroken").arg(verzoek.bestand));
    // Zero until the network connection to the server stands.
    curl_off_t verbindtijd = 0;
    curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &verbindtijd);
    // libcurl's own words go to the log; the grower reads ours.
    Log::warning(LogChannel::Ftp, QString::fromUtf8(curlFout[0] ? curlFout : curl_easy_strerror(code)));
    const QString reden = CurlReden(code);
    return mislukt(verbindtijd > 0 ? FtpStatus::Mislukt : FtpStatus::GeenVerbinding,
                   QStringLiteral("Ophalen van %1 van %2 mislukt: %3").arg(verzoek.bestand, verzoek.host, reden));
}

} // namespace core
