#pragma once
// The display texts of order lines: answers, units and loading.
#include <QString>
#include <QVariant>

namespace orders {

// RESP_STATUS (UN/EDIFACT action codes of data element 1229).
enum RespStatus : int {
    RespOnbepaald = -1,
    RespOpen = 0,
    RespAkkoord = 5,
    RespTegenvoorstel = 6,
    RespGeannuleerd = 7,
    RespAkkoordNaOverleg = 24,
};

// The line text ("BEVESTIGD", ...); `kort` gives "NA OVERLEG" for 24 (the line list).
QString ResponsRegelTekst(const QVariant &respStatus, bool kort = false);
// The overview text ("geaccepteerd", ...); empty for other values.
QString ResponsOverzichtTekst(const QVariant &respStatus);
// Order-quantity unit: "1" plant, "2" bos, "3" fust, "4" platen, "5" kar, else the code.
QString BesteleenheidTekst(const QString &code);
// Container-content unit: 0 empty, 1 "stuks", 2 "bos", 3 "fust", else "?".
QString FustinhoudEenheidTekst(int eenheid);
// The loading as "layers x per layer", or the count per trolley alone.
QString BeladingTekst(int aantalTableaus, int tmAantal, int fustinhoud);
// The number of containers of a line; empty when the unit says nothing.
QVariant AantalFusten(const QString &besteleenheid, int aantalBesteld, int fustinhoud, int fustinhoudEenheid);

// Kind of an article number by its type: "CC" "VBN-code", "IN" "Kopers
// artikelnr", "SA" "Eigen artikelnr", "UA" "Consumenten artikelnr", else the type.
QString ArtikelnummerSoortTekst(const QString &type);
// A reference by the kind of its party, with the description of its type:
// "Koper (..)", "Aflever (..)", "Kweker (..)", "Veiling/BB (..)", else
// "<kind> (..)".
QString ReferentieSoortTekst(const QString &soortNad, const QString &typeOmschrijving);
// A condition as one text: "feature: value; text", the value left out when
// it is "999" (no value).
QString VoorwaardeTekst(const QString &kenmerkOmschrijving, const QString &waardeOmschrijving,
                        const QString &kenmerkWaarde, const QString &tekst);
// The line's own description followed by the VBN name when that is known
// and says something else; a warning when the VBN name is unknown.
QString EigenOmschrijvingInclVBN(const QString &eigen, const QString &vbnNaam);
// The VBN name followed by the line's own description when that is set and
// says something else.
QString VBNOmschrijvingInclEigen(const QString &vbnNaam, const QString &eigen);

// The GLN whose orders come from the offer bank (a setting, default
// "8713783248188"); such orders are shown read-only.
QString AanbodsbankGLN();
bool IsAanbodsbank(const QString &glnAfzender);
// The same test against a GLN read earlier (a list reads the setting once).
bool IsAanbodsbank(const QString &glnAfzender, const QString &aanbodsbankGLN);

} // namespace orders
