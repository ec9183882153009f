// Orders read from files into ORDERS, ORDERS_ITEMS and the line tables,
// each (but the documents) also as received in its ORG_ twin.
#include "messaging/reading/edilezer.h"
#include "tests/messaging/berichtfixture.h"

#include <QFileInfo>
#include <QSqlQuery>

using namespace messaging;
using core::TBestandsType;

namespace {

class OrderLezen : public ::testing::Test {
protected:
    OrderLezen()
    {
        zetInstelling(QStringLiteral("MEER_NAW"), QStringLiteral("N"));
        zetInstelling(QStringLiteral("EAN"), QStringLiteral("8720015000001"));
    }

    void zetInstelling(const QString &veld, const QString &waarde)
    {
        b.fx.dm.SetFieldValue(b.fx.dm.cdsAlginst->fieldByName(veld), waarde, true);
    }

    bool lees(const QString &fixture = QStringLiteral("order_tweeregels.edi"))
    {
        TBestandsType soort;
        QString referentie;
        const QString bestand = b.kopie(fixture, b.map.filePath(QStringLiteral("post")));
        EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
        return lezer.LeesBestand(bestand, QStringLiteral("koper@example.nl"), QStringLiteral("mail-1"), soort, referentie)
            && soort == TBestandsType::btOrder;
    }

    Berichten b;
};

TEST_F(OrderLezen, TweeRegelsInWerkEnOrigineel)
{
    ASSERT_TRUE(lees());

    // One order, each line twice; the working and received tables count alike.
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from ORDERS")), 1);
    // The order names its file where it now lies: in the archive.
    const QString bestandsnaam = b.tekst(QStringLiteral("select BESTANDSNAAM from ORDERS"));
    EXPECT_TRUE(bestandsnaam.startsWith(b.in() + QStringLiteral("ORDERS/")) && QFileInfo::exists(bestandsnaam))
        << bestandsnaam.toStdString();
    for (const char *tabel : {"ORDERS_ITEMS", "ORDERITEM_KENMERKEN", "ORDERITEM_ARTIKELNUMMERS", "ORDERITEM_NAD",
                              "ORDERITEM_ORDERNUMMERS", "ORDERITEM_NAD_CONTACT"}) {
        const int werk = b.getal(QStringLiteral("select count(*) from %1").arg(QLatin1StringView(tabel)));
        EXPECT_GT(werk, 0) << tabel;
        EXPECT_EQ(b.getal(QStringLiteral("select count(*) from ORG_%1").arg(QLatin1StringView(tabel))), werk) << tabel;
    }
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select ITEM from ORDERS_ITEMS order by ITEM")), (QStringList{"1", "2"}));
    // A LIN without action code is 41; the second line carries its own.
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select STATUS from ORDERS_ITEMS order by ITEM")), (QStringList{"41", "1"}));
    // An empty IMD takes the name from the code lists.
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select OMSCHRIJVING from ORDERS_ITEMS order by ITEM")),
              (QStringList{"Tulp geel", "Tulipa enkel Strong Gold"}));
    // The sort-code values are filled in the working lines only.
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select S1 || '=' || S1_WAARDE || ' ' || S2 || '=' || S2_WAARDE from ORDERS_ITEMS "
                                   "where ITEM = 1")),
              QStringList{"S20=070 S05=A1"});
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select count(*) from ORG_ORDERS_ITEMS where S1_WAARDE is not null "
                                   "or S2_WAARDE is not null")),
              QStringList{"0"});
    // A repeated feature is reported and only its first value kept.
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select KENMERK || '=' || WAARDE from ORDERITEM_KENMERKEN where ITEM = 1 order by KENMERK")),
              (QStringList{"S05=A1", "S20=070"}));
    // A repeated reference of a party is kept with "_a".
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select REFERENTIE from ORDERITEM_ORDERNUMMERS where ITEM = 1 order by REFERENTIE")),
              (QStringList{"PO-1", "PO-1_a"}));
    // Both are told together once the file is read.
    EXPECT_EQ(b.fx.dialogs.texts(),
              QStringList{QStringLiteral("Meldingen bij het inlezen van order_tweeregels.edi:\n"
                                         "Ongeldige Order: Het volgende kenmerk komt meer dan 1 keer voor :S20\n"
                                         "Neem contact op met de koper hierover\n"
                                         "Ordernummer niet uniek : Type: ON Waarde: PO-1, NAD volgnr:0")});
    // Texts, prices, contacts, documents and packing as the segments give them.
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select TEKST || '|' || TEKST2 || '|' || cast(PRIJS * 100 as integer) || '|' || KOERS || '|' || FUSTCODE "
                                   "|| '|' || FUSTINHOUD || '|' || TM_AANTAL || '|' || AANTAL_TABLEAUS from ORDERS_ITEMS "
                                   "where ITEM = 1")),
              QStringList{"Algemene informatie|Let op: na 12 uur|45|EUR|533|50|600|3"});
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select CONTACT_NAAM || '|' || CONTACT_TELEFOON from ORDERITEM_NAD_CONTACT")),
              QStringList{"Jan Koper|0174123456"});
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select ITEM || ':' || DOCUMENT from ORDERITEM_DOCUMENT")), QStringList{"1:ABC"});
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select ARTIKELNUMMER || ':' || ARTIKELNR_TYPE from ORDERITEM_ARTIKELNUMMERS "
                                   "where ITEM = 1 order by VOLGNR")),
              (QStringList{"A100:SA", "A101:IN"}));
}

TEST_F(OrderLezen, BeladingWordtHergebruikt)
{
    ASSERT_TRUE(lees());
    // 600 pieces a trolley in containers of 50 on 3 layers: 12 containers, 3 layers.
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select count(*) from FUSTENBELADING where FUSTEN = 12 and PLATEN = 3")), QStringList{"1"});
    const QStringList belading = b.fx.kolom(QStringLiteral("select BELADING from ORDERS_ITEMS order by ITEM"));
    ASSERT_EQ(belading.size(), 2);
    EXPECT_EQ(belading[0], belading[1]);
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select AANTAL_TABLEAUS_OP_KAR || '/' || AANTAL_FUSTEN_OP_KAR || '/' || "
                                   "AANTAL_STUKS_OP_KAR from BELADINGSDICHTHEID B join FUSTENBELADING F on "
                                   "F.NUMMER = B.FUSTDICHTHEID where B.NUMMER = %1").arg(belading[0])),
              QStringList{"3/12/600"});
    // The same loading in a second order reuses both rows.
    const int dichtheden = b.getal(QStringLiteral("select count(*) from BELADINGSDICHTHEID"));
    ASSERT_TRUE(lees());
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from BELADINGSDICHTHEID")), dichtheden);
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select distinct BELADING from ORDERS_ITEMS")), QStringList{belading[0]});
}

// An order is known by its sender, document id and version: read again it
// replaces the stored copy under the same number; once a response was sent
// for it, the stored order stays as it is and the grower is told.
TEST_F(OrderLezen, ZelfdeVersieOpnieuwVervangtDeEerdere)
{
    ASSERT_TRUE(lees());
    const int eerste = b.getal(QStringLiteral("select NUMMER from ORDERS"));
    b.sql(QStringLiteral("update ORDERS_ITEMS set TEKST = 'gewijzigd'"));
    ASSERT_TRUE(lees());
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select NUMMER || ':' || DOCUMENT_VNR from ORDERS")),
              QStringList{QStringLiteral("%1:1").arg(eerste)});
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from ORDERS_ITEMS")), 2);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from ORG_ORDERS_ITEMS")), 2);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from ORDERS_ITEMS where TEKST = 'gewijzigd'")), 0);

    b.sql(QStringLiteral("update ORDERS_ITEMS set RESPONSE_VERSTUURD = 'J', TEKST = 'beantwoord'"));
    b.fx.dialogs.clear();
    ASSERT_TRUE(lees());
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from ORDERS")), 1);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from ORDERS_ITEMS where TEKST = 'beantwoord'")), 2);
    const QStringList meldingen = b.fx.dialogs.texts().filter(QStringLiteral("is al ingelezen en beantwoord"));
    ASSERT_EQ(meldingen.size(), 1) << b.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(meldingen.first().contains(QStringLiteral("Order ORD-4711 (versie 1) is al ingelezen en beantwoord; de opgeslagen "
                                                          "order blijft zoals hij is.")))
        << meldingen.first().toStdString();
}

// The grower's own company code changes only when the grower agrees (No is
// the default), also when none was entered yet.
TEST_F(OrderLezen, BedrijfscodeAlleenNaToestemming)
{
    struct Geval {
        const char *huidig;
        platform::Answer antwoord;
        const char *daarna;
    };
    for (const Geval &g : {Geval{"", platform::Answer::No, ""}, Geval{"", platform::Answer::Yes, "8720015000001"},
                           Geval{"8700000000001", platform::Answer::No, "8700000000001"},
                           Geval{"8700000000001", platform::Answer::Yes, "8720015000001"}}) {
        zetInstelling(QStringLiteral("EAN"), QString::fromLatin1(g.huidig));
        b.fx.dialogs.clear();
        b.fx.dialogs.answer(g.antwoord);
        ASSERT_TRUE(lees());
        const auto vragen = b.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Ask);
        ASSERT_EQ(vragen.size(), 1) << g.huidig;
        EXPECT_TRUE(vragen[0].startsWith(QStringLiteral("Deze order is gericht aan bedrijfscode 8720015000001.")));
        // Both codes are named, and Enter keeps the current one.
        if (*g.huidig) {
            EXPECT_TRUE(vragen[0].endsWith(QStringLiteral("Uw huidige 8700000000001 code wijzigen in 8720015000001?")));
        }
        for (const auto &vraag : b.fx.dialogs.questions()) {
            if (vraag.kind == testsupport::ScriptedDialogs::Kind::Ask) {
                EXPECT_EQ(vraag.defaultAnswer, platform::Answer::No);
            }
        }
        EXPECT_EQ(b.fx.dm.cdsAlginst->fieldByName(QStringLiteral("EAN")).asString().trimmed(),
                  QString::fromLatin1(g.daarna));
    }
}

TEST_F(OrderLezen, OrderresponsWordtAlsOrderGelezen)
{
    const QString bestand = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("antwoord.edi"),
                                      "UNB+UNOA:3+8712043000009:14+8720015000001:14+261214:1030+X1'\n"
                                      "UNH+M1+ORDERS:D:96A:UN'\nBGM+231::9+D1:1+9'\nDTM+137:202612141030:203'\n"
                                      "LIN+1++113250:VBN'\nUNT+5+M1'\nUNZ+1+X1'\n");
    // An order response (231) is read like an order.
    TBestandsType soort;
    QString referentie;
    EXPECT_TRUE(EdiLezer(b.fx.dm, b.vbn, platform::dialogs()).LeesBestand(bestand, QString(), QString(), soort, referentie));
    EXPECT_EQ(soort, TBestandsType::btOrderRsp);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from ORG_ORDERS_ITEMS")), 1);
}

// An order of one line with these line segments (each ending in "'\n").
QByteArray eenRegel(const char *segmenten)
{
    return QByteArray("UNB+UNOA:3+8712043000009:14+8720015000001:14+261214:1030+O1'\nUNH+M1+ORDERS:D:96A:UN'\n"
                      "BGM+220::9+D9:1+9'\nDTM+137:202612141030:203'\nLIN+1++113250:VBN'\n")
        + segmenten + "UNT+" + QByteArray::number(5 + QByteArray(segmenten).count("'\n")) + "+M1'\nUNZ+1+O1'\n";
}

TEST_F(OrderLezen, EenHerhaaldeTekstBlijftBewaard)
{
    const QString bestand = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("teksten.edi"),
                                      eenRegel("FTX+AAI+++Eerste'\nFTX+AAI+++Tweede'\n"));
    TBestandsType soort;
    QString referentie;
    ASSERT_TRUE(EdiLezer(b.fx.dm, b.vbn, platform::dialogs()).LeesBestand(bestand, QString(), QString(), soort, referentie));
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select TEKST2 from ORDERS_ITEMS")), QStringList{"Eerste Tweede"});
}

// Buyers date the order as a whole or only its first line: every line read
// has a delivery date, its own when it carries one. The copy as received
// keeps what the buyer sent: a line he left without a date has none there,
// so that the date it took over is no change he must agree to.
TEST_F(OrderLezen, EenRegelZonderEigenLeverdatumKrijgtDieVanDeOrder)
{
    const QByteArray tweeRegels = QByteArray("UNB+UNOA:3+8712043000009:14+8720015000001:14+261214:1030+O1'\n"
                                             "UNH+M1+ORDERS:D:96A:UN'\nBGM+220::9+D9:1+9'\nDTM+137:202612141030:203'\n");
    const struct {
        const char *naam;
        QByteArray segmenten; // after the header
        QStringList werk;      // LEVERDATUM of line 1 and 2
        QStringList ontvangen; // the same in the copy as received
    } gevallen[] = {
        {"eerste-regel.edi", "LIN+1++113250:VBN'\nDTM+2:202612161200:203'\nLIN+2++113250:VBN'\n",
         {"2026-12-16 12:00", "2026-12-16 12:00"}, {"2026-12-16 12:00", "-"}},
        // A date before the first line is the buyer's for every line.
        {"order.edi", "DTM+2:202612181000:203'\nLIN+1++113250:VBN'\nLIN+2++113250:VBN'\nDTM+17:202612191000:203'\n",
         {"2026-12-18 10:00", "2026-12-19 10:00"}, {"2026-12-18 10:00", "2026-12-19 10:00"}},
        {"order-en-regel.edi", "DTM+2:202612181000:203'\nLIN+1++113250:VBN'\nDTM+2:202612161200:203'\nLIN+2++113250:VBN'\n",
         {"2026-12-16 12:00", "2026-12-18 10:00"}, {"2026-12-16 12:00", "2026-12-18 10:00"}},
        {"tweede-regel.edi", "LIN+1++113250:VBN'\nLIN+2++113250:VBN'\nDTM+17:202612191000:203'\n",
         {"2026-12-19 10:00", "2026-12-19 10:00"}, {"-", "2026-12-19 10:00"}},
        // No date anywhere: the grower picks one when answering.
        {"geen.edi", "LIN+1++113250:VBN'\nLIN+2++113250:VBN'\n", {"-", "-"}, {"-", "-"}},
    };
    for (const auto &g : gevallen) {
        b.sql(QStringLiteral("delete from ORDERS_ITEMS"));
        b.sql(QStringLiteral("delete from ORG_ORDERS_ITEMS"));
        const QString bestand = b.schrijf(b.map.filePath(QStringLiteral("post")), QLatin1String(g.naam),
                                          tweeRegels + g.segmenten + "UNT+" + QByteArray::number(4 + g.segmenten.count("'\n"))
                                              + "+M1'\nUNZ+1+O1'\n");
        TBestandsType soort;
        QString referentie;
        ASSERT_TRUE(EdiLezer(b.fx.dm, b.vbn, platform::dialogs()).LeesBestand(bestand, QString(), QString(), soort, referentie))
            << g.naam << ": " << b.fx.dialogs.texts().join(u'|').toStdString();
        const auto data = [&](const char *tabel) {
            return b.fx.kolom(QStringLiteral("select coalesce(substring(cast(LEVERDATUM as varchar(24)) from 1 for 16), '-') "
                                             "from %1 order by ITEM")
                                  .arg(QLatin1StringView(tabel)));
        };
        EXPECT_EQ(data("ORDERS_ITEMS"), g.werk) << g.naam;
        EXPECT_EQ(data("ORG_ORDERS_ITEMS"), g.ontvangen) << g.naam;
    }
}

// A store that fails leaves nothing of its order, and only of its order, and
// says why, once: the file's reason carries the database's own.
TEST_F(OrderLezen, MislukteOpslagLaatAlleenDezeOrderWeg)
{
    b.sql(QStringLiteral("insert into ORDERS (NUMMER, STATUS) values (500, 0)")); // an order without lines
    const QString bestand = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("fout.edi"),
                                      eenRegel("CCI+++S20'\nCAV+070'\nPAC++3:VEELTELANGEINSTRUCTIE+1'\n"));
    EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
    EXPECT_FALSE(lezer.ParameterBestandInlezen(bestand));
    ASSERT_EQ(b.fx.dialogs.texts().size(), 1) << b.fx.dialogs.texts().join(u'|').toStdString();
    const QString melding = b.fx.dialogs.texts().front();
    EXPECT_TRUE(melding.startsWith(QStringLiteral("Bestand is niet ingelezen\n\nBestandstype : Order\n"))) << melding.toStdString();
    EXPECT_TRUE(melding.contains(QStringLiteral("Fout bij het opslaan van bericht in de database.\n") + bestand + u'\n'))
        << melding.toStdString();
    // The refusal names its field, in Dutch.
    EXPECT_TRUE(melding.contains(QStringLiteral("De tekst voor BELADINGSINSTRUCTIES is te lang: ten hoogste 10 tekens.")))
        << melding.toStdString();
    // The mail road's reason is the same one.
    EXPECT_TRUE(lezer.LaatsteReden().startsWith(QStringLiteral("Gegevens niet (volledig) opgeslagen (Fout bij het opslaan van bericht "
                                                               "in de database.\n")))
        << lezer.LaatsteReden().toStdString();
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select NUMMER from ORDERS")), QStringList{"500"});
    for (const char *tabel : {"ORDERS_ITEMS", "ORG_ORDERS_ITEMS", "ORDERITEM_KENMERKEN", "ORG_ORDERITEM_KENMERKEN"})
        EXPECT_EQ(b.getal(QStringLiteral("select count(*) from %1").arg(QLatin1StringView(tabel))), 0) << tabel;
}

} // namespace
