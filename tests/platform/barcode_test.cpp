// Barcodes through libzint: what each kind accepts and refuses, and a QR code
// that carries raw bytes (the group separator included) reads back exactly.
#include "platform/reports/barcode.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

// Both sides of each case must agree: the error text has to match exactly, and ok() has to be true
// precisely when that text is empty.
TEST(Barcode, EncodesOrTellsWhyNot)
{
    struct Geval {
        BarcodeSoort soort;
        QByteArray data;
        QString fout; // empty: a good symbol
    };
    // The two EAN13 rows differ only in their last digit. For 200123404211 the weighted sum is 13
    // + 3 * 7 = 34, so 6 fills it up to 40 and 9 is refused.
    const QList<Geval> gevallen{
        {BarcodeSoort::Code39, "0123400012", {}},
        {BarcodeSoort::EAN13, "2001234042116", {}},
        {BarcodeSoort::EAN13, "2001234042119", QStringLiteral("Invalid data format. Please check the barcode data!")},
        {BarcodeSoort::Code39, "a~b", QStringLiteral("Wrong character for this bar code type")},
        {BarcodeSoort::QR, QByteArray(4000, 'x'), QStringLiteral("Input string too long - reduce amount of data!")},
        {BarcodeSoort::QR, {}, QStringLiteral("No input characters")},
    };
    for (const Geval &g : gevallen) {
        const BarcodeSymbool s = CodeerBarcode(g.soort, g.data);
        EXPECT_EQ(s.fout.tekst, g.fout) << g.data.left(20).toStdString();
        EXPECT_EQ(s.ok(), g.fout.isEmpty()) << g.data.left(20).toStdString();
        if (s.ok()) {
            EXPECT_GT(s.breedte, 0);
        }
    }
    // The readable text is the data as given, without the start and stop signs that Code 39 adds
    // to the bars.
    EXPECT_EQ(CodeerBarcode(BarcodeSoort::Code39, "4711").leesbareTekst, QStringLiteral("4711"));
    EXPECT_EQ(CodeerBarcode(BarcodeSoort::EAN13, "2001234042116").leesbareTekst, QStringLiteral("2001234042116"));
}

TEST(Barcode, QRCodeCarriesRawBytesThatReadBack)
{
    // The literal is cut after each \x1d because a hex escape swallows every hex digit that
    // follows it; the 9 of the next field would otherwise become part of the escape.
    const QByteArray data = "2538713783855386001\x1d" "9104711\x1d" "917NL-123 \x1d" "93S21AB S20007";
    const BarcodeSymbool s = CodeerBarcode(BarcodeSoort::QR, data);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.rijen, s.breedte);
    const QImage beeld = TekenMatrix(s, 400);
    ASSERT_EQ(beeld.size(), QSize(400, 400));

    QTemporaryDir map;
    const QString png = map.filePath(QStringLiteral("qr.png"));
    ASSERT_TRUE(beeld.save(png));
    QProcess zbar;
    // --raw leaves out the symbology prefix and -Sbinary the character set conversion, so the
    // output can be compared byte for byte.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"), png});
    // This is also false when zbarimg cannot be started, so a machine without it fails here
    // instead of skipping.
    ASSERT_TRUE(zbar.waitForFinished(60000));
    EXPECT_EQ(zbar.readAllStandardOutput(), data);
}
