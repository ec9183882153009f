#include "messaging/reading/bestandsvoorbeeld.h"

#include "messaging/parsing/edifactsegmenten.h"

#include <QFile>
#include <QLocale>

namespace messaging {

Bestandsvoorbeeld LeesVoorbeeld(const QString &pad, qint64 grens)
{
    Bestandsvoorbeeld voorbeeld;
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        return voorbeeld;
    voorbeeld.geopend = true;
    voorbeeld.grootte = bestand.size();
    const QByteArray deel = bestand.read(grens);
    voorbeeld.ingekort = voorbeeld.grootte > deel.size();
    voorbeeld.eenRegel = !deel.trimmed().contains('\n');
    // One long line would make the viewer lay out megabytes at once.
    voorbeeld.tekst = voorbeeld.eenRegel ? LeesSegmenten(deel).join(u'\n') : TekstUitBytes(deel);
    return voorbeeld;
}

QString IngekortTekst(const Bestandsvoorbeeld &voorbeeld, qint64 grens)
{
    if (!voorbeeld.ingekort)
        return {};
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    return QStringLiteral("[Alleen de eerste %1 van de %2 worden getoond; ingelezen wordt het hele bestand.]")
        .arg(nl.formattedDataSize(grens, 0, QLocale::DataSizeTraditionalFormat),
             nl.formattedDataSize(voorbeeld.grootte, 1, QLocale::DataSizeTraditionalFormat));
}

} // namespace messaging
