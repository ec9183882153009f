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

// The GLN whose orders come from the offer bank (a setting, default
// "8713783248188"); such orders are shown read-only.
QString AanbodsbankGLN();
bool IsAanbodsbank(const QString &glnAfzender);

} // namespace orders
