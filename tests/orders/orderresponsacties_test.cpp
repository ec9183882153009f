// The order-response rules behind the window: the sent-line lock, the status
// colours and the difference check's comparisons.
#include "orders/orders/orderresponsacties.h"
#include "orders/orders/orderresponsverschillen.h"
#include "tests/orders/orderfixture.h"

#include <gtest/gtest.h>

using namespace orders;

// The stored mark is matched on capital J with trailing blanks ignored: "J " locks like "J", while
// "j", "N" and the empty string leave the line open.
TEST(OrderResponsActies, SentLineIsLocked)
{
    const std::pair<const char *, bool> gevallen[] = {{"J", true}, {"J ", true}, {"N", false}, {"", false}, {"j", false}};
    for (const auto &[waarde, slot] : gevallen)
        EXPECT_EQ(StatusVergrendeld(QLatin1String(waarde)), slot) << waarde;
}

// Null is kept apart from zero and from empty text, so an answer of 0 against no answer counts as
// a difference. Text is compared without trailing blanks: "575 " equals "575".
TEST(OrderResponsActies, SameValueNullEqualsOnlyNull)
{
    struct Geval {
        QVariant a, b;
        bool zelfde;
    };
    // In Qt 6 a QVariant that holds a null QString is itself not null. That is why QString()
    // equals "" here while "" against an empty QVariant does not, and why a null of type int still
    // equals an untyped null.
    const Geval gevallen[] = {
        {QVariant(), QVariant(), true},
        {QVariant(QMetaType::fromType<int>()), QVariant(), true},
        {QVariant(0), QVariant(), false},
        {QVariant(QString()), QVariant(QStringLiteral("")), true},
        {QVariant(QStringLiteral("")), QVariant(), false},
        {QVariant(0.35), QVariant(0.35), true},
        {QVariant(0.35), QVariant(0.4), false},
        {QVariant(QStringLiteral("575 ")), QVariant(QStringLiteral("575")), true},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(ZelfdeWaarde(g.a, g.b), g.zelfde) << g.a.toString().toStdString() << " / " << g.b.toString().toStdString();
}

TEST(OrderResponsActies, RemovedFeaturesAndTheCountMessage)
{
    Orders f;
    f.sql(QStringLiteral("insert into ORDERITEM_KENMERKEN values (1, 1, 'S01', '011')"));
    f.sql(QStringLiteral("insert into ORDERITEM_KENMERKEN values (1, 1, 'S05', '1')"));
    f.sql(QStringLiteral("insert into ORG_ORDERITEM_KENMERKEN values (1, 1, 'S01', '010')"));
    f.sql(QStringLiteral("insert into ORG_ORDERITEM_KENMERKEN values (1, 1, 'S20', '040')"));
    platform::Dataset huidig, ontvangen;
    f.fx.dm.OpenInto(QStringLiteral("select * from ORDERITEM_KENMERKEN"), &huidig);
    f.fx.dm.OpenInto(QStringLiteral("select * from ORG_ORDERITEM_KENMERKEN"), &ontvangen);
    // Features are paired on their code, not on their value. S01 stands in both tables, so its
    // change from 010 to 011 is no removal; S05 is new in the current lines and is left out; S20
    // stands in the received lines alone and comes back with its received value.
    EXPECT_EQ(VerwijderdeKenmerken(huidig, ontvangen), (QList<VerwijderdKenmerk>{{QStringLiteral("S20"), QStringLiteral("040")}}));

    const std::pair<int, const char *> meldingen[] = {{0, "Er zijn geen verschillen"},
                                                      {1, "Er is 1 verschil geconstateerd."},
                                                      {4, "Er zijn 4 verschillen geconstateerd"}};
    for (const auto &[aantal, tekst] : meldingen)
        EXPECT_EQ(VerschillenMelding(aantal), QLatin1String(tekst));
}

TEST(OrderResponsActies, StatusCellColours)
{
    // No colour is a different result from white: status 0 gives white outright, while 3 and a
    // null status give nullopt. Status 5 and -1 share one colour.
    const std::pair<QVariant, std::optional<core::Kleur>> gevallen[] = {
        {QVariant(0), core::KleurWit},        {QVariant(5), core::Kleur(0x00FF00)}, {QVariant(-1), core::Kleur(0x00FF00)},
        {QVariant(6), core::Kleur(33023)},    {QVariant(7), core::Kleur(0x0000FF)}, {QVariant(24), core::Kleur(0x008000)},
        {QVariant(3), std::nullopt},          {QVariant(), std::nullopt},
    };
    for (const auto &[status, kleur] : gevallen)
        EXPECT_EQ(ResponsKleur(status), kleur) << status.toString().toStdString();
}
