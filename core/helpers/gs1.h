#pragma once
// The GS1 check digit that ends every 13-digit GTIN and GLN (EAN-13).
#include <QChar>
#include <QString>

namespace core {

// The check digit of the first 12 characters of `code`, weighted 1, 3, 1, 3, ...
// from the left. Throws std::invalid_argument when they are fewer than 12 or
// not all digits.
QChar EAN_Controlecijfer(const QString &code);

} // namespace core
