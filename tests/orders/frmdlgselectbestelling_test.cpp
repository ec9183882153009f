// The order-line selection dialog: which lines it lists, for all buyers or
// for the delivery note's buyer (bound, so an apostrophe is just a letter),
// its columns and caption, and that looking at the list adds no buyers.
#include "orders/forms/orders/frmdlgselectbestelling.h"
#include "orders/orders/bestellingselectie.h"
#include "tests/orders/orderfixture.h"

#include <QTableView>

#include <gtest/gtest.h>

using orders::BestellingEenheidTekst;
using orders::TfrmDlgSelectBestelling;

namespace {

const QString koperA = QStringLiteral("8712345678901");
const QString koperApostrof = QStringLiteral("O'Brien 8712");

// Orders 1 (buyer A), 2 (the offer bank) and 3 (a buyer code with an apostrophe).
void vulOrders(Orders &f)
{
    f.order(1);
    f.regel(1, 1, QStringLiteral("5"));
    f.regel(1, 2, QStringLiteral("24"));
    f.regel(1, 3, QStringLiteral("0"));
    f.regel(1, 4, QStringLiteral("5"), QStringLiteral(", EAB"), QStringLiteral(", 7")); // already on a delivery note
    f.regel(1, 5, QStringLiteral("6"));
    f.regel(1, 6, QStringLiteral("NULL"));
    f.partij(1, 2, 1, QStringLiteral("BY"), koperA); // the buyer on one line counts for the whole order
    f.partij(1, 1, 1, QStringLiteral("DP"), QStringLiteral("8711111111111"));
    f.partij(1, 1, 2, QStringLiteral("BY"), koperA);
    f.referentie(1, 1, 2, QStringLiteral("ON"), QStringLiteral("K-100"));
    f.referentie(1, 1, 1, QStringLiteral("IL"), QStringLiteral("BB-7"));
    f.order(2, QStringLiteral("8713783248188"));
    f.regel(2, 1, QStringLiteral("0"));
    f.regel(2, 2, QStringLiteral("0"), QStringLiteral(", EAB"), QStringLiteral(", 3"));
    f.order(3);
    f.regel(3, 1, QStringLiteral("5"));
    f.partij(3, 1, 1, QStringLiteral("BY"), koperApostrof);
}

// The lines the grid lists, "order/item", as the grower chooses them row by row.
QStringList regels(TfrmDlgSelectBestelling &dlg)
{
    QStringList uit;
    QTableView *grid = dlg.grid();
    for (int rij = 0; rij < grid->model()->rowCount(); ++rij) {
        grid->setCurrentIndex(grid->model()->index(rij, 0));
        const core::GekozenBestelling gekozen = dlg.Gekozen();
        uit << QStringLiteral("%1/%2").arg(gekozen.order).arg(gekozen.item);
    }
    return uit;
}

// The text of the current row under the column titled `titel`.
QString cel(const QTableView *grid, const QString &titel)
{
    const QAbstractItemModel *model = grid->model();
    for (int kolom = 0; kolom < model->columnCount(); ++kolom)
        if (model->headerData(kolom, Qt::Horizontal).toString() == titel)
            return model->index(grid->currentIndex().row(), kolom).data().toString();
    ADD_FAILURE() << titel.toStdString();
    return {};
}

} // namespace

TEST(FrmDlgSelectBestelling, ListsAcceptedAndOfferBankLinesWithoutNote)
{
    Orders f;
    vulOrders(f);
    struct Geval {
        QString koper;
        QString titel;
        QStringList regels;
    };
    const Geval gevallen[] = {
        {QString(), QStringLiteral("Selecteer een bestelling"), {"1/1", "1/2", "2/1", "3/1"}},
        {koperA, QStringLiteral(" Selecteer een bestelling van koper Bloemen A "), {"1/1", "1/2"}},
        {koperApostrof, QStringLiteral(" Selecteer een bestelling van koper Bloemen A "), {"3/1"}},
    };
    for (const Geval &g : gevallen) {
        TfrmDlgSelectBestelling dlg(nullptr, f.fx.dm, f.vbn, g.koper, QStringLiteral("Bloemen A"));
        EXPECT_EQ(dlg.windowTitle(), g.titel);
        EXPECT_EQ(regels(dlg), g.regels) << g.koper.toStdString();
    }
    TfrmDlgSelectBestelling dlg(nullptr, f.fx.dm, f.vbn, koperA, {});
    ASSERT_EQ(regels(dlg).indexOf(QStringLiteral("1/1")), 0);
    const auto *grid = dlg.grid();
    dlg.grid()->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(dlg.Gekozen().koperEan, koperA);
    EXPECT_EQ(cel(grid, QStringLiteral("Ordernr (koper)")).trimmed(), QStringLiteral("K-100"));
    EXPECT_EQ(cel(grid, QStringLiteral("Ordernr (Connect)")).trimmed(), QStringLiteral("BB-7"));
    EXPECT_EQ(cel(grid, QStringLiteral("eenheid")), QStringLiteral("fust"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Koper"));
    EXPECT_EQ(grid->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Ordernr (Connect)"));
    EXPECT_EQ(grid->model()->columnCount(), 11);
}

TEST(FrmDlgSelectBestelling, UnitWords)
{
    const std::pair<const char *, const char *> gevallen[] = {
        {"1", "plant"}, {"2", "bos"}, {"3", "fust"}, {"4", "plaat"}, {"5", "kar"}, {"6", "6"}, {"", ""}, {"X1", "X1"}};
    for (const auto &[code, woord] : gevallen)
        EXPECT_EQ(BestellingEenheidTekst(QLatin1String(code)), QLatin1String(woord)) << code;
}

TEST(FrmDlgSelectBestelling, BuyerOutsideTheParticipantListIsNamedButNotAdded)
{
    Orders f;
    const QString bedrijf = QStringLiteral("8715871000005"); // a buying company of the code lists, no participant
    f.order(1);
    f.regel(1, 1, QStringLiteral("5"));
    f.partij(1, 1, 1, QStringLiteral("BY"), bedrijf);
    const int kopers = f.getal(QStringLiteral("select count(*) from KOPERS"));

    TfrmDlgSelectBestelling dlg(nullptr, f.fx.dm, f.vbn, bedrijf, QStringLiteral("Kwekerij Oost"));
    dlg.grid()->grab();
    ASSERT_EQ(dlg.grid()->model()->rowCount(), 1);
    dlg.grid()->setCurrentIndex(dlg.grid()->model()->index(0, 0));
    EXPECT_EQ(cel(dlg.grid(), QStringLiteral("Koper")),
              QStringLiteral("6021 %1 (%2 niet in deelnemerslijst) ").arg(f.vbn.relaties().GetBedrijfsnaam(bedrijf), bedrijf));
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from KOPERS")), kopers);
}
