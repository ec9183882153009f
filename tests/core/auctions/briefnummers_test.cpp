// Letter codes per auction: stepping with carries and wrap-around, the A4
// stock, the used-before warning, typed-code validation and the A4 settings,
// against a real database where the routine reads one.
#include "core/auctions/briefnummers.h"
#include "core/database/dm.h"
#include "platform/actions/actiebewaking.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace core;
using testsupport::ScriptedDialogs;

namespace {

// The two warning cases below end on this text, and they compare it whole, so its leading and
// trailing spaces count.
const QString OPNIEUW_GEBRUIKT = QStringLiteral(" Wijzig de waarde tenzij u zeker weet dat dit een correct briefnummer is ! ");

// Why no code could be drawn, as "<kind>: <text>"; empty when one was.
QString reden(const Briefcode &code)
{
    // A code that was drawn carries no reason, and an empty string here stands for exactly that.
    if (!code.reden)
        return {};
    // The kind goes into the string, so one comparison in a test checks both kind and text. Every
    // kind other than Fout reads as "waarschuwing".
    const char *soort = code.reden->soort() == platform::ActieGestopt::Soort::Fout ? "fout" : "waarschuwing";
    return QString::fromLatin1(soort) + QStringLiteral(": ") + code.reden->melding();
}

// Takes the bare assignment list of an update, such as "VBA_A4 = 'J', FH_A4 = 'N'". There is no
// where clause, so it reaches every row of ALGINST.
void zetInstellingen(testsupport::TestDM &fx, const QString &toewijzingen)
{
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set ") + toewijzingen);
    // The update goes to the table by SQL, past the dataset, so the dataset is refreshed here to
    // bring the new values in.
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
}

} // namespace

TEST(VolgendSymbool, StapBinnenAlfabet)
{
    const struct {
        QChar c;
        QString alfabet;
        bool op;
        QChar verwacht;
        bool carry;
    } gevallen[] = {
        {u'4', AlfabetCijfers, true, u'5', false},
        {u'9', AlfabetCijfers, true, u'0', true},
        {u'0', AlfabetCijfers, false, u'9', true},
        {u'9', Alfabet33, true, u'A', false},
        {u'A', Alfabet33, false, u'9', false},
        {u'H', AlfabetLetters23, true, u'J', false},
        {u'J', AlfabetLetters23, false, u'H', false},
        {u'I', Alfabet33, true, u'J', false}, // not a symbol: the nearest one up
        {u'O', Alfabet33, false, u'N', false},
        {u'Z', AlfabetLetters23, true, u'A', true},
    };
    for (const auto &g : gevallen) {
        // Carry starts as the opposite of what is expected, so a routine that left it untouched
        // would fail. It has to be written in both cases, not only on a wrap.
        bool carry = !g.carry;
        EXPECT_EQ(VolgendSymbool(g.c, g.alfabet, g.op, carry), g.verwacht) << g.c.toLatin1() << " in " << g.alfabet.toStdString();
        EXPECT_EQ(carry, g.carry) << g.c.toLatin1();
    }
}

TEST(Get_VolgendeFHBarcode, EigenNummeringMetOverdracht)
{
    ScriptedDialogs &dialogs = ScriptedDialogs::install();
    // Stepping starts at the last position and moves left while there is a carry: AB1999 turns
    // three nines into zeros and then 1 into 2. A last digit stays a digit and a last letter stays
    // a letter, so 00000Z becomes 00001A. The third position runs on into the letters, which makes
    // AB9999 become ABA000. The wrap of a code ending in a digit is not symmetric: ZZZ999 goes up
    // to 000000, but 000000 goes down to 999999. An empty code stays empty and gives no reason.
    const struct {
        QString huidig;
        bool op;
        QString verwacht;
    } gevallen[] = {
        {QStringLiteral("AB1999"), true, QStringLiteral("AB2000")},
        {QStringLiteral("AB9999"), true, QStringLiteral("ABA000")},
        {QStringLiteral("ABZ999"), true, QStringLiteral("AC0000")},
        {QStringLiteral("AC0000"), false, QStringLiteral("ABZ999")},
        {QStringLiteral("ZZZ999"), true, QStringLiteral("000000")},
        {QStringLiteral("000000"), false, QStringLiteral("999999")},
        {QStringLiteral("00000Z"), true, QStringLiteral("00001A")},
        {QStringLiteral("0000ZA"), false, QStringLiteral("0000YZ")},
        {QStringLiteral("ZZZZZZ"), true, QStringLiteral("00000A")},
        {QStringLiteral("00000A"), false, QStringLiteral("ZZZZZZ")},
        {QString(), true, QString()},
    };
    for (const auto &g : gevallen) {
        // Own numbering works from the current code alone, so a QSqlDatabase without a connection
        // is enough. The first flag, false here, turns the A4 stock off, and the second gives the
        // direction.
        const Briefcode code = Get_VolgendeBarcode(QSqlDatabase(), dialogs, 0, TVeiling::FloraHolland, g.huidig, false, g.op, 0);
        EXPECT_EQ(code.code, g.verwacht) << g.huidig.toStdString();
        EXPECT_EQ(reden(code), QString()) << g.huidig.toStdString();
    }
    EXPECT_TRUE(dialogs.questions().empty());
}

TEST(Get_VolgendeFHBarcode, OngeldigeLengteGeeftFoutEnLeeg)
{
    ScriptedDialogs &dialogs = ScriptedDialogs::install();
    // The flags of this routine stand in the other order than those of Get_VolgendeBarcode: first
    // the direction, then the A4 stock. Both are plain bools, so the compiler does not notice a
    // swap.
    const Briefcode kort = Get_VolgendeFHBarcode(QSqlDatabase(), 0, QStringLiteral("AB123"), true, false, 0);
    const Briefcode lang = Get_VolgendeFHBarcode(QSqlDatabase(), 0, QStringLiteral("AB12345C"), true, false, 0);
    // A code of the wrong length gives an empty result, unlike a used-up stock, which gives "0".
    EXPECT_EQ(kort.code, QString());
    EXPECT_EQ(lang.code, QString());
    // Too short and too long have different texts: five positions give "Ongeldige volgende
    // barcode", eight give "Ongeldige barcode".
    EXPECT_EQ(reden(kort), QStringLiteral("fout: Ongeldige volgende barcode (FH): AB123"));
    EXPECT_EQ(reden(lang), QStringLiteral("fout: Ongeldige barcode (FH): AB12345C"));
    // The caller tells it: the routine itself shows nothing.
    EXPECT_TRUE(dialogs.questions().empty());
}

TEST(Get_VolgendeBarcode, OnbepaaldeVeiling)
{
    ScriptedDialogs &dialogs = ScriptedDialogs::install();
    // The current code 00001 would be valid for a numbered auction, so it is the undetermined
    // auction alone that leads to the error and the empty code.
    const Briefcode code = Get_VolgendeBarcode(QSqlDatabase(), dialogs, 0, TVeiling::Onbepaald, QStringLiteral("00001"), false, true, 0);
    EXPECT_EQ(code.code, QString());
    EXPECT_EQ(reden(code), QStringLiteral("fout: Veiling onbekend. Barcode onbepaald."));
    EXPECT_TRUE(dialogs.questions().empty());
}

TEST(Get_VolgendeBarcode, GenummerdeBrievenLopenRond)
{
    testsupport::TestDM fx;
    // These codes are plain numbers with leading zeros, five digits for Aalsmeer and Ai2 and six
    // for Plantion. Zero is left out of the round: 99999 goes up to 00001 and 00001 goes down to
    // 99999. A current code that is not all digits gives "0" with a warning. An empty code counts
    // as such, and so does " 12", because the space is not trimmed.
    const struct {
        TVeiling veiling;
        QString huidig;
        bool op;
        QString verwacht;
        QString waarschuwing;
    } gevallen[] = {
        {TVeiling::Aalsmeer, QStringLiteral("99999"), true, QStringLiteral("00001"), {}},
        {TVeiling::Aalsmeer, QStringLiteral("00001"), false, QStringLiteral("99999"), {}},
        {TVeiling::Aalsmeer, QStringLiteral("00010"), false, QStringLiteral("00009"), {}},
        {TVeiling::Ai2, QStringLiteral("00041"), true, QStringLiteral("00042"), {}},
        {TVeiling::Ai2, QStringLiteral("99999"), true, QStringLiteral("00001"), {}},
        {TVeiling::Plantion, QStringLiteral("999999"), true, QStringLiteral("000001"), {}},
        {TVeiling::Plantion, QStringLiteral("000001"), false, QStringLiteral("999999"), {}},
        {TVeiling::Aalsmeer, QStringLiteral("12A45"), true, QStringLiteral("0"), QStringLiteral("Oude VBA barcode is geen cijfer (!) ")},
        {TVeiling::Ai2, QString(), true, QStringLiteral("0"), QStringLiteral("Oude Ai2 barcode is geen cijfer (!) ")},
        {TVeiling::Plantion, QStringLiteral(" 12"), false, QStringLiteral("0"), QStringLiteral("Oude Plantion barcode is geen cijfer (!) ")},
    };
    for (const auto &g : gevallen) {
        fx.dialogs.clear();
        // A real connection is passed because handing out a number also looks for earlier use. The
        // test adds no notes to EAB, so no dialog may appear.
        const Briefcode code = Get_VolgendeBarcode(fx.dm.sqlConn(), fx.dialogs, 1, g.veiling, g.huidig, false, g.op, 0);
        EXPECT_EQ(code.code, g.verwacht) << g.huidig.toStdString();
        // An empty expected text means no reason at all. Otherwise the kind must be a warning and
        // not an error.
        EXPECT_EQ(reden(code), g.waarschuwing.isEmpty() ? QString() : QStringLiteral("waarschuwing: ") + g.waarschuwing) << g.huidig.toStdString();
        EXPECT_TRUE(fx.dialogs.questions().empty()) << g.huidig.toStdString();
    }
}

// A used-up stock comes back as the caller's to tell (the letter window's
// answerer, or a send run's): the routine tells nobody itself.
TEST(Get_VolgendeFHBarcode, OpgebruikteVoorraadKomtTerugBijDeAanroeper)
{
    testsupport::TestDM fx;
    const Briefcode code = Get_VolgendeFHBarcode(fx.dm.sqlConn(), 0, {}, true, true, 0);
    // The code is "0" and not empty, so a check for an empty string does not notice a used-up
    // stock. The reason does.
    EXPECT_EQ(code.code, QStringLiteral("0"));
    EXPECT_EQ(reden(code), QStringLiteral("fout: A4 briefnummers zijn op. Barcode onbepaald. "));
    EXPECT_TRUE(fx.dialogs.questions().empty());
}

TEST(Get_VolgendeFHBarcode, A4NummersUitDeVoorraadInVoorraadvolgorde)
{
    testsupport::TestDM fx;
    EXPECT_EQ(Get_AantalVrijeBriefnummers(fx.dm), 0);
    // The current code AB1234 plays no part once the A4 flag is on: the stock is still empty, so
    // the answer is the error and not AB1235.
    const Briefcode op = Get_VolgendeBarcode(fx.dm.sqlConn(), fx.dialogs, 1, TVeiling::FloraHolland, QStringLiteral("AB1234"), true, true, 0);
    EXPECT_EQ(op.code, QStringLiteral("0"));
    EXPECT_EQ(reden(op), QStringLiteral("fout: A4 briefnummers zijn op. Barcode onbepaald. "));

    // Numbers 4 and 6 are reserved for notes 7 and 8 (a print took them):
    // not free, but the first for the note that holds them.
    for (const char *rij : {"(5, 'FH0005', 'N', null)", "(2, 'FH0002', 'J', null)", "(3, 'FH0003', null, null)", "(1, 'FH0001', 'N', null)",
                            "(9, 'FH0009', 'N', null)", "(4, 'FH0004', 'N', 7)", "(6, 'FH0006', null, 8)", "(7, 'FH0007', 'J', 7)"})
        fx.dm.ExecSQL(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT, EAB) values ") + QString::fromLatin1(rij));
    // Free means not used and not reserved: GEBRUIKT is 'N' or null, and EAB is null. That leaves
    // 1, 3, 5 and 9. Numbers 2 and 7 are used, 4 and 6 are reserved. The rows went in out of
    // order, so the draws below also prove the sorting on NUMMER.
    EXPECT_EQ(Get_AantalVrijeBriefnummers(fx.dm), 4);
    fx.dialogs.clear();
    // A note first gets the number reserved for it and then the free ones in order of NUMMER.
    // FH0007 is missing for note 7 although it carries that note, because it is already used.
    const std::vector<std::pair<int, QStringList>> notas{{0, {"FH0001", "FH0003", "FH0005", "FH0009"}},
                                                         {7, {"FH0004", "FH0001", "FH0003", "FH0005", "FH0009"}},
                                                         {8, {"FH0006", "FH0001", "FH0003", "FH0005", "FH0009"}}};
    // Skip is a zero-based index into that order. Drawing leaves the stock as it was: if a call
    // marked its number as used or reserved, the later calls would find a shorter list. The
    // direction flag is false here and true in other draws, and the order rises either way.
    for (const auto &[nota, volgorde] : notas)
        for (int skip = 0; skip < volgorde.size(); ++skip)
            EXPECT_EQ(Get_VolgendeFHBarcode(fx.dm.sqlConn(), nota, QString(), false, true, skip).code, volgorde.at(skip)) << nota << " " << skip;
    // Note 0 has the four free numbers at skip 0 to 3, so skip 4 is the first one past the end. It
    // ends like an empty stock, with "0" and a reason.
    const Briefcode voorbij = Get_VolgendeFHBarcode(fx.dm.sqlConn(), 0, QString(), true, true, 4);
    EXPECT_EQ(voorbij.code, QStringLiteral("0"));
    EXPECT_TRUE(voorbij.reden.has_value());
    EXPECT_TRUE(fx.dialogs.questions().empty());
}

// A stock of the build before reservations upgrades with its numbers as they
// were: used ones stay used, the others are free and drawn in stock order.
TEST(BriefnummersUpgrade, GebruikteEnVrijeNummersBlijvenZoals)
{
    testsupport::ScriptedDialogs::install();
    testsupport::TestDatabase database;
    {
        // This handle lives only in the inner block, so it is gone before the upgrade runs on the
        // same database. The three rows inserted here cover GEBRUIKT as 'J', 'N' and null.
        QSqlDatabase db = database.connection();
        // The database as build 241 left it.
        for (const char *sql : {"alter table BRIEFNUMMERS drop EAB", "update ALGINST set VERSIENUMM = '241'",
                                "insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (1, 'FH0001', 'J')",
                                "insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (2, 'FH0002', 'N')",
                                "insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (3, 'FH0003', null)"})
            EXPECT_TRUE(testsupport::voerUit(db, QString::fromLatin1(sql))) << sql;
    }
    const testsupport::UpgradeUitkomst upgrade = testsupport::upgradeMet(database, {QStringLiteral("qxScript242.qxs")});
    // The checks after this mean nothing on a database that was not upgraded, so the test ends
    // here on a failure and prints the output of the upgrade.
    ASSERT_EQ(upgrade.reden, std::nullopt) << upgrade.uitvoer.toStdString();

    QSqlDatabase db = database.connection();
    ASSERT_TRUE(db.open());
    EXPECT_EQ(testsupport::kolom(db, QStringLiteral("select VERSIENUMM from ALGINST")), QStringList{"242"});
    // Joining a null in SQL makes the whole string null, so coalesce shows it as '-'. "FH0003--"
    // then proves that the null in GEBRUIKT was not turned into 'N', and that the new EAB column
    // starts out null.
    EXPECT_EQ(testsupport::kolom(db, QStringLiteral("select BRIEFNR || coalesce(GEBRUIKT, '-') || coalesce(EAB, '-') from BRIEFNUMMERS order by NUMMER")),
              (QStringList{"FH0001J-", "FH0002N-", "FH0003--"}));
    // VrijBriefnummer is a piece of SQL that goes after "where". It must count FH0002 as well as
    // FH0003, so null is as free as 'N'.
    EXPECT_EQ(testsupport::kolom(db, QStringLiteral("select count(*) from BRIEFNUMMERS where ") + VrijBriefnummer), QStringList{"2"});
    // No number is reserved for note 5, so its first draw is simply the first free number.
    EXPECT_EQ(Get_VolgendeFHBarcode(db, 5, QString(), true, true, 0).code, QStringLiteral("FH0002"));
    EXPECT_EQ(Get_VolgendeFHBarcode(db, 5, QString(), true, true, 1).code, QStringLiteral("FH0003"));
}

TEST(ControleerBriefnummer, WaarschuwtVoorNummerVanEenAndereAfgedrukteBrief)
{
    testsupport::TestDM fx;
    // Note 13 belongs to Aalsmeer and has codes that are not numbers. The Aalsmeer checks below
    // must still give their answer with that row in the table.
    const char *notas[] = {
        "(10, 1, 'FLOWAV', '00100', '00120', '2024-03-05 14:07:09')", // printed Aalsmeer note
        "(11, 1, null, '00200', '00210', '2024-03-06 08:00:00')",      // never printed
        "(12, 6, 'FLOWAV', '000300', '000310', '2024-03-07 09:30:00')", // Plantion
        "(13, 1, 'FLOWAV', '', 'abc', '2024-03-08 10:00:00')",          // odd codes
        "(14, 25, 'FLOWAV', '00500', '00500', '2024-03-09 11:00:00')",  // Ai2
    };
    for (const char *nota : notas)
        fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, VEILING, BERICHT, EERSTE_BARCODE, LAATSTE_BARCODE, AANGEMAAKT) values ")
                      + QString::fromLatin1(nota));

    using Controle = void (*)(const QSqlDatabase &, platform::Dialogs &, int, int);
    // A number counts as used when it lies in the range of another printed note of the same
    // auction, both ends included. With note 10 running from 00100 to 00120, 100 and 110 warn and
    // 121 does not. The three checks have the same signature, so each row can name its own. The
    // warning shows the stored 2024-03-05 as 05-03-2024.
    const struct {
        Controle controle;
        int eab;
        int nummer;
        QString waarschuwing;
    } gevallen[] = {
        {ControleerVBABriefnummer, 99, 110,
         QStringLiteral("LET OP! Dit VBA A4 BRIEFNUMMER (110) is al eerder gebruikt (aangemaakt 05-03-2024 14:07:09).") + OPNIEUW_GEBRUIKT},
        {ControleerVBABriefnummer, 99, 100, QStringLiteral("LET OP! Dit VBA A4 BRIEFNUMMER (100) is al eerder gebruikt (aangemaakt 05-03-2024 14:07:09).") + OPNIEUW_GEBRUIKT},
        {ControleerVBABriefnummer, 10, 110, {}}, // the note itself
        {ControleerVBABriefnummer, 99, 121, {}},
        {ControleerVBABriefnummer, 99, 205, {}}, // only on an unprinted note
        {ControleerAi2Briefnummer, 99, 110, {}}, // another auction's range
        {ControleerAi2Briefnummer, 99, 500, QStringLiteral("LET OP! Dit Ai2 BRIEFNUMMER (500) is al eerder gebruikt (aangemaakt 09-03-2024 11:00:00).") + OPNIEUW_GEBRUIKT},
        {ControleerPlantionBriefnummer, 99, 305,
         QStringLiteral("LET OP! Dit Plantion A4 BRIEFNUMMER (305) is al eerder gebruikt (aangemaakt 07-03-2024 09:30:00).") + OPNIEUW_GEBRUIKT},
    };
    for (const auto &g : gevallen) {
        fx.dialogs.clear();
        g.controle(fx.dm.sqlConn(), fx.dialogs, g.eab, g.nummer);
        // The whole list of warnings is compared, so a second warning for the same number would
        // fail too.
        EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning),
                  g.waarschuwing.isEmpty() ? QStringList() : QStringList{g.waarschuwing}) << g.nummer;
    }

    // Handing out a number runs the check.
    fx.dialogs.clear();
    // Stepping up from 00109 gives 00110, which falls in the range of note 10. The number is
    // returned all the same: the warning informs the user but does not hold the code back.
    EXPECT_EQ(Get_VolgendeVBABarcode(fx.dm.sqlConn(), fx.dialogs, 99, QStringLiteral("00109"), true).code, QStringLiteral("00110"));
    EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Warning).size(), 1);

    // A database failure never stops the caller.
    fx.dialogs.clear();
    // Every query on this connection fails from here on. The check then stays silent, so no
    // warning does not prove that a number is unused.
    fx.dm.sqlConn().close();
    EXPECT_NO_THROW(ControleerVBABriefnummer(fx.dm.sqlConn(), fx.dialogs, 99, 110));
    EXPECT_TRUE(fx.dialogs.questions().empty());
}

TEST(ControleerBriefcode, PerVeiling)
{
    ScriptedDialogs &dialogs = ScriptedDialogs::install();
    // The full message is this heading with the code filled in, followed by the rule that was
    // broken. The spaces and the carriage return are part of the compared text.
    const QString fout = QStringLiteral("Ongeldige Briefcode: (%1)  . \r");
    // Aalsmeer and Plantion share this sentence and differ only in the count, 5 or 6.
    const QString cijfers = QStringLiteral("Briefcoden van FloraHolland Aalsmeer bestaan uit %1 cijfers.");
    const QString lengteFH = QStringLiteral("Briefcoden van FloraHolland bestaan uit 6 posities. (waarvan de laatste een letter moet zijn) ");
    const QString letterFH = QStringLiteral("Briefcoden van FloraHolland moeten op de laatste positie een letter hebben.");
    // Length and kind of characters give the same reason for the numbered auctions: 1234 and 1234A
    // both get the rule of five digits. FloraHolland tells them apart. AB12C ends in a letter but
    // is too short and gets the length rule, AB1234 has the right length and gets the letter rule.
    // Lower case is accepted.
    const struct {
        QString code;
        TVeiling veiling;
        bool geldig;
        QString fout;
    } gevallen[] = {
        {QStringLiteral("12345"), TVeiling::Aalsmeer, true, {}},
        {QStringLiteral("1234"), TVeiling::Aalsmeer, false, fout.arg(QStringLiteral("1234")) + cijfers.arg(5)},
        {QStringLiteral("1234A"), TVeiling::Aalsmeer, false, fout.arg(QStringLiteral("1234A")) + cijfers.arg(5)},
        {QStringLiteral("123456"), TVeiling::Plantion, true, {}},
        {QStringLiteral("12345"), TVeiling::Plantion, false, fout.arg(QStringLiteral("12345")) + cijfers.arg(6)},
        {QStringLiteral("AB123Z"), TVeiling::FloraHolland, true, {}},
        {QStringLiteral("ab123c"), TVeiling::FloraHolland, true, {}},
        {QStringLiteral("AB1234"), TVeiling::FloraHolland, false, fout.arg(QStringLiteral("AB1234")) + letterFH},
        {QStringLiteral("AB12C"), TVeiling::FloraHolland, false, fout.arg(QStringLiteral("AB12C")) + lengteFH},
    };
    // BriefcodeFout hands back the reason as text, empty for a valid code, and shows nothing
    // itself.
    for (const auto &g : gevallen)
        EXPECT_EQ(BriefcodeFout(g.code, g.veiling), g.fout) << g.code.toStdString();
    EXPECT_TRUE(dialogs.questions().empty());
    // The check stops on an invalid code and the guard shows its reason once.
    for (const auto &g : gevallen) {
        dialogs.clear();
        // The guard returns true when the lambda ran to its end and false when it was stopped, so
        // its result has to equal geldig.
        EXPECT_EQ(platform::voerBewaaktUit([&] { ControleerBriefcode(g.code, g.veiling); }), g.geldig) << g.code.toStdString();
        EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error), g.geldig ? QStringList() : QStringList{g.fout}) << g.code.toStdString();
    }

    // For these two there is no rule to test a code against. BriefcodeFout then returns an empty
    // string, which does not mean that the code is valid. ControleerBriefcode still stops the
    // action, with a warning instead of an error.
    for (const TVeiling veiling : {TVeiling::Ai2, TVeiling::Onbepaald}) {
        dialogs.clear();
        EXPECT_EQ(BriefcodeFout(QStringLiteral("12345"), veiling), QString());
        EXPECT_FALSE(platform::voerBewaaktUit([&] { ControleerBriefcode(QStringLiteral("12345"), veiling); }));
        EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning),
                  QStringList{QStringLiteral("Veiling onbepaald of ongeldig bij het controleren van de briefcode. Controleer zelf de briefcode. (12345)")});
    }
}

TEST(A4Printen, VolgensDeInstellingenPerVeiling)
{
    testsupport::TestDM fx;
    // Both 'J' and 'B' turn A4 on for Aalsmeer and Plantion, and only 'B' makes it blank paper. A
    // missing value differs per auction: null counts as on for Aalsmeer and as off for
    // FloraHolland. FloraHolland has no blank variant, so 'B' there means neither.
    const struct {
        QString instellingen;
        bool aalsmeer, floraHolland, plantion;
        bool blancoAalsmeer, blancoPlantion;
    } gevallen[] = {
        {QStringLiteral("VBA_A4 = 'J', PLANTION_A4 = 'J', FH_A4 = 'J'"), true, true, true, false, false},
        {QStringLiteral("VBA_A4 = 'B', PLANTION_A4 = 'B', FH_A4 = 'N'"), true, false, true, true, true},
        {QStringLiteral("VBA_A4 = 'N', PLANTION_A4 = 'B', FH_A4 = null"), false, false, true, false, true},
        {QStringLiteral("VBA_A4 = null, PLANTION_A4 = 'N', FH_A4 = 'B'"), true, false, false, false, false},
    };
    for (const auto &g : gevallen) {
        zetInstellingen(fx, g.instellingen);
        // The result is an optional, and comparing it with a bool succeeds only if it holds that
        // value. Code that tests the optional itself would take a held false for true.
        EXPECT_EQ(A4Printen(fx.dm, TVeiling::Aalsmeer), g.aalsmeer) << g.instellingen.toStdString();
        EXPECT_EQ(A4Printen(fx.dm, TVeiling::FloraHolland), g.floraHolland) << g.instellingen.toStdString();
        EXPECT_EQ(A4Printen(fx.dm, TVeiling::Plantion), g.plantion) << g.instellingen.toStdString();
        // Ai2 prints on A4 whatever the three settings say.
        EXPECT_EQ(A4Printen(fx.dm, TVeiling::Ai2), true);
        EXPECT_EQ(A4BlancoPrinten(fx.dm, TVeiling::Aalsmeer), g.blancoAalsmeer) << g.instellingen.toStdString();
        EXPECT_EQ(A4BlancoPrinten(fx.dm, TVeiling::Plantion), g.blancoPlantion) << g.instellingen.toStdString();
        EXPECT_FALSE(A4BlancoPrinten(fx.dm, TVeiling::FloraHolland));
        EXPECT_FALSE(A4BlancoPrinten(fx.dm, TVeiling::Ai2));
    }
    EXPECT_FALSE(A4BlancoPrinten(fx.dm, TVeiling::Onbepaald));
    // Undetermined: the caller tells it and prints as not on A4.
    EXPECT_EQ(A4Printen(fx.dm, TVeiling::Onbepaald), std::nullopt);
    EXPECT_EQ(A4OnbepaaldMelding(), QStringLiteral("Veiling onbepaald => A4 printen onbepaald."));
    EXPECT_TRUE(fx.dialogs.questions().empty());
}
