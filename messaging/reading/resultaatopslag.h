#pragma once
// The stores of sale results and day statements.
//
// PTYVWD_Opslaan writes the lots of a PTYVWD (final account) or PVWEDI
// (interim account) message: lot rows into PTYVWD, PTYVWD_CORR (a lot with
// corrections) or PVWEDI, each with its features (..._KENMERKEN) and
// transaction lines (..._LIN), the sort codes S1-S4 from the product's VBN
// sort kinds, the totals of the final lots, and the link to the delivery
// note (EAB column: the note's number, -1 when none matches). A stored result
// is replaced only by the same result again: the same lot (barcode, auction,
// sale day) of the same kind (final, correction, interim) from the same
// message of the same statement date, so that a file read again or resent in
// another interchange changes nothing, and messages that number alike never
// touch each other's lots. Its final lots take the day figures already stored
// for them, so the order in which results and day statements are read does
// not matter. Lots that another message already gave results are kept, and
// told (OnMelding).
//
// DagstaatOpslaan writes a DAGSTA message into DAGSTAAT and gives the final
// lots of that product, day and auction the sold quantity and average price
// of the newest statement of that day. Each kind's identity is written down
// in berichtidentiteit.h.
//
// DagstaatKoppeling is the one rule that gives lots the figures of a day
// statement; the reader and the maintenance action both use it.
//
// Both write one file in one transaction: a failure leaves nothing of the
// file behind and throws its reason (false: the grower stopped the read).
// Reading a file again first removes what its earlier read wrote, so no
// figure doubles. Amounts are exact decimals from the file.
#include "platform/database/sqlopdracht.h"

#include <QVariant>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace messaging {

class TEDIBericht;

// Gives the final lots of one auction, product and day the auction's sold
// quantity and average price of that day. The price is bound as the text of
// the exact value; a lot whose transaction carries a time of day still meets
// the statement of its day.
class DagstaatKoppeling {
public:
    explicit DagstaatKoppeling(const QSqlDatabase &db);
    // The number of lots that took the figures.
    int koppel(const QVariant &verkocht, const QVariant &gemprijs, const QVariant &product, const QVariant &datum,
               const QVariant &veiling);

    struct Gekoppeld {
        int rijen = 0;        // statement rows that reached a lot
        int zonderPartij = 0; // and rows no lot took
    };
    // Applies the stored statement rows that `bijDagstaat` picks (joins or a condition on DAGSTAAT D,
    // with its `waarden`), oldest statement first, so that the newest figures of a day hold.
    Gekoppeld koppelOpgeslagen(const QString &bijDagstaat, const QVariantList &waarden);

    // The order in which the statements of a day apply: oldest statement date, then interchange.
    static const QString Volgorde;
    // The rows of one auction (?) and sale day (? twice).
    static const QString ZelfdeDag;

private:
    QSqlDatabase m_db;
    platform::SqlOpdracht m_bijwerken;
};

// Writes through `dm`; the sort kinds of each product come from `vbn`.
bool PTYVWD_Opslaan(core::TDM &dm, masterdata::TDM_VBN &vbn, TEDIBericht &bericht);
// The rows a result message stores: its lots with their lines and features.
qint64 ResultaatRijen(const TEDIBericht &bericht);
bool DagstaatOpslaan(core::TDM &dm, TEDIBericht &bericht);

} // namespace messaging
