// A note made from a buyer's order and not kept: on a new installation the
// grower reads an order with "Bestand inlezen...", accepts its lines on the
// Orders page, makes a note of one with "EAB", and leaves the editor with
// "Sluiten". "Nee" at "Wilt u de gegevens wel bewaren ?" takes the note away
// and frees the line, so that the same line makes a note again at once,
// twice over; "Ja" keeps the note with the line.
#include "app/opstart.h"
#include "core/database/dm.h"
#include "tests/support/files/nieuweinstallatie.h"
#include "tests/support/database/testdatabase.h"
#include "tests/roads/orderinlezen.h"
#include "tests/support/windows/bediening.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace wegen;

TEST(NotaUitOrder, NeeTakesTheNoteAwayAndFreesTheLineTwiceOverAndJaKeepsIt)
{
    NieuweInstallatie nieuw;
    nieuw.installeerProgrammabestanden();
    EigenCachemap cache;
    ScriptedDialogs &dialogs = nieuw.dialogs;
    auto programma = app::Opstarten(nieuw.programma.path(), {});
    ASSERT_TRUE(programma) << dialogs.texts().join(u'|').toStdString();
    app::TfrmMain &hoofd = *programma->frmMain;
    const auto sql = [&](const QString &opdracht) { return kolom(programma->dm->sqlConn(), opdracht); };

    // The order as the buyer sent it, saved by the grower in a folder of his own.
    const QString bestellingen = nieuw.programma.filePath(QStringLiteral("Bestellingen"));
    ASSERT_TRUE(QDir().mkpath(bestellingen));
    {
        // Ordered this morning for delivery tomorrow at noon.
        QFile bron(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/order_tweeregels.edi"));
        QFile order(QDir(bestellingen).filePath(QStringLiteral("order.edi")));
        ASSERT_TRUE(bron.open(QIODevice::ReadOnly) && order.open(QIODevice::WriteOnly));
        order.write(OrderVanVandaag(bron.readAll(), 1));
    }
    antwoord(dialogs, QStringLiteral("Ja")); // the order's company code becomes his
    ASSERT_TRUE(OrdersInlezen(hoofd, bestellingen));
    klik(hoofd, QStringLiteral("Orders"));
    auto *regels = hoofd.findChild<QTableView *>(QStringLiteral("dbgOrderRegelInfo"));
    ASSERT_TRUE(regels);
    ASSERT_TRUE(QTest::qWaitFor([&] { return regels->isVisible() && regels->viewport()->height() > 0; }));
    ASSERT_EQ(regels->model()->rowCount(), 2) << dialogs.texts().join(u'|').toStdString();
    const int zichtbaar = regels->columnAt(5);
    klik(hoofd, QStringLiteral("Alles Akkoord"));
    ASSERT_EQ(sql(QStringLiteral("select RESP_STATUS from ORDERS_ITEMS order by ITEM")), (QStringList{QStringLiteral("5"), QStringLiteral("5")}))
        << dialogs.texts().join(u'|').toStdString();

    const QString eersteBrief = QStringLiteral("Typ de barcode van de eerste (bovenste) aanvoerbrief van uw stapel FloraHolland-brieven:");
    const QString bewaren = QStringLiteral("EAB is nog niet aangemaakt/afgedrukt. Wilt u de gegevens wel bewaren ? ");
    bool eerste = true;
    for (const char *knop : {"Nee", "Nee", "Ja"}) {
        SCOPED_TRACE(knop);
        dialogs.clear();
        // A first run asks once for the code on the top letter of his stack.
        if (eerste) {
            dialogs.answerText(QStringLiteral("10000A"));
        }
        ASSERT_TRUE(klikOpCel(regels, regels->model()->index(0, zichtbaar)));
        // FloraHolland at Naaldwijk, as the dialog offers it; the editor left unprinted.
        bool editorGezien = false;
        const auto keuze = bijVenster(QStringLiteral("Aanvullende informatie voor EAB op basis van bestelling"), [&](QDialog &v) {
            bijVenster(QString(), [&](QDialog &editor) {
                editorGezien = true;
                antwoord(dialogs, QLatin1String(knop));
                klik(editor, QStringLiteral("Sluiten"));
                EXPECT_FALSE(editor.isVisible()) << dialogs.texts().join(u'|').toStdString();
            });
            klik(v, QStringLiteral("OK"));
        });
        klik(hoofd, QStringLiteral("EAB"));
        ASSERT_TRUE(*keuze && editorGezien) << dialogs.texts().join(u'|').toStdString();
        QStringList gevraagd = dialogs.texts();
        // The buyer is new to the first note only.
        EXPECT_EQ(gevraagd.filter(QStringLiteral("Nieuwe koper toegevoegd aan koperstabel.")).size(), eerste ? 1 : 0);
        gevraagd.removeIf([](const QString &t) { return t.startsWith(QStringLiteral("Nieuwe koper toegevoegd aan koperstabel.")); });
        const QStringList verwacht = eerste ? QStringList{eersteBrief, bewaren} : QStringList{bewaren};
        EXPECT_EQ(gevraagd, verwacht);
        eerste = false;
        const QString nota = sql(QStringLiteral("select coalesce(max(NUMMER), 0) from EAB")).value(0);
        const QString regel = sql(QStringLiteral("select coalesce(EAB, 0) from ORDERS_ITEMS where ITEM = 1")).value(0);
        if (QLatin1String(knop) == QLatin1String("Nee")) {
            EXPECT_EQ(nota, QStringLiteral("0"));
            EXPECT_EQ(regel, QStringLiteral("0"));
            EXPECT_EQ(sql(QStringLiteral("select count(*) from EAB_PARTIJEN")), QStringList{QStringLiteral("0")});
        } else {
            EXPECT_NE(nota, QStringLiteral("0"));
            EXPECT_EQ(regel, nota);
            EXPECT_EQ(sql(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(nota)), QStringList{QStringLiteral("1")});
        }
    }
    dialogs.setDefaultAnswer(platform::Answer::Yes);
    hoofd.close();
}
