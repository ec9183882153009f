// Texts of the UNOA interchanges: folding into syntax level A, escaping, the
// split of the long product text, amounts.
#include "edifact/unoatekst.h"

#include "edifact/edifacttekst.h"

#include <cmath>

namespace edifact {

namespace {

// Syntax level A besides the capitals and digits.
const QString unoaTekens = QStringLiteral(" .,-()/='+:?!\"%&*;<>");

bool inUNOA(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || unoaTekens.contains(c);
}

// The number of characters of `escaped` that may stand before a cut at
// `positie` without taking a release character away from its character.
qsizetype veiligeSnede(const QString &escaped, qsizetype begin, qsizetype positie)
{
    qsizetype i = begin;
    while (i < positie) {
        const qsizetype stap = escaped.at(i) == u'?' && i + 1 < escaped.size() ? 2 : 1;
        if (i + stap > positie)
            break;
        i += stap;
    }
    return i;
}

} // namespace

QString NaarUNOA(const QString &tekst)
{
    QString uit;
    for (const QChar c : tekst.toUpper().normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        uit += inUNOA(c) ? c : QChar(u' ');
    }
    return uit;
}

QString EdiWaarde(const QString &tekst)
{
    return edifact::EscapeEdifactHoofdletters(NaarUNOA(tekst));
}

QString KeepAlphanumericUpper(const QString &tekst)
{
    QString uit;
    for (const QChar c : NaarUNOA(tekst)) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ')
            uit += c;
    }
    return uit;
}

QString SplitsProducttekst(const QString &escaped, bool &teLang)
{
    QString uit = escaped;
    if (escaped.size() > 70 && !escaped.contains(u':')) {
        const qsizetype eerste = veiligeSnede(escaped, 0, 70);
        const qsizetype tweede = veiligeSnede(escaped, eerste, std::min<qsizetype>(eerste + 140, escaped.size()));
        uit = escaped.left(eerste) + u':' + escaped.mid(eerste, tweede - eerste);
    }
    teLang = uit.size() > 140;
    return uit;
}

qint64 InDuizendsten(double euro)
{
    return std::llround(euro * 1000.0);
}

} // namespace edifact
