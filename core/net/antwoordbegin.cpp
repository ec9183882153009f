/*
 * Decodes at most the first 120 bytes, folds white space to single spaces, then cuts at 60
 * characters and adds dots.
 */
#include "core/net/antwoordbegin.h"

namespace core {

QString AntwoordBegin(const QByteArray &inhoud)
{
    if (inhoud.trimmed().isEmpty())
        return QStringLiteral("(leeg)");
    QString begin = QString::fromUtf8(inhoud.left(120)).simplified();
    if (begin.size() > 60)
        begin = begin.left(60) + QStringLiteral("...");
    return QLatin1Char('"') + begin + QLatin1Char('"');
}

} // namespace core
