// The one reading of the image service's answers, without the network: a
// table of what services send back, per operation.
#include "beeldbankstandin.h"

#include "imagebank/beeldbankantwoord.h"
#include "imagebank/wsbericht.h"

using namespace imagebank;

TEST(BeeldbankAntwoord, SuccesWeigeringOnleesbaarOfGeenAntwoord)
{
    using U = AntwoordUitslag;
    const std::string beeld = BeeldbankStandIn::imageLine("87123450000112345674130301", "2031-01-01T00:00:00Z");
    const std::string zonderRegel = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                    "<ImagesResponse/></soap:Body></soap:Envelope>";
    const std::string faultZonderCode = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                                        "<faultcode>soap:Server</faultcode><faultstring>Interne fout</faultstring></soap:Fault></soap:Body>"
                                        "</soap:Envelope>";
    const std::string xhtml = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>Onderhoud</body></html>";
    struct Geval {
        const char *naam;
        const QString &operatie;
        long status;
        std::string body;
        U uitslag;
        const char *reden; // the start of the reason, when there is one
    };
    const Geval gevallen[] = {
        {"beeldregel", OperatieGetImage, 200, beeld, U::Gelukt, ""},
        {"2003 in een fout", OperatieGetImage, 500, BeeldbankStandIn::fout({{"2003", "Unknown"}}), U::Geweigerd, ""},
        {"2023 bij status 200", OperatieGetImage, 200, BeeldbankStandIn::fout({{"2023", "Not authorised"}}), U::Geweigerd, ""},
        {"fout zonder code", OperatieGetImage, 500, faultZonderCode, U::Geweigerd,
         "de beeldbank meldt een fout zonder foutcode (HTTP-status 500): Interne fout"},
        {"geen beeldregel", OperatieGetImage, 200, zonderRegel, U::Onleesbaar, "antwoord van de beeldbank zonder beeldregel"},
        {"leeg", OperatieGetImage, 200, "", U::Onleesbaar, "onleesbaar antwoord van de beeldbank (HTTP-status 200), begin van het antwoord: (leeg)"},
        {"XHTML", OperatieGetImage, 200, xhtml, U::Onleesbaar, "onleesbaar antwoord van de beeldbank (HTTP-status 200), begin van het antwoord: \"<html"},
        {"503", OperatieGetImage, 503, "Service Unavailable", U::Onleesbaar,
         "de beeldbank is tijdelijk buiten dienst (HTTP-status 503), begin van het antwoord: \"Service Unavailable\""},
        {"SOAP zonder inhoud bij 502", OperatieGetImage, 502, zonderRegel, U::Onleesbaar, "onverwacht antwoord van de beeldbank (HTTP-status 502)"},
        {"bevestigd", OperatiePutImage, 200, BeeldbankStandIn::putImagesResponse(true), U::Gelukt, ""},
        {"bevestigd met waarschuwing", OperatiePutImage, 200, BeeldbankStandIn::putImagesResponse(true, {{"2019", "Scaled"}}), U::Gelukt, ""},
        {"niet bevestigd", OperatiePutImage, 200, BeeldbankStandIn::putImagesResponse(false), U::Geweigerd,
         "De beeldbank heeft het verzoek niet bevestigd"},
        {"afgewezen", OperatiePutImage, 200, BeeldbankStandIn::putImagesResponse(false, {{"2008", "VBN"}}), U::Geweigerd, ""},
        {"een beeldregel is geen bevestiging", OperatiePutImage, 200, beeld, U::Onleesbaar, "antwoord van de beeldbank zonder ImageResult"},
        {"afgebroken", OperatiePutImage, 200, BeeldbankStandIn::putImagesResponse(true).substr(0, 150), U::Onleesbaar,
         "onleesbaar antwoord van de beeldbank (HTTP-status 200), begin van het antwoord: \"<soap:Envelope"},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        SoapAntwoord antwoord;
        antwoord.beantwoord = true;
        antwoord.status = g.status;
        antwoord.inhoud = QByteArray::fromStdString(g.body);
        const AntwoordOordeel oordeel = BeoordeelAntwoord(antwoord, g.operatie);
        EXPECT_EQ(oordeel.uitslag, g.uitslag);
        if (*g.reden == 0)
            EXPECT_TRUE(oordeel.reden.isEmpty()) << oordeel.reden.toStdString();
        else
            EXPECT_TRUE(oordeel.reden.startsWith(QString::fromUtf8(g.reden))) << oordeel.reden.toStdString();
        EXPECT_LE(oordeel.reden.size(), 160);
    }

    // Nothing came back: the transport's reason.
    SoapAntwoord geen;
    geen.fout = QStringLiteral("geen antwoord binnen 120 seconden");
    const AntwoordOordeel oordeel = BeoordeelAntwoord(geen, OperatieGetImage);
    EXPECT_EQ(oordeel.uitslag, U::GeenAntwoord);
    EXPECT_EQ(oordeel.reden, geen.fout);
}
