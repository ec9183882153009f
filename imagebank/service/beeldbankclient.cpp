// The image web service's client (see beeldbankclient.h).
#include "imagebank/service/beeldbankclient.h"
#include "imagebank/storage/beeldbank.h"

#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "imagebank/service/beeldbankantwoord.h"
#include "imagebank/images/beeldhulp.h"
#include "imagebank/images/geldigheid.h"
#include "imagebank/service/wsbericht.h"
#include "platform/actions/dialogs.h"
#include "platform/system/bestandschrijven.h"
#include "platform/system/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <exception>

namespace imagebank {

using core::TWebserviceRequestType;
using platform::Log;
using platform::LogChannel;

namespace {

const QString scheiding = QStringLiteral("===========================");

QString zonderMap(const QString &bestand)
{
    return bestand.mid(qMax(bestand.lastIndexOf(u'/'), bestand.lastIndexOf(u'\\')) + 1);
}

// An invalid moment, which is what Put_ImageII makes of an empty GELDIG_TOTENMET, gets a fixed
// text, so the warning about the old date never shows a blank.
QString datumTekst(const QDateTime &moment)
{
    return moment.isValid() ? QLocale().toString(moment, QLocale::ShortFormat) : QStringLiteral("30-12-1899");
}

} // namespace

QString BeeldIdAlsBestandsnaam(const QString &beeldId)
{
    // A list of what may stay rather than of what must go: slashes, colons and spaces inside the
    // code all become "_", so a code cannot name a subfolder. For example, "12/3 a" becomes
    // "12_3_a".
    static const QRegularExpression vreemd(QStringLiteral("[^A-Za-z0-9_.-]"));
    QString naam = beeldId.trimmed();
    naam.replace(vreemd, QStringLiteral("_"));
    // An empty code still has to give a name, and one that starts with a dot would be a hidden
    // file or a relative path. An empty code becomes "_" and ".." becomes "_..".
    if (naam.isEmpty() || naam.startsWith(QLatin1Char('.')))
        naam.prepend(QLatin1Char('_'));
    return naam;
}

// Gathers all that roep needs later: bank, service settings, login and GLN are read once here, so
// a change to the account afterwards reaches only a client made after it. `vragen` is used during
// construction and not kept, which is why Put_ImageII takes its own.
BeeldbankClient::BeeldbankClient(core::TDM &dm, Beeldbank &beeldbank, int account, platform::Dialogs &vragen)
    : m_dm(dm)
    , m_beeldbank(beeldbank)
    , m_account(account)
{
    m_bank = beeldbank.Get_BeeldbankVanAccount(account);
    // A bank that cannot be determined is served as FloraHolland's.
    if (m_bank == core::TBeeldbank::bbOnbepaald)
        m_bank = core::TBeeldbank::bbFloraHolland;
    m_caption = QStringLiteral("ImageCenter Webservice - ACCOUNT ") + beeldbank.Get_BeeldbankAccountOmschrijving(account);

    // Only a bank without a fixed address takes it from the service
    // description; its absence is told once, not at every call.
    if (m_bank != core::TBeeldbank::bbFloraHolland && m_bank != core::TBeeldbank::bbPlantion) {
        // Static, so shared by all clients of the run: the first one that misses the file tells it
        // and later ones stay silent. They do try to open the file again, so one put in place
        // meanwhile is picked up by the next client.
        static bool gemeld = false;
        const QString wsdlPad = core::ProgrammaMap + QStringLiteral("commercialsupplierwebservice .wsdl");
        QFile wsdl(wsdlPad);
        if (wsdl.open(QIODevice::ReadOnly)) {
            m_wsdl = wsdl.readAll();
        } else if (!gemeld) {
            gemeld = true;
            vragen.warning(QStringLiteral("Bestand niet gevonden: ") + wsdlPad + QStringLiteral("\r Communicatie met beeldbank niet mogelijk "));
        }
    }
    m_dienst = LeesBeeldbankDienst();

    m_login = beeldbank.Get_BeeldbankAccountLogin(account);
    m_wachtwoord = beeldbank.Get_BeeldbankAccountWachtwoord(account);
    m_gln = beeldbank.Get_BeeldbankAccountEAN(account);
}

void BeeldbankClient::infoRegel(const QString &regel)
{
    m_info.append(regel);
    if (weergave.bijgewerkt)
        weergave.bijgewerkt();
}

void BeeldbankClient::wissen()
{
    // Reset here as well as in roep, because an operation can end before its call, as an upload
    // with an unreadable file does. Beantwoord() would otherwise still speak of the previous
    // exchange.
    m_beantwoord = false;
    m_info.clear();
    if (weergave.wissen)
        weergave.wissen();
}

// The photo book is searched within this client's account. A miss is no error: Get_Image only
// mentions it in the progress lines and still asks the bank.
bool BeeldbankClient::fotoboekBeeldZoeken(const QString &beeldId)
{
    const bool gevonden = ZoekBeeldID(&m_beeldbank.beelden(), beeldId, m_account);
    if (gevonden && weergave.fotoboekTonen)
        weergave.fotoboekTonen();
    return gevonden;
}

// Turns the reason text of a failed write into an exception; an empty reason means the file was
// written. The callers in roep catch it, since these files are only a record of the exchange.
void BeeldbankClient::bewaar(const QString &naam, const QByteArray &inhoud)
{
    if (const QString reden = platform::SchrijfGeheel(core::ProgrammaMap + naam, inhoud); !reden.isEmpty())
        throw BeeldFout(reden.toStdString());
}

// One exchange, with the window's texts kept in step: the request is shown before the call blocks,
// the answer after it. It passes no judgement on the answer; that is left to antwoordBeoordelen,
// which relies on m_ontvangen as set here.
SoapAntwoord BeeldbankClient::roep(const QString &operatie, const QByteArray &verzoek)
{
    m_beantwoord = false;
    // Stays as the received text when no answer comes, so the window does not show the answer of
    // an earlier call beside the new request.
    m_ontvangen = QStringLiteral("[niet uitgevoerd]");
    const QString url = Eindpunt(m_dienst, m_bank, m_wsdl);
    m_verzonden = QString::fromUtf8(verzoek);
    // A request that cannot be saved is logged and sent all the same: a full disk or a locked file
    // must not stop the call.
    try {
        bewaar(QStringLiteral("Request_%1.xml").arg(operatie), verzoek);
    } catch (const std::exception &fout) {
        Log::warning(LogChannel::ImageBank, QString::fromUtf8(fout.what()));
    }
    if (weergave.bijgewerkt)
        weergave.bijgewerkt();

    const SoapAntwoord antwoord = PostSoap(url, SoapActie(m_dienst.soapActieBasis, operatie), verzoek, m_login, m_wachtwoord,
                                           m_dienst.tijdslimietSeconden);
    if (antwoord.beantwoord) {
        m_beantwoord = true;
        m_ontvangen = QString::fromUtf8(antwoord.inhoud);
        try {
            bewaar(QStringLiteral("Response_%1.xml").arg(operatie), antwoord.inhoud);
        } catch (const std::exception &fout) {
            Log::warning(LogChannel::ImageBank, QString::fromUtf8(fout.what()));
            m_ontvangen += QStringLiteral("\nError bij ophalen ResponseResponse");
        }
    }
    if (weergave.bijgewerkt)
        weergave.bijgewerkt();
    return antwoord;
}

// Splits on whether the bank gave a verdict. Without one, the reason becomes a logged message and
// no error codes are read; with one, the codes are taken from m_ontvangen. It therefore has to run
// after roep, which fills that text, and before resultaatTonen, which appends to it.
AntwoordUitslag BeeldbankClient::antwoordBeoordelen(const SoapAntwoord &antwoord, TWebservice_Response &response, const QString &operatie,
                                                    const GevraagdBeeld &gevraagd)
{
    const AntwoordOordeel oordeel = BeoordeelAntwoord(antwoord, operatie, gevraagd);
    response.Beantwoord = oordeel.oordeel();
    // Set from the exchange itself and before the early return below, so a caller can tell a
    // refused login or an elapsed time limit from other failures even when there is no verdict.
    response.LoginGeweigerd = antwoord.geweigerd();
    response.Onleesbaar = oordeel.uitslag == AntwoordUitslag::Onleesbaar;
    response.TijdVerstreken = antwoord.tijdVerstreken;
    if (!response.Beantwoord) {
        const QString melding = QStringLiteral("Beeldbank %1, account \"%2\": %3")
                                    .arg(core::BeeldbankToNaam(m_bank).waarde, m_beeldbank.Get_BeeldbankAccountOmschrijving(m_account), oordeel.reden);
        Log::warning(LogChannel::ImageBank, melding);
        response.MeldingToevoegen(melding);
        return oordeel.uitslag;
    }
    FoutenUitResponse(m_ontvangen, response);
    // A refusal always counts as one, also when the bank named no error code.
    if (oordeel.geweigerd() && response.AantalFouten == 0) {
        // Needed because success is later derived from the number of error codes. An answer with
        // ImageResult false and no code, for instance, would otherwise end with a count of 0 and
        // pass for a success.
        response.FoutcodeToevoegen(QString::number(core::ERROR_ONBEKENDEFOUT));
        response.OmschrijvingToevoegen(oordeel.reden);
    }
    return oordeel.uitslag;
}

// Closes a fetch or an upload: it settles Gelukt and writes the last progress line. Codes and
// messages have to be in the response by now, since what is added later reaches neither the texts
// nor the verdict.
void BeeldbankClient::resultaatTonen(TWebservice_Response &response)
{
    if (weergave.resultaatTonen)
        weergave.resultaatTonen(response);
    m_ontvangen += response.FoutTekst() + response.Meldingen;
    // Both conditions are needed: when no answer came, no codes were read either, so a count of 0
    // alone would report success.
    response.Gelukt = response.Beantwoord && response.AantalFouten == 0;
    // Without a verdict of the bank there are no codes: its reason, as the message box gives it.
    infoRegel(response.Gelukt      ? QStringLiteral("Geen fouten..")
              : response.Beantwoord ? QStringLiteral("ERROR: ") + response.FoutTekst()
                                    : QStringLiteral("ERROR: ") + GeenOordeelTekst(response));
}

// Failures stay inside: whatever goes wrong with the folder, the file or the picture ends as a
// message, not as an error code, because the bank did answer and the fetch itself succeeded.
// Callers that need the picture have to look at BeeldOntvangen.
void BeeldbankClient::beeldOpslaan(const QByteArray &bytes, const QString &beeldId, TWebservice_Response &response)
{
    try {
        // The bank's copies live in a folder of their own: a picture the
        // grower made under the same name in the photo folder stays as it is.
        const QString map = m_dm.mappen().Get_FotoMap() + BeeldbankKopieMap;
        if (!QDir().mkpath(map))
            throw BeeldFout("map niet te maken");
        const QString bestand = map + BeeldIdAlsBestandsnaam(beeldId) + QStringLiteral(".jpg");
        BytesNaarBestand(bytes, bestand);
        response.BeeldBestand = bestand;
        // Reads the file back from disk instead of testing the bytes, so both the writing and the
        // decoding are proved before BeeldOntvangen is set.
        if (QImage(bestand).isNull())
            throw BeeldFout("geen beeld");
        response.BeeldOntvangen = true;
    } catch (const std::exception &) {
        response.BeeldOntvangen = false;
        response.BeeldBestand.clear();
        response.MeldingToevoegen(QStringLiteral("Fout bij weergeven van beeld van beeldbank. Het beeld bestaat waarschijnlijk wel"));
    }
}

std::unique_ptr<TWebservice_Response> BeeldbankClient::nieuweResponse(core::TWebserviceRequestType soort) const
{
    auto response = std::make_unique<TWebservice_Response>();
    response->RequestType = soort;
    response->Nu = nu(); // the answer judges expiry by the client's clock
    return response;
}

// Asks the bank whether or not the photo book has the code. The picture line is used only after
// the verdict Gelukt, so data about another picture is never stored under this code. A line
// without picture bytes is still taken over into the response.
std::unique_ptr<TWebservice_Response> BeeldbankClient::Get_Image(const QString &beeldId, WsBewerking bewerking)
{
    auto response = nieuweResponse(core::TWebserviceRequestType::wsrtDownload);
    response->Bewerking = bewerking;
    wissen();
    if (!fotoboekBeeldZoeken(beeldId))
        infoRegel(QStringLiteral("Foto ID") + beeldId + QStringLiteral(" niet gevonden in Fotoboek"));
    if (weergave.beeldbankWissen)
        weergave.beeldbankWissen();
    infoRegel(scheiding);
    infoRegel(QStringLiteral("BEELD ID:") + beeldId);
    infoRegel(QStringLiteral("Bezig met beeld ophalen..."));

    const SoapAntwoord antwoord = roep(OperatieGetImage, GetImageVerzoek(m_bank, m_gln, beeldId, nu()));
    if (antwoordBeoordelen(antwoord, *response, OperatieGetImage, {m_gln, beeldId}) == AntwoordUitslag::Gelukt) {
        if (const std::optional<ImageLijn> lijn = LeesEersteImageLine(antwoord.inhoud)) {
            if (lijn->beeld)
                beeldOpslaan(*lijn->beeld, beeldId, *response);
            // A line that cannot be taken over becomes a message; the picture saved just before it
            // is kept.
            try {
                response->ImageLineOvernemen(*lijn);
            } catch (const std::exception &fout) {
                Log::warning(LogChannel::ImageBank, QString::fromUtf8(fout.what()));
                response->MeldingToevoegen(QString::fromUtf8(fout.what()));
            }
        }
    }
    // Comes after the picture and its line are handled, so that their messages appear in the
    // received text too.
    resultaatTonen(*response);
    infoRegel(scheiding);
    return response;
}

// Works on the photo book's shared dataset: it moves the cursor to `beeldNummer` and reads all
// fields from the current row. Success shows in the response's Gelukt, and only then can the row
// change.
std::unique_ptr<TWebservice_Response> BeeldbankClient::Put_ImageII(int beeldNummer, platform::Dialogs &vragen)
{
    platform::Dataset *beelden = &m_beeldbank.beelden();
    auto response = nieuweResponse(core::TWebserviceRequestType::wsrtUpload);
    wissen();
    if (!beelden->active())
        beelden->open();
    // Moves the cursor only when it is on another row.
    if (beelden->fieldByName(QStringLiteral("NUMMER")).asInteger() != beeldNummer)
        beelden->locate(QStringLiteral("NUMMER"), beeldNummer);
    if (weergave.fotoboekTonen)
        weergave.fotoboekTonen();
    infoRegel(scheiding);
    infoRegel(QStringLiteral("BEELD ID:") + beelden->trimmedText("BEELDID"));
    infoRegel(QStringLiteral("Bezig met beeld versturen....."));

    UploadBeeld beeld;
    beeld.bestandsnaam = zonderMap(beelden->text("BESTAND"));
    beeld.beeldId = beelden->trimmedText("BEELDID");
    beeld.productcode = beelden->trimmedText("PRODUCTCODE");
    beeld.soort = beelden->trimmedText("SOORT");
    beeld.fotoType = beelden->fieldByName(QStringLiteral("FOTOTYPE")).asInteger();
    // S1 to S4 and K1 to K4 are added even when empty, so both lists hold four entries and the
    // same index is one type with its value. waardenGevuld becomes true as soon as one K field is
    // not null; an empty text that is not null counts as filled.
    for (int n = 1; n <= 4; ++n) {
        beeld.sorteerTypen.append(beelden->fieldByName(QStringLiteral("S%1").arg(n)).asString().trimmed());
        const platform::Field &waarde = beelden->fieldByName(QStringLiteral("K%1").arg(n));
        beeld.sorteerWaarden.append(waarde.asString().trimmed());
        beeld.waardenGevuld = beeld.waardenGevuld || !waarde.isNull();
    }
    response->VerzondenBeeldID = beeld.beeldId;

    // An upload always carries a validity end in the future; the row takes
    // the new end only once the bank has accepted the upload.
    const QDateTime moment = nu();
    // A reference into the dataset, not a copy: it is written after the call, so the cursor has to
    // stay on this row until then.
    platform::Field &geldig = beelden->fieldByName(QStringLiteral("GELDIG_TOTENMET"));
    beeld.geldigTotEnMet = geldig.isNull() ? QDateTime() : geldig.asDateTime();
    const bool verlengen = IsVerlopen(beeld.geldigTotEnMet, moment);
    if (verlengen) {
        // Counted from now, not from the old end, which may lie years back. It is 365 days rather
        // than a calendar year: from 1 March before a leap year it ends on 29 February.
        const QDateTime nieuw = moment.addDays(365);
        vragen.warning(QStringLiteral("Geldigheidsdatum aangepast (was verstreken) Controleer de gegevens\rOude datum : ")
                       + datumTekst(beeld.geldigTotEnMet) + QStringLiteral("\r") + QStringLiteral("Nieuwe datum : ")
                       + datumTekst(nieuw));
        beeld.geldigTotEnMet = nieuw;
    }

    const QString bestand = m_beeldbank.Get_BeeldBestand(beeldNummer);
    // The file is read before anything is sent. When that fails the operation ends without a call,
    // but still through resultaatTonen, so the window shows an outcome.
    try {
        beeld.bytes = BestandNaarBytes(bestand);
    } catch (const std::exception &fout) {
        Log::error(LogChannel::ImageBank, QString::fromUtf8(fout.what()));
        response->MeldingToevoegen(QStringLiteral("Beeldbestand niet te lezen: ") + bestand);
        resultaatTonen(*response);
        infoRegel(scheiding);
        return response;
    }

    const SoapAntwoord antwoord = roep(OperatiePutImage, PutImageUploadVerzoek(m_bank, m_gln, beeld, moment));
    // Added before the verdict is read, so the general text comes ahead of the detailed reason in
    // the messages.
    if (!antwoord.bereikt())
        response->MeldingToevoegen(ServiceNietBereikbaarTekst());
    antwoordBeoordelen(antwoord, *response, OperatiePutImage, {m_gln, beeld.beeldId});
    resultaatTonen(*response);
    // Has to follow resultaatTonen, which sets Gelukt. After a refusal or no answer the row keeps
    // its old end, and a next attempt finds it expired again.
    if (response->Gelukt && verlengen)
        m_dm.SetFieldValue(geldig, beeld.geldigTotEnMet, true);
    infoRegel(scheiding);
    return response;
}

// Sends only the new validity end, no picture, and leaves the photo book untouched: storing the
// date after a success is up to the caller.
std::unique_ptr<TWebservice_Response> BeeldbankClient::UpdateDatum(const QString &beeldId, int account, const QDateTime &geldigTotEnMet)
{
    auto response = nieuweResponse(core::TWebserviceRequestType::wsrtDatumupdate);
    response->Bewerking = WsBewerking::Geldigheid;
    wissen();
    const QString gln = m_beeldbank.Get_BeeldbankAccountEAN(account);
    core::TBeeldbank bank = m_beeldbank.Get_BeeldbankVanAccount(account);
    // The same fallback as in the constructor, repeated because `account` is looked up afresh
    // here.
    if (bank == core::TBeeldbank::bbOnbepaald)
        bank = core::TBeeldbank::bbFloraHolland;
    const SoapAntwoord antwoord = roep(OperatiePutImage, PutImageDatumVerzoek(bank, gln, beeldId, geldigTotEnMet, nu()));
    // Gelukt is set here because this operation does not go through resultaatTonen; it writes no
    // closing progress line either.
    response->Gelukt =
        antwoordBeoordelen(antwoord, *response, OperatiePutImage, {gln, beeldId}) == AntwoordUitslag::Gelukt && response->AantalFouten == 0;
    return response;
}

} // namespace imagebank
