#pragma once
// A FloraHolland grower at Naaldwijk on a fresh database, with real SMTP and
// POP3 servers on 127.0.0.1 in the settings, the program and data folders in
// a temporary folder, letters printed as PDF files and the EAB messages made
// by the program's own writer: what the roads drive the windows against.
#include "app/shell/frmmain.h"
#include "core/afdrukmodus.h"
#include "core/datafolders.h"
#include "core/dmalg.h"
#include "deliverynotes/forms/eabpagina.h"
#include "deliverynotes/forms/frmaanvoerbrief.h"
#include "deliverynotes/forms/karverdelinggrid.h"
#include "deliverynotes/installatie.h"
#include "deliverynotes/partijgridmodel.h"
#include "messaging/installatie.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "tests/roads/vensters.h"
#include "tests/support/mailservers.h"
#include "tests/support/testthuis.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The main window with what the subsystems install into it, as at start-up.
struct Hoofdvenster {
    Hoofdvenster()
    {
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
        // The data folder as this home names it (through the test server on
        // the server home); what the workstation writes stays in the folder.
        core::DataMap = core::DataLocatie(testsupport::DatabaseNaamVoor(map.path()));
        core::LokaleMap = map.path() + QLatin1Char('/');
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
        // The auction's stock of A4 letter numbers, as its service hands them out.
        for (int i = 0; i < 10; ++i)
            sql(QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (%1, 'AB%2', 'N')").arg(i + 1).arg(1000 + i));
        alg.VulEigenKwekernummers();
    }
    ~Kwekerij()
    {
        core::BrievenAlsPDF = false;
        core::ProgrammaMap.clear();
        core::DataMap = {};
        core::LokaleMap.clear();
    }

    // A clock note at Naaldwijk typed into the editor: lots TULP1, TULP2 and
    // ROOS1 with 10, 11 and 12 containers typed in the grid, block A12, one
    // trolley, printed as PDF and confirmed; `nota` is its number.
    void notaInvoeren(int &nota)
    {
        deliverynotes::TfrmAanvoerbrief frm(nullptr, klokBloemen(), nullptr);
        frm.show();
        nota = frm.brief().Nummer();
        // Letters on plain A4 paper, with their barcodes and QR code printed.
        auto *a4 = frm.findChild<QAction *>(QStringLiteral("A4printen1"));
        ASSERT_TRUE(a4);
        a4->trigger();
        ASSERT_TRUE(a4->isChecked());
        for (const char *code : {"TULP1", "TULP2", "ROOS1"})
            typ(frm.findChild<QLineEdit *>(QStringLiteral("lucbProducten")), QString::fromLatin1(code));
        auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
        ASSERT_EQ(grid->model()->rowCount(), 3);
        const int fusten = static_cast<deliverynotes::PartijGridModel *>(grid->model())->kolomVan(4);
        for (int rij = 0; rij < 3; ++rij)
            typCel(grid, rij, fusten, QString::number(10 + rij));
        typ(frm.findChild<QComboBox *>(QStringLiteral("lucbVeilgroep_FH"))->lineEdit(), QStringLiteral("A12"));

        auto *karren = frm.findChild<deliverynotes::KarverdelingGrid *>();
        ASSERT_TRUE(karren);
        karren->seGP_FustenPerKar->setValue(33);
        karren->seTotaalAantalKarren->setValue(1);
        schermafdruk(frm, "road-aanvoerbrief");

        // The lots have no pictures: go on; printed correctly; no next note.
        fx.dialogs.clear();
        fx.dialogs.answerYes().answerYes().answerNo();
        frm.findChild<QAction *>(QStringLiteral("acAfdrukken"))->trigger();
        EXPECT_FALSE(frm.isVisible()) << fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error).isEmpty()) << fx.dialogs.texts().join(u'|').toStdString();
        fx.dialogs.clear();
    }

    QTemporaryDir map;
    testsupport::SmtpServer smtp;
    testsupport::Pop3Server pop3;
    core::TDMAlg alg;
};
