#pragma once
// Where the image web service is and the one HTTP exchange with it, through
// libcurl: a SOAP post in UTF-8 with HTTP basic authentication and a receive
// time-out. The hosts are installation settings in the group [Beeldbank] of
// the program folder's "Standaardinstellingen.ini":
//   FloraHollandAdres, PlantionAdres  scheme and host of each bank's service
//                                     (https://...; the paths are fixed)
//   SoapActieBasis                    the publisher's base URI of the SOAP actions
//   Tijdslimiet                       the receive time-out in seconds (120)
//   ControleTijdslimiet               how long a photo ID's check waits: the new-image dialog's "Check"
//                                     and the automatic photo-ID check, in seconds (30)
//   PortaalNaam, PortaalAdres         the grower portal named in messages
// The login and password are never logged and never written to a file.
#include "core/helpers/utype.h"

#include <QByteArray>
#include <QString>

namespace imagebank {

struct BeeldbankDienst {
    QString floraHollandAdres;
    QString plantionAdres;
    QString soapActieBasis = QStringLiteral("http://www.florecom.org");
    int tijdslimietSeconden = 120;
    int controleTijdslimietSeconden = 30;
};

BeeldbankDienst LeesBeeldbankDienst();

// The endpoint of a bank: FloraHolland's service at
// "/ccxcbb/commercialsupplierwebservice.asmx", Plantion's at
// "/cgi-bin/jsmproxy.exe?imahttpin01p " (the query ends in a blank, sent as
// %20); for bbAlle the address in the service description `wsdl` (its
// soap:address location), empty when there is none.
QString Eindpunt(const BeeldbankDienst &dienst, core::TBeeldbank bank, const QByteArray &wsdl);

struct SoapAntwoord {
    bool beantwoord = false; // an HTTP answer came back (any status but 401: login refused)
    long status = 0;         // its HTTP status
    QByteArray inhoud;       // the answer's body
    QString fout;            // why the call failed, in Dutch; empty when status 200 came back
    bool tijdVerstreken = false; // no answer within the time-out
    bool afgebroken = false;     // an answer began but the connection closed before its end
    bool geweigerd() const { return status == 401; }
    // The service was reached: it answered, refused the login or began an answer.
    bool bereikt() const { return beantwoord || geweigerd() || afgebroken; }
};

// Blocks until the answer is in, the connection fails or the time-out passes;
// never throws.
SoapAntwoord PostSoap(const QString &url, const QString &soapActie, const QByteArray &verzoek, const QString &login,
                      const QString &wachtwoord, int tijdslimietSeconden);

} // namespace imagebank
