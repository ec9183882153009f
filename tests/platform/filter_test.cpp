// The filter texts the data modules use: parsing, evaluation on one row, and
// filtering a dataset on a real table.
#include "platform/dataset/dataset.h"
#include "platform/dataset/filterexpression.h"
#include "tests/platform/datasetfixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// One row: NAAM 'Anemoon', ZICHTBAAR 'J', VESTIGING 4, BEDRAG 2.5,
// DATUM 15-01-2024, LEEG null, KODE 'ab  ' (as a CHAR column would hold it).
const QStringList kNames = {QStringLiteral("NAAM"), QStringLiteral("ZICHTBAAR"), QStringLiteral("VESTIGING"),
                            QStringLiteral("BEDRAG"), QStringLiteral("DATUM"), QStringLiteral("LEEG"),
                            QStringLiteral("KODE")};

// The index is a position in kNames, so the two must keep the same order. The default branch
// answers for KODE, index 6, but also for any index beyond it: a name added to kNames without a
// case here would read as 'ab  '.
QVariant rowValue(int index)
{
    switch (index) {
    case 0: return QStringLiteral("Anemoon");
    case 1: return QStringLiteral("J");
    case 2: return 4;
    case 3: return 2.5;
    case 4: return QDate(2024, 1, 15);
    // A null that still carries the string type, not an empty string; the case LEEG = '' expects
    // false because of that difference.
    case 5: return QVariant(QMetaType::fromType<QString>());
    default: return QStringLiteral("ab  ");
    }
}

// Parses, binds and matches in that order, since parsing alone does not tie a name to a column.
// The lookup upper-cases the name, so `vestiging` finds index 2; a name outside kNames gives -1,
// which bind refuses with a DatasetError.
bool evaluate(const QString &text, bool caseInsensitive = false)
{
    FilterExpression e = FilterExpression::parse(text);
    e.bind([](const QString &name) { return int(kNames.indexOf(name.toUpper())); });
    return e.matches(rowValue, caseInsensitive);
}

struct Case {
    const char *filter;
    bool expected;
    bool caseInsensitive = false;
};

} // namespace

TEST(DatasetFilter, EvaluatesTheExpressionsOfTheDataModules)
{
    // Some expectations differ from SQL. Comparing the null LEEG gives plain false, for = and <>
    // alike, so NOT (LEEG = 'x') is true where SQL would leave it unknown. KODE LIKE 'a_' matches
    // 'ab  ' only when the trailing blanks are left out, and LIKE must cover the whole value: 'A'
    // does not match 'Anemoon'. Dates are accepted day first as well as year first.
    const Case cases[] = {
        {"ZICHTBAAR='J' ", true},
        {"ZICHTBAAR='N'", false},
        {"( VESTIGING = 0) OR (VESTIGING=4) ", true},
        {"(VESTIGING = 0) OR (VESTIGING = 3)", false},
        {"VESTIGING = 4 AND ZICHTBAAR = 'J'", true},
        {"VESTIGING = 4 AND NOT ZICHTBAAR = 'J'", false},
        {"NOT (VESTIGING <> 4)", true},
        {"vestiging >= 4 and vestiging <= 4 and vestiging > 3 and vestiging < 5", true},
        {"VESTIGING != 4", false},
        {"BEDRAG = 2.5", true},
        {"BEDRAG > 2", true},
        {"BEDRAG < -1", false},
        {"VESTIGING = '4'", true},
        {"NAAM = 'Anemoon'", true},
        {"NAAM = 'anemoon'", false},
        {"NAAM = 'anemoon'", true, true},
        {"NAAM > 'Aa' AND NAAM < 'B'", true},
        {"NAAM LIKE 'Ane%'", true},
        {"NAAM LIKE 'ane%'", false},
        {"NAAM LIKE 'ane%'", true, true},
        {"NAAM LIKE '%moo_'", true},
        {"NAAM LIKE 'A_emoon'", true},
        {"NAAM LIKE 'Anemoon%'", true},
        {"NAAM NOT LIKE 'B%'", true},
        {"NAAM LIKE 'A'", false},
        {"KODE = 'ab'", true},
        {"KODE LIKE 'a_'", true},
        {"LEEG IS NULL", true},
        {"LEEG IS NOT NULL", false},
        {"NAAM IS NOT NULL", true},
        {"LEEG = ''", false},
        {"LEEG <> 'x'", false},
        {"NOT (LEEG = 'x')", true},
        {"DATUM = '15-01-2024'", true},
        {"DATUM >= '2024-01-01' AND DATUM < '01-02-2024'", true},
        {"DATUM > '15-01-2024'", false},
        {"VESTIGING IN (1, 2, 4)", true},
        {"VESTIGING NOT IN (1, 2)", true},
        {"ZICHTBAAR IN ('N')", false},
        {"NAAM = 'O''Brien'", false},
        {"[NAAM] = 'Anemoon' AND \"VESTIGING\" = 4", true},
        {"TRUE", true},
        {"(((VESTIGING = 4)))", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(evaluate(QString::fromUtf8(c.filter), c.caseInsensitive), c.expected) << c.filter;
}

TEST(DatasetFilter, RefusesWhatDoesNotParseNamingTheFilter)
{
    const char *bad[] = {"NAAM = ", "NAAM = 'open", "(VESTIGING = 4", "VESTIGING = 4)", "VESTIGING == 4",
                         "NAAM LIKE", "VESTIGING IS 4", "AND VESTIGING = 4", "VESTIGING = 4 OR", "NAAM # 1",
                         "VESTIGING IN (1, 2"};
    for (const char *text : bad) {
        try {
            // No bind follows, so the syntax error must come from parse itself. The failure below
            // is reached only when parse returns normally.
            FilterExpression::parse(QString::fromUtf8(text));
            ADD_FAILURE() << "parsed: " << text;
        } catch (const DatasetError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(text))) << e.what();
        }
    }
}

TEST(DatasetFilter, UnknownFieldIsReported)
{
    // Parsing accepts any well-formed name; the -1 from the lookup is what makes bind throw.
    FilterExpression e = FilterExpression::parse(QStringLiteral("ONBEKEND = 1"));
    EXPECT_THROW(e.bind([](const QString &) { return -1; }), DatasetError);
}

TEST(DatasetFilter, FiltersTheRowsOfADataset)
{
    datasettest::DatasetDatabase fixture;
    fixture.createKopers();
    Dataset cds(QStringLiteral("cdsKopers"));
    cds.setConnectionName(fixture.name());
    cds.setCommandText(QStringLiteral("select * from KOPERS order by NUMMER"));
    cds.setFilter(QStringLiteral("ZICHTBAAR='J' "));
    cds.open();
    // Setting the filter text alone hides nothing; the five rows stay until setFiltered(true).
    EXPECT_EQ(cds.recordCount(), 5); // not filtered yet

    cds.setFiltered(true);
    EXPECT_EQ(cds.recordCount(), 3);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 1);

    cds.setFilter(QStringLiteral("( VESTIGING = 0) OR (VESTIGING=4) "));
    // While filtering is on, a new text or new options take effect at once, without a call to
    // refilter.
    EXPECT_EQ(cds.recordCount(), 4);
    cds.setFilter(QStringLiteral("NAAM LIKE 'ane%'"));
    EXPECT_EQ(cds.recordCount(), 1);
    cds.setFilterOptions(FilterOption::CaseInsensitive);
    EXPECT_EQ(cds.recordCount(), 2);
    cds.setFilterOptions({});
    cds.setFilter(QStringLiteral("NAAM IS NULL"));
    // Asserted, because the next line reads the current record and needs one to exist.
    ASSERT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 4);

    // onFilterRecord works together with the filter text.
    cds.setFilter(QStringLiteral("ZICHTBAAR = 'J'"));
    // The handler judges one row at a time, reading it through the dataset it is given. A row must
    // pass both tests: of the three rows with 'J', two have BEDRAG above 1.
    cds.onFilterRecord = [](Dataset &d, bool &accept) { accept = d.fieldByName(QStringLiteral("BEDRAG")).asFloat() > 1; };
    cds.refilter();
    EXPECT_EQ(cds.recordCount(), 2);

    // Switching off suspends the handler as well as the text, though both remain set.
    cds.setFiltered(false);
    EXPECT_EQ(cds.recordCount(), 5);

    // Both texts are refused even with filtering off: the first does not parse, the second names a
    // field the open dataset lacks. The previous text survives either failure.
    EXPECT_THROW(cds.setFilter(QStringLiteral("NAAM = ")), DatasetError);
    EXPECT_THROW(cds.setFilter(QStringLiteral("GEEN_VELD = 1")), DatasetError);
    EXPECT_EQ(cds.filter(), QStringLiteral("ZICHTBAAR = 'J'"));
}

TEST(DatasetFilter, PostedRowsFollowTheFilter)
{
    datasettest::DatasetDatabase fixture;
    fixture.createKopers();
    Dataset cds;
    cds.setConnectionName(fixture.name());
    cds.setCommandText(QStringLiteral("select * from KOPERS order by NUMMER"));
    cds.setFilter(QStringLiteral("ZICHTBAAR = 'J'"));
    cds.setFiltered(true);
    cds.open();
    ASSERT_EQ(cds.recordCount(), 3);
    // Opening leaves the cursor on the first visible record, NUMMER 1. Once posted with 'N' it
    // drops out of the view, and the cursor lands on the next row that passes, NUMMER 3.
    cds.edit();
    cds.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("N"));
    cds.post();
    EXPECT_EQ(cds.recordCount(), 2);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMMER")).asInteger(), 3);

    // A new row that fails the filter is hidden after the post but not lost: the count stays 2,
    // and without the filter the five original rows plus this one make 6.
    cds.append();
    cds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(9);
    cds.fieldByName(QStringLiteral("ZICHTBAAR")).setAsString(QStringLiteral("N"));
    cds.post();
    EXPECT_EQ(cds.recordCount(), 2);
    cds.setFiltered(false);
    EXPECT_EQ(cds.recordCount(), 6);
}
