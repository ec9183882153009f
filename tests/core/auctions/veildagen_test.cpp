/*
 * Checks how delivery and auction days are derived from a date and how the site flags turn into
 * lists of choices. Settings are changed in the open cdsAlginst row without being posted, so the
 * code under test has to read them from that dataset, and a cancel drops them afterwards. Holidays
 * take another road: they are inserted into VEILKALENDER by SQL and found through the connection.
 * The site lists are first compared as values and then as combo items, whose text is the site and
 * whose user data is the auction number.
 */
#include "core/database/dm.h"
#include "core/forms/vestigingcombos.h"
#include "core/auctions/veildagen.h"
#include "platform/system/logging.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace core;
using testsupport::ScriptedDialogs;

namespace {

// The day is written as day.month.year, a form Firebird reads day first. The description is placed
// between quotes as it stands, so it must not contain an apostrophe.
void feestdag(testsupport::TestDM &fx, const char *dag, const char *omschrijving)
{
    fx.dm.ExecSQL(QStringLiteral("insert into VEILKALENDER (DAG, OMSCHRIJVING) values ('%1', '%2')")
                      .arg(QLatin1String(dag), QLatin1String(omschrijving)));
}

// Sets a settings column in the open row without posting it.
void zet(testsupport::TestDM &fx, const char *kolom, const char *waarde)
{
    platform::Dataset *alg = fx.dm.cdsAlginst;
    // Edit is called only for the first column; later calls add to the same open row.
    if (!alg->editing())
        alg->edit();
    alg->fieldByName(QString::fromLatin1(kolom)).setValue(QString::fromLatin1(waarde));
}

// Takes year, month, day, the reverse of the order used in the calendar strings.
QDate d(int jaar, int maand, int dag)
{
    return QDate(jaar, maand, dag);
}

} // namespace

// The date moves only when the setting is V and toepassen is true; it then goes to the next day,
// or to Monday if that day falls in a weekend.
TEST(Veildagen, Leverdatum)
{
    struct Geval {
        const char *leverdatum;
        bool toepassen;
        QDate datum, verwacht;
    };
    const Geval gevallen[] = {
        {"D", true, d(2025, 12, 26), d(2025, 12, 26)},
        {"V", false, d(2025, 12, 26), d(2025, 12, 26)},
        {"V", true, d(2025, 12, 26), d(2025, 12, 29)}, // Friday: the Monday after
        {"V", true, d(2025, 12, 27), d(2025, 12, 29)},
        {"V", true, d(2025, 12, 28), d(2025, 12, 29)},
        {"V", true, d(2025, 12, 24), d(2025, 12, 25)}, // the calendar plays no part
    };
    testsupport::TestDM fx;
    // Present for the last case: the 24th still gives the 25th, although that day is marked as a
    // holiday.
    feestdag(fx, "25.12.2025", "Eerste Kerstdag");
    for (const Geval &g : gevallen) {
        zet(fx, "LEVERDATUM", g.leverdatum);
        EXPECT_EQ(Get_Leverdatum(fx.dm, g.toepassen, g.datum), g.verwacht) << g.leverdatum << g.datum.toString(Qt::ISODate).toStdString();
    }
    // Drops the LEVERDATUM that was never posted.
    fx.dm.cdsAlginst->cancel();
}

// Each case starts from a date and expects the first following day that is neither weekend nor
// holiday. A warning is expected only where a holiday moved the day.
TEST(Veildagen, VolgendeVeildagSkipsWeekendsAndHolidays)
{
    struct Geval {
        const char *naam;
        std::vector<std::pair<const char *, const char *>> kalender;
        QDate datum, verwacht;
        // Empty where no warning may appear.
        QString melding;
    };
    // In the Christmas case the 24th is followed by two holidays and a weekend, so the search ends
    // on Monday the 29th. From Friday 2 January it passes the weekend and the closed Monday and
    // ends on the 6th. A holiday on a Sunday is not mentioned, since that day is skipped anyway.
    const Geval gevallen[] = {
        {"Wednesday", {}, d(2025, 12, 24), d(2025, 12, 25), {}},
        {"Friday", {}, d(2025, 12, 26), d(2025, 12, 29), {}},
        {"Saturday", {}, d(2025, 12, 27), d(2025, 12, 29), {}},
        {"Christmas",
         {{"25.12.2025", "Eerste Kerstdag"}, {"26.12.2025", "Tweede Kerstdag"}},
         d(2025, 12, 24),
         d(2025, 12, 29),
         QStringLiteral("De eerstvolgende veildag valt op een feestdag ( Eerste Kerstdag,Tweede Kerstdag). De veildatum "
                        "wordt aangepast naar 29-12-2025. Corrigeer de veildatum handmatig als er op deze dag tóch "
                        "geveild wordt op deze vestiging !")},
        {"a Sunday row never moves the day", {{"28.12.2025", "Zondag"}}, d(2025, 12, 26), d(2025, 12, 29), {}},
        {"a row without description is no holiday", {{"25.12.2025", ""}}, d(2025, 12, 24), d(2025, 12, 25), {}},
        {"holiday after the weekend",
         {{"05.01.2026", "Sluiting"}},
         d(2026, 1, 2),
         d(2026, 1, 6),
         QStringLiteral("De eerstvolgende veildag valt op een feestdag ( Sluiting). De veildatum wordt aangepast naar "
                        "06-01-2026. Corrigeer de veildatum handmatig als er op deze dag tóch geveild wordt op deze vestiging !")},
    };
    for (const Geval &g : gevallen) {
        testsupport::TestDM fx;
        for (const auto &[dag, omschrijving] : g.kalender)
            feestdag(fx, dag, omschrijving);
        // Without a dialogs object the same date is found silently; the second call adds only the
        // warning.
        EXPECT_EQ(Get_VolgendeVeildag(fx.dm.sqlConn(), nullptr, g.datum), g.verwacht) << g.naam;
        EXPECT_TRUE(fx.dialogs.questions().empty()) << g.naam;
        EXPECT_EQ(Get_VolgendeVeildag(fx.dm.sqlConn(), &fx.dialogs, g.datum), g.verwacht) << g.naam;
        EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning), g.melding.isEmpty() ? QStringList() : QStringList{g.melding})
            << g.naam;
    }
}

// The search has a limit: when it finds no free day it gives back the day after the start, holiday
// or not, and reports this in the log only.
TEST(Veildagen, CalendarFullOfHolidaysEndsTheSearch)
{
    testsupport::TestDM fx;
    // Fills 400 days in a row, 1 January 2030 up to and including 4 February 2031, in one
    // statement.
    fx.dm.ExecSQL(QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < 400) do begin "
        "insert into VEILKALENDER (DAG, OMSCHRIJVING) values (dateadd(:i day to date '2030-01-01'), 'Sluiting'); "
        "i = i + 1; end end"));
    platform::LogRecorder log;
    EXPECT_EQ(Get_VolgendeVeildag(fx.dm.sqlConn(), &fx.dialogs, d(2029, 12, 31)), d(2030, 1, 1));
    EXPECT_TRUE(fx.dialogs.questions().empty());
    bool gelogd = false;
    // Other entries may be logged as well, so one error that starts with "Veilkalender" is enough.
    for (const platform::LogEntry &e : log.entries())
        gelogd |= e.level == platform::LogLevel::Error && e.text.startsWith(QStringLiteral("Veilkalender"));
    EXPECT_TRUE(gelogd);
}

TEST(Veildagen, SiteChoicesFollowTheSiteFlags)
{
    struct Geval {
        const char *bw, *nw, *rbg, *eel, *rm;
        VestigingKeuzes fh;
    };
    const VestigingKeuze aalsmeer{QStringLiteral("Aalsmeer"), 1};
    // The last case has a lowercase j for Rijnsburg, which does not count as a yes: only Naaldwijk
    // and Rhein-Maas remain.
    const Geval gevallen[] = {
        {"N", "N", "N", "N", "", {}},
        {"J", "J", "J", "J", "J",
         {{QStringLiteral("Bleiswijk"), 4}, {QStringLiteral("Naaldwijk"), 2}, {QStringLiteral("Rijnsburg"), 3},
          {QStringLiteral("Eelde"), 7}, {QStringLiteral("Rhein-Maas"), 24}}},
        {"N", "J", "j", "", "J", {{QStringLiteral("Naaldwijk"), 2}, {QStringLiteral("Rhein-Maas"), 24}}},
    };
    testsupport::TestDM fx;
    for (const Geval &g : gevallen) {
        zet(fx, "VES_BW", g.bw);
        zet(fx, "VES_NW", g.nw);
        zet(fx, "VES_RBG", g.rbg);
        zet(fx, "VES_EEL", g.eel);
        zet(fx, "VES_RM", g.rm);
        EXPECT_EQ(VestigingenFH(fx.dm), g.fh);
        // Aalsmeer needs no flag and comes last, so with all flags off it is the only choice. The
        // expected list is appended to a copy, leaving the case itself unchanged.
        EXPECT_EQ(VestigingenFHEnAalsmeer(fx.dm), VestigingKeuzes(g.fh) << aalsmeer);
    }
    fx.dm.cdsAlginst->cancel();
    // These three lists take no data module, so the flags cannot influence them.
    EXPECT_EQ(VestigingVBA(), VestigingKeuzes{aalsmeer});
    EXPECT_EQ(VestigingPlantion(), (VestigingKeuzes{{QStringLiteral("Ede"), 6}}));
    EXPECT_EQ(VestigingAi2(), (VestigingKeuzes{{QStringLiteral("Ai2"), 25}}));
}

TEST(Veildagen, ComboShowsTheSiteAndStoresItsAuctionNumber)
{
    testsupport::TestDM fx;
    zet(fx, "VES_BW", "N");
    zet(fx, "VES_NW", "J");
    zet(fx, "VES_RBG", "N");
    zet(fx, "VES_EEL", "N");
    zet(fx, "VES_RM", "J");
    QComboBox combo;
    combo.setEditable(true);
    // An old item and typed text are put in first; the count of 3 below shows that filling
    // replaces the items.
    combo.addItem(QStringLiteral("oud"));
    combo.setEditText(QStringLiteral("getypt"));

    VulComboVestigingenFHEnAalsmeer(fx.dm, &combo);
    const std::pair<const char *, int> verwacht[] = {{"Naaldwijk", 2}, {"Rhein-Maas", 24}, {"Aalsmeer", 1}};
    // Fatal on purpose, as the loop uses the combo's count to index the three expected pairs.
    ASSERT_EQ(combo.count(), 3);
    for (int i = 0; i < combo.count(); ++i) {
        EXPECT_EQ(combo.itemText(i), QLatin1String(verwacht[i].first));
        EXPECT_EQ(combo.itemData(i, Qt::UserRole).toInt(), verwacht[i].second);
    }

    // Fills the same combo again: 1 item and not 4, so nothing of the previous list remains.
    VulComboVestigingAi2(&combo);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Ai2"));
    EXPECT_EQ(combo.itemData(0, Qt::UserRole).toInt(), 25);
    fx.dm.cdsAlginst->cancel();
}
