// The text between the first opening and the first closing tag.
#include "core/net/xmltag.h"

namespace core {

QString XMLTagWaarde(const QString &tekst, const QString &tag)
{
    if (tag.isEmpty())
        return {};
    const QString opening = u'<' + tag + u'>';
    const QString sluiting = QStringLiteral("</") + tag + u'>';
    const qsizetype begin = tekst.indexOf(opening);
    const qsizetype eind = tekst.indexOf(sluiting);
    if (begin < 0 || eind < 0)
        return {};
    const qsizetype inhoud = begin + opening.size();
    if (eind < inhoud)
        return {};
    return tekst.mid(inhoud, eind - inhoud);
}

} // namespace core
