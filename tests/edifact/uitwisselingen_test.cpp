// Every writer of an outgoing interchange against texts a grower may type:
// an EDIFACT parser written elsewhere accepts what it wrote (syntax, the
// character set the UNB declares, UNT and UNZ counts and references), the
// segments it finds are the ones the writer made, only characters of syntax
// level A appear, and the program's own reader reads the folded text back.
#include "deliverynotes/clocktransactions/clockt.h"
#include "deliverynotes/interchange/verwijderingsbericht.h"
#include "edifact/edifacttekst.h"
#include "edifact/unoatekst.h"
#include "messaging/reading/edibericht.h"
#include "messaging/flowav/flowavbestand.h"
#include "orders/orders/orderrespons.h"
#include "tests/deliverynotes/interchange/eabvoorbeelden.h"
#include "tests/messaging/berichtfixture.h"
#include "tests/support/files/onafhankelijkeedifact.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using edifact::NaarUNOA;

namespace {

// Runs a shared list of awkward texts through the writers of the delivery note, its deletion
// message, the clock transactions and the order response. A builder puts the text in several
// fields, the writer makes the interchange, and the bytes are kept with the text and the segment
// count. The batch then goes to the independent parser, whose judgements are matched to the texts
// by index. After that the bytes pass through a temporary file to the program's own reader, and
// both readings are compared with the text folded by NaarUNOA. A last test covers texts that look
// like place markers.
const QString vijandigeTeksten[] = {
    QStringLiteral("Rozen 'Avalanche'"),
    QStringLiteral("50% korting?"),
    QStringLiteral("Tulp+Narcis"),
    QStringLiteral("Verhouding 1:2"),
    QStringLiteral("Paweł"),
    QStringLiteral("Rosé Œillet €5"),
    QStringLiteral("Tulp 🌷 geel"),
    QStringLiteral("Æbleskiver Ørsted Straße"),
    QStringLiteral("roos rood, lang"),
    QStringLiteral("Cymbidium 'Tessa' + Phalaenopsis: wit/roze, 12 stuks per doos? Zie ook €-prijs en Paweł's mail"),
};

// The bytes a writer puts on disk, lines ending in CR LF.
QByteArray alsBestand(const QStringList &segmenten)
{
    // RegelsMetCrLf ends every segment with CR LF, the last one too; Bestandsinhoud then turns the
    // text into Latin-1 bytes, folding what that set lacks.
    return edifact::Bestandsinhoud(edifact::RegelsMetCrLf(segmenten));
}

// Writes the bytes under one fixed name in the given folder, so each call replaces the previous
// file and a reader must be done with it before the next call. The QFile closes when the function
// returns, which flushes the bytes before the caller opens the path. The folder is removed with
// its QTemporaryDir, so that must outlive the reading.
QString schrijf(const QTemporaryDir &map, const QByteArray &inhoud)
{
    const QString pad = map.filePath(QStringLiteral("uitwisseling.edi"));
    QFile f(pad);
    // An ASSERT returns without a value and does not compile in a function that returns one; hence
    // EXPECT.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
    return pad;
}

// What one writer wrote for one text.
struct Geschreven {
    // The text as typed, before folding: the expected values are computed from it and failures are
    // reported with it.
    QString tekst;
    QByteArray inhoud;
    qsizetype segmenten = 0; // as the writer made them
};

// The parser written elsewhere accepts each, finds the writer's segments, and
// no character outside syntax level A (the line ends aside) was written; its
// readings, for the values.
QList<testsupport::OnafhankelijkOordeel> controleer(const QList<Geschreven> &geschreven, const char *schrijver)
{
    // The contents are gathered first, so that the parser is called once for the whole batch
    // instead of once per text.
    QList<QByteArray> inhoud;
    for (const Geschreven &g : geschreven)
        inhoud << g.inhoud;
    const QList<testsupport::OnafhankelijkOordeel> oordelen = testsupport::OnafhankelijkLezen(inhoud);
    // Lower case is absent from the class, so a letter that escaped folding fails here. CR and LF
    // are admitted only for the line ends. The expression is static and so compiled once.
    static const QRegularExpression unoa(QStringLiteral("^[A-Z0-9 .,\\-()/='+:?!\"%&*;<>\\r\\n]*$"));
    for (qsizetype i = 0; i < geschreven.size(); ++i) {
        const Geschreven &g = geschreven[i];
        // The judgements are taken to come back in the order of the contents, one for each; an
        // empty fout means accepted.
        EXPECT_EQ(oordelen[i].fout, QString()) << schrijver << " / " << g.tekst.toStdString() << "\n" << g.inhoud.toStdString();
        // An apostrophe written without its release character would end a segment early: the two
        // in "Rozen 'Avalanche'" would raise the parser's count above the writer's.
        EXPECT_EQ(oordelen[i].segmenten, g.segmenten) << schrijver << " / " << g.tekst.toStdString();
        EXPECT_TRUE(unoa.match(QString::fromLatin1(g.inhoud)).hasMatch()) << schrijver << " / " << g.tekst.toStdString() << "\n"
                                                                          << g.inhoud.toStdString();
    }
    return oordelen;
}

// The segments, as that parser read them, that start with `begin`.
QStringList waarden(const testsupport::OnafhankelijkOordeel &oordeel, const QString &begin)
{
    // The begin has to be escaped because a segment such as FTX+PRD contains a plus, which a
    // regular expression reads as a repetition.
    return oordeel.waarden.filter(QRegularExpression(u'^' + QRegularExpression::escape(begin)));
}

// Makes the input for one clock transaction in which only the text varies, so a failure can be
// traced to that text. The time and the counter are fixed as well, which makes the output
// independent of the clock and of earlier calls.
deliverynotes::ClocktInvoer kloktransactie(const QString &tekst)
{
    deliverynotes::EktRegel regel;
    regel.VOLGNUMMER = 1;
    regel.KOPERNUMMER = 2417;
    regel.VEILINGCODE = 3;
    regel.BERICHTTYPE = 231;
    regel.KWEKERNUMMER = 12345;
    regel.PRODUCTCODE = 113250;
    regel.STUKS_PER_EENHEID = 50;
    regel.AANTAL_EENHEDEN = 4;
    regel.AANTAL_KARREN_LOGISTIEK = 1;
    regel.TRANSACTIEDATUM = regel.TRANSACTIETIJD = QDateTime(QDate(2026, 12, 14), QTime(6, 30));
    regel.BRIEF_BARCODE = QStringLiteral("123456");
    regel.BRIEF_BARCODE_VOLGLETTER = QStringLiteral("A");
    // The same text goes into three fields, so that one run covers its escaping in several
    // segments.
    regel.PRODUCTOMSCHRIJVING_AFWIJKEND = tekst;
    regel.ORDERNUMMER_KOPER = tekst;
    regel.KWALITEIT = tekst;
    regel.FUSTCODE = QStringLiteral("533");
    deliverynotes::ClocktInvoer invoer;
    invoer.regels = {regel};
    invoer.vestigingGLN = QStringLiteral("8713783846223");
    invoer.programmaID = QStringLiteral("QXP200");
    invoer.nu = regel.TRANSACTIEDATUM;
    invoer.referentie = QStringLiteral("26121406300001");
    // The counter gives 7 on every call; nothing here depends on numbers that rise.
    invoer.volgendeTeller = [] { return 7; };
    return invoer;
}

// One accepted line with a buyer (its contact and reference named by the
// text), a delivery address, and the text as description and remark.
orders::ResponsOrder bestelling(const QString &koper, const QString &tekst)
{
    orders::ResponsRegel regel;
    regel.item = 1;
    regel.respStatus = 5;
    // The buyer's code is used both as the sender of the line and as the code of the BY party
    // below.
    regel.glnAfzender = koper;
    regel.productcode = 105560;
    regel.omschrijving = tekst;
    regel.aantalBesteld = 40;
    regel.aantalBesteldEenheid = QStringLiteral("1");
    regel.tekst = tekst;
    messaging::TNAD by;
    by.NAD_TYPE = QStringLiteral("BY");
    by.Code = koper;
    by.HERKOMST = QStringLiteral("9");
    by.Contacten.push_back({koper, tekst, QString(), QString()});
    by.Ordernummers.push_back({QStringLiteral("ON"), tekst, QStringLiteral("9")});
    messaging::TNAD dp;
    dp.NAD_TYPE = QStringLiteral("DP");
    dp.Code = QStringLiteral("8712345000010");
    dp.HERKOMST = QStringLiteral("9");
    // The buyer comes first: the test that reads the response back looks for the contact and the
    // order number in the first party, and only the buyer has them.
    regel.partijen = {by, dp};
    orders::ResponsOrder order;
    order.ordernummer = 1;
    order.regels = {regel};
    return order;
}

} // namespace

// Composes a delivery note per text, derives the deletion message from the bytes of that note, and
// has both batches judged. Only the notes are also read back by the program itself.
TEST(Uitwisselingen, DeAanvoerbriefEnHaarVerwijderingsberichtBijElkeTekst)
{
    // A non-empty reason means that the independent parser cannot be used here; the test is then
    // skipped with that reason instead of failing.
    if (const QString reden = testsupport::OnafhankelijkOntbreekt(); !reden.isEmpty())
        GTEST_SKIP() << reden.toStdString();
    testsupport::ScriptedDialogs::install();
    QList<Geschreven> brieven;
    QList<Geschreven> verwijderingen;
    for (const QString &tekst : vijandigeTeksten) {
        deliverynotes::EabNotitie notitie = eabtest::basisNotitie();
        notitie.partijen[0].koperOrdernummer = tekst;
        notitie.partijen[0].eigenProductomschrijving = tekst;
        notitie.opstelblok = tekst;
        // Every text gets a counter of its own starting at 0, so the notes do not influence each
        // other's numbering.
        const deliverynotes::EabResultaat r = deliverynotes::ComposeEabMessage(notitie, eabtest::opties(std::make_shared<int>(0)));
        // The assertion ends the test at the first text that cannot be composed, before an entry
        // without segments gets into the batch.
        ASSERT_TRUE(r.gelukt()) << tekst.toStdString() << ": " << r.fout.toStdString();
        brieven.append({tekst, alsBestand(r.segmenten), r.segmenten.size()});
        // The deletion message is the same interchange with another reference and function.
        const QString verwijdering = deliverynotes::VerwijderingsBericht(QString::fromLatin1(brieven.last().inhoud),
                                                                         QStringLiteral("5001"));
        // The number of segments is taken from the note: the deletion message may change values,
        // but must not add or lose a segment.
        verwijderingen.append({tekst, edifact::Bestandsinhoud(verwijdering), r.segmenten.size()});
    }
    controleer(verwijderingen, "verwijdering");
    const auto oordelen = controleer(brieven, "EAB");
    QTemporaryDir map;
    for (qsizetype i = 0; i < brieven.size(); ++i) {
        const QString &tekst = brieven[i].tekst;
        // The parser returns values without release characters, so the expectation is folded but
        // not escaped. Comparing with a list of one also demands that the segment occurs exactly
        // once.
        EXPECT_EQ(waarden(oordelen[i], QStringLiteral("FTX+PRD")), QStringList{QStringLiteral("FTX+PRD++") + NaarUNOA(tekst.trimmed())})
            << tekst.toStdString();
        messaging::EDIObjects::TBestand bestand(schrijf(map, brieven[i].inhoud), platform::dialogs());
        // The size is asserted first because the next line takes the first message and its first
        // lot.
        ASSERT_EQ(bestand.FlowavLijst.size(), 1u) << tekst.toStdString();
        EXPECT_EQ(bestand.Flowav(0).Partij(0).Ordernummer, NaarUNOA(tekst)) << tekst.toStdString();
    }
}

// Follows the same path for the clock transactions, whose writer gives one finished text instead
// of a list of segments. The program's reader must find a single transaction with the folded
// quality.
TEST(Uitwisselingen, DeKloktransactiesBijElkeTekst)
{
    if (const QString reden = testsupport::OnafhankelijkOntbreekt(); !reden.isEmpty())
        GTEST_SKIP() << reden.toStdString();
    Berichten b;
    QList<Geschreven> geschreven;
    for (const QString &tekst : vijandigeTeksten) {
        const deliverynotes::ClocktUitkomst uit = deliverynotes::MaakClockt(kloktransactie(tekst));
        ASSERT_TRUE(uit.gelukt) << uit.fout.toStdString();
        // There is no list to take the size of, so the segments are counted by their line ends,
        // one CR LF for each.
        geschreven.append({tekst, edifact::Bestandsinhoud(uit.tekst), uit.tekst.count(QStringLiteral("\r\n"))});
    }
    const auto oordelen = controleer(geschreven, "CLOCKT");
    QTemporaryDir map;
    for (qsizetype i = 0; i < geschreven.size(); ++i) {
        const QString &tekst = geschreven[i].tekst;
        EXPECT_EQ(waarden(oordelen[i], QStringLiteral("IMD++S99")), QStringList{QStringLiteral("IMD++S99+") + NaarUNOA(tekst)})
            << tekst.toStdString();
        // The order number is expected without blanks at its ends, whereas the description above
        // is expected as folded.
        EXPECT_EQ(waarden(oordelen[i], QStringLiteral("RFF+ON")), QStringList{QStringLiteral("RFF+ON:") + NaarUNOA(tekst.trimmed())})
            << tekst.toStdString();
        messaging::TEDIBericht bericht(b.fx.dm, b.vbn, schrijf(map, geschreven[i].inhoud), QStringLiteral("BESTAND"),
                                       QStringLiteral("BESTAND"), platform::dialogs());
        // An empty answer means that the reader found the interchange complete; only then does
        // reading its transactions say something.
        EXPECT_EQ(bericht.Onvolledig(), QString());
        bericht.LeesEKTBericht();
        ASSERT_EQ(bericht.EKT.Transacties.size(), 1u) << tekst.toStdString();
        EXPECT_EQ(bericht.EKT.Transacties[0].KWALITEIT, NaarUNOA(tekst)) << tekst.toStdString();
    }
}

// Writes an order response per text, with the text as description, remark, reference and contact
// name, and then reads the response back as if it were an order.
TEST(Uitwisselingen, DeOrderresponsBijElkeTekst)
{
    if (const QString reden = testsupport::OnafhankelijkOntbreekt(); !reden.isEmpty())
        GTEST_SKIP() << reden.toStdString();
    Berichten b;
    const QString koper = QStringLiteral("8712345000003");
    // The response read back as an order is addressed to this company code.
    b.fx.dm.SetFieldValue(b.fx.dm.cdsAlginst->fieldByName(QStringLiteral("EAN")), koper, true);
    QList<Geschreven> geschreven;
    for (const QString &tekst : vijandigeTeksten) {
        // The text is also the second value of the sender's details, so it passes through the
        // writer there too. Number and time are fixed.
        const orders::ResponsTekst uit =
            orders::MaakOrderRespons(bestelling(koper, tekst), {QStringLiteral("8720015000001"), tekst, QStringLiteral("0174-123456"), QString()},
                                     QStringLiteral("0000000001"), QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
        geschreven.append({tekst, alsBestand(uit.segmenten), uit.segmenten.size()});
    }
    const auto oordelen = controleer(geschreven, "ORDRSP");
    QTemporaryDir map;
    for (qsizetype i = 0; i < geschreven.size(); ++i) {
        const QString &tekst = geschreven[i].tekst;
        EXPECT_EQ(waarden(oordelen[i], QStringLiteral("FTX+ACB")), QStringList{QStringLiteral("FTX+ACB+++") + NaarUNOA(tekst)})
            << tekst.toStdString();
        messaging::TEDIBericht bericht(b.fx.dm, b.vbn, schrijf(map, geschreven[i].inhoud), QStringLiteral("BESTAND"),
                                       QStringLiteral("BESTAND"), platform::dialogs());
        EXPECT_EQ(bericht.Onvolledig(), QString());
        bericht.Lees_ORDERBericht();
        ASSERT_EQ(bericht.Order.Items.size(), 1u) << tekst.toStdString();
        const messaging::TOrder_Item &item = bericht.Order.Items[0];
        // Here the trimming comes after the folding. The order matters in general, because a
        // character such as the euro sign folds to a blank and can leave one at the end.
        EXPECT_EQ(item.TEKST2, NaarUNOA(tekst).trimmed()) << tekst.toStdString();
        // Both lists are checked before their first element is taken, since indexing an empty one
        // is undefined.
        ASSERT_FALSE(item.NADs.empty());
        ASSERT_FALSE(item.NADs[0].Contacten.empty());
        EXPECT_EQ(item.NADs[0].Contacten[0].CONTACT_NAAM, NaarUNOA(tekst)) << tekst.toStdString();
        ASSERT_FALSE(item.NADs[0].Ordernummers.empty());
        EXPECT_EQ(item.NADs[0].Ordernummers[0].REFERENTIE, NaarUNOA(tekst)) << tekst.toStdString();
    }
}

// A text with what looks like place markers ("%1", "%2") reaches the
// interchange as it is, in every place a writer puts it beside a number of
// its own: an image code in the clock transactions and the delivery note, a
// document in the order response.
TEST(Uitwisselingen, EenTekstMetProcenttekensKomtOngeschondenDoor)
{
    // QString::arg replaces the lowest marker it finds. A writer that put this code into its
    // pattern first and its own number 1 afterwards would turn "50%1" into "501".
    const QString code = QStringLiteral("50%1 en %2");
    const QString gevouwen = NaarUNOA(code);
    // Folding changes the letters only; the percent signs must survive it, or the checks below
    // would prove nothing.
    ASSERT_EQ(gevouwen, QStringLiteral("50%1 EN %2"));

    deliverynotes::ClocktInvoer klok = kloktransactie(QStringLiteral("Tulp"));
    klok.regels[0].beelden = {code};
    const deliverynotes::ClocktUitkomst uit = deliverynotes::MaakClockt(klok);
    ASSERT_TRUE(uit.gelukt) << uit.fout.toStdString();
    // The clock transactions are one text, so this looks for a part of it, up to and including the
    // terminator.
    EXPECT_TRUE(uit.tekst.contains(QStringLiteral("RFF+IRN:") + gevouwen + QStringLiteral("::1'"))) << uit.tekst.toStdString();

    testsupport::ScriptedDialogs::install();
    deliverynotes::EabNotitie notitie = eabtest::basisNotitie();
    notitie.beeldbankEan = QStringLiteral("8713783846223");
    notitie.partijen[0].beeldcodes = {code};
    const deliverynotes::EabResultaat eab = deliverynotes::ComposeEabMessage(notitie, eabtest::opties(std::make_shared<int>(0)));
    ASSERT_TRUE(eab.gelukt()) << eab.fout.toStdString();
    // In the delivery note the code of the image bank stands directly before the image code. The
    // list is searched for a whole segment, so anything extra in it would fail.
    EXPECT_TRUE(eab.segmenten.contains(QStringLiteral("RFF+IRN:8713783846223") + gevouwen + QStringLiteral("::1'")))
        << eab.segmenten.join(u'\n').toStdString();

    orders::ResponsOrder order = bestelling(QStringLiteral("8712345000003"), QStringLiteral("Tulp"));
    order.regels[0].documenten = {{code, 3}};
    const orders::ResponsTekst respons = orders::MaakOrderRespons(
        order, {QStringLiteral("8720015000001"), QStringLiteral("Kweker"), QStringLiteral("0174-123456"), QString()},
        QStringLiteral("0000000001"), QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    // The 3 at the end is the number given with the document above, placed beside the code by the
    // writer.
    EXPECT_TRUE(respons.segmenten.contains(QStringLiteral("DOC+") + gevouwen + QStringLiteral("+:3'")))
        << respons.segmenten.join(u'\n').toStdString();
}
