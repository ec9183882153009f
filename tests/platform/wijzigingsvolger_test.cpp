// A page's follower of the change notifier: a shown page reads at once for
// the kinds it names, a hidden one reads nothing until it is shown and then
// once, a page that cannot read now keeps waiting, and a failing read reaches
// the grower and is tried again at the next show. A page that reads single
// rows reads only the rows named, and all when one announcement names none.
#include "platform/forms/wijzigingsvolger.h"

#include "tests/support/scripteddialogs.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using platform::Gegevens;

namespace {

void gemeld(Gegevens wat, const QList<int> &rijen = {})
{
    emit platform::Wijzigingen::instantie().gewijzigd(wat, rijen);
}

struct Pagina {
    QWidget widget;
    int gelezen = 0;
    bool kan = true;
    platform::Wijzigingsvolger *volger = new platform::Wijzigingsvolger(&widget, {Gegevens::Orders, Gegevens::Notas}, [this] {
        if (!kan)
            return false;
        ++gelezen;
        return true;
    });
};

TEST(Wijzigingsvolger, EenGetoondePaginaLeestMeteenVoorDeSoortenDieZeVolgt)
{
    Pagina p;
    p.widget.show();
    gemeld(Gegevens::Orders);
    gemeld(Gegevens::Notas);
    gemeld(Gegevens::Facturen);
    EXPECT_EQ(p.gelezen, 2);
    EXPECT_FALSE(p.volger->verouderd());
}

TEST(Wijzigingsvolger, EenVerborgenPaginaLeestPasAlsZeWordtGetoondEnDanEenKeer)
{
    Pagina p;
    p.widget.show();
    p.widget.hide();
    gemeld(Gegevens::Orders);
    gemeld(Gegevens::Notas);
    gemeld(Gegevens::Orders);
    EXPECT_EQ(p.gelezen, 0);
    EXPECT_TRUE(p.volger->verouderd());
    p.widget.show();
    EXPECT_EQ(p.gelezen, 1);
    p.widget.hide();
    p.widget.show();
    EXPECT_EQ(p.gelezen, 1);

    // A page not shown yet reads at its first show, and only for what it follows.
    Pagina nogNietGetoond;
    gemeld(Gegevens::Notas);
    nogNietGetoond.widget.show();
    EXPECT_EQ(nogNietGetoond.gelezen, 1);
    nogNietGetoond.widget.hide();
    gemeld(Gegevens::Aperaks);
    nogNietGetoond.widget.show();
    EXPECT_EQ(nogNietGetoond.gelezen, 1);
}

TEST(Wijzigingsvolger, EenPaginaDieNuNietKanLezenBlijftVerouderd)
{
    Pagina p;
    p.widget.show();
    p.kan = false;
    gemeld(Gegevens::Orders);
    EXPECT_TRUE(p.volger->verouderd());
    p.kan = true;
    p.widget.hide();
    p.widget.show();
    EXPECT_EQ(p.gelezen, 1);
    EXPECT_FALSE(p.volger->verouderd());
}

TEST(Wijzigingsvolger, EenMislukteLeesbeurtKomtBijDeKwekerEnWordtBijHetTonenHerhaald)
{
    testsupport::ScriptedDialogs &dialogs = testsupport::ScriptedDialogs::install();
    QWidget pagina;
    int pogingen = 0;
    const auto *volger = new platform::Wijzigingsvolger(&pagina, {Gegevens::Resultaten}, [&pogingen]() -> bool {
        if (++pogingen == 1)
            throw std::runtime_error("verbinding verbroken");
        return true;
    });
    pagina.show();
    gemeld(Gegevens::Resultaten);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().front().contains(QStringLiteral("verbinding verbroken")));
    EXPECT_TRUE(volger->verouderd());
    pagina.hide();
    pagina.show();
    EXPECT_EQ(pogingen, 2);
    EXPECT_FALSE(volger->verouderd());
}

TEST(Wijzigingsvolger, EenPaginaDieRijenKanLezenLeestAlleenDeGenoemdeRijen)
{
    QWidget pagina;
    int alles = 0;
    QList<QList<int>> rijen;
    bool kan = true;
    auto *volger = new platform::Wijzigingsvolger(
        &pagina, {Gegevens::Notas, Gegevens::Partijen}, [&alles] { return ++alles > 0; },
        [&rijen, &kan](const QList<int> &r) {
            if (kan)
                rijen << r;
            return kan;
        });
    pagina.show();
    gemeld(Gegevens::Notas, {7});
    gemeld(Gegevens::Partijen, {7});
    EXPECT_EQ(rijen, (QList<QList<int>>{{7}, {7}}));
    EXPECT_EQ(alles, 0);

    // Hidden: what is collected is read at the show, each row once.
    rijen.clear();
    pagina.hide();
    gemeld(Gegevens::Notas, {9, 7});
    gemeld(Gegevens::Partijen, {7});
    gemeld(Gegevens::Orders, {});
    pagina.show();
    EXPECT_EQ(rijen, (QList<QList<int>>{{7, 9}}));
    EXPECT_EQ(alles, 0);

    // One announcement without rows among them: all is read, once.
    rijen.clear();
    pagina.hide();
    gemeld(Gegevens::Notas, {9});
    gemeld(Gegevens::Notas);
    pagina.show();
    EXPECT_TRUE(rijen.isEmpty());
    EXPECT_EQ(alles, 1);

    // Rows that cannot be read now are read whole at the next show.
    kan = false;
    gemeld(Gegevens::Notas, {9});
    EXPECT_TRUE(volger->verouderd());
    pagina.hide();
    pagina.show();
    EXPECT_EQ(alles, 2);
    EXPECT_FALSE(volger->verouderd());
}

} // namespace
