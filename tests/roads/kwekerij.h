#pragma once
// A FloraHolland grower at Naaldwijk on a fresh database, with real SMTP and
// POP3 servers on 127.0.0.1 in the settings, the program and data folders in
// a temporary folder, letters printed as PDF files and the EAB messages made
// by the program's own writer: what the roads drive the windows against.
#include "app/shell/frmmain.h"
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "core/forms/installatie.h"
#include "deliverynotes/installatie.h"
#include "deliverynotes/modules.h"
#include "imagebank/storage/beeldbank.h"
#include "masterdata/codelists/dmvbn.h"
#include "messaging/installatie.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/installatie.h"
#include "orders/ordermodules.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "platform/actions/dialogs.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/database/testthuis.h"
#include "tests/support/database/testvbn.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A mail with an EDIFACT attachment, as an auction sends it.
inline QByteArray mailMetBijlage(const char *onderwerp, const char *id, const QByteArray &edi)
{
    return QByteArray("From: Veiling <edi@veiling.nl>\r\nTo: kweker@tulp.nl\r\nSubject: ") + onderwerp
        + "\r\nDate: Tue, 15 Dec 2026 10:00:00 +0100\r\nMessage-ID: " + id
        + "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"grens\"\r\n\r\n"
          "--grens\r\nContent-Type: text/plain\r\n\r\nZie bijlage\r\n"
          "--grens\r\nContent-Type: application/octet-stream; name=\"bericht.edi\"\r\n"
          "Content-Disposition: attachment; filename=\"bericht.edi\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
        + edi.toBase64() + "\r\n--grens--\r\n";
}

// The sale results of the three lots (A, B, C) of the letter `barcode`,
// auctioned today, as a PTYVWD interchange.
inline QByteArray opbrengstBericht(const QString &barcode)
{
    const QString vandaag = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QString lots;
    for (const char *letter : {"A", "B", "C"})
        lots += QStringLiteral("PGI+5+%1:::%2'\nNAD+AV+2'\nDTM+35:%3:102'\nLIN+1+++0'\nPIA+5+1001:CC:161:6'\n"
                               "QTY+52:10'\nLIN+2+++1'\nQTY+66:10'\nDTM+7:%4:203'\nNAD+BY+1234::8++BLOEMEN BV'\n"
                               "FTX+AAB++1:75:ZZZ+Verkocht'\nPRI+INV:0.25:CA::1:1'\n")
                    .arg(QLatin1String(letter), barcode, vandaag, vandaag + QStringLiteral("0812"));
    return (QStringLiteral("UNB+UNOC:3+8713783000006:14+8712345678901:14+20261215:1030+PV261215A'\n"
                           "UNH+PV261215A+PTYVWD:003:002:EF'\nBGM+PVW+PVW1'\nDTM+137:20261215:102'\n"
                           "NAD+MF+4711::9'\nCUX+2:EUR'\n")
            + lots + QStringLiteral("UNT+42+PV261215A'\nUNZ+1+PV261215A'\n"))
        .toLatin1();
}

// The stock of A4 letter numbers the delivery-note page shows ("Voorraad
// briefnrs [n]"), as the grower reads it; empty when it shows none.
inline QString getoondeBriefvoorraad(QWidget &hoofd)
{
    for (const QLabel *label : hoofd.findChildren<QLabel *>())
        if (label->isVisible() && label->text().startsWith(QLatin1String("Voorraad briefnrs")))
            return label->text();
    return {};
}

// The row of the note list `lijst` whose "Barcoden" reads `barcodes` (empty
// for a note not made).
inline QModelIndex notaRijMet(QTableView *lijst, const QString &barcodes)
{
    const int kolom = testsupport::kolomVan(lijst, QStringLiteral("Barcoden"));
    for (int rij = 0; rij < lijst->model()->rowCount(); ++rij)
        if (lijst->model()->index(rij, kolom).data().toString() == barcodes)
            return lijst->model()->index(rij, kolom);
    ADD_FAILURE() << "geen rij met \"" << barcodes.toStdString() << '"';
    return {};
}

// The main window with what the subsystems install into it, as at start-up,
// on the smallest screen the program must fit.
struct Hoofdvenster {
    Hoofdvenster(core::TDM &dm, masterdata::TDM_VBN &vbn, deliverynotes::TDM_EAB &eab, core::TDMAlg &alg)
        : frm(core::Modules{dm, alg, platform::installedDialogs()})
    {
        // The note module's image bank is the central module's storage, which the image bank's windows take whole.
        const deliverynotes::Modules modules{dm, alg, platform::installedDialogs(), vbn, static_cast<imagebank::Beeldbank &>(eab.beeldbank()), eab};
        core::installeer(frm, modules);
        messaging::installeer(frm, modules);
        deliverynotes::installeer(frm, modules);
        frm.show();
        frm.resize(testsupport::KleinScherm - (frm.frameGeometry().size() - frm.size()));
        testsupport::pastOpScherm(frm);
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
        eab.setBrievenAlsPdf(true);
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
        vbn.DataModuleCreate(vbnDatabase.path(), fx.dialogs);
    }
    ~Kwekerij()
    {
        core::ProgrammaMap.clear();
        core::DataMap = {};
        core::LokaleMap.clear();
    }

    // A clock note at Naaldwijk typed into the editor that "kleine partij(en)
    // bloemen" of the main window opens: A4 letters, lots TULP1, TULP2 and
    // ROOS1 with 10, 11 and 12 containers typed in the grid, block A12, one
    // trolley, printed as PDF and confirmed; `nota` is its number.
    // `a4Kiezen`: "A4 printen" is chosen in the editor's menu (a switch).
    void notaInvoeren(Hoofdvenster &hoofd, int &nota, bool a4Kiezen = true)
    {
        using namespace testsupport;
        fx.dialogs.clear();
        const auto editor = bijVenster(QStringLiteral("NIEUWE EAB"), [&](QDialog &frm) {
            notaTypen(frm, a4Kiezen);
            schermafdruk(frm, "road-aanvoerbrief");
            // The lots have no pictures: go on; printed correctly; no next note.
            antwoord(fx.dialogs, QStringLiteral("Ja"));
            antwoord(fx.dialogs, QStringLiteral("Ja"));
            antwoord(fx.dialogs, QStringLiteral("Nee"));
            klik(frm, QStringLiteral("PDF"));
            EXPECT_FALSE(frm.isVisible()) << fx.dialogs.texts().join(u'|').toStdString();
        });
        klik(hoofd.frm, QStringLiteral("kleine partij(en) bloemen"));
        ASSERT_TRUE(*editor) << fx.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Error).isEmpty()) << fx.dialogs.texts().join(u'|').toStdString();
        nota = getal(QStringLiteral("select coalesce(max(NUMMER), 0) from EAB"));
        fx.dialogs.clear();
    }

    // The note of notaTypen typed into the editor of "kleine partij(en)
    // bloemen" and kept at "Sluiten", not made; `nota` is its number.
    void notaBewaren(Hoofdvenster &hoofd, int &nota)
    {
        using namespace testsupport;
        fx.dialogs.clear();
        const auto bewaard = bijVenster(QStringLiteral("NIEUWE EAB"), [&](QDialog &frm) {
            notaTypen(frm);
            antwoord(fx.dialogs, QStringLiteral("Ja")); // "Wilt u de gegevens wel bewaren ? "
            klik(frm, QStringLiteral("Sluiten"));
        });
        klik(hoofd.frm, QStringLiteral("kleine partij(en) bloemen"));
        ASSERT_TRUE(*bewaard);
        nota = getal(QStringLiteral("select max(NUMMER) from EAB"));
        ASSERT_TRUE(tekst(QStringLiteral("select BERICHT from EAB where NUMMER = %1").arg(nota)).isEmpty());
    }

    // The note of notaInvoeren typed into the open editor `frm`, not yet printed.
    void notaTypen(QDialog &frm, bool a4Kiezen = true)
    {
        using namespace testsupport;
        if (a4Kiezen)
            kiesUitKnopmenu(frm, QStringLiteral("instellingen"), QStringLiteral("A4 printen"));
        typ(frm, QStringLiteral("Product"), QStringLiteral("TULP1"), Qt::Key_Return);
        auto *grid = frm.findChild<QTableView *>(QStringLiteral("tgPartijregels"));
        ASSERT_TRUE(grid);
        // The next lot after Down on the last, the third after Insert.
        for (const auto &[knop, kode] : {std::pair{Qt::Key_Down, "TULP2"}, std::pair{Qt::Key_Insert, "ROOS1"}}) {
            klikOpCel(grid, grid->model()->index(grid->model()->rowCount() - 1, 0));
            toets(knop);
            typHier(QLatin1String(kode), Qt::Key_Return);
        }
        ASSERT_EQ(grid->model()->rowCount(), 3) << fx.dialogs.texts().join(u'|').toStdString();
        const int fusten = kolomVan(grid, QStringLiteral("Aantal Fusten"));
        for (int rij = 0; rij < 3; ++rij)
            typInCel(grid, rij, fusten, QString::number(10 + rij));
        typ(frm, QStringLiteral("Veilgroep"), QStringLiteral("A12"), Qt::Key_Tab);
        typ(frm, QStringLiteral("aantal karren"), QStringLiteral("1"), Qt::Key_Tab);
    }

    QTemporaryDir map;
    testsupport::SmtpServer smtp;
    testsupport::Pop3Server pop3;
    core::TDMAlg alg{fx.dm};
    // The code lists the program always has, for the messages the roads read.
    testsupport::TestVbnDatabase vbnDatabase;
    masterdata::TDM_VBN vbn{fx.dm};
};

// The orders subsystem as the program installs it at start-up: its modules
// (made before the main window, which they outlive), then its pages (orders,
// clock transactions, invoices) and menu items in the main window.
struct Orderpaginas {
    explicit Orderpaginas(Kwekerij &k)
        : kwekerij(k)
        , ekt(k.fx.dm, k.vbn, k.fx.dialogs)
        , bestellingen(k.fx.dm, k.vbn, k.fx.dialogs)
        , responsen(k.fx.dm, k.vbn, bestellingen)
    {
        ekt.DataModuleCreate();
    }
    void installeer(Hoofdvenster &hoofd)
    {
        Kwekerij &k = kwekerij;
        orders::installeer(hoofd.frm, {k.fx.dm, k.alg, platform::installedDialogs(), k.vbn, k.fx.beeldbank, k.eab, bestellingen, responsen, ekt});
    }
    Kwekerij &kwekerij;
    orders::TDM_EKT ekt;
    orders::TDM_ORDERS bestellingen;
    orders::TDM_OrderRespons responsen;
};
