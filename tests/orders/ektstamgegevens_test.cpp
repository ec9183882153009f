// The seven master forms of invoicing, offscreen: a row added or changed
// through each form's own controls, saved the way the form saves, and read
// back from the database.
#include "core/database/dmalg.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/forms/clocktransactions/frmbtwtarieven.h"
#include "orders/forms/clocktransactions/frmdlgtariefbijfactuur.h"
#include "orders/forms/clocktransactions/frmeditfactuuritem.h"
#include "orders/forms/clocktransactions/frmeditkweker.h"
#include "orders/forms/clocktransactions/frmekttarieven.h"
#include "orders/forms/clocktransactions/frmfactureren.h"
#include "orders/forms/clocktransactions/frmkwekers.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "orders/ordermodules.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/forms/databinder.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/database/testdm.h"
#include "tests/support/database/testvbn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace orders;

namespace {

// Each test gets a fresh set of modules over one test database, filled with the same few rows. A
// test drives a form's own controls and then reads the table back through `fx.kolom`, so it checks
// what reached the database and not what the form still holds. `fx.dialogs` records the messages
// shown, and several tests end by expecting none.
class EKTStamgegevens : public ::testing::Test {
protected:
    // The rows refer to each other by number: grower 40817 has tariff 1 ('Standaard') and item
    // 'ADM' has VAT rate 2 ('Hoog'). The tests count on these numbers. With two VAT rates and two
    // tariffs present, for example, a newly added one must make three.
    EKTStamgegevens()
    {
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
        for (const char *sql : {
                 "insert into BTW (NUMMER, KODE, OMSCHRIJVING, PERCENTAGE) values (1, 'L', 'Laag', 9)",
                 "insert into BTW (NUMMER, KODE, OMSCHRIJVING, PERCENTAGE) values (2, 'H', 'Hoog', 21)",
                 "update BTWTARIEVEN set BLOEMEN = 1, PLANTEN = 2, STARTTARIEF = 2, INZET = 2, LEGBORD = 2, FUST = 2, KAR = 2",
                 "insert into TARIEVEN_FACTURATIE (NUMMER, OMSCHRIJVING, STARTTARIEF, PER_DRUK, LEGBORDEN) "
                 "values (1, 'Standaard', 10, 0.5, 2.5)",
                 "insert into TARIEVEN_FACTURATIE (NUMMER, OMSCHRIJVING, STARTTARIEF, PER_DRUK, LEGBORDEN) "
                 "values (2, 'Groot', 12, 0.8, 3)",
                 "insert into EKT_KWEKERS (FH_NUMMER, NAAM, TARIEF, BTW_RELEVANT) values (40817, 'Van Dijk', 1, 'N')",
                 "insert into FACTUURITEMS (NUMMER, VOLGNUMMER, CODE, OMSCHRIJVING, PRIJS, BTW, VERPLICHT) "
                 "values (1, 10, 'ADM', 'Administratie', 2.5, 2, 'J')",
             })
            fx.dm.ExecSQL(QString::fromLatin1(sql));
        // Called only after the rows are in, so whatever the module reads here already includes
        // them.
        ekt.DataModuleCreate();
    }

    // Members are built in the order they stand and destroyed in reverse. `fx` has to stay first,
    // because the modules below take its database, and `ekt` has to follow `vbn` for the same
    // reason.
    testsupport::TestDM fx;
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
    TDM_EKT ekt{fx.dm, vbn, fx.dialogs};
    deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
    TDM_ORDERS bestellingen{fx.dm, vbn, fx.dialogs};
    TDM_OrderRespons respons{fx.dm, vbn, bestellingen};
    core::TDMAlg alg{fx.dm};
    // As the program makes them, handed to the windows.
    const OrderModules modules{fx.dm, alg, platform::installedDialogs(), vbn, fx.beeldbank, eab, bestellingen, respons, ekt};
};

// Types `tekst` into the edit named `naam` as a user does, and leaves it.
void typ(QWidget *venster, const QString &naam, const QString &tekst)
{
    // Finds the edit by object name at any depth. A failed ASSERT here returns from this helper
    // only; the calling test carries on with the failure recorded.
    auto *edit = venster->findChild<QLineEdit *>(naam);
    ASSERT_NE(edit, nullptr) << naam.toStdString();
    // The selection makes the first typed character replace the old text; without it the new text
    // would be mixed with what the edit already shows. An empty `tekst` types nothing, so it does
    // not clear the edit.
    edit->selectAll();
    QTest::keyClicks(edit, tekst);
    // Typing through QTest neither moves the focus nor presses Enter, so the edit would not send
    // this signal by itself.
    emit edit->editingFinished();
}

// Chooses the item of number `nummer`, as a user does.
void kies(QComboBox *combo, int nummer)
{
    // The lookup goes by the item's data, the number as text, not by its place in the list. It
    // gives -1 when no item has that number, which the next line catches.
    const int index = combo->findData(QString::number(nummer));
    ASSERT_GE(index, 0) << nummer;
    combo->setCurrentIndex(index);
    // Qt sends `activated` only for a choice made by the user, not for `setCurrentIndex`, so it is
    // sent by hand for code that listens to it.
    emit combo->activated(index);
}

// The visible button with caption `tekst` inside `ouder`.
QPushButton *knop(QWidget *ouder, const QString &tekst)
{
    // The search covers all descendants, compares the whole caption exactly and returns the first
    // match. Where several tabs have a button of the same name, such as "Toevoegen", the caller
    // passes the tab page instead of the window.
    for (QPushButton *b : ouder->findChildren<QPushButton *>())
        if (b->text() == tekst)
            return b;
    // The ASSERT macros need a function without a result, so a missing button is recorded this way
    // and null is returned.
    ADD_FAILURE() << tekst.toStdString();
    return nullptr;
}

// Runs `invullen` on the modal dialog as soon as it shows, then presses OK.
void inDialoog(const std::function<void(QDialog *)> &invullen)
{
    // The zero timer fires once an event loop runs, which is the dialog's own modal loop. This
    // must therefore be called before the action that opens the dialog, since that action does not
    // return until the dialog closes. `invullen` is copied into the lambda because this function
    // has returned by the time it runs.
    QTimer::singleShot(0, [invullen] {
        auto *dialoog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialoog, nullptr);
        invullen(dialoog);
        knop(dialoog, QStringLiteral("OK"))->click();
    });
}

} // namespace

// The two lists open their edit dialog for a new and for the current row;
// OK in the dialog writes the row at once.
TEST_F(EKTStamgegevens, LijstenBewarenViaHunDialoog)
{
    struct Geval {
        const char *naam;
        std::function<void()> actie; // opens the dialog from its list
        std::function<void(QDialog *)> invullen;
        QString sql;
        QString verwacht;
    };
    // Both lists are made before the table of cases, whose lambdas hold them by reference.
    TfrmKwekers kwekers(modules.ekt, modules.dialogs);
    TfrmEKTTarieven tarieven(modules.ekt, modules.dialogs);
    // The cases run in this order on one database, and each leaves its row behind for the next.
    const std::vector<Geval> gevallen{
        {"nieuwe kweker", [&] { kwekers.Toevoegen(); },
         [](QDialog *d) {
             typ(d, QStringLiteral("edFH_NUMMER"), QStringLiteral("70001"));
             typ(d, QStringLiteral("edNAAM"), QStringLiteral("Nieuw"));
             typ(d, QStringLiteral("edEMAIL"), QStringLiteral("nieuw@kweker.example"));
             kies(d->findChild<QComboBox *>(QStringLiteral("cbTarief")), 2);
             // A new grower shows VAT ticked; unticked, he is charged none.
             auto *btw = d->findChild<QCheckBox *>(QStringLiteral("cbBTW"));
             EXPECT_TRUE(btw->isChecked());
             btw->click();
         },
         QStringLiteral("select NAAM || '|' || EMAIL || '|' || TARIEF || '|' || BTW_RELEVANT from EKT_KWEKERS where FH_NUMMER = 70001"),
         QStringLiteral("Nieuw|nieuw@kweker.example|2|N")},
        {"kweker gewijzigd",
         [&] {
             // `Wijzigen` works on the current row, and the case before has just added another
             // grower, so 40817 is made current first.
             ASSERT_TRUE(ekt.cdsKwekers->locate(QStringLiteral("FH_NUMMER"), 40817));
             kwekers.Wijzigen();
         },
         [](QDialog *d) { typ(d, QStringLiteral("edPLAATS"), QStringLiteral("Aalsmeer")); },
         QStringLiteral("select NAAM || '|' || PLAATS || '|' || TARIEF || '|' || BTW_RELEVANT from EKT_KWEKERS where FH_NUMMER = 40817"),
         QStringLiteral("Van Dijk|Aalsmeer|1|N")},
        {"nieuw tarief", [&] { tarieven.Toevoegen(); },
         [](QDialog *d) {
             typ(d, QStringLiteral("edOMSCHRIJVING"), QStringLiteral("Klein"));
             // Amounts are typed with a decimal comma. The query reads them back as whole
             // hundredths, which keeps number formatting out of the comparison: 7,50 becomes 750,
             // 0,25 becomes 25 and 1,5 becomes 150.
             typ(d, QStringLiteral("edSTARTTARIEF"), QStringLiteral("7,50"));
             typ(d, QStringLiteral("edPER_DRUK"), QStringLiteral("0,25"));
             typ(d, QStringLiteral("edLEGBORDEN"), QStringLiteral("1,5"));
         },
         QStringLiteral("select cast(STARTTARIEF * 100 as integer) || '|' || cast(PER_DRUK * 100 as integer) || '|' "
                        "|| cast(LEGBORDEN * 100 as integer) from TARIEVEN_FACTURATIE where OMSCHRIJVING = 'Klein'"),
         QStringLiteral("750|25|150")},
        {"tarief gewijzigd",
         [&] {
             ASSERT_TRUE(ekt.cdsTarieven->locate(QStringLiteral("NUMMER"), 2));
             tarieven.Wijzigen();
         },
         [](QDialog *d) { typ(d, QStringLiteral("edSTARTTARIEF"), QStringLiteral("13,25")); },
         QStringLiteral("select OMSCHRIJVING || '|' || cast(STARTTARIEF * 100 as integer) from TARIEVEN_FACTURATIE where NUMMER = 2"),
         QStringLiteral("Groot|1325")},
    };
    for (const Geval &g : gevallen) {
        // Filling in is scheduled first; `actie` then opens the dialog and returns after OK has
        // closed it, so the query below sees the saved row.
        inDialoog(g.invullen);
        g.actie();
        EXPECT_EQ(fx.kolom(g.sql), QStringList{g.verwacht}) << g.naam;
    }
    EXPECT_EQ(fx.dialogs.texts(), QStringList{});
    // Numbers are drawn, never doubled: the new tariff is the third.
    EXPECT_EQ(fx.kolom(QStringLiteral("select count(distinct NUMMER) from TARIEVEN_FACTURATIE")), QStringList{"3"});
}

// The item dialog fills the item; its caller (the invoicing window) posts
// the new item before and after it.
TEST_F(EKTStamgegevens, FactuuritemUitDeDialoog)
{
    platform::Dataset &items = *ekt.cdsFactuuritems;
    // An empty row is posted first, so the dialog edits an existing current row, as it does when
    // the invoicing window opens it.
    items.append();
    items.post();
    TfrmEditFactuuritem dialoog(ekt);
    typ(&dialoog, QStringLiteral("edVOLGNUMMER"), QStringLiteral("30"));
    typ(&dialoog, QStringLiteral("edCODE"), QStringLiteral("PAS"));
    typ(&dialoog, QStringLiteral("edOMSCHRIJVING"), QStringLiteral("Plantenpaspoort"));
    typ(&dialoog, QStringLiteral("edPRIJS"), QStringLiteral("1,75"));
    dialoog.cbVerplicht->click();
    kies(dialoog.cbBTW, 1);
    knop(&dialoog, QStringLiteral("OK"))->click();
    ASSERT_EQ(dialoog.result(), QDialog::Accepted);
    // The row is posted only if OK left it in edit mode; `post` is not called on a row that is
    // already stored.
    if (items.editing())
        items.post();
    EXPECT_EQ(fx.kolom(QStringLiteral("select VOLGNUMMER || '|' || OMSCHRIJVING || '|' || cast(PRIJS * 100 as integer) || '|' || BTW "
                                      "|| '|' || VERPLICHT from FACTUURITEMS where CODE = 'PAS'")),
              QStringList{"30|Plantenpaspoort|175|1|J"});
}

// The tariff choice offers every tariff by description, in number order, and
// gives the chosen one's number.
TEST_F(EKTStamgegevens, TariefkeuzeGeeftHetNummer)
{
    TfrmDlg_TariefBijFactuur keuze(ekt);
    ASSERT_EQ(keuze.cbNieuwTarief->count(), 2);
    EXPECT_EQ(keuze.cbNieuwTarief->itemText(0), QStringLiteral("Standaard"));
    // Index 1 is 'Groot', whose number is 2. Index and number differ, so returning the index by
    // mistake would fail here.
    keuze.cbNieuwTarief->setCurrentIndex(1);
    EXPECT_EQ(keuze.GekozenTarief(), 2);
}

// The VAT settings: the rate per kind saved with "Opslaan", a product's rate
// and a new VAT rate typed in their grids and written.
TEST_F(EKTStamgegevens, BTWInstellingenBewaren)
{
    TfrmBTWTarieven btw(ekt);
    // Both choices differ from the stored values: KAR goes from 2 to 1 and BLOEMEN from 1 to 2.
    // PLANTEN is left alone and must still be 2 after saving.
    kies(btw.findChild<QComboBox *>(QStringLiteral("cbKAR")), 1);
    kies(btw.findChild<QComboBox *>(QStringLiteral("cbBLOEMEN")), 2);
    knop(btw.tabs->widget(0), QStringLiteral("Opslaan"))->click();
    EXPECT_EQ(fx.kolom(QStringLiteral("select KAR || '|' || BLOEMEN || '|' || PLANTEN from BTWTARIEVEN")), QStringList{"1|2|2"});

    knop(btw.tabs->widget(1), QStringLiteral("Toevoegen"))->click();
    QAbstractItemModel *producten = btw.gridProducten->model();
    // The added row is expected at the end of the grid, hence the last index.
    const int nieuw = producten->rowCount() - 1;
    ASSERT_TRUE(producten->setData(producten->index(nieuw, 0), 113250));
    ASSERT_TRUE(producten->setData(producten->index(nieuw, 1), 1));
    // `submit` stands in for leaving the row in the grid; the query right after it expects the row
    // in the database.
    ASSERT_TRUE(producten->submit());
    EXPECT_EQ(fx.kolom(QStringLiteral("select PRODUCTCODE || '|' || BTW_TARIEF from BTW_PRODUCT")), QStringList{"113250|1"});

    knop(btw.tabs->widget(2), QStringLiteral("Toevoegen"))->click();
    QAbstractItemModel *tarieven = btw.gridBTW->model();
    const int rij = tarieven->rowCount() - 1;
    // The columns filled are code, description and percentage. The number is not typed: the module
    // gives it, and after rates 1 and 2 it must be 3.
    ASSERT_TRUE(tarieven->setData(tarieven->index(rij, 0), QStringLiteral("N")));
    ASSERT_TRUE(tarieven->setData(tarieven->index(rij, 2), QStringLiteral("Nul")));
    ASSERT_TRUE(tarieven->setData(tarieven->index(rij, 3), 0));
    knop(btw.tabs->widget(2), QStringLiteral("Bewaren"))->click();
    EXPECT_EQ(fx.kolom(QStringLiteral("select NUMMER || '|' || KODE || '|' || OMSCHRIJVING from BTW where KODE = 'N'")),
              QStringList{"3|N|Nul"});
    EXPECT_EQ(fx.dialogs.texts(), QStringList{});
}

// A VAT rate deleted on its tab, and a new item the grower cancels, are gone
// from the database at once, not at the next save of their list.
TEST_F(EKTStamgegevens, VerwijderenStaatMeteenInDeDatabase)
{
    {
        TfrmBTWTarieven btw(ekt);
        btw.show();
        testsupport::klik(btw, QStringLiteral("Mogelijke BTW Tarieven"));
        QAbstractItemModel *tarieven = btw.gridBTW->model();
        // The row is found by its description, so the test does not depend on the order of the
        // grid.
        int laag = -1;
        for (int rij = 0; rij < tarieven->rowCount(); ++rij)
            if (tarieven->index(rij, 2).data().toString() == QStringLiteral("Laag"))
                laag = rij;
        ASSERT_GE(laag, 0);
        // A real click makes the row current, and "Verwijderen" then acts on it. `visualRect`
        // gives viewport coordinates, so the click goes to the viewport; the tab was opened first
        // so that the grid is laid out.
        QTest::mouseClick(btw.gridBTW->viewport(), Qt::LeftButton, {},
                          btw.gridBTW->visualRect(tarieven->index(laag, 2)).center());
        testsupport::klik(btw, QStringLiteral("Verwijderen"));
        // Read while the window is still open, so a save on closing cannot be what removed the
        // row.
        EXPECT_EQ(fx.kolom(QStringLiteral("select OMSCHRIJVING from BTW order by NUMMER")), QStringList{"Hoog"});
    }
    {
        TfrmFactureren factuur(nullptr, modules.dm, modules.ekt, modules.dialogs, 40817, true, 0, 0);
        factuur.show();
        testsupport::klik(factuur, QStringLiteral("Factuuritems"));
        // Set up before "Nieuw" is clicked, because that click opens the dialog. The flag proves
        // that the dialog really appeared; otherwise the check on the table could pass without
        // anything having been cancelled.
        const auto geopend = testsupport::bijVenster(QStringLiteral("Gegevensbeheer Factuuritem"), [](QDialog &d) {
            testsupport::klik(d, QStringLiteral("Annuleren"));
        });
        testsupport::klik(factuur, QStringLiteral("Nieuw"));
        EXPECT_TRUE(*geopend);
        EXPECT_EQ(fx.kolom(QStringLiteral("select CODE from FACTUURITEMS")), QStringList{"ADM"});
    }
    EXPECT_EQ(fx.dialogs.texts(), QStringList{});
}

// Each list an edit dialog works on reaches it as a model of the module: the
// model shows the list's rows, a binder over it shows the current row, and
// the module's row calls keep or drop what was typed.
TEST_F(EKTStamgegevens, EachDialogsListIsAModelOfTheModuleAndItsRowIsKeptOrDropped)
{
    // One list with the key that identifies its row, the text field to type in, and whether the
    // typed text is kept or dropped.
    struct Geval {
        TDM_EKT::Lijst lijst;
        const char *tabel;
        const char *sleutel;
        const char *veld;
        bool bewaren;
    };
    // For each list the keeping case comes first, so the dropping case starts from the changed
    // text: 'Van DijkX' is read, typed on and must come back as 'Van DijkX'.
    const Geval gevallen[] = {
        {TDM_EKT::Lijst::Kwekers, "EKT_KWEKERS", "FH_NUMMER", "NAAM", true},
        {TDM_EKT::Lijst::Kwekers, "EKT_KWEKERS", "FH_NUMMER", "NAAM", false},
        {TDM_EKT::Lijst::Tarieven, "TARIEVEN_FACTURATIE", "NUMMER", "OMSCHRIJVING", true},
        {TDM_EKT::Lijst::Tarieven, "TARIEVEN_FACTURATIE", "NUMMER", "OMSCHRIJVING", false},
        {TDM_EKT::Lijst::Factuuritems, "FACTUURITEMS", "NUMMER", "OMSCHRIJVING", true},
        {TDM_EKT::Lijst::Factuuritems, "FACTUURITEMS", "NUMMER", "OMSCHRIJVING", false},
    };
    for (const Geval &g : gevallen) {
        const std::string naam = std::string(g.tabel) + (g.bewaren ? " bewaard" : " geannuleerd");
        ekt.LijstOpenen(g.lijst);
        QWidget venster;
        platform::DatasetModel *model = ekt.Model(g.lijst, &venster);
        EXPECT_EQ(fx.kolom(QStringLiteral("select count(*) from %1").arg(QLatin1String(g.tabel))),
                  QStringList{QString::number(model->rowCount())})
            << naam;
        // The first `arg` fills %1 to %3 and the second the remaining %4 with the current row's
        // key. The query is built before editing, so it keeps pointing at the same row afterwards.
        const QString opgeslagen = QStringLiteral("select %1 from %2 where %3 = %4")
                                       .arg(QLatin1String(g.veld), QLatin1String(g.tabel), QLatin1String(g.sleutel))
                                       .arg(ekt.HuidigGetal(g.lijst, QLatin1String(g.sleutel)));
        const QStringList was = fx.kolom(opgeslagen);
        ASSERT_EQ(was.size(), 1) << naam;
        EXPECT_EQ(ekt.HuidigeTekst(g.lijst, QLatin1String(g.veld)), was.front()) << naam;
        platform::DataBinder binder(model);
        QLineEdit edit;
        binder.bind(&edit, QLatin1String(g.veld));
        EXPECT_EQ(edit.text(), was.front()) << naam;

        // The row is put in edit mode before typing. The X lands behind the bound text, and no
        // `editingFinished` is sent here, so the typed text has to reach the row without it.
        ekt.RijBewerken(g.lijst);
        QTest::keyClicks(&edit, QStringLiteral("X"));
        if (g.bewaren)
            EXPECT_TRUE(ekt.RijBewaren(g.lijst)) << naam;
        else
            ekt.RijAnnuleren(g.lijst);
        const QString nu = g.bewaren ? was.front() + QLatin1Char('X') : was.front();
        EXPECT_EQ(fx.kolom(opgeslagen), QStringList{nu}) << naam;
        // The edit must follow the row as well: after cancelling it shows the stored text again,
        // without the X.
        EXPECT_EQ(edit.text(), nu) << naam;
    }
    EXPECT_EQ(fx.dialogs.texts(), QStringList{});
}
