#include "edifact/edifacttekst.h"

namespace edifact {

QString EscapeEdifact(const QString &tekst)
{
    QString uit;
    uit.reserve(tekst.size() * 2);
    for (const QChar c : tekst) {
        if (c == u'\'' || c == u'+' || c == u':' || c == u'?')
            uit += u'?';
        uit += (c == u'\r' || c == u'\n') ? QChar(u' ') : c;
    }
    return uit;
}

QString Segment(const QString &inhoud)
{
    return inhoud + u'\'';
}

int UntAantal(const QStringList &segmenten, qsizetype unh)
{
    return int(segmenten.size() - unh + 1);
}

QString RegelsMetCrLf(const QStringList &segmenten)
{
    QString uit;
    for (const QString &segment : segmenten)
        uit += segment + QStringLiteral("\r\n");
    return uit;
}

QByteArray Bestandsinhoud(const QString &interchange)
{
    return interchange.toLatin1();
}

} // namespace edifact
