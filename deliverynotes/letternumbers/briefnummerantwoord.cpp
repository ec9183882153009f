// The letter-number service's request and reply (see briefnummerantwoord.h).
#include "deliverynotes/letternumbers/briefnummerantwoord.h"

#include "core/auctions/briefnummers.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace deliverynotes {

namespace {

// The namespace name of SOAP 1.1. It is an identifier that must match to the letter, not an
// address that is fetched.
const QString SoapEnvelop = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Escaped XML inside the result element is read once more; deeper nesting
// does not occur in a real reply.
constexpr int MaximaleDiepte = 2;

// Escaped data may hold several elements side by side and an XML
// declaration of its own: one root around it makes it one document.
QString alsEenDocument(QString fragment)
{
    // An XML declaration may stand only at the very start of a document, so inside the added root
    // it would be an error. A declaration without its closing "?>" leaves nothing to read, and the
    // fragment becomes empty.
    if (fragment.startsWith(QLatin1String("<?xml"))) {
        const qsizetype eind = fragment.indexOf(QLatin1String("?>"));
        fragment.remove(0, eind < 0 ? fragment.size() : eind + 2);
    }
    return QStringLiteral("<antwoord>") + fragment + QStringLiteral("</antwoord>");
}

// Walks the reply once, keeping a stack of open element names with their texts and deciding what
// an element means when it closes. Escaped XML is read by calling itself. The result and the
// "seen" flags are passed by reference, so the first Code or Message counts over all levels
// together.
void lees(const QString &xml, BriefnummerAntwoord &antwoord, QString &faultstring, bool &codeGezien,
          bool &meldingGezien, int diepte)
{
    QXmlStreamReader reader(xml);
    QStringList teksten; // the direct text of each open element
    QStringList namen;
    BriefnummerReeks reeks;
    bool inReeks = false;
    // atEnd also turns true after a parse error, so a reply that is cut off ends the loop and
    // keeps the series already closed.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            namen << reader.name().toString();
            teksten << QString();
            if (namen.last() == QLatin1String("Briefnummers")) {
                inReeks = true;
                // Starts each series empty, so an element without an Einddatum does not inherit
                // the date of the one before.
                reeks = {};
            }
            break;
        case QXmlStreamReader::Characters:
            // The reader may deliver one text in several pieces, so they are added up. Text
            // outside any element has no place on the stack and is passed over.
            if (!teksten.isEmpty())
                teksten.last() += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QString naam = namen.takeLast();
            const QString tekst = teksten.takeLast().trimmed();
            if (naam == QLatin1String("faultstring") && faultstring.isEmpty()) {
                faultstring = tekst;
            } else if (naam == QLatin1String("Code") && !codeGezien) {
                codeGezien = true;
                antwoord.foutKode = tekst;
            } else if (naam == QLatin1String("Message") && !meldingGezien) {
                meldingGezien = true;
                antwoord.foutMelding = tekst;
            } else if (inReeks && naam == QLatin1String("Reeks")) {
                // Reeks and Einddatum count only within Briefnummers; elsewhere the same names are
                // ignored.
                reeks.reeks = tekst;
            } else if (inReeks && naam == QLatin1String("Einddatum")) {
                reeks.einddatumTekst = tekst;
                reeks.einddatum = LeesEinddatum(tekst);
            } else if (naam == QLatin1String("Briefnummers")) {
                inReeks = false;
                // A series without a prefix is dropped; one without a usable date is kept with an
                // invalid `einddatum`.
                if (!reeks.reeks.isEmpty())
                    antwoord.reeksen << reeks;
            } else if (tekst.startsWith(u'<') && diepte < MaximaleDiepte) {
                // The reader has already turned "&lt;" into "<", so escaped data shows itself by
                // its first character. The reply is read at depth 0 and escaped data at 1 and 2;
                // at 2 no further call is made.
                lees(alsEenDocument(tekst), antwoord, faultstring, codeGezien, meldingGezien, diepte + 1);
            }
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

QByteArray MaakBriefnummerVerzoek(const QString &naamruimte, int aanvoerdernr, const QString &softwarecode,
                                  const QString &toegangscode)
{
    QByteArray verzoek;
    QXmlStreamWriter w(&verzoek);
    w.writeStartDocument();
    w.writeNamespace(SoapEnvelop, QStringLiteral("soap"));
    w.writeStartElement(SoapEnvelop, QStringLiteral("Envelope"));
    w.writeStartElement(SoapEnvelop, QStringLiteral("Body"));
    // Body's start tag is still open here, so the declaration lands on Body, and the operation and
    // its values are written without a prefix.
    w.writeDefaultNamespace(naamruimte);
    w.writeStartElement(naamruimte, FHBriefnrsOperatie);
    w.writeTextElement(naamruimte, QStringLiteral("Aanvoerdernr"), QString::number(aanvoerdernr));
    w.writeTextElement(naamruimte, QStringLiteral("Softwarecode"), softwarecode);
    w.writeTextElement(naamruimte, QStringLiteral("Toegangscode"), toegangscode);
    // Closes every element still open: the operation, Body and Envelope.
    w.writeEndDocument();
    return verzoek;
}

QString BriefnummerSoapActie(const QString &naamruimte, const QString &operatie)
{
    // A namespace that already ends in "/" gets no second one.
    return naamruimte.endsWith(u'/') ? naamruimte + operatie : naamruimte + u'/' + operatie;
}

BriefnummerAntwoord LeesBriefnummerAntwoord(const QString &antwoord)
{
    BriefnummerAntwoord resultaat;
    QString faultstring;
    bool codeGezien = false;
    bool meldingGezien = false;
    lees(antwoord, resultaat, faultstring, codeGezien, meldingGezien, 0);
    // A Code without a faultstring is no refusal, and the series in such a reply are still used.
    resultaat.fout = !faultstring.isEmpty() && !resultaat.foutKode.isEmpty();
    return resultaat;
}

QDate LeesEinddatum(const QString &tekst)
{
    if (tekst.size() != 8)
        return {};
    bool jaarOk = false;
    bool maandOk = false;
    bool dagOk = false;
    const QDate datum(tekst.left(4).toInt(&jaarOk), tekst.mid(4, 2).toInt(&maandOk), tekst.mid(6, 2).toInt(&dagOk));
    // "20240231" passes the three number checks, but QDate itself is then invalid, so a day that
    // does not exist also comes back as no date.
    return jaarOk && maandOk && dagOk ? datum : QDate();
}

QString ReeksTeLang(const QString &reeks)
{
    // The 2 stands for the characters BreidReeksUit adds: a prefix of 8 gives 10 and fits, one of
    // 9 gives 11 and is refused.
    const int lengte = int(reeks.size()) + 2;
    if (lengte <= BriefnummerLengte)
        return {};
    return QStringLiteral("De briefnummers van reeks %1 zijn %2 tekens lang; een barcode op de brief heeft er hoogstens %3. "
                          "Deze reeks is niet ingelezen.")
        .arg(reeks)
        .arg(lengte)
        .arg(BriefnummerLengte);
}

QStringList BreidReeksUit(const QString &reeks)
{
    QStringList nummers;
    nummers.reserve(core::Alfabet33.size() * core::AlfabetLetters23.size());
    for (const QChar eerste : core::Alfabet33) {
        for (const QChar tweede : core::AlfabetLetters23)
            nummers << reeks + eerste + tweede;
    }
    return nummers;
}

} // namespace deliverynotes
