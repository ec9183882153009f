// Invoicing: the clock transactions of two growers over two days come in by
// mail and each grower is invoiced from the transaction page. Every
// transaction is on one invoice, and the totals follow the tariff and the
// grower's VAT.
#include "deliverynotes/forms/dlgeabektaanvullendeinfo.h"
#include "masterdata/dmvbn.h"
#include "orders/dmekt.h"
#include "orders/dmorderrespons.h"
#include "orders/dmorders.h"
#include "orders/facturering.h"
#include "orders/forms/ektpagina.h"
#include "orders/forms/frmfactureren.h"
#include "orders/installatie.h"
#include "tests/orders/ektpaginakeuze.h"
#include "tests/orders/factuurgegevens.h"
#include "tests/roads/kwekerij.h"
#include "tests/support/testvbn.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTableWidget>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

struct Transactie {
    const char *id;
    int kweker;
    int dag; // days before today
    int inhoud;
    int fusten;
    const char *prijs;
};

// Per grower: 47,00 and 20,00 on one day at one auction (one start), 5,00 the next day.
const Transactie transacties[] = {
    {"T1", 61234, 2, 50, 4, "0.235"}, {"T2", 61234, 2, 10, 2, "1"}, {"T3", 61234, 1, 10, 1, "0.5"},
    {"T4", 40817, 2, 50, 4, "0.235"}, {"T5", 40817, 2, 10, 2, "1"}, {"T6", 40817, 1, 10, 1, "0.5"},
};

// The auction's clock transactions of one day, as it mails them; `kopie`
// tells a mail that sends the same file again apart.
QByteArray clockt(int dag, const char *kopie = "")
{
    const QString datum = QDate::currentDate().addDays(-dag).toString(QStringLiteral("yyyyMMdd"));
    QString lijnen;
    int n = 0;
    for (const Transactie &t : transacties) {
        if (t.dag != dag)
            continue;
        ++n;
        lijnen += QStringLiteral("LIN+%1++113250:VBN'\nDTM+9:0830%2:401'\nNAD+MF+%3'\nRFF+AAJ+%4'\nQTY+52:%5'\nQTY+66:%6'\n"
                                 "PRI+INV:%7'\nIMD++S20+070'\nPAC+++575'\nEQD+BX++1'\nEQN+1:%6'\n")
                      .arg(n)
                      .arg(n, 2, 10, QLatin1Char('0'))
                      .arg(t.kweker)
                      .arg(QLatin1String(t.id))
                      .arg(t.inhoud)
                      .arg(t.fusten)
                      .arg(QLatin1String(t.prijs));
    }
    const QString ref = QStringLiteral("KT%1").arg(dag);
    const QString edi = QStringLiteral("UNA:+.? '\nUNB+UNOA:3+8713783000002:14+8720015000001:14+%1:0830+%2'\n"
                                       "UNH+K%3+CLOCKT:D:96A:UN:EAN001'\nBGM+9+%2+9'\nDTM+97:%4:102'\nNAD+FLA+3'\nNAD+BY+2417'\n")
                            .arg(datum.mid(2), ref)
                            .arg(dag)
                            .arg(datum)
        + lijnen + QStringLiteral("UNT+%1+K%2'\nUNZ+1+%3'\n").arg(lijnen.count(u'\n') + 6).arg(dag).arg(ref);
    return QByteArray("From: Veiling <ekt@veiling.nl>\r\nTo: kweker@tulp.nl\r\nSubject: CLOCKT\r\nMessage-ID: <ekt-")
        + QByteArray::number(dag) + kopie
        + "@veiling.nl>\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"grens\"\r\n\r\n"
          "--grens\r\nContent-Type: text/plain\r\n\r\nZie bijlage\r\n"
          "--grens\r\nContent-Type: application/octet-stream; name=\"clockt.edi\"\r\n"
          "Content-Disposition: attachment; filename=\"clockt.edi\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
        + edi.toLatin1().toBase64() + "\r\n--grens--\r\n";
}

struct Facturatie : Kwekerij {
    Facturatie()
    {
        vbn.DataModuleCreate(vbnDatabase.path());
        ekt = std::make_unique<orders::TDM_EKT>();
        ekt->DataModuleCreate();
        // The invoicing rates of this grower's business, typed into the
        // maintenance windows: VAT 9 % on flowers and 21 % on the charges; a
        // start costs 10,00 and a sale 0,50.
        factuurgegevens::BtwInvoeren();
        factuurgegevens::TarievenInvoeren({{"Standaard", "10", "0,5", "2,5"}});
        factuurgegevens::KwekersInvoeren({{61234, "Jan Zonneveld", "Kwekerij Zonneveld", "", "Standaard", true},
                                          {40817, "Piet van Dijk", "Van Dijk Bloemen", "", "Standaard", false}});
        EXPECT_EQ(tekst(QStringLiteral("select list(FH_NUMMER || BTW_RELEVANT || TARIEF, ' ') from EKT_KWEKERS")),
                  QStringLiteral("61234J1 40817N1"));
        // The order modules too: the subsystem installs all its pages, as at start-up.
        bestellingen = std::make_unique<orders::TDM_ORDERS>();
        responsen = std::make_unique<orders::TDM_OrderRespons>();
        orders::installeer(hoofd.frm);
        pagina = hoofd.frm.findChild<orders::TfrmEKTPagina *>();
    }

    // Makes transaction `id` the page's current row, as the grower clicks it.
    void kies(const char *id)
    {
        const int nummer = getal(QStringLiteral("select NUMMER from EKT where TRANSACTIENUMMER = '%1'").arg(QLatin1String(id)));
        if (!KiesTransactie(*pagina, nummer))
            FAIL() << "transactie " << id << " staat niet in de lijst";
    }

    // "Factureren" on transaction `id`: all the grower's lines offered ticked
    // ("alles aan"; three: open or on his invoice), then `stap` in the invoice window.
    void factureren(const char *id, const std::function<void(orders::TfrmFactureren &)> &stap)
    {
        kies(id);
        std::shared_ptr<bool> factuurGezien;
        const auto keuzeGezien = bijVenster<deliverynotes::TdlgEAB_EKTA_anvullendeInfo>([&](deliverynotes::TdlgEAB_EKTA_anvullendeInfo &keuze) {
            EXPECT_EQ(keuze.grid->rowCount(), 3) << id;
            factuurGezien = bijVenster<orders::TfrmFactureren>(stap);
            keuze.btnAllesAan->click();
            keuze.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        pagina->tbFactureren->click();
        EXPECT_TRUE(*keuzeGezien) << id;
        EXPECT_TRUE(factuurGezien && *factuurGezien) << id << ": " << fx.dialogs.texts().join(u'|').toStdString();
    }

    // The invoice of grower `kweker` as stored: starts, sales, turnover, VAT on it, subtotal.
    QString factuur(int kweker)
    {
        return tekst(QStringLiteral("select list(AANTAL_STARTEN || '/' || AANTAL_INZETTEN || '/' || cast(TOTAAL_OMZET as numeric(9,2)) "
                                    "|| '/' || cast(coalesce(BTW_BEDRAG_OMZET, 0) as numeric(9,2)) || '/' || "
                                    "cast(SUBTOTAAL as numeric(9,2)), ' ') from EKT_FACTUUR where KWEKER = %1")
                         .arg(kweker));
    }
    // The transactions of grower `kweker` on invoice of that grower.
    int opEigenFactuur(int kweker)
    {
        return getal(QStringLiteral("select count(*) from EKT E join EKT_FACTUUR F on F.NUMMER = E.FACTUUR "
                                    "where E.KWEKERNUMMER = %1 and F.KWEKER = %1").arg(kweker));
    }
    int factuurVan(int kweker)
    {
        return getal(QStringLiteral("select coalesce(max(NUMMER), 0) from EKT_FACTUUR where KWEKER = %1").arg(kweker));
    }
    int opTweeFacturen()
    {
        return getal(QStringLiteral("select count(*) from (select TRANSACTIE from EKT_FACTUURREGELS where SOORT = 'A' "
                                    "group by TRANSACTIE having count(distinct FACTUUR) > 1)"));
    }

    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn;
    std::unique_ptr<orders::TDM_EKT> ekt;
    std::unique_ptr<orders::TDM_ORDERS> bestellingen;
    std::unique_ptr<orders::TDM_OrderRespons> responsen;
    Hoofdvenster hoofd;
    orders::TfrmEKTPagina *pagina = nullptr;
};

// The desktop that opens the files the program hands it: here it notes them.
class Bureaublad : public QObject {
    Q_OBJECT
public:
    Bureaublad() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~Bureaublad() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> geopend;
    Q_INVOKABLE void open(const QUrl &url) { geopend.append(url); }
};

// "PDF Factuur" of the window: the invoice written, then "correctly processed?".
void pdfMaken(orders::TfrmFactureren &venster)
{
    for (QPushButton *knop : venster.findChildren<QPushButton *>())
        if (knop->text() == QStringLiteral("PDF Factuur")) {
            knop->click();
            return;
        }
    ADD_FAILURE() << "geen knop PDF Factuur";
}

// Opens invoice `factuur` from the window's "Factuur historie" with a
// double-click on its row, as the grower does.
void openUitHistorie(orders::TfrmFactureren &venster, int factuur)
{
    venster.tabs->setCurrentIndex(1);
    venster.ArchiefVerversen(); // "ververs"
    QApplication::processEvents(); // the history shown and laid out
    QAbstractItemModel *archief = venster.gridArchief->model();
    const platform::Dataset &facturen = *orders::DM_EKT->cdsFacturen;
    for (int rij = 0; rij < archief->rowCount(); ++rij) {
        if (facturen.valueAt(rij, facturen.fieldByName(QStringLiteral("NUMMER")).index()).toInt() != factuur)
            continue;
        const QModelIndex cel = archief->index(rij, 0);
        venster.gridArchief->setCurrentIndex(cel);
        QTest::mouseClick(venster.gridArchief->viewport(), Qt::LeftButton, {}, venster.gridArchief->visualRect(cel).center());
        QTest::mouseDClick(venster.gridArchief->viewport(), Qt::LeftButton, {}, venster.gridArchief->visualRect(cel).center());
        return;
    }
    ADD_FAILURE() << "factuur " << factuur << " staat niet in de historie";
}

// "Verwijderen" of the window's "Factuur historie": the invoice it shows.
void verwijder(orders::TfrmFactureren &venster)
{
    venster.tabs->setCurrentIndex(1);
    for (QPushButton *knop : venster.tabs->widget(1)->findChildren<QPushButton *>())
        if (knop->text() == QStringLiteral("Verwijderen")) {
            knop->click();
            return;
        }
    ADD_FAILURE() << "geen knop Verwijderen";
}

} // namespace

TEST(Facturatie, TwoGrowersOverTwoDaysEachOnTheirOwnInvoice)
{
    Facturatie f;
    ASSERT_TRUE(f.pagina);

    // The clock transactions of two days come in with the mail round.
    f.pop3.zetMail(clockt(2));
    f.pop3.zetMail(clockt(1));
    f.hoofd.frm.MailRonde();
    ASSERT_EQ(f.getal(QStringLiteral("select count(*) from EKT where FACTUUR is null")), 6) << f.fx.dialogs.texts().join(u'|').toStdString();
    f.pagina->Verversen();

    // Each grower invoiced from the page: two starts (one per day), three
    // sales, 72,00 turnover; 72,00 + 2 x 10,00 + 3 x 0,50 before VAT, and 9 %
    // VAT on the turnover for the grower with VAT only. Each invoice made as
    // PDF (the desktop opens it) goes to the invoice history.
    Bureaublad bureaublad;
    f.fx.dialogs.clear();
    f.factureren("T1", [&](orders::TfrmFactureren &venster) {
        schermafdruk(venster, "road-factuur");
        f.fx.dialogs.answerYes(); // correctly processed
        pdfMaken(venster);
        venster.Sluiten();
    });
    const int eersteFactuur = f.factuurVan(61234);
    ASSERT_GT(eersteFactuur, 0) << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(bureaublad.geopend.size(), 1);
    EXPECT_EQ(f.factuur(61234), QStringLiteral("2/3/72.00/6.48/93.50")) << f.fx.dialogs.texts().join(u'|').toStdString();

    // The second grower's window: the first grower's invoice opened from its
    // history and deleted; the window goes on with the last invoice left in
    // the history, and the first grower's transactions are open again.
    f.fx.dialogs.clear();
    int factuurB = 0;
    f.factureren("T5", [&](orders::TfrmFactureren &venster) {
        factuurB = venster.facturering().nummer();
        f.fx.dialogs.answerYes();
        pdfMaken(venster);
        openUitHistorie(venster, eersteFactuur);
        EXPECT_EQ(venster.facturering().nummer(), eersteFactuur);
        EXPECT_EQ(venster.tabs->currentIndex(), 0);
        f.fx.dialogs.answerYes();
        verwijder(venster);
        EXPECT_EQ(f.factuurVan(61234), 0) << f.fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(venster.facturering().nummer(), factuurB);
        venster.Sluiten();
    });
    EXPECT_EQ(f.factuurVan(40817), factuurB);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT where KWEKERNUMMER = 61234 and FACTUUR is null")), 3);
    EXPECT_EQ(f.factuur(40817), QStringLiteral("2/3/72.00/0.00/93.50")) << f.fx.dialogs.texts().join(u'|').toStdString();

    // Invoiced again; from its window the other grower's invoice is opened
    // and closed: both as before, each transaction on its grower's invoice only.
    f.fx.dialogs.clear();
    f.factureren("T2", [&](orders::TfrmFactureren &venster) {
        EXPECT_GT(venster.facturering().nummer(), factuurB);
        openUitHistorie(venster, factuurB);
        EXPECT_EQ(venster.facturering().nummer(), factuurB);
        venster.Sluiten();
    });
    EXPECT_GT(f.factuurVan(61234), factuurB);
    EXPECT_EQ(f.factuur(61234), QStringLiteral("2/3/72.00/6.48/93.50")) << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f.factuur(40817), QStringLiteral("2/3/72.00/0.00/93.50"));
    EXPECT_EQ(f.opEigenFactuur(61234), 3);
    EXPECT_EQ(f.opEigenFactuur(40817), 3);
    EXPECT_EQ(f.opTweeFacturen(), 0);
}

// The auction mails a day's transactions again after the grower invoiced
// them: the grower is asked about every invoiced sale, answers Yes, and the
// sale keeps its one row on its invoice; invoiced again, no sale is billed
// twice.
TEST(Facturatie, AFileReadAgainAfterInvoicingBillsNoSaleTwice)
{
    Facturatie f;
    ASSERT_TRUE(f.pagina);
    f.pop3.zetMail(clockt(2));
    f.pop3.zetMail(clockt(1));
    f.hoofd.frm.MailRonde();
    f.pagina->Verversen();
    f.fx.dialogs.clear();
    f.factureren("T1", [&](orders::TfrmFactureren &venster) {
        f.fx.dialogs.answerYes(); // correctly processed
        pdfMaken(venster);
        venster.Sluiten();
    });
    const int factuur = f.factuurVan(61234);
    ASSERT_GT(factuur, 0) << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f.opEigenFactuur(61234), 3);

    // The same day mailed again: T1 and T2 of this grower are on the invoice.
    f.fx.dialogs.clear();
    f.pop3.zetMail(clockt(2, "-opnieuw"));
    f.hoofd.frm.MailRonde();
    const QString vraag = QStringLiteral("Let op ! Van deze EKT is al een factuur gemaakt (intern nr: %1). Toch nog een keer inlezen ? ")
                              .arg(factuur);
    EXPECT_EQ(f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Ask).filter(vraag).size(), 2)
        << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT")), 6);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT where KWEKERNUMMER = 61234 and FACTUUR = %1").arg(factuur)), 3);

    // The next invoicing run: the list offers the other grower's open sales
    // only; every sale ends up on one invoice, none on two.
    f.pagina->Verversen();
    f.fx.dialogs.clear();
    f.factureren("T5", [&](orders::TfrmFactureren &venster) {
        f.fx.dialogs.answerYes();
        pdfMaken(venster);
        venster.Sluiten();
    });
    EXPECT_EQ(f.factuur(61234), QStringLiteral("2/3/72.00/6.48/93.50")) << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f.factuur(40817), QStringLiteral("2/3/72.00/0.00/93.50"));
    EXPECT_EQ(f.opEigenFactuur(61234), 3);
    EXPECT_EQ(f.opEigenFactuur(40817), 3);
    EXPECT_EQ(f.opTweeFacturen(), 0);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT where FACTUUR is null")), 0);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT_FACTUURREGELS where SOORT = 'A'")), 6);
}

#include "facturering_test.moc"
