#pragma once
// How a cell of the main window's note list is drawn: by the row's status
// (0-9), its kind (SOORT "x": replaced by a deletion message) and a few of
// its fields. A plain rule, so that it is tested without a window.
#include <QColor>
#include <QString>
#include <QVariant>

namespace deliverynotes {

struct EABRij {
    int status = 0;
    QString soort;
    bool test = false;
    QString verzendenNaar{}; // calc_emailadres
    QString kleur{};         // calc_kleur: a colour value in decimal, or a colour name
    int eindvestiging = 0; // the auction number of the final site
};

struct CelOpmaak {
    QColor achtergrond; // invalid: the grid's own
    QColor tekst;       // invalid: the grid's own
    bool doorgehaald = false;
    friend bool operator==(const CelOpmaak &, const CelOpmaak &) = default;
};

// The look of the cell in column `veld` (the field name) of `rij`.
CelOpmaak EABCelOpmaak(const QString &veld, const EABRij &rij);

// The note-status pictures of the columns "Status" (the status 0-9) and
// "Aperak" (the acknowledgement's index into the same list: 4 accepted,
// 5 warnings, 6 errors, 0 unknown): the colour of the dot for an index;
// invalid (no picture) for an empty index or one outside the list.
QColor StatusBeeldKleur(const QVariant &index);

} // namespace deliverynotes
