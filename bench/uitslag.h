#pragma once
// A generated final account of sale results as the auction sends it, for the
// benchmarks: charges, packing, an article line with features and two sales
// per lot, all on one auction day.
#include <QByteArray>
#include <QDate>

inline QByteArray uitslag(int partijen, const QDate &dag = QDate(2024, 3, 15), const QByteArray &referentie = "BENCH1",
                          int eersteProduct = 0)
{
    const QByteArray datum = dag.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    QByteArray b;
    b.reserve(qsizetype(partijen) * 900);
    b += "UNB+UNOC:3+8713783000006:14+8712345678901:14+" + datum + ":1030+" + referentie + "'\n"
         "UNH+" + referentie + "+PTYVWD:003:002:EF'\nBGM+PVW+" + referentie + "'\nDTM+137:" + datum + ":102'\n"
         "NAD+MF+12345::9'\nCUX+2:EUR'\n";
    for (int i = 0; i < partijen; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray code = QByteArray::number(100000 + (eersteProduct + i) % 900000).right(6);
        b += "PGI+5+" + QByteArray(1, char('A' + i % 26)) + ":::" + code + "'\nNAD+AV+" + QByteArray::number(2 + i % 3)
            + "'\nLOC+19+12'\nRFF+ACL:77'\nDTM+35:" + datum + ":102'\nTAX+7+VAT+++:::L'\n"
              "ALC+C+++1+AAC'\nPCD+3:2'\nMOA+23:1" + QByteArray::number(i % 90) + ".50'\n"
              "ALC+C+++2+FI'\nPCD+3:5'\nMOA+23:3.75'\nPAT+1+K'\nPAC+7+2+560'\nMEA+PD+AAJ+10'\n"
              "LIN+1+++0'\nPIA+5+104935:CC:161:6'\nIMD+B++:::ROSA AVALANCHE " + n + "'\nIMD+F++060:S20'\nIMD+F++010:S05'\n"
              "LIN+2+++1'\nQTY+66:3'\nDTM+7:" + datum + "0812:203'\nNAD+BY+1234::8++BLOEMEN BV'\n"
              "FTX+AAB++1:75:ZZZ+Verkocht'\nPRI+INV:0.2" + QByteArray::number(i % 10) + ":CA::1:1'\n"
              "LIN+3+++2'\nQTY+66:4'\nDTM+7:" + datum + "0815:203'\nNAD+BY+5678::8++FLORA EXPORT'\n"
              "FTX+AAB++1:75:ZZZ+Verkocht'\nPRI+INV:0.30:CA::1:1'\n";
    }
    // UNH up to and including the UNT: every line but the UNB, and the UNT.
    b += "UNT+" + QByteArray::number(b.count("'\n")) + "+" + referentie + "'\nUNZ+1+" + referentie + "'\n";
    return b;
}
