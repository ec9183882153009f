/*
 * Rewrites a stored message in two passes over its lines. The first puts the new counter into the
 * UNB line and remembers the whole reference before and after; the second needs both to renew the
 * UNZ line, and sets the function code in the BGM lines. VerwijderingsTeller makes the four
 * characters that the first pass puts in.
 */
#include "deliverynotes/interchange/verwijderingsbericht.h"

#include <QStringList>

namespace deliverynotes {

QString VerwijderingsTeller(int teller)
{
    // 1234 gives "6234" and 4999 gives "9999"; 5000 would reach 10000, so it becomes 1, padded to
    // "0001".
    const int waarde = teller + 5000 > 9999 ? teller - 4999 : teller + 5000;
    return QStringLiteral("%1").arg(waarde, 4, 10, QLatin1Char('0'));
}

namespace {

// The interchange reference of a UNB line: the element that ends at "++QUB".
QString unbReferentie(const QString &regel)
{
    const qsizetype qub = regel.indexOf(QLatin1String("++QUB"));
    if (qub < 0)
        return {};
    // Without a "+" before it, lastIndexOf gives -1 and the reference starts at 0.
    const qsizetype begin = regel.lastIndexOf(QLatin1Char('+'), qub - 1) + 1;
    return regel.mid(begin, qub - begin);
}

} // namespace

QString VerwijderingsBericht(const QString &bericht, const QString &teller)
{
    QStringList regels = bericht.split(QLatin1Char('\n'));
    QString oud;
    QString nieuw;
    for (QString &regel : regels) {
        if (!regel.startsWith(QLatin1String("UNB+UNOA"), Qt::CaseInsensitive))
            continue;
        const qsizetype qub = regel.indexOf(QLatin1String("++QUB"));
        // Also covers -1, a line without the mark, which stays as it is.
        if (qub < 4)
            continue;
        oud = unbReferentie(regel);
        regel.replace(qub - 4, 4, teller);
        nieuw = unbReferentie(regel);
    }
    for (QString &regel : regels) {
        if (regel.startsWith(QLatin1String("BGM+"))) {
            // In "BGM+351+X+9'" the code stands two places before the end. A carriage return left
            // by the split on line feeds must not count, or the apostrophe would be overwritten.
            const qsizetype einde = regel.endsWith(QLatin1Char('\r')) ? regel.size() - 1 : regel.size();
            if (einde >= 2)
                regel[einde - 2] = QLatin1Char('3');
        } else if (regel.startsWith(QLatin1String("UNZ+")) && !oud.isEmpty()) {
            // The "+" ties the match to the start of an element; the replacement begins one place
            // later and so keeps it.
            const QString zoek = QLatin1Char('+') + oud;
            const qsizetype plek = regel.lastIndexOf(zoek);
            if (plek >= 0)
                regel.replace(plek + 1, oud.size(), nieuw);
        }
    }
    return regels.join(QLatin1Char('\n'));
}

} // namespace deliverynotes
