// The five order prints: which lines each layout takes, in which order, the
// status headings of the grouped print, and paging.
#include "orders/orders/orderafdruk.h"
#include "platform/reports/reportuitvoer.h"
#include "tests/orders/orderfixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orders;

namespace {

// The texts of one column, row by row, of the visible rows of all pages.
QStringList kolom(const QList<platform::Report> &paginas, const char *naam)
{
    // Rows are numbered from 01 on each page, and the Item element tells where a page's rows end,
    // whichever column is asked for. A row whose wanted element is absent or hidden adds nothing,
    // so a list shorter than the row count is normal.
    QStringList uit;
    for (const platform::Report &p : paginas)
        for (int i = 1; p.heeft(QStringLiteral("lb_%1_Item").arg(i, 2, 10, QLatin1Char('0'))); ++i) {
            const QString element = QStringLiteral("lb_%1_%2").arg(i, 2, 10, QLatin1Char('0')).arg(QLatin1String(naam));
            if (p.heeft(element) && p.zichtbaar(element))
                uit << p.tekst(element);
        }
    return uit;
}

// Seven lines that cover the answer statuses: items 2 and 7 share status 5, item 5 has none. The
// statuses are SQL text that goes unquoted into the insert, which is why NULL and -1 can stand
// among them.
void vulOrder(Orders &f)
{
    f.order(1);
    const char *statussen[] = {"0", "5", "7", "24", "NULL", "-1", "5"};
    for (int i = 0; i < 7; ++i)
        f.regel(1, i + 1, QLatin1String(statussen[i]));
    // Product codes run against the item numbers: item 1 gets 1999 and item 7 gets 1993. Sorting
    // on PRODUCTCODE therefore gives exactly the reverse order, which an ignored sort field could
    // not give.
    f.sql(QStringLiteral("update ORDERS_ITEMS set PRODUCTCODE = 2000 - ITEM"));
}

} // namespace

TEST(OrderAfdruk, EachLayoutTakesItsLines)
{
    Orders f;
    vulOrder(f);
    // Layout 3 takes statuses 5, 24 and -1, layout 4 takes 0, NULL and -1. Item 6 (-1) is thus on
    // both prints and the cancelled item 3 (7) on neither.
    const std::pair<int, QStringList> gevallen[] = {
        {1, {"1", "2", "3", "4", "5", "6", "7"}},
        {3, {"2", "4", "6", "7"}},
        {4, {"1", "5", "6"}},
        {5, {"1", "2", "3", "4", "5", "6", "7"}},
    };
    for (const auto &[tag, items] : gevallen) {
        const QList<platform::Report> paginas = OrderPaginas(f.fx.dm, f.vbn, 1, tag, {});
        ASSERT_EQ(paginas.size(), 1) << tag;
        EXPECT_EQ(kolom(paginas, "Item"), items) << tag;
        EXPECT_EQ(paginas[0].tekst(QStringLiteral("lbPagina")), QStringLiteral("Pagina 1 van 1"));
    }
    EXPECT_EQ(kolom(OrderPaginas(f.fx.dm, f.vbn, 1, 1, QStringLiteral("PRODUCTCODE")), "Item"),
              (QStringList{"7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(kolom(OrderPaginas(f.fx.dm, f.vbn, 1, 1, {}), "Status"),
              (QStringList{"OPENSTAAND", "BEVESTIGD", "GEANNULEERD", "OK NA OVERLEG", "OPENSTAAND", "onbepaald: -1", "BEVESTIGD"}));
    // No order 2 was stored, and an unknown order gives no pages at all instead of one empty page.
    EXPECT_TRUE(OrderPaginas(f.fx.dm, f.vbn, 2, 1, {}).isEmpty());
}

TEST(OrderAfdruk, GroupedPrintHeadsEachStatus)
{
    Orders f;
    vulOrder(f);
    const QList<platform::Report> paginas = OrderPaginas(f.fx.dm, f.vbn, 1, 2, {});
    ASSERT_EQ(paginas.size(), 1);
    // The headings follow the status number upwards: -1, 0, 5, 7, 24. A line without an answer
    // counts as 0, so items 1 and 5 share one "OPENSTAAND" heading.
    EXPECT_EQ(kolom(paginas, "Kop"), (QStringList{"onbepaald: -1", "OPENSTAAND", "BEVESTIGD", "GEANNULEERD", "OK NA OVERLEG"}));
    EXPECT_EQ(kolom(paginas, "Item"), (QStringList{"6", "1", "5", "2", "7", "3", "4"}));
}

TEST(OrderAfdruk, LongOrderRunsOverPagesAndDraws)
{
    Orders f;
    f.order(1);
    // Thirty equal lines are more than one page holds; the counts below show that the page break
    // neither drops nor repeats a line and that the second page carries the order number again.
    for (int item = 1; item <= 30; ++item)
        f.regel(1, item, QStringLiteral("5"));
    const QList<platform::Report> paginas = OrderPaginas(f.fx.dm, f.vbn, 1, 1, {});
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(kolom(paginas, "Item").size(), 30);
    EXPECT_EQ(paginas[1].tekst(QStringLiteral("lbPagina")), QStringLiteral("Pagina 2 van 2"));
    EXPECT_EQ(paginas[1].tekst(QStringLiteral("lbOrder")), QStringLiteral("Order: 1"));
    QTemporaryDir map;
    const QString pdf = map.filePath(QStringLiteral("order.pdf"));
    // An empty string means the PDF was written; any other result is the error text, which the
    // failed check then prints.
    ASSERT_EQ(platform::SchrijfPDF(paginas, pdf), QString());
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// "Besteller" names the line's BY party from the participant list, else as
// the buyers or the code lists know it; a page's heading names the one of
// its first line.
TEST(OrderAfdruk, TheHeadingNamesTheOrderingBuyerOfTheFirstLine)
{
    Orders f;
    f.order(1);
    f.regel(1, 1, QStringLiteral("5"));
    f.regel(1, 2, QStringLiteral("5"));
    f.sql(QStringLiteral("update ORDERS_ITEMS set PRODUCTCODE = 2000 - ITEM"));
    f.partij(1, 1, 1, QStringLiteral("BY"), QStringLiteral("8712043000009"));
    f.partij(1, 2, 1, QStringLiteral("BY"), QStringLiteral("8712345000003"));
    f.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, FH_ADM_NR, ZICHTBAAR) values (91, 'Verborgen Koper', "
                         "'8712345000003', 4711, 'N')"));
    const QString bekend = QStringLiteral("Bloemenexport Van der Meer B.V. [orders@vandermeer-export.example] ");
    const QString onbekend = QStringLiteral("4711 Verborgen Koper (8712345000003 komt niet voor in deelnemerslijst) ");
    EXPECT_EQ(Besteller(f.fx.dm, f.vbn, 1, 1), bekend);
    EXPECT_EQ(Besteller(f.fx.dm, f.vbn, 1, 2), onbekend);
    const std::pair<QString, QString> gevallen[] = {{QString(), bekend}, {QStringLiteral("PRODUCTCODE"), onbekend}};
    for (const auto &[sortering, besteller] : gevallen) {
        const QList<platform::Report> paginas = OrderPaginas(f.fx.dm, f.vbn, 1, 1, sortering);
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_EQ(paginas[0].tekst(QStringLiteral("lbBesteller")), QStringLiteral("Besteller: ") + besteller);
    }
}
