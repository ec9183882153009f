#pragma once
// "Produktgegevens bewaren": asks the own code to save a product under.
#include <QString>

#include <optional>

class QWidget;

namespace masterdata {

// The code typed (at most 15 characters), prefilled with `huidig`; nullopt
// when the user cancels.
std::optional<QString> VraagNieuweKode(QWidget *owner, const QString &huidig);

} // namespace masterdata
