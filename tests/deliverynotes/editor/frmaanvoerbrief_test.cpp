// The delivery-note editor as a window (offscreen): lots typed in by
// keyboard, saved, found again, one deleted, and a new note closed without
// keeping it.
#include "deliverynotes/forms/editor/frmaanvoerbrief.h"
#include "deliverynotes/forms/editor/editorplaats.h"
#include "deliverynotes/forms/printing/frmdlgfhmarges.h"
#include "deliverynotes/forms/trolleys/karverdelinggrid.h"
#include "deliverynotes/forms/stroombalk.h"
#include "deliverynotes/lots/partijgridmodel.h"
#include "core/settings/datafolders.h"
#include "platform/actions/wijzigingen.h"
#include "platform/system/logging.h"
#include "tests/support/windows/aanvoerbriefvensters.h"
#include "tests/support/windows/bediening.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCompleter>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace core;
using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

QTableView *grid(TfrmAanvoerbrief &frm)
{
    return frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
}

// The grid column of lot-grid column `nummer`.
int kolom(TfrmAanvoerbrief &frm, int nummer)
{
    return static_cast<PartijGridModel *>(grid(frm)->model())->kolomVan(nummer);
}

// Opens the cell (F2), replaces what it holds by `tekst` and presses Enter.
void typCel(QTableView *g, int rij, int kol, const QString &tekst)
{
    QApplication::setActiveWindow(g->window());
    g->setFocus();
    g->setCurrentIndex(g->model()->index(rij, kol));
    QTest::keyClick(g, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != g) << "no cell editor opened";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, tekst);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits and closes in a queued call
}

} // namespace

TEST(FrmAanvoerbrief, LotsTypedByKeyboardAreThereAfterReopening)
{
    VensterFixture f;
    int nummer = 0;
    {
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
        frm.show();
        nummer = frm.brief().Nummer();
        EXPECT_TRUE(frm.windowTitle().startsWith(QStringLiteral("NIEUWE EAB - Kleine Partij Bloemen KLOK (Klok) | Vestiging ")))
            << frm.windowTitle().toStdString();
        for (const char *code : {"TULP1", "tulp2", "TULP1"})
            typProduct(frm, QString::fromLatin1(code));
        QTableView *g = grid(frm);
        ASSERT_EQ(g->model()->rowCount(), 3);
        // Containers of each lot typed into the grid; Enter moves on to the next cell.
        const int fusten = kolom(frm, 4);
        for (int rij = 0; rij < 3; ++rij) {
            typCel(g, rij, fusten, QString::number(20 + rij));
            EXPECT_EQ(g->currentIndex().column(), kolom(frm, 5)) << rij;
        }
        // A lot never waits for a save: leaving its row stored it (the third,
        // still being typed in, holds its product's 12 in the database).
        EXPECT_EQ(f.getal(QStringLiteral("select sum(FUST_AANTAL) from EAB_PARTIJEN where EAB = %1").arg(nummer)), 20 + 21 + 12);
        typCel(g, 1, kolom(frm, 8), QStringLiteral("Paarse tulp"));
        f.fx.dialogs.answerYes(); // keep it
        frm.acSluitenExecute();
        EXPECT_FALSE(frm.isVisible());
    }
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB where NUMMER = %1").arg(nummer)), 1);

    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, nummer, AanvoerbriefOpties{}, nullptr);
    frm.show();
    QTableView *g = grid(frm);
    ASSERT_EQ(g->model()->rowCount(), 3);
    QAbstractItemModel *m = g->model();
    EXPECT_EQ(m->data(m->index(0, kolom(frm, 1))).toString(), QStringLiteral("TULP1"));
    EXPECT_EQ(m->data(m->index(1, kolom(frm, 1))).toString(), QStringLiteral("TULP2"));
    EXPECT_EQ(m->data(m->index(1, kolom(frm, 8))).toString(), QStringLiteral("Paarse tulp"));
    for (int rij = 0; rij < 3; ++rij)
        EXPECT_EQ(m->data(m->index(rij, kolom(frm, 4))).toInt(), 20 + rij);
    EXPECT_EQ(m->data(m->index(2, kolom(frm, 3))).toString(), QStringLiteral("C"));
    EXPECT_TRUE(frm.windowTitle().startsWith(QStringLiteral("EAB AB1000 - ")));

    // Delete the middle lot.
    g->setCurrentIndex(m->index(1, kolom(frm, 4)));
    f.fx.dialogs.answerYes();
    frm.acRegelVerwijderenExecute();
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(nummer)), 2);
    EXPECT_EQ(f.tekst(QStringLiteral("select list(FUST_AANTAL || VOLGLETTER, ' ') from (select * from EAB_PARTIJEN where EAB = %1 "
                                     "order by VOLGNUMMER)").arg(nummer)),
              QStringLiteral("20A 22B"));

    // An existing note is never deleted by closing it with "Nee".
    f.fx.dialogs.answerNo();
    frm.acAnnulerenExecute();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(nummer)), 2);
}

// The grower opens a note that was already made, walks over its lots and
// closes it: nothing is asked, nothing is written (the totals another
// workstation stored stay), nothing is announced, so the note list reads
// nothing again.
TEST(FrmAanvoerbrief, AVisitWithoutAChangeWritesAndReadsNothingOnClosing)
{
    VensterFixture f;
    int nummer = 0;
    {
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
        frm.show();
        nummer = frm.brief().Nummer();
        for (const char *code : {"TULP1", "TULP2", "ROOS1"})
            typProduct(frm, QString::fromLatin1(code));
        f.fx.dialogs.answerYes(); // keep it
        frm.acSluitenExecute();
        ASSERT_FALSE(frm.isVisible());
    }
    for (int n = 1; n <= 20; ++n)
        f.nota(nummer + n, QStringLiteral("KWEKERNUMMER"), QStringLiteral("4711"));
    QSqlDatabase ander = QSqlDatabase::cloneDatabase(f.fx.dm.sqlConn(), QStringLiteral("andere werkplek"));
    ASSERT_TRUE(ander.open()) << ander.lastError().text().toStdString();
    const auto rij = [&] {
        QSqlQuery q(ander);
        EXPECT_TRUE(q.exec(QStringLiteral("select * from EAB where NUMMER = %1").arg(nummer)) && q.next());
        QStringList waarden;
        for (int k = 0; k < q.record().count(); ++k)
            waarden << q.record().fieldName(k) + QLatin1Char('=') + q.value(k).toString();
        return waarden;
    };
    const auto zet = [&](const QString &sql) {
        QSqlQuery q(ander);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    };
    // Made and sent, its total set by another workstation: closing has
    // nothing to ask and nothing to put right.
    zet(QStringLiteral("update EAB set BERICHT = 'UNB+UNOA:3', FUSTENTOTAAL = 99 where NUMMER = %1").arg(nummer));
    const auto eabGelezen = [&] {
        return f.fx.kolom(QStringLiteral("select coalesce(sum(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS), 0) "
                                         "from MON$TABLE_STATS T join MON$RECORD_STATS R on R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                                         "join MON$ATTACHMENTS A on A.MON$STAT_ID = T.MON$STAT_ID "
                                         "where A.MON$ATTACHMENT_ID = current_connection and T.MON$TABLE_NAME = 'EAB'"))
            .value(0)
            .toLongLong();
    };
    const QStringList vooraf = rij();
    {
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, nummer, AanvoerbriefOpties{}, nullptr);
        frm.resize(testsupport::KleinScherm);
        frm.show();
        QApplication::setActiveWindow(&frm);
        int gemeld = 0;
        const QMetaObject::Connection melding = QObject::connect(&platform::Wijzigingen::instantie(), &platform::Wijzigingen::gewijzigd,
                                                                 [&gemeld] { ++gemeld; });
        const qint64 gelezenVooraf = eabGelezen();
        f.fx.dialogs.clear();

        QTableView *g = grid(frm);
        for (const int r : {1, 2, 0})
            ASSERT_TRUE(testsupport::klikOpCel(g, g->model()->index(r, kolom(frm, 4))));
        testsupport::klik(frm, QStringLiteral("Sluiten"));

        QObject::disconnect(melding);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_TRUE(f.fx.dialogs.texts().isEmpty()) << f.fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(gemeld, 0);
        const QStringList achteraf = rij();
        for (qsizetype k = 0; k < vooraf.size(); ++k)
            EXPECT_EQ(achteraf.value(k), vooraf[k]);
        // The one note at most, never the list of 21 (the query itself reads none).
        EXPECT_LE(eabGelezen() - gelezenVooraf, 1);
    }
    // Not made yet (the note list opens only such a note on a double click):
    // closing asks whether to keep it, and "Nee" keeps it as it was, with
    // nothing written, read or announced.
    zet(QStringLiteral("update EAB set BERICHT = null where NUMMER = %1").arg(nummer));
    {
        const QStringList nietGemaakt = rij();
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, nummer, AanvoerbriefOpties{}, nullptr);
        frm.resize(testsupport::KleinScherm);
        frm.show();
        QApplication::setActiveWindow(&frm);
        int gemeld = 0;
        const QMetaObject::Connection melding = QObject::connect(&platform::Wijzigingen::instantie(), &platform::Wijzigingen::gewijzigd,
                                                                 [&gemeld] { ++gemeld; });
        const qint64 gelezenVooraf = eabGelezen();
        f.fx.dialogs.clear();
        f.fx.dialogs.answerNo();
        testsupport::klik(frm, QStringLiteral("Sluiten"));

        QObject::disconnect(melding);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("EAB is nog niet aangemaakt/afgedrukt. Wilt u de gegevens wel bewaren ? ")});
        EXPECT_EQ(gemeld, 0);
        EXPECT_EQ(rij(), nietGemaakt);
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(nummer)), 3);
        EXPECT_LE(eabGelezen() - gelezenVooraf, 1);
    }
    zet(QStringLiteral("update EAB set BERICHT = 'UNB+UNOA:3' where NUMMER = %1").arg(nummer));
    // A lot changed does put the totals right.
    {
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, nummer, AanvoerbriefOpties{}, nullptr);
        frm.resize(testsupport::KleinScherm);
        frm.show();
        QTableView *g = grid(frm);
        testsupport::typInCel(g, 0, kolom(frm, 4), QStringLiteral("20"));
        ASSERT_TRUE(testsupport::klikOpCel(g, g->model()->index(1, kolom(frm, 4))));
        EXPECT_EQ(f.getal(QStringLiteral("select FUSTENTOTAAL from EAB where NUMMER = %1").arg(nummer)), 20 + 12 + 12);
        testsupport::klik(frm, QStringLiteral("Sluiten"));
    }
    ander.close();
}

// The columns of what hangs off each lot ("Extra Sorteerkenmerken",
// "Fotocodes", "Snijbloem") are read for the whole note at once: every lot
// shows its own, a lot without any shows nothing, also after a lot lost its
// codes and the grid was refreshed.
TEST(FrmAanvoerbrief, EachLotShowsItsOwnSortCodesPhotosAndKind)
{
    VensterFixture f;
    int nummer = 0;
    {
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
        frm.show();
        nummer = frm.brief().Nummer();
        for (const char *code : {"TULP1", "TULP2", "ROOS1"})
            typProduct(frm, QString::fromLatin1(code));
        f.fx.dialogs.answerYes(); // keep it
        frm.acSluitenExecute();
        ASSERT_FALSE(frm.isVisible());
    }
    const auto partij = [&](int volgnummer) {
        return f.getal(QStringLiteral("select NUMMER from EAB_PARTIJEN where EAB = %1 and VOLGNUMMER = %2").arg(nummer).arg(volgnummer));
    };
    const auto snijbloem = [&](int volgnummer) {
        return f.tekst(QStringLiteral("select P.SNIJBLOEME from EAB_PARTIJEN L join PRODUKT P on P.NUMMER = L.PRODUCTNUMMER "
                                      "where L.EAB = %1 and L.VOLGNUMMER = %2").arg(nummer).arg(volgnummer)).trimmed();
    };
    // The first lot's codes are stored out of order.
    f.sql(QStringLiteral("delete from EAB_PARTIJ_SORTEERKODEN where PARTIJ in (select NUMMER from EAB_PARTIJEN where EAB = %1)").arg(nummer));
    for (const auto &[volgnummer, positie, kode, waarde] :
         {std::tuple{1, 6, "S21", "002"}, std::tuple{1, 5, "S20", "040"}, std::tuple{3, 5, "L11", "100"}})
        f.sql(QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (%1, %2, '%3', '%4')")
                  .arg(partij(volgnummer)).arg(positie).arg(QLatin1String(kode), QLatin1String(waarde)));
    for (const auto &[volgnummer, positie, code] : {std::tuple{3, 2, "FOTO9"}, std::tuple{1, 1, "FOTO1"}, std::tuple{3, 1, "FOTO3"}})
        f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, %2, '%3')")
                  .arg(partij(volgnummer)).arg(positie).arg(QLatin1String(code)));

    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, nummer, AanvoerbriefOpties{}, nullptr);
    frm.show();
    QAbstractItemModel *m = grid(frm)->model();
    const auto cel = [&](int rij, int nummer) { return m->data(m->index(rij, kolom(frm, nummer))).toString(); };
    const QStringList kenmerken{QStringLiteral("[5] S20:040, [6] S21:002, "), QString(), QStringLiteral("[5] L11:100, ")};
    const QStringList fotos{QStringLiteral("FOTO1,"), QString(), QStringLiteral("FOTO3,FOTO9,")};
    for (int rij = 0; rij < 3; ++rij) {
        EXPECT_EQ(cel(rij, 27), kenmerken[rij]) << rij;
        EXPECT_EQ(cel(rij, 29), fotos[rij]) << rij;
        EXPECT_EQ(cel(rij, 45), snijbloem(rij + 1)) << rij;
        EXPECT_FALSE(cel(rij, 45).isEmpty()) << rij;
    }
    // The third lot loses its codes elsewhere; the refresh shows it.
    f.sql(QStringLiteral("delete from EAB_PARTIJ_SORTEERKODEN where PARTIJ = %1").arg(partij(3)));
    f.sql(QStringLiteral("delete from EAB_PARTIJ_BEELDEN where PARTIJ = %1").arg(partij(3)));
    frm.Verversen();
    EXPECT_EQ(cel(2, 27), QString());
    EXPECT_EQ(cel(2, 29), QString());
    EXPECT_EQ(cel(0, 27), kenmerken[0]);
    f.fx.dialogs.answerNo();
    frm.close();
}

TEST(FrmAanvoerbrief, DownOnTheLastLotAndInsertStartANewLot)
{
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    QApplication::setActiveWindow(&frm);
    typProduct(frm, QStringLiteral("TULP1"));
    QTableView *g = grid(frm);
    ASSERT_EQ(g->model()->rowCount(), 1);
    auto *product = frm.findChild<QLineEdit *>(QStringLiteral("lucbProducten"));
    for (const Qt::Key toets : {Qt::Key_Down, Qt::Key_Insert}) {
        g->setFocus();
        g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, kolom(frm, 4)));
        QTest::keyClick(g, toets);
        // The new lot's product is typed straight away.
        EXPECT_TRUE(product->hasFocus()) << toets;
        QTest::keyClicks(product, QStringLiteral("tulp2"));
        QTest::keyClick(product, Qt::Key_Return);
    }
    EXPECT_EQ(g->model()->rowCount(), 3);
}

// A lot the database refuses as the grower moves on to the next lot: the
// editor says why, the reason is in the log, and the grid stays on the lot.
TEST(FrmAanvoerbrief, ALotRefusedWhenTheGrowerMovesOnIsToldAndLogged)
{
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    QApplication::setActiveWindow(&frm);
    typProduct(frm, QStringLiteral("TULP1"));
    typProduct(frm, QStringLiteral("TULP2"));
    QTableView *g = grid(frm);
    ASSERT_EQ(g->model()->rowCount(), 2);
    const int fusten = testsupport::kolomVan(g, QStringLiteral("Aantal Fusten"));
    testsupport::typInCel(g, 1, fusten, QStringLiteral("8"));
    ASSERT_TRUE(testsupport::klikOpCel(g, g->model()->index(0, fusten)));
    // From here the database refuses every change of the note.
    f.sql(QStringLiteral("alter table EAB add constraint EAB_GEWEIGERD check (NUMMER < 0)"));
    QStringList gelogd;
    const int sink = platform::Log::addSink([&](const platform::LogEntry &e) { gelogd << e.text; });
    f.fx.dialogs.clear();

    testsupport::typInCel(g, 0, fusten, QStringLiteral("9"));
    ASSERT_TRUE(testsupport::klikOpCel(g, g->model()->index(1, fusten)));
    platform::Log::removeSink(sink);

    const QStringList meldingen = f.fx.dialogs.texts(Kind::Warning);
    ASSERT_EQ(meldingen.size(), 1) << f.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(meldingen.first().contains(QStringLiteral("EAB_GEWEIGERD"))) << meldingen.first().toStdString();
    EXPECT_TRUE(gelogd.contains(QStringLiteral("Andere partijregel kiezen mislukt: ") + meldingen.first())) << gelogd.join(u'|').toStdString();
    EXPECT_EQ(g->currentIndex().row(), 0);
}

// After Enter adds a lot the grower types its number of containers at once:
// the keys go into the quantity cell that shows as current, never back into
// the product box as a new product code.
TEST(FrmAanvoerbrief, TheQuantityTypedAfterEnterInTheProductBoxGoesIntoTheLot)
{
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.resize(testsupport::KleinScherm);
    frm.show();
    QApplication::setActiveWindow(&frm);
    const int nummer = frm.brief().Nummer();
    // A quantity taken for a product code would ask "Nieuwe kode. ...": No.
    f.fx.dialogs.setDefaultAnswer(platform::Answer::No);
    const struct {
        const char *code, *aantal;
        bool lijstDicht; // Escape closes the list of suggestions before Enter
        // Enter and the number typed in one go, before the lot is added: the
        // open list holds the keyboard then, so the window system hands every
        // one of those keys to the list's window, also after it closed.
        bool ineens;
    } partijen[] = {{"TULP1", "24", false, false}, {"tulp2", "7", true, false}, {"TULP1", "30", false, false}, {"tulp2", "5", false, true}};
    for (const auto &p : partijen) {
        testsupport::typ(frm, QStringLiteral("Product"), QLatin1String(p.code));
        // The list of suggestions opened as the grower typed.
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << p.code;
        if (p.ineens) {
            QWindow *lijst = QApplication::activePopupWidget()->window()->windowHandle();
            QTest::keyClick(lijst, Qt::Key_Return);
            for (const char *cijfer = p.aantal; *cijfer; ++cijfer)
                QTest::keyClick(lijst, *cijfer);
            QTest::keyClick(lijst, Qt::Key_Return);
            QApplication::processEvents();
            continue;
        }
        if (p.lijstDicht)
            testsupport::toets(Qt::Key_Escape);
        testsupport::toets(Qt::Key_Return);
        testsupport::typHier(QLatin1String(p.aantal), Qt::Key_Return);
        QApplication::processEvents(); // the cell editor commits in a queued call
    }
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Confirm).isEmpty()) << f.fx.dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(grid(frm)->model()->rowCount(), 4);
    testsupport::antwoord(f.fx.dialogs, QStringLiteral("Ja")); // keep it
    testsupport::klik(frm, QStringLiteral("Sluiten"));
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(f.tekst(QStringLiteral("select list(FUST_AANTAL, ' ') from (select * from EAB_PARTIJEN where EAB = %1 order by VOLGNUMMER)")
                          .arg(nummer)),
              QStringLiteral("24 7 30 5"));
}

// The grower changes the delivery date and prints at once, the date field
// still holding the keyboard: the question about the auction day comes
// first and on its own, then the print's own check, never one over the other
// (a real message box takes the keyboard from the date field).
TEST(FrmAanvoerbrief, PrintingAsksOneQuestionAtATime)
{
    // Whether the grower lets the auction day follow or not.
    for (const platform::Answer antwoord : {platform::Answer::Yes, platform::Answer::No}) {
        VensterFixture f;
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
        frm.resize(testsupport::KleinScherm);
        frm.show();
        QApplication::setActiveWindow(&frm);
        testsupport::typ(frm, QStringLiteral("Product"), QStringLiteral("TULP1"), Qt::Key_Return);
        f.fx.dialogs.whileOpen = [] {
            if (QWidget *veld = QApplication::focusWidget())
                veld->clearFocus();
        };
        // A year earlier: the auction day no longer follows the delivery date.
        testsupport::klikOp(testsupport::bediening(frm, QStringLiteral("Aanvoerdatum")), QStringLiteral("Aanvoerdatum"));
        testsupport::toets(Qt::Key_End);
        testsupport::toets(Qt::Key_Down);
        f.fx.dialogs.clear();
        f.fx.dialogs.setDefaultAnswer(antwoord);
        testsupport::klik(frm, QStringLiteral("Afdrukken"));
        QStringList gevraagd, overElkaar;
        for (const auto &vraag : f.fx.dialogs.questions()) {
            gevraagd << vraag.text;
            if (vraag.overAnder)
                overElkaar << vraag.text;
        }
        ASSERT_FALSE(gevraagd.isEmpty()) << int(antwoord);
        EXPECT_TRUE(gevraagd.first().startsWith(QStringLiteral("Veildatum aanpassen ?"))) << gevraagd.join(u'|').toStdString();
        EXPECT_TRUE(std::any_of(gevraagd.begin(), gevraagd.end(),
                                [](const QString &t) { return t.startsWith(QStringLiteral("Controleer de volgende gegevens")); }))
            << gevraagd.join(u'|').toStdString();
        EXPECT_TRUE(overElkaar.isEmpty()) << overElkaar.join(u'|').toStdString();
        f.fx.dialogs.whileOpen = nullptr;
        f.fx.dialogs.answerNo();
        frm.close();
    }
}

// The grower types part of a code, sees the list of suggestions and clicks
// "Partij toevoegen": that one click adds the lot, the list closes with it.
TEST(FrmAanvoerbrief, OneClickOnPartijToevoegenAddsTheLotWhileTheListIsOpen)
{
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.resize(testsupport::KleinScherm);
    frm.show();
    QApplication::setActiveWindow(&frm);
    testsupport::typ(frm, QStringLiteral("Product"), QStringLiteral("TULP1"));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    testsupport::klikDoorVenster(testsupport::bediening(frm, QStringLiteral("Partij toevoegen")), QStringLiteral("Partij toevoegen"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid(frm)->model()->rowCount() > 0; }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(grid(frm)->model()->rowCount(), 1); // once, not twice
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(f.fx.dialogs.texts(Kind::Confirm).isEmpty()) << f.fx.dialogs.texts().join(u'|').toStdString();
    f.fx.dialogs.answerNo();
    frm.close();
}

// Esc closes the editor wherever the cursor is, the product box included:
// an open list of suggestions takes the first Esc, the editor the next.
TEST(FrmAanvoerbrief, EscClosesTheEditorFromTheProductBox)
{
    const struct {
        const char *getypt; // in the product box before Esc
        bool partijErbij; // a lot added first: the close question comes
    } gevallen[] = {{"", false}, {"TU", false}, {"", true}, {"TU", true}};
    for (const auto &g : gevallen) {
        SCOPED_TRACE(std::string(g.getypt) + (g.partijErbij ? " met partij" : ""));
        VensterFixture f;
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
        frm.resize(testsupport::KleinScherm);
        frm.show();
        QApplication::setActiveWindow(&frm);
        if (g.partijErbij)
            typProduct(frm, QStringLiteral("TULP1"));
        testsupport::typ(frm, QStringLiteral("Product"), QLatin1String(g.getypt));
        if (*g.getypt) {
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            testsupport::toets(Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_TRUE(frm.isVisible());
        }
        ASSERT_TRUE(frm.findChild<QLineEdit *>(QStringLiteral("lucbProducten"))->hasFocus());
        f.fx.dialogs.clear();
        testsupport::antwoord(f.fx.dialogs, QStringLiteral("Nee"));
        // Through the window system, as the keyboard's key comes: once the
        // list was open, keys may still arrive at the list's window.
        auto *product = frm.findChild<QLineEdit *>(QStringLiteral("lucbProducten"));
        QWindow *venster = *g.getypt ? product->completer()->popup()->window()->windowHandle() : frm.windowHandle();
        QTest::keyClick(venster, Qt::Key_Escape);
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(f.fx.dialogs.texts().size(), g.partijErbij ? 1 : 0) << f.fx.dialogs.texts().join(u'|').toStdString();
    }
}

TEST(FrmAanvoerbrief, ANewNoteClosedWithoutKeepingLeavesNoRowsBehind)
{
    VensterFixture f;
    const int notasVooraf = f.getal(QStringLiteral("select count(*) from EAB"));
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    typProduct(frm, QStringLiteral("TULP1"));
    typProduct(frm, QStringLiteral("TULP2"));
    ASSERT_EQ(grid(frm)->model()->rowCount(), 2);

    f.fx.dialogs.answerCancel();
    frm.close();
    EXPECT_TRUE(frm.isVisible()); // Annuleren keeps the editor open

    f.fx.dialogs.answerNo();
    frm.close();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB")), notasVooraf);
    for (const char *tabel : {"EAB_PARTIJEN", "EAB_PARTIJ_SORTEERKODEN", "EAB_PARTIJ_BEELDEN"})
        EXPECT_EQ(f.getal(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabel))), 0) << tabel;
}

TEST(FrmAanvoerbrief, AWrongValueShowsAtOnce)
{
    VensterFixture f;
    NieuweEABKeuze connect = AanvoerbriefFixture::klokBloemen();
    connect.aanvoertype = TAanvoerType::atConnect_DIS;
    connect.berichttype = TBerichtType::btConnect;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, connect, nullptr);
    frm.show();
    typProduct(frm, QStringLiteral("TULP1"));
    QTableView *g = grid(frm);
    const QModelIndex prijs = g->model()->index(0, kolom(frm, 24));
    EXPECT_DOUBLE_EQ(prijs.data().toDouble(), 35.0); // cents
    EXPECT_FALSE(prijs.data(Qt::BackgroundRole).isValid());

    typCel(g, 0, kolom(frm, 24), QStringLiteral("0,05"));
    EXPECT_TRUE(prijs.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(frm.findChild<QLabel *>(QStringLiteral("lbControle"))->text().contains(QStringLiteral("kleiner dan 0.1 cent")));
    typCel(g, 0, kolom(frm, 24), QStringLiteral("12"));
    EXPECT_FALSE(prijs.data(Qt::BackgroundRole).isValid());
    EXPECT_DOUBLE_EQ(f.eab.cdsPartijen->fieldByName(QStringLiteral("PRIJS")).asFloat(), 0.12);
    f.fx.dialogs.answerNo();
    frm.close();
}

// Numbers in the lot grid are typed in Dutch form, prices in cents with
// their decimals; an emptied price is no price; the product code stays text.
TEST(FrmAanvoerbrief, NumbersAreTypedInDutchFormAndAnEmptiedPriceIsNone)
{
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    typProduct(frm, QStringLiteral("TULP1"));
    QTableView *g = grid(frm);
    QAbstractItemModel *m = g->model();
    const auto typOver = [&](int nummer, const QString &tekst) {
        QApplication::setActiveWindow(&frm);
        g->setFocus();
        g->setCurrentIndex(m->index(0, kolom(frm, nummer)));
        QTest::keyClick(g, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != g) << "no cell editor opened";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (tekst.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, tekst);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    ASSERT_EQ(m->data(m->index(0, kolom(frm, 4))).toInt(), 12);
    typOver(4, QStringLiteral("8"));
    EXPECT_EQ(m->data(m->index(0, kolom(frm, 4))).toInt(), 8); // not 128
    typOver(24, QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(f.eab.cdsPartijen->fieldByName(QStringLiteral("PRIJS")).asFloat(), 0.125);
    typOver(24, QString()); // an emptied price is no price, not the old one
    EXPECT_TRUE(f.eab.cdsPartijen->fieldByName(QStringLiteral("PRIJS")).isNull());
    typOver(1, QStringLiteral("TULP2"));
    EXPECT_EQ(m->data(m->index(0, kolom(frm, 1))).toString(), QStringLiteral("TULP2"));
    f.fx.dialogs.answerNo();
    frm.close();
}

TEST(FrmAanvoerbrief, MarginsAreKeptOnlyWithToepassen)
{
    VensterFixture f;
    f.alginst(QStringLiteral("XOFFSET3"), 2);
    for (const bool toepassen : {false, true}) {
        TfrmDlgFHMarges marges(nullptr, f.fx.dm, TVeiling::Aalsmeer);
        marges.show();
        EXPECT_FALSE(marges.findChild<QGroupBox *>(QStringLiteral("gbFloraHolland"))->isVisible());
        EXPECT_TRUE(marges.findChild<QGroupBox *>(QStringLiteral("gbAalsmeer"))->isVisible());
        marges.findChild<QSpinBox *>(QStringLiteral("seXOFFSET3"))->setValue(-5);
        if (toepassen)
            marges.findChild<QPushButton *>(QStringLiteral("btnToepassen"))->click();
        else
            marges.close();
        EXPECT_EQ(f.getal(QStringLiteral("select XOFFSET3 from ALGINST")), toepassen ? -5 : 2) << toepassen;
    }
    TfrmDlgFHMarges plantion(nullptr, f.fx.dm, TVeiling::Plantion);
    plantion.show();
    EXPECT_TRUE(plantion.findChild<QGroupBox *>(QStringLiteral("gbFloraHolland"))->isVisible());
}

// The editor covers the main window it was opened from and stays inside
// the screen's free area of a 1366 x 768 laptop with a task bar, wherever the
// main window stands: its tool bar is always in reach.
TEST(FrmAanvoerbrief, TheEditorsFrameLiesOverTheMainWindowInsideTheScreen)
{
    const QRect beschikbaar(0, 0, 1366, 728);
    const QSize rand(2, 23); // borders and title bar
    const struct {
        const char *naam;
        QRect hoofd; // the main window's frame
        QRect verwacht; // the editor's frame
    } gevallen[] = {
        {"gemaximaliseerd", {0, 0, 1366, 728}, {0, 0, 1366, 728}},
        {"kleiner, midden op het scherm", {100, 50, 1000, 600}, {100, 50, 1000, 600}},
        {"titelbalk boven het scherm", {40, -21, 1000, 600}, {40, 0, 1000, 600}},
        {"groter dan het scherm", {-8, -8, 1382, 760}, {0, 0, 1366, 728}},
        {"deels rechts en onder buiten het scherm", {800, 500, 1000, 600}, {366, 128, 1000, 600}},
    };
    for (const auto &g : gevallen) {
        const QRect frame = EditorFrame(g.hoofd.topLeft(), g.hoofd.size() - rand, rand, beschikbaar);
        EXPECT_EQ(frame, g.verwacht) << g.naam;
        EXPECT_TRUE(beschikbaar.contains(frame)) << g.naam;
    }
}

// Opened from a page inside the main window (as the Orders and EKT pages
// do), the editor opens over the main window, not at the page's corner.
TEST(FrmAanvoerbrief, OpenedFromAPageTheEditorCoversTheMainWindowInsideTheScreen)
{
    VensterFixture f;
    QMainWindow hoofd;
    auto *midden = new QWidget;
    auto *pagina = new QWidget(midden);
    pagina->setGeometry(0, 60, 600, 400);
    hoofd.setCentralWidget(midden);
    const QRect beschikbaar = hoofd.screen()->availableGeometry();
    hoofd.move(beschikbaar.topLeft());
    hoofd.resize(beschikbaar.size().boundedTo(testsupport::KleinScherm) - QSize(200, 100));
    hoofd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hoofd));
    TfrmAanvoerbrief frm(pagina, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frm));
    EXPECT_TRUE(beschikbaar.contains(frm.frameGeometry())) << frm.frameGeometry().y() << " + " << frm.frameGeometry().height();
    EXPECT_EQ(frm.frameGeometry().topLeft(), hoofd.frameGeometry().topLeft());
    testsupport::bruikbaar(testsupport::bediening(frm, QStringLiteral("Sluiten")), QStringLiteral("Sluiten"));
    f.fx.dialogs.answerNo();
    frm.close();

    // Over a maximised main window (as the program starts) it is maximised too.
    hoofd.setWindowState(Qt::WindowMaximized);
    TfrmAanvoerbrief gemaximaliseerd(pagina, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    gemaximaliseerd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gemaximaliseerd));
    EXPECT_TRUE(gemaximaliseerd.isMaximized());
    EXPECT_TRUE(beschikbaar.contains(gemaximaliseerd.frameGeometry()));
    testsupport::pastOpScherm(gemaximaliseerd);
    f.fx.dialogs.answerNo();
    gemaximaliseerd.close();
}

// The editor fits a 1366 x 768 laptop screen, and one less its task bar and
// title (620 px high), for every kind of note: the lot grid keeps room for
// its rows, every command of the tool bars shows whole (they wrap, nothing
// hides behind an overflow button), and the header scrolls in its own box.
TEST(FrmAanvoerbrief, FitsALaptopScreenDownTo620PixelsHigh)
{
    NieuweEABKeuze connect = AanvoerbriefFixture::klokBloemen();
    connect.aanvoertype = TAanvoerType::atConnect_DIS;
    connect.berichttype = TBerichtType::btConnect;
    NieuweEABKeuze aalsmeer = AanvoerbriefFixture::klokBloemen();
    aalsmeer.vestiging = TVestiging::vesAalsmeer;
    for (const NieuweEABKeuze &keuze : {AanvoerbriefFixture::klokBloemen(), connect, aalsmeer}) {
        VensterFixture f;
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, keuze, nullptr);
        frm.show();
        for (const char *code : {"TULP1", "TULP2", "ROOS1", "TULP1", "TULP2", "TULP1", "ROOS1", "TULP2", "ROOS1", "TULP1"})
            typProduct(frm, QString::fromLatin1(code));
        for (const int hoogte : {620, 768}) {
            SCOPED_TRACE(std::to_string(int(keuze.vestiging)) + "/" + std::to_string(int(keuze.aanvoertype)) + " at "
                         + std::to_string(hoogte));
            frm.resize(1366, hoogte);
            QApplication::processEvents();
            ASSERT_EQ(frm.size(), QSize(1366, hoogte));
            const auto inBeeld = [&frm](const QWidget *w) {
                return w->isVisible() && frm.rect().contains(QRect(w->mapTo(&frm, QPoint(0, 0)), w->size()));
            };

            // The lot grid shows its rows.
            QTableView *g = grid(frm);
            EXPECT_TRUE(inBeeld(g));
            EXPECT_GE(g->viewport()->height() / g->verticalHeader()->defaultSectionSize(), TfrmAanvoerbrief::MinimaalZichtbarePartijen);
            EXPECT_TRUE(inBeeld(frm.findChild<QLineEdit *>(QStringLiteral("lucbProducten"))));

            // Every command of both bars whole in sight, at its own width.
            int knoppen = 0;
            for (const char *naam : {"tbAanvoerbrief", "tbSluiten"}) {
                auto *balk = frm.findChild<StroomBalk *>(QLatin1String(naam));
                ASSERT_NE(balk, nullptr) << naam;
                for (QAction *actie : balk->actions()) {
                    if (!actie->isVisible() || actie->isSeparator())
                        continue;
                    QWidget *knop = balk->widgetForAction(actie);
                    ASSERT_NE(knop, nullptr) << actie->text().toStdString();
                    EXPECT_TRUE(inBeeld(knop)) << actie->text().toStdString();
                    EXPECT_GE(knop->width(), knop->sizeHint().width()) << actie->text().toStdString();
                    ++knoppen;
                }
            }
            EXPECT_GE(knoppen, 15);
            // The way out and the daily commands among them.
            for (const char *naam : {"acSluiten", "acAnnuleren", "acPartijToevoegen", "acRegelVerwijderen", "acAfdrukken", "acVoorbeeld"}) {
                QAction *actie = frm.findChild<QAction *>(QLatin1String(naam));
                ASSERT_NE(actie, nullptr) << naam;
                EXPECT_FALSE(actie->associatedObjects().isEmpty()) << naam;
                for (QObject *balk : actie->associatedObjects()) {
                    if (auto *stroom = qobject_cast<StroomBalk *>(balk)) {
                        EXPECT_TRUE(inBeeld(stroom->widgetForAction(actie))) << naam;
                    }
                }
            }

            // The header's rows are as wide as the screen; what the box
            // cannot show at once is reached by scrolling it.
            auto *kopVak = frm.findChild<QScrollArea *>(QStringLiteral("sbKop"));
            ASSERT_NE(kopVak, nullptr);
            EXPECT_TRUE(inBeeld(kopVak));
            EXPECT_LE(kopVak->widget()->minimumSizeHint().width(), kopVak->viewport()->width());
            EXPECT_GE(kopVak->viewport()->height() + kopVak->verticalScrollBar()->maximum(), kopVak->widget()->sizeHint().height());
            for (const QGroupBox *groep : kopVak->widget()->findChildren<QGroupBox *>()) {
                if (!groep->isVisible())
                    continue;
                EXPECT_GE(groep->width(), groep->sizeHint().width()) << groep->title().toStdString();
                EXPECT_GE(groep->height(), groep->sizeHint().height()) << groep->title().toStdString();
            }
            if (hoogte == 768) {
                // On the whole laptop screen the header's first row is whole in sight.
                auto *kop = frm.findChild<QWidget *>(QStringLiteral("pnlKop"));
                EXPECT_LE(kop->mapTo(kopVak->viewport(), kop->rect().bottomLeft()).y(), kopVak->viewport()->height());
            }
            // The trolleys and the check line below the lots.
            EXPECT_TRUE(inBeeld(frm.findChild<QWidget *>(QStringLiteral("pnlKarverdeling"))));
        }
        f.fx.dialogs.answerNo();
        frm.close();
    }
}

// The lot grid's headings (wrapped at spaces) read whole, at the design
// widths and after a saved layout that made every column narrow.
TEST(FrmAanvoerbrief, TheLotGridHeadingsReadWholeAtTheDesignAndTheSavedWidths)
{
    VensterFixture f;
    for (const bool bewaard : {false, true}) {
        SCOPED_TRACE(bewaard ? "saved layout" : "design layout");
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
        frm.show();
        QTableView *g = grid(frm);
        QHeaderView *kop = g->horizontalHeader();
        for (int k = 0; k < kop->count(); ++k) {
            if (kop->isSectionHidden(k))
                continue;
            const QVariant letter = g->model()->headerData(k, Qt::Horizontal, Qt::FontRole);
            const QFontMetrics fm(letter.isValid() ? letter.value<QFont>() : kop->font());
            for (const QString &woord : g->model()->headerData(k, Qt::Horizontal).toString().split(u' ', Qt::SkipEmptyParts))
                EXPECT_GT(kop->sectionSize(k), fm.horizontalAdvance(woord)) << woord.toStdString();
        }
        // The grower narrows every column and keeps the layout.
        for (int k = 0; k < kop->count(); ++k)
            kop->resizeSection(k, 12);
        frm.findChild<QAction *>(QStringLiteral("miBewaarLayout"))->trigger();
        f.fx.dialogs.answerNo();
        frm.close();
    }
}

// The trolley grid's row names ("Aantal legborden op kar") and its titles
// read whole.
TEST(FrmAanvoerbrief, TheTrolleyGridReadsWhole)
{
    VensterFixture f;
    TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
    frm.show();
    typProduct(frm, QStringLiteral("TULP1"));
    auto *karren = frm.findChild<QTableWidget *>(QStringLiteral("tgKarverdeling"));
    ASSERT_NE(karren, nullptr);
    for (int rij = 0; rij < karren->rowCount(); ++rij) {
        const QString naam = karren->item(rij, 0)->text();
        EXPECT_GT(karren->columnWidth(0), karren->fontMetrics().horizontalAdvance(naam)) << naam.toStdString();
    }
    const QHeaderView *kop = karren->horizontalHeader();
    ASSERT_GE(kop->count(), 2);
    for (int kolom = 0; kolom < kop->count(); ++kolom)
        EXPECT_GE(kop->sectionSize(kolom), kop->sectionSizeHint(kolom)) << kolom;
    f.fx.dialogs.answerNo();
    frm.close();
}

// Letters printed as PDF files: the grower is told every file with its full
// path before he is asked whether the letters came out right.
TEST(FrmAanvoerbrief, LettersPrintedAsPDFAreNamedWithTheirFullPathBeforeTheQuestion)
{
    struct AlsPDF : VensterFixture {
        AlsPDF()
        {
            core::LokaleMap = data.path() + QLatin1Char('/');
            eab.setBrievenAlsPdf(true);
        }
        ~AlsPDF()
        {
            core::LokaleMap.clear();
        }
        QTemporaryDir data;
    } f;
    {
        TfrmAanvoerbrief frm(nullptr, f.modules, f.eab, AanvoerbriefFixture::klokBloemen(), nullptr);
        frm.show();
        for (const char *code : {"TULP1", "TULP2"})
            typProduct(frm, QString::fromLatin1(code));
        auto *veilgroep = frm.findChild<QComboBox *>(QStringLiteral("lucbVeilgroep_FH"));
        ASSERT_NE(veilgroep, nullptr);
        veilgroep->lineEdit()->setFocus();
        QTest::keyClicks(veilgroep->lineEdit(), QStringLiteral("A12"));
        QTest::keyClick(veilgroep->lineEdit(), Qt::Key_Return);
        auto *karren = frm.findChild<KarverdelingGrid *>();
        karren->seGP_FustenPerKar->setValue(33);
        karren->seTotaalAantalKarren->setValue(1);

        // The lots have no pictures: go on; not printed right; the counter stays.
        f.fx.dialogs.clear();
        f.fx.dialogs.answerYes().answerNo().answerNo();
        frm.findChild<QAction *>(QStringLiteral("acAfdrukken"))->trigger();
        const QStringList teksten = f.fx.dialogs.texts();
        const QDir map(f.data.filePath(QStringLiteral("Aanvoerbrieven")));
        QStringList pdfs;
        for (const QString &naam : map.entryList({QStringLiteral("*.pdf")}, QDir::Files))
            pdfs << QDir::toNativeSeparators(map.absoluteFilePath(naam));
        ASSERT_FALSE(pdfs.isEmpty()) << teksten.join(u'|').toStdString();
        const auto melding = std::find_if(teksten.begin(), teksten.end(),
                                          [](const QString &t) { return t.startsWith(QStringLiteral("Bestand")); });
        ASSERT_NE(melding, teksten.end()) << teksten.join(u'|').toStdString();
        for (const QString &pdf : std::as_const(pdfs))
            EXPECT_TRUE(melding->contains(pdf)) << melding->toStdString() << " mist " << pdf.toStdString();
        EXPECT_LT(melding - teksten.begin(), teksten.indexOf(QStringLiteral("Is de brief correct afgedrukt ? ")))
            << teksten.join(u'|').toStdString();
        f.fx.dialogs.answerNo();
        frm.close();
    }
}
