#pragma once
// How a delivery note's containers and shelves go onto its trolleys, which
// kind each trolley is, which trolleys settle plates (BDO), which barcode
// each trolley's letter carries, and which letters a note's trolleys and lots
// are written as. Pure functions of the editor's counts: the trolley grid
// (forms/karverdelinggrid.h) shows their results and the writer
// (karrenbewaren.h) stores them.
//
// Trolley columns are numbered from 0 in grid order: the sample trolleys
// first, then the other trolleys, the rest trolley (when there is one) last.
#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace deliverynotes {

// The kind letter of a trolley column's tag (TAG_… to KARSOORT_…); '?' for
// any other tag.
QChar KarSoortVanTag(int tag);

// Spreads `eenheden` over `aantal` trolleys one unit at a time from the
// first: 10 over 3 gives 4, 3, 3. Nothing to spread, or no trolleys: zeros.
std::vector<int> VerdeelEenheden(int eenheden, int aantal);

// The header counts that drive a note's distribution.
struct KarTelling {
    int monsterkarren = 0;          // sample trolleys before the clock
    int karren = 0;                 // the other trolleys, the rest trolley included
    int fustenPerKar = 0;           // on a full trolley
    int legbordenPerKar = 0;
    int restEenheden = 0;           // containers on the rest trolley
    int restLegborden = 0;
    int monsterFustenPerKar = 0;
    int monsterLegbordenPerKar = 0;

    bool heeftRestkar() const { return restEenheden != 0 || restLegborden != 0; }
    int volleKarren() const { return heeftRestkar() ? karren - 1 : karren; }
    int monsterFusten() const { return monsterkarren * monsterFustenPerKar; }
    int monsterPlaten() const { return monsterkarren * monsterLegbordenPerKar; }
    int kolommen() const { return monsterkarren + karren; }
};

// The container total from the trolleys (the number of trolleys, the rest
// units or the sample trolleys changed on a note with at most one lot row):
// containers per trolley × full trolleys + rest units + sample containers.
int FustentotaalVanKarren(const KarTelling &telling);

// The container total from the lot rows (containers per row, in order): the
// sum of all rows, except for a GP note, or one lot row on several trolleys:
// row 1 × full trolleys + rest units + sample containers.
int FustentotaalVanPartijen(bool grotePartij, const KarTelling &telling, const std::vector<int> &fustenPerRegel);

// What decides the tags of the trolley columns.
struct KarKolomKeuze {
    bool grotePartij = false;    // GP note
    int partijregels = 0;
    bool bdo = false;
    bool bdoEenBrief = false;    // one letter for all trolleys of a BDO note
    bool uitAantallen = true;    // set from the counts (false: a stored note is loaded)
};

// The TAG_… of every trolley column.
std::vector<int> KarTags(const KarTelling &telling, const KarKolomKeuze &keuze);

// Row "Aantal fusten op kar": the sample containers over the sample trolleys,
// the container total less the sample containers and the rest units over the
// full trolleys, the rest units on the rest trolley.
std::vector<int> FustenVerdelen(const KarTelling &telling, int fustentotaal);

// Which value changed when the plates are spread again.
enum class Wijziging { TotaalLegborden = 0, Aantallen = 1, AantalKarren = 2, Restkar = 3, BDOVerrekening = 4,
                       AantalMonsterkarren = 5, MonsterLegborden = 6, Overig = 7 };

struct PlatenVerdeling {
    std::vector<int> platen;     // row "Aantal legborden op kar"
    int aantalPlaten = 0;        // AANTALPLATEN of the note
    int totaalLegborden = 0;     // the header's total shelves afterwards
};

// Row "Aantal legborden op kar". `perKarBelading`: the note has at most one
// lot row, so shelves per trolley decide the total.
PlatenVerdeling PlatenVerdelen(const KarTelling &telling, int totaalLegborden, int aantalPlaten, Wijziging wijziging,
                               bool perKarBelading);

struct Verrekening {
    std::vector<bool> teVerrekenen;             // row 5, one per trolley column ('J'/'N')
    std::vector<std::optional<int>> platen;     // row 6; empty when settling is not relevant
    int overschot = 0;                          // plates that did not fit: put on the first trolley after the samples
    int geplaatst = 0;                          // plates placed before the remainder
};

// BDO settlement (rows 5 and 6) over the trolley columns: the first `karren`
// columns (sample trolleys counted) settle; `platen` plates are placed on the
// trolleys after the sample trolleys, each with at most its own plates, and
// what remains goes onto the first of them.
Verrekening VerrekeningVerdelen(const std::vector<int> &platenPerKar, int monsterkarren, bool relevant, int karren, int platen);
// The header's TEVERREKENEN_KARREN and TEVERREKENEN_PLATEN after editing rows 5 or 6.
struct VerrekeningTotalen {
    int karren = 0;
    int platen = 0;
};
VerrekeningTotalen VerrekeningTellen(const std::vector<bool> &teVerrekenen, const std::vector<std::optional<int>> &platen);

// ---- Trolley barcodes ----------------------------------------------------

// One step forward from `code`; `brief` counts the letters handed out so far
// (the skip count of the auction's numbering).
using VolgendeCode = std::function<QString(const QString &code, int brief)>;

struct KarBarcodeKeuze {
    QString eersteCode{};             // lot row 1's letter code, or the auction's next code
    bool vbaMonsterkar = false;     // Aalsmeer note with a sample trolley before the clock
    bool iedereKarEenBrief = true;
    bool bdoVbaOfPlantion = false;  // BDO note at Aalsmeer or Plantion
    bool a4 = false;
    QString verzamelbrief{};          // the collective-letter number as it stands
};

struct KarBarcodes {
    QStringList codes{};              // row "1e Barcode", one per trolley column
    QString verzamelbrief{};
};

inline const QString GeenKarBarcode = QStringLiteral("[ - ]");

// The letter barcode of every trolley column; `teller` hands out the next
// interchange counter value (a BDO trolley without its own letter shows
// 90000 + that value).
KarBarcodes KarBarcodesBepalen(const KarTelling &telling, const KarBarcodeKeuze &keuze, const VolgendeCode &volgende,
                               const std::function<int()> &teller);

// The note's first and last barcode (EERSTE_BARCODE, LAATSTE_BARCODE).
struct EersteLaatsteBarcode {
    QString eerste{};
    QString laatste{};
};
EersteLaatsteBarcode EersteEnLaatsteBarcode(const QStringList &partijCodes, const QStringList &karCodes,
                                            bool vbaOfPlantionA4, bool iedereKarEenBrief, const VolgendeCode &volgende);

// ---- Letters of the stored note ------------------------------------------

struct KarKolom {
    QChar soort;                    // KARSOORT_…; null: none
    QString barcode{};                // row 1
    int fusten = 0;
    int platen = 0;
    std::optional<int> karnummer{};
    bool teVerrekenen = false;      // row 5
    std::optional<int> teVerrekenenPlaten{}; // row 6
    QString rfid{};
};

struct PartijRegel {
    int partij = 0;                 // EAB_PARTIJEN.NUMMER
    QString code{};                   // the row's letter code
    bool startBrief = false;       // row 1 and rows marked for a new letter
};

struct BriefKeuze {
    bool iedereKarEenBrief = true;
    bool vba = false;               // Aalsmeer
    bool vbaMonsterkar = false;     // Aalsmeer with a sample trolley before the clock
    bool grotePartij = false;
    int monsterkarren = 0;
    int eersteVolgnummer = 1;       // "Karvolgnummer 1e kar"
    QString verzamelbrief{};
};

struct KarRegel {
    int kolom = 0;                  // trolley column
    int volgnummer = 0;
};

struct BriefRegel {
    QString barcode{};
    int soort = 0;                  // BRIEFSOORT_…
    int kolom = 0;                  // the trolley column it is linked to
    std::vector<int> partijen;      // lots linked to it
};

struct BrievenIndeling {
    std::vector<KarRegel> karren;
    std::vector<BriefRegel> brieven;
    QStringList waarschuwingen{};     // "Ongeldige SoortKar…"
};

// The trolley rows and the letters with their links, in the order they are written.
BrievenIndeling BrievenVanKarren(const std::vector<KarKolom> &karren, const std::vector<PartijRegel> &partijen,
                                 const BriefKeuze &keuze);

} // namespace deliverynotes
