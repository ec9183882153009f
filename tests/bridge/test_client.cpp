// The client logic without the network: splitting the feature lists, the
// trade-item body and the addresses the library accepts.
#include "bridge/apiantwoord.h"
#include "bridge/dmfloriday.h"
#include "bridge/eindpunten.h"
#include "bridge/httpclient.h"
#include "core/net/veiligadres.h"
#include "bridge/strtoarray.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>

using bridge::TDM_Floriday;

TEST(StrToArrayOfString, SplitstOpKommasBuitenAanhalingstekens)
{
    struct Geval {
        QString s;
        QStringList verwacht;
    };
    // An empty field counts, except after the last comma: "a," gives one field, "," gives one
    // empty field and ",," gives two. Blanks around a field and the quotes themselves stay in it,
    // and a comma between quotes does not split. "a;b" stays whole because the separator passed
    // below is a comma.
    const Geval gevallen[] = {
        {QString(), {}},
        {QStringLiteral("S20"), {QStringLiteral("S20")}},
        {QStringLiteral("S20,S21"), {QStringLiteral("S20"), QStringLiteral("S21")}},
        {QStringLiteral("a,,b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral(",a"), {QString(), QStringLiteral("a")}},
        {QStringLiteral("a,"), {QStringLiteral("a")}},
        {QStringLiteral(","), {QString()}},
        {QStringLiteral(",,"), {QString(), QString()}},
        {QStringLiteral("a, b "), {QStringLiteral("a"), QStringLiteral(" b ")}},
        {QStringLiteral("a,\"b,c\",d"), {QStringLiteral("a"), QStringLiteral("\"b,c\""), QStringLiteral("d")}},
        {QStringLiteral("\"b,c\""), {QStringLiteral("\"b,c\"")}},
        {QStringLiteral("a;b"), {QStringLiteral("a;b")}},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.s.toStdString());
        // The list starts with an old entry, so a split that appended instead of replacing would
        // fail, also for the empty string, which must leave an empty list.
        QStringList A{QStringLiteral("oud")};
        bridge::StrToArrayOfString(A, g.s, QLatin1Char(','));
        EXPECT_EQ(A, g.verwacht);
    }
}

namespace {

// Parses the text as a JSON object. Invalid JSON is recorded as a failure together with the text,
// but EXPECT does not stop the test: the caller then goes on with an empty object.
QJsonObject json(const QString &tekst)
{
    QJsonParseError fout;
    const QJsonDocument doc = QJsonDocument::fromJson(tekst.toUtf8(), &fout);
    EXPECT_EQ(fout.error, QJsonParseError::NoError) << tekst.toStdString();
    return doc.object();
}

// Calls ProduktToJSON with fixed values for the arguments these tests do not vary. The id goes by
// reference and is overwritten with the new trade-item id, so read it after the call. The default
// empty fotoGuid gives an item without photos.
QString productJson(QString &id, const QStringList &kenmerken, const QStringList &waarden, const QString &kwaliteit,
                    const QString &naam = QStringLiteral("Roos"), const QString &fotoGuid = QString())
{
    return TDM_Floriday::ProduktToJSON(id, QStringLiteral("EIG-1"), QStringLiteral("1234"), naam, kenmerken, waarden,
                                       kwaliteit, fotoGuid, QStringLiteral("DC"), 10, QStringLiteral("575"));
}

} // namespace

TEST(ProduktToJSON, KenmerkparenZonderLegeCodesOfWaardenEnKwaliteitAlsLaatste)
{
    using Paren = QList<QPair<QString, QString>>;
    struct Geval {
        const char *naam;
        QStringList kenmerken;
        QStringList waarden;
        QString kwaliteit;
        Paren verwacht;
    };
    // Codes and values pair up by position, and a pair goes out only when both halves are filled.
    // In the case with gaps, S21 drops out for its empty value and X for its empty code, which
    // leaves S20/040 and S22/B, followed by the quality as S98/A2. A code beyond the end of the
    // values drops out too, and an empty quality adds no S98.
    const Geval gevallen[] = {
        {"niets", {}, {}, QString(), {}},
        {"alleen kwaliteit", {}, {}, QStringLiteral("A1"), {{QStringLiteral("S98"), QStringLiteral("A1")}}},
        {"gaten blijven weg, volgorde blijft",
         {QStringLiteral("S20"), QStringLiteral("S21"), QString(), QStringLiteral("S22")},
         {QStringLiteral("040"), QString(), QStringLiteral("X"), QStringLiteral("B")},
         QStringLiteral("A2"),
         {{QStringLiteral("S20"), QStringLiteral("040")}, {QStringLiteral("S22"), QStringLiteral("B")},
          {QStringLiteral("S98"), QStringLiteral("A2")}}},
        {"te weinig waarden", {QStringLiteral("S20"), QStringLiteral("S21")}, {QStringLiteral("040")}, QString(),
         {{QStringLiteral("S20"), QStringLiteral("040")}}},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        QString id;
        const QJsonValue kenmerken = json(productJson(id, g.kenmerken, g.waarden, g.kwaliteit)).value(QStringLiteral("characteristics"));
        // toArray() on a missing field gives an empty list, so without this check the case that
        // expects no pairs would pass even if the field were absent.
        ASSERT_TRUE(kenmerken.isArray());
        Paren paren;
        for (const QJsonValue &paar : kenmerken.toArray())
            paren.append({paar[QStringLiteral("vbnCode")].toString(), paar[QStringLiteral("vbnValueCode")].toString()});
        EXPECT_EQ(paren, g.verwacht);
    }
}

TEST(ProduktToJSON, EenRegelMetSpatieVoorafNieuwIdEnGeenFotoZonderMediaId)
{
    // Not a GUID, so the pattern check below passes only when the call has replaced what the
    // caller put in.
    QString id = QStringLiteral("van de aanroeper");
    const QString tekst = productJson(id, {}, {}, QString());
    // The blank before the brace is part of the text that is sent; the trade-item test of the
    // exports compares the whole body with it.
    EXPECT_TRUE(tekst.startsWith(QStringLiteral(" {"))) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains(QLatin1Char('\n')));
    EXPECT_TRUE(tekst.contains(QStringLiteral("\"characteristics\":[]")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(id).hasMatch());
    const QJsonObject item = json(tekst);
    EXPECT_EQ(item.value(QStringLiteral("tradeItemId")).toString(), id);
    EXPECT_FALSE(item.contains(QStringLiteral("photos")));
    // Without photos six keys remain: tradeItemId, supplierArticleCode, vbnProductCode,
    // tradeItemName, characteristics and packingConfigurations.
    EXPECT_EQ(item.keys().size(), 6);
}

TEST(ProduktToJSON, ProductnaamMetAanhalingstekensBackslashStuurtekensEnAccentenKomtHeelAan)
{
    const QString naam = QString::fromUtf8("Roos \"Avalanche\" \\ wit\tgeel é ß");
    QString id;
    const QString tekst = productJson(id, {}, {}, QString(), naam);
    EXPECT_TRUE(tekst.contains(QString::fromUtf8(R"("nl":"Roos \"Avalanche\" \\ wit\tgeel é ß")"))) << tekst.toStdString();
    EXPECT_EQ(json(tekst).value(QStringLiteral("tradeItemName")).toObject().value(QStringLiteral("nl")).toString(), naam);
}

TEST(GetGUID, SteedsEenNieuwIdVan36Tekens)
{
    const QString a = TDM_Floriday::getGUID();
    const QString b = TDM_Floriday::getGUID();
    // 32 hexadecimal digits and four hyphens, so without the braces that QUuid puts around its
    // text by default.
    EXPECT_EQ(a.size(), 36);
    EXPECT_EQ(a, a.toUpper());
    EXPECT_NE(a, b);
}

TEST(Eindpunten, GeheimenGaanAlleenVersleuteldOfBinnenDezeMachine)
{
    struct Geval {
        QString url;
        bool veilig;
    };
    const Geval gevallen[] = {
        {QStringLiteral("https://api.staging.floriday.io/apps/media/"), true},
        {QStringLiteral("http://127.0.0.1:8080/oauth2/default/v1/token"), true},
        {QStringLiteral("http://localhost/apps/media/"), true},
        {QStringLiteral("http://[::1]:81/apps/media/"), true},
        {QStringLiteral("http://api.staging.floriday.io/apps/media/"), false},
        {QStringLiteral("http://127.0.0.1.example.com/apps/media/"), false},
        {QStringLiteral("ftp://127.0.0.1/apps/media/"), false},
        {QStringLiteral("file:///etc/passwd"), false},
        {QString(), false},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.url.toStdString());
        EXPECT_EQ(core::VeiligAdres(g.url), g.veilig);
    }
}

TEST(Eindpunten, InstellingenMetDeStandaardenAlsZeLeegZijn)
{
    // Cleared first, since a value from the shell that runs the tests would otherwise hide the
    // defaults.
    unsetenv("DRAVELINK_TOKEN_URL");
    unsetenv("DRAVELINK_API_URL");
    unsetenv("DRAVELINK_TIMEOUT_MS");
    EXPECT_EQ(bridge::OKTA_BASE_URL(), QStringLiteral("https://idm.staging.floriday.io/oauth2/default/v1/"));
    EXPECT_EQ(bridge::apiBaseUrl(), QStringLiteral("https://api.staging.floriday.io"));
    EXPECT_EQ(bridge::tijdslimietMs(), 120000);

    // The token address lacks its closing slash and gets one, the API address has one and loses
    // it, so paths can be appended to either in one fixed way. The time limit "nee" is no number
    // and falls back to the default of 120000 ms.
    setenv("DRAVELINK_TOKEN_URL", "https://id.example.org/oauth2/x/v1", 1);
    setenv("DRAVELINK_API_URL", "https://api.example.org/", 1);
    setenv("DRAVELINK_TIMEOUT_MS", "nee", 1);
    EXPECT_EQ(bridge::OKTA_BASE_URL(), QStringLiteral("https://id.example.org/oauth2/x/v1/"));
    EXPECT_EQ(bridge::apiBaseUrl(), QStringLiteral("https://api.example.org"));
    EXPECT_EQ(bridge::tijdslimietMs(), 120000);
    // The environment belongs to the whole process, so values left here would reach the tests that
    // run later.
    unsetenv("DRAVELINK_TOKEN_URL");
    unsetenv("DRAVELINK_API_URL");
    unsetenv("DRAVELINK_TIMEOUT_MS");
}

TEST(ApiAntwoord, SuccesWeigeringMetCodeOfOnleesbaar)
{
    using bridge::ApiAntwoord;
    struct Geval {
        long status;
        const char *body;
        ApiAntwoord::Uitslag uitslag;
        QString code;
        QString reden;
    };
    // A JSON object with a success status still counts as refused when it holds success false, an
    // error or a filled errors list; an empty errors list does not count. The code comes from code
    // or title at the top level, else it is the status: the VBN inside errors gives "HTTP 200".
    // The reason comes from message, detail or error. Anything that is not a JSON object is
    // unreadable, also a list or an empty body.
    const Geval gevallen[] = {
        {200, R"({"message":"Trade item received"})", ApiAntwoord::Gelukt, {}, {}},
        {201, R"({"mediaId":"X","errors":[]})", ApiAntwoord::Gelukt, {}, {}},
        {200, R"({"success":false,"message":"niet opgeslagen"})", ApiAntwoord::Geweigerd, QStringLiteral("HTTP 200"),
         QStringLiteral("niet opgeslagen")},
        {200, R"({"errors":[{"code":"VBN","message":"onbekende productcode"}]})", ApiAntwoord::Geweigerd, QStringLiteral("HTTP 200"),
         QStringLiteral("onbekende productcode")},
        {200, R"({"error":"dubbel"})", ApiAntwoord::Geweigerd, QStringLiteral("HTTP 200"), QStringLiteral("dubbel")},
        {400, R"({"type":"about:blank","title":"VALIDATION_ERROR","status":400,"detail":"vbnProductCode onbekend"})",
         ApiAntwoord::Geweigerd, QStringLiteral("VALIDATION_ERROR"), QStringLiteral("vbnProductCode onbekend")},
        {422, R"({"code":"E42"})", ApiAntwoord::Geweigerd, QStringLiteral("E42"), {}},
        {200, "<html><body>Log in</body></html>", ApiAntwoord::Onleesbaar, {}, {}},
        {200, R"({"tradeItemId":"A)", ApiAntwoord::Onleesbaar, {}, {}},
        {200, "", ApiAntwoord::Onleesbaar, {}, {}},
        {200, "[1,2]", ApiAntwoord::Onleesbaar, {}, {}},
        {503, "Service Unavailable", ApiAntwoord::Onleesbaar, {}, {}},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.body);
        const ApiAntwoord a = bridge::LeesApiAntwoord({g.status, QByteArray(g.body)});
        EXPECT_EQ(a.uitslag, g.uitslag);
        EXPECT_EQ(a.code, g.code);
        EXPECT_EQ(a.reden, g.reden);
        if (g.uitslag == ApiAntwoord::Onleesbaar) {
            EXPECT_TRUE(a.tekst().startsWith(QStringLiteral("Onleesbaar antwoord van het platform, begin van het antwoord: HTTP %1, ").arg(g.status)))
                << a.tekst().toStdString();
            // Only the first ten characters of the body are looked for, so the test does not fix
            // how much of it the message quotes. An empty body has to show as "(leeg)".
            EXPECT_TRUE(a.tekst().contains(QString::fromUtf8(g.body).left(10).isEmpty() ? QStringLiteral("(leeg)") : QString::fromUtf8(g.body).left(10)));
        }
    }
}

// A platform that cannot be reached is told in Dutch, without libcurl's English.
TEST(HttpClient, EenGeweigerdeVerbindingInHetNederlands)
{
    bridge::HttpClient client;
    try {
        // Port 1 on this machine normally has no listener, so the connection is refused at once
        // and no time limit has to run out.
        client.post(QStringLiteral("http://127.0.0.1:1/apps/trade-items/"), "{}", QStringLiteral("application/json"));
        ADD_FAILURE() << "no failure";
    } catch (const bridge::MisluktVerzoek &fout) {
        // The whole text is compared, so the address must come first and nothing may follow the
        // Dutch reason.
        EXPECT_EQ(QString::fromUtf8(fout.what()), QStringLiteral("http://127.0.0.1:1/apps/trade-items/: de server is niet bereikbaar"));
    }
}
