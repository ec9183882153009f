// The envelope check on the reader's lines: what passes and what is refused
// with which reason, for the forms the auctions send.
#include "messaging/parsing/edifactsegmenten.h"
#include "messaging/parsing/envelop.h"

#include <gtest/gtest.h>

using namespace messaging;

namespace {

// Runs the two steps in order, splitting the bytes into segments and then checking them; an empty
// result means the envelope is accepted.
QString fout(const QByteArray &inhoud)
{
    Bytesegmenten regels;
    SegmentenInBytes(inhoud, regels);
    return EnvelopFout(regels.regels, false);
}

} // namespace

TEST(Envelop, HeelOfMetRedenGeweigerd)
{
    // The reference holds a released plus, so ?+ does not start a new element. A matching UNZ
    // repeats it as REF?+1, and the last row expects the reason to quote it in that raw form.
    const QByteArray unb = "UNA:+.? 'UNB+UNOC:3+1:14+2:14+201020:1345+REF?+1'";
    // UNT counts itself and the UNH: UNH, BGM, FTX and UNT make 4. Splitting at the released ?' in
    // the FTX text would make 5.
    const QByteArray een = "UNH+M1+APERAK:D:96A:UN'BGM+962'FTX+AAI+++Let op?' kar 7?: te laat'UNT+4+M1'";
    // 0003 has to be compared as a number, since UNH, BGM and UNT make 3.
    const QByteArray twee = "UNH+M2+APERAK:D:96A:UN'BGM+962'UNT+0003+M2'";
    const struct {
        const char *naam;
        QByteArray inhoud;
        // Compared in full, so rewording a reason in EnvelopFout breaks its row.
        QString reden;
    } gevallen[] = {
        // Released characters in data and in the reference; a count with leading zeros.
        {"twee berichten", unb + een + twee + "UNZ+2+REF?+1'", QString()},
        {"een segment per regel zonder terminators", "UNB+UNOA:2+1+2+201020:1345+R\nUNH+1+X\nBGM+9\nUNT+3+1\nUNZ+1+R\n",
         QString()},
        {"geen UNB", een + "UNZ+1+R'", QStringLiteral("het bestand begint niet met UNB")},
        {"UNT zonder UNH", unb + "BGM+962'UNT+1+M1'UNZ+0+REF?+1'",
         QStringLiteral("voor het eerste bericht staat een segment buiten een bericht (BGM)")},
        {"UNT alleen", unb + een + "UNT+1+M1'UNZ+1+REF?+1'", QStringLiteral("na bericht 1 staat een UNT zonder UNH")},
        {"tweede UNH voor de UNT", unb + "UNH+M1+X'BGM+1'" + twee + "UNZ+2+REF?+1'", QStringLiteral("bericht 1 heeft geen UNT")},
        {"segmenten na de UNZ", unb + een + "UNZ+1+REF?+1'" + twee, QStringLiteral("het bestand eindigt niet met UNZ")},
        {"twee UNZ", unb + een + "UNZ+1+REF?+1'UNZ+1+REF?+1'", QStringLiteral("na de UNZ volgen nog segmenten")},
        {"UNZ zonder telling", unb + een + "UNZ'", QStringLiteral("UNZ telt geen berichten, het bestand bevat er 1")},
        {"UNZ afgebroken in de referentie", unb + een + "UNZ+1+REF", QStringLiteral("UNZ noemt referentie REF, de UNB REF?+1")},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, with naam telling
    // which one failed.
    for (const auto &g : gevallen)
        EXPECT_EQ(fout(g.inhoud), g.reden) << g.naam;
}
