// Invoicing: the clock transactions of two growers over two days come in by
// mail and each grower is invoiced from the transaction page. Every
// transaction is on one invoice, and the totals follow the tariff and the
// grower's VAT.
#include "tests/orders/factuurgegevens.h"
#include "tests/roads/kwekerij.h"
#include "tests/support/windows/bediening.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QUrl>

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

using namespace testsupport;

struct Facturatie : Kwekerij {
    Facturatie()
    {
        orders.installeer(hoofd);
        // The invoicing rates of this grower's business, typed into the
        // maintenance windows of the menu: VAT 9 % on flowers and 21 % on
        // the charges; a start costs 10,00 and a sale 0,50.
        const factuurgegevens::Openen uitMenu = [this](const QString &item) {
            menu(hoofd.frm, {QStringLiteral("Gegevensbeheer"), QStringLiteral("EKT"), item});
        };
        factuurgegevens::BtwInvoeren(uitMenu);
        factuurgegevens::TarievenInvoeren({{"Standaard", "10", "0,5", "2,5"}}, uitMenu);
        factuurgegevens::KwekersInvoeren({{61234, "Jan Zonneveld", "Kwekerij Zonneveld", "", "Standaard", true},
                                          {40817, "Piet van Dijk", "Van Dijk Bloemen", "", "Standaard", false}},
                                         uitMenu);
        EXPECT_EQ(tekst(QStringLiteral("select list(FH_NUMMER || BTW_RELEVANT || TARIEF, ' ') from EKT_KWEKERS")),
                  QStringLiteral("61234J1 40817N1"));
    }

    // The mail round of "Verzend/Ontvang", then the transaction page shown afresh.
    void mailRonde()
    {
        menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
        klik(hoofd.frm, QStringLiteral("EKT"));
        klik(hoofd.frm, QStringLiteral("Verversen"));
    }

    // "Factureren" on transaction `id`, clicked in the opened-out list: all
    // the grower's lines offered ticked ("alles aan"; three: open or on his
    // invoice), then `stap` in the invoice window.
    void factureren(const char *id, const std::function<void(QDialog &)> &stap)
    {
        klik(hoofd.frm, QStringLiteral("EKT"));
        klik(hoofd.frm, QStringLiteral("Alles uitklappen"));
        auto *lijst = zichtbare<QTreeView>(hoofd.frm);
        ASSERT_TRUE(lijst);
        ASSERT_TRUE(klikOpCel(lijst, celMet(lijst, QLatin1String(id)))) << id;
        std::shared_ptr<bool> factuurGezien;
        const auto keuzeGezien = bijVenster(QStringLiteral("Aanvullende informatie"), [&](QDialog &keuze) {
            const auto *regels = zichtbare<QTableWidget>(keuze);
            ASSERT_TRUE(regels);
            EXPECT_EQ(regels->rowCount(), 3) << id;
            factuurGezien = bijVenster(QStringLiteral("Factuur maken"), stap);
            klik(keuze, QStringLiteral("alles aan"));
            klik(keuze, QStringLiteral("OK"));
        });
        klik(hoofd.frm, QStringLiteral("Factureren"));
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

    // The order modules too: the subsystem installs all its pages, as at start-up.
    Orderpaginas orders{*this};
    Hoofdvenster hoofd{fx.dm, vbn, eab, alg};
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

// "PDF Factuur" of the invoice window: the invoice written, then "correctly processed?": Yes.
void pdfMaken(QDialog &venster, ScriptedDialogs &dialogs)
{
    antwoord(dialogs, QStringLiteral("Ja"));
    klik(venster, QStringLiteral("PDF Factuur"));
}

// The grower number the invoice window shows.
QString kwekerInVenster(QDialog &venster)
{
    const auto *veld = afleesbaar<QLineEdit>(venster, QStringLiteral("Kwekernummer"));
    return veld ? veld->text() : QString();
}

// Opens grower `kweker`'s invoice from the window's "Factuur historie"
// with a double-click on its row, as the grower does.
void openUitHistorie(QDialog &venster, int kweker)
{
    klik(venster, QStringLiteral("Factuur historie"));
    klik(venster, QStringLiteral("ververs"));
    auto *archief = zichtbare<QTableView>(venster);
    ASSERT_TRUE(archief);
    const QModelIndex rij = celMet(archief, QString::number(kweker));
    ASSERT_TRUE(rij.isValid()) << "factuur van " << kweker << " staat niet in de historie";
    klikOpCel(archief, rij, true);
}

} // namespace

TEST(Facturatie, TwoGrowersOverTwoDaysEachOnTheirOwnInvoice)
{
    Facturatie f;
    // The clock transactions of two days come in with the mail round.
    f.pop3.zetMail(clockt(2));
    f.pop3.zetMail(clockt(1));
    f.mailRonde();
    ASSERT_EQ(f.getal(QStringLiteral("select count(*) from EKT where FACTUUR is null")), 6) << f.fx.dialogs.texts().join(u'|').toStdString();

    // Each grower invoiced from the page: two starts (one per day), three
    // sales, 72,00 turnover; 72,00 + 2 x 10,00 + 3 x 0,50 before VAT, and 9 %
    // VAT on the turnover for the grower with VAT only. Each invoice made as
    // PDF (the desktop opens it) goes to the invoice history.
    Bureaublad bureaublad;
    f.fx.dialogs.clear();
    f.factureren("T1", [&](QDialog &venster) {
        schermafdruk(venster, "road-factuur");
        // The unit price as the clock sold it, three decimals, as on the PDF.
        auto *regels = zichtbare<QTableView>(venster);
        ASSERT_TRUE(regels);
        const int prijs = kolomVan(regels, QStringLiteral("Prijs"));
        ASSERT_GE(prijs, 0);
        QStringList prijzen;
        for (int rij = 0; rij < regels->model()->rowCount(); ++rij)
            prijzen << regels->model()->index(rij, prijs).data().toString();
        EXPECT_TRUE(prijzen.contains(QStringLiteral("0,235"))) << prijzen.join(u'|').toStdString();
        pdfMaken(venster, f.fx.dialogs);
        klik(venster, QStringLiteral("Sluiten"));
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
    f.factureren("T5", [&](QDialog &venster) {
        EXPECT_EQ(kwekerInVenster(venster), QStringLiteral("40817"));
        pdfMaken(venster, f.fx.dialogs);
        factuurB = f.factuurVan(40817);
        openUitHistorie(venster, 61234);
        EXPECT_EQ(kwekerInVenster(venster), QStringLiteral("61234"));
        EXPECT_EQ(zichtbare<QTabWidget>(venster)->currentIndex(), 0);
        antwoord(f.fx.dialogs, QStringLiteral("Ja"));
        klik(venster, QStringLiteral("Factuur historie"));
        klik(venster, QStringLiteral("Verwijderen"));
        EXPECT_EQ(f.factuurVan(61234), 0) << f.fx.dialogs.texts().join(u'|').toStdString();
        klik(venster, QStringLiteral("Factuur"));
        EXPECT_EQ(kwekerInVenster(venster), QStringLiteral("40817"));
        klik(venster, QStringLiteral("Sluiten"));
    });
    EXPECT_EQ(f.factuurVan(40817), factuurB);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT where KWEKERNUMMER = 61234 and FACTUUR is null")), 3);
    EXPECT_EQ(f.factuur(40817), QStringLiteral("2/3/72.00/0.00/93.50")) << f.fx.dialogs.texts().join(u'|').toStdString();

    // Invoiced again; from its window the other grower's invoice is opened
    // and closed: both as before, each transaction on its grower's invoice only.
    f.fx.dialogs.clear();
    f.factureren("T2", [&](QDialog &venster) {
        EXPECT_EQ(kwekerInVenster(venster), QStringLiteral("61234"));
        openUitHistorie(venster, 40817);
        EXPECT_EQ(kwekerInVenster(venster), QStringLiteral("40817"));
        klik(venster, QStringLiteral("Sluiten"));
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
    f.pop3.zetMail(clockt(2));
    f.pop3.zetMail(clockt(1));
    f.mailRonde();
    f.fx.dialogs.clear();
    f.factureren("T1", [&](QDialog &venster) {
        pdfMaken(venster, f.fx.dialogs);
        klik(venster, QStringLiteral("Sluiten"));
    });
    const int factuur = f.factuurVan(61234);
    ASSERT_GT(factuur, 0) << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f.opEigenFactuur(61234), 3);

    // The same day mailed again: T1 and T2 of this grower are on the invoice.
    f.fx.dialogs.clear();
    f.pop3.zetMail(clockt(2, "-opnieuw"));
    f.mailRonde();
    const QString vraag = QStringLiteral("Let op ! Van deze EKT is al een factuur gemaakt (intern nr: %1). Toch nog een keer inlezen ? ")
                              .arg(factuur);
    EXPECT_EQ(f.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Ask).filter(vraag).size(), 2)
        << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT")), 6);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT where KWEKERNUMMER = 61234 and FACTUUR = %1").arg(factuur)), 3);

    // The next invoicing run: the list offers the other grower's open sales
    // only; every sale ends up on one invoice, none on two.
    f.fx.dialogs.clear();
    f.factureren("T5", [&](QDialog &venster) {
        pdfMaken(venster, f.fx.dialogs);
        klik(venster, QStringLiteral("Sluiten"));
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
