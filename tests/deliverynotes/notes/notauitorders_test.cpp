// Notes made without the editor on a real database: trolleys and letters from
// loading densities, a note from order lines built in one transaction, and a
// note from clock transactions with a trolley and letter per commercial
// trolley and every transaction linked, asking nothing while writing.
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/clocktransactions/eabuitekt.h"
#include "deliverynotes/notes/eabuitorders.h"
#include "deliverynotes/notes/notakoper.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/transactions.h"
#include "tests/deliverynotes/eabfixture.h"
#include "tests/support/database/andereverbinding.h"
#include "deliverynotes/forms/notes/notabouwvragen.h"

#include <gtest/gtest.h>

#include <functional>

using namespace core;
using namespace deliverynotes;

namespace {

struct NotaFixture : EABFixture {
    NotaFixture()
    {
        alginst(QStringLiteral("FH_A4"), QStringLiteral("N"));
        alginst(QStringLiteral("FHBARKODE"), QStringLiteral("00100A"));
        alginst(QStringLiteral("VBA_A4"), QStringLiteral("N"));
        alginst(QStringLiteral("LAATSTEBA3"), QStringLiteral("00100"));
        // Density 1: 10 containers on 5 shelves; density 2: 8 on 4; density 20: 20 on 10.
        sql(QStringLiteral("insert into BELADINGSDICHTHEID (NUMMER, AANTAL_TABLEAUS_OP_KAR, AANTAL_FUSTEN_OP_KAR, FUSTDICHTHEID) "
                           "values (1, 5, 10, 1)"));
        sql(QStringLiteral("insert into BELADINGSDICHTHEID (NUMMER, AANTAL_TABLEAUS_OP_KAR, AANTAL_FUSTEN_OP_KAR, FUSTDICHTHEID) "
                           "values (2, 4, 8, 2)"));
        sql(QStringLiteral("insert into BELADINGSDICHTHEID (NUMMER, AANTAL_TABLEAUS_OP_KAR, AANTAL_FUSTEN_OP_KAR, FUSTDICHTHEID) "
                           "values (3, 10, 20, 20)"));
    }
    void partij(int nota, int nummer, int belading, int fusten, double kardeel)
    {
        sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, BELADING, FUST_AANTAL, KARDEEL) values (%1, %2, %1, %3, %4, %5)")
                .arg(nummer)
                .arg(nota)
                .arg(belading)
                .arg(fusten)
                .arg(kardeel));
    }
    // Containers per trolley, then each letter's trolley and barcode.
    QStringList karren(int nota)
    {
        return fx.kolom(QStringLiteral("select VOLGNUMMER || ':' || AANTALFUSTEN from KARREN where EAB = %1 order by VOLGNUMMER").arg(nota));
    }
    QStringList brieven(int nota)
    {
        return fx.kolom(QStringLiteral("select K.VOLGNUMMER || ':' || B.BARCODE from BRIEVEN B join EAB_KAR_BRIEF L on L.BRIEF = B.NUMMER "
                                       "join KARREN K on K.NUMMER = L.KAR where B.EAB = %1 order by B.NUMMER")
                            .arg(nota));
    }
};

} // namespace

TEST(KarrenEnBrieven, UitBeladingsdichtheden)
{
    NotaFixture f;
    // One loading of 20 per trolley, 45 containers, shares 2.25: one letter on the first trolley.
    f.nota(1, QStringLiteral("EINDVESTIGING, IEDERE_KAR_EEN_BRIEF"), QStringLiteral("2, 'N'"));
    for (int i = 1; i <= 3; ++i)
        f.partij(1, i, 3, 15, 0.75);
    f.eab.OpenEAB(1);
    f.eab.bestellingen().BerekenKarrenEnBrieven(f.fx.dialogs, 1, 1);
    EXPECT_EQ(f.karren(1), (QStringList{"1:20", "2:20", "3:5"}));
    EXPECT_EQ(f.brieven(1), QStringList{"1:00100A"});
    EXPECT_EQ(f.tekst(QStringLiteral("select AANTALKARREN || '|' || AANTALPLATEN || '|' || FUSTENTOTAAL from EAB where NUMMER = 1")),
              QStringLiteral("3|0|45"));

    // Two densities, a letter per trolley with the barcodes that follow from
    // the settings' next barcode; the codes are taken with the letters, so
    // the counter moves past them at once.
    f.nota(2, QStringLiteral("EINDVESTIGING, IEDERE_KAR_EEN_BRIEF"), QStringLiteral("2, 'J'"));
    f.partij(2, 11, 2, 8, 1);
    f.partij(2, 12, 1, 15, 1.5);
    f.eab.OpenEAB(2);
    EXPECT_EQ(f.eab.bestellingen().AantalBeladingen(2), 2);
    EXPECT_EQ(f.eab.bestellingen().BerekenAantalKarren(f.fx.dialogs, 2), 3);
    const QString teller = f.tekst(QStringLiteral("select FHBARKODE from ALGINST"));
    f.eab.bestellingen().BerekenKarrenEnBrieven(f.fx.dialogs, 2, 1);
    EXPECT_EQ(f.karren(2), (QStringList{"1:10", "2:5", "3:8"}));
    const QStringList brieven = f.brieven(2);
    ASSERT_EQ(brieven.size(), 3);
    EXPECT_TRUE(brieven[0].startsWith(QStringLiteral("1:")) && brieven[1].startsWith(QStringLiteral("2:"))
                && brieven[2].startsWith(QStringLiteral("3:")))
        << brieven.join(u' ').toStdString();
    EXPECT_EQ(brieven[0].mid(2), teller);
    EXPECT_NE(brieven[0].mid(2), brieven[1].mid(2));
    // The counter moves once the note is made, not when its letters are computed.
    EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), teller);

    // Computing again replaces the trolleys and letters.
    f.eab.bestellingen().BerekenKarrenEnBrieven(f.fx.dialogs, 2, 1);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from KARREN where EAB = 2")), 3);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from BRIEVEN where EAB = 2")), 3);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_KAR_BRIEF")), 4);
}

namespace {

struct OrderFixture : NotaFixture {
    OrderFixture()
    {
        fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        sql(QStringLiteral("insert into ORDERS (NUMMER, GLN_COMPANYCODE_SENDER) values (7, '8712345000005')"));
    }
    void regel(int item, int status)
    {
        sql(QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, PRODUCTCODE, RESP_STATUS, TRANSPORTMIDDEL, FUSTCODE, "
                           "FUSTINHOUD, AANTAL_BESTELD, AANTAL_BESTELD_EENHEID, BELADING, PRIJS) values (7, %1, 2731, %2, 1, 533, 50, 2, "
                           "'3', 0, 0.25)")
                .arg(item)
                .arg(status));
        sql(QStringLiteral("insert into ORDERITEM_NAD (ORDERNUMMER, ORDERITEM, VOLGNUMMER, NAD_TYPE, OMSCHRIJVING) values (7, %1, 0, 'BY', "
                           "'8713783000017')")
                .arg(item));
    }
    std::vector<TOrderregel> regels(int aantal)
    {
        std::vector<TOrderregel> uit;
        for (int item = 1; item <= aantal; ++item)
            uit.push_back({7, item, TTransportmiddel::tmSTW});
        return uit;
    }
};

} // namespace

TEST(NotaUitOrders, ElfRegelsGevenDrieBrievenBijFloraHollandEnAalsmeer)
{
    struct Geval {
        TEABUitOrdersKeuze keuze;
        QStringList nieuweBrief;
    };
    const Geval gevallen[] = {
        {{TVeiling::FloraHolland, TVestiging::vesNaaldwijk, TAanvoerType::atConnect_BDO, TBerichtType::btConnect}, {"6", "11"}},
        {{TVeiling::Aalsmeer, TVestiging::vesAalsmeer, TAanvoerType::atConnect_BDO, TBerichtType::btConnect}, {"5", "9"}},
    };
    for (const Geval &g : gevallen) {
        OrderFixture f;
        for (int item = 1; item <= 11; ++item)
            f.regel(item, item == 4 ? 24 : 5); // 24 counts as agreed
        const int nota = MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(11), g.keuze, false);
        ASSERT_GT(nota, 0);
        EXPECT_EQ(f.getal(QStringLiteral("select BRIEVEN_OP_KAR from EAB where NUMMER = %1").arg(nota)), 3);
        EXPECT_EQ(f.getal(QStringLiteral("select AANTAL_PARTIJEN from EAB where NUMMER = %1").arg(nota)), 11);
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select VOLGNUMMER from EAB_PARTIJEN where EAB = %1 and NIEUWEBRIEF = 'J' order by VOLGNUMMER")
                                 .arg(nota)),
                  g.nieuweBrief);
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from ORDERS_ITEMS where EAB = %1").arg(nota)), 11);
        EXPECT_EQ(f.tekst(QStringLiteral("select EAN_KOPER from EAB where NUMMER = %1").arg(nota)), QStringLiteral("8713783000017"));
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from BRIEVEN where EAB = %1").arg(nota)), 3);
    }
}

TEST(NotaUitOrders, KwekernummerVanDeVerkoperUitDeEigenGegevens)
{
    // The participant list does not know the grower; his own GLN in the
    // settings or on a grower row gives his number for the note's auction.
    struct Geval {
        const char *verkoper;
        TVeiling veiling;
        TVestiging vestiging;
        int kweker;
    };
    const Geval gevallen[] = {
        {"8711111000007", TVeiling::FloraHolland, TVestiging::vesNaaldwijk, 1111},
        {"8711111000007", TVeiling::Aalsmeer, TVestiging::vesAalsmeer, 2222},
        {"8712222000004", TVeiling::FloraHolland, TVestiging::vesNaaldwijk, 3333},
        {"8719999000003", TVeiling::FloraHolland, TVestiging::vesNaaldwijk, 0},
        // No seller on the line (buyers name it on another line only): the grower's own GLN.
        {"", TVeiling::FloraHolland, TVestiging::vesNaaldwijk, 1111},
    };
    for (const Geval &g : gevallen) {
        OrderFixture f;
        f.alginst(QStringLiteral("EAN"), QStringLiteral("8711111000007"));
        f.sql(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (1, 2222, '01')"));
        f.sql(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (2, 1111, '03')"));
        f.sql(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, EAN) values (3, 3333, '06', '8712222000004')"));
        f.regel(1, 5);
        f.sql(QStringLiteral("insert into ORDERITEM_NAD (ORDERNUMMER, ORDERITEM, VOLGNUMMER, NAD_TYPE, OMSCHRIJVING) values (7, %1, 1, 'SE', '%2')")
                  .arg(*g.verkoper ? 1 : 2)
                  .arg(*g.verkoper ? QLatin1String(g.verkoper) : QLatin1String("8719999000003")));
        const int nota = MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(1), {g.veiling, g.vestiging, TAanvoerType::atConnect_BDO, TBerichtType::btConnect}, false);
        ASSERT_GT(nota, 0) << g.verkoper;
        EXPECT_EQ(f.getal(QStringLiteral("select KWEKERNUMMER from EAB where NUMMER = %1").arg(nota)), g.kweker) << g.verkoper;
        // "Not in the grower records" only when they did not give the number either.
        const QString verkoper = *g.verkoper ? QLatin1String(g.verkoper) : QStringLiteral("8711111000007");
        const bool onbepaald = f.fx.dialogs.texts().join(u'|').contains(QStringLiteral("Het EAN (%1) nummer komt niet voor").arg(verkoper));
        EXPECT_EQ(onbepaald, g.kweker == 0) << g.verkoper << ": " << f.fx.dialogs.texts().join(u'|').toStdString();
    }
}

TEST(NotaUitOrders, EenNietAkkoordeRegelLaatNietsAchter)
{
    OrderFixture f;
    f.regel(1, 5);
    f.regel(2, 5);
    f.regel(3, 0);
    const QString volgende = f.tekst(QStringLiteral("select FHBARKODE from ALGINST"));
    EXPECT_FALSE(platform::voerBewaaktUit([&] { MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(3), {}, false); }));
    EXPECT_TRUE(f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Message)
                    .contains(QStringLiteral("Bestelling nog niet akkoord. EAB nog niet mogelijk. Order=7 Regel 3")));
    for (const char *tabel : {"EAB", "EAB_PARTIJEN", "KARREN", "BRIEVEN"})
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabel))), 0) << tabel;
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from ORDERS_ITEMS where EAB is not null")), 0);
    EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), volgende);

    // Allowed open, the same lines make a note; a line added twice is told,
    // once: its carrier, changed since, is no warning for a line not added.
    const int nota = MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(3), {}, true);
    ASSERT_GT(nota, 0);
    f.sql(QStringLiteral("update ORDERS_ITEMS set TRANSPORTMIDDEL = TRANSPORTMIDDEL + 1 where ITEM = 2"));
    f.fx.dialogs.clear();
    EXPECT_FALSE(platform::voerBewaaktUit([&] { BestellingToevoegenAanNota(f.fx.dialogs, f.eab, nota, 7, 2); }));
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("Deze bestelling is reeds toegevoegd. Order=7 Regel 2")});
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN")), 3);
}

// Another workstation changed the note since this one read it: adding an
// order line to it is refused and told by who, and neither a lot nor the
// line's link is written.
TEST(NotaUitOrders, EenRegelToevoegenAanEenNotaDieEenAnderIntussenWijzigdeWordtGeweigerd)
{
    OrderFixture f;
    f.regel(1, 5);
    f.regel(2, 5);
    const int nota = MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(1), {}, false);
    ASSERT_GT(nota, 0);
    f.eab.OpenEAB(nota);
    TDM_EAB ander(f.fx.dm, f.vbn, f.fx.beeldbank, f.fx.dialogs);
    ander.versie().Werkplek = QStringLiteral("kweker B (pc-b)");
    ander.OpenEAB(nota);
    ander.cdsEAB->edit();
    ander.cdsEAB->fieldByName(QStringLiteral("KOPER_NAAM")).setAsString(QStringLiteral("Ander"));
    ander.cdsEAB->post();

    f.fx.dialogs.clear();
    f.fx.dialogs.answerCancel();
    EXPECT_THROW(BestellingToevoegenAanNota(f.fx.dialogs, f.eab, nota, 7, 2), platform::SilentAbort);
    const QStringList vragen = f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Ask);
    ASSERT_EQ(vragen.size(), 1) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(vragen.front().startsWith(QStringLiteral("Deze EAB is gewijzigd door kweker B (pc-b) op "))) << vragen.front().toStdString();
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(nota)), 1);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from ORDERS_ITEMS where ITEM = 2 and EAB is null")), 1);
    ander.SluitDatasets();
}

TEST(NotaUitEKT, EenKarEnBriefPerCommercieleKarEnAlleTransactiesGekoppeld)
{
    NotaFixture f;
    f.sql(QStringLiteral("insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (61234, 'Kwekerij Zon')"));
    for (const auto &[nummer, karren, platen, fusten] : {std::tuple{10, 2, 3, 4}, std::tuple{11, 1, 1, 6}})
        f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                             "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, VERWERKT) "
                             "values (%1, 1, 'mail-1', 2417, 61234, 2731, %4, 50, %2, %3, 0.31, 1, 'N')")
                  .arg(nummer)
                  .arg(karren)
                  .arg(platen)
                  .arg(fusten));
    f.sql(QStringLiteral("insert into EKT_SORTEERKODEN (TRANSACTIE, VOLGNUMMER, SORTEERKODE, WAARDE, EKT) values (10, 1, 'S98', 'A1', 10)"));

    const int nota = MaakEABUitEKT(f.fx.dialogs, f.eab, {10, 11}, {});
    ASSERT_GT(nota, 0);
    EXPECT_EQ(f.karren(nota), (QStringList{"1:0", "2:0", "3:0"}));
    const QStringList brieven = f.brieven(nota);
    ASSERT_EQ(brieven.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(brieven[i].startsWith(QString::number(i + 1) + u':')) << brieven.join(u' ').toStdString();
    EXPECT_EQ(f.tekst(QStringLiteral("select AANTALKARREN || '|' || AANTALPLATEN || '|' || FUSTENTOTAAL || '|' || KWEKERNUMMER || '|' || "
                                     "KOPER_NUMMER || '|' || KOPER_NAAM || '|' || EKT || '|' || BRIEVEN_OP_KAR from EAB where NUMMER = %1")
                          .arg(nota)),
              QStringLiteral("3|4|10|2417|61234|Kwekerij Zon|10|1"));
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select NUMMER || ':' || EAB || ':' || VERWERKT from EKT order by NUMMER")),
              (QStringList{QStringLiteral("10:%1:E").arg(nota), QStringLiteral("11:%1:E").arg(nota)}));
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select ITEM || ':' || FUST_AANTAL || ':' || coalesce(KWALITEIT, '-') from EAB_PARTIJEN order by "
                                        "VOLGNUMMER")),
              (QStringList{"10:4:A1", "11:6:-"}));
}

// A FloraHolland A4 note built from orders or from clock transactions takes
// one number of the auction's stock per letter, once: opening the note gives
// its lots the letters' numbers and takes no other.
TEST(NotaUitEKT, EenFloraHollandA4NotaNeemtEenBriefnummerPerBrief)
{
    for (const bool uitOrders : {true, false}) {
        SCOPED_TRACE(uitOrders ? "orders" : "klokaanvoer");
        OrderFixture f;
        f.alginst(QStringLiteral("FH_A4"), QStringLiteral("J"));
        for (int i = 1; i <= 6; ++i)
            f.sql(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (%1, 'A4N%1', 'N')").arg(i));
        int nota = 0;
        if (uitOrders) {
            f.regel(1, 5);
            nota = MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(1), {TVeiling::FloraHolland, TVestiging::vesNaaldwijk, TAanvoerType::atConnect_BDO,
                                                          TBerichtType::btConnect},
                                    false);
        } else {
            f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                                 "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, "
                                 "VERWERKT) values (10, 1, 'mail-1', 2417, 61234, 2731, 4, 50, 1, 1, 0.31, 1, 'N')"));
            nota = MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {});
        }
        ASSERT_GT(nota, 0);
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select BARCODE from BRIEVEN where EAB = %1").arg(nota)), QStringList{QStringLiteral("A4N1")});
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Openen(nota, {});
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select distinct BARCODE_IN_GRID from EAB_PARTIJEN where EAB = %1").arg(nota)),
                  QStringList{QStringLiteral("A4N1")});
        // The stock's number is used once the note is made, not when it is built.
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select BRIEFNR from BRIEFNUMMERS where GEBRUIKT = 'J'")), QStringList());
        f.fx.dialogs.answerNo();
        BriefMagSluiten(f.fx.dialogs, brief);
    }
}

// "Nee" at the close of a note just made from order lines or clock
// transactions: the note goes, the line and the transaction are free again
// and make a note again; "Ja" keeps it with them.
TEST(NotaUitEKT, NeeBijHetSluitenVanEenZojuistGemaakteNotaGeeftAllesVrij)
{
    for (const bool uitOrders : {true, false}) {
        for (const platform::Answer antwoord : {platform::Answer::No, platform::Answer::Yes}) {
            const bool nee = antwoord == platform::Answer::No;
            SCOPED_TRACE(std::string(uitOrders ? "orders" : "klokaanvoer") + (nee ? ", Nee" : ", Ja"));
            OrderFixture f;
            const auto maak = [&] {
                return uitOrders ? MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(1),
                                                    {TVeiling::FloraHolland, TVestiging::vesNaaldwijk, TAanvoerType::atConnect_BDO,
                                                     TBerichtType::btConnect},
                                                    false)
                                 : MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {});
            };
            if (uitOrders)
                f.regel(1, 5);
            else
                f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                                     "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, "
                                     "VERWERKT) values (10, 1, 'mail-1', 2417, 61234, 2731, 4, 50, 1, 1, 0.31, 1, 'N')"));
            const int nota = maak();
            ASSERT_GT(nota, 0);
            {
                Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
                brief.Openen(nota, {.herberekenKarren = true, .zojuistGemaakt = true});
                f.fx.dialogs.clear();
                f.fx.dialogs.answer(antwoord);
                ASSERT_TRUE(BriefMagSluiten(f.fx.dialogs, brief));
                if (!nee)
                    brief.Afsluiten();
                EXPECT_EQ(f.fx.dialogs.texts(),
                          QStringList{QStringLiteral("EAB is nog niet aangemaakt/afgedrukt. Wilt u de gegevens wel bewaren ? ")});
            }
            const QString bron = uitOrders ? QStringLiteral("select coalesce(EAB, 0) from ORDERS_ITEMS where ORDERNUMMER = 7 and ITEM = 1")
                                           : QStringLiteral("select coalesce(EAB, 0) || coalesce(VERWERKT, '') from EKT where NUMMER = 10");
            const QString vrij = uitOrders ? QStringLiteral("0") : QStringLiteral("0N");
            const QString vast = uitOrders ? QString::number(nota) : QString::number(nota) + QStringLiteral("E");
            EXPECT_EQ(f.fx.kolom(bron), QStringList{nee ? vrij : vast});
            EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from EAB where NUMMER = %1").arg(nota)), QStringList{nee ? "0" : "1"});
            for (const char *tabel : {"EAB_PARTIJEN", "KARREN", "BRIEVEN"})
                EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from %1 where EAB = %2").arg(QLatin1String(tabel)).arg(nota)),
                          QStringList{nee ? "0" : "1"})
                    << tabel;
            // Free again: another note can be made of it.
            if (nee) {
                const int opnieuw = maak();
                EXPECT_GT(opnieuw, 0) << f.fx.dialogs.texts().join(u'|').toStdString();
                EXPECT_EQ(f.fx.kolom(bron), QStringList{uitOrders ? QString::number(opnieuw) : QString::number(opnieuw) + QStringLiteral("E")});
            }
        }
    }
}

// A Plantion note from clock transactions names its buyer as Plantion numbers
// it, so that the EKT goes to the buyer the note names and not to another
// buyer whose Plantion number is the transaction's FloraHolland number.
TEST(NotaUitEKT, EenPlantionNotaStuurtDeEKTNaarDeKoperDieZeNoemt)
{
    NotaFixture f;
    f.alginst(QStringLiteral("LAATSTEBARKODE_PLANTION"), QStringLiteral("000100"));
    f.sql(QStringLiteral("insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (61234, 'Kwekerij Zon')"));
    f.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, PLANTION_ADM_NR, ZICHTBAAR) values (1, 'Kwekerij Zon', 61234, 7001, 'J')"));
    f.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, PLANTION_ADM_NR, ZICHTBAAR) values (2, 'Andere Koper', 5, 61234, 'J')"));
    f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                         "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, VERWERKT) "
                         "values (10, 1, 'mail-1', 2417, 61234, 2731, 4, 50, 1, 1, 0.31, 1, 'N')"));
    const int nota = MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {TVeiling::Plantion, TVestiging::vesPlantion, TAanvoerType::atConnect_BDO,
                                                 TBerichtType::btConnect});
    ASSERT_GT(nota, 0);
    EXPECT_EQ(f.tekst(QStringLiteral("select KOPER_NUMMER || '|' || KOPER_NAAM from EAB where NUMMER = %1").arg(nota)),
              QStringLiteral("7001|Kwekerij Zon"));
    EXPECT_EQ(KoperVanNota(f.fx.dm.sqlConn(), nota), std::optional<int>(1));
}

// What adding an order line to a note tells or asks (a loading density it
// does not know, a product it cannot tell as cut flower or plant), and the
// first Plantion letter code of a first run on the road from clock
// transactions, come while no write transaction holds the note's rows:
// another workstation never waits on the grower's answer.
TEST(NotaUitOrdersEnEKT, VragenKomenBuitenDeSchrijftransactie)
{
    const auto bewaken = [](NotaFixture &f, QStringList &binnen) {
        f.fx.dialogs.whileOpen = [&f, &binnen] {
            if (platform::Transactions::inTransaction(f.fx.dm.verbinding()))
                binnen << f.fx.dialogs.questions().back().text;
        };
    };
    {
        OrderFixture f;
        f.regel(1, 5);
        f.nota(1, QStringLiteral("EINDVESTIGING, TRANSPORTMIDDEL"), QStringLiteral("2, 1"));
        QStringList binnen;
        bewaken(f, binnen);
        BestellingToevoegenAanNota(f.fx.dialogs, f.eab, 1, 7, 1);
        f.fx.dialogs.whileOpen = nullptr;
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = 1")), 1);
        const QStringList gevraagd = f.fx.dialogs.texts();
        EXPECT_TRUE(gevraagd.contains(QStringLiteral("onbekende beladingsdichtheid. Voer zelf de correcte aantallen (karren/fusten/platen) in.")))
            << gevraagd.join(u'|').toStdString();
        EXPECT_TRUE(gevraagd.filter(QStringLiteral("Is dit een snijbloem ?")).size() == 1) << gevraagd.join(u'|').toStdString();
        EXPECT_TRUE(binnen.isEmpty()) << binnen.join(u'|').toStdString();
    }
    {
        NotaFixture f; // a first run: no Plantion letter code yet
        f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                             "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, VERWERKT) "
                             "values (10, 1, 'mail-1', 2417, 61234, 2731, 4, 50, 1, 1, 0.31, 1, 'N')"));
        QStringList binnen;
        bewaken(f, binnen);
        f.fx.dialogs.answerText(QStringLiteral("000100"));
        const int nota = MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {TVeiling::Plantion, TVestiging::vesPlantion, TAanvoerType::atConnect_BDO,
                                                                 TBerichtType::btConnect});
        f.fx.dialogs.whileOpen = nullptr;
        ASSERT_GT(nota, 0);
        ASSERT_FALSE(f.fx.dialogs.questions().empty());
        EXPECT_EQ(f.fx.dialogs.questions().front().caption, QStringLiteral("Eerstvolgende Barcode voor Plantion:"));
        EXPECT_TRUE(binnen.filter(QStringLiteral("briefnummer van Plantion")).isEmpty()) << binnen.join(u'|').toStdString();
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select BARCODE from BRIEVEN where EAB = %1").arg(nota)), QStringList{QStringLiteral("000100")});
    }
}

// The bulk roads ask about every line or transaction (the first letter code
// of a first run, an unknown product, a line already chosen or from another
// buyer) before they write, and tell what writing finds (a loading nobody
// gave, letter numbers run out) after the transaction: at every question and
// message no write transaction is open, and another workstation can write
// the rows the note is made of.
TEST(NotaUitOrdersEnEKT, DeBulkroutesVragenEnVertellenBuitenDeSchrijftransactie)
{
    struct Geval {
        const char *naam;
        std::function<void(OrderFixture &)> opzetten;
        std::function<int(OrderFixture &)> maken;
        QStringList vragen;        // asked before the transaction, in this order
        QString naSchrijven;       // found while writing, told once after it
        testsupport::ScriptedDialogs::Kind soort; // as what it is told
        std::vector<const char *> anderSchrijft;
        int partijen;
    };
    const Geval gevallen[] = {
        {"orders",
         [](OrderFixture &f) {
             f.alginst(QStringLiteral("FHBARKODE"), QString()); // a first run
             for (int item = 1; item <= 3; ++item)
                 f.regel(item, 5);
             f.sql(QStringLiteral("update ORDERITEM_NAD set OMSCHRIJVING = '8713783000024' where ORDERITEM = 3"));
         },
         [](OrderFixture &f) {
             return MaakEABUitOrders(f.fx.dialogs, f.eab, {{7, 1, TTransportmiddel::tmSTW}, {7, 2, TTransportmiddel::tmSTW},
                                                           {7, 1, TTransportmiddel::tmSTW}, {7, 3, TTransportmiddel::tmSTW}},
                                     {}, false);
         },
         {QStringLiteral("Typ de barcode van de eerste (bovenste) aanvoerbrief van uw stapel FloraHolland-brieven:"),
          QStringLiteral("Let op! Productcode onbekend: \"2731\" Importeer nieuwe VBN-data.\nIs dit een snijbloem ? "),
          QStringLiteral("Deze bestelling is reeds toegevoegd. Order=7 Regel 1"),
          QStringLiteral("Bestelling afkomstig van een andere koper. Samenvoegen in één EAB niet mogelijk.")},
         QStringLiteral("Belading onbepaald. Controleer de (belading) gegevens"), testsupport::ScriptedDialogs::Kind::Warning,
         {"update ORDERS_ITEMS set TEKST = TEKST", "update ALGINST set FHBARKODE = FHBARKODE", "update EAB set KOPER_NAAM = KOPER_NAAM"},
         2},
        {"klokaanvoer",
         [](OrderFixture &f) {
             f.alginst(QStringLiteral("FH_A4"), QStringLiteral("J"));
             f.sql(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (1, 'A4N1', 'N')"));
             for (const int nummer : {10, 11})
                 f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                                      "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, "
                                      "VERWERKT) values (%1, 1, 'mail-1', 2417, 61234, 2731, 4, 50, 1, 1, 0.31, 1, 'N')")
                           .arg(nummer));
         },
         [](OrderFixture &f) { return MaakEABUitEKT(f.fx.dialogs, f.eab, {10, 11, 12}, {}); },
         {QStringLiteral("Let op! Productcode onbekend: \"2731\" Importeer nieuwe VBN-data.\nIs dit een snijbloem ? "),
          QStringLiteral("Afwijkend EKT nummer")},
         // Two commercial trolleys, one stock number: the second letter finds none.
         QStringLiteral("A4 briefnummers zijn op. Barcode onbepaald. "), testsupport::ScriptedDialogs::Kind::Error,
         {"update EKT set PRIJS_INKOOP = PRIJS_INKOOP", "update BRIEFNUMMERS set GEBRUIKT = GEBRUIKT", "update ALGINST set FHBARKODE = FHBARKODE",
          "update EAB set KOPER_NAAM = KOPER_NAAM"},
         2},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        OrderFixture f;
        g.opzetten(f);
        f.fx.dialogs.clear();
        const testsupport::AndereVerbinding ander(f.fx.dm.sqlConn().databaseName());
        QStringList binnen, geweigerd;
        f.fx.dialogs.whileOpen = [&] {
            if (platform::Transactions::inTransaction(f.fx.dm.verbinding()))
                binnen << f.fx.dialogs.questions().back().text;
            for (const char *sql : g.anderSchrijft)
                if (const QString reden = ander.SchrijfZonderWachten(QString::fromLatin1(sql)); !reden.isEmpty())
                    geweigerd << QString::fromLatin1(sql) + QStringLiteral(": ") + reden;
        };
        const int nota = g.maken(f);
        f.fx.dialogs.whileOpen = nullptr;
        ASSERT_GT(nota, 0) << f.fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(nota)), g.partijen);
        EXPECT_TRUE(binnen.isEmpty()) << binnen.join(u'|').toStdString();
        EXPECT_TRUE(geweigerd.isEmpty()) << geweigerd.join(u'|').toStdString();
        const QStringList gevraagd = f.fx.dialogs.texts();
        qsizetype vorige = -1;
        for (const QString &vraag : g.vragen) {
            const qsizetype waar = gevraagd.indexOf(vraag);
            EXPECT_GT(waar, vorige) << vraag.toStdString() << " in " << gevraagd.join(u'|').toStdString();
            vorige = waar;
        }
        // What writing found comes once, after everything asked.
        EXPECT_EQ(f.fx.dialogs.texts(g.soort).count(g.naSchrijven), 1) << gevraagd.join(u'|').toStdString();
        EXPECT_GT(gevraagd.indexOf(g.naSchrijven), vorige) << gevraagd.join(u'|').toStdString();
    }
}

// Nothing is held while the grower answers, so another workstation may
// answer the order line or invoice the clock transaction meanwhile: the note
// is then not made, nothing of it is written, and the grower reads why once.
TEST(NotaUitOrdersEnEKT, EenRegelDieEenAnderTijdensDeVraagWijzigtGeeftGeenNota)
{
    struct Geval {
        const char *naam;
        bool uitOrders;
        const char *ander; // written by the other workstation while the question is open
        QString melding;
    };
    const Geval gevallen[] = {
        {"orders, beantwoord", true, "update ORDERS_ITEMS set RESP_STATUS = 7 where ORDERNUMMER = 7 and ITEM = 1",
         QStringLiteral("Orderregel 1 van order 7 is intussen door een ander gewijzigd; de bestelling is niet toegevoegd. Lees de orders opnieuw in.")},
        {"orders, op een andere EAB", true, "update ORDERS_ITEMS set EAB = 99 where ORDERNUMMER = 7 and ITEM = 1",
         QStringLiteral("Orderregel 1 van order 7 is intussen door een ander gewijzigd; de bestelling is niet toegevoegd. Lees de orders opnieuw in.")},
        {"klokaanvoer, gefactureerd", false, "update EKT set VERWERKT = 'J', FACTUUR = 3 where NUMMER = 10",
         QStringLiteral("Transactie 10 is intussen door een ander gewijzigd; de transactie is niet toegevoegd. Lees de transacties opnieuw in.")},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        OrderFixture f;
        f.regel(1, 5);
        f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                             "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, VERWERKT) "
                             "values (10, 1, 'mail-1', 2417, 61234, 2731, 4, 50, 1, 1, 0.31, 1, 'N')"));
        const QString volgende = f.tekst(QStringLiteral("select FHBARKODE from ALGINST"));
        f.fx.dialogs.clear();
        f.fx.dialogs.whileOpen = [&] {
            if (f.fx.dialogs.questions().back().text.contains(QStringLiteral("Is dit een snijbloem ?")))
                f.sql(QString::fromLatin1(g.ander));
        };
        EXPECT_FALSE(platform::voerBewaaktUit([&] {
            if (g.uitOrders)
                MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(1), {}, false);
            else
                MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {});
        }));
        f.fx.dialogs.whileOpen = nullptr;
        EXPECT_EQ(f.fx.dialogs.texts().filter(QStringLiteral("intussen")), QStringList{g.melding}) << f.fx.dialogs.texts().join(u'|').toStdString();
        for (const char *tabel : {"EAB", "EAB_PARTIJEN", "KARREN", "BRIEVEN"})
            EXPECT_EQ(f.getal(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabel))), 0) << tabel;
        EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), volgende);
    }
}

// Every road that builds a note (from order lines, from clock transactions,
// a new note in the editor) on a first run: the letters' preparation returns
// the input box for the auction's first code and asks nothing; the window
// asks it before anything is written. A typed code is the letters' first,
// a cancel makes no note and stores no code.
TEST(NotaOpbouw, DeEersteBriefcodeWordtDoorHetVensterGevraagdVoordatErIetsWordtGeschreven)
{
    using Kind = testsupport::ScriptedDialogs::Kind;
    const QString ekt = QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                                       "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, "
                                       "VERWERKT) values (10, 1, 'mail-1', 2417, 61234, 2731, 4, 50, 1, 1, 0.31, 1, 'N')");
    // The editor's new note: the window asks before the note exists.
    const auto nieuweNota = [](OrderFixture &f) {
        NieuweEABKeuze keuze;
        keuze.vestiging = TVestiging::vesNaaldwijk;
        EersteBarkodeVoorNieuweEAB(f.fx.dialogs, f.eab, keuze);
        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        brief.Nieuw(keuze);
        const int nummer = brief.Nummer();
        brief.Afsluiten();
        return nummer;
    };
    const struct {
        const char *naam;
        std::function<int(OrderFixture &)> maken; // the road as the window walks it; the note's NUMMER
        std::optional<QString> antwoord;          // typed in the box; none: cancelled
        QStringList brieven;                      // the letters' codes once built
    } gevallen[] = {
        {"orders, ingevuld", [](OrderFixture &f) { return MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(1), {}, false); },
         QStringLiteral("cd200e"), {QStringLiteral("CD200E")}},
        {"orders, geannuleerd", [](OrderFixture &f) { return MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(1), {}, false); }, std::nullopt, {}},
        {"klokaanvoer, ingevuld", [](OrderFixture &f) { return MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {}); }, QStringLiteral("cd200e"),
         {QStringLiteral("CD200E")}},
        {"klokaanvoer, geannuleerd", [](OrderFixture &f) { return MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {}); }, std::nullopt, {}},
        // Without lots the new note has no letters yet.
        {"nieuwe nota, ingevuld", nieuweNota, QStringLiteral("cd200e"), {}},
        {"nieuwe nota, geannuleerd", nieuweNota, std::nullopt, {}},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        OrderFixture f;
        f.alginst(QStringLiteral("FHBARKODE"), QString()); // a first run
        f.regel(1, 5);
        f.sql(ekt);
        const EABBarcodes::BriefVoorbereiding voorbereiding = f.eab.barcodes().BrievenVoorbereiden(f.fx.dialogs, TVeiling::FloraHolland);
        ASSERT_TRUE(voorbereiding.eersteBarkode);
        EXPECT_EQ(voorbereiding.eersteBarkode->titel, QStringLiteral("Eerstvolgende Barcode voor FloraHolland:"));
        EXPECT_TRUE(f.fx.dialogs.questions().empty()) << f.fx.dialogs.texts().join(u'|').toStdString();

        if (g.antwoord)
            f.fx.dialogs.answerText(*g.antwoord);
        else
            f.fx.dialogs.answerCancel();
        int nota = 0;
        const bool gemaakt = platform::voerBewaaktUit([&] { nota = g.maken(f); });
        ASSERT_FALSE(f.fx.dialogs.questions().empty());
        EXPECT_EQ(f.fx.dialogs.questions().front().kind, Kind::Input);
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Input).size(), 1) << f.fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(gemaakt, g.antwoord.has_value());
        if (g.antwoord) {
            EXPECT_EQ(f.tekst(QStringLiteral("select FHBARKODE from ALGINST")), QStringLiteral("CD200E"));
            EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB where NUMMER = %1").arg(nota)), 1);
            EXPECT_EQ(f.fx.kolom(QStringLiteral("select trim(BARCODE) from BRIEVEN where EAB = %1").arg(nota)), g.brieven);
        } else {
            // A silent stop: nothing told, no note, no code.
            EXPECT_TRUE(f.fx.dialogs.texts(Kind::Message).isEmpty());
            EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB")), 0);
            EXPECT_EQ(f.tekst(QStringLiteral("select coalesce(FHBARKODE, '') from ALGINST")), QString());
        }
    }
}

// Every road that prepares a lot of a product nothing tells as cut flower or
// plant (from order lines, from clock transactions, an order line added to a
// note without a kind): the lots' preparation returns the question and asks
// nothing; the window asks it once, and the note takes the answer's kind.
TEST(NotaOpbouw, DeSoortVanEenOnbekendProductWordtDoorHetVensterGevraagd)
{
    using Kind = testsupport::ScriptedDialogs::Kind;
    const QString vraag = QStringLiteral("Let op! Productcode onbekend: \"2731\" Importeer nieuwe VBN-data.\nIs dit een snijbloem ? ");
    const struct {
        const char *naam;
        std::function<std::optional<QString>(OrderFixture &)> voorbereiden; // the logic's step: the question it leaves
        std::function<int(OrderFixture &)> maken;                            // the road as the window walks it; the note
    } wegen[] = {
        {"orders", [](OrderFixture &f) { return NotaUitOrdersVoorbereiden(f.eab, f.regels(1), {}, false).Voorbereiden(f.fx.dialogs); },
         [](OrderFixture &f) { return MaakEABUitOrders(f.fx.dialogs, f.eab, f.regels(1), {}, false); }},
        {"klokaanvoer", [](OrderFixture &f) { return NotaUitEKTVoorbereiden(f.eab, {10}, {}).Voorbereiden(f.fx.dialogs); },
         [](OrderFixture &f) { return MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {}); }},
        {"regel aan een nota",
         [](OrderFixture &f) -> std::optional<QString> {
             const TBestellingPartij partij = BestellingVoorNotaVoorbereiden(f.fx.dialogs, f.eab, 50, 7, 1);
             if (!partij.vraagProduct)
                 return std::nullopt;
             return SnijbloemVraag(*partij.vraagProduct);
         },
         [](OrderFixture &f) {
             BestellingToevoegenAanNota(f.fx.dialogs, f.eab, 50, 7, 1);
             return 50;
         }},
    };
    const struct {
        platform::Answer antwoord;
        QString soort;
    } antwoorden[] = {{platform::Answer::Yes, QStringLiteral("J")}, {platform::Answer::No, QStringLiteral("N")}};
    for (const auto &weg : wegen) {
        for (const auto &a : antwoorden) {
            SCOPED_TRACE(std::string(weg.naam) + ", " + platform::buttonText(a.antwoord).toStdString());
            OrderFixture f;
            f.regel(1, 5);
            f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                                 "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, "
                                 "VERWERKT) values (10, 1, 'mail-1', 2417, 61234, 2731, 4, 50, 1, 1, 0.31, 1, 'N')"));
            f.nota(50, QStringLiteral("EINDVESTIGING, TRANSPORTMIDDEL"), QStringLiteral("2, 1"));
            f.fx.dialogs.clear();
            EXPECT_EQ(weg.voorbereiden(f), std::optional<QString>(vraag));
            EXPECT_FALSE(f.fx.dialogs.texts().contains(vraag)) << f.fx.dialogs.texts().join(u'|').toStdString();

            f.fx.dialogs.clear();
            f.fx.dialogs.setDefaultAnswer(a.antwoord);
            const int nota = weg.maken(f);
            ASSERT_GT(nota, 0) << f.fx.dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(f.fx.dialogs.texts(Kind::Ask).count(vraag), 1) << f.fx.dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(f.tekst(QStringLiteral("select SNYBLOEMEN from EAB where NUMMER = %1").arg(nota)), a.soort);
            EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(nota)), 1);
        }
    }
}
