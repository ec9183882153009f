#pragma once
// The selection of the result overviews as plain values, and the statements,
// filters, totals and texts built from it: the lots, the transactions, the
// day statements and the totals per buyer. The window reads its controls
// into an OverzichtSelectie; everything here is testable without it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

namespace platform {
class Dataset;
}

namespace orders {

// A statement, or a part of one, built from fixed fragments, with the
// values of its placeholders ("?") in order: the grower's choices are bound,
// never written into the text.
struct SqlDeel {
    SqlDeel() = default;
    SqlDeel(QString tekst, QVariantList bij = {}) : sql(std::move(tekst)), waarden(std::move(bij)) {}

    QString sql;
    QVariantList waarden;

    SqlDeel &operator+=(const SqlDeel &ander)
    {
        sql += ander.sql;
        waarden += ander.waarden;
        return *this;
    }
    friend SqlDeel operator+(SqlDeel links, const SqlDeel &rechts) { return links += rechts; }
    bool isEmpty() const { return sql.isEmpty(); }
};

// Opens `ds` anew on `opdracht` with its values.
void OpenOpdracht(platform::Dataset &ds, const SqlDeel &opdracht);

enum class Periode { Vandaag, VanafGisteren, Geen, Vrij };

// One feature-filter panel: the chosen sort code's value and the chosen
// feature value; a panel without a chosen value adds no condition.
struct KenmerkKeuze {
    QString sorteercode;
    QString waarde;
    bool gekozen() const { return !waarde.isEmpty(); }
};

struct OverzichtSelectie {
    bool alleOpbrengsten = false; // "Laat alle opbrengsten zien"
    bool alleenMetCorrecties = false;
    Periode periode = Periode::Vandaag;
    QDate van;
    QDate tot;
    int product = 0; // GeselecteerdProduct: 0 none
    int koper = 0;   // GeselecteerdeKoper: 0 none
    int kweker = 0;  // the checked grower number: 0 none
    bool servicecodeAan = false;
    QString servicecode; // the choice's text (empty: none chosen)
    bool verkoopwijzeAan = false;
    int verkoopwijze = -1; // 0 Klok, 1 Administratief, 2 Bemiddeld; -1 none
    // The auction numbers of the checked sites, only while the site filter is
    // active (some but not all sites checked); empty otherwise.
    QStringList vestigingen;
    std::vector<KenmerkKeuze> kenmerken;
    bool alleKenmerken = false; // "Voldoet aan álle kenmerken"
};

// " AND (...) " on `kolom` for the period, or empty for "Geen (alle)".
SqlDeel PeriodeVoorwaardeSQL(Periode periode, const QString &kolom, const QDate &van, const QDate &tot);
SqlDeel ProductVoorwaarde(int product, const QString &kolom);
// The site filter applies only when some, not all, sites are checked.
bool VestigingFilterActief(int aangevinkt, int totaal);
SqlDeel VestigingVoorwaarde(const QStringList &veilingnummers);

// The feature condition (" AND ( ... ) ", empty without a chosen panel) and
// the operator label of every panel ("ÉN"/"ÓF" for a panel joined to an
// earlier one; nullopt where the label stays as it is).
struct KenmerkFilter {
    SqlDeel sql;
    std::vector<std::optional<QString>> operatorLabels;
};
KenmerkFilter KenmerkFilterSQL(const std::vector<KenmerkKeuze> &kenmerken, bool alleKenmerken);

// The WHERE clause of the lot overview (" WHERE ..." or empty), the lot
// statement and the totals statement with the same clause.
SqlDeel PartijWhere(const OverzichtSelectie &selectie);
SqlDeel PartijSelectieSQL(const OverzichtSelectie &selectie);
SqlDeel PartijTotalenSQL(const OverzichtSelectie &selectie);

struct PartijTotalen {
    double bedrag = 0;
    qint64 fusten = 0;
    qint64 verkocht = 0;
    qint64 karren = 0;
    qint64 stuks = 0;
    // Whether any lot of the selection has the auction's sold count (the sum
    // leaves out the lots without a day statement, -1); without any it is unknown.
    bool verkochtBekend = false;
    // The amount per piece, 0 without pieces.
    double gemiddeldeStuksprijs() const { return stuks > 0 ? bedrag / double(stuks) : 0.0; }
};

// The transaction lines with their lot's barcode and average price, the
// line's amount and its difference from that price; every line.
QString TransactiesBasisSQL();
// The lines of the transactions tab: those of the chosen product and buyer
// in the period (each only when chosen); every line without any of them, or
// with "Laat alle opbrengsten zien".
SqlDeel TransactieSelectieSQL(const OverzichtSelectie &selectie);
// The lines of the details tab: those of lot `partij` (none for -1), or
// every line with "Laat alle opbrengsten zien".
SqlDeel PartijTransactiesSQL(const OverzichtSelectie &selectie, int partij);

SqlDeel DagstaatSQL(const OverzichtSelectie &selectie);
SqlDeel KopersSQL(const OverzichtSelectie &selectie);
// The products of the day statements that no sale result has (the product
// choice lists them after those of the results).
QString DagstaatProductenZonderPartijenSQL();
// The feature codes of the results of `product` (0: of all results).
SqlDeel KenmerkenVanProductSQL(int product);
// The values of feature `kenmerk` on the results of `product` (0: of all
// results), ascending.
SqlDeel KenmerkWaardenSQL(const QString &kenmerk, int product);

// A quick preset "01000110": position 2 Product, 3 Koper, 4 Servicecode,
// 5 VerkoopWijze ("1" checks), position 8 the sales method. A short line sets
// what it reaches.
struct SelectieVoorkeur {
    std::optional<bool> product, koper, servicecode, verkoopwijze;
    std::optional<int> wijze;
};
SelectieVoorkeur LeesVoorkeur(const QString &regel);
QStringList StandaardVoorkeuren();
// The lines of "oz.txt" in `map`, or the defaults when it cannot be read.
QStringList LeesVoorkeuren(const QString &map);

// The summary texts of a selection on the reports.
QString PeriodeTekst(Periode periode, const QDate &vandaag, const QString &vanTekst, const QString &totTekst);
struct KenmerkTekstDeel {
    QString sorteercodeTekst;
    QString waarde;
    QString operatorLabel;
};
QString KenmerkenTekst(const std::vector<KenmerkTekstDeel> &delen);

// The export file of an overview ("PartijOpbrensten", "Transacties",
// "Dagstatistieken") in `map` (ending in '/'): the first free name of
// "qxOverzicht_<woord>_<yyyy_mm_dd>[_n].<extensie>".
QString ExportBestandsnaam(const QString &map, const QString &woord, const QDate &datum, const QString &extensie);

} // namespace orders
