// Corrections and copies: a sent note reopened through "Correctie" and
// printed again, then copied through "Hergebruik" for the next day; every
// note keeps barcodes of its own, every lot is on a letter and every
// message carries the right function.
#include "deliverynotes/dmeab.h"
#include "tests/roads/kwekerij.h"

#include <QAction>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs `stap` on the editor the main window opens modally with `knop`.
void inEditor(Hoofdvenster &hoofd, const char *knop, const std::function<void(deliverynotes::TfrmAanvoerbrief &)> &stap)
{
    bool gezien = false;
    QTimer::singleShot(0, &hoofd.frm, [&] {
        auto *editor = hoofd.frm.findChild<deliverynotes::TfrmAanvoerbrief *>();
        ASSERT_TRUE(editor && editor->isVisible());
        gezien = true;
        stap(*editor);
        if (editor->isVisible())
            editor->reject();
    });
    QAction *actie = hoofd.frm.findChild<QAction *>(QString::fromLatin1(knop));
    ASSERT_TRUE(actie) << knop;
    actie->trigger();
    EXPECT_TRUE(gezien) << knop;
}

// Selects the list row of note `nota`, as the grower clicks it.
void kies(Hoofdvenster &hoofd, int nota)
{
    deliverynotes::DM_EAB->VerversEABInfo();
    ASSERT_TRUE(deliverynotes::DM_EAB->cdsEABInfo->locate(QStringLiteral("NUMMER"), nota));
    hoofd.frm.findChild<QTableView *>(QStringLiteral("dbgEABinfo"))->selectRow(deliverynotes::DM_EAB->cdsEABInfo->recNo() - 1);
    ASSERT_EQ(hoofd.frm.findChild<deliverynotes::TfrmEABPagina *>()->HuidigeEAB(), nota);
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
    Hoofdvenster hoofd;
    int nota = 0;
    k.notaInvoeren(hoofd, nota);
    ASSERT_GT(nota, 0);
    const QStringList eerste = barcodes(k, nota);
    ASSERT_FALSE(eerste.isEmpty());
    EXPECT_EQ(functie(k, nota), QStringLiteral("9"));
    k.eab.FilterEABOverzicht(11, QDate::currentDate());
    hoofd.frm.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();
    ASSERT_EQ(k.smtp.mails().size(), 1) << k.fx.dialogs.texts().join(u'|').toStdString();
    k.fx.dialogs.clear();

    // The sent note corrected: lot A now has 15 containers; printed again with its own barcodes.
    kies(hoofd, nota);
    inEditor(hoofd, "tbEABCorrectie", [&](deliverynotes::TfrmAanvoerbrief &frm) {
        auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
        typCel(grid, 0, static_cast<deliverynotes::PartijGridModel *>(grid->model())->kolomVan(4), QStringLiteral("15"));
        // Sent before: go on; no pictures: go on; printed correctly; replace the sent message; no next note.
        k.fx.dialogs.answerOk().answerYes().answerYes().answerOk().answerNo();
        frm.findChild<QAction *>(QStringLiteral("acAfdrukken"))->trigger();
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
    kies(hoofd, nota);
    inEditor(hoofd, "tbHergebruik", [&](deliverynotes::TfrmAanvoerbrief &frm) {
        schermafdruk(frm, "road-hergebruik");
        // No pictures: go on; printed correctly; no next note.
        k.fx.dialogs.answerYes().answerYes().answerNo();
        frm.findChild<QAction *>(QStringLiteral("acAfdrukken"))->trigger();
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
