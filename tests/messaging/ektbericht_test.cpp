// Clock transactions read from CLOCKT files into EKT and EKT_SORTEERKODEN,
// with the growers met for the first time added to EKT_KWEKERS.
#include "messaging/reading/edilezer.h"
#include "tests/messaging/berichtfixture.h"
#include "tests/support/database/andereverbinding.h"

#include <QFileInfo>
#include <QSqlQuery>

using namespace messaging;
using core::TBestandsType;

namespace {

class EKTLezen : public ::testing::Test {
protected:
    bool lees(const QString &bestand)
    {
        TBestandsType soort;
        QString referentie;
        return EdiLezer(b.fx.dm, b.vbn, platform::dialogs()).LeesBestand(bestand, QStringLiteral("veiling@example.nl"), QStringLiteral("mail-1"), soort,
                                      referentie)
            && soort == TBestandsType::btEKT;
    }
    bool leesFixture() { return lees(b.kopie(QStringLiteral("clockt_zelfdeseconde.edi"), b.map.filePath(QStringLiteral("post")))); }

    Berichten b;
};

TEST_F(EKTLezen, TweeTransactiesInDezelfdeSeconde)
{
    ASSERT_TRUE(leesFixture());
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select TRANSACTIE_ID || '|' || AANTAL_EENHEDEN || '|' || cast(PRIJS_INKOOP * 1000 as integer) || '|' || "
                                   "AANTAL_KARREN_COMMERCIEEL || '|' || coalesce(SK1 || '=' || S1_WAARDE, '-') || '|' || "
                                   "coalesce(KWALITEIT, '-') || '|' || VERWERKT from EKT order by AANTAL_EENHEDEN")),
              (QStringList{"20261214083015|4|235|2|S20=070|A1|N", "20261214083015|6|310|0|S20=080||N"}));
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select FUSTCODE || '|' || cast(FUST_KOOP * 100 as integer) || '|' || cast(FUST_HUUR * 100 as integer) || '|' || VEILINGCODE || '|' || "
                                   "KOPERNUMMER || '|' || KWEKERNUMMER || '|' || TRANSPORTMIDDEL from EKT where AANTAL_EENHEDEN = 4")),
              QStringList{"533|50|10|3|2417|61234|1"});
    // The stored path fits its column: the archived file's own name.
    const QString bestand = b.fx.kolom(QStringLiteral("select BESTAND from EKT where AANTAL_EENHEDEN = 4")).value(0);
    EXPECT_FALSE(bestand.contains(u'/'));
    EXPECT_TRUE(bestand.endsWith(QStringLiteral(".qxf"))) << bestand.toStdString();
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from EKT_SORTEERKODEN")), 3);
    // A commercial count of an unknown type is told once the file is read, and reading goes on.
    EXPECT_EQ(b.fx.dialogs.texts(),
              QStringList{QStringLiteral("Meldingen bij het inlezen van clockt_zelfdeseconde.edi:\nrypeaantal onbepaald !")});

    // Reading the file again replaces both transactions and their sort codes.
    ASSERT_TRUE(leesFixture());
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from EKT")), 2);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from EKT_SORTEERKODEN")), 3);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from EKT_SORTEERKODEN S where not exists "
                                     "(select 1 from EKT E where E.NUMMER = S.EKT)")),
              0);
}

// A transaction on an invoice, processed or not, is read again only when the
// user says so; then its row is refreshed where it is, on its invoice, and
// no second billable row comes. No leaves the row as it was.
TEST_F(EKTLezen, GefactureerdeTransactieOpnieuwInlezen)
{
    struct Geval {
        const char *verwerkt;
        platform::Answer antwoord;
        bool gelezen;
        int prijs; // of the invoiced row afterwards, in thousandths
    };
    for (const Geval g : {Geval{"J", platform::Answer::No, true, 9000}, Geval{"J", platform::Answer::Yes, true, 235},
                          Geval{"N", platform::Answer::Yes, true, 235}, Geval{"N", platform::Answer::No, true, 9000}}) {
        b.sql(QStringLiteral("delete from EKT_SORTEERKODEN"));
        b.sql(QStringLiteral("delete from EKT"));
        ASSERT_TRUE(leesFixture());
        b.sql(QStringLiteral("update EKT set FACTUUR = 7, VERWERKT = '%1', PRIJS_INKOOP = 9 where AANTAL_EENHEDEN = 4")
                  .arg(QLatin1String(g.verwerkt)));
        const int nummer = b.getal(QStringLiteral("select NUMMER from EKT where FACTUUR = 7"));
        b.fx.dialogs.clear();
        b.fx.dialogs.setDefaultAnswer(g.antwoord);
        EXPECT_EQ(leesFixture(), g.gelezen) << g.verwerkt;
        EXPECT_EQ(b.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Ask),
                  QStringList{QStringLiteral("Let op ! Van deze EKT is al een factuur gemaakt (intern nr: 7). Toch nog een keer inlezen ? ")})
            << g.verwerkt;
        EXPECT_EQ(b.getal(QStringLiteral("select count(*) from EKT")), 2) << g.verwerkt;
        // The invoiced row keeps its number, invoice and state.
        EXPECT_EQ(b.fx.kolom(QStringLiteral("select NUMMER || '|' || VERWERKT || '|' || cast(PRIJS_INKOOP * 1000 as integer) "
                                            "from EKT where FACTUUR = 7")),
                  QStringList{QStringLiteral("%1|%2|%3").arg(nummer).arg(QLatin1String(g.verwerkt)).arg(g.prijs)})
            << g.verwerkt;
        EXPECT_EQ(b.getal(QStringLiteral("select count(*) from EKT_SORTEERKODEN")), 3) << g.verwerkt;
    }
    b.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
}

// The question about invoiced sales waits for the grower before anything is
// written: another workstation can change every row of the file while it is
// asked (no lock held), and "Nee" to the second question leaves that sale as
// it was while "Ja" to the first refreshes its row.
TEST_F(EKTLezen, DeVraagOverGefactureerdeTransactiesHoudtGeenRijenVast)
{
    ASSERT_TRUE(leesFixture());
    b.sql(QStringLiteral("update EKT set FACTUUR = 7, PRIJS_INKOOP = 9"));
    const testsupport::AndereVerbinding ander(b.fx.dm.sqlConn().databaseName());
    QStringList geweigerd;
    b.fx.dialogs.clear();
    b.fx.dialogs.answerYes().answerNo();
    b.fx.dialogs.whileOpen = [&] {
        for (const char *sql : {"update EKT set PRIJS_INKOOP = 8", "update EKT_SORTEERKODEN set WAARDE = WAARDE"}) {
            if (const QString reden = ander.SchrijfZonderWachten(QString::fromLatin1(sql)); !reden.isEmpty())
                geweigerd << reden;
        }
    };
    EXPECT_TRUE(leesFixture());
    b.fx.dialogs.whileOpen = nullptr;
    EXPECT_EQ(b.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Ask).size(), 2);
    EXPECT_EQ(geweigerd, QStringList());
    // One sale refreshed from the file, the other left at the invoiced price.
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select cast(PRIJS_INKOOP * 1000 as integer) from EKT where FACTUUR = 7 order by 1")),
              (QStringList{QStringLiteral("235"), QStringLiteral("9000")}));
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from EKT")), 2);
}

// Sales under one order number (RFF+AAJ, as the program's own writer fills
// it) with other products and times are other sales: both stay, also when
// they come in two files, in either order; the same sale in both files stays
// one row.
TEST_F(EKTLezen, EenOrdernummerVoorMeerdereVerkopen)
{
    const auto bestand = [](const char *ref, const char *tijd, int product) {
        return QStringLiteral("UNA:+.? 'UNB+UNOA:3+8713783000002:14+8720015000001:14+261214:0830+%1'"
                              "UNH+%1+CLOCKT:D:96A:UN:EAN001'BGM+9+%1+9'DTM+97:20261214:102'NAD+FLA+3'NAD+BY+2417'"
                              "LIN+1++%3:VBN'DTM+9:%2:401'NAD+MF+61234'RFF+AAJ:ORD77'QTY+52:50'QTY+66:4'"
                              "PRI+INV:0.235'PAC+++533'UNT+14+%1'UNZ+1+%1'")
            .arg(QLatin1String(ref), QLatin1String(tijd))
            .arg(product)
            .toUtf8();
    };
    const QString post = b.map.filePath(QStringLiteral("post"));
    ASSERT_TRUE(lees(b.schrijf(post, QStringLiteral("a.edi"), bestand("KTA", "083015", 113250))));
    ASSERT_TRUE(lees(b.schrijf(post, QStringLiteral("b.edi"), bestand("KTB", "091000", 113251))));
    ASSERT_TRUE(lees(b.schrijf(post, QStringLiteral("a2.edi"), bestand("KTA", "083015", 113250))));
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select TRANSACTIE_ID || '|' || PRODUCTCODE from EKT order by TRANSACTIE_ID")),
              (QStringList{QStringLiteral("20261214083015|113250"), QStringLiteral("20261214091000|113251")}));
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select TRANSACTIESLEUTEL from EKT order by TRANSACTIE_ID")),
              (QStringList{QStringLiteral("3|2417|61234|20261214083015|113250||ORD77||1"),
                           QStringLiteral("3|2417|61234|20261214091000|113251||ORD77||1")}));
}

TEST_F(EKTLezen, OnbekendeKwekersKomenInDeKwekerslijst)
{
    struct Geval {
        int kweker;
        const char *naam;
        const char *bedrijf;
        int tarief;
    };
    const Geval gevallen[] = {
        {61234, "K. Zonneveld (VOORBEELD)", "Rozenkwekerij Zonneveld", 1}, // participant list
        {51388, "Tulpenkwekerij Bakker", "Tulpenkwekerij Bakker", 0},     // company list only
        {99999, "Nieuwe Kweker", "Onbekend", 1},                          // neither
        {4711, "Kwekerij De Tulp", "Kwekerij De Tulp", 1},                // the grower's own record
    };
    QByteArray tekst = "UNB+UNOA:3+8713783000002:14+8720015000001:14+261214:0830+KT9'\n"
                       "UNH+K9+CLOCKT:D:96A:UN'\nBGM+9+KT9+9'\nDTM+97:20261214:102'\nNAD+FLA+3'\n";
    int seconde = 10;
    for (const Geval &g : gevallen)
        tekst += QStringLiteral("LIN+1++113250:VBN'\nDTM+9:0830%1:401'\nNAD+MF+%2'\nQTY+66:1'\n")
                     .arg(seconde++)
                     .arg(g.kweker)
                     .toUtf8();
    // UNH up to and including the UNT: every line but the UNB, and the UNT.
    tekst += "UNT+" + QByteArray::number(tekst.count("'\n")) + "+K9'\nUNZ+1+KT9'\n";
    b.sql(QStringLiteral("insert into NAW (NUMMER, KWEKER, NAAM, PLAATS) values (1, 4711, 'Kwekerij De Tulp', 'Aalsmeer')"));
    // A grower already listed keeps its row.
    b.sql(QStringLiteral("insert into EKT_KWEKERS (FH_NUMMER, NAAM, TARIEF, BTW_RELEVANT) values (40817, 'Eigen', 5, 'N')"));
    ASSERT_TRUE(lees(b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("kwekers.edi"), tekst)));
    for (const Geval &g : gevallen) {
        EXPECT_EQ(b.fx.kolom(QStringLiteral("select NAAM || '|' || BEDRIJFSNAAM || '|' || TARIEF || '|' || BTW_RELEVANT "
                                       "from EKT_KWEKERS where FH_NUMMER = %1").arg(g.kweker)),
                  QStringList{QStringLiteral("%1|%2|%3|J").arg(QString::fromUtf8(g.naam), QString::fromUtf8(g.bedrijf)).arg(g.tarief)})
            << g.kweker;
    }
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from EKT_KWEKERS")), 5);
}

} // namespace

namespace {

// A clock-transaction file with one sale at 08:30:15 of the same grower,
// buyer and product, known by the auction's transaction number.
QByteArray klokbestand(const char *interchange, const char *transactie, int eenheden)
{
    return QStringLiteral("UNA:+.? 'UNB+UNOA:3+8713783000002:14+8720015000001:14+261214:0830+%1'"
                          "UNH+%1+CLOCKT:D:96A:UN:EAN001'BGM+9+%1+9'DTM+97:20261214:102'NAD+FLA+3'NAD+BY+2417'"
                          "LIN+1++113250:VBN'DTM+9:083015:401'NAD+MF+61234'RFF+AAJ:%2'QTY+52:50'QTY+66:%3'"
                          "PRI+INV:0.235'PAC+++533'UNT+14+%1'UNZ+1+%1'")
        .arg(QLatin1String(interchange), QLatin1String(transactie))
        .arg(eenheden)
        .toUtf8();
}

} // namespace

// Two files with a sale in the same second: each transaction is kept under its
// own number, and reading a file again replaces only its own transaction.
TEST_F(EKTLezen, TweeBestandenMetDezelfdeSeconde)
{
    const QString post = b.map.filePath(QStringLiteral("post"));
    ASSERT_TRUE(lees(b.schrijf(post, QStringLiteral("a.edi"), klokbestand("KTA", "900001", 4))));
    ASSERT_TRUE(lees(b.schrijf(post, QStringLiteral("b.edi"), klokbestand("KTB", "900002", 6))));
    ASSERT_TRUE(lees(b.schrijf(post, QStringLiteral("a2.edi"), klokbestand("KTA", "900001", 4))));
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select TRANSACTIENUMMER || '|' || TRANSACTIE_ID || '|' || AANTAL_EENHEDEN "
                                        "from EKT order by TRANSACTIENUMMER")),
              (QStringList{QStringLiteral("900001|20261214083015|4"), QStringLiteral("900002|20261214083015|6")}));
    // The row names its archived file.
    const QString bestand = b.tekst(QStringLiteral("select BESTAND from EKT where TRANSACTIENUMMER = '900002'"));
    EXPECT_TRUE(bestand.contains(QStringLiteral("KTB")) && QFileInfo::exists(b.in() + QStringLiteral("Gelezen/EKT/") + bestand))
        << bestand.toStdString();
}
