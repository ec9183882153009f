#pragma once
// The checks of one lot row before a note is printed, and the price rule of
// the lot grid: prices are stored as euro amounts and typed and shown in
// cents, so that a grower types 12 for twelve cents.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace deliverynotes {

// Cents as shown in the grid for a stored euro amount (null stays null).
QVariant EuroNaarCenten(const QVariant &euro);
// The euro amount to store for typed cents (empty or null: null).
QVariant CentenNaarEuro(const QVariant &centen);
// A product's price remark (OPMERKING) as cents: only a plain number with a
// decimal point counts; empty or anything else gives no price.
std::optional<double> OpmerkingAlsCenten(const QString &opmerking);

// The values of one lot as the checks see them; prices in cents.
struct PartijregelWaarden {
    int regel = 0; // 1-based
    std::optional<double> prijs;
    std::optional<double> minimumprijs;
    std::optional<double> biddingprijs;
    std::optional<double> voorverkoopprijs;
    QString fustcode;
    std::optional<int> aantalFusten;
    std::optional<int> fustinhoud;
    QString productcode;
    QString omschrijving;
    QString fotocodes;
};

struct Controlemeldingen {
    QStringList fouten;
    QStringList waarschuwingen;
    QStringList gevuld; // "Regel %d : %s=%s" per mandatory value filled in
};

// `bemiddeld`: a mediated sale (its price is required); `klok`: a clock note
// (a lot without photos is warned about). The sort codes are checked apart.
void PartijregelControleren(const PartijregelWaarden &w, bool bemiddeld, bool klok, Controlemeldingen &meldingen);

} // namespace deliverynotes
