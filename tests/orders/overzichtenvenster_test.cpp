// The window "Overzichten", headless, opened from its menu item on results
// stored by the real reader: choice lists read when first used, the lots of
// a selection with their totals, the feature panels, the transactions of a
// lot, the enabled states per tab, a PDF export, a failed export, a stopped
// read, and every control in sight on a laptop screen.
#include "core/settings/datafolders.h"
#include "core/settings/instellingen.h"
#include "core/forms/formhelpers.h"
#include "orders/results/dmoverzichten.h"
#include "orders/forms/results/frmoverzichten.h"
#include "orders/installatie.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/system/unzip.h"
#include "platform/forms/voortgang.h"
#include "tests/orders/opbrengstfixture.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/windows/overzichtenvenster.h"
#include "tests/support/windows/testshell.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace orders;

namespace {

// Catches what the window hands to the desktop to open.
class Opener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> geopend;
public slots:
    void open(const QUrl &url) { geopend << url; }
};

// The rows the program's connection has read from `tabel` so far.
qint64 gelezenRijen(Opbrengsten &o, const QString &tabel)
{
    return o.kolom(QStringLiteral("select coalesce(sum(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS), 0) "
                                  "from MON$TABLE_STATS T join MON$RECORD_STATS R on R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                                  "join MON$ATTACHMENTS A on A.MON$STAT_ID = T.MON$STAT_ID "
                                  "where A.MON$ATTACHMENT_ID = current_connection and T.MON$TABLE_NAME = '%1'")
                       .arg(tabel))
        .value(0)
        .toLongLong();
}

// A click on a list, as the grower opens it; its pop-up closes again.
void openLijst(QWidget *lijst)
{
    QTimer sluiter;
    QObject::connect(&sluiter, &QTimer::timeout, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    sluiter.start(10);
    QTest::mouseClick(lijst, Qt::LeftButton);
    while (QApplication::activePopupWidget())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Why `w` is not wholly in sight in `venster`: outside a control around it
// (the window included), or narrower than its text needs; empty when it is.
QString nietInZicht(const QWidget *w, const QWidget *venster)
{
    const QString naam = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QString tekst = qobject_cast<const QAbstractButton *>(w) ? qobject_cast<const QAbstractButton *>(w)->text()
                          : qobject_cast<const QLabel *>(w)    ? qobject_cast<const QLabel *>(w)->text()
                          : qobject_cast<const QGroupBox *>(w) ? qobject_cast<const QGroupBox *>(w)->title()
                                                               : QString();
    const QString wie = naam + QStringLiteral(" \"") + tekst + QStringLiteral("\"");
    for (const QWidget *rond = w->parentWidget(); rond; rond = rond->parentWidget()) {
        const QRect plek(w->mapTo(rond, QPoint(0, 0)), w->size());
        if (!rond->rect().contains(plek))
            return wie + QStringLiteral(" cut off by ") + QString::fromLatin1(rond->metaObject()->className()) + u' '
                   + rond->objectName();
        if (rond == venster)
            break;
    }
    // A control given a fixed width needs its text's; the others what their layout asks at least.
    const int nodig = w->minimumWidth() == w->maximumWidth() ? w->fontMetrics().horizontalAdvance(tekst) : w->minimumSizeHint().width();
    if (w->width() < nodig || w->height() < w->minimumSizeHint().height())
        return wie + QStringLiteral(" squeezed below its text");
    return {};
}

} // namespace

TEST(OverzichtenVenster, OpensFromTheMenuAndShowsTheSelection)
{
    Opbrengsten o;
    o.leesDriePartijen();
    o.leesFixture(QStringLiteral("ptyvwd_correctie.edi"));
    o.leesFixture(QStringLiteral("dagsta.edi"));
    QHash<QString, qint64> gelezen;
    for (const char *tabel : {"PTYVWD_KENMERKEN", "PTYVWD_LIN", "DAGSTAAT"})
        gelezen.insert(QLatin1String(tabel), gelezenRijen(o, QLatin1String(tabel)));
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Overzichten"));
        v.show();
        // The window opens without reading its choice lists: none is filled,
        // and no feature, transaction line or day statement was read.
        for (const QString &tabel : gelezen.keys())
            EXPECT_EQ(gelezenRijen(o, tabel), gelezen.value(tabel)) << tabel.toStdString();
        for (QComboBox *lijst : {v.cbSelProdukten, v.cbSelKopers, v.cbSelKweker, v.cbSelServicecode})
            EXPECT_EQ(lijst->count(), 0) << lijst->objectName().toStdString();
        EXPECT_EQ(v.clbVestigingen->count(), 0);
        EXPECT_FALSE(v.Module()->cdsLinKopers->active());
        ASSERT_EQ(v.Panelen().size(), 1u);
        EXPECT_EQ(v.Panelen().front()->cbSK->count(), 0);
        EXPECT_EQ(v.btnVestigingen->text(), QStringLiteral("alle"));

        // Each list has the choices from the stored results once opened.
        for (QWidget *lijst : std::initializer_list<QWidget *>{v.btnVestigingen, v.cbSelProdukten, v.cbSelKopers, v.cbSelKweker,
                                                             v.Panelen().front()->cbSK})
            openLijst(lijst);
        // By keyboard: tabbing past a list leaves it unread, a key on it reads it.
        QTest::keyClick(v.cbSelServicecode, Qt::Key_Tab);
        EXPECT_EQ(v.cbSelServicecode->count(), 0);
        QTest::keyClick(v.cbSelServicecode, Qt::Key_Down);
        EXPECT_EQ(v.clbVestigingen->count(), 2);
        EXPECT_GE(v.cbSelProdukten->findData(QStringLiteral("104935")), 0);
        EXPECT_EQ(v.cbSelKopers->count(), 3);
        EXPECT_EQ(v.cbSelKopers->itemText(0), QStringLiteral("1234 (BLOEMEN BV) "));
        EXPECT_EQ(v.cbSelServicecode->count(), 2);
        EXPECT_GE(v.cbSelKweker->count(), 1);
        EXPECT_EQ(v.Sorteercodes().first().first, QStringLiteral("geen"));
        EXPECT_EQ(v.Panelen().front()->cbSK->count(), v.Sorteercodes().size());
        // Unticking a site narrows the selection and names the sites left.
        v.clbVestigingen->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(v.Selectie().vestigingen.size(), 1);
        EXPECT_EQ(v.btnVestigingen->text(), v.clbVestigingen->item(1)->text());
        v.clbVestigingen->item(0)->setCheckState(Qt::Checked);
        EXPECT_TRUE(v.Selectie().vestigingen.isEmpty());
        EXPECT_EQ(v.btnVestigingen->text(), QStringLiteral("alle"));
        // The lots of the selection; the transaction lines wait for a tab that shows them.
        EXPECT_TRUE(v.Module()->cdsPTYVWD->active());
        EXPECT_FALSE(v.Module()->cdsLIN_Overzicht->active());

        v.rbPeriode_Geen->setChecked(true);
        v.acMaak_Overzicht->trigger();
        EXPECT_EQ(v.Module()->cdsPTYVWD->recordCount(), 3);
        EXPECT_EQ(v.VoetTekst(v.dbgPartijopbrengsten, QStringLiteral("AANTAL_FUSTEN")), QStringLiteral("14"));
        EXPECT_EQ(v.VoetTekst(v.dbgPartijopbrengsten, QStringLiteral("AANTAL_STUKS")), QStringLiteral("160"));
        // Every title reads whole after the lots were read again.
        QHeaderView *kop = v.dbgPartijopbrengsten->horizontalHeader();
        for (int k = 0; k < kop->count(); ++k) {
            if (!kop->isSectionHidden(k)) {
                EXPECT_GE(kop->sectionSize(k), kop->sectionSizeHint(k)) << k;
            }
        }

        // A lot with an unprocessed correction is red in every column.
        ASSERT_TRUE(v.Module()->cdsPTYVWD->locate(QStringLiteral("BARCODE"), QStringLiteral("ABC123C")));
        const int rij = v.Module()->cdsPTYVWD->currentViewRow();
        for (int k : {0, 4, 8})
            EXPECT_EQ(v.dbgPartijopbrengsten->model()->index(rij, k).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red)) << k;

        // A feature value narrows the lots and adds an empty panel.
        TSorteerPanel *panel = v.Panelen().front();
        const int s20 = panel->cbSK->findData(QStringLiteral("S20"));
        ASSERT_GE(s20, 0);
        panel->cbSK->setCurrentIndex(s20);
        panel->OnSKChange(*panel, panel->Sorteercode(), panel->cbSKWaarde);
        EXPECT_EQ(panel->cbSKWaarde->count(), 2);
        panel->cbSKWaarde->setCurrentText(QStringLiteral("070"));
        panel->OnWaardeChange(*panel, panel->Waarde(), panel->Index);
        EXPECT_EQ(v.Panelen().size(), 2u);
        EXPECT_EQ(v.Module()->cdsPTYVWD->recordCount(), 1);
        EXPECT_TRUE(v.btnWisFilters->isEnabled());
        EXPECT_EQ(v.KenmerkenTekst(), panel->SorteercodeTekst() + QStringLiteral(" = 070"));
        v.FiltersWissen();
        EXPECT_EQ(v.Panelen().size(), 1u);
        EXPECT_EQ(panel->Waarde(), QString());

        // The details tab shows the current lot's transactions.
        v.acMaak_Overzicht->trigger();
        ASSERT_TRUE(v.Module()->cdsPTYVWD->locate(QStringLiteral("BARCODE"), QStringLiteral("ABC123C")));
        EXPECT_FALSE(v.Module()->cdsLIN_Partij->active());
        v.pcOpbrengsten->setCurrentIndex(1);
        ASSERT_TRUE(v.Module()->cdsLIN_Partij->active());
        EXPECT_EQ(v.Module()->cdsLIN_Partij->recordCount(), 2);
        // Another lot: its own lines; the transactions tab has read nothing yet.
        ASSERT_TRUE(v.Module()->cdsPTYVWD->locate(QStringLiteral("BARCODE"), QStringLiteral("GHI789E")));
        EXPECT_EQ(v.Module()->cdsLIN_Partij->recordCount(), 1);
        EXPECT_FALSE(v.Module()->cdsLIN_Overzicht->active());
        EXPECT_TRUE(v.gbOverige->isHidden());

        // The transactions of a buyer, with their totals.
        v.pcOpbrengsten->setCurrentIndex(2);
        v.selKoper->setChecked(true);
        v.cbSelKopers->setCurrentIndex(0);
        v.acMaak_Overzicht->trigger();
        EXPECT_EQ(v.Module()->cdsLIN_Overzicht->recordCount(), 2);
        EXPECT_EQ(v.TransactieFusten(), 5);
        EXPECT_DOUBLE_EQ(v.TransactieBedrag(), 23.5);
        EXPECT_TRUE(v.acPDF->isEnabled());
        // Turning to another tab and back reads nothing again; another buyer does.
        {
            QObject teller;
            int gelezen = 0;
            QObject::connect(v.Module()->cdsLIN_Overzicht, &platform::Dataset::rowsReset, &teller, [&] { ++gelezen; });
            v.pcOpbrengsten->setCurrentIndex(1);
            v.pcOpbrengsten->setCurrentIndex(2);
            EXPECT_EQ(gelezen, 0);
            v.cbSelKopers->setCurrentIndex(1);
            v.pcOpbrengsten->setCurrentIndex(1);
            v.pcOpbrengsten->setCurrentIndex(2);
            EXPECT_GT(gelezen, 0);
            EXPECT_EQ(v.Module()->cdsLIN_Overzicht->recordCount(), 1);
            v.cbSelKopers->setCurrentIndex(0);
        }

        // Day statements and buyer totals (the buyer choice does not narrow
        // them); nothing to print on the buyers tab.
        v.pcOpbrengsten->setCurrentIndex(3);
        v.acMaak_Overzicht->trigger();
        EXPECT_EQ(v.Module()->cdsDagstaat->recordCount(), 3);
        v.pcOpbrengsten->setCurrentIndex(4);
        v.acMaak_Overzicht->trigger();
        EXPECT_EQ(v.Module()->cdsKopersoverzicht->recordCount(), 3);
        for (QAction *a : {v.acPrint, v.acPDF, v.acExcel})
            EXPECT_FALSE(a->isEnabled());

        // Nothing waiting in the incoming folder: the message names it.
        v.acBerichtenLezen->trigger();
        EXPECT_EQ(o.fx.dialogs.texts().last(), QStringLiteral("Er zijn geen bestanden gevonden om in te lezen in map ")
                                                   + o.fx.dm.cdsAlginst->fieldByName(QStringLiteral("DIR3")).asString());

        // Presets "A" and "E".
        v.btnVoorkeuren.at(0)->click();
        EXPECT_TRUE(v.selProdukt->isChecked());
        EXPECT_FALSE(v.selKoper->isChecked());
        EXPECT_EQ(v.cbSelVerkoopWijze->currentText(), QStringLiteral("Klok"));
        v.btnVoorkeuren.at(4)->click();
        EXPECT_TRUE(v.selKoper->isChecked() && v.selServiceKode->isChecked() && v.SelVerkoopWijze->isChecked());
    });
}

// Results the reader stores while the window is open join its lots at once,
// without "Maak overzicht"; a hidden window reads nothing, and once shown
// again it reads what it missed.
TEST(OverzichtenVenster, ResultsStoredMeanwhileJoinTheShownLots)
{
    Opbrengsten o;
    o.leesDriePartijen();
    const auto nieuwePartij = [&o](const char *code, const QString &referentie) {
        Opbrengsten::Partij partij = Opbrengsten::DriePartijen().first();
        partij.code = code;
        o.lees(referentie + QStringLiteral(".edi"), Opbrengsten::Bericht(referentie, QStringLiteral("20240318"), {partij}));
    };
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.show();
        v.rbPeriode_Geen->setChecked(true);
        v.acMaak_Overzicht->trigger();
        const platform::Dataset &partijen = *v.Module()->cdsPTYVWD;
        ASSERT_EQ(partijen.recordCount(), 3);

        nieuwePartij("JKL012", QStringLiteral("PV240318A"));
        EXPECT_EQ(partijen.recordCount(), 4);
        EXPECT_EQ(v.dbgPartijopbrengsten->model()->rowCount(), 4);

        QSignalSpy gelezen(&partijen, &platform::Dataset::rowsReset);
        v.hide();
        nieuwePartij("MNO345", QStringLiteral("PV240318B"));
        EXPECT_EQ(gelezen.count(), 0);
        v.show();
        EXPECT_GT(gelezen.count(), 0);
        EXPECT_EQ(partijen.recordCount(), 5);
    });
}

// "Klaargezette berichten inlezen" reads through a reading window nobody
// sees: what that window's lists would say comes in the one box after the
// read. A waiting result file for lots that another message already gave
// results names each lot; a waiting file that is not read is named with its
// reason, not told as no file found.
TEST(OverzichtenVenster, WaitingMessagesTellWhatTheReadingFound)
{
    Opbrengsten o;
    o.leesFixture(QStringLiteral("ptyvwd_ochtend.edi"));
    const QDir wachtend(o.fx.dm.instellingen().ontvangenMap());
    const auto zetKlaar = [&wachtend](const QString &naam, const QByteArray &inhoud) {
        QFile f(wachtend.filePath(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
        f.write(inhoud);
    };
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.show();
        struct Geval {
            const char *naam;
            QString bestand;
            QByteArray inhoud;
            QString begin;          // the box's first lines
            QStringList partijen;   // the lots it names as given results before
        };
        const Geval gevallen[] = {
            {"tweede uitslag voor dezelfde partijen", QStringLiteral("middag.edi"), Opbrengsten::MiddagMetOchtendpartij(),
             QStringLiteral("Er is 1 bestand ingelezen.\n\nMeldingen:\n"), {QStringLiteral("AAA111C")}},
            {"onleesbaar bestand", QStringLiteral("x.edi"), "geen bericht\n",
             QStringLiteral("Er zijn geen bestanden ingelezen\n\nNiet gelukt:\nx.edi: Bestandstype onbekend."), {}},
        };
        for (const Geval &g : gevallen) {
            SCOPED_TRACE(g.naam);
            zetKlaar(g.bestand, g.inhoud);
            o.fx.dialogs.clear();
            testsupport::menu(v, {QStringLiteral("Acties"), QStringLiteral("Klaargezette berichten inlezen")});
            ASSERT_EQ(o.fx.dialogs.texts().size(), 1) << o.fx.dialogs.texts().join(u'|').toStdString();
            const QString melding = o.fx.dialogs.texts().first();
            EXPECT_TRUE(melding.startsWith(g.begin)) << melding.toStdString();
            EXPECT_EQ(melding.count(QStringLiteral("heeft al opbrengsten uit bericht ")), g.partijen.size()) << melding.toStdString();
            for (const QString &partij : g.partijen)
                EXPECT_TRUE(melding.contains(g.bestand + QStringLiteral(": Partij %1 heeft al opbrengsten uit bericht ").arg(partij)))
                    << melding.toStdString();
        }
        // Both results of each lot are kept, as the box says.
        EXPECT_EQ(o.getal(QStringLiteral("select count(*) from PTYVWD where BARCODE = 'AAA111C'")), 2);
    });
}

// A day statement the reader stores while the window shows the day
// statistics joins them without "Maak overzicht".
TEST(OverzichtenVenster, ADayStatementStoredMeanwhileJoinsTheShownStatistics)
{
    Opbrengsten o;
    o.leesDriePartijen();
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.show();
        v.rbPeriode_Geen->setChecked(true);
        v.pcOpbrengsten->setCurrentIndex(3);
        v.acMaak_Overzicht->trigger();
        const platform::Dataset &dagstaat = *v.Module()->cdsDagstaat;
        ASSERT_TRUE(dagstaat.active());
        ASSERT_EQ(dagstaat.recordCount(), 0);
        o.leesFixture(QStringLiteral("dagsta.edi"));
        EXPECT_GT(dagstaat.recordCount(), 0);
        EXPECT_EQ(v.dbgDagstatistiek->model()->rowCount(), dagstaat.recordCount());
    });
}

// What the grower changes through the "Acties" menu or the lot grid's
// "Verwijderen" shows at once, footer included, in every overview that is
// open, each reading its lots once; a hidden overview reads nothing until it
// is shown again.
TEST(OverzichtenVenster, MaintenanceActionsShowInEveryOpenOverviewOnce)
{
    Opbrengsten o;
    o.leesDriePartijen();
    o.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING, AANTAL_FUSTEN) "
                         "select NUMMER + 100, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING, AANTAL_FUSTEN from PTYVWD "
                         "where BARCODE = 'DEF456D'"));
    const OverzichtModules m{o.fx, o.vbn};
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        TfrmOverzichten ander(m.modules);
        TfrmOverzichten verborgen(m.modules);
        for (TfrmOverzichten *w : {&v, &ander, &verborgen}) {
            w->show();
            w->rbPeriode_Geen->setChecked(true);
            w->acMaak_Overzicht->trigger();
            ASSERT_EQ(w->Module()->cdsPTYVWD->recordCount(), 4);
        }
        verborgen.hide();
        const auto uitMenu = [&v](const QString &tekst) {
            for (QAction *a : v.mnActies->actions())
                if (a->text() == tekst && a->isEnabled())
                    return a->trigger();
            ADD_FAILURE() << "geen " << tekst.toStdString() << " in Acties";
        };
        struct Stap {
            const char *naam;
            QStringList antwoorden;
            std::function<void()> doe;
        };
        const Stap stappen[] = {
            {"de partij verwijderen", {"Ja"}, [&] {
                 testsupport::klikOpCel(v.dbgPartijopbrengsten, testsupport::celMet(v.dbgPartijopbrengsten, QStringLiteral("GHI789E")));
                 testsupport::klik(v, QStringLiteral("Verwijderen"));
             }},
            {"dubbele barcode", {"Ja"}, [&] { uitMenu(QStringLiteral("Dubbele barcode corrigeren...")); }},
            // Totals lost outside the program come back from the transactions.
            {"gemiddelden", {}, [&] {
                 o.sql(QStringLiteral("update PTYVWD set AANTAL_FUSTEN = 0"));
                 uitMenu(QStringLiteral("Gemiddelden Herberekenen"));
             }},
            {"alles verwijderen", {"Ja", "OK"}, [&] { uitMenu(QStringLiteral("Alle Partijen Verwijderen (schone lei)")); }},
        };
        std::vector<std::unique_ptr<QSignalSpy>> gelezen;
        for (const Stap &stap : stappen) {
            gelezen.clear();
            for (TfrmOverzichten *w : {&v, &ander, &verborgen})
                gelezen.push_back(std::make_unique<QSignalSpy>(w->Module()->cdsPTYVWD, &platform::Dataset::rowsReset));
            for (const QString &knop : stap.antwoorden)
                testsupport::antwoord(o.fx.dialogs, knop);
            stap.doe();
            const int partijen = o.getal(QStringLiteral("select count(*) from PTYVWD"));
            const QString fusten = QString::number(o.getal(QStringLiteral("select coalesce(sum(AANTAL_FUSTEN), 0) from PTYVWD")));
            for (TfrmOverzichten *w : {&v, &ander}) {
                EXPECT_EQ(w->Module()->cdsPTYVWD->recordCount(), partijen) << stap.naam;
                EXPECT_EQ(w->dbgPartijopbrengsten->model()->rowCount(), partijen) << stap.naam;
                EXPECT_EQ(w->VoetTekst(w->dbgPartijopbrengsten, QStringLiteral("AANTAL_FUSTEN")), fusten) << stap.naam;
            }
            EXPECT_EQ(gelezen.at(0)->count(), 1) << stap.naam;
            EXPECT_EQ(gelezen.at(1)->count(), 1) << stap.naam;
            EXPECT_EQ(gelezen.at(2)->count(), 0) << stap.naam;
        }
        EXPECT_EQ(v.Module()->cdsPTYVWD->recordCount(), 0);
        EXPECT_TRUE(o.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error).isEmpty());

        verborgen.show();
        EXPECT_EQ(gelezen.at(2)->count(), 1);
        EXPECT_EQ(verborgen.Module()->cdsPTYVWD->recordCount(), 0);
        EXPECT_EQ(verborgen.VoetTekst(verborgen.dbgPartijopbrengsten, QStringLiteral("AANTAL_FUSTEN")), QStringLiteral("0"));
    });
}

// The duplicate correction from the "Acties" menu tells its outcome in one
// box: the lots it removed after "Ja", or that there were none.
TEST(OverzichtenVenster, TheDuplicateCorrectionTellsItsOutcomeOnce)
{
    Opbrengsten o;
    o.leesDriePartijen();
    o.sql(QStringLiteral("insert into PTYVWD (NUMMER, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING, AANTAL_FUSTEN) "
                         "select NUMMER + 100, BARCODE, PRODUCT, DATUM_TRANSACTIE, TRANSACTIE_VEILING, AANTAL_FUSTEN from PTYVWD "
                         "where BARCODE = 'DEF456D'"));
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.show();
        const auto uitMenu = [&v] {
            for (QAction *a : v.mnActies->actions())
                if (a->text() == QStringLiteral("Dubbele barcode corrigeren...") && a->isEnabled())
                    return a->trigger();
            ADD_FAILURE() << "geen Dubbele barcode corrigeren in Acties";
        };
        using Kind = testsupport::ScriptedDialogs::Kind;
        const auto berichten = [&] {
            QStringList teksten;
            for (const Kind soort : {Kind::Message, Kind::Warning, Kind::Error})
                teksten << o.fx.dialogs.texts(soort);
            return teksten;
        };
        o.fx.dialogs.clear();
        testsupport::antwoord(o.fx.dialogs, QStringLiteral("Ja"));
        uitMenu();
        EXPECT_EQ(o.getal(QStringLiteral("select count(*) from PTYVWD where BARCODE = 'DEF456D'")), 1);
        EXPECT_EQ(o.fx.dialogs.texts(Kind::Ask).size(), 1);
        EXPECT_EQ(berichten(), QStringList{QStringLiteral("Opbrengstgegevens zijn gecorrigeerd. De volgende 1 partijgegevens zijn "
                                                          "verwijderd: DEF456D, ")});

        o.fx.dialogs.clear();
        uitMenu();
        EXPECT_EQ(o.fx.dialogs.texts(), QStringList{QStringLiteral("Er zijn geen dubbele partijen gevonden.")});
    });
}

// "Verversen" under the lots reads what changed outside the program, the
// footer included.
TEST(OverzichtenVenster, VerversenReadsTheLotsAndTheirFooter)
{
    Opbrengsten o;
    o.leesDriePartijen();
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.show();
        v.rbPeriode_Geen->setChecked(true);
        v.acMaak_Overzicht->trigger();
        o.sql(QStringLiteral("update PTYVWD set AANTAL_FUSTEN = AANTAL_FUSTEN + 1"));
        testsupport::klik(v, QStringLiteral("Verversen"));
        EXPECT_EQ(v.VoetTekst(v.dbgPartijopbrengsten, QStringLiteral("AANTAL_FUSTEN")),
                  QString::number(o.getal(QStringLiteral("select sum(AANTAL_FUSTEN) from PTYVWD"))));
    });
}

// The window opens on the period the grower left it on. On "Geen (alle)" it
// opens without reading the lots of every year, and "Maak Overzicht" reads
// them all with their footer; left on "Vandaag", it opens on today's lots.
TEST(OverzichtenVenster, ARememberedWholeHistoryIsReadWhenTheGrowerAsks)
{
    Opbrengsten o;
    o.leesDriePartijen();
    const QString alleFusten = QString::number(o.getal(QStringLiteral("select sum(AANTAL_FUSTEN) from PTYVWD")));
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.show();
        testsupport::klik(v, QStringLiteral("Geen (alle)"));
        testsupport::klik(v, QStringLiteral("Sluiten"));
    });
    for (int keer = 0; keer < 2; ++keer) {
        const qint64 gelezen = gelezenRijen(o, QStringLiteral("PTYVWD"));
        metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
            v.show();
            EXPECT_TRUE(v.rbPeriode_Geen->isChecked());
            EXPECT_EQ(gelezenRijen(o, QStringLiteral("PTYVWD")), gelezen);
            EXPECT_FALSE(v.Module()->cdsPTYVWD->active());
            EXPECT_EQ(v.VoetTekst(v.dbgPartijopbrengsten, QStringLiteral("AANTAL_FUSTEN")), QStringLiteral("0"));
            v.acMaak_Overzicht->trigger();
            EXPECT_EQ(v.Module()->cdsPTYVWD->recordCount(), 3);
            EXPECT_EQ(v.VoetTekst(v.dbgPartijopbrengsten, QStringLiteral("AANTAL_FUSTEN")), alleFusten);
            testsupport::klik(v, QStringLiteral("Sluiten"));
        });
    }
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.show();
        testsupport::klik(v, QStringLiteral("Vandaag"));
        testsupport::klik(v, QStringLiteral("Sluiten"));
    });
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        EXPECT_TRUE(v.rbPeriode_Vandaag->isChecked());
        EXPECT_TRUE(v.Module()->cdsPTYVWD->active());
    });
}

TEST(OverzichtenVenster, ExportsTheShownOverview)
{
    Opbrengsten o;
    o.leesDriePartijen();
    Opener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    QStringList bestanden;
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.rbPeriode_Geen->setChecked(true);
        v.acMaak_Overzicht->trigger();
        ASSERT_TRUE(v.acPDF->isEnabled());
        v.acPDF->trigger();
        v.acPDF->trigger();
        bestanden << v.LaatsteExport();
        v.acExcel->trigger();
        bestanden << v.LaatsteExport();
        v.pcOpbrengsten->setCurrentIndex(2);
        v.acMaak_Overzicht->trigger();
        v.acPDF->trigger();
        bestanden << v.LaatsteExport();
    });
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QString dag = QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"));
    ASSERT_EQ(bestanden.size(), 3);
    EXPECT_TRUE(bestanden.at(0).endsWith(QStringLiteral("Overzichten/qxOverzicht_PartijOpbrensten_%1_1.pdf").arg(dag))) << bestanden.at(0).toStdString();
    EXPECT_TRUE(bestanden.at(1).endsWith(QStringLiteral("qxOverzicht_PartijOpbrensten_%1.xlsx").arg(dag))) << bestanden.at(1).toStdString();
    EXPECT_TRUE(bestanden.at(2).contains(QStringLiteral("qxOverzicht_Transacties_"))) << bestanden.at(2).toStdString();
    EXPECT_EQ(opener.geopend.size(), 4);
    // Each file is named to the grower with its full path.
    for (const QString &bestand : bestanden)
        EXPECT_TRUE(o.fx.dialogs.texts().contains(core::GeschrevenBestandTekst(bestand))) << bestand.toStdString();
    // The spreadsheet read back: a real workbook whose cells carry numbers and dates, not text.
    QTemporaryDir uitgepakt;
    platform::TZip zip;
    zip.setArchiveName(bestanden.at(1));
    zip.ExtractFolder = uitgepakt.path();
    zip.ExtractOptions = platform::TZip::MappenHerstellen;
    ASSERT_GT(zip.Extract(), 0);
    const auto lees = [&](const char *naam) {
        QFile f(uitgepakt.filePath(QLatin1String(naam)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << naam;
        return QString::fromUtf8(f.readAll());
    };
    const QString blad = lees("xl/worksheets/sheet1.xml");
    // The product code and the lot's amount as numbers; 15 March 2024 as the date serial 45366.
    for (const char *cel : {"<v>104935</v>", "<v>19.5</v>", "<v>45366</v>"})
        EXPECT_TRUE(blad.contains(QLatin1String(cel))) << cel << "\n" << blad.toStdString();
    EXPECT_TRUE(blad.contains(QStringLiteral("<col "))) << "column widths";
    EXPECT_TRUE(lees("xl/styles.xml").contains(QStringLiteral("formatCode=\"dd-mm-yy\"")));
    // The sheet is named after the overview, not "Sheet1".
    EXPECT_TRUE(lees("xl/workbook.xml").contains(QStringLiteral("<sheet name=\"Partijgegevens\"")));
    const QString teksten = lees("xl/sharedStrings.xml");
    for (const char *tekst : {"ABC123C", "Barcode", "Tulvermark Overzicht Partijgegevens"})
        EXPECT_TRUE(teksten.contains(QLatin1String(tekst))) << tekst;
    for (const QString &b : bestanden)
        QFile::remove(b);
    QFile::remove(QFileInfo(bestanden.at(0)).path() + QStringLiteral("/qxOverzicht_PartijOpbrensten_%1.pdf").arg(dag));
}

// "Stoppen" in the progress window of a long read ends it; the window stays
// usable and the next "Maak overzicht" reads every lot.
TEST(OverzichtenVenster, StoppingTheReadLeavesTheWindowUsable)
{
    Opbrengsten o;
    o.leesDriePartijen();
    // Enough lots for the read to show its progress before it ends.
    o.sql(QStringLiteral("execute block as declare i integer = 0; begin while (i < 5000) do begin "
                         "insert into PTYVWD (NUMMER, BERICHT, PRODUCT, DATUM_TRANSACTIE, AANTAL_FUSTEN) "
                         "values (100000 + :i, 'VEEL', 104935, date '2024-03-15', 1); i = i + 1; end end"));
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.rbPeriode_Geen->setChecked(true);
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [] {
            platform::Voortgang *pass = platform::Voortgang::lopend();
            if (pass && pass->actieTekst()->text().endsWith(QStringLiteral("gelezen")))
                pass->stopKnop()->click();
        });
        stopper.start(0);
        v.acMaak_Overzicht->trigger();
        stopper.stop();
        EXPECT_EQ(platform::Voortgang::lopend(), nullptr);
        EXPECT_FALSE(v.Module()->cdsPTYVWD->active());
        EXPECT_EQ(v.VoetTekst(v.dbgPartijopbrengsten, QStringLiteral("AANTAL_FUSTEN")), QStringLiteral("0"));
        EXPECT_TRUE(o.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error).isEmpty());

        v.acMaak_Overzicht->trigger();
        EXPECT_EQ(v.Module()->cdsPTYVWD->recordCount(), 5003);
        EXPECT_EQ(v.VoetTekst(v.dbgPartijopbrengsten, QStringLiteral("AANTAL_FUSTEN")), QStringLiteral("5.014"));
        v.pcOpbrengsten->setCurrentIndex(1);
        EXPECT_TRUE(v.Module()->cdsLIN_Partij->active());
    });
}

// On a laptop screen of 1366 x 768 (1350 x 690 are left for the window once
// the task bar, the title bar and the frame are off) every filter control and
// button, the navigators of each tab, the legend and the tabs' captions are in
// sight and read whole, without scrolling: at the window's own size and at
// the whole screen.
TEST(OverzichtenVenster, EveryControlIsInSightOnALaptopScreen)
{
    Opbrengsten o;
    o.leesDriePartijen();
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        EXPECT_LE(v.width(), 1350);
        EXPECT_LE(v.height(), 690);
        v.show();
        v.KenmerkFilterToevoegen(); // two feature panels
        for (const QSize maat : {v.size(), QSize(1350, 690)}) {
            v.resize(maat);
            for (int tab = 0; tab < v.pcOpbrengsten->count(); ++tab) {
                v.pcOpbrengsten->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                const std::string waar = std::to_string(maat.width()) + "x" + std::to_string(maat.height()) + " tab " + std::to_string(tab);
                QList<QWidget *> controls;
                for (const char *deel : {"Selectie", "Knoppen", "Legenda"}) {
                    auto *paneel = v.findChild<QWidget *>(QLatin1String(deel));
                    ASSERT_NE(paneel, nullptr) << deel;
                    controls << paneel << paneel->findChildren<QWidget *>();
                }
                // The navigators of the tab in sight.
                for (QToolBar *balk : v.pcOpbrengsten->currentWidget()->findChildren<QToolBar *>())
                    controls << balk->findChildren<QWidget *>();
                int getoond = 0;
                for (QWidget *w : controls) {
                    const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
                                         || qobject_cast<QDateEdit *>(w) || qobject_cast<QLabel *>(w) || qobject_cast<QGroupBox *>(w);
                    if (!control || !w->isVisibleTo(&v))
                        continue;
                    ++getoond;
                    EXPECT_EQ(nietInZicht(w, &v), QString()) << waar;
                }
                EXPECT_GE(getoond, 30) << waar;
                // Nothing waits behind a tool bar's overflow.
                for (QToolButton *overloop : v.findChildren<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
                    EXPECT_FALSE(overloop->isVisibleTo(&v)) << waar;
                QTabBar *tabs = v.pcOpbrengsten->tabBar();
                for (int i = 0; i < tabs->count(); ++i)
                    EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString() << " " << waar;
                EXPECT_EQ(nietInZicht(tabs, &v), QString()) << waar;
                EXPECT_EQ(nietInZicht(v.pcOpbrengsten, &v), QString()) << waar;
            }
        }
    });
}

// An export to a folder that cannot be written names the file and the
// system's reason, and nothing is reported as written.
TEST(OverzichtenVenster, AnExportThatCannotBeWrittenSaysWhy)
{
    Opbrengsten o;
    o.leesDriePartijen();
    // The program folder and the user's folder lie below a file: no folder can be made there.
    QTemporaryDir map;
    const QString blok = map.filePath(QStringLiteral("blok"));
    QFile f(blok);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString programmaMap = core::ProgrammaMap;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    core::ProgrammaMap = blok + QLatin1Char('/');
    qputenv("XDG_DATA_HOME", QFile::encodeName(blok + QStringLiteral("/data")));
    metOverzichten(o.fx, o.vbn, [&](TfrmOverzichten &v) {
        v.rbPeriode_Geen->setChecked(true);
        v.acMaak_Overzicht->trigger();
        for (QAction *export_ : {v.acPDF, v.acExcel}) {
            o.fx.dialogs.clear();
            export_->trigger();
            EXPECT_TRUE(v.LaatsteExport().isEmpty());
            const QStringList fouten = o.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error);
            ASSERT_EQ(fouten.size(), 1) << o.fx.dialogs.texts().join(u'|').toStdString();
            EXPECT_TRUE(fouten.first().startsWith(QStringLiteral("Exporteren naar ") + blok + QLatin1Char('/'))) << fouten.first().toStdString();
            EXPECT_TRUE(fouten.first().endsWith(QStringLiteral(" niet geschreven: Not a directory"))) << fouten.first().toStdString();
        }
    });
    core::ProgrammaMap = programmaMap;
    qputenv("XDG_DATA_HOME", dataHome);
}

#include "overzichtenvenster_test.moc"
