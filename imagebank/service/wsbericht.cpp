// The image web service's requests and the reading of a fetch answer (see wsbericht.h).
#include "imagebank/service/wsbericht.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <initializer_list>
#include <utility>

namespace imagebank {

namespace {

// Elements are written with these namespace URIs, and the reader matches by local name only. A
// changed URI therefore alters what is sent but not what LeesEersteImageLine accepts.
const QString nsSoap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// The images standard message: requests, headers, bodies and their details.
const QString nsBericht = QStringLiteral("urn:fec:florecom:xml:data:draft:ImagesStandardMessage:5");
// The sector's own aggregates: parties, picture lines, products, periods.
const QString nsSector = QStringLiteral("urn:fec:florecom:xml:data:draft:ReusableAggregateBusinessInformationEntity:3");
// The UN/CEFACT aggregates: referenced documents, supplier parties.
const QString nsUn = QStringLiteral("urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:3");

using Attributen = std::initializer_list<std::pair<const char *, QString>>;

// Writes one SOAP message straight into the caller's byte array, which must outlive it. The
// constructor opens Envelope and Body and einde closes them; between the two, each open needs its
// own sluit. Closing goes by nesting and not by name, so one sluit too few or too many puts the
// elements after it at another level without an error.
class Schrijver {
public:
    explicit Schrijver(QByteArray *doel)
        : w(doel)
    {
        // Line breaks and indents would be extra text between the elements; the message goes out
        // as one unbroken run.
        w.setAutoFormatting(false);
        w.writeStartDocument();
        // Declared before the first start element, the four prefixes land on Envelope and hold for
        // the whole message. Declared later, they would belong to an inner element.
        w.writeNamespace(nsSoap, QStringLiteral("soap"));
        w.writeNamespace(nsBericht, QStringLiteral("ism"));
        w.writeNamespace(nsSector, QStringLiteral("fram"));
        w.writeNamespace(nsUn, QStringLiteral("ram"));
        w.writeStartElement(nsSoap, QStringLiteral("Envelope"));
        w.writeStartElement(nsSoap, QStringLiteral("Body"));
    }
    void einde()
    {
        // Body closes first, then Envelope. Elements of the request that are still open here would
        // take these two closings instead.
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndDocument();
    }
    void open(const QString &ns, const char *naam) { w.writeStartElement(ns, QString::fromLatin1(naam)); }
    void sluit() { w.writeEndElement(); }
    // Writes one element with text and no children. Attributes have to come before the characters,
    // because the start tag is finished once content follows. The writer escapes markup characters
    // such as & and <, so callers pass plain text. An empty inhoud still yields the element; a
    // caller that wants it left out must skip the call, as lijnBegin does with the document
    // status.
    void tekst(const QString &ns, const char *naam, const QString &inhoud, Attributen attributen = {})
    {
        w.writeStartElement(ns, QString::fromLatin1(naam));
        for (const auto &[attribuut, waarde] : attributen)
            w.writeAttribute(QString::fromLatin1(attribuut), waarde);
        w.writeCharacters(inhoud);
        w.writeEndElement();
    }

    // MessageID "1", the moment of sending, MessageSerial "1"; the login
    // travels in HTTP, not here.
    void kop(const QDateTime &nu)
    {
        // The header is a complete element of its own: it belongs directly inside the request
        // element and before the message's Body, which is where both request builders call it.
        open(nsBericht, "Header");
        tekst(nsBericht, "MessageID", QStringLiteral("1"));
        tekst(nsBericht, "MessageDateTime", WsDatumTijd(nu));
        tekst(nsBericht, "MessageSerial", QStringLiteral("1"));
        sluit();
    }
    void agent(core::TBeeldbank bank, const QString &schemeId)
    {
        open(nsBericht, "AgentParty");
        tekst(nsSector, "PrimaryID", AgentGLN(bank), {{"schemeID", schemeId}, {"schemeAgencyName", QStringLiteral("FEC")}});
        sluit();
    }
    // ID, CategoryCode and (for a validity update) DocumentStatusCode, then
    // TakenDateTime, the referenced document and the supplier.
    void lijnBegin(const QString &gln, const QString &beeldId, const QString &categorie, const QString &documentStatus,
                   const QString &genomenOp)
    {
        // The account's GLN and the picture's code are joined without a separator, so a 13-digit
        // GLN with code "AB12" gives 17 characters. The same text serves as the line's ID and as
        // the referenced document. GetImageVerzoek joins them in the same way, so a change here
        // must be made there too, or a fetch asks for another picture than was uploaded.
        const QString identificatie = gln + beeldId;
        tekst(nsSector, "ID", identificatie, {{"schemeName", QStringLiteral("IRN")}});
        tekst(nsSector, "CategoryCode", categorie);
        // An upload passes an empty status and so sends no DocumentStatusCode; a validity update
        // passes "36".
        if (!documentStatus.isEmpty())
            tekst(nsSector, "DocumentStatusCode", documentStatus);
        tekst(nsSector, "TakenDateTime", genomenOp);
        open(nsSector, "ReferencedDocument");
        tekst(nsUn, "IssuerAssignedID", identificatie);
        sluit();
        open(nsSector, "SupplierParty");
        tekst(nsUn, "PrimaryID", gln, {{"schemeID", QStringLiteral("1")}, {"schemeAgencyName", QStringLiteral("FEC")}});
        sluit();
    }

    QXmlStreamWriter w;
};

// Builds the frame that an upload and a validity update share, and calls `lijn` once while
// ImageLine is open. The callback writes only the contents of the line and must close what it
// opens itself. It runs before putImage returns, which is why the callers can capture their
// arguments by reference.
QByteArray putImage(core::TBeeldbank bank, const QDateTime &nu, const std::function<void(Schrijver &)> &lijn)
{
    QByteArray xml;
    Schrijver s(&xml);
    s.open(nsBericht, "PutImagesRequest");
    s.kop(nu);
    s.open(nsBericht, "Body");
    s.open(nsBericht, "PutImagesRequestDetails");
    s.agent(bank, QStringLiteral("1"));
    s.open(nsBericht, "ImageLine");
    lijn(s);
    // In order these close ImageLine, PutImagesRequestDetails, the message's own Body and
    // PutImagesRequest. After that einde closes the SOAP pair.
    s.sluit();
    s.sluit();
    s.sluit();
    s.sluit();
    s.einde();
    return xml;
}

// Sends up to four sorting characteristics of a clock photo, each as a pair of type and value.
// Other kinds of picture, and clock photos without a filled value, get none.
void kenmerken(Schrijver &s, const UploadBeeld &beeld)
{
    if (beeld.soort != QStringLiteral("S") || !beeld.waardenGevuld)
        return;
    for (int n = 0; n < 4; ++n) {
        // value(n) gives an empty text beyond the end of a list, so lists shorter than four are
        // allowed. A pair goes out only when both halves are filled: with types "S01", "S02" and
        // values "A", "" just the first pair is written.
        const QString type = beeld.sorteerTypen.value(n);
        const QString waarde = beeld.sorteerWaarden.value(n);
        if (type.isEmpty() || waarde.isEmpty())
            continue;
        s.open(nsSector, "ApplicableGoodsCharacteristics");
        s.tekst(nsSector, "TypeCode", type, {{"listID", QStringLiteral("8")}, {"listAgencyName", QStringLiteral("VBN")}});
        s.tekst(nsSector, "ValueCode", waarde, {{"listID", QStringLiteral("9")}, {"listAgencyName", QStringLiteral("VBN")}});
        s.sluit();
    }
}

// Reads an ISO date-time and turns it into local time: "2024-03-13T09:20:30Z" becomes 10:20:30 on
// a workstation at +01:00. Unreadable text gives an invalid QDateTime. Assigned to a field of
// ImageLijn, that still fills the optional, so a filled optional says that the element was there
// and not that its date could be read.
QDateTime leesDatumTijd(const QString &tekst)
{
    QDateTime moment = QDateTime::fromString(tekst.trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(tekst.trimmed(), Qt::ISODate);
    return moment.isValid() ? moment.toLocalTime() : QDateTime();
}

} // namespace

QString AgentGLN(core::TBeeldbank bank)
{
    return bank == core::TBeeldbank::bbPlantion ? AGENT_GLN_PLANTION : AGENT_GLN_FLORAHOLLAND;
}

QString WsDatumTijd(const QDateTime &moment)
{
    if (!moment.isValid())
        return QStringLiteral("0001-01-01T00:00:00");
    // A moment that carries a fixed offset keeps it; others are converted to the workstation's
    // zone, so that the offset taken below fits the clock time written.
    const QDateTime lokaal = moment.timeSpec() == Qt::OffsetFromUTC ? moment : moment.toLocalTime();
    QString tekst = lokaal.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int offset = lokaal.offsetFromUtc();
    if (offset == 0)
        return tekst + QLatin1Char('Z');
    // The sign is written apart, so the hours and minutes are worked out from the absolute offset.
    // An offset of 3600 seconds gives 60 minutes and "+01:00"; -12600 gives 210 minutes and
    // "-03:30".
    const int minuten = qAbs(offset) / 60;
    return tekst + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
           + QStringLiteral("%1:%2").arg(minuten / 60, 2, 10, QLatin1Char('0')).arg(minuten % 60, 2, 10, QLatin1Char('0'));
}

QString SubjectCodeVanFotoType(int fotoType)
{
    // The photo type is the index itself, which is why "Flower" stands there twice, for 0 and for
    // 1; 8 gives "Tray". fotoTypeTekst in the storage names the same numbers for the screen, so a
    // new type belongs in both lists.
    static const QStringList codes = {
        QStringLiteral("Flower"), QStringLiteral("Flower"), QStringLiteral("Bunch"), QStringLiteral("Bucket"), QStringLiteral("Box"),
        QStringLiteral("LoadCarrier"), QStringLiteral("Plant"), QStringLiteral("Branch"), QStringLiteral("Tray")};
    return fotoType >= 0 && fotoType < codes.size() ? codes.at(fotoType) : QStringLiteral("Flower");
}

QString SoapActie(const QString &basis, const QString &operatie)
{
    QString begin = basis;
    // A base with and without closing slashes gives the same action: "basis//" with "PutImage"
    // becomes "basis/commercial/Supplier/PutImage".
    while (begin.endsWith(QLatin1Char('/')))
        begin.chop(1);
    return begin + QStringLiteral("/commercial/Supplier/") + operatie;
}

QByteArray PutImageUploadVerzoek(core::TBeeldbank bank, const QString &gln, const UploadBeeld &beeld, const QDateTime &nu)
{
    return putImage(bank, nu, [&](Schrijver &s) {
        // Only "S" counts as the grower's own clock photo. A mood photo, but also the undetermined
        // "?", goes out as "Commercial".
        const bool kweker = beeld.soort == QStringLiteral("S");
        s.lijnBegin(gln, beeld.beeldId, kweker ? QStringLiteral("Supplier") : QStringLiteral("Commercial"), {}, WsDatumTijd(nu));
        s.open(nsSector, "Product");
        s.tekst(nsSector, "IndustryAssignedID", beeld.productcode,
                {{"schemeID", QStringLiteral("1")}, {"schemeAgencyName", QStringLiteral("VBN")}});
        s.tekst(nsSector, "TypeCode", QStringLiteral("57"));
        kenmerken(s, beeld);
        s.sluit();
        // The period starts at the moment of sending, the same `nu` as in the header and in
        // TakenDateTime. An end that was never set is sent as the year-1 date of WsDatumTijd.
        s.open(nsSector, "ValidityPeriod");
        s.tekst(nsSector, "StartDateTime", WsDatumTijd(nu));
        s.tekst(nsSector, "EndDateTime", WsDatumTijd(beeld.geldigTotEnMet));
        s.sluit();
        s.tekst(nsSector, "SubjectCode", SubjectCodeVanFotoType(beeld.fotoType));
        // Base64 holds only ASCII characters, so the step through Latin-1 loses nothing. The text
        // is a third longer than the file, 3 bytes becoming 4 characters, and the whole request is
        // built in memory.
        s.tekst(nsSector, "DigitalImageBinaryObject", QString::fromLatin1(beeld.bytes.toBase64()),
                {{"mimeCode", QStringLiteral("image/jpeg")}, {"encodingCode", QStringLiteral("7")}, {"fileName", beeld.bestandsnaam}});
    });
}

QByteArray PutImageDatumVerzoek(core::TBeeldbank bank, const QString &gln, const QString &beeldId,
                                const QDateTime &geldigTotEnMet, const QDateTime &nu)
{
    return putImage(bank, nu, [&](Schrijver &s) {
        // The invalid QDateTime is deliberate input: WsDatumTijd writes it as the year-1 date, so
        // the update states no moment of taking. Of the period only the end follows, and no
        // picture data.
        s.lijnBegin(gln, beeldId, QStringLiteral("Supplier"), QStringLiteral("36"), WsDatumTijd(QDateTime()));
        s.open(nsSector, "ValidityPeriod");
        s.tekst(nsSector, "EndDateTime", WsDatumTijd(geldigTotEnMet));
        s.sluit();
    });
}

// Has its own frame because the request, details and line elements have other names than those of
// putImage. The line holds nothing but the ID by which the picture was uploaded.
QByteArray GetImageVerzoek(core::TBeeldbank bank, const QString &gln, const QString &beeldId, const QDateTime &nu)
{
    QByteArray xml;
    Schrijver s(&xml);
    s.open(nsBericht, "ImagesRequest");
    s.kop(nu);
    s.open(nsBericht, "Body");
    s.open(nsBericht, "ImagesRequestDetails");
    s.agent(bank, beeldId);
    s.open(nsBericht, "ImageRequestLine");
    s.tekst(nsSector, "ID", gln + beeldId, {{"schemeName", QStringLiteral("IRN")}});
    s.sluit();
    s.sluit();
    s.sluit();
    s.sluit();
    s.einde();
    return xml;
}

// Works in two passes over one stream: the first loop stops at the start of an ImageLine, the
// second collects its values until that element ends. Later lines are not read.
std::optional<ImageLijn> LeesEersteImageLine(const QByteArray &antwoord)
{
    QXmlStreamReader r(antwoord);
    // Down to the first ImageLine, by local names (prefixes differ per service).
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("ImageLine"))
            break;
    }
    // The break above leaves the reader on the start tag, so being at the end here means that no
    // ImageLine was found.
    if (r.atEnd() || r.hasError())
        return std::nullopt;

    ImageLijn lijn;
    QStringList pad; // the elements below ImageLine that are open
    while (!r.atEnd()) {
        r.readNext();
        // Only elements that were put on `pad` have their end tag arrive here. readElementText
        // consumes the end tag of the element it reads, so those branches continue without
        // touching `pad`; adding such an element would shift the depth of what follows.
        if (r.isEndElement()) {
            if (pad.isEmpty())
                break; // the end of the ImageLine
            pad.removeLast();
            continue;
        }
        if (!r.isStartElement())
            continue;
        const QString naam = r.name().toString();
        const QString ouder = pad.isEmpty() ? QString() : pad.last();
        const int diepte = int(pad.size());
        // The depth is part of the test because names recur: an ID inside another element of the
        // line is not the ID of the picture.
        if (diepte == 0 && (naam == QLatin1String("ID") || naam == QLatin1String("CategoryCode")
                            || naam == QLatin1String("TakenDateTime") || naam == QLatin1String("DigitalImageBinaryObject"))) {
            // Of several IDs the first is kept; for the other three the last one wins. Base64
            // decoding skips characters outside its alphabet, so line breaks in the picture's text
            // do no harm.
            const QString inhoud = r.readElementText(QXmlStreamReader::IncludeChildElements);
            if (naam == QLatin1String("ID") && !lijn.id)
                lijn.id = inhoud.trimmed();
            else if (naam == QLatin1String("CategoryCode"))
                lijn.categoryCode = inhoud.trimmed();
            else if (naam == QLatin1String("TakenDateTime"))
                lijn.genomenOp = leesDatumTijd(inhoud);
            else if (naam == QLatin1String("DigitalImageBinaryObject"))
                lijn.beeld = QByteArray::fromBase64(inhoud.toLatin1());
            continue;
        }
        // Product, SupplierParty and ValidityPeriod are entered through `pad` first. In
        // Product/IndustryAssignedID the depth is then 1 and the parent "Product", so the value is
        // taken; one level deeper the same name is passed over.
        if (diepte == 1 && ouder == QLatin1String("Product")
            && (naam == QLatin1String("DescriptionText") || naam == QLatin1String("IndustryAssignedID"))) {
            const QString inhoud = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            (naam == QLatin1String("DescriptionText") ? lijn.omschrijving : lijn.productCode) = inhoud;
            continue;
        }
        if (diepte == 1 && ouder == QLatin1String("SupplierParty") && naam == QLatin1String("PrimaryID")) {
            lijn.leverancier = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            continue;
        }
        if (diepte == 1 && ouder == QLatin1String("ValidityPeriod")
            && (naam == QLatin1String("StartDateTime") || naam == QLatin1String("EndDateTime"))) {
            const QDateTime moment = leesDatumTijd(r.readElementText(QXmlStreamReader::IncludeChildElements));
            (naam == QLatin1String("StartDateTime") ? lijn.geldigVanaf : lijn.geldigTotEnMet) = moment;
            continue;
        }
        pad.append(naam);
    }
    // An answer cut off within the line gives nothing at all, even if some values had been read.
    // Damage after the end of the line goes unnoticed, because reading has stopped by then.
    if (r.hasError())
        return std::nullopt;
    return lijn;
}

} // namespace imagebank
