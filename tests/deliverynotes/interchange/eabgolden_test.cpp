// The EAB interchange of each note set-up against its golden file, byte for
// byte; the envelope counts of every golden; and the round trip through the
// FLOWAV file model.
#include "messaging/flowav/flowavbestand.h"
#include "tests/deliverynotes/interchange/eabvoorbeelden.h"
#include "tests/support/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deliverynotes;
using messaging::EDIObjects::TBestand;

namespace {

// Reads without the Text flag, so CR LF line ends stay as they are and the comparison is truly per
// byte. A file that can't be opened gives an empty array, which then shows up as a difference.
QByteArray lees(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every call gets a fresh counter starting at 0, so the references in a result don't depend on
// which cases ran before it.
EabResultaat maak(const EabNotitie &notitie)
{
    return ComposeEabMessage(notitie, eabtest::opties(std::make_shared<int>(0)));
}

} // namespace

TEST(EabGolden, ElkeOpzetGeeftZijnGoldenBestand)
{
    testsupport::ScriptedDialogs::install();
    for (const eabtest::GoldenGeval &g : eabtest::goldenGevallen()) {
        const EabResultaat r = maak(g.notitie);
        // A refused note ends the test with its reason, while a difference in bytes below lets the
        // remaining cases run.
        ASSERT_TRUE(r.gelukt()) << g.bestand << ": " << r.fout.toStdString();
        EXPECT_EQ(eabtest::alsBestand(r.segmenten), lees(eabtest::goldenPad(g.bestand))) << g.bestand;
    }
}

// Every UNT counts its message's lines from UNH to UNT and repeats the
// message reference; UNZ counts the messages and repeats the UNB reference.
TEST(EabGolden, EnvelopTellingenKloppen)
{
    // Works on the golden files alone, without composing anything, so a golden that was saved with
    // wrong counts is found here.
    for (const eabtest::GoldenGeval &g : eabtest::goldenGevallen()) {
        // The last line ends with CR LF as well; skipping empty parts keeps that from becoming an
        // extra line after UNZ.
        const QStringList regels = QString::fromLatin1(lees(eabtest::goldenPad(g.bestand))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_GE(regels.size(), 2) << g.bestand;
        int berichten = 0;
        qsizetype unh = -1;
        QString referentie;
        for (qsizetype i = 0; i < regels.size(); ++i) {
            const QString &r = regels.at(i);
            if (r.startsWith(QStringLiteral("UNH+"))) {
                unh = i;
                // Field 0 is the tag, so field 1 of "UNH+25011309309999+FLOWAV..." is the
                // reference 25011309309999.
                referentie = r.section(u'+', 1, 1);
                ++berichten;
            } else if (r.startsWith(QStringLiteral("UNT+"))) {
                // Both ends count: with UNH at index 1 and UNT at index 10 the number is 10 - 1 +
                // 1 = 10.
                EXPECT_EQ(r, QStringLiteral("UNT+%1+%2'").arg(i - unh + 1).arg(referentie)) << g.bestand;
            }
        }
        EXPECT_EQ(berichten, g.berichten) << g.bestand;
        // The reference is the sixth field, counting the tag. This needs UNB to be the very first
        // line.
        const QString unbReferentie = regels.first().section(u'+', 5, 5);
        EXPECT_EQ(regels.last(), QStringLiteral("UNZ+%1+%2'").arg(berichten).arg(unbReferentie)) << g.bestand;
    }
}

// Written by the writer and read back by the file model: each message holds
// the note's lots with their barcodes, letters, products, packages and sort
// codes, and the file's totals are the sums of the messages.
TEST(EabGolden, RondgangDoorHetBestandsmodel)
{
    // Installed before a file is read, because platform::dialogs() is passed to the file model.
    // The reference is kept for the check on warnings at the end.
    testsupport::ScriptedDialogs &dialogs = testsupport::ScriptedDialogs::install();
    QTemporaryDir map;
    for (const eabtest::GoldenGeval &g : eabtest::goldenGevallen()) {
        const EabResultaat r = maak(g.notitie);
        const QString pad = map.filePath(QString::fromLatin1(g.bestand));
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(eabtest::alsBestand(r.segmenten));
        // Closing writes out the buffered bytes; the file model opens the same path by itself.
        f.close();

        TBestand bestand(pad, platform::dialogs());
        // An ASSERT, since the loop below uses the golden's message count as index into the file.
        ASSERT_EQ(int(bestand.FlowavLijst.size()), g.berichten) << g.bestand;
        EXPECT_EQ(bestand.AantalFLowavs(), g.berichten);
        EXPECT_EQ(bestand.TulvermarkVersie(), QStringLiteral(" QXP200++1++0'"));
        EXPECT_TRUE(bestand.AperakGevraagd());
        EXPECT_FALSE(bestand.Testbericht());
        EXPECT_TRUE(bestand.Waarschuwingen.filter(QStringLiteral("Onbekend fout")).isEmpty()) << g.bestand;

        int fusten = 0;
        for (int m = 0; m < g.berichten; ++m) {
            const messaging::EDIObjects::TFLowav &bericht = bestand.Flowav(m);
            // Every message repeats all the lots of the note in the same order, so one index p
            // serves both lists.
            ASSERT_EQ(int(bericht.PartijLijst.size()), g.notitie.partijen.size()) << g.bestand;
            EXPECT_EQ(bericht.AantalPartijen, g.notitie.partijen.size());
            int sgpFusten = 0;
            for (int p = 0; p < g.notitie.partijen.size(); ++p) {
                const EabPartij &verwacht = g.notitie.partijen.at(p);
                const messaging::EDIObjects::TPartij &gelezen = bericht.Partij(p);
                // ptyBarcodes holds one barcode per lot, and these are compared with the first
                // message only.
                if (m == 0) {
                    EXPECT_EQ(gelezen.Barkode, g.ptyBarcodes.at(p)) << g.bestand;
                }
                EXPECT_EQ(gelezen.Volgletter, verwacht.volgletter);
                EXPECT_EQ(gelezen.Productcode, verwacht.productcode.toInt());
                EXPECT_EQ(gelezen.Fustcode, verwacht.fustCode.toInt());
                EXPECT_EQ(gelezen.FustInhoud, verwacht.fustInhoud.toInt());
                EXPECT_EQ(gelezen.Aanvoernummer, g.notitie.kwekernummer.toInt());
                EXPECT_EQ(gelezen.SorteerKode_Kode[0], verwacht.sk[0]);
                // The note holds the value as typed and the file holds it filled to three places:
                // "5" comes back as "005".
                EXPECT_EQ(gelezen.SorteerKode[0], verwacht.skWaarde[0].rightJustified(3, u'0'));
                // Place 2 must give the first code of the note's own sort code list, so every lot
                // in the goldens needs at least one entry there.
                EXPECT_EQ(gelezen.SorteerKode_Kode[2], verwacht.sorteerkoden.first().sorteerkode);
                // The order number comes back in capitals, whatever the note holds.
                EXPECT_EQ(gelezen.Ordernummer, verwacht.koperOrdernummer.toUpper());
                sgpFusten += gelezen.AantalFusten;
            }
            // The total kept by the message is compared with a sum made here from its separate
            // lots.
            EXPECT_EQ(bericht.TotaalAantalFusten, sgpFusten) << g.bestand;
            fusten += bericht.TotaalAantalFusten;
        }
        EXPECT_EQ(bestand.Totaal().TotaalAantalFusten, fusten);
        // Lots are counted once per message: 3 messages with 2 lots each make 6.
        EXPECT_EQ(bestand.Totaal().AantalPartijen, g.berichten * int(g.notitie.partijen.size()));
    }
    // One check after the loop covers the reading of all files; a single warning from any of them
    // fails it.
    EXPECT_TRUE(dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning).isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}
