#include "edifact/edifacttekst.h"

#include <algorithm>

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

namespace {

constexpr char16_t kRelease = u'?';

template <typename View, typename Teken>
qsizetype volgendScheidingsteken(View tekst, qsizetype van, Teken scheidingsteken)
{
    for (qsizetype i = std::max<qsizetype>(van, 0); i < tekst.size(); ++i) {
        if (tekst[i] == Teken(kRelease))
            ++i; // the escaped character is data
        else if (tekst[i] == scheidingsteken)
            return i;
    }
    return tekst.size();
}

} // namespace

qsizetype VolgendScheidingsteken(QStringView tekst, qsizetype van, QChar scheidingsteken)
{
    return volgendScheidingsteken(tekst, van, scheidingsteken);
}

qsizetype VolgendScheidingsteken(QByteArrayView tekst, qsizetype van, char scheidingsteken)
{
    return volgendScheidingsteken(tekst, van, scheidingsteken);
}

QStringView UnescapeEdifact(QStringView tekst, QString &kopie)
{
    qsizetype i = tekst.indexOf(QChar(kRelease));
    if (i < 0)
        return tekst;
    kopie = tekst.first(i).toString();
    for (; i < tekst.size(); ++i) {
        if (tekst[i] == kRelease) {
            if (++i == tekst.size())
                break;
        }
        kopie += tekst[i];
    }
    return kopie;
}

QString UnescapeEdifact(QStringView tekst)
{
    QString kopie;
    const QStringView uit = UnescapeEdifact(tekst, kopie);
    return uit.data() == kopie.constData() ? kopie : uit.toString();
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
