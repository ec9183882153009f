// "Inzien" shows a note and nothing more: a note only saved, one made and
// one made and sent, each opened from the note list with "Inzien", and a
// note made from the clock's sale, opened from the transaction page with
// "Factureren" (its transaction is on a note already: it is shown). Every
// command that changes, prints, makes or sends is out of reach (its button,
// its menu item, its key), the grid and the trolleys take no value, and the
// preview the grower may still ask for writes nothing: the note, its
// letters, its message and the letter counters are as they were.
#include "tests/roads/kwekerij.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// The buttons of `venster` the grower sees and can click, by their text.
QStringList klikbaar(QWidget &venster)
{
    QStringList teksten;
    for (const QAbstractButton *b : venster.findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && !b->text().isEmpty())
            teksten << b->text().remove(QLatin1Char('&'));
    return teksten;
}

// The items the grower can choose in the menu of button `knop`.
QStringList kiesbaar(QWidget &venster, const QString &knop)
{
    auto items = std::make_shared<QStringList>();
    auto *wacht = new QTimer(&venster);
    wacht->setInterval(20);
    QObject::connect(wacht, &QTimer::timeout, [wacht, items] {
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!open)
            return;
        wacht->stop();
        for (const QAction *a : open->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator())
                *items << a->text().remove(QLatin1Char('&'));
        open->close();
    });
    wacht->start();
    klik(venster, knop);
    delete wacht;
    return *items;
}

// The clock's sale T1 of grower 4711 today (his tulip TULP1), as the auction mails its clock transactions.
QByteArray klokverkoop()
{
    const QDate vandaag = QDate::currentDate();
    const QString edi = QStringLiteral("UNA:+.? '\nUNB+UNOA:3+8713783000002:14+8720015000001:14+%1:0830+KT1'\n"
                                       "UNH+K1+CLOCKT:D:96A:UN:EAN001'\nBGM+9+KT1+9'\nDTM+97:%2:102'\nNAD+FLA+3'\nNAD+BY+2417'\n"
                                       "LIN+1++1001:VBN'\nDTM+9:083001:401'\nNAD+MF+4711'\nRFF+AAJ+T1'\nQTY+52:50'\nQTY+66:4'\n"
                                       "PRI+INV:0.31'\nIMD++S20+070'\nPAC+++575'\nEQD+BX++1'\nEQN+1:4'\nUNT+17+K1'\nUNZ+1+KT1'\n")
                            .arg(vandaag.toString(QStringLiteral("yyMMdd")), vandaag.toString(QStringLiteral("yyyyMMdd")));
    return mailMetBijlage("CLOCKT", "<ekt-1@veiling.nl>", edi.toLatin1());
}

// Transaction T1 chosen in the opened-out list of the transaction page.
void kiesTransactie(QMainWindow &hoofd)
{
    klik(hoofd, QStringLiteral("EKT"));
    klik(hoofd, QStringLiteral("Alles uitklappen"));
    auto *lijst = zichtbare<QTreeView>(hoofd);
    ASSERT_TRUE(lijst);
    ASSERT_TRUE(klikOpCel(lijst, celMet(lijst, QStringLiteral("T1"))));
}

// What the database holds of note `nota` and of the letter counters.
QStringList stand(Kwekerij &k, int nota)
{
    QStringList s;
    for (const char *kolom : {"BERICHT", "DOCUMENT_ID", "VERZONDEN", "AANGEMAAKT", "SOORT", "FUSTENTOTAAL", "EERSTE_BARCODE", "LAATSTE_BARCODE",
                              "AANTAL_PARTIJEN", "IEDERE_KAR_EEN_BRIEF"})
        s << k.tekst(QStringLiteral("select %1 from EAB where NUMMER = %2").arg(QLatin1String(kolom)).arg(nota));
    s << k.tekst(QStringLiteral("select list(BARCODE || AFGEDRUKT, ' ') from BRIEVEN where EAB = %1").arg(nota))
      << k.tekst(QStringLiteral("select list(BARCODE_IN_GRID || VOLGLETTER || FUST_AANTAL || coalesce(KWALITEIT, '-'), ' ') from EAB_PARTIJEN "
                                "where EAB = %1").arg(nota))
      << k.tekst(QStringLiteral("select list(VOLGNUMMER || AANTALFUSTEN, ' ') from KARREN where EAB = %1").arg(nota))
      << k.tekst(QStringLiteral("select FHBARKODE || FH_A4 from ALGINST"))
      << k.tekst(QStringLiteral("select list(BRIEFNR || coalesce(GEBRUIKT, '-'), ' ') from BRIEFNUMMERS"))
      << k.tekst(QStringLiteral("select count(*) from EAB"))
      << k.tekst(QStringLiteral("select list(TRANSACTIE_ID || VERWERKT || coalesce(EAB, '-') || coalesce(FACTUUR, '-'), ' ') from EKT"));
    return s;
}

} // namespace

TEST(Inzien, ANoteOnlyLookedAtIsNeitherChangedNorPrintedNorMadeNorSent)
{
    Kwekerij k;
    // His stack of pre-printed letters starts apart from the auction's A4 numbers.
    k.alginst(QStringLiteral("FHBARKODE"), QStringLiteral("20000A"));
    Orderpaginas orders(k);
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);
    orders.installeer(hoofd);
    int verzonden = 0;
    k.notaInvoeren(hoofd, verzonden);
    menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
    ASSERT_EQ(k.smtp.mails().size(), 1) << k.fx.dialogs.texts().join(u'|').toStdString();
    int gemaakt = 0;
    k.notaInvoeren(hoofd, gemaakt);
    // A note typed and kept at "Sluiten", not printed.
    int opgeslagen = 0;
    k.notaBewaren(hoofd, opgeslagen);

    // A note made from the clock's sale with "EAB" on the transaction page,
    // printed and confirmed.
    k.pop3.zetMail(klokverkoop());
    menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
    k.fx.dialogs.clear();
    kiesTransactie(hoofd.frm);
    std::shared_ptr<bool> klokEditor;
    const auto klokKeuze = bijVenster(QStringLiteral("Aanvullende informatie"), [&](QDialog &keuze) {
        klokEditor = bijVenster(QString(), [&](QDialog &frm) {
            // The lot takes no description from the sale: the grower types it.
            auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
            ASSERT_TRUE(grid);
            typInCel(grid, 0, kolomVan(grid, QStringLiteral("Product Omschrijving")), QStringLiteral("Tulp Strong Gold"));
            // Printed correctly; no next note.
            for (const char *knop : {"Ja", "Nee"})
                antwoord(k.fx.dialogs, QLatin1String(knop));
            klik(frm, QStringLiteral("PDF"));
            EXPECT_FALSE(frm.isVisible()) << k.fx.dialogs.texts().join(u'|').toStdString();
        });
        klik(keuze, QStringLiteral("alles aan"));
        klik(keuze, QStringLiteral("OK"));
    });
    klik(hoofd.frm, QStringLiteral("EAB"));
    ASSERT_TRUE(*klokKeuze);
    ASSERT_TRUE(klokEditor && *klokEditor) << k.fx.dialogs.texts().join(u'|').toStdString();
    const int uitKlok = k.getal(QStringLiteral("select max(NUMMER) from EAB"));
    ASSERT_FALSE(k.tekst(QStringLiteral("select BERICHT from EAB where NUMMER = %1").arg(uitKlok)).isEmpty())
        << k.fx.dialogs.texts().join(u'|').toStdString();

    // Every road into the editor that opens a note only to look at it.
    const auto uitLijst = [&](int nota) {
        // A note not made shows no code in the list.
        const QString eerste = nota == opgeslagen ? QString() : k.tekst(QStringLiteral("select EERSTE_BARCODE from EAB where NUMMER = %1").arg(nota));
        klik(hoofd.frm, QStringLiteral("EAB's"));
        auto *lijst = hoofd.frm.findChild<QTableView *>(QStringLiteral("dbgEABinfo"));
        ASSERT_TRUE(lijst);
        ASSERT_TRUE(klikOpCel(lijst, notaRijMet(lijst, eerste)));
        klik(hoofd.frm, QStringLiteral("Inzien"));
    };
    const auto factureren = [&](int) {
        // A transaction on a note is no longer open: the grower shows all.
        klik(hoofd.frm, QStringLiteral("EKT"));
        klik(hoofd.frm, QStringLiteral("alle"));
        kiesTransactie(hoofd.frm);
        // "van deze EKT is al een EAB gemaakt. EAB openen ?" is answered "Ja".
        klik(hoofd.frm, QStringLiteral("Factureren"));
    };
    const struct {
        const char *naam;
        int nota;
        std::function<void(int)> openen;
        const char *vraag; // the road's question before the editor opens
    } gevallen[] = {{"opgeslagen", opgeslagen, uitLijst, nullptr},
                    {"gemaakt", gemaakt, uitLijst, nullptr},
                    {"verzonden", verzonden, uitLijst, nullptr},
                    {"factureren", uitKlok, factureren, "van deze EKT is al een EAB gemaakt. EAB openen ?"}};
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        const QStringList voor = stand(k, g.nota);
        k.fx.dialogs.clear();
        // Whatever is asked is answered "Ja": nothing may come of it.
        k.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        const auto gezien = bijVenster(QString(), [&](QDialog &frm) {
            // What the road asked before the editor opened; nothing after.
            const QStringList gevraagd = k.fx.dialogs.texts();
            const QStringList knoppen = klikbaar(frm);
            for (const char *verboden : {"PDF", "Afdrukken", "Handgeschreven", "Maak EAB", "Partij toevoegen", "partij", "Partijdetails",
                                         "Extra Sorteerkenmerken", "Partijregel opslaan", "Bestelling", "marges...", "paspoort", "CAAC"})
                EXPECT_FALSE(knoppen.contains(QLatin1String(verboden))) << verboden;
            for (const char *toegestaan : {"Voorbeeld", "Sluiten", "Annuleren"})
                EXPECT_TRUE(knoppen.contains(QLatin1String(toegestaan))) << toegestaan;
            const QStringList items = kiesbaar(frm, QStringLiteral("instellingen"));
            for (const char *verboden : {"A4 printen", "Blanco A4-papier  (Aalsmeer)", "Nieuwe stapel : briefnummer invoer...", "Nogmaals printen",
                                         "Barcode Herbepalen", "Schone lei (koper/transport gegevens leegmaken bij volgende brief) ",
                                         "Deze brief opschonen (schone lei / Reset)"})
                EXPECT_FALSE(items.contains(QLatin1String(verboden))) << verboden;
            // The keys of "PDF" mode and of deleting a lot do nothing.
            auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
            ASSERT_TRUE(grid);
            klikOpCel(grid, grid->model()->index(0, 0));
            toets(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
            toets(Qt::Key_Delete, Qt::ControlModifier);
            // A lot's cell takes no typing; Insert adds no lot.
            toets(Qt::Key_Insert);
            typHier(QStringLiteral("99"), Qt::Key_Return);
            EXPECT_EQ(k.fx.dialogs.texts(), gevraagd);
            EXPECT_FALSE(afleesbaar(frm, QStringLiteral("aantal karren"))->isEnabled());
            // The preview still shows the note.
            klik(frm, QStringLiteral("Voorbeeld"));
            klik(frm, QStringLiteral("Sluiten"));
            EXPECT_FALSE(frm.isVisible()) << k.fx.dialogs.texts().join(u'|').toStdString();
        });
        g.openen(g.nota);
        ASSERT_TRUE(*gezien);
        EXPECT_EQ(k.fx.dialogs.texts().contains(QLatin1String(g.vraag ? g.vraag : "")), g.vraag != nullptr);
        EXPECT_FALSE(k.fx.dialogs.texts().contains(QStringLiteral("Is de brief correct afgedrukt ? ")));
        EXPECT_EQ(stand(k, g.nota), voor);
    }
    // Nothing became due to be sent again.
    menu(hoofd.frm, {QStringLiteral("Mailfuncties"), QStringLiteral("Verzend/Ontvang")});
    EXPECT_EQ(k.smtp.mails().size(), 2) << k.fx.dialogs.texts().join(u'|').toStdString();
}
