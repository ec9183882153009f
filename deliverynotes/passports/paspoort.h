#pragma once
// A plant passport: the four fields A (the plant's name), B (the grower's
// registration), C (a traceability code) and D (the country of origin), with
// the product, container and sort-code data a layout may print beside them.
// Filled from a lot of the current delivery note, a grower's product or a
// VBN product; the fields a passport layout is given when it prints.
#include "platform/actions/dialogs.h"

#include <QSqlDatabase>
#include <QList>
#include <QString>

#include <array>
#include <utility>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace deliverynotes {

class TDM_EAB;

struct PaspoortSorteerkode {
    QString sorteerkode;
    QString waarde;
    QString omschrijving;       // the feature type's description
    QString waardeomschrijving; // the value's description
};

struct Paspoort {
    QString naam;        // A
    QString registratie; // the shown text of the registration choice (B)
    QString traceercode; // C
    QString land;        // D, a two-letter country code
    QString productcode; // the VBN code; empty for none
    QString soortnaam;
    QString fustcode;
    QString fustinhoud;
    QString fustaantal;
    QString vrijeTekst;
    QString extraAdres;
    int aantal = 1;
    std::array<PaspoortSorteerkode, 9> sorteerkoden; // positions 1 to 9
};

// One grower row (NAW) with a plant-passport number: "NL-12345 #3".
struct PaspoortRegistratie {
    QString tekst;
    int naw = 0;
};
QList<PaspoortRegistratie> Registraties(const QSqlDatabase &db);

// The note's lots as the passport window walks them by follow number:
// whether they are open, how many there are (0 when not open), and the
// first one's follow number (the lots moved to it).
bool PaspoortPartijenOpen(const TDM_EAB &eab);
int AantalPaspoortPartijen(const TDM_EAB &eab);
int EerstePaspoortPartijregel(TDM_EAB &eab);
// The passport of the current lot: its follow number and containers (each
// 0 without lots); the note and the lot are posted first.
struct PaspoortStart {
    int regel = 0;
    int fusten = 0;
};
PaspoortStart PaspoortStartVanPartij(TDM_EAB &eab);

// A pot-plant product a passport can be made for: its NUMMER and own code.
struct PaspoortProduct {
    int nummer = 0;
    QString kode;
};
// The grower's pot-plant products (not cut flowers), by code; with
// `alleenZichtbaar` only the visible ones.
QList<PaspoortProduct> PaspoortProducten(const QSqlDatabase &db, bool alleenZichtbaar);
// The text of the registration of grower row `naw`; empty when it has none.
QString RegistratieVan(const QList<PaspoortRegistratie> &registraties, int naw);
// The grower row of a shown registration text; 0 for none.
int NAWVanRegistratie(const QList<PaspoortRegistratie> &registraties, const QString &tekst);
// Field B: the registration text cut before its "#", without the blank
// that stood before it.
QString VeldB(const QString &registratie);

// The ISO 3166-1 countries as "Netherlands, (NL) " with their two-letter
// code, from the list of the iso-codes package.
struct PaspoortLand {
    QString tekst;
    QString code;
};
struct PaspoortLanden {
    QList<PaspoortLand> landen;
    // Why the list could not be read; the list then holds only the
    // Netherlands, the default origin.
    QString fout;
};
inline const QString IsoLandenBestand = QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json");
PaspoortLanden Landen(const QString &bestand = IsoLandenBestand);

// The value of the sort code "S62" (country of origin) when filled, else "NL".
QString LandVanSorteerkoden(const Paspoort &paspoort);

// The lot of the current delivery note of `eab` with line number
// `volgnummer`: false when the note has no such lot. The registration is
// that of the note's grower at its auction.
bool NeemPartij(masterdata::TDM_VBN &vbn, TDM_EAB &eab, Paspoort &paspoort, int volgnummer, const QList<PaspoortRegistratie> &registraties);
// The grower's product with NUMMER `produkt`; false when there is none. A
// VBN code the code lists lack empties the name and says so.
bool NeemProduct(platform::Dialogs &dlg, core::TDM &dm, masterdata::TDM_VBN &vbn, Paspoort &paspoort, int produkt);
// A VBN product: the sort-code types prescribed today at positions 1-6
// without values, its name as name and kind, country "NL", no traceability
// code. False (name emptied) when the code lists lack it.
bool NeemVBNProduct(masterdata::TDM_VBN &vbn, Paspoort &paspoort, int productcode);

// The name of a VBN product; empty with `gevonden` false when the code
// lists lack it.
QString VBNProductnaam(masterdata::TDM_VBN &vbn, int productcode, bool &gevonden);

// The fields a passport layout is filled with, in their order: A, B, C, D,
// Productcode, ..., SKW9_Omschrijving, then the grower row's columns as
// "NAW_<COLUMN>" and the sort codes with a value as "MW<n>_Sorteerkode",
// "MW<n>_Waarde", "MW<n>_Omschrijving", "MW<n>_Waardeomschrijving".
QList<std::pair<QString, QString>> PaspoortVelden(const QSqlDatabase &db, const Paspoort &paspoort, int naw);

} // namespace deliverynotes
