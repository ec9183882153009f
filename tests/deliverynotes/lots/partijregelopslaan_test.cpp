// "Partijregel opslaan" on a real database: a lot becomes a product of the
// own list (new or, after asking, an existing one), a new code typed in the
// product pick becomes a product and then a lot.
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/transactions.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "tests/support/database/testvbn.h"

#include <gtest/gtest.h>

using namespace core;
using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Opens the row for editing only when it is just being looked at, so a series of calls fills one
// and the same edit. The caller has to post it; until then the values are not in the row as saved.
void zet(platform::Dataset *ds, const char *naam, const QVariant &waarde)
{
    if (ds->state() == platform::DatasetState::Browse)
        ds->edit();
    ds->fieldByName(QString::fromLatin1(naam)).setValue(waarde);
}

} // namespace

// Saves the lot under an unused code, checks the product in the database, and then lets the same
// lot take that product over.
TEST(PartijregelOpslaan, ALotBecomesANewProductAndTheLotTakesItOver)
{
    AanvoerbriefFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
    platform::Dataset *partijen = f.eab.cdsPartijen;
    // The typed values differ from those of TULP1 on purpose: each one found in the new product
    // must have come from the lot, not from the product the lot was made of.
    zet(partijen, "OMSCHRIJVING", QStringLiteral("Tulp Strong Gold lang"));
    zet(partijen, "FUST_AANTAL", 30);
    zet(partijen, "FUST_CODE", QStringLiteral("212"));
    zet(partijen, "SERVICECODE", QStringLiteral("12"));
    zet(partijen, "SK2", QStringLiteral("S21"));
    zet(partijen, "SK2_WAARDE", QStringLiteral("007"));
    partijen->post();

    // The last argument is true where the lot's own values have to end up in the product. The test
    // with a new code passes false, because there is no lot yet to take them from.
    const int produkt = PartijregelNaarProduct(f.fx.dialogs, brief, QStringLiteral("TULPLANG"), true).produkt;
    // A fresh fixture has four products, so a number above 4 belongs to a new row.
    ASSERT_GT(produkt, 4);
    // A new code raises no question and no warning; the texts are printed when one does appear.
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << f.fx.dialogs.texts().join(QLatin1Char('|')).toStdString();
    const QString waar = QStringLiteral(" from PRODUKT where NUMMER = %1").arg(produkt);
    EXPECT_EQ(f.tekst(QStringLiteral("select KODE") + waar), QStringLiteral("TULPLANG"));
    EXPECT_EQ(f.tekst(QStringLiteral("select PRODUKTNAA") + waar), QStringLiteral("Tulp Strong Gold lang"));
    EXPECT_EQ(f.getal(QStringLiteral("select AANTALFUST") + waar), 30);
    EXPECT_EQ(f.getal(QStringLiteral("select FHFUSTKODE") + waar), 212);
    EXPECT_EQ(f.getal(QStringLiteral("select SERVICEKOD") + waar), 12);
    EXPECT_EQ(f.tekst(QStringLiteral("select SNIJBLOEME || ZICHTBAAR") + waar), QStringLiteral("JJ"));
    // Its letter sort codes: 1 and 2 from the lot row, 5 from the lot's extra codes.
    EXPECT_EQ(f.tekst(QStringLiteral("select list(BRIEFPOS || '=' || SORTEERKOD || ':' || WAARDE, ' ') from "
                                     "(select * from EAB_PRODUKT_SORTEERKODE where PRODUKT = %1 order by BRIEFPOS)")
                          .arg(produkt)),
              QStringLiteral("1=S20:040 2=S21:007 5=S05:012"));
    // The product it came from is untouched.
    EXPECT_EQ(f.tekst(QStringLiteral("select PRODUKTNAA from PRODUKT where NUMMER = 1")), QStringLiteral("Tulp Strong Gold"));

    // With false the current lot takes over the product, so the note still has one lot. With true,
    // as in the test with a new code, a lot is added.
    ASSERT_TRUE(brief.ProductOvernemen(produkt, false));
    EXPECT_EQ(partijen->viewRowCount(), 1);
    EXPECT_EQ(partijen->fieldByName(QStringLiteral("PRODUCTNUMMER")).asInteger(), produkt);
    const int partij = partijen->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // The dataset was checked above; this asks the database, so the new product number must be
    // stored as well.
    EXPECT_EQ(f.getal(QStringLiteral("select PRODUCTNUMMER from EAB_PARTIJEN where NUMMER = %1").arg(partij)), produkt);
    EXPECT_EQ(f.tekst(QStringLiteral("select SK2 || ':' || SK2_WAARDE from EAB_PARTIJEN where NUMMER = %1").arg(partij)),
              QStringLiteral("S21:007"));
    // The product has S05:012 at position 5 and so had the lot. After taking over there is still
    // one such row, not two.
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJ_SORTEERKODEN where PARTIJ = %1").arg(partij)), 1);
}

TEST(PartijregelOpslaan, AnExistingOtherCodeIsOverwrittenOnlyAfterAsking)
{
    struct Geval {
        const char *kode;
        platform::Answer antwoord;
        bool gevraagd;
        bool overschreven;
        bool soortAnders; // a plant product on a flower note: found only in the full list
    };
    // For TULP1 no question is expected, although an answer is ready: the lot was made from that
    // product. VIOOL gets both the question and a warning about its kind, but the warning does not
    // stop the save.
    const Geval gevallen[] = {
        {"TULP2", platform::Answer::Cancel, true, false, false},
        {"TULP2", platform::Answer::Yes, true, true, false},
        {"TULP1", platform::Answer::Yes, false, true, false}, // the lot's own product
        {"VIOOL", platform::Answer::Yes, true, true, true},
    };
    for (const Geval &g : gevallen) {
        // A new database for each case, because an overwritten product would spoil the next one.
        AanvoerbriefFixture f;
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(AanvoerbriefFixture::klokBloemen());
        ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
        zet(f.eab.cdsPartijen, "OMSCHRIJVING", QStringLiteral("Nieuwe naam"));
        f.eab.cdsPartijen->post();
        const QString kode = QString::fromLatin1(g.kode);
        // Adding the lot may have left texts behind; cleared here, so that what is checked below
        // belongs to the save.
        f.fx.dialogs.clear();
        f.fx.dialogs.answer(g.antwoord);
        const int produkt = PartijregelNaarProduct(f.fx.dialogs, brief, kode, true).produkt;
        const QString vraag = QStringLiteral("Deze code bestaat al. Wilt u de bestaande product-gegevens overschrijven ?");
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Ask).contains(vraag), g.gevraagd) << g.kode;
        EXPECT_EQ(f.tekst(QStringLiteral("select PRODUKTNAA from PRODUKT where KODE = '%1'").arg(kode)) == QStringLiteral("Nieuwe naam"),
                  g.overschreven)
            << g.kode;
        // Whoever cancels gets no product number back, so the caller can tell a refused save from
        // a finished one by the sign alone.
        EXPECT_EQ(produkt > 0, g.overschreven) << g.kode;
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Warning).contains(
                      QStringLiteral("Let op : Geselecteerde productsoort (Bloem/Plant) komt niet overeen met het aanvoertype.")),
                  g.soortAnders)
            << g.kode;
        // Overwriting uses the existing row again and cancelling makes none, so the count stays at
        // four in each case.
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from PRODUKT")), 4) << g.kode;
    }
}

// A lot saved as a product, with a sort code the database refuses by its
// statement or only when the save is committed: the product, its fields and
// its codes stay as they were (a new code makes no product), the grower
// reads why once, and the lot keeps what he typed; once the refusal is
// lifted the same save stores all of it.
TEST(PartijregelOpslaan, ARefusedSortCodeKeepsTheProductWhole)
{
    struct Geval {
        const char *naam;
        const char *kode; // TULP2 exists, TULPNIEUW does not
        const char *weigering;
    };
    // Two moments of refusal, each for an existing and for a new code. The trigger on the table
    // stops the statement that writes S21:007. The trigger on the commit lets all statements
    // through and fails only at the end, when the product and its other codes have already been
    // written within the transaction.
    const Geval gevallen[] = {
        {"bestaand, opdracht", "TULP2",
         "create trigger WEIGER for EAB_PRODUKT_SORTEERKODE before insert or update as begin "
         "if (new.SORTEERKOD = 'S21' and new.WAARDE = '007') then exception GEWEIGERD; end"},
        {"bestaand, vastleggen", "TULP2",
         "create trigger WEIGER on transaction commit as begin if (exists(select 1 from EAB_PRODUKT_SORTEERKODE "
         "where SORTEERKOD = 'S21' and WAARDE = '007')) then exception GEWEIGERD; end"},
        {"nieuw, opdracht", "TULPNIEUW",
         "create trigger WEIGER for EAB_PRODUKT_SORTEERKODE before insert or update as begin "
         "if (new.SORTEERKOD = 'S21' and new.WAARDE = '007') then exception GEWEIGERD; end"},
        {"nieuw, vastleggen", "TULPNIEUW",
         "create trigger WEIGER on transaction commit as begin if (exists(select 1 from EAB_PRODUKT_SORTEERKODE "
         "where SORTEERKOD = 'S21' and WAARDE = '007')) then exception GEWEIGERD; end"},
    };
    // Puts all products and all their sort codes into one text, so that one comparison before and
    // after covers the lot. A null would turn a whole joined piece into null and list() would skip
    // that product, hence the coalesce. RDB$DATABASE serves as a table with exactly one row.
    const QString toestand = QStringLiteral(
        "select (select list(KODE || ':' || coalesce(PRODUKTNAA, '-') || ':' || coalesce(AANTALFUST, '-'), ' ') from "
        "(select * from PRODUKT order by NUMMER)) || '|' || "
        "(select list(P.KODE || '/' || S.BRIEFPOS || '=' || S.SORTEERKOD || ':' || S.WAARDE, ' ') from "
        "(select * from EAB_PRODUKT_SORTEERKODE order by PRODUKT, BRIEFPOS) S join PRODUKT P on P.NUMMER = S.PRODUKT) from RDB$DATABASE");
    for (const Geval &g : gevallen) {
        AanvoerbriefFixture f;
        // Gives TULP2 a code at position 1 that differs from the lot's S20:040, so a save that is
        // only half undone would show.
        f.fx.dm.ExecSQL(QStringLiteral("update or insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, BRIEFPOS, SORTEERKOD, WAARDE) "
                                       "values (2, 1, 'S20', '050') matching (PRODUKT, BRIEFPOS)"));
        // Must exist before the trigger that names it can be created.
        f.fx.dm.ExecSQL(QStringLiteral("create exception GEWEIGERD 'Door de database geweigerd'"));
        f.fx.dm.ExecSQL(QString::fromLatin1(g.weigering));
        const QString voor = f.tekst(toestand);
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(AanvoerbriefFixture::klokBloemen());
        ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1"))) << g.naam;
        platform::Dataset *partijen = f.eab.cdsPartijen;
        zet(partijen, "OMSCHRIJVING", QStringLiteral("Tulp getypt"));
        zet(partijen, "FUST_AANTAL", 30);
        // S21 with 007 is the pair the triggers refuse. It sits in the lot's row here, which they
        // do not look at, so the post below succeeds and the refusal comes only when the lot is
        // saved as a product.
        zet(partijen, "SK2", QStringLiteral("S21"));
        zet(partijen, "SK2_WAARDE", QStringLiteral("007"));
        partijen->post();
        f.fx.dialogs.clear();
        // Meant for the question about overwriting TULP2; TULPNIEUW has nothing to overwrite.
        f.fx.dialogs.answerYes();
        // The refusal comes out of the save as a failure. The guarded run deals with it, gives
        // false back and lets the test go on to look at what is left.
        EXPECT_FALSE(platform::voerBewaaktUit([&] { PartijregelNaarProduct(f.fx.dialogs, brief, QLatin1String(g.kode), true); })) << g.naam;
        EXPECT_EQ(f.tekst(toestand), voor) << g.naam;
        // Protects the comparison above: two empty texts would be equal too, so the starting text
        // must really hold the code that was at stake.
        EXPECT_TRUE(voor.contains(QStringLiteral("TULP2/1=S20:050"))) << voor.toStdString();
        // Both kinds are added up, because the test only demands that the grower is told once,
        // whichever kind of window does it.
        const QStringList meldingen = f.fx.dialogs.texts(Kind::Warning) + f.fx.dialogs.texts(Kind::Error);
        ASSERT_EQ(meldingen.size(), 1) << g.naam << ' ' << f.fx.dialogs.texts().join(u'|').toStdString();
        // Accepts the text of the exception or its name, whichever the message passes on.
        EXPECT_TRUE(meldingen.front().contains(QStringLiteral("Door de database geweigerd")) || meldingen.front().contains(QStringLiteral("GEWEIGERD")))
            << g.naam << ' ' << meldingen.front().toStdString();
        // A transaction left open would take the next save along with it. Likewise, a change still
        // waiting in cdsProdukt, checked next, would be sent later with some other save.
        EXPECT_FALSE(platform::Transactions::inTransaction(f.fx.dm.verbinding())) << g.naam;
        EXPECT_EQ(f.fx.dm.cdsProdukt->changeCount(), 0) << g.naam;
        EXPECT_EQ(partijen->trimmedText("OMSCHRIJVING"), QStringLiteral("Tulp getypt")) << g.naam;
        EXPECT_EQ(partijen->trimmedText("SK2"), QStringLiteral("S21")) << g.naam;

        // Only the trigger goes; note, lot and typed values stay as they are. The second save
        // therefore has to work from what the failed one left behind.
        f.fx.dm.ExecSQL(QStringLiteral("drop trigger WEIGER"));
        f.fx.dialogs.clear();
        f.fx.dialogs.answerYes();
        const int produkt = PartijregelNaarProduct(f.fx.dialogs, brief, QLatin1String(g.kode), true).produkt;
        ASSERT_GT(produkt, 0) << g.naam << ' ' << f.fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(f.tekst(QStringLiteral("select KODE || ':' || PRODUKTNAA || ':' || AANTALFUST from PRODUKT where NUMMER = %1").arg(produkt)),
                  QLatin1String(g.kode) + QStringLiteral(":Tulp getypt:30"))
            << g.naam;
        // Position 1 shows the lot's S20:040, which for TULP2 has replaced S20:050. Position 2 is
        // the pair that was refused before, and 5 comes from the lot's extra codes.
        EXPECT_EQ(f.tekst(QStringLiteral("select list(BRIEFPOS || '=' || SORTEERKOD || ':' || WAARDE, ' ') from "
                                         "(select * from EAB_PRODUKT_SORTEERKODE where PRODUKT = %1 order by BRIEFPOS)")
                              .arg(produkt)),
                  QStringLiteral("1=S20:040 2=S21:007 5=S05:012"))
            << g.naam;
    }
}

// Follows the same road as the product pick, but step by step and without windows: ask, make the
// product, fill it in, make the lot.
TEST(PartijregelOpslaan, ANewCodeInTheProductPickBecomesAProductAndThenALot)
{
    AanvoerbriefFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    QString nieuweKode;
    // Both calls return false, since neither adds a lot. What tells them apart is nieuweKode:
    // empty after No, the code after Yes.
    f.fx.dialogs.answerNo();
    EXPECT_FALSE(PartijToevoegen(f.fx.dialogs, brief, QStringLiteral("ANJER"), &nieuweKode));
    EXPECT_TRUE(nieuweKode.isEmpty());
    f.fx.dialogs.answerYes();
    // The spaces around the code are there to show that it comes back trimmed.
    EXPECT_FALSE(PartijToevoegen(f.fx.dialogs, brief, QStringLiteral(" ANJER "), &nieuweKode));
    EXPECT_EQ(nieuweKode, QStringLiteral("ANJER"));
    // Nothing is made before the code is confirmed.
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from PRODUKT")), 4);
    EXPECT_EQ(f.eab.cdsPartijen->viewRowCount(), 0);

    const int produkt = PartijregelNaarProduct(f.fx.dialogs, brief, nieuweKode, false).produkt;
    ASSERT_GT(produkt, 4);
    EXPECT_EQ(f.tekst(QStringLiteral("select KODE || SNIJBLOEME || ZICHTBAAR from PRODUKT where NUMMER = %1").arg(produkt)),
              QStringLiteral("ANJERJJ"));
    EXPECT_EQ(f.fx.dm.cdsProdukt->fieldByName(QStringLiteral("NUMMER")).asInteger(), produkt); // for the product form
    // Takes the place of the product form: the name and the number are filled in after the product
    // was made and before the lot takes it over.
    f.sql(QStringLiteral("update PRODUKT set PRODUKTNAA = 'Anjer rood', AANTALFUST = 8 where NUMMER = %1").arg(produkt));

    ASSERT_TRUE(brief.ProductOvernemen(produkt, true));
    platform::Dataset *partijen = f.eab.cdsPartijen;
    ASSERT_EQ(partijen->viewRowCount(), 1);
    EXPECT_EQ(partijen->fieldByName(QStringLiteral("PRODUCTNUMMER")).asInteger(), produkt);
    EXPECT_EQ(partijen->trimmedText("OMSCHRIJVING"), QStringLiteral("Anjer rood"));
    EXPECT_EQ(partijen->fieldByName(QStringLiteral("FUST_AANTAL")).asInteger(), 8);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(brief.Nummer())), 1);
}

// The search goes from strict to loose: products with the same values at positions 1 and 2, then
// the same value at 1, then at 2, then any visible one. The first step that finds something
// decides, and within a step the highest value wins.
TEST(PartijregelOpslaan, AMissingMandatoryValueComesFromTheClosestOwnProduct)
{
    AanvoerbriefFixture f;
    // Own products of VBN product 1001 (TULP1's) with their values of positions 1-3.
    struct Eigen {
        int nummer;
        const char *zichtbaar;
        const char *s1, *s2, *s3;
    };
    // Product 14 matches as well as 11 and has the highest value of all, 900. If hidden products
    // counted, the first case would give 900 instead of 100.
    const Eigen eigen[] = {
        {11, "J", "040", "007", "100"}, // same S1 and S2
        {12, "J", "040", "008", "200"}, // same S1 only
        {13, "J", "050", "007", "300"}, // same S2 only
        {14, "N", "040", "007", "900"}, // hidden
    };
    for (const Eigen &e : eigen) {
        f.sql(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTKOD, ZICHTBAAR) values (%1, 'E%1', '1001', '%2')").arg(e.nummer).arg(QString::fromLatin1(e.zichtbaar)));
        // The position serves twice, in the name of the code and as BRIEFPOS: product 11 gets S1
        // with 040 at 1, S2 with 007 at 2 and S3 with 100 at 3.
        int positie = 1;
        for (const char *w : {e.s1, e.s2, e.s3})
            f.sql(QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, WAARDE, BRIEFPOS) values (%1, 'S%2', '%3', %2)")
                      .arg(e.nummer)
                      .arg(positie++)
                      .arg(QString::fromLatin1(w)));
    }
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
    struct Geval {
        const char *s1, *s2;
        int positie;
        const char *verwacht;
    };
    // With 040 and 009 no product has both; 11 and 12 share S1 and hold 100 and 200 at position 3,
    // so 200 wins. With 060 and 007 the choice is between 11 and 13, giving 300. For position 2
    // the lot's own value there does not count as a match: 11 has 007 and 12 has 008, so the
    // answer is 008 although the lot holds 007.
    const Geval gevallen[] = {
        {"040", "007", 3, "100"}, // both values match
        {"040", "009", 3, "200"}, // S1 matches
        {"060", "007", 3, "300"}, // S2 matches
        {"060", "009", 3, "300"}, // any visible: the highest
        {"040", "007", 2, "008"}, // position 2: S1 matches (12 and 11), highest
        {"060", "009", 1, "050"}, // position 1: any visible
    };
    platform::Dataset *partijen = f.eab.cdsPartijen;
    for (const Geval &g : gevallen) {
        zet(partijen, "SK1_WAARDE", QString::fromLatin1(g.s1));
        zet(partijen, "SK2_WAARDE", QString::fromLatin1(g.s2));
        // Posted before the search, so each case starts from a row that is no longer being edited.
        partijen->post();
        EXPECT_EQ(brief.VerplichteWaardeZoeken(0, g.positie), QString::fromLatin1(g.verwacht)) << g.s1 << g.s2 << g.positie;
    }
    // No product has a value at position 4: nothing to fill.
    EXPECT_TRUE(brief.VerplichteWaardeZoeken(0, 4).isEmpty());
}

TEST(PartijregelOpslaan, IgnoringTheSortCodeCheckKeepsItsMessagesOutOfTheList)
{
    AanvoerbriefFixture f;
    // VBN product 104935 demands S20 at position 1.
    testsupport::TestVbnDatabase codelijsten;
    // The check needs the VBN rules, so the code lists are opened before the note is made.
    f.vbn.DataModuleCreate(codelijsten.path(), f.fx.dialogs);
    // Product 1 is TULP1. It gets the VBN code before the lot is made from it, so that the lot
    // falls under the rule.
    f.sql(QStringLiteral("update PRODUKT set PRODUKTKOD = '104935' where NUMMER = 1"));
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
    zet(f.eab.cdsPartijen, "SK1", QStringLiteral("S99"));
    f.eab.cdsPartijen->post();
    // Runs the whole check again at each call and keeps only the messages with "kenmerk" in them;
    // what the check says about other fields does not matter here.
    const auto sorteerkodeMeldingen = [&] {
        return brief.PartijregelsControleren().fouten.filter(QStringLiteral("kenmerk"));
    };
    // Without this the last check would prove nothing, since a list that was empty from the start
    // would pass too.
    EXPECT_FALSE(sorteerkodeMeldingen().isEmpty());
    brief.ZetNegeerSorteerkodeControle(true);
    EXPECT_TRUE(sorteerkodeMeldingen().isEmpty());
}

// The checks cover sort-code positions 5 and 6, which travel only in the
// message as the lot's extra sort codes.
TEST(PartijregelOpslaan, AMandatorySortCodeAtPositionFiveIsChecked)
{
    const struct {
        const char *naam;
        const char *product; // TULP1 carries S05:012 as its extra sort code 5
        const char *vbn5;    // the VBN rule at position 5 (mandatory)
        QStringList fouten;
    } gevallen[] = {
        {"aanwezig", "TULP1", "S05", {}},
        {"ontbreekt", "TULP2", "S05", {QStringLiteral(" Regel 1 kenmerk 5 : Verplichte sorteerkode S05 ontbreekt \r")}},
        {"afwijkend", "TULP1", "S22", {QStringLiteral(" Regel 1 kenmerk 5 : Afwijkende sorteerkode:  S05 moet S22 zijn.\r")}},
    };
    // The first case compares with an empty list: the extra code S05 satisfies the rule, so no
    // message about a sort code may appear.
    for (const auto &g : gevallen) {
        AanvoerbriefFixture f;
        testsupport::TestVbnDatabase codelijsten;
        // The rule is written before the module opens these code lists, so it is there from the
        // first reading on.
        codelijsten.exec(QStringLiteral("insert into VBN_REGULATORY_FEATURE_TYPE values (777001, '%1', 1, 5, '2000-01-01', NULL, NULL)")
                             .arg(QLatin1String(g.vbn5)));
        f.vbn.DataModuleCreate(codelijsten.path(), f.fx.dialogs);
        // Without a where clause, so TULP1 and TULP2 both fall under the one rule and a case only
        // has to choose its product.
        f.sql(QStringLiteral("update PRODUKT set PRODUKTKOD = '777001'"));
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(AanvoerbriefFixture::klokBloemen());
        ASSERT_TRUE(brief.PartijToevoegen(QLatin1String(g.product))) << g.naam;
        // The texts are compared whole, with the space in front and the carriage return at the
        // end.
        EXPECT_EQ(brief.PartijregelsControleren().fouten.filter(QStringLiteral("kenmerk")), g.fouten) << g.naam;
        // Answers the question that closing an unsaved note may raise, so that each case ends its
        // note before its database goes.
        f.fx.dialogs.answerNo();
        BriefMagSluiten(f.fx.dialogs, brief);
    }
}
