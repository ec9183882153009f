// The order data module: the current order with its details per line, the
// getters the delivery-note editor reads, the overview's statement, the
// lock on sent lines, the selection of lines for a delivery note, and
// sending a response by mail.
#include "orders/orders/bestellingselectie.h"
#include "orders/orders/ordertekst.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/dataset/dataset.h"
#include "platform/system/logging.h"
#include "tests/orders/orderfixture.h"
#include "tests/support/servers/mailservers.h"

#include "core/settings/datafolders.h"
#include "core/mail/mailinstellingen.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>

using namespace orders;

namespace {

// A dataset the module keeps to itself, found by its name to check what it read.
platform::Dataset &eigenDataset(const TDM_ORDERS &module, const char *naam)
{
    for (platform::Dataset *ds : module.datasets())
        if (ds->objectName() == QLatin1String(naam))
            return *ds;
    // An unknown name throws instead of giving a null, so the test fails with the name in its
    // message.
    throw std::runtime_error(std::string("geen dataset ") + naam);
}

// Holds the order fixture and one ready-made order. vulOrder() is not run for each test by itself:
// tests that need other lines build their own, and those that use it call it before SetOrdernummer
// or an overview load, as the datasets take what is stored at that moment.
class OrderModule : public ::testing::Test {
protected:
    // Order 1 with two lines: line 1 has a buyer whose code is in its contact
    // (the party's own text is a name), line 2 a buyer with a 13-digit code.
    void vulOrder()
    {
        o.order(1);
        o.regel(1, 1, QStringLiteral("5"));
        o.regel(1, 2, QStringLiteral("0"));
        o.partij(1, 1, 0, QStringLiteral("BY"), QStringLiteral("Bloemen BV"));
        o.partij(1, 2, 0, QStringLiteral("BY"), QStringLiteral("8712345000003"));
        // The code is stored with a space on each side, and Get_NAD_EAN has to give it back
        // without them.
        o.beide(QStringLiteral("insert into $TORDERITEM_NAD_CONTACT (ORDERNUMMER, ITEM, ITEM_NAD_VOLGNR, VOLGNR, CONTACT_EAN, "
                               "CONTACT_NAAM, CONTACT_TELEFOON) values (1, 1, 0, 0, ' 8712345000027 ', 'Piet', '0297-1')"));
        o.beide(QStringLiteral("insert into $TORDERITEM_ORDERNUMMERS (ORDERNUMMER, ITEM, NAD_VOLGNUMMER, REFERENTIE_TYPE, "
                               "REFERENTIE) values (1, 2, 0, 'ON', 'PO-2')"));
        o.beide(QStringLiteral("insert into $TORDERITEM_ARTIKELNUMMERS (ORDERNUMMER, ITEM, VOLGNR, ARTIKELNUMMER, "
                               "ARTIKELNR_TYPE, BRON) values (1, 2, 0, 'A200', 'CC', '91')"));
    }

    Orders o;
};

TEST_F(OrderModule, GettersFollowTheCurrentLine)
{
    vulOrder();
    o.dmOrders.SetOrdernummer(1);
    // SetOrdernummer names the order and OrderDetailsLaden reads it; after that the first line is
    // current and the detail datasets hold the rows of that line.
    o.dmOrders.OrderDetailsLaden();
    platform::Dataset &regels = *o.dmOrders.cdsOrders_Items;
    ASSERT_EQ(regels.recordCount(), 2);
    EXPECT_EQ(regels.fieldByName(QStringLiteral("ITEM")).asInteger(), 1);
    EXPECT_EQ(o.dmOrders.Get_NAD_EAN(QStringLiteral("BY")), QStringLiteral("8712345000027"));
    EXPECT_EQ(o.dmOrders.Get_Referentie(QStringLiteral("ON")), QString());
    EXPECT_EQ(o.dmOrders.Get_NAD_EAN(QStringLiteral("DP")), QString());

    int synchroon = 0;
    QObject::connect(&o.dmOrders, &orders::TDM_ORDERS::RegelGesynchroniseerd, [&] { ++synchroon; });
    regels.next();
    o.dmOrders.Sync_Orderitems(false);
    EXPECT_EQ(synchroon, 1);
    EXPECT_EQ(o.dmOrders.Get_NAD_EAN(QStringLiteral("BY")), QStringLiteral("8712345000003"));
    EXPECT_EQ(o.dmOrders.Get_Referentie(QStringLiteral("ON")), QStringLiteral("PO-2"));
    EXPECT_EQ(o.dmOrders.Get_Artikelnummer(QStringLiteral("CC")), QStringLiteral("A200"));
    EXPECT_EQ(eigenDataset(o.dmOrders, "_cdsOrders_Items").fieldByName(QStringLiteral("ITEM")).asInteger(), 2);
    // Going to (and calculating) the other line moves no details.
    regels.first();
    EXPECT_EQ(eigenDataset(o.dmOrders, "cdsItm_NAD").fieldByName(QStringLiteral("ORDERITEM")).asInteger(), 2);
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty());
}

TEST_F(OrderModule, SentLineKeepsItsAnswer)
{
    vulOrder();
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESPONSE_VERSTUURD = 'J' where ITEM = 1"));
    o.dmOrders.SetOrdernummer(1);
    o.dmOrders.OrderDetailsLaden();
    platform::Dataset &regels = *o.dmOrders.cdsOrders_Items;
    regels.edit();
    regels.fieldByName(QStringLiteral("RESP_STATUS")).setValue(7);
    // post() breaks off with an abort that voerBewaaktUit turns into false; by then the warning
    // has been shown.
    EXPECT_FALSE(platform::voerBewaaktUit([&regels] { regels.post(); }));
    EXPECT_EQ(o.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Response is verzonden. Wijzigen is niet meer mogelijk.")});
    // The refusal also ends the edit, so the line does not stay open on an answer that cannot be
    // saved.
    EXPECT_FALSE(regels.editing());
    EXPECT_EQ(o.fx.kolom(QStringLiteral("select RESP_STATUS from ORDERS_ITEMS where ITEM = 1")), QStringList{"5"});
    // Other columns of a sent line and the answer of an unsent line can change.
    regels.last();
    regels.edit();
    regels.fieldByName(QStringLiteral("RESP_STATUS")).setValue(6);
    regels.post();
    // post() writes through to the database, which is why the new status can be read there at once
    // without a separate save.
    EXPECT_EQ(o.fx.kolom(QStringLiteral("select RESP_STATUS from ORDERS_ITEMS where ITEM = 2")), QStringList{"6"});
}

TEST_F(OrderModule, WriteBackErrorReachesTheUser)
{
    vulOrder();
    o.dmOrders.SetOrdernummer(1);
    o.dmOrders.OrderDetailsLaden();
    platform::Dataset &regels = *o.dmOrders.cdsOrders_Items;
    // A text the database's own rule refuses.
    o.fx.dm.ExecSQL(QStringLiteral("alter table ORDERS_ITEMS add constraint CHK_TEKST check (TEKST is distinct from 'geweigerd')"));
    regels.edit();
    regels.fieldByName(QStringLiteral("TEKST")).setValue(QStringLiteral("geweigerd"));
    // A refusal by the database does not throw from post(); it comes as one message, and the
    // change stays pending in the dataset.
    regels.post();
    ASSERT_EQ(o.fx.dialogs.texts().size(), 1);
    EXPECT_TRUE(o.fx.dialogs.texts()[0].startsWith(
        QStringLiteral("Fout bij bewaren van gegevens(cdsOrders_Items). De wijzigingen zijn niet opgeslagen !")));
    // Throws away the refused text, so the next edit starts from the row as it was read.
    regels.cancelUpdates();

    // Someone else removed the line meanwhile: the grower is told so, and
    // his text stays on screen.
    o.fx.dialogs.clear();
    o.fx.dm.ExecSQL(QStringLiteral("delete from ORDERS_ITEMS where ITEM = 1"));
    regels.edit();
    regels.fieldByName(QStringLiteral("TEKST")).setValue(QStringLiteral("Graag om 6 uur"));
    o.fx.dialogs.answerCancel();
    // With Cancel as the answer post() does throw, unlike the refusal above, so the calling action
    // stops while the row keeps its typed text.
    EXPECT_THROW(regels.post(), platform::SilentAbort);
    ASSERT_EQ(o.fx.dialogs.texts().size(), 1);
    EXPECT_TRUE(o.fx.dialogs.texts()[0].startsWith(
        QStringLiteral("Het record ORDERS_ITEMS (ORDERNUMMER 1, ITEM 1) is intussen door een ander verwijderd.")))
        << o.fx.dialogs.texts()[0].toStdString();
    EXPECT_EQ(regels.fieldByName(QStringLiteral("TEKST")).asString(), QStringLiteral("Graag om 6 uur"));
}

// Loading the overview, again and again, reads nothing of the order that
// becomes current: the first reader of its details loads them, once, and a
// new current order closes what was shown of the previous one.
TEST_F(OrderModule, OverviewLoadLeavesTheCurrentOrderUnread)
{
    vulOrder();
    o.order(2);
    o.regel(2, 1, QStringLiteral("0"));
    o.partij(2, 1, 0, QStringLiteral("BY"), QStringLiteral("8712345000010"));
    const QHash<int, QString> koper{{1, QStringLiteral("8712345000027")}, {2, QStringLiteral("8712345000010")}};
    platform::LogRecorder log;
    // Counts reads by the log: a dataset that is opened with a statement leaves a line with 'Open
    // SQLQuery: ' and its name.
    const auto geopend = [&log] { return log.texts(platform::LogChannel::Sql).filter(QStringLiteral("Open SQLQuery: ")); };
    o.dmOrders.SetOrdernummer(1);
    o.dmOrders.OrderDetailsLaden();
    log.clear();

    o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, 2, 0);
    o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, 2, 0);
    EXPECT_EQ(geopend(), QStringList(2, QStringLiteral("Open SQLQuery: cdsOrderEnRegelInfo")));
    EXPECT_FALSE(eigenDataset(o.dmOrders, "cdsOrders").active());
    const int eerste = o.dmOrders.cdsOrderEnRegelInfo->fieldByName(QStringLiteral("ORDERNUMMER")).asInteger();
    EXPECT_EQ(o.dmOrders.Ordernummer, eerste);

    log.clear();
    // The getter finds the details closed and loads them itself; the number of reads this takes is
    // kept as the yardstick for the second call.
    EXPECT_EQ(o.dmOrders.Get_NAD_EAN(QStringLiteral("BY")), koper.value(eerste));
    const qsizetype gelezen = geopend().size();
    EXPECT_GT(gelezen, 0);
    // A pending edit of the loaded line stays while the details are read again.
    platform::Dataset &regels = *o.dmOrders.cdsOrders_Items;
    regels.edit();
    regels.fieldByName(QStringLiteral("TEKST")).setValue(QStringLiteral("Graag om 6 uur"));
    o.dmOrders.OrderDetailsLaden();
    EXPECT_EQ(o.dmOrders.Get_NAD_EAN(QStringLiteral("BY")), koper.value(eerste));
    EXPECT_TRUE(regels.editing());
    // Nothing was read again: for an order already loaded OrderDetailsLaden leaves the datasets
    // alone. Had it reopened the lines, the edit above would have been lost.
    EXPECT_EQ(geopend().size(), gelezen);
    regels.cancel();

    const int ander = eerste == 1 ? 2 : 1;
    o.dmOrders.SetOrdernummer(ander);
    // Closing is immediate and reading waits: right after SetOrdernummer the previous order's
    // parties are gone, and the next getter opens those of the new one.
    EXPECT_FALSE(eigenDataset(o.dmOrders, "cdsItm_NAD").active());
    EXPECT_EQ(o.dmOrders.Get_NAD_EAN(QStringLiteral("BY")), koper.value(ander));
    EXPECT_EQ(eigenDataset(o.dmOrders, "cdsOrders").fieldByName(QStringLiteral("NUMMER")).asInteger(), ander);
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty());
}

TEST_F(OrderModule, OverviewStatementPerChoice)
{
    vulOrder();
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set LEVERDATUM = current_timestamp + 1"));
    const struct {
        int periode;
        int status;
        QStringList regels;
        QStringList meldingen;
    } gevallen[] = {
        {2, 0, {"1", "2"}, {}},
        {1, 0, {"1", "2"}, {}}, // the last week: date arithmetic on a cast date
        {0, 1, {"2"}, {}},
        {0, 2, {"1"}, {}},
        {2, 3, {}, {}},
        {2, 5, {"1", "2"}, {"onbekende stautsfilter : 5"}},
        {2, -2, {"1", "2"}, {}},
        {3, 1, {"1", "2"}, {"onbekende periodefilter : 3"}},
    };
    for (const auto &g : gevallen) {
        o.fx.dialogs.clear();
        o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, g.periode, g.status);
        QStringList items;
        platform::Dataset &overzicht = *o.dmOrders.cdsOrderEnRegelInfo;
        for (overzicht.first(); !overzicht.eof(); overzicht.next())
            items << overzicht.fieldByName(QStringLiteral("ITEM")).asString();
        items.sort();
        EXPECT_EQ(items, g.regels) << g.periode << "/" << g.status;
        EXPECT_EQ(o.fx.dialogs.texts(), g.meldingen);
    }
    o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, 2, 0);
    platform::Dataset &overzicht = *o.dmOrders.cdsOrderEnRegelInfo;
    ASSERT_TRUE(overzicht.locate(QStringLiteral("ITEM"), 1));
    // The overview shows the party's own text, 'Bloemen BV', where Get_NAD_EAN for the same party
    // gives the contact's code.
    EXPECT_EQ(overzicht.fieldByName(QStringLiteral("KOPER_EAN")).asString(), QStringLiteral("Bloemen BV"));
    EXPECT_EQ(overzicht.fieldByName(QStringLiteral("calcStatus")).asString(), QStringLiteral("Klaar voor verzenden"));
    // Statusnummer is the number beside calcStatus: 0 for open, 1 for ready to send, 2 for sent or
    // from the offer bank.
    EXPECT_EQ(overzicht.fieldByName(QStringLiteral("Statusnummer")).asInteger(), 1);
    EXPECT_EQ(overzicht.fieldByName(QStringLiteral("CONTACTINFO")).asString(), QStringLiteral("Piet, tel: 0297-1"));
    EXPECT_EQ(o.dmOrders.Ordernummer, 1);
}

// The overview's party columns take the first party of each type by its
// number, not by its name; a nameless first party shows as '?', as a missing
// one does; the buyer's order number is the reference of the buyer party.
TEST_F(OrderModule, OverviewPartiesAreTheFirstOfTheirType)
{
    vulOrder();
    // In the SE pair number and name disagree: Zeta has number 7 and Alpha 8, so an order by name
    // would pick Alpha. The nameless DP party 3 comes before 'Later' and must win, which gives
    // '?'.
    for (const char *rij : {"(1, 2, 7, 'SE', 'Zeta')", "(1, 2, 8, 'SE', 'Alpha')", "(1, 2, 3, 'DP', null)", "(1, 2, 4, 'DP', 'Later')",
                            "(1, 1, 5, 'SR', 'Veiling')"})
        o.fx.dm.ExecSQL(QStringLiteral("insert into ORDERITEM_NAD (ORDERNUMMER, ORDERITEM, VOLGNUMMER, NAD_TYPE, OMSCHRIJVING) values ")
                        + QString::fromLatin1(rij));
    o.fx.dm.ExecSQL(QStringLiteral("insert into ORDERITEM_ORDERNUMMERS (ORDERNUMMER, ITEM, NAD_VOLGNUMMER, REFERENTIE_TYPE, REFERENTIE) "
                                   "values (1, 1, 5, 'ON', 'BB-1')"));
    o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, 2, 0);
    platform::Dataset &overzicht = *o.dmOrders.cdsOrderEnRegelInfo;
    const auto waarden = [&](int item) {
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda
        // returning a list does not allow.
        EXPECT_TRUE(overzicht.locate(QStringLiteral("ITEM"), item));
        QStringList uit;
        for (const char *veld : {"KOPER_EAN", "AFLEVERADRES_EAN", "KWEKER_EAN", "VEILING_EAN", "KOPER_ORDERNUMMER", "BB_ORDERNUMMER"})
            uit << overzicht.fieldByName(QString::fromLatin1(veld)).asString();
        return uit;
    };
    EXPECT_EQ(waarden(1), (QStringList{"Bloemen BV", "?", "?", "Veiling", "", "BB-1"}));
    EXPECT_EQ(waarden(2), (QStringList{"8712345000003", "?", "Zeta", "?", "PO-2", ""}));
}

TEST_F(OrderModule, FiltersReturnWhatTheirLabelsSay)
{
    o.order(1);
    const struct {
        const char *status;
        const char *eab;
        const char *verzonden;
    } regels[] = {{"5", "NULL", "J"}, {"24", "7", "J"}, {"24", "0", "J"}, {"NULL", "NULL", "N"},
                  {"0", "NULL", "N"}, {"5", "3", "J"},    {"5", "NULL", "N"}};
    for (int i = 0; i < 7; ++i)
        o.regel(1, i + 1, QLatin1String(regels[i].status), QStringLiteral(", EAB"),
                QStringLiteral(", ") + QLatin1String(regels[i].eab));
    for (int i = 0; i < 7; ++i)
        o.sql(QStringLiteral("update ORDERS_ITEMS set RESPONSE_VERSTUURD = '%1' where ITEM = %2")
                  .arg(QLatin1String(regels[i].verzonden))
                  .arg(i + 1));
    // For filter 4, item 2 falls out by note 7 and item 6 by note 3, item 7 because it was not
    // sent. Item 3 stays in, as EAB 0 counts as no note, just like NULL.
    const std::pair<int, QStringList> gevallen[] = {
        {1, {"4", "5"}}, // open: a line without any answer too
        {3, {"1", "2", "3", "6"}},
        // ready for a delivery note: accepted, sent and not yet on one; an
        // accepted line whose answer never went is not
        {4, {"1", "3"}},
    };
    for (const auto &[filter, verwacht] : gevallen) {
        o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, 2, filter);
        QStringList items;
        platform::Dataset &overzicht = *o.dmOrders.cdsOrderEnRegelInfo;
        for (overzicht.first(); !overzicht.eof(); overzicht.next())
            items << overzicht.fieldByName(QStringLiteral("ITEM")).asString();
        items.sort();
        EXPECT_EQ(items, verwacht) << filter;
    }
    o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, 2, 0);
    platform::Dataset &overzicht = *o.dmOrders.cdsOrderEnRegelInfo;
    ASSERT_TRUE(overzicht.locate(QStringLiteral("ITEM"), 4));
    EXPECT_EQ(overzicht.fieldByName(QStringLiteral("calcStatus")).asString(), QStringLiteral("Openstaand"));
    EXPECT_EQ(overzicht.fieldByName(QStringLiteral("Statusnummer")).asInteger(), 0);
}

// The overview reads the offer bank's GLN setting anew at every load: a
// changed setting shows at the next load, not only after a restart.
TEST_F(OrderModule, OverviewSeesAChangedOfferBankAtTheNextLoad)
{
    vulOrder();
    QTemporaryDir programmamap;
    // ProgrammaMap is a global of the process; it is put back at the end, because later tests
    // would otherwise look for settings in a folder that is removed with programmamap.
    const QString vorigeProgrammaMap = core::ProgrammaMap;
    core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
    // The QSettings object is a temporary: it writes the ini file when it is destroyed at the end
    // of the statement, so the file is complete before the next load reads it.
    const auto zetAanbodsbank = [&](const QString &gln) {
        QSettings(programmamap.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("Orders/AanbodsbankGLN"), gln);
    };
    platform::Dataset &overzicht = *o.dmOrders.cdsOrderEnRegelInfo;
    const auto status = [&] {
        EXPECT_TRUE(overzicht.locate(QStringLiteral("ITEM"), 2));
        return overzicht.fieldByName(QStringLiteral("calcStatus")).asString();
    };

    zetAanbodsbank(QStringLiteral("8709501000008"));
    o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, 2, 0);
    EXPECT_EQ(status(), QStringLiteral("LAB"));
    EXPECT_TRUE(overzicht.fieldByName(QStringLiteral("Aanbodsbank")).asBoolean());
    // The same stored order, judged by another setting. A value kept from the first load would
    // still give LAB.
    zetAanbodsbank(QStringLiteral("8713783248188"));
    o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, 2, 0);
    EXPECT_EQ(status(), QStringLiteral("Openstaand"));
    EXPECT_FALSE(overzicht.fieldByName(QStringLiteral("Aanbodsbank")).asBoolean());
    core::ProgrammaMap = vorigeProgrammaMap;
}

TEST(OrderTekst, LoadingContainersAndAnswers)
{
    // 100 / 10 = 10, and 10 over 3 is 3 with the remainder dropped; with 1 as the last argument it
    // is 100 / 3 = 33. Without a first number to divide over, the 10 stands alone.
    EXPECT_EQ(BeladingTekst(3, 100, 10), QStringLiteral("3 x 3"));
    EXPECT_EQ(BeladingTekst(3, 100, 1), QStringLiteral("3 x 33"));
    EXPECT_EQ(BeladingTekst(0, 100, 10), QStringLiteral("10"));
    // 250 / 40 = 6.25 gives 6. With '3' as first argument the 12 is taken as it is and must not be
    // divided, since the next argument is 0; '2' with these values has no answer and gives a null.
    EXPECT_EQ(AantalFusten(QStringLiteral("1"), 250, 40, 0), QVariant(6));
    EXPECT_TRUE(AantalFusten(QStringLiteral("2"), 250, 40, 1).isNull());
    EXPECT_EQ(AantalFusten(QStringLiteral("3"), 12, 0, 0), QVariant(12));
    EXPECT_EQ(ResponsRegelTekst(QVariant()), QStringLiteral("OPENSTAAND"));
    EXPECT_EQ(ResponsRegelTekst(24, true), QStringLiteral("NA OVERLEG"));
    EXPECT_EQ(ResponsRegelTekst(-1), QStringLiteral("onbepaald: -1"));
    EXPECT_EQ(ResponsOverzichtTekst(7), QStringLiteral("afgewezen"));
}

TEST(OrderTekst, DetailDescriptions)
{
    // 'IN ' has a trailing space, as fixed-width character columns give it, and must be recognised
    // all the same. An unknown type comes back as its own code.
    const std::pair<const char *, const char *> artikelen[] = {
        {"CC", "VBN-code"}, {"IN ", "Kopers artikelnr"}, {"SA", "Eigen artikelnr"}, {"UA", "Consumenten artikelnr"}, {"XY", "XY"}};
    for (const auto &[type, tekst] : artikelen)
        EXPECT_EQ(ArtikelnummerSoortTekst(QLatin1String(type)), QLatin1String(tekst)) << type;

    const std::pair<const char *, const char *> referenties[] = {{"BY", "Koper (Ordernr)"},      {"DP ", "Aflever (Ordernr)"},
                                                                 {"SE", "Kweker (Ordernr)"},     {"SR", "Veiling/BB (Ordernr)"},
                                                                 {"MF", "MF (Ordernr)"},         {"", " (Ordernr)"}};
    for (const auto &[soort, tekst] : referenties)
        EXPECT_EQ(ReferentieSoortTekst(QLatin1String(soort), QStringLiteral("Ordernr")), QLatin1String(tekst)) << soort;

    EXPECT_EQ(VoorwaardeTekst(QStringLiteral("Potmaat"), QStringLiteral("10 cm"), QStringLiteral("010"), QStringLiteral("graag")),
              QStringLiteral("Potmaat: 10 cm; graag"));
    // Value 999 without a description leaves the value out, colon included, and the free text
    // follows the name directly.
    EXPECT_EQ(VoorwaardeTekst(QStringLiteral("Potmaat"), QString(), QStringLiteral("999"), QStringLiteral("vrij")),
              QStringLiteral("Potmaat; vrij"));

    struct Omschrijving {
        const char *eigen, *vbn, *eigenInclVbn, *vbnInclEigen;
    };
    // Descriptions that differ only in case count as one and appear once, in the grower's own
    // spelling. Where the VBN name is missing a placeholder is shown behind the own name, but the
    // reverse text then begins with the space and bracket of the own name.
    const Omschrijving omschrijvingen[] = {
        {"Cymbidium wit", "Cymbidium", "Cymbidium wit ( Cymbidium )", "Cymbidium ( Cymbidium wit )"},
        {"CYMBIDIUM", "Cymbidium", "CYMBIDIUM", "CYMBIDIUM"},
        {"Cymbidium wit", "", "Cymbidium wit( VBN omschrijving onbepaald (!) ) ", " ( Cymbidium wit )"},
        {"", "Cymbidium", " ( Cymbidium )", "Cymbidium"},
    };
    for (const Omschrijving &o : omschrijvingen) {
        EXPECT_EQ(EigenOmschrijvingInclVBN(QLatin1String(o.eigen), QLatin1String(o.vbn)), QLatin1String(o.eigenInclVbn)) << o.eigen;
        EXPECT_EQ(VBNOmschrijvingInclEigen(QLatin1String(o.vbn), QLatin1String(o.eigen)), QLatin1String(o.vbnInclEigen)) << o.eigen;
    }
}

// The texts of the details come from the code lists, for the current rows
// and for the received ones.
TEST_F(OrderModule, DetailsDescribeTheirCodes)
{
    vulOrder();
    o.beide(QStringLiteral("insert into $TORDERITEM_KENMERKEN (ORDERNUMMER, ITEM, KENMERK, WAARDE) values (1, 2, 'S01', '010')"));
    o.beide(QStringLiteral("insert into $TORDERITEM_VOORWAARDEN (ORDERNUMMER, ITEM, VOLGNUMMER, KENMERK, KENMERK_WAARDE, TEKST) "
                           "values (1, 2, 1, 'S01', '011', 'of groter')"));
    o.beide(QStringLiteral("insert into $TORDERITEM_VOORWAARDEN (ORDERNUMMER, ITEM, VOLGNUMMER, KENMERK, KENMERK_WAARDE, TEKST) "
                           "values (1, 2, 2, 'S20', '999', 'zo lang mogelijk')"));
    o.sql(QStringLiteral("insert into ORDERITEM_DOCUMENT (ORDERNUMMER, ITEM, VOLGNUMMER, DOCUMENT, RESPONSE) values (1, 2, 1, '851', 1)"));
    o.dmOrders.SetOrdernummer(1);
    o.dmOrders.OrderDetailsLaden();
    o.dmOrders.cdsOrders_Items->last();
    o.dmOrders.Sync_Orderitems(false);

    const auto tekst = [](platform::Dataset *ds, const char *veld) { return ds->fieldByName(QLatin1String(veld)).asString(); };
    for (platform::Dataset *kenmerken : {o.dmOrders.cdsItm_Kenmerken, &eigenDataset(o.dmOrders, "_cdsItm_Kenmerken")}) {
        EXPECT_EQ(tekst(kenmerken, "Kenmerkomschrijving"), QStringLiteral("Potmaat (cm)")) << kenmerken->objectName().toStdString();
        EXPECT_EQ(tekst(kenmerken, "Waardeomschrijving"), QStringLiteral("10 cm"));
    }
    QStringList voorwaarden;
    platform::Dataset *vw = o.dmOrders.cdsItm_Voorwaarden;
    for (vw->first(); !vw->eof(); vw->next())
        voorwaarden << tekst(vw, "Omschrijving");
    // The first has value 011 and so gets its description after the colon; the second has 999,
    // which leaves its value out and keeps the free text.
    EXPECT_EQ(voorwaarden, (QStringList{QStringLiteral("Potmaat (cm): 11 cm; of groter"),
                                        QStringLiteral("Minimum steellengte (cm); zo lang mogelijk")}));
    EXPECT_EQ(tekst(o.dmOrders.cdsItm_Artikelnummers, "Typeomschrijving"), QStringLiteral("VBN-code"));
    EXPECT_EQ(tekst(o.dmOrders.cdsItm_Ordernummers, "soort"), QStringLiteral("Koper (Ordernummer koper)"));
    EXPECT_TRUE(tekst(&eigenDataset(o.dmOrders, "cdsItm_Documenten"), "Documentomschrijving").startsWith(QStringLiteral("Fytosanitair certificaat")));
    EXPECT_EQ(tekst(&eigenDataset(o.dmOrders, "cdsOrders"), "document"), QStringLiteral("DOC1 /3"));
    EXPECT_FALSE(eigenDataset(o.dmOrders, "cdsOrders").fieldByName(QStringLiteral("Aanbodsbank")).asBoolean());
}

// A line's container comes from the code lists: its description in the
// line's order text, and a changed container code brings its kind.
TEST_F(OrderModule, ContainerFromTheCodeLists)
{
    vulOrder();
    o.dmOrders.SetOrdernummer(1);
    o.dmOrders.OrderDetailsLaden();
    platform::Dataset &regel = *o.dmOrders.cdsOrders_Items;
    EXPECT_TRUE(regel.fieldByName(QStringLiteral("Bestelling")).asString().endsWith(QStringLiteral(" Bloemenbak laag 10")))
        << regel.fieldByName(QStringLiteral("Bestelling")).asString().toStdString();
    // Codes and the kind each must bring. 998 ends in 0 and, as the last check shows, without a
    // message.
    const std::pair<int, int> gevallen[] = {{212, 4}, {999, 5}, {998, 0}};
    for (const auto &[fustcode, soort] : gevallen) {
        // Setting FUSTCODE fills FUSTSOORT at once, before any post; cancel() then puts both back,
        // so nothing is written and the next code starts from the same line.
        regel.edit();
        regel.fieldByName(QStringLiteral("FUSTCODE")).setValue(fustcode);
        EXPECT_EQ(regel.fieldByName(QStringLiteral("FUSTSOORT")).asInteger(), soort) << fustcode;
        regel.cancel();
    }
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty());
}

// A buyer outside the participant list is named from the buyers, else from
// the code lists; looking does not change the buyers.
TEST_F(OrderModule, OverviewNamesABuyerOutsideTheParticipantList)
{
    vulOrder();
    // ZICHTBAAR is 'N', yet the buyer's name must still be found, and looking must leave the mark
    // at 'N'.
    o.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, FH_ADM_NR, ZICHTBAAR) values (91, 'Verborgen Koper', "
                         "'8712345000003', 4711, 'N')"));
    o.sql(QStringLiteral("update ORDERITEM_NAD set OMSCHRIJVING = '8715871000005' where ORDERITEM = 1"));
    const QString bedrijf = o.vbn.relaties().GetBedrijfsnaam(QStringLiteral("8715871000005"));
    const int bedrijfsnummer = o.vbn.relaties().GetFHKwekernummer(QStringLiteral("8715871000005"));
    // Number and mark are joined per buyer, so both an added buyer and a changed mark would show
    // in the comparison at the end.
    const QStringList kopersVoor = o.fx.kolom(QStringLiteral("select NUMMER || ZICHTBAAR from KOPERS order by NUMMER"));

    o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, 2, 0);
    platform::Dataset &overzicht = *o.dmOrders.cdsOrderEnRegelInfo;
    const std::pair<int, QString> gevallen[] = {
        {1, QStringLiteral("%1 %2 (8715871000005 komt niet voor in deelnemerslijst) contact: Piet, tel: 0297-1").arg(bedrijfsnummer).arg(bedrijf)},
        {2, QStringLiteral("4711 Verborgen Koper (8712345000003 komt niet voor in deelnemerslijst) contact: Piet, tel: 0297-1")},
    };
    for (const auto &[item, koper] : gevallen) {
        ASSERT_TRUE(overzicht.locate(QStringLiteral("ITEM"), item));
        EXPECT_EQ(overzicht.fieldByName(QStringLiteral("Koper")).asString(), koper) << item;
    }
    EXPECT_EQ(o.fx.kolom(QStringLiteral("select NUMMER || ZICHTBAAR from KOPERS order by NUMMER")), kopersVoor);
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty());
}

// The overview's times, deadlines and file names, in the growers' time zone,
// half past ten on a Monday: a line may be answered until half an hour after
// it came in; a sent line or one of the offer bank is never late; the file
// shows without its folder, whichever way its path is written.
TEST_F(OrderModule, OverviewTimesAndFileNames)
{
    const QByteArray vorigeZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Amsterdam");
    // A local object whose destructor puts the time zone back, also when an ASSERT leaves the test
    // early; the environment is shared by the whole process.
    const struct ZoneTerug {
        QByteArray zone;
        ~ZoneTerug() { qputenv("TZ", zone); }
    } zoneTerug{vorigeZone};
    // The clock is fixed, so 'today', 'late' and the year shown do not depend on when the test
    // runs. At 10:30 sharp a line of 10:00:00 has its deadline on this very minute and is not
    // late, while one of 09:59:59 is.
    o.dmOrders.klok = [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 30)); };

    // Each row is one order with one line. A time of today shows without a date, another day of
    // 2026 with day and month, and another year in full. At the clock changes the deadline is
    // reckoned in elapsed time: in October 02:45, taken as summer time, is followed half an hour
    // later by 02:15 winter time; in March 01:45 is followed by 03:15, since the hour from 02:00
    // to 03:00 does not exist.
    const struct {
        const char *tijdstempel;
        // Both slashes split a path, also mixed: 'a\b/c.edi' shows as c.edi. A path that ends in a
        // slash, or none at all, gives an empty name.
        const char *bestandsnaam;
        // The offer bank's line is stored with 0 here but shows 'nvt' and 5, so the shown columns
        // cannot be read as the stored status.
        const char *status;
        const char *regelwijziging; // extra "set" of the line, or ""
        // calcAangemaakt, calcAntwoordenVoor, calcTeLaat, bestand, calcStatus, Statusnummer,
        // calcResponseStatus, calcResp_Status, Aanbodsbank, calcEAB, calcBelading
        QStringList verwacht;
    } gevallen[] = {
        {"'2026-12-14 00:00:00'", "'C:\\Orders\\in\\ord1.edi'", "0", "",
         {"00:00", "00:30(verlopen)", "Ja", "ord1.edi", "Openstaand", "0", "openstaand", "0", "Nee", "Nee", "40"}},
        {"'2026-12-14 09:59:59'", "'/var/orders/ord 2.edi'", "5", "",
         {"09:59", "10:29(verlopen)", "Ja", "ord 2.edi", "Klaar voor verzenden", "1", "geaccepteerd", "5", "Nee", "Nee", "40"}},
        {"'2026-12-14 10:00:00'", "'ord3.edi'", "null", "",
         {"10:00", "10:30", "Nee", "ord3.edi", "Openstaand", "0", "openstaand", "", "Nee", "Nee", "40"}},
        {"'2026-12-14 10:00:01'", "'a\\b/c.edi'", "6", "AANTAL_TABLEAUS = 4",
         {"10:00", "10:30", "Nee", "c.edi", "Klaar voor verzenden", "1", "tegenvoorstel", "6", "Nee", "Nee", "4 x 10"}},
        {"'2026-12-14 23:59:00'", "'orders/'", "7", "",
         {"23:59", "00:29", "Nee", "", "Klaar voor verzenden", "1", "afgewezen", "7", "Nee", "Nee", "40"}},
        {"'2026-12-13 23:59:00'", "null", "24", "",
         {"13-12 23:59", "00:29(verlopen)", "Ja", "", "Klaar voor verzenden", "1", "OK na overleg", "24", "Nee", "Nee", "40"}},
        {"'2026-12-15 00:10:00'", "'ord7.edi'", "0", "",
         {"15-12 00:10", "00:40", "Nee", "ord7.edi", "Openstaand", "0", "openstaand", "0", "Nee", "Nee", "40"}},
        {"'2025-06-01 23:45:00'", "'ord8.edi'", "0", "",
         {"01-06-2025 23:45", "00:15(verlopen)", "Ja", "ord8.edi", "Openstaand", "0", "openstaand", "0", "Nee", "Nee", "40"}},
        {"null", "'ord9.edi'", "0", "",
         {"", "", "Nee", "ord9.edi", "Openstaand", "0", "openstaand", "0", "Nee", "Nee", "40"}},
        // The offer bank's line: its own status texts, and never late.
        {"'2026-12-14 08:00:00'", "'ord10.edi'", "0", "GLN_COMPANYCODE_SENDER = '8713783248188', EAB = 3",
         {"08:00", "08:30", "Nee", "ord10.edi", "LAB", "2", "nvt", "5", "Ja", "Ja", "40"}},
        {"'2026-12-14 07:00:00'", "'ord11.edi'", "5", "RESPONSE_VERSTUURD = 'J'",
         {"07:00", "07:30", "Nee", "ord11.edi", "Verstuurd", "2", "geaccepteerd", "5", "Nee", "Nee", "40"}},
        // Half an hour of real time across the nights the clocks change; an
        // hour that comes twice counts as its first time.
        {"'2026-10-25 01:45:00'", "'ord12.edi'", "0", "",
         {"25-10 01:45", "02:15(verlopen)", "Ja", "ord12.edi", "Openstaand", "0", "openstaand", "0", "Nee", "Nee", "40"}},
        {"'2026-10-25 02:45:00'", "'ord13.edi'", "0", "",
         {"25-10 02:45", "02:15(verlopen)", "Ja", "ord13.edi", "Openstaand", "0", "openstaand", "0", "Nee", "Nee", "40"}},
        {"'2026-10-24 23:45:00'", "'ord14.edi'", "0", "",
         {"24-10 23:45", "00:15(verlopen)", "Ja", "ord14.edi", "Openstaand", "0", "openstaand", "0", "Nee", "Nee", "40"}},
        {"'2026-03-29 01:45:00'", "'ord15.edi'", "0", "",
         {"29-03 01:45", "03:15(verlopen)", "Ja", "ord15.edi", "Openstaand", "0", "openstaand", "0", "Nee", "Nee", "40"}},
    };
    o.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, FH_ADM_NR, ZICHTBAAR) values (91, 'Bloemenhandel Wit', "
                         "'8712345000003', 4711, 'J')"));
    // The order number doubles as the number of the case, counted from 1, which is how the second
    // loop finds the row of a case again.
    int nummer = 0;
    for (const auto &g : gevallen) {
        o.order(++nummer);
        o.partij(nummer, 1, 0, QStringLiteral("BY"), QStringLiteral("8712345000003"));
        o.partij(nummer, 1, 1, QStringLiteral("SR"), QStringLiteral("8713783000007"));
        o.regel(nummer, 1, QLatin1String(g.status), QStringLiteral(", TIJDSTEMPEL"), QStringLiteral(", ") + QLatin1String(g.tijdstempel));
        o.sql(QStringLiteral("update ORDERS set BESTANDSNAAM = %1 where NUMMER = %2").arg(QLatin1String(g.bestandsnaam)).arg(nummer));
        // An empty string means nothing to change; the statement would otherwise have a 'set'
        // without a column.
        if (*g.regelwijziging)
            o.sql(QStringLiteral("update ORDERS_ITEMS set %1 where ORDERNUMMER = %2").arg(QLatin1String(g.regelwijziging)).arg(nummer));
    }

    o.dmOrders.OpenOrderEnRegelInfo(o.fx.dialogs, 2, 0);
    platform::Dataset &overzicht = *o.dmOrders.cdsOrderEnRegelInfo;
    // Reads displayText rather than asString, since the expected values are the texts as shown,
    // such as Ja and Nee for yes/no fields.
    const auto teksten = [&overzicht](std::initializer_list<const char *> velden) {
        QStringList uit;
        for (const char *veld : velden)
            uit << overzicht.fieldByName(QString::fromLatin1(veld)).displayText();
        return uit;
    };
    bool bekend = false;
    const QString veiling = o.vbn.relaties().GetDeelnemerNaam(QStringLiteral("8713783000007"), bekend);
    nummer = 0;
    for (const auto &g : gevallen) {
        ASSERT_TRUE(overzicht.locate(QStringLiteral("ORDERNUMMER"), ++nummer));
        EXPECT_EQ(teksten({"calcAangemaakt", "calcAntwoordenVoor", "calcTeLaat", "bestand", "calcStatus", "Statusnummer",
                           "calcResponseStatus", "calcResp_Status", "Aanbodsbank", "calcEAB", "calcBelading"}),
                  g.verwacht)
            << g.tijdstempel;
        // These columns do not depend on the time or the status and must read the same for each
        // case, but for the order number in the document.
        EXPECT_EQ(teksten({"Koper", "Deelnemer_email", "Document /vnr", "Bestelling", "Productomschrijving", "Product",
                           "calcProductOmschrijving", "Afkomst_EAN", "Afkomst_info"}),
                  (QStringList{"4711 Bloemenhandel Wit (8712345000003 komt niet voor in deelnemerslijst) ",
                               "koper@veiling.example", QStringLiteral("DOC%1 /3").arg(nummer), "40 fust", "Cymbidium",
                               "105560", "Cymbidium", "8713783000007", veiling}))
            << g.tijdstempel;
    }
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty());
}

// The report lines describe their unit and product both ways.
TEST_F(OrderModule, ReportLinesDescribeUnitAndProduct)
{
    vulOrder();
    o.sql(QStringLiteral("update ORDERS_ITEMS set OMSCHRIJVING = 'Cymbidium wit' where ITEM = 2"));
    platform::Dataset &rapport = eigenDataset(o.dmOrders, "cdsRepOrder");
    // The test gives the dataset its own connection and statement; what is checked are the fields
    // the module calculates on it, whatever statement supplies the rows.
    rapport.setDatabase(o.fx.dm.sqlConn());
    rapport.setCommandText(QStringLiteral("select * from ORDERS_ITEMS where ORDERNUMMER = 1 and ITEM = 2"));
    rapport.open();
    const QString vbn = o.vbn.producten().GetProductnaam(105560);
    ASSERT_FALSE(vbn.isEmpty());
    EXPECT_EQ(rapport.fieldByName(QStringLiteral("eenheid")).asString(), QStringLiteral("fust"));
    EXPECT_EQ(rapport.fieldByName(QStringLiteral("AANTAL_BESTELD_EENHEID")).displayText(), QStringLiteral("fust"));
    EXPECT_EQ(rapport.fieldByName(QStringLiteral("EigenOmschrijving_inclVBN")).asString(), QStringLiteral("Cymbidium wit ( %1 )").arg(vbn));
    EXPECT_EQ(rapport.fieldByName(QStringLiteral("VBNomschrijving_incEigen")).asString(), QStringLiteral("%1 ( Cymbidium wit )").arg(vbn));
    rapport.close();
}

TEST_F(OrderModule, SelectionForADeliveryNote)
{
    // Order 1: accepted, after consultation, open, cancelled, and accepted
    // but already on a note; order 2 from the offer bank, open.
    o.order(1);
    for (const auto &[item, status] : {std::pair{1, "5"}, {2, "24"}, {3, "0"}, {4, "7"}, {5, "5"}})
        o.regel(1, item, QString::fromLatin1(status));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set EAB = 12 where ITEM = 5"));
    // The apostrophe is part of the code: it has to survive the statement that selects on the
    // buyer.
    o.partij(1, 1, 0, QStringLiteral("BY"), QStringLiteral("871'23"));
    // The second argument is the sender's GLN; this one counts as the offer bank's.
    o.order(2, QStringLiteral("8713783248188"));
    o.regel(2, 1, QStringLiteral("0"));
    o.partij(2, 1, 0, QStringLiteral("BY"), QStringLiteral("8712345000003"));
    const int kopers = o.fx.dm.Get_IntValue(QStringLiteral("select count(*) from KOPERS"));

    const auto regels = [](platform::Dataset &ds) {
        QStringList uit;
        for (ds.first(); !ds.eof(); ds.next())
            uit << ds.fieldByName(QStringLiteral("ORDERNUMMER")).asString() + u'/' + ds.fieldByName(QStringLiteral("ITEM")).asString();
        return uit;
    };
    platform::Dataset alle;
    OpenBestellingen(o.fx.dm, o.vbn, alle, {});
    EXPECT_EQ(regels(alle), (QStringList{"1/1", "1/2", "2/1"}));
    platform::Dataset vanKoper;
    OpenBestellingen(o.fx.dm, o.vbn, vanKoper, QStringLiteral("871'23"));
    EXPECT_EQ(regels(vanKoper), (QStringList{"1/1", "1/2"}));
    vanKoper.first();
    EXPECT_TRUE(vanKoper.fieldByName(QStringLiteral("Koper")).asString().contains(QStringLiteral("871'23 niet in deelnemerslijst")));
    // Showing the list adds no buyers.
    EXPECT_EQ(o.fx.dm.Get_IntValue(QStringLiteral("select count(*) from KOPERS")), kopers);

    // An unknown buyer is looked up once per opening: a buyer added meanwhile
    // shows when the list is read anew.
    o.sql(QStringLiteral("insert into KOPERS (NUMMER, NAAM, EAN_CODE, FH_ADM_NR, ZICHTBAAR) values (92, 'Nieuwe Koper', "
                         "'871''23', 4712, 'J')"));
    // Leaving the row and returning lets the dataset work out its calculated fields again; the
    // buyer still shows as 0, so the earlier answer is remembered until the list is opened anew.
    vanKoper.next();
    vanKoper.first();
    EXPECT_TRUE(vanKoper.fieldByName(QStringLiteral("Koper")).asString().startsWith(QStringLiteral("0 ")));
    OpenBestellingen(o.fx.dm, o.vbn, vanKoper, QStringLiteral("871'23"));
    EXPECT_TRUE(vanKoper.fieldByName(QStringLiteral("Koper")).asString().startsWith(QStringLiteral("4712 Nieuwe Koper")));
}

// The selection's party columns take the first party of each type by its
// number and its order numbers the first reference of each type by its
// party's number; a missing one and a nameless first one stay empty.
TEST_F(OrderModule, SelectionPartiesAndReferencesAreTheFirstOfTheirType)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.regel(1, 2, QStringLiteral("24"));
    for (const char *rij : {"(1, 2, 7, 'SE', 'Zeta')", "(1, 2, 8, 'SE', 'Alpha')", "(1, 2, 3, 'DP', null)", "(1, 2, 4, 'DP', 'Later')",
                            "(1, 1, 5, 'SR', 'Veiling')", "(1, 1, 2, 'BY', 'Koper')"})
        o.sql(QStringLiteral("insert into ORDERITEM_NAD (ORDERNUMMER, ORDERITEM, VOLGNUMMER, NAD_TYPE, OMSCHRIJVING) values ")
              + QString::fromLatin1(rij));
    // 'Z-eerst' hangs on party 2 and 'A-later' on party 6; the lower party number wins over the
    // alphabet and over the order of inserting. The IL reference at party 5 feeds BB_ORDERNUMMER.
    for (const char *rij : {"(1, 1, 6, 'ON', 'A-later')", "(1, 1, 2, 'ON', 'Z-eerst')", "(1, 1, 5, 'IL', 'CN-1')"})
        o.sql(QStringLiteral("insert into ORDERITEM_ORDERNUMMERS (ORDERNUMMER, ITEM, NAD_VOLGNUMMER, REFERENTIE_TYPE, REFERENTIE) values ")
              + QString::fromLatin1(rij));
    platform::Dataset selectie;
    OpenBestellingen(o.fx.dm, o.vbn, selectie, {});
    const auto waarden = [&](int item) {
        EXPECT_TRUE(selectie.locate(QStringLiteral("ITEM"), item));
        QStringList uit;
        for (const char *veld : {"KOPER_EAN", "AFLEVERADRES_EAN", "KWEKER_EAN", "VEILING_EAN", "KOPER_ORDERNUMMER", "BB_ORDERNUMMER"}) {
            const platform::Field &f = selectie.fieldByName(QString::fromLatin1(veld));
            // The marker keeps a null apart from an empty text. Here a missing party is a null,
            // where the overview shows '?'.
            uit << (f.isNull() ? QStringLiteral("<leeg>") : f.asString());
        }
        return uit;
    };
    EXPECT_EQ(waarden(1), (QStringList{"Koper", "<leeg>", "<leeg>", "Veiling", "Z-eerst", "CN-1"}));
    EXPECT_EQ(waarden(2), (QStringList{"<leeg>", "<leeg>", "Zeta", "<leeg>", "<leeg>", "<leeg>"}));
}

TEST_F(OrderModule, SendingMailsTheFileAndMarksOnlyItsLines)
{
    testsupport::SmtpServer server;
    core::MailInstellingen mail;
    mail.vanAdres = QStringLiteral("kweker@tulp.nl");
    mail.vanNaam = QStringLiteral("Kwekerij De Tulp");
    mail.smtpHost = QStringLiteral("127.0.0.1");
    mail.smtpPoort = server.port();
    mail.tijdslimiet = std::chrono::seconds(10);

    vulOrder();
    o.order(2);
    o.regel(2, 1, QStringLiteral("5"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESP_STATUS = 6 where ORDERNUMMER = 1 and ITEM = 2"));
    // An earlier file of order 2 stays unsent.
    ASSERT_EQ(o.respons.WriteOrderResponse(o.fx.dialogs, 2), 1);

    const auto v = o.respons.Verzenden(o.fx.dialogs, 1, mail);
    EXPECT_EQ(v.resultaat, TDM_OrderRespons::Verzendresultaat::Verzonden);
    EXPECT_EQ(v.melding, QStringLiteral("Response is verzonden. Wijzigen is niet meer mogelijk."));
    // Number 1 went to the file of order 2 just written, so this send draws 2.
    ASSERT_EQ(v.responsnummer, 2);
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1);
    // The participant list gives the sender's EDI address.
    EXPECT_EQ(mails[0].ontvangers, QStringList{QStringLiteral("edi@floraholland.example")});
    EXPECT_TRUE(mails[0].tekst.contains("Subject: ORDRSP;QUB\r\n"));
    // The document number in the message is the response number 2, filled up with zeros to ten
    // digits.
    EXPECT_TRUE(mails[0].tekst.contains("BGM+231:42:6+0000000002:3'"));
    // Order 2 has a file but was not mailed, so its line keeps 'N'; marking goes by what was sent,
    // not by what was written.
    EXPECT_EQ(o.fx.kolom(QStringLiteral("select ORDERNUMMER || '/' || ITEM || '=' || RESPONSE_VERSTUURD from ORDERS_ITEMS "
                                        "order by ORDERNUMMER, ITEM")),
              (QStringList{"1/1=J", "1/2=J", "2/1=N"}));

    // Nothing left to send: no number is drawn.
    const auto opnieuw = o.respons.Verzenden(o.fx.dialogs, 1, mail);
    EXPECT_EQ(opnieuw.resultaat, TDM_OrderRespons::Verzendresultaat::NietsTeVersturen);
    // gen_id with step 0 reads Firebird's generator without moving it. It still stands at 2, so
    // the empty attempt used no number.
    EXPECT_EQ(o.fx.dm.Get_IntValue(QStringLiteral("select gen_id(GEN_RESPONSENUMMER, 0) from rdb$database")), 2);
}

TEST_F(OrderModule, SendingChecksEveryLineOfTheFile)
{
    testsupport::SmtpServer server;
    core::MailInstellingen mail;
    mail.smtpHost = QStringLiteral("127.0.0.1");
    mail.smtpPoort = server.port();
    vulOrder();
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESP_STATUS = 5, TRANSPORTMIDDEL = 999 where ITEM = 2"));
    const auto v = o.respons.Verzenden(o.fx.dialogs, 1, mail);
    EXPECT_EQ(v.resultaat, TDM_OrderRespons::Verzendresultaat::Geweigerd);
    EXPECT_EQ(v.melding, QStringLiteral("ordernummer 1 ; bestelling 2 Transportmiddel niet opgegeven.\r"
                                        "ordernummer 1 ; bestelling 2 :Er zijn wijzigingen: response \"akkoord\" niet mogelijk.\r"));
    EXPECT_TRUE(server.mails().isEmpty());
    // The checks come before the number is drawn, so a refused send leaves the generator at 0 and
    // no gap in the numbers.
    EXPECT_EQ(o.fx.dm.Get_IntValue(QStringLiteral("select gen_id(GEN_RESPONSENUMMER, 0) from rdb$database")), 0);
}

} // namespace
