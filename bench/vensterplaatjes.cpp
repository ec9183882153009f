// Pictures of the windows with realistic data, for looking at; not a test:
//   vensterplaatjes <map> [--gtest_filter=Naam.*]
// writes each window as a PNG file (and the label layouts as PDF) into <map>.
// The windows are built on the fixtures of their tests, offscreen.
#include "deliverynotes/labels/etiketten.h"
#include "deliverynotes/forms/labels/fetiketten.h"
#include "orders/forms/clocktransactions/factuurarchiefpagina.h"
#include "orders/forms/clocktransactions/frmektvoorloopscherm.h"
#include "platform/forms/application.h"
#include "platform/reports/reportuitvoer.h"
#include "tests/orders/opbrengstfixture.h"
#include "tests/support/windows/aanvoerbriefvensters.h"
#include "tests/support/windows/eabpaginafixture.h"
#include "tests/support/windows/ektpaginafixture.h"
#include "tests/support/windows/orderpaginafixture.h"
#include "tests/support/windows/overzichtenvenster.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdio>

using namespace deliverynotes;
using namespace orders;

namespace {

// Set once by main before the tests run. bewaar puts its pictures in this folder, and the label
// test uses it directly for its PDF files.
QString g_map;

void bewaar(const QPixmap &plaatje, const char *naam)
{
    const QString bestand = QDir(g_map).filePath(QString::fromLatin1(naam));
    // EXPECT rather than ASSERT: a picture that can't be written fails the test, naming the path,
    // but the pictures after it are still made.
    EXPECT_TRUE(plaatje.save(bestand)) << bestand.toStdString();
}

} // namespace

// The delivery-note editor with seven lots typed in, on a laptop screen less
// its task bar and title, and on the whole screen.
TEST(FrmAanvoerbrief, Plaatje)
{
    // The fixture comes before the window, so it is destroyed after it; the window is built on the
    // fixture's modules and must go first.
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.resize(1366, 728);
    frm.show();
    for (const char *code : {"TULP1", "TULP2", "ROOS1", "TULP1", "TULP2", "TULP1", "ROOS1"})
        typProduct(frm, QString::fromLatin1(code));
    // One picture per height at a fixed width: aanvoerbrief_620.png, aanvoerbrief_728.png and
    // aanvoerbrief_768.png. The events are processed after each resize so that the layout has
    // settled before the grab.
    for (const int hoogte : {620, 728, 768}) {
        frm.resize(1366, hoogte);
        QApplication::processEvents();
        // The pointer from constData() points into a temporary that lives until the end of this
        // statement; keep the conversion inside the call.
        bewaar(frm.grab(), QStringLiteral("aanvoerbrief_%1.png").arg(hoogte).toLatin1().constData());
    }
    // The answer has to be ready before close(), because leaving a changed note asks whether to
    // keep the data.
    f.fx.dialogs.answerNo();
    frm.close();
}

// A mediated note with its header filled in.
TEST(FrmAanvoerbriefKop, Plaatje)
{
    KopVensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, KopVensterFixture::connect(), nullptr);
    frm.resize(1400, 800);
    frm.show();
    for (const char *code : {"TULP1", "TULP2", "ROOS1"})
        frm.brief().PartijToevoegen(QString::fromLatin1(code));
    frm.brief().LocatieGekozen(1, 1);
    frm.brief().LocatieGekozen(3, 2);
    frm.brief().KoperGekozen(1);
    frm.brief().TransporteurGekozen(1, false);
    // The lots and the header went in through brief(), not through the window's own fields, so the
    // window is refreshed before it is grabbed.
    frm.Verversen();
    QApplication::processEvents();
    bewaar(frm.grab(), "aanvoerbrief_connect.png");
    sluitZonderBewaren(f, frm);
}

// The label window with a chosen product, and each label layout as PDF.
TEST(Etiketten, Plaatje)
{
    AanvoerbriefFixture f;
    // The grower's details are stored before the window is made, so they are there whenever it
    // reads them.
    f.alginst(QStringLiteral("NAAM"), QStringLiteral("Kwekerij De Bloesem"));
    f.alginst(QStringLiteral("ADRES"), QStringLiteral("Zuidweg 12"));
    f.alginst(QStringLiteral("POSTKODE"), QStringLiteral("2671 MN"));
    f.alginst(QStringLiteral("WOONPLAATS"), QStringLiteral("Naaldwijk"));
    f.alginst(QStringLiteral("TELEFOON1"), QStringLiteral("0174-123456"));
    TFEtiketten frm(f.modules);
    frm.SetKwekernummer(QStringLiteral("4711"));
    frm.show();
    auto *product = frm.findChild<QComboBox *>(QStringLiteral("lucbProduct"));
    // The match is on the whole text, both spaces after the code included; findText gives -1 when
    // no item has it.
    const int roos = product->findText(QStringLiteral("TULP1  Tulp Strong Gold"));
    product->setCurrentIndex(roos);
    // Qt sends activated only when a user picks an item, not on setCurrentIndex, so it is emitted
    // here to run what hangs on a real choice.
    emit product->activated(roos);
    frm.findChild<QLineEdit *>(QStringLiteral("edPartijnummer"))->setText(QStringLiteral("P-17"));
    frm.findChild<QLineEdit *>(QStringLiteral("edOpmerkingen"))->setText(QStringLiteral("Vers gesneden, koel bewaren"));
    bewaar(frm.grab(), "etiketten.png");
    // One file per layout, named after it, with the texts taken from the window as filled in
    // above. A non-empty result is the reason a PDF was not written; it is logged as a warning and
    // does not fail the test.
    for (const QString &layout : EtiketLayouts())
        if (const QString reden = platform::SchrijfPDF(EtiketPaginas(EtiketLayout(layout), frm.Teksten(), 1, false),
                                                       QDir(g_map).filePath(layout + QStringLiteral(".pdf")));
            !reden.isEmpty())
            qWarning("%s", qPrintable(reden));
}

// The main window on the delivery-note page with five notes in their states.
TEST(TfrmMainEAB, Plaatje)
{
    EABPagina f;
    // The values of each note below follow this order, 17 of them; a column added here needs a
    // value in all five notes.
    const QString kolommen = QStringLiteral("AANGEMAAKT, VERZONDEN, APERAK_STATUS, BERICHT, EINDVESTIGING, AANVOERTYPE, BERICHTTYPE, TEST, "
                                            "SOORT, EERSTE_BARCODE, LAATSTE_BARCODE, AANTALKARREN, FUSTENTOTAAL, AANTAL_PARTIJEN, "
                                            "KWEKERNUMMER, VEILDATUM, FUSTEN_GEVEILD");
    // Firebird resolves 'NOW', 'TODAY' and 'TOMORROW' itself, so the notes stay current on
    // whatever day this runs. Note 1 has no message or barcodes, note 2 has both but no VERZONDEN,
    // notes 3 and 4 differ in APERAK_STATUS and TEST, and note 5 has today's VEILDATUM with
    // FUSTEN_GEVEILD equal to its FUSTENTOTAAL of 50.
    f.nota(1, kolommen, QStringLiteral("'NOW', null, null, null, 2, '1', '1', 'N', '9', null, null, 2, 64, 3, 4711, 'TOMORROW', 0"));
    f.nota(2, kolommen, QStringLiteral("'NOW', null, null, 'UNB', 2, '2', '1', 'N', '9', 'AB1000', 'AB1003', 4, 120, 4, 4711, 'TOMORROW', 0"));
    f.nota(3, kolommen, QStringLiteral("'NOW', 'NOW', 4, 'UNB', 2, '1', '1', 'N', '9', 'AB1004', 'AB1004', 1, 30, 1, 4711, 'TOMORROW', 0"));
    f.nota(4, kolommen, QStringLiteral("'NOW', 'NOW', 6, 'UNB', 2, '1', '1', 'J', 'x', 'AB1005', 'AB1005', 1, 20, 1, 4711, 'TOMORROW', 0"));
    f.nota(5, kolommen, QStringLiteral("'NOW', 'NOW', 4, 'UNB', 2, '3', '1', 'N', '9', 'AB1006', 'AB1007', 2, 50, 2, 4711, 'TODAY', 50"));
    // Each note gets a single lot, whatever its AANTAL_PARTIJEN says. arg fills both places of %1,
    // so note 3 gets lot 3.
    for (int nummer = 1; nummer <= 5; ++nummer)
        f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, OMSCHRIJVING, SK1, SK1_WAARDE) "
                             "values (%1, %1, 1, 'Tulp Strong Gold', 'S20', '040')")
                  .arg(nummer));
    Hoofdvenster h(f.fx.dm, f.vbn, f.eab, f.alg);
    app::TfrmMain &frm = h.frm;
    frm.showNormal();
    // A small screen and a laptop screen, each less its task bar.
    for (const int breedte : {800, 1366}) {
        // resize does not go below a widget's minimum size: a window that needs more than 800
        // pixels gives a wider picture.
        frm.resize(breedte, 728);
        QApplication::processEvents();
        bewaar(frm.grab(), breedte == 800 ? "hoofdvenster_eab_800.png" : "hoofdvenster_eab_1366.png");
    }
}

// The Orders page with three orders in their states.
TEST_F(OrderPagina, Plaatje)
{
    o.order(1);
    o.regel(1, 1, QStringLiteral("5"));
    o.regel(1, 2, QStringLiteral("0"));
    o.regel(1, 3, QStringLiteral("7"));
    o.partij(1, 1, 0, QStringLiteral("BY"), QStringLiteral("8713783000017"));
    o.order(2, QStringLiteral("8713783248188"));
    o.regel(2, 1, QStringLiteral("5"), QStringLiteral(", EAB"), QStringLiteral(", 12"));
    o.regel(2, 2, QStringLiteral("5"));
    o.order(3);
    o.regel(3, 1, QStringLiteral("6"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set RESPONSE_VERSTUURD = 'J' where ORDERNUMMER = 3"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set OMSCHRIJVING = 'Rosa Avalanche', PRODUCTCODE = 2731, "
                                   "S1 = 'S20', S1_WAARDE = '060', S2_TYPE = 1 where ITEM = 2"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set TIJDSTEMPEL = dateadd(-10 minute to current_timestamp) "
                                   "where ORDERNUMMER <> 3"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set TIJDSTEMPEL = dateadd(-2 hour to current_timestamp) "
                                   "where ORDERNUMMER = 1 and ITEM = 2"));
    o.fx.dm.ExecSQL(QStringLiteral("update ORDERS_ITEMS set GLN_COMPANYCODE_SENDER = '8713783248188' where ORDERNUMMER = 2"));
    pagina().resize(1400, 420);
    pagina().show();
    bewaar(pagina().grab(), "orderpagina.png");
}

// The clock-transaction page, a note's clock transactions and the invoice archive.
TEST_F(EKTPagina, Plaatje)
{
    pagina->resize(1200, 420);
    pagina->show();
    // A tree shows its child rows only when expanded, and the picture should have them.
    pagina->gEKT->expandAll();
    bewaar(pagina->grab(), "ektpagina.png");

    // The viewer is built on the same ekt, so the transactions of note 50 are opened first.
    ekt->EKTVanEABOpenen(50);
    TfrmEKTVoorloopscherm viewer(*ekt);
    viewer.show();
    bewaar(viewer.grab(), "ektvoorloopscherm.png");

    // Without a condition this fills in every invoice of the fixture, and it runs before
    // FacturenOpenen so that the opened list has these values.
    fx.dm.ExecSQL(QStringLiteral("update EKT_FACTUUR set FACTUURDATUM = '14.12.2026', SUBTOTAAL = 312.45, "
                                 "BESTAND = 'Facturen/2026/F1001.pdf'"));
    ekt->FacturenOpenen();
    installeerFactuurarchiefPagina(shell, modules());
    // The page is looked up by name in the shell, so this has to follow its installation.
    QWidget *archief = shell.paginas.value(QStringLiteral("tsFactuurarchief"));
    archief->resize(900, 240);
    archief->show();
    bewaar(archief->grab(), "factuurarchief.png");
}

// "Overzichten" on its lots and on its transactions.
TEST(OverzichtenVenster, Plaatje)
{
    Opbrengsten o;
    o.leesDriePartijen();
    o.leesFixture(QStringLiteral("ptyvwd_correctie.edi"));
    o.sql(QStringLiteral("update PTYVWD set VEILING_GEMPRIJS = 0.25, GECORRIGEERD = 'J' where BARCODE = 'GHI789E'"));
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        // The period choice is set before the action is triggered, so that it is in force when the
        // overview is made.
        v.rbPeriode_Geen->setChecked(true);
        v.acMaak_Overzicht->trigger();
        v.resize(1350, 690); // a laptop screen of 1366 x 768 less its task bar and title bar
        v.show();
        QCoreApplication::processEvents(); // the layouts settle on the new size
        bewaar(v.grab(), "overzichten.png");
        // Index 2 is the third tab. The action is triggered again with that tab current, as the
        // first trigger ran before the switch.
        v.pcOpbrengsten->setCurrentIndex(2);
        v.acMaak_Overzicht->trigger();
        bewaar(v.grab(), "overzichten_transacties.png");
    });
}

int main(int argc, char **argv)
{
    // Qt chooses its platform when the application is made, so this comes first. A value already
    // set, such as xcb, is kept; unset or empty becomes offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    platform::Application app(argc, argv);
    // Set before any window exists, so that what formats with the default locale writes 312.45 as
    // 312,45.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has taken its own options out of argv, so a folder plus --gtest_filter also
    // leaves argc at 2. mkpath succeeds for a folder that already exists.
    if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "gebruik: vensterplaatjes <map> [--gtest_filter=...]\n");
        return 2;
    }
    // Made absolute so that a later change of working directory does not move the output.
    g_map = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // Returns 0 when all tests passed and 1 otherwise, so a picture that could not be saved shows
    // in the exit status.
    return RUN_ALL_TESTS();
}
