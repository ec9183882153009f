// The general settings form: the converted plain controls (carrier letters,
// image-bank accounts, folders) on a real settings row.
#include "core/settings/alginst.h"
#include "imagebank/storage/beeldbank.h"
#include "core/settings/datafolders.h"
#include "core/database/dmalg.h"
#include "core/forms/falginst.h"
#include "core/settings/geheimen.h"
#include "core/mail/nogmaalskopie.h"
#include "core/auctions/veildagen.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "tests/support/servers/mailservers.h"
#include "tests/support/database/testdm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

namespace {

// A program folder whose installation settings give the Plantion default password.
struct ProgrammaMapHier {
    // Keeps the previous ProgrammaMap in oud before redirecting it, so the destructor can put it
    // back for later tests. Tests that use this create it before the form and let it outlive the
    // form.
    ProgrammaMapHier()
        : oud(ProgrammaMap)
    {
        // The file name is appended directly below, so the folder has to end in a separator;
        // QTemporaryDir::path() gives none.
        ProgrammaMap = metSlash(map.path());
        // QSettings writes pending values to disk when it is destroyed. As a local it does so at
        // the end of this constructor, so the ini file is complete before a form is opened.
        QSettings ini(ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Beeldbank/PlantionWachtwoord"), QStringLiteral("plantion-standaard"));
    }
    // The body runs before the member map is destroyed, so ProgrammaMap is restored before the
    // temporary folder is removed.
    ~ProgrammaMapHier() { ProgrammaMap = oud; }
    QTemporaryDir map;
    QString oud;
};

void zetAlginst(testsupport::TestDM &fx, const QString &kolom, const QString &waarde)
{
    // The two-argument arg() fills both places in one pass, so a percent sign followed by a digit
    // in waarde is not taken for another place marker.
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set %1 = '%2'").arg(kolom, waarde));
    // The SQL goes around the dataset, so cdsAlginst is refreshed to let a form opened afterwards
    // start from the new value.
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
}

// As the user types: the bound field follows when the control is left.
void typ(QLineEdit *edit, const QString &tekst)
{
    edit->setText(tekst);
    // setText() does not emit textEdited, which Qt keeps for changes by the user, so both signals
    // are sent by hand: first the edit, then leaving the control.
    emit edit->textEdited(tekst);
    emit edit->editingFinished();
}

// The image-bank password of `account` as stored: encrypted, never the clear text.
QString opgeslagenWachtwoord(testsupport::TestDM &fx, int account)
{
    // value(0) gives an empty string when the account has no row, so a missing account fails the
    // prefix check below instead of reading past the list.
    const QString opgeslagen = fx.kolom(QStringLiteral("select WACHTWOORD from BEELDBANK_ACCOUNTS where NUMMER = %1").arg(account)).value(0);
    // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(opgeslagen.startsWith(QStringLiteral("TVG1:"))) << opgeslagen.toStdString();
    return geheimen().Ontsleutel(opgeslagen);
}

} // namespace

TEST(AlgInst, CarrierLetters)
{
    struct Geval {
        const char *letter;
        Vervoerders vervoerders;
    };
    // Reading: a capital sets the third flag and a small letter clears it, so "a" gives only the
    // first and "A" the first and third. An empty letter reads the same as "S", all three.
    const QList<Geval> lezen{
        {"", {true, true, true}}, {"s", {true, true, false}}, {"S", {true, true, true}},  {"a", {true, false, false}},
        {"A", {true, false, true}}, {"n", {false, true, false}}, {"N", {false, true, true}},
    };
    for (const Geval &g : lezen)
        EXPECT_EQ(VervoerdersUitLetter(QString::fromLatin1(g.letter)), g.vervoerders) << g.letter;
    // Writing does not mirror reading in each case. With no flag set the result is "n", which
    // reads back as the second flag alone; the third flag alone becomes "N", which reads back as
    // the second and third.
    const QList<Geval> schrijven{
        {"S", {true, true, true}}, {"n", {false, true, false}}, {"n", {false, false, false}},
        {"A", {true, false, true}}, {"s", {true, true, false}}, {"N", {false, false, true}},
    };
    for (const Geval &g : schrijven)
        EXPECT_EQ(LetterUitVervoerders(g.vervoerders), QString::fromLatin1(g.letter)) << g.letter;
}

TEST(AlgInst, ProviderTableHoldsEighteenProvidersAfterAnEmptyEntry)
{
    const QList<MailProvider> &p = MailProviders();
    // Fatal on purpose: at(0) and mid(1) below rely on the table being filled.
    ASSERT_EQ(p.size(), 19);
    EXPECT_TRUE(p.at(0).naam.isEmpty());
    int beveiligd = 0;
    // mid(1) skips the empty first entry, which has no ports to check. The tls flag decides both
    // ports together: 587 and 995 with it, 25 and 110 without.
    for (const MailProvider &m : p.mid(1)) {
        beveiligd += m.tls ? 1 : 0;
        EXPECT_EQ(m.smtpPoort, m.tls ? 587 : 25) << m.naam.toStdString();
        EXPECT_EQ(m.pop3Poort, m.tls ? 995 : 110) << m.naam.toStdString();
    }
    EXPECT_EQ(beveiligd, 4);
}

TEST(AlgInstVenster, CarrierBoxesReadAndWriteTheLetters)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    ProgrammaMapHier hier;
    // An empty letter stands for all three carriers, so the first row of boxes must open fully
    // ticked, while "a" ticks only the first box of the second row.
    zetAlginst(fx, QStringLiteral("DC"), QString());
    zetAlginst(fx, QStringLiteral("VBA_DC"), QStringLiteral("a"));
    {
        // The form lives in its own block, so it is gone before the database is read, and it is
        // destroyed before the data module and dialogs it was given.
        TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
        // The first index picks the auction column (DC, VBA_DC, PLA_DC), the second the carrier
        // flag within it.
        EXPECT_TRUE(venster.cbVervoerders[0][0]->isChecked());
        EXPECT_TRUE(venster.cbVervoerders[0][1]->isChecked());
        EXPECT_TRUE(venster.cbVervoerders[0][2]->isChecked());
        EXPECT_TRUE(venster.cbVervoerders[1][0]->isChecked());
        EXPECT_FALSE(venster.cbVervoerders[1][1]->isChecked());
        // Aalsmeer: Danish containers and "geen"; Plantion: trolleys only.
        venster.cbVervoerders[1][2]->setChecked(true);
        venster.cbVervoerders[2][0]->setChecked(false);
        venster.cbVervoerders[2][1]->setChecked(true);
        venster.cbVervoerders[2][2]->setChecked(false);
        // The second row is now first and third, giving "A"; the third row is the second only,
        // giving "n". The first row was not touched, yet its empty letter is written out as "S",
        // hence "SAn" below.
        venster.OKClick();
    }
    EXPECT_EQ(fx.kolom(QStringLiteral("select DC || VBA_DC || PLA_DC from ALGINST")), QStringList{QStringLiteral("SAn")});
}

TEST(AlgInstVenster, AMissingPlantionAccountIsMadeFromTheSettings)
{
    struct Geval {
        const char *eanPlantion;
        const char *verwacht;
    };
    // The first case keeps its own Plantion number. The other two, 1234567890123 and an empty
    // value, both fall back to the general EAN 8799999000019 set below.
    const QList<Geval> gevallen{{"8712345000017", "8712345000017"}, {"1234567890123", "8799999000019"}, {"", "8799999000019"}};
    for (const Geval &g : gevallen) {
        testsupport::TestDM fx;
        TDMAlg alg{fx.dm};
        ProgrammaMapHier hier;
        zetAlginst(fx, QStringLiteral("EAN"), QStringLiteral("8799999000019"));
        zetAlginst(fx, QStringLiteral("EAN_PLANTION"), QString::fromLatin1(g.eanPlantion));
        // The account must be absent both in the table and in the loaded dataset, otherwise the
        // form would find it and have nothing to make; hence the refresh after the delete.
        fx.dm.ExecSQL(QStringLiteral("delete from BEELDBANK_ACCOUNTS where NUMMER = 2"));
        fx.dm.DatasetVerversen(&fx.beeldbank.accounts());
        {
            TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
            EXPECT_EQ(venster.edBBEan2->text(), QString::fromLatin1(g.verwacht));
            // The box stays empty although the new account does get the default password, as the
            // stored value further down shows.
            EXPECT_TRUE(venster.edBBWachtwoord2->text().isEmpty());
            venster.reject();
        }
        // The form was left with reject(), so finding the row here shows that making the account
        // does not depend on OK.
        EXPECT_EQ(fx.kolom(QStringLiteral("select BEELDBANK || '/' || EAN from BEELDBANK_ACCOUNTS where NUMMER = 2")),
                  QStringList{QStringLiteral("P/%1").arg(QString::fromLatin1(g.verwacht))});
        EXPECT_EQ(opgeslagenWachtwoord(fx, 2), QStringLiteral("plantion-standaard"));
    }
}

TEST(AlgInstVenster, OkStoresTheAccountsAndAnEmptyPlantionPasswordAsTheDefault)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    ProgrammaMapHier hier;
    {
        TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
        // Plain setText() is enough for these boxes: no textEdited or editingFinished is sent, and
        // the values must still be stored on OK.
        venster.edBBEan1->setText(QStringLiteral("8711111000015"));
        venster.edBBLogin1->setText(QStringLiteral("kweker"));
        venster.edBBWachtwoord1->setText(QStringLiteral("bb-geheim"));
        // Two spaces count as no password: the default from the installation settings is stored,
        // not the spaces.
        venster.edBBWachtwoord2->setText(QStringLiteral("  "));
        venster.OKClick();
    }
    EXPECT_EQ(fx.kolom(QStringLiteral("select BEELDBANK || '/' || EAN || '/' || LOGIN from BEELDBANK_ACCOUNTS where NUMMER = 1")),
              QStringList{QStringLiteral("F/8711111000015/kweker")});
    EXPECT_EQ(opgeslagenWachtwoord(fx, 1), QStringLiteral("bb-geheim"));
    EXPECT_EQ(opgeslagenWachtwoord(fx, 2), QStringLiteral("plantion-standaard"));
}

TEST(AlgInstVenster, CancelLeavesTheRowAndOkWritesChangedFolders)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    ProgrammaMapHier hier;
    // coalesce keeps an unset NAAM from turning the whole concatenation into null, which would
    // hide a change in DIR1 from the comparison.
    const QStringList voor = fx.kolom(QStringLiteral("select coalesce(NAAM, '') || '|' || DIR1 from ALGINST"));
    {
        TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
        // typ() sends the signals that carry the text to the bound field, so reject() has a
        // pending change to drop.
        typ(venster.veld(QStringLiteral("NAAM")), QStringLiteral("Kwekerij Anders"));
        venster.reject();
    }
    EXPECT_EQ(fx.kolom(QStringLiteral("select coalesce(NAAM, '') || '|' || DIR1 from ALGINST")), voor);

    // Declared outside the block because the folder has to exist while OK handles it, and its path
    // is still needed for the comparison after the form is gone.
    QTemporaryDir nieuweMap;
    {
        TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
        typ(venster.veld(QStringLiteral("NAAM")), QStringLiteral("Kwekerij Anders"));
        venster.edMappen[0]->setText(nieuweMap.path());
        // The title is expected to change before OK, as soon as the edit is signalled; setText()
        // alone does not send that signal.
        emit venster.edMappen[0]->textEdited(nieuweMap.path());
        EXPECT_EQ(venster.gbLokaties->title(), QStringLiteral("Lokaties (gewijzigd)"));
        venster.OKClick();
    }
    // The '-' marks a null column, so a value that was not written shows up as a readable
    // difference.
    EXPECT_EQ(fx.kolom(QStringLiteral("select coalesce(NAAM, '-') || '|' || coalesce(DIR1, '-') from ALGINST")),
              QStringList{QStringLiteral("Kwekerij Anders|") + nieuweMap.path()});
}

// The copy address of "Nogmaals" is set on the mail page and kept on OK.
// The next FloraHolland letter code typed in small letters is kept in capitals.
TEST(AlgInstVenster, TheNextLetterCodeIsKeptInCapitals)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    {
        TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
        typ(venster.veld(QStringLiteral("FHBARKODE")), QStringLiteral("ab100a"));
        // The capitals must already show once the field is left, before OK stores them.
        EXPECT_EQ(venster.veld(QStringLiteral("FHBARKODE"))->text(), QStringLiteral("AB100A"));
        venster.OKClick();
    }
    EXPECT_EQ(fx.kolom(QStringLiteral("select FHBARKODE from ALGINST")), QStringList{QStringLiteral("AB100A")});
}

TEST(AlgInstVenster, TheResendCopyAddressIsSetInTheForm)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    ProgrammaMapHier hier;
    // Set before the form is created, because the form is expected to show the existing address on
    // opening.
    ZetNogmaalsKopieAdres(QStringLiteral("oud@support.nl"));
    {
        TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
        auto *adres = venster.findChild<QLineEdit *>(QStringLiteral("edNogmaalsKopie"));
        ASSERT_NE(adres, nullptr);
        EXPECT_EQ(adres->text(), QStringLiteral("oud@support.nl"));
        // The spaces around the address are deliberate: the value kept after OK must be without
        // them.
        typ(adres, QStringLiteral(" support@kweker.nl "));
        venster.OKClick();
    }
    EXPECT_EQ(NogmaalsKopieAdres(), QStringLiteral("support@kweker.nl"));
}

TEST(AlgInstVenster, TheSmtpTestAsksForAnAddressAndTellsWhatTheServerSaid)
{
    struct Geval {
        const char *naar;      // typed when asked; empty: the grower cancels
        bool verzonden;        // the server took the mail
        const char *uitkomst;  // the start of the last text the grower sees
    };
    const Geval gevallen[] = {
        {"test@tulp.nl", true, "Test succesvol uitgevoerd. De testmail is verzonden aan test@tulp.nl."},
        {"onbekend@tulp.nl", false, "Test mislukt: de testmail aan onbekend@tulp.nl is niet verzonden."},
        {"", false, "Naar welk e-mail adres moet de testmail ?"},
    };
    for (const Geval &g : gevallen) {
        testsupport::TestDM fx;
        TDMAlg alg{fx.dm};
        ProgrammaMapHier hier; // its installation settings have no test mailbox
        // A new server for each case, so the count of received mails starts at zero and cannot
        // include a mail from an earlier case.
        testsupport::SmtpServer server;
        // Points the mail settings at the local server on the port it reports, with login and SSL
        // set to 'N'.
        fx.dm.ExecSQL(QStringLiteral("update ALGINST set SNMTP_HOST = '127.0.0.1', SNMTP_PORT = %1, EM_ADRES = 'kweker@tulp.nl', "
                                     "AUTHENT = 'N', SMTP_SSL = 'N'")
                          .arg(server.port()));
        fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
        TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
        // The answer is queued before SMTPTest() runs, because the question is asked inside that
        // call.
        if (*g.naar)
            fx.dialogs.answerText(QString::fromLatin1(g.naar));
        else
            fx.dialogs.answer(platform::Answer::Cancel);
        venster.SMTPTest();
        const QStringList teksten = fx.dialogs.texts();
        ASSERT_FALSE(teksten.isEmpty()) << g.naar;
        EXPECT_EQ(teksten.first(), QStringLiteral("Naar welk e-mail adres moet de testmail ?")) << g.naar;
        // After a cancel the last text is still the question itself, so no result message may
        // follow it.
        EXPECT_TRUE(teksten.last().startsWith(QString::fromUtf8(g.uitkomst))) << teksten.last().toStdString();
        EXPECT_EQ(server.mails().size(), g.verzonden ? 1 : 0) << g.naar;
        // Only a refused mail has a server reply to show: the last dialog must carry SMTP code 550
        // in its detail. A cancelled test sends nothing and is left out.
        if (!g.verzonden && *g.naar) {
            EXPECT_TRUE(fx.dialogs.questions().back().detail.contains(QStringLiteral("550"))) << g.naar;
        }
    }
}

// A new database uses no site until the grower ticks one: only the ticked
// site is offered, and the form shows it ticked again on reopening.
TEST(AlgInstVenster, OnlyTheTickedSiteIsOfferedAndStaysTicked)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    ProgrammaMapHier hier;
    const QStringList sites{QStringLiteral("VES_RBG"), QStringLiteral("VES_EEL"), QStringLiteral("VES_NW"), QStringLiteral("VES_RM")};
    {
        TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
        for (const QString &site : sites)
            EXPECT_FALSE(venster.findChild<QCheckBox *>(site)->isChecked()) << site.toStdString();
        // click() acts as the user does and also emits clicked, which setChecked() would not.
        venster.findChild<QCheckBox *>(QStringLiteral("VES_NW"))->click();
        venster.OKClick();
    }
    EXPECT_EQ(VestigingenFH(fx.dm), (VestigingKeuzes{{QStringLiteral("Naaldwijk"), 2}}));
    // The columns are joined in the order BW, NW, RBG, EEL, RM, so "NJNNN" has its single J at
    // VES_NW. VES_BW has no check on its box above but must be stored as N too.
    EXPECT_EQ(fx.kolom(QStringLiteral("select VES_BW || VES_NW || VES_RBG || VES_EEL || VES_RM from ALGINST")), QStringList{QStringLiteral("NJNNN")});
    TFAlgInst opnieuw({fx.dm, alg, platform::installedDialogs()});
    for (const QString &site : sites)
        EXPECT_EQ(opnieuw.findChild<QCheckBox *>(site)->isChecked(), site == QLatin1String("VES_NW")) << site.toStdString();
}
