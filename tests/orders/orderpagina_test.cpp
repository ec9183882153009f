// The main window's Orders page on a real database: the letter rule of a
// note from orders, which lines may go onto a note, answering lines, the
// order's status after the response window, sending the responses over a
// real SMTP server, the reply addresses, the lists, and an order line on the
// page turned into a stored note.
#include "core/settings/datafolders.h"
#include "core/database/dmalg.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/notes/eabpagina.h"
#include "deliverynotes/notes/eabuitorders.h"
#include "deliverynotes/notes/eabverwijderen.h"
#include "deliverynotes/forms/notes/dlgeabaanvullendeinfo.h"
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "orders/forms/orders/frmdlgselectbestelling.h"
#include "orders/forms/orders/naareabvraag.h"
#include "orders/forms/orders/orderpagina.h"
#include "orders/orders/orderafdruk.h"
#include "orders/orders/orderoverzicht.h"
#include "orders/orders/orderresponsesverzenden.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/wijzigingen.h"
#include "tests/orders/orderfixture.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/servers/ftpserver.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/windows/orderpaginafixture.h"
#include "tests/support/windows/testshell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace orders;
using core::TVeiling;

namespace {

TEST(OrderNaarEAB, NieuweBriefNaVijfRegelsVierBijAalsmeer)
{
    struct Geval {
        TVeiling veiling;
        int regels;
        QList<int> nieuweBrief;
    } gevallen[] = {
        {TVeiling::FloraHolland, 11, {6, 11}},
        {TVeiling::Aalsmeer, 9, {5, 9}},
        {TVeiling::FloraHolland, 5, {}},
        {TVeiling::Aalsmeer, 4, {}},
    };
    for (const Geval &g : gevallen) {
        QList<int> nieuw;
        for (int r = 1; r <= g.regels; ++r) {
            if (deliverynotes::StartNieuweBrief(r, g.veiling))
                nieuw << r;
        }
        EXPECT_EQ(nieuw, g.nieuweBrief) << int(g.veiling) << " " << g.regels;
    }
}

// With the second argument false only 5, 24 and -1 may go onto a note; with true every status may.
// The last case is a null integer, as a line without an answer has it: it must count as not
// agreed, although converting it to a number would give 0.
TEST(OrderNaarEAB, AlleenAkkoordeRegelsTenzijOpenstaandeMogen)
{
    struct Geval {
        QVariant status;
        bool zonderMenu;
    } gevallen[] = {
        {5, true}, {24, true}, {-1, true}, {0, false}, {6, false}, {7, false}, {QVariant(QMetaType(QMetaType::Int)), false},
    };
    for (const Geval &g : gevallen) {
        EXPECT_EQ(MagNaarEAB(g.status, false), g.zonderMenu) << g.status.toString().toStdString();
        EXPECT_TRUE(MagNaarEAB(g.status, true)) << g.status.toString().toStdString();
    }
}

// Builds a line of the list without a database. The values that matter to the rule are the status
// and whether the line is already on a note; the rest is there for the text shown in the dialog.
OverzichtRegel overzichtRegel(int item, const QVariant &status, bool gekoppeld)
{
    OverzichtRegel r;
    r.order = 3;
    r.item = item;
    r.respStatus = status;
    r.gekoppeld = gekoppeld;
    r.bestelling = QStringLiteral("40 st");
    r.productcode = QStringLiteral("105560");
    r.omschrijving = QStringLiteral("Cymbidium");
    r.transport = 2;
    return r;
}

// Follows the two ways of choosing: a single line is asked about or refused by name, while a
// selection of several silently leaves out what may not go and reports that once at the end.
TEST(OrderNaarEAB, GekoppeldeEnOpenRegelsMetDeVragenVanDePagina)
{
    auto &dialogs = testsupport::ScriptedDialogs::install();
    // One linked line: only after "Ja" to the question.
    dialogs.answerNo().answerYes();
    // The scripted answers are used up in order: this call gets "Nee" and returns nothing, the
    // next gets "Ja" and returns the line.
    EXPECT_TRUE(RegelsVoorEAB(dialogs, {overzichtRegel(1, 5, true)}, false, false).empty());
    const auto nogmaals = RegelsVoorEAB(dialogs, {overzichtRegel(1, 5, true)}, false, false);
    ASSERT_EQ(nogmaals.size(), 1u);
    EXPECT_EQ(nogmaals[0].productTekst, QStringLiteral("105560; Cymbidium"));
    EXPECT_EQ(nogmaals[0].regel.transport, core::CodeToTransportmiddel(2));
    EXPECT_EQ(dialogs.texts().first(), QStringLiteral("Deze bestellingen is al aan een EAB gekoppeld. Weet u zeker dat u deze "
                                                      "nogmaals wilt aanmaken ?."));
    // One open line is told; several lines skip the linked and open ones.
    dialogs.clear();
    EXPECT_TRUE(RegelsVoorEAB(dialogs, {overzichtRegel(2, 0, false)}, false, false).empty());
    // Item 1 is already linked and item 2 is still open, so both drop out; items 3 (24) and 4 (-1)
    // go on. For a selection no question is asked about the linked line.
    const auto meerdere = RegelsVoorEAB(dialogs, {overzichtRegel(1, 5, true), overzichtRegel(2, 0, false), overzichtRegel(3, 24, false),
                                         overzichtRegel(4, -1, false)},
                                        true, false);
    ASSERT_EQ(meerdere.size(), 2u);
    EXPECT_EQ(meerdere[0].regel.item, 3);
    EXPECT_EQ(meerdere[1].regel.item, 4);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{QStringLiteral("Alleen bestellingen die akkoord zijn kunnen aan een EAB worden toegevoegd."),
                           QStringLiteral("Niet alle bestellingen zijn toegevoegd : alleen bestellingen die akkoord zijn en nog "
                                          "niet eerder aan een EAB zijn gekoppeld kunnen worden toegevoegd.")}));
    // The scripted dialogs were installed for the whole program; they are taken away again so that
    // later tests do not talk to them.
    platform::setDialogs(nullptr);
}

// The question about one line already on a note is the window's: the logic
// returns it and asks nothing, and the line goes only after "Ja".
TEST(OrderNaarEAB, DeVraagOverEenGekoppeldeRegelStaatInHetVenster)
{
    using platform::Answer;
    using Kind = testsupport::ScriptedDialogs::Kind;
    const QString vraag = QStringLiteral("Deze bestellingen is al aan een EAB gekoppeld. Weet u zeker dat u deze nogmaals wilt aanmaken ?.");
    // The question belongs to one case only: a single chosen line that is already linked. The
    // fourth case has a linked line too, but in a selection, where that line is dropped without
    // asking.
    const struct {
        const char *naam;
        std::vector<OverzichtRegel> regels;
        bool meerdere;
        Answer antwoord;
        bool gevraagd;
        std::vector<int> items; // the lines that go onto the note
    } gevallen[] = {
        {"gekoppeld, Ja", {overzichtRegel(1, 5, true)}, false, Answer::Yes, true, {1}},
        {"gekoppeld, Nee", {overzichtRegel(1, 5, true)}, false, Answer::No, true, {}},
        {"niet gekoppeld", {overzichtRegel(2, 5, false)}, false, Answer::Yes, false, {2}},
        {"meerdere", {overzichtRegel(1, 5, true), overzichtRegel(3, 24, false)}, true, Answer::Yes, false, {3}},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A fresh object for each case, so an answer that was never asked for does not carry over
        // to the next one.
        testsupport::ScriptedDialogs dialogs;
        EXPECT_EQ(NogmaalsNaarEABVraag(g.regels, g.meerdere), g.gevraagd ? std::optional<QString>(vraag) : std::nullopt);
        // Choosing the lines does not wait for the question: even the "Nee" case gives its line
        // here. Dropping it after the answer is the work of RegelsVoorEAB below.
        EXPECT_FALSE(GekozenRegelsVoorEAB(dialogs, g.regels, g.meerdere, false).empty());
        EXPECT_TRUE(dialogs.texts(Kind::Ask).isEmpty());

        dialogs.clear();
        dialogs.answer(g.antwoord);
        std::vector<int> items;
        for (const deliverynotes::TGekozenOrderregel &r : RegelsVoorEAB(dialogs, g.regels, g.meerdere, false))
            items.push_back(r.regel.item);
        EXPECT_EQ(items, g.items);
        EXPECT_EQ(dialogs.texts(Kind::Ask), g.gevraagd ? QStringList{vraag} : QStringList{});
    }
}

// Each case stores a line of its own and answers it. An empty message means the answer was stored;
// with any message the status must stay as it was. An agreed line can still be cancelled (5
// becomes 7), but not agreed again, and a line that is on a note or already sent takes neither
// answer.
TEST_F(OrderPagina, AkkoordEnAnnulerenWeigerenVerzondenBevestigdeEnGekoppeldeRegels)
{
    o.order(1);
    struct Geval {
        const char *status;
        const char *kolommen;
        const char *waarden;
        int antwoord;
        const char *melding;
        const char *daarna;
        // In the last two cases the list still showed 0 while the table already held 5 or 7.
        // Cancelling a stored 5 is allowed when the list read 5, as the fourth case shows, but
        // refused when it read 0: the user would be overwriting an answer not yet seen.
        const char *gelezen = nullptr; // the list's status when it differs: another workstation answered since
    } gevallen[] = {
        {"0", "", "", RespAkkoord, "", "5"},
        {"0", "", "", RespAnnuleren, "", "7"},
        {"5", "", "", RespAkkoord, "Deze bestelling is al bevestigd", "5"},
        {"5", "", "", RespAnnuleren, "", "7"},
        {"0", ", EAB", ", 40", RespAkkoord, "Van deze order is al een EAB gemaakt. wijigen niet meer mogelijk", "0"},
        {"0", ", EAB", ", 40", RespAnnuleren, "Van deze order is al een EAB gemaakt. Annuleren niet meer mogelijk", "0"},
        {"6", ", RESPONSE_VERSTUURD", ", 'J'", RespAkkoord, "Deze bestelling is al verstuurd..", "6"},
        {"6", ", RESPONSE_VERSTUURD", ", 'J'", RespAnnuleren, "Deze bestelling is al verstuurd..", "6"},
        {"5", "", "", RespAnnuleren, "Deze regel is intussen op een andere werkplek beantwoord. Uw antwoord is niet opgeslagen; de lijst is "
                                     "opnieuw ingelezen.", "5", "0"},
        {"7", "", "", RespAkkoord, "Deze regel is intussen op een andere werkplek beantwoord. Uw antwoord is niet opgeslagen; de lijst is "
                                   "opnieuw ingelezen.", "7", "0"},
    };
    int item = 0;
    for (const Geval &g : gevallen) {
        ++item;
        const QString kolommen = QString::fromLatin1(g.kolommen);
        // The fixture's insert already names RESPONSE_VERSTUURD, and a column may stand in an
        // insert only once, so this one is set afterwards. EAB is not in that insert and can go
        // along as an extra column.
        if (kolommen.contains(QLatin1String("RESPONSE_VERSTUURD"))) {
            o.regel(1, item, QString::fromLatin1(g.status));
            o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESPONSE_VERSTUURD = 'J' where ITEM = %1").arg(item));
        } else {
            o.regel(1, item, QString::fromLatin1(g.status), kolommen, QString::fromLatin1(g.waarden));
        }
        // The status the user had on screen when answering, passed on so that it can be compared
        // with the stored one.
        const QVariant gelezen = QString::fromLatin1(g.gelezen ? g.gelezen : g.status).toInt();
        EXPECT_EQ(RegelBeantwoorden(o.fx.dm, 1, item, g.antwoord, gelezen), QString::fromUtf8(g.melding)) << item;
        EXPECT_EQ(waarde(QStringLiteral("select RESP_STATUS from ORDERS_ITEMS where ORDERNUMMER = 1 and ITEM = %1").arg(item)),
                  QString::fromLatin1(g.daarna))
            << item;
    }
}

// "Maak Respons" for an order with nothing to answer: the grower reads the
// refusal once, and no file is made.
TEST_F(OrderPagina, MaakResponsWeigertEenmaal)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("0"));
    kiesRegel(1, 1);
    // Messages from opening the page and choosing the line are dropped, so the exact comparison
    // below sees what the action itself says and would fail on a refusal shown twice.
    o.fx.dialogs.clear();
    // As the main window runs it: under the action guard.
    platform::voerBewaaktUit(shell.acties.value(QStringLiteral("test.maakrespons")));
    EXPECT_EQ(o.fx.dialogs.texts(), QStringList{QStringLiteral("Er kan niets verstuurd worden : er zijn geen bevestigde regels die nog "
                                                               "niet verstuurd zijn.")});
    EXPECT_TRUE(waarde(QStringLiteral("select RESPONSE_BESTAND from ORDERS_ITEMS where ORDERNUMMER = 1")).isEmpty());
}

// Items 1 (0) and 2 (NULL) have no answer yet and become 5. The answers 6 and 7 stay, and so does
// the open line of order 2, because the button works on the order of the current line.
TEST_F(OrderPagina, AllesAkkoordBeantwoordtAlleenOnbeantwoordeRegels)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("0"));
    o.regel(1, 2, QStringLiteral("NULL"));
    o.regel(1, 3, QStringLiteral("6"));
    o.regel(1, 4, QStringLiteral("7"));
    o.order(2);
    o.regel(2, 1, QStringLiteral("0"));
    kiesRegel(1, 3);
    o.fx.dialogs.answerYes();
    pagina().tbAllesAkkoord->click();
    EXPECT_EQ(kolom(QStringLiteral("select ORDERNUMMER || '/' || ITEM || '=' || RESP_STATUS from ORDERS_ITEMS order by 1")),
              (QStringList{"1/1=5", "1/2=5", "1/3=6", "1/4=7", "2/1=0"}));
    EXPECT_TRUE(o.fx.dialogs.texts().contains(QStringLiteral("Alle regels die nog niet beantwoord waren zijn nu 'akkoord' ")));
    // The page stays on the same line.
    EXPECT_EQ(pagina().HuidigeOrder(), 1);
    EXPECT_EQ(pagina().HuidigItem(), 3);
}

TEST_F(OrderPagina, StatusVanDeOrderNaHetResponsvenster)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.regel(1, 2, QStringLiteral("0"));
    struct Geval {
        const char *tweede;
        const char *status;
    } gevallen[] = {{"0", "0"}, {"7", "1"}, {"NULL", "0"}, {"24", "1"}};
    for (const Geval &g : gevallen) {
        o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESP_STATUS = %1 where ITEM = 2").arg(QLatin1String(g.tweede)));
        // The status was changed by plain SQL, which the open list does not see, so it is read
        // again before the window opens.
        pagina().acVerversExecute();
        kiesRegel(1, 1);
        // Opening the order blocks until its window closes. The timer is therefore set beforehand:
        // it fires inside the window's own event loop and closes it as "Annuleren" would. Set
        // afterwards it would never be reached.
        QTimer::singleShot(0, [] {
            if (QWidget *venster = QApplication::activeModalWidget())
                static_cast<QDialog *>(venster)->reject();
        });
        pagina().acOpenOrderExecute();
        EXPECT_EQ(waarde(QStringLiteral("select STATUS from ORDERS where NUMMER = 1")), QString::fromLatin1(g.status)) << g.tweede;
        EXPECT_EQ(pagina().HuidigeOrder(), 1);
    }
    // The busy state must be over again after the windows have closed.
    EXPECT_FALSE(shell.bezig);
}

// Three orders, one of each kind: order 1 is fully answered and goes, order 2 is still open and is
// passed over, order 3 is answered but refused. The mail goes to a server inside the test on a
// port of its own.
TEST_F(OrderPagina, OrdersVerzendenStuurtElkeKlareOrderEenmaal)
{
    testsupport::SmtpServer smtp;
    core::MailInstellingen mail;
    mail.vanAdres = QStringLiteral("kweker@tulp.nl");
    mail.smtpHost = QStringLiteral("127.0.0.1");
    mail.smtpPoort = smtp.port();
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.regel(1, 2, QStringLiteral("7"));
    o.order(2);
    o.regel(2, 1, QStringLiteral("0"));
    // Order 3 was changed after it came in: its line is refused, with its own number.
    o.order(3);
    o.regel(3, 1, QStringLiteral("5"));
    o.regel(3, 2, QStringLiteral("5"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set TRANSPORTMIDDEL = 999 where ORDERNUMMER = 3 and ITEM = 2"));
    pagina();

    core::VerzendRonde ronde;
    // The result counts the orders that went, here one. What happened to each is gathered in the
    // round and shown by a separate call, so that one run ends in one summary.
    EXPECT_EQ(VerstuurOrderResponses(o.fx.dialogs, o.fx.dm, o.dmOrders, o.respons, 2, 0, mail, ronde), 1);
    core::ToonVerzendRonde(o.fx.dialogs, ronde);
    ASSERT_EQ(smtp.mails().size(), 1);
    EXPECT_EQ(smtp.mails().at(0).ontvangers, QStringList{QStringLiteral("koper@veiling.example")});
    EXPECT_TRUE(smtp.mails().at(0).tekst.contains("Subject: ORDRSP;QUB\r\n"));
    EXPECT_EQ(kolom(QStringLiteral("select ORDERNUMMER || '/' || ITEM || '=' || coalesce(RESPONSE_VERSTUURD, 'N') from "
                                   "ORDERS_ITEMS order by 1")),
              (QStringList{"1/1=J", "1/2=J", "2/1=N", "3/1=N", "3/2=N"}));
    // The sent file lies in the archive, and both lines name it there.
    const QStringList bestanden = kolom(QStringLiteral("select distinct RESPONSE_BESTAND from ORDERS_ITEMS where ORDERNUMMER = 1"));
    // The query is a distinct one, so a single row means that both lines name the same file. The
    // check must stop here on failure, because the first element is used next.
    ASSERT_EQ(bestanden.size(), 1);
    EXPECT_TRUE(bestanden[0].endsWith(QLatin1String(".eab"))) << bestanden[0].toStdString();
    EXPECT_TRUE(bestanden[0].contains(QLatin1String("Verzonden/OrderResponse/")));
    EXPECT_TRUE(QFileInfo::exists(bestanden[0]));
    const QStringList teksten = o.fx.dialogs.texts();
    EXPECT_EQ(teksten.filter(QStringLiteral("Order (regel 2, intern nummer (3)\r")).size(), 1) << teksten.join(u'|').toStdString();
    EXPECT_TRUE(teksten.filter(QStringLiteral("regel 1, intern nummer (3)")).isEmpty());
    // One summary: what went, then the refused order with its reason.
    EXPECT_TRUE(teksten.last().startsWith(QStringLiteral("Order-response is verstuurd\nOrderrespons van order 3 niet verzonden: ")));

    // A second run has nothing new to send and says nothing.
    o.fx.dialogs.clear();
    // A fresh round is needed here, because the first still holds the outcome of the first run.
    core::VerzendRonde tweede;
    EXPECT_EQ(VerstuurOrderResponses(o.fx.dialogs, o.fx.dm, o.dmOrders, o.respons, 2, 0, mail, tweede), 0);
    core::ToonVerzendRonde(o.fx.dialogs, tweede);
    EXPECT_EQ(smtp.mails().size(), 1);
    EXPECT_EQ(o.fx.dialogs.texts().filter(QStringLiteral("verstuurd")).size(), 0);
}

// A mail that does not go leaves the lines ready and says why.
TEST_F(OrderPagina, EenMislukteMailNoemtDeRedenEnLaatDeRegelsKlaar)
{
    core::MailInstellingen mail;
    mail.vanAdres = QStringLiteral("kweker@tulp.nl");
    mail.smtpHost = QStringLiteral("127.0.0.1");
    // A port on which nothing listens, so the connection itself fails and no mail can have left.
    mail.smtpPoort = testsupport::poortZonderServer();
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    pagina();

    core::VerzendRonde ronde;
    EXPECT_EQ(VerstuurOrderResponses(o.fx.dialogs, o.fx.dm, o.dmOrders, o.respons, 2, 0, mail, ronde), 0);
    // Stops the test when the report is empty, since its first entry is read on the next line.
    // That entry must name the order, the server and the cause.
    ASSERT_EQ(core::NietVerzonden(ronde.verslag).size(), 1);
    EXPECT_TRUE(core::NietVerzonden(ronde.verslag)[0].startsWith(
        QStringLiteral("Orderrespons van order 1 niet verzonden: Versturen via 127.0.0.1 mislukt: ")))
        << core::NietVerzonden(ronde.verslag)[0].toStdString();
    // The line is not marked as sent, so a later run picks it up again.
    EXPECT_EQ(kolom(QStringLiteral("select coalesce(RESPONSE_VERSTUURD, 'N') from ORDERS_ITEMS")), QStringList{"N"});
}

// The test order goes through the one sending road: sent, or refused with
// the server's reason.
TEST_F(OrderPagina, EenTestorderGaatViaDeVerzendwegEnNoemtDeReden)
{
    testsupport::SmtpServer smtp;
    core::MailInstellingen mail;
    mail.vanAdres = QStringLiteral("kweker@tulp.nl");
    mail.smtpHost = QStringLiteral("127.0.0.1");
    mail.smtpPoort = smtp.port();
    QTemporaryDir map;
    const QString bestand = map.filePath(QStringLiteral("order.edi"));
    QFile f(bestand);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One interchange header is enough content here: the check is about how the file is sent, not
    // about what is in it.
    f.write("UNB+UNOA:2+1:14+2:14+201020:1345+X'\r\n");
    f.close();

    EXPECT_TRUE(VerstuurTestorder(mail, bestand, QStringLiteral("zelf@tulp.nl")).gelukt);
    ASSERT_EQ(smtp.mails().size(), 1);
    // The mail goes to the address given in the call, and its subject differs from that of an
    // order response (ORDERS;QX against ORDRSP;QUB).
    EXPECT_EQ(smtp.mails().at(0).ontvangers, QStringList{QStringLiteral("zelf@tulp.nl")});
    EXPECT_TRUE(smtp.mails().at(0).tekst.contains("Subject: ORDERS;QX\r\n"));

    // The test server does not know this recipient and refuses it with 550, the SMTP code for an
    // unavailable mailbox. The outcome carries that reason and names the file without its folder.
    const platform::ItemUitkomst geweigerd = VerstuurTestorder(mail, bestand, QStringLiteral("onbekend@tulp.nl"));
    EXPECT_FALSE(geweigerd.gelukt);
    EXPECT_EQ(geweigerd.item, QStringLiteral("Testorder order.edi"));
    EXPECT_TRUE(geweigerd.reden.contains(QStringLiteral("550"))) << geweigerd.reden.toStdString();
}

// The order's STATUS after the response window: 1 when every line is
// answered as the lines are stored, whatever was read before, else 0.
TEST_F(OrderPagina, TheOrderStatusFollowsTheLinesAsStored)
{
    // In four of the five cases the status beforehand is the opposite of the expected one, so the
    // function has to write in both directions; the last case checks that a correct status stays.
    // An order without lines counts as answered, because no line is open.
    struct Geval {
        const char *naam;
        QStringList antwoorden; // RESP_STATUS of the lines
        int statusVoor;
        int statusNa;
    };
    const Geval gevallen[] = {
        {"alles beantwoord", {"5", "7"}, 0, 1},
        {"een open", {"5", "0"}, 1, 0},
        {"een zonder antwoord", {"null", "6"}, 1, 0},
        {"geen regels", {}, 0, 1},
        {"al juist", {"5", "5"}, 1, 1},
    };
    int order = 0;
    for (const Geval &g : gevallen) {
        ++order;
        o.order(order);
        // The status is put on the wrong value after the order is stored, since the fixture always
        // stores 0.
        o.sql(QStringLiteral("update ORDERS set STATUS = %1 where NUMMER = %2").arg(g.statusVoor).arg(order));
        int item = 0;
        for (const QString &antwoord : g.antwoorden)
            o.regel(order, ++item, antwoord);
        OrderStatusBijwerken(o.fx.dm, order);
        EXPECT_EQ(o.getal(QStringLiteral("select STATUS from ORDERS where NUMMER = %1").arg(order)), g.statusNa) << g.naam;
    }
    // Each run set only its own order.
    EXPECT_EQ(o.fx.kolom(QStringLiteral("select STATUS from ORDERS order by NUMMER")), (QStringList{"1", "0", "0", "1", "1"}));
}

TEST_F(OrderPagina, AntwoordadressenVanDeGetoondeOrders)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    // This sender is not in the participant list, so no address can be found for it later on.
    o.order(2, QStringLiteral("8700000000000"));
    o.regel(2, 1, QStringLiteral("5"));
    pagina();
    o.fx.dialogs.answerText(QStringLiteral("test@kwekerij.example"));
    // The address typed in goes to both orders on the list, whatever sender they have.
    pagina().AntwoordadresWijzigen();
    EXPECT_EQ(kolom(QStringLiteral("select MAIL_RESPONSE from ORDERS order by NUMMER")),
              (QStringList{"test@kwekerij.example", "test@kwekerij.example"}));
    o.fx.dialogs.answerOk();
    pagina().ResponseadresHerbepalen();
    // The participant list knows the first sender only.
    EXPECT_EQ(kolom(QStringLiteral("select coalesce(MAIL_RESPONSE, 'NULL') from ORDERS order by NUMMER")),
              (QStringList{"edi@floraholland.example", "NULL"}));
    EXPECT_EQ(o.fx.dialogs.texts().last(),
              QStringLiteral("Antwoordadressen  is aangepast. Kies \"verzenden\" om de orders naar dit adres te versturen"));
}

TEST_F(OrderPagina, LijstenGesorteerdMetKoppen)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.regel(1, 2, QStringLiteral("0"));
    o.order(2);
    o.regel(2, 1, QStringLiteral("7"));
    // Order 2 gets the earlier delivery date, so its line must come before those of order 1
    // although it was stored last.
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set PRODUCTCODE = 2731, LEVERDATUM = '2026-12-15' where ORDERNUMMER = 2"));
    const QList<platform::Report> perDatum = OrderLijstPaginas(o.fx.dm, o.vbn, 2, 2, 0);
    ASSERT_EQ(perDatum.size(), 1);
    const platform::Report &p = perDatum.first();
    // A heading takes a row of its own: row 1 heads the first date with order 2's line in row 2,
    // row 3 heads the second date with order 1's two lines in rows 4 and 5.
    EXPECT_EQ(p.tekst(QStringLiteral("lb_01_Kop")), QStringLiteral("Leverdatum: 15-12-2026"));
    EXPECT_EQ(p.tekst(QStringLiteral("lb_02_Product")), QStringLiteral("2731"));
    EXPECT_EQ(p.tekst(QStringLiteral("lb_03_Kop")), QStringLiteral("Leverdatum: 16-12-2026"));
    EXPECT_EQ(p.tekst(QStringLiteral("lb_04_Product")), QStringLiteral("105560"));
    EXPECT_TRUE(p.zichtbaar(QStringLiteral("lb_05_Product")));
    // A page keeps its unused rows as hidden elements, so the end of the list shows in visibility
    // and not in whether the element exists.
    EXPECT_FALSE(p.zichtbaar(QStringLiteral("lb_06_Product")));
    EXPECT_EQ(p.tekst(QStringLiteral("lbPagina")), QStringLiteral("Pagina 1 van 1"));
    // Only the open lines.
    const QList<platform::Report> open = OrderLijstPaginas(o.fx.dm, o.vbn, 3, 2, 1);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.first().tekst(QStringLiteral("lb_02_Status")), QStringLiteral("OPENSTAAND"));
    EXPECT_FALSE(open.first().zichtbaar(QStringLiteral("lb_03_Product")));
}

// The Orders page with what is needed to make and edit a delivery note: a load density, the
// settings for the note and a program folder the editor can write in.
struct OrderPaginaMetNota : OrderPagina {
    OrderPaginaMetNota()
    {
        // The editor keeps its lot-grid layout in the program folder: a folder
        // of this test, not the working folder.
        core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
        o.fx.dm.ExecSQL(QStringLiteral("insert into BELADINGSDICHTHEID (NUMMER, AANTAL_TABLEAUS_OP_KAR, AANTAL_FUSTEN_OP_KAR, "
                                       "FUSTDICHTHEID) values (1, 5, 10, 1)"));
        o.zet("FH_A4", QStringLiteral("N"));
        o.zet("FHBARKODE", QStringLiteral("00100A"));
    }
    // The program folder is a global setting, so it is emptied for the next test. The temporary
    // folder is a member and is removed only after this body has run, so the setting never points
    // to a folder that is gone.
    ~OrderPaginaMetNota() override { core::ProgrammaMap.clear(); }
    QTemporaryDir programmamap;
};

TEST_F(OrderPaginaMetNota, VanOrderregelNaarOpgeslagenNota)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.regel(1, 2, QStringLiteral("0"));
    o.partij(1, 1, 0, QStringLiteral("BY"), QStringLiteral("8713783000017"));
    o.partij(1, 2, 0, QStringLiteral("BY"), QStringLiteral("8713783000017"));
    kiesRegel(1, 2);
    pagina().tbEAB->click();
    EXPECT_EQ(o.fx.dialogs.texts(),
              QStringList{QStringLiteral("Alleen bestellingen die akkoord zijn kunnen aan een EAB worden toegevoegd.")});

    kiesRegel(1, 1);
    QStringList dialoogRegels;
    // The dialog blocks the click on the button further down, so its handling is scheduled first
    // and runs while the dialog is open.
    QTimer::singleShot(0, [&] {
        auto *dialoog = qobject_cast<deliverynotes::TdlgEABAanvullendeInfo *>(QApplication::activeModalWidget());
        ASSERT_NE(dialoog, nullptr);
        // The texts are copied out now, because the dialog no longer exists when they are
        // compared.
        for (int r = 0; r < dialoog->sgBestellingen->rowCount(); ++r)
            dialoogRegels << dialoog->sgBestellingen->item(r, 1)->text();
        dialoog->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
    pagina().tbEAB->click();
    EXPECT_EQ(dialoogRegels, QStringList{QStringLiteral("105560; Cymbidium")});
    // Making the note writes its number back into the order line; from here on that number leads
    // to the note and its lots.
    const int nota = o.fx.dm.Get_IntValue(QStringLiteral("select EAB from ORDERS_ITEMS where ORDERNUMMER = 1 and ITEM = 1"));
    ASSERT_GT(nota, 0);
    EXPECT_EQ(waarde(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(nota)), QStringLiteral("1"));
    EXPECT_EQ(waarde(QStringLiteral("select AANTAL_PARTIJEN || '/' || BRIEVEN_OP_KAR from EAB where NUMMER = %1").arg(nota)),
              QStringLiteral("1/1"));
    // The editor opened on the note, and the list shows the line on it.
    EXPECT_EQ(shell.getoond.last(), QStringLiteral("frmAanvoerbrief"));
    EXPECT_TRUE(o.dmOrders.cdsOrderEnRegelInfo->locate(QStringLiteral("ORDERNUMMER;ITEM"), {1, 1}));
    // The list on the page has been brought up to date by itself: it shows the new note number
    // without a refresh from the test.
    EXPECT_EQ(o.dmOrders.cdsOrderEnRegelInfo->fieldByName(QStringLiteral("EAB")).asInteger(), nota);
}

// Another workstation stores a note on the shared database: "Verversen" on
// the Orders page brings it into the open note list too, each time.
TEST_F(OrderPaginaMetNota, VerversenLeestOokDeOpenNotalijst)
{
    pagina().resize(1000, 700);
    pagina().show();
    core::TDMAlg alg{o.fx.dm};
    deliverynotes::installeerEABPagina(shell, {o.fx.dm, alg, platform::installedDialogs(), o.vbn, o.fx.beeldbank, eab}).show();
    eab.overzicht().FilterEABOverzicht(0);
    // Two rounds, because a refresh that reached the note list only the first time would pass with
    // one note.
    for (const int nota : {901, 902}) {
        o.fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, SOORT) values (%1, 'NOW', '9')").arg(nota));
        // Proves that the note is not in the list yet, so that finding it afterwards can only be
        // the work of "Verversen".
        ASSERT_FALSE(eab.overzicht().cdsEABInfo->locate(QStringLiteral("NUMMER"), nota));
        testsupport::klik(pagina(), QStringLiteral("Verversen"));
        EXPECT_TRUE(eab.overzicht().cdsEABInfo->locate(QStringLiteral("NUMMER"), nota));
    }
}

// A note made from an order line while the note list of a hundred notes is
// open: the list reads that note and nothing else, and shows it on top.
TEST_F(OrderPaginaMetNota, EenNotaUitEenOrderregelLeestAlleenDieNotaInDeNotalijst)
{
    // The hundred notes are numbered 1000 up to and including 1099. They make a full reading of
    // the list stand out clearly in the count below.
    for (int nota = 1000; nota < 1100; ++nota)
        o.fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, SOORT) values (%1, 'NOW', '9')").arg(nota));
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.partij(1, 1, 0, QStringLiteral("BY"), QStringLiteral("8713783000017"));
    pagina().resize(1000, 700);
    pagina().show();
    core::TDMAlg alg{o.fx.dm};
    deliverynotes::installeerEABPagina(shell, {o.fx.dm, alg, platform::installedDialogs(), o.vbn, o.fx.beeldbank, eab}).show();
    eab.overzicht().FilterEABOverzicht(0);
    ASSERT_EQ(eab.overzicht().cdsEABInfo->recordCount(), 100);
    // Asks Firebird's monitoring tables how many records of table EAB this connection has read so
    // far, by scan and by index together. The figure is a running total, so it takes a difference
    // of two readings to tell what one action cost.
    const auto eabGelezen = [this] {
        return o.fx
            .kolom(QStringLiteral("select coalesce(sum(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS), 0) "
                                  "from MON$TABLE_STATS T join MON$RECORD_STATS R on R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                                  "join MON$ATTACHMENTS A on A.MON$STAT_ID = T.MON$STAT_ID "
                                  "where A.MON$ATTACHMENT_ID = current_connection and T.MON$TABLE_NAME = 'EAB'"))
            .value(0)
            .toLongLong();
    };

    kiesRegel(1, 1);
    QTimer::singleShot(0, [] {
        auto *dialoog = qobject_cast<deliverynotes::TdlgEABAanvullendeInfo *>(QApplication::activeModalWidget());
        ASSERT_NE(dialoog, nullptr);
        dialoog->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
    // Measured after the list was opened and the line chosen, so the hundred reads of filling the
    // list are not charged to making the note.
    const qint64 vooraf = eabGelezen();
    testsupport::klik(pagina(), QStringLiteral("EAB"));
    const qint64 gelezen = eabGelezen() - vooraf;

    const int nota = o.fx.dm.Get_IntValue(QStringLiteral("select EAB from ORDERS_ITEMS where ORDERNUMMER = 1 and ITEM = 1"));
    // The new note has to be numbered above the hundred existing ones; a lower number would mean
    // that an existing note was found.
    ASSERT_GT(nota, 1099);
    // Making the note reads and writes it a few times; the list of a hundred is not read again.
    EXPECT_LT(gelezen, 50);
    const platform::Dataset &lijst = *eab.overzicht().cdsEABInfo;
    EXPECT_EQ(lijst.recordCount(), 101);
    // Reads the first row directly, without moving the list's current record.
    EXPECT_EQ(lijst.valueAt(0, lijst.fieldByName(QStringLiteral("NUMMER")).index()).toInt(), nota);
    // The added row also has its computed product text, so it was read as fully as the rows of a
    // normal refresh.
    EXPECT_EQ(lijst.lookup(QStringLiteral("NUMMER"), nota, QStringLiteral("PRODUCTEN")).toString(), QStringLiteral("Cymbidium"));
}

// The editor opened from the page reaches the orders' selection through the
// windows the page installed on the shell: "Bestelling" offers the lines of
// the note's buyer and the chosen line becomes a lot of the note.
TEST_F(OrderPaginaMetNota, DeEditorKiestEenBestellingViaDeVenstersVanDeShell)
{
    // Both orders have the same buyer. The selection window offers the lines of the note's buyer,
    // so with another buyer on order 2 there would be nothing to pick.
    const QString koper = QStringLiteral("8713783000017");
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.partij(1, 1, 0, QStringLiteral("BY"), koper);
    o.order(2);
    o.regel(2, 1, QStringLiteral("5"));
    o.partij(2, 1, 0, QStringLiteral("BY"), koper);
    kiesRegel(1, 1);
    // Three windows open inside one another during the single click below: the dialog for further
    // details, the editor, and in it the selection of an order line. Each is handled by something
    // set up before it opens; this timer confirms the first.
    QTimer::singleShot(0, [] {
        auto *dialoog = qobject_cast<deliverynotes::TdlgEABAanvullendeInfo *>(QApplication::activeModalWidget());
        ASSERT_NE(dialoog, nullptr);
        dialoog->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
    QString titel;
    // Stands in for the shell's showing of a window and gets the editor itself. The test thus
    // works in the editor while the click that opened it has not returned yet.
    shell.toonForm = [&](QDialog &venster) {
        auto &editor = dynamic_cast<deliverynotes::TfrmAanvoerbrief &>(venster);
        editor.show();
        // Scheduled before the selection is opened, since that call blocks until the selection
        // closes.
        QTimer::singleShot(0, [&] {
            auto *keuze = qobject_cast<TfrmDlgSelectBestelling *>(QApplication::activeModalWidget());
            ASSERT_NE(keuze, nullptr);
            titel = keuze->windowTitle();
            // The grower picks the line of order 2 in the grid.
            QTableView *grid = keuze->grid();
            // Moves down the grid until the chosen line is one of order 2. If it is not there the
            // loop ends at the last row, and the check below fails on the order number.
            for (int rij = 0; rij < grid->model()->rowCount() && keuze->Gekozen().order != 2; ++rij)
                grid->setCurrentIndex(grid->model()->index(rij, 0));
            ASSERT_EQ(keuze->Gekozen().order, 2);
            ASSERT_EQ(keuze->Gekozen().item, 1);
            keuze->accept();
        });
        editor.acBestellingToevoegenExecute();
        // The answer has to be ready before the editor closes, because closing is what brings up
        // the question.
        o.fx.dialogs.answerYes(); // leaving the editor: keep the note, not made yet
        editor.close();
        // It kept its lot-grid layout in the test's program folder.
        EXPECT_TRUE(QFileInfo::exists(programmamap.filePath(QFileInfo(deliverynotes::TfrmAanvoerbrief::LayoutBestand()).fileName())));
    };
    pagina().tbEAB->click();

    EXPECT_TRUE(titel.contains(QStringLiteral("Selecteer een bestelling van koper"))) << titel.toStdString();
    const int nota = o.fx.dm.Get_IntValue(QStringLiteral("select EAB from ORDERS_ITEMS where ORDERNUMMER = 1 and ITEM = 1"));
    ASSERT_GT(nota, 0);
    // The line of order 2 now carries the same note number as the one the note was made from.
    EXPECT_EQ(waarde(QStringLiteral("select coalesce(EAB, 0) from ORDERS_ITEMS where ORDERNUMMER = 2 and ITEM = 1")),
              QString::number(nota));
    // The lots are sorted in the inner query, so the text lists them in their order on the note:
    // the line it began with, then the one added in the editor.
    EXPECT_EQ(waarde(QStringLiteral("select list(INTERN_ORDERNUMMER || '/' || ITEM, ' ') from (select * from EAB_PARTIJEN "
                                    "where EAB = %1 order by VOLGNUMMER)")
                         .arg(nota)),
              QStringLiteral("1/1 2/1"));
}

// Each order gets a row in every table that belongs to it, so that rows left behind can be
// counted. "Nee" must leave everything, "Ja" removes the current order, and the last step removes
// whatever is left.
TEST_F(OrderPagina, VerwijderenNeemtDeRegelsVanDeOrderMee)
{
    for (int order : {1, 2}) {
        o.order(order);
        o.regel(order, 1, QStringLiteral("0"));
        o.partij(order, 1, 1, QStringLiteral("BY"), QStringLiteral("8712345000001"));
        o.referentie(order, 1, 1, QStringLiteral("ON"), QStringLiteral("K-1"));
    }
    // One text per order: its number and four counts, for the lines, the received lines, the
    // parties and the received references. The numbers 1 and 2 come from a fixed list and not from
    // ORDERS, so an order that is gone still gives its row: "1:0000" is clean, "2:1111" is
    // complete.
    const QString rijenPerOrder = QStringLiteral(
        "select o.NUMMER || ':' || (select count(*) from ORDERS_ITEMS i where i.ORDERNUMMER = o.NUMMER) || "
        "(select count(*) from ORG_ORDERS_ITEMS i where i.ORDERNUMMER = o.NUMMER) || "
        "(select count(*) from ORDERITEM_NAD i where i.ORDERNUMMER = o.NUMMER) || "
        "(select count(*) from ORG_ORDERITEM_ORDERNUMMERS i where i.ORDERNUMMER = o.NUMMER) "
        "from (select 1 NUMMER from RDB$DATABASE union select 2 from RDB$DATABASE) o order by 1");
    const QString orders = QStringLiteral("select NUMMER from ORDERS order by NUMMER");

    kiesRegel(1, 1);
    o.fx.dialogs.answerNo();
    pagina().OrderVerwijderen();
    EXPECT_EQ(kolom(orders), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(o.fx.dialogs.questions().back().text, QStringLiteral("Geselecteerde order verwijderen?"));

    o.fx.dialogs.answerYes();
    // The line was not chosen again, so this also shows that the refusal left order 1 current.
    // Order 2 keeps its row in each of the four tables.
    pagina().OrderVerwijderen();
    EXPECT_EQ(kolom(orders), QStringList{QStringLiteral("2")});
    EXPECT_EQ(kolom(rijenPerOrder), (QStringList{QStringLiteral("1:0000"), QStringLiteral("2:1111")}));
    EXPECT_EQ(o.dmOrders.cdsOrderEnRegelInfo->recordCount(), 1);

    o.fx.dialogs.answerYes();
    pagina().AlleOrdersVerwijderen();
    EXPECT_EQ(o.fx.dialogs.questions().back().text, QStringLiteral("alle orders verwijderen?"));
    EXPECT_EQ(kolom(rijenPerOrder), (QStringList{QStringLiteral("1:0000"), QStringLiteral("2:0000")}));
    EXPECT_EQ(o.dmOrders.cdsOrderEnRegelInfo->recordCount(), 0);
}

// Reading the list, sizing its columns and drawing it compute each line's
// fields once (with the code lists' look-ups behind them); only the line
// the list moves to is computed once more. The origin's (auction's) text
// is looked up again at the next read.
TEST_F(OrderPagina, ElkeRegelWordtBijHetLezenEnOpmetenEenmaalBerekend)
{
    // Four orders of three lines make twelve rows. Only the first line of each order has parties:
    // a buyer and an SR party, whose name is the origin shown further down.
    for (int order = 1; order <= 4; ++order) {
        o.order(order);
        for (int item = 1; item <= 3; ++item)
            o.regel(order, item, QStringLiteral("0"));
        o.partij(order, 1, 0, QStringLiteral("BY"), QStringLiteral("8712345000003"));
        o.partij(order, 1, 1, QStringLiteral("SR"), QStringLiteral("8713783000007"));
    }
    pagina();
    QStringList berekend;
    platform::Dataset &lijst = *o.dmOrders.cdsOrderEnRegelInfo;
    // Puts a counter around the existing handler: the old one is copied into the new function
    // before it is replaced, and still does the computing. Without that call the computed columns
    // would stay empty and sizing them would measure nothing.
    lijst.onCalcFields = [&berekend, bereken = lijst.onCalcFields](platform::Dataset &d) {
        berekend << d.fieldByName(QStringLiteral("ORDERNUMMER")).asString() + u'/' + d.fieldByName(QStringLiteral("ITEM")).asString();
        bereken(d);
    };
    // Reads the list again with the counter in place; what was computed when the page opened does
    // not count.
    pagina().FilterGewijzigd();
    QTableView &tabel = *pagina().dbgOrderRegelInfo;
    tabel.resize(1366, 600);
    tabel.resizeColumnsToContents();
    tabel.grab();
    ASSERT_EQ(lijst.recordCount(), 12);
    // Twelve rows plus one for the row the list moves to. After the duplicates are taken out there
    // must still be twelve, so no row was skipped to stay under the limit.
    EXPECT_LE(berekend.size(), 13) << berekend.join(u' ').toStdString();
    berekend.removeDuplicates();
    EXPECT_EQ(berekend.size(), 12);

    bool bekend = false;
    const auto afkomst = [&lijst] {
        EXPECT_TRUE(lijst.locate(QStringLiteral("ORDERNUMMER;ITEM"), {2, 1}));
        return lijst.fieldByName(QStringLiteral("Afkomst_info")).asString();
    };
    EXPECT_EQ(afkomst(), o.vbn.relaties().GetDeelnemerNaam(QStringLiteral("8713783000007"), bekend));
    // Changes the SR party behind the list's back. After the next read the other name must appear,
    // so a look-up kept from the earlier read may not be used again.
    o.sql(QStringLiteral("update ORDERITEM_NAD set OMSCHRIJVING = '8713783000014' where ORDERNUMMER = 2 and NAD_TYPE = 'SR'"));
    pagina().FilterGewijzigd();
    EXPECT_EQ(afkomst(), o.vbn.relaties().GetDeelnemerNaam(QStringLiteral("8713783000014"), bekend));
}

// An order the reader stores (from the mailbox or a file) shows in the open
// list without "Verversen"; the grower's current line stays current. A hidden
// page reads nothing, and once shown again it reads once for what it missed.
TEST_F(OrderPagina, OpgeslagenOrderVerschijntMeteen)
{
    pagina().show();
    // With nothing stored yet the page shows its "no orders" text instead of the grid; the first
    // order has to turn that around.
    ASSERT_FALSE(pagina().lbGeenOrders->isHidden());
    // Stores an order with two lines and then announces that orders have changed on this
    // connection. The announcement is what the page reacts to; the rows alone would go unnoticed.
    const auto opgeslagen = [this](int order) {
        o.order(order);
        for (int item = 1; item <= 2; ++item)
            o.regel(order, item, QStringLiteral("0"));
        platform::Wijzigingen::meld(o.fx.dm.verbinding(), platform::Gegevens::Orders);
    };
    opgeslagen(1);
    platform::Dataset &lijst = *o.dmOrders.cdsOrderEnRegelInfo;
    EXPECT_EQ(lijst.recordCount(), 2);
    EXPECT_FALSE(pagina().dbgOrderRegelInfo->isHidden());
    EXPECT_TRUE(pagina().lbGeenOrders->isHidden());

    QTableView &tabel = *pagina().dbgOrderRegelInfo;
    // The second row is chosen on purpose: a list that fell back to its first row after reading
    // again would not be noticed with the first one chosen.
    tabel.setCurrentIndex(tabel.model()->index(1, 0));
    const int order = pagina().HuidigeOrder();
    const int item = pagina().HuidigItem();
    QSignalSpy gelezen(&lijst, &platform::Dataset::rowsReset);
    opgeslagen(2);
    EXPECT_EQ(lijst.recordCount(), 4);
    EXPECT_EQ(pagina().HuidigeOrder(), order);
    EXPECT_EQ(pagina().HuidigItem(), item);

    // How many resets one refresh gives is measured here and not assumed, and serves as the
    // measure for the catch-up below. It must be above zero, or comparing with it would prove
    // nothing.
    const qsizetype eenKeer = gelezen.count();
    ASSERT_GT(eenKeer, 0);
    gelezen.clear();
    pagina().hide();
    // Two orders arrive while the page is hidden. It may read nothing at that time, and showing it
    // again must cost one refresh, not one for each order missed.
    opgeslagen(3);
    opgeslagen(4);
    EXPECT_EQ(gelezen.count(), 0);
    pagina().show();
    EXPECT_EQ(gelezen.count(), eenKeer);
    // Four orders of two lines each.
    EXPECT_EQ(lijst.recordCount(), 8);
}

// A note that releases its order lines (deleted from the note list or by
// another copy of the program) shows on the open Orders page at once: the
// line is no longer "LAB met EAB".
TEST_F(OrderPagina, EenNotaDieRegelsLoslaatToontZichMeteen)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("0"));
    // The note is a bare row with only a number, enough to link the line to. The link is made
    // before the page is shown, so the first reading already has the line as linked.
    o.sql(QStringLiteral("insert into EAB (NUMMER) values (50)"));
    o.sql(QStringLiteral("update ORDERS_ITEMS set EAB = 50 where ORDERNUMMER = 1 and ITEM = 1"));
    pagina().show();
    platform::Dataset &lijst = *o.dmOrders.cdsOrderEnRegelInfo;
    ASSERT_TRUE(lijst.locate(QStringLiteral("ORDERNUMMER;ITEM"), {1, 1}));
    EXPECT_TRUE(lijst.fieldByName(QStringLiteral("calcEAB")).asBoolean());

    // Removes the note by the call that also releases its order lines. The page is not told to
    // refresh here; the list has to follow by itself.
    deliverynotes::VerwijderEABMetKoppelingen(o.fx.dm.sqlConn(), 50, false);
    // The list was read again in between, so the line is looked up anew before its field is
    // checked.
    ASSERT_TRUE(lijst.locate(QStringLiteral("ORDERNUMMER;ITEM"), {1, 1}));
    EXPECT_FALSE(lijst.fieldByName(QStringLiteral("calcEAB")).asBoolean());
}

// "Verversen" reads the list and nothing of the order that becomes current
// (the first row's); "Open order" shows the chosen order's own buyer and
// reference, whichever order the list made current.
TEST_F(OrderPagina, VerversenLeestAlleenDeLijstEnHetVensterToontDeGekozenOrder)
{
    // Buyer code and reference both end in the order number, so a window that showed the other
    // order's data would be caught.
    for (const int order : {1, 2}) {
        o.order(order);
        o.regel(order, 1, QStringLiteral("0"));
        o.partij(order, 1, 1, QStringLiteral("BY"), QStringLiteral("871204300000%1").arg(order));
        o.referentie(order, 1, 1, QStringLiteral("ON"), QStringLiteral("PO-%1").arg(order));
    }
    // Two rounds: the first starts from a new page, the second from a list that is already open,
    // and both must end with the same datasets active.
    for (int keer = 0; keer < 2; ++keer) {
        pagina().acVerversExecute();
        // Of all the module's datasets only the list may be open after a refresh. An open one for
        // lines, parties or references would mean that the current order was read along with it.
        for (const platform::Dataset *ds : o.dmOrders.datasets())
            EXPECT_EQ(ds->active(), ds == o.dmOrders.cdsOrderEnRegelInfo) << ds->objectName().toStdString();
        auto *model = pagina().dbgOrderRegelInfo->model();
        // The first row's order is the current one, even though none of its details have been
        // read.
        EXPECT_EQ(o.dmOrders.Ordernummer, model->data(model->index(0, kolomVan("ORDERNUMMER"))).toInt());
    }

    // Both orders are opened in turn, so at least one of them is not the order the refresh made
    // current.
    for (const int order : {1, 2}) {
        kiesRegel(order, 1);
        QString ordernummer, koper;
        // The texts are taken from the labels while the window is open, and the window is then
        // closed so that the call below can return. The comparison follows after that.
        QTimer::singleShot(0, [&] {
            auto *venster = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(venster, nullptr);
            ordernummer = testsupport::afleesbaar<QLabel>(*venster, QStringLiteral("Ordernummer"))->text();
            koper = venster->findChild<QLabel *>(QStringLiteral("lbKoperEAN"))->text();
            venster->reject();
        });
        pagina().acOpenOrderExecute();
        EXPECT_EQ(ordernummer, QStringLiteral("PO-%1").arg(order));
        EXPECT_EQ(koper, QStringLiteral("871204300000%1").arg(order));
    }
}

// Without orders the grid makes way for a text that says so. The page must nevertheless have set
// up its filter choices, its actions and its windows on the shell, because other parts use them
// whether there are orders or not.
TEST_F(OrderPagina, LegeLijstToontHetPaneel)
{
    pagina();
    EXPECT_TRUE(pagina().dbgOrderRegelInfo->isHidden());
    EXPECT_FALSE(pagina().lbGeenOrders->isHidden());
    EXPECT_EQ(pagina().lbGeenOrders->text(), QStringLiteral("Er zijn momenteel geen orders die aan de selectiecriteria voldoen"));
    EXPECT_EQ(pagina().cbFilter->count(), 5);
    // The menu items that run the page's operations.
    for (const char *id : {"orders.open", "orders.verversen", "orders.responseadres", "test.antwoordadres",
                           "mail.ordersverzenden"})
        EXPECT_TRUE(shell.acties.contains(QString::fromLatin1(id))) << id;
    // The delivery-note page reaches the order windows through the shell.
    EXPECT_NE(shell.ordervensters(), nullptr);
}

} // namespace
