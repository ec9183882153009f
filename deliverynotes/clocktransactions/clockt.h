#pragma once
// The clock-transaction interchange (EDIFACT CLOCKT 003:007) that a buyer
// receives for a mediated sale: written from the note's EKT rows, one LIN
// group per row, or one per trolley when a single lot travels on several
// trolleys ("trolley mode"). A pure function: the caller reads the rows,
// trolleys and settings, and supplies the clock and the counter.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace deliverynotes {

// One EKT row as the interchange needs it.
struct EktRegel {
    int NUMMER = 0;
    int VOLGNUMMER = 0;
    int KOPERNUMMER = 0;
    int VEILINGCODE = 0;
    int VESTIGING = 0; // auction number of the site
    int BERICHTTYPE = 0;
    int KWEKERNUMMER = 0;
    int PRODUCTCODE = 0;
    int STUKS_PER_EENHEID = 0;
    int AANTAL_EENHEDEN = 0;
    int TABLEAUS_COMMERCIEEL = 0;
    int TRANSPORTMIDDEL = 0;
    int AANTAL_KARREN_LOGISTIEK = 0;
    int TABLEAUS_LOGISTIEK = 0;
    int LOGISTIEK_MIDDEL_TABLEAUS = 0;
    double PRIJS_INKOOP = 0;
    QDateTime TRANSACTIEDATUM;
    QDateTime TRANSACTIETIJD;
    QString AFLEVERLOCATIE;
    QString ORDERNUMMER_GEAGGREGEERD;
    QString ORDERNUMMER_KOPER;
    QString PLAATNUMMER;
    QString ZETELNUMMER;
    QString KLOKNUMMER;
    QString BRIEF_BARCODE;
    QString BRIEF_BARCODE_VOLGLETTER;
    QString PRODUCTOMSCHRIJVING_AFWIJKEND;
    QString K01, K02, P01, P02, P03;
    QString LAND_HERKOMST;
    QString FLEUR_PRIMEUR;
    QString KWALITEIT;
    QString FUSTCODE;
    QString SK[4];
    QString S_WAARDE[4];
    std::vector<QString> beelden;                          // BEELDID, in VOLGNR order
    std::vector<std::pair<QString, QString>> sorteerkoden; // SORTEERKODE, WAARDE in table order
};

// One trolley of the note, in VOLGNUMMER order.
struct EktKar {
    int AANTALFUSTEN = 0;
    int AANTALPLATEN = 0;
    QString briefBarcode; // the letter linked to it; empty without one
};

struct ClocktInvoer {
    std::vector<EktRegel> regels; // in VOLGNUMMER order
    std::vector<EktKar> karren;
    QString vestigingGLN;     // GLN of the site of the first row's VESTIGING
    QString afzenderGLN;      // NAD+SE
    QString instellingenGLN;  // the grower's own GLN, prefix of photo references
    QString plantenpaspoort;  // RFF+AIR; only filled for Rhein-Maas
    QString programmaID;
    QDateTime nu;
    QString referentie;             // interchange reference of UNB and UNZ
    std::function<int()> volgendeTeller; // RFF+AGJ, one value per LIN group
};

struct ClocktUitkomst {
    bool gelukt = false;
    QString tekst;                // lines ending with CR LF
    QString fout;                 // why nothing was written
    QStringList waarschuwingen;   // shown, the writing goes on
};

// The fixed sender GLN of NAD+SE when the settings hold none.
inline const QString EKT_AFZENDER_STANDAARD = QStringLiteral("8714231000002");

ClocktUitkomst MaakClockt(const ClocktInvoer &invoer);

// 7 -> "7.000", 0.25 -> "0.250", 12.3456 -> "12.346" (halves to even).
QString ClocktPrijs(double prijs);
// P01..P03: digits only, leading zeros dropped, padded to 3; else empty.
QString ClocktPositie(const QString &waarde);

} // namespace deliverynotes
