#pragma once
// The two order windows the delivery-note editor opens, "Selecteer een
// bestelling" and the order response, live on the orders side, which this
// library does not link. The orders side sets these at start; empty until then.
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace deliverynotes {

struct GekozenBestelling {
    int order = 0;
    int item = 0;
    QString koperEan; // the order line's buyer (KOPER_EAN), may be empty
};

// Shows the order lines a note may take (of the note's buyer `koperEan`,
// `koperNaam`; empty: of every buyer); the chosen line, nullopt when none was chosen.
using KiesBestellingHaak = std::function<std::optional<GekozenBestelling>(QWidget *eigenaar, const QString &koperEan,
                                                                           const QString &koperNaam)>;
// Shows the order response of line `item` of order `order`, modally.
using ToonOrderresponsHaak = std::function<void(QWidget *eigenaar, int order, int item)>;

extern KiesBestellingHaak KiesBestelling;
extern ToonOrderresponsHaak ToonOrderrespons;

} // namespace deliverynotes
