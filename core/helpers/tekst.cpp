// The text helpers. Pure functions on QString.
#include "core/helpers/tekst.h"

namespace core {

QString IntToStrNullen(qint64 getal, int breedte)
{
    // Padding the whole text would give "00-5" for -5, so the sign is taken off and one place is
    // kept for it. Cutting it from the text instead of negating the number also works for the
    // lowest qint64, which has no positive counterpart.
    if (getal < 0)
        return QLatin1Char('-') + StrNullen(QString::number(getal).mid(1), breedte - 1);
    return StrNullen(QString::number(getal), breedte);
}

QString StrNullen(const QString &tekst, int breedte)
{
    return tekst.rightJustified(breedte, QLatin1Char('0'));
}

QString StrNullenLeegBlijft(const QString &tekst, int breedte, bool leegBlijftLeeg)
{
    return tekst.isEmpty() && leegBlijftLeeg ? QString() : StrNullen(tekst, breedte);
}

QString StrSpaties(const QString &tekst, int breedte)
{
    return tekst.leftJustified(breedte, QLatin1Char(' '));
}

bool IsNumeriek(const QString &tekst)
{
    if (tekst.isEmpty())
        return false;
    for (const QChar c : tekst)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString NormaliseerGetal(const QString &tekst)
{
    if (!IsNumeriek(tekst))
        return {};
    qsizetype eersteCijfer = 0;
    // Stops at the last character, so "000" keeps one zero. IsNumeriek has already refused an
    // empty text.
    while (eersteCijfer < tekst.size() - 1 && tekst.at(eersteCijfer) == u'0')
        ++eersteCijfer;
    return tekst.mid(eersteCijfer);
}

QString BoolToJN(bool waarde)
{
    return waarde ? QStringLiteral("J") : QStringLiteral("N");
}

QString BoolToTrueFalse(bool waarde)
{
    return waarde ? QStringLiteral("true") : QStringLiteral("false");
}

qsizetype AantalKarakters(const QString &tekst, QChar karakter)
{
    return tekst.count(karakter);
}

QString VervangAlles(QChar zoek, const QString &vervang, const QString &tekst)
{
    // QString::replace changes its object, so it works on a copy.
    return QString(tekst).replace(zoek, vervang);
}

qsizetype PosNoCase(const QString &deel, const QString &tekst)
{
    // indexOf finds an empty text at position 0, which would come out as 1.
    if (deel.isEmpty())
        return 0;
    // indexOf gives -1 for no match, which becomes 0.
    return tekst.indexOf(deel, 0, Qt::CaseInsensitive) + 1;
}

bool KarakterInLijst(QChar karakter, const QString &lijst)
{
    return lijst.contains(karakter);
}

bool StringInArray(const TStringArray &lijst, const QString &tekst)
{
    return lijst.contains(tekst, Qt::CaseSensitive);
}

TStringArray SplitsCSV(const QString &regel, QChar scheiding)
{
    TStringArray velden;
    QString veld;
    bool binnenQuotes = false;
    bool eindigtOpScheiding = false;
    for (const QChar c : regel) {
        // Cleared for each character, so it is still set after the loop only when the last one was
        // a separator outside quotes.
        eindigtOpScheiding = false;
        // The line "a,b",c gives "a,b" with its quotes, and c. After a quote that is not closed,
        // the rest of the line is one field.
        if (c == u'"') {
            binnenQuotes = !binnenQuotes;
            veld += c;
        } else if (c == scheiding && !binnenQuotes) {
            velden.append(veld);
            veld.clear();
            eindigtOpScheiding = true;
        } else {
            veld += c;
        }
    }
    // The last field has no separator behind it and is added here: "a,b" still needs its b, while
    // after "a,b," nothing is left to add.
    if (!regel.isEmpty() && !eindigtOpScheiding)
        velden.append(veld);
    return velden;
}

} // namespace core
