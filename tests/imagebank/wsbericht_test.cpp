// The requests of the image web service, as text, and the reading of a fetch answer.
#include "imagebank/service/wsbericht.h"

#include <gtest/gtest.h>

using namespace imagebank;
using core::TBeeldbank;

namespace {

// Checks the XML text that the request builders produce and the fields that the answer reader
// takes from a reply, by direct calls without any network. The request tests pass the same fixed
// moment as the sending time, so the expected date text can be written out in full. The fetch
// request and the validity update are compared as whole documents, the upload as one unbroken
// image line. The upload tests start from a fresh sample image, so a change made in one test
// cannot reach another.
const QDateTime moment(QDate(2024, 3, 13), QTime(10, 20, 30, 5), Qt::OffsetFromUTC, 3600);

// The opening that both whole-document comparisons share, up to and including the start of the
// SOAP body. The expected text in those tests must close the body and the envelope itself. The
// prefixes declared here are the ones the expected elements use, so a renamed prefix has to change
// in both places.
QString kop()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:ism=\"urn:fec:florecom:xml:data:draft:ImagesStandardMessage:5\" "
        "xmlns:fram=\"urn:fec:florecom:xml:data:draft:ReusableAggregateBusinessInformationEntity:3\" "
        "xmlns:ram=\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:3\">"
        "<soap:Body>");
}

} // namespace

TEST(WsBericht, DatumTijdInLokaleTijdMetVerschuiving)
{
    // The offset of 3600 seconds becomes +01:00 and the 5 milliseconds are padded to three digits,
    // .005.
    EXPECT_EQ(WsDatumTijd(moment), QStringLiteral("2024-03-13T10:20:30.005+01:00"));
    // A negative offset that is no whole hour: -5400 seconds is 90 minutes, written as -01:30.
    // Zero milliseconds still appear as .000.
    EXPECT_EQ(WsDatumTijd(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, -5400)),
              QStringLiteral("2024-01-02T03:04:05.000-01:30"));
    // A zero offset is written as Z, not as +00:00.
    EXPECT_EQ(WsDatumTijd(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, 0)), QStringLiteral("2024-01-02T03:04:05.000Z"));
    // An invalid date-time gives the first day of year 1, without fraction or offset. The validity
    // update below expects this same text as its TakenDateTime.
    EXPECT_EQ(WsDatumTijd(QDateTime()), QStringLiteral("0001-01-01T00:00:00"));
}

TEST(WsBericht, SubjectCodePerFotoType)
{
    // Types 1 to 8 are the known range here. Values just outside it, 9 and -1, fall back to
    // Flower, as does 0.
    const std::pair<int, const char *> gevallen[] = {{0, "Flower"}, {1, "Flower"}, {2, "Bunch"}, {3, "Bucket"}, {4, "Box"},
                                                     {5, "LoadCarrier"}, {6, "Plant"}, {7, "Branch"}, {8, "Tray"}, {9, "Flower"}, {-1, "Flower"}};
    for (const auto &[type, code] : gevallen)
        EXPECT_EQ(SubjectCodeVanFotoType(type), QLatin1String(code)) << type;
}

TEST(WsBericht, AgentVanDeBeeldbank)
{
    EXPECT_EQ(AgentGLN(TBeeldbank::bbPlantion), QStringLiteral("8713782589916"));
    EXPECT_EQ(AgentGLN(TBeeldbank::bbFloraHolland), QStringLiteral("8713783803622"));
    // An undetermined image bank gets the same number as bbFloraHolland, so a request still has an
    // agent.
    EXPECT_EQ(AgentGLN(TBeeldbank::bbOnbepaald), QStringLiteral("8713783803622"));
    // The base address already ends in a slash, and the result has just one slash before
    // "commercial".
    EXPECT_EQ(SoapActie(QStringLiteral("http://uitgever.example/"), OperatieGetImage),
              QStringLiteral("http://uitgever.example/commercial/Supplier/GetImage"));
}

TEST(WsBericht, AanmeldtestVraagtCode123)
{
    // The image code is put straight behind the supplier number, without a separator:
    // 8712345000011 and 123 give the IRN 8712345000011123.
    const QString xml = QString::fromUtf8(GetImageVerzoek(TBeeldbank::bbFloraHolland, QStringLiteral("8712345000011"), QStringLiteral("123"), moment));
    EXPECT_EQ(xml, kop() + QStringLiteral(
                             "<ism:ImagesRequest><ism:Header><ism:MessageID>1</ism:MessageID>"
                             "<ism:MessageDateTime>2024-03-13T10:20:30.005+01:00</ism:MessageDateTime><ism:MessageSerial>1</ism:MessageSerial></ism:Header>"
                             "<ism:Body><ism:ImagesRequestDetails><ism:AgentParty>"
                             "<fram:PrimaryID schemeID=\"123\" schemeAgencyName=\"FEC\">8713783803622</fram:PrimaryID></ism:AgentParty>"
                             "<ism:ImageRequestLine><fram:ID schemeName=\"IRN\">8712345000011123</fram:ID></ism:ImageRequestLine>"
                             "</ism:ImagesRequestDetails></ism:Body></ism:ImagesRequest></soap:Body></soap:Envelope>\n"));
}

TEST(WsBericht, GeldigheidsupdateZonderOpnamemomentEnMetStatus36)
{
    // The end date has an offset of two hours while the message moment has one. Both must keep
    // their own offset in the text, +02:00 next to +01:00.
    const QDateTime eind(QDate(2025, 6, 30), QTime(0, 0), Qt::OffsetFromUTC, 7200);
    const QString xml = QString::fromUtf8(
        PutImageDatumVerzoek(TBeeldbank::bbPlantion, QStringLiteral("8712345000011"), QStringLiteral("2345674130301"), eind, moment));
    // Since the whole text is compared, the order of the elements, the lack of white space between
    // them and the closing newline all count. It also shows what the update leaves out: no
    // product, no start of the validity period and no image data.
    EXPECT_EQ(xml, kop() + QStringLiteral(
                             "<ism:PutImagesRequest><ism:Header><ism:MessageID>1</ism:MessageID>"
                             "<ism:MessageDateTime>2024-03-13T10:20:30.005+01:00</ism:MessageDateTime><ism:MessageSerial>1</ism:MessageSerial></ism:Header>"
                             "<ism:Body><ism:PutImagesRequestDetails><ism:AgentParty>"
                             "<fram:PrimaryID schemeID=\"1\" schemeAgencyName=\"FEC\">8713782589916</fram:PrimaryID></ism:AgentParty>"
                             "<ism:ImageLine><fram:ID schemeName=\"IRN\">87123450000112345674130301</fram:ID>"
                             "<fram:CategoryCode>Supplier</fram:CategoryCode><fram:DocumentStatusCode>36</fram:DocumentStatusCode>"
                             "<fram:TakenDateTime>0001-01-01T00:00:00</fram:TakenDateTime>"
                             "<fram:ReferencedDocument><ram:IssuerAssignedID>87123450000112345674130301</ram:IssuerAssignedID></fram:ReferencedDocument>"
                             "<fram:SupplierParty><ram:PrimaryID schemeID=\"1\" schemeAgencyName=\"FEC\">8712345000011</ram:PrimaryID></fram:SupplierParty>"
                             "<fram:ValidityPeriod><fram:EndDateTime>2025-06-30T00:00:00.000+02:00</fram:EndDateTime></fram:ValidityPeriod>"
                             "</ism:ImageLine></ism:PutImagesRequestDetails></ism:Body></ism:PutImagesRequest></soap:Body></soap:Envelope>\n"));
}

namespace {

UploadBeeld kwekerBeeld()
{
    UploadBeeld b;
    b.beeldId = QStringLiteral("2345674130301");
    b.soort = QStringLiteral("S");
    b.productcode = QStringLiteral("1234567");
    // Types and values belong together by position. Only positions 0 (S20 with 020) and 3 (S98
    // with A1) are complete; position 1 lacks a value and position 2 lacks a type, so two
    // characteristics remain in the upload.
    b.sorteerTypen = {QStringLiteral("S20"), QStringLiteral("S21"), QString(), QStringLiteral("S98")};
    b.sorteerWaarden = {QStringLiteral("020"), QString(), QStringLiteral("005"), QStringLiteral("A1")};
    b.waardenGevuld = true;
    b.geldigTotEnMet = QDateTime(QDate(2025, 3, 13), QTime(0, 0), Qt::OffsetFromUTC, 3600);
    b.fotoType = 2;
    // The length is given explicitly: four raw bytes plus the four letters make 8. In base64 that
    // is twelve characters, /9j/4EpQRUc=, with one padding sign.
    b.bytes = QByteArray("\xff\xd8\xff\xe0JPEG", 8);
    b.bestandsnaam = QStringLiteral("roos.jpg");
    return b;
}

} // namespace

TEST(WsBericht, UploadVanEenKlokfotoMetKenmerken)
{
    const QString xml = QString::fromUtf8(PutImageUploadVerzoek(TBeeldbank::bbFloraHolland, QStringLiteral("8712345000011"), kwekerBeeld(), moment));
    // The fragment runs from the opening to the closing tag of the image line, so an extra element
    // anywhere between them fails the test. The passed moment serves as both the taken time and
    // the start of validity; the end comes from the image.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<ism:ImageLine><fram:ID schemeName=\"IRN\">87123450000112345674130301</fram:ID><fram:CategoryCode>Supplier</fram:CategoryCode>"
        "<fram:TakenDateTime>2024-03-13T10:20:30.005+01:00</fram:TakenDateTime>"
        "<fram:ReferencedDocument><ram:IssuerAssignedID>87123450000112345674130301</ram:IssuerAssignedID></fram:ReferencedDocument>"
        "<fram:SupplierParty><ram:PrimaryID schemeID=\"1\" schemeAgencyName=\"FEC\">8712345000011</ram:PrimaryID></fram:SupplierParty>"
        "<fram:Product><fram:IndustryAssignedID schemeID=\"1\" schemeAgencyName=\"VBN\">1234567</fram:IndustryAssignedID>"
        "<fram:TypeCode>57</fram:TypeCode>"
        "<fram:ApplicableGoodsCharacteristics><fram:TypeCode listID=\"8\" listAgencyName=\"VBN\">S20</fram:TypeCode>"
        "<fram:ValueCode listID=\"9\" listAgencyName=\"VBN\">020</fram:ValueCode></fram:ApplicableGoodsCharacteristics>"
        "<fram:ApplicableGoodsCharacteristics><fram:TypeCode listID=\"8\" listAgencyName=\"VBN\">S98</fram:TypeCode>"
        "<fram:ValueCode listID=\"9\" listAgencyName=\"VBN\">A1</fram:ValueCode></fram:ApplicableGoodsCharacteristics></fram:Product>"
        "<fram:ValidityPeriod><fram:StartDateTime>2024-03-13T10:20:30.005+01:00</fram:StartDateTime>"
        "<fram:EndDateTime>2025-03-13T00:00:00.000+01:00</fram:EndDateTime></fram:ValidityPeriod>"
        "<fram:SubjectCode>Bunch</fram:SubjectCode>"
        "<fram:DigitalImageBinaryObject mimeCode=\"image/jpeg\" encodingCode=\"7\" fileName=\"roos.jpg\">/9j/4EpQRUc=</fram:DigitalImageBinaryObject>"
        "</ism:ImageLine>")))
        << xml.toStdString();
    // The status code belongs to the validity update; an upload must not carry it.
    EXPECT_FALSE(xml.contains(QStringLiteral("DocumentStatusCode")));
}

TEST(WsBericht, KenmerkenAlleenBijEenKlokfotoMetWaarden)
{
    // Kind and values: a mood photo, a clock photo without values, one without complete pairs.
    UploadBeeld sfeer = kwekerBeeld();
    // Only the kind changes: the flag and the two complete pairs stay, so the kind alone must
    // suppress the characteristics.
    sfeer.soort = QStringLiteral("C");
    UploadBeeld zonderWaarden = kwekerBeeld();
    // The lists stay filled, which proves that the flag decides and not the contents of the lists.
    zonderWaarden.waardenGevuld = false;
    UploadBeeld zonderParen = kwekerBeeld();
    // The one type left, S21, stands at the position whose value is empty, so no complete pair
    // remains although the flag is set.
    zonderParen.sorteerTypen = {QString(), QStringLiteral("S21"), QString(), QString()};
    for (const UploadBeeld &beeld : {sfeer, zonderWaarden, zonderParen}) {
        const QString xml = QString::fromUtf8(PutImageUploadVerzoek(TBeeldbank::bbFloraHolland, QStringLiteral("8712345000011"), beeld, moment));
        EXPECT_FALSE(xml.contains(QStringLiteral("ApplicableGoodsCharacteristics"))) << beeld.soort.toStdString();
    }
    // The category follows the kind: C gives Commercial, where the sample's S gave Supplier above.
    const QString sfeerXml = QString::fromUtf8(PutImageUploadVerzoek(TBeeldbank::bbFloraHolland, QStringLiteral("8712345000011"), sfeer, moment));
    EXPECT_TRUE(sfeerXml.contains(QStringLiteral("<fram:CategoryCode>Commercial</fram:CategoryCode>")));
}

TEST(WsBericht, EersteBeeldregelVanEenAntwoord)
{
    // The prefixes and namespaces differ from those in the requests, so elements have to be found
    // by their local name. Several IDs are there to mislead: "fout" before the image line, "nee"
    // inside the product and "tweede" in a second line.
    const QByteArray antwoord =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><a:ImagesResponse xmlns:a=\"urn:x\" xmlns:b=\"urn:y\">"
        "<a:Body><a:ImagesResponseDetails><a:AgentParty><b:ID>fout</b:ID></a:AgentParty><a:ImageLine>"
        "<b:ID schemeName=\"IRN\">87123450000112345674130301</b:ID><b:CategoryCode>Commercial</b:CategoryCode>"
        "<b:TakenDateTime>2024-03-01T10:00:00Z</b:TakenDateTime>"
        "<b:ReferencedDocument><c:IssuerAssignedID xmlns:c=\"urn:z\">x</c:IssuerAssignedID></b:ReferencedDocument>"
        "<b:Product><b:ID>nee</b:ID><b:IndustryAssignedID>1234567</b:IndustryAssignedID><b:DescriptionText>Rosa</b:DescriptionText></b:Product>"
        "<b:ValidityPeriod><b:StartDateTime>2024-03-01T00:00:00Z</b:StartDateTime><b:EndDateTime>2025-03-01T00:00:00+01:00</b:EndDateTime></b:ValidityPeriod>"
        "<b:DigitalImageBinaryObject>/9j/4EpQRUc=</b:DigitalImageBinaryObject></a:ImageLine>"
        "<a:ImageLine><b:ID>tweede</b:ID></a:ImageLine></a:ImagesResponseDetails></a:Body></a:ImagesResponse></s:Body></s:Envelope>";
    const std::optional<ImageLijn> lijn = LeesEersteImageLine(antwoord);
    ASSERT_TRUE(lijn);
    EXPECT_EQ(lijn->id, QStringLiteral("87123450000112345674130301"));
    EXPECT_EQ(lijn->categoryCode, QStringLiteral("Commercial"));
    EXPECT_EQ(lijn->productCode, QStringLiteral("1234567"));
    EXPECT_EQ(lijn->omschrijving, QStringLiteral("Rosa"));
    EXPECT_EQ(lijn->genomenOp->toUTC(), QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
    // Midnight at +01:00 is 23:00 UTC on the day before, which is 28 February in 2025.
    EXPECT_EQ(lijn->geldigTotEnMet->toUTC(), QDateTime(QDate(2025, 2, 28), QTime(23, 0), Qt::UTC));
    EXPECT_EQ(*lijn->beeld, QByteArray("\xff\xd8\xff\xe0JPEG", 8));

    // An answer without an image line gives an empty result, unlike a line that merely lacks some
    // parts.
    EXPECT_FALSE(LeesEersteImageLine("<Envelope><Body><ImagesResponse/></Body></Envelope>"));
    // Elements without a prefix or namespace are read too. Parts missing from the line stay unset,
    // so callers must test them before dereferencing.
    const std::optional<ImageLijn> zonderPeriode = LeesEersteImageLine("<r><ImageLine><ID>1</ID></ImageLine></r>");
    ASSERT_TRUE(zonderPeriode);
    EXPECT_FALSE(zonderPeriode->geldigTotEnMet);
    EXPECT_FALSE(zonderPeriode->categoryCode);
}
