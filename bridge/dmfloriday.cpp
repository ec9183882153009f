/*
 * Publishes photos and trade items over HTTP, signing in anew before each upload. An upload
 * fetches a token with a separate client, puts it in the headers of the instance's own client,
 * posts, and has the reply sorted by LeesApiAntwoord. An HTTP error status then throws before the
 * reply is copied to the caller. The trade item refers to its photo by id, so a missing photo has
 * to be uploaded first. The JSON body is built by static helpers that touch no instance state.
 */
#include "bridge/dmfloriday.h"

#include "bridge/apiantwoord.h"
#include "bridge/eindpunten.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>

#include <nlohmann/json.hpp>

namespace bridge {

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString &tekst) { return tekst.toStdString(); }

// Percent-encoding keeps a value in one piece: a secret "a&b=c" travels as "a%26b%3Dc" and cannot
// start a second form field.
QByteArray formulierVeld(const char *naam, const QString &waarde)
{
    return QByteArray(naam) + '=' + QUrl::toPercentEncoding(waarde);
}

Json getSK(const QString &code, const QString &waarde)
{
    Json paar = Json::object();
    paar["vbnCode"] = utf8(code);
    paar["vbnValueCode"] = utf8(waarde);
    return paar;
}

// Pairs codes and values by index. Codes A, B, C with values "1", "" give one pair, A with "1": B
// has an empty value, and value(2) past the end returns an empty text instead of failing. Surplus
// values are ignored. A non-empty Kwaliteit follows as a last pair under its own fixed code.
Json getSorteerkenmerken(const QStringList &Sorteerkenmerken, const QStringList &SorteerWaarden,
                         const QString &Kwaliteit)
{
    Json paren = Json::array();
    for (qsizetype i = 0; i < Sorteerkenmerken.size(); ++i) {
        const QString waarde = SorteerWaarden.value(i);
        if (!Sorteerkenmerken.at(i).isEmpty() && !waarde.isEmpty())
            paren.push_back(getSK(Sorteerkenmerken.at(i), waarde));
    }
    if (!Kwaliteit.isEmpty())
        paren.push_back(getSK(QStringLiteral("S98"), Kwaliteit));
    return paren;
}

// Gives an array of one photo, whose address is made from the id alone; nothing is asked of the
// platform here.
Json Foto(const QString &FotoGuid)
{
    Json foto = Json::object();
    foto["primary"] = true;
    foto["url"] = utf8(apiBaseUrl() + QStringLiteral("/images/") + FotoGuid + QStringLiteral(".jpg"));
    foto["type"] = "CONTAINER";
    return Json::array({foto});
}

// The text member `naam` of a reply's object, trimmed; empty when there is none.
QString tekstVeld(const Json &json, const char *naam)
{
    // The object test comes first because the reply's JSON is still null when the body was too
    // large or unreadable. Unlike tekstVan, a number does not count as text here, and an id of
    // blanks alone trims to empty.
    if (!json.is_object() || !json.contains(naam) || !json[naam].is_string())
        return {};
    return QString::fromStdString(json[naam].get<std::string>()).trimmed();
}

// An HTTP error status ends the request, with the platform's code in the reason.
void geenFoutstatus(const HttpAntwoord &http, const ApiAntwoord &antwoord)
{
    // Looks at the status only: a 200 reply with "success": false passes, and each caller decides
    // what that means.
    if (http.status < 200 || http.status > 299)
        throw MisluktVerzoek(QStringLiteral("HTTP %1: %2").arg(http.status).arg(antwoord.tekst()).toStdString());
}

} // namespace

TDM_Floriday::TDM_Floriday()
{
    IdHTTP1.zetKop(QStringLiteral("Accept"), QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
    IdHTTP1.zetKop(QStringLiteral("User-Agent"), QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
}

QString TDM_Floriday::get_token(const QString &CLIENT_ID, const QString &Secret)
{
    // A client of its own, so the token request carries none of the headers or cookies of the
    // instance's client.
    HttpClient client;
    client.zetKop(QStringLiteral("Accept"), QStringLiteral("application/json"));
    const QByteArray body = formulierVeld("grant_type", QStringLiteral("client_credentials")) + '&'
        + formulierVeld("scope", SCOPE_FULL) + '&' + formulierVeld("client_id", CLIENT_ID) + '&'
        + formulierVeld("client_secret", Secret);
    const ApiAntwoord antwoord = LeesApiAntwoord(client.post(OKTA_BASE_URL() + OKTA_RESOURCE_TOKEN, body, OKTA_CONTENT_TYPE));
    if (!antwoord.gelukt())
        throw MisluktVerzoek("tokenserver: " + antwoord.tekst().toStdString());
    const Json &json = antwoord.json;
    // Also catches a success whose body was too large to read: its JSON is null and contains
    // nothing.
    if (!json.contains("access_token") || !json["access_token"].is_string())
        throw MisluktVerzoek("het antwoord van de tokenserver bevat geen access_token");
    // A token is one line of text; anything else would smuggle headers into the API requests.
    const QString token = QString::fromStdString(json["access_token"].get<std::string>());
    // The category covers U+0000 to U+001F and U+007F to U+009F, so carriage return and line feed
    // are among the characters refused.
    for (const QChar teken : token) {
        if (teken.category() == QChar::Other_Control)
            throw MisluktVerzoek("het access_token van de tokenserver is ongeldig");
    }
    return token;
}

void TDM_Floriday::zetApiKoppen(const QString &APIKey, const QString &CLIENT_ID, const QString &Secret)
{
    // The token is fetched before any header is set; when that throws, the client's headers stay
    // as they were.
    const QString token = get_token(CLIENT_ID, Secret);
    IdHTTP1.zetKop(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
    IdHTTP1.zetKop(QStringLiteral("X-Api-Key"), APIKey);
}

bool TDM_Floriday::uploadFoto(const QString &APIKey, const QString &CLIENT_ID, const QString &Secret,
                              const QString &Bestand, QString &FotoGUID, QString &Response)
{
    zetApiKoppen(APIKey, CLIENT_ID, Secret);
    // Judged by the file name's extension without reading the content: "roos.jpg" gives
    // image/jpeg, an unknown extension application/octet-stream.
    const QString mediaType = QMimeDatabase().mimeTypeForFile(Bestand, QMimeDatabase::MatchExtension).name();
    const HttpAntwoord http = IdHTTP1.postBestand(apiBaseUrl() + QStringLiteral("/apps/media/"), QStringLiteral("image"), Bestand, mediaType);
    const ApiAntwoord antwoord = LeesApiAntwoord(http);
    geenFoutstatus(http, antwoord);
    // Set before the id is looked for, so a caller that gets false can still read what the
    // platform answered.
    Response = antwoord.teGroot ? antwoord.tekst() : QString::fromUtf8(http.body);
    // Only a reply that names the stored picture counts; anything else leaves the GUID as it was.
    const QString mediaId = antwoord.gelukt() ? tekstVeld(antwoord.json, "mediaId") : QString();
    if (mediaId.isEmpty())
        return false;
    FotoGUID = mediaId;
    return true;
}

bool TDM_Floriday::uploadTradeitem(const QString &APIKEY, const QString &CLIENT_ID, const QString &Secret,
                                   QString &Response, QString &TradeitemID, QString &FotoGuid,
                                   const QString &FotoBestand, const QString &EigenProductcode,
                                   const QString &VBNProductcode, const QString &Productnaam,
                                   const QStringList &Sorteerkenmerken,
                                   const QStringList &SorteerWaarden, const QString &Kwaliteit,
                                   const QString &Verzendwijze, int Fustinhoud, const QString &Fustcode)
{
    // A FotoGuid passed in skips the upload. One obtained here is written to the caller's variable
    // at once and stays there if the trade item fails afterwards, so a next call that passes it on
    // does not send the photo again.
    if (FotoGuid.isEmpty()) {
        // The isFile test turns away a folder as well as a missing path, before any request is
        // made.
        if (FotoBestand.isEmpty() || !QFileInfo(FotoBestand).isFile()) {
            Response = QStringLiteral("Fotobestand niet gevonden ");
            return false;
        }
        if (!uploadFoto(APIKEY, CLIENT_ID, Secret, FotoBestand, FotoGuid, Response))
            return false;
    }
    // The new id goes back only once the platform has taken the trade item.
    QString nieuwId;
    const QString body = ProduktToJSON(nieuwId, EigenProductcode, VBNProductcode, Productnaam, Sorteerkenmerken,
                                       SorteerWaarden, Kwaliteit, FotoGuid, Verzendwijze, Fustinhoud, Fustcode);
    // Signs in again even when uploadFoto has just done so: a call with a new photo makes four
    // requests, two for tokens, one for the photo and one for the item.
    zetApiKoppen(APIKEY, CLIENT_ID, Secret);
    const HttpAntwoord http = IdHTTP1.post(apiBaseUrl() + QStringLiteral("/apps/trade-items/"), body.toUtf8(), QStringLiteral("application/json"));
    const ApiAntwoord antwoord = LeesApiAntwoord(http);
    geenFoutstatus(http, antwoord);
    Response = antwoord.teGroot ? antwoord.tekst() : QString::fromUtf8(http.body);
    // A success status is the platform taking the item, whatever its reply
    // holds (201 "Created", 204, a page): a caller that read it as a failure
    // would send the item a second time. The id is the one the reply names,
    // else the one the item was sent with.
    const QString genoemdId = tekstVeld(antwoord.json, "tradeItemId");
    // An unreadable or oversized reply leaves genoemdId empty, so the caller then gets the id that
    // stands in the body sent.
    TradeitemID = genoemdId.isEmpty() ? nieuwId : genoemdId;
    return true;
}

QString TDM_Floriday::ProduktToJSON(QString &TradeItemID, const QString &EigenProductcode,
                                    const QString &VBNProductcode, const QString &Productnaam,
                                    const QStringList &Sorteerkenmerken,
                                    const QStringList &SorteerWaarden, const QString &Kwaliteit,
                                    const QString &FotoGuid, const QString &Verzendwijze, int Fustinhoud,
                                    const QString &Fustcode)
{
    // Whatever the caller passed in is overwritten; the same id goes into the body and back to the
    // caller, which is how uploadTradeitem knows it without a reply.
    TradeItemID = getGUID();
    // An ordered_json keeps its members in the order they are added, so the order of these lines
    // is the order in the body.
    Json item = Json::object();
    item["tradeItemId"] = utf8(TradeItemID);
    item["supplierArticleCode"] = utf8(EigenProductcode);
    item["vbnProductCode"] = utf8(VBNProductcode);
    item["tradeItemName"] = Json::object({{"nl", utf8(Productnaam)}});
    item["characteristics"] = getSorteerkenmerken(Sorteerkenmerken, SorteerWaarden, Kwaliteit);
    if (!FotoGuid.isEmpty())
        item["photos"] = Foto(FotoGuid);

    Json verpakking = Json::object();
    verpakking["primary"] = true;
    verpakking["piecesPerPackage"] = Fustinhoud;
    verpakking["bunchesPerPackage"] = 1;
    verpakking["package"] = Json::object({{"vbnPackageCode", utf8(Fustcode)}});
    // Fixed figures: 11 per layer times 3 layers makes 33 packages per load carrier, or 330 pieces
    // with a Fustinhoud of 10.
    verpakking["packagesPerLayer"] = 11;
    verpakking["layersPerLoadCarrier"] = 3;
    verpakking["loadCarrier"] = utf8(Verzendwijze);
    item["packingConfigurations"] = Json::array({verpakking});

    return QLatin1Char(' ') + QString::fromStdString(item.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString TDM_Floriday::getGUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace bridge
