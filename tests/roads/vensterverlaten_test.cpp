// A window of the settings menu left with OK or "Annuleren" closes and that
// is all: no box of another window's set-up follows it. The grower prints
// A4 letters, his stock of letter numbers is low and no A4 grower number is
// filled in, so a refill of the stock on the way out would ask the auction's
// service and tell him "Kwekernummer niet opgegeven..." after he only
// looked at his grower records.
#include "tests/roads/kwekerij.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

struct Verlaten {
    const char *naam;
    QStringList menu;
    QString titel;
    std::function<void(QDialog &, ScriptedDialogs &)> stap;
    QStringList gevraagd; // what the window itself asks on the way out
};

void PrintTo(const Verlaten &geval, std::ostream *os)
{
    *os << geval.naam;
}

class VensterVerlaten : public ::testing::TestWithParam<Verlaten> {};

TEST_P(VensterVerlaten, NoBoxOfAnotherWindowFollows)
{
    const Verlaten &geval = GetParam();
    Kwekerij k;
    k.alginst(QStringLiteral("FH_A4"), QStringLiteral("J"));
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);
    // At start the low stock is refilled and its failure told: that is the
    // start's, not the window's.
    ASSERT_FALSE(k.fx.dialogs.texts().isEmpty());
    k.fx.dialogs.clear();

    const auto gezien = bijVenster(geval.titel, [&](QDialog &v) {
        geval.stap(v, k.fx.dialogs);
        EXPECT_FALSE(v.isVisible()) << k.fx.dialogs.texts().join(u'|').toStdString();
    });
    menu(hoofd.frm, geval.menu);
    ASSERT_TRUE(*gezien);
    EXPECT_EQ(k.fx.dialogs.texts(), geval.gevraagd);
    // The stock panel still shows the stock, as it stands.
    EXPECT_EQ(getoondeBriefvoorraad(hoofd.frm), QStringLiteral("Voorraad briefnrs [10]"));
}

const QStringList nawMenu{QStringLiteral("Gegevensbeheer"), QStringLiteral("NAW beheer")};
const QStringList instellingenMenu{QStringLiteral("Gegevensbeheer"), QStringLiteral("Algemene instellingen EAB")};

INSTANTIATE_TEST_SUITE_P(
    Instellingenmenu, VensterVerlaten,
    ::testing::Values(
        Verlaten{"NawAnnulerenNee", nawMenu, QStringLiteral("NAW beheer"),
                 [](QDialog &v, ScriptedDialogs &dialogs) {
                     typ(v, QStringLiteral("Naam"), QStringLiteral("Kwekerij de Tulp"));
                     antwoord(dialogs, QStringLiteral("Nee"));
                     klik(v, QStringLiteral("Annuleren"));
                 },
                 {QStringLiteral("Wijzigingen bewaren?")}},
        Verlaten{"NawAnnuleren", nawMenu, QStringLiteral("NAW beheer"),
                 [](QDialog &v, ScriptedDialogs &) { klik(v, QStringLiteral("Annuleren")); }, {}},
        Verlaten{"NawOK", nawMenu, QStringLiteral("NAW beheer"),
                 [](QDialog &v, ScriptedDialogs &) {
                     typ(v, QStringLiteral("Naam"), QStringLiteral("Kwekerij de Tulp"));
                     klik(v, QStringLiteral("OK"));
                 },
                 {}},
        Verlaten{"InstellingenOK", instellingenMenu, QStringLiteral("Algemene gegevens"),
                 [](QDialog &v, ScriptedDialogs &) {
                     typ(v, QStringLiteral("Naam"), QStringLiteral("Kwekerij de Tulp"));
                     klik(v, QStringLiteral("OK"));
                 },
                 {}},
        Verlaten{"InstellingenAnnuleren", instellingenMenu, QStringLiteral("Algemene gegevens"),
                 [](QDialog &v, ScriptedDialogs &) { klik(v, QStringLiteral("Annuleren")); }, {}}),
    [](const ::testing::TestParamInfo<Verlaten> &info) { return std::string(info.param.naam); });

} // namespace
