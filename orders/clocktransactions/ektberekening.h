#pragma once
// The invoicing rules of clock transactions as plain functions: line amounts
// and VAT in exact cents (no sums of binary fractions), the VAT relevance of
// a grower, the VAT rate of a product, and which lines carry a start tariff.
#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace orders {

// Amounts are whole cents. Prices per piece and percentages come from the
// database as decimals; they are read exactly to six and two decimals.
using Centen = qint64;

// AANTALFUSTEN × pieces × PRIJS, pieces being FUSTINHOUD or 1 when that is
// 0; a MARGE above 0 adds that percentage. Rounded to the cent, half away
// from zero.
Centen RegelTotaal(int aantalFusten, int fustinhoud, double prijs, int marge);

// `percentage` % of an amount, rounded to the cent, half away from zero.
Centen Percentage(Centen bedrag, double percentage);

// Cents as euros, for the money columns.
double Euro(Centen bedrag);

// The totals of an invoice header from its counts, tariffs, VAT percentages
// and the stored VAT of containers and turnover.
struct FactuurKop {
    int aantalStarten = 0;
    double tariefStart = 0;
    int aantalInzetten = 0;
    double tariefInzet = 0;
    int aantalLegborden = 0;
    double tariefLegborden = 0;
    double totaalKarRetour = 0;
    double btwPercStart = 0;
    double btwPercInzet = 0;
    double btwPercLegborden = 0;
    double btwPercKarren = 0;
    double btwTotaalFustkosten = 0;
    double btwBedragOmzet = 0;
    double subtotaal = 0;
};
struct FactuurTotalen {
    Centen starts = 0;
    Centen inzetten = 0;
    Centen legborden = 0;
    Centen btwStarts = 0;
    Centen btwInzetten = 0;
    Centen btwLegborden = 0;
    Centen btwKarren = 0;
    Centen btwTotaal = 0;
    Centen totaal = 0; // the amount due: subtotal plus all VAT
};
FactuurTotalen Kopberekening(const FactuurKop &kop);

// A stored amount in euros read as cents.
Centen NaarCenten(double euro);

// A grower pays VAT unless its BTW_RELEVANT is 'N'; an empty value, and a
// grower missing from the list (nullopt), count as VAT-relevant. This one
// rule decides every kind of amount on a grower's invoice: product lines,
// other lines, starts, sales, shelves, trolleys and containers.
bool KwekerBTWRelevant(const std::optional<QString> &btwRelevant);

// The price of one container on an invoice: the purchase price when there
// is one, else the rent. Rows, line totals and the invoice total all use it.
double Fustprijs(double koop, double huur);

// The VAT rate of a product on an invoice.
struct ProductBTW {
    int tarief = 0;          // the BTW.NUMMER that applies
    double percentage = 0;   // its PERCENTAGE; 0 when none applies
    bool onbepaald = false;  // the rate is missing from the rates
};

// What decides it: whether the grower pays VAT (KwekerBTWRelevant), the
// product's own rate (BTW_PRODUCT), its VBN application (1 flowers, other
// plants) with the flowers and plants rates, and the rates by number.
struct ProductBTWVraag {
    bool kwekerBtwRelevant = true;
    std::optional<int> productTarief;
    int applicatie = 0;
    int bloemenTarief = 0;
    int plantenTarief = 0;
    QHash<int, double> percentages;
};
ProductBTW BTWPercProduct(const ProductBTWVraag &vraag);

// One transaction as the start tariff sees it, in invoice order (date, then
// auction code, then time).
struct Veilmoment {
    QDate datum;
    int veilingcode = 0;
};
// True for each line that is the first of its day and auction: it carries
// the start tariff (a line without date and auction never does). The
// number of true values is the number of starts.
std::vector<bool> Starts(const std::vector<Veilmoment> &momenten);

} // namespace orders
