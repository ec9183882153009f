#pragma once
// The columns the grower, tariff, VAT and transaction lists of the invoice
// module show, in order. Each gives the fields of its dataset their titles
// (the grid's headers, and the field's name in a refused row's message) and
// returns the fields to show.
#include <QStringList>

namespace platform {
class Dataset;
}

namespace orders {

QStringList KwekerKolommen(platform::Dataset &kwekers);
QStringList TariefKolommen(platform::Dataset &tarieven);
QStringList BTWProductKolommen(platform::Dataset &btwProduct);
// The VAT rates show under their fields' own names.
QStringList BTWKolommen();
// The transaction list: its known columns first, as far as the dataset has
// them, then every other field under a title made from its name
// ("TRANSACTIEDATUM" reads "Transactiedatum", "MAIL_ID" "Mail id").
QStringList EKTLijstKolommen(platform::Dataset &ekt);

} // namespace orders
