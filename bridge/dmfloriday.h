#pragma once
// The library's client of the trading platform's REST API: an OAuth2 token
// (client-credentials grant), a photo uploaded as a media item, and a trade
// item published as JSON. One instance serves one exported call; its HTTP
// client (headers, cookies) lives as long as the instance.
//
// No token is cached: every API request fetches a fresh one first. A request
// that cannot be completed or is answered with an HTTP error status throws
// MisluktVerzoek (httpclient.h) and leaves the by-reference arguments as they
// stand at that moment.
#include "bridge/httpclient.h"

#include <QString>
#include <QStringList>

namespace bridge {

class TDM_Floriday {
public:
    TDM_Floriday();

    // The bare access token (without the quotes of its JSON form). Throws when
    // the reply is not a JSON object with a text member "access_token", or
    // that text holds control characters.
    static QString get_token(const QString &CLIENT_ID, const QString &Secret);

    // True when the reply is a success (apiantwoord.h) naming a non-empty
    // "mediaId"; FotoGUID then gets that id and otherwise stays as it was.
    // Response gets the reply of a success status.
    bool uploadFoto(const QString &APIKey, const QString &CLIENT_ID, const QString &Secret, const QString &Bestand,
                    QString &FotoGUID, QString &Response);

    // Uploads FotoBestand first when FotoGuid is empty ("Fotobestand niet
    // gevonden " and false when there is no such file), then the trade item
    // under a new id. True for any success status (2xx), whatever the reply
    // holds: the platform has taken the item. TradeitemID then takes the id
    // the reply names ("tradeItemId"), else the new id; Response gets the
    // reply of a success status.
    bool uploadTradeitem(const QString &APIKEY, const QString &CLIENT_ID, const QString &Secret, QString &Response,
                         QString &TradeitemID, QString &FotoGuid, const QString &FotoBestand,
                         const QString &EigenProductcode, const QString &VBNProductcode, const QString &Productnaam,
                         const QStringList &Sorteerkenmerken, const QStringList &SorteerWaarden,
                         const QString &Kwaliteit, const QString &Verzendwijze, int Fustinhoud,
                         const QString &Fustcode);

    // The trade-item body: one line, a blank before the opening brace.
    // TradeItemID is replaced by a new id. A feature code without a value (or
    // beyond the end of SorteerWaarden) is left out.
    static QString ProduktToJSON(QString &TradeItemID, const QString &EigenProductcode, const QString &VBNProductcode,
                                 const QString &Productnaam, const QStringList &Sorteerkenmerken,
                                 const QStringList &SorteerWaarden, const QString &Kwaliteit,
                                 const QString &FotoGuid, const QString &Verzendwijze, int Fustinhoud,
                                 const QString &Fustcode);

    // A new random id: 36 upper-case hexadecimal characters in groups 8-4-4-4-12.
    static QString getGUID();

private:
    void zetApiKoppen(const QString &APIKey, const QString &CLIENT_ID, const QString &Secret);

    HttpClient IdHTTP1;
};

} // namespace bridge
