// The one reading of the image service's answers, without the network: a
// table of what services send back, per operation.
#include "beeldbankstandin.h"

#include "imagebank/service/beeldbankantwoord.h"
#include "imagebank/service/wsbericht.h"

using namespace imagebank;

TEST(BeeldbankAntwoord, SuccesWeigeringOnleesbaarOfGeenAntwoord)
{
    using U = AntwoordUitslag;
    const GevraagdBeeld gevraagd{QStringLiteral("8712345000011"), QStringLiteral("2345674130301")};
    const std::string beeld = BeeldbankStandIn::imageLine("87123450000112345674130301", "2031-01-01T00:00:00Z");
    const std::string zonderRegel = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                    "<ImagesResponse/></soap:Body></soap:Envelope>";
    const std::string faultZonderCode = BeeldbankStandIn::foutZonderCode("Interne fout");
    // Answers about another picture than 87123450000112345674130301.
    const std::string anderBeeld = BeeldbankStandIn::imageLine("87123450000119999999999999", "2031-01-01T00:00:00Z");
    const std::string andereAanvoerder = BeeldbankStandIn::imageLine("87123450000282345674130301", "2031-01-01T00:00:00Z");
    std::string vreemdeLeverancier = beeld;
    vreemdeLeverancier.insert(vreemdeLeverancier.find("<CategoryCode>"), "<SupplierParty><PrimaryID>8712345000028</PrimaryID></SupplierParty>");
    const auto bevestiging = [](const std::string &id) {
        std::string xml = BeeldbankStandIn::putImagesResponse(true);
        xml.insert(xml.find("<ImageResult>"), "<ReferencedDocument><IssuerAssignedID>" + id + "</IssuerAssignedID></ReferencedDocument>");
        return xml;
    };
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
        {"kale code", OperatieGetImage, 200, BeeldbankStandIn::imageLine("2345674130301", "2031-01-01T00:00:00Z"), U::Gelukt, ""},
        {"ander beeld", OperatieGetImage, 200, anderBeeld, U::Geweigerd,
         "de beeldbank antwoordde over beeld 87123450000119999999999999 in plaats van beeld 87123450000112345674130301"},
        {"andere aanvoerder", OperatieGetImage, 200, andereAanvoerder, U::Geweigerd,
         "de beeldbank antwoordde over beeld 87123450000282345674130301 in plaats van beeld 87123450000112345674130301"},
        {"andere leverancier", OperatieGetImage, 200, vreemdeLeverancier, U::Geweigerd,
         "de beeldbank antwoordde over beeld 87123450000112345674130301 van aanvoerder 8712345000028 in plaats van aanvoerder 8712345000011"},
        {"beeldregel zonder ID", OperatieGetImage, 200, BeeldbankStandIn::imageLine("", "2031-01-01T00:00:00Z"), U::Geweigerd,
         "het antwoord van de beeldbank noemt geen beeld-ID (gevraagd: beeld 87123450000112345674130301)"},
        {"geen beeldregel", OperatieGetImage, 200, zonderRegel, U::Onleesbaar, "antwoord van de beeldbank zonder beeldregel"},
        {"leeg", OperatieGetImage, 200, "", U::Onleesbaar, "onleesbaar antwoord van de beeldbank (HTTP-status 200), begin van het antwoord: (leeg)"},
        {"XHTML", OperatieGetImage, 200, xhtml, U::Onleesbaar, "onleesbaar antwoord van de beeldbank (HTTP-status 200), begin van het antwoord: \"<html"},
        {"503", OperatieGetImage, 503, "Service Unavailable", U::Onleesbaar,
         "de beeldbank is tijdelijk buiten dienst (HTTP-status 503), begin van het antwoord: \"Service Unavailable\""},
        {"SOAP zonder inhoud bij 502", OperatieGetImage, 502, zonderRegel, U::Onleesbaar, "onverwacht antwoord van de beeldbank (HTTP-status 502)"},
        {"bevestigd", OperatiePutImage, 200, BeeldbankStandIn::putImagesResponse(true), U::Gelukt, ""},
        {"bevestigd met waarschuwing", OperatiePutImage, 200, BeeldbankStandIn::putImagesResponse(true, {{"2019", "Scaled"}}), U::Gelukt, ""},
        {"bevestigd voor dit beeld", OperatiePutImage, 200, bevestiging("87123450000112345674130301"), U::Gelukt, ""},
        {"bevestigd voor een ander beeld", OperatiePutImage, 200, bevestiging("87123450000119999999999999"), U::Geweigerd,
         "de beeldbank bevestigde beeld 87123450000119999999999999 in plaats van beeld 87123450000112345674130301"},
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
        const AntwoordOordeel oordeel = BeoordeelAntwoord(antwoord, g.operatie, gevraagd);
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
    const AntwoordOordeel oordeel = BeoordeelAntwoord(geen, OperatieGetImage, gevraagd);
    EXPECT_EQ(oordeel.uitslag, U::GeenAntwoord);
    EXPECT_EQ(oordeel.reden, geen.fout);
}
