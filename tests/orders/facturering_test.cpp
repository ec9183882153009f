// Invoicing growers on a real database: the invoice's amounts for growers
// with and without VAT, saving and re-opening, numbering and the PDF's name,
// the printed PDF's text, deleting, and the invoice mail through a real SMTP
// server on 127.0.0.1.
#include "core/settings/datafolders.h"
#include "core/database/dmalg.h"
#include "core/mail/mailinstellingen.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/facturering.h"
#include "orders/clocktransactions/factuurafdruk.h"
#include "orders/clocktransactions/factuurmail.h"
#include "orders/forms/clocktransactions/factuurarchiefpagina.h"
#include "orders/forms/clocktransactions/frmfactureren.h"
#include "orders/forms/clocktransactions/frmkwekers.h"
#include "orders/forms/clocktransactions/frmmailfactuur.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "orders/ordermodules.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/abort.h"
#include "platform/actions/actiebewaking.h"
#include "platform/reports/reportuitvoer.h"
#include "platform/database/sqlopdracht.h"
#include "platform/actions/wijzigingen.h"
#include "tests/orders/factuurgegevens.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/database/testdm.h"
#include "tests/support/windows/testshell.h"
#include "tests/support/database/testvbn.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace orders;

namespace {

class Facturen : public ::testing::Test {
protected:
    Facturen()
    {
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
        // The rates as the grower types them into the maintenance windows.
        ekt = std::make_unique<TDM_EKT>(fx.dm, vbn, fx.dialogs);
        ekt->DataModuleCreate();
        const factuurgegevens::Openen zelf = factuurgegevens::toonZelf(modules());
        factuurgegevens::BtwInvoeren(zelf);
        factuurgegevens::TarievenInvoeren({{"Standaard", "10", "0,5", "2,5"}, {"Groot", "12", "0,8", "3"}}, zelf);
        factuurgegevens::KwekersInvoeren({{61234, "Jan Zonneveld", " Kwekerij De/Tulp ", "jan@tulp.example", "Standaard", true},
                                          {40817, "Van Dijk", "", "", "Standaard", false},
                                          {50001, "Bakker", "", "", "Standaard", true}},
                                         zelf);
        for (const char *sql : {
                 "insert into FACTUURITEMS (NUMMER, VOLGNUMMER, CODE, OMSCHRIJVING, PRIJS, BTW, VERPLICHT) "
                 "values (1, 10, 'ADM', 'Administratie', 2.5, 2, 'J')",
                 "insert into FACTUURITEMS (NUMMER, VOLGNUMMER, CODE, OMSCHRIJVING, PRIJS, BTW, VERPLICHT) "
                 "values (2, 20, 'FOTO', 'Foto', 4, 2, 'N')",
             })
            fx.dm.ExecSQL(QString::fromLatin1(sql));
        core::ProgrammaMap = programmaMap.path() + QLatin1Char('/');
    }
    ~Facturen() override { core::ProgrammaMap = vorigeProgrammaMap; }

    // Four marked transactions of `kweker`: two on one day at auction 1, one
    // the same day at auction 3 (earlier in time), one the next day. The
    // first has 3 commercial shelves and 4 hired containers at 0,50.
    void transacties(int kweker)
    {
        transactie(1, kweker, "14.12.2026", "08:00", 1, 4, 50, "0.235", 3, "0.5");
        transactie(2, kweker, "14.12.2026", "08:10", 1, 2, 10, "1", 0, "0");
        transactie(3, kweker, "14.12.2026", "07:05", 3, 1, 0, "12.345", 0, "0"); // no pieces: one per container
        transactie(4, kweker, "15.12.2026", "07:00", 1, 1, 10, "0.5", 0, "0");
        ekt = std::make_unique<TDM_EKT>(fx.dm, vbn, fx.dialogs);
        ekt->DataModuleCreate();
    }

    void transactie(int nummer, int kweker, const char *datum, const char *tijd, int veiling, int fusten, int inhoud,
                    const char *prijs, int legborden, const char *huur)
    {
        fx.dm.ExecSQL(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, KWEKERNUMMER, TRANSACTIEDATUM, TRANSACTIETIJD, "
                                     "VEILINGCODE, PRODUCTCODE, PRODUCTOMSCHRIJVING_AFWIJKEND, AANTAL_EENHEDEN, "
                                     "STUKS_PER_EENHEID, PRIJS_INKOOP, TABLEAUS_COMMERCIEEL, FUST_HUUR, FUST_KOOP, FUSTCODE, "
                                     "FACTUUR, VERWERKT) values (%1, 1, %2, '%3', '30.12.1899 %4', %5, 113250, "
                                     "'Tulp Strong Gold', %6, %7, %8, %9, %10, 0, '575', -1, 'N')")
                          .arg(nummer)
                          .arg(kweker)
                          .arg(QLatin1StringView(datum), QLatin1StringView(tijd))
                          .arg(veiling)
                          .arg(fusten)
                          .arg(inhoud)
                          .arg(QLatin1StringView(prijs))
                          .arg(legborden)
                          .arg(QLatin1StringView(huur)));
    }

    // As the program makes them, on the clock-transaction module made last.
    OrderModules modules() { return {fx.dm, alg, platform::installedDialogs(), vbn, fx.beeldbank, eab, bestellingen, respons, *ekt}; }

    QString kop(const char *veld) { return ekt->cdsFactuur->fieldByName(QString::fromLatin1(veld)).asString(); }

    QStringList regels(const QString &velden)
    {
        QStringList uit;
        platform::Dataset &ds = *ekt->cdsFactuurregels;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList rij;
            for (const QString &veld : velden.split(u';'))
                rij << ds.fieldByName(veld).asString();
            uit << rij.join(u'|');
        }
        return uit;
    }

    testsupport::TestDM fx;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
    std::unique_ptr<TDM_EKT> ekt;
    deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
    TDM_ORDERS bestellingen{fx.dm, vbn, fx.dialogs};
    TDM_OrderRespons respons{fx.dm, vbn, bestellingen};
    core::TDMAlg alg{fx.dm};
    QTemporaryDir programmaMap;
    QString vorigeProgrammaMap = core::ProgrammaMap;
};

// The amounts of one invoice: turnover 47,00 + 20,00 + 12,35 + 5,00 and the
// mandatory 2,50 make 86,85; three starts at 10,00, four sales at 0,50, containers
// 2,00; shelves 3 x 2,50 carry VAT outside the subtotal.
TEST_F(Facturen, BedragenPerKwekerMetEnZonderBTW)
{
    struct Geval {
        int kweker;
        const char *btwPercStart;
        const char *regelBtw;
        const char *btwTotaal;
        const char *totaal;
    } gevallen[] = {
        // 9 % on the flowers and 21 % on the item: 8,12; starts 6,30, sales
        // 0,42, shelves 1,58 (1,575 rounded), containers 0,42.
        {61234, "21", "9", "16,84", "137,69"},
        {40817, "0", "0", "0", "120,85"},   // no VAT at all
        // No answer counts as VAT-relevant, on the charges and on the lines alike.
        {50001, "21", "9", "16,84", "137,69"},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.kweker);
        // Each case starts from an empty database: the transaction numbers return.
        for (const char *tabel : {"EKT_FACTUURREGELS", "EKT_FACTUUR", "EKT"})
            fx.dm.ExecSQL(QStringLiteral("delete from %1").arg(QLatin1StringView(tabel)));
        transacties(g.kweker);
        Facturering f(fx.dialogs, *ekt, g.kweker, true, -1);
        EXPECT_EQ(kop("AANTAL_STARTEN"), QStringLiteral("3"));
        EXPECT_EQ(kop("AANTAL_INZETTEN"), QStringLiteral("4"));
        EXPECT_EQ(kop("AANTAL_LEGBORDEN"), QStringLiteral("3"));
        EXPECT_EQ(kop("TOTAAL_OMZET"), QStringLiteral("86,85"));
        EXPECT_EQ(kop("TOTAAL_FUSTKOSTEN"), QStringLiteral("2"));
        EXPECT_EQ(kop("SUBTOTAAL"), QStringLiteral("120,85"));
        EXPECT_EQ(kop("totaalbedrag_legborden"), QStringLiteral("7,5"));
        EXPECT_EQ(kop("BTW_PERC_START"), QString::fromLatin1(g.btwPercStart));
        EXPECT_EQ(kop("BTW_TOTAAL"), QString::fromLatin1(g.btwTotaal));
        EXPECT_EQ(kop("Totaal"), QString::fromLatin1(g.totaal));
        // Date, auction, time: the first of each day and auction starts; every
        // sale takes the tariff's charge when saved.
        const QString btw = QString::fromLatin1(g.regelBtw);
        EXPECT_EQ(regels(QStringLiteral("TRANSACTIE;STARTTARIEF;PER_DRUK;TOTAAL;BTW_PERCENTAGE_OMZET")),
                  (QStringList{"1|10|0,5|47|" + btw, "2|0|0,5|20|" + btw, "3|10|0,5|12,35|" + btw, "4|10|0,5|5|" + btw}));
        EXPECT_EQ(f.btw(), g.kweker != 40817);
    }
}

// A grower stored after the list was read is known to the invoice: when the
// reader announces new clock transactions, and when nothing was announced.
TEST_F(Facturen, KwekerOpgeslagenNaHetLezenVanDeLijstIsBekend)
{
    for (const bool aangekondigd : {true, false}) {
        SCOPED_TRACE(aangekondigd);
        const int kweker = aangekondigd ? 70001 : 70002;
        fx.dm.ExecSQL(QStringLiteral("insert into EKT_KWEKERS (FH_NUMMER, NAAM, TARIEF, BTW_RELEVANT) "
                                     "values (%1, 'Nieuw', (select min(NUMMER) from TARIEVEN_FACTURATIE), 'J')")
                          .arg(kweker));
        transactie(10 + kweker % 10, kweker, "14.12.2026", "08:00", 1, 1, 10, "1", 0, "0");
        if (aangekondigd) {
            platform::Wijzigingen::meld(fx.dm.verbinding(), platform::Gegevens::Transacties);
            ekt->KwekersTonen(); // as the grower list does when it is shown
            EXPECT_TRUE(ekt->cdsKwekers->locate(QStringLiteral("FH_NUMMER"), kweker));
        }
        fx.dialogs.clear();
        Facturering f(fx.dialogs, *ekt, kweker, true, -1);
        for (const QString &tekst : fx.dialogs.texts())
            EXPECT_FALSE(tekst.contains(QStringLiteral("Kwekernummer onbekend"))) << tekst.toStdString();
        EXPECT_TRUE(f.open());
    }
}

TEST_F(Facturen, BewarenKoppeltDeTransactiesVanDeRegels)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    const int nummer = f.nummer();
    EXPECT_EQ(fx.kolom(QStringLiteral("select distinct coalesce(FACTUUR, 0) from EKT")), QStringList{QString::number(nummer)});

    // A line removed and saved frees its transaction; a new tariff reaches
    // the lines that carry one.
    ASSERT_TRUE(ekt->cdsFactuurregels->locate(QStringLiteral("TRANSACTIE"), 2));
    ekt->cdsFactuurregels->del();
    f.TariefToepassen(2);
    f.Bewaren();
    EXPECT_EQ(fx.kolom(QStringLiteral("select NUMMER || ':' || coalesce(FACTUUR, 0) from EKT order by NUMMER")),
              (QStringList{QStringLiteral("1:%1").arg(nummer), "2:0", QStringLiteral("3:%1").arg(nummer),
                           QStringLiteral("4:%1").arg(nummer)}));
    EXPECT_EQ(regels(QStringLiteral("TRANSACTIE;STARTTARIEF;PER_DRUK")), (QStringList{"1|12|0,8", "3|12|0,8", "4|12|0,8"}));

    // Opened again as an existing invoice, it is the same invoice.
    Facturering weer(fx.dialogs, *ekt, 61234, false, nummer);
    EXPECT_EQ(weer.nummer(), nummer);
    EXPECT_EQ(kop("AANTAL_INZETTEN"), QStringLiteral("3"));
    EXPECT_EQ(kop("KWEKER"), QStringLiteral("61234"));
}

// The engine refuses the commit of a transaction that changed clock
// transactions, as a commit trigger of the site's own may: deleting a
// transaction and saving an invoice that freed one reach the grower with the
// engine's reason once and keep nothing: not the header's new tariff, not the
// lines that take it, not the links. The grower's edit stays in the window,
// and once the refusal is lifted saving again keeps it, once.
TEST_F(Facturen, EenGeweigerdeVastleggingBereiktDeKwekerMetDeRedenEnHoudtNiets)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    const int nummer = f.nummer();
    ASSERT_TRUE(ekt->cdsFactuurregels->locate(QStringLiteral("TRANSACTIE"), 2));
    ekt->cdsFactuurregels->del(); // freed by the next save
    ekt->cdsFactuur->edit();
    ekt->cdsFactuur->fieldByName(QStringLiteral("TARIEF_INZET")).setValue(0.8); // onto the lines at the next save
    ekt->cdsFactuur->post();
    fx.dm.ExecSQL(QStringLiteral("create exception EKT_GEWEIGERD 'Transactiewijziging niet toegestaan'"));
    fx.dm.ExecSQL(QStringLiteral("create trigger EKT_GEWIJZIGD for EKT after update or delete as declare r integer; "
                                 "begin r = rdb$set_context('USER_TRANSACTION', 'EKT_GEWIJZIGD', 1); end"));
    fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER_EKT on transaction commit as begin "
                                 "if (rdb$get_context('USER_TRANSACTION', 'EKT_GEWIJZIGD') = '1') then exception EKT_GEWEIGERD; end"));
    const auto toestand = [this] {
        return fx.kolom(QStringLiteral("select NUMMER || ':' || coalesce(FACTUUR, 0) || ':' || (select count(*) from "
                                       "EKT_FACTUURREGELS R where R.TRANSACTIE = E.NUMMER and R.SOORT = 'A') from EKT E order by NUMMER"))
            + fx.kolom(QStringLiteral("select 'inzet ' || cast(TARIEF_INZET * 100 as integer) || ' /' || (select list(' ' || cast(PER_DRUK * 100 as integer), '') "
                                      "from EKT_FACTUURREGELS R where R.FACTUUR = F.NUMMER and R.SOORT = 'A') from EKT_FACTUUR F"));
    };
    const QStringList ervoor = toestand();
    ASSERT_EQ(ervoor.value(1), QStringLiteral("2:%1:0").arg(nummer));
    ASSERT_EQ(ervoor.value(4), QStringLiteral("inzet 50 / 50 50 50"));
    const std::pair<const char *, std::function<void()>> acties[] = {
        {"Factuur bewaren", [&f] { f.Vastleggen(); }},
        {"EKT verwijderen", [this] { ekt->TransactieVerwijderen(fx.dialogs, 4); }},
    };
    for (const auto &[wat, actie] : acties) {
        fx.dialogs.clear();
        EXPECT_FALSE(platform::voerBewaaktUit(actie)) << wat;
        const QStringList fouten = fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error);
        ASSERT_EQ(fouten.size(), 1) << wat << ": " << fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(fx.dialogs.texts(), fouten) << wat;
        EXPECT_TRUE(fouten.front().startsWith(QStringLiteral("Databaseopdracht mislukt: %1: ").arg(QLatin1StringView(wat))))
            << fouten.front().toStdString();
        EXPECT_TRUE(fouten.front().contains(QStringLiteral("Transactiewijziging niet toegestaan"))) << fouten.front().toStdString();
        EXPECT_EQ(toestand(), ervoor) << wat;
        EXPECT_EQ(kop("TARIEF_INZET"), QStringLiteral("0,8")) << wat;
    }

    fx.dm.ExecSQL(QStringLiteral("drop trigger WEIGER_EKT"));
    fx.dialogs.clear();
    for (const auto &[wat, actie] : acties)
        EXPECT_TRUE(platform::voerBewaaktUit(actie)) << wat << ": " << fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(toestand(), (QStringList{QStringLiteral("1:%1:1").arg(nummer), "2:0:0", QStringLiteral("3:%1:1").arg(nummer),
                                       "inzet 80 / 80 80"}));
}

// A line the engine refuses to write stops the save with the warning the
// grower knows, once; the header written before it goes back with it, and
// his edit waits in the window until saving again keeps it.
TEST_F(Facturen, EenGeweigerdeRegelHoudtOokDeKopNiet)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    ekt->cdsFactuur->edit();
    ekt->cdsFactuur->fieldByName(QStringLiteral("TARIEF_INZET")).setValue(0.8);
    ekt->cdsFactuur->post();
    fx.dm.ExecSQL(QStringLiteral("create exception REGEL_GEWEIGERD 'Factuurregel niet toegestaan'"));
    fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER_REGEL for EKT_FACTUURREGELS before update as begin exception REGEL_GEWEIGERD; end"));
    const QString inzet = QStringLiteral("select cast(TARIEF_INZET * 100 as integer) || ' /' || (select list(' ' || cast(PER_DRUK * 100 as integer), '') "
                                         "from EKT_FACTUURREGELS R where R.FACTUUR = F.NUMMER and R.SOORT = 'A') from EKT_FACTUUR F");

    fx.dialogs.clear();
    EXPECT_FALSE(platform::voerBewaaktUit([&f] { f.Vastleggen(); }));
    EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("Fout bij Bewaren van cdsFactuurregels. Controleer de gegevens !")});
    EXPECT_EQ(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning).size(), 1);
    EXPECT_EQ(fx.kolom(inzet), QStringList{QStringLiteral("50 / 50 50 50 50")});
    EXPECT_EQ(kop("TARIEF_INZET"), QStringLiteral("0,8"));

    fx.dm.ExecSQL(QStringLiteral("drop trigger WEIGER_REGEL"));
    fx.dialogs.clear();
    EXPECT_TRUE(platform::voerBewaaktUit([&f] { f.Vastleggen(); })) << fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(fx.kolom(inzet), QStringList{QStringLiteral("80 / 80 80 80 80")});
}

TEST_F(Facturen, NummerBijEersteAfdrukEnVrijeBestandsnaam)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    EXPECT_EQ(kop("FACTUURNR"), QStringLiteral("0"));
    f.Nummeren();
    f.Nummeren(); // a second print keeps the number
    EXPECT_EQ(kop("FACTUURNR"), QStringLiteral("1"));
    EXPECT_EQ(fx.kolom(QStringLiteral("select FACTUURNR from EKT_FACTUUR")), QStringList{"1"});
    EXPECT_EQ(VolgendFactuurnummer(fx.dm.sqlConn()), 2);

    // The company name trimmed and without a path separator; a taken name gets a counter.
    QTemporaryDir map;
    const QString eerste = map.filePath(QStringLiteral("Factuur_Kestrum_Kwekerij De_Tulp_1.pdf"));
    EXPECT_EQ(f.PdfBestand(map.path()), eerste);
    QFile(eerste).open(QIODevice::WriteOnly);
    EXPECT_EQ(f.PdfBestand(map.path()), map.filePath(QStringLiteral("Factuur_Kestrum_Kwekerij De_Tulp_1 (2).pdf")));

    EXPECT_EQ(VeiligeBestandsnaamDeel(QStringLiteral(" ..")), QStringLiteral("__"));
    EXPECT_EQ(VeiligeBestandsnaamDeel(QStringLiteral("A:B*C?\"D<E>F|G\\H")), QStringLiteral("A_B_C__D_E_F_G_H"));
}

// A processed invoice shows in the archive page without a refresh: at once
// while the page is shown; processed while it is hidden, when it is shown
// again (a hidden page reads nothing meanwhile).
TEST_F(Facturen, VerwerkteFactuurStaatZonderVerversenInHetArchief)
{
    transacties(61234);
    transactie(5, 40817, "14.12.2026", "09:00", 1, 1, 10, "0.5", 0, "0");
    testsupport::TestShell shell;
    installeerFactuurarchiefPagina(shell, modules());
    auto *archief = static_cast<TfrmFactuurarchiefPagina *>(shell.paginas.value(QStringLiteral("tsFactuurarchief")));
    ASSERT_NE(archief, nullptr);
    const auto rijen = [archief] { return archief->wwDBGrid4->model()->rowCount(); };
    fx.dialogs.clear();
    archief->show();
    ASSERT_EQ(rijen(), 0);

    Facturering eerste(fx.dialogs, *ekt, 61234, true, -1);
    eerste.Verwerkt(QStringLiteral("/tmp/eerste.pdf"));
    EXPECT_EQ(rijen(), 1);

    archief->hide();
    Facturering tweede(fx.dialogs, *ekt, 40817, true, -1);
    tweede.Verwerkt(QStringLiteral("/tmp/tweede.pdf"));
    EXPECT_EQ(rijen(), 1);
    archief->show();
    EXPECT_EQ(rijen(), 2);
    EXPECT_EQ(fx.dialogs.texts(), QStringList{});
}

// The invoicing window's history, read before, shows an invoice processed
// since when the grower turns to it again, without "ververs".
TEST_F(Facturen, DeHistorieVanHetVensterVolgtVerwerkteFacturen)
{
    transacties(61234);
    fx.dialogs.clear();
    TfrmFactureren venster(nullptr, fx.dm, *ekt, platform::installedDialogs(), 61234, true, 0);
    venster.show();
    venster.tabs->setCurrentIndex(1);
    ASSERT_EQ(venster.gridArchief->model()->rowCount(), 0);
    venster.tabs->setCurrentIndex(0);
    venster.facturering().Verwerkt(QStringLiteral("/tmp/f.pdf"));
    venster.tabs->setCurrentIndex(1);
    EXPECT_EQ(venster.gridArchief->model()->rowCount(), 1);
    EXPECT_EQ(fx.dialogs.texts(), QStringList{});
}

// The container totals show rent and purchase as money, not as the binary
// number the transaction holds (0,6000000000...).
TEST_F(Facturen, FustInfoToontBedragenAlsGeld)
{
    transacties(61234);
    fx.dm.ExecSQL(QStringLiteral("update EKT set FUST_HUUR = 0.6 where NUMMER = 1"));
    TfrmFactureren venster(nullptr, fx.dm, *ekt, platform::installedDialogs(), 61234, true, 0);
    venster.show();
    auto *grid = venster.findChild<QTableView *>(QStringLiteral("gridFusten"));
    ASSERT_NE(grid, nullptr);
    const QModelIndex huur = testsupport::celMet(grid, QStringLiteral("0,60"));
    ASSERT_TRUE(huur.isValid());
    EXPECT_EQ(huur.column(), testsupport::kolomVan(grid, QStringLiteral("Huur")));
    EXPECT_EQ(grid->model()->index(huur.row(), testsupport::kolomVan(grid, QStringLiteral("Totaal huur"))).data().toString(),
              QStringLiteral("2,40"));
}

TEST_F(Facturen, VerwerktEnVerwijderd)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    const int nummer = f.nummer();
    f.Verwerkt(QStringLiteral("/tmp/f.pdf"));
    EXPECT_EQ(fx.kolom(QStringLiteral("select VERWERKT || BESTAND from EKT_FACTUUR")), QStringList{"J/tmp/f.pdf"});
    EXPECT_EQ(fx.kolom(QStringLiteral("select distinct VERWERKT from EKT")), QStringList{"J"});
    ekt->FacturenOpenen();
    EXPECT_EQ(ekt->cdsFacturen->recordCount(), 1);

    // Deleting the only invoice: lines gone, transactions open again, and the
    // window stays without an invoice; saving it then writes nothing.
    // The clock-transaction list hears that its rows are open again.
    fx.dialogs.clear();
    fx.dialogs.answerYes();
    QSignalSpy aangekondigd(&platform::Wijzigingen::instantie(), &platform::Wijzigingen::gewijzigd);
    EXPECT_TRUE(f.Verwijderen(fx.dialogs));
    EXPECT_EQ(fx.dialogs.texts(), (QStringList{"Factuur definitief verwijderen?", "De laatste factuur wordt geopend.."}));
    QList<platform::Gegevens> gemeld;
    for (const QList<QVariant> &melding : aangekondigd)
        gemeld << melding.at(0).value<platform::Gegevens>();
    EXPECT_TRUE(gemeld.contains(platform::Gegevens::Transacties));
    EXPECT_TRUE(gemeld.contains(platform::Gegevens::Facturen));
    EXPECT_FALSE(f.open());
    f.Vastleggen();
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from EKT_FACTUURREGELS where FACTUUR = %1").arg(nummer)), QStringList{"0"});
    EXPECT_EQ(fx.kolom(QStringLiteral("select distinct coalesce(FACTUUR, 0) || VERWERKT from EKT")), QStringList{"0N"});

    // They can be invoiced again.
    MarkeerVoorFactuur(fx.dm, {1, 2, 3, 4});
    Facturering weer(fx.dialogs, *ekt, 61234, true, -1);
    EXPECT_EQ(kop("AANTAL_INZETTEN"), QStringLiteral("4"));
    EXPECT_EQ(fx.kolom(QStringLiteral("select distinct FACTUUR from EKT")), QStringList{QString::number(weer.nummer())});
}

// Deleting frees a transaction the invoice names, and one that has a line on
// it without being named (a mark 'E' kept); another invoice's stays as it is.
TEST_F(Facturen, VerwijderenVrijtDeTransactiesVanKopEnRegels)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    const int nummer = f.nummer();
    f.Verwerkt(QString());
    transactie(5, 40817, "14.12.2026", "08:00", 1, 1, 10, "1", 0, "0");
    for (const QString &sql : {QStringLiteral("update EKT set FACTUUR = NULL where NUMMER = 1"),
                               QStringLiteral("update EKT set VERWERKT = 'E' where NUMMER = 2"),
                               QStringLiteral("delete from EKT_FACTUURREGELS where TRANSACTIE = 4"),
                               QStringLiteral("update EKT set FACTUUR = %1, VERWERKT = 'J' where NUMMER = 5").arg(nummer + 1)})
        fx.dm.ExecSQL(sql);
    fx.dialogs.answerYes();
    EXPECT_TRUE(f.Verwijderen(fx.dialogs));
    EXPECT_EQ(fx.kolom(QStringLiteral("select NUMMER || ':' || coalesce(FACTUUR, 0) || VERWERKT from EKT order by NUMMER")),
              (QStringList{"1:0N", "2:0E", "3:0N", "4:0N", QStringLiteral("5:%1J").arg(nummer + 1)}));
}

// A processed invoice opened from another grower's window keeps its VAT:
// closing writes nothing, and a change is saved with its own grower's rule.
TEST_F(Facturen, ArchieffactuurHoudtZijnBTW)
{
    transacties(61234);
    int archief = 0;
    {
        Facturering a(fx.dialogs, *ekt, 61234, true, -1);
        a.Verwerkt(QString());
        archief = a.nummer();
    }
    const QString kopSql = QStringLiteral("select cast(BTW_BEDRAG_OMZET as numeric(18,2)) || '|' || cast(SUBTOTAAL as numeric(18,2)) "
                                          "|| '|' || cast(BTW_PERC_START as numeric(18,2)) from EKT_FACTUUR where NUMMER = %1")
                               .arg(archief);
    const QString regelSql = QStringLiteral("select distinct coalesce(BTW, '') || cast(BTW_PERCENTAGE_OMZET as integer) "
                                            "from EKT_FACTUURREGELS where FACTUUR = %1 and SOORT = 'A'")
                                 .arg(archief);
    ASSERT_EQ(fx.kolom(kopSql), QStringList{"8.12|120.85|21.00"});
    ASSERT_EQ(fx.kolom(regelSql), QStringList{"9"});

    transactie(5, 40817, "16.12.2026", "07:00", 1, 1, 10, "0.5", 0, "0");
    Facturering g(fx.dialogs, *ekt, 40817, true, -1);
    EXPECT_FALSE(g.btw());
    g.Openen(archief); // the archive's double-click
    EXPECT_TRUE(g.btw());
    g.Vastleggen(); // "Sluiten"
    EXPECT_EQ(fx.kolom(kopSql), QStringList{"8.12|120.85|21.00"});
    EXPECT_EQ(fx.kolom(regelSql), QStringList{"9"});

    // The grower changes the tariff of the sent invoice: saved, VAT still its
    // grower's (starts 3 x 12,00, sales 4 x 0,80).
    g.TariefToepassen(2);
    g.Vastleggen();
    EXPECT_EQ(fx.kolom(kopSql), QStringList{"8.12|128.05|21.00"});
    EXPECT_EQ(fx.kolom(regelSql), QStringList{"9"});
}

// A transaction is on one invoice at most: marking it again, building or
// adding cannot put it on a second, and the database refuses a second line.
TEST_F(Facturen, GeenDubbeleFactuur)
{
    transacties(61234);
    Facturering eerste(fx.dialogs, *ekt, 61234, true, -1);
    const int nummer = eerste.nummer();

    MarkeerVoorFactuur(fx.dm, {1, 2, 3, 4});
    EXPECT_EQ(fx.kolom(QStringLiteral("select distinct FACTUUR from EKT")), QStringList{QString::number(nummer)});
    fx.dialogs.clear();
    Facturering tweede(fx.dialogs, *ekt, 61234, true, -1);
    EXPECT_EQ(kop("AANTAL_INZETTEN"), QStringLiteral("0"));
    tweede.TransactiesToevoegen({1, 2});
    EXPECT_EQ(kop("AANTAL_INZETTEN"), QStringLiteral("0"));
    EXPECT_EQ(fx.kolom(QStringLiteral("select TRANSACTIE || ':' || count(*) from EKT_FACTUURREGELS where SOORT = 'A' "
                                      "group by TRANSACTIE order by TRANSACTIE")),
              (QStringList{"1:1", "2:1", "3:1", "4:1"}));
    EXPECT_THROW(fx.dm.ExecSQL(QStringLiteral("insert into EKT_FACTUURREGELS (FACTUUR, VOLGNUMMER, SOORT, TRANSACTIE) "
                                              "values (?, 1, 'A', 1)"),
                               {tweede.nummer()}),
                 platform::SqlFout);

    // "Annuleer" undoes the new invoice; the first one stays as it was.
    tweede.Annuleren();
    EXPECT_EQ(fx.kolom(QStringLiteral("select NUMMER from EKT_FACTUUR")), QStringList{QString::number(nummer)});
    EXPECT_EQ(fx.kolom(QStringLiteral("select distinct FACTUUR from EKT")), QStringList{QString::number(nummer)});
}

// A transaction another workstation put on its own invoice after this one
// listed it stays on that invoice: not added here, and said once.
TEST_F(Facturen, EenTransactieOpDeFactuurVanEenAndereWerkplekBlijftDaar)
{
    transacties(61234);
    transactie(5, 61234, "14.12.2026", "09:00", 1, 1, 10, "1", 0, "0");
    transactie(6, 61234, "14.12.2026", "09:10", 1, 1, 10, "1", 0, "0");
    fx.dm.ExecSQL(QStringLiteral("update EKT set FACTUUR = null where NUMMER in (5, 6)"));
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    const int andere = f.nummer() + 100;
    fx.dm.ExecSQL(QStringLiteral("update EKT set FACTUUR = ? where NUMMER = 5"), {andere});
    fx.dialogs.clear();
    f.TransactiesToevoegen({5, 6});
    EXPECT_EQ(fx.kolom(QStringLiteral("select NUMMER || ':' || FACTUUR from EKT where NUMMER in (5, 6) order by NUMMER")),
              (QStringList{QStringLiteral("5:%1").arg(andere), QStringLiteral("6:%1").arg(f.nummer())}));
    EXPECT_EQ(regels(QStringLiteral("TRANSACTIE")).filter(QRegularExpression(QStringLiteral("^[56]$"))), QStringList{QStringLiteral("6")});
    EXPECT_EQ(fx.dialogs.texts(),
              QStringList{QStringLiteral("Transactie 5 is intussen op een andere werkplek op een andere factuur gezet en is niet toegevoegd.")});
}

// "Annuleer" on a new invoice leaves its transactions open, as before.
TEST_F(Facturen, AnnuleerMaaktNieuweFactuurOngedaan)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    f.Annuleren();
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from EKT_FACTUUR")), QStringList{"0"});
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from EKT_FACTUURREGELS")), QStringList{"0"});
    EXPECT_EQ(fx.kolom(QStringLiteral("select distinct coalesce(FACTUUR, 0) || VERWERKT from EKT")), QStringList{"0N"});
}

// One start per day and auction, however the lines came: adding a
// transaction of a day and auction already charged adds no start, the totals
// agree with the lines at once, and deleting the line that carried a start
// moves it to the next line of that day and auction.
TEST_F(Facturen, EenStartPerDagEnVeiling)
{
    transacties(61234);
    transactie(5, 61234, "14.12.2026", "09:00", 1, 1, 10, "1", 0, "0");
    fx.dm.ExecSQL(QStringLiteral("update EKT set FACTUUR = null where NUMMER = 5"));
    Facturering nieuw(fx.dialogs, *ekt, 61234, true, -1);
    EXPECT_EQ(kop("AANTAL_STARTEN") + '|' + kop("SUBTOTAAL"), QStringLiteral("3|120,85"));

    nieuw.TransactiesToevoegen({5}); // 14.12 at auction 1 started already
    EXPECT_EQ(kop("AANTAL_STARTEN") + '|' + kop("AANTAL_INZETTEN") + '|' + kop("TOTAAL_OMZET") + '|' + kop("SUBTOTAAL"),
              QStringLiteral("3|5|96,85|131,35"));
    const auto klopt = [&] {
        EXPECT_EQ(fx.kolom(QStringLiteral("select cast(F.AANTAL_STARTEN * F.TARIEF_START as numeric(18,2)) || '|' || "
                                          "cast(F.TOTAAL_OMZET as numeric(18,2)) from EKT_FACTUUR F where F.NUMMER = %1")
                               .arg(nieuw.nummer())),
                  fx.kolom(QStringLiteral("select cast(sum(STARTTARIEF) as numeric(18,2)) || '|' || cast(sum(TOTAAL) as numeric(18,2)) "
                                          "from EKT_FACTUURREGELS where FACTUUR = %1")
                               .arg(nieuw.nummer())));
    };
    klopt();
    EXPECT_EQ(regels(QStringLiteral("VOLGNUMMER;TRANSACTIE;STARTTARIEF")).last(), QStringLiteral("5|5|0"));

    ASSERT_TRUE(ekt->cdsFactuurregels->locate(QStringLiteral("TRANSACTIE"), 1));
    ekt->cdsFactuurregels->del();
    nieuw.Bewaren();
    EXPECT_EQ(kop("AANTAL_STARTEN"), QStringLiteral("3"));
    EXPECT_EQ(regels(QStringLiteral("TRANSACTIE;STARTTARIEF")).first(), QStringLiteral("2|10"));
    klopt();
}

// Deleting a transaction leaves a processed invoice as it went out and
// counts an open invoice again.
TEST_F(Facturen, TransactieVerwijderenRaaktAlleenOpenFacturen)
{
    transacties(61234);
    int nummer = 0;
    {
        Facturering f(fx.dialogs, *ekt, 61234, true, -1);
        nummer = f.nummer();
    }
    const QString kopSql = QStringLiteral("select AANTAL_INZETTEN || '|' || cast(SUBTOTAAL as numeric(18,2)) || '|' || "
                                          "(select count(*) from EKT_FACTUURREGELS R where R.FACTUUR = F.NUMMER and R.SOORT = 'A') "
                                          "from EKT_FACTUUR F where F.NUMMER = %1").arg(nummer);
    ekt->TransactieVerwijderen(fx.dialogs, 4); // 5,00 turnover, a start of 10,00 and a sale of 0,50
    EXPECT_EQ(fx.kolom(kopSql), QStringList{"3|105.35|3"});

    {
        Facturering f(fx.dialogs, *ekt, 61234, false, nummer);
        f.Verwerkt(QString());
    }
    ekt->TransactieVerwijderen(fx.dialogs, 3);
    EXPECT_EQ(fx.kolom(kopSql), QStringList{"3|105.35|3"});
}

TEST_F(Facturen, OverigeRegelUitItemEnRegelAlsItem)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    // After the transaction lines 1-4 and the mandatory line 1001.
    ASSERT_TRUE(ekt->cdsFactuuritems->locate(QStringLiteral("CODE"), QStringLiteral("FOTO")));
    f.OverigeRegelToevoegen();
    EXPECT_EQ(fx.kolom(QStringLiteral("select VOLGNUMMER || '|' || OMSCHRIJVING || '|' || coalesce(FUSTCODE, '') || '|' || "
                                      "cast(BTW_PERCENTAGE_OMZET as integer) from EKT_FACTUURREGELS where SOORT = 'O' "
                                      "order by VOLGNUMMER")),
              (QStringList{"1001|Administratie|-|21", "1002|Foto|-|21"}));

    // The line kept under a code in use asks first; Cancel keeps the item.
    EXPECT_EQ(f.ItemCodeVoorstel(), QStringLiteral("FOTO"));
    fx.dialogs.clear();
    fx.dialogs.answerCancel();
    EXPECT_FALSE(f.RegelAlsItemOpslaan(fx.dialogs, QStringLiteral("ADM"), QStringLiteral("FOTO")));
    EXPECT_EQ(fx.dialogs.texts(), QStringList{"Deze code bestaat al. Wilt u de bestaande regel overschrijven ?"});
    // A new code is a new item, the code bound as a value.
    EXPECT_TRUE(f.RegelAlsItemOpslaan(fx.dialogs, QStringLiteral("F'2"), QStringLiteral("FOTO")));
    EXPECT_EQ(fx.kolom(QStringLiteral("select CODE || '|' || OMSCHRIJVING || '|' || BTW from FACTUURITEMS where NUMMER > 2")),
              QStringList{"F'2|Foto|2"});
}

// A mandatory line and a line the grower adds from an item are the same kind
// of line: both name their item, cost one piece at its price with its VAT
// rate, and charge no sale, start or container.
TEST_F(Facturen, OverigeRegelsVanVerplichtEnGekozenItemGelijk)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    ASSERT_TRUE(ekt->cdsFactuuritems->locate(QStringLiteral("CODE"), QStringLiteral("FOTO")));
    f.OverigeRegelToevoegen();
    EXPECT_EQ(fx.kolom(QStringLiteral(
                  "select VOLGNUMMER || '|' || TRANSACTIE || '|' || iif(DATUM = current_date, 'vandaag', 'anders') || '|' || "
                  "VEILINGCODE || '|' || PRODUCTCODE || '|' || AANTALFUSTEN || '|' || FUSTINHOUD || '|' || "
                  "cast(PRIJS * 100 as integer) || '|' || FUSTCODE || '|' || BTW || '|' || cast(BTW_PERCENTAGE_OMZET as integer) "
                  "|| '|' || MARGE || '|' || cast(PER_DRUK as integer) || '|' || cast(STARTTARIEF as integer) "
                  "from EKT_FACTUURREGELS where SOORT = 'O' order by VOLGNUMMER")),
              (QStringList{"1001|1|vandaag|0|0|1|1|250|-|H|21|0|0|0", "1002|2|vandaag|0|0|1|1|400|-|H|21|0|0|0"}));
    // "Item Opslaan" offers the code of the item a line came from, mandatory or not.
    ASSERT_TRUE(ekt->cdsFactuurregels_Overig->locate(QStringLiteral("VOLGNUMMER"), 1001));
    EXPECT_EQ(f.ItemCodeVoorstel(), QStringLiteral("ADM"));
}

// An item's number in an other line is no transaction: the transaction with
// that number is not shown as invoiced to the grower.
TEST_F(Facturen, ItemregelIsGeenGefactureerdeTransactie)
{
    transacties(61234);
    fx.dm.ExecSQL(QStringLiteral("insert into FACTUURITEMS (NUMMER, VOLGNUMMER, CODE, OMSCHRIJVING, PRIJS, BTW, VERPLICHT) "
                                 "values (7, 30, 'VRACHT', 'Vracht', 6, 2, 'N')"));
    transactie(7, 50001, "16.12.2026", "07:00", 1, 1, 10, "0.5", 0, "0");
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    ekt->cdsFactuuritems->refresh();
    ASSERT_TRUE(ekt->cdsFactuuritems->locate(QStringLiteral("CODE"), QStringLiteral("VRACHT")));
    f.OverigeRegelToevoegen();
    f.Bewaren();
    ekt->EKTFilterZetten(0);
    ekt->cdsEKT->close();
    ekt->cdsEKT->open();
    EXPECT_TRUE(ekt->cdsEKT->lookup(QStringLiteral("NUMMER"), 7, QStringLiteral("FACTUUR_NAAR")).isNull());
    EXPECT_EQ(ekt->cdsEKT->lookup(QStringLiteral("NUMMER"), 1, QStringLiteral("FACTUUR_NAAR")).toString(), QStringLiteral("61234"));
}

// A value the invoice cannot take is refused with its reason, and the grower
// stays as he was.
TEST_F(Facturen, VeldWaardeDieNietPastMetReden)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    fx.dialogs.clear();
    try {
        ekt->VeldWaardeZetten(ekt->cdsFactuur->fieldByName(QStringLiteral("KWEKER")), QStringLiteral("geen"), true, false, true,
                              true, false);
        ADD_FAILURE() << "geen stop";
    } catch (const platform::ActieGestopt &stop) {
        EXPECT_EQ(stop.soort(), platform::ActieGestopt::Soort::Fout);
        EXPECT_EQ(stop.melding(), QStringLiteral("Kan de waarde van cdsFactuur.KWEKER niet aanpassen: cdsFactuur: 'geen' is geen "
                                                 "geldige waarde voor veld 'KWEKER'"));
    }
    // The guard tells it; nothing is shown on the way.
    EXPECT_TRUE(fx.dialogs.texts().isEmpty());
    EXPECT_EQ(kop("KWEKER"), QStringLiteral("61234"));
}

TEST_F(Facturen, NaarAndereKwekerZonderBTW)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    fx.dialogs.clear();
    fx.dialogs.answerYes();
    EXPECT_TRUE(f.KwekerWijzigen(fx.dialogs, 40817));
    EXPECT_EQ(fx.dialogs.texts(), QStringList{"Deze factuur naar kweker Van Dijk (40817) sturen ? "});
    f.Bewaren();
    EXPECT_FALSE(f.btw());
    EXPECT_EQ(kop("KWEKER") + '|' + kop("BTW_PERC_START") + '|' + kop("BTW_TOTAAL"), QStringLiteral("40817|0|0"));
    EXPECT_EQ(regels(QStringLiteral("BTW;BTW_PERCENTAGE_OMZET")).value(0), QStringLiteral("x|0"));

    // The grower list refuses "OK" on a grower without a number.
    TfrmKwekers lijst(*ekt, platform::installedDialogs());
    lijst.SetSelectiemodus(true);
    ekt->cdsKwekers->append();
    fx.dialogs.clear();
    lijst.OK();
    EXPECT_FALSE(lijst.Geselecteerd());
    EXPECT_EQ(fx.dialogs.texts(), QStringList{"Er is geen kweker geselecteerd..."});
    ekt->cdsKwekers->cancel();
}

TEST_F(Facturen, PdfBevatDeFactuur)
{
    transacties(61234);
    Facturering f(fx.dialogs, *ekt, 61234, true, -1);
    f.Nummeren();
    const QString pdf = f.PdfBestand(programmaMap.path());
    ASSERT_EQ(platform::SchrijfPDF(FactuurPaginas(*ekt), pdf), QString());
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(tekst.waitForFinished(30000));
    const QString inhoud = QString::fromUtf8(tekst.readAllStandardOutput());
    for (const char *verwacht : {"FACTUUR", "Factuurnummer: 1", "Kwekerij De/Tulp", "Tulp Strong Gold", "12,35", "Administratie",
                                 "Veiling 3", "Overige", "Starts: 3 x 10,00 = 30,00", "TOTAAL TE VOLDOEN: 137,69", "Pagina 1 van 1"})
        EXPECT_TRUE(inhoud.contains(QString::fromUtf8(verwacht))) << verwacht << "\n" << inhoud.toStdString();
}

TEST_F(Facturen, MailMetPdfNaarKwekerEnBlindeKopie)
{
    transacties(61234);
    const QString pdf = programmaMap.filePath(QStringLiteral("Factuur_Kestrum_X_1.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 factuur");
    }
    FactuurMail mail = FactuurMailVoorKweker(*ekt, pdf, 61234, QStringLiteral("ik@kestrum.example"));
    EXPECT_EQ(mail.aan, QStringLiteral("jan@tulp.example"));
    EXPECT_EQ(mail.naam, QStringLiteral("Jan Zonneveld Kwekerij De/Tulp"));
    EXPECT_EQ(mail.tekst.value(0), QStringLiteral("Betreft : Factuur Factuur_Kestrum_X_1.pdf"));
    EXPECT_EQ(mail.tekst.value(2), QStringLiteral("Beste Jan Zonneveld Kwekerij De/Tulp,"));
    EXPECT_EQ(mail.tekst.size(), 10);
    const FactuurMail onbekend = FactuurMailVoorKweker(*ekt, pdf, 99999, QStringLiteral("ik@kestrum.example"));
    EXPECT_EQ(onbekend.aan + onbekend.naam + onbekend.bcc, QStringLiteral("[emailadres][onbekend]"));

    testsupport::SmtpServer smtp;
    core::MailInstellingen instellingen;
    instellingen.vanAdres = QStringLiteral("ik@kestrum.example");
    instellingen.smtpHost = QStringLiteral("127.0.0.1");
    instellingen.smtpPoort = smtp.port();
    EXPECT_TRUE(FactuurMailVersturen(instellingen, mail).gelukt);
    ASSERT_EQ(smtp.mails().size(), 1);
    const testsupport::OntvangenMail &ontvangen = smtp.mails().at(0);
    EXPECT_EQ(ontvangen.ontvangers, (QStringList{"jan@tulp.example", "ik@kestrum.example"}));
    EXPECT_TRUE(ontvangen.tekst.contains("Subject: Factuur\r\n"));
    EXPECT_FALSE(ontvangen.tekst.contains("\r\nCc:")); // a blind copy is no header
    EXPECT_TRUE(ontvangen.tekst.contains("multipart/mixed"));
    EXPECT_TRUE(ontvangen.tekst.contains("Content-Type: application/pdf; name=\"Factuur_Kestrum_X_1.pdf\""));
    EXPECT_TRUE(ontvangen.tekst.contains(QByteArray("%PDF-1.4 factuur").toBase64()));
    EXPECT_TRUE(ontvangen.tekst.contains("Bij deze doen wij u de factuur toekomen."));

    // Without the PDF nothing is sent, and the mail window never reports it sent.
    QFile::remove(pdf);
    for (const QString &bijlage : {pdf, QString()}) {
        mail.bijlage = bijlage;
        const platform::ItemUitkomst regel = FactuurMailVersturen(instellingen, mail);
        EXPECT_FALSE(regel.gelukt);
        EXPECT_EQ(regel.reden, "Factuur niet gevonden :" + bijlage);
    }
    mail.bijlage = pdf;
    TfrmMailFactuur venster(nullptr, fx.dm, *ekt, platform::installedDialogs(), pdf, 61234);
    fx.dialogs.clear();
    venster.Versturen();
    EXPECT_FALSE(venster.Verzonden());
    EXPECT_EQ(fx.dialogs.texts(), QStringList{"Factuur niet gevonden :" + pdf});
    EXPECT_EQ(smtp.mails().size(), 1);

    // A refused recipient: not sent, with the server's reason.
    QFile terug(pdf);
    ASSERT_TRUE(terug.open(QIODevice::WriteOnly));
    terug.write("%PDF-1.4 factuur");
    terug.close();
    mail.aan = QStringLiteral("onbekend@tulp.example");
    const platform::ItemUitkomst geweigerd = FactuurMailVersturen(instellingen, mail);
    EXPECT_FALSE(geweigerd.gelukt);
    EXPECT_TRUE(geweigerd.reden.contains(QStringLiteral("550"))) << geweigerd.reden.toStdString();
}

} // namespace
