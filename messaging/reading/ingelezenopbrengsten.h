#pragma once
// The rules of the window "Ingelezen Opbrengstgegevens" (sale results just
// read), without the window: which messages a list names, the totals of the
// interim lots recomputed before they are shown, the totals line of an
// interim lot's transactions, and the colours of the result grids.
#include "messaging/reading/bedrag.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

namespace core {
class TDM;
}

namespace masterdata {
class TDM_VBN;
}
namespace platform {
class Dataset;
}

namespace messaging {

// The message ids of a list as the reading window collects it: leading
// commas and blanks dropped, items separated by commas or blanks, double
// quotes grouping.
QStringList BerichtenUitLijst(const QString &lijst);

// The ids as bound values for "BERICHT in (...)": the named placeholders
// (":BERICHT0,:BERICHT1"; for none one bound to NULL, so that an empty list
// selects nothing), their names and the value of each, in order.
struct BerichtenLijst {
    QString plaatshouders;
    QStringList namen;
    QVariantList waarden;
};
BerichtenLijst BerichtenAlsParameters(const QStringList &berichten);

// The stored sale results the window's three lot grids show.
enum class Opbrengsttabel {
    Eindafrekening,   // PTYVWD
    Tussenafrekening, // PVWEDI
    Correctie,        // PTYVWD_CORR
};
// Points `ds` at the lots of `berichten` in `tabel`, in the order they were
// read: the lot's columns, and its delivery note (EAB) but for corrections.
// With `mails`, only the lots those mails brought (MAIL_ID): a message number
// recurs in other files and on other days, the mail that was just read does
// not. The caller opens it.
void PartijenSelecteren(platform::Dataset &ds, Opbrengsttabel tabel, const QStringList &berichten,
                        const QStringList &mails = {});
// Adds the calculated column Productomschrijving to a lot grid: the VBN name
// of the lot's PRODUCT in the code lists.
void MetProductomschrijving(masterdata::TDM_VBN &codelijsten, platform::Dataset &ds);
// Points `ds` at the transactions of interim lot `lot` in their order, with
// TOTAAL_AANTAL the pieces of each (packages × `fustinhoud`) and the
// calculated TOTAAL_PRIJS (price × pieces, exact). The caller opens it.
void TransactiesSelecteren(platform::Dataset &ds, int lot, int fustinhoud);
// How the opened transactions show: VEILTIJD as hh:mm (empty when none),
// PRIJS_EENHEID as its unit's label ("-" when none, empty for no number).
void TransactieTeksten(platform::Dataset &ds);

// The current lot of an interim grid: what its transactions are selected by.
struct TussenPartij {
    int nummer = 0;
    int fustinhoud = 0;
};
TussenPartij HuidigeTussenPartij(const platform::Dataset &ds);

// The message id of the sale results that came with this mail: of its final
// account (PTYVWD) when there is one, else of its interim account (PVWEDI);
// empty when neither was stored.
QString OpbrengstBerichtVanMail(core::TDM &dm, const QString &mailId);

// For every interim lot (PVWEDI) of these messages (of these mails, when
// given): AANTAL_FUSTEN := the sum
// of its transactions' packages, TOTAALBEDRAG := the sum of packages ×
// FUSTINHOUD × price, exact, and GEM_STUKSPRIJS := that total per piece where
// there are pieces (else the previous value stays), in one transaction.
// Empty when done; otherwise the engine's reason (nothing was changed), which
// the window tells before it opens all the same.
[[nodiscard]] QString PVWEDI_TotalenHerberekenen(core::TDM &dm, const QStringList &berichten, const QStringList &mails = {});

// One transaction of an interim lot as the totals line needs it.
struct Transactie {
    int aantal = 0; // packages
    Bedrag prijs;   // per piece
};

// The totals line under an interim lot's transactions.
struct TransactieTotalen {
    qint64 stuks = 0;
    Bedrag opbrengst;
    QString stuksTekst() const;
    QString opbrengstTekst() const;   // at most four decimals, no currency sign
    QString gemiddeldeTekst() const;  // opbrengst per piece, four decimals at most; "..." without pieces
};
TransactieTotalen BerekenTransactieTotalen(int fustinhoud, const std::vector<Transactie> &transacties);
// The transactions of an open transaction grid, which is left on its first row.
std::vector<Transactie> TransactiesVan(platform::Dataset &ds);

// An exact amount in Dutch form with at most four decimals ("19,5", "0,2786").
QString BedragTekst(Bedrag bedrag);

// The barcode cell: lime when the lot is linked to a delivery note (EAB above
// 0), orange when not.
QColor BarcodeKleur(int eab);
// The average-price text: red when the auction's average is higher than the
// lot's own, green when lower, blue when equal.
QColor GemiddeldeKleur(double veilingGemiddelde, double eigenGemiddelde);

} // namespace messaging
