#pragma once
// The VAT rates as the choices of a bound combo box: "Omschrijving  KODE
// 21,00 %\tNUMMER" (the binder shows the text and stores the number).
#include <QStringList>

namespace platform {
class Dataset;
}

namespace orders {

QStringList BTWKeuzes(platform::Dataset &btw);

} // namespace orders
