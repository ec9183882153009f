// The GS1 check digit (see gs1.h).
#include "core/helpers/gs1.h"

#include <stdexcept>

namespace core {

QChar EAN_Controlecijfer(const QString &code)
{
    if (code.size() < 12)
        throw std::invalid_argument(QStringLiteral("'%1' is geen geldige EAN-code: 12 cijfers nodig").arg(code).toStdString());
    int som = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = code.at(i);
        if (c < u'0' || c > u'9')
            throw std::invalid_argument(QStringLiteral("'%1' is geen geldig geheel getal").arg(c).toStdString());
        som += (c.unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer modulo turns 10 into 0 when the sum is a multiple of ten. For 400638133393 the sum
    // is 20 + 3 * 23 = 89, which gives '1'.
    return QChar(u'0' + (10 - som % 10) % 10);
}

} // namespace core
