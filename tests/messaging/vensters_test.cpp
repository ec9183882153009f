// The reading window, its progress and the acknowledgement window, headless.
#include "bench/dagberichten.h"
#include "bench/uitslag.h"
#include "messaging/reading/bestandsvoorbeeld.h"
#include "messaging/reading/edilezer.h"
#include "messaging/forms/frmaperak.h"
#include "messaging/forms/frmedi_lezen.h"
#include "messaging/installatie.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/field.h"
#include "core/database/dmalg.h"
#include "deliverynotes/modules.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/forms/notes/eabpagina.h"
#include "platform/forms/voortgang.h"
#include "tests/messaging/berichtfixture.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/windows/testshell.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace messaging;

namespace {

// A reading summary is `samenvatting` followed by where the read files went:
// the full paths of existing files, returned.
QStringList verplaatstNaar(const QString &melding, const QString &samenvatting)
{
    // The summary and the label are matched as one prefix, so its length also says where the paths
    // begin.
    const QString kop = samenvatting + QStringLiteral("\n\nVerplaatst naar:\n");
    // These checks use EXPECT because the function returns a value, and GoogleTest's ASSERT macros
    // need a void function. After a mismatch the rest is still split and checked.
    EXPECT_TRUE(melding.startsWith(kop)) << melding.toStdString();
    const QStringList paden = melding.mid(kop.size()).split(QLatin1Char('\n'));
    // An empty rest splits into one empty path, which does not exist, so a summary that names no
    // files fails here.
    for (const QString &pad : paden)
        EXPECT_TRUE(QFileInfo(pad).isAbsolute() && QFileInfo::exists(pad)) << pad.toStdString();
    return paden;
}

} // namespace

// Two acknowledgements and one file of an unknown type go through a folder read. The summary, the
// progress window, the info box and the folder itself must then all agree on what happened to each
// file.
TEST(EdiLezenVenster, AWholeFolderIsReadWithProgressAndListsWhatHappened)
{
    Berichten b;
    const Berichtcontext c{b};
    const QString map = b.map.filePath(QStringLiteral("post"));
    b.kopie(QStringLiteral("aperak_bevestigd.edi"), map);
    b.kopie(QStringLiteral("aperak_waarschuwingen.edi"), map);
    // The envelope and the segment count are in order (UNH, BGM and UNT make the 3 in UNT), so
    // what the reader refuses is the message type INVOIC.
    b.schrijf(map, QStringLiteral("x.edi"), "UNB+UNOA:2+1:14+2:14+201020:1345+X'\nUNH+1+INVOIC'\nBGM+380'\nUNT+3+1'\nUNZ+1+X'\n");

    TfrmEDI_Lezen venster(c.modules);
    EXPECT_EQ(venster.windowTitle(), QStringLiteral("Bestanden inlezen"));
    EXPECT_TRUE(venster.CheckBox2->isChecked());
    EXPECT_TRUE(venster.cbVerplaats->isChecked());
    EXPECT_EQ(venster.Memo2->toPlainText(), QStringLiteral("[Geen bestand geselecteerd]"));

    venster.Edit3->setText(map);
    // The progress window while the folder is read: one step per file.
    QString titel;
    // These variables live outside the timer's handler because the progress window is gone once
    // the read returns. They keep what was last seen of it.
    int stappen = 0;
    QStringList acties;
    // The click below returns when the read is over, so the handler can run only when the read
    // itself lets events through. An interval of zero makes it fire at each such chance.
    QTimer kijker; // looks at every repaint of the read
    kijker.setInterval(0);
    QObject::connect(&kijker, &QTimer::timeout, [&] {
        // There may be no progress window yet, or no longer, when the timer fires. Such a tick
        // leaves the values seen earlier as they are.
        const platform::Voortgang *voortgang = platform::Voortgang::lopend();
        if (!voortgang)
            return;
        titel = voortgang->windowTitle();
        stappen = voortgang->balk()->maximum();
        const QString actie = voortgang->actieTekst()->text();
        // The same text is seen on many ticks. Keeping each text once, in order of appearance,
        // makes the list comparable with the order of the files.
        if (!actie.isEmpty() && !acties.contains(actie))
            acties << actie;
    });
    kijker.start();
    venster.HeleMapInlezenClick();
    kijker.stop();
    // The summary ends with where the two read files went, full paths.
    ASSERT_EQ(b.fx.dialogs.texts().size(), 1);
    // Two files read means two paths after the summary. The refused x.edi has no path there, since
    // it stays where it was.
    EXPECT_EQ(verplaatstNaar(b.fx.dialogs.texts().first(),
                             QStringLiteral("Er zijn 2 bestanden ingelezen\n\nNiet gelukt:\nx.edi: Bestandstype onbekend."))
                  .size(),
              2);
    EXPECT_EQ(titel, QStringLiteral("Voorgang Inlezen Bestanden"));
    // The maximum counts the files tried, including the refused one: 2 read and 1 refused make 3.
    EXPECT_EQ(stappen, 3);
    EXPECT_EQ(acties, (QStringList{QStringLiteral("Actie: Inlezen aperak_bevestigd.edi"), QStringLiteral("Actie: Inlezen aperak_waarschuwingen.edi"),
                                   QStringLiteral("Actie: Inlezen x.edi")}));
    EXPECT_FALSE(platform::Voortgang::lopend()); // gone with the read
    // The info box gives the full path, while the summary gives just the file name.
    EXPECT_EQ(venster.memInfo->toPlainText(), QStringLiteral("Onbekend bestandstype : ") + QDir(map).filePath(QStringLiteral("x.edi")));
    EXPECT_EQ(b.bestanden(map), QStringList{QStringLiteral("x.edi")}); // the others are in the archive

    // The folder is remembered for the next time.
    venster.accept();
    // A second window built on the same modules starts with the folder, so it was stored outside
    // the first window.
    TfrmEDI_Lezen weer(c.modules);
    EXPECT_EQ(weer.Edit3->text(), map);
}

// The counterpart of the accept() above: the folder is typed into the field and the window is
// closed with its own button, and the folder must be kept just the same.
TEST(EdiLezenVenster, SluitenClosesTheWindowAndKeepsItsFolder)
{
    Berichten b;
    const Berichtcontext c{b};
    const QString map = b.map.filePath(QStringLiteral("post"));
    TfrmEDI_Lezen venster(c.modules);
    venster.show();
    testsupport::pastOpScherm(venster);
    testsupport::typ(venster, QStringLiteral("Map"), map);
    testsupport::klik(venster, QStringLiteral("Sluiten"));
    EXPECT_FALSE(venster.isVisible());
    TfrmEDI_Lezen weer(c.modules);
    EXPECT_EQ(weer.Edit3->text(), map);
}

// The same three files are read with "Stop bij fout" off and on. Both runs must end in a single
// summary that names the bad file, and the files left in the folder must match that summary.
TEST(EdiLezenVenster, AFolderWithABadFileEndsInOneSummary)
{
    struct Geval {
        bool stopBijFout;
        // This is the beginning of the summary. The paths that follow depend on the test's own
        // folder and are left out of the comparison.
        QString melding;
        QStringList blijft; // the files left in the folder
    };
    // With the option off, a and c are read and b stays: 2 files. With it on, a is read, b fails
    // and c is not tried, so 1 file is read and both b and c stay.
    const Geval gevallen[] = {
        {false, QStringLiteral("Er zijn 2 bestanden ingelezen\n\nNiet gelukt:\nb.edi: Bestandstype onbekend."),
         {QStringLiteral("b.edi")}},
        {true,
         QStringLiteral("Bestand is 1 bestand ingelezen\n\nNiet gelukt:\nb.edi: Bestandstype onbekend.\n\n"
                        "Afgebroken: \"Stop bij fout\" na b.edi"),
         {QStringLiteral("b.edi"), QStringLiteral("c.edi")}},
    };
    for (const Geval &g : gevallen) {
        Berichten b;
        const Berichtcontext c{b};
        const QString map = b.map.filePath(QStringLiteral("post"));
        // The names put the bad file in the middle of the reading order. Were it last, stopping
        // and going on would leave the same files behind.
        b.kopie(QStringLiteral("aperak_bevestigd.edi"), map, QStringLiteral("a.edi"));
        b.schrijf(map, QStringLiteral("b.edi"), "UNB+UNOA:2+1:14+2:14+201020:1345+X'\nUNH+1+INVOIC'\nBGM+380'\nUNT+3+1'\nUNZ+1+X'\n");
        b.kopie(QStringLiteral("aperak_waarschuwingen.edi"), map, QStringLiteral("c.edi"));
        TfrmEDI_Lezen venster(c.modules);
        // The box starts checked, so the case without stopping has to clear it explicitly.
        venster.CheckBox2->setChecked(g.stopBijFout);
        venster.Edit3->setText(map);
        venster.HeleMapInlezenClick();
        // value(0) gives an empty text when no dialog came up, so a missing summary shows as a
        // failed comparison instead of an access outside the list.
        EXPECT_TRUE(b.fx.dialogs.texts().value(0).startsWith(g.melding + QStringLiteral("\n\nVerplaatst naar:\n")))
            << b.fx.dialogs.texts().value(0).toStdString();
        EXPECT_EQ(b.bestanden(map), g.blijft);
    }
}

// A stop during a folder read takes effect between files: a.edi, already begun, is finished and
// archived, and b.edi is not started and stays in the folder.
TEST(EdiLezenVenster, TheStopButtonEndsAFolderReadBeforeTheNextFile)
{
    Berichten b;
    const Berichtcontext c{b};
    const QString map = b.map.filePath(QStringLiteral("post"));
    b.kopie(QStringLiteral("aperak_bevestigd.edi"), map, QStringLiteral("a.edi"));
    b.kopie(QStringLiteral("aperak_waarschuwingen.edi"), map, QStringLiteral("b.edi"));
    TfrmEDI_Lezen venster(c.modules);
    venster.Edit3->setText(map);
    // The grower presses "Stoppen" while the first file is read.
    QTimer grower;
    // The timer must be running before the read begins, because the click handler does not return
    // until the read has ended.
    grower.setInterval(0);
    QObject::connect(&grower, &QTimer::timeout, [] {
        platform::Voortgang *voortgang = platform::Voortgang::lopend();
        // The button is pressed while the action text still names a.edi. Waiting for b.edi would
        // be too late to prove that the second file is left alone.
        if (voortgang && voortgang->actieTekst()->text().endsWith(QStringLiteral("a.edi")))
            voortgang->stopKnop()->click();
    });
    grower.start();
    venster.HeleMapInlezenClick();
    grower.stop();
    EXPECT_TRUE(b.fx.dialogs.texts().value(0).startsWith(
        QStringLiteral("Bestand is 1 bestand ingelezen\n\nAfgebroken: gestopt voor b.edi\n\nVerplaatst naar:\n")))
        << b.fx.dialogs.texts().value(0).toStdString();
    EXPECT_EQ(b.bestanden(map), QStringList{QStringLiteral("b.edi")});
}

namespace {

// Clock transactions of more than a megabyte, each with its trolleys.
QByteArray grootKlokbestand()
{
    // Latin-1 maps each byte to one character and back, so the detour through QString changes
    // nothing but the digit after "EQN+1:". For example, EQN+1:5 becomes EQN+1:2.
    return QString::fromLatin1(bench::kloktransacties(QDate(2024, 3, 15), "KT1", 9000, 1))
        .replace(QRegularExpression(QStringLiteral("EQN\\+1:\\d")), QStringLiteral("EQN+1:2"))
        .toLatin1();
}

} // namespace

// A chosen file of a few megabytes shows how far it is, and "Stoppen" in the
// middle of it, while it is loaded, parsed or stored, keeps nothing of it:
// the grower is told, the file stays.
TEST(EdiLezenVenster, TheStopButtonWorksWithinALargeChosenFile)
{
    struct Geval {
        // The trailing space belongs to the value: the action text is matched by its beginning,
        // "Actie: Inlezen groot.edi: " followed by this word and a space.
        const char *fase;
        QByteArray inhoud;
        const char *tabel; // where the file's rows would go
    };
    // The first three cases stop the same content at three different moments. The fourth stops
    // another kind of file while it is being stored, because its rows go to another table.
    const Geval gevallen[] = {
        {"laden ", uitslag(4000), "PTYVWD_LIN"},
        {"lezen ", uitslag(4000), "PTYVWD_LIN"},
        {"opslaan ", uitslag(4000), "PTYVWD_LIN"},
        {"opslaan ", grootKlokbestand(), "EKT"},
    };
    for (const Geval &g : gevallen) {
        const char *fase = g.fase;
        // Two cases share the phase "opslaan ", so the table name is needed to tell them apart in
        // a failure.
        SCOPED_TRACE(std::string(fase) + g.tabel);
        Berichten b;
        const Berichtcontext c{b};
        const QString post = b.map.filePath(QStringLiteral("post"));
        const QString bestand = b.schrijf(post, QStringLiteral("groot.edi"), g.inhoud);
        TfrmEDI_Lezen venster(c.modules);
        venster.BestandenGekozen({bestand});
        // Choosing files can itself bring up a message, as it does for a file on one line.
        // Clearing here leaves just the outcome of the read for the exact comparison below.
        b.fx.dialogs.clear();
        QStringList acties;
        QTimer grower;
        grower.setInterval(0);
        QObject::connect(&grower, &QTimer::timeout, [&] {
            platform::Voortgang *voortgang = platform::Voortgang::lopend();
            // A click on a disabled button does nothing in Qt, so ticks in that state are skipped,
            // and their texts are not recorded either.
            if (!voortgang || !voortgang->stopKnop()->isEnabled())
                return;
            // The text is recorded before the click, so the action during which the stop was
            // pressed is in the list as well.
            const QString actie = voortgang->actieTekst()->text();
            if (!acties.contains(actie))
                acties << actie;
            // The text without a phase, "Actie: Inlezen groot.edi", has no colon after the file
            // name and does not match. The press therefore waits for the wanted phase.
            if (actie.startsWith(QStringLiteral("Actie: Inlezen groot.edi: ") + QLatin1String(fase)))
                voortgang->stopKnop()->click();
        });
        grower.start();
        venster.BestandenInlezenClick();
        grower.stop();
        // The box says why the file was not read, as a folder read's does.
        EXPECT_EQ(b.fx.dialogs.texts(),
                  QStringList{QStringLiteral("0 van de 1 bestanden zijn ingelezen \n\nNiet gelukt:\ngroot.edi: ") + bestand
                              + QStringLiteral(" : Inlezen gestopt, er is niets opgeslagen. Het bestand blijft staan.")});
        EXPECT_TRUE(acties.contains(QStringLiteral("Actie: Inlezen groot.edi"))) << acties.join(u'|').toStdString();
        // This proves that the phase was reached while the button could be pressed. Without it, a
        // renamed phase would be harder to tell from a stop that had no effect.
        EXPECT_GT(acties.filter(QStringLiteral("groot.edi: ") + QLatin1String(fase)).size(), 0) << acties.join(u'|').toStdString();
        // When the stop comes in a later phase, loading has run its course and must have shown
        // more than one distinct text, which means its progress moved. A stop during loading may
        // come at the first text, so nothing is asked of that case.
        if (QLatin1String(fase) != QLatin1String("laden ")) {
            EXPECT_GT(acties.filter(QStringLiteral("groot.edi: laden ")).size(), 1) << acties.join(u'|').toStdString();
        }
        EXPECT_EQ(venster.memError->toPlainText(),
                  bestand + QStringLiteral(" : Inlezen gestopt, er is niets opgeslagen. Het bestand blijft staan."));
        EXPECT_FALSE(platform::Voortgang::lopend());
        EXPECT_EQ(b.bestanden(post), QStringList{QStringLiteral("groot.edi")});
        // Both the head table and the table for the file's rows must be empty, so a stop halfway
        // through storing leaves no partial message. For the clock file the count on EKT is the
        // telling one.
        EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD")), 0);
        EXPECT_EQ(b.getal(QStringLiteral("select count(*) from %1").arg(QLatin1String(g.tabel))), 0);
    }
}

namespace {

// This process's resident memory now ("VmRSS") or at its peak since the last
// reset ("VmHWM"), in bytes.
qint64 geheugen(const char *soort)
{
    // The files under /proc are made up by the Linux kernel when read, so this test depends on
    // Linux.
    QFile status(QStringLiteral("/proc/self/status"));
    EXPECT_TRUE(status.open(QIODevice::ReadOnly));
    for (const QByteArray &regel : status.readAll().split('\n')) {
        // The name is passed with its colon, and the extra 1 skips the tab after it. What remains
        // is padded and ends in kB: "VmRSS:", a tab and "2048 kB" gives 2048 * 1024 = 2097152
        // bytes.
        if (regel.startsWith(soort))
            return regel.mid(qstrlen(soort) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    // A missing entry is reported as a failure of its own, so the 0 returned after it cannot pass
    // unnoticed as a measurement.
    ADD_FAILURE() << soort;
    return 0;
}

} // namespace

// "Bladeren..." on a file of a gigabyte shows its beginning and says so; the
// program's memory does not follow the file. The grower picks the file in
// the file dialog by typing its name. A file on one line that large is not
// copied into a split one beside it: the reader reads it as it is.
TEST(EdiLezenVenster, BrowsingAGigabyteFileShowsItsBeginningOnly)
{
    struct Geval {
        const char *naam;
        QByteArray begin;
    };
    // Both cases hold the same message. The second loses its newlines, which for a small file
    // would lead to a split copy with the extension .qx.
    const Geval gevallen[] = {
        {"regels", uitslag(4)},
        {"een regel", QByteArray(uitslag(4)).replace('\n', "")},
    };
    constexpr qint64 kGigabyte = qint64(1024) * 1024 * 1024;
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        Berichten b;
        const Berichtcontext c{b};
        const QString post = b.map.filePath(QStringLiteral("post"));
        const QString bestand = b.schrijf(post, QStringLiteral("groot.edi"), g.begin);
        ASSERT_TRUE(QFile(bestand).resize(kGigabyte)); // the rest is a hole
        TfrmEDI_Lezen venster(c.modules);
        venster.show();
        // The file dialog opens in the folder of the field "Map".
        testsupport::typ(venster, QStringLiteral("Map"), post);
        // The peak from here on.
        {
            // Writing 5 sets the process's peak back to its present resident size. Without this,
            // memory used by earlier tests would count in VmHWM. The block closes the file, so the
            // buffered write has reached the kernel before anything is measured.
            QFile herstel(QStringLiteral("/proc/self/clear_refs"));
            ASSERT_TRUE(herstel.open(QIODevice::WriteOnly));
            herstel.write("5");
        }
        // Taken after the reset and before the dialog opens, so the difference below covers the
        // dialog, the reading of the beginning and its display.
        const qint64 voor = geheugen("VmRSS:");
        // The handler is set up before the click on "Bladeren...", because that click does not
        // return while the modal dialog is open. The result is looked at afterwards, to be sure
        // the dialog did come up.
        const auto gekozen = testsupport::bijVenster(QString(), [&](QDialog &dialoog) {
            // The file name field, as the grower clicks into it.
            QLineEdit *naam = dialoog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(naam);
            testsupport::klikOp(naam, QStringLiteral("Bestandsnaam"));
            // Into that field, also while the list of names that match pops up.
            QTest::keyClicks(naam, QStringLiteral("groot.edi"));
            // The first Enter may only close that list.
            for (int keer = 0; keer < 3 && dialoog.isVisible(); ++keer)
                QTest::keyClick(naam, Qt::Key_Return);
        });
        testsupport::klik(venster, QStringLiteral("Bladeren..."));
        EXPECT_TRUE(*gekozen);
        const qint64 piek = geheugen("VmHWM:");
        // The limit lies far above the 4 MB that is shown and far below the 1024 MB of the file.
        // Loading the file whole would exceed it, while the dialog and the text layout have room.
        EXPECT_LT(piek - voor, 200 * 1024 * 1024) << "piek " << piek << ", voor " << voor;
        ASSERT_EQ(venster.lbBestanden->count(), 1);
        EXPECT_EQ(venster.lbBestanden->item(0)->text(), bestand);
        const QString getoond = venster.Memo2->toPlainText();
        EXPECT_TRUE(getoond.startsWith(QStringLiteral("[Alleen de eerste 4 MB van de 1,0 GB worden getoond; ingelezen wordt het hele "
                                                      "bestand.]\nUNB+")))
            << getoond.left(200).toStdString();
        // The hole's NULs too come in lines the view lays out at once.
        qsizetype langste = 0;
        // The longest line is measured over the whole text, the notice on top included. Splitting
        // by view avoids copying the megabytes shown.
        for (const QStringView regel : QStringView(getoond).split(u'\n'))
            langste = std::max(langste, regel.size());
        EXPECT_LE(langste, messaging::kWeergaveRegel);
        // No .qx file has appeared beside the large one, in the one-line case either.
        EXPECT_EQ(b.bestanden(post), QStringList{QStringLiteral("groot.edi")});
        EXPECT_TRUE(b.fx.dialogs.texts().isEmpty()) << b.fx.dialogs.texts().join(u'|').toStdString();
    }
}

// The note list is already open when the file is read, and the reading window is given the same
// eab object as the page. What the read stores must show in that list without a reload by the
// test.
TEST(EdiLezenVenster, ReadingResultsRefreshesTheOpenDeliveryNoteList)
{
    Berichten b;
    deliverynotes::TDM_EAB eab{b.fx.dm, b.vbn, b.fx.beeldbank, b.fx.dialogs};
    b.sql(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT) values (42, 'NOW')"));
    b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (1, 42, 'ABC123')"));
    // The note list open on the main window.
    testsupport::TestShell shell;
    core::TDMAlg alg{b.fx.dm};
    deliverynotes::installeerEABPagina(shell, {b.fx.dm, alg, platform::installedDialogs(), b.vbn, b.fx.beeldbank, eab}).show();
    const deliverynotes::Modules modules{{{{b.fx.dm, alg, b.fx.dialogs}, b.vbn}, b.fx.beeldbank}, eab};
    // The field is empty before the read, so the 7 found afterwards can come only from the file.
    ASSERT_TRUE(eab.overzicht().cdsEABInfo->locate(QStringLiteral("NUMMER"), 42));
    EXPECT_TRUE(eab.overzicht().cdsEABInfo->fieldByName(QStringLiteral("FUSTEN_GEVEILD")).isNull());

    TfrmEDI_Lezen venster(modules);
    core::TBestandsType soort;
    QString referentie;
    // The file is read directly through the window's method, without the file list or a folder.
    // The type and the reference come back through the last two arguments, which this test does
    // not look at.
    ASSERT_TRUE(venster.LeesBestand(b.kopie(QStringLiteral("ptyvwd_fh.edi"), b.map.filePath(QStringLiteral("post"))),
                                    QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), soort, referentie));
    // No refresh asked: the list shows the note's auctioned containers.
    ASSERT_TRUE(eab.overzicht().cdsEABInfo->locate(QStringLiteral("NUMMER"), 42));
    EXPECT_EQ(eab.overzicht().cdsEABInfo->fieldByName(QStringLiteral("FUSTEN_GEVEILD")).asInteger(), 7);
}

// One of the two files needs splitting and the other does not, so there must be exactly one
// message about conversion. The read must then accept the split copy and the untouched file
// together.
TEST(EdiLezenVenster, ChosenFilesOnOneLineAreShownAsSegmentLines)
{
    Berichten b;
    const Berichtcontext c{b};
    const QString post = b.map.filePath(QStringLiteral("post"));
    const QString eenRegel = b.kopie(QStringLiteral("aperak_afgekeurd.edi"), post);
    const QString regels = b.kopie(QStringLiteral("aperak_bevestigd.edi"), post);
    TfrmEDI_Lezen venster(c.modules);
    venster.BestandenGekozen({eenRegel, regels});
    EXPECT_EQ(b.fx.dialogs.texts(),
              QStringList{QStringLiteral("Bestandsinhoud omgezet naar meer-regelig formaat t.b.v. vertalen.")});
    // The list holds the split copy, named after the original with .qx added, and that copy is
    // what gets read.
    EXPECT_EQ(venster.lbBestanden->item(0)->text(), eenRegel + QStringLiteral(".qx"));
    EXPECT_EQ(venster.Edit3->text(), post);
    // Either line ending is accepted; what matters is that the second segment starts on a line of
    // its own.
    EXPECT_TRUE(venster.Memo2->toPlainText().startsWith(QStringLiteral("UNA:+.? '\r\nUNB+")) ||
                venster.Memo2->toPlainText().startsWith(QStringLiteral("UNA:+.? '\nUNB+")));

    b.fx.dialogs.clear();
    venster.BestandenInlezenClick();
    // This has to be fatal, because first() on an empty list is not allowed.
    ASSERT_EQ(b.fx.dialogs.texts().size(), 1);
    EXPECT_EQ(verplaatstNaar(b.fx.dialogs.texts().first(), QStringLiteral("2 van de 2 bestanden zijn ingelezen ")).size(), 2);
}

// The whole table of status texts is pinned here. An absent type means there is no
// acknowledgement, which differs from type 0, an acknowledgement without errors. A type outside
// the table gives no text at all, and the caller has to deal with that.
TEST(AperakVenster, StatusByTheHighestErrorType)
{
    struct Geval {
        std::optional<int> fouttype;
        const char *regel1;
        const char *regel2;
    };
    const Geval gevallen[] = {
        {std::nullopt, "Geen aperak gevonden.", ""},
        {0, "Staus OK : Bevestigd zonder foutmeldingen. ", ""},
        {1, "LET OP! Er zijn waarschuwingen!", "EAB is wel verwerkt"},
        {2, "LET OP! Er zijn waarschuwingen!", "EAB is wel verwerkt"},
        {3, "AFGEKEURD !", "EAB is NIET verwerkt."},
    };
    for (const Geval &g : gevallen) {
        const auto tekst = StatusTekst(g.fouttype);
        // Dereferencing an empty optional is undefined, so the case must end here when there is no
        // text.
        ASSERT_TRUE(tekst.has_value());
        EXPECT_EQ(tekst->regel1, QString::fromLatin1(g.regel1));
        EXPECT_EQ(tekst->regel2, QString::fromLatin1(g.regel2));
    }
    EXPECT_FALSE(StatusTekst(4).has_value());
}

namespace {

// A confirmation, one with warnings and one refused, read as files.
void leesDrieAperaks(Berichten &b)
{
    // The reader is used without a window. The file name is also passed as the third argument,
    // which ends up as the MAIL_ID by which the tests below find each acknowledgement.
    EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
    const QString post = b.map.filePath(QStringLiteral("post"));
    for (const char *naam : {"aperak_bevestigd.edi", "aperak_waarschuwingen.edi", "aperak_afgekeurd.edi"}) {
        core::TBestandsType soort;
        QString referentie;
        // A failed ASSERT leaves just this helper, which is why the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(lezer.LeesBestand(b.kopie(QString::fromLatin1(naam), post), QStringLiteral("BESTAND"),
                                      QString::fromLatin1(naam), soort, referentie));
    }
}

} // namespace

// The window is walked from empty, through the full list and each kind of acknowledgement, to the
// filtered list. Each search moves the current row, and the labels and texts must follow it.
TEST(AperakVenster, TheListShowsAcknowledgementsAndFiltersConfirmations)
{
    Berichten b;
    ASSERT_NO_FATAL_FAILURE(leesDrieAperaks(b));
    // A stored error type the display does not know.
    b.sql(QStringLiteral("update APERAK_FOUTREGELS set FOUTTYPE = 4 where FOUTCODE = '13'"));

    const Berichtcontext c{b};
    TfrmAperak venster(c.modules, c.modules.eab.aperaks());
    EXPECT_EQ(venster.windowTitle(), QStringLiteral("Bevestigingsbericht"));
    EXPECT_EQ(venster.lbStatus1->text(), QStringLiteral("Geen aperak gevonden."));
    // The window is not shown in this test, so isVisible() would be false for everything in it.
    // isVisibleTo() tells whether the panel would appear once the window does.
    EXPECT_FALSE(venster.pnlLijst->isVisibleTo(&venster));

    venster.ToonAperakLijst(true);
    EXPECT_TRUE(venster.pnlLijst->isVisibleTo(&venster));
    EXPECT_EQ(venster.dbgLijst->model()->rowCount(), 3);
    EXPECT_TRUE(venster.ZoekMail(QStringLiteral("aperak_waarschuwingen.edi")));
    EXPECT_EQ(venster.lbStatus1->text(), QStringLiteral("LET OP! Er zijn waarschuwingen!"));
    EXPECT_EQ(venster.memTekst->toPlainText(), QStringLiteral("Productcode 123 onbekend"));
    EXPECT_EQ(venster.lbBerichttype->text(), QStringLiteral("FOUTBERICHT"));
    // The current row shows its message type as a word.
    const QAbstractItemModel *lijst = venster.dbgLijst->model();
    const QModelIndex huidig = venster.dbgLijst->currentIndex();
    ASSERT_TRUE(huidig.isValid());
    // The column is found by its title, so the test does not depend on the order of the columns.
    // If the title is absent, the value stays -1 and the check after the loop stops the test.
    int berichttype = -1;
    for (int kolom = 0; kolom < lijst->columnCount(); ++kolom)
        if (lijst->headerData(kolom, Qt::Horizontal).toString() == QStringLiteral("Berichttype"))
            berichttype = kolom;
    ASSERT_GE(berichttype, 0);
    EXPECT_EQ(lijst->index(huidig.row(), berichttype).data().toString(), QStringLiteral("Foutbericht"));

    b.fx.dialogs.clear();
    // The refused message now carries error type 4, for which there is no status text. The row is
    // still found, and the unknown type is reported exactly once.
    EXPECT_TRUE(venster.ZoekMail(QStringLiteral("aperak_afgekeurd.edi")));
    EXPECT_EQ(b.fx.dialogs.texts(), QStringList{QStringLiteral("Onbekende Aperaks-Status: 4")});

    // Going on to a confirmation shows that the unknown status does not stick. Its second text is
    // empty, so that label is hidden.
    EXPECT_TRUE(venster.ZoekMail(QStringLiteral("aperak_bevestigd.edi")));
    EXPECT_EQ(venster.lbStatus1->text(), QStringLiteral("Staus OK : Bevestigd zonder foutmeldingen. "));
    EXPECT_EQ(venster.lbBerichttype->text(), QStringLiteral("BEVESTIGINGSBERICHT"));
    EXPECT_FALSE(venster.lbStatus2->isVisibleTo(&venster));

    // Titles for the grower above both grids, not the columns' names.
    for (const QTableView *grid : {venster.dbgLijst, venster.dbgFoutregels})
        EXPECT_EQ(testsupport::kolomnaamTitels(grid), QStringList()) << grid->objectName().toStdString();

    // The filter drops the confirmation without errors, leaving 3 - 1 = 2 rows. A search covers
    // just the filtered rows, so that same message is no longer found until the filter is lifted.
    venster.rbAlleenFouten->click();
    EXPECT_EQ(venster.dbgLijst->model()->rowCount(), 2);
    EXPECT_FALSE(venster.ZoekMail(QStringLiteral("aperak_bevestigd.edi")));
    venster.rbAlle->click();
    EXPECT_EQ(venster.dbgLijst->model()->rowCount(), 3);
}

// The note list's "Toon Aperak": a note with an acknowledgement shows it
// without the list, its error lines in the window's own columns; a note
// without one asks first, and only "Ja" shows the list of all
// acknowledgements, opened on its first row.
TEST(AperakVenster, TheNoteListShowsANotesAcknowledgementOrTheListOnRequest)
{
    Berichten b;
    ASSERT_NO_FATAL_FAILURE(leesDrieAperaks(b));
    b.sql(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT) values (42, 'NOW')"));
    b.sql(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT) values (43, 'NOW')"));
    // The link between note and acknowledgement is set by hand for note 42. Note 43 stays without
    // one and serves the path with the question.
    b.sql(QStringLiteral("update APERAK set EAB = 42 where MAIL_ID = 'aperak_waarschuwingen.edi'"));

    deliverynotes::TDM_EAB eab{b.fx.dm, b.vbn, b.fx.beeldbank, b.fx.dialogs};
    testsupport::TestShell shell;
    core::TDMAlg alg{b.fx.dm};
    deliverynotes::TfrmEABPagina &pagina = deliverynotes::installeerEABPagina(shell, {b.fx.dm, alg, platform::installedDialogs(), b.vbn, b.fx.beeldbank, eab});
    messaging::installeer(shell, {b.fx.dm, alg, platform::installedDialogs(), b.vbn, b.fx.beeldbank, eab});
    pagina.show();
    auto *notas = pagina.findChild<QTableView *>(QStringLiteral("dbgEABinfo"));
    ASSERT_NE(notas, nullptr);
    // The record gives the row to click, and the click makes the page select the note as it would
    // for a user. The last check guards against clicking a different note.
    const auto kiesNota = [&](int nummer) {
        ASSERT_TRUE(eab.overzicht().cdsEABInfo->locate(QStringLiteral("NUMMER"), nummer));
        // Record numbers start at 1 and model rows at 0, so record 1 is row 0.
        ASSERT_TRUE(testsupport::klikOpCel(notas, notas->model()->index(eab.overzicht().cdsEABInfo->recNo() - 1, 1)));
        ASSERT_EQ(pagina.HuidigeEAB(), nummer);
    };
    // With these defaults, a window that did not open gives a result in which nothing was seen.
    struct Getoond {
        bool geopend = false;
        bool lijst = false;
        int lijstrijen = 0;
        QString status;
        QString bronDatum;
        QStringList kolommen;
        QStringList eersteRegel;
    };
    // The window, when it opens, is read and closed; the watch ends with the
    // click, so that a window that did not open leaves nothing waiting.
    const auto toonAperak = [&] {
        Getoond g;
        QTimer wacht;
        QObject::connect(&wacht, &QTimer::timeout, [&g] {
            // The cast gives null when there is no modal window and also when another one is on
            // top, such as a question. The flag keeps a second tick from reading the window again.
            auto *open = qobject_cast<TfrmAperak *>(QApplication::activeModalWidget());
            if (!open || g.geopend)
                return;
            g.geopend = true;
            testsupport::pastOpScherm(*open);
            TfrmAperak &venster = *open;
            // Here the window really is on screen, so isVisible() tells what the user sees.
            g.lijst = venster.pnlLijst->isVisible();
            g.lijstrijen = venster.dbgLijst->model()->rowCount();
            g.status = venster.lbStatus1->text();
            g.bronDatum = venster.lbBronDatum->text();
            const QAbstractItemModel *regels = venster.dbgFoutregels->model();
            for (int kolom = 0; kolom < regels->columnCount(); ++kolom) {
                g.kolommen << regels->headerData(kolom, Qt::Horizontal).toString();
                g.eersteRegel << regels->index(0, kolom).data().toString();
            }
            // Closing the window ends its modal loop, which lets the click on "Toon Aperak"
            // return. The values were copied before this, so they outlive the window.
            venster.reject();
        });
        // The watch starts before the click, since nothing after the click runs while the window
        // is open.
        wacht.start(20);
        testsupport::klik(pagina, QStringLiteral("Toon Aperak"));
        return g;
    };

    kiesNota(42);
    const Getoond metAperak = toonAperak();
    ASSERT_TRUE(metAperak.geopend);
    EXPECT_FALSE(metAperak.lijst);
    EXPECT_EQ(metAperak.status, QStringLiteral("LET OP! Er zijn waarschuwingen!"));
    EXPECT_EQ(metAperak.bronDatum, QStringLiteral("20-10-2020"));
    EXPECT_EQ(metAperak.kolommen, (QStringList{"n", "Partijregel", "Foutcode", "Fouttype", "Melding", "Overige referenties"}));
    // The size is checked fatally because the next line reads index 4, the column "Melding".
    ASSERT_EQ(metAperak.eersteRegel.size(), 6);
    EXPECT_EQ(metAperak.eersteRegel[4], QStringLiteral("Productcode 123 onbekend"));
    // A note with a linked acknowledgement opens directly, without any question.
    EXPECT_EQ(b.fx.dialogs.texts(), QStringList());

    kiesNota(43);
    const QString vraag = QStringLiteral("Er is geen aperak aan deze EAB gekoppeld. Toch aperaks inzien ?");
    // The answer is prepared before the click, because the question is asked and answered within
    // it.
    testsupport::antwoord(b.fx.dialogs, QStringLiteral("Nee"));
    EXPECT_FALSE(toonAperak().geopend);
    EXPECT_EQ(b.fx.dialogs.texts(), QStringList{vraag});

    b.fx.dialogs.clear();
    testsupport::antwoord(b.fx.dialogs, QStringLiteral("Ja"));
    const Getoond lijst = toonAperak();
    ASSERT_TRUE(lijst.geopend);
    EXPECT_EQ(b.fx.dialogs.texts(), QStringList{vraag});
    EXPECT_TRUE(lijst.lijst);
    EXPECT_EQ(lijst.lijstrijen, 3);
    // Another status than the one of an empty window shows that the list opened on an actual row.
    EXPECT_NE(lijst.status, QStringLiteral("Geen aperak gevonden."));
}

// An empty list gives no text, so a summary can do without the heading. A few files are named by
// their full paths; a larger number is reduced to a count and the folders.
TEST(EdiLezer, WhereReadFilesWentIsToldByFileOrByFolder)
{
    EXPECT_EQ(VerplaatstTekst({}), QString());
    EXPECT_EQ(VerplaatstTekst({QStringLiteral("/data/gelezen/a.edi"), QStringLiteral("/data/aperak/b.edi")}),
              QStringLiteral("Verplaatst naar:\n/data/gelezen/a.edi\n/data/aperak/b.edi"));
    QStringList veel;
    // Files 0 to 3 go to gelezen and 4 and 5 to aperak, which makes 6 paths in 2 folders.
    for (int i = 0; i < 6; ++i)
        veel << QStringLiteral("/data/%1/%2.edi").arg(i < 4 ? QStringLiteral("gelezen") : QStringLiteral("aperak")).arg(i);
    // Each folder appears once, in the order in which it was first met. The tests pin 2 files as a
    // list of paths and 6 as a list of folders, not the exact number where the form changes.
    EXPECT_EQ(VerplaatstTekst(veel), QStringLiteral("6 bestanden verplaatst naar:\n/data/gelezen\n/data/aperak"));
}
