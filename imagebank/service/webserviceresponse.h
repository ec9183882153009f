#pragma once
// The outcome of one call of the image web service: whether the service
// answered, the codes the image bank reported with their descriptions, the
// program's own messages and what a fetch returned. From these follow the
// answer state the windows act on and the image status stored in
// BEELDEN.STATUS. The caller of the service owns the response.
#include "core/helpers/utype.h"
#include "imagebank/service/wsbericht.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace core {
class TDM;
}

namespace platform {
class Dataset;
}

namespace imagebank {

class Beeldbank;

// What a call was for: the text of code -1 (a failure the bank gave no code
// for) names it, so the grower reads which operation failed.
enum class WsBewerking { Upload, Controle, Ophalen, Geldigheid, Aanmelding };

// The code table of the image banks and of the program's own codes (-1 to -3).
bool IsFoutcode(int code);
bool IsWaarschuwingscode(int code);
// The Dutch text of a code followed by ","; the portal's name and address
// complete the texts of -1 and -2, and -1 is worded for `bewerking`.
QString FoutcodeTekst(int code, WsBewerking bewerking = WsBewerking::Upload);
QString BeeldSoortTekst(core::TBVBeeldSoort soort);

// The grower portal named in the texts of the codes -1 and -2: installation
// settings [Beeldbank] PortaalNaam and PortaalAdres of Standaardinstellingen.ini.
QString PortaalNaam();
QString PortaalAdres();
// "Service niet bereikbaar.Controleer de verbinding en/of de beeldbank op " + the portal's address.
QString ServiceNietBereikbaarTekst();

class TWebservice_Response {
public:
    core::TWebserviceRequestType RequestType = core::TWebserviceRequestType::wsrtOnbepaald;
    WsBewerking Bewerking = WsBewerking::Upload;
    bool Beantwoord = false;
    // Beantwoord means the bank gave a verdict (success or refusal). When it
    // did not, why: the service refused the account's login (HTTP 401), it
    // answered what cannot be read (an empty body, a web page, broken XML, an
    // answer cut off half-way, a service out of order), or nothing came
    // within the time-out. The reason
    // in Dutch, with the account and the bank, is in Meldingen.
    bool LoginGeweigerd = false;
    bool Onleesbaar = false;
    bool TijdVerstreken = false;
    bool Gelukt = false;
    QList<int> Codes;
    QStringList Omschrijvingen;
    int AantalFouten = 0;
    int AantalWaarschuwingen = 0;
    QString Meldingen;
    QString VerzondenBeeldID;
    QString BeeldbankID;
    QString Omschrijving;
    QString ProductCode;
    QDateTime GenomenOp;
    QDateTime GeldigVanaf;
    QDateTime GeldigTM;
    core::TBVBeeldSoort BeeldSoort = core::TBVBeeldSoort::bvbsOnbekend;
    bool BeeldOntvangen = false;
    QString BeeldBestand;
    // The moment the expiry is judged against; now unless the client or a test sets another.
    QDateTime Nu = QDateTime::currentDateTime();

    int AantalCodes() const { return int(Codes.size()); }
    void OmschrijvingToevoegen(const QString &tekst);
    // False (and a message) when the text is not a whole number.
    bool FoutcodeToevoegen(const QString &tekst);
    // Appends `tekst`, a line feed and a carriage return to Meldingen.
    void MeldingToevoegen(const QString &tekst);
    // The messages as the grower reads them: each once, one to a line.
    QString MeldingenTekst() const;
    core::TBeeldbankResponse BeeldbankResponse() const;
    QString BeeldSoortTekst() const { return imagebank::BeeldSoortTekst(BeeldSoort); }
    // The position of the first occurrence in `positie` when given.
    bool HeeftCode(int code, int *positie = nullptr) const;
    QString FoutTekst() const;
    bool IsIDOnbekend() const { return HeeftCode(2003); }
    // Takes over the first picture line of a fetch answer. Throws
    // std::runtime_error when the line has no validity end.
    void ImageLineOvernemen(const ImageLijn &lijn);
    // Writes the outcome of an upload or a fetch into the picture's BEELDEN row.
    bool BeeldenBijwerken(core::TDM &dm, Beeldbank &beeldbank, int account);
    int ImageStatus() const;
    bool IsVervallen() const;
};

// Why a call got no verdict of the bank, for the grower: its reason, after
// the unreachable-service text when the service could not be reached; each
// message once, one to a line.
QString GeenOordeelTekst(const TWebservice_Response &response);

// Makes the picture with code `beeldId` of `account` (any account for 0)
// the current row of the photo book `beelden`; false when it is not among
// the loaded rows. One code may live in several accounts.
bool ZoekBeeldID(platform::Dataset *beelden, const QString &beeldId, int account);

// Collects the error codes and descriptions out of the text of an answer.
void FoutenUitResponse(const QString &antwoord, TWebservice_Response &response);

} // namespace imagebank
