// The delivery-note editor's logic on a real database: a new note and its
// defaults, lots added from products, letter codes, saving, deleting a lot
// and what closing does to a note.
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "platform/actions/actiebewaking.h"
#include "deliverynotes/printing/afdrukroute.h"
#include "deliverynotes/interchange/eabbericht.h"
#include "deliverynotes/notes/notaknoppen.h"
#include "core/auctions/briefnummers.h"
#include "deliverynotes/forms/notes/eabpagina.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "platform/database/transactions.h"
#include "tests/support/windows/testshell.h"

#include <gtest/gtest.h>

using namespace core;
using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// A note of two lots printed on one letter AB1000, whose correction splits
// it in two letters; its number.
int gedrukteNotaDieSplitst(AanvoerbriefFixture &f)
{
    // The note is made by the editor itself, so its two lots carry the codes AB1000A and AB1000B
    // that a real first save gives. The letter and the split are then added in SQL behind it.
    Aanvoerbrief maker(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    maker.Nieuw(AanvoerbriefFixture::klokBloemen());
    maker.PartijToevoegen(QStringLiteral("TULP1"));
    maker.PartijToevoegen(QStringLiteral("TULP2"));
    BriefOpslaan(f.fx.dialogs, maker);
    const int nummer = maker.Nummer();
    // Closed before the rows below are written, so the test that opens the note again with a new
    // editor reads them from the database.
    maker.Afsluiten();
    // The letter row takes NUMMER 1 and counts as printed by AFGEDRUKT 'J'. Tests that add a
    // letter of another note use NUMMER 2 beside it.
    f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, AFGEDRUKT) values (1, %1, 'AB1000', 'J')").arg(nummer));
    // Two lots would fit on one letter, as FloraHolland puts five on it. The 'J' on lot 2 makes
    // that lot start a letter of its own, so the next BarcodesBepalen has to find a second code.
    f.sql(QStringLiteral("update EAB_PARTIJEN set NIEUWEBRIEF = 'J' where EAB = %1 and VOLGNUMMER = 2").arg(nummer));
    return nummer;
}

} // namespace

// The three cases run one after the other on the same fixture and the same cdsEAB, each with its
// own editor. The two checks after the loop read the note of the last case, so the sample trolley
// must stay last in the table.
TEST(Aanvoerbrief, ANewNoteTakesTheDefaultsOfItsAuctionAndKind)
{
    AanvoerbriefFixture f;
    struct Geval {
        const char *naam;
        NieuweEABKeuze keuze;
        QTime tijd;
        const char *iedereKar;
    };
    // Starts from the clock choice and changes three fields, so the other arrival time (1:30
    // instead of 6:15) and the 'N' for a letter per trolley follow from these fields alone.
    NieuweEABKeuze connect = AanvoerbriefFixture::klokBloemen();
    connect.aanvoertype = TAanvoerType::atConnect_BDO;
    connect.berichttype = TBerichtType::btConnect;
    connect.bdo = true;
    NieuweEABKeuze monster = AanvoerbriefFixture::klokBloemen();
    monster.monsterkarVoorKlok = true;
    monster.transport = TTransportmiddel::tmDC;
    monster.naTransport = TTransportmiddel::tmSTW;
    const Geval gevallen[] = {
        {"klok", AanvoerbriefFixture::klokBloemen(), QTime(6, 15), "J"},
        {"connect", connect, QTime(1, 30), "N"},
        {"monsterkar", monster, QTime(6, 15), "J"},
    };
    for (const Geval &g : gevallen) {
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        // A fixed date keeps the outcome free of the day the test runs on: Monday 14 December
        // gives auction date Tuesday 15 December.
        brief.Nieuw(g.keuze, QDate(2026, 12, 14)); // a Monday
        platform::Dataset *eab = f.eab.cdsEAB;
        EXPECT_TRUE(brief.IsNieuw()) << g.naam;
        // Nieuw stores the note's row at once, before anything is saved. That is why closing a new
        // note without keeping it has to delete rows.
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB where NUMMER = %1").arg(brief.Nummer())), 1) << g.naam;
        EXPECT_EQ(eab->fieldByName(QStringLiteral("AANVOERDATUM")).asDateTime().time(), g.tijd) << g.naam;
        EXPECT_EQ(eab->fieldByName(QStringLiteral("VEILDATUM")).asDate(), QDate(2026, 12, 15)) << g.naam;
        EXPECT_EQ(eab->trimmedText("IEDERE_KAR_EEN_BRIEF"), QString::fromLatin1(g.iedereKar)) << g.naam;
        EXPECT_EQ(eab->trimmedText("SOORT"), QStringLiteral("9"));
        EXPECT_EQ(eab->fieldByName(QStringLiteral("APERAK_STATUS")).asInteger(), -1);
        EXPECT_EQ(eab->fieldByName(QStringLiteral("KWEKERNUMMER")).asInteger(), 4711);
        EXPECT_EQ(eab->fieldByName(QStringLiteral("EINDVESTIGING")).asInteger(), VestigingToVeilingnummer(TVestiging::vesNaaldwijk));
    }
    // With a sample trolley the trolley takes the chosen transport, the lots the after-delivery one.
    EXPECT_EQ(f.eab.cdsEAB->fieldByName(QStringLiteral("TRANSPORTMIDDEL_MONSTERKAR")).asInteger(), 2);
    // The sample trolley's 2 is the tmDC chosen as transport, and this 1 is the tmSTW chosen as
    // naTransport. Swapping the two fields would show here.
    EXPECT_EQ(f.eab.cdsEAB->fieldByName(QStringLiteral("TRANSPORTMIDDEL")).asInteger(), 1);
}

// Seven lots of 12 containers give a total of 84, and with five lots to a letter they need two
// letters. These are the 7, 84 and 2 in the totals below, between the first and the last letter
// code.
TEST(Aanvoerbrief, LotsFromProductsGetLettersSortCodesAndPrices)
{
    AanvoerbriefFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    // Even turns add TULP1 and odd turns TULP2, so lots 1, 3, 5 and 7 are TULP1. The lower-case
    // spelling must find the product as well.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(brief.PartijToevoegen(i % 2 == 0 ? QStringLiteral("tulp1") : QStringLiteral("TULP2"))) << i;
    BriefOpslaan(f.fx.dialogs, brief);

    const QString nota = QString::number(brief.Nummer());
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = ") + nota), 7);
    // The expected second code comes from the same function that numbers letters, so the test does
    // not fix how a code is counted on.
    const QString volgende = Get_VolgendeBarcode(f.fx.dm.sqlConn(), f.fx.dialogs, brief.Nummer(), TVeiling::FloraHolland, QStringLiteral("AB1000"), false, true, 1).code;
    // FloraHolland puts five lots on a letter: the sixth starts the next one.
    for (int volgnummer = 1; volgnummer <= 7; ++volgnummer) {
        const QString waar = QStringLiteral("EAB = %1 and VOLGNUMMER = %2").arg(nota).arg(volgnummer);
        // Code, letter and new-letter mark are read as one string: lot 3 gives AB1000CN, lot 6 the
        // next code followed by AJ, and lot 7 the next code followed by BN.
        const QString code = f.tekst(QStringLiteral("select BARCODE_IN_GRID || VOLGLETTER || NIEUWEBRIEF from EAB_PARTIJEN where ") + waar);
        // The letter restarts at A on each sheet: lot 5 gives 'A' + 4 = E on the first, lot 6
        // gives 'A' + 0 = A on the second. The J belongs to lot 6 alone, the lot that opens the
        // sheet.
        const QString verwacht = volgnummer <= 5 ? QStringLiteral("AB1000") + QChar('A' + volgnummer - 1) + QLatin1Char('N')
                                                 : volgende + QChar('A' + volgnummer - 6) + (volgnummer == 6 ? QLatin1Char('J') : QLatin1Char('N'));
        EXPECT_EQ(code, verwacht) << volgnummer;
    }
    // Filled from the product; the sort code beyond the letter's four travels at its position.
    EXPECT_EQ(f.tekst(QStringLiteral("select FUST_CODE || '/' || FUST_AANTAL || '/' || FUST_INHOUD || '/' || SK1 || SK1_WAARDE "
                                     "from EAB_PARTIJEN where EAB = %1 and VOLGNUMMER = 1").arg(nota)),
              QStringLiteral("575/12/50/S20040"));
    // The four are the TULP1 lots 1, 3, 5 and 7. The three TULP2 lots add no S05 row.
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJ_SORTEERKODEN S join EAB_PARTIJEN P on P.NUMMER = S.PARTIJ "
                                     "where P.EAB = %1 and S.VOLGNUMMER = 5 and S.SORTEERKODE = 'S05'").arg(nota)),
              4);
    // The note's totals.
    EXPECT_EQ(f.tekst(QStringLiteral("select EERSTE_BARCODE || '-' || LAATSTE_BARCODE || '/' || AANTAL_PARTIJEN || '/' || FUSTENTOTAAL || '/' "
                                     "|| BRIEVEN_OP_KAR from EAB where NUMMER = ") + nota),
              QStringLiteral("AB1000-%1/7/84/2").arg(volgende));
    // Saving ends the new state that Nieuw began, so from here on closing treats the note as an
    // existing one.
    EXPECT_FALSE(brief.IsNieuw());
}

// The editor's own limit is far above what one message carries: a note of
// 26 lots saves without a word (the message writer warns per message), one
// of 1000 lots is told and saved all the same. The lots after the first come
// as copies of it, and the note is opened again as the grower would.
TEST(Aanvoerbrief, MoreLotsThanTheEditorTakesIsToldOnSaving)
{
    // The values are 26, 999 and 1000. The last two stand on either side of the editor's limit:
    // 999 is still accepted silently, 1000 is the first count that is reported.
    for (const int partijen : {MaxPartijenPerEAB + 1, MaxPartijenPerBrief, MaxPartijenPerBrief + 1}) {
        AanvoerbriefFixture f;
        int nota = 0;
        {
            // This editor lives in its own block, so it is gone before the copies are inserted and
            // another editor opens the note.
            Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
            brief.Nieuw(AanvoerbriefFixture::klokBloemen());
            ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
            BriefOpslaan(f.fx.dialogs, brief);
            nota = brief.Nummer();
        }
        // The note has one lot at this point, so the lowest number is that lot, the one to copy.
        const int eerste = f.getal(QStringLiteral("select min(NUMMER) from EAB_PARTIJEN where EAB = %1").arg(nota));
        // The block copies the first lot in the database, for i = 2 up to the wanted count, with
        // numbers from 100000 above the original to stay clear of it. Each copy gets one
        // container: 1000 lots then hold 12 + 999 = 1011. Copying the 12 would give 12000, and
        // saving would stop at the question for more than 9999 containers.
        f.sql(QStringLiteral("execute block as declare i integer = 2; begin while (i <= %1) do begin "
                             "insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, PRODUCTNUMMER, PRODUCTCODE, FUST_CODE, FUST_AANTAL, "
                             "FUST_INHOUD) select %2 + :i, EAB, :i, PRODUCTNUMMER, PRODUCTCODE, FUST_CODE, 1, FUST_INHOUD "
                             "from EAB_PARTIJEN where NUMMER = %3; i = i + 1; end end")
                  .arg(partijen)
                  .arg(eerste + 100000)
                  .arg(eerste));
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Openen(nota, {});
        // Drops what making and opening the note may have said, so the errors read below come from
        // this save.
        f.fx.dialogs.clear();
        BriefOpslaan(f.fx.dialogs, brief);
        const QStringList fouten = f.fx.dialogs.texts(Kind::Error);
        if (partijen > MaxPartijenPerBrief)
            EXPECT_EQ(fouten, QStringList{QStringLiteral("Aantal mag niet groter zijn dan > 999  (1000). Pas de waarde aan om te "
                                                         "voorkomen dat de EAB afgekeurd wordt (maak meerdere EAB's aan) ")});
        else
            EXPECT_TRUE(fouten.isEmpty()) << partijen << fouten.join(QLatin1Char('|')).toStdString();
        // Checked for each count, the reported one included: the message on 1000 lots does not
        // hold back or cut off the save.
        EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = %1").arg(nota)), partijen);
    }
}

// The price is read from the product's remark as a number with a decimal point. "0.35" becomes
// 0.35, while "0,40" with a comma gives no price at all instead of a wrong one, and the lot check
// then reports the gap.
TEST(Aanvoerbrief, AMediatedSaleTakesItsPriceInCentsFromTheProductRemark)
{
    AanvoerbriefFixture f;
    NieuweEABKeuze connect = AanvoerbriefFixture::klokBloemen();
    connect.aanvoertype = TAanvoerType::atConnect_DIS;
    connect.berichttype = TBerichtType::btConnect;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(connect);
    ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));  // "0.35"
    ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("ROOS1")));  // "0,40": no price
    // Adding a lot leaves the dataset on the new row, so this reads ROOS1. The first lot has to be
    // moved to before its price can be read.
    EXPECT_EQ(f.eab.cdsPartijen->fieldByName(QStringLiteral("PRIJS")).isNull(), true);
    f.eab.cdsPartijen->first();
    EXPECT_DOUBLE_EQ(f.eab.cdsPartijen->fieldByName(QStringLiteral("PRIJS")).asFloat(), 0.35);
    const Controlemeldingen m = brief.PartijregelsControleren();
    // The message counts lots from one and FouteKolommen counts rows from zero, so "Partij 2" and
    // row 1 are the same lot. The closing \r belongs to the stored message and must match too.
    EXPECT_TRUE(m.fouten.contains(QStringLiteral(" - Prijs Partij 2 niet ingevuld\r"))) << m.fouten.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(brief.FouteKolommen(1), QList<int>{24});
    EXPECT_TRUE(brief.FouteKolommen(0).isEmpty());
}

TEST(Aanvoerbrief, ALargeLotTakesOneLotOnly)
{
    AanvoerbriefFixture f;
    NieuweEABKeuze gp = AanvoerbriefFixture::klokBloemen();
    gp.aanvoertype = TAanvoerType::atBloemKlokGP;
    gp.grotePartij = true;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(gp);
    EXPECT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
    f.fx.dialogs.clear();
    // The refusal breaks off the action, which voerBewaaktUit turns into false after the message
    // was shown. Called without it, the stop would leave the test itself.
    EXPECT_FALSE(platform::voerBewaaktUit([&] { brief.PartijToevoegen(QStringLiteral("TULP2")); }));
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("Grote partij: Slechts één partijregel toegestaan.")});
    // The refused lot leaves no half-made row behind in the dataset.
    EXPECT_EQ(f.eab.cdsPartijen->recordCount(), 1);
}

TEST(Aanvoerbrief, DeletingALotTakesItsRowsAndResetsTheLetters)
{
    AanvoerbriefFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    for (int i = 0; i < 3; ++i)
        brief.PartijToevoegen(QStringLiteral("TULP1"));
    const QString nota = QString::number(brief.Nummer());
    // Lot 3 is marked by hand to start a letter. After the first lot is deleted, the remaining two
    // must read N again and be numbered 1 and 2, as the last check shows.
    f.sql(QStringLiteral("update EAB_PARTIJEN set NIEUWEBRIEF = 'J' where EAB = %1 and VOLGNUMMER = 3").arg(nota));
    // The mark was written past the dataset, so it is read again before the editor works with
    // these rows.
    f.eab.cdsPartijen->refresh();
    f.eab.cdsPartijen->first();
    // The number is kept now, because after the delete it is the one way left to look for rows
    // that still point at this lot.
    const int eerste = f.eab.cdsPartijen->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // A photo row gives the delete something to clear in a second table, next to the lot's sort
    // codes.
    f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, 1, 'F1')").arg(eerste));

    // The first call is declined and must leave the lot where it is. The second deletes the same
    // lot, as the count of 2 out of 3 confirms.
    f.fx.dialogs.answerNo();
    EXPECT_FALSE(PartijVerwijderen(f.fx.dialogs, brief));
    f.fx.dialogs.answerYes();
    EXPECT_TRUE(PartijVerwijderen(f.fx.dialogs, brief));
    // The question names the lot by its letter code and letter, here AB1000 with A, because the
    // dataset stood on the first lot.
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Confirm).last(), QStringLiteral("Partijregel AB1000A verwijderen ?"));
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = ") + nota), 2);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJ_SORTEERKODEN"), QStringLiteral("PARTIJ = %1").arg(eerste)), 0);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJ_BEELDEN"), QStringLiteral("PARTIJ = %1").arg(eerste)), 0);
    // The new-letter marks are reset: both remaining lots share the first letter.
    EXPECT_EQ(f.tekst(QStringLiteral("select list(BARCODE_IN_GRID || VOLGLETTER || NIEUWEBRIEF || VOLGNUMMER, ' ') from "
                                     "(select * from EAB_PARTIJEN where EAB = %1 order by VOLGNUMMER)").arg(nota)),
              QStringLiteral("AB1000AN1 AB1000BN2"));
}

// A lot the database will not let go (here a rule of its own) stays, and why
// is told once, after the transaction that tried: no row of the note waits
// while the grower reads it.
TEST(Aanvoerbrief, ALotTheDatabaseKeepsIsToldOnceAfterTheTransaction)
{
    AanvoerbriefFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    brief.PartijToevoegen(QStringLiteral("TULP1"));
    brief.PartijToevoegen(QStringLiteral("TULP2"));
    BriefOpslaan(f.fx.dialogs, brief);
    const QString nota = QString::number(brief.Nummer());
    // A Firebird exception and a trigger that raises it before each delete on the lot table make
    // the database itself refuse, with a text that can be recognised in the message.
    f.sql(QStringLiteral("create exception PARTIJ_VAST 'Partij is vastgezet'"));
    f.sql(QStringLiteral("create trigger PARTIJ_BLIJFT for EAB_PARTIJEN before delete as begin exception PARTIJ_VAST; end"));
    // Puts the editor on the first lot, as PartijVerwijderen works on the current row.
    f.eab.cdsPartijen->first();

    QStringList binnen;
    f.fx.dialogs.clear();
    // The hook runs while a dialog is open. If the connection is in a transaction at that moment,
    // the text of the dialog is collected, so an empty list means that no dialog held rows locked
    // while it waited for the user.
    f.fx.dialogs.whileOpen = [&] {
        if (platform::Transactions::inTransaction(f.fx.dm.verbinding()))
            binnen << f.fx.dialogs.questions().back().text;
    };
    PartijVerwijderen(f.fx.dialogs, brief, false);
    // The hook refers to the local list by reference, and that list is destroyed before the
    // fixture. Removing it here keeps a later dialog from writing to a list that is gone.
    f.fx.dialogs.whileOpen = nullptr;
    const QStringList verteld = f.fx.dialogs.texts(Kind::Message);
    // An assertion that ends the test, since front() on an empty list is undefined.
    ASSERT_EQ(verteld.size(), 1) << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(verteld.front().contains(QStringLiteral("Partij is vastgezet"))) << verteld.front().toStdString();
    EXPECT_TRUE(binnen.isEmpty()) << binnen.join(u'|').toStdString();
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = ") + nota), 2);
    // The table and the dataset are checked apart: after the failed delete the lot must still be
    // in the rows the editor shows, not just in the database.
    EXPECT_EQ(f.eab.cdsPartijen->recordCount(), 2);
}

// No step below refreshes the list. What it shows after saving, after a header edit and after
// closing has to arrive through the writes themselves.
TEST(Aanvoerbrief, AnOpenNoteListFollowsWhatTheEditorWritesWithoutARefreshOnClosing)
{
    AanvoerbriefFixture f;
    // The note list open on the main window.
    testsupport::TestShell shell;
    deliverynotes::installeerEABPagina(shell, f.modules).show();
    // The list is filtered on today, so the note below is made without the fixed date that the
    // first test passes to Nieuw.
    f.eab.overzicht().FilterEABOverzicht(13, QDate::currentDate());
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("tulp1")));
    BriefOpslaan(f.fx.dialogs, brief);
    platform::Dataset *lijst = f.eab.overzicht().cdsEABInfo;
    ASSERT_TRUE(lijst->locate(QStringLiteral("NUMMER"), brief.Nummer()));
    // PRODUCTEN is filled from the lots, so the list row has followed the lot that was added and
    // not just the note's header.
    EXPECT_FALSE(lijst->trimmedText("PRODUCTEN").isEmpty());

    // A header edit written back through the note's dataset reaches the list at once.
    f.eab.cdsEAB->edit();
    f.eab.cdsEAB->fieldByName(QStringLiteral("OPSTELBLOK")).setAsString(QStringLiteral("X7"));
    f.eab.cdsEAB->post();
    // Looked up again by number, so the check does not depend on which row the list stands on
    // after the update.
    ASSERT_TRUE(lijst->locate(QStringLiteral("NUMMER"), brief.Nummer()));
    EXPECT_EQ(lijst->trimmedText("OPSTELBLOK"), QStringLiteral("X7"));

    // Closing leaves the list as it is: nothing to catch up on.
    brief.Afsluiten();
    ASSERT_TRUE(lijst->locate(QStringLiteral("NUMMER"), brief.Nummer()));
    EXPECT_EQ(lijst->trimmedText("OPSTELBLOK"), QStringLiteral("X7"));
}

// A note with lots brings the question whether to keep it, and a note without lots closes
// silently. In both situations the outcome depends on whether this editor made the note: "Nee" or
// an empty note deletes a new one, while an existing one stays.
TEST(Aanvoerbrief, ClosingWithNoDeletesOnlyANewNoteWithAllItsRows)
{
    AanvoerbriefFixture f;
    const struct {
        const char *naam;
        bool nieuw;
        int partijen;
        // None means that no answer is queued, because the case expects no question.
        platform::Answer antwoord;
        // magSluiten is what BriefMagSluiten returns, blijft whether the note is still stored
        // afterwards. They differ on purpose: after "Nee" on a new note the window may close and
        // the note is gone.
        bool magSluiten;
        bool blijft;
    } gevallen[] = {
        {"nieuw, Nee", true, 2, platform::Answer::No, true, false},
        {"nieuw, zonder partijen", true, 0, platform::Answer::None, true, false},
        {"nieuw, Annuleren", true, 1, platform::Answer::Cancel, false, true},
        {"nieuw, Ja", true, 1, platform::Answer::Yes, true, true},
        {"bestaand, Nee", false, 2, platform::Answer::No, true, true},
        {"bestaand, zonder partijen", false, 0, platform::Answer::None, true, true},
    };
    for (const auto &g : gevallen) {
        // The editor that made the note is the one that closes it; an
        // existing note was made by another editor before.
        auto maak = [&](Aanvoerbrief &maker) {
            maker.Nieuw(AanvoerbriefFixture::klokBloemen());
            for (int i = 0; i < g.partijen; ++i)
                maker.PartijToevoegen(QStringLiteral("TULP1"));
            // Links an order line to the note, with the note's number used for both order and
            // note. It must disappear with a deleted note and stay with a kept one.
            f.sql(QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, EAB) values (%1, 1, %1)").arg(maker.Nummer()));
            return maker.Nummer();
        };
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        int nummer = 0;
        if (g.nieuw) {
            nummer = maak(brief);
        } else {
            Aanvoerbrief eerder(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
            nummer = maak(eerder);
            // Saving and closing in the first editor turns the note into an existing one, so "Nee"
            // in the second editor drops no stored rows.
            BriefOpslaan(f.fx.dialogs, eerder);
            eerder.Afsluiten();
            brief.Openen(nummer, {});
        }
        // Removes the messages of the preparation, so the question compared below can come from
        // closing alone.
        f.fx.dialogs.clear();
        if (g.antwoord != platform::Answer::None)
            f.fx.dialogs.answer(g.antwoord);

        EXPECT_EQ(BriefMagSluiten(f.fx.dialogs, brief), g.magSluiten) << g.naam;
        EXPECT_EQ(f.aantal(QStringLiteral("EAB"), QStringLiteral("NUMMER = %1").arg(nummer)), g.blijft ? 1 : 0) << g.naam;
        EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = %1").arg(nummer)), g.blijft ? g.partijen : 0) << g.naam;
        // Looks through the whole table for sort codes whose lot no longer exists, since the
        // numbers of the deleted lots are not at hand any more.
        EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJ_SORTEERKODEN"), QStringLiteral("PARTIJ not in (select NUMMER from EAB_PARTIJEN)")), 0)
            << g.naam;
        EXPECT_EQ(f.aantal(QStringLiteral("ORDERS_ITEMS"), QStringLiteral("EAB = %1").arg(nummer)), g.blijft ? 1 : 0) << g.naam;
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Ask),
                  g.partijen > 0 ? QStringList{QStringLiteral("EAB is nog niet aangemaakt/afgedrukt. Wilt u de gegevens wel bewaren ? ")}
                                 : QStringList{})
            << g.naam;
        // Afsluiten is called just for a note that may close and still exists. After a delete
        // there is nothing left to close, and after "Annuleren" the window would stay open.
        if (g.magSluiten && g.blijft)
            brief.Afsluiten();
    }
}

// A note only looked at ("Inzien", "EAB openen") closes without a question
// and stays as it was, made or not.
TEST(Aanvoerbrief, AViewOnlyNoteClosesWithoutAskingAndStays)
{
    AanvoerbriefFixture f;
    int nummer = 0;
    {
        Aanvoerbrief maker(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        maker.Nieuw(AanvoerbriefFixture::klokBloemen());
        maker.PartijToevoegen(QStringLiteral("TULP1"));
        BriefOpslaan(f.fx.dialogs, maker);
        nummer = maker.Nummer();
        maker.Afsluiten();
    }
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    // No answer is queued for this road: a question would show up in the list of texts, which has
    // to be empty.
    brief.Openen(nummer, {.alleenInzien = true});
    f.fx.dialogs.clear();
    EXPECT_TRUE(BriefMagSluiten(f.fx.dialogs, brief));
    brief.Afsluiten();
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{});
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = %1").arg(nummer)), 1);
}

// KeuzeVanNotaknop works on the tag and the options alone, so the table needs no database. Tag 7
// depends on typeFH and its switches, tags 21, 22 and 33 take their kind from mva, and tag 107
// reacts to the Plantion switches.
TEST(Aanvoerbrief, ANoteButtonsTagAndItsOptionsDecideTheNewNote)
{
    using A = TAanvoerType;
    using B = TBerichtType;
    const TVestiging geen = TVestiging::vesOnbepaald;
    NotaknopOpties connect;
    // For tag 7, typeFH 0 gives a Connect note, 1 the sample kind and 2 the clock service. With 2,
    // ingeleverdFH turns the clock service into a handed-in letter.
    connect.typeFH = 0;
    NotaknopOpties monsterMetBLO;
    monsterMetBLO.typeFH = 1;
    monsterMetBLO.bloFH = true;
    NotaknopOpties klokservice;
    klokservice.typeFH = 2;
    NotaknopOpties ingeleverd;
    ingeleverd.typeFH = 2;
    ingeleverd.ingeleverdFH = true;
    NotaknopOpties mvaBDO;
    mvaBDO.mva = A::atConnect_BDO;
    NotaknopOpties mvaLogPlus;
    mvaLogPlus.mva = A::atVBA_LOG_PLUS;
    // Tag 107 is tried twice, with default options and with both of these set. That moves it from
    // atConnect_DIS with a Connect message to atConnect_BDO with a handed-in letter.
    NotaknopOpties plantionBB;
    plantionBB.bloPlantion = true;
    plantionBB.ingeleverdPlantion = true;
    const struct {
        int tag;
        NotaknopOpties opties;
        A type;
        B bericht;
        bool gp, monster, bdo, ingeleverd;
        // The value vesOnbepaald means that the button leaves the branch open. Tags 9, 53, 61, 104
        // and 107 fix one.
        TVestiging vestiging;
    } gevallen[] = {
        {1, {}, A::atBloemKlok, B::btKlok, false, false, false, false, geen},
        {2, {}, A::atBloemKlokGP, B::btKlok, true, false, false, false, geen},
        {5, {}, A::atGP_Plus_Bloemen, B::btKlok, true, false, false, false, geen},
        {6, {}, A::atGP_Plus_Planten, B::btKlok, true, false, false, false, geen},
        {9, {}, A::atPlantenKlokGP, B::btKlok, false, true, false, false, TVestiging::vesNaaldwijk},
        {42, {}, A::atBloemKlokGP, B::btKlok, true, true, false, false, geen},
        {43, {}, A::atPlantenKlok, B::btKlok, false, true, false, false, geen},
        {7, connect, A::atConnect_DIS, B::btConnect, false, false, false, false, geen},
        {7, monsterMetBLO, A::atMonster_BDO, B::btConnect, false, false, true, false, geen},
        {7, klokservice, A::atConnect_DIS, B::btKlokservice, false, false, false, false, geen},
        {7, ingeleverd, A::atConnect_DIS, B::btIngeleverdeBrief, false, false, false, true, geen},
        {21, mvaBDO, A::atConnect_BDO, B::btConnect, false, false, true, false, geen},
        {22, mvaBDO, A::atConnect_BDO, B::btConnect, false, false, true, false, geen},
        {33, mvaLogPlus, A::atVBA_LOG_PLUS, B::btConnect, true, false, false, false, geen},
        {53, {}, A::atConnect_BDO, B::btConnect, true, false, true, false, TVestiging::vesAi2},
        {61, {}, A::atConnect_BDO, B::btConnect, false, false, true, false, TVestiging::vesAi2},
        {104, {}, A::atPlantenKlokGP, B::btKlok, true, false, false, false, TVestiging::vesEde},
        {107, {}, A::atConnect_DIS, B::btConnect, false, false, false, false, TVestiging::vesEde},
        {107, plantionBB, A::atConnect_BDO, B::btIngeleverdeBrief, false, false, true, true, TVestiging::vesEde},
    };
    for (const auto &g : gevallen) {
        const NotaknopUitkomst u = KeuzeVanNotaknop(g.tag, g.opties);
        // Ends the test when there is no choice, because the next line dereferences the optional.
        ASSERT_TRUE(u.keuze.has_value()) << g.tag;
        const NieuweEABKeuze &k = *u.keuze;
        EXPECT_EQ(k.aanvoertype, g.type) << g.tag;
        EXPECT_EQ(k.berichttype, g.bericht) << g.tag;
        EXPECT_EQ(k.grotePartij, g.gp) << g.tag;
        EXPECT_EQ(k.monsterkarVoorKlok, g.monster) << g.tag;
        EXPECT_EQ(k.bdo, g.bdo) << g.tag;
        EXPECT_EQ(k.ingeleverdeBrief, g.ingeleverd) << g.tag;
        EXPECT_EQ(k.vestiging, g.vestiging) << g.tag;
        // Of the tags in the table, 9 is the one that must come with tmDC; the others leave the
        // transport undecided.
        EXPECT_EQ(k.transport, g.tag == 8 || g.tag == 9 ? TTransportmiddel::tmDC : TTransportmiddel::tmOnbepaald) << g.tag;
    }

    // No note, with the reason where the page's options are missing.
    const struct {
        int tag;
        const char *melding;
    } geweigerd[] = {{99, ""}, {23, "Geen Aanvoertype geselecteerd"}, {7, "Onbekend Berichttype"}};
    // The options are left at their defaults. An unknown tag such as 99 then gives no choice and
    // an empty message, while 23 misses its mva and 7 its typeFH and each says so.
    for (const auto &g : geweigerd) {
        const NotaknopUitkomst u = KeuzeVanNotaknop(g.tag, {});
        EXPECT_FALSE(u.keuze.has_value()) << g.tag;
        EXPECT_EQ(u.melding, QString::fromUtf8(g.melding)) << g.tag;
    }
}

// A correction keeps its letters: the letter code field shows the note's
// own code, not the counter's next one.
TEST(Aanvoerbrief, TheLetterCodeFieldOfACorrectionShowsTheNotesOwnCode)
{
    AanvoerbriefFixture f;
    Aanvoerbrief maker(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    maker.Nieuw(AanvoerbriefFixture::klokBloemen());
    ASSERT_TRUE(maker.PartijToevoegen(QStringLiteral("TULP1")));
    BriefOpslaan(f.fx.dialogs, maker);
    const int nummer = maker.Nummer();
    maker.Afsluiten();
    // With the counter on AB1001 and the note on AB1000, the two possible sources of the field
    // give different codes, so each case shows which one was used.
    f.alginst(QStringLiteral("FHBARKODE"), QStringLiteral("AB1001")); // the counter moved on when it was made

    const struct {
        const char *naam;
        // The cases fill this struct by position, so a change in the order of its fields changes
        // what they mean without a compile error.
        AanvoerbriefOpties opties;
        const char *code;
    } gevallen[] = {
        {"correctie", {true, true, false, true}, "AB1000"},
        {"inzien", {true, false, true, false}, ""},
        // Opened to edit, it goes on the sheet on top of the stack.
        {"bewerken", {}, "AB1001"},
    };
    // The cases open the same note in turn. Editing stands last because opening a note that way
    // can move its lots to the counter's code, after which a correction would no longer find
    // AB1000.
    for (const auto &g : gevallen) {
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Openen(nummer, g.opties);
        EXPECT_EQ(brief.Briefcode(), QLatin1String(g.code)) << g.naam;
        brief.Afsluiten();
    }
}

// Of the answers, "Annuleren" alone keeps the window open. "Nee", a failed attempt and a missing
// road to make the EAB all let it close, but then the user is told that nothing was corrected.
TEST(Aanvoerbrief, ClosingACorrectionOffersToMakeTheEAB)
{
    AanvoerbriefFixture f;
    const QString vraag = QStringLiteral("Er is nog geen EAB gemaakt op basis van de correcties. EAB alsnog maken ?");
    const QString niet = QStringLiteral("De EAB is NIET gecorrigeerd");
    const struct {
        const char *naam;
        bool correctie;
        bool alGemaakt;
        platform::Answer antwoord;
        int maakUitkomst; // -1: no "Handgeschreven" road, else what it returns
        bool magSluiten;
        bool gevraagd;
        bool nietGecorrigeerd;
    } gevallen[] = {
        {"geen correctie", false, false, platform::Answer::None, 1, true, false, false},
        {"al gemaakt", true, true, platform::Answer::None, 1, true, false, false},
        {"Annuleren", true, false, platform::Answer::Cancel, 1, false, true, false},
        {"Nee", true, false, platform::Answer::No, 1, true, true, true},
        {"Ja, gemaakt", true, false, platform::Answer::Yes, 1, true, true, false},
        {"Ja, mislukt", true, false, platform::Answer::Yes, 0, true, true, true},
        {"Ja, zonder weg", true, false, platform::Answer::Yes, -1, true, true, true},
    };
    Aanvoerbrief maker(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    maker.Nieuw(AanvoerbriefFixture::klokBloemen());
    maker.PartijToevoegen(QStringLiteral("TULP1"));
    BriefOpslaan(f.fx.dialogs, maker);
    const int nummer = maker.Nummer();
    maker.Afsluiten();
    for (const auto &g : gevallen) {
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        AanvoerbriefOpties opties;
        opties.correctie = g.correctie;
        brief.Openen(nummer, opties);
        // Marks the EAB as made in this editor, which is enough to let the correction close
        // without a question.
        if (g.alGemaakt)
            brief.EABGemaakt();
        f.fx.dialogs.clear();
        if (g.antwoord != platform::Answer::None)
            f.fx.dialogs.answer(g.antwoord);
        bool gemaakt = false;
        // Left empty for -1, which is how CorrectieAfsluiten learns that there is no road to make
        // the EAB. With 0 or 1 the function exists and reports failure or success.
        std::function<bool()> maakEAB;
        if (g.maakUitkomst >= 0)
            maakEAB = [&] {
                gemaakt = true;
                return g.maakUitkomst == 1;
            };
        EXPECT_EQ(CorrectieAfsluiten(f.fx.dialogs, brief, maakEAB), g.magSluiten) << g.naam;
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Ask).contains(vraag), g.gevraagd) << g.naam;
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Message).contains(niet), g.nietGecorrigeerd) << g.naam;
        // The road must be taken after "Ja" and at no other time, and its absence must not lead to
        // a call.
        EXPECT_EQ(gemaakt, g.antwoord == platform::Answer::Yes && g.maakUitkomst >= 0) << g.naam;
        // Also done after "Annuleren", so the next case opens the note without an earlier editor
        // still on it.
        brief.Afsluiten();
    }
}

// A corrected note that needs one letter more than it had takes the code
// after its last one (here the counter still stands on its code); when a
// printed letter of any other note already carries that code, the
// user is warned (a note long before it included).
TEST(Aanvoerbrief, ANewCodeOfACorrectionIsCheckedAgainstTheLettersOfEveryOtherNote)
{
    const QString fout = QStringLiteral("LET OP! Deze barcode is al gebruikt in een andere EAB ! Corrigeer de brief op een andere wijze !!");
    const struct {
        const char *naam;
        // Added to the note's own number below. A single letter row carries the resulting number,
        // without a note being made for it, because the check looks at letters.
        int afstand; // the other note's number minus this note's
        const char *afgedrukt;
        bool gewaarschuwd;
    } gevallen[] = {
        {"later, afgedrukt", 1, "J", true},
        // A letter saved but never printed holds no sheet.
        {"later, niet afgedrukt", 1, "N", false},
        {"50 eerder, afgedrukt", -50, "J", true},
        {"150 eerder, afgedrukt", -150, "J", true},
    };
    for (const auto &g : gevallen) {
        // A fresh fixture per case, since each one inserts letter 2 and has the same note split
        // again.
        AanvoerbriefFixture f;
        const int nummer = gedrukteNotaDieSplitst(f);
        const QString volgende = Get_VolgendeBarcode(f.fx.dm.sqlConn(), f.fx.dialogs, nummer, TVeiling::FloraHolland, QStringLiteral("AB1000"), false, true, 1).code;
        // The number is filled in first and the two texts together in one call, so a text that
        // held a percent sign would not be taken for a place marker.
        f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, AFGEDRUKT) values (2, %1, '%2', '%3')")
                  .arg(nummer + g.afstand)
                  .arg(volgende, QLatin1String(g.afgedrukt)));

        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        AanvoerbriefOpties opties;
        opties.correctie = true;
        opties.hergebruikBarcodes = true;
        brief.Openen(nummer, opties);
        f.fx.dialogs.clear();
        // Recalculates the codes of a note already opened as a correction. Lot 1 keeps AB1000A,
        // and lot 2 gets letter A on the following code because it opens its own sheet.
        brief.BarcodesBepalen(false);
        EXPECT_EQ(f.tekst(QStringLiteral("select list(BARCODE_IN_GRID || VOLGLETTER, ' ') from "
                                         "(select * from EAB_PARTIJEN where EAB = %1 order by VOLGNUMMER)").arg(nummer)),
                  QStringLiteral("AB1000A %1A").arg(volgende))
            << g.naam;
        // The codes expected above are the same in each case, so the warning informs the user but
        // does not make the editor choose another code.
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Error).contains(fout), g.gewaarschuwd) << g.naam;
        brief.Afsluiten();
    }
}

// Pre-printed FloraHolland letters: note A, then note B, then a correction of
// A that needs a letter more. The new letter takes the paper on top of the
// stack (the counter), never B's code that follows A's.
TEST(Aanvoerbrief, ANewLetterOfACorrectionTakesTheCounterNotTheCodeOfANoteMadeSince)
{
    AanvoerbriefFixture f;
    const int a = gedrukteNotaDieSplitst(f);
    // The codes are made in a chain: AB1000 belongs to A, the one after it to B, and the one after
    // that is the counter. A new letter that just counted on from A's last code would land on B's.
    const QString vanB = Get_VolgendeBarcode(f.fx.dm.sqlConn(), f.fx.dialogs, a, TVeiling::FloraHolland, QStringLiteral("AB1000"), false, true, 0).code;
    const QString teller = Get_VolgendeBarcode(f.fx.dm.sqlConn(), f.fx.dialogs, a, TVeiling::FloraHolland, vanB, false, true, 0).code;
    f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, AFGEDRUKT) values (2, %1, '%2', 'J')").arg(a + 1).arg(vanB));
    f.alginst(QStringLiteral("FHBARKODE"), teller);

    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    AanvoerbriefOpties opties;
    opties.correctie = true;
    opties.hergebruikBarcodes = true;
    // Unlike in the test before, this correction is of a note that has a message, and the counter
    // has moved beyond both notes.
    opties.heeftBericht = true;
    brief.Openen(a, opties);
    f.fx.dialogs.clear();
    brief.BarcodesBepalen(false);
    EXPECT_EQ(f.tekst(QStringLiteral("select list(BARCODE_IN_GRID || VOLGLETTER, ' ') from "
                                     "(select * from EAB_PARTIJEN where EAB = %1 order by VOLGNUMMER)").arg(a)),
              QStringLiteral("AB1000A %1A").arg(teller));
    // The counter's code stands on no printed letter, so the warning about a code used by another
    // note must stay away.
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Error).isEmpty()) << f.fx.dialogs.texts().join('|').toStdString();
    brief.Afsluiten();
}

// The caption names the image-bank account the note's photos go with.
TEST(Aanvoerbrief, TheCaptionNamesTheImageBankAccount)
{
    AanvoerbriefFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    // Just the end of the caption is compared, so the text in front of it can change without
    // touching this rule.
    EXPECT_TRUE(brief.Titel().endsWith(QStringLiteral(" | KWEKER [4711]  (beeldbank account FloraHolland)"))) << brief.Titel().toStdString();
    brief.Afsluiten();
}

// FloraHolland's auction groups may hold letters: a note with group "A12"
// takes lots like any other, and a product's numeric group is offered.
TEST(Aanvoerbrief, ANoteWithALetteredAuctionGroupTakesLots)
{
    AanvoerbriefFixture f;
    f.sql(QStringLiteral("update PRODUKT set VEILGROEP_NAALDWIJK = 412 where NUMMER = 1"));
    // The product was changed in SQL, so the product list is read again. Without this the editor
    // could work with a product that has no group yet and would ask nothing.
    f.fx.dm.DatasetVerversen(f.fx.dm.cdsproductlijst);
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    brief.ZetVeld(QStringLiteral("OPSTELBLOK"), QStringLiteral("A12"));
    // Posted before the lot is added, so the note really holds A12 when the product's group is
    // compared with it.
    f.eab.cdsEAB->post();
    f.fx.dialogs.clear();
    f.fx.dialogs.answerNo();
    // This is the window's function and not the editor's method of the same name. It is the one
    // that puts the question about the group to the user, who declines here.
    ASSERT_TRUE(PartijToevoegen(f.fx.dialogs, brief, QStringLiteral("TULP1"), nullptr)) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("Opstelblok/Veilgroep 412 overnemen van product?")});
    // Declining keeps the note's own group and still adds the lot.
    EXPECT_EQ(f.eab.cdsEAB->trimmedText("OPSTELBLOK"), QStringLiteral("A12"));
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = %1").arg(brief.Nummer())), 1);
    brief.Afsluiten();
}

// A code stored on a letter of a note not made yet is not the note's for
// good: saving takes nothing from the counter, so the notes saved one after
// another all show the sheet on top of the stack, no other note is refused
// that code, and a note opened again after the counter moved takes the
// sheet the stack shows then.
TEST(Aanvoerbrief, ASavedNoteTakesTheSheetOnTopOfTheStackWhenOpenedAgain)
{
    AanvoerbriefFixture f;
    const QString teller = f.tekst(QStringLiteral("select FHBARKODE from ALGINST"));
    int eerste = 0;
    for (int i = 0; i < 3; ++i) {
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        // Takes the place of the step that stores letters after a save. It replaces the note's
        // letter by one that carries the first code and is marked as not printed. The note's
        // number also serves as the letter's number, which keeps the three notes apart.
        brief.NaOpslaan = [&] {
            f.sql(QStringLiteral("delete from BRIEVEN where EAB = %1").arg(brief.Nummer()));
            f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, AFGEDRUKT) values (%1, %1, '%2', 'N')")
                      .arg(brief.Nummer())
                      .arg(f.eab.cdsEAB->trimmedText("EERSTE_BARCODE")));
        };
        brief.Nieuw(AanvoerbriefFixture::klokBloemen());
        ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
        BriefOpslaan(f.fx.dialogs, brief);
        if (i == 0)
            eerste = brief.Nummer();
        // Each of the three notes must show the counter's code, although the notes before it
        // already have a letter with that same code.
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select BARCODE from BRIEVEN where EAB = %1").arg(brief.Nummer())), QStringList{teller});
        EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), teller);
        // Asked on behalf of a note number that is none of the three. The code still counts as
        // free, because the letters that carry it have not been printed.
        EXPECT_FALSE(BarcodeOpAndereEAB(f.fx.dm.sqlConn(), teller, brief.Nummer() + 1000));
        // Removed before closing, so nothing that happens there can store a letter again.
        brief.NaOpslaan = nullptr;
        brief.Afsluiten();
    }
    // Another note was made on the top sheet: the first note, opened again,
    // goes on the next one.
    const QString volgende = core::Get_VolgendeBarcode(f.fx.dm.sqlConn(), f.fx.dialogs, 0, core::TVeiling::FloraHolland, teller, false, true, 0).code;
    f.alginst(QStringLiteral("FHBARKODE"), volgende);
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Openen(eerste, {});
    // Opening alone already moves the lots to the new code; nothing has been saved or recalculated
    // by the test at this point.
    EXPECT_EQ(f.eab.cdsPartijen->trimmedText("BARCODE_IN_GRID"), volgende);
    EXPECT_EQ(brief.Briefcode(), volgende);
    brief.Afsluiten();
}

// The editor's roads that save on the way (closing a note not made yet,
// deleting a lot, cleaning the note): the logic returns what it needs to
// know (the container question of a note over 9999 containers, the lot to
// delete, whether to ask about keeping) and asks nothing; the window asks in
// its place, in the order the road meets them, and each answer decides.
TEST(Aanvoerbrief, TheEditorsQuestionsAreAskedByTheWindowInTheirPlace)
{
    using platform::Answer;
    // The 10012 is the first lot's 10000 plus the 12 of the second.
    const QString fustenVraag = QStringLiteral("Aantal fusten > 9999 (10012).");
    const struct {
        const char *naam;
        int fusten; // of the first lot; the second has 12
        // Holds the window function under test. PartijVerwijderen is wrapped in a lambda because
        // its default argument is not part of its type and would be lost here.
        std::function<bool(platform::Dialogs &, Aanvoerbrief &)> venster;
        std::vector<Answer> antwoorden;
        std::vector<Kind> gevraagd; // in the order asked
        // False covers two endings: the function returned false, or a refusal broke off the action
        // before it could return.
        bool doorgegaan;            // the road went on to its end
        bool nota;                  // the note is still stored
        int partijen;               // stored afterwards
    } gevallen[] = {
        {"sluiten, Ja, fusten Ja", 10000, BriefMagSluiten, {Answer::Yes, Answer::Yes}, {Kind::Ask, Kind::Confirm}, true, true, 2},
        {"sluiten, Ja, fusten Nee", 10000, BriefMagSluiten, {Answer::Yes, Answer::No}, {Kind::Ask, Kind::Confirm}, false, true, 2},
        {"sluiten, Nee", 10000, BriefMagSluiten, {Answer::No}, {Kind::Ask}, true, false, 0},
        {"sluiten, Annuleren", 12, BriefMagSluiten, {Answer::Cancel}, {Kind::Ask}, false, true, 2},
        {"verwijderen, Ja", 12, [](auto &d, auto &b) { return PartijVerwijderen(d, b); }, {Answer::Yes}, {Kind::Confirm}, true, true, 1},
        {"verwijderen, Nee", 12, [](auto &d, auto &b) { return PartijVerwijderen(d, b); }, {Answer::No}, {Kind::Confirm}, false, true, 2},
        {"verwijderen, fusten Ja, Ja", 10000, [](auto &d, auto &b) { return PartijVerwijderen(d, b); }, {Answer::Yes, Answer::Yes},
         {Kind::Confirm, Kind::Confirm}, true, true, 1},
        {"verwijderen, fusten Nee", 10000, [](auto &d, auto &b) { return PartijVerwijderen(d, b); }, {Answer::No}, {Kind::Confirm}, false,
         true, 2},
        {"opschonen, Ja", 12, Opschonen, {Answer::Yes}, {Kind::Ask}, true, true, 0},
        {"opschonen, Annuleren", 12, Opschonen, {Answer::Cancel}, {Kind::Ask}, false, true, 2},
    };
    // With "Nee" on closing, the note of 10012 containers gets no container question, since it is
    // deleted and not saved. Both questions on deleting are of kind Confirm, so the number of
    // entries is what shows that the container question was added.
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        AanvoerbriefFixture f;
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(AanvoerbriefFixture::klokBloemen());
        brief.PartijToevoegen(QStringLiteral("TULP1"));
        brief.PartijToevoegen(QStringLiteral("TULP2"));
        // Row 0 comes last on purpose: the dataset then stands on the first lot, which is the one
        // named AB1000A and deleted below.
        for (const int rij : {1, 0}) {
            brief.NaarPartij(rij);
            f.eab.cdsPartijen->edit();
            f.eab.cdsPartijen->fieldByName(QStringLiteral("FUST_AANTAL")).setAsInteger(rij == 0 ? g.fusten : 12);
            f.eab.cdsPartijen->post();
        }
        const int nummer = brief.Nummer();
        f.fx.dialogs.clear();
        f.fx.dialogs.setDefaultAnswer(Answer::None);

        // The logic's steps return their questions without asking.
        const std::optional<QString> opslaan = brief.OpslaanVoorbereiden();
        // Testing the first lot is enough: 10000 + 12 is above the limit of 9999, and 12 + 12 = 24
        // is far below it.
        EXPECT_EQ(opslaan.has_value(), g.fusten > 9999);
        EXPECT_TRUE(!opslaan || opslaan->startsWith(fustenVraag)) << opslaan.value_or(QString()).toStdString();
        EXPECT_EQ(brief.SluitenVoorbereiden(), Aanvoerbrief::Sluitkeuze::BewarenVragen);
        EXPECT_TRUE(brief.PartijVerwijderbaar());
        EXPECT_EQ(brief.HuidigePartijNaam(), QStringLiteral("AB1000A"));
        EXPECT_TRUE(f.fx.dialogs.questions().empty()) << f.fx.dialogs.texts().join('|').toStdString();

        for (const Answer a : g.antwoorden)
            f.fx.dialogs.answer(a);
        bool doorgegaan = false;
        // Saying no to the container question can end the action by a stop instead of a return
        // value. In that case doorgegaan keeps its false, and both results are combined in the
        // check.
        const bool zonderStop = platform::voerBewaaktUit([&] { doorgegaan = g.venster(f.fx.dialogs, brief); });
        EXPECT_EQ(zonderStop && doorgegaan, g.doorgegaan) << f.fx.dialogs.texts().join('|').toStdString();
        std::vector<Kind> gevraagd;
        // Plain messages and errors are left out, so the comparison is about the questions and
        // their order.
        for (const auto &v : f.fx.dialogs.questions())
            if (v.kind == Kind::Confirm || v.kind == Kind::Ask)
                gevraagd.push_back(v.kind);
        EXPECT_EQ(gevraagd, g.gevraagd) << f.fx.dialogs.texts().join('|').toStdString();
        // Each prepared answer must have been used. One left over would mean that a question did
        // not come.
        EXPECT_EQ(f.fx.dialogs.remainingAnswers(), 0);
        EXPECT_EQ(f.aantal(QStringLiteral("EAB"), QStringLiteral("NUMMER = %1").arg(nummer)), g.nota ? 1 : 0);
        EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = %1").arg(nummer)), g.partijen);
        if (g.nota)
            brief.Afsluiten();
    }
}
