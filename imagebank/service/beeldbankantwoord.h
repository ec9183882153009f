#pragma once
// The one reading of an answer of the image web service. An answer is the
// bank's success, its refusal (with its codes, or code -1 and the reason
// when it gave none), or not an answer of the bank at all: nothing came
// back, or what came back cannot be read (an empty body, a web page, broken
// XML, an answer cut off half-way, a service out of order). Only a success
// counts as one anywhere.
#include "imagebank/service/beeldbankdienst.h"

#include <QString>

namespace imagebank {

enum class AntwoordUitslag { Gelukt, Geweigerd, Onleesbaar, GeenAntwoord };

struct AntwoordOordeel {
    AntwoordUitslag uitslag = AntwoordUitslag::GeenAntwoord;
    // Why, in Dutch: for a refusal without codes, an unreadable answer (with
    // the first bytes of its body) and no answer; empty otherwise.
    QString reden;
    bool geweigerd() const { return uitslag == AntwoordUitslag::Geweigerd; }
    // The bank gave a verdict: a success or a refusal.
    bool oordeel() const { return uitslag == AntwoordUitslag::Gelukt || geweigerd(); }
};

// The picture a call is about: the account's GLN and the photo code; the
// bank names it as the two joined (the picture identification).
struct GevraagdBeeld {
    QString gln;
    QString beeldId;
    QString identificatie() const { return gln + beeldId; }
};

// `operatie` is OperatieGetImage or OperatiePutImage (wsbericht.h): a fetch
// succeeds with a picture line, an upload or validity update with every
// ImageResult "true"; error codes make either a refusal. An answer counts
// only for the picture asked for: a picture line or acknowledgement that
// names another picture (or a line that names none), or another supplier,
// is a refusal whose reason names both.
AntwoordOordeel BeoordeelAntwoord(const SoapAntwoord &antwoord, const QString &operatie, const GevraagdBeeld &gevraagd);

} // namespace imagebank
