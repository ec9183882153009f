// The four exports through dlopen, against the platform stand-in.
#include "dravelinkbibliotheek.h"
#include "platformstandin.h"
#include "tests/support/servers/mailservers.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <cstdlib>

namespace {

const QString MEDIA_ID = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");

struct Artikel {
    QString apiKey = QStringLiteral("api-sleutel");
    QString clientId = QStringLiteral("kweker-1");
    QString secret = QString::fromUtf8("geheim &=+ \"é");
    QString fotoBestand;
    QString eigenProductcode = QStringLiteral("EIG-1");
    QString vbnProductcode = QStringLiteral("1234");
    QString productnaam = QString::fromUtf8("Roos \"Avalanche\" \\ wit é");
    QString sorteerkenmerken = QStringLiteral("S20,S21,S22");
    // The second value is empty on purpose: S21 has to drop out of the body, while S20 keeps 040
    // and S22 keeps B.
    QString sorteerWaarden = QStringLiteral("040,,B");
    QString kwaliteit = QStringLiteral("A1");
    QString verzendwijze = QStringLiteral("DC");
    int fustinhoud = 10;
    QString fustcode = QStringLiteral("575");
};

// What an export returned, with its in-out strings as they stand after the call. The helpers fill
// those strings with old values beforehand, so a test can tell "left alone" from "emptied" and
// "replaced".
struct Uitkomst {
    bool gelukt = false;
    QString response;
    QString tradeitemId;
    QString fotoGuid;
};

class Exports : public ::testing::Test {
protected:
    PlatformStandIn standIn;
    DravelinkBibliotheek dravelink;
    QTemporaryDir map;
    QByteArray fotoInhoud = QByteArray("\xFF\xD8\xFF\xE0 foto\0bytes", 17);

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no export is called
        // when the library did not load.
        ASSERT_TRUE(dravelink.geladen());
        setenv("DRAVELINK_TOKEN_URL", standIn.tokenUrl().toUtf8().constData(), 1);
        setenv("DRAVELINK_API_URL", standIn.apiUrl().toUtf8().constData(), 1);
        // A time limit from the surrounding shell could cut off the slower tests; without one the
        // library uses its default.
        unsetenv("DRAVELINK_TIMEOUT_MS");
    }
    void TearDown() override
    {
        unsetenv("DRAVELINK_TOKEN_URL");
        unsetenv("DRAVELINK_API_URL");
        unsetenv("DRAVELINK_TIMEOUT_MS");
    }

    // Writes the photo to the temporary directory and returns its path. A second call overwrites
    // the same file. QFile closes when the function returns, so the bytes are in the file before
    // the library opens it. The directory disappears with the fixture.
    QString foto()
    {
        const QString pad = map.filePath(QStringLiteral("roos.jpg"));
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fotoInhoud);
        return pad;
    }

    // Asks for a token with the result string already holding an old value. The string goes in by
    // address, so the export can replace it; an empty return means that the export really cleared
    // it.
    QString token(const QString &id, const QString &secret, const QString &vooraf = QStringLiteral("oud"))
    {
        Tekst tid(id), tsecret(secret), resultaat(vooraf);
        dravelink.getToken(tid.s, tsecret.s, &resultaat.s);
        return resultaat.tekst();
    }

    // Uploads one photo with valid credentials. FotoGuid and Response go in by address with
    // recognisable old values, since a failed exchange has to leave both as they were.
    Uitkomst upFoto(const QString &bestand, const QString &fotoGuid = QStringLiteral("oude-guid"),
                    const QString &response = QStringLiteral("oud antwoord"))
    {
        Artikel a;
        Tekst key(a.apiKey), id(a.clientId), secret(a.secret), pad(bestand), guid(fotoGuid), antwoord(response);
        Uitkomst u;
        u.gelukt = dravelink.upFoto(key.s, id.s, secret.s, pad.s, &guid.s, &antwoord.s);
        u.fotoGuid = guid.tekst();
        u.response = antwoord.tekst();
        return u;
    }

    // Passes an article through the long argument list of the export. Response, the trade-item id
    // and the photo id go by address and are read back afterwards, the rest by value. Nearly all
    // arguments are strings of one type, so the compiler does not notice two that are swapped:
    // keep this order equal to that of the export.
    Uitkomst uploadTradeitem(const Artikel &a, const QString &fotoGuid, const QString &tradeitemId = QStringLiteral("oud-id"),
                             const QString &response = QStringLiteral("oud antwoord"))
    {
        Tekst key(a.apiKey), id(a.clientId), secret(a.secret), antwoord(response), item(tradeitemId), guid(fotoGuid),
            bestand(a.fotoBestand), eigen(a.eigenProductcode), vbn(a.vbnProductcode), naam(a.productnaam),
            kenmerken(a.sorteerkenmerken), waarden(a.sorteerWaarden), kwaliteit(a.kwaliteit), verzendwijze(a.verzendwijze),
            fustcode(a.fustcode);
        Uitkomst u;
        u.gelukt = dravelink.uploadTradeitem(key.s, id.s, secret.s, &antwoord.s, &item.s, &guid.s, bestand.s, eigen.s,
                                             vbn.s, naam.s, kenmerken.s, waarden.s, kwaliteit.s, verzendwijze.s,
                                             a.fustinhoud, fustcode.s);
        u.response = antwoord.tekst();
        u.tradeitemId = item.tekst();
        u.fotoGuid = guid.tekst();
        return u;
    }

    std::string bearer() const { return "Bearer " + standIn.token; }
};

using Paden = std::vector<std::string>;
const std::string TOKEN = PlatformStandIn::TOKEN_PAD;
const std::string MEDIA = "/apps/media/";
const std::string TRADE = "/apps/trade-items/";

} // namespace

TEST(DravelinkLaden, AlleenDeVierFunctiesZijnZichtbaarEnFloridayDLLAntwoordtZonderNetwerk)
{
    DravelinkBibliotheek dravelink;
    ASSERT_TRUE(dravelink.geladen());
    // The mangled names of TDM_Floriday::getGUID and StrToArrayOfString. They encode namespace,
    // name and parameter types, so after a change to either signature the lookup finds nothing for
    // that reason alone; adapt the names here as well.
    EXPECT_EQ(dravelink.zoek<void *>("_ZN6bridge12TDM_Floriday7getGUIDEv"), nullptr);
    EXPECT_EQ(dravelink.zoek<void *>("_ZN6bridge18StrToArrayOfStringER5QListI7QStringERKS1_5QChar"), nullptr);

    // Nothing normally listens on this port, so an answer that needed the platform could not
    // become "OK!".
    setenv("DRAVELINK_API_URL", "http://127.0.0.1:1", 1);
    Tekst leeg;
    dravelink.floridayDLL(&leeg.s);
    EXPECT_EQ(leeg.tekst(), QStringLiteral("OK!"));
    // The old text is longer than the new one. The length check below shows that the string itself
    // now counts 3 characters and keeps no tail of the old text.
    Tekst gevuld(QStringLiteral("een oude waarde die vervangen wordt"));
    dravelink.floridayDLL(&gevuld.s);
    EXPECT_EQ(gevuld.tekst(), QStringLiteral("OK!"));
    EXPECT_EQ(dravelinkStringLength(gevuld.s), 3u);
    unsetenv("DRAVELINK_API_URL");
}

TEST_F(Exports, TokenVraagtClientCredentialsMetDeVolleScopeEnGeeftHetKaleToken)
{
    EXPECT_EQ(token(QStringLiteral("kweker-1"), QString::fromUtf8("geheim &=+ \"é")), QString::fromStdString(standIn.token));

    const auto verzoeken = standIn.verzoeken();
    ASSERT_EQ(verzoeken.size(), 1u);
    const auto &v = verzoeken[0];
    EXPECT_EQ(v.pad, TOKEN);
    EXPECT_EQ(v.kop("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(v.kop("Accept"), "application/json");
    // The body is compared after decoding, as an ordered list. The secret holds &, = and +, which
    // would split or change the fields if they went out unescaped. QUrlQuery leaves a plus sign as
    // it is, so the blanks in the scope must be sent as %20.
    const auto velden = QUrlQuery(QString::fromStdString(v.body)).queryItems(QUrl::FullyDecoded);
    const QList<QPair<QString, QString>> verwacht = {
        {QStringLiteral("grant_type"), QStringLiteral("client_credentials")},
        {QStringLiteral("scope"), QStringLiteral("supply:read supply:write catalog:write catalog:read sales-order:read "
                                                 "sales-order:write organization:read delivery-conditions:read "
                                                 "fulfillment:read fulfillment:write")},
        {QStringLiteral("client_id"), QStringLiteral("kweker-1")},
        {QStringLiteral("client_secret"), QString::fromUtf8("geheim &=+ \"é")},
    };
    EXPECT_EQ(velden, verwacht);
}

TEST_F(Exports, ZonderBruikbaarTokenAntwoordIsHetResultaatLeeg)
{
    struct Geval {
        const char *naam;
        std::string antwoord;
        int status;
        QString secret;
    };
    const Geval gevallen[] = {
        {"verkeerd geheim", "", 200, QStringLiteral("fout")},
        {"serverfout", "", 500, QString::fromUtf8("geheim &=+ \"é")},
        {"geen JSON", "<html>fout</html>", 200, QString::fromUtf8("geheim &=+ \"é")},
        {"JSON-lijst", R"(["access_token"])", 200, QString::fromUtf8("geheim &=+ \"é")},
        {"zonder access_token", R"({"token_type":"Bearer"})", 200, QString::fromUtf8("geheim &=+ \"é")},
        {"token geen tekst", R"({"access_token":12345})", 200, QString::fromUtf8("geheim &=+ \"é")},
        {"regeleinde in token", R"({"access_token":"abc\r\nX-Extra: 1"})", 200, QString::fromUtf8("geheim &=+ \"é")},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        standIn.tokenAntwoord = g.antwoord;
        standIn.tokenStatus = g.status;
        // The helper starts from "oud", so a failure has to clear the result. This differs from
        // the photo export, which keeps the old strings when an exchange fails.
        EXPECT_EQ(token(QStringLiteral("kweker-1"), g.secret), QString());
    }
}

TEST_F(Exports, FotoGaatAlsMultipartDeelImageMetBearerTokenEnApiSleutel)
{
    const Uitkomst u = upFoto(foto());
    EXPECT_TRUE(u.gelukt);
    EXPECT_EQ(u.fotoGuid, MEDIA_ID);
    EXPECT_EQ(u.response, QString::fromStdString(standIn.mediaAntwoord));

    const auto verzoeken = standIn.verzoeken();
    // The token request comes first, so the upload is the second entry. This check also guards the
    // index on the next line.
    ASSERT_EQ(standIn.paden(), (Paden{TOKEN, MEDIA}));
    const auto &media = verzoeken[1];
    EXPECT_EQ(media.kop("Authorization"), bearer());
    // kop() returns just one value, so a header that was sent twice shows up only in the count.
    EXPECT_EQ(media.aantalKoppen("Authorization"), 1u);
    EXPECT_EQ(media.kop("X-Api-Key"), "api-sleutel");
    EXPECT_EQ(media.kop("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(media.kop("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    // The boundary is chosen per request, so only the part before it can be compared.
    EXPECT_TRUE(media.kop("Content-Type").starts_with("multipart/form-data; boundary="));
    ASSERT_EQ(media.bestanden.count("image"), 1u);
    const auto &deel = media.bestanden.find("image")->second;
    // The name goes without its directory: the path of the temporary directory must not reach the
    // platform.
    EXPECT_EQ(deel.filename, "roos.jpg");
    EXPECT_EQ(deel.content_type, "image/jpeg");
    EXPECT_EQ(deel.content, fotoInhoud.toStdString());
}

TEST_F(Exports, FotoGeluktAlleenMetEenMediaIdInHetAntwoord)
{
    struct Geval {
        std::string antwoord;
        bool gelukt;
        QString fotoGuid;
    };
    // Finding the word mediaId is not enough: it also occurs in an error text and as a bare word.
    // The field must be a filled string, so 12 and "" fail, and a filled errors list outweighs a
    // valid id. The length of the id does not matter, as "kort" shows.
    const Geval gevallen[] = {
        {R"({"error":"te groot"})", false, QStringLiteral("oude-guid")},
        {R"({"error":"mediaId ontbreekt"})", false, QStringLiteral("oude-guid")},
        {R"({"mediaId":"","status":"CREATED"})", false, QStringLiteral("oude-guid")},
        {R"({"mediaId":12})", false, QStringLiteral("oude-guid")},
        {R"({"mediaId":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","errors":["opslag vol"]})", false, QStringLiteral("oude-guid")},
        {R"({"mediaId":"kort"})", true, QStringLiteral("kort")},
        {R"({"status":"ok","mediaId":"3F2504E0-4F89-11D3-9A0C-0305E82C3301"})", true,
         QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")},
        {"mediaId", false, QStringLiteral("oude-guid")},
        {"", false, QStringLiteral("oude-guid")},
    };
    const QString pad = foto();
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.antwoord);
        standIn.mediaAntwoord = g.antwoord;
        const Uitkomst u = upFoto(pad);
        EXPECT_EQ(u.gelukt, g.gelukt);
        EXPECT_EQ(u.fotoGuid, g.fotoGuid);
        // Response receives the reply literally, also when the upload counts as failed, because
        // the exchange itself succeeded. Only a failed exchange leaves the old text, as the next
        // test shows.
        EXPECT_EQ(u.response, QString::fromStdString(g.antwoord));
    }
}

TEST_F(Exports, EenMisluktFotoverzoekLaatFotoGuidEnResponseZoalsZeWaren)
{
    struct Geval {
        const char *naam;
        int tokenStatus;
        int mediaStatus;
        bool bestandBestaat;
        Paden paden;
    };
    // The paths show how far the call came. A refused token stops it before the upload. A missing
    // file is noticed only after the token has been fetched, so that case still has one request.
    const Geval gevallen[] = {
        {"token geweigerd", 401, 200, true, {TOKEN}},
        {"HTTP-fout van de API", 200, 500, true, {TOKEN, MEDIA}},
        {"bestand ontbreekt", 200, 200, false, {TOKEN}},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        PlatformStandIn eigen;
        setenv("DRAVELINK_TOKEN_URL", eigen.tokenUrl().toUtf8().constData(), 1);
        setenv("DRAVELINK_API_URL", eigen.apiUrl().toUtf8().constData(), 1);
        eigen.tokenStatus = g.tokenStatus;
        eigen.mediaStatus = g.mediaStatus;
        const Uitkomst u = upFoto(g.bestandBestaat ? foto() : map.filePath(QStringLiteral("weg.jpg")));
        EXPECT_FALSE(u.gelukt);
        EXPECT_EQ(u.fotoGuid, QStringLiteral("oude-guid"));
        EXPECT_EQ(u.response, QStringLiteral("oud antwoord"));
        EXPECT_EQ(eigen.paden(), g.paden);
    }
}

TEST_F(Exports, EenPlatformDatNietAntwoordtLooptVastOpDeTijdslimiet)
{
    setenv("DRAVELINK_TIMEOUT_MS", "300", 1);
    standIn.mediaHoudtVast = true;
    const Uitkomst u = upFoto(foto());
    EXPECT_FALSE(u.gelukt);
    EXPECT_EQ(u.fotoGuid, QStringLiteral("oude-guid"));
    EXPECT_EQ(u.response, QStringLiteral("oud antwoord"));
}

TEST_F(Exports, TradeItemMetMediaIdStuurtAlleenTokenEnTradeItem)
{
    Artikel a;
    // With a media id the export needs no photo file, so the empty fotoBestand does no harm and
    // the upload request stays away.
    const Uitkomst u = uploadTradeitem(a, MEDIA_ID);
    EXPECT_TRUE(u.gelukt);
    EXPECT_EQ(u.response, QString::fromStdString(standIn.tradeAntwoord));
    EXPECT_EQ(u.fotoGuid, MEDIA_ID);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(u.tradeitemId).hasMatch())
        << u.tradeitemId.toStdString();

    ASSERT_EQ(standIn.paden(), (Paden{TOKEN, TRADE}));
    const auto item = standIn.verzoeken()[1];
    EXPECT_EQ(item.kop("Content-Type"), "application/json");
    EXPECT_EQ(item.kop("Authorization"), bearer());
    EXPECT_EQ(item.kop("X-Api-Key"), "api-sleutel");
    // The body is compared as text, so order of keys, escaping and the leading blank all count.
    // S21 is gone for its empty value and the quality closes the list as S98. fustinhoud 10
    // becomes piecesPerPackage, fustcode the package code and verzendwijze the load carrier. The
    // photo address is the API address, "/images/", the media id and ".jpg".
    const std::string verwacht = " {\"tradeItemId\":\"" + u.tradeitemId.toStdString()
        + R"(","supplierArticleCode":"EIG-1","vbnProductCode":"1234",)"
          "\"tradeItemName\":{\"nl\":\"Roos \\\"Avalanche\\\" \\\\ wit \xC3\xA9\"},"
          R"("characteristics":[{"vbnCode":"S20","vbnValueCode":"040"},{"vbnCode":"S22","vbnValueCode":"B"},)"
          R"({"vbnCode":"S98","vbnValueCode":"A1"}],)"
          R"("photos":[{"primary":true,"url":")" + standIn.apiUrl().toStdString() + "/images/" + MEDIA_ID.toStdString()
        + R"(.jpg","type":"CONTAINER"}],)"
          R"("packingConfigurations":[{"primary":true,"piecesPerPackage":10,"bunchesPerPackage":1,)"
          R"("package":{"vbnPackageCode":"575"},"packagesPerLayer":11,"layersPerLoadCarrier":3,"loadCarrier":"DC"}]})";
    EXPECT_EQ(item.body, verwacht);
}

TEST_F(Exports, TradeItemZonderMediaIdUploadtEerstDeFoto)
{
    Artikel a;
    a.fotoBestand = foto();
    // The empty photo id is what makes the export upload the file first; the id from that reply
    // then comes back in FotoGuid.
    const Uitkomst u = uploadTradeitem(a, QString());
    EXPECT_TRUE(u.gelukt);
    EXPECT_EQ(u.fotoGuid, MEDIA_ID);
    // The reply to the upload is no longer visible here: Response holds that of the last request.
    EXPECT_EQ(u.response, QString::fromStdString(standIn.tradeAntwoord));
    // The token is fetched twice, once for the upload and once for the trade item, so the first
    // one is not reused.
    ASSERT_EQ(standIn.paden(), (Paden{TOKEN, MEDIA, TOKEN, TRADE}));
    // The API client keeps its cookies for the whole call; the token requests use a client of their own.
    EXPECT_EQ(standIn.verzoeken()[3].kop("Cookie"), "sessie=media-1");
    EXPECT_EQ(standIn.verzoeken()[2].kop("Cookie"), "");

    const QJsonObject item = QJsonDocument::fromJson(QByteArray::fromStdString(standIn.verzoeken()[3].body)).object();
    EXPECT_EQ(item.value(QStringLiteral("tradeItemId")).toString(), u.tradeitemId);
    // The photo in the trade item must carry the id that the upload has just returned, not the
    // empty one that was passed in.
    EXPECT_EQ(item.value(QStringLiteral("photos")).toArray().at(0).toObject().value(QStringLiteral("url")).toString(),
              standIn.apiUrl() + QStringLiteral("/images/") + MEDIA_ID + QStringLiteral(".jpg"));
}

TEST_F(Exports, TradeItemZonderFotoOfMetMisluktOnderdeelGeeftFalseEnDeWaardenZoalsZeStaan)
{
    struct Geval {
        const char *naam;
        bool bestandBestaat;
        QString fotoGuid;
        std::string mediaAntwoord;
        int tokenStatus;
        int tradeStatus;
        Paden paden;
        QString response; // exact, or for a failed exchange the start of its reason
        QString terugFotoGuid;
    };
    const std::string zonderMediaId = R"({"errors":["formaat onbekend"]})";
    // A missing file ends this export before any request, whereas the photo export fetches a token
    // first. A media reply without an id stops the call before the trade item and comes back whole
    // in Response. The photo id returns as it was passed: empty in the first two cases, MEDIA_ID
    // in the last two.
    const Geval gevallen[] = {
        {"geen bestand", false, QString(), "", 200, 200, {}, QStringLiteral("Fotobestand niet gevonden "), QString()},
        {"antwoord zonder mediaId", true, QString(), zonderMediaId, 200, 200, {TOKEN, MEDIA},
         QString::fromStdString(zonderMediaId), QString()},
        // A failed exchange: Response tells the caller why.
        {"token geweigerd", true, MEDIA_ID, "", 401, 200, {TOKEN}, QStringLiteral("tokenserver: Geweigerd door het platform (HTTP 401)"), MEDIA_ID},
        {"HTTP-fout op het trade item", true, MEDIA_ID, "", 200, 422, {TOKEN, TRADE}, QStringLiteral("HTTP 422: Geweigerd door het platform"),
         MEDIA_ID},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        PlatformStandIn eigen;
        setenv("DRAVELINK_TOKEN_URL", eigen.tokenUrl().toUtf8().constData(), 1);
        setenv("DRAVELINK_API_URL", eigen.apiUrl().toUtf8().constData(), 1);
        eigen.mediaAntwoord = g.mediaAntwoord;
        eigen.tokenStatus = g.tokenStatus;
        eigen.tradeStatus = g.tradeStatus;
        Artikel a;
        // The path of a file that was never written, in a directory that does exist, so only the
        // file is missing.
        a.fotoBestand = g.bestandBestaat ? foto() : map.filePath(QStringLiteral("weg.jpg"));
        const Uitkomst u = uploadTradeitem(a, g.fotoGuid);
        EXPECT_FALSE(u.gelukt);
        EXPECT_EQ(eigen.paden(), g.paden);
        // Only the start is compared, because details such as the file name or the rest of the
        // platform's answer may follow.
        EXPECT_TRUE(u.response.startsWith(g.response)) << u.response.toStdString();
        EXPECT_EQ(u.fotoGuid, g.terugFotoGuid);
        // No trade item was taken: no new id comes back.
        EXPECT_EQ(u.tradeitemId, QStringLiteral("oud-id"));
    }
}

// A success status is the platform taking the trade item, whatever its
// reply holds: errors, a refusal, a web page, broken JSON. A caller told
// otherwise would send the item a second time.
TEST_F(Exports, TradeItemMetEenSuccesstatusIsGenomenWatHetAntwoordOokZegt)
{
    // LeesApiAntwoord calls several of these bodies refused or unreadable, as test_client.cpp
    // shows. For a trade item with status 200 that verdict must not turn the call into a failure,
    // and Response gets the body unchanged.
    const std::string gevallen[] = {
        R"({"errors":[{"code":"VBN","message":"onbekende productcode"}]})",
        R"({"status":"CREATED","error":"dubbel tradeItemId"})",
        R"({"success":false,"message":"niet opgeslagen"})",
        R"({"message":"Trade item received","errors":[]})",
        R"({"message":"Trade item received"})",
        "<html><body><h1>Welkom</h1></body></html>",
        R"({"tradeItemId":"A)",
    };
    for (const std::string &antwoord : gevallen) {
        SCOPED_TRACE(antwoord);
        standIn.tradeAntwoord = antwoord;
        Artikel a;
        const Uitkomst u = uploadTradeitem(a, MEDIA_ID);
        EXPECT_TRUE(u.gelukt);
        EXPECT_EQ(u.response, QString::fromStdString(antwoord));
        const QJsonObject verzonden = QJsonDocument::fromJson(QByteArray::fromStdString(standIn.verzoeken().back().body)).object();
        EXPECT_EQ(u.tradeitemId, verzonden.value(QStringLiteral("tradeItemId")).toString());
    }
}

// A reply is judged by its status. A problem reply or a service out of order
// is no success: no id comes back that the platform never took, and Response
// holds why. A success whose reply is far too large to read (announced or
// streamed) is still the platform taking the item, told as such, so that a
// caller does not send it a second time; too large with an error status is
// a failure.
TEST_F(Exports, TradeItemNaarDeStatusOokBijEenTeGrootAntwoord)
{
    struct Geval {
        const char *naam;
        int status;
        std::string antwoord;
        bool gelukt;
        QString response; // the start of what Response holds afterwards
        std::size_t grootte = 0;
        bool gestreamd = false;
    };
    // A problem reply supplies both parts of the message: title becomes the code between brackets
    // and detail the reason after it.
    const std::string probleem = R"({"type":"https://api.example/problems/validation","title":"VALIDATION_ERROR",)"
                                 R"("status":400,"detail":"vbnProductCode onbekend"})";
    // The limit is 4 MB and the replies below are 20 MB, so they are well over it. With an
    // announced length the library can see this beforehand, with a streamed reply only while
    // reading, which is why both forms occur.
    const QString succesNietGelezen = QStringLiteral("Gelukt, maar het antwoord van het platform is niet gelezen: groter dan 4 MB");
    const Geval gevallen[] = {
        {"probleem 400", 400, probleem, false, QStringLiteral("HTTP 400: Geweigerd door het platform (VALIDATION_ERROR): vbnProductCode onbekend")},
        {"503", 503, "<html>Service Unavailable</html>", false, QStringLiteral("HTTP 503: Onleesbaar antwoord van het platform")},
        {"200 te groot", 200, "", true, succesNietGelezen, 20u * 1024 * 1024, false},
        {"201 te groot gestreamd", 201, "", true, succesNietGelezen, 20u * 1024 * 1024, true},
        {"500 te groot", 500, "", false, QStringLiteral("HTTP 500: Antwoord van het platform niet gelezen: groter dan 4 MB"), 20u * 1024 * 1024, false},
        {"500 te groot gestreamd", 500, "", false, QStringLiteral("HTTP 500: Antwoord van het platform niet gelezen: groter dan 4 MB"), 20u * 1024 * 1024,
         true},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        standIn.tradeStatus = g.status;
        standIn.tradeAntwoord = g.antwoord;
        standIn.tradeGrootte = g.grootte;
        standIn.tradeGestreamd = g.gestreamd;
        Artikel a;
        const Uitkomst u = uploadTradeitem(a, MEDIA_ID);
        EXPECT_EQ(u.gelukt, g.gelukt);
        // A success has the id the item was sent with; a failure keeps the old one.
        const QString verzondenId =
            QJsonDocument::fromJson(QByteArray::fromStdString(standIn.verzoeken().back().body)).object().value(QStringLiteral("tradeItemId")).toString();
        EXPECT_EQ(u.tradeitemId, g.gelukt ? verzondenId : QStringLiteral("oud-id"));
        // The message is cut to 200 characters, so a reply of many megabytes that ended up in
        // Response would not flood the test output.
        EXPECT_TRUE(u.response.startsWith(g.response)) << u.response.left(200).toStdString();
    }
}

// The platform takes the trade item and says nothing (201 Created, 204 No
// Content): a success with the new id, so a caller does not send it twice.
TEST_F(Exports, TradeItemMetEenLeegSuccesantwoordIsGelukt)
{
    for (const int status : {200, 201, 204}) {
        SCOPED_TRACE(status);
        standIn.tradeStatus = status;
        standIn.tradeAntwoord.clear();
        Artikel a;
        const Uitkomst u = uploadTradeitem(a, MEDIA_ID);
        EXPECT_TRUE(u.gelukt);
        // The old value "oud-id" does not fit this pattern, so a match shows that a new id was
        // given back although the reply named none.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(u.tradeitemId).hasMatch())
            << u.tradeitemId.toStdString();
        // An empty reply also replaces the old Response; the text passed in must not look like an
        // answer to this call.
        EXPECT_EQ(u.response, QString());
        EXPECT_EQ(u.fotoGuid, MEDIA_ID);
    }
    // Three rounds of one token and one trade item each: an empty reply must not lead to a second
    // attempt.
    EXPECT_EQ(standIn.paden(), (Paden{TOKEN, TRADE, TOKEN, TRADE, TOKEN, TRADE}));
}

// A C program that links the library publishes trade items as a caller
// does, against the stand-in: every success status is a trade item taken,
// with the id its reply names or else the one it was sent with; a failure
// keeps the id as passed and says why.
TEST_F(Exports, TradeItemDoorEenCProgrammaIsGenomenBijElkeSuccesstatus)
{
    const std::string eigenId = "7D0C1A5E-2B6F-4E8A-9C3D-5F1E0B2A4C6D";
    struct Geval {
        const char *naam;
        int status;
        std::string soort;
        std::string antwoord;
        bool gelukt;
        // Whether the id in the reply replaces the one that was sent. It is true only for the JSON
        // case; the other successful replies name no id.
        bool idUitAntwoord;
        QString response; // exact, or the start of a failure's reason
    };
    const std::string json = R"({"tradeItemId":")" + eigenId + R"(","status":"CREATED"})";
    const std::string html = "<!DOCTYPE html><html><body>Opgeslagen</body></html>";
    const Geval gevallen[] = {
        {"201 met tekst", 201, "text/plain", "Created", true, false, QStringLiteral("Created")},
        {"201 met JSON", 201, "application/json", json, true, true, QString::fromStdString(json)},
        {"204 zonder inhoud", 204, "application/json", "", true, false, QString()},
        {"200 met HTML", 200, "text/html", html, true, false, QString::fromStdString(html)},
        {"503", 503, "text/html", "<html>Service Unavailable</html>", false, false, QStringLiteral("HTTP 503: ")},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        PlatformStandIn eigen;
        eigen.tradeStatus = g.status;
        eigen.tradeSoort = g.soort;
        eigen.tradeAntwoord = g.antwoord;
        QProcess aanroeper;
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert(QStringLiteral("DRAVELINK_TOKEN_URL"), eigen.tokenUrl());
        omgeving.insert(QStringLiteral("DRAVELINK_API_URL"), eigen.apiUrl());
        aanroeper.setProcessEnvironment(omgeving);
        // The macro must expand to a string literal with the path of the C program, since
        // QStringLiteral accepts nothing else.
        aanroeper.start(QStringLiteral(DRAVELINK_C_AANROEPER), {QStringLiteral("tradeitem"), MEDIA_ID});
        ASSERT_TRUE(aanroeper.waitForFinished(60000)) << aanroeper.errorString().toStdString();
        ASSERT_EQ(aanroeper.exitCode(), 0) << aanroeper.readAllStandardError().toStdString();
        // The program writes its results separated by zero bytes: success, Response, trade-item id
        // and photo id. Replies such as HTML may hold line breaks, so lines would not separate
        // them reliably. A closing zero gives an extra empty part, hence "at least four" below.
        const QList<QByteArray> uit = aanroeper.readAllStandardOutput().split('\0');
        ASSERT_GE(uit.size(), 4);
        const QString response = QString::fromUtf8(uit[1]);
        const QString tradeitemId = QString::fromUtf8(uit[2]);

        EXPECT_EQ(uit[0], g.gelukt ? "1" : "0");
        // A successful reply must arrive exactly; of a failure only the start is fixed, "HTTP 503:
        // " here.
        EXPECT_TRUE(g.gelukt ? response == g.response : response.startsWith(g.response)) << response.toStdString();
        EXPECT_EQ(QString::fromUtf8(uit[3]), MEDIA_ID);
        ASSERT_EQ(eigen.paden(), (Paden{TOKEN, TRADE}));
        const QJsonObject verzonden = QJsonDocument::fromJson(QByteArray::fromStdString(eigen.verzoeken()[1].body)).object();
        const QString verzondenId = verzonden.value(QStringLiteral("tradeItemId")).toString();
        // Three outcomes: a failure keeps the "oud-id" that was passed, a reply that names an id
        // wins, and otherwise the id from the request body counts.
        EXPECT_EQ(tradeitemId, !g.gelukt          ? QStringLiteral("oud-id")
                               : g.idUitAntwoord ? QString::fromStdString(eigenId)
                                                 : verzondenId);
    }
}

TEST_F(Exports, TweeGelijkeTradeItemsKrijgenElkEenEigenId)
{
    Artikel a;
    // Both calls pass the same id, so two different results show that the id passed in is not used
    // for the item.
    const Uitkomst eerste = uploadTradeitem(a, MEDIA_ID, QStringLiteral("vast-id"));
    const Uitkomst tweede = uploadTradeitem(a, MEDIA_ID, QStringLiteral("vast-id"));
    ASSERT_TRUE(eerste.gelukt && tweede.gelukt);
    EXPECT_NE(eerste.tradeitemId, tweede.tradeitemId);
    EXPECT_NE(eerste.tradeitemId, QStringLiteral("vast-id"));
    const auto verzoeken = standIn.verzoeken();
    // Each call makes a token request and a trade-item request, so the items are entries 1 and 3.
    ASSERT_EQ(verzoeken.size(), 4u);
    // The id each caller receives must be the one in its own request, else a later lookup by id
    // would find the wrong item.
    EXPECT_NE(verzoeken[1].body.find(eerste.tradeitemId.toStdString()), std::string::npos);
    EXPECT_NE(verzoeken[3].body.find(tweede.tradeitemId.toStdString()), std::string::npos);
}

TEST(DravelinkTls, EenServerMetEenOnbekendCertificaatKrijgtGeenGeheimen)
{
    testsupport::TestCertificaat certificaat;
    PlatformStandIn standIn(certificaat.certificaat(), certificaat.sleutel());
    DravelinkBibliotheek dravelink;
    ASSERT_TRUE(dravelink.geladen());
    setenv("DRAVELINK_TOKEN_URL", standIn.tokenUrl().toUtf8().constData(), 1);
    Tekst id(QStringLiteral("kweker-1")), secret(QString::fromUtf8("geheim &=+ \"é")), resultaat(QStringLiteral("oud"));
    dravelink.getToken(id.s, secret.s, &resultaat.s);
    EXPECT_EQ(resultaat.tekst(), QString());
    // The connection must break off during the TLS handshake, before the request with the secret
    // is sent. An empty result alone would not prove that; an empty list of requests does.
    EXPECT_TRUE(standIn.paden().empty());
    unsetenv("DRAVELINK_TOKEN_URL");
}
