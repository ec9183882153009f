// Every incoming kind read again, resent in another interchange, read in the
// other order, and read as a damaged copy: the rows that matter (without row
// numbers and archive names) are those of one read, nothing hangs loose, and
// invoiced transactions stay on their invoices without a second billable row.
// The two orders are read into two separate databases, each through its own
// modules, alive at once. The files are the test fixtures and what the
// benchmarks generate.
#include "bench/dagberichten.h"
#include "bench/uitslag.h"
#include "messaging/reading/edilezer.h"
#include "tests/messaging/berichtfixture.h"

#include <QFile>

using namespace messaging;

namespace {

// The rows a grower sees of every incoming kind, each as one line of text;
// the counts of rows whose owner is gone close the list.
QStringList stand(Berichten &b)
{
    QStringList rijen;
    const auto neem = [&](const char *naam, const char *sql) {
        for (const QString &rij : b.fx.kolom(QString::fromLatin1(sql)))
            rijen << QString::fromLatin1(naam) + u':' + rij;
    };
    neem("PTYVWD", "select BERICHT || '|' || BARCODE || '|' || coalesce(AANTAL_FUSTEN, -9) || '|' || coalesce(TOTAALBEDRAG, -9) "
                   "|| '|' || coalesce(EAB, -9) || '|' || iif(CORRECTIE is null, '-', 'C') || '|' || coalesce(GECORRIGEERD, '-') "
                   "|| '|' || coalesce(VEILING_VERKOCHT, -9) || '|' || (select count(*) from PTYVWD_LIN L where L.PTYVWD = P.NUMMER) "
                   "|| '|' || (select count(*) from PTYVWD_KENMERKEN K where K.PTYVWD = P.NUMMER) from PTYVWD P order by 1");
    neem("PTYVWD_CORR", "select BERICHT || '|' || BARCODE || '|' || (select count(*) from PTYVWD_CORR_LIN L where L.PTYVWD = P.NUMMER) "
                        "from PTYVWD_CORR P order by 1");
    neem("PVWEDI", "select BERICHT || '|' || BARCODE || '|' || (select count(*) from PVWEDI_LIN L where L.PTYVWD = P.NUMMER) || '|' "
                   "|| (select count(*) from PVWEDI_KENMERKEN K where K.PTYVWD = P.NUMMER) from PVWEDI P order by 1");
    neem("DAGSTAAT", "select BERICHT || '|' || VOLGNUMMER || '|' || DATUM || '|' || GEMPRIJS || '|' || AANTALVERK || '|' || PRO_KODE "
                     "|| '|' || VEILING from DAGSTAAT order by 1");
    neem("APERAK", "select DOCUMENT_ID || '|' || BERICHTTYPE || '|' || STATUS || '|' || coalesce(EAB, -9) || '|' || "
                   "(select count(*) from APERAK_FOUTREGELS F where F.APERAK = A.NUMMER) from APERAK A order by 1");
    neem("EAB", "select NUMMER || '|' || coalesce(APERAK_STATUS, -9) || '|' || coalesce(FUSTEN_GEVEILD, -9) from EAB order by NUMMER");
    neem("EKT", "select TRANSACTIESLEUTEL || '|' || TRANSACTIE_ID || '|' || AANTAL_EENHEDEN || '|' || PRIJS_INKOOP || '|' || "
                "coalesce(FACTUUR, -9) || '|' || VERWERKT || '|' || (select count(*) from EKT_SORTEERKODEN S where S.EKT = E.NUMMER) "
                "from EKT E order by 1");
    neem("ORDERS", "select DOCUMENT_ID || '|' || DOCUMENT_VNR || '|' || (select count(*) from ORDERS_ITEMS I where I.ORDERNUMMER = "
                   "O.NUMMER) || '|' || (select count(*) from ORG_ORDERS_ITEMS I where I.ORDERNUMMER = O.NUMMER) from ORDERS O order by 1");
    neem("los", "select (select count(*) from PTYVWD_LIN L where not exists (select 1 from PTYVWD P where P.NUMMER = L.PTYVWD)) "
                "|| '|' || (select count(*) from PTYVWD_KENMERKEN L where not exists (select 1 from PTYVWD P where P.NUMMER = L.PTYVWD)) "
                "|| '|' || (select count(*) from PVWEDI_LIN L where not exists (select 1 from PVWEDI P where P.NUMMER = L.PTYVWD)) "
                "|| '|' || (select count(*) from APERAK_FOUTREGELS F where not exists (select 1 from APERAK A where A.NUMMER = F.APERAK)) "
                "|| '|' || (select count(*) from EKT_SORTEERKODEN S where not exists (select 1 from EKT E where E.NUMMER = S.EKT)) "
                "|| '|' || (select count(*) from ORDERS_ITEMS I where not exists (select 1 from ORDERS O where O.NUMMER = I.ORDERNUMMER)) "
                "from RDB$DATABASE");
    neem("FACTUUR", "select NUMMER || '|' || KWEKER || '|' || SUBTOTAAL from EKT_FACTUUR order by NUMMER");
    return rijen;
}

// The notes the results and acknowledgements belong to: lot ABC123 (and its
// letter) on note 1, sent as interchange 20102013450001.
void notas(Berichten &b)
{
    b.sql(QStringLiteral("insert into EAB (NUMMER, DOCUMENT_ID, VERZONDEN, AANVOERDATUM, VEILING) values (1, '20102013450001', "
                         "'15.03.2024 07:00', '15.03.2024', 2)"));
    b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (1, 1, 'ABC123')"));
}

// A second clock-transaction file: the first sale of the fixture again, and
// a sale under the same order number (RFF+AAJ) of another product a second
// later, which is another sale.
const QByteArray tweedeKlokbestand =
    "UNA:+.? '\nUNB+UNOA:3+8713783000002:14+8720015000001:14+261214:0930+KT0002'\nUNH+K0002+CLOCKT:D:96A:UN:EAN001'\n"
    "BGM+9+KT0002+9'\nDTM+97:20261214:102'\nNAD+FLA+3'\nNAD+BY+2417'\n"
    "LIN+1++113250:VBN'\nDTM+9:083015:401'\nNAD+MF+61234'\nRFF+AAJ+T1'\nQTY+52:50'\nQTY+66:4'\nPRI+INV:0.235'\n"
    "IMD++S20+070'\nIMD++S05+A1'\nIMD++S98+A1'\nPAC+++533'\nPRI+PAP:0.50:PRP:0.10'\nEQD+BX++1'\nEQN+2:2'\n"
    "LIN+2++113251:VBN'\nDTM+9:083016:401'\nNAD+MF+61234'\nRFF+AAJ+T1'\nQTY+52:25'\nQTY+66:2'\nPRI+INV:0.40'\nPAC+++533'\n"
    "UNT+28+K0002'\nUNZ+1+KT0002'\n";

// A copy with every second segment cut out, its envelope (UNB, UNH, UNT,
// UNZ) kept: what a mail program or an interrupted transfer may leave.
QByteArray beschadigd(const QByteArray &tekst)
{
    const QList<QByteArray> segmenten = tekst.split('\'');
    QByteArray kopie;
    int inhoud = 0;
    for (const QByteArray &segment : segmenten) {
        const QByteArray kop = segment.trimmed().left(3);
        const bool envelop = kop == "UNA" || kop == "UNB" || kop == "UNH" || kop == "UNT" || kop == "UNZ" || kop.isEmpty();
        if (envelop || ++inhoud % 2 == 1)
            kopie += segment + '\'';
    }
    return kopie;
}

struct Bestand {
    const char *fixture = nullptr; // a file of the messages fixtures, or
    QByteArray tekst;              // this text
};

struct Geval {
    const char *naam;
    Bestand a;
    std::optional<Bestand> b; // read before and after `a` on two databases
    // An acknowledgement is known by the interchange it came in (its
    // document id): two acknowledgements of one note on one day from two
    // interchanges are two verdicts, so a resent one is not recognised.
    bool herkentOpnieuwVerzonden = true;
};

class TweemaalLezen : public ::testing::TestWithParam<Geval> {
protected:
    // Reads `bestand` as the reading window does; true when it was stored.
    bool lees(Berichten &b, const Bestand &bestand)
    {
        const QString post = b.map.filePath(QStringLiteral("post"));
        const QString naam = QStringLiteral("bericht%1.edi").arg(++m_gelezen);
        const QString pad = b.schrijf(post, naam, tekst(bestand));
        core::TBestandsType soort;
        QString referentie;
        return EdiLezer(b.fx.dm, b.vbn, platform::dialogs()).LeesBestand(pad, QStringLiteral("afzender@example.org"), QStringLiteral("MAIL-1"), soort, referentie);
    }

    static QByteArray tekst(const Bestand &bestand)
    {
        if (!bestand.fixture)
            return bestand.tekst;
        QFile f(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/") + QString::fromLatin1(bestand.fixture));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << bestand.fixture;
        return f.readAll();
    }

    int m_gelezen = 0;
};

} // namespace

TEST_P(TweemaalLezen, GeeftDezelfdeStandEnLaatFacturenStaan)
{
    const Geval &g = GetParam();
    Berichten b;
    notas(b);
    ASSERT_TRUE(lees(b, g.a));
    // Transactions on an invoice, processed and not: read again they stay on it, once.
    b.sql(QStringLiteral("insert into EKT_FACTUUR (NUMMER, FACTUURNR, KWEKER, SUBTOTAAL) values (501, 1, 61234, 12.5)"));
    b.sql(QStringLiteral("update EKT set FACTUUR = 501, VERWERKT = 'J' where NUMMER = (select min(NUMMER) from EKT)"));
    b.sql(QStringLiteral("update EKT set FACTUUR = 501 where NUMMER = (select max(NUMMER) from EKT) and FACTUUR is null"));
    const QStringList eenmaal = stand(b);
    ASSERT_FALSE(eenmaal.filter(QRegularExpression(QStringLiteral("^(PTYVWD|PVWEDI|DAGSTAAT|APERAK|EKT|ORDERS):"))).isEmpty());

    b.fx.dialogs.clear();
    b.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
    ASSERT_TRUE(lees(b, g.a));
    EXPECT_EQ(stand(b), eenmaal);
    // Every invoiced transaction read again was asked about, with its invoice.
    const int gefactureerd = b.getal(QStringLiteral("select count(*) from EKT where FACTUUR = 501"));
    EXPECT_EQ(b.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Ask)
                  .filter(QStringLiteral("Let op ! Van deze EKT is al een factuur gemaakt (intern nr: 501). Toch nog een keer inlezen ? "))
                  .size(),
              gefactureerd);

    // The same messages resent in another interchange: nothing changes either.
    if (g.herkentOpnieuwVerzonden) {
        b.fx.dialogs.clear();
        ASSERT_TRUE(lees(b, Bestand{nullptr, opnieuwVerzonden(tekst(g.a))}));
        EXPECT_EQ(stand(b), eenmaal);
    }

    // A damaged copy is refused and changes nothing.
    b.fx.dialogs.clear();
    EXPECT_FALSE(lees(b, Bestand{nullptr, beschadigd(tekst(g.a))}));
    EXPECT_EQ(stand(b), eenmaal);

    if (!g.b)
        return;
    Berichten eerstA;
    notas(eerstA);
    ASSERT_TRUE(lees(eerstA, g.a));
    ASSERT_TRUE(lees(eerstA, *g.b));
    Berichten eerstB;
    notas(eerstB);
    ASSERT_TRUE(lees(eerstB, *g.b));
    ASSERT_TRUE(lees(eerstB, g.a));
    EXPECT_EQ(stand(eerstB), stand(eerstA));
}

INSTANTIATE_TEST_SUITE_P(
    ElkeSoort, TweemaalLezen,
    ::testing::Values(Geval{"Uitslag", {"ptyvwd_fh.edi", {}}, Bestand{"ptyvwd_correctie.edi", {}}},
                      Geval{"Tussenstand", {"pvwedi.edi", {}}, std::nullopt},
                      Geval{"Dagstaat", {"dagsta.edi", {}}, Bestand{"ptyvwd_fh.edi", {}}},
                      Geval{"Aperak", {"aperak_bevestigd.edi", {}}, Bestand{"aperak_afgekeurd.edi", {}}, false},
                      Geval{"Kloktransacties", {"clockt_zelfdeseconde.edi", {}}, Bestand{nullptr, tweedeKlokbestand}},
                      Geval{"Order", {"order_tweeregels.edi", {}}, std::nullopt},
                      Geval{"BenchUitslag", {nullptr, uitslag(4)}, Bestand{nullptr, uitslag(3, QDate(2024, 3, 15), "BENCH2")}},
                      Geval{"BenchDagstaat", {nullptr, bench::dagstaat(QDate(2024, 3, 15), "DS1", 5, 0)},
                            Bestand{nullptr, uitslag(4)}},
                      Geval{"BenchKloktransacties", {nullptr, bench::kloktransacties(QDate(2024, 3, 15), "KT1", 12, 1)},
                            Bestand{nullptr, bench::kloktransacties(QDate(2024, 3, 15), "KT2", 6, 1)}},
                      Geval{"BenchOrder", {nullptr, bench::bestelling(QDate(2024, 3, 15), 7)},
                            Bestand{nullptr, bench::bestelling(QDate(2024, 3, 15), 8)}}),
    [](const ::testing::TestParamInfo<Geval> &info) { return std::string(info.param.naam); });
