#pragma once
// The check of one sort-code position of a lot against the VBN rule of its
// product: the message for the user and the colours of the code and value
// cells. Filling a missing mandatory value is the caller's (it searches the
// grower's products); this says when to try.
#include "core/helpers/utype.h"

#include <QString>

namespace deliverynotes {

enum class CelKleur { Normaal, Rood, Geel };

struct SorteerkodeUitkomst {
    QString melding; // empty: nothing to report
    CelKleur code = CelKleur::Normaal;
    CelKleur waarde = CelKleur::Normaal;
    bool waardeZoeken = false; // same code, mandatory, no value
    friend bool operator==(const SorteerkodeUitkomst &, const SorteerkodeUitkomst &) = default;
};

// `voorschrift` itOnbepaald: the product has no rule at this position.
SorteerkodeUitkomst SorteerkodeControleren(int regel, int positie, const QString &rijCode, const QString &rijWaarde,
                                           const QString &vbnCode, core::TInvoertype voorschrift);

// The message for a mandatory value that stays empty (no value found).
QString VerplichteWaardeOntbreekt(int regel, int positie, const QString &code);

} // namespace deliverynotes
