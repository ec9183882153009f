// Writing a note's trolleys, letters and links on a real database.
#include "deliverynotes/trolleys/karrenbewaren.h"
#include "platform/actions/abort.h"
#include "platform/database/transactions.h"
#include "tests/deliverynotes/printing/brieffixture.h"
#include "tests/support/database/andereverbinding.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace deliverynotes;

namespace {

struct KarrenFixture : BriefFixture {
    // Note 1 as printed before: trolley 10 with letter 20 (4711, printed on
    // 1 March) holding lots 30 and 31.
    explicit KarrenFixture(int veilingnummer = 2)
    {
        klokNota(1, veilingnummer);
        kar(10, 1, 1);
        brief(20, 1, 10, QStringLiteral("4711"));
        sql(QStringLiteral("update BRIEVEN set AFGEDRUKT = 'J', AFDRUKDATUM = '2026-03-01 10:00:00' where NUMMER = 20"));
        partij(30, 1, 1, QStringLiteral("4711"));
        partij(31, 1, 2, QStringLiteral("4712"));
        eab.karren().KoppelPartijBrief(30, 20);
        eab.karren().KoppelPartijBrief(31, 20);
        eab.OpenEAB(1);
    }

    QString brieven()
    {
        return tekst(QStringLiteral("select list(BARCODE || ':' || BRIEFSOORT || ':' || AFGEDRUKT || ':' || coalesce(AFDRUKDATUM, '-'), ' ') "
                                    "from (select * from BRIEVEN where EAB = 1 order by NUMMER)"));
    }
    QString partijLinks()
    {
        return tekst(QStringLiteral("select list(P.PARTIJ || '>' || B.BARCODE, ' ') from (select * from EAB_PARTIJ_BRIEF order by PARTIJ) P "
                                    "join BRIEVEN B on B.NUMMER = P.BRIEF"));
    }
};

KarKolom kolom(char16_t soort, const char *barcode, int fusten)
{
    KarKolom k;
    k.soort = QChar(soort);
    k.barcode = QString::fromLatin1(barcode);
    k.fusten = fusten;
    k.platen = 3;
    return k;
}

} // namespace

TEST(KarrenEnBrievenBewaren, OneTrolleyWithTwoLettersKeepsThePrintedLetterPrinted)
{
    KarrenFixture f;
    KarKolom kar = kolom(u'D', "4711", 23);
    kar.karnummer = 17;
    kar.rfid = QStringLiteral("RF'1; drop table KARREN");
    KarrenEnBrievenBewaren(f.fx.dialogs, f.fx.dm, f.eab, 1, {kar}, {{30, "4711", true}, {31, "4712", true}}, {.eersteVolgnummer = 3});

    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from KARREN where NUMMER = 10")), 0);
    EXPECT_EQ(f.tekst(QStringLiteral("select VOLGNUMMER || SOORT || KARNUMMER || '/' || AANTALFUSTEN || '/' || TEVERREKENEN || '/' || RFID "
                                     "from KARREN where EAB = 1")),
              QStringLiteral("3D17/23/N/RF'1; drop table KARREN"));
    // The letter that was on paper already keeps its print; the new one is not printed.
    EXPECT_EQ(f.brieven(), QStringLiteral("4711:10:J:2026-03-01 10:00:00.0000 4712:11:N:-"));
    EXPECT_EQ(f.partijLinks(), QStringLiteral("30>4711 31>4712"));
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_KAR_BRIEF K join KARREN C on C.NUMMER = K.KAR where C.EAB = 1")), 2);
    EXPECT_EQ(f.eab.cdsBrieven->viewRowCount(), 2);
}

TEST(KarrenEnBrievenBewaren, SeveralTrolleysWithALetterEach)
{
    KarrenFixture f;
    KarrenEnBrievenBewaren(f.fx.dialogs, f.fx.dm, f.eab, 1, {kolom(u'G', "4711", 20), kolom(u'g', "4712", 20), kolom(u'r', "4713", 5)}, {{30, "4711", true}},
                           {.eersteVolgnummer = 5});
    EXPECT_EQ(f.tekst(QStringLiteral("select list(VOLGNUMMER || SOORT || AANTALFUSTEN, ' ') from (select * from KARREN where EAB = 1 order by NUMMER)")),
              QStringLiteral("5G20 6g20 7r5"));
    EXPECT_EQ(f.brieven(), QStringLiteral("4711:20:J:2026-03-01 10:00:00.0000 4712:21:N:- 4713:21:N:-"));
    // Every trolley carries its own letter.
    EXPECT_EQ(f.tekst(QStringLiteral("select list(C.VOLGNUMMER || '>' || B.BARCODE, ' ') from (select * from EAB_KAR_BRIEF order by NUMMER) K "
                                     "join KARREN C on C.NUMMER = K.KAR join BRIEVEN B on B.NUMMER = K.BRIEF")),
              QStringLiteral("5>4711 6>4712 7>4713"));
}

TEST(KarrenEnBrievenBewaren, AFailureLeavesTheStoredRowsAsTheyWere)
{
    KarrenFixture f;
    KarKolom kar = kolom(u'E', "4711", 12);
    kar.rfid = QString(40, QLatin1Char('X')); // longer than the column
    EXPECT_THROW(KarrenEnBrievenBewaren(f.fx.dialogs, f.fx.dm, f.eab, 1, {kar}, {{30, "4711", true}}, {}), std::exception);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from KARREN where EAB = 1 and NUMMER = 10")), 1);
    EXPECT_EQ(f.brieven(), QStringLiteral("4711:1:J:2026-03-01 10:00:00.0000"));
    EXPECT_EQ(f.partijLinks(), QStringLiteral("30>4711 31>4711"));
}

// What taking the letters' codes finds on an Aalsmeer A4 note (a counter
// that would go back round, a number an earlier note used, a code without
// digits) is told outside every write: the trolley save takes no code, and
// while the make's box is open no write transaction holds the note, its
// letters or the settings row, so another workstation writes them without
// waiting.
TEST(KarrenEnBrievenBewaren, WhatTheLetterCodesTellComesAfterTheTransaction)
{
    struct Geval {
        const char *code; // the letter's code, on which the counter stands
        QString melding;
    };
    const Geval gevallen[] = {
        {"99999", QStringLiteral("VBA A4 Briefnummers kunnen alleen opgehoogd worden. Controleer het Briefnummer (!)")},
        {"00041", QStringLiteral("LET OP! Dit VBA A4 BRIEFNUMMER (42) is al eerder gebruikt")},
        {"0010A", QStringLiteral("Oude VBA barcode is geen cijfer (!) ")},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.code);
        KarrenFixture f(1);
        f.alginst(QStringLiteral("VBA_A4"), QStringLiteral("J"));
        f.alginst(QStringLiteral("LAATSTEBA3"), QString::fromLatin1(g.code));
        // An earlier Aalsmeer note printed letters 40 to 45.
        f.nota(9, QStringLiteral("VEILING, BERICHT, EERSTE_BARCODE, LAATSTE_BARCODE, AANGEMAAKT"),
               QStringLiteral("1, 'UNB+', '00040', '00045', '01.03.2024 10:00:00'"));
        f.eab.OpenEAB(1);
        f.fx.dialogs.clear();
        const testsupport::AndereVerbinding ander(f.fx.dm.sqlConn().databaseName());
        QStringList binnen, geweigerd;
        f.fx.dialogs.whileOpen = [&] {
            if (platform::Transactions::inTransaction(f.fx.dm.verbinding()))
                binnen << f.fx.dialogs.questions().back().text;
            for (const char *sql : {"update EAB set KOPER_NAAM = KOPER_NAAM where NUMMER = 1", "update BRIEVEN set AFGEDRUKT = AFGEDRUKT where EAB = 1",
                                    "update ALGINST set LAATSTEBA3 = LAATSTEBA3"})
                if (const QString reden = ander.SchrijfZonderWachten(QString::fromLatin1(sql)); !reden.isEmpty())
                    geweigerd << QString::fromLatin1(sql) + QStringLiteral(": ") + reden;
        };
        KarrenEnBrievenBewaren(f.fx.dialogs, f.fx.dm, f.eab, 1, {kolom(u'E', g.code, 12)}, {{30, g.code, true}}, {});
        // The save itself takes no code; the make takes them afterwards, as here.
        f.eab.barcodes().BarcodesInnemen(f.fx.dialogs, 1, true);
        f.fx.dialogs.whileOpen = nullptr;
        EXPECT_TRUE(binnen.isEmpty()) << binnen.join(u'|').toStdString();
        EXPECT_TRUE(geweigerd.isEmpty()) << geweigerd.join(u'|').toStdString();
        const QStringList gezegd = f.fx.dialogs.texts();
        EXPECT_EQ(std::count_if(gezegd.begin(), gezegd.end(), [&](const QString &t) { return t.startsWith(g.melding); }), 1)
            << gezegd.join(u'|').toStdString();
        // The trolley and its letter are stored.
        EXPECT_EQ(f.tekst(QStringLiteral("select list(BARCODE, ' ') from BRIEVEN where EAB = 1")), QString::fromLatin1(g.code));
    }
}
