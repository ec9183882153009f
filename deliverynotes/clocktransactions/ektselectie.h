#pragma once
// The open clock transactions a grower can choose from: for a new invoice,
// for an open invoice, or for a delivery note made from transactions. Open
// means VERWERKT is NULL or 'N'.
#include <QSqlDatabase>
#include <QDate>
#include <QString>
#include <QStringList>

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
    QString LAND_HERKOMST;
    int AANTAL_KARREN_LOGISTIEK = 0;
    int TABLEAUS_LOGISTIEK = 0;
    // K01, K02, P01, P02, P03, then S1_WAARDE to S4_WAARDE.
    QStringList kenmerken;
};

// Reads the starting transaction's grower, date and auction code.
TEKTSelectieContext EKTSelectieContext(const QSqlDatabase &db, int transactie, bool zelfdeDag, int factuur, bool nietVoorFactuur);

// The rows of the choice, marked rows first (then by grower and date). In
// invoice mode the invoice grower's open transactions that are on no
// invoice, none marked; otherwise the grower's open transactions (every
// grower's with `alleKwekers`), marked when they match: same grower, and in
// same-day mode also the same day and auction. Outside same-day mode (a
// delivery note) a transaction on an invoice is never offered.
std::vector<TEKTSelectieRegel> EKTSelectieOpenen(const QSqlDatabase &db, const TEKTSelectieContext &context, bool alleKwekers);

} // namespace deliverynotes
