// Two copies of the program, each a process of its own with its own home
// folder, on one database file of a new installation: both read the same
// row, the first saves, then the second saves. The second save is refused
// and told, nothing of it is merged into the row, the first writer's values
// stay, and the second grower's input stays on his screen.
//
// Each copy is this test program again (testsupport::Kindproces) running
// TweeProgrammasWerkplek.LeestEnBewaart, which starts the whole program
// (app::Opstarten) from the installation's program folder and edits the row:
// the settings through their window from the menu, the other rows through
// the dataset their window binds to, edited and posted as its binder does.
// The copies and this test meet through files in a folder of the test.
// The saves run on both homes of a grower's data: the database file in the
// installation's data folder, and that file served by a Firebird server.
#include "app/opstart.h"

#include "core/database/beeldbankopslag.h"
#include "core/database/dm.h"
#include "deliverynotes/lots/partijbeelden.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/products/produktbeelden.h"
#include "masterdata/products/sorteerkodenopslag.h"
#include "masterdata/tables/infokodes.h"
#include "messaging/reading/orderbericht.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/facturering.h"
#include "orders/orders/orderoverzicht.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/firebird.h"
#include "platform/database/transactions.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/gewijzigdelders.h"
#include "tests/support/database/testdatabase.h"
#include "tests/support/files/nieuweinstallatie.h"
#include "tests/support/kindproces.h"
#include "tests/support/servers/firebirdserver.h"
#include "tests/support/windows/bediening.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QSaveFile>
#include <QSettings>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Waarden = std::vector<std::pair<const char *, QVariant>>;

// What one copy does: reads the row, calls `gelezen` (which returns once
// the test lets it save), saves `invoer`, and reports: "bewaard" or
// "gestopt", then "SCHERM <field>=<value>" for `scherm`'s fields as the
// grower sees them afterwards. When refused and given `geweigerd`, it hands
// that report over (which returns once the test lets it go on), saves again,
// is asked again and reads the row again, types its input again and saves:
// it then reports the two saves.
using Geweigerd = std::function<void(const QStringList &verslag)>;
using Doen = std::function<QStringList(app::Programma &, const Waarden &invoer, const Waarden &scherm,
                                       const std::function<void()> &gelezen, const Geweigerd &geweigerd)>;

struct Geval {
    const char *naam;
    QStringList voorbereiden; // the row both copies read, stored before they start
    const char *tabel;
    const char *sleutel;      // the row's condition
    Doen doen;
    Waarden eerste;           // the first copy's input
    Waarden tweede;           // the second copy's: one field the same and one of its own, or only others
    const char *vraag;        // how the second copy's question begins
    bool invoerOpScherm = true; // the second copy's input stays on his screen to copy
    bool tweedeOK = false;      // the second copy presses OK again after the refusal
    bool openTotSluiten = false; // each copy, saved, keeps its window open until "<copy>.sluiten"
};

// Whole or not at all: the other side polls for the file and reads it as
// soon as it exists, so it must never see it half written.
void schrijf(const QString &pad, const QString &inhoud)
{
    QSaveFile bestand(pad);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly)) << pad.toStdString();
    bestand.write(inhoud.toUtf8());
    ASSERT_TRUE(bestand.commit()) << pad.toStdString();
}

QString lees(const QString &pad)
{
    QFile bestand(pad);
    return bestand.open(QIODevice::ReadOnly) ? QString::fromUtf8(bestand.readAll()) : QString();
}

// A file of this copy in the folder where it meets the test.
QString eigenBestand(const char *wat)
{
    return QDir(qEnvironmentVariable("TULVERMARK_AFSPRAAK")).filePath(qEnvironmentVariable("TULVERMARK_WERKPLEK") + QLatin1String(wat));
}

bool wachtOp(const QString &pad)
{
    for (int gewacht = 0; !QFile::exists(pad) && gewacht < 120000; gewacht += 20)
        QThread::msleep(20);
    return QFile::exists(pad);
}

platform::Dataset &opRij(platform::Dataset &ds, const char *veld, int waarde)
{
    // Read now, as a window that opens reads its rows.
    if (ds.active())
        ds.refresh();
    else
        ds.open();
    EXPECT_TRUE(ds.locate(QString::fromLatin1(veld), waarde));
    return ds;
}

// The report of a save: as it is when stored (or when nobody waits for a
// refusal); refused, handed over, then saved again (asked again: "Ja", read
// again) and once more: the report of those two saves.
QStringList naWeigering(const QStringList &verslag, const Geweigerd &geweigerd, const std::function<QString()> &bewaren)
{
    if (verslag.front() == QLatin1String("bewaard") || !geweigerd)
        return verslag;
    geweigerd(verslag);
    const QString opnieuw = bewaren();
    QCoreApplication::processEvents();
    return QStringList{opnieuw, bewaren()};
}

// Through the dataset the window binds to: opened on the row (`lezen`),
// edited and posted as the window's binder posts it.
Doen viaDataset(std::function<platform::Dataset &(app::Programma &)> lezen)
{
    return [lezen](app::Programma &p, const Waarden &invoer, const Waarden &scherm, const std::function<void()> &gelezen,
                   const Geweigerd &geweigerd) {
        platform::Dataset &ds = lezen(p);
        gelezen();
        const auto bewaren = [&] {
            try {
                ds.edit();
                for (const auto &[veld, waarde] : invoer)
                    ds.fieldByName(QString::fromLatin1(veld)).setValue(waarde);
                ds.post();
                return QStringLiteral("bewaard");
            } catch (const platform::SilentAbort &) {
                return QStringLiteral("gestopt");
            }
        };
        QStringList verslag{bewaren()};
        for (const auto &[veld, waarde] : scherm)
            verslag << QStringLiteral("SCHERM %1=%2").arg(QString::fromLatin1(veld), ds.fieldByName(QString::fromLatin1(veld)).asString().trimmed());
        return naWeigering(verslag, geweigerd, bewaren);
    };
}

// An answer to order line 1 of order 1 as the order page gives it: over the
// status its list read, the refusal told in a message.
QStringList antwoordOpRegel(app::Programma &p, const Waarden &invoer, const Waarden &, const std::function<void()> &gelezen,
                            const Geweigerd &geweigerd)
{
    const auto lijst = [&p] {
        return platform::leesWaarde(p.dm->sqlConn(), QStringLiteral("select RESP_STATUS from ORDERS_ITEMS where ORDERNUMMER = 1 and ITEM = 1"));
    };
    QVariant gezien = lijst();
    gelezen();
    const auto beantwoorden = [&] {
        const QString nee = orders::RegelBeantwoorden(*p.dm, 1, 1, invoer.front().second.toInt(), gezien);
        if (nee.isEmpty())
            return QStringLiteral("bewaard");
        platform::dialogs().showMessage(nee);
        return QStringLiteral("gestopt");
    };
    QStringList verslag{beantwoorden()};
    if (verslag.front() == QLatin1String("bewaard") || !geweigerd)
        return verslag;
    geweigerd(verslag);
    const QString opnieuw = beantwoorden(); // the list not yet read again
    gezien = lijst();                        // as the page reads it after the refusal
    return QStringList{opnieuw, beantwoorden()};
}

// Through the write its window calls, over what that window read (`lezen`;
// read again when the grower answers "Ja" to the refusal): `schrijven`
// stores the grower's input over what `lezen` returned.
using Lezen = std::function<QVariant(app::Programma &)>;
using Schrijven = std::function<void(app::Programma &, const QVariant &gelezen, const Waarden &invoer)>;
Doen viaOpdracht(Lezen lezen, Schrijven schrijven)
{
    return [lezen, schrijven](app::Programma &p, const Waarden &invoer, const Waarden &, const std::function<void()> &gelezen,
                              const Geweigerd &geweigerd) {
        QVariant gezien = lezen(p);
        gelezen();
        const auto bewaren = [&] {
            try {
                try {
                    schrijven(p, gezien, invoer);
                } catch (const platform::RijGewijzigdElders &nee) {
                    // Asked as the window asks, once the write has rolled back.
                    platform::vraagOpnieuwInlezen(platform::dialogs(), nee, [&] { gezien = lezen(p); });
                }
                return QStringLiteral("bewaard");
            } catch (const platform::SilentAbort &) {
                return QStringLiteral("gestopt");
            }
        };
        return naWeigering(QStringList{bewaren()}, geweigerd, bewaren);
    };
}

// The product's pictures as its window reads them; the picture whose number
// the grower gives moves one place up over the places read.
Doen beeldOmhoog()
{
    return viaOpdracht(
        [](app::Programma &p) {
            p.dm->beeldbankopslag().ProductBeeldenOpenen(1, 0);
            return QVariant();
        },
        [](app::Programma &p, const QVariant &, const Waarden &invoer) {
            masterdata::BeeldVerplaatsen(*p.dm, 1, p.dm->beeldbankopslag().GelezenProductBeeldPlaatsen(), invoer.front().second.toInt(), -1);
        });
}

// Lot 7's sort code at position 6 as the lot's sort-code frame loaded it,
// stored with the grower's value.
Doen partijSorteerkode()
{
    return viaOpdracht(
        [](app::Programma &p) {
            return platform::leesWaarde(p.dm->sqlConn(), QStringLiteral("select WAARDE from EAB_PARTIJ_SORTEERKODEN where PARTIJ = 7 and VOLGNUMMER = 6"));
        },
        [](app::Programma &p, const QVariant &gelezen, const Waarden &invoer) {
            platform::Dataset partij;
            partij.setConnectionName(p.dm->verbinding());
            partij.setCommandText(QStringLiteral("select * from EAB_PARTIJEN where NUMMER = 7"));
            partij.open();
            masterdata::SorteerkodeInvoer rij;
            rij.positie = 6;
            rij.kode = rij.geladenKode = QStringLiteral("S62");
            rij.waarde = invoer.front().second.toString();
            rij.geladenWaarde = gelezen.toString().trimmed();
            masterdata::PartijSorteerkodenBewaren(*p.dm, partij, 7, {rij});
        });
}

// Information code 2 as the file's comparison found it, updated from the
// file with the grower's description.
Doen infokodeUitBestand()
{
    return viaOpdracht(
        [](app::Programma &p) { return platform::leesWaarde(p.dm->sqlConn(), QStringLiteral("select OMSCHRIJVI from INFOKODE where INFOCODE = 2")); },
        [](app::Programma &p, const QVariant &gelezen, const Waarden &invoer) {
            const QString omschrijving = invoer.front().second.toString();
            masterdata::InfokodeRij rij{masterdata::Infokode{2, omschrijving}, masterdata::InfokodeGewijzigd + gelezen.toString(), gelezen.toString()};
            masterdata::ImporteerInfokodes(*p.dm, {rij}, masterdata::InfokodeImport::Bijwerken);
        });
}

// The pictures of lot 7 of note 1 as the lot's picture dialog shows them,
// read with the note: the second one moves one place up.
Doen partijBeeldOmhoog()
{
    return viaOpdracht(
        [](app::Programma &p) {
            p.dmEab->OpenEAB(1);
            return QVariant();
        },
        [](app::Programma &p, const QVariant &, const Waarden &) {
            deliverynotes::PartijBeelden beelden(*p.dmEab, 7);
            platform::Dataset &lijst = *beelden.Lijst();
            lijst.setFilter(QStringLiteral("PARTIJ=7"));
            lijst.setFiltered(true);
            ASSERT_TRUE(lijst.locate(QStringLiteral("VOLGNUMMER"), 2));
            beelden.Verplaatsen(-1);
        });
}

// The settings through their window, opened from the menu (which reads the
// row), typed into by label and closed with OK.
QStringList instellingenVenster(app::Programma &p, const Waarden &invoer, const Waarden &scherm, const std::function<void()> &gelezen,
                                const Geweigerd &)
{
    const QHash<QString, QString> labels{{QStringLiteral("NAAM"), QStringLiteral("Naam")},
                                         {QStringLiteral("ADRES"), QStringLiteral("Adres")},
                                         {QStringLiteral("WOONPLAATS"), QStringLiteral("Woonplaats")},
                                         {QStringLiteral("TELEFOON1"), QStringLiteral("Telefoon1")},
                                         {QStringLiteral("TELEFAX"), QStringLiteral("Telefax")}};
    QStringList verslag;
    const auto geopend = testsupport::bijVenster(QStringLiteral("Algemene gegevens"), [&](QDialog &v) {
        gelezen();
        for (const auto &[veld, waarde] : invoer)
            testsupport::typ(v, labels.value(QString::fromLatin1(veld)), waarde.toString());
        testsupport::klik(v, QStringLiteral("OK"));
        verslag << (v.isVisible() ? QStringLiteral("gestopt") : QStringLiteral("bewaard"));
        for (const auto &[veld, waarde] : scherm) {
            auto *edit = v.isVisible() ? testsupport::bediening<QLineEdit>(v, labels.value(QString::fromLatin1(veld))) : nullptr;
            verslag << QStringLiteral("SCHERM %1=%2").arg(QString::fromLatin1(veld), edit ? edit->text().trimmed() : QString());
        }
        // OK again over the input kept on screen: refused and told again,
        // never closed as if it were stored.
        if (v.isVisible()) {
            testsupport::klik(v, QStringLiteral("OK"));
            verslag << (v.isVisible() ? QStringLiteral("NOGMAALS OK gestopt") : QStringLiteral("NOGMAALS OK gesloten"));
        }
    });
    testsupport::menu(*p.frmMain, {QStringLiteral("Gegevensbeheer"), QStringLiteral("Algemene instellingen EAB")});
    EXPECT_TRUE(*geopend);
    // Closed, the window leaves the settings the program goes on with as stored.
    verslag << QStringLiteral("NA SLUITEN NAAM=") + p.dm->cdsAlginst->fieldByName(QStringLiteral("NAAM")).asString();
    return verslag;
}

// The product's sort code at position 1 through the product form, opened
// from the product list as the grower opens it: its value typed and saved
// with "Bewaar". Saved, the copy tells the test ("<copy>.bewaard") and keeps
// the form open until the test lets it close it with "Sluiten".
QStringList sorteerkodeVenster(app::Programma &p, const Waarden &invoer, const Waarden &scherm, const std::function<void()> &gelezen,
                               const Geweigerd &geweigerd)
{
    QStringList verslag;
    const auto lijst = testsupport::bijVenster(QStringLiteral("Produkten"), [&](QDialog &producten) {
        const auto form = testsupport::bijVenster(QStringLiteral("Produktgegevens"), [&](QDialog &v) {
            gelezen();
            auto *groep = testsupport::bediening<QGroupBox>(v, QStringLiteral("5 Sorteerkenmerken / Keurkodes"));
            ASSERT_TRUE(groep);
            auto *kenmerk = testsupport::bediening<QComboBox>(*groep, QStringLiteral("1"));
            ASSERT_TRUE(kenmerk);
            auto *waarde = qobject_cast<QComboBox *>(testsupport::ernaast(kenmerk));
            auto *status = v.findChild<QStatusBar *>();
            ASSERT_TRUE(waarde && status);
            const auto bewaren = [&] {
                const QString tekst = invoer.front().second.toString();
                if (waarde->isEditable()) {
                    waarde->lineEdit()->setFocus();
                    waarde->lineEdit()->selectAll();
                    QTest::keyClicks(waarde->lineEdit(), tekst);
                } else {
                    testsupport::kies(waarde, tekst);
                }
                status->clearMessage();
                testsupport::klik(v, QStringLiteral("Bewaar"));
                return status->currentMessage().contains(QStringLiteral(" bewaard ")) ? QStringLiteral("bewaard") : QStringLiteral("gestopt");
            };
            verslag << bewaren();
            for (const auto &[veld, w] : scherm)
                // The value's code, as the list shows it after its text: "80 cm (080)".
                verslag << QStringLiteral("SCHERM %1=%2").arg(QString::fromLatin1(veld), waarde->isEditable() ? waarde->currentText().trimmed()
                                                                                                             : waarde->currentData().toString());
            if (verslag.front() != QLatin1String("bewaard") && geweigerd) {
                geweigerd(verslag);
                const QString opnieuw = bewaren(); // asked again: "Ja", read again
                verslag = QStringList{opnieuw, bewaren()};
            }
            schrijf(eigenBestand(".bewaard"), verslag.join(u'\n'));
            EXPECT_TRUE(wachtOp(eigenBestand(".sluiten")));
            testsupport::klik(v, QStringLiteral("Sluiten"));
            verslag << (v.isVisible() ? QStringLiteral("NA SLUITEN open") : QStringLiteral("NA SLUITEN dicht"));
        });
        testsupport::klik(producten, QStringLiteral("Wijzigen"));
        EXPECT_TRUE(*form);
        testsupport::klik(producten, QStringLiteral("Afsluiten"));
    });
    testsupport::menu(*p.frmMain, {QStringLiteral("Gegevensbeheer"), QStringLiteral("Producten")});
    EXPECT_TRUE(*lijst);
    return verslag;
}

const std::vector<Geval> &gevallen()
{
    static const std::vector<Geval> lijst = {
        {"instellingen", {}, "ALGINST", "1 = 1", instellingenVenster,
         {{"NAAM", QStringLiteral("Kwekerij A")}, {"ADRES", QStringLiteral("Astraat 1")}},
         {{"NAAM", QStringLiteral("Kwekerij B")}, {"WOONPLAATS", QStringLiteral("Bdorp")}},
         "Het record ALGINST (NUMMER 1) is intussen door een ander gewijzigd", true, true},
        {"product",
         {QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, AANTALFUST, INHOUDFUST) values (1, 'TULP1', 'Tulp', 10, 50)")},
         "PRODUKT", "NUMMER = 1",
         viaDataset([](app::Programma &p) -> platform::Dataset & {
             platform::Dataset &ds = *p.dm->cdsProdukt;
             ds.close();
             ds.setParam(QStringLiteral("nummer"), 1);
             return opRij(ds, "NUMMER", 1);
         }),
         {{"PRODUKTNAA", QStringLiteral("Tulp A")}, {"AANTALFUST", 12}},
         {{"PRODUKTNAA", QStringLiteral("Tulp B")}, {"INHOUDFUST", 60}},
         "Het record PRODUKT (NUMMER 1) is intussen door een ander gewijzigd"},
        {"koper", {QStringLiteral("insert into KOPERS (NUMMER, NAAM, KOPERSNUMM, ZICHTBAAR) values (1, 'Koper', '100', 'J')")}, "KOPERS",
         "NUMMER = 1", viaDataset([](app::Programma &p) -> platform::Dataset & { return opRij(*p.dm->cdsKopers, "NUMMER", 1); }),
         {{"NAAM", QStringLiteral("Koper A")}},
         {{"NAAM", QStringLiteral("Koper B")}, {"KOPERSNUMM", QStringLiteral("200")}},
         "Het record KOPERS (NUMMER 1) is intussen door een ander gewijzigd"},
        {"orderregel",
         {QStringLiteral("insert into ORDERS (NUMMER) values (1)"),
          QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, OMSCHRIJVING, AANTAL_BESTELD, PRIJS) values (1, 1, 'Roos', 10, 1.5)")},
         "ORDERS_ITEMS", "ORDERNUMMER = 1 and ITEM = 1",
         viaDataset([](app::Programma &p) -> platform::Dataset & {
             p.dmOrders->SetOrdernummer(1);
             p.dmOrders->OrderDetailsLaden();
             return opRij(*p.dmOrders->cdsOrders_Items, "ITEM", 1);
         }),
         {{"AANTAL_BESTELD", 20}},
         {{"AANTAL_BESTELD", 30}, {"OMSCHRIJVING", QStringLiteral("Roos B")}},
         "Het record ORDERS_ITEMS (ORDERNUMMER 1, ITEM 1) is intussen door een ander gewijzigd"},
        {"aanvoerbrief", {QStringLiteral("insert into EAB (NUMMER, KOPER_NAAM, WIJZIGVERSIE) values (1, 'Koper', 0)")}, "EAB", "NUMMER = 1",
         viaDataset([](app::Programma &p) -> platform::Dataset & {
             p.dmEab->OpenEAB(1);
             return *p.dmEab->cdsEAB;
         }),
         {{"KOPER_NAAM", QStringLiteral("Koper A")}},
         {{"KOPER_NAAM", QStringLiteral("Koper B")}, {"EMAILADRES", QStringLiteral("b@kweker.nl")}},
         "Deze EAB is gewijzigd door kweker-a ("},
        {"factuuritem",
         {QStringLiteral("insert into FACTUURITEMS (NUMMER, VOLGNUMMER, OMSCHRIJVING, PRIJS) values (1, 10, 'Fust', 2.5)")},
         "FACTUURITEMS", "NUMMER = 1",
         viaDataset([](app::Programma &p) -> platform::Dataset & { return opRij(*p.dmEkt->cdsFactuuritems, "NUMMER", 1); }),
         {{"OMSCHRIJVING", QStringLiteral("Fust A")}},
         {{"OMSCHRIJVING", QStringLiteral("Fust B")}, {"PRIJS", 3.0}},
         "Het record FACTUURITEMS (NUMMER 1) is intussen door een ander gewijzigd"},
        // Each copy changes another field of one record: still refused and
        // told, never merged into a record neither typed.
        {"product, andere velden",
         {QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, AANTALFUST, INHOUDFUST) values (1, 'ROOS1', 'Roos', 10, 50)")},
         "PRODUKT", "NUMMER = 1",
         viaDataset([](app::Programma &p) -> platform::Dataset & {
             platform::Dataset &ds = *p.dm->cdsProdukt;
             ds.close();
             ds.setParam(QStringLiteral("nummer"), 1);
             return opRij(ds, "NUMMER", 1);
         }),
         {{"AANTALFUST", 30}},
         {{"INHOUDFUST", 70}},
         "Het record PRODUKT (NUMMER 1) is intussen door een ander gewijzigd"},
        {"koper, andere velden", {QStringLiteral("insert into KOPERS (NUMMER, NAAM, ZICHTBAAR) values (1, 'Koper', 'J')")}, "KOPERS",
         "NUMMER = 1", viaDataset([](app::Programma &p) -> platform::Dataset & { return opRij(*p.dm->cdsKopers, "NUMMER", 1); }),
         {{"FH_ADM_NR", 4321}},
         {{"EAN_CODE", QStringLiteral("8712345678906")}},
         "Het record KOPERS (NUMMER 1) is intussen door een ander gewijzigd"},
        {"instellingen, andere velden", {}, "ALGINST", "1 = 1", instellingenVenster,
         {{"TELEFOON1", QStringLiteral("0297-111111")}},
         {{"TELEFAX", QStringLiteral("0297-222222")}},
         "Het record ALGINST (NUMMER 1) is intussen door een ander gewijzigd", true, true},
        {"antwoord op een orderregel",
         {QStringLiteral("insert into ORDERS (NUMMER) values (1)"),
          QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, OMSCHRIJVING, AANTAL_BESTELD, PRIJS, RESP_STATUS) "
                         "values (1, 1, 'Roos', 10, 1.5, 0)")},
         "ORDERS_ITEMS", "ORDERNUMMER = 1 and ITEM = 1", antwoordOpRegel,
         {{"RESP_STATUS", orders::RespAkkoord}},
         {{"RESP_STATUS", orders::RespAnnuleren}},
         "Deze regel is intussen op een andere werkplek beantwoord.", false},
        {"kweker", {QStringLiteral("insert into NAW (NUMMER, KWEKER, NAAM, PLAATS) values (1, 1234, 'Kweker', 'Aalsmeer')")}, "NAW", "NUMMER = 1",
         viaDataset([](app::Programma &p) -> platform::Dataset & { return opRij(*p.dm->cdsNAW, "NUMMER", 1); }),
         {{"NAAM", QStringLiteral("Kweker A")}},
         {{"NAAM", QStringLiteral("Kweker B")}, {"PLAATS", QStringLiteral("Rijnsburg")}},
         "Het record NAW (NUMMER 1) is intussen door een ander gewijzigd"},
        {"opstelblok", {QStringLiteral("insert into OPSTELBLOK (NUMMER, OPSTELBLOK, VOLGLETTER, PRODUKTEN, VESTIGING) values (1, 12, 'A', 'Rozen', 4)")},
         "OPSTELBLOK", "NUMMER = 1",
         viaDataset([](app::Programma &p) -> platform::Dataset & { return opRij(*p.dm->cdsOpstelblok, "NUMMER", 1); }),
         {{"PRODUKTEN", QStringLiteral("Rozen A")}},
         {{"PRODUKTEN", QStringLiteral("Rozen B")}, {"VOLGLETTER", QStringLiteral("B")}},
         "Het record OPSTELBLOK (NUMMER 1) is intussen door een ander gewijzigd"},
        {"fust", {QStringLiteral("insert into FUSTEN (NUMMER, KODE, AANTAL, OMSCHRIJV) values (1, '575', 10, 'Emmer')")}, "FUSTEN", "NUMMER = 1",
         viaDataset([](app::Programma &p) -> platform::Dataset & { return opRij(*p.dm->cdsFusten, "NUMMER", 1); }),
         {{"OMSCHRIJV", QStringLiteral("Emmer A")}},
         {{"OMSCHRIJV", QStringLiteral("Emmer B")}, {"AANTAL", 20}},
         "Het record FUSTEN (NUMMER 1) is intussen door een ander gewijzigd"},
        // The sort code is stored beside the product: a save over another
        // copy's value is refused as the product's own row is, and the first
        // copy's "Sluiten" after its save writes nothing back.
        {"sorteerkode",
         {QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, AANTALFUST, INHOUDFUST, ZICHTBAAR) values (1, 'ROOS1', 'Roos', 10, 50, 'J')"),
          QStringLiteral("insert into EAB_PRODUKT_SORTEERKODE (PRODUKT, SORTEERKOD, OMSCHRIJVI, WAARDE, BRIEFPOS) values (1, 'S20', 'Lengte', '060', 1)")},
         "EAB_PRODUKT_SORTEERKODE", "PRODUKT = 1 and BRIEFPOS = 1", sorteerkodeVenster,
         {{"WAARDE", QStringLiteral("070")}},
         {{"WAARDE", QStringLiteral("080")}},
         "Het record EAB_PRODUKT_SORTEERKODE (PRODUKT 1, BRIEFPOS 1) is intussen door een ander gewijzigd", true, false, true},
        // Each copy moves a picture of the product one place up: picture 1,
        // watched here, goes one place down with each move.
        {"productbeeld",
         {QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, ZICHTBAAR) values (1, 'ROOS1', 'Roos', 'J')"),
          QStringLiteral("insert into BEELDEN (NUMMER, BEELDID) values (1, 'B1')"), QStringLiteral("insert into BEELDEN (NUMMER, BEELDID) values (2, 'B2')"),
          QStringLiteral("insert into BEELDEN (NUMMER, BEELDID) values (3, 'B3')"),
          QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (1, 1, 'J', 1)"),
          QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (1, 2, 'J', 2)"),
          QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (1, 3, 'J', 3)")},
         "PRODUCT_BEELDEN", "PRODUCT = 1 and BEELD = 1", beeldOmhoog(),
         {{"VOLGNR", 2}},
         {{"VOLGNR", 3}},
         "Het record PRODUCT_BEELDEN (PRODUCT 1, BEELD 1) is intussen door een ander gewijzigd", false},
        {"partijsorteerkode",
         {QStringLiteral("insert into EAB_PARTIJEN (NUMMER) values (7)"),
          QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (7, 6, 'S62', 'R')")},
         "EAB_PARTIJ_SORTEERKODEN", "PARTIJ = 7 and VOLGNUMMER = 6", partijSorteerkode(),
         {{"WAARDE", QStringLiteral("S")}},
         {{"WAARDE", QStringLiteral("T")}},
         "Het record EAB_PARTIJ_SORTEERKODEN (PARTIJ 7, VOLGNUMMER 6) is intussen door een ander gewijzigd", false},
        // Each copy moves the lot's second picture one place up: the first
        // place holds the other picture after each move.
        {"partijbeeld",
         {QStringLiteral("insert into EAB (NUMMER, KOPER_NAAM, WIJZIGVERSIE) values (1, 'Koper', 0)"),
          QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB) values (7, 1)"),
          QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (7, 1, 'A1')"),
          QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (7, 2, 'B2')")},
         "EAB_PARTIJ_BEELDEN", "PARTIJ = 7 and VOLGNUMMER = 1", partijBeeldOmhoog(),
         {{"BEELDCODE", QStringLiteral("B2")}},
         {{"BEELDCODE", QStringLiteral("A1")}},
         "Deze EAB is gewijzigd door kweker-a (", false},
        {"infokode", {QStringLiteral("insert into INFOKODE (INFOCODE, OMSCHRIJVI) values (2, 'Tweede')")}, "INFOKODE", "INFOCODE = 2",
         infokodeUitBestand(),
         {{"OMSCHRIJVI", QStringLiteral("Tweede A")}},
         {{"OMSCHRIJVI", QStringLiteral("Tweede B")}},
         "Het record INFOKODE (INFOCODE 2) is intussen door een ander gewijzigd", false},
    };
    return lijst;
}

QStringList kolommen(const Geval &g)
{
    QStringList namen;
    for (const Waarden *w : {&g.eerste, &g.tweede})
        for (const auto &[veld, waarde] : *w)
            if (!namen.contains(QString::fromLatin1(veld)))
                namen << QString::fromLatin1(veld);
    return namen;
}

// The row's columns as one line, "<null>" for a null, as this test reads them.
QString rij(QSqlDatabase db, const Geval &g)
{
    QSqlQuery q(db);
    const QString sql = QStringLiteral("select %1 from %2 where %3")
                            .arg(kolommen(g).join(QStringLiteral(", ")), QString::fromLatin1(g.tabel), QString::fromLatin1(g.sleutel));
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<geen rij: %1>").arg(q.lastError().text());
    QStringList cellen;
    for (int i = 0; i < q.record().count(); ++i)
        cellen << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString().trimmed());
    return cellen.join(u'|');
}

// The row `rij` with `invoer` stored over it.
QString met(const QString &rij, const Geval &g, const Waarden &invoer)
{
    QStringList cellen = rij.split(u'|');
    const QStringList namen = kolommen(g);
    for (const auto &[veld, waarde] : invoer)
        cellen[namen.indexOf(QString::fromLatin1(veld))] = waarde.toString();
    return cellen.join(u'|');
}

enum class Thuis { Lokaal, Server };

// The new installation both copies start from, and the database as they and
// this test open it. On the server its program folder names the server in
// "Tulvermark_DB.ini", and the installation's settings hold the server's
// password, as an installer fills them in for a grower with a server.
struct Installatie {
    explicit Installatie(Thuis thuis)
    {
        nieuw.installeerProgrammabestanden();
        database = nieuw.data + QStringLiteral("QXData.fdb");
        if (thuis == Thuis::Lokaal)
            return;
        const QString wachtwoord = QStringLiteral("tweewerkplekken9");
        server = std::make_unique<testsupport::FirebirdServer>(wachtwoord);
        database = server->naamVan(database);
        login.password = wachtwoord;
        EXPECT_TRUE(nieuw.dataOpServer(server->naamVan(nieuw.data)));
        QSettings standaard(nieuw.programma.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat);
        standaard.setValue(QStringLiteral("Database/Wachtwoord"), wachtwoord);
        standaard.sync();
        EXPECT_EQ(standaard.status(), QSettings::NoError);
    }

    // Runs `werk` on a connection of this test's own, closed afterwards.
    void metDatabase(const std::function<void(QSqlDatabase)> &werk) const
    {
        const QString verbinding = QUuid::createUuid().toString();
        {
            QSqlDatabase db = platform::addConnection(verbinding, database, login);
            if (db.open())
                werk(db);
            else
                ADD_FAILURE() << db.lastError().text().toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(verbinding);
    }

    testsupport::NieuweInstallatie nieuw;
    std::unique_ptr<testsupport::FirebirdServer> server;
    QString database;
    platform::DatabaseLogin login = testsupport::TestLogin();
};

std::string thuisNaam(const ::testing::TestParamInfo<Thuis> &info)
{
    return info.param == Thuis::Lokaal ? std::string("Lokaal") : std::string("OpServer");
}

// The environment of one copy: its own home folder and user, the folder where
// it meets the test, the case it plays and the installation it starts from.
QProcessEnvironment kopieOmgeving(const QTemporaryDir &afspraak, const QString &naam, const QString &geval,
                                  const testsupport::NieuweInstallatie &nieuw, const QTemporaryDir &thuis, const QString &gebruiker)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("TULVERMARK_AFSPRAAK"), afspraak.path());
    env.insert(QStringLiteral("TULVERMARK_WERKPLEK"), naam);
    env.insert(QStringLiteral("TULVERMARK_GEVAL"), geval);
    env.insert(QStringLiteral("TULVERMARK_PROGRAMMA"), nieuw.programma.path());
    env.insert(QStringLiteral("HOME"), thuis.path());
    env.insert(QStringLiteral("USER"), gebruiker);
    for (const char *weg : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(weg), thuis.filePath(QString::fromLatin1(weg)));
    return env;
}

} // namespace

// One test per home and case: each starts two copies of the program (and on
// the server home a server of its own), so the cases spread over the test
// processes instead of queueing in one.
class TweeProgrammas : public ::testing::TestWithParam<std::tuple<Thuis, std::size_t>> {};

INSTANTIATE_TEST_SUITE_P(Thuis, TweeProgrammas,
                         ::testing::Combine(::testing::Values(Thuis::Lokaal, Thuis::Server),
                                            ::testing::Range(std::size_t{0}, gevallen().size())),
                         [](const ::testing::TestParamInfo<std::tuple<Thuis, std::size_t>> &info) {
                             std::string naam = std::get<0>(info.param) == Thuis::Lokaal ? "Lokaal_" : "OpServer_";
                             for (const char teken : std::string(gevallen()[std::get<1>(info.param)].naam))
                                 naam += std::isalnum(static_cast<unsigned char>(teken)) ? teken : '_';
                             return naam;
                         });

// One copy of the program (only as a child of the tests below).
TEST(TweeProgrammasWerkplek, LeestEnBewaart)
{
    const QString afspraak = qEnvironmentVariable("TULVERMARK_AFSPRAAK");
    if (afspraak.isEmpty())
        GTEST_SKIP() << "alleen als kopie van het programma in TweeProgrammas";
    const QString naam = qEnvironmentVariable("TULVERMARK_WERKPLEK");
    const QString gevalNaam = qEnvironmentVariable("TULVERMARK_GEVAL");
    const QDir map(afspraak);
    testsupport::ScriptedDialogs &dialogs = testsupport::ScriptedDialogs::install();
    if (gevalNaam == QLatin1String("opstart")) {
        // Both copies start when the test says so, at the same moment.
        const QString start = map.filePath(QStringLiteral("start"));
        for (int gewacht = 0; !QFile::exists(start) && gewacht < 120000; gewacht += 5)
            QThread::msleep(5);
        auto p = app::Opstarten(qEnvironmentVariable("TULVERMARK_PROGRAMMA"), {});
        schrijf(map.filePath(naam + QStringLiteral(".uitkomst")),
                (p ? QStringLiteral("gestart") : QStringLiteral("niet gestart")) + QStringLiteral("\n") + dialogs.texts().join(u'\n'));
        return;
    }
    if (gevalNaam == QLatin1String("brief")) {
        // Started before either prints; prints its note when the test says
        // so, as the print road does: the next code drawn, stored on the
        // note's letter, and taken.
        auto p = app::Opstarten(qEnvironmentVariable("TULVERMARK_PROGRAMMA"), {});
        ASSERT_NE(p, nullptr) << dialogs.texts().join('|').toStdString();
        schrijf(map.filePath(naam + QStringLiteral(".gestart")), {});
        const QString afdrukken = map.filePath(naam + QStringLiteral(".afdrukken"));
        for (int gewacht = 0; !QFile::exists(afdrukken) && gewacht < 120000; gewacht += 20)
            QThread::msleep(20);
        ASSERT_TRUE(QFile::exists(afdrukken));
        const int nota = naam == QLatin1String("A") ? 1 : 2;
        p->dmEab->OpenEAB(nota);
        const QString code = p->dmEab->barcodes().EerstvolgendeBarkode(dialogs, false);
        platform::voerUit(p->dm->sqlConn(), QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE) values (?, ?, ?)"), {nota, nota, code});
        p->dmEab->barcodes().BarcodesInnemen(dialogs, nota, false);
        schrijf(map.filePath(naam + QStringLiteral(".uitkomst")), code + QStringLiteral("\n") + dialogs.texts().join(u'\n'));
        return;
    }
    if (gevalNaam == QLatin1String("briefreserveren")) {
        // Started before either prints; when the test says so, takes its
        // note's letter code as the print road does: drawn, stored on the
        // letter and reserved on the counter. With "<copy>.houden" it holds
        // after its first draw until the test says "<copy>.verder". Once
        // reserved it waits for "<copy>.einde": "afbreken" gives the code
        // back, as a print that made no message does.
        auto p = app::Opstarten(qEnvironmentVariable("TULVERMARK_PROGRAMMA"), {});
        ASSERT_NE(p, nullptr) << dialogs.texts().join('|').toStdString();
        schrijf(map.filePath(naam + QStringLiteral(".gestart")), {});
        ASSERT_TRUE(wachtOp(map.filePath(naam + QStringLiteral(".afdrukken"))));
        const int nota = naam == QLatin1String("A") ? 1 : 2;
        p->dmEab->OpenEAB(nota);
        bool houden = QFile::exists(map.filePath(naam + QStringLiteral(".houden")));
        // "a4": FloraHolland A4 letters, numbered from the stock.
        const bool a4 = QFile::exists(map.filePath(QStringLiteral("a4")));
        QString code;
        const auto reservering = p->dmEab->barcodes().TrekkenEnReserveren(dialogs, a4, [&] {
            code = p->dmEab->barcodes().EerstvolgendeBarkode(dialogs, a4);
            platform::voerUit(p->dm->sqlConn(), QStringLiteral("update or insert into BRIEVEN (NUMMER, EAB, BARCODE) values (?, ?, ?) matching (NUMMER)"),
                              {nota, nota, code});
            if (houden) {
                schrijf(map.filePath(naam + QStringLiteral(".getrokken")), {});
                EXPECT_TRUE(wachtOp(map.filePath(naam + QStringLiteral(".verder"))));
                houden = false;
            }
            return QStringList{code};
        });
        EXPECT_TRUE(reservering.has_value());
        schrijf(map.filePath(naam + QStringLiteral(".gereserveerd")), {});
        ASSERT_TRUE(wachtOp(map.filePath(naam + QStringLiteral(".einde"))));
        if (reservering && lees(map.filePath(naam + QStringLiteral(".einde"))) == QLatin1String("afbreken"))
            p->dmEab->barcodes().Teruggeven(*reservering);
        schrijf(map.filePath(naam + QStringLiteral(".uitkomst")), code + QStringLiteral("\n") + dialogs.texts().join(u'\n'));
        return;
    }
    if (gevalNaam == QLatin1String("fustenbelading")) {
        // Started before either reads; begins reading an order's line (its
        // transaction, whose view stays as it began) when the test says so,
        // and stores its loading when the test says so.
        auto p = app::Opstarten(qEnvironmentVariable("TULVERMARK_PROGRAMMA"), {});
        ASSERT_NE(p, nullptr) << dialogs.texts().join('|').toStdString();
        schrijf(map.filePath(naam + QStringLiteral(".gestart")), {});
        ASSERT_TRUE(wachtOp(map.filePath(naam + QStringLiteral(".lees"))));
        platform::TransactionScope transactie(p->dm->verbinding());
        platform::leesWaarde(p->dm->sqlConn(), QStringLiteral("select count(*) from FUSTENBELADING"));
        schrijf(map.filePath(naam + QStringLiteral(".begonnen")), {});
        ASSERT_TRUE(wachtOp(map.filePath(naam + QStringLiteral(".verder"))));
        messaging::TOrder_Item regel;
        regel.AANTAL_TABLEAUS = 5;
        regel.FUSTINHOUD = 10;
        regel.TM_AANTAL = 400;
        const int dichtheid = messaging::BeladingBepalen(*p->dm, regel);
        platform::Vastleggen(transactie);
        schrijf(map.filePath(naam + QStringLiteral(".uitkomst")), QString::number(dichtheid) + QStringLiteral("\n") + dialogs.texts().join(u'\n'));
        return;
    }
    if (gevalNaam == QLatin1String("factuur")) {
        // A draws the next invoice number for invoice 1 when the test says
        // so and keeps it in a transaction still open; B numbers invoice 2
        // as a print does, meanwhile. A keeps its number when the test says so.
        auto p = app::Opstarten(qEnvironmentVariable("TULVERMARK_PROGRAMMA"), {});
        ASSERT_NE(p, nullptr) << dialogs.texts().join('|').toStdString();
        const bool eerste = naam == QLatin1String("A");
        std::optional<orders::Facturering> factuur;
        if (!eerste)
            factuur.emplace(dialogs, *p->dmEkt, 61234, false, 2);
        schrijf(map.filePath(naam + QStringLiteral(".gestart")), {});
        ASSERT_TRUE(wachtOp(map.filePath(naam + QStringLiteral(".nummeren"))));
        int nummer = 0;
        if (eerste) {
            platform::TransactionScope transactie(p->dm->verbinding());
            nummer = orders::VolgendFactuurnummer(p->dm->sqlConn());
            schrijf(map.filePath(naam + QStringLiteral(".getrokken")), {});
            ASSERT_TRUE(wachtOp(map.filePath(naam + QStringLiteral(".verder"))));
            platform::voerUit(p->dm->sqlConn(), QStringLiteral("update EKT_FACTUUR set FACTUURNR = ? where NUMMER = 1"), {nummer});
            platform::Vastleggen(transactie);
        } else {
            factuur->Nummeren();
            nummer = p->dmEkt->cdsFactuur->integer("FACTUURNR");
        }
        schrijf(map.filePath(naam + QStringLiteral(".uitkomst")), QString::number(nummer) + QStringLiteral("\n") + dialogs.texts().join(u'\n'));
        return;
    }
    const Geval *g = nullptr;
    for (const Geval &kandidaat : gevallen())
        if (gevalNaam == QLatin1String(kandidaat.naam))
            g = &kandidaat;
    ASSERT_NE(g, nullptr) << gevalNaam.toStdString();
    // Asked whether to read again: the grower keeps his input to copy it.
    dialogs.setDefaultAnswer(platform::Answer::Cancel);
    auto p = app::Opstarten(qEnvironmentVariable("TULVERMARK_PROGRAMMA"), {});
    ASSERT_NE(p, nullptr) << dialogs.texts().join('|').toStdString();

    // Saves when the test says so.
    const auto gelezen = [&] {
        schrijf(map.filePath(naam + QStringLiteral(".gelezen")), {});
        EXPECT_TRUE(wachtOp(map.filePath(naam + QStringLiteral(".bewaar"))));
        dialogs.clear();
    };
    const auto metVragen = [&dialogs](QStringList verslag) {
        for (const QString &vraag : dialogs.texts())
            verslag << QStringLiteral("VRAAG ") + QString(vraag).replace(u'\n', u' ');
        return verslag.join(u'\n');
    };
    // Refused: the test reads the database in between, then the grower
    // saves again and answers "Ja" to read the row again.
    bool tweeKeer = false;
    const Geweigerd geweigerd = [&](const QStringList &verslag) {
        tweeKeer = true;
        schrijf(map.filePath(naam + QStringLiteral(".uitkomst")), metVragen(verslag));
        EXPECT_TRUE(wachtOp(map.filePath(naam + QStringLiteral(".opnieuw"))));
        dialogs.clear();
        dialogs.answerYes();
    };
    const QStringList verslag = g->doen(*p, naam == QLatin1String("A") ? g->eerste : g->tweede, g->tweede, gelezen, geweigerd);
    schrijf(map.filePath(naam + (tweeKeer ? QStringLiteral(".opnieuw-uitkomst") : QStringLiteral(".uitkomst"))), metVragen(verslag));
}

TEST_P(TweeProgrammas, TheSecondSaveIsRefusedAndToldNothingIsMergedAndTheFirstWritersValuesStay)
{
    const auto [plek, geval] = GetParam();
    const Geval &g = gevallen()[geval];
    const Installatie installatie(plek);
    const testsupport::NieuweInstallatie &nieuw = installatie.nieuw;
    QString voor;
    installatie.metDatabase([&](QSqlDatabase db) {
        for (const QString &sql : g.voorbereiden)
            EXPECT_TRUE(testsupport::voerUit(db, sql)) << sql.toStdString();
    });

    QTemporaryDir afspraak, thuisA, thuisB;
    const auto omgeving = [&](const QString &naam, const QTemporaryDir &thuis, const QString &gebruiker) {
        return kopieOmgeving(afspraak, naam, QString::fromLatin1(g.naam), nieuw, thuis, gebruiker);
    };
    const auto bestaat = [&](const char *bestand) { return [&afspraak, bestand] { return QFile::exists(afspraak.filePath(QLatin1String(bestand))); }; };
    const QString filter = QStringLiteral("TweeProgrammasWerkplek.LeestEnBewaart");

    // Both copies have read the row before either saves.
    testsupport::Kindproces a(filter, omgeving(QStringLiteral("A"), thuisA, QStringLiteral("kweker-a")));
    ASSERT_TRUE(a.wachtTot(bestaat("A.gelezen"))) << a.uitvoer().toStdString();
    testsupport::Kindproces b(filter, omgeving(QStringLiteral("B"), thuisB, QStringLiteral("kweker-b")));
    ASSERT_TRUE(b.wachtTot(bestaat("B.gelezen"))) << b.uitvoer().toStdString();
    installatie.metDatabase([&](QSqlDatabase db) { voor = rij(db, g); });

    // Saved; a window kept open is closed at the end, after the second saved.
    const auto opgeslagen = [&](testsupport::Kindproces &kopie, const QString &naam) {
        const QString bewaard = afspraak.filePath(naam + QStringLiteral(".bewaard"));
        if (!g.openTotSluiten)
            return kopie.wachtOpEinde() ? afspraak.filePath(naam + QStringLiteral(".uitkomst")) : QString();
        return kopie.wachtTot([&] { return QFile::exists(bewaard); }) ? bewaard : QString();
    };
    schrijf(afspraak.filePath(QStringLiteral("A.bewaar")), {});
    const QString eersteUitkomst = opgeslagen(a, QStringLiteral("A"));
    ASSERT_FALSE(eersteUitkomst.isEmpty()) << a.uitvoer().toStdString();
    const QStringList eerste = lees(eersteUitkomst).split(u'\n');
    EXPECT_EQ(eerste.value(0), QStringLiteral("bewaard")) << a.uitvoer().toStdString();
    EXPECT_FALSE(eerste.join(u'\n').contains(QStringLiteral("VRAAG"))) << eerste.join(u'\n').toStdString();

    schrijf(afspraak.filePath(QStringLiteral("B.bewaar")), {});
    ASSERT_TRUE(b.wachtTot(bestaat("B.uitkomst"))) << b.uitvoer().toStdString();
    const QString tweede = lees(afspraak.filePath(QStringLiteral("B.uitkomst")));
    EXPECT_TRUE(tweede.startsWith(QStringLiteral("gestopt\n"))) << tweede.toStdString() << b.uitvoer().toStdString();
    EXPECT_TRUE(tweede.contains(QStringLiteral("VRAAG ") + QString::fromLatin1(g.vraag))) << tweede.toStdString();
    // His input stays on his screen to copy.
    for (const auto &[veld, waarde] : g.invoerOpScherm ? g.tweede : Waarden{})
        EXPECT_TRUE(tweede.contains(QStringLiteral("SCHERM %1=%2").arg(QString::fromLatin1(veld), waarde.toString())))
            << veld << '\n' << tweede.toStdString();

    EXPECT_FALSE(tweede.contains(QStringLiteral("NA SLUITEN NAAM=Kwekerij B"))) << tweede.toStdString();
    // One message per refusal: the question, and no second word on it.
    EXPECT_EQ(tweede.count(QStringLiteral("VRAAG ")), g.tweedeOK ? 2 : 1) << tweede.toStdString();
    if (g.tweedeOK) {
        EXPECT_TRUE(tweede.contains(QStringLiteral("NOGMAALS OK gestopt"))) << tweede.toStdString();
    }

    installatie.metDatabase([&](QSqlDatabase db) { EXPECT_EQ(rij(db, g), met(voor, g, g.eerste)) << "voor: " << voor.toStdString(); });

    // Saving again asks again; he reads the row again, types his input
    // again and saves: now it is stored, over the first writer's row.
    schrijf(afspraak.filePath(QStringLiteral("B.opnieuw")), {});
    if (g.openTotSluiten) {
        ASSERT_FALSE(opgeslagen(b, QStringLiteral("B")).isEmpty()) << b.uitvoer().toStdString();
        schrijf(afspraak.filePath(QStringLiteral("B.sluiten")), {});
    }
    ASSERT_TRUE(b.wachtOpEinde()) << b.uitvoer().toStdString();
    // The settings window was closed after the refusal (see instellingenVenster).
    if (g.tweedeOK)
        return;
    ASSERT_TRUE(QFile::exists(afspraak.filePath(QStringLiteral("B.opnieuw-uitkomst")))) << b.uitvoer().toStdString();
    const QStringList opnieuw = lees(afspraak.filePath(QStringLiteral("B.opnieuw-uitkomst"))).split(u'\n');
    EXPECT_EQ(opnieuw.mid(0, 2), (QStringList{QStringLiteral("gestopt"), QStringLiteral("bewaard")})) << opnieuw.join(u'\n').toStdString();
    EXPECT_TRUE(opnieuw.join(u'\n').contains(QStringLiteral("VRAAG ") + QString::fromLatin1(g.vraag))) << opnieuw.join(u'\n').toStdString();
    installatie.metDatabase([&](QSqlDatabase db) { EXPECT_EQ(rij(db, g), met(met(voor, g, g.eerste), g, g.tweede)); });
    if (!g.openTotSluiten)
        return;

    // The first copy closes its window, saved before the second stored:
    // closing asks nothing and writes nothing of its own back.
    schrijf(afspraak.filePath(QStringLiteral("A.sluiten")), {});
    ASSERT_TRUE(a.wachtOpEinde()) << a.uitvoer().toStdString();
    const QString gesloten = lees(afspraak.filePath(QStringLiteral("A.uitkomst")));
    EXPECT_TRUE(gesloten.contains(QStringLiteral("NA SLUITEN dicht"))) << gesloten.toStdString();
    EXPECT_FALSE(gesloten.contains(QStringLiteral("VRAAG"))) << gesloten.toStdString();
    installatie.metDatabase([&](QSqlDatabase db) { EXPECT_EQ(rij(db, g), met(met(voor, g, g.eerste), g, g.tweede)); });
}

class TweeProgrammasTegelijk : public ::testing::TestWithParam<Thuis> {};

INSTANTIATE_TEST_SUITE_P(Thuis, TweeProgrammasTegelijk, ::testing::Values(Thuis::Lokaal, Thuis::Server), thuisNaam);

// Two copies started at the same moment on one database whose buyers,
// transport companies and locations still lack their Plantion numbers and
// whose letter layout is reset at start: each writes the same by itself,
// and neither asks or tells its grower anything about the other's write.
// On a server about one start in four has one copy's statement meet the
// other's committed row.
TEST_P(TweeProgrammasTegelijk, TwoCopiesStartedAtOnceAskNothingAboutEachOthersStartUpWrites)
{
    const Installatie installatie(GetParam());
    const testsupport::NieuweInstallatie &nieuw = installatie.nieuw;
    installatie.metDatabase([](QSqlDatabase db) {
        for (const char *sql : {"insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, ZICHTBAAR) values (1, 'Koper', 5120, 'J')",
                                "insert into KOPERS (NUMMER, NAAM, FH_ADM_NR, ZICHTBAAR) values (2, 'Onbekend', 9999, 'J')",
                                "insert into TRANSPORT (NUMMER, NAAM, FH_ADM_NR) values (1, 'T', 2417)",
                                "insert into LOCATIES (NUMMER, OMSCHRIJV, FH_ADM_NR) values (1, 'L', 9999)",
                                "update ALGINST set FH_LAYOUT = 3"})
            EXPECT_TRUE(testsupport::voerUit(db, QString::fromLatin1(sql))) << sql;
    });

    QTemporaryDir afspraak, thuisA, thuisB;
    const auto omgeving = [&](const QString &naam, const QTemporaryDir &thuis) {
        return kopieOmgeving(afspraak, naam, QStringLiteral("opstart"), nieuw, thuis, QStringLiteral("kweker-") + naam.toLower());
    };
    const QString filter = QStringLiteral("TweeProgrammasWerkplek.LeestEnBewaart");
    testsupport::Kindproces a(filter, omgeving(QStringLiteral("A"), thuisA));
    testsupport::Kindproces b(filter, omgeving(QStringLiteral("B"), thuisB));
    schrijf(afspraak.filePath(QStringLiteral("start")), {});
    ASSERT_TRUE(a.wachtOpEinde()) << a.uitvoer().toStdString();
    ASSERT_TRUE(b.wachtOpEinde()) << b.uitvoer().toStdString();
    for (const char *naam : {"A.uitkomst", "B.uitkomst"})
        EXPECT_EQ(lees(afspraak.filePath(QLatin1String(naam))), QStringLiteral("gestart\n")) << naam;

    installatie.metDatabase([](QSqlDatabase db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("select (select list(PLANTION_ADM_NR, ' ') from (select PLANTION_ADM_NR from KOPERS order by NUMMER)), "
                                          "FH_LAYOUT from ALGINST")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("512 0"));
        EXPECT_EQ(q.value(1).toInt(), 0);
    });
}

// Two copies started in `geval` (A and B, each with its own home and user) on
// one installation, waited for until both have started ("<copy>.gestart").
struct GestarteKopieen {
    GestarteKopieen(const testsupport::NieuweInstallatie &nieuw, const QString &geval)
        : a(filter(), kopieOmgeving(afspraak, QStringLiteral("A"), geval, nieuw, thuisA, QStringLiteral("kweker-a")))
        , b(filter(), kopieOmgeving(afspraak, QStringLiteral("B"), geval, nieuw, thuisB, QStringLiteral("kweker-b")))
    {
        EXPECT_TRUE(a.wachtTot(bestaat("A.gestart"))) << a.uitvoer().toStdString();
        EXPECT_TRUE(b.wachtTot(bestaat("B.gestart"))) << b.uitvoer().toStdString();
    }
    static QString filter() { return QStringLiteral("TweeProgrammasWerkplek.LeestEnBewaart"); }
    QString pad(const char *bestand) const { return afspraak.filePath(QLatin1String(bestand)); }
    std::function<bool()> bestaat(const char *bestand) const
    {
        return [this, bestand] { return QFile::exists(pad(bestand)); };
    }

    QTemporaryDir afspraak, thuisA, thuisB;
    testsupport::Kindproces a, b;
};

class TweeProgrammasBrieven : public ::testing::TestWithParam<Thuis> {};

INSTANTIATE_TEST_SUITE_P(Thuis, TweeProgrammasBrieven, ::testing::Values(Thuis::Lokaal, Thuis::Server), thuisNaam);

// Two copies started before either prints: the first prints its note, then
// the second prints another and gets the next free letter code at once,
// without a word; the counter then stands on the code after both.
TEST_P(TweeProgrammasBrieven, TheSecondCopyPrintsWithTheNextFreeCode)
{
    const Installatie installatie(GetParam());
    const testsupport::NieuweInstallatie &nieuw = installatie.nieuw;
    installatie.metDatabase([](QSqlDatabase db) {
        for (const char *sql : {"update ALGINST set FHBARKODE = 'AB100A'",
                                "insert into EAB (NUMMER, EINDVESTIGING) values (1, 2)",
                                "insert into EAB (NUMMER, EINDVESTIGING) values (2, 2)"})
            EXPECT_TRUE(testsupport::voerUit(db, QString::fromLatin1(sql))) << sql;
    });

    GestarteKopieen k(nieuw, QStringLiteral("brief"));
    testsupport::Kindproces &a = k.a;
    testsupport::Kindproces &b = k.b;
    const QTemporaryDir &afspraak = k.afspraak;

    schrijf(afspraak.filePath(QStringLiteral("A.afdrukken")), {});
    ASSERT_TRUE(a.wachtOpEinde()) << a.uitvoer().toStdString();
    EXPECT_EQ(lees(afspraak.filePath(QStringLiteral("A.uitkomst"))), QStringLiteral("AB100A\n"));
    schrijf(afspraak.filePath(QStringLiteral("B.afdrukken")), {});
    ASSERT_TRUE(b.wachtOpEinde()) << b.uitvoer().toStdString();
    EXPECT_EQ(lees(afspraak.filePath(QStringLiteral("B.uitkomst"))), QStringLiteral("AB100B\n"));

    installatie.metDatabase([](QSqlDatabase db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("select FHBARKODE, (select list(BARCODE, ' ') from (select BARCODE from BRIEVEN order by EAB)) from ALGINST")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), QStringLiteral("AB100C"));
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("AB100A AB100B"));
    });
}

// Two copies take letter codes from one counter at moments the test sets:
// `stappen` in order, "<file>" written, "<file>=<text>" written with that
// text, "?<file>" waited for, "!<copy>" waited until that copy ended.
struct BriefReservering {
    const char *naam;
    std::vector<const char *> stappen;
    const char *codeA;
    const char *codeB;
    const char *teller; // where the counter ends; A4: each stock number with the note holding it
    bool a4 = false;    // FloraHolland A4 letters, numbered from the stock
};

const std::vector<BriefReservering> &briefReserveringen()
{
    static const std::vector<BriefReservering> rijen{
        // A drew and holds; B draws the same code meanwhile and reserves it
        // first: A finds the counter moved and draws again, the code after.
        {"tegelijk",
         {"A.houden", "A.afdrukken", "?A.getrokken", "B.afdrukken", "?B.gereserveerd", "B.einde=maken", "!B", "A.verder", "?A.gereserveerd",
          "A.einde=maken", "!A"},
         "AB100B", "AB100A", "AB100C"},
        // A's print is cancelled before anyone else drew: its code goes back
        // and B's note takes it.
        {"afgebroken",
         {"A.afdrukken", "?A.gereserveerd", "A.einde=afbreken", "!A", "B.afdrukken", "?B.gereserveerd", "B.einde=maken", "!B"},
         "AB100A", "AB100A", "AB100B"},
        // A's print is cancelled after B took the next code: the counter
        // stays past B's, never back onto a code below a note's letters.
        {"afgebroken na een ander",
         {"A.afdrukken", "?A.gereserveerd", "B.afdrukken", "?B.gereserveerd", "A.einde=afbreken", "!A", "B.einde=maken", "!B"},
         "AB100A", "AB100B", "AB100C"},
        // The same with A4 letters numbered from the stock: B reserves the
        // number A drew first; A finds it taken and draws the next free one.
        {"A4 tegelijk",
         {"A.houden", "A.afdrukken", "?A.getrokken", "B.afdrukken", "?B.gereserveerd", "B.einde=maken", "!B", "A.verder", "?A.gereserveerd",
          "A.einde=maken", "!A"},
         "AB1001", "AB1000", "AB1000:2 AB1001:1 AB1002:-", true},
        // A cancelled A4 print gives its stock number back; B takes it.
        {"A4 afgebroken",
         {"A.afdrukken", "?A.gereserveerd", "A.einde=afbreken", "!A", "B.afdrukken", "?B.gereserveerd", "B.einde=maken", "!B"},
         "AB1000", "AB1000", "AB1000:2 AB1001:- AB1002:-", true},
        // Cancelled after B took the next: only A's own number goes back.
        {"A4 afgebroken na een ander",
         {"A.afdrukken", "?A.gereserveerd", "B.afdrukken", "?B.gereserveerd", "A.einde=afbreken", "!A", "B.einde=maken", "!B"},
         "AB1000", "AB1001", "AB1000:- AB1001:2 AB1002:-", true},
    };
    return rijen;
}

class TweeProgrammasBriefcodes : public ::testing::TestWithParam<std::tuple<Thuis, std::size_t>> {};

INSTANTIATE_TEST_SUITE_P(Thuis, TweeProgrammasBriefcodes,
                         ::testing::Combine(::testing::Values(Thuis::Lokaal, Thuis::Server),
                                            ::testing::Range(std::size_t{0}, briefReserveringen().size())),
                         [](const ::testing::TestParamInfo<std::tuple<Thuis, std::size_t>> &info) {
                             std::string naam = std::get<0>(info.param) == Thuis::Lokaal ? "Lokaal_" : "OpServer_";
                             for (const char teken : std::string(briefReserveringen()[std::get<1>(info.param)].naam))
                                 naam += std::isalnum(static_cast<unsigned char>(teken)) ? teken : '_';
                             return naam;
                         });

TEST_P(TweeProgrammasBriefcodes, ACodeOnOneNotesLettersIsNeverDrawnForAnother)
{
    const BriefReservering &rij = briefReserveringen()[std::get<1>(GetParam())];
    const Installatie installatie(std::get<0>(GetParam()));
    installatie.metDatabase([](QSqlDatabase db) {
        for (const char *sql : {"update ALGINST set FHBARKODE = 'AB100A'",
                                "insert into EAB (NUMMER, EINDVESTIGING) values (1, 2)",
                                "insert into EAB (NUMMER, EINDVESTIGING) values (2, 2)"})
            EXPECT_TRUE(testsupport::voerUit(db, QString::fromLatin1(sql))) << sql;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(testsupport::voerUit(db, QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (%1, 'AB%2', 'N')")
                                                     .arg(i + 1)
                                                     .arg(1000 + i)));
    });
    GestarteKopieen k(installatie.nieuw, QStringLiteral("briefreserveren"));
    if (rij.a4)
        schrijf(k.afspraak.filePath(QStringLiteral("a4")), {});

    for (const QString stap : rij.stappen) {
        const QChar wie = stap.at(0).isLetter() ? stap.at(0) : stap.at(1);
        testsupport::Kindproces &kopie = wie == u'A' ? k.a : k.b;
        if (stap.startsWith(u'!'))
            ASSERT_TRUE(kopie.wachtOpEinde()) << stap.toStdString() << kopie.uitvoer().toStdString();
        else if (stap.startsWith(u'?'))
            ASSERT_TRUE(kopie.wachtTot([&] { return QFile::exists(k.afspraak.filePath(stap.mid(1))); }))
                << stap.toStdString() << kopie.uitvoer().toStdString();
        else
            schrijf(k.afspraak.filePath(stap.section(u'=', 0, 0)), stap.section(u'=', 1));
    }

    // Codes drawn without a word.
    EXPECT_EQ(lees(k.pad("A.uitkomst")), QString::fromLatin1(rij.codeA) + QStringLiteral("\n"));
    EXPECT_EQ(lees(k.pad("B.uitkomst")), QString::fromLatin1(rij.codeB) + QStringLiteral("\n"));
    installatie.metDatabase([&](QSqlDatabase db) {
        QSqlQuery q(db);
        const QString teller = rij.a4 ? QStringLiteral("(select list(BRIEFNR || ':' || coalesce(EAB, '-'), ' ') from (select BRIEFNR, EAB "
                                                       "from BRIEFNUMMERS order by NUMMER))")
                                      : QStringLiteral("FHBARKODE");
        ASSERT_TRUE(q.exec(QStringLiteral("select %1, (select list(BARCODE, ' ') from (select BARCODE from BRIEVEN order by EAB)) from ALGINST")
                               .arg(teller)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), QString::fromLatin1(rij.teller));
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(rij.codeA) + QLatin1Char(' ') + QString::fromLatin1(rij.codeB));
    });
}

class TweeProgrammasFustenbelading : public ::testing::TestWithParam<Thuis> {};

INSTANTIATE_TEST_SUITE_P(Thuis, TweeProgrammasFustenbelading, ::testing::Values(Thuis::Lokaal, Thuis::Server), thuisNaam);

// Two copies read an order with the same loading at once: the second began
// before the first stored the combination of shelves and containers and
// does not see it, yet takes the first's row instead of adding a second.
TEST_P(TweeProgrammasFustenbelading, TwoCopiesReadingOneLoadingAtOnceStoreItsCombinationOnce)
{
    const Installatie installatie(GetParam());
    const testsupport::NieuweInstallatie &nieuw = installatie.nieuw;
    GestarteKopieen k(nieuw, QStringLiteral("fustenbelading"));
    testsupport::Kindproces &a = k.a;
    testsupport::Kindproces &b = k.b;
    const QTemporaryDir &afspraak = k.afspraak;

    schrijf(afspraak.filePath(QStringLiteral("B.lees")), {});
    ASSERT_TRUE(b.wachtTot(k.bestaat("B.begonnen"))) << b.uitvoer().toStdString();
    schrijf(afspraak.filePath(QStringLiteral("A.lees")), {});
    schrijf(afspraak.filePath(QStringLiteral("A.verder")), {});
    ASSERT_TRUE(a.wachtOpEinde()) << a.uitvoer().toStdString();
    schrijf(afspraak.filePath(QStringLiteral("B.verder")), {});
    ASSERT_TRUE(b.wachtOpEinde()) << b.uitvoer().toStdString();

    QStringList dichtheden;
    for (const char *naam : {"A.uitkomst", "B.uitkomst"}) {
        const QString uitkomst = lees(afspraak.filePath(QLatin1String(naam)));
        EXPECT_TRUE(uitkomst.endsWith(QLatin1Char('\n'))) << naam << ": " << uitkomst.toStdString(); // nothing asked or told
        dichtheden << uitkomst.section(QLatin1Char('\n'), 0, 0);
    }
    installatie.metDatabase([&](QSqlDatabase db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("select count(*), min(NUMMER) from FUSTENBELADING where PLATEN = 5 and FUSTEN = 40")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        const QString fustbelading = q.value(1).toString();
        for (const QString &dichtheid : dichtheden) {
            ASSERT_TRUE(q.exec(QStringLiteral("select FUSTDICHTHEID from BELADINGSDICHTHEID where NUMMER = %1").arg(dichtheid.toInt())));
            ASSERT_TRUE(q.next()) << dichtheid.toStdString();
            EXPECT_EQ(q.value(0).toString(), fustbelading) << dichtheid.toStdString();
        }
    });
}

class TweeProgrammasFacturen : public ::testing::TestWithParam<Thuis> {};

INSTANTIATE_TEST_SUITE_P(Thuis, TweeProgrammasFacturen, ::testing::Values(Thuis::Lokaal, Thuis::Server), thuisNaam);

// Two copies number an invoice at the same moment: the second draws while the
// first has drawn and not yet kept its number, waits for it, and takes the
// number after it, without a word.
TEST_P(TweeProgrammasFacturen, TwoInvoicesNumberedAtOnceGetTwoNumbers)
{
    const Installatie installatie(GetParam());
    installatie.metDatabase([](QSqlDatabase db) {
        for (const char *sql : {"insert into TARIEVEN_FACTURATIE (NUMMER, OMSCHRIJVING) values (1, 'Standaard')",
                                "insert into EKT_KWEKERS (FH_NUMMER, NAAM, TARIEF, BTW_RELEVANT) values (61234, 'Jan', 1, 'J')",
                                "insert into EKT_FACTUUR (NUMMER, FACTUURNR, KWEKER, VERWERKT) values (1, 0, 61234, 'N')",
                                "insert into EKT_FACTUUR (NUMMER, FACTUURNR, KWEKER, VERWERKT) values (2, 0, 61234, 'N')",
                                "insert into EKT_FACTUUR (NUMMER, FACTUURNR, KWEKER, VERWERKT) values (3, 7, 61234, 'J')"})
            EXPECT_TRUE(testsupport::voerUit(db, QString::fromLatin1(sql))) << sql;
    });
    GestarteKopieen k(installatie.nieuw, QStringLiteral("factuur"));

    schrijf(k.pad("A.nummeren"), {});
    ASSERT_TRUE(k.a.wachtTot(k.bestaat("A.getrokken"))) << k.a.uitvoer().toStdString();
    schrijf(k.pad("B.nummeren"), {});
    // B waits for the invoice A holds (without that hold it ends at once with
    // A's number).
    const auto bWacht = [&] {
        bool wacht = false;
        installatie.metDatabase([&](QSqlDatabase db) {
            QSqlQuery q(db);
            wacht = q.exec(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and MON$SQL_TEXT containing 'with lock' "
                                          "and MON$ATTACHMENT_ID <> current_connection"))
                    && q.next() && q.value(0).toInt() > 0;
        });
        return wacht || QFile::exists(k.pad("B.uitkomst"));
    };
    ASSERT_TRUE(k.b.wachtTot(bWacht)) << k.b.uitvoer().toStdString();
    schrijf(k.pad("A.verder"), {});
    ASSERT_TRUE(k.a.wachtOpEinde()) << k.a.uitvoer().toStdString();
    ASSERT_TRUE(k.b.wachtOpEinde()) << k.b.uitvoer().toStdString();

    EXPECT_EQ(lees(k.pad("A.uitkomst")), QStringLiteral("8\n"));
    EXPECT_EQ(lees(k.pad("B.uitkomst")), QStringLiteral("9\n"));
    installatie.metDatabase([](QSqlDatabase db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("select list(FACTUURNR, ' ') from (select FACTUURNR from EKT_FACTUUR order by NUMMER)")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("8 9 7"));
    });
}
