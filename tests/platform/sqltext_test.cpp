// The SQL scanner of the dataset: parameters and the update table are found in
// the statement, never inside texts, quoted names or comments.
#include "platform/database/sqltext.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SqlText, ParametersOutsideTextsAndComments)
{
    // Each question mark gets its own entry in names, in order and in capitals, so :a used twice
    // gives A,A: values are bound by position. A line comment ends at its newline, after which :b
    // counts again, and an unclosed text runs to the end of the statement.
    const struct {
        const char *sql;
        const char *positional;
        const char *names;
    } cases[] = {
        {"select * from T where A = :a and B = :Nummer_2", "select * from T where A = ? and B = ?", "A,NUMMER_2"},
        {"select ':x', \":y\" from T where A = :z", "select ':x', \":y\" from T where A = ?", "Z"},
        {"select 1 -- :weg\nfrom T where A=:b /* :ook_weg */", "select 1 -- :weg\nfrom T where A=? /* :ook_weg */", "B"},
        {"select a.b:c from T", "select a.b:c from T", ""}, // a colon after a name is no parameter
        {"select 'niet gesloten :p", "select 'niet gesloten :p", ""},
        {"select 1 from T where A = :a or B = :a", "select 1 from T where A = ? or B = ?", "A,A"},
    };
    for (const auto &c : cases) {
        QStringList names;
        EXPECT_EQ(sqltext::positionalParameters(QString::fromUtf8(c.sql), &names), QString::fromUtf8(c.positional)) << c.sql;
        EXPECT_EQ(names.join(u','), QString::fromUtf8(c.names)) << c.sql;
    }
}

TEST(SqlText, FirstTableAfterFromOutsideSubqueries)
{
    // An unquoted name comes back in capitals, a quoted one keeps its case and blanks. The keyword
    // counts in either case but only as a whole word, so fromage and from_x are passed over, and a
    // statement without it gives an empty name.
    const struct {
        const char *sql;
        const char *table;
    } cases[] = {
        {"select * from kopers order by naam", "KOPERS"},
        {"select (select x from A) y, 'from B' from C join D on 1=1", "C"},
        {"select 1 -- from E\n/* from F */ FROM\n  g", "G"},
        {"select * from \"Gemengd Kas\"", "Gemengd Kas"},
        {"select fromage, from_x from H", "H"},
        {"select 1", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sqltext::firstTableOf(QString::fromUtf8(c.sql)), QString::fromUtf8(c.table)) << c.sql;
}
