#pragma once
// The choices the invoicing windows offer from the lists of the invoice
// module, each list opened when it is not yet.
#include <QStringList>
#include <QVariant>

#include <vector>

namespace orders {

class TDM_EKT;

// The VAT rates as the choices of a bound combo box: "Omschrijving  KODE
// 21,00 %\tNUMMER" (the binder shows the text and stores the number).
QStringList BTWKeuzes(TDM_EKT &ekt);
// The tariffs the same way: "Omschrijving (start, per druk, kar,
// transport)\tNUMMER", as the fields show them.
QStringList TariefKeuzes(TDM_EKT &ekt);

// A tariff to choose by its description; `nummer` is its NUMMER.
struct Tariefkeuze {
    QString omschrijving;
    QVariant nummer;
};
std::vector<Tariefkeuze> Tarieven(TDM_EKT &ekt);

} // namespace orders
