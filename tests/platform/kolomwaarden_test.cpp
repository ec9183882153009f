// The one record reader on real Firebird columns: a CHAR column comes back
// padded to its width (four bytes a character in UTF8), a VARCHAR as stored.
#include "platform/database/kolomwaarden.h"

#include "platform/database/sqlopdracht.h"
#include "tests/platform/datasetfixture.h"

#include <gtest/gtest.h>

using datasettest::DatasetDatabase;

TEST(KolomWaarden, EachColumnKindReadsAsTheValueWithoutItsPadding)
{
    DatasetDatabase fixture;
    fixture.exec(QStringLiteral("create table RIJ (VAST char(6), VRIJ varchar(10), GETAL integer)"));
    const struct {
        const char *waarden;
        QString vast;
        QString vrij;
        int getal;
        QString getalTekst; // a NULL number is no "0" in a text
    } gevallen[] = {
        {"'J', 'J', 1", QStringLiteral("J"), QStringLiteral("J"), 1, QStringLiteral("1")},
        {"'S20', 'S20   ', 20", QStringLiteral("S20"), QStringLiteral("S20"), 20, QStringLiteral("20")},
        {"' po7', ' po7 ', 7", QStringLiteral("po7"), QStringLiteral("po7"), 7, QStringLiteral("7")},
        {"'', '', 0", QString(), QString(), 0, QStringLiteral("0")},
        {"null, null, null", QString(), QString(), 0, QString()},
    };
    for (const auto &g : gevallen) {
        fixture.exec(QStringLiteral("delete from RIJ"));
        fixture.exec(QStringLiteral("insert into RIJ (VAST, VRIJ, GETAL) values (%1)").arg(QLatin1String(g.waarden)));
        const std::vector<QSqlRecord> rijen = platform::leesRijen(fixture.db(), QStringLiteral("select * from RIJ"));
        ASSERT_EQ(rijen.size(), 1u);
        const QSqlRecord &rij = rijen.front();
        EXPECT_EQ(platform::kolomTekst(rij, "VAST"), g.vast) << g.waarden;
        EXPECT_EQ(platform::kolomTekst(rij, QStringLiteral("VRIJ")), g.vrij) << g.waarden;
        EXPECT_EQ(platform::kolomGetal(rij, "GETAL"), g.getal) << g.waarden;
        EXPECT_EQ(platform::kolomTekst(rij, "GETAL"), g.getalTekst) << g.waarden;
    }
}
