// What the reading window shows of a file: its text as read, no line longer
// than the view lays out at once, and nothing lost or changed in between.
#include "messaging/reading/bestandsvoorbeeld.h"

#include <gtest/gtest.h>

namespace {

using messaging::Bestandsvoorbeeld;
using messaging::Weergave;

Bestandsvoorbeeld voorbeeldVan(const QString &tekst)
{
    Bestandsvoorbeeld voorbeeld;
    voorbeeld.tekst = tekst;
    voorbeeld.geopend = true;
    voorbeeld.grootte = tekst.size();
    return voorbeeld;
}

} // namespace

TEST(Bestandsweergave, ALongLineGoesOnOnTheNextAndEveryCharacterStaysInOrder)
{
    const QString paar = QString::fromUtf8("\xF0\x9F\x8C\xB7"); // one character of two halves
    struct Geval {
        const char *naam;
        QString tekst;
        QStringList regels; // as shown, with lines of at most 4
    };
    const Geval gevallen[] = {
        {"korte regels", QStringLiteral("UNB'\nUNH'\n\nUNZ'\n"), {"UNB'", "UNH'", "", "UNZ'", ""}},
        {"precies de grens", QStringLiteral("ABCD\nEF"), {"ABCD", "EF"}},
        {"een lange regel", QStringLiteral("ABCDEFGHIJ\r\nK"), {"ABCD", "EFGH", "IJ\r", "K"}},
        {"nullen van een gat", QString(9, QChar(0)), {QString(4, QChar(0)), QString(4, QChar(0)), QString(1, QChar(0))}},
        {"een teken van twee helften op de grens", QStringLiteral("ABC") + paar + QStringLiteral("DE"), {"ABC", paar + "DE"}},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QString getoond = Weergave(voorbeeldVan(g.tekst), 4);
        EXPECT_EQ(getoond.split(u'\n'), g.regels);
        if (!g.tekst.contains(u'\n')) {
            EXPECT_EQ(QString(getoond).remove(u'\n'), g.tekst);
        }
    }
}

TEST(Bestandsweergave, APartOfALargerFileSaysSoAboveItsText)
{
    Bestandsvoorbeeld voorbeeld = voorbeeldVan(QStringLiteral("UNB'\nUNH'"));
    voorbeeld.ingekort = true;
    voorbeeld.grootte = qint64(1024) * 1024 * 1024;
    EXPECT_EQ(Weergave(voorbeeld),
              QStringLiteral("[Alleen de eerste 4 MB van de 1,0 GB worden getoond; ingelezen wordt het hele bestand.]\nUNB'\nUNH'"));
}
