// The reading of an image-service answer (see beeldbankantwoord.h).
#include "imagebank/service/beeldbankantwoord.h"

#include "core/net/antwoordbegin.h"
#include "imagebank/service/webserviceresponse.h"
#include "imagebank/service/wsbericht.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <optional>

namespace imagebank {

namespace {

// What a readable SOAP answer holds, by local names (prefixes differ per service).
struct SoapInhoud {
    bool envelop = false; // well-formed XML whose root is a SOAP Envelope
    bool fout = false;    // a SOAP Fault
    QString foutTekst;    // its faultstring
    bool beeldregel = false;
    int resultaten = 0;
    int resultatenWaar = 0;
    QStringList bevestigd; // ImageAcknowledge/ReferencedDocument/IssuerAssignedID
};

SoapInhoud lees(const QByteArray &inhoud)
{
    SoapInhoud s;
    QXmlStreamReader r(inhoud);
    bool eerste = true;
    QStringList pad; // the open elements; one read whole is not in it
    const auto onder = [&pad](const char *ouder, const char *grootouder) {
        return pad.size() >= 2 && pad.last() == QLatin1String(ouder) && pad.at(pad.size() - 2) == QLatin1String(grootouder);
    };
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement() && !pad.isEmpty())
            pad.removeLast();
        if (!r.isStartElement())
            continue;
        if (eerste && r.name() != QLatin1String("Envelope"))
            return {};
        eerste = false;
        if (r.name() == QLatin1String("faultstring")) {
            s.foutTekst = r.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            continue;
        }
        if (r.name() == QLatin1String("ImageResult")) {
            const QString waarde = r.readElementText().trimmed();
            ++s.resultaten;
            if (waarde == QLatin1String("true") || waarde == QLatin1String("1"))
                ++s.resultatenWaar;
            continue;
        }
        if (r.name() == QLatin1String("IssuerAssignedID") && onder("ReferencedDocument", "ImageAcknowledge")) {
            s.bevestigd.append(r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
            continue;
        }
        if (r.name() == QLatin1String("Fault"))
            s.fout = true;
        else if (r.name() == QLatin1String("ImageLine"))
            s.beeldregel = true;
        pad.append(r.name().toString());
    }
    s.envelop = !eerste && !r.hasError();
    return s.envelop ? s : SoapInhoud{};
}

AntwoordOordeel oordeel(AntwoordUitslag uitslag, const QString &reden = {})
{
    return {uitslag, reden};
}

bool zelfde(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// An ID as the bank wrote it, kept short for a message.
QString genoemd(const QString &id)
{
    const QString kort = id.simplified();
    return kort.size() > 40 ? kort.left(40) + QStringLiteral("...") : kort;
}

// Why the first picture line is not about the picture asked for; empty when
// it is. Its ID is the picture identification, or the bare photo code where
// the bank does not name the account in it (13 characters at most: a longer
// ID is read as a GLN and a code when the photo book is updated).
QString anderBeeld(const QByteArray &inhoud, const GevraagdBeeld &gevraagd)
{
    const std::optional<ImageLijn> lijn = LeesEersteImageLine(inhoud);
    if (!lijn || !lijn->id || lijn->id->isEmpty())
        return QStringLiteral("het antwoord van de beeldbank noemt geen beeld-ID (gevraagd: beeld %1)").arg(gevraagd.identificatie());
    const bool kaleCode = lijn->id->trimmed().size() <= 13 && zelfde(*lijn->id, gevraagd.beeldId);
    if (!zelfde(*lijn->id, gevraagd.identificatie()) && !kaleCode)
        return QStringLiteral("de beeldbank antwoordde over beeld %1 in plaats van beeld %2").arg(genoemd(*lijn->id), gevraagd.identificatie());
    if (lijn->leverancier && !lijn->leverancier->isEmpty() && !zelfde(*lijn->leverancier, gevraagd.gln))
        return QStringLiteral("de beeldbank antwoordde over beeld %1 van aanvoerder %2 in plaats van aanvoerder %3")
            .arg(genoemd(*lijn->id), genoemd(*lijn->leverancier), gevraagd.gln);
    return {};
}

} // namespace

AntwoordOordeel BeoordeelAntwoord(const SoapAntwoord &antwoord, const QString &operatie, const GevraagdBeeld &gevraagd)
{
    // An answer cut off half-way came from the bank, but cannot be read.
    if (antwoord.afgebroken)
        return oordeel(AntwoordUitslag::Onleesbaar, antwoord.fout);
    if (!antwoord.beantwoord)
        return oordeel(AntwoordUitslag::GeenAntwoord, antwoord.fout);
    const SoapInhoud inhoud = lees(antwoord.inhoud);
    if (!inhoud.envelop) {
        const QString wat = antwoord.status == 503 ? QStringLiteral("de beeldbank is tijdelijk buiten dienst (HTTP-status 503)")
                                                   : QStringLiteral("onleesbaar antwoord van de beeldbank (HTTP-status %1)").arg(antwoord.status);
        return oordeel(AntwoordUitslag::Onleesbaar, wat + QStringLiteral(", begin van het antwoord: ") + core::AntwoordBegin(antwoord.inhoud));
    }
    TWebservice_Response codes;
    FoutenUitResponse(QString::fromUtf8(antwoord.inhoud), codes);
    if (codes.AantalFouten > 0)
        return oordeel(AntwoordUitslag::Geweigerd);
    if (inhoud.fout)
        return oordeel(AntwoordUitslag::Geweigerd,
                       QStringLiteral("de beeldbank meldt een fout zonder foutcode (HTTP-status %1): %2").arg(antwoord.status).arg(inhoud.foutTekst));
    if (antwoord.status != 200)
        return oordeel(AntwoordUitslag::Onleesbaar, QStringLiteral("onverwacht antwoord van de beeldbank (HTTP-status %1), begin van het antwoord: %2")
                                                        .arg(antwoord.status)
                                                        .arg(core::AntwoordBegin(antwoord.inhoud)));
    if (operatie == OperatieGetImage) {
        if (inhoud.beeldregel) {
            const QString ander = anderBeeld(antwoord.inhoud, gevraagd);
            return ander.isEmpty() ? oordeel(AntwoordUitslag::Gelukt) : oordeel(AntwoordUitslag::Geweigerd, ander);
        }
        if (codes.AantalCodes() > 0)
            return oordeel(AntwoordUitslag::Geweigerd, QStringLiteral("de beeldbank gaf geen beeld"));
        return oordeel(AntwoordUitslag::Onleesbaar, QStringLiteral("antwoord van de beeldbank zonder beeldregel en zonder foutcode"));
    }
    for (const QString &id : inhoud.bevestigd) {
        if (!zelfde(id, gevraagd.identificatie()))
            return oordeel(AntwoordUitslag::Geweigerd, QStringLiteral("de beeldbank bevestigde beeld %1 in plaats van beeld %2")
                                                           .arg(genoemd(id), gevraagd.identificatie()));
    }
    if (inhoud.resultaten > 0 && inhoud.resultaten == inhoud.resultatenWaar)
        return oordeel(AntwoordUitslag::Gelukt);
    if (inhoud.resultaten > 0 || codes.AantalCodes() > 0)
        return oordeel(AntwoordUitslag::Geweigerd, QStringLiteral("De beeldbank heeft het verzoek niet bevestigd (ImageResult niet true)"));
    return oordeel(AntwoordUitslag::Onleesbaar, QStringLiteral("antwoord van de beeldbank zonder ImageResult en zonder foutcode"));
}

} // namespace imagebank
