// The plans of the queries a grower waits on, on a database with a few
// thousand rows in the large tables and fresh index statistics: none of them
// may read a large table from end to end (a NATURAL plan), which at five
// years of data turns a click into seconds or minutes. Storing a day's
// messages, which runs many statements, is held to the same by the engine's
// own count of the records each table had read one after another.
#include "bench/dagberichten.h"
#include "bench/uitslag.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "messaging/reading/edibericht.h"
#include "orders/orders/bestellingselectie.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/orders/dmorders.h"
#include "orders/clocktransactions/facturering.h"
#include "orders/results/overzichtselectie.h"
#include "platform/dataset/dataset.h"
#include "platform/database/indexstatistieken.h"
#include "platform/database/sqlopdracht.h"
#include "tests/support/database/queryplan.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QStringList groteTabellen{QStringLiteral("PTYVWD"),       QStringLiteral("PTYVWD_LIN"),   QStringLiteral("PTYVWD_KENMERKEN"),
                                QStringLiteral("EKT"),          QStringLiteral("ORDERS"),       QStringLiteral("ORDERS_ITEMS"),
                                QStringLiteral("EAB"),          QStringLiteral("EAB_PARTIJEN"), QStringLiteral("DAGSTAAT"),
                                QStringLiteral("EKT_FACTUUR"),  QStringLiteral("EKT_FACTUURREGELS"), QStringLiteral("EKT_SORTEERKODEN")};

// Two years of a small grower, roughly: every table the windows read gets
// rows spread over many days, products, notes and buyers.
const char *const vulling = R"(execute block as
  declare i integer = 1;
begin
  while (i <= 3000) do
  begin
    if (mod(i, 10) = 1) then
    begin
      insert into EAB (NUMMER, AANGEMAAKT, VEILDATUM) values (:i / 10 + 1, dateadd(:i / 10 day to timestamp '2024-01-01'),
        dateadd(:i / 10 + 1 day to timestamp '2024-01-01'));
      insert into ORDERS (NUMMER, TIJDSTEMPEL) values (:i / 10 + 1, dateadd(:i / 10 day to timestamp '2024-01-01'));
    end
    if (mod(i, 30) = 1) then
      insert into EKT_FACTUUR (NUMMER, FACTUURNR, KWEKER) values (:i / 30 + 1, :i / 30 + 1, 1);
    insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (:i / 30 + 1, mod(:i, 30), 'A', :i);
    insert into EAB_PARTIJEN (NUMMER, EAB) values (:i, :i / 10 + 1);
    insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, EAB, LEVERDATUM) values (:i / 10 + 1, mod(:i, 10), :i / 10 + 1,
      dateadd(:i / 10 + 1 day to timestamp '2024-01-01'));
    insert into EKT (NUMMER, VOLGNUMMER, EAB, TRANSACTIEDATUM, VERWERKT, TRANSACTIENUMMER, TRANSACTIE_ID, TRANSACTIESLEUTEL)
      values (:i, 1, iif(mod(:i, 7) = 0, 0, :i / 10 + 1), dateadd(:i / 10 day to timestamp '2024-01-01'),
      iif(mod(:i, 7) = 0, 'N', 'J'), 'T' || :i, '2024' || lpad(:i, 10, '0'), iif(mod(:i, 3) = 0, null, 'S' || :i));
    insert into EKT_SORTEERKODEN (TRANSACTIE, VOLGNUMMER, SORTEERKODE, SK_VOLGNUMMER, WAARDE, EKT)
      values (:i, 1, 'S20', 1, mod(:i, 40), :i);
    insert into PTYVWD (NUMMER, BERICHT, EAB, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING, SERVICECODE)
      values (:i, 'B' || (:i / 20), :i / 10 + 1, 100000 + mod(:i, 150), dateadd(:i / 10 day to date '2024-01-01'), 1, mod(:i, 5));
    insert into PTYVWD_KENMERKEN (PTYVWD, KENMERK, WAARDE) values (:i, 'S20', mod(:i, 40));
    insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, DATUM, PRODUCTCODE, KOPERNR, AANTAL, PRIJS)
      values (:i, 1, dateadd(:i / 10 day to date '2024-01-01'), 100000 + mod(:i, 150), mod(:i, 300), 2, 0.25);
    insert into PTYVWD_LIN (PTYVWD, VOLGNUMMER, DATUM, PRODUCTCODE, KOPERNR, AANTAL, PRIJS)
      values (:i, 2, dateadd(:i / 10 day to date '2024-01-01'), 100000 + mod(:i, 150), mod(:i + 7, 300), 3, 0.27);
    insert into DAGSTAAT (BERICHT, VOLGNUMMER, DATUM, PRO_KODE, VEILING, AANTALVERK)
      values ('D' || (:i / 20), mod(:i, 20), dateadd(:i / 10 day to date '2024-01-01'), 100000 + mod(:i, 200), 1, 10);
    i = i + 1;
  end
end)";

// The large tables a plan reads from end to end.
QStringList natuurlijk(const QString &plan)
{
    QStringList tabellen;
    static const QRegularExpression scan(QStringLiteral(R"(\b(\w+) NATURAL\b)"));
    for (const QRegularExpressionMatch &m : scan.globalMatch(plan)) {
        // The plan names a table by its alias where the query gives one.
        tabellen << m.captured(1);
    }
    return tabellen;
}

// The aliases of the large tables in `sql` (a table without alias is its own name).
QStringList groteAliassen(const QString &sql)
{
    QStringList aliassen;
    static const QRegularExpression bron(
        QStringLiteral(R"(\b(?:from|join|into|update)\s+(\w+)(?:\s+(?!where\b|join\b|on\b|order\b|group\b|set\b|using\b)(\w+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch &m : bron.globalMatch(sql)) {
        if (!groteTabellen.contains(m.captured(1).toUpper()))
            continue;
        aliassen << (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)).toUpper();
    }
    return aliassen;
}

// A data set's query as the engine takes it: named parameters become `?`.
QString metVraagtekens(const platform::Dataset *ds)
{
    QString sql = ds->commandText();
    static const QRegularExpression parameter(QStringLiteral(R"(:\w+)"));
    return sql.replace(parameter, QStringLiteral("?"));
}

class Queryplannen : public ::testing::Test {
protected:
    Queryplannen()
    {
        fx.dm.ExecSQL(QString::fromLatin1(vulling));
        platform::IndexStatistiekenBijwerken(fx.db.connection());
    }

    void controleer(const QString &naam, const QString &sql)
    {
        const QString plan = testsupport::QueryPlan(fx.db.connection(), sql);
        const QStringList groot = groteAliassen(sql);
        for (const QString &tabel : natuurlijk(plan))
            EXPECT_FALSE(groot.contains(tabel.toUpper())) << naam.toStdString() << " reads " << tabel.toStdString()
                                                           << " whole: " << plan.toStdString() << "\n" << sql.toStdString();
    }

    // The records of each table the program's connection has read one after another so far.
    QMap<QString, qint64> opEenRijGelezen()
    {
        QSqlQuery q(fx.dm.sqlConn());
        EXPECT_TRUE(q.exec(QStringLiteral(
            "select trim(T.MON$TABLE_NAME), R.MON$RECORD_SEQ_READS from MON$ATTACHMENTS A "
            "join MON$TABLE_STATS T on T.MON$STAT_ID = A.MON$STAT_ID join MON$RECORD_STATS R on R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
            "where A.MON$ATTACHMENT_ID = current_connection")));
        QMap<QString, qint64> gelezen;
        while (q.next())
            gelezen.insert(q.value(0).toString(), q.value(1).toLongLong());
        return gelezen;
    }

    testsupport::TestDM fx;
};

TEST_F(Queryplannen, DeVenstersLezenGeenGroteTabelHelemaal)
{
    const QDate vandaag(2024, 6, 1);
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
    vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
    deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
    eab.overzicht().FilterEABOverzicht(11, vandaag); // "Alleen vandaag"
    orders::TDM_EKT ekt{fx.dm, vbn, fx.dialogs}; // opens on the open clock transactions
    platform::Dataset orderregels;
    orders::OpenBestellingen(fx.dm, vbn, orderregels, {});

    orders::OverzichtSelectie vandaagSelectie;
    vandaagSelectie.periode = orders::Periode::Vandaag;
    orders::OverzichtSelectie product = vandaagSelectie;
    product.periode = orders::Periode::Geen;
    product.product = 100007;
    orders::OverzichtSelectie koper = vandaagSelectie;
    koper.koper = 12;

    const std::vector<std::pair<QString, QString>> gevallen{
        {QStringLiteral("notalijst, alleen vandaag"), metVraagtekens(eab.overzicht().cdsEABInfo)},
        {QStringLiteral("opbrengsten van een nota"), metVraagtekens(eab.overzicht().datasets()[1])},
        {QStringLiteral("transacties van een nota"), metVraagtekens(eab.overzicht().datasets()[2])},
        {QStringLiteral("open kloktransacties"), ekt.cdsEKT->commandText()},
        {QStringLiteral("orders vandaag"), orders::TDM_ORDERS::OrderEnRegelInfoSql(0, 0)},
        {QStringLiteral("orders deze week"), orders::TDM_ORDERS::OrderEnRegelInfoSql(1, 0)},
        {QStringLiteral("orderregels voor een nota"), metVraagtekens(&orderregels)},
        {QStringLiteral("overzicht vandaag"), orders::PartijSelectieSQL(vandaagSelectie).sql},
        {QStringLiteral("overzicht totalen vandaag"), orders::PartijTotalenSQL(vandaagSelectie).sql},
        {QStringLiteral("overzicht een product"), orders::PartijSelectieSQL(product).sql},
        {QStringLiteral("overzicht een koper vandaag"), orders::PartijSelectieSQL(koper).sql},
        {QStringLiteral("dagstaat vandaag"), orders::DagstaatSQL(vandaagSelectie).sql},
        {QStringLiteral("kopers vandaag"), orders::KopersSQL(vandaagSelectie).sql},
        {QStringLiteral("producten alleen in dagstaten"), orders::DagstaatProductenZonderPartijenSQL()},
        {QStringLiteral("kenmerken van een product"), orders::KenmerkenVanProductSQL(100007).sql},
        {QStringLiteral("waarden van een kenmerk"), orders::KenmerkWaardenSQL(QStringLiteral("S20"), 0).sql},
        {QStringLiteral("waarden van een kenmerk van een product"), orders::KenmerkWaardenSQL(QStringLiteral("S20"), 100007).sql},
        // Every store: a new record number, and a clock transaction read again.
        {QStringLiteral("hoogste nummer van de opbrengsten"), QStringLiteral("select coalesce(max(NUMMER), 0) from PTYVWD")},
        {QStringLiteral("hoogste nummer van de kloktransacties"), QStringLiteral("select coalesce(max(NUMMER), 0) from EKT")},
        {QStringLiteral("eerdere kopie van een kloktransactie"),
         QStringLiteral("select NUMMER, FACTUUR from EKT where TRANSACTIESLEUTEL = ?")},
        {QStringLiteral("eerdere kopie van een kloktransactie zonder sleutel"),
         QStringLiteral("select NUMMER, FACTUUR from EKT where TRANSACTIE_ID = ? and TRANSACTIESLEUTEL || '' is null "
                        "and EAB is null and KWEKERNUMMER = ? and KOPERNUMMER = ? and PRODUCTCODE = ? "
                        "and TRANSACTIENUMMER || '' is not distinct from ?")},
        // Every order stored: a new number, its earlier version by sender and
        // id, and whether that one was answered already.
        {QStringLiteral("hoogste nummer van de orders"), QStringLiteral("select coalesce(max(NUMMER), 0) from ORDERS")},
        {QStringLiteral("eerdere versie van een order"),
         QStringLiteral("select max(NUMMER) from ORDERS where DOCUMENT_ID = ? and DOCUMENT_VNR = ? and "
                        "GLN_COMPANYCODE_SENDER is not distinct from ?")},
        {QStringLiteral("beantwoorde regels van een order"),
         QStringLiteral("select count(*) from ORDERS_ITEMS where ORDERNUMMER = ? and "
                        "(coalesce(RESPONSE_VERSTUURD, 'N') <> 'N' or EAB is not null)")},
        // Numbering, saving and deleting an invoice.
        {QStringLiteral("volgend factuurnummer"), QStringLiteral("select coalesce(max(FACTUURNR) + 1, 1) from EKT_FACTUUR")},
        {QStringLiteral("transacties van een factuur bijwerken"),
         orders::TransactiesVanFactuurBijwerkenSql(QStringLiteral("E.FACTUUR = NULL"))},
        {QStringLiteral("transacties van een factuur loskoppelen"),
         QStringLiteral("update EKT set FACTUUR = NULL where FACTUUR = ?")},
    };
    for (const auto &[naam, sql] : gevallen)
        controleer(naam, sql);
}

// A day's file of each kind the year brings by the hundred, stored as the
// reading window stores it, and read again: every statement finds its rows by
// an index, so that storing a day takes as long in the fifth year as in the first.
TEST_F(Queryplannen, OpslaanLeestGeenGroteTabelHelemaal)
{
    QTemporaryDir map;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
    vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
    const QDate dag(2024, 6, 1);
    const std::vector<std::pair<QString, QByteArray>> bestanden{
        {QStringLiteral("kloktransacties"), bench::kloktransacties(dag, "KT1", 20, 5000)},
        {QStringLiteral("kloktransacties opnieuw"), bench::kloktransacties(dag, "KT1", 20, 5000)},
        {QStringLiteral("opbrengsten"), uitslag(20, dag, "OPB1", 7)},
        {QStringLiteral("opbrengsten opnieuw"), uitslag(20, dag, "OPB1", 7)},
    };
    for (const auto &[naam, inhoud] : bestanden) {
        const QString pad = map.filePath(QStringLiteral("bericht.edi"));
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size());
        f.close();
        messaging::TEDIBericht bericht(fx.dm, vbn, pad, QStringLiteral("veiling@example.nl"), QStringLiteral("mail-1"), platform::dialogs());
        bericht.setVerplaatsen(false);
        bericht.Inlezen();
        const QMap<QString, qint64> voor = opEenRijGelezen();
        ASSERT_TRUE(bericht.Opslaan()) << naam.toStdString();
        const QMap<QString, qint64> na = opEenRijGelezen();
        for (const QString &tabel : groteTabellen)
            EXPECT_EQ(na.value(tabel) - voor.value(tabel), 0) << naam.toStdString() << " reads " << tabel.toStdString() << " whole";
    }
    // What was stored, to show the stores ran: one row per sale and per lot.
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from EKT where TRANSACTIESLEUTEL starting with '3|2417|4711|20240601'")),
              QStringList{QStringLiteral("20")});
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from PTYVWD where BERICHT = 'OPB1'")), QStringList{QStringLiteral("20")});
}

// Without fresh statistics the optimiser takes the indexes made on empty
// tables for worthless: the routine is what makes the plans above.
TEST_F(Queryplannen, StatistiekenStaanNaHetBijwerkenOpDeWaarden)
{
    const QStringList selectiviteit = fx.kolom(QStringLiteral(
        "select cast(RDB$STATISTICS * 1000000 as integer) from RDB$INDICES where RDB$INDEX_NAME = 'IX_PTYVWD_EAB'"));
    ASSERT_EQ(selectiviteit.size(), 1);
    // 301 notes hold the 3000 lots: one in 301.
    EXPECT_EQ(selectiviteit.first().toInt(), 1000000 / 301);
}

} // namespace
