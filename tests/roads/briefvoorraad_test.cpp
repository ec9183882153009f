// The stock of A4 letter numbers the grower reads follows the database while
// the program runs: one series from the auction (759 numbers), a note
// printed on A4 and made takes one, and every place that shows the stock
// shows 758 at once, not after a restart; a second note 757. The places:
// the panel of the delivery-note page, and in the letter-number window of
// the menu its overview's "Voorraad" and its list of numbers.
#include "tests/roads/kwekerij.h"

#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testsupport;

const QStringList briefnummerMenu{QStringLiteral("Gegevensbeheer"), QStringLiteral("Floraholland Briefnummers t.b. A4 Printen...")};

// What the letter-number window shows, read by `lezen`, as the grower opens
// it from the menu and closes it with "Annuleren".
QString inBriefnummervenster(Hoofdvenster &hoofd, const std::function<QString(QDialog &)> &lezen)
{
    QString gelezen;
    const auto gezien = bijVenster(QStringLiteral("Briefnummerbeheer"), [&](QDialog &v) {
        gelezen = lezen(v);
        klik(v, QStringLiteral("Annuleren"));
    });
    menu(hoofd.frm, briefnummerMenu);
    EXPECT_TRUE(*gezien);
    return gelezen;
}

struct Weergave {
    const char *naam;
    std::function<QString(Hoofdvenster &)> lezen;
    QString tekst; // %1: the stock
};

const std::vector<Weergave> weergaven{
    {"notapagina", [](Hoofdvenster &hoofd) { return getoondeBriefvoorraad(hoofd.frm); }, QStringLiteral("Voorraad briefnrs [%1]")},
    {"overzicht",
     [](Hoofdvenster &hoofd) {
         return inBriefnummervenster(hoofd, [](QDialog &v) {
             auto *overzicht = zichtbare<QTableWidget>(v);
             const int kolom = overzicht ? kolomVan(overzicht, QStringLiteral("Voorraad")) : -1;
             return kolom >= 0 && overzicht->item(0, kolom) ? overzicht->item(0, kolom)->text() : QString();
         });
     },
     QStringLiteral("%1")},
    {"lijst",
     [](Hoofdvenster &hoofd) {
         return inBriefnummervenster(hoofd, [](QDialog &v) {
             klik(v, QStringLiteral("Briefnummers Voorraad"));
             // The list under the tab, not the overview above it.
             for (const QTableView *lijst : v.findChildren<QTableView *>())
                 if (lijst->isVisible() && !lijst->inherits("QTableWidget"))
                     return QString::number(lijst->model()->rowCount());
             return QString();
         });
     },
     QStringLiteral("%1")},
};

} // namespace

TEST(Briefvoorraad, EveryPlaceThatShowsTheA4StockFollowsEachNoteMade)
{
    Kwekerij k;
    k.alginst(QStringLiteral("FH_A4"), QStringLiteral("J"));
    k.alginst(QStringLiteral("FH_A4_KNR"), QStringLiteral("4711"));
    // One series as the auction's service hands it out: 33 × 23 numbers.
    k.sql(QStringLiteral("delete from BRIEFNUMMERS"));
    k.sql(QStringLiteral("execute block as declare variable i int = 0; declare variable x int = 1; declare variable y int; "
                         "begin while (x <= 33) do begin y = 1; while (y <= 23) do begin i = i + 1; "
                         "insert into BRIEFNUMMERS (NUMMER, BRIEFNR, DATUM1, DATUM2, GEBRUIKT) values (:i, 'AC12' || "
                         "substring('0123456789ABCDEFGHJKLMNPQRSTVWXYZ' from :x for 1) || substring('ABCDEFGHJKLMNPQRSTVWXYZ' from :y for 1), "
                         "current_timestamp, dateadd(60 day to current_timestamp), 'N'); y = y + 1; end x = x + 1; end end"));
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);
    EXPECT_EQ(k.fx.dialogs.texts(), QStringList());

    for (const int voorraad : {759, 758, 757}) {
        SCOPED_TRACE(voorraad);
        if (voorraad < 759) {
            int nota = 0;
            // A4 is on already: the editor starts on it.
            k.notaInvoeren(hoofd, nota, false);
            ASSERT_EQ(k.getal(QStringLiteral("select count(*) from BRIEFNUMMERS where coalesce(GEBRUIKT, 'N') = 'N'")), voorraad);
        }
        for (const Weergave &w : weergaven) {
            SCOPED_TRACE(w.naam);
            EXPECT_EQ(w.lezen(hoofd), w.tekst.arg(voorraad));
        }
    }
}

namespace {

// The counter of the grower's own pre-printed stack as the settings window
// shows it ("Barkode" of FloraHolland), opened from the menu and left with
// "Annuleren".
QString inInstellingen(Hoofdvenster &hoofd)
{
    QString gelezen;
    const auto gezien = bijVenster(QStringLiteral("Algemene gegevens"), [&](QDialog &v) {
        const auto *barkode = v.findChild<QLineEdit *>(QStringLiteral("FHBARKODE"));
        gelezen = barkode ? barkode->text() : QString();
        klik(v, QStringLiteral("Annuleren"));
    });
    menu(hoofd.frm, {QStringLiteral("Gegevensbeheer"), QStringLiteral("Algemene instellingen EAB")});
    EXPECT_TRUE(*gezien);
    return gelezen;
}

// The code a new note in the editor shows before it is printed, the note
// then left unsaved.
QString inEditor(Kwekerij &k, Hoofdvenster &hoofd)
{
    QString gelezen;
    const auto gezien = bijVenster(QStringLiteral("NIEUWE EAB"), [&](QDialog &frm) {
        k.notaTypen(frm, false);
        const auto *code = afleesbaar<QLineEdit>(frm, QStringLiteral("Briefcode"));
        gelezen = code ? code->text() : QString();
        antwoord(k.fx.dialogs, QStringLiteral("Nee")); // "Wilt u de gegevens wel bewaren ? "
        klik(frm, QStringLiteral("Sluiten"));
    });
    klik(hoofd.frm, QStringLiteral("kleine partij(en) bloemen"));
    EXPECT_TRUE(*gezien);
    return gelezen;
}

} // namespace

// The same for the counter of a pre-printed stack: a note made moves it, and
// the settings window and the next note show where it stands at once.
TEST(Briefvoorraad, EveryPlaceThatShowsTheStacksCounterFollowsEachNoteMade)
{
    Kwekerij k;
    k.alginst(QStringLiteral("FHBARKODE"), QStringLiteral("20000A"));
    Hoofdvenster hoofd(k.fx.dm, k.vbn, k.eab, k.alg);
    const std::vector<std::pair<const char *, std::function<QString()>>> weergaven{
        {"instellingen", [&] { return inInstellingen(hoofd); }},
        {"editor", [&] { return inEditor(k, hoofd); }},
    };
    QString vorige;
    for (int gemaakt = 0; gemaakt < 3; ++gemaakt) {
        SCOPED_TRACE(gemaakt);
        if (gemaakt > 0) {
            int nota = 0;
            k.notaInvoeren(hoofd, nota, false);
            ASSERT_EQ(k.tekst(QStringLiteral("select EERSTE_BARCODE from EAB where NUMMER = %1").arg(nota)), vorige);
        }
        const QString teller = k.tekst(QStringLiteral("select FHBARKODE from ALGINST"));
        EXPECT_NE(teller, vorige);
        for (const auto &[naam, lezen] : weergaven) {
            SCOPED_TRACE(naam);
            EXPECT_EQ(lezen(), teller);
        }
        vorige = teller;
    }
}
