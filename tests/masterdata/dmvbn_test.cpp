// The code-list module itself: loading at start, the auction-group views and
// their flag, a code-list file that does not open or goes away, the table
// opener, the SQL helpers and the in-memory setting.
#include "core/database/dm.h"
#include "masterdata/codelists/vbndatanaarram.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/system/logging.h"
#include "core/database/databaselogin.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/servers/firebirdserver.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using masterdata::TDM_VBN;
using platform::Dataset;
using testsupport::ScriptedDialogs;

// The record counts and texts are those of the test database behind VbnModule, so changing its
// rows means changing them here. A start without trouble asks no question, and the sales methods
// and the product are still closed afterwards.
TEST(TDM_VBN, StartLoadsTheListsWithTheirDerivedColumns)
{
    VbnModule m;
    m.start();
    EXPECT_TRUE(m.dialogs.questions().empty());
    EXPECT_EQ(m.dm.cdsKenmerktype->recordCount(), 15);
    EXPECT_EQ(m.dm.cdsProductomschrijving->recordCount(), 38);
    EXPECT_FALSE(m.dm.cdsVerkoopwijze->active());
    EXPECT_FALSE(m.dm.cdsProduct->active());

    // text() reads the current record, so the row has to be found first. ASSERT stops the test
    // here, because otherwise the next check would read whatever row happened to be current.
    ASSERT_TRUE(m.dm.cdsTransportmiddelen->locate(QStringLiteral("WAARDE"), QStringLiteral("1")));
    EXPECT_EQ(m.dm.cdsTransportmiddelen->text("OMSCHRIJVING"), QStringLiteral("Stapelwagen (STW)"));
    ASSERT_TRUE(m.dm.cdsBeladingsinstructies->locate(QStringLiteral("WAARDE"), QStringLiteral("002")));
    EXPECT_EQ(m.dm.cdsBeladingsinstructies->text("OMSCHRIJVING"), QStringLiteral("Rechtop vervoeren"));
    // The container is looked up by its numeric code, while CFUSTCODE carries the same code as
    // text: 544 becomes "544". Material and kind must come back as words.
    ASSERT_TRUE(m.dm.cdsFustInfo->locate(QStringLiteral("FUSTCODE"), 544));
    EXPECT_EQ(m.dm.cdsFustInfo->text("MATERIAAL"), QStringLiteral("Kunststof"));
    EXPECT_EQ(m.dm.cdsFustInfo->text("SOORT"), QStringLiteral("Emmer"));
    EXPECT_EQ(m.dm.cdsFustInfo->text("CFUSTCODE"), QStringLiteral("544"));
    // The derived description joins code and text, here 001 and "Extra houdbaar", into one line.
    m.dm.cdsPOS1->first();
    EXPECT_EQ(m.dm.cdsPOS1->text("Omschrijving"), QStringLiteral("001 (Extra houdbaar)"));

    // The names are gathered in the order the dataset gives them and compared as a whole, so a
    // missing row, an extra row and a wrong order all fail. The expected order is alphabetical,
    // and a carrier marked "(opgeheven)" is still listed.
    QStringList transporteurs;
    for (m.dm.cdsTransportbedrijven->first(); !m.dm.cdsTransportbedrijven->eof(); m.dm.cdsTransportbedrijven->next())
        transporteurs << m.dm.cdsTransportbedrijven->text("BEDRIJFSNAAM");
    EXPECT_EQ(transporteurs, (QStringList{QStringLiteral("Bloementransport Noord"), QStringLiteral("Koeltransport Westland"),
                                          QStringLiteral("Transportbedrijf Snel (opgeheven)"), QStringLiteral("Transportbedrijf Van Os")}));
}

// The five views together hold 10 + 6 + 5 + 4 + 6 = 31 rows, the number the opener test below
// finds in the whole auction-group table. Adding a group to the test database changes both places.
TEST(TDM_VBN, AuctionGroupViewsShowOneSiteEachInGroupOrder)
{
    VbnModule m;
    m.start();
    EXPECT_FALSE(m.dm.VeilgroepenOntbreken());
    struct Geval {
        Dataset *view;
        int rijen;
        const char *vestiging;
    };
    for (const Geval &g : {Geval{m.dm.cdsVeilgroep_aalsmeer, 10, "Aalsmeer"}, Geval{m.dm.cdsVeilgroep_Naaldwijk, 6, "Naaldwijk"},
                           Geval{m.dm.cdsVeilgroep_Rijnsburg, 5, "Rijnsburg"}, Geval{m.dm.cdsVeilgroep_Eelde, 4, "Eelde"},
                           Geval{m.dm.cdsVeilgroep_VRM, 6, "VRM (Rhein-Maas))"}}) {
        EXPECT_EQ(g.view->recordCount(), g.rijen) << g.vestiging;
        g.view->first();
        // VEILINGLOCATIE is stored as a number, as the SQL in the next test shows. The site name
        // exists only in the field's display text, so that is what is compared.
        EXPECT_EQ(g.view->fieldByName(QStringLiteral("VEILINGLOCATIE")).displayText(), QString::fromUtf8(g.vestiging));
        // Starting at 0 means the first group number must be at least 1. The comparison is strict,
        // so 1, 2, 2 would fail on the third row as a duplicate just as 1, 3, 2 would fail on
        // order.
        int vorige = 0;
        for (; !g.view->eof(); g.view->next()) {
            const int groep = g.view->fieldByName(QStringLiteral("VEILGROEP_NUMMER")).asInteger();
            EXPECT_GT(groep, vorige) << g.vestiging;
            vorige = groep;
        }
    }
    // The loop above left the view past its last row, so it goes back to the first row before INFO
    // is read.
    m.dm.cdsVeilgroep_aalsmeer->first();
    EXPECT_EQ(m.dm.cdsVeilgroep_aalsmeer->text("INFO"), QStringLiteral("1 (Rozen grootbloemig)"));
}

// The cases sit on both sides of the limit. Keeping only location 1 leaves ten rows, which still
// counts as present; taking group 999 away as well leaves nine, which counts as missing. Without
// the table the answer is also missing.
TEST(TDM_VBN, AuctionGroupsMissingBelowTenRowsOrWithoutTheTable)
{
    struct Geval {
        const char *voorbereiding;
        bool ontbreken;
    };
    for (const Geval &g : {Geval{"delete from VBN_VEILGROEP where VEILINGLOCATIE <> 1", false},
                           Geval{"delete from VBN_VEILGROEP where VEILINGLOCATIE <> 1 or VEILGROEP_NUMMER = 999", true},
                           Geval{"drop table VBN_VEILGROEP", true}}) {
        VbnModule m;
        // The table is changed before start() because the lists are loaded there; a change made
        // afterwards would not show in the loaded groups.
        m.vbn.exec(QString::fromLatin1(g.voorbereiding));
        m.start();
        EXPECT_EQ(m.dm.VeilgroepenOntbreken(), g.ontbreken) << g.voorbereiding;
        // Missing groups are reported through the flag alone. Even a dropped table must not bring
        // up a dialog during start.
        EXPECT_TRUE(m.dialogs.questions().empty()) << g.voorbereiding;
    }
}

// The warning at start reaches the dialogs the caller hands over, not the
// ones installed for the program.
TEST(TDM_VBN, TheStartWarningGoesToTheDialogsPassed)
{
    VbnModule m;
    QTemporaryDir map;
    ScriptedDialogs gegeven;
    // DataModuleCreate is called directly instead of through start(), so that a second set of
    // dialogs can be handed over. The folder is new and empty, so the file named here does not
    // exist and the warning is certain to come.
    m.dm.DataModuleCreate(map.filePath(QStringLiteral("QX_VBN.fdb")), gegeven);
    const QStringList waarschuwingen = gegeven.texts(ScriptedDialogs::Kind::Warning);
    ASSERT_EQ(waarschuwingen.size(), 1);
    EXPECT_TRUE(waarschuwingen.first().startsWith(QStringLiteral("Kan de VBN-database niet openen"))) << waarschuwingen.first().toStdString();
    // The other half of the proof: the module's usual dialogs stayed silent, so the warning was
    // not shown twice or sent to the wrong place.
    EXPECT_TRUE(m.dialogs.questions().empty());
}

TEST(TDM_VBN, ACodeListFileThatDoesNotOpenLeavesAUsableModule)
{
    QTemporaryDir map;
    const QString ontbrekend = map.filePath(QStringLiteral("QX_VBN.fdb"));
    const QString onleesbaar = map.filePath(QStringLiteral("kapot.fdb"));
    // This file exists but holds 4096 times the letter x, so the engine finds it and cannot read
    // it as a database. It is closed before use so that the bytes are on disk and no handle is
    // left open.
    QFile kapot(onleesbaar);
    ASSERT_TRUE(kapot.open(QIODevice::WriteOnly));
    kapot.write(QByteArray(4096, 'x'));
    kapot.close();

    // Three ways to fail: a file that is absent, a file that is no database and an empty name.
    // Each gets a fresh module, so nothing from one case can help the next.
    for (const QString &pad : {ontbrekend, onleesbaar, QString()}) {
        VbnModule m;
        m.dm.DataModuleCreate(pad, m.dialogs);
        const QStringList waarschuwingen = m.dialogs.texts(ScriptedDialogs::Kind::Warning);
        ASSERT_EQ(waarschuwingen.size(), 1);
        EXPECT_TRUE(waarschuwingen.first().startsWith(QStringLiteral("Kan de VBN-database niet openen \"database=%1\". Controleer of het "
                                                                     "bestand bestaat of dat Tulvermark niet al geopend is")
                                                          .arg(pad)))
            << waarschuwingen.first().toStdString();
        // The engine's own reason on a line of its own (none without a file name).
        EXPECT_EQ(waarschuwingen.first().contains(QLatin1Char('\n')), !pad.isEmpty()) << waarschuwingen.first().toStdString();
        // A failed start may not leave a list half loaded, so every dataset of the module has to
        // be closed.
        for (const Dataset *ds : m.dm.datasets())
            EXPECT_FALSE(ds->active()) << ds->objectName().toStdString();
        // The start warning has been checked and is removed, so that the later checks on texts see
        // just what the questions themselves bring up.
        m.dialogs.clear();

        // What the lists in memory answer needs no file: the answers for unknown codes.
        for (bool naarRAM : {false, true}) {
            m.dm.SetVBNDataNaarRAM(naarRAM);
            EXPECT_EQ(m.dm.producten().GetKenmerktypeOmschrijving(QStringLiteral("S20")), QStringLiteral("[onbekend kenmerk: S20]"));
        }
        // With loaded lists code 1 gives "Stapelwagen (STW)", as the first test shows. With an
        // empty list the same code is treated as unknown and is repeated in the answer.
        EXPECT_EQ(m.dm.GetTransportmiddelOmschrijving(QStringLiteral("1")), QStringLiteral("1(onbekende transportmiddelcode)"));
        EXPECT_EQ(m.dm.relaties().GetDeelnemerEmail(QStringLiteral("8712043000009")), QString());

        if (pad.isEmpty()) {
            // No code-list database at all, as on a first run before the
            // import: the questions answer as for unknown codes and nothing
            // more is said than the start's warning.
            for (bool naarRAM : {false, true}) {
                m.dm.SetVBNDataNaarRAM(naarRAM);
                EXPECT_EQ(m.dm.producten().GetProductnaam(104935), QString());
                EXPECT_EQ(m.dm.producten().GetKenmerkwaardeOmschrijving(QStringLiteral("S05"), QStringLiteral("1")), QString());
                EXPECT_EQ(m.dm.GetDataelementOmschrijving(7065, QStringLiteral("1"), false), QString());
            }
            // An unknown company answers with the code that was asked for instead of an empty
            // text, unlike the product name above.
            EXPECT_EQ(m.dm.relaties().GetBedrijfsnaamVolledig(QStringLiteral("8712043000009")), QStringLiteral("8712043000009"));
            EXPECT_FALSE(m.dm.producten().OpenProduct(104935, true, {}));
            m.dm.producten().OpenSorteerkodenVanProduct(104935, {});
            EXPECT_EQ(m.dm.producten().GetSorteerkodenVanProduct().kenmerktypen[0], QString());
            m.dm.producten().ZoekProducten({}, QStringLiteral("rosa"), false);
            EXPECT_FALSE(m.dm.cdsAlleProducten->active());
            EXPECT_TRUE(m.dialogs.texts().isEmpty()) << m.dialogs.texts().join(u'|').toStdString();
            // The rest of the loop expects an exception, which does not come without a file name,
            // so this case ends here.
            continue;
        }

        // A named file that does not open: a question that needs it stops
        // the action with one plain message for the guard to show; the
        // module shows nothing itself.
        const auto stopt = [&m](const char *vraag, const std::function<void()> &actie) {
            try {
                actie();
                ADD_FAILURE() << vraag << " went on without the code-list file";
            } catch (const platform::ActieGestopt &gestopt) {
                EXPECT_EQ(gestopt.soort(), platform::ActieGestopt::Soort::Melding) << vraag;
                EXPECT_EQ(gestopt.melding(), QStringLiteral("sqlConn niet verbonden !?")) << vraag;
            }
            EXPECT_TRUE(m.dialogs.texts().isEmpty()) << vraag;
        };
        // The in-memory setting does not avoid the stop here: start could not load these lists, so
        // both settings must give the same message.
        for (bool naarRAM : {false, true}) {
            m.dm.SetVBNDataNaarRAM(naarRAM);
            stopt("GetProductnaam", [&] { m.dm.producten().GetProductnaam(104935); });
            stopt("GetKenmerkwaardeOmschrijving",
                  [&] { m.dm.producten().GetKenmerkwaardeOmschrijving(QStringLiteral("S05"), QStringLiteral("1")); });
            stopt("GetDataelementOmschrijving", [&] { m.dm.GetDataelementOmschrijving(7065, QStringLiteral("1"), false); });
        }
        stopt("GetBedrijfsnaamVolledig", [&] { m.dm.relaties().GetBedrijfsnaamVolledig(QStringLiteral("8712043000009")); });
        stopt("OpenProduct", [&] { m.dm.producten().OpenProduct(104935, true, {}); });
        stopt("OpenSorteerkodenVanProduct", [&] { m.dm.producten().OpenSorteerkodenVanProduct(104935, {}); });
        // Reading the sort codes needs no file. After the stopped open it still answers, with an
        // empty first entry.
        EXPECT_EQ(m.dm.producten().GetSorteerkodenVanProduct().kenmerktypen[0], QString());
        stopt("ZoekProducten", [&] { m.dm.producten().ZoekProducten({}, QStringLiteral("rosa"), false); });
        stopt("ZoekBedrijven", [&] { m.dm.relaties().ZoekBedrijven(QStringLiteral("tulp"), {}); });
        stopt("AlleLocaties", [&] { m.dm.relaties().AlleLocaties(); });
        stopt("Get_IntValue", [&] { m.dm.Get_IntValue(QStringLiteral("select count(*) from FUSTEN")); });
        // Checked again after the stopped questions, because a question that fails halfway could
        // have left a dataset open.
        for (const Dataset *ds : m.dm.datasets())
            EXPECT_FALSE(ds->active()) << ds->objectName().toStdString();
    }
}

TEST(TDM_VBN, ALostCodeListFileStopsTheActionOnceWithNothingOfBeforeInView)
{
    VbnModule m;
    m.start();
    // A product, a search result and a company list are opened first. Without them the check at
    // the end would also pass for datasets that had never been open.
    ASSERT_TRUE(m.dm.producten().OpenProduct(104935, true, {}));
    m.dm.producten().ZoekProducten({}, QStringLiteral("rosa"), false);
    m.dm.relaties().ZoekBedrijven({}, {});
    ASSERT_TRUE(m.dm.cdsAlleProducten->active() && m.dm.cdsBedrijven->active());
    // The file goes away while the program runs: the connection cannot reopen.
    m.dm.VerbindingSluiten();
    ASSERT_TRUE(QFile::rename(m.vbn.path(), m.vbn.path() + QStringLiteral(".weg")));
    m.dialogs.clear();

    const std::pair<const char *, std::function<void()>> acties[] = {
        {"product", [&] { m.dm.producten().OpenProduct(104935, true, {}); }},
        {"zoeken", [&] { m.dm.producten().ZoekProducten({}, QStringLiteral("tulp"), false); }},
        {"bedrijven", [&] { m.dm.relaties().ZoekBedrijven(QStringLiteral("tulp"), {}); }},
        {"naam", [&] { m.dm.producten().GetProductnaam(104935); }},
    };
    // Each action runs under the guard, which must return false and show the message once. The
    // init-capture of actie is needed because C++17 does not let a lambda capture a structured
    // binding directly.
    for (const auto &[naam, actie] : acties) {
        // Set only after the action returns, so it stays false when the exception really left the
        // action and the steps behind it were skipped.
        bool verder = false;
        EXPECT_FALSE(platform::voerBewaaktUit([&, &actie = actie] {
            actie();
            verder = true;
        })) << naam;
        EXPECT_FALSE(verder) << naam;
        EXPECT_EQ(m.dialogs.texts(), QStringList{QStringLiteral("sqlConn niet verbonden !?")}) << naam;
        // The line above counts texts of every kind; this one adds that the text came as a plain
        // message and not as a warning.
        EXPECT_EQ(m.dialogs.texts(ScriptedDialogs::Kind::Message).size(), 1) << naam;
        m.dialogs.clear();
    }
    // The old product, search result and companies must be gone, so that a user does not take them
    // for the answer to the failed action.
    for (const Dataset *ds : {m.dm.cdsProduct, m.dm.cdsProduct_Kenmerken, m.dm.cdsReglementairKenmerktype, m.dm.cdsAlleProducten,
                              m.dm.cdsBedrijven})
        EXPECT_FALSE(ds->active()) << ds->objectName().toStdString();
}

TEST(TDM_VBN, TheOpenerReopensKnownListsOnly)
{
    VbnModule m;
    m.start();
    // The statement itself is valid, since rdb$database is a system table of Firebird, so the
    // exception is about the dataset that was passed and not about the SQL.
    EXPECT_THROW(m.dm.OpenTabel(m.dm.cdsSorteerkodenVanProduct, QStringLiteral("select 1 from rdb$database"), m.dialogs), platform::DatasetError);

    m.dm.OpenTabel(m.dm.cdsTaal, QStringLiteral("SELECT * FROM VBN_LANGUAGE where LANGUAGE_ID = 'NL'"), m.dialogs);
    EXPECT_EQ(m.dm.cdsTaal->recordCount(), 1);

    // The list held one row from the statement above. When the new statement fails it is left
    // closed instead of keeping that row, and the warning names both the dataset and the
    // statement.
    m.dm.OpenTabel(m.dm.cdsTaal, QStringLiteral("select * from NO_SUCH_TABLE"), m.dialogs);
    EXPECT_FALSE(m.dm.cdsTaal->active());
    EXPECT_EQ(m.dialogs.texts(ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Kan tabel cdsTaal niet openen. sql=\"select * from NO_SUCH_TABLE\"")});

    // The auction groups always carry INFO, whatever statement comes in.
    m.dm.OpenTabel(m.dm.cdsVBN_VEILGROEP, QStringLiteral("select VEILINGLOCATIE from VBN_VEILGROEP"), m.dialogs);
    EXPECT_EQ(m.dm.cdsVBN_VEILGROEP->recordCount(), 31);
    EXPECT_NE(m.dm.cdsVBN_VEILGROEP->findField(QStringLiteral("INFO")), nullptr);
}

TEST(TDM_VBN, SqlHelpers)
{
    VbnModule m;
    m.start();
    // A query without a row gives 0 or an empty text, so callers cannot tell "no row" from a
    // stored 0. A statement that fails is different: it raises DatabaseError.
    EXPECT_EQ(m.dm.Get_IntValue(QStringLiteral("select count(*) from FUSTEN")), 10);
    EXPECT_EQ(m.dm.Get_IntValue(QStringLiteral("select FUSTCODE from FUSTEN where FUSTCODE = -1")), 0);
    EXPECT_EQ(m.dm.Get_StrValue(QStringLiteral("select OMSCHRIJVING from FUSTSOORT where NUMMER = 2")), QStringLiteral("Bak"));
    EXPECT_EQ(m.dm.Get_StrValue(QStringLiteral("select OMSCHRIJVING from FUSTSOORT where NUMMER = -1")), QString());
    EXPECT_THROW(m.dm.Get_IntValue(QStringLiteral("select x from NO_SUCH_TABLE")), core::DatabaseError);

    // ExecSQL reports failure through its return value, without an exception or a dialog, so a
    // caller that ignores the result will not notice.
    EXPECT_TRUE(m.dm.ExecSQL(QStringLiteral("update FUSTSOORT set OMSCHRIJVING = 'Emmertje' where NUMMER = 1")));
    EXPECT_FALSE(m.dm.ExecSQL(QStringLiteral("update NO_SUCH_TABLE set A = 1")));
    EXPECT_TRUE(m.dialogs.questions().empty());

    // OpenInto fills a dataset that belongs to the caller and not to the module. A failing
    // statement raises an exception here, where OpenTabel shows a warning.
    Dataset doel;
    m.dm.OpenInto(QStringLiteral("select * from FUSTMATERIAAL order by NUMMER"), &doel);
    ASSERT_TRUE(doel.active());
    EXPECT_EQ(doel.recordCount(), 4);
    EXPECT_THROW(m.dm.OpenInto(QStringLiteral("select x from NO_SUCH_TABLE"), &doel), std::exception);
}

TEST(TDM_VBN, InMemorySettingIsReadAtCreationAndOffByDefault)
{
    VbnModule uit;
    uit.start();
    EXPECT_FALSE(uit.dm.VBNDataNaarRAM());

    VbnModule aan;
    // The setting has to be written before start(), which reads it. The module above started
    // before it was written and therefore shows the default.
    platform::RegistryState::writeBool(masterdata::VBNDataNaarRAMSleutel, masterdata::VBNDataNaarRAMNaam, true);
    aan.start();
    EXPECT_TRUE(aan.dm.VBNDataNaarRAM());
}

TEST(TDM_VBN, MemoryAnswersComeFromTheListsLoadedAtStart)
{
    VbnModule m;
    m.start();
    // Changing the name after start makes the file and the loaded lists differ, so each answer
    // below reveals which of the two it came from.
    m.vbn.exec(QStringLiteral("update VBN_PRODUCT set VBN_PRODUCT_NAME = 'Rosa Avalanche (nieuw)' where PRODUCT_ID = 104935"));

    m.dm.SetVBNDataNaarRAM(false);
    EXPECT_EQ(m.dm.producten().GetProductnaam(104935), QStringLiteral("Rosa Avalanche (nieuw)"));

    // In memory no query is made, so even a closed connection to a file that
    // is gone answers.
    m.dm.SetVBNDataNaarRAM(true);
    m.dm.VerbindingSluiten();
    ASSERT_TRUE(QFile::rename(m.vbn.path(), m.vbn.path() + QStringLiteral(".weg")));
    EXPECT_EQ(m.dm.producten().GetProductnaam(104935), QStringLiteral("Rosa grootbloemig Avalanche+"));
    EXPECT_EQ(m.dm.producten().GetKenmerkwaardeOmschrijving(QStringLiteral("S01"), QStringLiteral("12")), QStringLiteral("12 cm"));
    EXPECT_EQ(m.dm.GetDataelementOmschrijving(1001, QStringLiteral("351"), false), QStringLiteral("Verzendbericht"));
    EXPECT_TRUE(m.dialogs.questions().empty());
}

// A code-list database on a server that refuses the password: the message
// names that database and sends the grower to the password setting, with the
// server's own words, instead of blaming a missing or opened file.
TEST(TDM_VBN, AServerThatRefusesThePasswordIsSaidSo)
{
    testsupport::FirebirdServer server(QStringLiteral("kastanje9"));
    VbnModule m;
    QTemporaryDir instellingen;
    // The password file is moved to a temporary folder before the wrong password is set, which
    // keeps the test away from the settings in normal use.
    core::setWachtwoordBestand(instellingen.filePath(QStringLiteral("database.ini")));
    core::SetDatabaseWachtwoord(QStringLiteral("verkeerd"));
    // Turns the file path into a database name that goes through the test server. A plain path
    // would not ask this server for a login.
    const QString naam = server.naamVan(m.vbn.path());
    m.dm.DataModuleCreate(naam, m.dialogs);
    const QStringList waarschuwingen = m.dialogs.texts(ScriptedDialogs::Kind::Warning);
    ASSERT_EQ(waarschuwingen.size(), 1);
    EXPECT_TRUE(waarschuwingen.first().startsWith(QStringLiteral("Kan de database niet openen. database=") + naam
                                                  + QStringLiteral("\nDe database weigert de aanmelding. Controleer het "
                                                                   "databasewachtwoord in de instellingen.\nMelding van de database: ")))
        << waarschuwingen.first().toStdString();
    // Only the word "password" is looked for, in any case, because this part of the message is the
    // server's own wording.
    EXPECT_TRUE(waarschuwingen.first().contains(QStringLiteral("password"), Qt::CaseInsensitive));
}
