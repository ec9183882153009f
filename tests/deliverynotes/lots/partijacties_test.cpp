// The editor's actions on lots (offscreen, real database): photo codes typed
// into the lot grid, the validity question for photos about to expire, the
// order-line button of a lot, "Bestelling" through the orders side's hooks,
// and files dropped on the editor.
#include "core/settings/datafolders.h"
#include "core/shell/shell.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "deliverynotes/lots/partijfotocodes.h"
#include "deliverynotes/lots/partijgridmodel.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "tests/imagebank/beeldbankstandin.h"
#include "tests/support/windows/aanvoerbriefvensters.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace core;
using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

struct ActieFixture : AanvoerbriefFixture {
    QTemporaryDir programmamap;
    ActieFixture()
    {
        core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
        alginst(QStringLiteral("EAN"), QStringLiteral("8712345678901"));
    }
    // The lot's photo codes as "VOLGNUMMER:BEELDCODE ...".
    QString fotos(int partij)
    {
        return tekst(QStringLiteral("select list(VOLGNUMMER || ':' || BEELDCODE, ' ') from (select * from EAB_PARTIJ_BEELDEN "
                                    "where PARTIJ = %1 order by VOLGNUMMER)")
                         .arg(partij));
    }
};

QTableView *grid(TfrmAanvoerbrief &frm)
{
    return frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
}

PartijGridModel *model(TfrmAanvoerbrief &frm)
{
    return static_cast<PartijGridModel *>(grid(frm)->model());
}

// Opens the cell (F2), replaces what it holds by `tekst`, presses Enter and
// lets the queued work after the edit run.
void typCel(QTableView *g, int rij, int kol, const QString &tekst)
{
    QApplication::setActiveWindow(g->window());
    g->setFocus();
    g->setCurrentIndex(g->model()->index(rij, kol));
    QTest::keyClick(g, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != g) << "no cell editor opened";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (tekst.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, tekst);
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

NieuweEABKeuze connectNota()
{
    NieuweEABKeuze k = AanvoerbriefFixture::klokBloemen();
    k.aanvoertype = TAanvoerType::atConnect_DIS;
    k.berichttype = TBerichtType::btConnect;
    return k;
}

} // namespace

TEST(PartijActies, PhotoCodesTypedIntoTheGrid)
{
    ActieFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    typProduct(frm, QStringLiteral("TULP1"));
    QTableView *g = grid(frm);
    ASSERT_EQ(g->model()->rowCount(), 1);
    const int partij = f.getal(QStringLiteral("select max(NUMMER) from EAB_PARTIJEN"));
    const int kolom = model(frm)->kolomVan(29);
    const QString kort = QStringLiteral("Te lange Fotocode! Maximaal 13 posities toegestaan.");
    const QString metEAN = kort + QStringLiteral(" (Voer de foto-codes in ZONDER uw eigen EAN-nummer!)");

    struct Stap {
        const char *getypt;
        const char *fotos; // what the lot holds afterwards
        const char *cel;
        QStringList waarschuwingen;
    };
    const Stap stappen[] = {
        // Two codes into an empty cell: both, upper-cased, once each.
        {"ab12, cd34,ab12", "1:AB12 2:CD34", "AB12,CD34,", {}},
        // Appending keeps what was there and adds only the new one.
        {"AB12,CD34,ef56", "1:AB12 2:CD34 3:EF56", "AB12,CD34,EF56,", {}},
        // Another text replaces all.
        {"XY99", "1:XY99", "XY99,", {}},
        // 14 positions: warned about, still added.
        {"XY99,ABCDEFGHIJKLMN", "1:XY99 2:ABCDEFGHIJKLMN", "XY99,ABCDEFGHIJKLMN,", {kort}},
        // One that holds the grower's own EAN is told so.
        {"8712345678901A", "1:8712345678901A", "8712345678901A,", {metEAN}},
        // A code the database cannot hold (over 26 positions) changes nothing,
        // and the grower reads which field was too long.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "1:8712345678901A", "8712345678901A,",
         {QStringLiteral("De tekst voor BEELDCODE is te lang: ten hoogste 26 tekens. Er is niets bewaard: maak de tekst korter en probeer het "
                         "nog een keer.")}},
        // An emptied cell only removes.
        {"", "", "", {}},
    };
    for (const Stap &s : stappen) {
        f.fx.dialogs.clear();
        typCel(g, 0, kolom, QString::fromUtf8(s.getypt));
        EXPECT_EQ(f.fotos(partij), QString::fromUtf8(s.fotos)) << s.getypt;
        EXPECT_EQ(g->model()->index(0, kolom).data().toString(), QString::fromUtf8(s.cel)) << s.getypt;
        EXPECT_EQ(f.fx.dialogs.texts(Kind::Warning), s.waarschuwingen) << s.getypt;
    }
    f.fx.dialogs.answerNo();
    frm.close();
}

// A reusable picture of the photo book that expires within five days: the
// user is asked to extend it; only an extension the image bank (its stand-in
// on 127.0.0.1) confirmed changes the date, a refusal or a bank out of reach
// is told with its reason, a cancelled date changes nothing at all, and "Nee"
// takes the photo off the lot.
TEST(PartijActies, PhotosAboutToExpireAreExtendedOnlyWhenTheImageBankAgrees)
{
    const QDate vandaag(2026, 12, 15);
    const QDate nieuw(2027, 6, 30);
    enum class Bank { Akkoord, Weigert, Onbereikbaar };
    struct Geval {
        const char *naam;
        Bank bank;
        platform::Answer antwoord;
        QDate geldigDaarna;
        const char *melding; // how the last message begins
        bool datumGeannuleerd = false; // the date dialog gives back its default
        bool fotoBlijft = true;
    };
    const Geval gevallen[] = {
        {"verlengd", Bank::Akkoord, platform::Answer::Yes, nieuw, "Datum is aangepast."},
        {"geweigerd", Bank::Weigert, platform::Answer::Yes, vandaag.addDays(4), "FotoID niet gevonden "},
        {"onbereikbaar", Bank::Onbereikbaar, platform::Answer::Yes, vandaag.addDays(4), "Service niet bereikbaar"},
        {"niet verlengen", Bank::Akkoord, platform::Answer::No, vandaag.addDays(4), "Foto ID is NIET toegevoegd aan partijregel", false, false},
        {"datum geannuleerd", Bank::Akkoord, platform::Answer::Yes, vandaag.addDays(4), "Datum is niet aangepast.", true},
    };
    for (const Geval &g : gevallen) {
        ActieFixture f;
        BeeldbankStandIn bank;
        bank.aansluiten(f.programmamap.path(), f.fx.dm);
        if (g.bank == Bank::Weigert)
            bank.putImage = {200, BeeldbankStandIn::putImagesResponse(false, {{"2003", "Image unknown"}})};
        if (g.bank == Bank::Onbereikbaar) {
            QSettings ini(f.programmamap.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("Beeldbank/FloraHollandAdres"), QStringLiteral("http://127.0.0.1:1"));
        }
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
        frm.show();
        typProduct(frm, QStringLiteral("TULP1"));
        const int partij = f.getal(QStringLiteral("select max(NUMMER) from EAB_PARTIJEN"));
        // FOTO1 runs out in four days; VAST2 in five, which is soon enough.
        for (const auto &[nummer, code, dagen] : {std::tuple{1, "FOTO1", 4}, std::tuple{2, "VAST2", 5}}) {
            f.sql(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, HERGEBRUIKEN, GELDIG_TOTENMET) values (%1, '%2', 'J', '%3')")
                      .arg(nummer)
                      .arg(QLatin1String(code), vandaag.addDays(dagen).toString(Qt::ISODate)));
            f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, %2, '%3')")
                      .arg(partij)
                      .arg(nummer)
                      .arg(QLatin1String(code)));
        }
        f.fx.dialogs.clear();
        f.fx.dialogs.answer(g.antwoord);
        PartijFotocodes fotocodes(f.fx.dm, frm.brief(), [&] { return vandaag; });
        const auto kolomOpbouwen = [&] {
            return FotokolommenVragen(f.fx.dialogs, fotocodes, fotocodes.KolomOpbouwen(f.fx.dialogs, partij),
                                      [&](const QDate &vanaf) { return g.datumGeannuleerd ? vanaf : vanaf == vandaag ? nieuw : QDate(); })
                .value(partij);
        };
        const QString kolom = g.fotoBlijft ? QStringLiteral("FOTO1,VAST2,") : QStringLiteral("VAST2,");
        EXPECT_EQ(kolomOpbouwen(), kolom) << g.naam;
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJ_BEELDEN where BEELDCODE = 'FOTO1'")), g.fotoBlijft ? 1 : 0) << g.naam;
        const QStringList teksten = f.fx.dialogs.texts();
        ASSERT_EQ(teksten.size(), 2) << g.naam;
        EXPECT_EQ(teksten[0], QStringLiteral("Let op! Foto FOTO1 is binnenkort niet meer geldig. (Geldig t/m 19-12-2026)\r"
                                             "Wilt u de geldigheidsdatum van deze foto verlengen? "));
        EXPECT_TRUE(teksten[1].startsWith(QString::fromUtf8(g.melding))) << g.naam << ": " << teksten[1].toStdString();
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from BEELDEN where NUMMER = 1 and cast(GELDIG_TOTENMET as date) = '%1'")
                              .arg(g.geldigDaarna.toString(Qt::ISODate))),
                  1)
            << g.naam;
        // The bank is asked only for an extension the grower chose, with the code and its new end.
        const auto verzoeken = bank.ontvangen();
        if (g.bank != Bank::Onbereikbaar && g.antwoord == platform::Answer::Yes && !g.datumGeannuleerd) {
            ASSERT_EQ(verzoeken.size(), 1u) << g.naam;
            EXPECT_NE(verzoeken[0].body.find("FOTO1"), std::string::npos) << g.naam;
            EXPECT_NE(verzoeken[0].body.find("2027-06-30"), std::string::npos) << g.naam;
        } else {
            EXPECT_TRUE(verzoeken.empty()) << g.naam;
        }
        // Built again (every refresh does), nothing is asked twice.
        f.fx.dialogs.clear();
        EXPECT_EQ(kolomOpbouwen(), kolom) << g.naam;
        EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << g.naam;
        f.fx.dialogs.answerNo();
        frm.close();
    }
}

// "Bestelling" adds the line the orders side's selection gives as a lot,
// links the line to the note, and the lot's order button opens that line's
// order response; a lot without an order says so.
TEST(PartijActies, AnOrderLineBecomesALotAndItsButtonOpensTheOrderResponse)
{
    ActieFixture f;
    // An offer-bank order: taken even though not answered yet.
    f.sql(QStringLiteral("insert into ORDERS (NUMMER, GLN_COMPANYCODE_SENDER) values (7, '8713783248188')"));
    f.sql(QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, PRODUCTCODE, TRANSPORTMIDDEL, FUSTCODE, FUSTINHOUD, AANTAL_BESTELD, "
                         "AANTAL_BESTELD_EENHEID, BELADING, PRIJS, OMSCHRIJVING) values (7, 2, 2731, 1, 533, 50, 2, '3', 0, 0.25, 'Tulp rood')"));
    f.sql(QStringLiteral("insert into ORDERITEM_NAD (ORDERNUMMER, ORDERITEM, VOLGNUMMER, NAD_TYPE, OMSCHRIJVING) values (7, 2, 0, 'BY', "
                         "'8713783000017')"));
    // The orders' windows as the shell hands them to the editor.
    struct Vensters final : core::Ordervensters {
        void ToonEKTVanEAB(int) override {}
        std::optional<core::GekozenBestelling> KiesBestelling(QWidget *, const QString &koperEan, const QString &) override
        {
            gevraagd << koperEan;
            return core::GekozenBestelling{7, 2, QStringLiteral("8713783000017")};
        }
        void ToonOrderrespons(QWidget *, int order, int item) override { geopend << QStringLiteral("%1/%2").arg(order).arg(item); }
        QStringList gevraagd;
        QStringList geopend;
    } vensters;
    const QStringList &gevraagd = vensters.gevraagd;
    const QStringList &geopend = vensters.geopend;

    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, connectNota(), &vensters);
    frm.show();
    typProduct(frm, QStringLiteral("TULP1"));
    f.fx.dialogs.clear();
    frm.tgPartijregelsButtonClick(33, 0);
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("Deze partij is niet aan een bestelling gekoppeld.")});

    frm.acBestellingToevoegenExecute();
    EXPECT_EQ(gevraagd, QStringList{QString()});
    const int nota = frm.brief().Nummer();
    ASSERT_EQ(grid(frm)->model()->rowCount(), 2);
    EXPECT_EQ(f.tekst(QStringLiteral("select list(VOLGLETTER || ':' || coalesce(ITEM, 0), ' ') from (select * from EAB_PARTIJEN where "
                                     "EAB = %1 order by VOLGNUMMER)")
                          .arg(nota)),
              QStringLiteral("A:0 B:2"));
    // Linked to the note, not yet accepted: that happens when the note is made.
    EXPECT_EQ(f.tekst(QStringLiteral("select EAB || ':' || coalesce(RESP_STATUS, 0) from ORDERS_ITEMS where ORDERNUMMER = 7 and ITEM = 2")),
              QStringLiteral("%1:0").arg(nota));
    EXPECT_EQ(f.tekst(QStringLiteral("select EAN_KOPER from EAB where NUMMER = %1").arg(nota)), QStringLiteral("8713783000017"));

    // The order columns show now; a click on the lot's button opens its line.
    QTableView *g = grid(frm);
    const int kolom = model(frm)->kolomVan(33);
    ASSERT_FALSE(g->isColumnHidden(kolom));
    g->scrollTo(g->model()->index(1, kolom));
    const QRect cel = g->visualRect(g->model()->index(1, kolom));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(cel.right() - 4, cel.center().y()));
    EXPECT_EQ(geopend, QStringList{QStringLiteral("7/2")});
    // The rest of the cell is no button.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(cel.left() + 2, cel.center().y()));
    EXPECT_EQ(geopend.size(), 1);
    f.fx.dialogs.answerNo();
    frm.close();
}

TEST(PartijActies, FilesDroppedOnTheEditorAreEachShownByName)
{
    ActieFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/foto 1.jpg")), QUrl::fromLocalFile(QStringLiteral("/tmp/lijst.csv"))});
    QDragEnterEvent binnen(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frm, &binnen);
    EXPECT_TRUE(binnen.isAccepted());
    QDropEvent neer(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    f.fx.dialogs.clear();
    QApplication::sendEvent(&frm, &neer);
    EXPECT_EQ(f.fx.dialogs.texts(Kind::Message), (QStringList{QStringLiteral("/tmp/foto 1.jpg"), QStringLiteral("/tmp/lijst.csv")}));
    f.fx.dialogs.answerNo();
    frm.close();
}

TEST(PartijActies, ThePassportButtonIsOnlyThereForPlants)
{
    ActieFixture f;
    for (const auto &[soort, zichtbaar] : {std::pair{TAanvoerType::atBloemKlok, false}, std::pair{TAanvoerType::atPlantenKlok, true}}) {
        NieuweEABKeuze k = AanvoerbriefFixture::klokBloemen();
        k.aanvoertype = soort;
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, k, nullptr);
        EXPECT_EQ(frm.findChild<QAction *>(QStringLiteral("tbPP"))->isVisible(), zichtbaar) << int(soort);
        f.fx.dialogs.answerNo();
        frm.close();
    }
}
