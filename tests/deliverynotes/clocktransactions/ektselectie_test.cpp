// The open clock transactions offered for a note or an invoice, and which
// of them start marked.
#include "deliverynotes/clocktransactions/ektselectie.h"
#include "deliverynotes/forms/clocktransactions/dlgeabektaanvullendeinfo.h"
#include "platform/actions/dialogs.h"
#include "tests/deliverynotes/eabfixture.h"

#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace deliverynotes;

namespace {

QStringList gekozen(const std::vector<TEKTSelectieRegel> &regels)
{
    QStringList uit;
    for (const TEKTSelectieRegel &r : regels)
        uit << QStringLiteral("%1%2").arg(r.NUMMER).arg(r.geselecteerd ? QStringLiteral("J") : QStringLiteral("N"));
    return uit;
}

} // namespace

TEST(EKTSelectie, ZelfdeDagVeilingEnKwekerStaanAan)
{
    EABFixture f;
    struct Rij {
        int nummer, kweker;
        const char *datum;
        int veiling;
        const char *verwerkt;
        const char *factuur;
    };
    const Rij rijen[] = {
        {1, 61234, "2026-12-14", 2, "N", "null"},  // the starting transaction
        {2, 61234, "2026-12-14", 2, "null", "7"},  // open without a mark, on an invoice
        {3, 61234, "2026-12-13", 2, "N", "null"},  // another day
        {4, 61234, "2026-12-14", 1, "N", "null"},  // another auction
        {5, 70000, "2026-12-14", 2, "N", "null"},  // another grower
        {6, 61234, "2026-12-14", 2, "E", "null"},  // already on a note
    };
    for (const Rij &r : rijen)
        f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, KWEKERNUMMER, TRANSACTIEDATUM, VEILINGCODE, VERWERKT, FACTUUR) values "
                             "(%1, 1, %2, '%3', %4, %5, %6)")
                  .arg(r.nummer)
                  .arg(r.kweker)
                  .arg(QLatin1String(r.datum))
                  .arg(r.veiling)
                  .arg(QString::fromLatin1(r.verwerkt) == QStringLiteral("null") ? QStringLiteral("null")
                                                                                 : QStringLiteral("'%1'").arg(QLatin1String(r.verwerkt)))
                  .arg(QLatin1String(r.factuur)));

    f.sql(QStringLiteral("insert into EKT_FACTUUR (NUMMER, KWEKER, VERWERKT) values (7, 61234, 'N')"));
    f.sql(QStringLiteral("insert into EKT_FACTUUR (NUMMER, KWEKER, VERWERKT) values (8, 70000, 'N')"));

    const TEKTSelectieContext nota = EKTSelectieContext(f.fx.dm.sqlConn(), 1, true, 0, true);
    EXPECT_EQ(nota.kweker, 61234);
    EXPECT_EQ(gekozen(EKTSelectieOpenen(f.fx.dm.sqlConn(), nota, false)), (QStringList{"1J", "2J", "3N", "4N"}));
    // For a new invoice a transaction already on an invoice is not offered.
    EXPECT_EQ(gekozen(EKTSelectieOpenen(f.fx.dm.sqlConn(), EKTSelectieContext(f.fx.dm.sqlConn(), 1, false, 0, true), true)), (QStringList{"3J", "1J", "4J", "5N"}));
    // Invoice mode: only the invoice grower's open transactions on no invoice, none marked.
    EXPECT_EQ(gekozen(EKTSelectieOpenen(f.fx.dm.sqlConn(), EKTSelectieContext(f.fx.dm.sqlConn(), 1, false, 7, false), false)), (QStringList{"3N", "1N", "4N"}));
    EXPECT_EQ(gekozen(EKTSelectieOpenen(f.fx.dm.sqlConn(), EKTSelectieContext(f.fx.dm.sqlConn(), 1, false, 8, false), false)), QStringList{"5N"});
    // A line on an invoice counts even where the transaction's own mark was lost.
    f.sql(QStringLiteral("insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) values (8, 1, 'A', 5)"));
    EXPECT_TRUE(EKTSelectieOpenen(f.fx.dm.sqlConn(), EKTSelectieContext(f.fx.dm.sqlConn(), 1, false, 8, false), false).empty());
    // A transaction that does not exist offers nothing marked.
    EXPECT_TRUE(EKTSelectieOpenen(f.fx.dm.sqlConn(), EKTSelectieContext(f.fx.dm.sqlConn(), 99, true, 0, true), false).empty());
}

// The dialog shows every column of the choice and sorts on a column click;
// the marked transactions are those of the rows as shown.
TEST(EKTSelectie, DialoogToontAlleKolommenEnSorteert)
{
    EABFixture f;
    f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, KWEKERNUMMER, TRANSACTIEDATUM, VEILINGCODE, PRIJS_INKOOP, "
                         "LAND_HERKOMST, AANTAL_KARREN_LOGISTIEK, TABLEAUS_LOGISTIEK, K01, P03, S4_WAARDE) values "
                         "(1, 1, 61234, '2026-12-14', 1, 12.5, 'NL', 2, 6, 'A1', 'B3', '070')"));
    f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, KWEKERNUMMER, TRANSACTIEDATUM, VEILINGCODE, PRIJS_INKOOP) values "
                         "(2, 1, 61234, '2026-12-13', 1, 9)"));
    deliverynotes::TdlgEAB_EKTA_anvullendeInfo dialoog(nullptr, platform::installedDialogs(), f.fx.dm.sqlConn(), 1, false, 0, true);
    QTableWidget &grid = *dialoog.grid;
    QStringList koppen;
    for (int k = 0; k < grid.columnCount(); ++k)
        koppen << grid.horizontalHeaderItem(k)->text();
    EXPECT_EQ(koppen, (QStringList{"Selecteren", "Kw.Nr.", "Datum", "Tijd", "Veiling", "Product", "Omschrijving", "Kweker", "Prijs",
                                   "Land", "Fustinhoud", "Fusten", "Transportmiddel", "Karren", "Legborden", "K01", "K02", "P01",
                                   "P02", "P03", "S1", "S2", "S3", "S4"}));
    const auto kolom = [&](int k) {
        QStringList uit;
        for (int r = 0; r < grid.rowCount(); ++r)
            uit << grid.item(r, k)->text();
        return uit;
    };
    EXPECT_EQ(kolom(8), (QStringList{"9,000", "12,500"})); // by date: the 13th first
    EXPECT_EQ(kolom(9) + kolom(13) + kolom(14) + kolom(15) + kolom(19) + kolom(23),
              (QStringList{"", "NL", "0", "2", "0", "6", "", "A1", "", "B3", "", "070"}));

    grid.horizontalHeader()->setSortIndicator(8, Qt::DescendingOrder); // a click on "Prijs": 12,50 before 9,00
    EXPECT_EQ(kolom(8), (QStringList{"12,500", "9,000"}));
    grid.item(1, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialoog.Geselecteerd(), std::vector<int>{1});
}
