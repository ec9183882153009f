// First day: the program started on a database its own new-database routine
// made, and everything after it through the windows only, at 1366×768: the
// settings (name, FloraHolland at Naaldwijk, the mail server, the auction's
// standard addresses and subject) applied without a restart; the grower typed
// into the empty "NAW beheer" form and a second one added with "+"; A4
// letters and the letter numbers fetched from the auction's service; two
// products from the sample code lists with their sort codes; the product
// list's colours against its legend; one note of three lots typed by
// keyboard, printed as PDF on A4 and sent to a real SMTP server; later that
// week a buyer's order whose second line carries no date of its own, read,
// answered and sent. Controls are
// found by what the grower reads; the database and files are read only to check.
#include "app/opstart.h"
#include "core/settings/alginst.h"
#include "core/auctions/briefnummers.h"
#include "core/database/dm.h"
#include "deliverynotes/printing/briefafdruk.h"
#include "tests/deliverynotes/letternumbers/briefnummerfixture.h"
#include "tests/roads/producttoevoegen.h"
#include "tests/roads/verzonden.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/files/nieuweinstallatie.h"
#include "tests/support/files/pdfsymbolen.h"
#include "tests/support/database/testdatabase.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

using testsupport::ScriptedDialogs;
using namespace testsupport;
using wegen::productToevoegen;

namespace {

QString dialoogTeksten(const ScriptedDialogs &dialogs)
{
    return dialogs.texts().join(u'|');
}

struct EersteDag {
    EersteDag()
    {
        nieuw.installeerProgrammabestanden();
        // The auction's letter-number service: the stand-in.
        {
            QSettings ini(nieuw.programma.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Briefnummers/Adres"), briefnummers.dienst().adres);
        }
        briefnummers.antwoord = briefnummerResultaat(briefnummerReeks(QStringLiteral("AB10"),
                                                                      QDate::currentDate().addDays(60).toString(QStringLiteral("yyyyMMdd"))))
                                    .toStdString();
        programma = app::Opstarten(nieuw.programma.path(), {});
    }
    ~EersteDag()
    {
        if (programma) {
            nieuw.dialogs.setDefaultAnswer(platform::Answer::Yes);
            programma->frmMain->close();
        }
    }

    app::TfrmMain &hoofd() { return *programma->frmMain; }
    // Chooses the menu path of the main window; `stap` in the window titled `titel` it opens.
    bool menuVenster(const QStringList &pad, const QString &titel, std::function<void(QDialog &)> stap)
    {
        const auto gezien = bijVenster(titel, std::move(stap));
        menu(hoofd(), pad);
        return *gezien;
    }
    QString instelling(const char *kolom)
    {
        return testsupport::kolom(programma->dm->sqlConn(), QStringLiteral("select %1 from ALGINST").arg(QLatin1String(kolom))).value(0).trimmed();
    }

    testsupport::NieuweInstallatie nieuw;
    testsupport::EigenCachemap cache;
    testsupport::SmtpServer smtp;
    BriefnummerDienstStandIn briefnummers;
    std::unique_ptr<app::Programma> programma;
};

const QStringList instellingenMenu{QStringLiteral("Gegevensbeheer"), QStringLiteral("Algemene instellingen EAB")};

} // namespace

TEST(EersteDag, FromANewDatabaseToTheFirstSentNoteThroughTheWindowsOnly)
{
    EersteDag dag;
    ScriptedDialogs &dialogs = dag.nieuw.dialogs;
    ASSERT_TRUE(dag.programma);
    EXPECT_EQ(dialogs.texts(), QStringList{});
    app::TfrmMain &hoofd = dag.hoofd();
    hoofd.showNormal();
    hoofd.resize(KleinScherm - (hoofd.frameGeometry().size() - hoofd.size()));
    pastOpScherm(hoofd);

    // 1. The settings: name, FloraHolland at Naaldwijk, the mail server,
    // the auction's standard addresses and subject; OK applies them at once.
    const core::EdiStandaard standaard = core::EdiStandaardAdressen();
    EXPECT_TRUE(dag.menuVenster(instellingenMenu, QStringLiteral("Algemene gegevens"), [&](QDialog &v) {
        typ(v, QStringLiteral("Naam"), QStringLiteral("Kwekerij De Tulp"));
        auto *floraHolland = bediening<QGroupBox>(v, QStringLiteral("FloraHolland instellingen"));
        ASSERT_TRUE(floraHolland);
        klikOp(bediening(*floraHolland, QStringLiteral("Klok")), QStringLiteral("Klok"));
        klik(v, QStringLiteral("Veilen op Naaldwijk"));
        klik(v, QStringLiteral("Internet instellingen"));
        typ(v, QStringLiteral("Uw e-mail adres"), QStringLiteral("kweker@tulp.nl"));
        // "Wijzigen" of the send settings asks first.
        auto *verzenden = bediening<QGroupBox>(v, QStringLiteral("Instellingen voor verzenden"));
        ASSERT_TRUE(verzenden);
        antwoord(dialogs, QStringLiteral("OK"));
        klik(*verzenden, QStringLiteral("Wijzigen"));
        typ(*verzenden, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
        typ(*verzenden, QStringLiteral("Poort"), QString::number(dag.smtp.port()));
        // "Default" of FloraHolland fills its addresses and the mail subject.
        klik(v, QStringLiteral("Lokaties / Adressen"));
        antwoord(dialogs, QStringLiteral("Ja"));
        QAbstractButton *standaardKnop = nullptr;
        for (QAbstractButton *b : v.findChildren<QAbstractButton *>())
            if (b->text() == QStringLiteral("Default") && b->isVisible() && !standaardKnop)
                standaardKnop = b; // the first group is FloraHolland's
        klikOp(standaardKnop, QStringLiteral("Default"));
        const auto *onderwerp = afleesbaar<QLineEdit>(v, QStringLiteral("Onderwerp"));
        const auto *naaldwijk = afleesbaar<QLineEdit>(v, QStringLiteral("Naaldwijk"));
        ASSERT_TRUE(onderwerp && naaldwijk);
        EXPECT_EQ(onderwerp->text(), standaard.onderwerp);
        EXPECT_EQ(naaldwijk->text(), standaard.naaldwijk);
        klik(v, QStringLiteral("Algemeen"));
        schermafdruk(v, "road1-instellingen");
        klik(v, QStringLiteral("OK"));
        EXPECT_FALSE(v.isVisible()) << dialoogTeksten(dialogs).toStdString();
    }));
    EXPECT_EQ(dag.instelling("NAAM"), QStringLiteral("Kwekerij De Tulp"));
    EXPECT_EQ(dag.instelling("FH_01"), QStringLiteral("J"));
    EXPECT_EQ(dag.instelling("EM_SUBJECT"), standaard.onderwerp);
    EXPECT_FALSE(dag.instelling("EM_SUBJECT").isEmpty());
    // Without a restart: the FloraHolland page shows, and only Naaldwijk is offered.
    auto *vestiging = bediening<QComboBox>(hoofd, QStringLiteral("Vestiging"));
    ASSERT_TRUE(vestiging);
    ASSERT_EQ(vestiging->count(), 1);
    EXPECT_EQ(vestiging->currentText(), core::VestigingToString(core::TVestiging::vesNaaldwijk));

    // 2. "NAW beheer" on a new database: the grower types into the empty
    // form and presses OK; a second grower number follows with "+".
    const QStringList nawMenu{QStringLiteral("Gegevensbeheer"), QStringLiteral("NAW beheer")};
    EXPECT_TRUE(dag.menuVenster(nawMenu, QStringLiteral("NAW beheer"), [&](QDialog &v) {
        typ(v, QStringLiteral("Kwekernummer"), QStringLiteral("4711"));
        testsupport::kies(v, QStringLiteral("Voor Veiling"), QStringLiteral("FloraHolland"));
        typ(v, QStringLiteral("Naam"), QStringLiteral("Kwekerij De Tulp"));
        klik(v, QStringLiteral("OK"));
        EXPECT_FALSE(v.isVisible()) << dialoogTeksten(dialogs).toStdString();
    }));
    EXPECT_TRUE(dag.menuVenster(nawMenu, QStringLiteral("NAW beheer"), [&](QDialog &v) {
        klik(v, QStringLiteral("+"));
        typ(v, QStringLiteral("Kwekernummer"), QStringLiteral("5822"));
        testsupport::kies(v, QStringLiteral("Voor Veiling"), QStringLiteral("Aalsmeer"));
        typ(v, QStringLiteral("Naam"), QStringLiteral("Kwekerij De Tulp"));
        klik(v, QStringLiteral("✓"));
        // Its columns under their titles, never the database's names.
        const auto *lijst = v.findChild<QTableView *>();
        ASSERT_TRUE(lijst);
        EXPECT_EQ(lijst->model()->rowCount(), 2) << dialoogTeksten(dialogs).toStdString();
        QStringList titels;
        for (int kolom = 0; kolom < lijst->model()->columnCount(); ++kolom)
            titels << lijst->model()->headerData(kolom, Qt::Horizontal).toString();
        for (const char *naam : {"NUMMER", "KWEKER", "VEILINGCODE", "PC", "TEL1"})
            EXPECT_FALSE(titels.contains(QLatin1String(naam))) << titels.join(u'|').toStdString();
        schermafdruk(v, "road1-nawbeheer");
        klik(v, QStringLiteral("OK"));
    }));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Warning).isEmpty()) << dialoogTeksten(dialogs).toStdString();
    const QStringList naw = testsupport::kolom(dag.programma->dm->sqlConn(), QStringLiteral("select NUMMER || ' ' || KWEKER || ' ' || VEILINGCODE || ' ' "
                                                                                    "|| NAAM from NAW order by NUMMER"));
    ASSERT_EQ(naw.size(), 2);
    EXPECT_TRUE(naw[0].endsWith(QStringLiteral(" 4711 03 Kwekerij De Tulp"))) << naw[0].toStdString();
    EXPECT_TRUE(naw[1].endsWith(QStringLiteral(" 5822 01 Kwekerij De Tulp"))) << naw[1].toStdString();
    EXPECT_GT(naw[0].section(u' ', 0, 0).toInt(), 0);

    // 3. A4 letters for grower 4711, and the letter numbers from the auction's service.
    EXPECT_TRUE(dag.menuVenster(instellingenMenu, QStringLiteral("Algemene gegevens"), [&](QDialog &v) {
        EXPECT_TRUE(bediening<QCheckBox>(v, QStringLiteral("Veilen op Naaldwijk"))->isChecked());
        EXPECT_FALSE(bediening<QCheckBox>(v, QStringLiteral("Veilen op Rijnsburg"))->isChecked());
        EXPECT_FALSE(bediening<QCheckBox>(v, QStringLiteral("Veilen op Eelde"))->isChecked());
        klik(v, QStringLiteral("Print-instellingen"));
        klik(v, QStringLiteral("A4-printen"));
        testsupport::kies(v, QStringLiteral("Kwekernummer"), QStringLiteral("4711"));
        klik(v, QStringLiteral("OK"));
        EXPECT_FALSE(v.isVisible()) << dialoogTeksten(dialogs).toStdString();
    }));
    EXPECT_EQ(dag.instelling("FH_A4"), QStringLiteral("J"));
    EXPECT_EQ(dag.instelling("FH_A4_KNR"), QStringLiteral("4711"));
    EXPECT_TRUE(dag.menuVenster({QStringLiteral("Gegevensbeheer"), QStringLiteral("Floraholland Briefnummers t.b. A4 Printen...")},
                                QStringLiteral("Briefnummerbeheer"),
                                [&](QDialog &v) { klik(v, QStringLiteral("Voorraad Bijwerken")); }));
    EXPECT_EQ(core::Get_AantalVrijeBriefnummers(*dag.programma->dm), 759) << dialoogTeksten(dialogs).toStdString();
    // The page's stock panel: the numbers and the days the series lasts.
    EXPECT_EQ(hoofd.findChild<QLabel *>(QStringLiteral("lbBriefVoorraad"))->text(), QStringLiteral("Voorraad briefnrs [759]"));
    EXPECT_EQ(hoofd.findChild<QLabel *>(QStringLiteral("lbBriefDagen"))->text(), QStringLiteral("nog 60 dagen bruikbaar"));

    // 4. Two products from the sample code list with their sort codes.
    dialogs.clear();
    EXPECT_TRUE(dag.menuVenster({QStringLiteral("Gegevensbeheer"), QStringLiteral("Producten")}, QStringLiteral("Produkten"), [&](QDialog &lijst) {
        productToevoegen(lijst, {"avalanche", "104935", "AVA60", "060", "003"}, dialogs);
        productToevoegen(lijst, {"naomi", "114437", "NAOMI70", "070", "002"}, dialogs);
        auto *grid = lijst.findChild<QTableView *>();
        ASSERT_TRUE(grid);
        QAbstractItemModel *model = grid->model();
        ASSERT_EQ(model->rowCount(), 2);
        // The list's colours: every background a cell shows is in the legend.
        QList<QColor> uitgelegd;
        for (const QLabel *vlak : lijst.findChildren<QLabel *>(QStringLiteral("legendaVlak")))
            uitgelegd << vlak->property("kleur").value<QColor>();
        ASSERT_FALSE(uitgelegd.isEmpty());
        for (int rij = 0; rij < model->rowCount(); ++rij)
            for (int kolom = 0; kolom < model->columnCount(); ++kolom) {
                const QVariant kleur = model->index(rij, kolom).data(Qt::BackgroundRole);
                if (kleur.isValid()) {
                    EXPECT_TRUE(uitgelegd.contains(kleur.value<QColor>())) << rij << ',' << kolom << ' '
                                                                           << kleur.value<QColor>().name().toStdString();
                }
                // The mandatory sort codes are filled in: no cell red.
                EXPECT_NE(kleur.value<QColor>(), QColor(Qt::red)) << rij << ',' << kolom;
            }
        grid->clearSelection();
        schermafdruk(lijst, "road1-productlijst");
        klik(lijst, QStringLiteral("Afsluiten"));
    }));
    EXPECT_EQ(testsupport::kolom(dag.programma->dm->sqlConn(),
                                 QStringLiteral("select P.KODE || ' ' || list(S.SORTEERKOD || '=' || S.WAARDE, ',') from PRODUKT P "
                                                "join EAB_PRODUKT_SORTEERKODE S on S.PRODUKT = P.NUMMER and S.BRIEFPOS <= 2 "
                                                "group by P.KODE order by P.KODE")),
              (QStringList{QStringLiteral("AVA60 S20=060,S05=003"), QStringLiteral("NAOMI70 S20=070,S05=002")}))
        << dialoogTeksten(dialogs).toStdString();

    // 5. One note of three lots typed by keyboard: the first in the product
    // box, the next after Down on the last lot, the third after Insert.
    dialogs.clear();
    const auto editor = bijVenster(QStringLiteral("NIEUWE EAB"), [&](QDialog &frm) {
        // The letters as PDF files (Ctrl+Alt+P in the editor).
        antwoord(dialogs, QStringLiteral("Ja"));
        typ(frm, QStringLiteral("Product"), QString());
        toets(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        ASSERT_TRUE(dag.programma->dmEab->brievenAlsPdf()) << dialoogTeksten(dialogs).toStdString();
        typ(frm, QStringLiteral("Product"), QStringLiteral("AVA60"), Qt::Key_Return);
        auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
        ASSERT_TRUE(grid);
        for (const auto &[knop, kode] : {std::pair{Qt::Key_Down, "NAOMI70"}, std::pair{Qt::Key_Insert, "AVA60"}}) {
            const int laatste = grid->model()->rowCount() - 1;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(laatste, 0)).center());
            toets(knop);
            typHier(QLatin1String(kode), Qt::Key_Return);
        }
        ASSERT_EQ(grid->model()->rowCount(), 3) << dialoogTeksten(dialogs).toStdString();
        const int fusten = kolomVan(grid, QStringLiteral("Aantal Fusten"));
        for (int rij = 0; rij < 3; ++rij)
            typInCel(grid, rij, fusten, QString::number(10 + rij));
        typ(frm, QStringLiteral("Veilgroep"), QStringLiteral("A12"), Qt::Key_Tab);
        typ(frm, QStringLiteral("aantal karren"), QStringLiteral("1"), Qt::Key_Tab);
        schermafdruk(frm, "road1-aanvoerbrief");
        // The lots have no pictures: go on; printed correctly; no next note.
        antwoord(dialogs, QStringLiteral("Ja"));
        antwoord(dialogs, QStringLiteral("Ja"));
        antwoord(dialogs, QStringLiteral("Nee"));
        klik(frm, QStringLiteral("PDF"));
        EXPECT_FALSE(frm.isVisible()) << dialoogTeksten(dialogs).toStdString();
    });
    klik(hoofd, QStringLiteral("kleine partij(en) bloemen"));
    ASSERT_TRUE(*editor) << dialoogTeksten(dialogs).toStdString();
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty()) << dialoogTeksten(dialogs).toStdString();
    const QStringList partijen = testsupport::kolom(dag.programma->dm->sqlConn(),
                                                    QStringLiteral("select P.KODE || ' ' || E.FUST_AANTAL || E.VOLGLETTER || ' ' || "
                                                                   "E.BARCODE_IN_GRID from EAB_PARTIJEN E join PRODUKT P on P.NUMMER = "
                                                                   "E.PRODUCTNUMMER order by E.VOLGNUMMER"));
    ASSERT_EQ(partijen.size(), 3);
    const QString barcode = partijen[0].section(u' ', 2);
    EXPECT_EQ(partijen, (QStringList{QStringLiteral("AVA60 10A ") + barcode, QStringLiteral("NAOMI70 11B ") + barcode,
                                     QStringLiteral("AVA60 12C ") + barcode}));
    // The first letter number of the auction's series, taken from the stock.
    EXPECT_EQ(barcode, QStringLiteral("AB100A"));
    EXPECT_EQ(core::Get_AantalVrijeBriefnummers(*dag.programma->dm), 758);

    // 6. The A4 letter read back from the PDF: its Code 39 barcode and the QR
    // code with the letter's barcode and each lot's letter and containers.
    const QString pdfMap = deliverynotes::AanvoerbrievenPDFMap();
    const QStringList pdfs = QDir(pdfMap).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1) << pdfMap.toStdString();
    const QString pdf = pdfMap + pdfs.first();
    EXPECT_EQ(testsupport::leesSymbolen(pdf, "code39", dag.nieuw.programma.path()), QList<QByteArray>{barcode.toLatin1()});
    const QList<QByteArray> velden = testsupport::leesSymbolen(pdf, "qrcode", dag.nieuw.programma.path()).value(0).split('\x1d');
    for (const char *veld : {"10A", "10B", "10C", "3710", "3711", "3712"})
        EXPECT_TRUE(velden.contains(veld)) << veld << ": " << velden.join('|').toStdString();
    EXPECT_TRUE(velden.contains("912" + barcode.toLatin1())) << velden.join('|').toStdString();

    // 7. The send run: one mail to the auction's standard address, its
    // subject as the standard gives it, its interchange the same three lots.
    dialogs.clear();
    menu(hoofd, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
    const auto mails = dag.smtp.mails();
    ASSERT_EQ(mails.size(), 1) << dialoogTeksten(dialogs).toStdString();
    EXPECT_EQ(mails[0].ontvangers, QStringList{standaard.naaldwijk});
    EXPECT_EQ(mails[0].van, QStringLiteral("kweker@tulp.nl"));
    const QByteArray onderwerp = mails[0].tekst.mid(mails[0].tekst.indexOf("\r\nSubject: ") + 11).split('\r').value(0);
    EXPECT_EQ(onderwerp, standaard.onderwerp.toLatin1()) << mails[0].tekst.left(600).toStdString();
    EXPECT_EQ(partijenInMail(mails[0].tekst, dag.nieuw.programma.path()),
              (QStringList{barcode + QStringLiteral("A"), barcode + QStringLiteral("B"), barcode + QStringLiteral("C")}));
    EXPECT_EQ(testsupport::kolom(dag.programma->dm->sqlConn(), QStringLiteral("select count(*) from EAB where VERZONDEN is not null")),
              QStringList{QStringLiteral("1")});
    schermafdruk(hoofd, "road1-hoofdvenster");

    // 8. Later that week a buyer orders, dating only the first of two lines.
    // The grower saved the mail's attachment in a folder of his own and reads
    // that folder with "Bestand inlezen..." (the order is addressed to his
    // company code, which he takes over); he accepts line 1 on the Orders
    // page, opens the order to accept line 2, which shows the order's date,
    // and sends the answer with "Orders verzenden".
    // Ordered this morning for delivery tomorrow at noon.
    const QString bestellingen = dag.nieuw.programma.filePath(QStringLiteral("Bestellingen"));
    ASSERT_TRUE(QDir().mkpath(bestellingen));
    QFile bron(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/order_tweeregels.edi"));
    ASSERT_TRUE(bron.open(QIODevice::ReadOnly));
    const QDate morgen = QDate::currentDate().addDays(1);
    const QByteArray leverdag = morgen.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    {
        QFile order(QDir(bestellingen).filePath(QStringLiteral("order_tweeregels.edi")));
        ASSERT_TRUE(order.open(QIODevice::WriteOnly));
        order.write(bron.readAll()
                        .replace("202612141030", QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1() + "0730")
                        .replace("202612161200", leverdag + "1200"));
    }
    dialogs.clear();
    antwoord(dialogs, QStringLiteral("Ja"));
    EXPECT_TRUE(dag.menuVenster({QStringLiteral("Orders"), QStringLiteral("Bestand inlezen...")}, QStringLiteral("Bestanden inlezen"),
                                [&](QDialog &v) {
                                    typ(v, QStringLiteral("Map"), bestellingen);
                                    klik(v, QStringLiteral("Hele map inlezen"));
                                    klik(v, QStringLiteral("Sluiten"));
                                }));
    EXPECT_EQ(dag.instelling("EAN"), QStringLiteral("8720015000001")) << dialoogTeksten(dialogs).toStdString();
    klik(hoofd, QStringLiteral("Orders"));
    auto *orderlijst = hoofd.findChild<QTableView *>(QStringLiteral("dbgOrderRegelInfo"));
    ASSERT_TRUE(orderlijst);
    ASSERT_TRUE(QTest::qWaitFor([&] { return orderlijst->isVisible() && orderlijst->viewport()->height() > 0; }))
        << dialoogTeksten(dialogs).toStdString();
    ASSERT_EQ(orderlijst->model()->rowCount(), 2) << dialoogTeksten(dialogs).toStdString();
    // The leftmost column the grower sees.
    const int zichtbaar = orderlijst->columnAt(5);
    ASSERT_TRUE(klikOpCel(orderlijst, orderlijst->model()->index(0, zichtbaar)));
    klik(hoofd, QStringLiteral("Akkoord"));
    ASSERT_TRUE(klikOpCel(orderlijst, orderlijst->model()->index(1, zichtbaar)));
    const auto openOrder = bijVenster(QStringLiteral("Order Response"), [&](QDialog &v) {
        auto *datum = bediening<QDateEdit>(v, QStringLiteral("Leverdatum"));
        ASSERT_TRUE(datum);
        EXPECT_EQ(datum->date(), morgen);
        EXPECT_EQ(v.findChild<QLabel *>(QStringLiteral("lbBestelling"))->text(), QStringLiteral("BESTELLING 2"));
        schermafdruk(v, "road1-orderresponse");
        klik(v, QStringLiteral("Akkoord"));
        klik(v, QStringLiteral("Sluiten"));
    });
    klik(hoofd, QStringLiteral("Open order"));
    EXPECT_TRUE(*openOrder) << dialoogTeksten(dialogs).toStdString();
    EXPECT_EQ(testsupport::kolom(dag.programma->dm->sqlConn(), QStringLiteral("select RESP_STATUS from ORDERS_ITEMS order by ITEM")),
              (QStringList{QStringLiteral("5"), QStringLiteral("5")}));
    dialogs.clear();
    dialogs.setDefaultAnswer(platform::Answer::Yes);
    klik(hoofd, QStringLiteral("Orders verzenden"));
    const auto orderMails = dag.smtp.mails();
    ASSERT_EQ(orderMails.size(), 2) << dialoogTeksten(dialogs).toStdString();
    EXPECT_FALSE(dialoogTeksten(dialogs).contains(QStringLiteral("leverdatum"))) << dialoogTeksten(dialogs).toStdString();
    const QByteArray ordrsp = interchange(orderMails[1].tekst);
    QList<QByteArray> regels;
    for (const QByteArray &segment : ordrsp.split('\n'))
        if (segment.startsWith("LIN+") || segment.startsWith("DTM+17"))
            regels << segment.trimmed();
    EXPECT_EQ(regels, (QList<QByteArray>{"LIN+1+5+113250:CC:57:VBN'", "DTM+17:" + leverdag + "1200:203'", "LIN+2+5+113250:CC:57:VBN'",
                                         "DTM+17:" + leverdag + "1200:203'"}))
        << ordrsp.toStdString();
    EXPECT_EQ(testsupport::kolom(dag.programma->dm->sqlConn(), QStringLiteral("select RESPONSE_VERSTUURD from ORDERS_ITEMS order by ITEM")),
              (QStringList{QStringLiteral("J"), QStringLiteral("J")}));
    schermafdruk(hoofd, "road1-orders");
}
