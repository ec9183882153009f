// A write the database refuses: no message shows while a transaction of the
// write is still open (it would hold the rows another workstation waits
// for), the grower reads why once, nothing then says it was stored, and what
// the write did before the refusal is taken back.
#include "core/auctions/nawbeheer.h"
#include "core/database/dmalg.h"
#include "core/database/veilingadressen.h"
#include "core/forms/nawresetten.h"
#include "platform/actions/actiebewaking.h"
#include "platform/database/transactions.h"
#include "platform/dataset/dataset.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using testsupport::ScriptedDialogs;

namespace {

struct Geval {
    const char *naam;
    // Makes the database refuse the write.
    std::function<void(testsupport::TestDM &)> weigeren;
    // The grower's action, as a button runs it.
    std::function<void(testsupport::TestDM &, VbnModule &)> actie;
    // The messages the grower reads (no questions), each from its start.
    QStringList meldingen;
    // What is stored afterwards.
    QString controle;
    QStringList opgeslagen;
};

void PrintTo(const Geval &geval, std::ostream *uit)
{
    *uit << geval.naam;
}

void weigerUpdateVan(testsupport::TestDM &fx, const char *tabel, const char *kolom)
{
    fx.dm.ExecSQL(QStringLiteral("create exception GEWEIGERD 'Door de database geweigerd'"));
    fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER for %1 before update as begin if (new.%2 is distinct from old.%2) "
                                 "then exception GEWEIGERD; end")
                      .arg(QLatin1String(tabel), QLatin1String(kolom)));
}

const std::vector<Geval> &gevallen()
{
    static const std::vector<Geval> lijst = {
        // A code list that does not open is told after the lists' transaction.
        {"CodeListsOpened", [](testsupport::TestDM &) {},
         [](testsupport::TestDM &, VbnModule &vbn) {
             vbn.vbn.exec(QStringLiteral("drop table DEELNEMERSLIJST"));
             vbn.start();
         },
         {QStringLiteral("Kan tabel cdsDeelnemers niet openen.")}, {}, {}},
        // A row posted inside a caller's write: the caller's write rolls back.
        {"RowPostedInsideAWrite",
         [](testsupport::TestDM &fx) { weigerUpdateVan(fx, "KOPERS", "NAAM"); },
         [](testsupport::TestDM &fx, VbnModule &) {
             platform::voerBewaaktUit([&] {
                 platform::TransactionScope transactie(fx.dm.verbinding());
                 fx.dm.ExecSQL(QStringLiteral("update NAW set NAAM = 'Eerder' where NUMMER = 1"));
                 platform::Dataset &kopers = *fx.dm.cdsKopers;
                 kopers.first();
                 fx.dm.SetFieldValue(kopers.fieldByName(QStringLiteral("NAAM")), QStringLiteral("Nieuw"), true);
                 platform::Vastleggen(transactie);
             });
         },
         {QStringLiteral("Fout bij het bewaren. Controleer de data en probeer het nogmaals... cdsKopers")},
         QStringLiteral("select NAAM from NAW where NUMMER = 1"), {QStringLiteral("Oud")}},
        // The settings written by the image bank's account reset.
        {"SettingsInsideTheAccountReset",
         [](testsupport::TestDM &fx) {
             fx.dm.ExecSQL(QStringLiteral("update or insert into BEELDBANK_ACCOUNTS (NUMMER, OMSCHRIJVING, LOGIN) "
                                          "values (1, 'FloraHolland', 'eigen') matching (NUMMER)"));
             fx.dm.ExecSQL(QStringLiteral("update ALGINST set BEELDBANK_FH = 5"));
             fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
             fx.beeldbank.accounts().refresh();
             weigerUpdateVan(fx, "ALGINST", "BEELDBANK_FH");
         },
         [](testsupport::TestDM &fx, VbnModule &) {
             fx.dialogs.answerYes();
             platform::voerBewaaktUit([&] { fx.beeldbank.BeeldbankAccountsResetten(fx.dialogs); });
         },
         {QStringLiteral("Aantal fouten bij bewaren van Algemene Instellingen : 1")},
         QStringLiteral("select LOGIN from BEELDBANK_ACCOUNTS where NUMMER = 1"), {QStringLiteral("eigen")}},
        // The auction's changed e-mail address, written when the settings open.
        {"AuctionAddressChangedOnOpening",
         [](testsupport::TestDM &fx) {
             fx.dm.ExecSQL(QStringLiteral("update ALGINST set EM_BVH_BW = 'edi.bleiswijk.bloemistenklok@floraholland.com'"));
             weigerUpdateVan(fx, "ALGINST", "EM_BVH_BW");
         },
         [](testsupport::TestDM &fx, VbnModule &) { platform::voerBewaaktUit([&] { fx.dm.DatasetVerversen(fx.dm.cdsAlginst); }); },
         {QStringLiteral("Aantal fouten bij bewaren van Algemene Instellingen : 1")},
         QStringLiteral("select EM_BVH_BW from ALGINST"), {QStringLiteral("edi.bleiswijk.bloemistenklok@floraholland.com")}},
        // The grower records rebuilt from the settings.
        {"GrowerRecordsRenewed",
         [](testsupport::TestDM &fx) {
             fx.dm.ExecSQL(QStringLiteral("create exception GEWEIGERD 'Door de database geweigerd'"));
             fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER for NAW before insert as begin if (new.KWEKER = 77) "
                                          "then exception GEWEIGERD; end"));
         },
         [](testsupport::TestDM &fx, VbnModule &) {
             core::TDMAlg alg{fx.dm};
             fx.dialogs.answerYes().answerYes().answerYes();
             platform::voerBewaaktUit([&] { core::NAWResetten(fx.dm, alg, fx.dialogs); });
         },
         {QStringLiteral("Fout bij het bewaren. Controleer de data en probeer het nogmaals... cdsNAW")},
         QStringLiteral("select KWEKER || '/' || NAAM from NAW order by KWEKER"),
         {QStringLiteral("77/Oud"), QStringLiteral("1234/Oud")}},
    };
    return lijst;
}

class GeweigerdSchrijven : public ::testing::TestWithParam<Geval> {};

INSTANTIATE_TEST_SUITE_P(Weg, GeweigerdSchrijven, ::testing::ValuesIn(gevallen()),
                         [](const ::testing::TestParamInfo<Geval> &info) { return std::string(info.param.naam); });

TEST_P(GeweigerdSchrijven, NoMessageWhileTheWriteHoldsRowsAndNoneSaysStored)
{
    const Geval &geval = GetParam();
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM) values (1, 1234, '03', 'Oud')"));
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM) values (2, 77, '06', 'Oud')"));
    fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM, ZICHTBAAR) values (1, 'Koper A', 'J')"));
    for (platform::Dataset *ds : {fx.dm.cdsNAW, fx.dm.cdsKopers, fx.dm.cdsAlginst})
        fx.dm.DatasetVerversen(ds);
    VbnModule vbn(fx.dm, fx.dialogs);
    geval.weigeren(fx);
    fx.dialogs.clear();

    QStringList binnen;
    fx.dialogs.whileOpen = [&] {
        for (const QString &verbinding : {fx.dm.verbinding(), vbn.dm.verbinding()})
            if (platform::Transactions::inTransaction(verbinding))
                binnen << fx.dialogs.questions().back().text;
    };
    geval.actie(fx, vbn);
    fx.dialogs.whileOpen = nullptr;

    EXPECT_TRUE(binnen.isEmpty()) << binnen.join(u'|').toStdString();
    QStringList meldingen;
    for (const ScriptedDialogs::Question &v : fx.dialogs.questions())
        if (v.kind != ScriptedDialogs::Kind::Ask && v.kind != ScriptedDialogs::Kind::Confirm)
            meldingen << v.text;
    ASSERT_EQ(meldingen.size(), geval.meldingen.size()) << meldingen.join(u'|').toStdString();
    for (qsizetype i = 0; i < meldingen.size(); ++i)
        EXPECT_TRUE(meldingen[i].startsWith(geval.meldingen[i])) << meldingen[i].toStdString();
    if (!geval.controle.isEmpty()) {
        EXPECT_EQ(fx.kolom(geval.controle), geval.opgeslagen);
    }
    EXPECT_FALSE(platform::Transactions::inTransaction(fx.dm.verbinding()));
}

} // namespace
