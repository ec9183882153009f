#pragma once
// The order-response window's rules that need no window: the lock on a sent
// line, the line list's status colours, and the difference check of a line
// against its received copy.
#include "core/kleuren.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {
class Dataset;
}

namespace orders {

// A line whose response was mailed keeps its answer: RESPONSE_VERSTUURD 'J'.
bool StatusVergrendeld(const QString &responseVerstuurd);

// Two values of a field are the same: equal, or both NULL (NULL equals only NULL).
bool ZelfdeWaarde(const QVariant &huidig, const QVariant &ontvangen);

// A received feature that the line no longer has.
struct VerwijderdKenmerk {
    QString kenmerk;
    QString waarde;
    friend bool operator==(const VerwijderdKenmerk &, const VerwijderdKenmerk &) = default;
};

// The received features (KENMERK, WAARDE of the visible rows of `ontvangen`)
// whose KENMERK is not among the visible rows of `huidig`. Both datasets keep
// their position.
QList<VerwijderdKenmerk> VerwijderdeKenmerken(const platform::Dataset &huidig, const platform::Dataset &ontvangen);

// The colour of a RESP_STATUS cell in the line list: 0 white, 5 and -1 lime,
// 6 orange, 7 red, 24 green; nullopt for other values (the grid's own colour).
std::optional<core::Kleur> ResponsKleur(const QVariant &status);

// The message after "Check verschillen" for `aantal` differences.
QString VerschillenMelding(int aantal);

} // namespace orders
