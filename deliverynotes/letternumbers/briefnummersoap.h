#pragma once
// The call of the FloraHolland letter-number service over HTTP(S) through
// libcurl. The service's address, its XML namespace and the time-out are
// installation settings in the group [Briefnummers] of the program folder's
// "Standaardinstellingen.ini" ("Adres", "Naamruimte", "Tijdslimiet" in
// seconds). The access code travels only in the request body: it is never
// logged.
#include <QString>

namespace deliverynotes {

struct BriefnummerDienst {
    QString adres;
    QString naamruimte = QStringLiteral("http://tempuri.org/");
    int tijdslimietSeconden = 60;
};

// The settings of the program folder (core::ProgrammaMap), defaults where a
// value is missing.
BriefnummerDienst LeesBriefnummerDienst();

struct SoapUitkomst {
    bool gelukt = false; // an answer came back with HTTP status 200
    QString antwoord;    // the complete reply body as received (also with an error status)
    QString fout;        // why the call failed; empty when it succeeded
};

// Posts FHOpvragenBriefnrs. Blocks until the reply is in, the connection
// fails or the time-out passes; never throws.
SoapUitkomst FHOpvragenBriefnrs(const BriefnummerDienst &dienst, int aanvoerdernr, const QString &softwarecode,
                                const QString &toegangscode);

} // namespace deliverynotes
