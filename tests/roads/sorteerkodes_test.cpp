// The sort-code conversion of the "Extra" menu on a new installation, twice:
// the grower added two products with their sort codes through the product
// list; the conversion finds no old sort codes, says so and asks nothing, and
// every product keeps its sort codes, as the product list shows them.
#include "app/opstart.h"
#include "core/database/dm.h"
#include "tests/roads/producttoevoegen.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/files/nieuweinstallatie.h"

#include <QColor>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testsupport;

TEST(Sorteerkodes, TheConversionOnANewInstallationTwiceLeavesEveryProductsSortCodes)
{
    NieuweInstallatie nieuw;
    nieuw.installeerProgrammabestanden();
    EigenCachemap cache;
    ScriptedDialogs &dialogs = nieuw.dialogs;
    auto programma = app::Opstarten(nieuw.programma.path(), {});
    ASSERT_TRUE(programma) << dialogs.texts().join(u'|').toStdString();
    app::TfrmMain &hoofd = *programma->frmMain;
    const QStringList productenMenu{QStringLiteral("Gegevensbeheer"), QStringLiteral("Producten")};
    const auto sorteerkodes = [&] {
        return kolom(programma->dm->sqlConn(), QStringLiteral("select P.KODE || ' ' || list(S.BRIEFPOS || ':' || trim(S.SORTEERKOD) || '=' || "
                                                              "S.WAARDE, ',') from PRODUKT P join (select * from EAB_PRODUKT_SORTEERKODE "
                                                              "order by BRIEFPOS) S on S.PRODUKT = P.NUMMER group by P.KODE order by P.KODE"));
    };

    const auto lijst = bijVenster(QStringLiteral("Produkten"), [&](QDialog &v) {
        wegen::productToevoegen(v, {"avalanche", "104935", "AVA60", "060", "003"}, dialogs);
        wegen::productToevoegen(v, {"naomi", "114437", "NAOMI70", "070", "002"}, dialogs);
        klik(v, QStringLiteral("Afsluiten"));
    });
    menu(hoofd, productenMenu);
    ASSERT_TRUE(*lijst);
    const QStringList voor = sorteerkodes();
    ASSERT_EQ(voor, (QStringList{QStringLiteral("AVA60 1:S20=060,2:S05=003"), QStringLiteral("NAOMI70 1:S20=070,2:S05=002")}))
        << dialogs.texts().join(u'|').toStdString();

    for (int keer = 1; keer <= 2; ++keer) {
        SCOPED_TRACE(keer);
        dialogs.clear();
        menu(hoofd, {QStringLiteral("Extra"), QStringLiteral("Sorteerkenmerken Conversie")});
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Er zijn geen oude sorteerkodes om om te zetten. De sorteerkodes van uw producten "
                                                              "zijn niet gewijzigd.")});
        EXPECT_EQ(sorteerkodes(), voor);
        // The product list shows no product without its prescribed sort codes (red).
        const auto opnieuw = bijVenster(QStringLiteral("Produkten"), [&](QDialog &v) {
            auto *grid = v.findChild<QTableView *>();
            ASSERT_TRUE(grid);
            ASSERT_EQ(grid->model()->rowCount(), 2);
            for (int rij = 0; rij < grid->model()->rowCount(); ++rij)
                for (int k = 0; k < grid->model()->columnCount(); ++k)
                    EXPECT_NE(grid->model()->index(rij, k).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red)) << rij << ',' << k;
            klik(v, QStringLiteral("Afsluiten"));
        });
        menu(hoofd, productenMenu);
        EXPECT_TRUE(*opnieuw);
    }
    dialogs.setDefaultAnswer(platform::Answer::Yes);
    hoofd.close();
}
