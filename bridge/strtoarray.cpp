/*
 * Walks the text once, flipping a quoted state at each double quote and closing an element at each
 * separator outside quotes.
 */
#include "bridge/strtoarray.h"

namespace bridge {

void StrToArrayOfString(QStringList &A, const QString &s, QChar cSeperator)
{
    A.clear();
    QString element;
    bool tussenAanhalingstekens = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar teken = s.at(i);
        if (teken == QLatin1Char('"'))
            tussenAanhalingstekens = !tussenAanhalingstekens;
        if (teken == cSeperator && !tussenAanhalingstekens) {
            A.append(element);
            element.clear();
            continue;
        }
        element += teken;
        // A separator at the end never gets here, so "a,,b" gives three elements and "a," gives
        // one.
        if (i == s.size() - 1)
            A.append(element);
    }
}

} // namespace bridge
