#pragma once
// The grower's name, address, record number and GLN as the letters and
// messages to an auction carry them: from the grower row (table NAW) of the
// grower number and auction when the grower keeps one address per number
// (setting MEER_NAW "J"), otherwise from the settings row.
#include <QString>

namespace core {

class TDM;

// Scans `dm`'s grower rows (opened when closed) from the
// first row for the first one with this KWEKER (compared as text) and
// VEILINGCODE. The rows' cursor stays on the row found, or past the last.
bool ZoekNAWRij(TDM &dm, const QString &kwekernummer, const QString &nawVeilingcode);

struct TKwekerNAW {
    QString naam;
    QString adres;
    QString postkode;
    QString plaats;
    QString telefoon;
    QString email;
    QString fax;
    QString kwekernummer; // zero-padded to the asked width
    QString vrijeTekst;   // NAW_VrijeTekst_FH
};

// `breedte` above 0 pads the grower number with zeros to that width.
TKwekerNAW Get_KwekerNAW(TDM &dm, int kwekernummer, const QString &nawVeilingcode, int breedte);

// The ten texts of a print form's grower block: the address as
// Get_KwekerNAW chooses it, the grower number unpadded in two labels, and the
// free text of VBA letters (NAW_VrijeTekst_VAB) for auction code "01" only.
struct TKwekerNAWLabels {
    QString naam;
    QString adres;
    QString postkode;
    QString plaats;
    QString telefoon;
    QString email;
    QString fax;
    QString kwekernummer;
    QString kwekernummer2;
    QString vrijeTekst;
};
TKwekerNAWLabels VulKwekerNAW(TDM &dm, int kwekernummer, const QString &nawVeilingcode);

// NUMMER of the grower row the grower-records list (cdsNAW) stands on; 0
// when that list is not open or empty.
int HuidigNAWNummer(const TDM &dm);

// NUMMER of the grower row, -1 when there is none; 0 without looking when the
// grower keeps one address, one image bank applies (Beeldbank::MeerdereBeeldbanken)
// and `forceer` is off.
int Get_NAWNummer(TDM &dm, int kwekernummer, const QString &nawVeilingcode, bool forceer);

// FUSTVERREKENENOPNUMMER of the grower row, 0 when there is none; 0 without
// looking when the grower keeps one address and one image bank applies.
int Get_FustVerrekenenOpNummer(TDM &dm, int kwekernummer, const QString &nawVeilingcode);

// The settings row's EAN when the grower keeps one address or `forceer` is
// set; otherwise the EAN of the first grower row with this number (any
// auction), empty when there is none.
QString Get_KwekerEAN(TDM &dm, int kwekernummer, bool forceer);

} // namespace core
