#pragma once
// The VBN rules of one product's sort codes as plain values: which rule is
// the current one at a position, the hint lines of the others (expired, still
// to come, expiring within a year), the comparison of what was entered with
// what is prescribed, and the colours the product form and the product list
// give the outcome. Validity follows vbngeldigheid.h.
#include <QDate>
#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace platform {
class Dataset;
}

namespace masterdata {

// One rule of VBN_REGULATORY_FEATURE_TYPE; an invalid expiry date is open-ended.
struct VBNRegel {
    int positie = 0; // PRESENTATION_ORDER
    QString kenmerktype;
    int voorschrift = 0; // REGULATION_TYPE_ID, TInvoertype number
    QDate ingang;
    QDate verval;
};

// One position of a product or lot (the frame's row).
struct TSorteerkode {
    int positie = 0;
    bool leeg = true; // neither stored data nor a current rule filled it
    QString voorgeschreven;
    int voorschrift = 0;
    QString ingevuld;
    QString waarde;
    // What the row held when it was loaded: a save writes only rows that differ.
    QString opgeslagenKode;
    QString opgeslagenWaarde;
    bool ok = false;
    QString melding;
    QString hint; // the period lines of the position's rules
    bool geel = false; // a rule of the position gave a hint line
};

// The rows of positions 1 to 6 and every higher position a rule or stored row
// names, in creation order.
class Sorteerkoderijen {
public:
    Sorteerkoderijen();
    // The row of a position, created empty when missing.
    TSorteerkode &rij(int positie);
    std::vector<TSorteerkode> &rijen() { return m_rijen; }
    const std::vector<TSorteerkode> &rijen() const { return m_rijen; }
    int laatstePositie() const;

private:
    std::vector<TSorteerkode> m_rijen;
};

// The hint line of a rule that is not current on `vandaag`, or of a current
// one that expires within 365 days; empty otherwise.
QString RegelHint(const VBNRegel &regel, const QDate &vandaag);
bool RegelHuidig(const VBNRegel &regel, const QDate &vandaag);

// Applies the rules (in presentation order) to the rows: a current rule sets
// the prescribed type and kind; every hint line is added to its row's hint.
void RegelsToepassen(Sorteerkoderijen &rijen, const QList<VBNRegel> &regels, const QDate &vandaag);

// The comparison of one row: sets ok and melding.
void Vergelijk(TSorteerkode &rij);
// Compares every row; the messages of the rows that are not OK, each on its
// own line, trimmed (empty when all are OK).
QString Meldingen(Sorteerkoderijen &rijen);

// " Verplicht", " Advies", " Toegestaan" for kinds 1-3, else empty.
QString VoorschriftTekst(int voorschrift);

enum class LabelKleur { Zwart, Rood, Blauw, Groen };
// The colour of a row's labels after the comparison.
LabelKleur RijKleur(const TSorteerkode &rij);

// The colour of a sort-code cell of the product list.
enum class CelKleur { Eigen, WitOpRood, ZwartOpGeel, WitOpGroen };
// Columns S1-S4: the position's regulation kind, the prescribed type
// (VBN_SKn) and the entered one (SORTEERKDn).
CelKleur SorteerkodeCelKleur(int voorschrift, const QString &vbnKenmerk, const QString &ingevuld);
// Column "Overige Sorteerkoden": the regulation kind and prescribed type of
// each position above 4 the product's VBN columns hold, and the summary of
// the codes above position 4 ("S50=A ; S62=R"). Red when a mandatory type is
// not one of the summary's codes.
CelKleur OverigeCelKleur(const QList<std::pair<int, QString>> &posities, const QString &overige);
// The colour of the cell of column `veld` on view row `rij` of the product
// list: as above for SORTEERKD1-4 and OVERIGESORTEERKODEN, Eigen for the others.
CelKleur ProductlijstCelKleur(const platform::Dataset &lijst, int rij, const QString &veld);

} // namespace masterdata
