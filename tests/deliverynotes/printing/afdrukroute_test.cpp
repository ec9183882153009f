// The printing road end to end on a real database: a new FloraHolland note
// printed to PDF, confirmed, its message made by the note writer and stored,
// order lines linked and the letter-number counter moved on; and every way
// the road stops without pretending success.
#include "core/auctions/briefnummers.h"
#include "imagebank/storage/beeldbank.h"
#include "core/database/dmalg.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/forms/printing/afdrukoordeel.h"
#include "deliverynotes/printing/afdrukopties.h"
#include "deliverynotes/printing/afdrukroute.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "platform/actions/actiebewaking.h"
#include "tests/support/files/pdfsymbolen.h"
#include "tests/support/kindproces.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <optional>
#include <memory>

#include <gtest/gtest.h>

using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

const QString correct = VraagCorrectAfgedrukt;

struct RouteFixture : AanvoerbriefFixture {
    QTemporaryDir map;
    Aanvoerbrief brief{fx.dm, vbn, eab, fx.dialogs};
    NotaKarren karren{fx.dm, fx.dialogs, brief};
    Afdrukroute route{fx.dm, vbn, brief};

    // A clock note at Naaldwijk with one lot from order 7, item 1.
    RouteFixture()
    {
        sql(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (1, 'AB1000', 'N')"));
        brief.NaOpslaan = [this] { karren.Bewaren(); };
        brief.Nieuw(klokBloemen());
        EXPECT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
        brief.ZetVeld(QStringLiteral("OPSTELBLOK"), QStringLiteral("A12"));
        sql(QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, RESP_STATUS) values (7, 1, 0)"));
        eab.cdsPartijen->edit();
        eab.cdsPartijen->fieldByName(QStringLiteral("INTERN_ORDERNUMMER")).setAsInteger(7);
        eab.cdsPartijen->fieldByName(QStringLiteral("ITEM")).setAsInteger(1);
        eab.cdsPartijen->post();
        karren.Nieuw();
        fx.dialogs.clear();
    }

    // As the editor runs it: under the guard, which shows a stop's one message.
    Afdrukroute::Uitkomst afdrukken(AfdrukModus modus)
    {
        Afdrukroute::Uitkomst uitkomst = Afdrukroute::Uitkomst::Gestopt;
        platform::voerBewaaktUit([&] {
            uitkomst = AfdrukrouteVolgen(fx.dialogs, route, modus, {}, {true, {}, map.path()});
        });
        return uitkomst;
    }
    QString notaTekst(const char *kolom)
    {
        return tekst(QStringLiteral("select %1 from EAB where NUMMER = %2").arg(QLatin1String(kolom)).arg(brief.Nummer()));
    }
    // The note writer refuses the note: its site is none it knows.
    void writerLaatFalen() { sql(QStringLiteral("update EAB set EINDVESTIGING = 99 where NUMMER = %1").arg(brief.Nummer())); }
    // The lot's plant passport, typed in its grid cell.
    void paspoort(const QString &tekst)
    {
        eab.cdsPartijen->edit();
        eab.cdsPartijen->fieldByName(QStringLiteral("PLANTENPASPOORT")).setAsString(tekst);
        eab.cdsPartijen->post();
    }
    int pdfs() { return int(QDir(map.path()).entryList({QStringLiteral("*.pdf")}).size()); }
    QString teller() { return tekst(QStringLiteral("select FHBARKODE from ALGINST")); }
    QString gebruikt() { return tekst(QStringLiteral("select GEBRUIKT from BRIEFNUMMERS where BRIEFNR = 'AB1000'")); }
    QString voorraad()
    {
        return tekst(QStringLiteral("select list(BRIEFNR || ':' || coalesce(EAB, '-'), ' ') from (select BRIEFNR, EAB from BRIEFNUMMERS order by NUMMER)"));
    }

    QString afgedrukt()
    {
        return tekst(QStringLiteral("select list(distinct coalesce(AFGEDRUKT, '-')) from BRIEVEN where EAB = %1").arg(brief.Nummer()));
    }
};

} // namespace

TEST(Afdrukroute, AConfirmedPrintStoresTheMessageLinksTheOrderAndMovesTheCounterOn)
{
    RouteFixture f;
    f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
    ASSERT_EQ(f.afdrukken(AfdrukModus::Afdrukken), Afdrukroute::Uitkomst::Gemaakt)
        << f.fx.dialogs.texts().join('|').toStdString();

    EXPECT_EQ(f.pdfs(), 1);
    EXPECT_TRUE(f.fx.dialogs.texts().contains(correct));
    // The note writer's interchange, stored with its reference.
    const QString bericht = f.notaTekst("BERICHT");
    const QString referentie = f.notaTekst("DOCUMENT_ID");
    EXPECT_EQ(referentie.size(), 14);
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("UNB+UNOA:2+4711:ZZ+"))) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(QStringLiteral("+%1++QUB ").arg(referentie))) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains(QStringLiteral("PTY+AB1000"))) << bericht.toStdString();
    EXPECT_EQ(f.notaTekst("cast(AANGEMAAKT as date)"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(f.notaTekst("EERSTE_BARCODE || '-' || LAATSTE_BARCODE"), QStringLiteral("AB1000-AB1000"));
    EXPECT_EQ(f.gebruikt(), QStringLiteral("J"));
    EXPECT_EQ(f.afgedrukt(), QStringLiteral("J"));
    EXPECT_EQ(f.tekst(QStringLiteral("select EAB || '/' || RESP_STATUS from ORDERS_ITEMS where ORDERNUMMER = 7")),
              QStringLiteral("%1/5").arg(f.brief.Nummer()));
    EXPECT_EQ(f.teller(), core::Get_VolgendeBarcode(f.fx.dm.sqlConn(), f.fx.dialogs, f.brief.Nummer(), core::TVeiling::FloraHolland, QStringLiteral("AB1000"), false, true, 0).code);
    EXPECT_NE(f.teller(), QStringLiteral("AB1000"));
}

// The codes a print takes are reserved on the counter at once; only a made
// message keeps them. Spoilt sheets stay behind the counter; codes that went
// on no paper go back, unless the counter was moved on meanwhile (by the
// grower or another workstation): then it stays where it was moved to.
TEST(Afdrukroute, TheCodesAPrintTookAreKeptOnlyWhenItsMessageIsMade)
{
    using platform::Answer;
    const struct {
        const char *naam;
        AfdrukModus modus;
        std::vector<Answer> antwoorden; // "Is de brief correct afgedrukt ? ", "Barcode ophogen ?"
        const char *tussendoor;         // the counter set while the print waits for its verdict
        const char *teller;             // afterwards; A4: the stock's numbers with the note holding each
        const char *brief;              // the letter's code afterwards
        bool a4 = false;                // FloraHolland A4, numbered from the stock
    } gevallen[] = {
        {"gemaakt", AfdrukModus::Afdrukken, {Answer::Yes}, nullptr, "AB1001", "AB1000"},
        {"voorbeeld", AfdrukModus::Voorbeeld, {}, nullptr, "AB1000", "AB1000"},
        {"niet correct, niet ophogen", AfdrukModus::Afdrukken, {Answer::No, Answer::No}, nullptr, "AB1000", "AB1000"},
        {"niet correct, ophogen", AfdrukModus::Afdrukken, {Answer::No, Answer::Yes}, nullptr, "AB1001", "AB1001"},
        {"niet correct, teller intussen verzet", AfdrukModus::Afdrukken, {Answer::No, Answer::No}, "AB2000", "AB2000", "AB1000"},
        // A stock number is held by the note while it prints: used (and so
        // gone) once made, free again otherwise; a wrong print's reprint
        // goes on the number the note holds.
        {"A4 gemaakt", AfdrukModus::Afdrukken, {Answer::Yes}, nullptr, "AB1001:-", "AB1000", true},
        {"A4 voorbeeld", AfdrukModus::Voorbeeld, {}, nullptr, "AB1000:- AB1001:-", "AB1000", true},
        {"A4 niet correct, niet ophogen", AfdrukModus::Afdrukken, {Answer::No, Answer::No}, nullptr, "AB1000:- AB1001:-", "AB1000", true},
        {"A4 niet correct, ophogen", AfdrukModus::Afdrukken, {Answer::No, Answer::Yes}, nullptr, "AB1000:- AB1001:-", "AB1000", true},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        RouteFixture f;
        if (g.a4) {
            f.sql(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (2, 'AB1001', 'N')"));
            f.alginst(QStringLiteral("FH_A4"), QStringLiteral("J"));
            f.brief.A4Herlezen();
        }
        f.fx.dialogs.setDefaultAnswer(Answer::Yes);
        f.fx.dialogs.answerYes(); // the checks' warning
        for (const Answer a : g.antwoorden)
            f.fx.dialogs.answer(a);
        f.fx.dialogs.whileOpen = [&] {
            if (g.tussendoor && f.fx.dialogs.questions().back().text == correct)
                f.sql(QStringLiteral("update ALGINST set FHBARKODE = '%1'").arg(QLatin1String(g.tussendoor)));
        };
        f.afdrukken(g.modus);
        EXPECT_EQ(g.a4 ? f.voorraad() : f.teller(), QString::fromLatin1(g.teller)) << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select trim(BARCODE) from BRIEVEN where EAB = %1").arg(f.brief.Nummer())),
                  QStringList{QString::fromLatin1(g.brief)});
    }
}

// None of them stores a message, a reference, used letter numbers or
// printed marks; the letters saved on the way keep their codes.
TEST(Afdrukroute, APreviewOrAFailedOrDeclinedPrintStoresNothing)
{
    const struct {
        const char *naam;
        AfdrukModus modus;
        bool writerFaalt;
        std::vector<platform::Answer> antwoorden; // "Is de brief correct afgedrukt ? ", "Barcode ophogen ?"
        Afdrukroute::Uitkomst uitkomst;
        int pdfs;
        QString melding; // must be among the questions; empty: none
        bool gevraagdCorrect;
        QString grenzen; // EERSTE_BARCODE-LAATSTE_BARCODE afterwards
        int boxes;       // messages, warnings and errors shown
    } gevallen[] = {
        // In PDF mode the preview is written as a file too.
        {"voorbeeld", AfdrukModus::Voorbeeld, false, {}, Afdrukroute::Uitkomst::Voorbeeld, 1, {}, false, QStringLiteral("AB1000-AB1000"), 0},
        {"writer faalt", AfdrukModus::Afdrukken, true, {platform::Answer::Yes}, Afdrukroute::Uitkomst::Gestopt, 1,
         QStringLiteral("EAB niet gemaakt: Vestiging van EAB onbepaald : 99"), true, QStringLiteral("AB1000-AB1000"), 1},
        {"niet correct, niet ophogen", AfdrukModus::Afdrukken, false, {platform::Answer::No, platform::Answer::No},
         Afdrukroute::Uitkomst::NietCorrect, 1, QStringLiteral("Barcode ophogen ?"), true, QStringLiteral("-"), 0},
    };
    for (const auto &g : gevallen) {
        RouteFixture f;
        if (g.writerFaalt) {
            f.writerLaatFalen();
            // A known image-bank account: the refusal is the only thing to tell.
            f.sql(QStringLiteral("update BEELDBANK_ACCOUNTS set EAN = '8712345000001'"));
            f.fx.dm.DatasetVerversen(&f.fx.beeldbank.accounts());
        }
        f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        // The checks ask first (a clock lot without photos): the road goes on.
        f.fx.dialogs.answerYes();
        for (const platform::Answer a : g.antwoorden)
            f.fx.dialogs.answer(a);
        const QString voor = f.teller();
        EXPECT_EQ(f.afdrukken(g.modus), g.uitkomst) << g.naam << ": " << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(f.pdfs(), g.pdfs) << g.naam;
        EXPECT_EQ(f.fx.dialogs.texts().contains(correct), g.gevraagdCorrect) << g.naam;
        if (!g.melding.isEmpty()) {
            EXPECT_TRUE(f.fx.dialogs.texts().contains(g.melding)) << g.naam << ": " << f.fx.dialogs.texts().join('|').toStdString();
        }
        // A refused note is told in one box, not by the writer and again by
        // the road; the others tell nothing.
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Message).size() + f.fx.dialogs.texts(Kind::Warning).size()
                      + f.fx.dialogs.texts(Kind::Error).size(),
                  g.boxes)
            << g.naam << ": " << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(f.notaTekst("BERICHT"), QString()) << g.naam;
        EXPECT_EQ(f.notaTekst("DOCUMENT_ID"), QString()) << g.naam;
        EXPECT_EQ(f.gebruikt(), QStringLiteral("N")) << g.naam;
        EXPECT_EQ(f.afgedrukt(), QStringLiteral("N")) << g.naam;
        // Nothing was made: the counter still stands on the sheet the note
        // was saved with, and the next note (or this one) goes on it.
        EXPECT_EQ(f.teller(), voor) << g.naam;
        EXPECT_EQ(f.notaTekst("coalesce(EERSTE_BARCODE, '') || '-' || coalesce(LAATSTE_BARCODE, '')"), g.grenzen) << g.naam;
        EXPECT_EQ(f.tekst(QStringLiteral("select coalesce(EAB, 0) || '/' || RESP_STATUS from ORDERS_ITEMS where ORDERNUMMER = 7")),
                  QStringLiteral("0/0")) << g.naam;
    }
}

// A FloraHolland note saved by "Voorbeeld" with its own code, then switched
// to "A4 printen": the paper, its Code 39 and the stored message carry the
// A4 number the editor shows, and that number is used up.
TEST(Afdrukroute, AnA4SwitchAfterAPreviewPrintsAndSendsTheCodeTheEditorShows)
{
    RouteFixture f;
    f.sql(QStringLiteral("update BRIEFNUMMERS set BRIEFNR = 'AB3001'"));
    f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
    ASSERT_EQ(f.afdrukken(AfdrukModus::Voorbeeld), Afdrukroute::Uitkomst::Voorbeeld) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(f.tekst(QStringLiteral("select list(BARCODE) from BRIEVEN where EAB = %1").arg(f.brief.Nummer())), QStringLiteral("AB1000"));
    const QStringList voorbeeld = QDir(f.map.path()).entryList({QStringLiteral("*.pdf")});

    ASSERT_TRUE(platform::voerBewaaktUit([&] { A4KeuzeToepassen(f.fx.dm, f.brief, f.karren, QStringLiteral("J")); }));
    ASSERT_TRUE(f.brief.A4());
    EXPECT_EQ(f.brief.Briefcode(), QStringLiteral("AB3001"));

    ASSERT_EQ(f.afdrukken(AfdrukModus::Afdrukken), Afdrukroute::Uitkomst::Gemaakt) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(f.brief.Briefcode(), QStringLiteral("AB3001"));
    QStringList gedrukt = QDir(f.map.path()).entryList({QStringLiteral("*.pdf")});
    for (const QString &oud : voorbeeld)
        gedrukt.removeAll(oud);
    ASSERT_EQ(gedrukt.size(), 1);
    QTemporaryDir werk;
    const QList<QByteArray> symbolen = testsupport::leesSymbolen(f.map.filePath(gedrukt.first()), "code39", werk.path());
    ASSERT_FALSE(symbolen.isEmpty());
    for (const QByteArray &symbool : symbolen) {
        EXPECT_TRUE(symbool.contains("AB3001")) << symbool.toStdString();
        EXPECT_FALSE(symbool.contains("AB1000")) << symbool.toStdString();
    }
    const QString bericht = f.notaTekst("BERICHT");
    EXPECT_TRUE(bericht.contains(QStringLiteral("AB3001"))) << bericht.toStdString();
    EXPECT_FALSE(bericht.contains(QStringLiteral("AB1000"))) << bericht.toStdString();
    EXPECT_EQ(f.tekst(QStringLiteral("select list(BARCODE) from BRIEVEN where EAB = %1").arg(f.brief.Nummer())), QStringLiteral("AB3001"));
    // Used, and so gone from the stock.
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from BRIEFNUMMERS where BRIEFNR = 'AB3001' and GEBRUIKT = 'N'")), 0);
}

// A first-run database has no Plantion letter code: the grower is asked for
// it before any paper; without one nothing is printed and he reads where to
// fill it in; with one the letter carries it.
TEST(Afdrukroute, AFirstRunPlantionLetterAsksForItsCodeBeforeAnyPaper)
{
    for (const bool ingevuld : {false, true}) {
        SCOPED_TRACE(ingevuld ? "ingevuld" : "geannuleerd");
        AanvoerbriefFixture f;
        QTemporaryDir map;
        Aanvoerbrief brief{f.fx.dm, f.vbn, f.eab, f.fx.dialogs};
        NotaKarren karren{f.fx.dm, f.fx.dialogs, brief};
        brief.NaOpslaan = [&] { karren.Bewaren(); };
        Afdrukroute route{f.fx.dm, f.vbn, brief};
        NieuweEABKeuze keuze = AanvoerbriefFixture::klokBloemen();
        keuze.vestiging = core::TVestiging::vesPlantion;
        f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        if (ingevuld)
            f.fx.dialogs.answerText(QStringLiteral("000100"));
        else
            f.fx.dialogs.answerCancel();
        Afdrukroute::Uitkomst uitkomst = Afdrukroute::Uitkomst::Gestopt;
        platform::voerBewaaktUit([&] {
            brief.Nieuw(keuze);
            brief.PartijToevoegen(QStringLiteral("TULP1"));
            karren.Nieuw();
            uitkomst = AfdrukrouteVolgen(f.fx.dialogs, route, AfdrukModus::Afdrukken, {}, {true, {}, map.path()});
        });
        const QStringList vragen = f.fx.dialogs.texts(Kind::Input);
        ASSERT_FALSE(vragen.isEmpty());
        EXPECT_FALSE(f.fx.dialogs.texts().mid(0, f.fx.dialogs.texts().indexOf(vragen.first())).contains(correct));
        if (ingevuld) {
            EXPECT_EQ(uitkomst, Afdrukroute::Uitkomst::Gemaakt) << f.fx.dialogs.texts().join('|').toStdString();
            EXPECT_EQ(f.fx.kolom(QStringLiteral("select BARCODE from BRIEVEN")), QStringList{QStringLiteral("000100")});
        } else {
            EXPECT_TRUE(QDir(map.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
            EXPECT_FALSE(f.fx.dialogs.texts().contains(correct));
            EXPECT_EQ(f.fx.dialogs.texts(Kind::Message).size(), 1) << f.fx.dialogs.texts().join('|').toStdString();
            EXPECT_TRUE(f.fx.dialogs.texts(Kind::Message).value(0).contains(QStringLiteral("Barkode")));
        }
        brief.NaOpslaan = nullptr;
        f.fx.dialogs.setDefaultAnswer(platform::Answer::No);
        platform::voerBewaaktUit([&] { BriefMagSluiten(f.fx.dialogs, brief); });
    }
}

TEST(Afdrukroute, NoA4LetterNumberLeftStopsBeforePrinting)
{
    RouteFixture f;
    f.alginst(QStringLiteral("FH_A4"), QStringLiteral("J"));
    f.sql(QStringLiteral("update BRIEFNUMMERS set GEBRUIKT = 'J'"));
    f.brief.A4Herlezen();
    f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);

    EXPECT_EQ(f.afdrukken(AfdrukModus::Afdrukken), Afdrukroute::Uitkomst::Gestopt);
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Warning).contains(QStringLiteral("A4 briefnummers zijn op. Haal nieuwe nummers op, of zet de "
                                                                          "functie A4-printen uit in de algemene instellingen. "
                                                                          "(Printinstellingen)")))
        << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(f.pdfs(), 0);
    EXPECT_FALSE(f.fx.dialogs.texts().contains(correct));
    EXPECT_EQ(f.notaTekst("BERICHT"), QString());
    // Stopped before anything was saved: no letter holds the "0".
    EXPECT_EQ(f.afgedrukt(), QString());
}

// An A4 letter number in stock that is longer than a barcode holds (read in
// before such series were refused) is refused with its reason when the lots
// get their letters, instead of being cut short on the letter.
TEST(Afdrukroute, AnA4LetterNumberTooLongForTheBarcodeIsRefused)
{
    RouteFixture f;
    f.alginst(QStringLiteral("FH_A4"), QStringLiteral("J"));
    f.sql(QStringLiteral("update BRIEFNUMMERS set BRIEFNR = 'TESTREEKS0A'"));
    f.brief.A4Herlezen();
    try {
        f.brief.BarcodesBepalen(true);
        ADD_FAILURE() << "the long letter number was taken";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Briefnummer TESTREEKS0A is 11 tekens lang; een barcode op de brief heeft "
                                                              "er hoogstens 10. Maak de voorraad in Briefnummerbeheer leeg en haal "
                                                              "nieuwe briefnummers op."));
    }
    EXPECT_NE(f.eab.cdsPartijen->fieldByName(QStringLiteral("BARCODE_IN_GRID")).asString().trimmed(), QStringLiteral("TESTREEKS0"));
}

TEST(Afdrukroute, AStoreThatFailsLeavesNeitherMessageNorReferenceNorUsedLetterNumbers)
{
    const struct {
        const char *naam;
        QStringList voorbereiden;
        QString reden;          // what the warning says after its start
        QString orderregel;     // EAB/RESP_STATUS of the order line afterwards
    } gevallen[] = {
        // The last statement of the store fails with the database's own reason.
        {"the database refuses",
         {QStringLiteral("create exception BRIEVEN_GESLOTEN 'brieven gesloten'"),
          QStringLiteral("create trigger BRIEVEN_NIET_AFDRUKKEN for BRIEVEN before update as begin exception BRIEVEN_GESLOTEN; end")},
         QStringLiteral("brieven gesloten"), QStringLiteral("0/0")},
        // Another workstation linked the order line to a note of its own
        // after this one read it: that link stays.
        {"the order line is another note's",
         {QStringLiteral("update ORDERS_ITEMS set EAB = 99 where ORDERNUMMER = 7 and ITEM = 1")},
         QStringLiteral("orderregel 1 van order 7 is intussen op een andere werkplek aan een andere EAB gekoppeld."), QStringLiteral("99/0")},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        RouteFixture f;
        for (const QString &sql : g.voorbereiden)
            f.sql(sql);
        f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        EXPECT_EQ(f.afdrukken(AfdrukModus::Handgeschreven), Afdrukroute::Uitkomst::Gestopt);

        const QStringList waarschuwingen = f.fx.dialogs.texts(Kind::Warning);
        ASSERT_EQ(waarschuwingen.size(), 1) << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(waarschuwingen.first().startsWith(QStringLiteral("De EAB is niet opgeslagen: ")));
        EXPECT_TRUE(waarschuwingen.first().contains(g.reden)) << waarschuwingen.first().toStdString();
        EXPECT_EQ(f.notaTekst("BERICHT"), QString());
        EXPECT_EQ(f.notaTekst("DOCUMENT_ID"), QString());
        EXPECT_EQ(f.gebruikt(), QStringLiteral("N"));
        EXPECT_EQ(f.afgedrukt(), QStringLiteral("N"));
        EXPECT_EQ(f.tekst(QStringLiteral("select coalesce(EAB, 0) || '/' || RESP_STATUS from ORDERS_ITEMS where ORDERNUMMER = 7")), g.orderregel);
    }
}

// A letter whose QR code cannot be made stops the print: the grower reads
// why once, as an error, after the rollback; no paper, no message, no
// printed mark and no order link. Corrected, the note prints with the same
// letter number.
TEST(Afdrukroute, AStoppedPrintIsToldOnceAndLeavesNothingUntilCorrected)
{
    RouteFixture f;
    f.alginst(QStringLiteral("FH_A4"), QStringLiteral("J"));
    f.brief.A4Herlezen();
    f.paspoort(QStringLiteral("NL-\u20ac23"));
    f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);

    EXPECT_EQ(f.afdrukken(AfdrukModus::Afdrukken), Afdrukroute::Uitkomst::Gestopt);
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Error),
              QStringList{QStringLiteral("QR-code kan niet gemaakt worden: het teken \"\u20ac\" past niet in de QR-code. Pas de gegevens aan.")})
        << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(f.fx.dialogs.texts().contains(correct));
    EXPECT_EQ(f.pdfs(), 0);
    EXPECT_EQ(f.notaTekst("BERICHT"), QString());
    EXPECT_EQ(f.notaTekst("DOCUMENT_ID"), QString());
    EXPECT_EQ(f.afgedrukt(), QStringLiteral("N"));
    EXPECT_EQ(f.tekst(QStringLiteral("select coalesce(EAB, 0) || '/' || RESP_STATUS from ORDERS_ITEMS where ORDERNUMMER = 7")),
              QStringLiteral("0/0"));

    f.paspoort(QStringLiteral("NL-123"));
    f.fx.dialogs.clear();
    ASSERT_EQ(f.afdrukken(AfdrukModus::Afdrukken), Afdrukroute::Uitkomst::Gemaakt) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Error).isEmpty()) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(f.pdfs(), 1);
    EXPECT_TRUE(f.notaTekst("BERICHT").contains(QStringLiteral("PTY+AB1000")));
    EXPECT_EQ(f.afgedrukt(), QStringLiteral("J"));
}

TEST(Afdrukroute, HandWrittenLettersMakeTheMessageWithoutPrintingOrAsking)
{
    RouteFixture f;
    f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
    ASSERT_EQ(f.afdrukken(AfdrukModus::Handgeschreven), Afdrukroute::Uitkomst::Gemaakt);
    EXPECT_EQ(f.pdfs(), 0);
    EXPECT_FALSE(f.fx.dialogs.texts().contains(correct));
    EXPECT_FALSE(f.notaTekst("BERICHT").isEmpty());
    EXPECT_EQ(f.afgedrukt(), QStringLiteral("J"));
}

TEST(Afdrukroute, ChecksBeforePrinting)
{
    const struct {
        AfdrukControleWaarden w;
        QStringList fouten;
        bool zetJ;
    } gevallen[] = {
        {{.bemiddeld = true, .kopernummer = QStringLiteral("  "), .veiling = core::TVeiling::FloraHolland},
         {QStringLiteral(" - Koper niet ingevuld\r")}, false},
        {{.klok = true, .veiling = core::TVeiling::FloraHolland}, {QStringLiteral(" - Opstelblok niet ingevuld\r")}, false},
        {{.klok = true, .veiling = core::TVeiling::Plantion}, {}, false},
        {{.veiling = core::TVeiling::Plantion, .kwekerOntbreekt = true}, {QStringLiteral(" - Kwekernummer niet ingevuld\r")}, false},
        {{.veiling = core::TVeiling::FloraHolland, .iedereKarEenBrief = false, .karren = 1}, {}, true},
        {{.veiling = core::TVeiling::FloraHolland, .iedereKarEenBrief = false, .karren = 2},
         {QStringLiteral(" - Alleen bij vestiging ZON of bij BDO (Connect) mag worden volstaan met 1 brief.\r")}, false},
        {{.veiling = core::TVeiling::FloraHolland, .iedereKarEenBrief = false, .bdo = true, .karren = 2}, {}, false},
        {{.klok = true, .veiling = core::TVeiling::Aalsmeer, .opstelblok = QStringLiteral("1"), .kwaliteitOntbreekt = true},
         {QStringLiteral("- Kwaliteitscode is verplicht bij Aalsmeer\r")}, false},
    };
    for (const auto &g : gevallen) {
        const AfdrukControle c = ControleerVoorAfdrukken(g.w, {});
        EXPECT_EQ(c.fouten, g.fouten);
        EXPECT_EQ(c.iedereKarEenBriefZetten, g.zetJ);
    }
    EXPECT_EQ(DubbeleSorteerkode({QStringLiteral("S20"), QStringLiteral("L11"), QStringLiteral("s20")}), QStringLiteral("s20"));
    EXPECT_EQ(DubbeleSorteerkode({QStringLiteral("S20"), QStringLiteral("L11")}), std::nullopt);
    EXPECT_EQ(DubbeleSorteerkodeMelding(QStringLiteral("S20"), 2),
              QStringLiteral("Dubbele sorteerkoden zijn niet toegestaan!\n\rSorteerkode S20 op partij 2komt méér dan 1 keer voor. "
                             "EAB zal worden afgekeurd. Pas de gegevens aan."));
}

TEST(Afdrukroute, A4CopiesPerSite)
{
    A4KopieInstellingen k;
    k.fhA4Copy = QStringLiteral("NNNNJNNJ"); // Naaldwijk clock, Rijnsburg mediated
    k.fhKlok = 2;
    k.fhBemiddeld = 3;
    k.vbaKlok = 4;
    k.plantionBemiddeld = 5;
    const struct {
        core::TVestiging vestiging;
        bool klok;
        int kopieen;
    } gevallen[] = {
        {core::TVestiging::vesNaaldwijk, true, 2}, {core::TVestiging::vesNaaldwijk, false, 0},
        {core::TVestiging::vesRijnsburg, false, 3}, {core::TVestiging::vesRijnsburg, true, 0},
        {core::TVestiging::vesRheinMaas, true, 0},  {core::TVestiging::vesAalsmeer, true, 4},
        {core::TVestiging::vesEde, false, 5},       {core::TVestiging::vesPlantion, true, 0},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(A4KopieenVanInstelling(g.vestiging, g.klok, k), g.kopieen) << int(g.vestiging) << g.klok;
    EXPECT_EQ(A4Kopieen(true, 0), 1);
    EXPECT_EQ(A4Kopieen(true, 3), 3);
    EXPECT_EQ(A4Kopieen(false, 3), 0);
}

// An Aalsmeer A4 letter carries its EAN-13 of grower and letter code; a code
// that cannot make one ("123456", "1234A") stops the print with the reason,
// before anything is saved or printed.
TEST(Afdrukroute, AnAalsmeerA4LetterWithoutItsEANIsRefusedWithTheReason)
{
    for (const char *code : {"123456", "1234A"}) {
        SCOPED_TRACE(code);
        AanvoerbriefFixture f;
        QTemporaryDir map;
        f.alginst(QStringLiteral("VBA_A4"), QStringLiteral("J"));
        f.alginst(QStringLiteral("LAATSTEBA3"), QString::fromLatin1(code));
        Aanvoerbrief brief{f.fx.dm, f.vbn, f.eab, f.fx.dialogs};
        NotaKarren karren{f.fx.dm, f.fx.dialogs, brief};
        brief.NaOpslaan = [&] { karren.Bewaren(); };
        NieuweEABKeuze keuze = AanvoerbriefFixture::klokBloemen();
        keuze.vestiging = core::TVestiging::vesAalsmeer;
        brief.Nieuw(keuze);
        ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
        karren.Nieuw();
        ASSERT_TRUE(brief.A4());
        Afdrukroute route{f.fx.dm, f.vbn, brief};
        f.fx.dialogs.clear();
        f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        EXPECT_FALSE(platform::voerBewaaktUit([&] { AfdrukrouteVolgen(f.fx.dialogs, route, AfdrukModus::Afdrukken, {}, {true, {}, map.path()}); }));
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Error),
                  QStringList{QStringLiteral("Ongeldige Briefcode: (%1)  . \rBriefcoden van FloraHolland Aalsmeer bestaan uit 5 cijfers.")
                                  .arg(QLatin1String(code))})
            << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(QDir(map.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from BRIEVEN")), 0);
        brief.NaOpslaan = nullptr;
        f.fx.dialogs.answerNo();
        BriefMagSluiten(f.fx.dialogs, brief);
    }
}

namespace {

// A dialogs layer that kills its own process at the question that begins
// with `stap`: the print road of a child process dies right there.
class SterfBijVraag final : public platform::Dialogs {
public:
    SterfBijVraag(std::unique_ptr<platform::Dialogs> onder, QString stap)
        : m_onder(std::move(onder))
        , m_stap(std::move(stap))
    {
    }
    void showMessage(const QString &t) override { m_onder->showMessage(t); }
    void warning(const QString &t) override { m_onder->warning(t); }
    void error(const QString &t) override { m_onder->error(t); }
    bool confirm(const QString &t) override
    {
        sterfBij(t);
        return m_onder->confirm(t);
    }
    platform::Answer ask(const QString &t, platform::Buttons b, platform::DialogIcon i, platform::Answer d) override
    {
        sterfBij(t);
        return m_onder->ask(t, b, i, d);
    }
    std::optional<QString> inputText(const QString &c, const QString &p, const QString &d, bool w) override
    {
        sterfBij(p);
        return m_onder->inputText(c, p, d, w);
    }

private:
    void sterfBij(const QString &tekst) const
    {
        if (tekst.startsWith(m_stap))
            ::raise(SIGKILL);
    }
    std::unique_ptr<platform::Dialogs> m_onder;
    QString m_stap;
};

const QString kStapOmgeving = QStringLiteral("TULVERMARK_AFDRUK_STAP");

} // namespace

// The child process of the kill test below: prints its note and dies at the
// question the parent names ("Nee" at the print question, so that the next
// question can be the one).
TEST(AfdrukrouteKind, PrintsUntilItIsKilled)
{
    const QString stap = qEnvironmentVariable(kStapOmgeving.toLatin1().constData());
    if (stap.isEmpty())
        GTEST_SKIP() << "alleen als kindproces van de afbreektest";
    RouteFixture f;
    testsupport::MeldDatabase(f.fx.db.path(), f.map.path());
    f.fx.dialogs.answerYes(); // the checks' warning: go on
    f.fx.dialogs.answerNo();  // "Is de brief correct afgedrukt ? "
    platform::setDialogs(std::make_unique<SterfBijVraag>(platform::setDialogs(nullptr), stap));
    AfdrukrouteVolgen(platform::dialogs(), f.route, AfdrukModus::Afdrukken, {}, {true, {}, f.map.path()});
    ADD_FAILURE() << "niet gestopt bij " << stap.toStdString();
}

// A kill at any step of the print road (after the letters are stored, at the
// print question, at "Barcode ophogen ?") leaves the note's codes taken: the
// next note, made on what the killed program left, never prints one of them.
TEST(Afdrukroute, AKillAtAnyStepLeavesNoCodeThatAnotherNoteCanTake)
{
    for (const char *stap : {"Let op ! ", "Is de brief correct afgedrukt", "Barcode ophogen"}) {
        SCOPED_TRACE(stap);
        QProcessEnvironment omgeving;
        omgeving.insert(kStapOmgeving, QString::fromLatin1(stap));
        testsupport::Kindproces kind(QStringLiteral("AfdrukrouteKind.*"), omgeving);
        ASSERT_TRUE(kind.wachtOpEinde()) << kind.uitvoer().toStdString();
        ASSERT_TRUE(kind.gedood()) << kind.uitvoer().toStdString();
        ASSERT_FALSE(kind.database().isEmpty()) << kind.uitvoer().toStdString();

        testsupport::TestDatabase overgebleven(kind.database());
        testsupport::TestDM fx(overgebleven);
        masterdata::TDM_VBN vbn{fx.dm};
        TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
        QTemporaryDir map;
        const auto drukAf = [&](Aanvoerbrief &brief, NotaKarren &karren) {
            brief.NaOpslaan = [&] { karren.Bewaren(); };
            Afdrukroute route{fx.dm, vbn, brief};
            fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
            EXPECT_EQ(AfdrukrouteVolgen(fx.dialogs, route, AfdrukModus::Afdrukken, {}, {true, {}, map.path()}),
                      Afdrukroute::Uitkomst::Gemaakt)
                << fx.dialogs.texts().join('|').toStdString();
            brief.NaOpslaan = nullptr;
        };
        const int gedood = fx.dm.Get_IntValue(QStringLiteral("select max(NUMMER) from EAB"));
        // The next note of the day.
        {
            Aanvoerbrief brief{fx.dm, vbn, eab, fx.dialogs};
            NotaKarren karren{fx.dm, fx.dialogs, brief};
            brief.Nieuw(AanvoerbriefFixture::klokBloemen());
            ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
            brief.ZetVeld(QStringLiteral("OPSTELBLOK"), QStringLiteral("A12"));
            karren.Nieuw();
            drukAf(brief, karren);
        }
        // The killed note, opened and printed again.
        {
            Aanvoerbrief brief{fx.dm, vbn, eab, fx.dialogs};
            NotaKarren karren{fx.dm, fx.dialogs, brief};
            brief.Openen(gedood, {});
            karren.Laden();
            drukAf(brief, karren);
        }
        EXPECT_EQ(fx.kolom(QStringLiteral("select BARCODE from BRIEVEN group by BARCODE having count(distinct EAB) > 1")), QStringList());
        EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from EAB where BERICHT is not null")), 2);
    }
}

// The road asks nothing itself: each step returns its question and the
// window asks it where the step stands. A note sent already reminds the
// grower before anything is saved and asks, once the letters are right,
// before its sent message is replaced; the checks' warnings are confirmed
// in between. An answer that does not go on stops the road there, and the
// sent note keeps its message.
TEST(Afdrukroute, EachQuestionOfTheRoadIsAskedInItsPlaceAndItsAnswerDecides)
{
    using platform::Answer;
    using platform::Buttons;
    using Uitkomst = Afdrukroute::Uitkomst;
    struct Vraag {
        QString tekst; // the checks' warnings by their opening
        Buttons knoppen;
        Answer standaard;
    };
    const Vraag verzonden{QStringLiteral("LET OP! Deze Brief/EAB is al een keer verzonden. Controleer de barcoden, en vergeet niet "
                                         "de EAB nogmaals te verzenden bij wijzigingen."),
                          Buttons::OkCancel, Answer::Ok};
    const Vraag waarschuwingen{QStringLiteral("Let op ! \r"), Buttons::YesCancel, Answer::Cancel};
    const Vraag vervangen{QStringLiteral("De eerder verzonden EAB zal worden vervangen door de nu aangemaakte EAB."), Buttons::OkCancel,
                          Answer::Ok};
    const Vraag oordeel{correct, Buttons::YesNo, Answer::Yes};
    const struct {
        const char *naam;
        bool verzonden;
        AfdrukModus modus;
        std::vector<Answer> antwoorden;
        std::vector<Vraag> vragen; // in the order asked
        Uitkomst uitkomst;
    } gevallen[] = {
        {"nieuw", false, AfdrukModus::Handgeschreven, {Answer::Yes}, {waarschuwingen}, Uitkomst::Gemaakt},
        {"verzonden, gestopt bij de herinnering", true, AfdrukModus::Handgeschreven, {Answer::Cancel}, {verzonden}, Uitkomst::Gestopt},
        {"verzonden, gestopt bij de waarschuwingen", true, AfdrukModus::Handgeschreven, {Answer::Ok, Answer::Cancel},
         {verzonden, waarschuwingen}, Uitkomst::Gestopt},
        {"verzonden, niet vervangen", true, AfdrukModus::Handgeschreven, {Answer::Ok, Answer::Yes, Answer::Cancel},
         {verzonden, waarschuwingen, vervangen}, Uitkomst::Gestopt},
        {"verzonden, vervangen", true, AfdrukModus::Handgeschreven, {Answer::Ok, Answer::Yes, Answer::Ok},
         {verzonden, waarschuwingen, vervangen}, Uitkomst::Gemaakt},
        {"verzonden, afgedrukt en vervangen", true, AfdrukModus::Afdrukken, {Answer::Ok, Answer::Yes, Answer::Yes, Answer::Ok},
         {verzonden, waarschuwingen, oordeel, vervangen}, Uitkomst::Gemaakt},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        RouteFixture f;
        if (g.verzonden) {
            f.fx.dialogs.setDefaultAnswer(Answer::Yes);
            ASSERT_EQ(f.afdrukken(AfdrukModus::Handgeschreven), Uitkomst::Gemaakt) << f.fx.dialogs.texts().join('|').toStdString();
            f.sql(QStringLiteral("update EAB set VERZONDEN = current_timestamp where NUMMER = %1").arg(f.brief.Nummer()));
            f.eab.cdsEAB->refresh();
            f.fx.dialogs.clear();
        }
        f.fx.dialogs.setDefaultAnswer(Answer::None);
        for (const Answer a : g.antwoorden)
            f.fx.dialogs.answer(a);

        EXPECT_EQ(f.afdrukken(g.modus), g.uitkomst) << f.fx.dialogs.texts().join('|').toStdString();
        std::vector<Vraag> gevraagd;
        for (const auto &v : f.fx.dialogs.questions())
            if (v.kind == Kind::Ask)
                gevraagd.push_back({v.text, v.buttons, v.defaultAnswer});
        ASSERT_EQ(gevraagd.size(), g.vragen.size()) << f.fx.dialogs.texts().join('|').toStdString();
        for (std::size_t i = 0; i < gevraagd.size(); ++i) {
            EXPECT_TRUE(gevraagd[i].tekst.startsWith(g.vragen[i].tekst)) << gevraagd[i].tekst.toStdString();
            EXPECT_EQ(gevraagd[i].knoppen, g.vragen[i].knoppen) << gevraagd[i].tekst.toStdString();
            EXPECT_EQ(gevraagd[i].standaard, g.vragen[i].standaard) << gevraagd[i].tekst.toStdString();
        }
        EXPECT_EQ(f.fx.dialogs.remainingAnswers(), 0);
        // A stopped road leaves a sent note sent, with its message; a made one
        // replaces it and waits to be sent again.
        const bool gemaakt = g.uitkomst == Uitkomst::Gemaakt;
        EXPECT_EQ(f.notaTekst("BERICHT").isEmpty(), !g.verzonden && !gemaakt);
        EXPECT_EQ(f.notaTekst("VERZONDEN").isEmpty(), !g.verzonden || gemaakt);
    }
}

// The first letter code on a first run and the container question of saving
// are returned by the road's steps, which ask nothing themselves; the window
// asks them in their place, and the answer decides whether the road goes on.
TEST(Afdrukroute, WhatTheStepsNeedToKnowIsAskedByTheWindowInItsPlace)
{
    using platform::Answer;
    using Uitkomst = Afdrukroute::Uitkomst;
    const auto tellerLeeg = [](RouteFixture &f) { f.sql(QStringLiteral("update ALGINST set FHBARKODE = null")); };
    const auto veelFusten = [](RouteFixture &f) {
        f.eab.cdsPartijen->edit();
        f.eab.cdsPartijen->fieldByName(QStringLiteral("FUST_AANTAL")).setAsInteger(10000);
        f.eab.cdsPartijen->post();
    };
    const auto eersteCode = [](RouteFixture &f) {
        const std::optional<Invoervraag> vraag = f.route.EersteBarcode();
        return vraag ? vraag->titel : QString();
    };
    const auto opslaan = [](RouteFixture &f) { return f.route.Controleren(f.fx.dialogs).value_or(QString()); };
    const QString eerste = QStringLiteral("Eerstvolgende Barcode voor FloraHolland:");
    const QString fusten = QStringLiteral("Aantal fusten > 9999 (10000).");
    const struct {
        const char *naam;
        std::function<void(RouteFixture &)> zetten;
        std::function<QString(RouteFixture &)> stap; // the step that returns the question
        QString vraag;                               // its opening
        AfdrukModus modus;
        std::function<void(testsupport::ScriptedDialogs &)> antwoorden;
        std::vector<Kind> gevraagd; // in the order asked
        Uitkomst uitkomst;
        QString code; // the letter's code once made
    } gevallen[] = {
        {"eerste code ingevuld", tellerLeeg, eersteCode, eerste, AfdrukModus::Handgeschreven,
         [](auto &d) { d.answerText(QStringLiteral("cd200e")).answerYes(); }, {Kind::Input, Kind::Ask}, Uitkomst::Gemaakt,
         QStringLiteral("CD200E")},
        {"eerste code geannuleerd", tellerLeeg, eersteCode, eerste, AfdrukModus::Handgeschreven, [](auto &d) { d.answerCancel(); },
         {Kind::Input}, Uitkomst::Gestopt, {}},
        {"fusten, doorgegaan", veelFusten, opslaan, fusten, AfdrukModus::Handgeschreven,
         [](auto &d) { d.answerYes().answerYes(); }, {Kind::Confirm, Kind::Ask}, Uitkomst::Gemaakt, QStringLiteral("AB1000")},
        {"fusten, gestopt", veelFusten, opslaan, fusten, AfdrukModus::Handgeschreven, [](auto &d) { d.answerNo(); },
         {Kind::Confirm}, Uitkomst::Gestopt, {}},
        {"fusten, gestopt bij de herdruk", veelFusten, opslaan, fusten, AfdrukModus::Afdrukken,
         [](auto &d) { d.answerYes().answerYes().answerNo().answerYes().answerNo(); },
         {Kind::Confirm, Kind::Ask, Kind::Ask, Kind::Ask, Kind::Confirm}, Uitkomst::Gestopt, {}},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        RouteFixture f;
        g.zetten(f);
        ASSERT_FALSE(f.route.Voorbereiden());
        EXPECT_TRUE(g.stap(f).startsWith(g.vraag)) << g.stap(f).toStdString();
        EXPECT_TRUE(f.fx.dialogs.questions().empty()) << f.fx.dialogs.texts().join('|').toStdString();

        f.fx.dialogs.setDefaultAnswer(Answer::None);
        g.antwoorden(f.fx.dialogs);
        EXPECT_EQ(f.afdrukken(g.modus), g.uitkomst) << f.fx.dialogs.texts().join('|').toStdString();
        std::vector<Kind> gevraagd;
        for (const auto &v : f.fx.dialogs.questions())
            if (v.kind == Kind::Input || v.kind == Kind::Confirm || v.kind == Kind::Ask)
                gevraagd.push_back(v.kind);
        EXPECT_EQ(gevraagd, g.gevraagd) << f.fx.dialogs.texts().join('|').toStdString();
        const auto &vraag = f.fx.dialogs.questions().front();
        EXPECT_TRUE((vraag.kind == Kind::Input ? vraag.caption : vraag.text).startsWith(g.vraag));
        EXPECT_EQ(f.fx.dialogs.remainingAnswers(), 0);
        // A stop is silent and leaves no message; a made note has its letter on the code given.
        EXPECT_TRUE(f.fx.dialogs.texts(Kind::Message).isEmpty() || g.uitkomst == Uitkomst::Gemaakt) << f.fx.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(f.notaTekst("BERICHT").isEmpty(), g.uitkomst != Uitkomst::Gemaakt);
        if (!g.code.isEmpty()) {
            EXPECT_EQ(f.fx.kolom(QStringLiteral("select trim(BARCODE) from BRIEVEN where EAB = %1").arg(f.brief.Nummer())),
                      QStringList{g.code});
        }
    }
}
