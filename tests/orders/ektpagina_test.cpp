// The clock-transaction page and the invoice archive of the main window: row
// colours, the source file, the grouping by grower, the delete with its
// question, the test-mode wipes, and which invoice files may be opened.
#include "deliverynotes/forms/clocktransactions/dlgeabektaanvullendeinfo.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/ektlijst.h"
#include "orders/forms/clocktransactions/ektpagina.h"
#include "orders/forms/clocktransactions/factuurarchiefpagina.h"
#include "orders/forms/clocktransactions/frmfactureren.h"
#include "orders/forms/clocktransactions/frmektvoorloopscherm.h"
#include "orders/forms/clocktransactions/frmkwekers.h"
#include "platform/actions/wijzigingen.h"
#include "tests/orders/ektpaginakeuze.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/windows/ektpaginafixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"
#include "tests/support/windows/testshell.h"
#include "tests/support/database/testvbn.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace orders;
using testsupport::ScriptedDialogs;

namespace {

TEST(EKTLijst, RijKleurVolgtHerkomstEABEnFactuur)
{
    struct Geval {
        const char *mailId;
        int eab;
        const char *verwerkt;
        std::optional<QColor> kleur;
    } gevallen[] = {
        {"QX", 12, "J", std::nullopt},        // our own rows stay plain
        {"<m1@veiling>", 12, "E", KleurEABGemaakt},
        {"<m1@veiling>", 12, "J", KleurEABGemaakt}, // a note wins over the invoice
        {"<m1@veiling>", 0, "J", KleurGefactureerd},
        {"<m1@veiling>", -1, "N", std::nullopt},
        {"", 0, "", std::nullopt},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(EKTRijKleur(QString::fromLatin1(g.mailId), g.eab, QString::fromLatin1(g.verwerkt)), g.kleur)
            << g.mailId << " " << g.eab << " " << g.verwerkt;
}

TEST(EKTLijst, BronBestandOpZijnVolledigePadOfOpNaamInDeMappen)
{
    QTemporaryDir dir;
    const QString gelezen = dir.filePath(QStringLiteral("Gelezen/EKT"));
    QDir().mkpath(gelezen);
    const auto maak = [](const QString &pad) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("UNA:+.? '");
    };
    const QString origineel = dir.filePath(QStringLiteral("ekt_1.edi"));
    maak(origineel);
    maak(gelezen + QStringLiteral("/ekt_2.edi"));

    // The grower's own sent messages: the sent folder is searched too.
    const QString verzonden = dir.filePath(QStringLiteral("Verzonden/EKT"));
    QDir().mkpath(verzonden);
    maak(verzonden + QStringLiteral("/EKT_151226_1.txt"));
    const QStringList mappen{gelezen, verzonden};

    // By its full path first.
    EXPECT_EQ(EKTBronBestand(origineel, mappen).pad, origineel);
    EXPECT_TRUE(EKTBronBestand(origineel, mappen).melding.isEmpty());
    const QString verzondenPad = verzonden + QStringLiteral("/EKT_151226_1.txt");
    EXPECT_EQ(EKTBronBestand(verzondenPad, mappen).pad, verzondenPad);
    EXPECT_TRUE(EKTBronBestand(verzondenPad, mappen).melding.isEmpty());

    // Then by name in the folders, in order: moved away, or only the name recorded.
    const EKTBron verplaatst = EKTBronBestand(dir.filePath(QStringLiteral("weg/ekt_2.edi")), mappen);
    EXPECT_EQ(verplaatst.pad, gelezen + QStringLiteral("/ekt_2.edi"));
    EXPECT_TRUE(verplaatst.melding.startsWith(QStringLiteral("Het bestand kon niet gevonden worden op de orginele locatie: ")));
    EXPECT_EQ(EKTBronBestand(QStringLiteral("EKT_151226_1.txt"), mappen).pad, verzondenPad);

    const EKTBron kwijt = EKTBronBestand(dir.filePath(QStringLiteral("ekt_3.edi")), mappen);
    EXPECT_TRUE(kwijt.pad.isEmpty());
    EXPECT_EQ(kwijt.melding, QStringLiteral("Het bestand kon niet gevonden worden:\r\n") + dir.filePath(QStringLiteral("ekt_3.edi")));
    EXPECT_EQ(EKTBronBestand(QString(), mappen).melding, QStringLiteral("Bestandsnaam is onbekend... "));
}

TEST(EKTLijst, FactuurBestandAlleenUitDeEigenFactuurmap)
{
    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("Facturen"));
    QDir().mkpath(map + QStringLiteral("/2026"));
    for (const QString &pad : {map + QStringLiteral("/2026/F1001.pdf"), dir.filePath(QStringLiteral("elders.sh"))}) {
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(FactuurBestandToegestaan(map + QStringLiteral("/2026/F1001.pdf"), map));
    EXPECT_TRUE(FactuurBestandToegestaan(map + QStringLiteral("/../Facturen/2026/F1001.pdf"), map));
    EXPECT_FALSE(FactuurBestandToegestaan(map + QStringLiteral("/../elders.sh"), map));
    EXPECT_FALSE(FactuurBestandToegestaan(dir.filePath(QStringLiteral("elders.sh")), map));
    EXPECT_FALSE(FactuurBestandToegestaan(map + QStringLiteral("/2026/F1002.pdf"), map)); // not there
    EXPECT_FALSE(FactuurBestandToegestaan(map, map));
    EXPECT_FALSE(FactuurBestandToegestaan(QString(), map));
}

TEST_F(EKTPagina, GroepeertDeTransactiesPerKweker)
{
    ASSERT_NE(pagina, nullptr);
    QAbstractItemModel *groepen = pagina->gEKT->model();
    ASSERT_EQ(groepen->rowCount(), 2);
    EXPECT_EQ(groepen->index(0, 0).data().toString(), QStringLiteral("40817:Van Dijk (?)  -  [ 1 ] "));
    EXPECT_EQ(groepen->index(1, 0).data().toString(), QStringLiteral("61234:Zonneveld (?)  -  [ 2 ] "));
}

// Titles the grower reads, not the database's column names.
// Transactions stored elsewhere (a reader, a send from the note list) show in
// the open page without "Verversen" and the grower's current row stays; a
// hidden page reads nothing until it is shown again.
TEST_F(EKTPagina, EldersOpgeslagenTransactiesVerschijnenZonderVerversen)
{
    pagina->resize(1000, 700);
    pagina->show();
    kies(1);
    const platform::Dataset &lijst = *ekt->cdsEKT;
    const int voor = lijst.recordCount();
    QSignalSpy gelezen(ekt->cdsEKT, &platform::Dataset::rowsReset);
    const auto opgeslagen = [this](int nummer) {
        transactie(nummer, 40817, "<b@veiling>", 0, "N");
        platform::Wijzigingen::meld(fx.dm.verbinding(), platform::Gegevens::Transacties);
    };

    opgeslagen(4);
    EXPECT_EQ(gelezen.count(), 1);
    EXPECT_EQ(lijst.recordCount(), voor + 1);
    EXPECT_EQ(pagina->HuidigeTransactie(), 1);

    pagina->hide();
    opgeslagen(5);
    opgeslagen(6);
    EXPECT_EQ(gelezen.count(), 1);
    pagina->show();
    EXPECT_EQ(gelezen.count(), 2);
    EXPECT_EQ(lijst.recordCount(), voor + 3);
    EXPECT_EQ(pagina->HuidigeTransactie(), 1);
}

// Clock transactions read through "Import..." show in the page, read once,
// and the grower's current transaction stays current.
TEST_F(EKTPagina, GeimporteerdeTransactiesVerschijnenEenmaal)
{
    QTemporaryDir map;
    ASSERT_TRUE(QFile::copy(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/clockt_zelfdeseconde.edi"),
                            map.filePath(QStringLiteral("clockt.edi"))));
    pagina->resize(1000, 700);
    pagina->show();
    ASSERT_TRUE(KiesTransactie(*pagina, 3));
    const int voor = ekt->cdsEKT->recordCount();
    QSignalSpy gelezen(ekt->cdsEKT, &platform::Dataset::rowsReset);
    shell.toonForm = [&map](QDialog &venster) {
        venster.show();
        testsupport::typ(venster, QStringLiteral("Map"), map.path());
        testsupport::klik(venster, QStringLiteral("Hele map inlezen"));
        testsupport::klik(venster, QStringLiteral("Sluiten"));
    };
    testsupport::klik(*pagina, QStringLiteral("Import..."));
    EXPECT_EQ(ekt->cdsEKT->recordCount(), voor + fx.dm.Get_IntValue(QStringLiteral("select count(*) from EKT where NUMMER > 3")));
    EXPECT_GT(ekt->cdsEKT->recordCount(), voor);
    EXPECT_EQ(gelezen.count(), 1);
    EXPECT_EQ(pagina->HuidigeTransactie(), 3);
}

TEST_F(EKTPagina, KolomtitelsZijnGeenDatabasenamen)
{
    ASSERT_NE(pagina, nullptr);
    const QAbstractItemModel *lijst = pagina->gEKT->model();
    ASSERT_GT(lijst->columnCount(), 14);
    QStringList titels;
    for (int k = 0; k < lijst->columnCount(); ++k)
        titels << lijst->headerData(k, Qt::Horizontal).toString();
    EXPECT_EQ(titels.mid(0, 4), (QStringList{QStringLiteral("n"), QStringLiteral("Verstuurd op"), QStringLiteral("Kweker"), QStringLiteral("Datum")}));
    EXPECT_TRUE(titels.contains(QStringLiteral("EAB")));
    EXPECT_TRUE(titels.contains(QStringLiteral("Kopernummer")));
    for (const QString &titel : titels)
        EXPECT_FALSE(titel.contains(u'_') || (titel.size() > 3 && titel == titel.toUpper())) << titel.toStdString();
}

TEST_F(EKTPagina, VerwijderenNaDeVraagNeemtAlleenDieTransactieMee)
{
    kies(1);
    dialogs.answerNo();
    pagina->nbDeleteClick();
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT")), 3);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("De volgende EKT-regel verwijderen ?\r\n Datum  ")));

    kies(2);
    dialogs.answerYes();
    pagina->nbDeleteClick();
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT where nummer = 2")), 0);
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT_SORTEERKODEN where EKT = 2")), 0);
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT_BEELDEN where EKT = 2")), 0);
    // Its invoice was processed: the sent invoice keeps its line.
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT_FACTUURREGELS where TRANSACTIE = 2")), 1);
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT_SORTEERKODEN")), 2);
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT_BEELDEN")), 2);
    EXPECT_EQ(pagina->gEKT->model()->rowCount(), 2); // the list shows what is left
}

TEST_F(EKTPagina, TestknoppenAlleenInDeTestmodus)
{
    pagina->show();
    EXPECT_FALSE(pagina->tbSchoneLei->isVisible());
    EXPECT_FALSE(pagina->tbVerwijderFacturen->isVisible());
    shell.zetTestModus(true);
    EXPECT_TRUE(pagina->tbSchoneLei->isVisible());
    EXPECT_TRUE(pagina->tbVerwijderFacturen->isVisible());
}

TEST_F(EKTPagina, VerwijderFacturenMaaktTransactiesWeerOpenstaand)
{
    dialogs.answerYes();
    pagina->VerwijderFacturenClick();
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT_FACTUUR")), 0);
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT_FACTUURREGELS")), 0);
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT where VERWERKT <> 'N' or EAB is not null")), 0);
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EAB where EKT is not null")), 0);
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT")), 3);

    dialogs.answerYes();
    pagina->SchoneLeiClick();
    for (const char *tabel : {"EKT", "EKT_BEELDEN", "EKT_SORTEERKODEN", "EKT_KWEKERS"})
        EXPECT_EQ(tel(QStringLiteral("select count(*) from %1").arg(QLatin1StringView(tabel))), 0) << tabel;
}

// "Verwijder facturen" on the shown page: the grower's groups of open
// transactions count the released ones at once, without "Verversen".
TEST_F(EKTPagina, NaVerwijderFacturenTeltDeKwekerlijstDeVrijgekomenTransacties)
{
    pagina->resize(1000, 700);
    pagina->show();
    shell.zetTestModus(true);
    testsupport::klik(*pagina, QStringLiteral("openstaand"));
    const QTreeView *lijst = pagina->gEKT;
    ASSERT_EQ(lijst->model()->rowCount(), 1);
    EXPECT_TRUE(testsupport::celMet(lijst, QStringLiteral("61234:Zonneveld (?)  -  [ 1 ] ")).isValid());

    testsupport::antwoord(dialogs, QStringLiteral("Ja"));
    testsupport::klik(*pagina, QStringLiteral("Verwijder facturen"));
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Alle Facturen verwijderen ?  "));
    ASSERT_EQ(lijst->model()->rowCount(), 2);
    EXPECT_TRUE(testsupport::celMet(lijst, QStringLiteral("40817:Van Dijk (?)  -  [ 1 ] ")).isValid());
    EXPECT_TRUE(testsupport::celMet(lijst, QStringLiteral("61234:Zonneveld (?)  -  [ 2 ] ")).isValid());
}

// Transactions the reader stores (with a grower met for the first time) are
// read only for a window that shows them: while the page is hidden neither
// its list nor the grower list is read; shown, the page reads once and counts
// the new grower's group; the grower window shows him when it opens and
// follows while open; once closed, its list is read no more.
TEST_F(EKTPagina, DeKwekerlijstWordtAlleenGelezenAlsZeGetoondWordt)
{
    QSignalSpy lijstGelezen(ekt->cdsEKT, &platform::Dataset::rowsReset);
    QSignalSpy kwekersGelezen(ekt->cdsKwekers, &platform::Dataset::rowsReset);
    const auto opgeslagen = [this](int nummer, int kweker) {
        fx.dm.ExecSQL(QStringLiteral("insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (%1, 'Nieuw')").arg(kweker));
        transactie(nummer, kweker, "<c@veiling>", 0, "N");
        platform::Wijzigingen::meld(fx.dm.verbinding(), platform::Gegevens::Transacties);
    };
    pagina->hide();
    opgeslagen(4, 70001);
    opgeslagen(5, 70002);
    EXPECT_EQ(lijstGelezen.count(), 0);
    EXPECT_EQ(kwekersGelezen.count(), 0);

    pagina->resize(1000, 700);
    pagina->show();
    EXPECT_EQ(lijstGelezen.count(), 1);
    EXPECT_TRUE(testsupport::celMet(pagina->gEKT, QStringLiteral("70001:Nieuw (?)  -  [ 1 ] ")).isValid());
    EXPECT_EQ(kwekersGelezen.count(), 0);

    {
        TfrmKwekers kwekers(*ekt, platform::installedDialogs(), pagina);
        kwekers.show();
        EXPECT_EQ(kwekersGelezen.count(), 1);
        EXPECT_TRUE(testsupport::celMet(kwekers.grid, QStringLiteral("70002")).isValid());
        opgeslagen(6, 70003);
        EXPECT_EQ(kwekersGelezen.count(), 2);
        EXPECT_TRUE(testsupport::celMet(kwekers.grid, QStringLiteral("70003")).isValid());
    }
    opgeslagen(7, 70004);
    EXPECT_EQ(kwekersGelezen.count(), 2);
    EXPECT_EQ(lijstGelezen.count(), 3);
}

TEST_F(EKTPagina, DubbelklikOpEigenTransactieToontDeEKTVanDeBrief)
{
    QString titel;
    int rijen = -1;
    shell.toonForm = [&](QDialog &venster) {
        titel = venster.windowTitle();
        rijen = ekt->cdsEKTedit->recordCount();
    };
    kies(1);
    pagina->gEKTDblClick(); // a received transaction: nothing
    EXPECT_TRUE(shell.getoond.isEmpty());
    kies(3);
    pagina->gEKTDblClick();
    EXPECT_EQ(titel, QStringLiteral("EKT data inzien  "));
    EXPECT_EQ(rijen, 1);
}

TEST_F(EKTPagina, FacturerenMaaktDeFactuurVanDeGekozenTransacties)
{
    ASSERT_TRUE(pagina->tbFactureren->isEnabled());
    QString titel;
    QStringList transacties;
    shell.toonForm = [&](QDialog &venster) {
        titel = venster.windowTitle();
        auto &factuur = static_cast<TfrmFactureren &>(venster);
        platform::Dataset &regels = *ekt->cdsFactuurregels;
        for (regels.first(); !regels.eof(); regels.next())
            transacties << regels.fieldByName(QStringLiteral("TRANSACTIE")).asString();
        // Titles for the grower above every grid of the window, not the columns' names.
        const QList<QTableView *> grids = factuur.findChildren<QTableView *>();
        EXPECT_EQ(grids.size(), 5);
        for (const QTableView *grid : grids)
            EXPECT_EQ(testsupport::kolomnaamTitels(grid), QStringList()) << grid->objectName().toStdString();
        factuur.Sluiten();
    };
    // The grower's open transaction is preset in the selection dialog.
    QTimer::singleShot(0, [] {
        if (auto *keuze = qobject_cast<deliverynotes::TdlgEAB_EKTA_anvullendeInfo *>(QApplication::activeModalWidget()))
            keuze->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    kies(1);
    pagina->FacturerenClick();
    EXPECT_EQ(titel, QStringLiteral("Factuur maken"));
    EXPECT_EQ(transacties, QStringList{"1"});
    const QStringList factuur = fx.kolom(QStringLiteral("select FACTUUR from EKT where NUMMER = 1"));
    EXPECT_NE(factuur.value(0), QStringLiteral("NULL"));
    EXPECT_EQ(fx.kolom(QStringLiteral("select KWEKER from EKT_FACTUUR where NUMMER = %1").arg(factuur.value(0))),
              QStringList{"61234"});
    EXPECT_EQ(tel(QStringLiteral("select count(*) from EKT where FACTUUR = -1")), 0);
}

TEST_F(EKTPagina, FacturerenOpVerwerkteOfTotEABGemaakteTransactie)
{
    kies(2); // invoiced: its invoice file, only from the invoice folder
    pagina->FacturerenClick();
    kies(3); // made into a note: the note is offered, declined here
    dialogs.answerNo();
    pagina->FacturerenClick();
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Bestand niet gevonden : ", "van deze EKT is al een EAB gemaakt. EAB openen ?"}));
    EXPECT_TRUE(shell.getoond.isEmpty());
}

// The open list finds its rows by the index on VERWERKT: every mark but 'J'
// is open, and so is a row without one; a row on a note is not.
TEST_F(EKTPagina, OpenstaandIsElkeMarkeringBehalveJEnGeenMarkering)
{
    transactie(4, 40817, "<a@veiling>", 0, "X");
    fx.dm.ExecSQL(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, KWEKERNUMMER) values (5, 1, 40817)"));
    ekt->cdsEKT->close();
    ekt->EKTFilterZetten(0);
    ekt->cdsEKT->open();
    QStringList nummers;
    for (ekt->cdsEKT->first(); !ekt->cdsEKT->eof(); ekt->cdsEKT->next())
        nummers << ekt->cdsEKT->fieldByName(QStringLiteral("NUMMER")).asString();
    EXPECT_EQ(nummers, (QStringList{"5", "4", "1"}));
}

// The archive of processed invoices is not read at start-up, only when its page is first shown.
TEST_F(EKTPagina, FactuurarchiefWordtGelezenAlsZijnPaginaWordtGetoond)
{
    EXPECT_FALSE(ekt->cdsFacturen->active());
    installeerFactuurarchiefPagina(shell, modules());
    auto *archief = static_cast<TfrmFactuurarchiefPagina *>(shell.paginas.value(QStringLiteral("tsFactuurarchief")));
    ASSERT_NE(archief, nullptr);
    EXPECT_FALSE(ekt->cdsFacturen->active());
    archief->show();
    ASSERT_TRUE(ekt->cdsFacturen->active());
    EXPECT_EQ(archief->wwDBGrid4->model()->rowCount(), 1);
}

TEST_F(EKTPagina, FactuurarchiefOpentGeenBestandBuitenDeFactuurmap)
{
    fx.dm.ExecSQL(QStringLiteral("update EKT_FACTUUR set BESTAND = '/etc/passwd'"));
    ekt->FacturenOpenen();
    installeerFactuurarchiefPagina(shell, modules());
    auto *archief = static_cast<TfrmFactuurarchiefPagina *>(shell.paginas.value(QStringLiteral("tsFactuurarchief")));
    ASSERT_NE(archief, nullptr);
    EXPECT_EQ(archief->wwDBGrid4->model()->rowCount(), 1);
    EXPECT_EQ(archief->wwDBGrid4->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Factuurnummer"));
    archief->BestandOpenen();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Bestand niet gevonden : /etc/passwd")});
}

} // namespace
