/*
 * Maps a libcurl result code to a short Dutch phrase that callers put into their own message.
 * Codes with the same meaning for the reader share one phrase, and a code without a phrase keeps
 * its number in the text.
 */
#include "core/net/curlreden.h"

#include <curl/curl.h>

namespace core {

// Takes a plain int, so the header needs nothing from libcurl; the cast brings back the named
// codes for the switch.
QString CurlReden(int code)
{
    switch (static_cast<CURLcode>(code)) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("ongeldig adres");
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("de servernaam is niet gevonden");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("de server is niet bereikbaar");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("onverwacht antwoord van de server");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("toegang geweigerd door de server");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
        return QStringLiteral("de verbinding werd halverwege het antwoord verbroken");
    case CURLE_SEND_ERROR:
        return QStringLiteral("de verbinding werd tijdens het versturen verbroken");
    case CURLE_GOT_NOTHING:
        return QStringLiteral("de server sloot de verbinding zonder antwoord");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("geen antwoord binnen de tijdslimiet");
    // The FTP download returns for this code before it asks for a reason.
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("afgebroken");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("de beveiligde verbinding (TLS) kwam niet tot stand");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("het certificaat van de server wordt niet vertrouwd");
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("het certificaatbestand is niet te lezen");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("de server biedt geen beveiligde verbinding (TLS)");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("aanmelding geweigerd");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("bestand niet gevonden op de server");
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("antwoord te groot");
    // CURLE_WRITE_ERROR, for example, gives "verbindingsfout (code 23)". CURLE_OK would also end
    // here, so call this for failed transfers only.
    default:
        return QStringLiteral("verbindingsfout (code %1)").arg(code);
    }
}

} // namespace core
