// The image web service's client against a stand-in service on 127.0.0.1:
// what it sends, what it makes of answers, faults, a refused login and a
// service that does not answer in time, and what reaches the photo book.
#include "beeldbankstandin.h"
#include "imagebank/storage/beeldbank.h"
#include "tests/imagebank/beeldbankcontext.h"
#include "masterdata/codelists/dmvbn.h"

#include "deliverynotes/notes/dmeab.h"
#include "imagebank/service/beeldbankclient.h"
#include "imagebank/forms/vensters.h"
#include "imagebank/service/wsroutines.h"
#include "imagebank/images/geldigheid.h"
#include "imagebank/photobook/fotoboek.h"
#include "imagebank/service/wsbericht.h"
#include "masterdata/products/beeldcontrole.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/sqlopdracht.h"
#include "masterdata/codelists/dmvbn.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace imagebank;

namespace {

// Builds a real JPEG in memory: QBuffer writes straight into the byte array that is returned. The
// tests need genuine image bytes because a fetched file is decoded again with QImage, and an
// upload is searched for the base64 form of these same bytes.
QByteArray kleineJpeg()
{
    QImage beeld(16, 12, QImage::Format_RGB32);
    beeld.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    beeld.save(&buffer, "JPEG", 90);
    return bytes;
}

// Gives an empty string both for a file that cannot be opened and for an empty one. A check that
// some text is present therefore fails on a missing file, but a check that text is absent passes
// on it, so pair the latter with a positive check.
QString bestand(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(BeeldbankClient, OphalenSlaatHetBeeldOpEnNeemtDeRegelOver)
{
    BeeldbankFixture f;
    // The row ends in 2030 and the answer below says 2031, so the year read back at the end of the
    // test can only have come from the answer.
    f.beeld(1, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    // The long code is the account's 13-digit EAN followed by the picture code: 8712345000011 and
    // 2345674130301 together give 87123450000112345674130301. The request must carry the same
    // joined code, as is checked further down.
    f.dienst.getImage.body = BeeldbankStandIn::imageLine("87123450000112345674130301", "2031-01-01T00:00:00Z",
                                                         kleineJpeg().toBase64().toStdString());
    const auto r = WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, f.fx.dialogs);
    // An assertion that stops the test, since the lines after it dereference the result.
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Beantwoord);
    EXPECT_TRUE(r->Gelukt);
    EXPECT_EQ(r->BeeldbankResponse(), core::TBeeldbankResponse::bbrOK);
    EXPECT_EQ(r->Omschrijving, QStringLiteral("Rosa Avalanche"));
    EXPECT_EQ(r->ProductCode, QStringLiteral("1234567"));
    EXPECT_TRUE(r->BeeldOntvangen);
    EXPECT_EQ(r->BeeldBestand, f.programmamap.filePath(QStringLiteral("Fotoboek/Beeldbank/2345674130301.jpg")));
    // Decoding the saved file shows that the base64 text was turned back into image bytes; a file
    // holding the raw text would give a null image.
    EXPECT_FALSE(QImage(r->BeeldBestand).isNull());

    const auto verzoeken = f.dienst.ontvangen();
    ASSERT_EQ(verzoeken.size(), 1u);
    EXPECT_EQ(verzoeken[0].soapActie, "\"http://www.florecom.org/commercial/Supplier/GetImage\"");
    EXPECT_NE(verzoeken[0].body.find("<fram:ID schemeName=\"IRN\">87123450000112345674130301</fram:ID>"), std::string::npos);
    // The logs of the exchange are there, without the password.
    const QString request = bestand(f.programmamap.filePath(QStringLiteral("Request_GetImage.xml")));
    // Comparing the log with the whole body received also proves that the log file exists, which
    // the check on the absent password needs: on a missing file that check would pass by itself.
    EXPECT_EQ(request.toStdString(), verzoeken[0].body);
    EXPECT_TRUE(bestand(f.programmamap.filePath(QStringLiteral("Response_GetImage.xml"))).contains(QStringLiteral("Rosa Avalanche")));
    EXPECT_FALSE(request.contains(QStringLiteral("geheim!")));

    // The fetch is stored in the photo book.
    ASSERT_TRUE(r->BeeldenBijwerken(f.fx.dm, f.fx.beeldbank, 1));
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select extract(year from GELDIG_TOTENMET) from BEELDEN where NUMMER = 1")), QStringList{"2031"});
}

// A fault counts as an answer, not as a success: Beantwoord is true and Gelukt false. Code 2003
// gets its own response value and image status, unlike the codes that end up under the general
// error.
TEST(BeeldbankClient, FoutcodenUitEenSoapFout)
{
    BeeldbankFixture f;
    f.dienst.getImage = {500, BeeldbankStandIn::fout({{"2003", "Image not found"}})};
    // The client is used directly here, not through WS_Check_Image, because its Info and Ontvangen
    // texts have to be read after the call.
    BeeldbankClient client(f.fx.dm, f.fx.beeldbank, 1, f.fx.dialogs);
    const auto r = client.Get_Image(QStringLiteral("9999999999999"));
    EXPECT_TRUE(r->Beantwoord);
    EXPECT_FALSE(r->Gelukt);
    EXPECT_TRUE(r->IsIDOnbekend());
    EXPECT_EQ(r->BeeldbankResponse(), core::TBeeldbankResponse::bbrErr_IDOnbekend);
    EXPECT_EQ(r->ImageStatus(), core::BV_IMAGESTATUS_ERR_IDONBEKEND);
    EXPECT_TRUE(client.Info().contains(QStringLiteral("Foto ID9999999999999 niet gevonden in Fotoboek")));
    // The Dutch text for the code comes first, then the bank's own text after a colon and in lower
    // case, closed by a carriage return: "Image not found" becomes ":image not found\r".
    EXPECT_TRUE(client.Info().contains(QStringLiteral("ERROR: FotoID niet gevonden ,:image not found\r")));
    EXPECT_TRUE(client.Ontvangen().endsWith(QStringLiteral("FotoID niet gevonden ,:image not found\r")));
}

// Two ways of getting no answer must leave the same neutral outcome: response and status
// undetermined, so that nobody takes a failed call for a verdict on the picture.
TEST(BeeldbankClient, GeenAntwoordBijEenGeweigerdeAanmeldingOfTijdslimiet)
{
    // A refused login, then a service that answers after the time-out.
    BeeldbankFixture f(1);
    f.dienst.getImage.body = BeeldbankStandIn::imageLine("8712345000011123", "2031-01-01T00:00:00Z");
    // The answer set above is a good one, so the refusal can come from nothing but the differing
    // password.
    f.dienst.wachtwoord = "anders";
    const auto geweigerd = WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("123"), 1, f.fx.dialogs);
    EXPECT_FALSE(geweigerd->Beantwoord);
    EXPECT_EQ(geweigerd->BeeldbankResponse(), core::TBeeldbankResponse::bbrOnbepaald);
    EXPECT_EQ(geweigerd->ImageStatus(), core::BV_IMAGESTATUS_ONBEPAALD);
    // Without an answer there is nothing to store, and the call reports that with false.
    EXPECT_FALSE(geweigerd->BeeldenBijwerken(f.fx.dm, f.fx.beeldbank, 1));

    // The password is put right first; otherwise the second call would fail on the login again and
    // the delay would not be tested. The delay of 2500 ms lies well past the limit of one second
    // given to the fixture.
    f.dienst.wachtwoord = "geheim!";
    f.dienst.wachtenMs = 2500;
    const auto teLaat = WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("123"), 1, f.fx.dialogs);
    EXPECT_FALSE(teLaat->Beantwoord);
    EXPECT_EQ(teLaat->BeeldbankResponse(), core::TBeeldbankResponse::bbrOnbepaald);
}

// The end of the picture lies in 2020, so the upload has to choose a new one, warn about it, send
// it, and store it in the row when the bank accepts.
TEST(BeeldbankClient, UploadVanEenVerlopenBeeldVerlengtEerstDeGeldigheid)
{
    BeeldbankFixture f;
    const QByteArray jpeg = kleineJpeg();
    f.beeld(4, QStringLiteral("2345674130301"), QDateTime(QDate(2020, 1, 1), QTime(0, 0)), jpeg);
    const auto r = WS_Put_Image(f.fx.dm, f.fx.beeldbank, 4, 1, f.fx.dialogs);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Beantwoord);
    EXPECT_TRUE(r->Gelukt);
    EXPECT_EQ(r->VerzondenBeeldID, QStringLiteral("2345674130301"));
    ASSERT_EQ(f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning).size(), 1);
    EXPECT_TRUE(f.fx.dialogs.texts().first().startsWith(
        QStringLiteral("Geldigheidsdatum aangepast (was verstreken) Controleer de gegevens\rOude datum : ")));
    // Stored once the bank accepted it, a year ahead.
    const int jaar = QDate::currentDate().addDays(365).year();
    // Read before BeeldenBijwerken is called: the upload itself writes the new end, while the
    // UPLOADED mark is checked after that later call.
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select extract(year from GELDIG_TOTENMET) from BEELDEN where NUMMER = 4")),
              QStringList{QString::number(jaar)});
    const auto verzoeken = f.dienst.ontvangen();
    ASSERT_EQ(verzoeken.size(), 1u);
    // The picture travels inside the request as base64, so the row's bytes must be found there
    // unchanged.
    EXPECT_NE(verzoeken[0].body.find(jpeg.toBase64().toStdString()), std::string::npos);
    EXPECT_NE(verzoeken[0].body.find("fileName=\"2345674130301.jpg\""), std::string::npos);
    EXPECT_NE(verzoeken[0].body.find("<fram:SubjectCode>Bunch</fram:SubjectCode>"), std::string::npos);

    ASSERT_TRUE(r->BeeldenBijwerken(f.fx.dm, f.fx.beeldbank, 1));
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BEELDEN where NUMMER = 4 and UPLOADED is not null")), QStringList{"1"});

    // The status is a third, separate write. It takes the picture number, where BeeldenBijwerken
    // takes the account.
    WS_StatusOpslaan(f.fx.dm, f.fx.beeldbank, *r, 4);
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select STATUS from BEELDEN where NUMMER = 4")), QStringList{"1"});
}

// One expiry rule, to the second, on a picture's last day: the upload moves
// an end that has passed, the extension refuses it, the check of a code
// before sending and the list's colour call it expired; a second earlier none
// of them does.
TEST(BeeldbankClient, EenVerlopenBeeldTotOpDeSeconde)
{
    const QDateTime eind(QDate(2026, 12, 15), QTime(15, 0));
    struct Geval {
        const char *naam;
        QDateTime nu;
        QVariant geldigTot;
        bool verlopen;
    };
    // With the end at 15:00:00, a clock of 14:59:59 or 15:00:00 gives not expired and 15:00:01
    // gives expired: the end itself still belongs to the valid period. A picture without an end
    // counts as expired.
    const Geval gevallen[] = {
        {"a second before the end", eind.addSecs(-1), eind, false},
        {"at the end itself", eind, eind, false},
        {"a second after the end", eind.addSecs(1), eind, true},
        {"ten minutes after the end", eind.addSecs(600), eind, true},
        {"no end", eind, QVariant(QMetaType(QMetaType::QDateTime)), true},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A new fixture for each case, because the upload at the end of the loop may change the
        // row and the recorded requests and dialogs would otherwise add up.
        BeeldbankFixture f;
        const QByteArray jpeg = kleineJpeg();
        f.beeld(4, QStringLiteral("2345674130301"), g.geldigTot, jpeg);
        // The case without an end holds a null variant, which becomes an invalid QDateTime. That
        // is why the check of a code, which needs an end to put in the answer, is skipped for it.
        const QDateTime einde = g.geldigTot.toDateTime();
        EXPECT_EQ(IsVerlopen(einde, g.nu), g.verlopen);
        EXPECT_EQ(GeldigheidKleur(einde, g.nu) == QColor(Qt::red), g.verlopen);

        // The check of a code: the bank's answer with this end.
        if (einde.isValid()) {
            // The local end is converted to UTC before it is written, so the text names the same
            // moment: 15:00 in a zone one hour ahead is sent as 14:00:00Z. Without the conversion
            // the cases that differ by one second would shift by the zone's offset.
            f.dienst.getImage.body =
                BeeldbankStandIn::imageLine("87123450000112345674130301", einde.toUTC().toString(Qt::ISODate).toStdString());
            BeeldbankClient controle(f.fx.dm, f.fx.beeldbank, 1, f.fx.dialogs);
            // The client asks this function for the time, which makes a test to the second
            // possible. It holds the case by reference, which is fine as long as the client does
            // not outlive this pass of the loop.
            controle.nu = [&] { return g.nu; };
            const auto c = controle.Get_Image(QStringLiteral("2345674130301"));
            EXPECT_EQ(c->IsVervallen(), g.verlopen);
            // An expired picture that the bank does know is a warning, not one of the error
            // responses.
            EXPECT_EQ(c->BeeldbankResponse(), g.verlopen ? core::TBeeldbankResponse::bbrWaarschuwing : core::TBeeldbankResponse::bbrOK);
        }

        // The extension: refused when expired, else it asks for the days (cancelled here).
        f.fx.dialogs.clear();
        // GeldigheidVerlengen gets no picture number; it works on the row the table stands on, so
        // the row has to be located first.
        f.fx.beeldbank.beelden().locate(QStringLiteral("NUMMER"), 4);
        // Cancelling leaves the end as it was, which the upload step below relies on when it
        // compares the stored date.
        f.fx.dialogs.answerCancel();
        GeldigheidVerlengen(f.fx.dm, f.fx.beeldbank, QStringLiteral("https://site"), g.nu, f.fx.dialogs);
        // Both paths show exactly one text, either the refusal or the question for the days, so
        // the text itself has to tell them apart.
        ASSERT_EQ(f.fx.dialogs.texts().size(), 1);
        EXPECT_EQ(f.fx.dialogs.texts().first().startsWith(QStringLiteral("Dit beeld is al verlopen")), g.verlopen);

        // The upload: an end that has passed is moved a year on and told.
        f.fx.dialogs.clear();
        BeeldbankClient upload(f.fx.dm, f.fx.beeldbank, 1, f.fx.dialogs);
        upload.nu = [&] { return g.nu; };
        const auto r = upload.Put_ImageII(4, f.fx.dialogs);
        EXPECT_TRUE(r->Gelukt);
        const QStringList waarschuwingen = f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning);
        EXPECT_EQ(waarschuwingen.size(), g.verlopen ? 1 : 0);
        // The new end counts from the clock, not from the old end: expired at 2026-12-15 15:00:01,
        // it becomes 2027-12-15 15:00:01. An end that has not passed is sent as it stands.
        const QDateTime verzonden = g.verlopen ? g.nu.addDays(365) : einde;
        // The check of a code may have sent a request earlier in this pass, so the upload is the
        // last one and not the first.
        const std::string verzoek = f.dienst.ontvangen().back().body;
        EXPECT_NE(verzoek.find("EndDateTime>" + WsDatumTijd(verzonden).toStdString() + "<"), std::string::npos) << verzoek;
        // The date is compared in full, not by year, so that a second lost between the request and
        // the row would show.
        EXPECT_EQ(platform::leesWaarde(f.fx.dm.sqlConn(), QStringLiteral("select GELDIG_TOTENMET from BEELDEN where NUMMER = 4"), {}).toDateTime(),
                  verzonden);
    }
}

// Separates two failures: an unknown picture number gives no result object at all, an unreachable
// service gives one that carries the reason in Meldingen.
TEST(BeeldbankClient, UploadZonderVerbindingOfMetOnbekendNummer)
{
    BeeldbankFixture f;
    f.beeld(4, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), kleineJpeg());
    EXPECT_FALSE(WS_Put_Image(f.fx.dm, f.fx.beeldbank, 77, 1, f.fx.dialogs));
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()); // the caller says why, once

    // The client finds its address in the settings file in the program folder. The sync is needed
    // to get the value into that file before the call reads it.
    QSettings ini(f.programmamap.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Beeldbank/FloraHollandAdres"), QStringLiteral("http://127.0.0.1:1"));
    ini.sync();
    const auto r = WS_Put_Image(f.fx.dm, f.fx.beeldbank, 4, 1, f.fx.dialogs);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->Beantwoord);
    EXPECT_FALSE(r->Gelukt);
    EXPECT_TRUE(r->Meldingen.startsWith(QStringLiteral("Service niet bereikbaar.Controleer de verbinding en/of de beeldbank op https://portaal.example\n\r")));
    EXPECT_EQ(r->ImageStatus(), core::BV_IMAGESTATUS_ONBEPAALD);
}

// WS_UpdateDatum returns nothing on success and a message on failure, the reverse of what a plain
// string result might suggest.
TEST(BeeldbankClient, GeldigheidsdatumBijDeBeeldbank)
{
    BeeldbankFixture f;
    const QDateTime datum(QDate(2025, 6, 30), QTime(0, 0));
    QString melding;
    EXPECT_EQ(WS_UpdateDatum(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, datum, f.fx.dialogs), std::nullopt);
    const auto verzoeken = f.dienst.ontvangen();
    ASSERT_EQ(verzoeken.size(), 1u);
    // The change of date goes out under the same PutImage action as an upload, which is why the
    // answers below are set on putImage.
    EXPECT_EQ(verzoeken[0].soapActie, "\"http://www.florecom.org/commercial/Supplier/PutImage\"");
    EXPECT_NE(verzoeken[0].body.find("<fram:DocumentStatusCode>36</fram:DocumentStatusCode>"), std::string::npos);

    f.dienst.putImage = {500, BeeldbankStandIn::fout({{"2014", "Update niet mogelijk: foto verlopen"}})};
    // value_or turns success into an empty string, so the check that follows fails if the refusal
    // was taken for a success.
    melding = WS_UpdateDatum(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, datum, f.fx.dialogs).value_or(QString());
    EXPECT_FALSE(melding.isEmpty()); // not moved, with the reason
    EXPECT_EQ(melding, QStringLiteral("Deze foto is reeds verlopen: de datum kan niet meer op deze manier worden aangepast. \r\n"
                                               "Probeer de datum eventueel in de beeldbank aan te passen."));

    f.dienst.putImage = {500, BeeldbankStandIn::fout({{"2000", "Agent"}})};
    melding = WS_UpdateDatum(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, datum, f.fx.dialogs).value_or(QString());
    EXPECT_FALSE(melding.isEmpty()); // not moved, with the reason
    // Code 2000 gets the general form: the Dutch text, the bank's text in lower case after a colon
    // (":agent"), then the advice. Code 2014 above has a sentence of its own, without the bank's
    // text.
    EXPECT_EQ(melding, QStringLiteral("Ongeldige agent FloraHolland beeldbank,:agent\r\rProbeer de datum eventueel in de beeldbank aan te passen."));
}

// The HTTP status alone decides nothing: for upload, change of date and fetch, the codes or the
// acknowledgement inside a 200 answer have to be read before a call counts as successful.
TEST(BeeldbankClient, HttpOkMetFoutcodenIsGeenSucces)
{
    // Upload: rejected with 2008 in an HTTP 200 answer; the expired picture keeps its date.
    BeeldbankFixture f;
    f.beeld(4, QStringLiteral("2345674130301"), QDateTime(QDate(2020, 1, 1), QTime(0, 0)), kleineJpeg());
    f.dienst.putImage = {200, BeeldbankStandIn::putImagesResponse(false, {{"2008", "Invalid VBN code"}})};
    const auto upload = WS_Put_Image(f.fx.dm, f.fx.beeldbank, 4, 1, f.fx.dialogs);
    ASSERT_TRUE(upload);
    EXPECT_TRUE(upload->Beantwoord);
    EXPECT_FALSE(upload->Gelukt);
    EXPECT_EQ(upload->FoutTekst(), QStringLiteral("Ongeldige VBN product code,:invalid vbn code\r"));
    EXPECT_EQ(upload->ImageStatus(), core::BV_IMAGESTATUS_ERROR_OVERIGE);
    // A rejected upload may not mark the row. The two queries below confirm that UPLOADED stays
    // null and that the end stays in 2020, although the upload had to propose a later one.
    EXPECT_FALSE(upload->BeeldenBijwerken(f.fx.dm, f.fx.beeldbank, 1));
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BEELDEN where NUMMER = 4 and UPLOADED is null")), QStringList{"1"});
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select extract(year from GELDIG_TOTENMET) from BEELDEN where NUMMER = 4")), QStringList{"2020"});

    // Without codes, an acknowledgement that is not "true" still fails, with a reason.
    f.dienst.putImage = {200, BeeldbankStandIn::putImagesResponse(false)};
    const auto zonderCode = WS_Put_Image(f.fx.dm, f.fx.beeldbank, 4, 1, f.fx.dialogs);
    EXPECT_FALSE(zonderCode->Gelukt);
    EXPECT_TRUE(zonderCode->FoutTekst().contains(QStringLiteral("ImageResult")));

    // Validity update: 2014 in an HTTP 200 answer, with the bank's reason.
    f.dienst.putImage = {200, BeeldbankStandIn::putImagesResponse(false, {{"2014", "Validity already expired"}})};
    const QString melding = WS_UpdateDatum(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, QDateTime(QDate(2031, 6, 30), QTime(0, 0)), f.fx.dialogs).value_or(QString());
    EXPECT_FALSE(melding.isEmpty()); // not moved, with the reason
    EXPECT_TRUE(melding.contains(QStringLiteral("validity already expired")));

    // Fetch: refused with 2023 in an HTTP 200 answer.
    f.dienst.getImage = {200, BeeldbankStandIn::fout({{"2023", "Not authorised"}})};
    const auto check = WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, f.fx.dialogs);
    EXPECT_TRUE(check->Beantwoord);
    EXPECT_FALSE(check->Gelukt);
    // Code 2023 falls under the general error response, where 2003 has a value of its own.
    EXPECT_EQ(check->BeeldbankResponse(), core::TBeeldbankResponse::bbrErr_Overig);
}

// Both failures leave Beantwoord false; LoginGeweigerd is what lets a caller tell a wrong password
// from a bank that cannot be reached.
TEST(BeeldbankClient, GeweigerdeAanmeldingIsGeenOnbereikbareDienst)
{
    BeeldbankFixture f;
    f.beeld(4, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), kleineJpeg());
    f.dienst.wachtwoord = "anders";
    const auto geweigerd = WS_Put_Image(f.fx.dm, f.fx.beeldbank, 4, 1, f.fx.dialogs);
    EXPECT_FALSE(geweigerd->Beantwoord);
    EXPECT_TRUE(geweigerd->LoginGeweigerd);
    EXPECT_FALSE(geweigerd->Gelukt);
    EXPECT_TRUE(geweigerd->Meldingen.contains(QStringLiteral("Aanmelding geweigerd")));

    QSettings ini(f.programmamap.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Beeldbank/FloraHollandAdres"), QStringLiteral("http://127.0.0.1:1"));
    ini.sync();
    const auto onbereikbaar = WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, f.fx.dialogs);
    EXPECT_FALSE(onbereikbaar->Beantwoord);
    EXPECT_FALSE(onbereikbaar->LoginGeweigerd);

    // The login goes only over https, or plain http to this machine: no request, and the reason.
    ini.setValue(QStringLiteral("Beeldbank/FloraHollandAdres"), QStringLiteral("http://beeldbank.example"));
    ini.sync();
    const std::size_t eerder = f.dienst.ontvangen().size();
    const auto onveilig = WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, f.fx.dialogs);
    EXPECT_FALSE(onveilig->Beantwoord);
    EXPECT_TRUE(onveilig->Meldingen.startsWith(QStringLiteral("Beeldbank Royal Flora Holland, account \"FloraHolland\": Onveilig adres http://beeldbank.example/ccxcbb/")));
    EXPECT_EQ(f.dienst.ontvangen().size(), eerder);
}

TEST(BeeldbankClient, OphalenZonderGeldigheidHoudtDeDatums)
{
    BeeldbankFixture f;
    f.beeld(1, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    f.dienst.getImage.body = BeeldbankStandIn::imageLine("87123450000112345674130301", "");
    // Date and upload mark are joined into one text, with '-' for null, so a single comparison
    // before and after shows a change in either. Without coalesce one null would make the whole
    // text null.
    const QString datums = QStringLiteral("select coalesce(cast(GELDIG_TOTENMET as date), '-') || '|' || coalesce(UPLOADED, '-') from BEELDEN "
                                          "where NUMMER = 1");
    const QStringList voor = f.fx.kolom(datums);
    // The open table goes first and the closed one second, because the table is not opened again
    // inside the loop. Both ways of writing the row have to leave it alone.
    for (const bool inFotoboek : {true, false}) {
        if (!inFotoboek)
            f.fx.beeldbank.beelden().close(); // the row is written by SQL then
        const auto r = WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, f.fx.dialogs);
        EXPECT_TRUE(r->Beantwoord);
        // Answered, yet nothing to store: false here does not mean that the call failed.
        EXPECT_FALSE(r->BeeldenBijwerken(f.fx.dm, f.fx.beeldbank, 1));
        EXPECT_EQ(f.fx.kolom(datums), voor) << inFotoboek;
    }
}

// Runs the check as the product side starts it, so the status has to reach the row without a
// separate call from the test.
TEST(BeeldbankClient, ProductfotoCheckSlaatDeStatusVanDeBeeldbankOp)
{
    BeeldbankFixture f;
    f.beeld(1, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    const Beeldbankcontext c{f.fx};
    Vensters vensters(c.modules, nullptr);
    f.dienst.getImage.body = BeeldbankStandIn::imageLine("87123450000112345674130301", "2031-01-01T00:00:00Z");
    masterdata::BeeldControleren(f.fx.dm, vensters, 1, f.fx.dialogs);
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select STATUS from BEELDEN where NUMMER = 1")), QStringList{"1"});

    // Unreachable: the status stays and the grower is told why.
    QSettings ini(f.programmamap.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Beeldbank/FloraHollandAdres"), QStringLiteral("http://127.0.0.1:1"));
    ini.sync();
    // Clears what the first check may have shown, so that the count below covers the failing one
    // alone.
    f.fx.dialogs.clear();
    // The failure leaves BeeldControleren as an error that the guarded call catches, shows and
    // reports with false. Called without such a guard, it would run on into the caller.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { masterdata::BeeldControleren(f.fx.dm, vensters, 1, f.fx.dialogs); }));
    // The 1 stored by the first check is still there, which proves that an unanswered check does
    // not overwrite the last known status.
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select STATUS from BEELDEN where NUMMER = 1")), QStringList{"1"});
    const QStringList meldingen = f.fx.dialogs.texts();
    ASSERT_EQ(meldingen.size(), 1) << meldingen.join(u'|').toStdString(); // said once
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Service niet bereikbaar")));
}

// Every call against every answer that is no answer of the bank: none counts
// as a success, nothing is written, and the grower reads in Dutch which
// account and bank, and what came back instead.
TEST(BeeldbankClient, OnleesbareAntwoordenZijnNooitEenSucces)
{
    for (const auto &slecht : BeeldbankStandIn::slechteAntwoorden()) {
        SCOPED_TRACE(slecht.naam);
        BeeldbankFixture f;
        f.beeld(4, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), kleineJpeg());
        // Both operations get the same bad answer, because the check uses getImage while the
        // upload and the change of date use putImage.
        f.dienst.getImage = slecht.antwoord;
        f.dienst.putImage = slecht.antwoord;
        // Shared by all the messages in this loop: each must name the bank and the account, and
        // contain the text that belongs to this particular bad answer.
        const auto verwacht = [&](const QString &tekst) {
            EXPECT_TRUE(tekst.contains(QStringLiteral("Beeldbank Royal Flora Holland, account \"FloraHolland\": "))) << tekst.toStdString();
            EXPECT_TRUE(tekst.contains(QString::fromUtf8(slecht.begin))) << tekst.toStdString();
        };

        // The check and the fetch: no picture, no status, no file.
        const auto check = WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, f.fx.dialogs);
        EXPECT_FALSE(check->Beantwoord);
        EXPECT_FALSE(check->Gelukt);
        // Something did come back, so the result is marked unreadable. The message may then not
        // claim that the service is unreachable, which is checked below.
        EXPECT_TRUE(check->Onleesbaar);
        EXPECT_FALSE(check->BeeldOntvangen);
        EXPECT_EQ(check->ImageStatus(), core::BV_IMAGESTATUS_ONBEPAALD);
        EXPECT_EQ(check->BeeldbankResponse(), core::TBeeldbankResponse::bbrOnbepaald);
        EXPECT_FALSE(check->BeeldenBijwerken(f.fx.dm, f.fx.beeldbank, 1));
        verwacht(GeenOordeelTekst(*check));
        EXPECT_FALSE(GeenOordeelTekst(*check).startsWith(QStringLiteral("Service niet bereikbaar")));

        // The upload: not marked uploaded, the expired date not moved; the
        // service window's Info gives the reason the message gives.
        BeeldbankClient client(f.fx.dm, f.fx.beeldbank, 1, f.fx.dialogs);
        const auto upload = client.Put_ImageII(4, f.fx.dialogs);
        ASSERT_TRUE(upload);
        EXPECT_FALSE(upload->Beantwoord);
        EXPECT_FALSE(upload->Gelukt);
        EXPECT_FALSE(upload->BeeldenBijwerken(f.fx.dm, f.fx.beeldbank, 1));
        verwacht(upload->Meldingen);
        EXPECT_TRUE(client.Info().contains(QStringLiteral("ERROR: ") + GeenOordeelTekst(*upload))) << client.Info().toStdString();
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BEELDEN where NUMMER = 4 and UPLOADED is null")), QStringList{"1"});

        // The validity update.
        const QString melding = WS_UpdateDatum(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, QDateTime(QDate(2031, 6, 30), QTime(0, 0)), f.fx.dialogs).value_or(QString());
        EXPECT_FALSE(melding.isEmpty()); // not moved, with the reason
        verwacht(melding);
        EXPECT_TRUE(melding.endsWith(QStringLiteral("Probeer de datum eventueel in de beeldbank aan te passen.")));
    }
}

// A silent bank: the libcurl text stays inside a Dutch sentence, and the
// call is marked as timed out.
TEST(BeeldbankClient, EenZwijgendeBeeldbankInHetNederlands)
{
    // A limit of one second against a service that waits 1500 ms; the same number has to come back
    // in the message as "binnen 1 seconden".
    BeeldbankFixture f(1);
    f.dienst.wachtenMs = 1500;
    const auto r = WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("123"), 1, f.fx.dialogs);
    EXPECT_FALSE(r->Beantwoord);
    EXPECT_TRUE(r->TijdVerstreken);
    EXPECT_TRUE(r->Meldingen.startsWith(QStringLiteral("Beeldbank Royal Flora Holland, account \"FloraHolland\": geen antwoord binnen 1 seconden")))
        << r->Meldingen.toStdString();
    EXPECT_FALSE(r->Meldingen.contains(QStringLiteral("Operation timed out")));
}

// A fetched picture gets a folder of its own: a file the grower keeps under
// the picture code in the photo folder stays as it was.
TEST(BeeldbankClient, OphalenLaatHetEigenBestandVanDeKwekerStaan)
{
    BeeldbankFixture f;
    QDir().mkpath(f.programmamap.filePath(QStringLiteral("Fotoboek")));
    const QString eigen = f.programmamap.filePath(QStringLiteral("Fotoboek/2345674130301.jpg"));
    QFile bestand(eigen);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    // The 300 extra bytes make the grower's file differ from the picture the bank sends. With
    // identical contents an overwrite would go unnoticed.
    const QByteArray origineel = kleineJpeg() + QByteArray(300, 'x');
    bestand.write(origineel);
    // Closing writes the contents to disk before the fetch starts; the same QFile is opened again
    // afterwards to read them back.
    bestand.close();
    f.dienst.getImage.body = BeeldbankStandIn::imageLine("87123450000112345674130301", "2031-01-01T00:00:00Z",
                                                         kleineJpeg().toBase64().toStdString());
    // The second fetch finds the file of the first already in place, and must end at the same path
    // without failing or choosing another name.
    for (int keer = 0; keer < 2; ++keer) {
        const auto r = WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 1, f.fx.dialogs);
        EXPECT_TRUE(r->BeeldOntvangen);
        EXPECT_EQ(r->BeeldBestand, f.programmamap.filePath(QStringLiteral("Fotoboek/Beeldbank/2345674130301.jpg")));
    }
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
    EXPECT_EQ(bestand.readAll(), origineel);
}

// One code in two accounts: the answer for one account dates and marks
// that account's row only.
TEST(BeeldbankClient, EenCodeInTweeAccountsRaaktAlleenDeEigenRij)
{
    BeeldbankFixture f;
    f.fx.dm.ExecSQL(QStringLiteral("insert into BEELDBANK_ACCOUNTS (NUMMER, OMSCHRIJVING, BEELDBANK, EAN, LOGIN, WACHTWOORD) "
                                   "values (3, 'Tweede bedrijf', 'F', '8712345000028', 'kweker', 'geheim!')"));
    // The account was inserted by SQL, behind the back of the open table, so the table has to be
    // read again before the client can find account 3.
    f.fx.beeldbank.accounts().refresh();
    f.beeld(1, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), kleineJpeg());
    f.fx.dm.ExecSQL(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, BESTAND, ACCOUNT, BEELDBANK, GELDIG_TOTENMET) "
                                   "values (2, '2345674130301', 'x.jpg', 3, 'F', '2030-01-01')"));
    for (const bool inFotoboek : {true, false}) {
        SCOPED_TRACE(inFotoboek);
        // Puts both rows back to the same start, so that the second pass cannot succeed on what
        // the first one wrote.
        f.fx.dm.ExecSQL(QStringLiteral("update BEELDEN set UPLOADED = null, GELDIG_TOTENMET = '2030-01-01'"));
        f.fx.beeldbank.BeeldenOpenen(false, 0);
        if (!inFotoboek)
            f.fx.beeldbank.beelden().close(); // the rows are written by SQL then
        // This answer carries the EAN of account 3, 8712345000028, in front of the shared picture
        // code. The code alone would fit both rows.
        f.dienst.getImage.body = BeeldbankStandIn::imageLine("87123450000282345674130301", "2031-01-01T00:00:00Z");
        ASSERT_TRUE(WS_Check_Image(f.fx.dm, f.fx.beeldbank, QStringLiteral("2345674130301"), 3, f.fx.dialogs)->BeeldenBijwerken(f.fx.dm, f.fx.beeldbank, 3));
        const auto upload = WS_Put_Image(f.fx.dm, f.fx.beeldbank, 1, 1, f.fx.dialogs);
        ASSERT_TRUE(upload && upload->Gelukt);
        // Closed once more after the upload, so that the update that follows is also tested
        // without an open table.
        if (!inFotoboek)
            f.fx.beeldbank.beelden().close();
        ASSERT_TRUE(upload->BeeldenBijwerken(f.fx.dm, f.fx.beeldbank, 1));
        // Row 1 was uploaded: marked, with its end still in 2030. Row 2 was fetched: it takes 2031
        // from the answer and is marked as well. Had the fetch reached both rows, row 1 would read
        // 2031.
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select NUMMER || ':' || extract(year from GELDIG_TOTENMET) || ':' || "
                                            "iif(UPLOADED is null, '-', 'J') from BEELDEN order by NUMMER")),
                  (QStringList{QStringLiteral("1:2030:J"), QStringLiteral("2:2031:J")}));
    }
}

// A failure the bank gives no code for is worded for the operation that
// failed; the service window's Info tells it as the message does.
TEST(BeeldbankClient, EenFoutZonderCodeHeetNaarDeBewerking)
{
    BeeldbankFixture f;
    f.beeld(4, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), kleineJpeg());
    f.dienst.getImage = {500, BeeldbankStandIn::foutZonderCode("Interne fout")};
    f.dienst.putImage = f.dienst.getImage;
    const QString id = QStringLiteral("2345674130301");
    // The calls are stored as functions so that each runs inside the loop, under the trace with
    // its own name, and not while the table is being built.
    struct Geval {
        const char *naam;
        std::function<QString()> tekst;
        const char *begin;
    };
    // The check and the fetch ask the bank for the same operation and get the same fault, but must
    // be worded differently; likewise the change of date and the upload, which share putImage.
    const Geval gevallen[] = {
        {"controle", [&] { return WS_Check_Image(f.fx.dm, f.fx.beeldbank, id, 1, f.fx.dialogs)->FoutTekst(); },
         "Er is een fout opgetreden bij de controle van het beeld."},
        {"ophalen", [&] { return BeeldbankClient(f.fx.dm, f.fx.beeldbank, 1, f.fx.dialogs).Get_Image(id)->FoutTekst(); },
         "Er is een fout opgetreden bij het ophalen van het beeld."},
        {"geldigheid",
         [&] {
             const QString melding = WS_UpdateDatum(f.fx.dm, f.fx.beeldbank, id, 1, QDateTime(QDate(2031, 6, 30), QTime(0, 0)), f.fx.dialogs).value_or(QString());
             EXPECT_FALSE(melding.isEmpty()); // not moved, with the reason
             return melding;
         },
         "Er is een fout opgetreden bij het aanpassen van de geldigheidsdatum."},
        {"upload", [&] { return WS_Put_Image(f.fx.dm, f.fx.beeldbank, 4, 1, f.fx.dialogs)->FoutTekst(); },
         "Er is een fout opgetreden bij het uploaden van het beeld."},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString tekst = g.tekst();
        EXPECT_TRUE(tekst.startsWith(QString::fromUtf8(g.begin))) << tekst.toStdString();
        // The status and the bank's own text stay in the message, since without a code they are
        // all there is to go on.
        EXPECT_TRUE(tekst.contains(QStringLiteral("HTTP-status 500): Interne fout"))) << tekst.toStdString();
    }
}

// The standard settings as shipped: one group [Beeldbank], which holds the
// addresses of the banks where a grower editing it looks, and the time-outs
// the program reads from it.
TEST(BeeldbankClient, DeMeegeleverdeInstellingenHebbenEenGroepBeeldbank)
{
    QTemporaryDir programma;
    const QString ini = programma.filePath(QStringLiteral("Standaardinstellingen.ini"));
    // Works on a copy under the name the program looks for, in a folder that is removed after the
    // test, so the shipped file itself is not touched.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TULVERMARK_STANDAARDINSTELLINGEN), ini));
    QFile bestand(ini);
    ASSERT_TRUE(bestand.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList groep; // the lines of [Beeldbank]
    int groepen = 0;
    bool erin = false;
    for (const QString &regel : QString::fromUtf8(bestand.readAll()).split(QLatin1Char('\n'))) {
        // Each line that starts with a bracket opens a group, so the flag is set anew there: on
        // for [Beeldbank], off for any other group. Lines in between keep the last value.
        if (regel.startsWith(QLatin1Char('[')))
            erin = regel.trimmed() == QStringLiteral("[Beeldbank]");
        // Adds one only for a header line of [Beeldbank]. Settings inside the group add nothing,
        // and a second header with the same name would bring the count to 2.
        groepen += erin && regel.startsWith(QLatin1Char('['));
        if (erin)
            groep << regel.trimmed();
    }
    EXPECT_EQ(groepen, 1);
    // The list compares whole lines, not parts of them: "Tijdslimiet=120" is not satisfied by a
    // line "ControleTijdslimiet=120".
    for (const char *sleutel : {"FloraHollandAdres=", "PlantionAdres=", "Tijdslimiet=120", "ControleTijdslimiet=30", "PlantionWachtwoord="})
        EXPECT_TRUE(groep.contains(QLatin1String(sleutel))) << sleutel;

    // The program folder is a global, so it is put back straight after the settings are read,
    // before any check; later tests would otherwise look in a folder that no longer exists.
    const QString vorige = core::ProgrammaMap;
    core::ProgrammaMap = programma.path() + QLatin1Char('/');
    const BeeldbankDienst dienst = LeesBeeldbankDienst();
    core::ProgrammaMap = vorige;
    EXPECT_EQ(dienst.tijdslimietSeconden, 120);
    EXPECT_EQ(dienst.controleTijdslimietSeconden, 30);
}
