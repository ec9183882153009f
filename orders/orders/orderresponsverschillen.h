#pragma once
// "Check verschillen" of the order-response window, without the window: a
// line against its copy as received, field by field, and the received
// features the line no longer has.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {
class Dataset;
}

namespace orders {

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

// One field of the line against the received line.
struct VeldVerschil {
    QString veld;
    bool anders = false;
    QString hint; // "<label> ongewijzigd", or "Orginele waarde <label>: <received text>"
};

struct RegelVerschillen {
    QList<VeldVerschil> velden; // the fields the received line has, in the order asked
    QList<VerwijderdKenmerk> verwijderd;
    int aantal() const;
};

// The current row of `regel` against the current row of `ontvangen` (the
// received copy of the same line, empty when the order came without it) for
// each of `velden`, and the features of `kenmerken` against `ontvangenKenmerken`
// (compared only when both are open).
RegelVerschillen VergelijkRegel(const platform::Dataset &regel, const platform::Dataset &ontvangen, const QStringList &velden,
                                const platform::Dataset &kenmerken, const platform::Dataset &ontvangenKenmerken);

// The message after "Check verschillen" for `aantal` differences.
QString VerschillenMelding(int aantal);

} // namespace orders
