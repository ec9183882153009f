// The EKT rows of a note and their CLOCKT interchange on a real database:
// only this program's rows are replaced, every lot's photos and sort codes go
// to its own row, the trolley-mode error stores nothing, and the buyer's
// address decides whether the EKT can go.
#include "deliverynotes/notes/dmeab.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/sqlopdracht.h"
#include "tests/deliverynotes/eabfixture.h"

#include <gtest/gtest.h>

using namespace deliverynotes;

namespace {

const QDateTime nu(QDate(2026, 12, 14), QTime(23, 50));

struct EKTFixture : EABFixture {
    EKTFixture()
    {
        sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, EMAIL_EKT, EKT_VERSTUREN, EKT_KLOKNUMMER, EKT_ZETELNUMMER) "
                           "values (1, 'Bloemenhandel De Roos', 2417, 'ekt@deroos.example', 'J', 4, 12)"));
    }
    // A Connect note at Naaldwijk for buyer 2417 with `partijen` lots on `karren` trolleys.
    void notaMetPartijen(int nummer, int partijen, int karren)
    {
        nota(nummer, QStringLiteral("KOPER_NUMMER, VEILING, EINDVESTIGING, BERICHTTYPE, AANVOERDATUM, KWEKERNUMMER, AANTALKARREN, "
                                    "AANTALPLATEN, TRANSPORTMIDDEL"),
             QStringLiteral("'2417', 2, 2, '103', '2026-12-15 06:30:00', 61234, %1, 0, 1").arg(karren));
        for (int i = 1; i <= partijen; ++i) {
            const int partij = nummer * 100 + i;
            sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, PRODUCTCODE, FUST_CODE, FUST_AANTAL, FUST_INHOUD, PRIJS, "
                               "BARCODE_IN_GRID, VOLGLETTER) values (%1, %2, %3, '2731', '533', 12, 50, 0.25, '1234567', 'A')")
                    .arg(partij)
                    .arg(nummer)
                    .arg(i));
            sql(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (%1, 5, 'S21', '4')")
                    .arg(partij));
        }
        for (int k = 1; k <= karren; ++k)
            sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, AANTALFUSTEN) values (%1, %2, %3, 12)")
                    .arg(nummer * 100 + k)
                    .arg(nummer)
                    .arg(k));
    }
};

} // namespace

TEST(MaakEKT, VervangtAlleenEigenRijenEnSchrijftHetBericht)
{
    EKTFixture f;
    f.notaMetPartijen(1, 2, 1);
    f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (101, 1, 'FOTO1')"));
    // A received transaction linked to the note, already on an invoice.
    f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, EAB, MAIL_ID, FACTUUR) values (500, 1, 1, 'mail-1', 3)"));
    f.sql(QStringLiteral("insert into EKT_SORTEERKODEN (TRANSACTIE, VOLGNUMMER, SORTEERKODE, EKT) values (500, 1, 'S20', 500)"));

    for (int keer = 0; keer < 2; ++keer) {
        f.eab.ekt().MaakEKT(f.fx.dialogs, 1, nu);
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select VOLGNUMMER || '|' || KOPERNUMMER || '|' || VEILINGCODE || '|' || AANTAL_EENHEDEN || '|' || "
                                            "coalesce(KLOKNUMMER, '-') || '|' || coalesce(ZETELNUMMER, '-') || '|' || "
                                            "coalesce(AANTAL_KARREN_COMMERCIEEL, -1) || '|' || iif(BERICHT is null, '-', 'bericht') from EKT "
                                            "where MAIL_ID = 'QX' order by VOLGNUMMER")),
                  (QStringList{"1|2417|10|12|4|12|0|bericht", "2|2417|10|12|4|12|1|-"}))
            << keer;
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT where NUMMER = 500 and FACTUUR = 3")), 1);
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT_SORTEERKODEN where EKT = 500")), 1);
        // The photo and sort codes of each lot on its own row.
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select S.VOLGNUMMER || S.SORTEERKODE || S.SK_VOLGNUMMER from EKT_SORTEERKODEN S join EKT E "
                                            "on E.NUMMER = S.EKT and E.VOLGNUMMER = 1 where E.MAIL_ID = 'QX' order by S.VOLGNUMMER")),
                  (QStringList{"1S215", "2S215"}));
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select EKT_VOLGNR || BEELDID from EKT_BEELDEN")), QStringList{"1FOTO1"});
    }
    const QString bericht = f.tekst(QStringLiteral("select BERICHT from EKT where MAIL_ID = 'QX' and VOLGNUMMER = 1"));
    EXPECT_EQ(bericht.count(QStringLiteral("LIN+++2731:VBN'")), 2);
    EXPECT_TRUE(bericht.contains(QStringLiteral("PRI+INV:0.250'\r\n")));
    EXPECT_TRUE(bericht.contains(QStringLiteral("IMD++S21+004'\r\n")));
    EXPECT_TRUE(bericht.contains(QStringLiteral("EQN+1:2'\r\n")));
}

// A buyer number that two buyers carry, and nothing on the note to tell
// which: the grower reads that two buyers carry it, not that none does.
TEST(MaakEKT, EenNummerVanTweeKopersZegtDatTweeKopersHetHebben)
{
    const struct {
        const char *naam;
        const char *tweedeKoper; // none: only the fixture's buyer carries 2417
        const char *melding;
    } gevallen[] = {
        {"twee kopers", "insert into KOPERS (NUMMER, NAAM, PLANTION_ADM_NR) values (2, 'Groothandel Kruis', 2417)",
         "Let op! Kopernummer onbepaald! De EAB is gekoppeld aan nummer 2417, maar 2 kopers hebben dit administratienummer en "
         "de EAB zegt niet welke. Controleer de kopers-gegevens (gegevensbeheer)."},
        {"geen koper", "delete from KOPERS",
         "Let op! Kopernummer onbepaald! De EAB is gekoppeld aan nummer 2417, maar er is geen koper ingevoerd met dit "
         "Floraholland Administratienummer."},
    };
    for (const auto &g : gevallen) {
        EKTFixture f;
        f.notaMetPartijen(1, 1, 1);
        // A Plantion note whose buyer the note does not name by GLN or name.
        f.sql(QStringLiteral("update EAB set VEILING = 6, EINDVESTIGING = 6, EAN_KOPER = null, KOPER_NAAM = null where NUMMER = 1"));
        f.sql(QString::fromLatin1(g.tweedeKoper));
        f.fx.dialogs.clear();
        f.eab.ekt().MaakEKT(f.fx.dialogs, 1, nu);
        EXPECT_TRUE(f.fx.dialogs.texts().contains(QString::fromUtf8(g.melding))) << g.naam << ": "
                                                                                 << f.fx.dialogs.texts().join(u'|').toStdString();
    }
}

// The old EKT rows go in the transaction that writes the new ones: when a
// lot cannot be written (here a plant passport longer than the EKT column),
// the note keeps its earlier EKT whole and the failure reaches the caller.
TEST(MaakEKT, EenMislukteNieuweEKTLaatDeOudeStaan)
{
    EKTFixture f;
    f.notaMetPartijen(1, 2, 1);
    f.eab.ekt().MaakEKT(f.fx.dialogs, 1, nu);
    const QStringList eerder = f.fx.kolom(QStringLiteral("select NUMMER || '|' || VOLGNUMMER || '|' || TRANSACTIE_ID from EKT order by 1"));
    ASSERT_EQ(eerder.size(), 2);
    f.sql(QStringLiteral("update EAB_PARTIJEN set PLANTENPASPOORT = 'NL-12345678901234567' where NUMMER = 102"));
    EXPECT_THROW(f.eab.ekt().MaakEKT(f.fx.dialogs, 1, nu), platform::SqlFout);
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select NUMMER || '|' || VOLGNUMMER || '|' || TRANSACTIE_ID from EKT order by 1")), eerder);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT_SORTEERKODEN")), 2);
}

// Sort-code keys of lot 10 and up stay apart from each other and from the
// next message's.
TEST(MaakEKT, SorteerkodeSleutelsBotsenNietVanafPartij11)
{
    EKTFixture f;
    f.notaMetPartijen(1, 12, 1);
    f.notaMetPartijen(2, 2, 1);
    f.eab.ekt().MaakEKT(f.fx.dialogs, 1, nu);
    f.eab.ekt().MaakEKT(f.fx.dialogs, 2, nu);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT_SORTEERKODEN")), 14);
    EXPECT_EQ(f.getal(QStringLiteral("select count(distinct TRANSACTIE) from EKT_SORTEERKODEN")), 14);
}

// A lot whose values were stored with blanks around them (as a CHAR column
// reads back padded) gives the same EKT row and the same sort-code lines as
// the lot without them.
TEST(MaakEKT, BlanksAroundALotsValuesReachNeitherItsRowNorItsMessage)
{
    EKTFixture f;
    f.notaMetPartijen(1, 1, 1);
    const auto gemaakt = [&f](const char *waarden) {
        f.sql(QStringLiteral("update EAB_PARTIJEN set %1 where EAB = 1").arg(QLatin1String(waarden)));
        f.eab.ekt().MaakEKT(f.fx.dialogs, 1, nu);
        QStringList uit = f.fx.kolom(QStringLiteral("select PRODUCTCODE || '|' || SK1 || '|' || S1_WAARDE || '|' || KWALITEIT || '|' || "
                                                    "PRODUCTOMSCHRIJVING_AFWIJKEND || '|' || FUSTCODE || '|' || K01 from EKT "
                                                    "where MAIL_ID = 'QX'"));
        const QString bericht = f.tekst(QStringLiteral("select BERICHT from EKT where MAIL_ID = 'QX' and VOLGNUMMER = 1"));
        for (const QString &regel : bericht.split(QStringLiteral("\r\n")))
            if (regel.startsWith(QStringLiteral("IMD+")) || regel.startsWith(QStringLiteral("LIN+")) || regel.startsWith(QStringLiteral("PAC+")))
                uit << regel;
        return uit;
    };
    const QStringList zonder = gemaakt("PRODUCTCODE = '2731', SK1 = 'S20', SK1_WAARDE = '60', KWALITEIT = 'A1', "
                                       "EIGEN_PRODUCTOMSCHRIJVING = 'Roos', FUST_CODE = '533', KK1 = 'K1'");
    ASSERT_EQ(zonder.value(0), QStringLiteral("2731|S20|60|A1|Roos|533|K1"));
    EXPECT_EQ(gemaakt("PRODUCTCODE = '2731   ', SK1 = 'S20', SK1_WAARDE = '60 ', KWALITEIT = 'A1 ', "
                      "EIGEN_PRODUCTOMSCHRIJVING = '  Roos   ', FUST_CODE = '533', KK1 = ' K1'"),
              zonder);
}

// A Rhein-Maas note of a grower without a passport registration: the EKT
// is made without it, and the grower is told once, by the maker.
TEST(MaakEKT, RheinMaasZonderPlantenpaspoortWordtEenKeerGemeld)
{
    EKTFixture f;
    f.notaMetPartijen(1, 1, 1);
    f.sql(QStringLiteral("update EAB set EINDVESTIGING = 24 where NUMMER = 1"));
    f.fx.dialogs.clear();
    f.eab.ekt().MaakEKT(f.fx.dialogs, 1, nu);
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{PlantenpaspoortOntbreekt});
    const QString bericht = f.tekst(QStringLiteral("select BERICHT from EKT where EAB = 1 and VOLGNUMMER = 1"));
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("UNB+"))) << bericht.toStdString();
    EXPECT_FALSE(bericht.contains(QStringLiteral("RFF+AIR"))) << bericht.toStdString();
}

TEST(MaakEKT, MeerderePartijenOpMeerdereKarrenGeeftEenFoutZonderBericht)
{
    EKTFixture f;
    f.notaMetPartijen(1, 2, 2);
    f.fx.dialogs.clear();
    EXPECT_FALSE(platform::voerBewaaktUit([&] { f.eab.ekt().MaakEKT(f.fx.dialogs, 1, nu); }));
    EXPECT_EQ(f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error),
              QStringList{QStringLiteral("Meerdere partijen en meerdere karren : EKT maken is niet mogelijk. Pas de gegevens aan. Maak bv 2 aparte EAB's ")})
        << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT where BERICHT is not null")), 0);
}

TEST(MaakEKT, ZonderKoperGeenEKT)
{
    EKTFixture f;
    f.notaMetPartijen(1, 1, 1);
    f.sql(QStringLiteral("update EAB set KOPER_NUMMER = null where NUMMER = 1"));
    f.fx.dialogs.clear();
    EXPECT_FALSE(platform::voerBewaaktUit([&] { f.eab.ekt().MaakEKT(f.fx.dialogs, 1, nu); }));
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("EKT niet relevant (géén koper bij EAB)")});
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT")), 0);
}

TEST(MaakEKT, EKTVersturenVolgtDeKoperOokZonderAdres)
{
    struct Geval {
        const char *versturen;
        const char *email;
        bool verwacht;
        QStringList meldingen;
    };
    const QString ongeldig = QStringLiteral("Let op : EKT- emailadres van koper is waarschijnlijk niet geldig : ");
    const Geval gevallen[] = {
        {"N", "ekt@deroos.example", false, {}},
        {"J", "ekt@deroos.example", true, {}},
        {"J", "deroos", true, {ongeldig + QStringLiteral("deroos")}},
        // A missing address is told once, not also as an invalid one.
        {"J", "", true,
         {QStringLiteral("EKT versturen is aangevinkt, maar er is geen emailadres opgegeven. Controleer de kopers-gegevens "
                         "(gegevensbeheer)")}},
    };
    for (const Geval &g : gevallen) {
        EKTFixture f;
        f.notaMetPartijen(1, 1, 1);
        f.sql(QStringLiteral("update KOPERS set EKT_VERSTUREN = '%1', EMAIL_EKT = '%2'")
                  .arg(QLatin1String(g.versturen), QLatin1String(g.email)));
        EXPECT_EQ(f.eab.ekt().EKTVersturen(f.fx.dialogs, 1), g.verwacht) << g.versturen << g.email;
        EXPECT_EQ(f.fx.dialogs.texts(), g.meldingen) << g.versturen << g.email;
    }
}
