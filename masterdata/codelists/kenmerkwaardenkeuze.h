#pragma once
// What a feature-value drop-down offers: the values of one feature type, each
// with its description, which of them is the current value, and whether the
// current value is missing from the list (the drop-down then shows red). Digit
// values compare as numbers, so a stored 1 finds the listed 001 and the item
// then stores 1; the keep-values flag keeps the listed texts instead.
#include "masterdata/codelists/vbnlijsten.h"

#include <QList>
#include <QString>

namespace masterdata {

struct KenmerkwaardenKeuze {
    QList<VBNKenmerkwaarde> items; // the value an item shows and stores, and its description
    int index = -1;                // the item of the current value; -1 when none
    bool rood = false;             // a current value that is not in the list
};

KenmerkwaardenKeuze KiesKenmerkwaarden(const QList<VBNKenmerkwaarde> &waarden, const QString &huidigeWaarde,
                                       bool waardenBehouden);

// The text of a combo-box item: "description (value)".
QString KenmerkwaardeTekst(const VBNKenmerkwaarde &item);

} // namespace masterdata
