// The response of the image web service (see webserviceresponse.h).
#include "imagebank/service/webserviceresponse.h"
#include "imagebank/storage/beeldbank.h"

#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "imagebank/images/geldigheid.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

#include <QSettings>

#include <stdexcept>

namespace imagebank {

using core::TBeeldbankResponse;
using core::TBVBeeldSoort;
using core::TWebserviceRequestType;

namespace {

// A missing key gives an empty text. PortaalNaam puts a general wording in its place, PortaalAdres
// passes the empty text on.
QString instelling(const char *naam)
{
    const QSettings ini(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    return ini.value(QStringLiteral("Beeldbank/") + QString::fromLatin1(naam)).toString().trimmed();
}

QString onbekendeFout(WsBewerking bewerking)
{
    const QString portaal = PortaalNaam();
    switch (bewerking) {
    // Upload leaves the switch for the text at the end, which also serves a value outside the
    // enumeration. Without a default label the compiler can warn when a new operation has no text.
    case WsBewerking::Upload: break;
    case WsBewerking::Controle:
        return QStringLiteral("Er is een fout opgetreden bij de controle van het beeld. Probeer het nogmaals en/of controleer het beeld op ")
               + portaal + QLatin1Char('.');
    case WsBewerking::Ophalen:
        return QStringLiteral("Er is een fout opgetreden bij het ophalen van het beeld. Probeer het nogmaals en/of bekijk het beeld op ") + portaal
               + QLatin1Char('.');
    case WsBewerking::Geldigheid:
        return QStringLiteral("Er is een fout opgetreden bij het aanpassen van de geldigheidsdatum. Probeer het nogmaals en/of controleer de "
                              "datum op ")
               + portaal + QLatin1Char('.');
    case WsBewerking::Aanmelding:
        return QStringLiteral("Er is een fout opgetreden bij de controle van het account. Probeer het nogmaals en/of controleer het account op ")
               + portaal + QLatin1Char('.');
    }
    return QStringLiteral("Er is een fout opgetreden bij het uploaden van het beeld. Probeer het nogmaals en/of controleer op ") + portaal
           + QStringLiteral(" of het beeld is doorgekomen.");
}

QString codeTekst(int code, WsBewerking bewerking)
{
    switch (code) {
    case 2000: return QStringLiteral("Ongeldige agent FloraHolland beeldbank");
    case 2001: return QStringLiteral("FotoID reeds gebruikt");
    case 2002: return QStringLiteral("FotoID moet minimaal 14 karakters bevatten");
    case 2003: return QStringLiteral("FotoID niet gevonden ");
    case 2004: return QStringLiteral("Ongeldig fotosoort");
    case 2005: return QStringLiteral("Ongeldige datum/tijd aanmaken foto");
    case 2006: return QStringLiteral("Ongeldige of onbekende aanvoerder");
    case 2007: return QStringLiteral("Ongeldige aanvoerder, moet zelfde zijn als bij initiële upload foto");
    case 2008: return QStringLiteral("Ongeldige VBN product code");
    case 2009: return QStringLiteral("Ongeldige handelsitem code type");
    case 2010: return QStringLiteral("Ongeldig productkenmerk");
    case 2011: return QStringLiteral("Ongeldige waarde productkenmerk");
    case 2012: return QStringLiteral("Ongeldige Datum geldig vanaf, datum mag niet in verleden liggen");
    case 2013: return QStringLiteral("Ongeldige datum/tijd geldig t/m, datum mag niet in verleden liggen");
    case 2014: return QStringLiteral("Update niet mogelijk, datum/ tijd geldig t/m reeds verstreken");
    case 2015: return QStringLiteral("Ongeldig Fototype");
    case 2016: return QStringLiteral("Ongeldig fotoformaat");
    case 2017: return QStringLiteral("Ongeldige mime code");
    case 2018: return QStringLiteral("Ongeldige encoding code");
    case 2019: return QStringLiteral("Foto is geschaald");
    case 2020: return QStringLiteral("Foto is te groot, maximaal 3MB");
    case 2021: return QStringLiteral("Ongelidige statuscode");
    case 2022: return QStringLiteral("Ongeldige indicator type");
    case 2023: return QStringLiteral("Autorisatie afkeur voor opvraag");
    // The texts of -1 and -2 are put together from the portal settings, so building them reads the
    // ini file; the other texts are fixed.
    case -1: return onbekendeFout(bewerking);
    case -2: return ServiceNietBereikbaarTekst();
    case -3: return QStringLiteral("BEELD IS VERVALLEN (Datum geldig t/m is verstreken)");
    // A code outside the table still gets a readable text: 2050 becomes "Onbekende
    // ErrorCode:2050".
    default: return QStringLiteral("Onbekende ErrorCode:") + QString::number(code);
    }
}

// Refreshes the photo book after an SQL update; when that fails, it is
// reopened with its last choice for the account.
bool beeldenVerversen(core::TDM &dm, Beeldbank &beeldbank, int account)
{
    // Only the refresh is guarded: an exception from BeeldenOpenen in the handler goes on to the
    // caller. False means that the refresh failed, even when the reopening worked.
    try {
        dm.DatasetVerversen(&beeldbank.beelden());
        return true;
    } catch (const std::exception &fout) {
        platform::Log::warning(platform::LogChannel::ImageBank, QStringLiteral("Fotoboek niet ververst: ") + QString::fromUtf8(fout.what()));
        beeldbank.BeeldenOpenen(beeldbank.BeeldenHergebruikFilter, account);
        return false;
    }
}

} // namespace

bool ZoekBeeldID(platform::Dataset *beelden, const QString &beeldId, int account)
{
    // Comes first because the field reads below need an open dataset with a current row.
    if (!beelden->active() || beelden->isEmpty())
        return false;
    const QString code = beeldId.trimmed();
    // When the wanted picture is already current no search is made and the cursor stays put. The
    // stored code is trimmed for this comparison, like the code that is looked for.
    if (beelden->fieldByName(QStringLiteral("BEELDID")).asString().trimmed() == code
        && (account <= 0 || beelden->fieldByName(QStringLiteral("ACCOUNT")).asInteger() == account))
        return true;
    if (account <= 0)
        return beelden->locate(QStringLiteral("BEELDID"), code);
    return beelden->locate(QStringLiteral("BEELDID;ACCOUNT"), QVariantList{code, account});
}

// Together with IsWaarschuwingscode this divides 2000 to 2023: each code is in exactly one of the
// two, 2003 here and 2004 there. FoutcodeToevoegen counts by them, so a new code must be added to
// one of them as well as to codeTekst. Code -3 is in neither and raises no counter.
bool IsFoutcode(int code)
{
    return (code >= 2000 && code <= 2003) || (code >= 2006 && code <= 2009) || (code >= 2014 && code <= 2018)
           || (code >= 2020 && code <= 2023) || code == -1 || code == -2;
}

bool IsWaarschuwingscode(int code)
{
    return code == 2004 || code == 2005 || (code >= 2010 && code <= 2013) || code == 2019;
}

QString FoutcodeTekst(int code, WsBewerking bewerking)
{
    return codeTekst(code, bewerking) + QLatin1Char(',');
}

QString BeeldSoortTekst(TBVBeeldSoort soort)
{
    switch (soort) {
    case TBVBeeldSoort::bvbsSfeerfoto: return QStringLiteral("Commerciëel (Sfeerfoto)");
    case TBVBeeldSoort::bvbsKweker: return QStringLiteral("Aanvoerder (Klok)");
    case TBVBeeldSoort::bvbsOnbekend: return QStringLiteral("Onbekend");
    }
    return QStringLiteral("Onbepaald");
}

QString PortaalNaam()
{
    const QString naam = instelling("PortaalNaam");
    return naam.isEmpty() ? QStringLiteral("het kwekersportaal") : naam;
}

QString PortaalAdres()
{
    return instelling("PortaalAdres");
}

QString ServiceNietBereikbaarTekst()
{
    return QStringLiteral("Service niet bereikbaar.Controleer de verbinding en/of de beeldbank op ") + PortaalAdres();
}

QString GeenOordeelTekst(const TWebservice_Response &response)
{
    const QString reden = response.MeldingenTekst();
    // In these two cases the service was reached, so the text about an unreachable service would
    // mislead the grower; the reason stands alone.
    if (response.LoginGeweigerd || response.Onleesbaar)
        return reden;
    const QString onbereikbaar = ServiceNietBereikbaarTekst();
    // A reason that already opens with the unreachable text is returned as it is, so the text is
    // not put before it a second time. Without a reason the general text is all there is to tell.
    if (reden.isEmpty() || reden.startsWith(onbereikbaar))
        return reden.isEmpty() ? onbereikbaar : reden;
    return onbereikbaar + QLatin1Char('\n') + reden;
}

// Keeps Omschrijvingen in step with Codes by index and gives the text to the code added last. With
// codes 2003 and 2013 and a description for the second only, the list becomes an empty text and
// that description. A second call for the same code replaces the text; without codes nothing is
// stored.
void TWebservice_Response::OmschrijvingToevoegen(const QString &tekst)
{
    while (Omschrijvingen.size() < Codes.size())
        Omschrijvingen.append(QString());
    if (!Omschrijvingen.isEmpty())
        Omschrijvingen.last() = tekst;
}

bool TWebservice_Response::FoutcodeToevoegen(const QString &tekst)
{
    bool ok = false;
    const int code = tekst.trimmed().toInt(&ok, 10);
    // Text that is no number gets into Meldingen, not into Codes, so it changes no counter. The
    // false result tells FoutenUitResponse to drop the description that goes with it.
    if (!ok) {
        MeldingToevoegen(QStringLiteral("Ongeldige Foutcode (FlorEcom):") + tekst);
        return false;
    }
    // Repeated codes are stored and counted again; the counters give occurrences, not different
    // codes.
    Codes.append(code);
    if (IsFoutcode(code))
        ++AantalFouten;
    if (IsWaarschuwingscode(code))
        ++AantalWaarschuwingen;
    return true;
}

void TWebservice_Response::MeldingToevoegen(const QString &tekst)
{
    // MeldingenTekst splits on this same pair, line feed first, so the two must change together.
    Meldingen += tekst + QStringLiteral("\n\r");
}

QString TWebservice_Response::MeldingenTekst() const
{
    QStringList regels;
    // Messages are compared after trimming and keep the order in which they first came. A message
    // that itself contains the separator is split into separate lines.
    for (const QString &melding : Meldingen.split(QStringLiteral("\n\r"), Qt::SkipEmptyParts)) {
        if (!melding.trimmed().isEmpty() && !regels.contains(melding.trimmed()))
            regels.append(melding.trimmed());
    }
    return regels.join(QLatin1Char('\n'));
}

// The order of the tests sets the priority: an unknown ID goes before expiry, expiry before other
// errors, errors before warnings. With codes 2003 and 2001 the result is bbrErr_IDOnbekend.
// Beantwoord is looked at last, so counted codes decide even when it is false.
TBeeldbankResponse TWebservice_Response::BeeldbankResponse() const
{
    if (AantalFouten >= 1 && HeeftCode(2003))
        return TBeeldbankResponse::bbrErr_IDOnbekend;
    if (AantalFouten >= 1 && IsVervallen())
        return TBeeldbankResponse::bbrErr_Vevallen;
    if (AantalFouten >= 1)
        return TBeeldbankResponse::bbrErr_Overig;
    if (AantalWaarschuwingen >= 1)
        return TBeeldbankResponse::bbrWaarschuwing;
    if (Beantwoord)
        return TBeeldbankResponse::bbrOK;
    return TBeeldbankResponse::bbrOnbepaald;
}

bool TWebservice_Response::HeeftCode(int code, int *positie) const
{
    // indexOf gives -1 for an absent code, and `positie` then receives that -1; test the result
    // before using it as an index.
    const qsizetype plek = Codes.indexOf(code);
    if (positie)
        *positie = int(plek);
    return plek >= 0;
}

QString TWebservice_Response::FoutTekst() const
{
    QString tekst;
    // Omschrijvingen can be shorter than Codes, as it is filled up only when a description comes
    // in; value(i) then gives an empty text where at(i) would be out of range. FoutcodeTekst ends
    // in a comma, so a line reads "FotoID reeds gebruikt,:" and then the description.
    for (qsizetype i = 0; i < Codes.size(); ++i)
        tekst += FoutcodeTekst(Codes.at(i), Bewerking) + QLatin1Char(':') + Omschrijvingen.value(i) + QLatin1Char('\r');
    return tekst;
}

// A field missing from the line keeps the value the response already had. Beantwoord and, where
// needed, Nu must be set before the call, because the expiry test at the end depends on both.
void TWebservice_Response::ImageLineOvernemen(const ImageLijn &lijn)
{
    if (lijn.omschrijving)
        Omschrijving = *lijn.omschrijving;
    if (lijn.productCode)
        ProductCode = *lijn.productCode;
    if (lijn.id)
        BeeldbankID = *lijn.id;
    if (lijn.genomenOp)
        GenomenOp = *lijn.genomenOp;
    if (lijn.geldigVanaf)
        GeldigVanaf = *lijn.geldigVanaf;
    // A missing or unknown category only adds a message: BeeldSoort keeps its value and no counter
    // changes, so the answer state stays the same.
    if (!lijn.categoryCode)
        MeldingToevoegen(QStringLiteral("Fotosoort niet gevuld (error) "));
    else if (*lijn.categoryCode == QLatin1String("Supplier"))
        BeeldSoort = TBVBeeldSoort::bvbsKweker;
    else if (*lijn.categoryCode == QLatin1String("Commercial"))
        BeeldSoort = TBVBeeldSoort::bvbsSfeerfoto;
    else
        MeldingToevoegen(QStringLiteral("Onbekende Fotosoort"));
    // The fields above have been taken over by the time this throws, so a caller that catches it
    // holds a partly filled response, with GeldigTM unchanged.
    if (!lijn.geldigTotEnMet)
        throw std::runtime_error("ValidityPeriod/EndDateTime ontbreekt in het antwoord");
    // Has to be set before IsVervallen, which reads it.
    GeldigTM = *lijn.geldigTotEnMet;
    if (IsVervallen()) {
        // The bank did not send this code; it is added here so that expiry shows up among the
        // codes. The code must come before its description, since OmschrijvingToevoegen writes to
        // the last code.
        FoutcodeToevoegen(QStringLiteral("2013"));
        OmschrijvingToevoegen(QStringLiteral("VERVALLEN"));
    }
}

// Both writing branches work in the same way: a picture among the loaded rows is changed through
// the dataset, another one by SQL on BEELDID and ACCOUNT, after which the photo book is refreshed.
// An unanswered call changes nothing.
bool TWebservice_Response::BeeldenBijwerken(core::TDM &dm, Beeldbank &beeldbank, int account)
{
    if (!Beantwoord)
        return false;
    switch (RequestType) {
    case TWebserviceRequestType::wsrtUpload: {
        const TBeeldbankResponse staat = BeeldbankResponse();
        // A warning still means that the picture got through, so only errors and an undetermined
        // state keep UPLOADED from being set.
        if (staat != TBeeldbankResponse::bbrOK && staat != TBeeldbankResponse::bbrWaarschuwing)
            return false;
        if (ZoekBeeldID(&beeldbank.beelden(), VerzondenBeeldID, account)) {
            dm.SetFieldValue(beeldbank.beelden().fieldByName(QStringLiteral("UPLOADED")), QDateTime::currentDateTime(), true);
            return true;
        }
        platform::voerUit(dm.sqlConn(), QStringLiteral("update BEELDEN set UPLOADED = ? where BEELDID = ? and ACCOUNT = ?"),
                          {QDateTime::currentDateTime(), VerzondenBeeldID, account});
        // The update has already been executed here, so false says that the photo book could not
        // be refreshed, not that nothing was written.
        return beeldenVerversen(dm, beeldbank, account);
    }
    case TWebserviceRequestType::wsrtDownload: {
        // An answer without a validity period leaves the stored dates alone.
        if (!GeldigTM.isValid())
            return false;
        // BEELDID is compared without the first 13 characters of the bank's ID: one of 20
        // characters leaves the last 7. An ID of 13 characters or fewer is used whole, as cutting
        // it would leave nothing.
        const QString code = BeeldbankID.size() > 13 ? BeeldbankID.mid(13) : BeeldbankID;
        if (ZoekBeeldID(&beeldbank.beelden(), code, account)) {
            platform::Dataset *beelden = &beeldbank.beelden();
            // The dataset must be in edit mode before the fields are set, and the changes are
            // written only by the post below.
            beelden->edit();
            beelden->fieldByName(QStringLiteral("GELDIG_TOTENMET")).setValue(GeldigTM);
            if (GeldigVanaf.isValid())
                beelden->fieldByName(QStringLiteral("GELDIG_VANAF")).setValue(GeldigVanaf);
            // An upload moment already recorded is kept. A picture without one was evidently
            // received by the bank, so it gets the start of its validity or, lacking that, the
            // present moment.
            if (beelden->fieldByName(QStringLiteral("UPLOADED")).isNull())
                beelden->fieldByName(QStringLiteral("UPLOADED")).setValue(GeldigVanaf.isValid() ? GeldigVanaf : QDateTime::currentDateTime());
            beelden->post();
            return true;
        }
        platform::voerUit(dm.sqlConn(), QStringLiteral("update BEELDEN set GELDIG_TOTENMET = ? where BEELDID = ? and ACCOUNT = ?"), {GeldigTM, code, account});
        // A separate statement, so that a start date the bank did not give leaves the stored one
        // alone.
        if (GeldigVanaf.isValid())
            platform::voerUit(dm.sqlConn(), QStringLiteral("update BEELDEN set GELDIG_VANAF = ? where BEELDID = ? and ACCOUNT = ?"), {GeldigVanaf, code, account});
        // The condition "UPLOADED is null" protects an earlier upload date, as the isNull test
        // does for a loaded row.
        platform::voerUit(dm.sqlConn(), QStringLiteral("update BEELDEN set UPLOADED = 'TODAY' where BEELDID = ? and ACCOUNT = ? and UPLOADED is null"),
                          {code, account});
        // Unlike in the upload branch the result is ignored: the dates are written, and that is
        // what true reports here.
        beeldenVerversen(dm, beeldbank, account);
        return true;
    }
    // Nothing is written to the photo book for a date change; true only says that the bank
    // answered.
    case TWebserviceRequestType::wsrtDatumupdate:
        return true;
    case TWebserviceRequestType::wsrtOnbepaald:
        break;
    }
    return false;
}

int TWebservice_Response::ImageStatus() const
{
    if (!Beantwoord)
        return core::BV_IMAGESTATUS_ONBEPAALD;
    // A successful call whose picture has not expired is OK whatever codes came along. With Gelukt
    // and only warning 2019 the status is BV_IMAGESTATUS_OK; without Gelukt the same code gives
    // BV_IMAGESTATUS_WAARSCHUWING.
    if (Gelukt && !IsVervallen())
        return core::BV_IMAGESTATUS_OK;
    switch (BeeldbankResponse()) {
    case TBeeldbankResponse::bbrOK: return core::BV_IMAGESTATUS_OK;
    case TBeeldbankResponse::bbrWaarschuwing: return core::BV_IMAGESTATUS_WAARSCHUWING;
    case TBeeldbankResponse::bbrErr_Vevallen: return core::BV_IMAGESTATUS_ERR_VERVALLEN;
    case TBeeldbankResponse::bbrErr_IDOnbekend: return core::BV_IMAGESTATUS_ERR_IDONBEKEND;
    case TBeeldbankResponse::bbrErr_Overig: return core::BV_IMAGESTATUS_ERROR_OVERIGE;
    case TBeeldbankResponse::bbrOnbepaald: break;
    }
    return core::BV_IMAGESTATUS_ONBEPAALD;
}

// Expiry is judged against Nu, which is set when the response is made, so the methods that ask for
// it agree with each other even if the date passes meanwhile. An unanswered call or an invalid
// date is never expired.
bool TWebservice_Response::IsVervallen() const
{
    // A date the bank did not give (day zero) is no expiry.
    return Beantwoord && GeldigTM.isValid() && GeldigTM > QDateTime(QDate(1899, 12, 30), QTime(0, 0)) && IsVerlopen(GeldigTM, Nu);
}

void FoutenUitResponse(const QString &antwoord, TWebservice_Response &response)
{
    // Lower case lets the tags match however the bank writes them; the descriptions therefore
    // reach the response in lower case too.
    QString rest = antwoord.toLower();
    // This is a text search, not XML parsing, so it also works on an answer that is not well
    // formed. The tag must stand there exactly, without prefix or attributes, or no codes are
    // collected.
    if (!rest.contains(QLatin1String("<error>")))
        return;
    // The closing ">" is left out on purpose in both names, so that tags with attributes are found
    // as well; `tot` then skips the rest of the tag.
    const QLatin1String foutcode("<errorcode");
    const QLatin1String omschrijving("<descriptiontext");
    // Drops the text up to and including the first `teken` (all of it when absent).
    auto tot = [&rest](QChar teken) {
        const qsizetype p = rest.indexOf(teken);
        rest = p < 0 ? QString() : rest.mid(p + 1);
    };
    qsizetype p;
    while ((p = rest.indexOf(foutcode)) >= 0) {
        // Moving at least one character past the match is what makes the loop end, also on the
        // paths that continue early.
        rest = rest.mid(p + 1);
        tot(u'>');
        const qsizetype einde = rest.indexOf(u'<');
        // The answer stops inside the code: a half-read number is not taken as a code, and as no
        // "<" is left the loop ends.
        if (einde < 0)
            continue;
        const bool geaccepteerd = response.FoutcodeToevoegen(rest.left(einde));
        rest = rest.mid(einde + 1);
        const qsizetype o = rest.indexOf(omschrijving);
        const qsizetype volgende = rest.indexOf(foutcode);
        // A description belongs to this code only if it comes before the next code. In the order
        // 2003, 2001, description, the text goes to 2001, and 2003 gets an empty one from
        // OmschrijvingToevoegen.
        if (o < 0 || (volgende >= 0 && volgende < o))
            continue;
        rest = rest.mid(o + 1);
        tot(u'>');
        const qsizetype eindeOmschrijving = rest.indexOf(u'<');
        const QString tekst = eindeOmschrijving < 0 ? QString() : rest.left(eindeOmschrijving);
        if (eindeOmschrijving >= 0)
            rest = rest.mid(eindeOmschrijving + 1);
        // After a rejected code the last entry in Codes is an earlier one, whose description would
        // be overwritten without this test.
        if (geaccepteerd)
            response.OmschrijvingToevoegen(tekst);
    }
}

} // namespace imagebank
