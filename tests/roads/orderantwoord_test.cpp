// Two orders of one buyer whose second lines carry no delivery date of their
// own, each in a file that numbers its message 1 again (their interchange
// references differ), on a new installation with a real SMTP server: the
// grower reads each with "Bestand inlezen...", accepts line 1 on the Orders
// page, opens line 2 (it shows the order's date), types a remark with
// characters the interchange cannot carry ("Paweł €") and an apostrophe,
// accepts it and sends with "Orders verzenden". Each answer goes once, with
// both lines dated, and its interchange stays whole: every segment ends where
// it should and the message counts its own segments. Between the two orders
// he moves his message folder (settings window, "Bladeren...") to a disk
// that is full: the second send is told with the folder, sends and marks
// nothing and leaves nothing, and once there is room the same button sends.
#include "app/opstart.h"
#include "core/database/dm.h"
#include "tests/roads/orderinlezen.h"
#include "tests/roads/verzonden.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/files/nieuweinstallatie.h"
#include "tests/support/files/volleschijf.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/windows/bediening.h"

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace wegen;

namespace {

// The segments of an interchange, cut at every terminator that is not
// released by '?'.
QList<QByteArray> segmenten(const QByteArray &edi)
{
    QList<QByteArray> lijst;
    QByteArray segment;
    const QByteArray inhoud = edi.startsWith("UNA") ? edi.mid(9) : edi;
    for (qsizetype i = 0; i < inhoud.size(); ++i) {
        const char teken = inhoud[i];
        if (teken == '?' && i + 1 < inhoud.size()) {
            segment += teken;
            segment += inhoud[++i];
        } else if (teken == '\'') {
            lijst << segment.trimmed();
            segment.clear();
        } else {
            segment += teken;
        }
    }
    return lijst;
}

// The column of `grid` whose title holds `titel`.
int kolomMet(const QTableView *grid, const QString &titel)
{
    for (int kolom = 0; kolom < grid->model()->columnCount(); ++kolom)
        if (grid->model()->headerData(kolom, Qt::Horizontal).toString().contains(titel))
            return kolom;
    ADD_FAILURE() << "geen kolom " << titel.toStdString();
    return 0;
}

} // namespace

TEST(OrderAntwoord, TwoOrdersWithUndatedSecondLinesAreAnsweredWithTheOrdersDateAndAWholeInterchange)
{
    NieuweInstallatie nieuw;
    nieuw.installeerProgrammabestanden();
    SmtpServer smtp;
    EigenCachemap cache;
    ScriptedDialogs &dialogs = nieuw.dialogs;
    auto programma = app::Opstarten(nieuw.programma.path(), {});
    ASSERT_TRUE(programma) << dialogs.texts().join(u'|').toStdString();
    app::TfrmMain &hoofd = *programma->frmMain;
    hoofd.showNormal();
    hoofd.resize(KleinScherm - (hoofd.frameGeometry().size() - hoofd.size()));

    // His mail address and the mail server, in the settings window.
    const auto instellingen = bijVenster(QStringLiteral("Algemene gegevens"), [&](QDialog &v) {
        klik(v, QStringLiteral("Internet instellingen"));
        typ(v, QStringLiteral("Uw e-mail adres"), QStringLiteral("kweker@tulp.nl"));
        auto *verzenden = bediening<QGroupBox>(v, QStringLiteral("Instellingen voor verzenden"));
        ASSERT_TRUE(verzenden);
        antwoord(dialogs, QStringLiteral("OK"));
        klik(*verzenden, QStringLiteral("Wijzigen"));
        typ(*verzenden, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
        typ(*verzenden, QStringLiteral("Poort"), QString::number(smtp.port()));
        klik(v, QStringLiteral("OK"));
        EXPECT_FALSE(v.isVisible()) << dialogs.texts().join(u'|').toStdString();
    });
    menu(hoofd, {QStringLiteral("Gegevensbeheer"), QStringLiteral("Algemene instellingen EAB")});
    ASSERT_TRUE(*instellingen);

    QFile bron(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/order_tweeregels.edi"));
    ASSERT_TRUE(bron.open(QIODevice::ReadOnly));
    const QByteArray voorbeeld = bron.readAll();
    const QString bestellingen = nieuw.programma.filePath(QStringLiteral("Bestellingen"));
    ASSERT_TRUE(QDir().mkpath(bestellingen));
    const QString opmerking = QStringLiteral("Paweł € 'vroeg' levert");

    // Between the two orders the disk of his message folder fills up (where
    // the machine lets the test make a full disk).
    VolleSchijf schijf;
    QString vol;

    for (int keer = 1; keer <= 2; ++keer) {
        SCOPED_TRACE(keer);
        if (keer == 2 && schijf.nietBeschikbaar().isEmpty()) {
            vol = schijf.map(QStringLiteral("tulvermark"));
            const auto mappen = bijVenster(QStringLiteral("Algemene gegevens"), [&](QDialog &v) {
                klik(v, QStringLiteral("Lokaties / Adressen"));
                auto *lokaties = bediening<QGroupBox>(v, QStringLiteral("Lokaties"));
                ASSERT_TRUE(lokaties);
                const auto keuze = bijVenster(QStringLiteral("Selecteren directory"), [&](QDialog &d) {
                    typ(d, QStringLiteral("Directory"), vol);
                    antwoord(dialogs, QStringLiteral("Ja")); // the folder is made
                    klik(d, QStringLiteral("OK"));
                });
                // "Bladeren..." of the first folder: where messages are prepared.
                klik(*lokaties, QStringLiteral("Bladeren..."));
                ASSERT_TRUE(*keuze);
                klik(v, QStringLiteral("OK"));
                EXPECT_FALSE(v.isVisible()) << dialogs.texts().join(u'|').toStdString();
            });
            menu(hoofd, {QStringLiteral("Gegevensbeheer"), QStringLiteral("Algemene instellingen EAB")});
            ASSERT_TRUE(*mappen);
        }
        // Ordered this morning for delivery in `keer` days at noon; the
        // message numbered as in every file, the interchange and order not.
        const QDate leverdag = QDate::currentDate().addDays(keer);
        const QByteArray dag = leverdag.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        {
            QFile order(QDir(bestellingen).filePath(QStringLiteral("order%1.edi").arg(keer)));
            ASSERT_TRUE(order.open(QIODevice::WriteOnly));
            order.write(OrderVanVandaag(voorbeeld, keer)
                            .replace("ORD0001", "ORD000" + QByteArray::number(keer))
                            .replace("ORD-4711", "ORD-471" + QByteArray::number(keer)));
        }
        dialogs.clear();
        if (keer == 1)
            antwoord(dialogs, QStringLiteral("Ja")); // the order's company code becomes his
        // Read files move to the archive: the folder holds the new order only.
        ASSERT_TRUE(OrdersInlezen(hoofd, bestellingen));
        klik(hoofd, QStringLiteral("Orders"));
        auto *regels = hoofd.findChild<QTableView *>(QStringLiteral("dbgOrderRegelInfo"));
        ASSERT_TRUE(regels);
        ASSERT_TRUE(QTest::qWaitFor([&] { return regels->isVisible() && regels->viewport()->height() > 0; }));
        ASSERT_EQ(regels->model()->rowCount(), 2 * keer) << dialogs.texts().join(u'|').toStdString();
        const auto rij = [&](const QString &bestelling) {
            for (int r = 0; r < regels->model()->rowCount(); ++r)
                if (regels->model()->index(r, kolomMet(regels, QStringLiteral("Leverdatum"))).data().toString().startsWith(
                        leverdag.toString(QStringLiteral("dd-MM-yyyy")))
                    && regels->model()->index(r, kolomMet(regels, QStringLiteral("Bestelling"))).data().toString() == bestelling)
                    return regels->model()->index(r, regels->columnAt(5));
            ADD_FAILURE() << "geen regel " << bestelling.toStdString();
            return QModelIndex();
        };
        // Line 1 on the page, line 2 in the order's own window.
        ASSERT_TRUE(klikOpCel(regels, rij(QStringLiteral("600 plant"))));
        klik(hoofd, QStringLiteral("Akkoord"));
        ASSERT_TRUE(klikOpCel(regels, rij(QStringLiteral("1200 plant"))));
        const auto openOrder = bijVenster(QStringLiteral("Order Response"), [&](QDialog &v) {
            auto *datum = bediening<QDateEdit>(v, QStringLiteral("Leverdatum"));
            ASSERT_TRUE(datum);
            EXPECT_EQ(datum->date(), leverdag);
            typ(v, QStringLiteral("Opmerkingen"), opmerking);
            klik(v, QStringLiteral("Akkoord"));
            klik(v, QStringLiteral("Sluiten"));
        });
        klik(hoofd, QStringLiteral("Open order"));
        ASSERT_TRUE(*openOrder) << dialogs.texts().join(u'|').toStdString();
        dialogs.clear();
        dialogs.setDefaultAnswer(platform::Answer::Yes);
        klik(hoofd, QStringLiteral("Orders verzenden"));
        if (keer == 2 && !vol.isEmpty()) {
            // On the full disk: told with the folder, nothing sent or marked.
            const QString gezien = dialogs.texts().join(u'|');
            EXPECT_TRUE(gezien.contains(QStringLiteral("schijf vol (") + QDir::toNativeSeparators(QDir::cleanPath(vol))))
                << gezien.toStdString();
            EXPECT_EQ(smtp.mails().size(), 1);
            EXPECT_EQ(kolom(programma->dm->sqlConn(), QStringLiteral("select count(*) from ORDERS_ITEMS where RESPONSE_VERSTUURD = 'J'")),
                      QStringList{QStringLiteral("2")});
            EXPECT_EQ(schijf.achtergelaten(), QStringList{});
            // Room again: the same button sends it.
            schijf.ruimOp();
            dialogs.clear();
            klik(hoofd, QStringLiteral("Orders verzenden"));
        }
        dialogs.setDefaultAnswer(platform::Answer::No);

        // One answer per order, sent once.
        const auto mails = smtp.mails();
        ASSERT_EQ(mails.size(), keer) << dialogs.texts().join(u'|').toStdString();
        const QByteArray ordrsp = interchange(mails.last().tekst);
        const QList<QByteArray> delen = segmenten(ordrsp);
        QList<QByteArray> gedateerd;
        QList<QByteArray> ftx;
        int inBericht = 0;
        for (const QByteArray &segment : delen) {
            if (segment.startsWith("UNH+"))
                inBericht = 0;
            ++inBericht;
            if (segment.startsWith("LIN+") || segment.startsWith("DTM+17"))
                gedateerd << segment;
            if (segment.startsWith("FTX+"))
                ftx << segment;
            if (segment.startsWith("UNT+")) {
                EXPECT_EQ(segment.split('+').value(1).toInt(), inBericht) << ordrsp.toStdString();
            }
        }
        EXPECT_EQ(gedateerd, (QList<QByteArray>{"LIN+1+5+113250:CC:57:VBN", "DTM+17:" + dag + "1200:203", "LIN+2+5+113250:CC:57:VBN",
                                                "DTM+17:" + dag + "1200:203"}))
            << ordrsp.toStdString();
        // The remark whole in its segment of line 2, its apostrophes
        // released, its letters in the interchange's character set (UNOA:
        // capitals, no "ł" or "€").
        EXPECT_TRUE(ftx.contains("FTX+ACB+++PAWEL   ?'VROEG?' LEVERT")) << ordrsp.toStdString();
        for (const char teken : ordrsp)
            ASSERT_LT(static_cast<unsigned char>(teken), 0x80) << ordrsp.toStdString();
    }
}
