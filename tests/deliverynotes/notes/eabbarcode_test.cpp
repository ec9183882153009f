// The next letter barcode per auction, and storing it in the settings row.
#include "deliverynotes/notes/dmeab.h"
#include "tests/deliverynotes/eabfixture.h"
#include "core/settings/instellingen.h"
#include "platform/actions/actiebewaking.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

using namespace core;
using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Final sites (auction numbers) of one note per auction.
int eindvestiging(TVeiling veiling)
{
    // Each auction has a site number here that the tests write into EINDVESTIGING, so that an
    // opened note leads the module to that auction. There is no default label, so a compiler can
    // warn when TVeiling gains a value that has no case.
    switch (veiling) {
    case TVeiling::Aalsmeer: return 1;
    case TVeiling::FloraHolland: return 2;
    case TVeiling::Plantion: return 8;
    case TVeiling::Ai2: return 25;
    case TVeiling::Onbepaald: break;
    }
    // Onbepaald leaves the switch by its break and ends here with 0, as would a value outside the
    // enumeration.
    return 0;
}

} // namespace

// Every row stores a starting counter, opens a note of the auction, offers one code to
// Set_BarcodeInDB and then compares the column in ALGINST and the dialog texts. A refusal must
// leave the column as it was and give exactly one message; an accepted code replaces the column
// silently.
TEST(EABBarcode, StoringTheNextBarcodeRefusesACodeThatIsNotHigher)
{
    // Three fields may be null: a4Kolom means no A4 setting is written, opgeslagen means the
    // counter column starts as SQL null, and melding means no message may appear.
    struct Geval {
        TVeiling veiling;
        const char *kolom;
        const char *a4Kolom;
        const char *a4;
        const char *opgeslagen;
        const char *code;
        const char *daarna;
        const char *melding;
    };
    // With the A4 setting on J, 00101 after 00100 is stored, while 00100 and 00099 are refused
    // because the number must rise. 0010A gets the other message, as it is not a number. With N or
    // B a lower number is accepted, so 00050 replaces 00100. Ai2 has no setting in its rows and
    // still refuses an equal number, and FloraHolland goes from 00010Z back to 00010A without a
    // message.
    const Geval gevallen[] = {
        {TVeiling::Aalsmeer, "LAATSTEBA3", "VBA_A4", "J", "00100", "00101", "00101", nullptr},
        {TVeiling::Aalsmeer, "LAATSTEBA3", "VBA_A4", "J", "00100", "00100", "00100",
         "VBA A4 Briefnummers kunnen alleen opgehoogd worden. Controleer het Briefnummer (!)"},
        {TVeiling::Aalsmeer, "LAATSTEBA3", "VBA_A4", "J", "00100", "00099", "00100",
         "VBA A4 Briefnummers kunnen alleen opgehoogd worden. Controleer het Briefnummer (!)"},
        {TVeiling::Aalsmeer, "LAATSTEBA3", "VBA_A4", "J", "00100", "0010A", "00100",
         "VBA A4 Briefnummer niet bewaard. Controleer het Briefnummer (!)"},
        {TVeiling::Aalsmeer, "LAATSTEBA3", "VBA_A4", "N", "00100", "00050", "00050", nullptr},
        {TVeiling::Aalsmeer, "LAATSTEBA3", "VBA_A4", "J", nullptr, "00007", "00007", nullptr}, // the first number
        {TVeiling::Plantion, "LAATSTEBARKODE_PLANTION", "PLANTION_A4", "J", "000500", "000499", "000500",
         "Plantion A4 Briefnummers kunnen alleen opgehoogd worden. Controleer het Briefnummer (!)"},
        {TVeiling::Plantion, "LAATSTEBARKODE_PLANTION", "PLANTION_A4", "J", "000500", "000501", "000501", nullptr},
        {TVeiling::Plantion, "LAATSTEBARKODE_PLANTION", "PLANTION_A4", "B", "000500", "000499", "000499", nullptr},
        {TVeiling::Ai2, "LAATSTEBA_AI2", nullptr, nullptr, "00010", "00010", "00010",
         "Ai2 Briefnummers kunnen alleen opgehoogd worden. Controleer het Briefnummer (!)"},
        {TVeiling::Ai2, "LAATSTEBA_AI2", nullptr, nullptr, "00010", "x", "00010",
         "Ai2 Briefnummer niet bewaard. Controleer het Briefnummer (!)"},
        {TVeiling::FloraHolland, "FHBARKODE", nullptr, nullptr, "00010Z", "00010A", "00010A", nullptr},
    };
    for (const Geval &g : gevallen) {
        // Column and code together identify the row when an expectation fails; the column alone
        // would not, since several rows share it.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(g.kolom), QLatin1String(g.code)).toStdString());
        // A new fixture for each row keeps the stored counter and A4 setting of one case out of
        // the next.
        EABFixture f;
        f.nota(1, QStringLiteral("EINDVESTIGING"), QString::number(eindvestiging(g.veiling)));
        if (g.a4Kolom)
            f.alginst(QString::fromLatin1(g.a4Kolom), QString::fromLatin1(g.a4));
        // An empty QVariant writes null rather than an empty text, which sets up the case where no
        // number has been stored yet.
        f.alginst(QString::fromLatin1(g.kolom), g.opgeslagen ? QVariant(QString::fromLatin1(g.opgeslagen)) : QVariant());
        f.eab.OpenEAB(1);
        // Clearing after OpenEAB and before the call leaves only the messages of Set_BarcodeInDB
        // for the comparison below.
        f.fx.dialogs.clear();

        f.eab.barcodes().Set_BarcodeInDB(f.fx.dialogs, QString::fromLatin1(g.code));

        // The value is read back with a query, so the check covers what reached the table and not
        // just what the module remembers.
        EXPECT_EQ(f.tekst(QStringLiteral("select %1 from ALGINST").arg(QLatin1String(g.kolom))), QString::fromLatin1(g.daarna));
        EXPECT_EQ(f.fx.dialogs.texts(), g.melding ? QStringList{QString::fromUtf8(g.melding)} : QStringList{});
    }
}

// Site 99 belongs to none of the auctions used in these tests. Storing then reports the problem in
// a message, whereas drawing a code has no result to give and ends the guarded action.
TEST(EABBarcode, AnUndeterminedAuctionStoresNothing)
{
    EABFixture f;
    f.nota(1, QStringLiteral("EINDVESTIGING"), QStringLiteral("99"));
    f.eab.OpenEAB(1);
    f.fx.dialogs.clear();
    f.eab.barcodes().Set_BarcodeInDB(f.fx.dialogs, QStringLiteral("12345"));
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("Veiling onbepaald. procedure Set_BarcodeInDB")});
    // No code to draw: the action stops, told once.
    f.fx.dialogs.clear();
    // The false result shows that the draw did not run to its end. The message list is compared as
    // a whole, so a second report of the same stop would fail the test.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { f.eab.barcodes().EerstvolgendeBarkode(f.fx.dialogs, false); }));
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("VEILING ONBEPAALD BIJ BEPALING VAN BARCODE")});
}

// One fixture runs through all auctions, so the steps depend on their order: the empty result
// needs a moment before OpenEAB, and the FloraHolland question needs FHBARKODE to be still unset.
TEST(EABBarcode, TheNextBarcodePerAuction)
{
    EABFixture f;
    f.alginst(QStringLiteral("LAATSTEBA3"), QStringLiteral("00042"));
    f.alginst(QStringLiteral("LAATSTEBARKODE_PLANTION"), QStringLiteral("000007"));
    f.alginst(QStringLiteral("LAATSTEBA_AI2"), QStringLiteral("00003"));
    // Of these two stock numbers the first is marked used with J, so the A4 draw for FloraHolland
    // further down has to skip 1111 and return 2222.
    f.sql(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (1, '1111', 'J')"));
    f.sql(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (2, '2222', 'N')"));
    // A printed Aalsmeer note that used letters 40 to 45 already.
    f.nota(9, QStringLiteral("VEILING, BERICHT, EERSTE_BARCODE, LAATSTE_BARCODE, AANGEMAAKT"),
           QStringLiteral("1, 'UNB+', '00040', '00045', '01.03.2024 10:00:00'"));
    // Site 2 makes this a FloraHolland note. EerstvolgendeBarkode takes the auction from the open
    // note, while EerstvolgendeBarkodeVanVeiling is told which one to use and can therefore serve
    // the other auctions from the same note.
    f.nota(1, QStringLiteral("EINDVESTIGING"), QStringLiteral("2"));

    EXPECT_EQ(f.eab.barcodes().EerstvolgendeBarkodeVanVeiling(f.fx.dialogs, TVeiling::Aalsmeer, false), QString()); // no note open
    f.eab.OpenEAB(1);
    f.fx.dialogs.clear();
    // The last argument decides about the reuse warning here: false returns 00042 silently, true
    // returns the same 00042 but warns, because 42 lies between the 00040 and 00045 of note 9. The
    // warning does not change the code, and neither call advances the counter.
    EXPECT_EQ(f.eab.barcodes().EerstvolgendeBarkodeVanVeiling(f.fx.dialogs, TVeiling::Aalsmeer, false), QStringLiteral("00042"));
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty());
    EXPECT_EQ(f.eab.barcodes().EerstvolgendeBarkodeVanVeiling(f.fx.dialogs, TVeiling::Aalsmeer, true), QStringLiteral("00042"));
    // ASSERT rather than EXPECT, since the next line takes the first text and needs the list to
    // have one.
    ASSERT_EQ(f.fx.dialogs.texts().size(), 1); // used before on note 9
    EXPECT_TRUE(f.fx.dialogs.texts().first().startsWith(QStringLiteral("LET OP! Dit VBA A4 BRIEFNUMMER (42) is al eerder gebruikt")));
    EXPECT_EQ(f.eab.barcodes().EerstvolgendeBarkodeVanVeiling(f.fx.dialogs, TVeiling::Plantion, true), QStringLiteral("000007"));
    EXPECT_EQ(f.eab.barcodes().EerstvolgendeBarkodeVanVeiling(f.fx.dialogs, TVeiling::Ai2, false), QStringLiteral("00003"));
    EXPECT_EQ(f.eab.barcodes().EerstvolgendeBarkode(f.fx.dialogs, true), QStringLiteral("2222")); // FloraHolland A4: the stock

    // FloraHolland without a stored code asks for one.
    f.fx.dialogs.clear();
    // The answer has to be ready before the draw, because the question is put and answered inside
    // that call.
    f.fx.dialogs.answerText(QStringLiteral("AB123C"));
    EXPECT_EQ(f.eab.barcodes().EerstvolgendeBarkode(f.fx.dialogs, false), QStringLiteral("AB123C"));
    ASSERT_EQ(f.fx.dialogs.questions().size(), 1u);
    EXPECT_EQ(f.fx.dialogs.questions().front().kind, Kind::Input);
    EXPECT_EQ(f.fx.dialogs.questions().front().caption, QStringLiteral("Eerstvolgende Barcode voor FloraHolland:"));
    EXPECT_TRUE(f.fx.dialogs.questions().front().text.contains(QStringLiteral("eerste (bovenste) aanvoerbrief van uw stapel")));
    EXPECT_EQ(f.fx.dialogs.questions().front().defaultValue, QStringLiteral("00000A"));
    // Asked once: the answer is the counter from now on.
    EXPECT_EQ(f.eab.barcodes().EerstvolgendeBarkode(f.fx.dialogs, false), QStringLiteral("AB123C"));
    // The count is still one after the second draw, so that draw found the stored answer and put
    // no question.
    EXPECT_EQ(f.fx.dialogs.questions().size(), 1u);
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select FHBARKODE from ALGINST")), QStringList{QStringLiteral("AB123C")});
    // Changing the column outside the barcode module must show in the next draw, so the earlier
    // AB123C may not be held on to.
    f.alginst(QStringLiteral("FHBARKODE"), QStringLiteral("00010Z"));
    EXPECT_EQ(f.eab.barcodes().EerstvolgendeBarkode(f.fx.dialogs, false), QStringLiteral("00010Z"));
}

// While the grower types the first code on one workstation, another sets the
// counter and may draw from it: the typed code does not replace it, the
// letter takes the counter as it stands.
TEST(EABBarcode, AFirstCodeTypedWhileAnotherWorkstationSetOneKeepsTheOther)
{
    // In each row ander is the code the other workstation stores. It is expected twice, as the
    // drawn code and as the final column value, and getypt must appear in neither.
    const struct {
        TVeiling veiling;
        const char *kolom;
        const char *getypt;
        const char *ander;
    } gevallen[] = {
        {TVeiling::FloraHolland, "FHBARKODE", "AB123C", "AB124A"},
        {TVeiling::Plantion, "LAATSTEBARKODE_PLANTION", "000100", "000101"},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.kolom);
        EABFixture f;
        f.nota(1, QStringLiteral("EINDVESTIGING"), QString::number(eindvestiging(g.veiling)));
        // The counter has to be null at the start, otherwise the draw would return it without
        // asking and the competing update would never run.
        f.alginst(QString::fromLatin1(g.kolom), QVariant());
        f.eab.OpenEAB(1);
        f.fx.dialogs.clear();
        f.fx.dialogs.answerText(QString::fromLatin1(g.getypt));
        // The update runs while the question is open, thus after the module found no counter and
        // before it can store the typed code. A plain write of AB123C at that point would
        // overwrite AB124A, and the letter would get a code outside the counter's sequence.
        f.fx.dialogs.whileOpen = [&] {
            f.fx.dm.ExecSQL(QStringLiteral("update ALGINST set %1 = '%2'").arg(QLatin1String(g.kolom), QLatin1String(g.ander)));
        };
        EXPECT_EQ(f.eab.barcodes().EerstvolgendeBarkode(f.fx.dialogs, false), QString::fromLatin1(g.ander));
        EXPECT_EQ(f.tekst(QStringLiteral("select %1 from ALGINST").arg(QLatin1String(g.kolom))), QString::fromLatin1(g.ander));
    }
}

// Two workstations on one database, both started before either printed: the
// second draws the code after the one the first just took, and the first
// then the one after that, for every auction's counter.
TEST(EABBarcode, AWorkstationStartedEarlierDrawsTheCodeAnotherTookLast)
{
    // The three codes are consecutive draws: start for the first workstation, tweede for the
    // second, derde for the first again. FloraHolland counts in its last letter, from AB100A to
    // AB100B to AB100C; the others count in digits and keep their leading zeros.
    const struct {
        TVeiling veiling;
        const char *kolom;
        const char *start, *tweede, *derde;
    } gevallen[] = {
        {TVeiling::Aalsmeer, "LAATSTEBA3", "00042", "00043", "00044"},
        {TVeiling::Plantion, "LAATSTEBARKODE_PLANTION", "000007", "000008", "000009"},
        {TVeiling::Ai2, "LAATSTEBA_AI2", "00003", "00004", "00005"},
        {TVeiling::FloraHolland, "FHBARKODE", "AB100A", "AB100B", "AB100C"},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.kolom);
        EABFixture a;
        a.alginst(QString::fromLatin1(g.kolom), QString::fromLatin1(g.start));
        // Each of the three draws gets its own note, all with the same final site so that they
        // share one counter.
        for (const int nota : {1, 2, 3})
            a.nota(nota, QStringLiteral("EINDVESTIGING"), QString::number(eindvestiging(g.veiling)));
        // The second workstation: its own connection and modules, started now.
        testsupport::TestDM bfx(a.fx.db);
        masterdata::TDM_VBN bvbn{bfx.dm};
        // Both workstations report to the dialogs of the first, so the single check at the end
        // covers messages from either. This module is built before the first draw, which makes any
        // counter it read at its start out of date by the time it draws.
        TDM_EAB b{bfx.dm, bvbn, bfx.beeldbank, a.fx.dialogs};
        // A letter of `nota` printed with `code` and its codes taken, as the print road does.
        const auto afdrukken = [&](TDM_EAB &werkplek, int nota, const QString &code) {
            // The note must be opened first, and the BRIEVEN row must exist before BarcodesInnemen
            // is called for it. Drawing alone leaves the counter in place; it moves on when the
            // codes are taken.
            werkplek.OpenEAB(nota);
            a.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE) values (%1, %1, '%2')").arg(nota).arg(code));
            werkplek.barcodes().BarcodesInnemen(a.fx.dialogs, nota, false);
        };

        a.eab.OpenEAB(1);
        // A wrong first code would make the rest of the sequence meaningless, so the test stops
        // here instead of going on.
        ASSERT_EQ(a.eab.barcodes().EerstvolgendeBarkode(a.fx.dialogs, false), QString::fromLatin1(g.start));
        afdrukken(a.eab, 1, QString::fromLatin1(g.start));

        b.OpenEAB(2);
        EXPECT_EQ(b.barcodes().EerstvolgendeBarkode(a.fx.dialogs, false), QString::fromLatin1(g.tweede));
        afdrukken(b, 2, QString::fromLatin1(g.tweede));

        a.eab.OpenEAB(3);
        // This workstation last drew start itself and has to notice that the other took tweede
        // meanwhile. For Aalsmeer it must get 00044, not the 00043 that would follow from its own
        // last letter.
        EXPECT_EQ(a.eab.barcodes().EerstvolgendeBarkode(a.fx.dialogs, false), QString::fromLatin1(g.derde));
        // The third code is drawn but not taken, so the column still holds that same code.
        EXPECT_EQ(a.tekst(QStringLiteral("select %1 from ALGINST").arg(QLatin1String(g.kolom))), QString::fromLatin1(g.derde));
        // The settings this workstation shows follow its own draws.
        EXPECT_EQ(bfx.dm.instellingen().tekstVan(g.kolom).trimmed(), QString::fromLatin1(g.derde));
        EXPECT_TRUE(a.fx.dialogs.texts().isEmpty()) << a.fx.dialogs.texts().join(u'|').toStdString();
    }
}
