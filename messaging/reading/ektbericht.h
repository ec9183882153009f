#pragma once
// What the reader of a clock-transaction (CLOCKT) file takes from it: one
// TEKT_Transactie per LIN group, named by the EKT column each value fills.
#include "core/helpers/utype.h"
#include "messaging/reading/sorteerkoden.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace messaging {

struct TEKT_Transactie {
    QDateTime Transactiedatum; // DTM+97 of the message
    int VEILINGCODE = 0;       // NAD+FLA of the message
    int PRODUCTCODE = 0;
    int KWEKERNUMMER = 0;
    QString EINDKLANT; // a GLN: digits, too long for a whole number
    int STUKS_PER_EENHEID = 0;
    int AANTAL_EENHEDEN = 0;
    int STELEN_PER_BOS = 0;
    int AANTAL_KARREN_COMMERCIEEL = 0;
    int TABLEAUS_COMMERCIEEL = 0;
    int AANTAL_KARREN_LOGISTIEK = 0;
    int TABLEAUS_LOGISTIEK = 0;
    QDateTime TRANSACTIETIJD; // a time of day on the zero day
    QString TRANSACTIENUMMER;     // RFF+AAJ: the (aggregated) order number; several sales may share it
    QString TRANSACTIEREFERENTIE; // RFF+AGJ: the reference of this one sale, when given
    QString PARTIJREFERENTIE;     // RFF+ACE: the letter (lot) the sale came from
    double PRIJS_INKOOP = 0;
    double PRIJS_VAN_TOEVOEGING = 0;
    double FUST_KOOP = 0;
    double FUST_HUUR = 0;
    QString PRODUCTOMSCHRIJVING_AFWIJKEND;
    QString K01, K02, P01, P02, P03;
    QString LAND_HERKOMST;
    QString FLEUR_PRIMEUR;
    QString TOEVOEGING;
    QString SPOEDKOOP;
    QString FUSTCODE;
    QString KWALITEIT;
    core::TTransportmiddel TRANSPORTMIDDEL = core::TTransportmiddel::tmOnbepaald;
    std::vector<TrecSorteerKoden> Kenmerken;
    int NUMMER = 0; // the EKT row, known after storing
};

struct TEKTBericht {
    QDateTime Transactiedatum;
    std::vector<TEKT_Transactie> Transacties;
};

// The transaction's date and time as fourteen digits, yyyymmddhhmmss.
QString TransactieID(const TEKT_Transactie &transactie);

// The identity of each transaction of a message (EKT.TRANSACTIESLEUTEL), in
// the order of `transacties`: the auction, the buyer, the grower, the sale's
// second, the product, the letter reference (RFF+ACE), the order number
// (RFF+AAJ) and the sale's own reference (RFF+AGJ), then the position among
// the message's transactions that agree in all of these, so that two sales
// never share an identity and the same file read again gives the same ones.
std::vector<QString> TransactieSleutels(int kopernummer, const std::vector<TEKT_Transactie> &transacties);

} // namespace messaging
