// Delivery day: a FloraHolland note typed into the editor, its trolley, the
// letters printed as PDF and read back, the note sent by the main window's
// send run to a real SMTP server and read back by the program's own reader,
// then the acknowledgement and the sale results fetched from a real POP3
// mailbox by the mail round.
#include "tests/roads/kwekerij.h"
#include "tests/roads/verzonden.h"
#include "tests/support/files/pdfsymbolen.h"

#include <QDir>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testsupport;

TEST(Bezorgdag, ANoteTypedPrintedSentAcknowledgedAndAuctioned)
{
    Kwekerij k;

    // 1-3. The note typed in, its trolley, printed as PDF.
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);
    int nota = 0;
    k.notaInvoeren(hoofd, nota);
    ASSERT_GT(nota, 0);
    EXPECT_EQ(k.tekst(QStringLiteral("select list(FUST_AANTAL || VOLGLETTER, ' ') from (select * from EAB_PARTIJEN where EAB = %1 "
                                     "order by VOLGNUMMER)").arg(nota)),
              QStringLiteral("10A 11B 12C"));
    EXPECT_EQ(k.tekst(QStringLiteral("select FUSTENTOTAAL || '/' || AANTALKARREN from EAB where NUMMER = %1").arg(nota)),
              QStringLiteral("33/1"));
    const QString barcode = k.tekst(QStringLiteral("select min(BARCODE) from BRIEVEN where EAB = %1").arg(nota));
    ASSERT_FALSE(barcode.isEmpty());
    EXPECT_EQ(k.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1 and BARCODE_IN_GRID = '%2'").arg(nota).arg(barcode)), 3);
    EXPECT_EQ(k.getal(QStringLiteral("select count(*) from EAB where NUMMER = %1 and BERICHT containing 'FLOWAV'").arg(nota)), 1);
    const QStringList pdfs = QDir(k.map.filePath(QStringLiteral("Aanvoerbrieven"))).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    const QString pdf = k.map.filePath(QStringLiteral("Aanvoerbrieven/")) + pdfs.first();
    EXPECT_EQ(testsupport::leesSymbolen(pdf, "code39", k.map.path()), QList<QByteArray>{barcode.toLatin1()});
    // The QR code carries the letter's barcode and each lot's letter and containers (GS-separated fields).
    const QList<QByteArray> velden = testsupport::leesSymbolen(pdf, "qrcode", k.map.path()).value(0).split('\x1d');
    for (const char *veld : {"10A", "10B", "10C", "3710", "3711", "3712"})
        EXPECT_TRUE(velden.contains(veld)) << veld << ": " << velden.join('|').toStdString();
    EXPECT_TRUE(velden.contains("912" + barcode.toLatin1())) << velden.join('|').toStdString();

    // 4. The send run of the main window: one mail whose interchange reads back to the same lots.
    k.fx.dialogs.clear();
    menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
    const auto mails = k.smtp.mails();
    ASSERT_EQ(mails.size(), 1) << k.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(mails[0].ontvangers, QStringList{QStringLiteral("edi.naaldwijk@veiling.nl")});
    EXPECT_EQ(k.getal(QStringLiteral("select count(*) from EAB where NUMMER = %1 and VERZONDEN is not null").arg(nota)), 1);
    const QStringList partijen = partijenInMail(mails[0].tekst, k.map.path());
    EXPECT_EQ(partijen, (QStringList{barcode + QStringLiteral("A"), barcode + QStringLiteral("B"), barcode + QStringLiteral("C")}));

    // 5. The acknowledgement and the sale results come in by mail and the mail round reads them.
    const QString vandaag = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    k.pop3.zetMail(mailMetBijlage("APERAK", "<apk-1@veiling.nl>",
                                  QStringLiteral("UNA:+.? '\nUNB+UNOA:2+8713783000006:14+8712345678901:14+261215:1000+APK0001'\n"
                                                 "UNH+MSG1+APERAK:D:96A:UN:EAB001'\nBGM+962::9+26121510000001'\n"
                                                 "DTM+137:%2:203'\nDOC+351:::EAB'\nRFF+ACL:%1'\nNAD+MF+4711::9'\n"
                                                 "UNT+7+MSG1'\nUNZ+1+APK0001'\n")
                                      .arg(barcode, vandaag + QStringLiteral("1000"))
                                      .toLatin1()));
    k.pop3.zetMail(mailMetBijlage("PTYVWD", "<pvw-1@veiling.nl>", opbrengstBericht(barcode)));
    // The round shows what it read in the results window.
    int opbrengstRijen = 0;
    const auto opbrengsten = bijVenster(QStringLiteral("Ingelezen Opbrengstgegevens"), [&](QDialog &venster) {
        schermafdruk(venster, "road-opbrengsten");
        for (const QTableView *lijst : venster.findChildren<QTableView *>())
            if (lijst->isVisible())
                opbrengstRijen += lijst->model()->rowCount();
    });
    menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
    EXPECT_TRUE(*opbrengsten);
    EXPECT_EQ(opbrengstRijen, 3);
    EXPECT_GE(k.getal(QStringLiteral("select APERAK_STATUS from EAB where NUMMER = %1").arg(nota)), 0)
        << k.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(k.getal(QStringLiteral("select count(*) from APERAK where EAB = %1").arg(nota)), 1);
    EXPECT_EQ(k.getal(QStringLiteral("select FUSTEN_GEVEILD from EAB where NUMMER = %1").arg(nota)), 30);
    // As the list shows it.
    klik(hoofd.frm, QStringLiteral("EAB's"));
    const auto *lijst = hoofd.frm.findChild<QTableView *>(QStringLiteral("dbgEABinfo"));
    ASSERT_TRUE(lijst && bruikbaar(lijst, QStringLiteral("lijst")));
    ASSERT_EQ(lijst->model()->rowCount(), 1);
    const int geveild = kolomVan(lijst, QStringLiteral("Geveild (fusten)"));
    ASSERT_GE(geveild, 0);
    schermafdruk(hoofd.frm, "road-eablijst");
    EXPECT_EQ(lijst->model()->index(0, geveild).data().toInt(), 30);
}
