// The letter code the editor shows is the one on paper and in the message,
// also when the grower switches "A4 printen" after a "Voorbeeld": a note
// typed, previewed with the stack's own code, switched to A4 and printed as
// PDF; then a second note the other way round (previewed with an A4 number,
// switched back to the stack's code). Each time the PDF's Code 39, the
// stored letter and the message the auction gets carry the code the editor
// showed before "PDF", and nothing of the code it showed before the switch.
#include "tests/roads/kwekerij.h"
#include "tests/support/files/pdfsymbolen.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace testsupport;

TEST(Briefcode, TheCodeShownAfterAnA4SwitchFollowingAPreviewIsTheOnePrintedAndSent)
{
    Kwekerij k;
    // His stack of pre-printed letters starts at a code of its own, apart
    // from the auction's A4 numbers.
    k.alginst(QStringLiteral("FHBARKODE"), QStringLiteral("20000A"));
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);
    const QString pdfMap = k.map.filePath(QStringLiteral("Aanvoerbrieven"));

    for (const bool naarA4 : {true, false}) {
        SCOPED_TRACE(naarA4 ? "naar A4" : "terug van A4");
        k.fx.dialogs.clear();
        k.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        QString voorbeeldCode;
        QString getoond;
        const auto editor = bijVenster(QStringLiteral("NIEUWE EAB"), [&](QDialog &frm) {
            k.notaTypen(frm);
            // The A4 choice the first note starts from is the fixture's (the
            // stack), the second's the first note's print (A4).
            kiesUitKnopmenu(frm, QStringLiteral("instellingen"), QStringLiteral("A4 printen"));
            klik(frm, QStringLiteral("Voorbeeld"));
            const auto *code = afleesbaar<QLineEdit>(frm, QStringLiteral("Briefcode"));
            ASSERT_TRUE(code);
            voorbeeldCode = code->text();
            kiesUitKnopmenu(frm, QStringLiteral("instellingen"), QStringLiteral("A4 printen"));
            getoond = code->text();
            // No pictures: go on; printed correctly; no next note.
            for (const char *knop : {"Ja", "Ja", "Nee"})
                antwoord(k.fx.dialogs, QLatin1String(knop));
            klik(frm, QStringLiteral("PDF"));
            EXPECT_FALSE(frm.isVisible()) << k.fx.dialogs.texts().join(u'|').toStdString();
        });
        klik(hoofd.frm, QStringLiteral("kleine partij(en) bloemen"));
        ASSERT_TRUE(*editor) << k.fx.dialogs.texts().join(u'|').toStdString();
        ASSERT_FALSE(getoond.isEmpty());
        EXPECT_NE(getoond, voorbeeldCode);
        EXPECT_EQ(getoond.startsWith(QStringLiteral("AB")), naarA4) << getoond.toStdString();

        const int nota = k.getal(QStringLiteral("select max(NUMMER) from EAB"));
        EXPECT_EQ(k.tekst(QStringLiteral("select list(BARCODE) from BRIEVEN where EAB = %1").arg(nota)), getoond);
        const QString bericht = k.tekst(QStringLiteral("select BERICHT from EAB where NUMMER = %1").arg(nota));
        EXPECT_TRUE(bericht.contains(getoond)) << bericht.toStdString();
        EXPECT_FALSE(bericht.contains(voorbeeldCode)) << bericht.toStdString();
        // The letter printed, on paper as the auction scans it.
        const QString pdf = QDir(pdfMap).filePath(QStringLiteral("QXAanvoerbrief_%1_1.pdf").arg(getoond));
        ASSERT_TRUE(QFile::exists(pdf)) << QDir(pdfMap).entryList().join(u'|').toStdString();
        // An A4 letter carries its code in its Code 39 and its QR code; a
        // letter of the pre-printed stack has its code on the paper already.
        if (naarA4) {
            EXPECT_EQ(leesSymbolen(pdf, "code39", k.map.path()), QList<QByteArray>{getoond.toLatin1()});
            const QList<QByteArray> velden = leesSymbolen(pdf, "qrcode", k.map.path()).value(0).split('\x1d');
            EXPECT_TRUE(velden.contains("912" + getoond.toLatin1())) << velden.join('|').toStdString();
            EXPECT_FALSE(velden.join('|').contains(voorbeeldCode.toLatin1())) << velden.join('|').toStdString();
        }
        // An A4 number once printed is gone from the stock.
        EXPECT_EQ(k.getal(QStringLiteral("select count(*) from BRIEFNUMMERS where coalesce(GEBRUIKT, 'N') = 'N' and BRIEFNR = '%1'").arg(getoond)), 0);
    }
}
