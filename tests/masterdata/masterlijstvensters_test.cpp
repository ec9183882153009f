// The list windows of locations, transport companies and buyers as a user
// meets them: add a row through the edit dialog, find it, hide it and show it
// again, and pick a row in selection mode.
#include "core/database/dmalg.h"
#include "masterdata/forms/relations/fkopers.h"
#include "masterdata/forms/relations/frmlocaties.h"
#include "masterdata/forms/relations/frmtransport.h"
#include "masterdata/forms/relations/selecteren.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/masterdata/vensterhulp.h"
#include "platform/database/transactions.h"
#include "tests/support/database/andereverbinding.h"
#include "tests/support/database/testdm.h"
#include "tests/support/windows/bediening.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using vensterhulp::kind;
using vensterhulp::klik;
using vensterhulp::metDialoog;

namespace {

// Drives the list windows through their own buttons and fields, and compares the stored rows with
// what the user did. Tests that apply to each list loop over the entries of this type, with a new
// database each time; others pick an entry by its position. A dialog is handled by passing a
// function to metDialoog before the action that opens it, and the checks after that action see the
// finished result. Refused and conflicting saves are provoked with database triggers and with a
// second connection.
struct Venster {
    const char *naam;
    // Returns a window made with new; the caller owns it and puts it in a unique_ptr.
    std::function<masterdata::TMasterLijstVenster *(const masterdata::Modules &)> maak;
    // Runs the list in selection mode and returns the NUMMER of the chosen row, or 0 when it is
    // closed without a choice.
    std::function<int(const masterdata::Modules &, QWidget *)> selecteer;
    const char *tabel;
    // Also gives the name of the input field in the edit dialog: "ed" followed by this column,
    // such as edOMSCHRIJV for locations.
    const char *naamVeld;
    int zoekveldNaam; // index of the name in the search choice
    const char *dialoogTitel;
};

// The order matters: later tests take transport from position 1 and the buyers from position 2.
const QList<Venster> vensters = {
    {"locaties", [](const masterdata::Modules &modules) { return new masterdata::TfrmLocaties(modules); }, masterdata::SelecteerLocatie, "LOCATIES", "OMSCHRIJV", 1,
     "Nieuwe locatie toevoegen"},
    {"transport", [](const masterdata::Modules &modules) { return new masterdata::TfrmTransport(modules); }, masterdata::SelecteerTransporteur, "TRANSPORT", "NAAM", 1,
     "Nieuwe Transporteur toevoegen"},
    {"kopers", [](const masterdata::Modules &modules) { return new masterdata::TFKopers(modules); }, masterdata::SelecteerKoper, "KOPERS", "NAAM", 1,
     "Nieuwe koper toevoegen"},
};

} // namespace

TEST(MasterLijstVenster, AddFindHideAndShowAgain)
{
    for (const Venster &v : vensters) {
        testsupport::TestDM fx;
        VbnModule vbn(fx.dm, fx.dialogs);
        core::TDMAlg alg{fx.dm};
        const masterdata::Modules modules{{fx.dm, alg, fx.dialogs}, vbn.dm};
        const QString tabel = QLatin1String(v.tabel);
        fx.dm.ExecSQL(QStringLiteral("insert into %1 (NUMMER, %2, ZICHTBAAR) values (1, 'Aanwezig', 'J')")
                          .arg(tabel, QLatin1String(v.naamVeld)));
        // Declared last, so the window is destroyed before the modules, the code lists and the
        // database it was built with.
        std::unique_ptr<masterdata::TMasterLijstVenster> w(v.maak(modules));
        w->dataset()->refresh();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        vensterhulp::foto(w.get(), QStringLiteral("lijst_%1").arg(QLatin1String(v.naam)));

        // Set up before the click, because the dialog has already been filled in and closed when
        // the click returns.
        metDialoog([&](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), QLatin1String(v.dialoogTitel));
            // Row 1 exists, so the dialog proposes 2.
            EXPECT_EQ(kind<QLineEdit>(d, "edNUMMER")->text(), QStringLiteral("2"));
            QLineEdit *naam = kind<QLineEdit>(d, (QByteArray("ed") + v.naamVeld).constData());
            // Cleared explicitly, since a new buyer already starts with a name of its own.
            naam->clear();
            klik(d, "btnOK"); // an empty name keeps the dialog open
            EXPECT_TRUE(d->isVisible());
            QTest::keyClicks(naam, QStringLiteral("Zuidplas Rozen"));
            vensterhulp::foto(d, QStringLiteral("dialoog_%1").arg(QLatin1String(v.naam)));
            klik(d, "btnOK");
        });
        // The navigator's new button opens the new-row dialog in every list.
        QTest::mouseClick(kind<QToolButton>(w.get(), "navNieuw"), Qt::LeftButton);
        EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select %1 || ZICHTBAAR from %2 where NUMMER = 2")
                                         .arg(QLatin1String(v.naamVeld), tabel)),
                  QStringLiteral("Zuidplas RozenJ"))
            << v.naam;
        EXPECT_GE(fx.dialogs.texts().size(), 1) << v.naam; // the name message

        // Find it from the first row, then hide it and show it again.
        w->dataset()->first();
        kind<QComboBox>(w.get(), "cbZoekveld")->setCurrentIndex(v.zoekveldNaam);
        // Typed in small letters on purpose: the stored name begins with a capital.
        QTest::keyClicks(kind<QLineEdit>(w.get(), "edZoek"), QStringLiteral("zuidplas"));
        klik(w.get(), "btnZoek");
        EXPECT_EQ(w->gekozenNummer(), 2) << v.naam;
        // With all rows shown, the row stays in the list after it is hidden, and its new state can
        // be checked apart from the filter.
        QTest::mouseClick(kind<QRadioButton>(w.get(), "rbAlle"), Qt::LeftButton);
        klik(w.get(), "btnVerbergen");
        const QString zichtbaar = QStringLiteral("select ZICHTBAAR from %1 where NUMMER = 2").arg(tabel);
        EXPECT_EQ(fx.dm.Get_StrValue(zichtbaar), QStringLiteral("N")) << v.naam;
        QTest::mouseClick(kind<QRadioButton>(w.get(), "rbZichtbaar"), Qt::LeftButton);
        // Only the row "Aanwezig" is left under the visible-only choice.
        EXPECT_EQ(w->dataset()->recordCount(), 1) << v.naam;
        QTest::mouseClick(kind<QRadioButton>(w.get(), "rbAlle"), Qt::LeftButton);
        // Switching the filter has moved the list off the hidden row, so it is searched again. The
        // next button works on the current row, which is why its number is asserted first.
        klik(w.get(), "btnZoek");
        ASSERT_EQ(w->gekozenNummer(), 2) << v.naam;
        klik(w.get(), "btnZichtbaar");
        EXPECT_EQ(fx.dm.Get_StrValue(zichtbaar), QStringLiteral("J")) << v.naam;
        klik(w.get(), "btnAfsluiten");
    }
}

TEST(MasterLijstVenster, SelectionModeReturnsTheChosenRow)
{
    for (const Venster &v : vensters) {
        testsupport::TestDM fx;
        VbnModule vbn(fx.dm, fx.dialogs);
        core::TDMAlg alg{fx.dm};
        const masterdata::Modules modules{{fx.dm, alg, fx.dialogs}, vbn.dm};
        // The first arg() call fills in the two names and the second puts the number in both
        // places of %3, so row 2 is called "Rij 2".
        for (int n : {1, 2, 3})
            fx.dm.ExecSQL(QStringLiteral("insert into %1 (NUMMER, %2, ZICHTBAAR) values (%3, 'Rij %3', 'J')")
                              .arg(QLatin1String(v.tabel), QLatin1String(v.naamVeld))
                              .arg(n));
        metDialoog([&](QWidget *lijst) {
            // Selection mode has its own button to finish with, and the ordinary close button is
            // hidden.
            EXPECT_FALSE(kind<QPushButton>(lijst, "btnAfsluiten")->isVisible());
            auto *venster = qobject_cast<masterdata::TMasterLijstVenster *>(lijst);
            ASSERT_NE(venster, nullptr);
            venster->dataset()->refresh();
            // The middle one of three rows, so that neither the first nor the last row can pass
            // for the choice.
            venster->dataset()->locate(QStringLiteral("NUMMER"), 2);
            if (QLatin1String(v.naam) == QLatin1String("locaties")) {
                EXPECT_EQ(lijst->windowTitle(), QStringLiteral("Selecteer een Locatie"));
            }
            klik(lijst, "btnSelecteren");
        });
        EXPECT_EQ(v.selecteer(modules, nullptr), 2) << v.naam;

        // Closing the window without choosing gives 0, a value none of the rows has as its number.
        metDialoog([](QWidget *lijst) { lijst->close(); });
        EXPECT_EQ(v.selecteer(modules, nullptr), 0) << v.naam;
    }
}

// Closing the dialog with the window's own button counts as OK: the change is kept. Only
// "Annuleren" drops it.
TEST(MasterLijstVenster, EditDialogKeepsOrCancelsTheChange)
{
    struct Geval {
        const char *naam;
        // Chooses the table and the window, and also the action: a new row for buyers, editing the
        // existing row for transport companies.
        bool kopers;
        const char *knop; // nullptr: the window's close button
        const char *over; // the names stored afterwards
    };
    // In the last case the new buyer is stored before its dialog opens, so "Annuleren" only drops
    // what was changed in it. Both names are then left, sorted as "Nieuwe Koper,Oud".
    for (const Geval &g : {Geval{"close button keeps", false, nullptr, "Gewijzigd"},
                           Geval{"OK keeps", false, "btnOK", "Gewijzigd"},
                           Geval{"Annuleren cancels", false, "btnAnnuleren", "Oud"},
                           Geval{"new buyer stays after Annuleren", true, "btnAnnuleren", "Nieuwe Koper,Oud"}}) {
        testsupport::TestDM fx;
        VbnModule vbn(fx.dm, fx.dialogs);
        core::TDMAlg alg{fx.dm};
        const masterdata::Modules modules{{fx.dm, alg, fx.dialogs}, vbn.dm};
        const QString tabel = QLatin1String(g.kopers ? "KOPERS" : "TRANSPORT");
        fx.dm.ExecSQL(QStringLiteral("insert into %1 (NUMMER, NAAM, ZICHTBAAR) values (1, 'Oud', 'J')").arg(tabel));
        std::unique_ptr<masterdata::TMasterLijstVenster> w(vensters.at(g.kopers ? 2 : 1).maak(modules));
        w->dataset()->refresh();
        metDialoog([&](QWidget *d) {
            if (!g.kopers) {
                QLineEdit *naam = kind<QLineEdit>(d, "edNAAM");
                // Selects "Oud" so that the typing replaces it instead of adding to it.
                naam->selectAll();
                QTest::keyClicks(naam, QStringLiteral("Gewijzigd"));
            }
            if (g.knop)
                klik(d, g.knop);
            else
                d->close();
        });
        if (g.kopers)
            w->NieuweRij();
        else
            w->Wijzigen();
        EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select list(NAAM) from (select NAAM from %1 order by NAAM)").arg(tabel)),
                  QString::fromUtf8(g.over))
            << g.naam;
        // However the dialog was closed, the dataset must not be left in the middle of an edit.
        EXPECT_FALSE(w->dataset()->editing()) << g.naam;
    }
}

// A name the database refuses, by the statement or only when the write is
// committed: OK tells why and keeps the dialog open with what was typed; OK
// again over the same input tries again and is told again, nothing stored;
// the corrected name is stored once and closes it. For a new row and for an
// edited one, in every list that edits through this dialog.
TEST(MasterLijstVenster, ARefusedSaveKeepsTheDialogOpenWithTheInput)
{
    // Three lists, new or edited row, refused by the statement or at the commit: twelve cases,
    // each with its own database because the trigger stays in it.
    for (const Venster &v : vensters) {
        for (const bool nieuw : {true, false}) {
            for (const bool bijVastleggen : {false, true}) {
                const std::string geval = std::string(v.naam) + (nieuw ? " nieuw" : " wijzigen") + (bijVastleggen ? " vastleggen" : " opdracht");
                testsupport::TestDM fx;
                VbnModule vbn(fx.dm, fx.dialogs);
                core::TDMAlg alg{fx.dm};
                const masterdata::Modules modules{{fx.dm, alg, fx.dialogs}, vbn.dm};
                const QString tabel = QLatin1String(v.tabel);
                const QString naamVeld = QLatin1String(v.naamVeld);
                fx.dm.ExecSQL(QStringLiteral("insert into %1 (NUMMER, %2, ZICHTBAAR) values (1, 'Oud', 'J')").arg(tabel, naamVeld));
                fx.dm.ExecSQL(QStringLiteral("create exception GEWEIGERD 'Door de database geweigerd'"));
                // The commit trigger has no row at hand and looks for the name in the whole table;
                // the write itself succeeds and fails only when it is made final. The other
                // trigger refuses the insert or update straight away.
                if (bijVastleggen)
                    fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER on transaction commit as begin "
                                                 "if (exists(select 1 from %1 where %2 = 'Geweigerd')) then exception GEWEIGERD; end")
                                      .arg(tabel, naamVeld));
                else
                    fx.dm.ExecSQL(QStringLiteral("create trigger WEIGER for %1 before insert or update as begin "
                                                 "if (new.%2 = 'Geweigerd') then exception GEWEIGERD; end")
                                      .arg(tabel, naamVeld));
                std::unique_ptr<masterdata::TMasterLijstVenster> w(v.maak(modules));
                w->dataset()->refresh();
                // Set inside the handler while the dialog still exists, and checked after the
                // window's action has returned.
                bool gesloten = false;
                // Gives number and name of each row in one text, such as "1/Oud,2/Goed". The inner
                // select sorts by number so that the comparison does not depend on storage order.
                const QString opgeslagen = QStringLiteral("select list(NUMMER || '/' || %1) from (select NUMMER, %1 from %2 order by NUMMER)")
                                               .arg(naamVeld, tabel);
                metDialoog([&](QWidget *d) {
                    // A new buyer is stored as "Nieuwe Koper" when the dialog opens.
                    const QString voor = fx.dm.Get_StrValue(opgeslagen);
                    testsupport::typ(*d, QStringLiteral("Naam / omschrijving"), QStringLiteral("Geweigerd"));
                    // The second round presses OK over the same input: a first refusal must not
                    // make the dialog believe that the row is already saved or unchanged.
                    for (int poging = 1; poging <= 2; ++poging) {
                        const std::string stap = geval + " poging " + std::to_string(poging);
                        // Forgets the earlier messages, so that exactly one message per attempt
                        // can be counted.
                        fx.dialogs.clear();
                        testsupport::klik(*d, QStringLiteral("OK"));
                        EXPECT_TRUE(d->isVisible()) << stap;
                        const std::vector<testsupport::ScriptedDialogs::Question> vragen = fx.dialogs.questions();
                        // An assert and not an expect, because front() below needs an element.
                        ASSERT_EQ(vragen.size(), 1) << stap << ' ' << fx.dialogs.texts().join(u'|').toStdString();
                        // The fixed wording is compared only for a refused statement; for a
                        // refused commit it is enough that the database's own reason appears in
                        // the text or the detail.
                        if (!bijVastleggen) {
                            EXPECT_EQ(vragen.front().text, QStringLiteral("Fout bij het bewaren. Controleer de data en probeer het nogmaals... ")
                                                               + w->dataset()->objectName())
                                << stap;
                        }
                        EXPECT_TRUE((vragen.front().text + vragen.front().detail).contains(QStringLiteral("Door de database geweigerd")))
                            << stap << ' ' << vragen.front().text.toStdString() << ' ' << vragen.front().detail.toStdString();
                        EXPECT_EQ(kind<QLineEdit>(d, (QByteArray("ed") + v.naamVeld).constData())->text(), QStringLiteral("Geweigerd")) << stap;
                        // A new row keeps number 2 through both refusals; an attempt that failed
                        // does not use up a key.
                        EXPECT_EQ(kind<QLineEdit>(d, "edNUMMER")->text(), nieuw ? QStringLiteral("2") : QStringLiteral("1")) << stap;
                        // The refused write must be rolled back completely, since an open
                        // transaction would go on holding its rows while the user corrects the
                        // name.
                        EXPECT_FALSE(platform::Transactions::inTransaction(fx.dm.verbinding())) << stap;
                        EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), voor) << stap;
                    }
                    // Cleared before the good save, so the check for no messages after the dialog
                    // covers that save alone.
                    fx.dialogs.clear();
                    testsupport::typ(*d, QStringLiteral("Naam / omschrijving"), QStringLiteral("Goed"));
                    testsupport::klik(*d, QStringLiteral("OK"));
                    gesloten = !d->isVisible();
                });
                if (nieuw)
                    w->NieuweRij();
                else
                    w->Wijzigen();
                EXPECT_TRUE(gesloten) << geval;
                EXPECT_TRUE(fx.dialogs.texts().isEmpty()) << geval << ' ' << fx.dialogs.texts().join(u'|').toStdString();
                EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), nieuw ? QStringLiteral("1/Oud,2/Goed") : QStringLiteral("1/Goed")) << geval;
                EXPECT_FALSE(w->dataset()->editing()) << geval;
                // No change may stay waiting in the dataset, or a later save could send the
                // refused row again.
                EXPECT_EQ(w->dataset()->changeCount(), 0) << geval;
                // The list shows what is stored, the refused row nowhere.
                EXPECT_EQ(w->dataset()->recordCount(), nieuw ? 2 : 1) << geval;
            }
        }
    }
}

// A row another workstation changed since the list read it: OK asks once
// the write has rolled back, with what is stored now beside what was typed,
// never while a transaction holds rows. "Annuleren" keeps the input and the
// dialog open, and OK asks again; "Ja" reads the row again, the other's
// value on screen, and what is typed then is stored.
TEST(MasterLijstVenster, AnotherWorkstationsChangeIsAskedAboutAfterTheRollback)
{
    for (const Venster &v : vensters) {
        SCOPED_TRACE(v.naam);
        testsupport::TestDM fx;
        VbnModule vbn(fx.dm, fx.dialogs);
        core::TDMAlg alg{fx.dm};
        const masterdata::Modules modules{{fx.dm, alg, fx.dialogs}, vbn.dm};
        const QString tabel = QLatin1String(v.tabel);
        const QString naamVeld = QLatin1String(v.naamVeld);
        fx.dm.ExecSQL(QStringLiteral("insert into %1 (NUMMER, %2, ZICHTBAAR) values (1, 'Oud', 'J')").arg(tabel, naamVeld));
        std::unique_ptr<masterdata::TMasterLijstVenster> w(v.maak(modules));
        w->dataset()->refresh();
        // Written over a second connection after the list was read: the window still holds "Oud"
        // while the database has "Ander".
        testsupport::AndereVerbinding(fx.dm.sqlConn().databaseName())
            .Schrijf(QStringLiteral("update %1 set %2 = 'Ander' where NUMMER = 1").arg(tabel, naamVeld));
        const QString opgeslagen = QStringLiteral("select %1 from %2 where NUMMER = 1").arg(naamVeld, tabel);
        bool metTransactie = false;
        // Runs while a question is open. The earlier value is kept in the "or", so one question
        // asked inside a transaction is enough to fail the check at the end.
        fx.dialogs.whileOpen = [&] { metTransactie = metTransactie || platform::Transactions::inTransaction(fx.dm.verbinding()); };
        bool gesloten = false;
        metDialoog([&](QWidget *d) {
            const QLineEdit *naam = kind<QLineEdit>(d, (QByteArray("ed") + v.naamVeld).constData());
            testsupport::typ(*d, QStringLiteral("Naam / omschrijving"), QStringLiteral("Nieuw"));
            // "Annuleren" must not count as having seen the other's change: if it did, the second
            // OK would overwrite "Ander" without asking.
            for (int poging = 1; poging <= 2; ++poging) {
                SCOPED_TRACE(poging);
                fx.dialogs.clear();
                fx.dialogs.answerCancel();
                testsupport::klik(*d, QStringLiteral("OK"));
                EXPECT_TRUE(d->isVisible());
                const QStringList teksten = fx.dialogs.texts();
                ASSERT_EQ(teksten.size(), 1) << teksten.join(u'|').toStdString();
                const QString &vraag = teksten.first();
                EXPECT_TRUE(vraag.startsWith(QStringLiteral("Het record %1 (NUMMER 1) is intussen door een ander gewijzigd").arg(tabel)))
                    << vraag.toStdString();
                // The question sets the stored value beside the input, for a buyer "NAAM: Ander
                // (uw invoer: Nieuw)".
                EXPECT_TRUE(vraag.contains(QStringLiteral("\n%1: Ander (uw invoer: Nieuw)").arg(naamVeld))) << vraag.toStdString();
                EXPECT_TRUE(vraag.contains(QStringLiteral("Ja: opnieuw inlezen"))) << vraag.toStdString();
                EXPECT_EQ(naam->text(), QStringLiteral("Nieuw"));
                EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), QStringLiteral("Ander"));
                EXPECT_FALSE(platform::Transactions::inTransaction(fx.dm.verbinding()));
            }
            fx.dialogs.clear();
            fx.dialogs.answerYes();
            // "Ja" only reads the row again: "Nieuw" is dropped from the field, nothing is stored
            // yet and the dialog stays open for a new input.
            testsupport::klik(*d, QStringLiteral("OK"));
            EXPECT_TRUE(d->isVisible());
            // Read once the refused save has unwound; the checks below tell.
            static_cast<void>(QTest::qWaitFor([&] { return naam->text() == QStringLiteral("Ander"); }));
            EXPECT_EQ(naam->text(), QStringLiteral("Ander"));
            EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), QStringLiteral("Ander"));
            // From here on no question is expected. The row has just been read again, so saving
            // "Goed" no longer conflicts with the other's change.
            fx.dialogs.clear();
            testsupport::typ(*d, QStringLiteral("Naam / omschrijving"), QStringLiteral("Goed"));
            testsupport::klik(*d, QStringLiteral("OK"));
            gesloten = !d->isVisible();
        });
        w->Wijzigen();
        EXPECT_TRUE(gesloten);
        EXPECT_TRUE(fx.dialogs.texts().isEmpty()) << fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(fx.dm.Get_StrValue(opgeslagen), QStringLiteral("Goed"));
        EXPECT_FALSE(metTransactie);
        // The function refers to metTransactie, which is destroyed before fx.dialogs; taking it
        // away keeps it from being called with a variable that no longer exists.
        fx.dialogs.whileOpen = nullptr;
    }
}

TEST(MasterLijstVenster, SearchChoiceAndColumnWidthsAreKept)
{
    testsupport::TestDM fx;
    VbnModule vbn(fx.dm, fx.dialogs);
    core::TDMAlg alg{fx.dm};
    const masterdata::Modules modules{{fx.dm, alg, fx.dialogs}, vbn.dm};
    const Venster &kopers = vensters.at(2);
    const Venster &transport = vensters.at(1);
    // Both windows get the same search choice and width, so a difference found later comes from
    // the window and not from the input.
    for (const Venster *v : {&kopers, &transport}) {
        std::unique_ptr<masterdata::TMasterLijstVenster> w(v->maak(modules));
        kind<QComboBox>(w.get(), "cbZoekveld")->setCurrentIndex(2);
        w->grid()->setColumnWidth(0, 321);
        w->reject();
    }
    // New windows, made after the first ones are gone: what they show must come from saved
    // settings.
    std::unique_ptr<masterdata::TMasterLijstVenster> k(kopers.maak(modules));
    std::unique_ptr<masterdata::TMasterLijstVenster> t(transport.maak(modules));
    EXPECT_EQ(kind<QComboBox>(k.get(), "cbZoekveld")->currentIndex(), 2); // only the buyers keep their choice
    // -1 means that no search field is chosen, although the transport window was closed with field
    // 2.
    EXPECT_EQ(kind<QComboBox>(t.get(), "cbZoekveld")->currentIndex(), -1);
    EXPECT_EQ(k->grid()->columnWidth(0), 321);
    EXPECT_EQ(t->grid()->columnWidth(0), 321);
    EXPECT_TRUE(kind<QRadioButton>(k.get(), "rbZichtbaar")->isChecked()); // the buyers open on the visible ones
}

TEST(MasterLijstVenster, RowsTakenFromTheCodeListDialogs)
{
    struct Geval {
        // Position in the vensters list: 0 locations, 1 transport companies, 2 buyers.
        int venster;
        const char *knop;
        bool locatie; // the VBN location list, else the company list
        const char *code;
        const char *naam; // the stored name
    };
    // A location's stored name is built from several parts of its entry, down to the town; a
    // company's is its plain name.
    for (const Geval &g : {Geval{0, "btnToevoegen", true, "8711224000104", "Plantion Ede Aanvoer Plantion (VOORBEELD) Bosrand 8  Ede"},
                           Geval{1, "btnToevoegenVBN", false, "8717034000006", "Koeltransport Westland"},
                           Geval{2, "btnImportVBN", false, "8712043000009", "Bloemenexport Van der Meer"}}) {
        const Venster &v = vensters.at(g.venster);
        testsupport::TestDM fx;
        VbnModule vbn(fx.dm, fx.dialogs);
        core::TDMAlg alg{fx.dm};
        const masterdata::Modules modules{{fx.dm, alg, fx.dialogs}, vbn.dm};
        // Started before the window is built, so the code lists are available when the button
        // opens the pick dialog.
        vbn.start();
        std::unique_ptr<masterdata::TMasterLijstVenster> w(v.maak(modules));
        metDialoog([&](QWidget *d) {
            // The dialog takes the current row of the module's own dataset, so the test chooses a
            // row by moving that dataset.
            platform::Dataset *lijst = g.locatie ? vbn.dm.cdsLocaties : vbn.dm.cdsBedrijven;
            const QString veld = QLatin1String(g.locatie ? "LOCATIECODE" : "BEDRIJFSCODE");
            // A filter could hide the wanted row from locate().
            lijst->setFiltered(false);
            ASSERT_TRUE(lijst->locate(veld, QLatin1String(g.code))) << v.naam;
            qobject_cast<QDialog *>(d)->accept();
        });
        klik(w.get(), g.knop);
        // The J at the end shows that a row taken over from the code lists is visible at once.
        EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select %1 || ZICHTBAAR from %2")
                                         .arg(QLatin1String(v.naamVeld), QLatin1String(v.tabel))),
                  QString::fromUtf8(g.naam) + u'J')
            << v.naam;

        metDialoog([](QWidget *d) { qobject_cast<QDialog *>(d)->reject(); }); // a cancelled pick adds nothing
        klik(w.get(), g.knop);
        // Still 1, the row of the first pick.
        EXPECT_EQ(fx.dm.Get_IntValue(QStringLiteral("select count(*) from %1").arg(QLatin1String(v.tabel))), 1) << v.naam;
    }
}
