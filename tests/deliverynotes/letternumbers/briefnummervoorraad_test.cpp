// The letter-number stock refilled from a stand-in of the auction's service on
// 127.0.0.1: numbers stored in reply order with each series' own end date, a
// refused or failed call stores nothing and is asked once, a number already
// in stock stops the storing, and every action leaves its log file.
#include "tests/deliverynotes/letternumbers/briefnummerfixture.h"
#include "tests/support/servers/grootantwoord.h"

#include "core/database/dmalg.h"
#include "core/forms/falginst.h"
#include "platform/system/logging.h"
#include "platform/actions/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Holds characters that XML escapes, so the request must show them as entities, and the word
// Geheim, by which the tests look for the code in a log.
const QString Code = QStringLiteral("Geheim&<42>");

// With a buffer of 500 and an empty table a refill is due at once, so a test often has to set only
// the reply. The server is new for each fixture, and so is its list of requests.
struct VoorraadFixture : BriefnummerFixture {
    BriefnummerDienstStandIn standIn;
    VoorraadFixture()
    {
        alginst(QStringLiteral("FH_A4_KNR"), 8123);
        alginst(QStringLiteral("FH_A4_KODE"), Code);
        alginst(QStringLiteral("A4_BUFFER"), 500);
    }
    QString logTekst(const QString &pad)
    {
        QFile f(pad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pad.toStdString();
        return QString::fromUtf8(f.readAll());
    }
};

} // namespace

TEST(BriefnummerVoorraad, ARefillStoresEverySeriesInOrderWithItsOwnEndDate)
{
    VoorraadFixture f;
    f.voorraad(3); // keys 1-3 are taken; the new numbers follow them
    f.standIn.antwoord = briefnummerResultaat(briefnummerReeks(QStringLiteral("ABCDEFGH"), QStringLiteral("20270131"))
                                              + briefnummerReeks(QStringLiteral("KLMNPQRS"), QStringLiteral("20270315")))
                             .toStdString();
    QStringList gelogd;
    // The function keeps a reference to the local list, so the sink is removed again below before
    // that list goes away.
    const int sink = platform::Log::addSink([&](const platform::LogEntry &e) { gelogd << e.text; });

    Briefnummerbeheer beheer(f.fx.dm, f.logMap(), f.service(f.standIn.dienst()));
    beheer.LeesInstellingen(f.fx.dialogs);
    // The settings are read before the level is judged: 3 numbers in stock against a buffer of 500
    // makes a refill due.
    ASSERT_TRUE(beheer.BijwerkenNodig());
    EXPECT_EQ(beheer.VoorraadBijwerken(f.fx.dialogs).tekst, BriefnummersBijgewerkt);
    platform::Log::removeSink(sink);

    ASSERT_EQ(f.standIn.verzoeken.size(), 1u);
    EXPECT_EQ(f.standIn.verzoeken[0].soapActie, "\"http://tempuri.org/FHOpvragenBriefnrs\"");
    const QString body = QString::fromStdString(f.standIn.verzoeken[0].body);
    EXPECT_TRUE(body.contains(QStringLiteral("<Aanvoerdernr>8123</Aanvoerdernr>"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("<Softwarecode>QUB</Softwarecode>"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("<Toegangscode>Geheim&amp;&lt;42&gt;</Toegangscode>"))) << body.toStdString();
    // The lines that the program logged during the refill must not hold the access code, neither
    // as typed nor escaped, which is why only its first word is looked for.
    for (const QString &regel : gelogd)
        EXPECT_FALSE(regel.contains(QStringLiteral("Geheim"))) << regel.toStdString();

    const QStringList nummers = f.fx.kolom(QStringLiteral("select BRIEFNR from BRIEFNUMMERS where NUMMER > 3 order by NUMMER"));
    // Twice 759: indexes 0 to 758 hold the first series and 759 starts the second, so the order of
    // the reply is the order of the keys.
    ASSERT_EQ(nummers.size(), 1518);
    EXPECT_EQ(nummers[0], QStringLiteral("ABCDEFGH0A"));
    EXPECT_EQ(nummers[758], QStringLiteral("ABCDEFGHZZ"));
    EXPECT_EQ(nummers[759], QStringLiteral("KLMNPQRS0A"));
    EXPECT_EQ(nummers.last(), QStringLiteral("KLMNPQRSZZ"));
    // Two distinct rows for 1518 numbers mean that within a series each number has the same end
    // date and that the two dates are not mixed up.
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select distinct cast(DATUM2 as date) || ' ' || substring(BRIEFNR from 1 for 8) "
                                        "from BRIEFNUMMERS where NUMMER > 3")),
              (QStringList{QStringLiteral("2027-01-31 ABCDEFGH"), QStringLiteral("2027-03-15 KLMNPQRS")}));
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select distinct cast(DATUM1 as date) from BRIEFNUMMERS where NUMMER > 3")),
              QStringList{QDate::currentDate().toString(Qt::ISODate)});
    // Counts over the whole table, including the three rows made beforehand: none is marked as
    // used or tied to a grower number.
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BRIEFNUMMERS where GEBRUIKT is not null or KWEKERNR is not null")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(beheer.overzicht().voorraad, 1521);
    // The dataset of the data module is brought up to date as well, so its readers see the new
    // numbers: 3 + 1518 = 1521.
    EXPECT_EQ(f.fx.dm.cdsBriefnummers->recordCount(), 1521);
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << f.fx.dialogs.texts().join(u'|').toStdString();

    ASSERT_EQ(beheer.laatsteLog(), QDir(f.logMap()).filePath(QStringLiteral("qxA4Log0001.txt")));
    const QString log = f.logTekst(beheer.laatsteLog());
    EXPECT_TRUE(log.startsWith(QStringLiteral("Tulvermark Briefnummer WebService Logbestand \n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Bericht       : 1 van 1\nKwekernummer  : 8123\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("reeksen : \nABCDEFGH aantal \nKLMNPQRS aantal \n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("succes voor kwekernr 8123 : reeks KLMNPQRS"))) << log.toStdString();
    // The reply is logged word for word, while the code from the request stays out of the file, as
    // the last check shows.
    EXPECT_TRUE(log.contains(QStringLiteral("ORGINEEL RESPONSE van WEBSERVICE\n") + QString::fromStdString(f.standIn.antwoord))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("-einde-\n"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Geheim")));
}

// The access code is typed in the settings ("Print-instellingen",
// "Floraholland", "Code"): it is stored encrypted, never in clear, and the
// refill sends it to the service.
TEST(BriefnummerVoorraad, TheCodeTypedInTheSettingsIsStoredEncryptedAndSentToTheService)
{
    // The plain fixture is used, because the code has to come from the window and not from a
    // ready-made setting.
    BriefnummerFixture f;
    BriefnummerDienstStandIn standIn;
    standIn.antwoord = briefnummerResultaat(briefnummerReeks(QStringLiteral("ABCDEFGH"), QStringLiteral("20270131"))).toStdString();
    f.alginst(QStringLiteral("FH_A4_KNR"), 8123);
    f.alginst(QStringLiteral("A4_BUFFER"), 500);
    core::TDMAlg alg{f.fx.dm};
    {
        core::TFAlgInst instellingen({f.fx.dm, alg, platform::installedDialogs()});
        auto *code = instellingen.findChild<QLineEdit *>(QStringLiteral("FH_A4_KODE"));
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->echoMode(), QLineEdit::Password);
        QTest::keyClicks(code, QStringLiteral("Toegang-77"));
        instellingen.OKClick();
    }
    // Read straight from the table, past the code that decrypts it. The stored text has a fixed
    // beginning and does not contain what was typed.
    const QString opgeslagen = f.fx.kolom(QStringLiteral("select FH_A4_KODE from ALGINST")).value(0);
    EXPECT_TRUE(opgeslagen.startsWith(QStringLiteral("TVG1:"))) << opgeslagen.toStdString();
    EXPECT_FALSE(opgeslagen.contains(QStringLiteral("Toegang-77")));

    Briefnummerbeheer beheer(f.fx.dm, f.logMap(), f.service(standIn.dienst()));
    beheer.LeesInstellingen(f.fx.dialogs);
    EXPECT_EQ(beheer.VoorraadBijwerken(f.fx.dialogs).tekst, BriefnummersBijgewerkt);
    ASSERT_EQ(standIn.verzoeken.size(), 1u);
    const QString body = QString::fromStdString(standIn.verzoeken[0].body);
    // The typed code arrives readable, so the stored text was decrypted on the way to the request.
    EXPECT_TRUE(body.contains(QStringLiteral("<Toegangscode>Toegang-77</Toegangscode>"))) << body.toStdString();
}

TEST(BriefnummerVoorraad, AFailedCallStoresNothingIsAskedOnceAndIsLogged)
{
    struct Geval {
        const char *naam;
        int status;
        QString antwoord;
        int wachtenMs;
        // Reasons for the caller to tell; empty when the failure is found in the log alone.
        QStringList waarschuwingen;
        QString inLog;
    };
    // The placeholder takes the message element or nothing; the code E12 is in both fault cases,
    // and it is what makes the reply count as a fault.
    const QString fout = QStringLiteral(
        "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
        "<faultcode>soap:Server</faultcode><faultstring>Fout</faultstring><detail><Code>E12</Code>%1</detail></soap:Fault>"
        "</soap:Body></soap:Envelope>");
    // The text as the grower reads it. The carriage returns are line breaks, and a missing message
    // is filled in as onbekend.
    const auto foutTekst = [](const QString &melding) {
        return QStringLiteral("Ophalen van briefnummers niet gelukt : de volgende fout heeft zich voorgedaan :\rKwekernummer : "
                              "8123\rKode : E12\r%1\r\rZie de documentatie voor de te ondernemen actie.")
            .arg(melding);
    };
    const QList<Geval> gevallen{
        {"SOAP fault with a message", 500, fout.arg(QStringLiteral("<Message>Toegangscode onjuist</Message>")), 0,
         {foutTekst(QStringLiteral("Toegangscode onjuist"))}, QStringLiteral("  == > melding  : Toegangscode onjuist")},
        {"SOAP fault without a message", 500, fout.arg(QString()), 0, {foutTekst(QStringLiteral("onbekend"))},
         QStringLiteral("  == > foutkode : E12")},
        {"a reply without series", 200, briefnummerResultaat(QString()), 0, {}, QStringLiteral("reeksen : \n====")},
        {"no answer within the time-out", 200, briefnummerResultaat(briefnummerReeks(QStringLiteral("ABCDEFGH"), QStringLiteral("20270131"))),
         3000, {}, QStringLiteral("fout bij ophalen briefnummrs voor kwekernummer8123 : ")},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        VoorraadFixture f;
        f.standIn.status = g.status;
        f.standIn.antwoord = g.antwoord.toStdString();
        f.standIn.wachten = std::chrono::milliseconds(g.wachtenMs);
        // The delay of 3000 ms must outlast the client, so that case gets one second and the
        // others ten. The server's destructor breaks off the rest of the wait.
        Briefnummerbeheer beheer(f.fx.dm, f.logMap(), f.service(f.standIn.dienst(g.wachtenMs > 0 ? 1 : 10)));
        beheer.LeesInstellingen(f.fx.dialogs);
        // Clears what reading the settings may have shown, so the check below sees only the
        // refill.
        f.fx.dialogs.clear();
        const BriefnummerUitkomst uitkomst = beheer.VoorraadBijwerken(f.fx.dialogs);
        EXPECT_EQ(uitkomst.tekst, BriefnummersNietGelukt);
        // One request also after a time-out: a failed call is not repeated.
        EXPECT_EQ(f.standIn.verzoeken.size(), 1u);
        // The reasons come back for the caller to tell once; nothing is shown here.
        EXPECT_EQ(uitkomst.redenen, g.waarschuwingen);
        EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BRIEFNUMMERS")), QStringList{QStringLiteral("0")});
        const QString log = f.logTekst(beheer.laatsteLog());
        EXPECT_TRUE(log.contains(g.inLog)) << log.toStdString();
        // In the time-out case no reply came in, so there is none to find in the log.
        if (g.wachtenMs == 0) {
            EXPECT_TRUE(log.contains(g.antwoord)) << log.toStdString();
        }
    }
}

TEST(BriefnummerVoorraad, NoServiceListeningStoresNothingAndLogsTheReason)
{
    VoorraadFixture f;
    BriefnummerDienst dienst = f.standIn.dienst(2);
    dienst.adres = QStringLiteral("http://127.0.0.1:1/FHBriefnrs.asmx");
    Briefnummerbeheer beheer(f.fx.dm, f.logMap(), f.service(dienst));
    beheer.LeesInstellingen(f.fx.dialogs);
    EXPECT_EQ(beheer.VoorraadBijwerken(f.fx.dialogs).tekst, BriefnummersNietGelukt);
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BRIEFNUMMERS")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(beheer.informatie().first().startsWith(QStringLiteral("fout bij ophalen briefnummrs voor kwekernummer8123 : ")))
        << beheer.informatie().join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(beheer.laatsteLog()));
}

// A service that answers on and on (100 MB) is cut off after what a list of
// series can hold: nothing is stored, the reason is logged, and the log
// holds nothing of the reply.
TEST(BriefnummerVoorraad, AReplyFarLongerThanAListOfSeriesIsCutOffEarly)
{
    VoorraadFixture f;
    testsupport::GrootAntwoord groot(false);
    // A minute is meant to be wide enough that the size of the reply ends the call and not the
    // time limit.
    BriefnummerDienst dienst = f.standIn.dienst(60);
    dienst.adres = QStringLiteral("http://127.0.0.1:%1/FHBriefnrs.asmx").arg(groot.poort());
    Briefnummerbeheer beheer(f.fx.dm, f.logMap(), f.service(dienst));
    beheer.LeesInstellingen(f.fx.dialogs);
    EXPECT_EQ(beheer.VoorraadBijwerken(f.fx.dialogs).tekst, BriefnummersNietGelukt);
    EXPECT_TRUE(groot.clientGestopt());
    // Far above the limit of 256 kB, as the server can send more than the client has read before
    // it notices the end, yet far below the full 100 MB.
    EXPECT_LT(groot.verstuurd(), 8u * 1024 * 1024) << groot.verstuurd();
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BRIEFNUMMERS")), QStringList{QStringLiteral("0")});
    const QString log = f.logTekst(beheer.laatsteLog());
    EXPECT_TRUE(log.contains(QStringLiteral("antwoord groter dan 256 kB"))) << log.left(2000).toStdString();
    // The log stays smaller than the 256 kB that may be read, so a reply of that size cannot have
    // been copied into it.
    EXPECT_LT(QFileInfo(beheer.laatsteLog()).size(), 64 * 1024);
}

TEST(BriefnummerVoorraad, ANumberAlreadyInStockStopsTheStoringAfterTheNumbersBeforeIt)
{
    VoorraadFixture f;
    // A used number counts as well: ABCDEFGH0C is the third of its series, so the first two can
    // still be stored.
    f.fx.dm.ExecSQL(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (7, 'ABCDEFGH0C', 'J')"));
    f.standIn.antwoord = briefnummerResultaat(briefnummerReeks(QStringLiteral("ABCDEFGH"), QStringLiteral("20270131"))).toStdString();
    Briefnummerbeheer beheer(f.fx.dm, f.logMap(), f.service(f.standIn.dienst()));
    beheer.LeesInstellingen(f.fx.dialogs);
    f.fx.dialogs.clear();
    const BriefnummerUitkomst uitkomst = beheer.VoorraadBijwerken(f.fx.dialogs);
    EXPECT_EQ(uitkomst.tekst, BriefnummersNietGelukt);
    // The new keys follow 7, the highest in the table, and the two numbers stored before the clash
    // stay: the storing is not undone, though the outcome says it failed.
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select BRIEFNR from BRIEFNUMMERS order by NUMMER")),
              (QStringList{QStringLiteral("ABCDEFGH0C"), QStringLiteral("ABCDEFGH0A"), QStringLiteral("ABCDEFGH0B")}));
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(uitkomst.redenen,
              QStringList{QStringLiteral("Dit briefnummer is al een keer ingelezen. Probeert u het nogmaals. Mocht deze melding zich "
                                         "blijven voordoen, neem contact op met uw leverancier en/of de veiling")});
}

// A series whose numbers are longer than a barcode holds (ten characters) is
// refused whole with its reason, in a warning and in the log; the series
// that fit are stored.
TEST(BriefnummerVoorraad, ASeriesTooLongForABarcodeIsRefusedWithItsReason)
{
    VoorraadFixture f;
    // TESTREEKS has nine characters and gives numbers of eleven, one too many; ABCDEFGH has eight
    // and just fits. The long series comes first, which shows that refusing it does not stop the
    // next one.
    f.standIn.antwoord = briefnummerResultaat(briefnummerReeks(QStringLiteral("TESTREEKS"), QStringLiteral("20270131"))
                                              + briefnummerReeks(QStringLiteral("ABCDEFGH"), QStringLiteral("20270315")))
                             .toStdString();
    Briefnummerbeheer beheer(f.fx.dm, f.logMap(), f.service(f.standIn.dienst()));
    beheer.LeesInstellingen(f.fx.dialogs);
    f.fx.dialogs.clear();
    const BriefnummerUitkomst uitkomst = beheer.VoorraadBijwerken(f.fx.dialogs);

    const QStringList nummers = f.fx.kolom(QStringLiteral("select BRIEFNR from BRIEFNUMMERS order by NUMMER"));
    ASSERT_EQ(nummers.size(), 759);
    EXPECT_EQ(nummers.first(), QStringLiteral("ABCDEFGH0A"));
    EXPECT_EQ(nummers.last(), QStringLiteral("ABCDEFGHZZ"));
    const QString reden = QStringLiteral("De briefnummers van reeks TESTREEKS zijn 11 tekens lang; een barcode op de brief heeft er "
                                         "hoogstens 10. Deze reeks is niet ingelezen.");
    // The outcome is still a success, because one series was stored; the refusal travels beside it
    // as a reason, so a caller has to look at both.
    EXPECT_EQ(uitkomst.tekst, BriefnummersBijgewerkt);
    EXPECT_EQ(uitkomst.redenen, QStringList{reden + QStringLiteral("\nNeem contact op met de veiling.")});
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << f.fx.dialogs.texts().join('|').toStdString();
    const QString log = f.logTekst(beheer.laatsteLog());
    EXPECT_TRUE(log.contains(QStringLiteral("fout voor kwekernr 8123 : ") + reden)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("succes voor kwekernr 8123 : reeks ABCDEFGH"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("succes voor kwekernr 8123 : reeks TESTREEKS"))) << log.toStdString();
}

TEST(BriefnummerVoorraad, ARefillIsDueOnlyBelowTheBufferAndOtherwiseAsksNothing)
{
    struct Geval {
        int voorraad;
        int buffer;
        bool nodig;
    };
    // Due means strictly below the buffer: 150 against 200 is, 200 against 200 is not. With a
    // buffer of 0 even an empty stock needs no refill.
    for (const Geval g : {Geval{150, 200, true}, Geval{200, 200, false}, Geval{0, 0, false}}) {
        SCOPED_TRACE(g.voorraad);
        VoorraadFixture f;
        f.voorraad(g.voorraad);
        f.alginst(QStringLiteral("A4_BUFFER"), g.buffer);
        Briefnummerbeheer beheer(f.fx.dm, f.logMap(), f.service(f.standIn.dienst()));
        beheer.LeesInstellingen(f.fx.dialogs);
        EXPECT_EQ(beheer.BijwerkenNodig(), g.nodig);
        EXPECT_EQ(beheer.overzicht().bijwerkenTekst(), g.nodig ? QStringLiteral("Ja") : QStringLiteral("Nee"));
        // The free function gives the same answer from the database, without a Briefnummerbeheer
        // made by the caller.
        EXPECT_EQ(BriefnummersBijwerkenNodig(f.fx.dialogs, f.fx.dm), g.nodig);
        if (!g.nodig) {
            // VoorraadBijwerken judges the level itself, so a caller need not ask first: with
            // enough stock no request is sent and no log file is made.
            EXPECT_EQ(beheer.VoorraadBijwerken(f.fx.dialogs).tekst, BriefnummersVoldoende);
            EXPECT_TRUE(f.standIn.verzoeken.empty());
            EXPECT_TRUE(beheer.laatsteLog().isEmpty());
        }
    }
}

TEST(BriefnummerVoorraad, LogFilesTakeTheLowestFreeNumber)
{
    QTemporaryDir map;
    EXPECT_EQ(VolgendLogBestand(map.path()), QStringLiteral("qxA4Log0001.txt"));
    // With 1 and 3 taken the gap at 2 is filled, not 4 after the highest. Opening a file for
    // writing is enough to create it; an empty one takes its number too.
    for (const char *naam : {"qxA4Log0001.txt", "qxA4Log0003.txt"}) {
        QFile f(QDir(map.path()).filePath(QLatin1String(naam)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(VolgendLogBestand(map.path()), QStringLiteral("qxA4Log0002.txt"));
}

TEST(BriefnummerVoorraad, AnEmptyGrowerNumberIsToldAndLeesInstellingenMakesTheLogFolder)
{
    BriefnummerFixture f;
    // No service is passed, as this test makes no call. Without settings the grower number is
    // empty, which is told while the settings are read, and the log folder is made all the same.
    Briefnummerbeheer beheer(f.fx.dm, f.logMap());
    beheer.LeesInstellingen(f.fx.dialogs);
    EXPECT_EQ(beheer.overzicht().kwekernummer, QString());
    EXPECT_EQ(f.fx.dialogs.texts(),
              QStringList{QStringLiteral("Kwekernummer niet opgegeven. Ga naar Algemene instellingen en controleer de "
                                         "print-instellingen van FloraHolland")});
    EXPECT_TRUE(QDir(f.logMap()).exists());
}

// The send run's last step: with A4 printing on, a stock below its buffer is
// refilled through the installation's service and the outcome joins the
// run's summary, a failure as a warning; with A4 printing off nothing is asked.
TEST(BriefnummerVoorraad, TheSendRunsLastStepRefillsALowStockIntoTheSummary)
{
    const QString reeks = briefnummerResultaat(briefnummerReeks(QStringLiteral("ABCDEFGH"), QStringLiteral("20270131")));
    struct Geval {
        const char *naam;
        const char *a4;
        QString antwoord;
        QStringList meldingen;
        bool waarschuwing;
        size_t verzoeken;
        int voorraad;
    };
    // One series adds 759 numbers to the 3 in stock. A reply without series keeps the 3 and turns
    // the summary into a warning. With A4 printing off neither a request nor a message follows,
    // although the stock is low.
    const Geval gevallen[] = {
        {"refilled", "J", reeks, {BriefnummersBijgewerkt}, false, 1, 3 + 759},
        {"a reply without series", "J", briefnummerResultaat(QString()), {BriefnummersNietGelukt}, true, 1, 3},
        {"A4 printing off", "N", reeks, {}, false, 0, 3},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        VoorraadFixture f;
        f.voorraad(3);
        f.alginst(QStringLiteral("FH_A4"), QString::fromLatin1(g.a4));
        f.standIn.antwoord = g.antwoord.toStdString();
        // The step is given no service, so it finds the address in this file. The file goes into
        // ProgrammaMap, which the fixture has set, and is closed before the step reads it.
        QFile ini(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Briefnummers]\nAdres=%1\n").arg(f.standIn.dienst().adres).toUtf8());
        ini.close();

        core::VerzendRonde ronde;
        BriefnummersNaVerzenden(f.fx.dialogs, f.fx.dm, ronde);
        EXPECT_EQ(ronde.meldingen, g.meldingen);
        EXPECT_EQ(ronde.waarschuwing, g.waarschuwing);
        EXPECT_EQ(f.standIn.verzoeken.size(), g.verzoeken);
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select count(*) from BRIEFNUMMERS")).value(0), QString::number(g.voorraad));
    }
}

// The refill logs go with the program's log, also when that had to move to
// the user's own folder.
TEST(BriefnummerVoorraad, TheRefillLogsFollowTheProgramsLogFolder)
{
    QTemporaryDir map;
    // Set before the object is made: without a folder of its own, Briefnummerbeheer takes the one
    // of the program's log, here with a closing slash.
    platform::Log::setFolder(map.filePath(QStringLiteral("Log")));
    testsupport::TestDM fx;
    EXPECT_EQ(Briefnummerbeheer(fx.dm).logMap(), map.filePath(QStringLiteral("Log/")));
    // Back to no folder, as the log must not keep pointing at a temporary folder that is about to
    // be removed.
    platform::Log::setFolder({});
}

TEST(BriefnummerVoorraad, TheServiceSettingsComeFromTheProgramFolder)
{
    BriefnummerFixture f;
    // No settings file exists yet, so these are the defaults: an empty address, the tempuri
    // namespace and sixty seconds.
    const BriefnummerDienst standaard = LeesBriefnummerDienst();
    EXPECT_EQ(standaard.adres, QString());
    EXPECT_EQ(standaard.naamruimte, QStringLiteral("http://tempuri.org/"));
    EXPECT_EQ(standaard.tijdslimietSeconden, 60);
    QFile ini(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Briefnummers]\nAdres=https://briefnummers.example/FHBriefnrs.asmx\nNaamruimte=urn:fh\nTijdslimiet=15\n");
    ini.close();
    // The file is read again at this call, so the new values appear without a restart.
    const BriefnummerDienst dienst = LeesBriefnummerDienst();
    EXPECT_EQ(dienst.adres, QStringLiteral("https://briefnummers.example/FHBriefnrs.asmx"));
    EXPECT_EQ(dienst.naamruimte, QStringLiteral("urn:fh"));
    EXPECT_EQ(dienst.tijdslimietSeconden, 15);

    // Without an address nothing is sent; the reason is told in the result.
    const SoapUitkomst uitkomst = FHOpvragenBriefnrs(standaard, 1, FHBriefnrsSoftwarecode, QStringLiteral("x"));
    // standaard was read before the file existed and still has the empty address.
    EXPECT_FALSE(uitkomst.gelukt);
    EXPECT_FALSE(uitkomst.fout.isEmpty());
}

// The page's stock panel: numbers past their last day go first and are
// counted, used ones do not count as stock, the days run to the last end date.
TEST(BriefnummerVoorraad, TheStockPanelsFiguresRemoveExpiredNumbersFirst)
{
    VoorraadFixture f;
    const QDate vandaag = QDate::currentDate();
    // End dates are counted from today, so the rows keep their meaning on any day. S0003 and S0005
    // are free and S0004 is used; a GEBRUIKT of null counts as not used.
    const struct {
        const char *briefnr;
        int dagen; // the end date, counted from today
        const char *gebruikt;
    } rijen[] = {{"S0001", 0, "N"}, {"S0002", -3, "N"}, {"S0003", 20, "N"}, {"S0004", 20, "J"}, {"S0005", 30, nullptr}};
    int nummer = 0;
    for (const auto &r : rijen)
        f.fx.dm.ExecSQL(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, DATUM2, GEBRUIKT) values (%1, '%2', '%3', %4)")
                  .arg(++nummer)
                  .arg(QLatin1String(r.briefnr), vandaag.addDays(r.dagen).toString(QStringLiteral("dd.MM.yyyy")),
                       r.gebruikt ? QStringLiteral("'%1'").arg(QLatin1String(r.gebruikt)) : QStringLiteral("NULL")));

    const BriefnummerStand stand = BriefnummerVoorraadStand(f.fx.dm.sqlConn());

    // S0002 ended three days ago and S0001 ends today; both are removed, so here the last day
    // itself already counts as over.
    EXPECT_EQ(stand.verwijderd, 2);
    EXPECT_EQ(stand.vrij, 2);
    // Counted to the latest end date in stock, that of S0005.
    EXPECT_EQ(stand.dagen, 30);
    // The used number S0004 stays in the table; only the end date removes rows.
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select BRIEFNR from BRIEFNUMMERS order by NUMMER")), (QStringList{"S0003", "S0004", "S0005"}));
}
