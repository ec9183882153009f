// A coded column: the dataset reads its plain value, writes its stored form,
// and writes it with every change of its row, so an old uncoded value gets
// its coded form on the next save.
#include "platform/dataset/dataset.h"
#include "platform/dataset/kolomcodering.h"
#include "tests/platform/datasetfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

namespace {

// Stored as "~" + the text reversed; a value without "~" is an old plain one.
class Omgekeerd : public Kolomcodering {
public:
    QVariant lezen(const QVariant &opgeslagen) const override
    {
        const QString s = opgeslagen.toString();
        return s.startsWith(u'~') ? QVariant(omdraaien(s.mid(1))) : opgeslagen;
    }
    QVariant schrijven(const QVariant &waarde) const override { return QStringLiteral("~") + omdraaien(waarde.toString()); }

private:
    static QString omdraaien(QString s)
    {
        std::reverse(s.begin(), s.end());
        return s;
    }
};

} // namespace

TEST(Kolomcodering, GelezenGewoonGeschrevenGecodeerd)
{
    datasettest::DatasetDatabase fixture;
    fixture.createKopers();
    fixture.exec(QStringLiteral("update KOPERS set NAAM = '~sumalF' where NUMMER = 1"));
    const Omgekeerd codering;
    zetKolomcodering(QStringLiteral("kopers"), QStringLiteral("naam"), &codering);
    Dataset cds(QStringLiteral("cdsKopers"));
    cds.setConnectionName(fixture.name());
    cds.setCommandText(QStringLiteral("select * from KOPERS order by NUMMER"));
    cds.open();
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Flamus"));

    // Row 2 still holds its plain value; a change of another column stores it coded.
    ASSERT_TRUE(cds.locate(QStringLiteral("NUMMER"), 2));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Anemoon"));
    cds.edit();
    cds.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("J"));
    cds.post();
    cds.append();
    cds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(9);
    cds.fieldByName(QStringLiteral("NAAM")).setAsString(QStringLiteral("Roos"));
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 0);
    zetKolomcodering(QStringLiteral("KOPERS"), QStringLiteral("NAAM"), nullptr);

    EXPECT_EQ(fixture.rows(QStringLiteral("select NUMMER, NAAM from KOPERS where NUMMER in (1, 2, 9) order by NUMMER")),
              (QStringList{QStringLiteral("1|~sumalF"), QStringLiteral("2|~noomenA"), QStringLiteral("9|~sooR")}));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NAAM")).asString(), QStringLiteral("Roos"));
}
