// The editor's print options and letter-code commands without the window:
// the A4 switches, the letter code field in A4 mode, where a new stack of
// pre-printed letters may start and what it does to the letter codes, and
// the shelves rule of a product.
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/printing/afdrukoordeel.h"
#include "deliverynotes/printing/afdrukopties.h"
#include "deliverynotes/printing/briefcodebediening.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/trolleys/legbordenvragen.h"
#include "deliverynotes/trolleys/legbordenregel.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "platform/actions/actiebewaking.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "platform/actions/actiebewaking.h"

#include <gtest/gtest.h>

using namespace deliverynotes;
using core::TVeiling;
using Kind = testsupport::ScriptedDialogs::Kind;

// Checks the decisions behind the print commands twice over: first as tables of plain values
// against the functions that decide, then on a note with lots and trolleys built by CodesFixture.
// There a mark in NIEUWEBRIEF says where a letter begins, BarcodesBepalen turns the marks into
// codes, and the commands under test rewrite those codes and the trolleys that follow them. Dialog
// answers are queued before the call that asks, in the order of the questions, and the recorded
// questions are compared afterwards. The shelves tests follow the same split: the rule returns an
// action, and a second function asks and applies it.
TEST(AfdrukOpties, TheA4SwitchesStoreOffOnOrBlankPaper)
{
    // a4Aan and blanco are the state before the click. Blank paper counts at Aalsmeer only in
    // these rows: switching on with blanco set gives "B" there, but "J" at FloraHolland and
    // Plantion.
    struct Geval {
        TVeiling veiling;
        bool a4Aan;
        bool blanco;
        const char *naA4Printen;
    } const gevallen[] = {
        {TVeiling::Aalsmeer, true, true, "N"},      {TVeiling::Aalsmeer, false, true, "B"},
        {TVeiling::Aalsmeer, false, false, "J"},    {TVeiling::FloraHolland, false, true, "J"},
        {TVeiling::FloraHolland, true, false, "N"}, {TVeiling::Plantion, false, true, "J"},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(A4NaA4Printen(g.veiling, g.a4Aan, g.blanco), QString::fromLatin1(g.naA4Printen))
            << int(g.veiling) << g.a4Aan << g.blanco;

    // The blank switch shares one stored letter with the A4 switch. Setting it gives "B" whatever
    // A4 was; clearing it has to fall back on A4, so "J" when that is on and "N" when it is off.
    struct Blanco {
        bool blanco;
        bool a4Aan;
        const char *na;
    } const blanco[] = {{false, true, "B"}, {false, false, "B"}, {true, true, "J"}, {true, false, "N"}};
    for (const Blanco &b : blanco)
        EXPECT_EQ(A4NaBlanco(b.blanco, b.a4Aan), QString::fromLatin1(b.na)) << b.blanco << b.a4Aan;

    EXPECT_EQ(A4Kolom(TVeiling::Aalsmeer), QStringLiteral("VBA_A4"));
    EXPECT_EQ(A4Kolom(TVeiling::FloraHolland), QStringLiteral("FH_A4"));
    EXPECT_EQ(A4Kolom(TVeiling::Plantion), QStringLiteral("PLANTION_A4"));
    // Ai2 has no column of its own, so a caller must expect an empty name here and not build SQL
    // from it.
    EXPECT_TRUE(A4Kolom(TVeiling::Ai2).isEmpty());
}

TEST(AfdrukOpties, InA4ModeOnlyAalsmeerTypesTheLetterCodeAndAalsmeerAndPlantionStepIt)
{
    // The first flag of bediening is typing the code, the second stepping it. Outside A4 mode both
    // are open; in A4 mode Plantion keeps just the stepping, and FloraHolland and Ai2 lose both.
    struct Geval {
        bool a4;
        TVeiling veiling;
        BriefcodeBediening bediening;
    } const gevallen[] = {
        {false, TVeiling::FloraHolland, {true, true}}, {false, TVeiling::Plantion, {true, true}},
        {true, TVeiling::Aalsmeer, {true, true}},      {true, TVeiling::Plantion, {false, true}},
        {true, TVeiling::FloraHolland, {false, false}}, {true, TVeiling::Ai2, {false, false}},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(BriefcodeBedieningVan(g.a4, g.veiling), g.bediening) << g.a4 << int(g.veiling);
}

TEST(AfdrukOpties, ANewStackStartsAtTheCurrentRowOfSeveral)
{
    const QString selecteer = QStringLiteral("Selecteer eerst de partijregel vanaf welke de nieuwe briefcode van toepassing is.");
    const QString eenRegel = QStringLiteral("Deze functie is alleen van toepassing bij meerdere partijregels, indien er halverwege een nieuwe "
                                            "stapel brieven wordt gebruikt. Er zijn nu nog niet meer dan 1 partijregels opgevoerd");
    // Rows count from 1, and start 0 goes together with a message saying why no stack can begin.
    // The first row of three is refused like no row at all, since a stack starting there would
    // leave nothing on the old one. The reuse correction is refused even with three rows and the
    // second one current.
    struct Geval {
        bool correctieMetHergebruik;
        int regels;
        int huidig;
        int start;
        QString melding;
    } const gevallen[] = {
        {true, 3, 2, 0, QStringLiteral(" Functie niet beschikbaar bij Correcties met Barcode-hergebruik ...")},
        {false, 0, 0, 0, eenRegel},
        {false, 1, 1, 0, eenRegel},
        {false, 2, 1, 2, {}}, // of two rows the second, whichever is current
        {false, 3, 1, 0, selecteer},
        {false, 3, 0, 0, selecteer},
        {false, 3, 3, 3, {}},
    };
    for (const Geval &g : gevallen) {
        const NieuweStapelStart s = NieuweStapelVanaf(g.correctieMetHergebruik, g.regels, g.huidig);
        EXPECT_EQ(s.regel, g.start) << g.regels << " " << g.huidig;
        EXPECT_EQ(s.melding, g.melding) << g.regels << " " << g.huidig;
    }
}

TEST(AfdrukOpties, TheShelvesOfAProductAreTakenAtOnceOnAnEmptyNoteElseAfterAsking)
{
    // The rule compares karren x legborden with totaal: 2 x 5 = 10 matches and does nothing, while
    // 3 x 5 = 15 against 10 asks. A total of 0 is filled in without asking for at most one
    // trolley; with two trolleys it still asks. A product with 0 shelves changes nothing.
    struct Geval {
        int karren, totaal, legborden;
        LegbordenActie actie;
    } const gevallen[] = {
        {1, 0, 5, LegbordenActie::Zetten}, {0, 0, 5, LegbordenActie::Zetten}, {1, 10, 5, LegbordenActie::Vragen},
        {2, 10, 5, LegbordenActie::Niets}, {3, 10, 5, LegbordenActie::Vragen}, {2, 0, 5, LegbordenActie::Vragen},
        {1, 0, 0, LegbordenActie::Niets},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(LegbordenRegel(g.karren, g.totaal, g.legborden), g.actie) << g.karren << " " << g.totaal << " " << g.legborden;
}

namespace {

// The order of the members matters: karren is built on brief, so brief must be declared before it,
// and is destroyed after it.
struct CodesFixture : AanvoerbriefFixture {
    Aanvoerbrief brief{fx.dm, vbn, eab, fx.dialogs};
    NotaKarren karren{fx.dm, fx.dialogs, brief};

    explicit CodesFixture(int lots)
    {
        // Set before the note is made, so that a save of the note at any later point also saves
        // its trolleys.
        brief.NaOpslaan = [this] { karren.Bewaren(); };
        brief.Nieuw(klokBloemen());
        for (int i = 0; i < lots; ++i)
            EXPECT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
        // The trolleys are made once the lots are there. Clearing the dialogs then drops what the
        // set-up asked, so a test counts its own questions alone.
        karren.Nieuw();
        fx.dialogs.clear();
    }
    // "code+follow letter" of every lot row, in order.
    QStringList codes()
    {
        // Both parts are trimmed before they are joined, so padding in a column cannot spoil the
        // comparison: "AB1000" and "A" give "AB1000A".
        platform::Dataset *p = eab.cdsPartijen;
        QStringList uit;
        for (int r = 0; r < p->viewRowCount(); ++r)
            uit << p->valueAt(r, p->fieldByName(QStringLiteral("BARCODE_IN_GRID")).index()).toString().trimmed()
                       + p->valueAt(r, p->fieldByName(QStringLiteral("VOLGLETTER")).index()).toString().trimmed();
        return uit;
    }
    // rij counts from 0, unlike the row number NieuweStapelInvoeren takes: nieuweBrief(3) marks
    // the fourth lot. The tests call BarcodesBepalen afterwards to renumber by the marks.
    void nieuweBrief(int rij)
    {
        eab.cdsPartijen->gotoViewRow(rij);
        eab.cdsPartijen->edit();
        eab.cdsPartijen->fieldByName(QStringLiteral("NIEUWEBRIEF")).setAsString(QStringLiteral("J"));
        eab.cdsPartijen->post();
    }
};

} // namespace

TEST(AfdrukOpties, ANewStackGivesItsRowAndTheLettersAfterItTheTypedCode)
{
    CodesFixture f(4);
    f.nieuweBrief(3);
    f.brief.BarcodesBepalen(false);
    ASSERT_EQ(f.codes(), (QStringList{"AB1000A", "AB1000B", "AB1000C", "AB1001A"}));

    // Two answers are needed: OK to the question that names the row, then the code in the input
    // box. The code is typed in lower case to show that it is stored in capitals.
    f.fx.dialogs.answerOk().answerText(QStringLiteral("xy500a"));
    ASSERT_TRUE(NieuweStapelInvoeren(f.fx.dialogs, f.brief, f.karren, 3)) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Ask), QStringList{QStringLiteral("Voer de briefcode in die geldt vanaf partijregel 3")});
    // Row 3 begins the stack, with code XY500A and follow letter A. Row 4 still has its own
    // new-letter mark, so it takes the next code, XY500B, and starts at follow letter A again. The
    // rows before the stack keep AB1000.
    EXPECT_EQ(f.codes(), (QStringList{"AB1000A", "AB1000B", "XY500AA", "XY500BA"}));
    // The stack survives a reassignment of the codes.
    BriefcodesOpnieuw(f.brief, f.karren, false);
    EXPECT_EQ(f.codes(), (QStringList{"AB1000A", "AB1000B", "XY500AA", "XY500BA"}));
    EXPECT_TRUE(f.karren.Gewijzigd());

    // A code the auction cannot have is told and changes nothing.
    f.fx.dialogs.clear();
    f.fx.dialogs.answerOk().answerText(QStringLiteral("12"));
    // The refusal reaches the guard, which returns false and shows one error. Row 2 still reads
    // AB1000B afterwards, so the code is judged before any row is rewritten.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { NieuweStapelInvoeren(f.fx.dialogs, f.brief, f.karren, 2); }));
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Error).size(), 1);
    EXPECT_EQ(f.codes(), (QStringList{"AB1000A", "AB1000B", "XY500AA", "XY500BA"}));
}

TEST(AfdrukOpties, BarcodeHerbepalenForgetsTheNewLetterMarks)
{
    CodesFixture f(3);
    f.nieuweBrief(1);
    f.nieuweBrief(2);
    f.brief.BarcodesBepalen(false);
    // The first lot begins a letter without a mark; the marks on view rows 1 and 2 add two more,
    // so each lot stands alone with follow letter A.
    ASSERT_EQ(f.codes(), (QStringList{"AB1000A", "AB1001A", "AB1002A"}));
    // With true the marks are dropped before numbering, so the three lots share one letter and
    // differ in follow letter only. With false, as in the test above, the division into letters
    // stays.
    BriefcodesOpnieuw(f.brief, f.karren, true);
    EXPECT_EQ(f.codes(), (QStringList{"AB1000A", "AB1000B", "AB1000C"}));
    EXPECT_TRUE(f.karren.Gewijzigd());
}

TEST(AfdrukOpties, TheCurrentLetterCodeStepsAndIsStoredAsTheAuctionsNext)
{
    CodesFixture f(2);
    f.nieuweBrief(1);
    f.brief.BarcodesBepalen(false);
    const QString op = ActueleCodeStap(f.fx.dialogs, f.brief, QStringLiteral("AB1000"), true).code;
    EXPECT_EQ(op, QStringLiteral("AB1001"));
    // The step works from the code passed in, not from the result of the call before: AB1000 down
    // is AB0999, with the leading zero kept so the code does not get shorter.
    EXPECT_EQ(ActueleCodeStap(f.fx.dialogs, f.brief, QStringLiteral("AB1000"), false).code, QStringLiteral("AB0999"));
    // Storing the code also renumbers the note from it: its two letters move from AB1000 and
    // AB1001 to AB1001 and AB1002, and the first trolley column follows. Without that the trolleys
    // would name a letter the note no longer has.
    ActueleCodeZetten(f.fx.dialogs, f.brief, f.karren, op);
    EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), QStringLiteral("AB1001"));
    EXPECT_EQ(f.codes(), (QStringList{"AB1001A", "AB1002A"}));
    EXPECT_EQ(f.karren.kolommen().front().barcode, QStringLiteral("AB1001"));
}

TEST(AfdrukOpties, TheA4ChoiceIsStoredForTheNotesAuctionAndTheModeFollows)
{
    CodesFixture f(1);
    ASSERT_FALSE(f.brief.A4());
    // The choice is stored as "J" in the column of the note's auction, and A4() answers by it at
    // once, with no separate reread by the caller.
    ASSERT_TRUE(platform::voerBewaaktUit([&] { A4KeuzeBewaren(f.fx.dm, f.brief, A4NaA4Printen(TVeiling::FloraHolland, false, false)); }));
    EXPECT_EQ(f.tekst(QStringLiteral("select FH_A4 from ALGINST")), QStringLiteral("J"));
    EXPECT_TRUE(f.brief.A4());
    // The switch is now on, so a4Aan is passed as true and the same function yields "N".
    ASSERT_TRUE(platform::voerBewaaktUit([&] { A4KeuzeBewaren(f.fx.dm, f.brief, A4NaA4Printen(TVeiling::FloraHolland, true, false)); }));
    EXPECT_FALSE(f.brief.A4());
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Message).isEmpty());
}

TEST(AfdrukOpties, AProductWithShelvesSetsTheShelvesPerTrolley)
{
    CodesFixture f(1);
    f.karren.telling.karren = 2;
    // 9 differs from 2 x 6 = 12, so the question comes. It also differs from 2 x 4 = 8 further
    // down, so a total written by mistake after "Nee" would show.
    f.karren.totaalLegborden = 9;
    f.fx.dialogs.answerYes();
    LegbordenVanProduct(f.fx.dialogs, f.karren, 6);
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Ask), QStringList{QStringLiteral("Aantal legborden aanpassen ? (2 x 6) ")});
    EXPECT_EQ(f.karren.telling.legbordenPerKar, 6);
    EXPECT_EQ(f.karren.totaalLegborden, 12);

    f.fx.dialogs.clear();
    f.karren.totaalLegborden = 9;
    f.fx.dialogs.answerNo();
    LegbordenVanProduct(f.fx.dialogs, f.karren, 4);
    EXPECT_EQ(f.karren.telling.legbordenPerKar, 6);
    EXPECT_EQ(f.karren.totaalLegborden, 9);
}

// The shelves rule asks nothing: it says what to do, and the window asks
// where the rule asks; the shelves follow at once or after "Ja".
TEST(AfdrukOpties, TheShelvesQuestionIsAskedByTheWindow)
{
    using platform::Answer;
    // antwoord is queued in every row, also where no question is expected. In the last row 2 x 6 =
    // 12 already matches, so nothing is written and the shelves per trolley stay as they were,
    // even though the total fits 6.
    const struct {
        const char *naam;
        int karren;
        int totaal;
        platform::Answer antwoord;
        LegbordenActie actie;
        bool gezet; // 6 shelves per trolley afterwards
    } gevallen[] = {
        {"one trolley without shelves", 1, 0, Answer::Yes, LegbordenActie::Zetten, true},
        {"other shelves, Ja", 2, 9, Answer::Yes, LegbordenActie::Vragen, true},
        {"other shelves, Nee", 2, 9, Answer::No, LegbordenActie::Vragen, false},
        {"the same shelves", 2, 12, Answer::Yes, LegbordenActie::Niets, false},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        CodesFixture f(1);
        f.karren.telling.karren = g.karren;
        f.karren.totaalLegborden = g.totaal;
        // Read before the call, because the rows that set nothing are checked against the value
        // the new trolleys came with.
        const int voor = f.karren.telling.legbordenPerKar;
        f.fx.dialogs.clear();
        // Asking for the action must leave the dialogs untouched; the answer is queued only after
        // that has been checked.
        EXPECT_EQ(LegbordenActieVoor(f.karren, 6), g.actie);
        EXPECT_TRUE(f.fx.dialogs.texts().isEmpty());
        f.fx.dialogs.answer(g.antwoord);
        LegbordenVanProduct(f.fx.dialogs, f.karren, 6);
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Ask),
                  g.actie == LegbordenActie::Vragen ? QStringList{QStringLiteral("Aantal legborden aanpassen ? (2 x 6) ")} : QStringList{});
        EXPECT_EQ(f.karren.telling.legbordenPerKar, g.gezet ? 6 : voor);
        EXPECT_EQ(f.karren.totaalLegborden, g.gezet ? 6 * g.karren : g.totaal);
    }
}

TEST(AfdrukOpties, AfterADeleteTheLastLotsProductSetsTheShelvesAgain)
{
    CodesFixture f(2);
    // The shelves are put on the product of the current lot; both lots are TULP1, so it does not
    // matter which of them counts as the last.
    f.fx.dm.ExecSQL(QStringLiteral("update PRODUKT set LEGBORDEN = 6 where NUMMER = %1")
                        .arg(f.eab.cdsPartijen->fieldByName(QStringLiteral("PRODUCTNUMMER")).asInteger()));
    f.karren.telling.karren = 2;
    f.karren.totaalLegborden = 9;
    f.fx.dialogs.answerYes();
    // Returns true when the shelves were changed. That brought the total to 2 x 6 = 12, which is
    // why the same call right after it finds nothing to do and returns false.
    EXPECT_TRUE(LegbordenNaVerwijderen(f.fx.dialogs, f.karren, *f.eab.cdsPartijen));
    EXPECT_EQ(f.karren.telling.legbordenPerKar, 6);
    // Unchanged shelves, or no lot left: nothing to tell.
    EXPECT_FALSE(LegbordenNaVerwijderen(f.fx.dialogs, f.karren, *f.eab.cdsPartijen));
    f.fx.dm.ExecSQL(QStringLiteral("delete from EAB_PARTIJEN"));
    // The lots were deleted by SQL behind the dataset's back, so it must be refreshed before it
    // shows that none is left.
    f.eab.cdsPartijen->refresh();
    EXPECT_FALSE(LegbordenNaVerwijderen(f.fx.dialogs, f.karren, *f.eab.cdsPartijen));
}
