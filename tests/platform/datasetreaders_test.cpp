// The dataset's field readers on a real Firebird file: each type, NULL,
// blanks kept or trimmed, and a name the dataset lacks.
#include "platform/dataset/dataset.h"
#include "tests/platform/datasetfixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using datasettest::DatasetDatabase;

namespace {

using Lezer = std::function<QString(const Dataset &, const char *)>;

QString jaNee(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nee");
}

// Each reader turns its result into a QString, so one table can compare text, numbers, dates and
// booleans in the same way.
const Lezer tekst = [](const Dataset &ds, const char *veld) { return ds.text(veld); };
const Lezer getrimd = [](const Dataset &ds, const char *veld) { return ds.trimmedText(veld); };
const Lezer geheel = [](const Dataset &ds, const char *veld) { return QString::number(ds.integer(veld)); };
const Lezer getal = [](const Dataset &ds, const char *veld) { return QString::number(ds.number(veld)); };
const Lezer moment = [](const Dataset &ds, const char *veld) {
    const QDateTime d = ds.dateTime(veld);
    // QDateTime::toString gives an empty string for an invalid value; the explicit word keeps a
    // NULL date distinct from a reader that returned empty text.
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("ongeldig");
};
const Lezer leeg = [](const Dataset &ds, const char *veld) { return jaNee(ds.isNull(veld)); };
const Lezer ja = [](const Dataset &ds, const char *veld) { return jaNee(ds.isYes(veld)); };

struct Geval {
    int koper;
    const char *veld;
    Lezer lezer;
    const char *verwacht;
};

class DatasetReadersTest : public ::testing::Test {
protected:
    DatasetReadersTest()
    {
        // The table must exist before the select below is opened on it.
        fixture.createKopers();
        kopers.setConnectionName(fixture.name());
        // OMRAND: a name with blanks around it, as a padded CHAR column gives it;
        // VLAG: a J/N flag with blanks around it.
        kopers.setCommandText(QStringLiteral("select K.*, ' ' || K.NAAM || '  ' as OMRAND, "
                                             "cast(' ' || K.ZICHTBAAR || ' ' as varchar(3)) as VLAG "
                                             "from KOPERS K order by K.NUMMER"));
        kopers.open();
    }

    // Declared before the dataset, so it is constructed first and destroyed last: the database
    // outlives the dataset that reads from it.
    DatasetDatabase fixture;
    Dataset kopers{QStringLiteral("cdsKopers")};
};

} // namespace

TEST_F(DatasetReadersTest, ReadsEachTypeNullAndBlanks)
{
    // Koper 4 has a NULL NAAM, and in SQL joining blanks to NULL gives NULL, so its OMRAND reads
    // as empty text too. A NULL number reads as 0 (BEDRAG of koper 2), which is why isNull is
    // checked separately. For koper 1, VLAG is ' J ' and still counts as yes, while a text such as
    // 'Bloemen BV' does not.
    const Geval gevallen[] = {
        {1, "NAAM", tekst, "Bloemen BV"},
        {4, "NAAM", tekst, ""},
        {1, "OMRAND", tekst, " Bloemen BV  "},
        {1, "OMRAND", getrimd, "Bloemen BV"},
        {4, "OMRAND", getrimd, ""},
        {2, "VESTIGING", geheel, "4"},
        {5, "PRODUKT", geheel, "0"},
        {1, "BEDRAG", getal, "10.5"},
        {2, "BEDRAG", getal, "0"},
        {3, "DATUM", moment, "2024-02-01T00:00:00"},
        {2, "DATUM", moment, "ongeldig"},
        {2, "BEDRAG", leeg, "ja"},
        {4, "BEDRAG", leeg, "nee"},
        {4, "NAAM", leeg, "ja"},
        {1, "VLAG", ja, "ja"},
        {2, "VLAG", ja, "nee"},
        {1, "ZICHTBAAR", ja, "ja"},
        {1, "NAAM", ja, "nee"},
        {4, "NAAM", ja, "nee"},
    };
    for (const Geval &g : gevallen) {
        // The readers take the current record, so a failed locate ends the test rather than
        // comparing values of another koper.
        ASSERT_TRUE(kopers.locate(QStringLiteral("NUMMER"), g.koper));
        EXPECT_EQ(g.lezer(kopers, g.veld), QString::fromUtf8(g.verwacht)) << "koper " << g.koper << ", " << g.veld;
    }
}

TEST_F(DatasetReadersTest, AMissingFieldThrowsWithItsName)
{
    for (const Lezer &lezer : {tekst, getrimd, geheel, getal, moment, leeg, ja}) {
        try {
            lezer(kopers, "NAMM");
            // Reached only when the reader returns normally; ADD_FAILURE records the failure
            // without throwing, so the remaining readers are still tried.
            ADD_FAILURE() << "a misspelt field name read as a value";
        } catch (const DatasetError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Veld 'NAMM' niet gevonden"))) << e.message().toStdString();
        }
    }
}
