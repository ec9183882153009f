// The reading of an API reply (see apiantwoord.h).
#include "bridge/apiantwoord.h"

#include "core/net/antwoordbegin.h"

namespace bridge {

namespace {

using Json = nlohmann::ordered_json;

// Takes strings and whole numbers alike, so "code": 404 reads as "404". A missing name, null,
// boolean, fraction or nested value gives an empty text, which the loops in LeesApiAntwoord take
// as a sign to try the next name.
QString tekstVan(const Json &json, const char *naam)
{
    if (!json.contains(naam))
        return {};
    const Json &waarde = json[naam];
    if (waarde.is_string())
        return QString::fromStdString(waarde.get<std::string>());
    if (waarde.is_number_integer())
        return QString::number(waarde.get<long long>());
    return {};
}

// The first of the reply's errors, in whatever form the platform writes them.
QString eersteFout(const Json &fouten)
{
    if (fouten.is_string())
        return QString::fromStdString(fouten.get<std::string>());
    // An empty array has no front, so it stays itself and ends up dumped as "[]". An object
    // without a usable "message" is dumped whole too, so the caller still sees what was sent.
    const Json &eerste = fouten.is_array() && !fouten.empty() ? fouten.front() : fouten;
    if (eerste.is_string())
        return QString::fromStdString(eerste.get<std::string>());
    if (eerste.is_object()) {
        const QString tekst = tekstVan(eerste, "message");
        return tekst.isEmpty() ? QString::fromStdString(eerste.dump()) : tekst;
    }
    return QString::fromStdString(eerste.dump());
}

// Decides whether a 2xx reply still counts as a refusal. A "success" counts only as a real boolean
// false; "error": null or false, and "errors": null, [] or {}, report nothing.
bool meldtFouten(const Json &json)
{
    if (json.contains("success") && json["success"].is_boolean() && !json["success"].get<bool>())
        return true;
    if (json.contains("error") && !json["error"].is_null() && json["error"] != false)
        return true;
    return json.contains("errors") && !json["errors"].is_null() && !json["errors"].empty();
}

} // namespace

QString ApiAntwoord::tekst() const
{
    // Comes before the switch because a success there returns an empty text, which would hide that
    // the body went unread.
    if (teGroot)
        return (uitslag == Gelukt ? QStringLiteral("Gelukt, maar het antwoord van het platform is niet gelezen: ")
                                  : QStringLiteral("Antwoord van het platform niet gelezen: "))
            + TeGrootTekst();
    switch (uitslag) {
    case Gelukt:
        return {};
    case Geweigerd:
        // Both texts go into one arg call, so a "%1" inside the platform's own words is not filled
        // in again.
        return QStringLiteral("Geweigerd door het platform (%1)%2").arg(code, reden.isEmpty() ? QString() : QStringLiteral(": ") + reden);
    case Onleesbaar:
        break;
    }
    return QStringLiteral("Onleesbaar antwoord van het platform, begin van het antwoord: ") + begin;
}

ApiAntwoord LeesApiAntwoord(const HttpAntwoord &http)
{
    const long status = http.status;
    const QByteArray &body = http.body;
    ApiAntwoord a;
    // With exceptions off, broken or empty input gives a discarded value that is no object, and so
    // falls through to the unreadable case.
    const Json json = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    const bool succesStatus = status >= 200 && status <= 299;
    if (http.teGroot) {
        a.teGroot = true;
        a.uitslag = succesStatus ? ApiAntwoord::Gelukt : ApiAntwoord::Onleesbaar;
        return a;
    }
    if (!json.is_object()) {
        a.begin = QStringLiteral("HTTP %1, ").arg(status) + core::AntwoordBegin(body);
        return a;
    }
    // Kept for refusals as well as successes.
    a.json = json;
    if (succesStatus && !meldtFouten(json)) {
        a.uitslag = ApiAntwoord::Gelukt;
        return a;
    }
    a.uitslag = ApiAntwoord::Geweigerd;
    for (const char *naam : {"code", "title", "type"}) {
        if (a.code.isEmpty())
            a.code = tekstVan(json, naam);
    }
    // With status 401 and {"error":"invalid_client"} the code becomes "HTTP 401", and the reason,
    // found last, "invalid_client".
    if (a.code.isEmpty())
        a.code = QStringLiteral("HTTP %1").arg(status);
    for (const char *naam : {"detail", "message"}) {
        if (a.reden.isEmpty())
            a.reden = tekstVan(json, naam);
    }
    if (a.reden.isEmpty() && json.contains("errors") && !json["errors"].is_null())
        a.reden = eersteFout(json["errors"]);
    if (a.reden.isEmpty() && json.contains("error") && !json["error"].is_null())
        a.reden = eersteFout(json["error"]);
    return a;
}

} // namespace bridge
