// The letter code of a note is the code of the sheet it is printed on, for
// every kind of letter, whatever the order of saving and printing: the code
// stored on the letter, as first barcode and in the message is the one the
// counter (or the A4 stock) gives at the moment of printing, the counter
// moves only once a note is made, and the notes made use the stack's sheets
// in counter order. A correction that reuses its codes keeps them; one that
// does not takes the next sheet. A change of paper, in the settings or in
// the editor, after the note was saved is the paper it is printed on.
#include "core/auctions/briefnummers.h"
#include "deliverynotes/clocktransactions/eabuitekt.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/forms/printing/afdrukoordeel.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabuitorders.h"
#include "deliverynotes/printing/afdrukopties.h"
#include "deliverynotes/printing/afdrukroute.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "platform/actions/actiebewaking.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "deliverynotes/forms/notes/notabouwvragen.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deliverynotes;
using core::TVeiling;
using core::TVestiging;

namespace {

struct Lettersoort {
    const char *naam;
    TVestiging vestiging;
    TVeiling veiling;
    const char *papierKolom;  // the auction's A4 choice (nullptr: always A4)
    const char *papier;       // the paper the notes start on
    const char *anderPapier;  // the paper switched to after the save
    const char *tellerKolom;  // the counter of the auction
};

const Lettersoort soorten[] = {
    {"FloraHollandEigen", TVestiging::vesNaaldwijk, TVeiling::FloraHolland, "FH_A4", "N", "J", "FHBARKODE"},
    {"FloraHollandA4", TVestiging::vesNaaldwijk, TVeiling::FloraHolland, "FH_A4", "J", "N", "FHBARKODE"},
    {"AalsmeerStapel", TVestiging::vesAalsmeer, TVeiling::Aalsmeer, "VBA_A4", "N", "J", "LAATSTEBA3"},
    {"AalsmeerA4", TVestiging::vesAalsmeer, TVeiling::Aalsmeer, "VBA_A4", "J", "N", "LAATSTEBA3"},
    {"PlantionStapel", TVestiging::vesPlantion, TVeiling::Plantion, "PLANTION_A4", "N", "B", "LAATSTEBARKODE_PLANTION"},
    {"PlantionA4", TVestiging::vesPlantion, TVeiling::Plantion, "PLANTION_A4", "B", "N", "LAATSTEBARKODE_PLANTION"},
    {"Ai2", TVestiging::vesAi2, TVeiling::Ai2, nullptr, nullptr, nullptr, "LAATSTEBA_AI2"},
};

enum class Weg {
    OpgeslagenNaAndere,        // saved, another note made, then printed
    CorrectieMetHergebruik,    // made, then corrected reusing its codes
    CorrectieZonderHergebruik, // made, then corrected with new codes
    PapierInInstellingen,      // saved, paper changed in the settings, printed
    PapierInEditor,            // saved, paper changed in the editor, printed
    NeeNaTrekking,             // codes drawn, not kept ("Nee"), the next note made
    NeeUitKlok,                // a note from clock transactions opened, not kept, the next note made
    NeeUitBestelling,          // a note from an order opened, not kept, the next note made
    VoorbeeldDanPapier,        // "Voorbeeld", then the paper switched in the editor, printed
};

struct Fixture : AanvoerbriefFixture {
    QTemporaryDir map;
    const Lettersoort &soort;

    explicit Fixture(const Lettersoort &s)
        : soort(s)
    {
        alginst(QStringLiteral("FHBARKODE"), QStringLiteral("20000A"));
        alginst(QStringLiteral("LAATSTEBA3"), QStringLiteral("00100"));
        alginst(QStringLiteral("LAATSTEBARKODE_PLANTION"), QStringLiteral("000100"));
        alginst(QStringLiteral("LAATSTEBA_AI2"), QStringLiteral("00100"));
        for (int i = 0; i < 6; ++i)
            sql(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (%1, 'AB%2', 'N')").arg(i + 1).arg(1000 + i));
        if (soort.papierKolom)
            alginst(QString::fromLatin1(soort.papierKolom), QString::fromLatin1(soort.papier));
        fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        // The buyer and the grower of the notes made from an order or from clock transactions.
        sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, FH_ADM_NR, ZICHTBAAR) values (1, 'Bloemist', '8711111000015', "
                           "301, 'J')"));
        alginst(QStringLiteral("EAN"), QStringLiteral("8714231000001"));
        sql(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM, EAN) values (1, 4711, 'FH', 'Kwekerij De Tulp', "
                           "'8714231000001')"));
    }

    // A note made from one sale of the clock or from one order line, as its
    // page makes it before the editor opens it; its number.
    int uitBron(Weg weg)
    {
        if (weg == Weg::NeeUitKlok) {
            sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                               "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, VERWERKT, "
                               "FUSTCODE) values (10, 1, 'mail-1', 4711, 301, 2731, 4, 50, 1, 1, 0.31, 1, 'N', 575)"));
            return MaakEABUitEKT(fx.dialogs, eab, {10}, {soort.veiling, soort.vestiging});
        }
        sql(QStringLiteral("insert into ORDERS (NUMMER, GLN_COMPANYCODE_SENDER) values (7, '8712345000005')"));
        sql(QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, PRODUCTCODE, RESP_STATUS, TRANSPORTMIDDEL, FUSTCODE, FUSTINHOUD, "
                           "AANTAL_BESTELD, AANTAL_BESTELD_EENHEID, BELADING, PRIJS) values (7, 1, 2731, 5, 1, 533, 50, 2, '3', 0, 0.25)"));
        return MaakEABUitOrders(fx.dialogs, eab, {{7, 1, core::TTransportmiddel::tmSTW}}, {soort.veiling, soort.vestiging}, false);
    }

    // A new clock note of one lot, saved; its number.
    int opgeslagen()
    {
        Aanvoerbrief brief{fx.dm, vbn, eab, fx.dialogs};
        NotaKarren karren{fx.dm, fx.dialogs, brief};
        brief.NaOpslaan = [&] { karren.Bewaren(); };
        NieuweEABKeuze keuze = klokBloemen();
        keuze.vestiging = soort.vestiging;
        EXPECT_TRUE(platform::voerBewaaktUit([&] {
            brief.Nieuw(keuze);
            EXPECT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
            brief.ZetVeld(QStringLiteral("OPSTELBLOK"), QStringLiteral("A12"));
            brief.ZetKwaliteit(QStringLiteral("A1"));
            karren.Nieuw();
            BriefOpslaan(fx.dialogs, brief);
        })) << fx.dialogs.texts().join('|').toStdString();
        const int nummer = brief.Nummer();
        brief.NaOpslaan = nullptr;
        brief.Afsluiten();
        return nummer;
    }

    // Note `nummer` opened as the editor opens it, `voor` run on it, then
    // printed and confirmed.
    void drukAf(int nummer, const AanvoerbriefOpties &opties, const std::function<void(Aanvoerbrief &, NotaKarren &)> &voor = {})
    {
        Aanvoerbrief brief{fx.dm, vbn, eab, fx.dialogs};
        NotaKarren karren{fx.dm, fx.dialogs, brief};
        brief.NaOpslaan = [&] { karren.Bewaren(); };
        Afdrukroute route{fx.dm, vbn, brief};
        Afdrukroute::Uitkomst uitkomst = Afdrukroute::Uitkomst::Gestopt;
        EXPECT_TRUE(platform::voerBewaaktUit([&] {
            brief.Openen(nummer, opties);
            karren.Laden();
            brief.ZetKwaliteit(QStringLiteral("A1"));
            if (voor)
                voor(brief, karren);
            uitkomst = AfdrukrouteVolgen(fx.dialogs, route, AfdrukModus::Afdrukken, {}, {true, {}, map.path()});
        })) << fx.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(uitkomst, Afdrukroute::Uitkomst::Gemaakt) << fx.dialogs.texts().join('|').toStdString();
        brief.NaOpslaan = nullptr;
        brief.Afsluiten();
    }
    int nieuwGemaakt()
    {
        const int nummer = opgeslagen();
        drukAf(nummer, {});
        return nummer;
    }

    bool a4() { return core::A4Printen(fx.dm, soort.veiling).value_or(false); }
    bool stock() { return soort.veiling == TVeiling::FloraHolland && a4(); }
    QString teller() { return tekst(QStringLiteral("select %1 from ALGINST").arg(QLatin1String(soort.tellerKolom))); }
    // The code of the next sheet for the paper chosen now: the first free
    // number of the A4 stock, or the counter's.
    QString volgendeVel()
    {
        return stock() ? tekst(QStringLiteral("select first 1 BRIEFNR from BRIEFNUMMERS where coalesce(GEBRUIKT, 'N') = 'N' order by NUMMER"))
                       : teller();
    }
    QString code(int nota) { return tekst(QStringLiteral("select list(BARCODE) from BRIEVEN where EAB = %1").arg(nota)); }
    void papier(const char *keuze) { alginst(QString::fromLatin1(soort.papierKolom), QString::fromLatin1(keuze)); }

    // The code of note `nota` is one code on its letter, as first and last
    // barcode and in its message, all printed.
    void eenCode(int nota, const QString &verwacht)
    {
        SCOPED_TRACE(nota);
        EXPECT_EQ(code(nota), verwacht);
        EXPECT_EQ(tekst(QStringLiteral("select EERSTE_BARCODE || '-' || LAATSTE_BARCODE from EAB where NUMMER = %1").arg(nota)),
                  verwacht + QLatin1Char('-') + verwacht);
        EXPECT_EQ(tekst(QStringLiteral("select list(distinct AFGEDRUKT) from BRIEVEN where EAB = %1").arg(nota)), QStringLiteral("J"));
        const QString bericht = tekst(QStringLiteral("select BERICHT from EAB where NUMMER = %1").arg(nota));
        EXPECT_TRUE(bericht.contains(verwacht)) << bericht.toStdString();
    }
    QString na(const QString &code)
    {
        return core::Get_VolgendeBarcode(fx.dm.sqlConn(), fx.dialogs, 0, soort.veiling, code, a4(), true, 0).code;
    }
};

class Briefcodevolgorde : public testing::TestWithParam<std::tuple<Lettersoort, Weg>> {};

} // namespace

TEST_P(Briefcodevolgorde, TheCodeOnPaperIsTheSheetsStoredAndSent)
{
    const auto &[soort, weg] = GetParam();
    if (!soort.papierKolom && (weg == Weg::PapierInInstellingen || weg == Weg::PapierInEditor || weg == Weg::VoorbeeldDanPapier))
        GTEST_SKIP() << "Ai2 drukt altijd op A4";
    Fixture f(soort);
    const QString eerste = f.volgendeVel();
    ASSERT_FALSE(eerste.isEmpty());
    const bool stock = f.stock();
    // The sheet after the first: the stock's second number, or the counter's next code.
    const QString tweede = stock ? QStringLiteral("AB1001") : f.na(eerste);
    switch (weg) {
    case Weg::OpgeslagenNaAndere: {
        const int a = f.opgeslagen();
        const int b = f.nieuwGemaakt();
        f.eenCode(b, eerste);
        f.drukAf(a, {});
        f.eenCode(a, tweede);
        EXPECT_EQ(f.volgendeVel(), stock ? QStringLiteral("AB1002") : f.na(tweede));
        break;
    }
    case Weg::CorrectieMetHergebruik:
    case Weg::CorrectieZonderHergebruik: {
        const bool hergebruik = weg == Weg::CorrectieMetHergebruik;
        const int a = f.nieuwGemaakt();
        f.eenCode(a, eerste);
        const QString tellerNaMaken = f.volgendeVel();
        f.drukAf(a, {.heeftBericht = true, .hergebruikBarcodes = hergebruik, .correctie = true});
        f.eenCode(a, hergebruik ? eerste : tweede);
        // Reused codes take no new sheet from the counter.
        EXPECT_EQ(f.volgendeVel(), hergebruik ? tellerNaMaken : (stock ? QStringLiteral("AB1002") : f.na(tweede)));
        break;
    }
    case Weg::PapierInInstellingen:
    case Weg::PapierInEditor: {
        const int a = f.opgeslagen();
        const QString opgeslagen = f.code(a);
        EXPECT_EQ(opgeslagen, eerste);
        f.papier(soort.anderPapier);
        const QString nieuwVel = f.volgendeVel();
        if (weg == Weg::PapierInInstellingen) {
            f.drukAf(a, {});
        } else {
            f.papier(soort.papier);
            f.drukAf(a, {}, [&](Aanvoerbrief &brief, NotaKarren &karren) {
                A4KeuzeToepassen(f.fx.dm, brief, karren, QString::fromLatin1(soort.anderPapier));
            });
        }
        // The sheet of the new paper, whatever the note was saved with: at
        // FloraHolland the stock's number instead of the stack's code, or
        // the other way round.
        EXPECT_EQ(f.a4(), QLatin1String(soort.anderPapier) != QLatin1String("N"));
        f.eenCode(a, nieuwVel);
        if (soort.veiling == TVeiling::FloraHolland) {
            EXPECT_NE(nieuwVel, opgeslagen);
        }
        break;
    }
    case Weg::NeeNaTrekking: {
        {
            Aanvoerbrief brief{f.fx.dm, f.vbn, f.eab, f.fx.dialogs};
            NotaKarren karren{f.fx.dm, f.fx.dialogs, brief};
            brief.NaOpslaan = [&] { karren.Bewaren(); };
            NieuweEABKeuze keuze = AanvoerbriefFixture::klokBloemen();
            keuze.vestiging = soort.vestiging;
            ASSERT_TRUE(platform::voerBewaaktUit([&] {
                brief.Nieuw(keuze);
                EXPECT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
                karren.Nieuw();
                BriefOpslaan(f.fx.dialogs, brief);
            }));
            EXPECT_EQ(f.code(brief.Nummer()), eerste);
            f.fx.dialogs.answerNo(); // "EAB is nog niet aangemaakt/afgedrukt. Wilt u de gegevens wel bewaren ? "
            EXPECT_TRUE(BriefMagSluiten(f.fx.dialogs, brief));
            brief.NaOpslaan = nullptr;
            brief.Afsluiten();
        }
        EXPECT_EQ(f.volgendeVel(), eerste);
        f.eenCode(f.nieuwGemaakt(), eerste);
        break;
    }
    case Weg::NeeUitKlok:
    case Weg::NeeUitBestelling: {
        const int nota = f.uitBron(weg);
        ASSERT_GT(nota, 0) << f.fx.dialogs.texts().join('|').toStdString();
        {
            Aanvoerbrief brief{f.fx.dm, f.vbn, f.eab, f.fx.dialogs};
            NotaKarren karren{f.fx.dm, f.fx.dialogs, brief};
            brief.NaOpslaan = [&] { karren.Bewaren(); };
            ASSERT_TRUE(platform::voerBewaaktUit([&] {
                brief.Openen(nota, {.herberekenKarren = true, .zojuistGemaakt = true});
                karren.Laden();
            })) << f.fx.dialogs.texts().join('|').toStdString();
            f.fx.dialogs.answerNo(); // "EAB is nog niet aangemaakt/afgedrukt. Wilt u de gegevens wel bewaren ? "
            EXPECT_TRUE(BriefMagSluiten(f.fx.dialogs, brief));
            brief.NaOpslaan = nullptr;
            brief.Afsluiten();
        }
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB where NUMMER = %1").arg(nota)), 0);
        EXPECT_EQ(f.volgendeVel(), eerste);
        f.eenCode(f.nieuwGemaakt(), eerste);
        break;
    }
    case Weg::VoorbeeldDanPapier: {
        const int a = f.opgeslagen();
        // The preview shows the sheet of the paper the note starts on.
        EXPECT_TRUE(platform::voerBewaaktUit([&] {
            Aanvoerbrief brief{f.fx.dm, f.vbn, f.eab, f.fx.dialogs};
            NotaKarren karren{f.fx.dm, f.fx.dialogs, brief};
            Afdrukroute route{f.fx.dm, f.vbn, brief};
            brief.Openen(a, {});
            karren.Laden();
            AfdrukrouteVolgen(f.fx.dialogs, route, AfdrukModus::Voorbeeld, {}, {true, {}, f.map.path()});
            brief.Afsluiten();
        })) << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(f.volgendeVel(), eerste);
        // Switched in the editor after the preview and printed: the new
        // paper's sheet; the first paper's stack has not moved.
        f.papier(soort.anderPapier);
        const QString nieuwVel = f.volgendeVel();
        f.papier(soort.papier);
        f.drukAf(a, {}, [&](Aanvoerbrief &brief, NotaKarren &karren) {
            A4KeuzeToepassen(f.fx.dm, brief, karren, QString::fromLatin1(soort.anderPapier));
        });
        f.eenCode(a, nieuwVel);
        f.papier(soort.papier);
        EXPECT_EQ(f.volgendeVel(), soort.veiling == TVeiling::FloraHolland ? eerste : f.na(nieuwVel));
        break;
    }
    }
    // Whatever the road, no code is on the letters of two notes.
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select BARCODE from BRIEVEN group by BARCODE having count(distinct EAB) > 1")), QStringList());
}

using Geval = std::tuple<Lettersoort, Weg>;

static std::string GevalNaam(const testing::TestParamInfo<Geval> &info)
{
    static const char *wegen[] = {"OpgeslagenNaAndere", "CorrectieMetHergebruik", "CorrectieZonderHergebruik",
                                  "PapierInInstellingen", "PapierInEditor", "NeeNaTrekking",
                                  "NeeUitKlok",         "NeeUitBestelling",       "VoorbeeldDanPapier"};
    return std::string(std::get<0>(info.param).naam) + '_' + wegen[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Soorten, Briefcodevolgorde,
                         testing::Combine(testing::ValuesIn(soorten),
                                          testing::Values(Weg::OpgeslagenNaAndere, Weg::CorrectieMetHergebruik, Weg::CorrectieZonderHergebruik,
                                                          Weg::PapierInInstellingen, Weg::PapierInEditor, Weg::NeeNaTrekking,
                                                          Weg::NeeUitKlok, Weg::NeeUitBestelling, Weg::VoorbeeldDanPapier)),
                         GevalNaam);
