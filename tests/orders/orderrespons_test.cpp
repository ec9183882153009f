// The order response: the interchange as the buyer receives it (a golden
// file, and read back by the program's own order reader), the escaping and
// amendment rules, the checks before sending, and what a failed or empty
// write leaves behind.
#include "messaging/reading/edibericht.h"
#include "messaging/reading/edilezer.h"
#include "orders/orders/orderrespons.h"
#include "platform/actions/abort.h"
#include "platform/database/sqlopdracht.h"
#include "tests/orders/orderfixture.h"

#include <QFile>

#include <functional>
#include <optional>

using namespace orders;

namespace {

QByteArray inhoud(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The stop a refused or failed write ends the action with; none when it wrote.
std::optional<platform::ActieGestopt> stopVan(const std::function<void()> &werk)
{
    try {
        werk();
    } catch (const platform::ActieGestopt &stop) {
        return stop;
    }
    return std::nullopt;
}

class Respons : public ::testing::Test {
protected:
    // Order 1: line 1 accepted, with a buyer (with a reference and a contact)
    // and a delivery address but no seller or producer, an article number, a
    // feature, a condition, its own document and texts with service
    // characters; line 2 open; line 3 cancelled, with all four parties, an
    // earlier response and a selling price.
    void vulOrder()
    {
        o.order(1);
        o.regel(1, 1, QStringLiteral("5"));
        o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set OMSCHRIJVING = 'Cymbidium ''Tessa'' 10+', "
                                       "TEKST = 'Let op: vóór 12 uur?' || ascii_char(13) || ascii_char(10) || 'Bellen', "
                                       "TEKST2 = 'Kar A', KOERS = 'EUR', AANTAL_TABLEAUS = 4, LABEL_WAARDE = 'L1', "
                                       "LABEL_TYPE = 'ZZZ', BETALING = '14' where ITEM = 1"));
        o.partij(1, 1, 0, QStringLiteral("BY"), QStringLiteral("8712345000003"));
        o.partij(1, 1, 1, QStringLiteral("DP"), QStringLiteral("8712345000010"));
        o.beide(QStringLiteral("insert into $TORDERITEM_ORDERNUMMERS (ORDERNUMMER, ITEM, NAD_VOLGNUMMER, REFERENTIE_TYPE, "
                               "REFERENTIE) values (1, 1, 0, 'ON', 'PO+1')"));
        o.beide(QStringLiteral("insert into $TORDERITEM_NAD_CONTACT (ORDERNUMMER, ITEM, ITEM_NAD_VOLGNR, VOLGNR, CONTACT_EAN, "
                               "CONTACT_NAAM, CONTACT_TELEFOON) values (1, 1, 0, 0, '8712345000003', 'Jan O''Neill', "
                               "'0297-111111')"));
        o.beide(QStringLiteral("insert into $TORDERITEM_ARTIKELNUMMERS (ORDERNUMMER, ITEM, VOLGNR, ARTIKELNUMMER, "
                               "ARTIKELNR_TYPE, BRON) values (1, 1, 0, 'A100', 'SA', '91')"));
        o.beide(QStringLiteral("insert into $TORDERITEM_KENMERKEN (ORDERNUMMER, ITEM, KENMERK, WAARDE) values (1, 1, 'S20', '070')"));
        o.beide(QStringLiteral("insert into $TORDERITEM_VOORWAARDEN (ORDERNUMMER, ITEM, VOLGNUMMER, KENMERK, KENMERK_WAARDE, "
                               "TEKST, RESPONSE) values (1, 1, 0, 'V01', '999', 'Inspectie: ja', 'D04')"));
        o.fx.dm.ExecSQL(QStringLiteral("insert into ORDERITEM_DOCUMENT (ORDERNUMMER, ITEM, VOLGNUMMER, DOCUMENT, RESPONSE) "
                                       "values (1, 1, 0, '220', 1)"));

        o.regel(1, 2, QStringLiteral("0"));
        o.partij(1, 2, 0, QStringLiteral("BY"), QStringLiteral("8712345000003"));
        o.fx.dm.ExecSQL(QStringLiteral("insert into ORDERITEM_DOCUMENT (ORDERNUMMER, ITEM, VOLGNUMMER, DOCUMENT, RESPONSE) "
                                       "values (1, 2, 0, '231', 1)"));

        o.regel(1, 3, QStringLiteral("7"));
        o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESPONSENUMMER = 41, VERKOOPPRIJS = 3.25, KOERS = 'EUR', "
                                       "MAX_KARREN = 2, MAX_KARREN_EENHEID = 'KAR' where ITEM = 3"));
        o.partij(1, 3, 0, QStringLiteral("BY"), QStringLiteral("8712345000003"));
        o.partij(1, 3, 1, QStringLiteral("DP"), QStringLiteral("8712345000010"));
        o.partij(1, 3, 2, QStringLiteral("SE"), QStringLiteral("8720015000001"));
        o.partij(1, 3, 3, QStringLiteral("MF"), QStringLiteral("8720015000018"));
    }

    // The value the response-number sequence stands on (0: none drawn).
    int getrokken() { return o.fx.dm.Get_IntValue(QStringLiteral("select gen_id(GEN_RESPONSENUMMER, 0) from rdb$database")); }

    Orders o;
};

TEST_F(Respons, GoldenInterchangeForLinesOneAndThree)
{
    vulOrder();
    const int nummer = o.respons.WriteOrderResponse(o.fx.dialogs, 1);
    ASSERT_EQ(nummer, 1);
    const QString pad = QDir(o.uit()).filePath(QStringLiteral("QX_RSP_0000000001.edi"));
    EXPECT_EQ(inhoud(pad), inhoud(QStringLiteral(TULVERMARK_ORDERS_GOLDEN "/ordrsp_regels1en3.edi")));
    // The remarks are folded to syntax level A: "vóór" is written "VOOR", no UTF-8 byte reaches the file.
    EXPECT_TRUE(inhoud(pad).contains("VOOR 12 UUR"));
    EXPECT_FALSE(inhoud(pad).contains("\xc3"));
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty());
    // Only the written lines remember the file and the number.
    EXPECT_EQ(o.fx.kolom(QStringLiteral("select ITEM || ':' || coalesce(RESPONSENUMMER, 0) || ':' || "
                                        "coalesce(RESPONSE_BESTAND, '-') from ORDERS_ITEMS order by ITEM")),
              (QStringList{QStringLiteral("1:1:") + pad, QStringLiteral("2:0:-"), QStringLiteral("3:1:") + pad}));
}

TEST_F(Respons, ReadsBackThroughTheOrderReader)
{
    vulOrder();
    ASSERT_EQ(o.respons.WriteOrderResponse(o.fx.dialogs, 1), 1);
    messaging::TEDIBericht bericht(o.fx.dm, o.vbn, QDir(o.uit()).filePath(QStringLiteral("QX_RSP_0000000001.edi")),
                                   QStringLiteral("kweker@tulp.nl"), QStringLiteral("m1"), platform::dialogs());
    bericht.setVerplaatsen(false);
    bericht.Inlezen();
    EXPECT_EQ(bericht.Bestandstype(), core::TBestandsType::btOrderRsp);
    const auto &items = bericht.Order.Items;
    ASSERT_EQ(items.size(), 2u);
    // The reader numbers the lines it reads; the answers are those of lines 1 and 3.
    EXPECT_EQ(items[0].STATUS, 5);
    EXPECT_EQ(items[1].STATUS, 7);
    const messaging::TOrder_Item &een = items[0];
    EXPECT_EQ(een.PRODUCTCODE, 105560);
    // Every text is folded to the syntax level the response declares.
    EXPECT_EQ(een.OMSCHRIJVING, QStringLiteral("CYMBIDIUM 'TESSA' 10+"));
    EXPECT_EQ(een.AANTAL_BESTELD, 40);
    // The reader keeps the qualifier's label and the free text with both parts, as the message folded it.
    EXPECT_EQ(een.TEKST, QStringLiteral("Aanvullende info"));
    EXPECT_EQ(een.TEKST2, QStringLiteral("LET OP: VOOR 12 UUR?  BELLEN:KAR A"));
    EXPECT_DOUBLE_EQ(een.PRIJS, 2.5);
    EXPECT_EQ(een.LEVERDATUM, QDateTime(QDate(2026, 12, 16), QTime(6, 0)));
    EXPECT_EQ(een.FUSTCODE, 533);
    EXPECT_EQ(een.TM_AANTAL, 400);
    EXPECT_EQ(een.KenmerkCodes, QStringList{QStringLiteral("S20")});
    EXPECT_EQ(een.KenmerkWaarden, QStringList{QStringLiteral("070")});
    ASSERT_EQ(een.Artikelnummers.size(), 1u);
    EXPECT_EQ(een.Artikelnummers[0].ARTIKELNUMMER, QStringLiteral("A100"));
    QStringList partijen;
    for (const messaging::TNAD &p : een.NADs)
        partijen << p.NAD_TYPE + u'=' + p.Code;
    EXPECT_EQ(partijen, (QStringList{"BY=8712345000003", "DP=8712345000010", "SE=8720015000001", "MF=8720015000001"}));
    ASSERT_FALSE(een.NADs[0].Contacten.empty());
    EXPECT_EQ(een.NADs[0].Contacten[0].CONTACT_NAAM, QStringLiteral("JAN O'NEILL"));
    ASSERT_FALSE(een.NADs[0].Ordernummers.empty());
    EXPECT_EQ(een.NADs[0].Ordernummers[0].REFERENTIE, QStringLiteral("PO+1"));
    ASSERT_EQ(een.Voorwaarden.size(), 1u);
    EXPECT_EQ(een.Voorwaarden[0].KENMERK, QStringLiteral("V01"));
    EXPECT_DOUBLE_EQ(items[1].VERKOOPPRIJS, 3.25);
}

TEST(OrderResponsFormats, OfTheInterchange)
{
    EXPECT_EQ(FormatQuantity3(1.5), QStringLiteral("1.500"));
    EXPECT_EQ(FormatQuantity3(0), QStringLiteral("0.000"));
    EXPECT_EQ(FormatQuantity3(12345.6789), QStringLiteral("12345.679"));
    const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5));
    EXPECT_EQ(FormatDateTimeAs(QStringLiteral("yymmdd:HHMM"), moment), QStringLiteral("260307:0905"));
    EXPECT_EQ(FormatDateTimeAs(QStringLiteral("yyyymmddhhMM"), moment), QStringLiteral("202603070905"));
    EXPECT_EQ(ResponsReferentie(42), QStringLiteral("0000000042"));
}

TEST(Amendment, WhichDifferencesCount)
{
    const QVariant null;
    const struct {
        const char *kolom;
        QVariant huidig;
        QVariant ontvangen;
        bool telt;
    } gevallen[] = {
        {"TM_AANTAL", 500, 400, true},
        {"FUSTINHOUD", 20, 10, true},
        {"FUSTCODE", 575, 581, true},
        {"LEVERDATUM", QDate(2026, 3, 8), QDate(2026, 3, 7), true},
        {"LEVERDATUM", null, QDate(2026, 3, 7), true},        // blanked out
        {"EAB", 1, 2, false},                                   // not tracked
        {"PRIJS", 2.4, 2.5, false},             // a lower price is no amendment
        {"PRIJS", 2.6, 2.5, true},
        {"TRANSPORTMIDDEL", 2, 999, false},
        {"TRANSPORTMIDDEL", 2, 0, false},
        {"TRANSPORTMIDDEL", 2, 1, true},
        {"RESP_STATUS", 5, 0, false},
        {"S1_WAARDE", QStringLiteral("080"), QStringLiteral("070"), true},
        {"S1_WAARDE", QStringLiteral("080"), QString(), false}, // added: nothing received
        {"S1_WAARDE", QStringLiteral("080"), null, false},
        {"S1_WAARDE", null, QStringLiteral("070"), true},       // removed
        {"S1_WAARDE", QString(), QStringLiteral("070"), true},
        {"PRIJS", null, 2.5, true},
        {"OMSCHRIJVING", QStringLiteral("Tulp"), QStringLiteral("Tulp"), false},
        {"s1_waarde", QStringLiteral("080"), QStringLiteral("070"), false}, // exact names only
    };
    for (const auto &g : gevallen) {
        bool gewijzigd = false;
        DetectFieldChange(gewijzigd, QString::fromLatin1(g.kolom), g.huidig, g.ontvangen);
        EXPECT_EQ(gewijzigd, g.telt) << g.kolom << " " << g.huidig.toString().toStdString();
        // The flag is never cleared.
        bool blijft = true;
        DetectFieldChange(blijft, QString::fromLatin1(g.kolom), g.huidig, g.ontvangen);
        EXPECT_TRUE(blijft);
    }
    EXPECT_TRUE(IsTrackedOrderField(QStringLiteral("INTERN_VERSIENR")));
    EXPECT_TRUE(IsTrackedOrderField(QStringLiteral("FUSTCODE")));
    EXPECT_FALSE(IsTrackedOrderField(QStringLiteral("PRIJS")));
}

TEST_F(Respons, NothingToAnswerDrawsNoNumberAndWritesNoFile)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("0"));
    o.regel(1, 2, QStringLiteral("5"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESPONSE_VERSTUURD = 'J' where ITEM = 2"));
    const auto stop = stopVan([&] { o.respons.WriteOrderResponse(o.fx.dialogs, 1); });
    EXPECT_EQ(getrokken(), 0);
    EXPECT_TRUE(QDir(o.uit()).entryList(QDir::Files).isEmpty());
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->soort(), platform::ActieGestopt::Soort::Melding);
    EXPECT_EQ(stop->melding(),
              QStringLiteral("Er kan niets verstuurd worden : er zijn geen bevestigde regels die nog niet verstuurd zijn."));
    // The guard tells it; nothing is shown on the way.
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty());
}

TEST_F(Respons, LineWithoutDeliveryDateIsRefused)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.regel(1, 2, QStringLiteral("6"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set LEVERDATUM = null where ITEM = 2"));
    const auto stop = stopVan([&] { o.respons.WriteOrderResponse(o.fx.dialogs, 1); });
    EXPECT_EQ(getrokken(), 0);
    EXPECT_TRUE(QDir(o.uit()).entryList(QDir::Files).isEmpty());
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->soort(), platform::ActieGestopt::Soort::Fout);
    EXPECT_EQ(stop->melding(), QStringLiteral("Bestelregel 2 heeft geen leverdatum. Het responsebestand is niet aangemaakt.\r"
                                              "Kies de leverdatum bij de bestelregel in \"Open order\"."));
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty());
    // The Orders page's refusal says the same: where to pick the date.
    EXPECT_EQ(o.respons.ValidateOrderLine(1, 2), QStringLiteral("ordernummer 1 ; bestelling 2 Leverdatum niet opgegeven. "
                                                                "Kies de leverdatum bij de bestelregel in \"Open order\".\r"));
}

// An order read as the buyer sent it: line 1 with its own delivery date,
// line 2 without one, which takes line 1's. Accepting line 2 with that date,
// or with one the grower picks, changes nothing the buyer sent; a date the
// buyer did send is his, and changing it is an amendment.
TEST_F(Respons, ADateTheBuyerDidNotSendIsNoChange)
{
    // The order is addressed to this grower.
    for (const auto &[veld, waarde] : {std::pair{"MEER_NAW", "N"}, std::pair{"EAN", "8720015000001"}})
        o.fx.dm.SetFieldValue(o.fx.dm.cdsAlginst->fieldByName(QLatin1String(veld)), QString::fromLatin1(waarde), true);
    core::TBestandsType soort;
    QString referentie;
    const QString map = o.uit() + QStringLiteral("/post/");
    QDir().mkpath(map);
    const QString bestand = map + QStringLiteral("order.edi");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/order_tweeregels.edi"), bestand));
    ASSERT_TRUE(messaging::EdiLezer(o.fx.dm, o.vbn, o.fx.dialogs)
                    .LeesBestand(bestand, QStringLiteral("koper@example.nl"), QStringLiteral("mail-1"), soort, referentie));
    const int order = o.fx.dm.Get_IntValue(QStringLiteral("select max(NUMMER) from ORDERS"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESP_STATUS = 5"));
    const QString akkoordGeweigerd = QStringLiteral("ordernummer %1 ; bestelling 1 :Er zijn wijzigingen: response \"akkoord\" "
                                                    "niet mogelijk.\r")
                                         .arg(order);
    const struct {
        int item;
        const char *leverdatum; // set on the working line; nullptr: as read
        QString melding;
    } gevallen[] = {
        {2, nullptr, QString()},
        {2, "2026-12-20 08:00", QString()},
        {1, nullptr, QString()},
        {1, "2026-12-20 08:00", akkoordGeweigerd},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(std::to_string(g.item) + (g.leverdatum ? g.leverdatum : " as read"));
        o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set LEVERDATUM = (select LEVERDATUM from ORDERS_ITEMS where ITEM = 1)"));
        if (g.leverdatum)
            o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set LEVERDATUM = '%1' where ITEM = %2")
                                .arg(QLatin1String(g.leverdatum))
                                .arg(g.item));
        EXPECT_EQ(o.respons.ValidateOrderLine(order, g.item), g.melding);
    }
}

// A cancelled line promises nothing: it goes out without a date of its own,
// never with a made-up one, and the other lines keep theirs.
TEST_F(Respons, CancelledLineWithoutDeliveryDateIsAnswered)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.regel(1, 2, QStringLiteral("7"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set LEVERDATUM = null where ITEM = 2"));
    const QString doel = QDir(o.uit()).filePath(QStringLiteral("QX_RSP_geannuleerd.edi"));
    const int nummer = o.respons.WriteOrderResponse(o.fx.dialogs, 1, doel);
    EXPECT_GT(nummer, 0);
    const QList<QByteArray> segmenten = inhoud(doel).split('\n');
    QList<QByteArray> data;
    for (const QByteArray &segment : segmenten)
        if (segment.startsWith("LIN+") || segment.startsWith("DTM+17"))
            data << segment.trimmed();
    EXPECT_EQ(data, (QList<QByteArray>{"LIN+1+5+105560:CC:57:VBN'", "DTM+17:202612160600:203'", "LIN+2+7+105560:CC:57:VBN'"}));
    EXPECT_EQ(o.fx.kolom(QStringLiteral("select RESPONSENUMMER from ORDERS_ITEMS order by ITEM")),
              (QStringList{QString::number(nummer), QString::number(nummer)}));
}

TEST_F(Respons, FailedSaveLeavesNeitherFileNorLineUpdates)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    // A name longer than the file system allows: the file cannot be saved.
    const QString doel = QDir(o.uit()).filePath(QString(300, u'a') + QStringLiteral(".edi"));
    const auto stop = stopVan([&] { o.respons.WriteOrderResponse(o.fx.dialogs, 1, doel); });
    // The grower hears why, with the file's name.
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->soort(), platform::ActieGestopt::Soort::Fout);
    EXPECT_TRUE(stop->melding().startsWith(QStringLiteral("Het responsebestand ") + doel + QStringLiteral(" is niet aangemaakt: ")))
        << stop->melding().toStdString();
    // Only the missing-party notes are shown on the way; the guard tells the failure.
    EXPECT_FALSE(o.fx.dialogs.texts().contains(stop->melding()));
    EXPECT_TRUE(QDir(o.uit()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(o.fx.kolom(QStringLiteral("select coalesce(RESPONSENUMMER, 0) || ':' || coalesce(RESPONSE_BESTAND, '-') "
                                        "from ORDERS_ITEMS")),
              QStringList{QStringLiteral("0:-")});
}

// The database refuses the commit, as a commit trigger of the site's own may:
// the file already written goes again, the lines keep no file, and the
// grower reads the database's reason.
TEST_F(Respons, RefusedCommitLeavesNeitherFileNorLineUpdatesAndTellsWhy)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.fx.dm.ExecSQL(QStringLiteral("create exception RESPONS_GEWEIGERD 'Response niet toegestaan'"));
    o.fx.dm.ExecSQL(QStringLiteral("create trigger REGEL_GEWIJZIGD for ORDERS_ITEMS after update as declare r integer; "
                                   "begin r = rdb$set_context('USER_TRANSACTION', 'REGEL_GEWIJZIGD', 1); end"));
    o.fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER_RESPONS on transaction commit as begin "
                                   "if (rdb$get_context('USER_TRANSACTION', 'REGEL_GEWIJZIGD') = '1') then exception RESPONS_GEWEIGERD; end"));
    const QString doel = QDir(o.uit()).filePath(QStringLiteral("QX_RSP_1.edi"));
    const auto stop = stopVan([&] { o.respons.WriteOrderResponse(o.fx.dialogs, 1, doel); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->soort(), platform::ActieGestopt::Soort::Fout);
    const QString melding = stop->melding();
    EXPECT_TRUE(melding.startsWith(QStringLiteral("Het responsebestand ") + doel + QStringLiteral(" is niet aangemaakt: ")))
        << melding.toStdString();
    EXPECT_TRUE(melding.contains(QStringLiteral("Response niet toegestaan"))) << melding.toStdString();
    EXPECT_TRUE(QDir(o.uit()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(o.fx.kolom(QStringLiteral("select coalesce(RESPONSENUMMER, 0) || ':' || coalesce(RESPONSE_BESTAND, '-') "
                                        "from ORDERS_ITEMS")),
              QStringList{QStringLiteral("0:-")});
}

TEST_F(Respons, ExistingFileIsRefusedWithItsName)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    QDir().mkpath(o.uit());
    const QString bestaand = QDir(o.uit()).filePath(QStringLiteral("al.edi"));
    QFile f(bestaand);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const auto stop = stopVan([&] { o.respons.WriteOrderResponse(o.fx.dialogs, 1, bestaand); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->soort(), platform::ActieGestopt::Soort::Melding);
    EXPECT_EQ(stop->melding(), QStringLiteral("Responsebestand bestaat al.\r") + bestaand);
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty());
    EXPECT_EQ(getrokken(), 0);
}

TEST_F(Respons, ValidationAgainstTheReceivedLine)
{
    const struct {
        const char *wijziging; // on the working line of a line accepted as received
        bool ok;
        const char *melding;
    } gevallen[] = {
        {"FUSTINHOUD = 20", false, "ordernummer 1 ; bestelling 1 :Er zijn wijzigingen: response \"akkoord\" niet mogelijk.\r"},
        {"TM_AANTAL = 500", false, "ordernummer 1 ; bestelling 1 :Er zijn wijzigingen: response \"akkoord\" niet mogelijk.\r"},
        {"PRIJS = 2.0", true, ""},
        {"PRIJS = 3.0", false, "ordernummer 1 ; bestelling 1 :Er zijn wijzigingen: response \"akkoord\" niet mogelijk.\r"},
        {"RESP_STATUS = 6, TM_AANTAL = 500", true, ""},
        {"FUSTCODE = null", false,
         "ordernummer 1 ; bestelling 1: Fustcode niet opgegeven.\r"
         "ordernummer 1 ; bestelling 1 :Er zijn wijzigingen: response \"akkoord\" niet mogelijk.\r"},
        // The received trolley (2) was replaced: that is an amendment too.
        {"TRANSPORTMIDDEL = 999", false,
         "ordernummer 1 ; bestelling 1 Transportmiddel niet opgegeven.\r"
         "ordernummer 1 ; bestelling 1 :Er zijn wijzigingen: response \"akkoord\" niet mogelijk.\r"},
        {"RESP_STATUS = 7, FUSTCODE = null, LEVERDATUM = null", true, ""},
    };
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    for (const auto &g : gevallen) {
        o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set %1 where ITEM = 1").arg(QLatin1StringView(g.wijziging)));
        const QString melding = o.respons.ValidateOrderLine(1, 1);
        EXPECT_EQ(melding.isEmpty(), g.ok) << g.wijziging;
        EXPECT_EQ(melding, QString::fromLatin1(g.melding)) << g.wijziging;
        // Back to the line as received.
        o.fx.dm.ExecSQL(QStringLiteral("delete from ORDERS_ITEMS"));
        o.fx.dm.ExecSQL(QStringLiteral("insert into ORDERS_ITEMS select * from ORG_ORDERS_ITEMS"));
        o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESP_STATUS = 5"));
    }
}

TEST_F(Respons, MissingReceivedLineIsRefused)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.fx.dm.ExecSQL(QStringLiteral("delete from ORG_ORDERS_ITEMS"));
    // One refusal is one reason, with the advice in it, for the caller to
    // tell once; the check itself shows nothing.
    EXPECT_EQ(o.respons.ValidateOrderLine(1, 1),
              QStringLiteral("Bestelregel 1 ontbreekt in de orginele order. Validatie is hierdoor niet meer "
                             "mogelijk. Lees de order indien mogelijk opnieuw in.\rAantal bestellingen wijkt af van de orginele "
                             "order ! Neem contact op met de koper om de bestelling telefonisch af te handelen"));
    EXPECT_TRUE(o.respons.ValidateOrderLine(1, 9).startsWith(QStringLiteral("Bestelregel 0 ontbreekt")));
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty()) << o.fx.dialogs.texts().join('|').toStdString();
}

// A received line that cannot be read is a failure with the database's
// reason, never a line that seems to be missing.
TEST_F(Respons, UnreadableReceivedLineFailsWithItsReason)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.fx.dm.ExecSQL(QStringLiteral("drop table ORG_ORDERS_ITEMS"));
    try {
        o.respons.ValidateOrderLine(1, 1);
        ADD_FAILURE() << "no failure";
    } catch (const platform::SqlFout &fout) {
        EXPECT_TRUE(fout.reden().contains(QStringLiteral("ORG_ORDERS_ITEMS"), Qt::CaseInsensitive)) << fout.reden().toStdString();
    }
    EXPECT_TRUE(o.fx.dialogs.texts().isEmpty());
}

TEST_F(Respons, AllesAkkoordAndAllLinesAnswered)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("0"));
    o.regel(1, 2, QStringLiteral("null"));
    o.regel(1, 3, QStringLiteral("6"));
    o.regel(1, 4, QStringLiteral("7"));
    o.order(2);
    o.regel(2, 1, QStringLiteral("0"));
    EXPECT_FALSE(o.respons.AllOrderLinesAnswered(1));
    EXPECT_EQ(o.dmOrders.AllesAkkoord(1), 2);
    EXPECT_EQ(o.fx.kolom(QStringLiteral("select ORDERNUMMER || '/' || ITEM || '=' || RESP_STATUS from ORDERS_ITEMS "
                                        "order by ORDERNUMMER, ITEM")),
              (QStringList{"1/1=5", "1/2=5", "1/3=6", "1/4=7", "2/1=0"}));
    EXPECT_TRUE(o.respons.AllOrderLinesAnswered(1));
    EXPECT_FALSE(o.respons.AllOrderLinesAnswered(2));
    EXPECT_TRUE(o.respons.AllOrderLinesAnswered(3)); // no lines
}

} // namespace
