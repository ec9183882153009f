// The delivery-note editor's header on a real database: which panels apply
// to a note, the location, buyer and transport picks, the quality choice,
// CAAC and cleaning a note.
#include "deliverynotes/clocktransactions/eabuitekt.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/editor/koppanelen.h"
#include "deliverynotes/notes/notakoper.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "deliverynotes/forms/notes/notabouwvragen.h"

#include <gtest/gtest.h>

using namespace core;
using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Seeds the address tables with rows under fixed numbers, which the tests pass as the pick, and
// then compares the header fields with these rows' codes. The inserts run in the constructor, so
// they are there before a test builds its Aanvoerbrief. Changing a value here means changing the
// literals expected further down.
struct KopFixture : AanvoerbriefFixture {
    KopFixture()
    {
        // Only location 1 has a BEDRIJFSCODE; the Plantion final location test expects DCH from
        // it, where another branch stores the EAN.
        sql(QStringLiteral("insert into LOCATIES (NUMMER, OMSCHRIJV, EAN_CODE, BEDRIJFSCODE, ZICHTBAAR) values "
                           "(1, 'Distributiecentrum Honselersdijk', '8712345000011', 'DCH', 'J')"));
        sql(QStringLiteral("insert into LOCATIES (NUMMER, OMSCHRIJV, EAN_CODE, ZICHTBAAR) values (2, 'Overslag Venlo', '8712345000028', 'J')"));
        // Buyer 1 has three different numbers, 5301, 301 and 7701, so the one stored in a note
        // shows which column it came from.
        sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, KOPERSNUMM, FH_ADM_NR, PLANTION_ADM_NR, EKT_VERSTUREN, EMAIL_EKT, "
                           "ZICHTBAAR) values (1, 'Bloemenexport Van Dijk', '8711111000015', '5301', 301, 7701, 'J', 'ekt@vandijk.nl', 'J')"));
        // Buyer 2 has no Plantion number and no EKT settings. It serves the case where a Plantion
        // note has to do with the FloraHolland number, and where no EKT may go out.
        sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, KOPERSNUMM, FH_ADM_NR, ZICHTBAAR) values "
                           "(2, 'Groothandel de Wilde Roos BV', '8711111000022', '5302', 302, 'J')"));
        sql(QStringLiteral("insert into TRANSPORT (NUMMER, NAAM, EAN_CODE, ZICHTBAAR) values (1, 'Snel Transport', '8713333000016', 'J')"));
    }

    // Reads the current record of the header dataset, not the table, so it also sees picks that
    // are not posted yet. The trim removes padding, so that comparisons and isEmpty work on the
    // bare value.
    QString kop(const char *veld) { return eab.cdsEAB->fieldByName(QString::fromLatin1(veld)).asString().trimmed(); }
};

} // namespace

TEST(KopPanelen, EachNoteShowsThePanelsOfItsAuctionKindAndCarrier)
{
    const QString log = QStringLiteral("Logistiek FloraHolland (LOG)");
    const QString blo = QStringLiteral("Buiten Logistiek Om (BLO)");
    // KopSituatie is filled by position: after the auction come the flags, and those a row leaves
    // out keep their defaults. Inserting a member in the middle would shift the meaning of each
    // row. In these rows either veilgroep is true or distributie has a text, not both: an Aalsmeer
    // connect note has the group, a FloraHolland connect note has the LOG text.
    const struct {
        const char *naam;
        KopSituatie s;
        bool veilgroep;
        QString distributie;
        bool kwaliteit, dc, connect, voorwaarden, transport;
    } gevallen[] = {
        {"FH klok", {TVeiling::FloraHolland, true}, true, {}, false, false, false, true, true},
        {"FH connect", {TVeiling::FloraHolland, false, true}, false, log, false, false, true, true, true},
        {"FH BDO in DC", {TVeiling::FloraHolland, false, true, true, true}, false, blo, false, true, true, true, true},
        {"Aalsmeer klok", {TVeiling::Aalsmeer, true}, true, {}, true, false, false, true, true},
        {"Aalsmeer connect", {TVeiling::Aalsmeer, false, true}, true, {}, true, false, true, true, true},
        {"Plantion BB", {TVeiling::Plantion, false, true, true}, true, {}, false, false, true, false, true},
        {"vandaag voor morgen", {TVeiling::FloraHolland, false, true, false, true, true}, false, log, false, false, true, true, false},
    };
    for (const auto &g : gevallen) {
        // The panels follow from the situation alone, so this test needs no fixture and no open
        // note.
        const KopPanelen p = KopPanelenVoor(g.s);
        EXPECT_EQ(p.veilgroep, g.veilgroep) << g.naam;
        EXPECT_EQ(p.distributie, g.distributie) << g.naam;
        EXPECT_EQ(p.kwaliteit, g.kwaliteit) << g.naam;
        EXPECT_EQ(p.deenseContainer, g.dc) << g.naam;
        EXPECT_EQ(p.connect, g.connect) << g.naam;
        EXPECT_EQ(p.leveringsvoorwaarden, g.voorwaarden) << g.naam;
        // There is no column of its own for the fiscal representative: it is expected to appear
        // and vanish together with the delivery terms, which only the Plantion row lacks.
        EXPECT_EQ(p.fiscaalVertegenwoordiger, g.voorwaarden) << g.naam;
        EXPECT_EQ(p.transport, g.transport) << g.naam;
    }
}

TEST(BriefKop, LocationsBuyersAndTransportPickedFromTheirLists)
{
    // The editor is built on parts of the fixture, so the fixture is declared first and destroyed
    // last. Keep this order in each test.
    KopFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    // The first argument is the tag of the field, the second the NUMMER in LOCATIES. Tag 1 fills
    // the delivery location, 2 the intermediate one and 3 the final one.
    brief.LocatieGekozen(1, 1);
    brief.LocatieGekozen(2, 2);
    brief.LocatieGekozen(3, 1);
    EXPECT_EQ(f.kop("EAN_AFLEVERLOCATIE"), QStringLiteral("8712345000011"));
    EXPECT_EQ(f.kop("TEKST_AFLEVERLOCATIE"), QStringLiteral("Distributiecentrum Honselersdijk"));
    // The delivery location is checked on three fields: code, text and number. They have to change
    // together, as the typed-in location test below relies on.
    EXPECT_EQ(f.kop("AFLEVERLOCATIE_NUMMER"), QStringLiteral("1"));
    EXPECT_EQ(f.kop("EAN_TUSSENLOCATIE"), QStringLiteral("8712345000028"));
    EXPECT_EQ(f.kop("EAN_EINDLOCATIE"), QStringLiteral("8712345000011"));

    // Tag 4: a buyer as the location of the delivery terms (a GLN code); tag 5 the fiscal representative.
    brief.KoperVoorLocatieGekozen(4, 2);
    EXPECT_EQ(f.kop("LOCATIE"), QStringLiteral("8711111000022"));
    // The buyer's name is put in capitals and cut to 17 characters: "Groothandel de Wilde Roos BV"
    // ends after "WI".
    EXPECT_EQ(f.kop("LOCATIE_NADERE_AANDUIDING"), QStringLiteral("GROOTHANDEL DE WI"));
    EXPECT_EQ(f.kop("LOCATIETYPE"), QStringLiteral("G"));
    brief.KoperVoorLocatieGekozen(5, 1);
    EXPECT_EQ(f.kop("FISCAALVERTEGENWOORDIGER"), QStringLiteral("8711111000015"));

    // The flag chooses the field: false sets the carrier, true the onward carrier. The check in
    // between shows that the first pick leaves the onward carrier empty.
    brief.TransporteurGekozen(1, false);
    EXPECT_EQ(f.kop("EAN_TRANSPORTEUR"), QStringLiteral("8713333000016"));
    EXPECT_TRUE(f.kop("EAN_VERVOLGTRANSPORTEUR").isEmpty());
    brief.TransporteurGekozen(1, true);
    EXPECT_EQ(f.kop("EAN_VERVOLGTRANSPORTEUR"), QStringLiteral("8713333000016"));
    // The select below reads the EAB table, so the header record has to be posted first; the
    // checks above only looked at the dataset.
    f.eab.cdsEAB->post();
    EXPECT_EQ(f.tekst(QStringLiteral("select EAN_TRANSPORTEUR || '/' || EAN_EINDLOCATIE from EAB where NUMMER = %1").arg(brief.Nummer())),
              QStringLiteral("8713333000016/8712345000011"));
}

TEST(BriefKop, ADeliveryLocationTypedInIsAListedOneOrOnlyPrinted)
{
    // The question is compared letter for letter, including the space at the end, so a change to
    // the dialog's wording has to be made here as well.
    const QString vraag = QStringLiteral("Deze locatie komt niet voor in de tabel. Wilt u de tekst wel printen op de brief ? "
                                         "(De locatie wordt dan niet meegstuurd in de EAB) ");
    KopFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    // The text equals the description of location 2, so it is resolved to that row and its EAN
    // code is stored without a question.
    EXPECT_TRUE(AfleverlocatieIngevoerd(f.fx.dialogs, brief, QStringLiteral("Overslag Venlo")));
    EXPECT_EQ(f.kop("EAN_AFLEVERLOCATIE"), QStringLiteral("8712345000028"));
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty());

    // The answer is set before the call that asks for it. On No the function returns false and the
    // header keeps the earlier location, Overslag Venlo.
    f.fx.dialogs.answerNo();
    EXPECT_FALSE(AfleverlocatieIngevoerd(f.fx.dialogs, brief, QStringLiteral("Achter de kas")));
    EXPECT_EQ(f.kop("TEKST_AFLEVERLOCATIE"), QStringLiteral("Overslag Venlo"));
    f.fx.dialogs.answerYes();
    EXPECT_TRUE(AfleverlocatieIngevoerd(f.fx.dialogs, brief, QStringLiteral("Achter de kas")));
    // Two questions in all: one for the refused attempt and one for the accepted one. The listed
    // location added none.
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Confirm), QStringList({vraag, vraag}));
    EXPECT_EQ(f.kop("TEKST_AFLEVERLOCATIE"), QStringLiteral("Achter de kas"));
    // A text that is only printed must clear the code and number of the earlier pick. Otherwise
    // the note would print "Achter de kas" and still carry 8712345000028, the code of Overslag
    // Venlo.
    EXPECT_TRUE(f.kop("EAN_AFLEVERLOCATIE").isEmpty());
    EXPECT_TRUE(f.kop("AFLEVERLOCATIE_NUMMER").isEmpty());
}

// The buyer button and the buyer combo store the same code: the auction's
// administration number, which the EKT address is looked up by. The button
// used to store the buyer's own number (5301), so the EKT went nowhere, or to
// the buyer whose administration number happened to be 5301.
TEST(BriefKop, ABuyerTakesItsAuctionAdministrationNumberWhicheverControlPickedIt)
{
    // The column ekt is the label text that KoperGekozen returns, empty for a buyer without EKT.
    // In the last row buyer 2 has no Plantion number, so its FloraHolland number 302 is expected
    // on the Plantion note.
    const struct {
        const char *naam;
        TVestiging vestiging;
        int koper;
        const char *nummer;
        const char *ean;
        const char *ekt;
        bool ektVersturen;
    } gevallen[] = {
        {"FH", TVestiging::vesNaaldwijk, 1, "301", "8711111000015", "EKT : ekt@vandijk.nl", true},
        {"Plantion", TVestiging::vesEde, 1, "7701", "8711111000015", "EKT : ekt@vandijk.nl", true},
        {"Plantion zonder nummer", TVestiging::vesEde, 2, "302", "8711111000022", "", false},
    };
    for (const auto &g : gevallen) {
        // A new fixture for each case, so no note, posted header or dialog text carries over from
        // the row before.
        KopFixture f;
        // A buyer whose own number is the other buyer's administration number.
        f.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, KOPERSNUMM, FH_ADM_NR, EKT_VERSTUREN, EMAIL_EKT, ZICHTBAAR) "
                             "values (3, 'Verkeerde Koper', '8711111000039', '301', 5301, 'J', 'ekt@verkeerd.nl', 'J')"));
        // A buyer whose FloraHolland number is the first buyer's Plantion number.
        f.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, EKT_VERSTUREN, EMAIL_EKT, ZICHTBAAR) "
                             "values (4, 'Andere Koper', 7701, 'J', 'ekt@verkeerd.nl', 'J')"));
        // Starts from the clock choice and turns it into a connect note; the branch then decides
        // which administration number is stored.
        NieuweEABKeuze keuze = AanvoerbriefFixture::klokBloemen();
        keuze.aanvoertype = TAanvoerType::atConnect_DIS;
        keuze.berichttype = TBerichtType::btConnect;
        keuze.vestiging = g.vestiging;
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(keuze);
        EXPECT_EQ(brief.KoperGekozen(g.koper), QLatin1String(g.ekt)) << g.naam;
        f.eab.cdsEAB->post();
        // At Plantion buyer 1 is stored as 7701, which is also the FloraHolland number of buyer 4.
        // The number by itself therefore does not tell which buyer is meant, and the lookup
        // further down must still give 1.
        EXPECT_EQ(f.kop("KOPER_NUMMER"), QLatin1String(g.nummer)) << g.naam;
        EXPECT_EQ(f.kop("KOPER_NAAM"), g.koper == 1 ? QStringLiteral("Bloemenexport Van Dijk") : QStringLiteral("Groothandel de Wilde Roos BV"))
            << g.naam;
        EXPECT_EQ(f.kop("EAN_KOPER"), QLatin1String(g.ean)) << g.naam;
        // The EKT goes to the address the label showed, not to a buyer whose
        // own or other auction's number equals the administration number.
        EXPECT_EQ(KoperVanNota(f.fx.dm.sqlConn(), brief.Nummer()), std::optional<int>(g.koper)) << g.naam;
        // Drops the dialog texts collected so far, so the check for "verkeerd" looks only at what
        // sending the EKT shows.
        f.fx.dialogs.clear();
        EXPECT_EQ(f.eab.ekt().EKTVersturen(f.fx.dialogs, brief.Nummer()), g.ektVersturen) << g.naam;
        EXPECT_FALSE(f.fx.dialogs.texts().join(QLatin1Char('|')).contains(QStringLiteral("verkeerd"))) << g.naam;
        // The No is ready for a question that closing may ask. The result of BriefMagSluiten is
        // not checked; the call only rounds off the note before the fixture goes.
        f.fx.dialogs.answerNo();
        BriefMagSluiten(f.fx.dialogs, brief);
    }
}

// Two buyers whose numbers cross: "Kwekerij Zon" has FloraHolland number
// 61234 and no Plantion number, "Groothandel Kruis" has Plantion number
// 61234. Whether the note comes from clock transactions or the grower picks
// the buyer, at Plantion or at FloraHolland, its EKT goes to the buyer the
// note names, never to the other one.
TEST(BriefKop, TheEKTGoesToTheBuyerTheNoteNamesWhenTwoBuyersNumbersCross)
{
    enum class Weg { Klok, Editor };
    // Five of the six rows store 61234, and the two Plantion editor rows store it for different
    // buyers: for Zon it is the FloraHolland number used for want of a Plantion one, for Kruis its
    // own Plantion number. So KOPER_NUMMER and the auction together cannot tell them apart. The
    // column veiling is used only on the clock route; the editor rows depend on vestiging.
    const struct {
        const char *naam;
        Weg weg;
        TVeiling veiling;
        TVestiging vestiging;
        int koper;
        const char *nummer;
    } gevallen[] = {
        {"klok Plantion", Weg::Klok, TVeiling::Plantion, TVestiging::vesEde, 5, "61234"},
        {"klok FloraHolland", Weg::Klok, TVeiling::FloraHolland, TVestiging::vesNaaldwijk, 5, "61234"},
        {"editor Plantion Zon", Weg::Editor, TVeiling::Plantion, TVestiging::vesEde, 5, "61234"},
        {"editor Plantion Kruis", Weg::Editor, TVeiling::Plantion, TVestiging::vesEde, 6, "61234"},
        {"editor FloraHolland Zon", Weg::Editor, TVeiling::FloraHolland, TVestiging::vesNaaldwijk, 5, "61234"},
        {"editor FloraHolland Kruis", Weg::Editor, TVeiling::FloraHolland, TVestiging::vesNaaldwijk, 6, "7777"},
    };
    for (const auto &g : gevallen) {
        KopFixture f;
        f.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, FH_ADM_NR, EKT_VERSTUREN, EMAIL_EKT, ZICHTBAAR) "
                             "values (5, 'Kwekerij Zon', '8711111000053', 61234, 'J', 'ekt@zon.nl', 'J')"));
        // Kruis has an address but EKT_VERSTUREN is 'N'. That makes the result of sending tell the
        // buyers apart: true means the EKT was handled for Zon, false for Kruis.
        f.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, FH_ADM_NR, PLANTION_ADM_NR, EKT_VERSTUREN, EMAIL_EKT, ZICHTBAAR) "
                             "values (6, 'Groothandel Kruis', '8711111000060', 7777, 61234, 'N', 'ekt@kruis.nl', 'J')"));
        // Checks shared by both routes, reading the note from the table by its number. ASSERT_GT
        // leaves only the lambda, so after a note that was not made the loop goes on with the next
        // row.
        const auto controleer = [&](int nota) {
            ASSERT_GT(nota, 0) << g.naam;
            EXPECT_EQ(f.tekst(QStringLiteral("select KOPER_NUMMER from EAB where NUMMER = %1").arg(nota)).trimmed(), QLatin1String(g.nummer))
                << g.naam;
            EXPECT_EQ(KoperVanNota(f.fx.dm.sqlConn(), nota), std::optional<int>(g.koper)) << g.naam;
            // Only "Kwekerij Zon" wants the EKT.
            f.fx.dialogs.clear();
            EXPECT_EQ(f.eab.ekt().EKTVersturen(f.fx.dialogs, nota), g.koper == 5) << g.naam;
        };
        // The clock route makes the note from a stored transaction without opening an editor. The
        // note's buyer comes from KWEKERNUMMER 61234, not from KOPERNUMMER 4711: the expected
        // KOPER_NUMMER is 61234 and the expected buyer is Zon.
        if (g.weg == Weg::Klok) {
            f.sql(QStringLiteral("insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (61234, 'Kwekerij Zon')"));
            f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                                 "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, "
                                 "VERWERKT, FUSTCODE) values (10, 1, 'mail-1', 4711, 61234, 2731, 4, 50, 1, 1, 0.31, 1, 'N', 575)"));
            // {10} is the NUMMER of the transaction inserted above. The returned note number goes
            // straight into the checks, which first require it to be above zero.
            controleer(MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {g.veiling, g.vestiging}));
            continue;
        }
        NieuweEABKeuze keuze = AanvoerbriefFixture::klokBloemen();
        keuze.aanvoertype = TAanvoerType::atConnect_DIS;
        keuze.berichttype = TBerichtType::btConnect;
        keuze.vestiging = g.vestiging;
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(keuze);
        brief.KoperGekozen(g.koper);
        // The checks query the EAB table, so the picked buyer has to be posted before they run.
        f.eab.cdsEAB->post();
        controleer(brief.Nummer());
        f.fx.dialogs.answerNo();
        BriefMagSluiten(f.fx.dialogs, brief);
    }
}

// The Plantion final location holds the location's company code whether the
// button or the combo (which lists company codes) chose it.
TEST(BriefKop, APlantionFinalLocationIsItsCompanyCode)
{
    // The same location 1 is picked in both rows; only the branch differs. Naaldwijk stores its
    // EAN code, Ede its BEDRIJFSCODE DCH in the same field EAN_EINDLOCATIE.
    const struct {
        const char *naam;
        TVestiging vestiging;
        const char *eindlocatie;
    } gevallen[] = {
        {"FH", TVestiging::vesNaaldwijk, "8712345000011"},
        {"Plantion", TVestiging::vesEde, "DCH"},
    };
    for (const auto &g : gevallen) {
        KopFixture f;
        NieuweEABKeuze keuze = AanvoerbriefFixture::klokBloemen();
        keuze.vestiging = g.vestiging;
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(keuze);
        brief.LocatieGekozen(3, 1);
        EXPECT_EQ(f.kop("EAN_EINDLOCATIE"), QLatin1String(g.eindlocatie)) << g.naam;
        f.fx.dialogs.answerNo();
        BriefMagSluiten(f.fx.dialogs, brief);
    }
}

// Fills everything the cleaning must empty, first proves that it is there, then refuses the
// question once and accepts it once.
TEST(BriefKop, CleaningANoteEmptiesBuyerTransportLocationsAndLots)
{
    KopFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    for (const char *code : {"TULP1", "TULP2", "ROOS1"})
        brief.PartijToevoegen(QString::fromLatin1(code));
    BriefOpslaan(f.fx.dialogs, brief);
    brief.KoperGekozen(1);
    brief.TransporteurGekozen(1, false);
    brief.TransporteurGekozen(1, true);
    for (int tag : {1, 2, 3})
        brief.LocatieGekozen(tag, 1);
    // Writes the picks to the table, so the select at the end shows that cleaning removed them
    // there and not just in the dataset.
    f.eab.cdsEAB->post();
    const QString nota = QString::number(brief.Nummer());
    // The lot's number is fetched now, because after cleaning its row is gone and its sort codes
    // could no longer be found through the note.
    const int eerste = f.getal(QStringLiteral("select min(NUMMER) from EAB_PARTIJEN where EAB = ") + nota);
    // These two stop the test if there is nothing to clean; without lots and sort codes the zero
    // counts at the end would prove nothing.
    ASSERT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = ") + nota), 3);
    ASSERT_GT(f.aantal(QStringLiteral("EAB_PARTIJ_SORTEERKODEN"), QStringLiteral("PARTIJ = %1").arg(eerste)), 0);

    f.fx.dialogs.clear();
    // Cancel must leave the note as it was: the function returns false and the three lots are
    // still in the table.
    f.fx.dialogs.answerCancel();
    EXPECT_FALSE(Opschonen(f.fx.dialogs, brief));
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = ") + nota), 3);
    f.fx.dialogs.answerYes();
    EXPECT_TRUE(Opschonen(f.fx.dialogs, brief));
    // The list holds the same question twice, once for the cancelled attempt and once for the
    // accepted one.
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Ask),
              QStringList(2, QStringLiteral("Brief opschonen ? (producten/transport/kopers/locaties worden gewist)")));
    // No lot is asked about one by one.
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Confirm).isEmpty());
    // The dataset and the table are checked separately, since the editor shows the one and a
    // reopened note is read from the other.
    EXPECT_EQ(f.eab.cdsPartijen->viewRowCount(), 0);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJEN"), QStringLiteral("EAB = ") + nota), 0);
    EXPECT_EQ(f.aantal(QStringLiteral("EAB_PARTIJ_SORTEERKODEN"), QStringLiteral("PARTIJ = %1").arg(eerste)), 0);
    // In SQL a null in a concatenation makes the whole result null, which would hide a field that
    // is still filled. Hence the coalesce on each column; with all of them empty only the closing
    // 'leeg' remains.
    EXPECT_EQ(f.tekst(QStringLiteral("select coalesce(KOPER_NUMMER, '') || coalesce(KOPER_NAAM, '') || coalesce(EAN_TRANSPORTEUR, '') || "
                                     "coalesce(EAN_VERVOLGTRANSPORTEUR, '') || coalesce(EAN_AFLEVERLOCATIE, '') || "
                                     "coalesce(EAN_TUSSENLOCATIE, '') || coalesce(EAN_EINDLOCATIE, '') || coalesce(TEKST_AFLEVERLOCATIE, '') "
                                     "|| 'leeg' from EAB where NUMMER = ") + nota),
              QStringLiteral("leeg"));
}

TEST(BriefKop, TheNotesQualityComesFromItsFirstProductAndGoesToEveryLot)
{
    for (const bool aalsmeer : {false, true}) {
        KopFixture f;
        // Gives the products different qualities, so that adding ROOS1 after TULP1 brings in a lot
        // that deviates from the note's A1.
        f.sql(QStringLiteral("update PRODUKT set KWALITEIT = 'A1' where NUMMER = 1"));
        f.sql(QStringLiteral("update PRODUKT set KWALITEIT = 'B1' where NUMMER = 3"));
        // The updates went to the table directly, past the product list dataset. Without
        // refreshing it the lots could still be made with the old qualities.
        f.fx.dm.DatasetVerversen(f.fx.dm.cdsproductlijst);
        NieuweEABKeuze keuze = AanvoerbriefFixture::klokBloemen();
        if (aalsmeer)
            keuze.vestiging = TVestiging::vesAalsmeer;
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(keuze);
        brief.PartijToevoegen(QStringLiteral("TULP1"));
        EXPECT_EQ(brief.Kwaliteit(), QStringLiteral("A1"));
        // Clears the texts of the first lot, so the warning looked for below can only come from
        // adding ROOS1.
        f.fx.dialogs.clear();
        brief.PartijToevoegen(QStringLiteral("ROOS1"));
        // The deviating quality is reported on an Aalsmeer note only; in the other run the same
        // lots must give no such warning.
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Warning).contains(QStringLiteral("Let op: kwaliteit van dit product wijkt af!")), aalsmeer)
            << aalsmeer;
        brief.ZetKwaliteit(QStringLiteral("A2"));
        BriefOpslaan(f.fx.dialogs, brief);
        // The distinct list is exactly A2 only if no lot kept another quality; a lot still on B1
        // would show up in it.
        EXPECT_EQ(f.tekst(QStringLiteral("select list(distinct KWALITEIT) from EAB_PARTIJEN where EAB = %1").arg(brief.Nummer())),
                  QStringLiteral("A2"));
        // Reopened, the box shows the choice again.
        brief.Afsluiten();
        // The second editor works on the same datasets as the first, which is why the first is
        // closed before this one opens the note. The closed editor is still asked for its number.
        Aanvoerbrief weer(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        weer.Openen(brief.Nummer(), {});
        EXPECT_EQ(weer.Kwaliteit(), QStringLiteral("A2"));
        weer.Afsluiten();
    }
}

TEST(BriefKop, CaacPutsTheCaacPhotoCodeFirstOnAnAalsmeerNote)
{
    // Both conditions are needed: the setting 'J' and an Aalsmeer branch. The second and third
    // rows each take one of them away.
    const struct {
        const char *instelling;
        TVestiging vestiging;
        bool caac;
    } gevallen[] = {
        {"J", TVestiging::vesAalsmeer, true},
        {"N", TVestiging::vesAalsmeer, false},
        {"J", TVestiging::vesNaaldwijk, false},
    };
    for (const auto &g : gevallen) {
        KopFixture f;
        // The setting is written before the editor is built and the note made, so both start with
        // the value of this row.
        f.alginst(QStringLiteral("CAAC"), QLatin1String(g.instelling));
        NieuweEABKeuze keuze = AanvoerbriefFixture::klokBloemen();
        keuze.vestiging = g.vestiging;
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(keuze);
        EXPECT_EQ(brief.Caac(), g.caac) << g.instelling;
        brief.PartijToevoegen(QStringLiteral("TULP1"));
        // Collects the photo codes of the note's lots in one text. The note is not saved first, so
        // the codes must already be stored by adding the lot.
        const QString codes = f.tekst(QStringLiteral("select list(BEELDCODE) from EAB_PARTIJ_BEELDEN B join EAB_PARTIJEN P on P.NUMMER = "
                                                     "B.PARTIJ where P.EAB = %1").arg(brief.Nummer()));
        EXPECT_EQ(codes.startsWith(QStringLiteral("004711")), g.caac) << g.instelling << " " << codes.toStdString();
    }
}
