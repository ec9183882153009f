#pragma once
// What the reader of an order (ORDERS) or order response (ORDRSP) file takes
// from it: the header of the interchange and one TOrder_Item per LIN group,
// with the line's article numbers, features, parties with their contacts and
// references, conditions, documents and its packing and loading data. The
// order-response writer carries a stored line's article numbers, parties and
// conditions in the same types.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace core {
class TDM;
}

namespace messaging {

struct TArtikelnummer {
    QString ARTIKELNUMMER;
    QString ARTIKELNR_TYPE;
    QString BRON;
};

struct TContact {
    QString CONTACT_EAN;
    QString CONTACT_NAAM;
    QString CONTACT_TELEFOON;
    QString CONTACT_FAX;
};

struct TOrdernummers {
    QString REFERENTIE_TYPE;
    QString REFERENTIE;
    QString HERKOMST;
};

struct TNAD {
    QString NAD_TYPE;
    QString Code;
    QString HERKOMST;
    std::vector<TContact> Contacten;
    std::vector<TOrdernummers> Ordernummers;
};

struct TVoorwaarde {
    QString KENMERK;
    QString KENMERK_WAARDE;
    QString TEKST;
    QString RESPONSE; // the grower's answer to the condition; none in a received order
};

struct TOrder_Item {
    int ITEM = 0;
    int STATUS = 41;
    int PRODUCTCODE = 0;
    QString OMSCHRIJVING;
    int AANTAL_BESTELD = 0;
    QString AANTAL_BESTELD_EENHEID;
    QString TEKST;
    QString TEKST2;
    double PRIJS = 0;
    double VERKOOPPRIJS = 0;
    QString PRIJS_SPECIFICATIE;
    QString KOERS;
    QString BETALING;
    // The date the line is shown and answered with: its own, else the one
    // the order gives all its lines, else that of the first dated line.
    QDateTime LEVERDATUM;
    // The date the buyer sent for this line (its own or the order's); invalid
    // when he sent none. The copy as received keeps this one: a date taken
    // over from another line is no change the buyer has to agree to.
    QDateTime OntvangenLeverdatum;
    // Packing level 2: the container.
    int FUSTCODE = 0;
    int FUSTSOORT = 0;
    int FUSTINHOUD = 0;
    int FUSTINHOUD_EENHEID = 0;
    // Packing level 3: the trolley.
    int TRANSPORTMIDDEL = 0;
    int TM_AANTAL = 0;
    int AANTAL_TABLEAUS = 0;
    int BossenPerKar = 0;
    int MAX_KARREN = 0;
    QString MAX_KARREN_EENHEID;
    QString BELADINGSINSTRUCTIES;
    QString LABEL_WAARDE;
    QString LABEL_TYPE;
    std::vector<TArtikelnummer> Artikelnummers;
    QStringList KenmerkCodes;   // in step with KenmerkWaarden; "X" for a repeated code
    QStringList KenmerkWaarden;
    std::vector<TNAD> NADs;
    QStringList Documenten;
    std::vector<TVoorwaarde> Voorwaarden;
};

// The order header and its lines.
struct TOrderBericht {
    QString AfzenderGLN;
    QString OntvangerGLN;
    QString Referentie;
    QString DocumentID;
    int DocumentVnr = -1;
    QDateTime Orderdatum;
    // The delivery date the order gives all its lines (a DTM+2 or DTM+17
    // before the first LIN); invalid when it gives none.
    QDateTime Leverdatum;
    QString VorigSegment;
    std::vector<TOrder_Item> Items;
};

// The label of an FTX qualifier ("Algemene informatie:"); empty when the
// line holds none of the qualifiers. The first qualifier of the table that
// the line holds between two '+' (after its first character) wins.
QString FTXOmschrijving(const QString &regel);

// The loading-density record (BELADINGSDICHTHEID, with its FUSTENBELADING
// row) of the line's loading: layers, containers, bunches and pieces per
// trolley. Rows that exist are reused; missing ones are made, numbered by
// `dm`. Throws core::DatabaseError when a statement fails.
int BeladingBepalen(core::TDM &dm, const TOrder_Item &item);

} // namespace messaging
