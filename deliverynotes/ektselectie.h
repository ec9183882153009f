#pragma once
// The open clock transactions a grower can choose from: for a new invoice,
// for an open invoice, or for a delivery note made from transactions. Open
// means VERWERKT is NULL or 'N'.
#include <QDate>
#include <QString>

#include <vector>

namespace deliverynotes {

struct TEKTSelectieContext {
    int transactie = 0;     // the transaction the choice starts from
    bool zelfdeDag = false; // a delivery note: only that day's, auction's and grower's marked
    int factuur = 0;
    bool nietVoorFactuur = false;
    // Read from the transaction; 0 and an invalid date when it does not exist.
    int kweker = 0;
    QDate datum;
    int veilingcode = 0;
    bool factuurModus() const { return factuur != 0 && !nietVoorFactuur; }
};

struct TEKTSelectieRegel {
    int NUMMER = 0;
    bool geselecteerd = false;
    int KWEKERNUMMER = 0;
    QString kwekernaam;
    QDate TRANSACTIEDATUM;
    QString TRANSACTIETIJD;
    int VEILINGCODE = 0;
    int PRODUCTCODE = 0;
    QString PRODUCTOMSCHRIJVING_AFWIJKEND;
    double PRIJS_INKOOP = 0;
    int STUKS_PER_EENHEID = 0;
    int AANTAL_EENHEDEN = 0;
    int TRANSPORTMIDDEL = 0;
};

// Reads the starting transaction's grower, date and auction code.
TEKTSelectieContext EKTSelectieContext(int transactie, bool zelfdeDag, int factuur, bool nietVoorFactuur);

// The rows of the choice, marked rows first (then by grower and date). In
// invoice mode every open transaction not on that invoice, none marked;
// otherwise the grower's open transactions (every grower's with `alleKwekers`),
// marked when they match: same grower, and in same-day mode also the same day
// and auction.
std::vector<TEKTSelectieRegel> EKTSelectieOpenen(const TEKTSelectieContext &context, bool alleKwekers);

} // namespace deliverynotes
