#pragma once
// A day's other messages for the benchmarks, generated as the auction and the
// buyers send them: the auction's day statement (average price and number sold
// per product), the clock transactions of the day and one buyer's order.
#include <QByteArray>
#include <QDate>

namespace bench {

inline QByteArray datumTekst(const QDate &dag)
{
    return dag.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

// The count of the UNT about to close the message of `b` (one segment a
// line), whose UNH follows `voorUNH` lines: UNH up to and including the UNT.
inline QByteArray untTelling(const QByteArray &b, int voorUNH)
{
    return QByteArray::number(b.count("'\n") - voorUNH + 1);
}

// `producten` products from `eersteProduct` on, each sold at auction 1.
inline QByteArray dagstaat(const QDate &dag, const QByteArray &referentie, int producten, int eersteProduct)
{
    const QByteArray datum = datumTekst(dag);
    QByteArray b = "UNB+UNOC:3+8713783000006:14+8712345678901:14+" + datum.mid(2) + ":1800+" + referentie + "'\n"
                   "UNH+" + referentie + "+DAGSTA:003:002:EF'\nBGM+1+" + referentie + "'\nDTM+137:" + datum + ":102'\n";
    for (int i = 0; i < producten; ++i) {
        const QByteArray code = QByteArray::number(100000 + (eersteProduct + i) % 900000);
        b += "PGI+5+A:::" + code + "'\nNAD+AV+1'\nDTM+35:" + datum + ":102'\nPRI+INV:0.2" + QByteArray::number(i % 10)
             + ":CA::" + QByteArray::number(500 + i * 7) + ":1'\nLIN+1+++0'\nPIA+5+" + code + ":CC:161:6'\n";
    }
    return b + "UNT+" + untTelling(b, 1) + "+" + referentie + "'\nUNZ+1+" + referentie + "'\n";
}

// `aantal` clock transactions of grower 4711 to buyer 2417; their ids start at `eersteId`.
inline QByteArray kloktransacties(const QDate &dag, const QByteArray &referentie, int aantal, int eersteId)
{
    const QByteArray datum = datumTekst(dag);
    QByteArray b = "UNA:+.? '\nUNB+UNOA:3+8713783000002:14+8720015000001:14+" + datum.mid(2) + ":0830+" + referentie + "'\n"
                   "UNH+K" + referentie + "+CLOCKT:D:96A:UN:EAN001'\nBGM+9+" + referentie + "+9'\nDTM+97:" + datum
                   + ":102'\nNAD+FLA+3'\nNAD+BY+2417'\n";
    for (int i = 0; i < aantal; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        b += "LIN+" + n + "++113250:VBN'\nDTM+9:0830" + QByteArray::number(10 + i % 50) + ":401'\nNAD+MF+4711'\nRFF+AAJ+T"
             + QByteArray::number(eersteId + i) + "'\nQTY+52:50'\nQTY+66:" + QByteArray::number(1 + i % 9)
             + "'\nPRI+INV:0.3" + QByteArray::number(i % 10) + "'\nIMD++S20+070'\nPAC+++575'\nEQD+BX++1'\nEQN+1:"
             + QByteArray::number(1 + i % 9) + "'\n";
    }
    return b + "UNT+" + untTelling(b, 2) + "+K" + referentie + "'\nUNZ+1+" + referentie + "'\n";
}

// One buyer's order of two lines made on `dag`, delivered two days later; `nummer` makes it unique.
inline QByteArray bestelling(const QDate &dag, int nummer)
{
    const QByteArray datum = datumTekst(dag);
    const QByteArray levering = datumTekst(dag.addDays(2));
    const QByteArray n = QByteArray::number(nummer);
    return "UNA:+.? '\nUNB+UNOA:3+8712043000009:14+8720015000001:14+" + datum.mid(2) + ":1030+O" + n + "'\n"
           "UNH+M" + n + "+ORDERS:D:96A:UN:EAN008'\nBGM+220::9+ORD-" + n + ":1+9'\nDTM+137:" + datum + "1030:203'\n"
           "LIN+1++113250:VBN'\nIMD+F++:::Tulp geel'\nQTY+21:600:1'\nDTM+2:" + levering + "1200:203'\nCCI+++S20'\nCAV+070'\n"
           "PRI+INV:0.45::NTP'\nCUX+2:EUR'\nNAD+BY+8712043000009::9'\nRFF+ON:PO-" + n + "'\n"
           "CTA+IC+8712043000009:Jan Koper'\nPAC++2+533:VBN'\nMEA+AAE++1:50'\nPAC++3+1'\nMEA+AAE++1:600'\n"
           "LIN+2++113251:VBN'\nIMD+F++:::Tulp rood'\nQTY+21:1200:1'\nDTM+2:" + levering + "1200:203'\nCCI+++S20'\nCAV+080'\n"
           "NAD+SE+8720015000001::9'\nPAC++2+533:VBN'\nMEA+AAE++1:50'\nPAC++3+1'\nMEA+AAE++1:600'\n"
           "UNS+S'\nUNT+31+M" + n + "'\nUNZ+1+O" + n + "'\n";
}

} // namespace bench
