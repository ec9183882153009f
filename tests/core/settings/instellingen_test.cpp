// The typed settings on a real database: values as stored, NULLs, flags, and
// a setting changed after the reader was taken.
#include "core/settings/instellingen.h"
#include "core/database/dm.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes the settings row in the database and reads it back into the module,
// as another workstation's change arrives.
void instellen(testsupport::TestDM &fx, const QString &toewijzing)
{
    // The text is pasted in as SQL, so callers bring their own quotes and may set several columns
    // at once, parted by commas. There is no where clause, so the update touches each row that
    // ALGINST holds.
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set ") + toewijzing);
    // The update goes round the dataset. Without this refresh, cdsAlginst would still hold the
    // values it had loaded before, and the reader would return those.
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
}

} // namespace

// The cases share one database, so a column set by one case keeps its value in the next. That does
// no harm because each case first sets the column it reads.
TEST(Instellingen, ReadsWhatIsStored)
{
    // Results are compared as text, so that one table can hold strings, numbers and flags side by
    // side.
    struct Geval {
        const char *toewijzing;
        std::function<QString(const core::Instellingen &)> lees;
        const char *verwacht;
    };
    // The cases capture this helper by reference, which holds because they run inside the same
    // test body.
    const auto jaNee = [](bool b) { return b ? QStringLiteral("ja") : QStringLiteral("nee"); };
    // The name keeps its outer blanks while FH_A4_KODE loses them. A NULL number reads as 0 and a
    // NULL flag as no, and a lower-case 'j' counts as yes. The mail interval is a QVariant
    // instead, so NULL stays distinguishable from a number.
    const Geval gevallen[] = {
        {"NAAM = ' Kwekerij de Vries '", [](const auto &i) { return i.naam(); }, " Kwekerij de Vries "},
        {"NAAM = null", [](const auto &i) { return i.naam(); }, ""},
        {"FH_A4_KODE = ' AB12 '", [](const auto &i) { return i.fhA4Kode(); }, "AB12"},
        {"FH_A4_KNR = 1234", [](const auto &i) { return i.fhA4Kwekernummer(); }, "1234"},
        {"A4_BUFFER = 750", [](const auto &i) { return QString::number(i.a4Buffer()); }, "750"},
        {"A4_BUFFER = null", [](const auto &i) { return QString::number(i.a4Buffer()); }, "0"},
        {"FH_A4 = 'J'", [&](const auto &i) { return jaNee(i.fhA4()); }, "ja"},
        {"FH_A4 = 'N'", [&](const auto &i) { return jaNee(i.fhA4()); }, "nee"},
        {"FH_A4 = null", [&](const auto &i) { return jaNee(i.fhA4()); }, "nee"},
        {"FSBOLD = 'j'", [&](const auto &i) { return jaNee(i.vet()); }, "ja"},
        {"POP3_PORT = null", [&](const auto &i) { return jaNee(i.pop3PoortIngevuld()); }, "nee"},
        {"POP3_PORT = '995'", [&](const auto &i) { return jaNee(i.pop3PoortIngevuld()) + i.pop3Poort(); }, "ja995"},
        {"INTERVAL1 = null", [&](const auto &i) { return jaNee(i.mailInterval().isNull()); }, "ja"},
        {"INTERVAL1 = 15", [](const auto &i) { return i.mailInterval().toString(); }, "15"},
        {"CC_2 = 'kopie@kwekerij.nl'", [](const auto &i) { return i.kopieAdres(2); }, "kopie@kwekerij.nl"},
        {"VES_RBG = 'J'", [&](const auto &i) { return jaNee(i.jaVan("VES_RBG")); }, "ja"},
        {"LEVERTIJD_FH = '06:30'", [](const auto &i) { return i.tekstVan("LEVERTIJD_FH"); }, "06:30"},
    };
    testsupport::TestDM fx;
    for (const Geval &g : gevallen) {
        instellen(fx, QString::fromUtf8(g.toewijzing));
        EXPECT_EQ(g.lees(fx.dm.instellingen()), QString::fromUtf8(g.verwacht)) << g.toewijzing;
    }
}

// One reader is taken before the changes and used throughout, so it has to look at the row at the
// moment of each call and not at values copied when it was made.
TEST(Instellingen, AReaderTakenEarlierSeesTheRowAsItIsNow)
{
    testsupport::TestDM fx;
    instellen(fx, QStringLiteral("FH_A4 = 'N', A4_BUFFER = 100"));
    const core::Instellingen instellingen = fx.dm.instellingen();
    EXPECT_FALSE(instellingen.fhA4());

    instellen(fx, QStringLiteral("FH_A4 = 'J', A4_BUFFER = 200"));
    EXPECT_TRUE(instellingen.fhA4());
    EXPECT_EQ(instellingen.a4Buffer(), 200);

    // An edit not yet saved counts too: the settings window's own row.
    fx.dm.cdsAlginst->edit();
    // Nothing is posted here: the database still holds 200, and 300 exists in the edited row
    // alone. The cancel below drops it, and the same reader is back at 200.
    fx.dm.cdsAlginst->fieldByName(QStringLiteral("A4_BUFFER")).setValue(300);
    EXPECT_EQ(instellingen.a4Buffer(), 300);
    fx.dm.cdsAlginst->cancel();
    EXPECT_EQ(instellingen.a4Buffer(), 200);
}

TEST(Instellingen, MailTlsSwitches)
{
    struct Geval {
        const char *mailSsl, *smtpSsl, *poort;
        bool pop3, smtp;
    };
    // POP3 follows MAIL_SSL. SMTP is on when either flag is 'J', and SMTP_SSL alone leaves POP3
    // off. Port 587 does not switch TLS on by itself: the last case has 587 and stays off.
    const Geval gevallen[] = {
        {"J", nullptr, "587", true, true},
        {"N", nullptr, "25", false, false},
        {nullptr, "J", "25", false, true},
        {nullptr, "N", "587", false, false},
    };
    testsupport::TestDM fx;
    for (const Geval &g : gevallen) {
        platform::Dataset *alg = fx.dm.cdsAlginst;
        alg->edit();
        // A null pointer stores NULL, which keeps "not filled in" apart from an explicit 'N'.
        const auto zet = [alg](const char *kolom, const char *waarde) {
            if (waarde)
                alg->fieldByName(QString::fromLatin1(kolom)).setAsString(QString::fromLatin1(waarde));
            else
                alg->fieldByName(QString::fromLatin1(kolom)).clear();
        };
        zet("MAIL_SSL", g.mailSsl);
        zet("SMTP_SSL", g.smtpSsl);
        zet("SNMTP_PORT", g.poort);
        EXPECT_EQ(fx.dm.instellingen().POP3MetSSL(), g.pop3);
        EXPECT_EQ(fx.dm.instellingen().SMTPMetSSL(), g.smtp);
        // The values were never posted, so cancelling puts the row back and the next case starts
        // from the same state.
        alg->cancel();
    }
}
