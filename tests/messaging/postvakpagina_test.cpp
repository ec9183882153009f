// The inbox page offscreen, installed into a test shell, against real POP3
// and SMTP servers on 127.0.0.1: the mail run, and every failure told with
// the server's reason.
#include "messaging/forms/postvakpagina.h"

#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "deliverynotes/modules.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "messaging/reading/edilezer.h"
#include "tests/support/windows/bediening.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/database/testdm.h"
#include "tests/support/windows/testshell.h"
#include "tests/support/database/testvbn.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using messaging::TfrmPostvakPagina;
using testsupport::Pop3Server;
using testsupport::ScriptedDialogs;

namespace {

QByteArray nieuwsbrief(const char *id)
{
    return QByteArray("From: Veiling <info@veiling.nl>\r\nTo: kweker@tulp.nl\r\nSubject: Nieuwsbrief\r\n"
                      "Date: Mon, 14 Dec 2026 08:00:00 +0100\r\nMessage-ID: ")
        + id + "\r\n\r\nHallo\r\n";
}

// A mail of today from the auction with the acknowledgement `fixture` attached.
QByteArray aperakMail(const char *id, const char *fixture)
{
    QFile bijlage(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/") + QLatin1String(fixture));
    EXPECT_TRUE(bijlage.open(QIODevice::ReadOnly)) << fixture;
    const QString dag = QLocale::c().toString(QDate::currentDate(), QStringLiteral("ddd, dd MMM yyyy"));
    return QStringLiteral("From: Veiling <edi@veiling.nl>\r\nTo: kweker@tulp.nl\r\nSubject: APERAK\r\n"
                          "Date: %1 08:00:00 +0100\r\nMessage-ID: %2\r\nMIME-Version: 1.0\r\n"
                          "Content-Type: Application/EDIFACT; name=bericht.txt\r\n"
                          "Content-Disposition: attachment; filename=\"bericht.txt\"\r\n\r\n")
               .arg(dag, QLatin1String(id))
               .toUtf8()
        + bijlage.readAll();
}

// The page as the program installs it, on settings that reach the POP3 server.
struct Postvakpagina {
    explicit Postvakpagina(const Pop3Server &server)
    {
        fx.dm.ExecSQL(QStringLiteral("update ALGINST set POP3_HOST = '127.0.0.1', POP3_PORT = '%1', EM_ID_HAAL = '%2', "
                                     "EM_PASSW = '%3', MAIL_SSL = 'N'")
                          .arg(server.port())
                          .arg(server.gebruiker(), server.wachtwoord()));
        fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
        messaging::installeerPostvakPagina(shell, modules);
        pagina = static_cast<TfrmPostvakPagina *>(shell.paginas.value(QStringLiteral("tsPostvakIN")));
        pagina->show();
        grid = pagina->findChild<QTableView *>(QStringLiteral("dbgPostvakIn"));
    }
    // The mailbox refuses the login from now on.
    void weigerAanmelding()
    {
        fx.dm.ExecSQL(QStringLiteral("update ALGINST set EM_PASSW = 'verkeerd'"));
        fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    }
    QString info() const { return pagina->findChild<QPlainTextEdit *>(QStringLiteral("memInfo"))->toPlainText(); }

    testsupport::TestDM fx;
    masterdata::TDM_VBN vbn{fx.dm};
    core::TDMAlg alg{fx.dm};
    deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
    const deliverynotes::Modules modules{{{{fx.dm, alg, fx.dialogs}, vbn}, fx.beeldbank}, eab};
    testsupport::TestShell shell;
    TfrmPostvakPagina *pagina = nullptr;
    QTableView *grid = nullptr;
};

} // namespace

TEST(Postvakpagina, TheMailRunFillsTheInboxAndForcedDeletionsGoAtClosing)
{
    Pop3Server server;
    server.zetMail(nieuwsbrief("<nb-1@veiling.nl>"));
    server.zetMail(nieuwsbrief("<nb-2@veiling.nl>"));
    Postvakpagina p(server);

    p.shell.mailronde(true);

    ASSERT_EQ(p.grid->model()->rowCount(), 2);
    EXPECT_EQ(p.grid->model()->index(0, 2).data().toString(), QStringLiteral("Nieuwsbrief"));
    EXPECT_EQ(p.grid->model()->index(0, 3).data().toString(), QStringLiteral("Onbekend"));
    // A mail that was not read is not shown as "verwerkt".
    EXPECT_EQ(p.grid->model()->index(0, testsupport::kolomVan(p.grid, QStringLiteral("ForceerActie"))).data().toString(), QString());
    EXPECT_TRUE(p.info().endsWith(QStringLiteral("  :mail ophalen")));
    EXPECT_FALSE(p.shell.bezig);

    // Nothing new: the next tick fetches nothing.
    EXPECT_FALSE(p.pagina->MailControleren(false));
    EXPECT_EQ(p.shell.status[3], QStringLiteral("Aantal berichten op server:2   "));

    p.pagina->postvak().ZetForceerActie(0, messaging::faVerwijderen);
    for (const auto &volger : p.shell.afsluitVolgers)
        volger();
    EXPECT_TRUE(p.fx.dialogs.texts().isEmpty()) << p.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(server.aantalMails(), 1);
}

TEST(Postvakpagina, IncompletePop3SettingsStopTheRun)
{
    Pop3Server server;
    Postvakpagina p(server);
    p.fx.dm.ExecSQL(QStringLiteral("update ALGINST set POP3_HOST = null"));
    p.fx.dm.DatasetVerversen(p.fx.dm.cdsAlginst);
    p.pagina->MailOphalen(platform::dialogs());
    EXPECT_EQ(p.shell.status[3], QStringLiteral("pop-mailinstellingen incompleet"));
    EXPECT_TRUE(p.info().endsWith(QStringLiteral("  :FOUT: pop-mailinstellingen incompleet.")));
}

// "Geselecteerde mail doosturen naar leverancier" to an address the SMTP
// server refuses: the error names the server's reason.
TEST(Postvakpagina, ARefusedForwardTellsTheServersReason)
{
    Pop3Server pop3;
    pop3.zetMail(nieuwsbrief("<nb-1@veiling.nl>"));
    testsupport::SmtpServer smtp;
    Postvakpagina p(pop3);
    p.fx.dm.ExecSQL(QStringLiteral("update ALGINST set SNMTP_HOST = '127.0.0.1', SNMTP_PORT = '%1', EM_ADRES = 'kweker@tulp.nl', "
                                   "AUTHENT = 'N'")
                        .arg(smtp.port()));
    p.fx.dm.DatasetVerversen(p.fx.dm.cdsAlginst);
    QTemporaryDir programmamap;
    core::ProgrammaMap = programmamap.path() + QLatin1Char('/');
    struct Terugzetten {
        ~Terugzetten() { core::ProgrammaMap.clear(); }
    } terugzetten;
    QSettings(programmamap.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("Mail/LeverancierAdres"), QStringLiteral("onbekend@leverancier.nl"));
    p.shell.mailronde(true);
    p.grid->setCurrentIndex(p.grid->model()->index(0, 0));

    p.shell.acties.value(QStringLiteral("info.doorsturen"))();

    const QStringList fouten = p.fx.dialogs.texts(ScriptedDialogs::Kind::Error);
    ASSERT_EQ(fouten.size(), 1) << p.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(fouten[0].startsWith(QStringLiteral("Fout bij doorsturen van mail: "))) << fouten[0].toStdString();
    EXPECT_TRUE(fouten[0].contains(QStringLiteral("550"))) << fouten[0].toStdString();
    EXPECT_TRUE(p.fx.dialogs.texts(ScriptedDialogs::Kind::Message).isEmpty());
    EXPECT_TRUE(smtp.mails().isEmpty());
}

// "Bericht verwijderen" while the mailbox refuses the login: the rows stay,
// and one dialog names each mail with the server's reason and the failed
// check after it.
TEST(Postvakpagina, ARefusedDeletionIsToldOnceWithTheServersReason)
{
    Pop3Server server;
    server.zetMail(nieuwsbrief("<nb-1@veiling.nl>"));
    server.zetMail(nieuwsbrief("<nb-2@veiling.nl>"));
    Postvakpagina p(server);
    p.shell.mailronde(true);
    ASSERT_EQ(p.grid->model()->rowCount(), 2);
    p.grid->setCurrentIndex(p.grid->model()->index(0, 0));
    p.grid->selectAll();
    p.weigerAanmelding();
    p.fx.dialogs.answerYes();

    p.shell.acties.value(QStringLiteral("mail.verwijderen"))();

    const QStringList waarschuwingen = p.fx.dialogs.texts(ScriptedDialogs::Kind::Warning);
    ASSERT_EQ(waarschuwingen.size(), 1) << p.fx.dialogs.texts().join(u'|').toStdString();
    const QString &tekst = waarschuwingen[0];
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("De berichten zijn niet (alle) van de server verwijderd"))) << tekst.toStdString();
    EXPECT_EQ(tekst.count(QStringLiteral("\"Nieuwsbrief\" van ")), 2) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("Fout bij inloggen. Controleer Account/Mail instellingen.\n"))) << tekst.toStdString();
    EXPECT_FALSE(tekst.endsWith(QStringLiteral("instellingen.\n"))); // the reason follows
    EXPECT_EQ(p.grid->model()->rowCount(), 2);
    EXPECT_EQ(server.aantalMails(), 2);
    EXPECT_FALSE(p.shell.bezig);
}

// "Berichten verwerken" with a forced deletion the server refuses: the row
// does not say "(verwijderd van server)", the grower hears why, and closing
// tries again.
TEST(Postvakpagina, ARefusedForcedDeletionIsNotReportedAsDone)
{
    Pop3Server server;
    server.zetMail(nieuwsbrief("<nb-1@veiling.nl>"));
    Postvakpagina p(server);
    p.shell.mailronde(true);
    p.pagina->postvak().ZetForceerActie(0, messaging::faVerwijderen);
    p.weigerAanmelding();

    p.pagina->findChild<QToolButton *>(QStringLiteral("tbVerwerk"))->click();

    const QStringList waarschuwingen = p.fx.dialogs.texts(ScriptedDialogs::Kind::Warning);
    ASSERT_EQ(waarschuwingen.size(), 1) << p.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(waarschuwingen[0].startsWith(QStringLiteral("Niet alle mails zijn van de server verwijderd\n\nNiet gelukt:\n\"Nieuwsbrief\" van ")))
        << waarschuwingen[0].toStdString();
    EXPECT_TRUE(p.grid->model()->index(0, 5).data().toString().startsWith(QStringLiteral("Niet verwijderd van server: ")));
    EXPECT_EQ(server.aantalMails(), 1);
    EXPECT_TRUE(p.pagina->postvak().HeeftForceerVerwijderen());
}

// In test mode "Berichten verwerken" ends with the time it took.
TEST(Postvakpagina, BerichtenVerwerkenInTestModeShowsTheTimeItTook)
{
    Pop3Server server;
    Postvakpagina p(server);
    p.shell.zetTestModus(true);

    p.pagina->findChild<QToolButton *>(QStringLiteral("tbVerwerk"))->click();

    const QStringList teksten = p.fx.dialogs.texts();
    ASSERT_EQ(teksten.size(), 1) << teksten.join(u'|').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(teksten[0]).hasMatch()) << teksten[0].toStdString();
}

// Two acknowledgements in a mail run the grower started: each row shows the
// picture of its outcome, not a number, with the outcome as its hint; the one
// with warnings opens the acknowledgement window, which the run waits on
// until the grower closes it.
TEST(Postvakpagina, TheInboxShowsTheOutcomeOfAnAcknowledgementAsAPicture)
{
    Pop3Server server;
    server.zetMail(aperakMail("<ack-ok@veiling.nl>", "aperak_bevestigd.edi"));
    server.zetMail(aperakMail("<ack-let-op@veiling.nl>", "aperak_waarschuwingen.edi"));
    testsupport::TestVbnDatabase vbnDatabase;
    Postvakpagina p(server);
    QTemporaryDir map;
    p.vbn.DataModuleCreate(vbnDatabase.path(), p.fx.dialogs);
    p.fx.dm.SetFieldValue(p.fx.dm.cdsAlginst->fieldByName(QStringLiteral("DIR3")), map.filePath(QStringLiteral("in")), true);
    const auto getoond = testsupport::bijVenster(QStringLiteral("Bevestigingsbericht"), [](QDialog &venster) { venster.accept(); });

    p.shell.mailronde(false);

    EXPECT_TRUE(*getoond);
    QAbstractItemModel *model = p.grid->model();
    ASSERT_EQ(model->rowCount(), 2) << p.info().toStdString();
    QStringList uitkomsten;
    for (int rij = 0; rij < model->rowCount(); ++rij) {
        const QModelIndex beeld = model->index(rij, 4);
        EXPECT_TRUE(beeld.data(Qt::DisplayRole).toString().isEmpty());
        EXPECT_FALSE(beeld.data(Qt::DecorationRole).value<QIcon>().isNull()) << rij;
        uitkomsten << model->index(rij, 5).data().toString().section(u' ', -1) + u'=' + beeld.data(Qt::ToolTipRole).toString();
    }
    uitkomsten.sort();
    EXPECT_EQ(uitkomsten, (QStringList{"(OK)=bevestigd", "waarschuwingen=waarschuwing"}));
    EXPECT_FALSE(p.shell.bezig);
    // Acknowledgements are no sale results.
    EXPECT_FALSE(p.info().contains(QStringLiteral("opbrengstgegevens"))) << p.info().toStdString();
}

// An acknowledgement stored again after the run shows in its mail's row
// without a new run: read from a file it is no longer the mail's; read again
// from the mail by "Berichten verwerken" it is the mail's once more. A hidden
// page changes nothing until it is shown.
TEST(Postvakpagina, AnAcknowledgementStoredAfterTheRunShowsInItsMailsRow)
{
    Pop3Server server;
    server.zetMail(aperakMail("<ack-ok@veiling.nl>", "aperak_bevestigd.edi"));
    testsupport::TestVbnDatabase vbnDatabase;
    Postvakpagina p(server);
    QTemporaryDir map;
    p.vbn.DataModuleCreate(vbnDatabase.path(), p.fx.dialogs);
    p.fx.dm.SetFieldValue(p.fx.dm.cdsAlginst->fieldByName(QStringLiteral("DIR3")), map.filePath(QStringLiteral("in")), true);
    p.shell.mailronde(true);
    ASSERT_EQ(p.grid->model()->rowCount(), 1) << p.info().toStdString();
    const auto toelichting = [&p] { return p.grid->model()->index(0, 5).data().toString(); };
    const auto uitkomst = [&p] { return p.grid->model()->index(0, 4).data(Qt::ToolTipRole).toString(); };
    const QString bevestigd = toelichting();
    ASSERT_TRUE(bevestigd.endsWith(QStringLiteral(" : Bevestigingsbericht (OK)"))) << bevestigd.toStdString();
    EXPECT_EQ(uitkomst(), QStringLiteral("bevestigd"));

    QFile::copy(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/aperak_bevestigd.edi"), map.filePath(QStringLiteral("aperak.edi")));
    core::TBestandsType soort;
    QString referentie;
    p.pagina->hide();
    ASSERT_TRUE(messaging::EdiLezer(p.fx.dm, p.vbn, p.fx.dialogs)
                    .LeesBestand(map.filePath(QStringLiteral("aperak.edi")), QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), soort,
                                 referentie));
    EXPECT_EQ(toelichting(), bevestigd);
    p.pagina->show();
    EXPECT_EQ(toelichting(), QStringLiteral("Aperak niet (meer) aanwezig in Tulvermark Tabel"));
    EXPECT_EQ(uitkomst(), QString());

    p.pagina->postvak().ZetForceerActie(0, messaging::faNogmaalsInlezen);
    testsupport::klik(*p.pagina, QStringLiteral("Berichten verwerken"));
    EXPECT_EQ(toelichting(), bevestigd);
    EXPECT_EQ(uitkomst(), QStringLiteral("bevestigd"));
    EXPECT_TRUE(p.fx.dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty()) << p.fx.dialogs.texts().join(u'|').toStdString();
}
