#pragma once
// A stand-in of the trading platform on 127.0.0.1: the token server and the
// API's media and trade-item endpoints. It answers what the test sets and
// records every request; the library is pointed at it through its settings.
// Given a certificate and key it speaks https. The media endpoint sets the
// cookie "sessie=media-1".
#include <QString>

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct PlatformStandIn {
    struct Verzoek {
        std::string pad;
        httplib::Headers koppen;
        std::string body;
        httplib::MultipartFormDataMap bestanden;
        std::string kop(const char *naam) const
        {
            const auto it = koppen.find(naam);
            return it == koppen.end() ? std::string() : it->second;
        }
        size_t aantalKoppen(const char *naam) const { return koppen.count(naam); }
    };

    static constexpr const char *TOKEN_PAD = "/oauth2/default/v1/token";

    std::string clientId = "kweker-1";
    std::string secret = "geheim &=+ \"é";
    std::string token = "eyJhbGciOi.tok-123_x";
    // Replaces the token server's JSON answer when set (status stays tokenStatus).
    std::string tokenAntwoord;
    int tokenStatus = 200;
    std::string mediaAntwoord = R"({"mediaId":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","status":"CREATED"})";
    int mediaStatus = 200;
    bool mediaHoudtVast = false; // answers only when the stand-in stops
    std::string tradeAntwoord = R"({"message":"Trade item received"})";
    std::string tradeSoort = "application/json"; // the reply's content type
    int tradeStatus = 200;
    // When set, the trade item is answered with this many bytes instead:
    // announced by its length, or streamed in chunks without one.
    std::size_t tradeGrootte = 0;
    bool tradeGestreamd = false;

    PlatformStandIn();
    PlatformStandIn(const QString &certificaat, const QString &sleutel);
    ~PlatformStandIn();

    std::vector<Verzoek> verzoeken();
    std::vector<std::string> paden();
    QString tokenUrl() const;
    QString apiUrl() const;

private:
    void bewaar(const httplib::Request &req);

    std::mutex slot;
    std::condition_variable vrijgeven;
    bool stoppen = false;
    std::vector<Verzoek> lijst;
    void start();

    std::unique_ptr<httplib::Server> server;
    QString schema = QStringLiteral("http");
    std::thread draad;
    int poort = 0;
};
