#include "platformstandin.h"

#include <QUrlQuery>

#include <algorithm>
#include <chrono>
#include <memory>

PlatformStandIn::PlatformStandIn()
    : server(std::make_unique<httplib::Server>())
{
    start();
}

PlatformStandIn::PlatformStandIn(const QString &certificaat, const QString &sleutel)
    : server(std::make_unique<httplib::SSLServer>(certificaat.toLocal8Bit().constData(), sleutel.toLocal8Bit().constData()))
    , schema(QStringLiteral("https"))
{
    start();
}

void PlatformStandIn::start()
{
    server->Post(TOKEN_PAD, [this](const httplib::Request &req, httplib::Response &res) {
        // Recorded before the login is checked, so a refused attempt shows up in verzoeken() too.
        bewaar(req);
        // QUrlQuery undoes percent escapes but leaves a plus sign as it is, so a secret with a
        // space matches when sent as %20, not as +.
        const QUrlQuery velden(QString::fromStdString(req.body));
        const bool bekend = velden.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded).toStdString() == clientId
            && velden.queryItemValue(QStringLiteral("client_secret"), QUrl::FullyDecoded).toStdString() == secret;
        if (!bekend) {
            res.status = 401;
            res.set_content(R"({"error":"invalid_client"})", "application/json");
            return;
        }
        res.status = tokenStatus;
        res.set_content(tokenAntwoord.empty()
                            ? R"({"token_type":"Bearer","expires_in":3600,"access_token":")" + token + R"(","scope":"catalog:write"})"
                            : tokenAntwoord,
                        "application/json");
    });
    server->Post("/apps/media/", [this](const httplib::Request &req, httplib::Response &res) {
        // Must come before the lock below, since bewaar() takes slot itself. The wait then gives
        // slot up, so verzoeken() can show the request while its reply is held back.
        bewaar(req);
        std::unique_lock lock(slot);
        vrijgeven.wait(lock, [this] { return !mediaHoudtVast || stoppen; });
        res.status = mediaStatus;
        res.set_header("Set-Cookie", "sessie=media-1; Path=/");
        res.set_content(mediaAntwoord, "application/json");
    });
    server->Post("/apps/trade-items/", [this](const httplib::Request &req, httplib::Response &res) {
        bewaar(req);
        res.status = tradeStatus;
        if (tradeGrootte == 0) {
            res.set_content(tradeAntwoord, tradeSoort);
            return;
        }
        // A reply far beyond what a trade item needs, sent in blocks.
        const std::size_t totaal = tradeGrootte;
        // Shared, because the providers run after this handler has returned.
        const auto blok = std::make_shared<std::string>(64 * 1024, ' ');
        if (tradeGestreamd) {
            auto verstuurd = std::make_shared<std::size_t>(0);
            res.set_chunked_content_provider("application/json", [totaal, blok, verstuurd](std::size_t, httplib::DataSink &sink) {
                if (*verstuurd >= totaal) {
                    sink.done();
                    return true;
                }
                // With tradeGrootte 150000 the calls write 65536, 65536 and 18928 bytes; the
                // fourth ends the reply.
                const std::size_t n = std::min(blok->size(), totaal - *verstuurd);
                *verstuurd += n;
                return sink.write(blok->data(), n);
            });
        } else {
            // Here the length is announced beforehand, and the library passes the offset reached
            // so far.
            res.set_content_provider(totaal, "application/json", [totaal, blok](std::size_t van, std::size_t, httplib::DataSink &sink) {
                return sink.write(blok->data(), std::min(blok->size(), totaal - van));
            });
        }
    });
    // Bound before the thread starts, so poort is known when the URLs are built.
    poort = server->bind_to_any_port("127.0.0.1");
    draad = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PlatformStandIn::~PlatformStandIn()
{
    {
        // Set under slot, so a photo handler cannot miss the change between testing its condition
        // and going to sleep; it would keep the join waiting.
        std::lock_guard lock(slot);
        stoppen = true;
    }
    vrijgeven.notify_all();
    server->stop();
    draad.join();
}

void PlatformStandIn::bewaar(const httplib::Request &req)
{
    std::lock_guard lock(slot);
    lijst.push_back({req.path, req.headers, req.body, req.files});
}

std::vector<PlatformStandIn::Verzoek> PlatformStandIn::verzoeken()
{
    std::lock_guard lock(slot);
    return lijst;
}

std::vector<std::string> PlatformStandIn::paden()
{
    std::vector<std::string> uitkomst;
    for (const auto &v : verzoeken())
        uitkomst.push_back(v.pad);
    return uitkomst;
}

QString PlatformStandIn::tokenUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2/oauth2/default/v1/").arg(schema).arg(poort);
}

QString PlatformStandIn::apiUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(schema).arg(poort);
}
