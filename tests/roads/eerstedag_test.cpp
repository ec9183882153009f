// First day: the program started on a database its own new-database routine
// made, and everything after it through the windows only. The settings (name,
// FloraHolland at Naaldwijk, A4 letters, the mail server, the auction's
// standard addresses and subject) applied without a restart; the grower added
// in "NAW beheer"; the letter numbers fetched from the auction's service; two
// products from the sample code lists with their sort codes; the product
// list's colours against its legend; one note of three lots typed by
// keyboard, printed as PDF on A4 and sent to a real SMTP server.
#include "app/opstart.h"
#include "core/afdrukmodus.h"
#include "core/alginst.h"
#include "core/briefnummers.h"
#include "core/utype.h"
#include "core/dm.h"
#include "core/forms/falginst.h"
#include "core/forms/frmnawbeheer.h"
#include "deliverynotes/briefafdruk.h"
#include "deliverynotes/forms/eabpagina.h"
#include "deliverynotes/forms/frmaanvoerbrief.h"
#include "deliverynotes/forms/frmbriefnummers.h"
#include "deliverynotes/forms/karverdelinggrid.h"
#include "deliverynotes/partijgridmodel.h"
#include "masterdata/forms/finvulprodukten2.h"
#include "masterdata/forms/framesorteercodes.h"
#include "masterdata/forms/fprodukten.h"
#include "masterdata/forms/frmimportproduct.h"
#include "tests/deliverynotes/briefnummerfixture.h"
#include "tests/roads/vensters.h"
#include "tests/roads/verzonden.h"
#include "tests/support/mailservers.h"
#include "tests/support/nieuweinstallatie.h"
#include "tests/support/pdfsymbolen.h"
#include "tests/support/testdatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

using testsupport::ScriptedDialogs;

namespace {

template <typename W>
W *kind(const QObject &ouder, const QString &naam)
{
    W *w = ouder.findChild<W *>(naam);
    EXPECT_NE(w, nullptr) << naam.toStdString();
    return w;
}

// Types into a field of a dialog without Enter (Enter would press its OK).
void vul(QWidget *veld, const QString &tekst)
{
    QApplication::setActiveWindow(veld->window());
    veld->setFocus();
    QTest::keyClick(veld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(veld, tekst);
}

// The toolbar button of `venster` with text `tekst`.
QAction *knop(const QWidget &venster, const QString &tekst)
{
    for (const QToolBar *balk : venster.findChildren<QToolBar *>())
        for (QAction *a : balk->actions())
            if (a->text() == tekst)
                return a;
    ADD_FAILURE() << "geen knop " << tekst.toStdString();
    return nullptr;
}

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
        core::BrievenAlsPDF = false;
        if (programma) {
            nieuw.dialogs.setDefaultAnswer(platform::Answer::Yes);
            programma->frmMain->close();
        }
    }

    app::TfrmMain &hoofd() { return *programma->frmMain; }
    // Runs menu item `id` of the main window; `stap` in its window of type T.
    template <typename T>
    bool menu(const char *id, std::function<void(T &)> stap)
    {
        const auto gezien = bijVenster<T>(std::move(stap));
        hoofd().MenuActie(QLatin1String(id))->trigger();
        return *gezien;
    }
    QString instelling(const char *kolom)
    {
        return core::DM->cdsAlginst->fieldByName(QLatin1String(kolom)).asString().trimmed();
    }

    testsupport::NieuweInstallatie nieuw;
    testsupport::EigenCachemap cache;
    testsupport::SmtpServer smtp;
    BriefnummerDienstStandIn briefnummers;
    std::unique_ptr<app::Programma> programma;
};

// A product from the sample code list through "Nieuw product toevoegen" of
// the product list: the pick by name, then the product form with its own
// code, containers and the prescribed sort codes.
struct NieuwProduct {
    const char *zoek;
    const char *vbnCode;
    const char *kode;
    const char *lengte;      // S20
    const char *rijpheid;    // S05
};

void productToevoegen(masterdata::TFProdukten &lijst, const NieuwProduct &p, ScriptedDialogs &dialogs)
{
    bool formGezien = false;
    const auto pick = bijVenster<masterdata::TfrmImportProduct>([&](masterdata::TfrmImportProduct &keuze) {
        QTest::keyClicks(kind<QLineEdit>(keuze, QStringLiteral("edOmschrijving")), QLatin1String(p.zoek));
        auto *grid = kind<QTableView>(keuze, QStringLiteral("grid"));
        ASSERT_EQ(grid->model()->rowCount(), 1) << p.zoek;
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QLatin1String(p.vbnCode));
        bijVenster<masterdata::TFinvulProdukten2>([&](masterdata::TFinvulProdukten2 &form) {
            formGezien = true;
            EXPECT_EQ(kind<QLineEdit>(form, QStringLiteral("dbProduktkode"))->text(), QLatin1String(p.vbnCode));
            vul(kind<QLineEdit>(form, QStringLiteral("dbKode")), QLatin1String(p.kode));
            vul(kind<QLineEdit>(form, QStringLiteral("edAantalFusten")), QStringLiteral("12"));
            vul(kind<QLineEdit>(form, QStringLiteral("dbInhoud")), QStringLiteral("50"));
            vul(kind<QComboBox>(form, QStringLiteral("lucbFusten"))->lineEdit(), QStringLiteral("575"));
            masterdata::TframeSorteercodes *frame = form.frame();
            for (const auto &[positie, code, waarde] : {std::tuple{1, "S20", p.lengte}, std::tuple{2, "S05", p.rijpheid}}) {
                const masterdata::TframeSorteercodes::Rij *rij = frame->rijVan(positie);
                ASSERT_TRUE(rij) << positie;
                EXPECT_EQ(rij->cbSK->currentData().toString(), QLatin1String(code)) << p.kode;
                const int index = rij->cbWaarde->findData(QLatin1String(waarde));
                ASSERT_GE(index, 0) << code << ' ' << waarde;
                rij->cbWaarde->setCurrentIndex(index);
            }
            if (QString::fromLatin1(p.kode) == QStringLiteral("AVA60"))
                schermafdruk(form, "road1-product");
            form.findChild<QAction *>(QStringLiteral("tbSluiten"))->trigger();
            EXPECT_FALSE(form.isVisible()) << dialoogTeksten(dialogs).toStdString();
        });
        kind<QPushButton>(keuze, QStringLiteral("btnOK"))->click();
    });
    lijst.findChild<QAction *>(QStringLiteral("acToevoegen"))->trigger();
    EXPECT_TRUE(*pick && formGezien) << p.kode << ": " << dialoogTeksten(dialogs).toStdString();
}

} // namespace

TEST(EersteDag, FromANewDatabaseToTheFirstSentNoteThroughTheWindowsOnly)
{
    EersteDag dag;
    ScriptedDialogs &dialogs = dag.nieuw.dialogs;
    ASSERT_TRUE(dag.programma);
    EXPECT_EQ(dialogs.texts(), QStringList{});
    app::TfrmMain &hoofd = dag.hoofd();
    hoofd.showNormal();
    hoofd.resize(1350, 690);
    auto *pagina = hoofd.findChild<deliverynotes::TfrmEABPagina *>();
    ASSERT_TRUE(pagina);

    // 1. The settings: name, FloraHolland at Naaldwijk, the mail server,
    // the auction's standard addresses and subject; OK applies them at once.
    const core::EdiStandaard standaard = core::EdiStandaardAdressen();
    EXPECT_TRUE(dag.menu<core::TFAlgInst>("beheer.instellingen", [&](core::TFAlgInst &v) {
        vul(v.veld(QStringLiteral("NAAM")), QStringLiteral("Kwekerij De Tulp"));
        kind<QCheckBox>(v, QStringLiteral("FH_01"))->click();
        kind<QCheckBox>(v, QStringLiteral("VES_NW"))->click();
        v.pcTabs->setCurrentIndex(1);
        vul(v.veld(QStringLiteral("EM_ADRES")), QStringLiteral("kweker@tulp.nl"));
        // "Wijzigen" of the send settings asks first.
        dialogs.answerOk();
        for (QPushButton *b : v.pcTabs->widget(1)->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Wijzigen")) {
                b->click();
                break;
            }
        ASSERT_TRUE(v.veld(QStringLiteral("SNMTP_HOST"))->isEnabled()) << dialoogTeksten(dialogs).toStdString();
        vul(v.veld(QStringLiteral("SNMTP_HOST")), QStringLiteral("127.0.0.1"));
        vul(v.veld(QStringLiteral("SNMTP_PORT")), QString::number(dag.smtp.port()));
        // "Default" of FloraHolland fills its addresses and the mail subject.
        v.pcTabs->setCurrentIndex(2);
        dialogs.answerYes();
        for (QPushButton *b : v.pcTabs->widget(2)->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Default")) {
                b->click();
                break; // the first group is FloraHolland's
            }
        EXPECT_EQ(v.veld(QStringLiteral("EM_SUBJECT"))->text(), standaard.onderwerp);
        EXPECT_EQ(v.veld(QStringLiteral("EM_BVH_NW"))->text(), standaard.naaldwijk);
        v.pcTabs->setCurrentIndex(0);
        schermafdruk(v, "road1-instellingen");
        kind<QPushButton>(v, QStringLiteral("btnOK"))->click();
        EXPECT_FALSE(v.isVisible()) << dialoogTeksten(dialogs).toStdString();
    }));
    EXPECT_EQ(dag.instelling("NAAM"), QStringLiteral("Kwekerij De Tulp"));
    EXPECT_EQ(dag.instelling("FH_01"), QStringLiteral("J"));
    EXPECT_EQ(dag.instelling("EM_SUBJECT"), standaard.onderwerp);
    EXPECT_FALSE(dag.instelling("EM_SUBJECT").isEmpty());
    // Without a restart: the FloraHolland page selected, and only Naaldwijk offered.
    EXPECT_EQ(pagina->VeilingVanTabblad(), core::TVeiling::FloraHolland);
    auto *vestiging = kind<QComboBox>(hoofd, QStringLiteral("dbcbVestiging_FH"));
    ASSERT_EQ(vestiging->count(), 1);
    EXPECT_EQ(vestiging->currentText(), core::VestigingToString(core::TVestiging::vesNaaldwijk));

    // 2. "NAW beheer": the grower added with "+", a grower number per auction.
    EXPECT_TRUE(dag.menu<core::TfrmNAWBeheer>("beheer.naw", [&](core::TfrmNAWBeheer &v) {
        const struct {
            const char *kweker;
            const char *veiling;
        } nummers[] = {{"4711", "FloraHolland"}, {"5822", "Aalsmeer"}};
        for (const auto &n : nummers) {
            knop(v, QStringLiteral("+"))->trigger();
            vul(v.cbKweker->lineEdit(), QLatin1String(n.kweker));
            kies(kind<QComboBox>(v, QStringLiteral("VEILINGCODE")), QLatin1String(n.veiling));
            vul(kind<QLineEdit>(v, QStringLiteral("NAAM")), QStringLiteral("Kwekerij De Tulp"));
            knop(v, QStringLiteral("✓"))->trigger();
        }
        EXPECT_EQ(v.dbgNAW->model()->rowCount(), 2) << dialoogTeksten(dialogs).toStdString();
        // Its columns under their titles, never the database's names.
        QStringList titels;
        for (int kolom = 0; kolom < v.dbgNAW->model()->columnCount(); ++kolom)
            titels << v.dbgNAW->model()->headerData(kolom, Qt::Horizontal).toString();
        for (const char *naam : {"NUMMER", "KWEKER", "VEILINGCODE", "PC", "TEL1"})
            EXPECT_FALSE(titels.contains(QLatin1String(naam))) << titels.join(u'|').toStdString();
        schermafdruk(v, "road1-nawbeheer");
        v.accept();
    }));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Warning).isEmpty()) << dialoogTeksten(dialogs).toStdString();
    const QStringList naw = testsupport::kolom(core::DM->sqlConn(), QStringLiteral("select NUMMER || ' ' || KWEKER || ' ' || VEILINGCODE "
                                                                                    "from NAW order by NUMMER"));
    ASSERT_EQ(naw.size(), 2);
    EXPECT_TRUE(naw[0].endsWith(QStringLiteral(" 4711 03"))) << naw[0].toStdString();
    EXPECT_TRUE(naw[1].endsWith(QStringLiteral(" 5822 01"))) << naw[1].toStdString();
    EXPECT_GT(naw[0].section(u' ', 0, 0).toInt(), 0);
    auto *kwekernummer = kind<QComboBox>(hoofd, QStringLiteral("cbKwekernummer_FH"));
    EXPECT_EQ(kwekernummer->currentText().trimmed(), QStringLiteral("4711"));

    // 3. A4 letters for grower 4711, and the letter numbers from the auction's service.
    EXPECT_TRUE(dag.menu<core::TFAlgInst>("beheer.instellingen", [&](core::TFAlgInst &v) {
        EXPECT_TRUE(kind<QCheckBox>(v, QStringLiteral("FH_01"))->isChecked());
        EXPECT_FALSE(kind<QCheckBox>(v, QStringLiteral("VES_RBG"))->isChecked());
        EXPECT_FALSE(kind<QCheckBox>(v, QStringLiteral("VES_EEL"))->isChecked());
        kind<QCheckBox>(v, QStringLiteral("FH_A4"))->click();
        kies(kind<QComboBox>(v, QStringLiteral("FH_A4_KNR")), QStringLiteral("4711"));
        kind<QPushButton>(v, QStringLiteral("btnOK"))->click();
    }));
    EXPECT_EQ(dag.instelling("FH_A4"), QStringLiteral("J"));
    EXPECT_EQ(dag.instelling("FH_A4_KNR"), QStringLiteral("4711"));
    EXPECT_TRUE(dag.menu<deliverynotes::TfrmBriefnummers>("beheer.briefnummers", [&](deliverynotes::TfrmBriefnummers &v) {
        kind<QPushButton>(v, QStringLiteral("btnVoorraadBijwerken"))->click();
    }));
    EXPECT_EQ(core::Get_AantalVrijeBriefnummers(), 759) << dialoogTeksten(dialogs).toStdString();
    // The page's stock panel: the numbers and the days the series lasts.
    EXPECT_EQ(kind<QLabel>(hoofd, QStringLiteral("lbBriefVoorraad"))->text(), QStringLiteral("Voorraad briefnrs [759]"));
    EXPECT_EQ(kind<QLabel>(hoofd, QStringLiteral("lbBriefDagen"))->text(), QStringLiteral("nog 60 dagen bruikbaar"));

    // 4. Two products from the sample code list with their sort codes.
    dialogs.clear();
    EXPECT_TRUE(dag.menu<masterdata::TFProdukten>("beheer.producten", [&](masterdata::TFProdukten &lijst) {
        productToevoegen(lijst, {"avalanche", "104935", "AVA60", "060", "003"}, dialogs);
        productToevoegen(lijst, {"naomi", "114437", "NAOMI70", "070", "002"}, dialogs);
        QAbstractItemModel *model = lijst.grid()->model();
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
            }
        // The mandatory sort codes are filled in: no cell red.
        for (int rij = 0; rij < model->rowCount(); ++rij)
            for (int kolom = 0; kolom < model->columnCount(); ++kolom) {
                EXPECT_NE(model->index(rij, kolom).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red)) << rij << ',' << kolom;
            }
        lijst.grid()->clearSelection();
        schermafdruk(lijst, "road1-productlijst");
    }));
    EXPECT_EQ(testsupport::kolom(core::DM->sqlConn(),
                                 QStringLiteral("select P.KODE || ' ' || list(S.SORTEERKOD || '=' || S.WAARDE, ',') from PRODUKT P "
                                                "join EAB_PRODUKT_SORTEERKODE S on S.PRODUKT = P.NUMMER and S.BRIEFPOS <= 2 "
                                                "group by P.KODE order by P.KODE")),
              (QStringList{QStringLiteral("AVA60 S20=060,S05=003"), QStringLiteral("NAOMI70 S20=070,S05=002")}))
        << dialoogTeksten(dialogs).toStdString();

    // 5. One note of three lots typed by keyboard: the first in the product
    // box, the next after Down on the last lot, the third after Insert.
    dialogs.clear();
    int nota = 0;
    const auto editor = bijVenster<deliverynotes::TfrmAanvoerbrief>([&](deliverynotes::TfrmAanvoerbrief &frm) {
        nota = frm.brief().Nummer();
        EXPECT_TRUE(frm.findChild<QAction *>(QStringLiteral("A4printen1"))->isChecked());
        // The letters as PDF files ("PDF" of the editor, Ctrl+Alt+P).
        dialogs.answerYes();
        frm.findChild<QAction *>(QStringLiteral("acPDFMode"))->trigger();
        ASSERT_TRUE(core::BrievenAlsPDF);
        auto *product = kind<QLineEdit>(frm, QStringLiteral("lucbProducten"));
        auto *grid = kind<QTableView>(frm, QStringLiteral("tgPartijregels"));
        typ(product, QStringLiteral("AVA60"));
        for (const auto &[toets, kode] : {std::pair{Qt::Key_Down, "NAOMI70"}, std::pair{Qt::Key_Insert, "AVA60"}}) {
            QApplication::setActiveWindow(&frm);
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
            QTest::keyClick(grid, toets);
            EXPECT_TRUE(product->hasFocus()) << toets;
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(kode));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        ASSERT_EQ(grid->model()->rowCount(), 3) << dialoogTeksten(dialogs).toStdString();
        const int fusten = static_cast<deliverynotes::PartijGridModel *>(grid->model())->kolomVan(4);
        for (int rij = 0; rij < 3; ++rij)
            typCel(grid, rij, fusten, QString::number(10 + rij));
        typ(kind<QComboBox>(frm, QStringLiteral("lucbVeilgroep_FH"))->lineEdit(), QStringLiteral("A12"));
        auto *karren = frm.findChild<deliverynotes::KarverdelingGrid *>();
        ASSERT_TRUE(karren);
        karren->seGP_FustenPerKar->setValue(33);
        karren->seTotaalAantalKarren->setValue(1);
        schermafdruk(frm, "road1-aanvoerbrief");
        // The lots have no pictures: go on; printed correctly; no next note.
        dialogs.answerYes().answerYes().answerNo();
        frm.findChild<QAction *>(QStringLiteral("acAfdrukken"))->trigger();
        EXPECT_FALSE(frm.isVisible()) << dialoogTeksten(dialogs).toStdString();
    });
    kind<QPushButton>(hoofd, QStringLiteral("bbFH_Klok_KP"))->click();
    ASSERT_TRUE(*editor) << dialoogTeksten(dialogs).toStdString();
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty()) << dialoogTeksten(dialogs).toStdString();
    ASSERT_GT(nota, 0);
    const QStringList partijen = testsupport::kolom(core::DM->sqlConn(),
                                                    QStringLiteral("select P.KODE || ' ' || E.FUST_AANTAL || E.VOLGLETTER || ' ' || "
                                                                   "E.BARCODE_IN_GRID from EAB_PARTIJEN E join PRODUKT P on P.NUMMER = "
                                                                   "E.PRODUCTNUMMER where E.EAB = %1 order by E.VOLGNUMMER")
                                                        .arg(nota));
    ASSERT_EQ(partijen.size(), 3);
    const QString barcode = partijen[0].section(u' ', 2);
    EXPECT_EQ(partijen, (QStringList{QStringLiteral("AVA60 10A ") + barcode, QStringLiteral("NAOMI70 11B ") + barcode,
                                     QStringLiteral("AVA60 12C ") + barcode}));
    // The first letter number of the auction's series, taken from the stock.
    EXPECT_EQ(barcode, QStringLiteral("AB100A"));
    EXPECT_EQ(core::Get_AantalVrijeBriefnummers(), 758);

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
    hoofd.MenuActie(QStringLiteral("mail.verzendontvang"))->trigger();
    const auto mails = dag.smtp.mails();
    ASSERT_EQ(mails.size(), 1) << dialoogTeksten(dialogs).toStdString();
    EXPECT_EQ(mails[0].ontvangers, QStringList{standaard.naaldwijk});
    EXPECT_EQ(mails[0].van, QStringLiteral("kweker@tulp.nl"));
    const QByteArray onderwerp = mails[0].tekst.mid(mails[0].tekst.indexOf("\r\nSubject: ") + 11).split('\r').value(0);
    EXPECT_EQ(onderwerp, standaard.onderwerp.toLatin1()) << mails[0].tekst.left(600).toStdString();
    EXPECT_EQ(partijenInMail(mails[0].tekst, dag.nieuw.programma.path()),
              (QStringList{barcode + QStringLiteral("A"), barcode + QStringLiteral("B"), barcode + QStringLiteral("C")}));
    EXPECT_EQ(testsupport::kolom(core::DM->sqlConn(), QStringLiteral("select count(*) from EAB where NUMMER = %1 and VERZONDEN is not null")
                                                          .arg(nota)),
              QStringList{QStringLiteral("1")});
    schermafdruk(hoofd, "road1-hoofdvenster");
}
