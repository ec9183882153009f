#pragma once
// One SOAP request over HTTP(S) through libcurl, as the auction services
// (letter numbers, image bank) take them: a UTF-8 XML body with its
// SOAPAction, optionally with HTTP basic authentication (the password
// travels as a libcurl option and is never logged), bounded by a time limit
// for connecting and for the whole exchange.
#include <QByteArray>
#include <QString>

#include <atomic>

namespace core {

struct SoapVerzoek {
    QString url;
    QString soapActie;
    QByteArray inhoud;
    int tijdslimietSeconden = 60;
    bool basisAuthenticatie = false;
    QString login{};
    QString wachtwoord{};
    // Set from another thread (a progress window's "Stoppen"): the exchange
    // ends within about a second, as failed.
    const std::atomic_bool *afbreken = nullptr;
    // The most an answer of the service can hold (the image service's carry a
    // picture of a few MB, base64 inside XML). A longer reply is a failure:
    // it is read no further and nothing of it is kept.
    qint64 grootsteAntwoord = 16 * 1024 * 1024;
};

struct SoapPostUitkomst {
    QString transportfout; // no (usable) HTTP answer came back: why, in Dutch
    bool tijdVerstreken = false; // ... because the time limit passed
    bool afgebroken = false;     // ... because the connection closed halfway through the answer
    long status = 0;       // the answer's HTTP status
    QByteArray inhoud;     // the answer's body
};

// Blocks until the answer is in, the connection fails or the time limit
// passes; never throws. An address that is neither https nor the local
// machine (core/net/veiligadres.h) is refused without a request.
SoapPostUitkomst SoapPost(const SoapVerzoek &verzoek);

} // namespace core
