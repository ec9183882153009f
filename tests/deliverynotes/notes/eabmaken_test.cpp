// Every way a note is made, on a real database: a new note, a reopened one, a
// copy, a note from orders, one from clock transactions and a correction.
// Another note was made with the counter's code first; afterwards no barcode
// is on the letters of two notes, every lot of the made note is on exactly
// one letter with its own code, and the counter has moved past the note.
#include "core/database/dmalg.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/forms/printing/afdrukoordeel.h"
#include "deliverynotes/printing/afdrukroute.h"
#include "deliverynotes/clocktransactions/eabuitekt.h"
#include "deliverynotes/notes/eabuitorders.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"

#include <QTemporaryDir>

#include <string_view>

#include "platform/actions/actiebewaking.h"
#include "deliverynotes/forms/notes/notabouwvragen.h"

#include <gtest/gtest.h>

using namespace core;
using namespace deliverynotes;

namespace {

struct MaakFixture : AanvoerbriefFixture {
    QTemporaryDir map;
    QStringList meldingen; // what the last make told

    MaakFixture()
    {
        fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, FH_ADM_NR, ZICHTBAAR) values (1, 'Bloemist', '8711111000015', "
                           "301, 'J')"));
        // The grower as the settings know him: an order line without its
        // own seller is his.
        alginst(QStringLiteral("EAN"), QStringLiteral("8714231000001"));
        sql(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM, EAN) values (1, 4711, 'FH', 'Kwekerij De Tulp', "
                           "'8714231000001')"));
    }

    // A clock note with `lots` lots of TULP1, saved but not made.
    int bewaardeNota(int lots = 1, const NieuweEABKeuze &keuze = klokBloemen())
    {
        Aanvoerbrief brief(fx.dm, vbn, eab, fx.dialogs);
        NotaKarren karren(fx.dm, fx.dialogs, brief);
        brief.NaOpslaan = [&karren] { karren.Bewaren(); };
        brief.Nieuw(keuze);
        karren.Nieuw();
        for (int i = 0; i < lots; ++i)
            EXPECT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
        brief.ZetVeld(QStringLiteral("OPSTELBLOK"), QStringLiteral("A12"));
        // Aalsmeer takes no clock note without its quality.
        if (keuze.vestiging == core::TVestiging::vesAalsmeer)
            brief.ZetKwaliteit(QStringLiteral("A1"));
        BriefOpslaan(fx.dialogs, brief);
        const int nota = brief.Nummer();
        brief.Afsluiten();
        return nota;
    }

    // Opens note `nota` as the editor does and makes it the hand-written way.
    Afdrukroute::Uitkomst maak(int nota, const AanvoerbriefOpties &opties = {}, bool *correctieGesloten = nullptr)
    {
        Aanvoerbrief brief(fx.dm, vbn, eab, fx.dialogs);
        NotaKarren karren(fx.dm, fx.dialogs, brief);
        brief.NaOpslaan = [&karren] { karren.Bewaren(); };
        brief.Openen(nota, opties);
        karren.Laden();
        if (opties.herberekenKarren) {
            karren.MarkeerGewijzigd();
            karren.Bewaren();
        }
        Afdrukroute route(fx.dm, vbn, brief);
        // Under the guard, as the editor runs it: a stop's message is shown once.
        Afdrukroute::Uitkomst uitkomst = Afdrukroute::Uitkomst::Gestopt;
        platform::voerBewaaktUit([&] { uitkomst = AfdrukrouteVolgen(fx.dialogs, route, AfdrukModus::Handgeschreven, {}, {true, {}, map.path()}); });
        meldingen = fx.dialogs.texts();
        if (correctieGesloten) {
            fx.dialogs.clear();
            *correctieGesloten = CorrectieAfsluiten(fx.dialogs, brief, [] { return false; }) && fx.dialogs.texts().isEmpty();
        }
        brief.Afsluiten();
        return uitkomst;
    }

    // The codes on the printed letters of more than one note.
    QStringList dubbeleBarcodes()
    {
        return fx.kolom(QStringLiteral("select distinct a.BARCODE from BRIEVEN a join BRIEVEN b on b.BARCODE = a.BARCODE "
                                       "and b.EAB <> a.EAB where a.AFGEDRUKT = 'J' and b.AFGEDRUKT = 'J' order by 1"));
    }
    // Lots of `nota` that are not on exactly one letter carrying their own code.
    int partijenZonderEigenBrief(int nota)
    {
        return getal(QStringLiteral("select count(*) from EAB_PARTIJEN p where p.EAB = %1 and 1 <> (select count(*) from "
                                    "EAB_PARTIJ_BRIEF l join BRIEVEN b on b.NUMMER = l.BRIEF where l.PARTIJ = p.NUMMER "
                                    "and b.BARCODE = p.BARCODE_IN_GRID)")
                          .arg(nota));
    }
    QString barcodes(int nota)
    {
        return fx.kolom(QStringLiteral("select distinct BARCODE from BRIEVEN where EAB = %1 order by 1").arg(nota)).join(u',');
    }
};

} // namespace

TEST(EABMaken, EveryWayOfMakingANoteDrawsCodesNoOtherNoteCarriesAndPutsEveryLotOnItsLetter)
{
    enum class Weg { Nieuw, Heropend, Kopie, UitOrders, UitTransacties, Correctie };
    // A code is taken when the note is made: both saved notes show the top
    // sheet AB1000, the other is made on it, and every later road goes on
    // the next sheet, AB1001, the note saved first too.
    const struct {
        const char *naam;
        Weg weg;
        const char *codes;  // the made note's letter codes
        const char *teller; // the counter afterwards
    } gevallen[] = {
        {"nieuw", Weg::Nieuw, "AB1001", "AB1002"},
        // Saved with AB1000 before the other note was made on it: printed
        // now, it goes on the sheet on top of the stack.
        {"heropend", Weg::Heropend, "AB1001", "AB1002"},
        {"kopie", Weg::Kopie, "AB1001", "AB1002"},
        {"uit orders", Weg::UitOrders, "AB1001", "AB1002"},
        {"uit transacties", Weg::UitTransacties, "AB1001", "AB1002"},
        // A correction keeps the codes of its own printed letters.
        {"correctie", Weg::Correctie, "AB1000", "AB1001"},
    };
    for (const auto &g : gevallen) {
        MaakFixture f;
        const int heropend = f.bewaardeNota();
        const int andere = f.bewaardeNota();
        ASSERT_EQ(f.maak(andere), Afdrukroute::Uitkomst::Gemaakt) << g.naam << f.fx.dialogs.texts().join('|').toStdString();
        ASSERT_EQ(f.barcodes(heropend), QStringLiteral("AB1000")) << g.naam;
        ASSERT_EQ(f.barcodes(andere), QStringLiteral("AB1000")) << g.naam;
        ASSERT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), QStringLiteral("AB1001")) << g.naam;

        int nota = 0;
        AanvoerbriefOpties opties;
        switch (g.weg) {
        case Weg::Nieuw: nota = f.bewaardeNota(); break;
        case Weg::Heropend: nota = heropend; break;
        case Weg::Kopie: nota = f.eab.KopieerEAB(andere); break;
        case Weg::UitOrders:
            f.sql(QStringLiteral("insert into ORDERS (NUMMER, GLN_COMPANYCODE_SENDER) values (7, '8712345000005')"));
            f.sql(QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, PRODUCTCODE, RESP_STATUS, TRANSPORTMIDDEL, FUSTCODE, "
                                 "FUSTINHOUD, AANTAL_BESTELD, AANTAL_BESTELD_EENHEID, BELADING, PRIJS) values (7, 1, 2731, 5, 1, 533, "
                                 "50, 2, '3', 0, 0.25)"));
            nota = MaakEABUitOrders(f.fx.dialogs, f.eab, {{7, 1, TTransportmiddel::tmSTW}}, {}, false);
            f.sql(QStringLiteral("update EAB set KOPER_NUMMER = '301' where NUMMER = %1").arg(nota));
            f.sql(QStringLiteral("update EAB_PARTIJEN set OMSCHRIJVING = 'Tulp' where EAB = %1").arg(nota));
            opties.herberekenKarren = true;
            break;
        case Weg::UitTransacties:
            f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                                 "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, "
                                 "VERWERKT, FUSTCODE) values (10, 1, 'mail-1', 4711, 301, 2731, 4, 50, 1, 1, 0.31, 1, 'N', 575)"));
            nota = MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {});
            f.sql(QStringLiteral("update EAB_PARTIJEN set OMSCHRIJVING = 'Tulp' where EAB = %1").arg(nota));
            opties.herberekenKarren = true;
            break;
        case Weg::Correctie:
            nota = andere;
            opties = {.heeftBericht = true, .hergebruikBarcodes = true, .correctie = true};
            break;
        }
        ASSERT_GT(nota, 0) << g.naam;
        f.fx.dialogs.clear();
        bool correctieGesloten = false;
        EXPECT_EQ(f.maak(nota, opties, &correctieGesloten), Afdrukroute::Uitkomst::Gemaakt)
            << g.naam << ": " << f.meldingen.join('|').toStdString();
        EXPECT_EQ(f.barcodes(nota), QLatin1String(g.codes)) << g.naam;
        EXPECT_EQ(f.dubbeleBarcodes(), QStringList()) << g.naam;
        EXPECT_EQ(f.partijenZonderEigenBrief(nota), 0) << g.naam;
        EXPECT_EQ(f.tekst(QStringLiteral("select EERSTE_BARCODE from EAB where NUMMER = %1").arg(nota)), QLatin1String(g.codes)) << g.naam;
        // The counter moves past a note with new codes and is never emptied.
        EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), QLatin1String(g.teller)) << g.naam;
        // A made correction closes without asking to make it again.
        if (g.weg == Weg::Correctie) {
            EXPECT_TRUE(correctieGesloten) << f.fx.dialogs.texts().join('|').toStdString();
        }
    }
}

// A code that another note printed is refused, whatever the way of making.
TEST(EABMaken, ACodeOnAnotherNotesPrintedLetterStopsTheMake)
{
    MaakFixture f;
    const int nota = f.bewaardeNota();
    // Another note printed the note's code AB1000 (the counter had been set
    // back by hand before the note was saved).
    f.nota(900, QStringLiteral("EINDVESTIGING"), QStringLiteral("2"));
    f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, AFGEDRUKT) values (900, 900, 'AB1000', 'J')"));
    f.fx.dialogs.clear();
    EXPECT_EQ(f.maak(nota), Afdrukroute::Uitkomst::Gestopt);
    EXPECT_TRUE(f.fx.dialogs.texts().contains(
        QStringLiteral("LET OP! Deze barcode is al gebruikt in een andere EAB ! Corrigeer de brief op een andere wijze !!")));
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB where NUMMER = %1 and BERICHT is null").arg(nota)), 1);
    EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), QStringLiteral("AB1000"));
}

// Six FloraHolland lots, the sixth without containers: the sixth starts the
// second letter, and both letters are stored with their lots.
TEST(EABMaken, ASixthLotWithoutContainersIsOnTheSecondLetter)
{
    MaakFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    NotaKarren karren(f.fx.dm, f.fx.dialogs, brief);
    brief.NaOpslaan = [&karren] { karren.Bewaren(); };
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    karren.Nieuw();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
    BriefOpslaan(f.fx.dialogs, brief);
    ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP2")));
    f.eab.cdsPartijen->edit();
    f.eab.cdsPartijen->fieldByName(QStringLiteral("FUST_AANTAL")).setAsInteger(0);
    f.eab.cdsPartijen->post();
    BriefOpslaan(f.fx.dialogs, brief);
    const int nota = brief.Nummer();
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select BARCODE_IN_GRID || VOLGLETTER from EAB_PARTIJEN where EAB = %1 order by VOLGNUMMER")
                             .arg(nota)),
              (QStringList{"AB1000A", "AB1000B", "AB1000C", "AB1000D", "AB1000E", "AB1001A"}));
    EXPECT_EQ(f.barcodes(nota), QStringLiteral("AB1000,AB1001"));
    EXPECT_EQ(f.partijenZonderEigenBrief(nota), 0);
    brief.Afsluiten();
}

// Notes made one after another by every road (a correction of the note
// before keeps its codes), for every auction's kind of letter: no code is on
// two notes, and FloraHolland's A4 stock gives one number per letter.
TEST(EABMaken, NotesByEveryRoadTakeUniqueCodesAndOneA4NumberPerLetter)
{
    struct Soort {
        const char *naam;
        TVeiling veiling;
        core::TVestiging vestiging;
        std::vector<std::pair<const char *, const char *>> instellingen;
    };
    const Soort soorten[] = {
        {"FloraHolland A4", TVeiling::FloraHolland, core::TVestiging::vesNaaldwijk, {{"FH_A4", "J"}}},
        {"FloraHolland eigen nummering", TVeiling::FloraHolland, core::TVestiging::vesNaaldwijk, {{"FH_A4", "N"}}},
        {"Aalsmeer A4", TVeiling::Aalsmeer, core::TVestiging::vesAalsmeer, {{"VBA_A4", "J"}, {"LAATSTEBA3", "10000"}}},
        {"Aalsmeer voorgedrukt", TVeiling::Aalsmeer, core::TVestiging::vesAalsmeer, {{"VBA_A4", "N"}, {"LAATSTEBA3", "20000"}}},
        {"Plantion A4", TVeiling::Plantion, core::TVestiging::vesPlantion, {{"PLANTION_A4", "J"}, {"LAATSTEBARKODE_PLANTION", "300000"}}},
        {"Ai2", TVeiling::Ai2, core::TVestiging::vesAi2, {{"LAATSTEBA_Ai2", "40000"}}},
    };
    for (const Soort &soort : soorten) {
        SCOPED_TRACE(soort.naam);
        MaakFixture f;
        for (const auto &[kolom, waarde] : soort.instellingen)
            f.alginst(QLatin1String(kolom), QLatin1String(waarde));
        const bool a4Voorraad = soort.veiling == TVeiling::FloraHolland && soort.instellingen.front().second == std::string_view("J");
        const int voorraad = 40;
        if (a4Voorraad) {
            for (int i = 1; i <= voorraad; ++i)
                f.sql(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (%1, 'A4%2', 'N')").arg(i).arg(i, 4, 10, QLatin1Char('0')));
        }
        NieuweEABKeuze keuze = AanvoerbriefFixture::klokBloemen();
        keuze.vestiging = soort.vestiging;
        f.sql(QStringLiteral("insert into ORDERS (NUMMER, GLN_COMPANYCODE_SENDER) values (7, '8712345000005')"));
        int vorige = f.bewaardeNota(1, keuze);
        ASSERT_EQ(f.maak(vorige), Afdrukroute::Uitkomst::Gemaakt) << f.meldingen.join('|').toStdString();
        for (int ronde = 1; ronde <= 3; ++ronde) {
            for (int weg = 0; weg < 5; ++weg) {
                SCOPED_TRACE(QStringLiteral("ronde %1, weg %2").arg(ronde).arg(weg).toStdString());
                AanvoerbriefOpties opties;
                int nota = 0;
                if (weg == 0) {
                    nota = f.bewaardeNota(1, keuze);
                } else if (weg == 1) {
                    nota = f.eab.KopieerEAB(vorige);
                } else if (weg == 2) {
                    f.sql(QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, PRODUCTCODE, RESP_STATUS, TRANSPORTMIDDEL, FUSTCODE, "
                                         "FUSTINHOUD, AANTAL_BESTELD, AANTAL_BESTELD_EENHEID, BELADING, PRIJS) values (7, %1, 2731, 5, 1, "
                                         "533, 50, 2, '3', 0, 0.25)")
                              .arg(ronde));
                    nota = MaakEABUitOrders(f.fx.dialogs, f.eab, {{7, ronde, TTransportmiddel::tmSTW}}, {soort.veiling, soort.vestiging}, false);
                    f.sql(QStringLiteral("update EAB set KOPER_NUMMER = '301' where NUMMER = %1").arg(nota));
                    opties.herberekenKarren = true;
                } else if (weg == 3) {
                    f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, "
                                         "AANTAL_EENHEDEN, STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, "
                                         "TRANSPORTMIDDEL, VERWERKT, FUSTCODE) values (%1, 1, 'mail-1', 4711, 301, 2731, 4, 50, 1, 1, 0.31, 1, "
                                         "'N', 575)")
                              .arg(10 + ronde));
                    nota = MaakEABUitEKT(f.fx.dialogs, f.eab, {10 + ronde}, {soort.veiling, soort.vestiging});
                    opties.herberekenKarren = true;
                } else {
                    nota = vorige;
                    opties = {.heeftBericht = true, .hergebruikBarcodes = true, .correctie = true};
                }
                ASSERT_GT(nota, 0);
                f.sql(QStringLiteral("update EAB_PARTIJEN set OMSCHRIJVING = 'Tulp' where EAB = %1").arg(nota));
                f.fx.dialogs.clear();
                ASSERT_EQ(f.maak(nota, opties), Afdrukroute::Uitkomst::Gemaakt) << f.meldingen.join('|').toStdString();
                vorige = nota;
            }
        }
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select BARCODE from BRIEVEN group by BARCODE having count(distinct EAB) > 1")), QStringList());
        const int brieven = f.getal(QStringLiteral("select count(distinct BARCODE) from BRIEVEN"));
        EXPECT_EQ(brieven, f.getal(QStringLiteral("select count(*) from BRIEVEN")));
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB where BERICHT is not null")), 13);
        // Every note is the auction's own.
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select distinct EINDVESTIGING from EAB")),
                  QStringList{QString::number(core::VestigingToVeilingnummer(soort.vestiging))});
        // Used numbers leave the stock when a note is made.
        if (a4Voorraad) {
            EXPECT_EQ(voorraad - f.getal(QStringLiteral("select count(*) from BRIEFNUMMERS")), brieven);
        }
    }
}
