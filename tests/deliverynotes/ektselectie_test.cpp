// The open clock transactions offered for a note or an invoice, and which
// of them start marked.
#include "deliverynotes/ektselectie.h"
#include "tests/deliverynotes/eabfixture.h"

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

    const TEKTSelectieContext nota = EKTSelectieContext(1, true, 0, true);
    EXPECT_EQ(nota.kweker, 61234);
    EXPECT_EQ(gekozen(EKTSelectieOpenen(nota, false)), (QStringList{"1J", "2J", "3N", "4N"}));
    EXPECT_EQ(gekozen(EKTSelectieOpenen(EKTSelectieContext(1, false, 0, true), true)), (QStringList{"3J", "1J", "2J", "4J", "5N"}));
    // Invoice mode: every open transaction not on that invoice, none marked.
    EXPECT_EQ(gekozen(EKTSelectieOpenen(EKTSelectieContext(1, false, 7, false), false)), (QStringList{"3N", "1N", "4N", "5N"}));
    // A transaction that does not exist offers nothing marked.
    EXPECT_TRUE(EKTSelectieOpenen(EKTSelectieContext(99, true, 0, true), false).empty());
}
