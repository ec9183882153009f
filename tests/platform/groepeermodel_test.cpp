// The grouping tree over a table: groups by the text of one column in
// alphabetical order (case ignored), rows in table order below them, the
// mapping both ways, and a rebuild when the table's rows change.
#include "platform/dataset/groepeermodel.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

QStandardItemModel *tabel(const QList<std::pair<const char *, const char *>> &rijen)
{
    auto *model = new QStandardItemModel(0, 2);
    for (const auto &[naam, waarde] : rijen)
        model->appendRow({new QStandardItem(QString::fromUtf8(naam)), new QStandardItem(QString::fromUtf8(waarde))});
    return model;
}

TEST(GroepeerModel, GroepenOpNaamMetHunRijenInTabelvolgorde)
{
    std::unique_ptr<QStandardItemModel> bron(
        tabel({{"Zonneveld", "a"}, {"de Wit", "b"}, {"Zonneveld", "c"}, {"De Wit", "d"}, {"", "e"}}));
    platform::GroepeerModel model(bron.get(), 0);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("  -  [ 1 ] "));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("de Wit  -  [ 2 ] "));
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("Zonneveld  -  [ 2 ] "));
    const QModelIndex zonneveld = model.index(2, 0);
    ASSERT_EQ(model.rowCount(zonneveld), 2);
    EXPECT_EQ(model.index(1, 1, zonneveld).data().toString(), QStringLiteral("c"));
    EXPECT_EQ(model.bronRij(model.index(1, 1, zonneveld)), 2);
    EXPECT_EQ(model.bronRij(zonneveld), -1);
    EXPECT_EQ(model.parent(model.index(0, 1, zonneveld)), zonneveld);
    EXPECT_EQ(model.mapFromSource(bron->index(3, 1)), model.index(1, 1, model.index(1, 0)));
    EXPECT_FALSE(model.flags(model.index(0, 0, zonneveld)) & Qt::ItemIsEditable);
}

TEST(GroepeerModel, VolgtNieuweEnGewijzigdeRijen)
{
    std::unique_ptr<QStandardItemModel> bron(tabel({{"Zonneveld", "a"}}));
    platform::GroepeerModel model(bron.get(), 0);
    bron->appendRow({new QStandardItem(QStringLiteral("Bakker")), new QStandardItem(QStringLiteral("b"))});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Bakker  -  [ 1 ] "));
    bron->item(1, 0)->setText(QStringLiteral("Zonneveld")); // the grouping column: regrouped
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);
    bron->item(0, 1)->setText(QStringLiteral("x")); // another column: passed on in place
    EXPECT_EQ(model.index(0, 1, model.index(0, 0)).data().toString(), QStringLiteral("x"));
    bron->removeRows(0, 2);
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
