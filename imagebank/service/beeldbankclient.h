#pragma once
// The client of the image web service for one image-bank account: fetch a
// picture, upload one, or move the end of its validity. Each operation
// returns a response (webserviceresponse.h) that the caller owns. The client
// keeps the texts its window shows: the progress lines ("Info"), the request
// as sent ("Verzonden") and the answer as received ("Ontvangen"); it saves
// the last request and answer of each operation as "Request_<operation>.xml"
// and "Response_<operation>.xml" in the program folder (they hold no
// password: the login travels in the HTTP header).
#include "core/helpers/utype.h"
#include "imagebank/service/beeldbankantwoord.h"
#include "imagebank/service/beeldbankdienst.h"
#include "imagebank/service/webserviceresponse.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace core {
class TDM;
}

namespace platform {
class Dialogs;
}

namespace imagebank {

class Beeldbank;

// What the window does at the client's steps; every hook may be left empty.
struct ClientWeergave {
    std::function<void()> bijgewerkt;     // a text changed: repaint, let waiting messages through
    std::function<void()> wissen;         // both sides emptied
    std::function<void()> fotoboekTonen;  // show the photo book's current picture
    std::function<void()> beeldbankWissen; // empty the image-bank side
    std::function<void(const TWebservice_Response &)> resultaatTonen;
};

class BeeldbankClient {
public:
    // Reads the account (an unknown account is told and aborts the action);
    // for a bank without a fixed address it reads the service description
    // file, and warns `vragen` once per run when that is missing.
    BeeldbankClient(core::TDM &dm, Beeldbank &beeldbank, int account, platform::Dialogs &vragen);

    // `bewerking` says what the fetch is for (a check, the login test), for the words of a failure.
    std::unique_ptr<TWebservice_Response> Get_Image(const QString &beeldId, WsBewerking bewerking = WsBewerking::Ophalen);
    // Uploads picture `beeldNummer`; an expired validity end is moved a year
    // on first, and `vragen` is told so.
    std::unique_ptr<TWebservice_Response> Put_ImageII(int beeldNummer, platform::Dialogs &vragen);
    std::unique_ptr<TWebservice_Response> UpdateDatum(const QString &beeldId, int account, const QDateTime &geldigTotEnMet);

    QString Caption() const { return m_caption; }
    core::TBeeldbank Bank() const { return m_bank; }
    int Account() const { return m_account; }
    QString Info() const { return m_info.join(QLatin1Char('\n')); }
    QString Verzonden() const { return m_verzonden; }
    QString Ontvangen() const { return m_ontvangen; }
    void OntvangenLegen() { m_ontvangen.clear(); }
    bool Beantwoord() const { return m_beantwoord; }
    // The calls wait at most `seconden` for an answer, when that is shorter
    // than the service's own time-out.
    void TijdslimietBeperken(int seconden) { m_dienst.tijdslimietSeconden = qMin(m_dienst.tijdslimietSeconden, seconden); }

    ClientWeergave weergave;
    // The clock of the requests and the expiry rule; tests set their own.
    std::function<QDateTime()> nu = [] { return QDateTime::currentDateTime(); };

private:
    std::unique_ptr<TWebservice_Response> nieuweResponse(core::TWebserviceRequestType soort) const;
    void infoRegel(const QString &regel);
    void wissen();
    // Shows the picture with the code in the photo book; false when it is not there.
    bool fotoboekBeeldZoeken(const QString &beeldId);
    // The exchange with the steps before and after it.
    SoapAntwoord roep(const QString &operatie, const QByteArray &verzoek);
    // Reads an answer of `operatie` about picture `gevraagd` for the bank's
    // verdict (beeldbankantwoord.h) into `response`: its error codes, code -1
    // with the reason for a refusal without codes; without a verdict the
    // reason as a message naming the account and the bank.
    AntwoordUitslag antwoordBeoordelen(const SoapAntwoord &antwoord, TWebservice_Response &response, const QString &operatie,
                                       const GevraagdBeeld &gevraagd);
    void resultaatTonen(TWebservice_Response &response);
    void bewaar(const QString &naam, const QByteArray &inhoud);
    // Writes a fetched picture to the photo folder and checks it can be shown.
    void beeldOpslaan(const QByteArray &bytes, const QString &beeldId, TWebservice_Response &response);

    core::TDM &m_dm;
    Beeldbank &m_beeldbank;
    int m_account = 0;
    core::TBeeldbank m_bank = core::TBeeldbank::bbFloraHolland;
    QString m_caption;
    QString m_gln;
    QString m_login;
    QString m_wachtwoord;
    QByteArray m_wsdl;
    BeeldbankDienst m_dienst;
    QStringList m_info;
    QString m_verzonden;
    QString m_ontvangen;
    bool m_beantwoord = false;
};

// The folder under the photo folder that holds the pictures fetched from the bank.
inline const QString BeeldbankKopieMap = QStringLiteral("Beeldbank/");

// A picture code as a file name: characters that do not belong in one become "_".
QString BeeldIdAlsBestandsnaam(const QString &beeldId);

} // namespace imagebank
