/*
 * Joins the codes in list order and leaves the length unchecked; the caller compares it with
 * FotocodesBreedte.
 */
#include "core/database/fotocodes.h"

namespace core {

QString FotocodesTekst(const QList<FotoLink> &links)
{
    QString tekst;
    for (const FotoLink &link : links) {
        if (link.beeldId)
            tekst += link.beeldId->trimmed() + QLatin1Char(',');
        else
            tekst += QStringLiteral(" ???%1???").arg(link.beeld);
    }
    // Codes A and B build "A,B," and lose the last comma; a text ending in a missing picture has
    // none.
    if (tekst.endsWith(QLatin1Char(',')))
        tekst.chop(1);
    return tekst;
}

QString FotocodesTeLangMelding()
{
    return QStringLiteral("De fotocodes van dit product passen niet in de samenvatting (maximaal %1 tekens). "
                          "Ontkoppel eerst een ander beeld.")
        .arg(FotocodesBreedte);
}

} // namespace core
