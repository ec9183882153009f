// Corrections and copies: a sent note reopened through "Correctie" and
// printed again, then copied through "Hergebruik" for the next day; every
// note keeps barcodes of its own, every lot is on a letter and every
// message carries the right function.
#include "deliverynotes/notes/dmeab.h"
#include "tests/roads/kwekerij.h"

#include <QRegularExpression>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// Clicks the list row of the note whose first letter carries `barcode`, then
// the list's command `knop`, and runs `stap` in the editor it opens.
void inEditor(Hoofdvenster &hoofd, const QString &barcode, const QString &knop, const std::function<void(QDialog &)> &stap)
{
    klik(hoofd.frm, QStringLiteral("EAB's"));
    auto *lijst = hoofd.frm.findChild<QTableView *>(QStringLiteral("dbgEABinfo"));
    ASSERT_TRUE(lijst);
    ASSERT_TRUE(klikOpCel(lijst, celMet(lijst, barcode))) << barcode.toStdString();
    const auto gezien = bijVenster(QString(), stap);
    klik(hoofd.frm, knop);
    EXPECT_TRUE(*gezien) << knop.toStdString();
}

// The function of the note's stored message (the last element of its BGM segment).
QString functie(Kwekerij &k, int nota)
{
    const QString bericht = k.tekst(QStringLiteral("select BERICHT from EAB where NUMMER = %1").arg(nota));
    return QRegularExpression(QStringLiteral("BGM\\+[^']*\\+(\\w+)'")).match(bericht).captured(1);
}

QStringList barcodes(Kwekerij &k, int nota)
{
    return k.tekst(QStringLiteral("select list(BARCODE, ' ') from (select BARCODE from BRIEVEN where EAB = %1 order by NUMMER)").arg(nota))
        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST(Correcties, ACorrectedAndAReusedNoteKeepTheirOwnBarcodesAndEveryLotOnALetter)
{
    Kwekerij k;
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);
    int nota = 0;
    k.notaInvoeren(hoofd, nota);
    ASSERT_GT(nota, 0);
    const QStringList eerste = barcodes(k, nota);
    ASSERT_FALSE(eerste.isEmpty());
    EXPECT_EQ(functie(k, nota), QStringLiteral("9"));
    menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
    ASSERT_EQ(k.smtp.mails().size(), 1) << k.fx.dialogs.texts().join(u'|').toStdString();
    k.fx.dialogs.clear();

    // The sent note corrected: lot A now has 15 containers; printed again with its own barcodes.
    inEditor(hoofd, eerste.first(), QStringLiteral("Correctie"), [&](QDialog &frm) {
        EXPECT_TRUE(frm.windowTitle().startsWith(QStringLiteral("EAB ") + eerste.first())) << frm.windowTitle().toStdString();
        auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
        ASSERT_TRUE(grid);
        typInCel(grid, 0, kolomVan(grid, QStringLiteral("Aantal Fusten")), QStringLiteral("15"));
        // Sent before: go on; no pictures: go on; printed correctly; replace the sent message; no next note.
        for (const char *knop : {"OK", "Ja", "Ja", "OK", "Nee"})
            antwoord(k.fx.dialogs, QLatin1String(knop));
        klik(frm, QStringLiteral("PDF"));
        EXPECT_FALSE(frm.isVisible()) << k.fx.dialogs.texts().join(u'|').toStdString();
    });
    EXPECT_EQ(k.tekst(QStringLiteral("select list(FUST_AANTAL || VOLGLETTER, ' ') from (select * from EAB_PARTIJEN where EAB = %1 "
                                     "order by VOLGNUMMER)").arg(nota)),
              QStringLiteral("15A 11B 12C"))
        << k.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(barcodes(k, nota), eerste);
    EXPECT_EQ(k.getal(QStringLiteral("select count(*) from EAB where NUMMER = %1 and VERZONDEN is null and BERICHT containing '15'").arg(nota)), 1);
    EXPECT_EQ(functie(k, nota), QStringLiteral("9"));
    k.fx.dialogs.clear();

    // "Hergebruik": a copy for the next day, printed with barcodes of its own.
    inEditor(hoofd, eerste.first(), QStringLiteral("Hergebruik"), [&](QDialog &frm) {
        schermafdruk(frm, "road-hergebruik");
        // No pictures: go on; printed correctly; no next note.
        for (const char *knop : {"Ja", "Ja", "Nee"})
            antwoord(k.fx.dialogs, QLatin1String(knop));
        klik(frm, QStringLiteral("PDF"));
        EXPECT_FALSE(frm.isVisible()) << k.fx.dialogs.texts().join(u'|').toStdString();
    });
    const int kopie = k.getal(QStringLiteral("select max(NUMMER) from EAB"));
    ASSERT_NE(kopie, nota) << k.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(k.tekst(QStringLiteral("select list(FUST_AANTAL || VOLGLETTER, ' ') from (select * from EAB_PARTIJEN where EAB = %1 "
                                     "order by VOLGNUMMER)").arg(kopie)),
              QStringLiteral("15A 11B 12C"));
    const QStringList tweede = barcodes(k, kopie);
    ASSERT_FALSE(tweede.isEmpty()) << k.fx.dialogs.texts().join(u'|').toStdString();
    for (const QString &code : tweede)
        EXPECT_FALSE(eerste.contains(code)) << code.toStdString();
    EXPECT_EQ(functie(k, kopie), QStringLiteral("9"));

    // Over all notes made: no barcode on two notes, no lot without a letter.
    EXPECT_EQ(k.getal(QStringLiteral("select count(*) from (select BARCODE from BRIEVEN group by BARCODE having count(distinct EAB) > 1)")), 0);
    EXPECT_EQ(k.getal(QStringLiteral("select count(*) from EAB_PARTIJEN P where not exists "
                                     "(select 1 from EAB_PARTIJ_BRIEF B where B.PARTIJ = P.NUMMER)")),
              0);
    EXPECT_EQ(k.getal(QStringLiteral("select count(*) from EAB_PARTIJEN P where BARCODE_IN_GRID is null or not exists "
                                     "(select 1 from BRIEVEN B where B.EAB = P.EAB and B.BARCODE = P.BARCODE_IN_GRID)")),
              0);
}
