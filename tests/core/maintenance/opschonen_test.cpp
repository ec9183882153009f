// The clean-up deletes old delivery notes and orders with what depends on
// them, and nothing else.
#include "core/forms/frmopschonen.h"
#include "core/maintenance/opschonen.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/wijzigingen.h"
#include "platform/actions/dialogs.h"
#include "core/database/dmalg.h"
#include "tests/support/database/testdm.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Two notes (old 1 and new 2), each with a lot (with its picture, sort code
// and letter link), trolley, letter, link, sample photo; acknowledgements of note 1, of note 2 and of none; two orders (old
// 10 and new 11) with a line and an original line each.
void vulGegevens(testsupport::TestDM &fx)
{
    const QStringList sql{
        QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM) values (1, '01.03.2024')"),
        QStringLiteral("insert into EAB (NUMMER, AANVOERDATUM) values (2, '01.03.2026')"),
        QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (101, 1)"),
        QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (102, 2)"),
        QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER) values (101, 1)"),
        QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER) values (102, 1)"),
        QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER) values (101, 1)"),
        QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER) values (102, 1)"),
        QStringLiteral("insert into EAB_PARTIJ_BRIEF (PARTIJ, BRIEF) values (101, 301)"),
        QStringLiteral("insert into EAB_PARTIJ_BRIEF (PARTIJ, BRIEF) values (102, 302)"),
        QStringLiteral("insert into KARREN (NUMMER, EAB) values (201, 1)"),
        QStringLiteral("insert into KARREN (NUMMER, EAB) values (202, 2)"),
        QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) values (201, 301)"),
        QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) values (202, 302)"),
        QStringLiteral("insert into BRIEVEN (NUMMER, EAB) values (301, 1)"),
        QStringLiteral("insert into BRIEVEN (NUMMER, EAB) values (302, 2)"),
        QStringLiteral("insert into EAB_MONSTERKAR_BEELDEN (EAB, VOLGNUMMER) values (1, 1)"),
        QStringLiteral("insert into EAB_MONSTERKAR_BEELDEN (EAB, VOLGNUMMER) values (2, 1)"),
        QStringLiteral("insert into APERAK (NUMMER, EAB) values (401, 1)"),
        QStringLiteral("insert into APERAK (NUMMER, EAB) values (402, 2)"),
        QStringLiteral("insert into APERAK (NUMMER, EAB) values (403, null)"),
        QStringLiteral("insert into APERAK_FOUTREGELS (APERAK, VOLGNUMMER) values (401, 1)"),
        QStringLiteral("insert into APERAK_FOUTREGELS (APERAK, VOLGNUMMER) values (403, 1)"),
        QStringLiteral("insert into ORDERS (NUMMER, TIJDSTEMPEL) values (10, '01.02.2024 10:00')"),
        QStringLiteral("insert into ORDERS (NUMMER, TIJDSTEMPEL) values (11, '01.02.2026 10:00')"),
        QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM) values (10, 1)"),
        QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM) values (11, 1)"),
        QStringLiteral("insert into ORG_ORDERS_ITEMS (ORDERNUMMER, ITEM) values (10, 1)"),
        QStringLiteral("insert into ORG_ORDERS_ITEMS (ORDERNUMMER, ITEM) values (11, 1)"),
        QStringLiteral("insert into ORDERITEM_KENMERKEN (ORDERNUMMER, ITEM, KENMERK) values (10, 1, 'S20')"),
        QStringLiteral("insert into ORDERITEM_KENMERKEN (ORDERNUMMER, ITEM, KENMERK) values (11, 1, 'S20')"),
    };
    for (const QString &s : sql)
        fx.dm.ExecSQL(s);
}

struct Overblijvend {
    const char *sql;
    QStringList naEAB;    // after cleaning the delivery notes only
    QStringList naOrders; // after cleaning the orders only
};

} // namespace

TEST(Opschonen, DeletesTheOldRowsAndWhatDependsOnThemOnly)
{
    const auto L = [](std::initializer_list<const char *> waarden) {
        QStringList lijst;
        for (const char *w : waarden)
            lijst << QString::fromLatin1(w);
        return lijst;
    };
    const QList<Overblijvend> tabellen{
        {"select NUMMER from EAB order by 1", L({"2"}), L({"1", "2"})},
        {"select NUMMER from EAB_PARTIJEN order by 1", L({"102"}), L({"101", "102"})},
        {"select PARTIJ from EAB_PARTIJ_BEELDEN order by 1", L({"102"}), L({"101", "102"})},
        {"select PARTIJ from EAB_PARTIJ_SORTEERKODEN order by 1", L({"102"}), L({"101", "102"})},
        {"select PARTIJ from EAB_PARTIJ_BRIEF order by 1", L({"102"}), L({"101", "102"})},
        {"select NUMMER from KARREN order by 1", L({"202"}), L({"201", "202"})},
        {"select KAR from EAB_KAR_BRIEF order by 1", L({"202"}), L({"201", "202"})},
        {"select NUMMER from BRIEVEN order by 1", L({"302"}), L({"301", "302"})},
        {"select EAB from EAB_MONSTERKAR_BEELDEN order by 1", L({"2"}), L({"1", "2"})},
        {"select NUMMER from APERAK order by 1", L({"402", "403"}), L({"401", "402", "403"})},
        {"select APERAK from APERAK_FOUTREGELS order by 1", L({"403"}), L({"401", "403"})},
        {"select NUMMER from ORDERS order by 1", L({"10", "11"}), L({"11"})},
        {"select ORDERNUMMER from ORDERS_ITEMS order by 1", L({"10", "11"}), L({"11"})},
        {"select ORDERNUMMER from ORG_ORDERS_ITEMS order by 1", L({"10", "11"}), L({"11"})},
        {"select ORDERNUMMER from ORDERITEM_KENMERKEN order by 1", L({"10", "11"}), L({"11"})},
    };
    const QDate grens(2025, 1, 1);
    for (const bool eab : {true, false}) {
        testsupport::TestDM fx;
        vulGegevens(fx);
        DataOpschonen opschonen(fx.dm);
        const DataOpschonen::Keuze keuze{eab, grens, !eab, grens};
        fx.dialogs.answerYes();
        // Open lists hear what went: the notes with their acknowledgements, or the orders.
        QSignalSpy gemeld(&platform::Wijzigingen::instantie(), &platform::Wijzigingen::gewijzigd);
        EXPECT_TRUE(opschonen.Opschonen(keuze, fx.dialogs));
        QList<platform::Gegevens> soorten;
        for (const QList<QVariant> &melding : gemeld)
            soorten << melding.at(0).value<platform::Gegevens>();
        EXPECT_EQ(soorten, eab ? (QList{platform::Gegevens::Notas, platform::Gegevens::Aperaks})
                               : QList{platform::Gegevens::Orders});
        EXPECT_EQ(fx.dialogs.texts().value(0),
                  eab ? QStringLiteral("Er worden 1 EAB's verwijderd. Weet u het zeker ? (Gegevens worden definitief verwijderd (!)")
                      : QStringLiteral("Er worden 1 Orders verwijderd. Weet u het zeker ? (Gegevens worden definitief verwijderd (!)"));
        EXPECT_EQ(fx.dialogs.texts().value(1), QStringLiteral("De gegevens zijn opgeschoond"));
        for (const Overblijvend &t : tabellen)
            EXPECT_EQ(fx.kolom(QString::fromLatin1(t.sql)), eab ? t.naEAB : t.naOrders) << t.sql << (eab ? " (EAB)" : " (orders)");
        for (const QString &regel : opschonen.log())
            EXPECT_TRUE(regel.startsWith(QStringLiteral("UITGEVOERD: "))) << regel.toStdString();
    }
}

TEST(Opschonen, NothingChosenOrNoAnswerDeletesNothing)
{
    testsupport::TestDM fx;
    vulGegevens(fx);
    DataOpschonen opschonen(fx.dm);
    EXPECT_FALSE(platform::voerBewaaktUit([&] { opschonen.Opschonen({false, QDate(2025, 1, 1), false, QDate(2025, 1, 1)}, fx.dialogs); }));
    // Strictly older only: at the oldest date nothing is older.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { opschonen.Opschonen({true, QDate(2024, 3, 1), false, QDate(2025, 1, 1)}, fx.dialogs); }));
    fx.dialogs.answerNo();
    EXPECT_FALSE(opschonen.Opschonen({true, QDate(2025, 1, 1), true, QDate(2025, 1, 1)}, fx.dialogs));
    EXPECT_EQ(fx.dialogs.texts(),
              (QStringList{QStringLiteral("Vink aan wat er verwijderd moet worden, of pas de datums aan."),
                           QStringLiteral("Vink aan wat er verwijderd moet worden, of pas de datums aan."),
                           QStringLiteral("Er worden 1 EAB's en 1 Orders verwijderd. Weet u het zeker ? (Gegevens worden definitief verwijderd (!)")}));
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from EAB")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from ORDERS")), QStringList{QStringLiteral("2")});
}

TEST(Opschonen, AFailingStatementIsLoggedAndTheRestRuns)
{
    testsupport::TestDM fx;
    DataOpschonen opschonen(fx.dm);
    EXPECT_FALSE(opschonen.VoerUit(QStringLiteral("delete from GEEN_TABEL")));
    EXPECT_TRUE(opschonen.VoerUit(QStringLiteral("delete from EAB where NUMMER = 7")));
    ASSERT_EQ(opschonen.log().size(), 2);
    EXPECT_EQ(opschonen.log().at(0), QStringLiteral("UITGEVOERD: delete from EAB where NUMMER = 7 [0]"));
    EXPECT_TRUE(opschonen.log().at(1).startsWith(QStringLiteral("ERROR: delete from GEEN_TABEL ")));
    EXPECT_TRUE(opschonen.log().at(1).contains(QStringLiteral("GEEN_TABEL"), Qt::CaseInsensitive)
                && opschonen.log().at(1).size() > QStringLiteral("ERROR: delete from GEEN_TABEL ").size())
        << opschonen.log().at(1).toStdString();
}

// A clean-up in which a statement fails never ends with "opgeschoond".
TEST(Opschonen, AFailedStatementIsToldAsAnError)
{
    testsupport::TestDM fx;
    vulGegevens(fx);
    // Another table still points at the old note: its delete is refused.
    fx.dm.ExecSQL(QStringLiteral("create table HOUDT_VAST (EAB integer references EAB(NUMMER))"));
    fx.dm.ExecSQL(QStringLiteral("insert into HOUDT_VAST values (1)"));
    DataOpschonen opschonen(fx.dm);
    fx.dialogs.answerYes();
    EXPECT_TRUE(opschonen.Opschonen({true, QDate(2025, 1, 1), false, QDate(2025, 1, 1)}, fx.dialogs));
    EXPECT_EQ(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error),
              QStringList{QStringLiteral("De gegevens zijn niet volledig opgeschoond: 1 opdracht(en) mislukt. "
                                         "De redenen staan in het logboek van dit venster.")});
    EXPECT_FALSE(fx.dialogs.texts().contains(QStringLiteral("De gegevens zijn opgeschoond")));
}

TEST(OpschonenVenster, StartsAtTheOldestRowsAndCountsPerChoice)
{
    testsupport::TestDM fx;
    vulGegevens(fx);
    TDMAlg alg{fx.dm};
    TfrmOh_Opschonen venster({fx.dm, alg, platform::installedDialogs()});
    EXPECT_EQ(venster.dtEAB->date(), QDate(2024, 3, 1));
    EXPECT_EQ(venster.dtOrders->date(), QDate(2024, 2, 1));
    EXPECT_EQ(venster.lbEAB->text(), QStringLiteral("0  ( van 2  )"));
    venster.dtEAB->setDate(QDate(2025, 1, 1));
    venster.cbEAB->setChecked(true);
    EXPECT_EQ(venster.lbEAB->text(), QStringLiteral("1  ( van 2  )"));
    EXPECT_EQ(venster.lbOrders->text(), QStringLiteral("0  ( van 2  ) "));
}
