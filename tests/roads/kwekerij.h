#pragma once
// A FloraHolland grower at Naaldwijk on a fresh database, with real SMTP and
// POP3 servers on 127.0.0.1 in the settings, the program and data folders in
// a temporary folder, letters printed as PDF files and the EAB messages made
// by the program's own writer: what the roads drive the windows against.
#include "app/shell/frmmain.h"
#include "core/afdrukmodus.h"
#include "core/datafolders.h"
#include "core/dmalg.h"
#include "deliverynotes/forms/frmaanvoerbrief.h"
#include "deliverynotes/forms/karverdelinggrid.h"
#include "deliverynotes/installatie.h"
#include "deliverynotes/partijgridmodel.h"
#include "messaging/installatie.h"
#include "messaging/makeeabfile.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "tests/support/mailservers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Types `tekst` into a field as the grower does: select all, type, Enter.
inline void typ(QWidget *veld, const QString &tekst)
{
    QApplication::setActiveWindow(veld->window());
    veld->setFocus();
    QTest::keyClick(veld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(veld, tekst);
    QTest::keyClick(veld, Qt::Key_Return);
}

// Opens cell (rij, kol) of the grid with F2 and types `tekst` into it.
inline void typCel(QTableView *g, int rij, int kol, const QString &tekst)
{
    QApplication::setActiveWindow(g->window());
    g->setFocus();
    g->setCurrentIndex(g->model()->index(rij, kol));
    QTest::keyClick(g, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != g) << "no cell editor opened";
    typ(editor, tekst);
    QApplication::processEvents(); // the delegate commits and closes in a queued call
}

// A picture of the window for the eye, only when TULVERMARK_SCREENSHOTS names a folder.
inline void schermafdruk(QWidget &venster, const char *naam)
{
    const QString map = qEnvironmentVariable("TULVERMARK_SCREENSHOTS");
    if (!map.isEmpty())
        venster.grab().save(map + QLatin1Char('/') + QLatin1String(naam) + QStringLiteral(".png"));
}

// The main window with what the subsystems install into it, as at start-up.
struct Hoofdvenster {
    Hoofdvenster()
    {
        frm.installeerMailronde([this] { frm.MailRonde(); });
        messaging::installeer(frm);
        deliverynotes::installeer(frm);
        frm.show();
    }
    app::TfrmMain frm;
};

struct Kwekerij : AanvoerbriefFixture {
    Kwekerij()
    {
        core::ProgrammaMap = map.path() + QLatin1Char('/');
        core::DataMap = map.path() + QLatin1Char('/');
        QFile grids(map.filePath(QStringLiteral("QX_Grids.ini")));
        grids.open(QIODevice::WriteOnly);
        core::BrievenAlsPDF = true;
        alginst(QStringLiteral("FH_01"), QStringLiteral("J"));
        alginst(QStringLiteral("DC"), QStringLiteral("N"));
        alginst(QStringLiteral("DIR1"), map.path());
        alginst(QStringLiteral("EM_BVH_NW"), QStringLiteral("edi.naaldwijk@veiling.nl"));
        alginst(QStringLiteral("EM_SUBJECT"), QStringLiteral("FLOWAV;QUB"));
        alginst(QStringLiteral("EM_ADRES"), QStringLiteral("kweker@tulp.nl"));
        alginst(QStringLiteral("MAIL_SSL"), QStringLiteral("N"));
        alginst(QStringLiteral("SNMTP_HOST"), QStringLiteral("127.0.0.1"));
        alginst(QStringLiteral("SNMTP_PORT"), QString::number(smtp.port()));
        alginst(QStringLiteral("POP3_HOST"), QStringLiteral("127.0.0.1"));
        alginst(QStringLiteral("POP3_PORT"), QString::number(pop3.port()));
        alginst(QStringLiteral("EM_ID_HAAL"), pop3.gebruiker());
        alginst(QStringLiteral("EM_PASSW"), pop3.wachtwoord());
        sql(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (1, 4711, '03')"));
        alg.VulEigenKwekernummers();
        // As the program wires it at start-up.
        eab.MaakEabBestand = [](int nummer, bool a4, int soort, int account) {
            QString bestand;
            messaging::MakeEabFile(nummer, a4, soort, account, bestand);
            return bestand;
        };
    }
    ~Kwekerij()
    {
        core::BrievenAlsPDF = false;
        core::ProgrammaMap.clear();
        core::DataMap.clear();
    }

    // A clock note at Naaldwijk typed into the editor: lots TULP1, TULP2 and
    // ROOS1 with 10, 11 and 12 containers typed in the grid, block A12, one
    // trolley, printed as PDF and confirmed; `nota` is its number.
    void notaInvoeren(int &nota)
    {
        deliverynotes::TfrmAanvoerbrief frm(nullptr, klokBloemen());
        frm.show();
        nota = frm.brief().Nummer();
        for (const char *code : {"TULP1", "TULP2", "ROOS1"})
            typ(frm.findChild<QLineEdit *>(QStringLiteral("lucbProducten")), QString::fromLatin1(code));
        auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
        ASSERT_EQ(grid->model()->rowCount(), 3);
        const int fusten = static_cast<deliverynotes::PartijGridModel *>(grid->model())->kolomVan(4);
        for (int rij = 0; rij < 3; ++rij)
            typCel(grid, rij, fusten, QString::number(10 + rij));
        typ(frm.findChild<QLineEdit *>(QStringLiteral("lucbVeilgroep_FH")), QStringLiteral("A12"));

        auto *karren = frm.findChild<deliverynotes::KarverdelingGrid *>();
        ASSERT_TRUE(karren);
        karren->seGP_FustenPerKar->setValue(33);
        karren->seTotaalAantalKarren->setValue(1);
        schermafdruk(frm, "road-aanvoerbrief");

        // Printed correctly; no next note.
        fx.dialogs.clear();
        fx.dialogs.answerYes().answerNo();
        frm.findChild<QAction *>(QStringLiteral("acAfdrukken"))->trigger();
        EXPECT_FALSE(frm.isVisible()) << fx.dialogs.texts().join(u'|').toStdString();
        fx.dialogs.clear();
    }

    // The 1D symbols zbarimg reads on the first page of a PDF (200 dpi), one per code.
    QStringList leesBarcodes(const QString &pdf, const char *symbologie)
    {
        const QString basis = map.filePath(QStringLiteral("pagina"));
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"),
                                                       QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                       QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, basis});
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                               QStringLiteral("-S%1.enable").arg(QLatin1String(symbologie)),
                                               basis + QStringLiteral(".png")});
        zbar.waitForFinished(60000);
        return QString::fromLatin1(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir map;
    testsupport::SmtpServer smtp;
    testsupport::Pop3Server pop3;
    core::TDMAlg alg;
};
