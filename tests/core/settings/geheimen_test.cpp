// The stored passwords: encrypted in the database with the key file next to
// it, plain in the settings form and in what reads them, an old clear value
// still read and encrypted on the next save, and a key that does not belong
// to the database refused with its reason.
#include "core/settings/datafolders.h"
#include "imagebank/storage/beeldbank.h"
#include "core/database/dmalg.h"
#include "core/forms/falginst.h"
#include "core/settings/geheimen.h"
#include "core/mail/mailinstellingen.h"
#include "core/net/sms.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/dialogs.h"
#include "tests/support/database/testdm.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace core;

namespace {

QString opgeslagen(testsupport::TestDM &fx, const char *kolom)
{
    return fx.kolom(QStringLiteral("select %1 from ALGINST").arg(QString::fromLatin1(kolom))).value(0);
}

struct ProgrammaMapHier {
    QTemporaryDir map;
    ProgrammaMapHier() { ProgrammaMap = map.path() + QLatin1Char('/'); }
    ~ProgrammaMapHier() { ProgrammaMap.clear(); }
};

} // namespace

TEST(Geheimen, DeInstellingenBewarenDeWachtwoordenVersleuteld)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    ProgrammaMapHier hier;
    const QString sleutel = fx.db.folder() + QStringLiteral("/Tulvermark.sleutel");
    EXPECT_FALSE(QFile::exists(sleutel)); // made on the first save of a password
    {
        TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
        QTest::keyClicks(venster.findChild<QLineEdit *>(QStringLiteral("EM_PASSW")), QStringLiteral("pop-geheim"));
        QTest::keyClicks(venster.findChild<QLineEdit *>(QStringLiteral("AUTH_WW")), QStringLiteral("smtp-geheim"));
        QTest::keyClicks(venster.findChild<QLineEdit *>(QStringLiteral("FH_A4_KODE")), QStringLiteral("a4-geheim"));
        for (const char *veld : {"EM_PASSW", "AUTH_WW", "FH_A4_KODE"})
            EXPECT_EQ(venster.findChild<QLineEdit *>(QLatin1String(veld))->echoMode(), QLineEdit::Password) << veld;
        venster.OKClick();
    }
    const struct {
        const char *kolom;
        QString wachtwoord;
    } gevallen[] = {{"EM_PASSW", QStringLiteral("pop-geheim")}, {"AUTH_WW", QStringLiteral("smtp-geheim")}, {"FH_A4_KODE", QStringLiteral("a4-geheim")}};
    for (const auto &g : gevallen) {
        const QString waarde = opgeslagen(fx, g.kolom);
        EXPECT_TRUE(waarde.startsWith(QStringLiteral("TVG1:"))) << g.kolom;
        EXPECT_FALSE(waarde.contains(g.wachtwoord)) << g.kolom;
        EXPECT_EQ(geheimen().Ontsleutel(waarde), g.wachtwoord) << g.kolom;
    }
    // The key sits next to the database: the owner and the database's group
    // may read it, nobody else.
    const QFileInfo info(sleutel);
    ASSERT_TRUE(info.exists());
    EXPECT_EQ(info.size(), 32);
    EXPECT_EQ(info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ReadGroup),
              QFileDevice::Permissions{});
    EXPECT_EQ(info.groupId(), QFileInfo(fx.db.path()).groupId());

    // What the program reads is the clear password, also after a new start.
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    EXPECT_EQ(MailInstellingenUitAlginst(fx.dm).pop3Wachtwoord, QStringLiteral("pop-geheim"));
    EXPECT_EQ(MailInstellingenUitAlginst(fx.dm).smtpWachtwoord, QStringLiteral("smtp-geheim"));
    TFAlgInst opnieuw({fx.dm, alg, platform::installedDialogs()});
    EXPECT_EQ(opnieuw.findChild<QLineEdit *>(QStringLiteral("EM_PASSW"))->text(), QStringLiteral("pop-geheim"));
}

// A password box takes no more than its column holds once encrypted, so the
// longest password it accepts is stored and read back whole.
TEST(Geheimen, HetLangsteWachtwoordDatHetVakAanneemtPastVersleuteldInDeKolom)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    ProgrammaMapHier hier;
    QString aangenomen;
    {
        TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
        auto *vak = venster.findChild<QLineEdit *>(QStringLiteral("AUTH_WW"));
        QTest::keyClicks(vak, QString(300, QLatin1Char('w')));
        aangenomen = vak->text();
        EXPECT_LT(aangenomen.size(), 200);
        EXPECT_GT(aangenomen.size(), 100);
        venster.OKClick();
    }
    EXPECT_EQ(geheimen().Ontsleutel(opgeslagen(fx, "AUTH_WW")), aangenomen);
}

TEST(Geheimen, EenOudWachtwoordInKlareTekstWordtVersleuteldBijHetVolgendeBewaren)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set EM_PASSW = 'oud-wachtwoord'"));
    fx.dm.ExecSQL(QStringLiteral("update BEELDBANK_ACCOUNTS set WACHTWOORD = 'bb-oud' where NUMMER = 1"));
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    fx.dm.DatasetVerversen(&fx.beeldbank.accounts());
    EXPECT_EQ(MailInstellingenUitAlginst(fx.dm).pop3Wachtwoord, QStringLiteral("oud-wachtwoord"));
    EXPECT_EQ(fx.beeldbank.Get_BeeldbankAccountWachtwoord(1), QStringLiteral("bb-oud"));

    // Another column of the row saved: the password goes along, encrypted.
    platform::Dataset *alginst = fx.dm.cdsAlginst;
    alginst->edit();
    alginst->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Kwekerij"));
    alginst->post();
    platform::Dataset *accounts = &fx.beeldbank.accounts();
    ASSERT_TRUE(accounts->locate(QStringLiteral("NUMMER"), 1));
    accounts->edit();
    accounts->fieldByName(QStringLiteral("LOGIN")).setValue(QStringLiteral("kweker"));
    accounts->post();
    const QString pop = opgeslagen(fx, "EM_PASSW");
    const QString bb = fx.kolom(QStringLiteral("select WACHTWOORD from BEELDBANK_ACCOUNTS where NUMMER = 1")).value(0);
    EXPECT_TRUE(pop.startsWith(QStringLiteral("TVG1:")));
    EXPECT_TRUE(bb.startsWith(QStringLiteral("TVG1:")));
    EXPECT_EQ(geheimen().Ontsleutel(pop), QStringLiteral("oud-wachtwoord"));
    EXPECT_EQ(geheimen().Ontsleutel(bb), QStringLiteral("bb-oud"));
}

// The grower record's trading-platform secrets: an old clear value is read as
// it is and goes encrypted with the next save of its row; a new secret of the
// longest the form allows still fits its column once encrypted.
TEST(Geheimen, DeGeheimenVanHetKwekerrecordWordenVersleuteldBewaard)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, CLIENT_SECRET, API_KEY) values (1, 4711, 'oud-secret', 'oud-key')"));
    platform::Dataset *naw = fx.dm.cdsNAW;
    if (naw->active())
        fx.dm.DatasetVerversen(naw);
    else
        naw->open();
    ASSERT_TRUE(naw->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(naw->fieldByName(QStringLiteral("CLIENT_SECRET")).asString(), QStringLiteral("oud-secret"));

    naw->edit();
    naw->fieldByName(QStringLiteral("NAAM")).setValue(QStringLiteral("Kwekerij de Tulp"));
    naw->post();
    const QString lang(255, QLatin1Char('k'));
    naw->edit();
    naw->fieldByName(QStringLiteral("API_KEY")).setValue(lang);
    naw->post();

    const struct {
        const char *kolom;
        QString geheim;
    } gevallen[] = {{"CLIENT_SECRET", QStringLiteral("oud-secret")}, {"API_KEY", lang}};
    for (const auto &g : gevallen) {
        const QString waarde = fx.kolom(QStringLiteral("select %1 from NAW where NUMMER = 1").arg(QString::fromLatin1(g.kolom))).value(0);
        EXPECT_TRUE(waarde.startsWith(QStringLiteral("TVG1:"))) << g.kolom;
        EXPECT_FALSE(waarde.contains(g.geheim)) << g.kolom;
        EXPECT_EQ(geheimen().Ontsleutel(waarde), g.geheim) << g.kolom;
    }
    fx.dm.DatasetVerversen(naw);
    ASSERT_TRUE(naw->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(naw->fieldByName(QStringLiteral("API_KEY")).asString(), lang);
}

TEST(Geheimen, HetSmsWachtwoordVersleuteldEnLeesbaar)
{
    testsupport::TestDM fx;
    fx.dm.ExecSQL(QStringLiteral("update ALGINST set SMS_USER = 'kweker', SMS_WW = '%1', SMS_TEL = '0612345678'")
                      .arg(geheimen().Versleutel(QStringLiteral("sms-geheim"))));
    EXPECT_TRUE(opgeslagen(fx, "SMS_WW").startsWith(QStringLiteral("TVG1:")));
    const std::optional<SmsAccount> account = SmsAccountUitAlginst(fx.dm);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->wachtwoord, QStringLiteral("sms-geheim"));
}

TEST(Geheimen, EenSleutelDieNietBijDeDatabaseHoortWordtGeweigerd)
{
    testsupport::TestDM fx;
    const QString versleuteld = geheimen().Versleutel(QStringLiteral("geheim"));
    QFile sleutel(geheimen().Sleutelbestand());
    ASSERT_TRUE(sleutel.open(QIODevice::WriteOnly));
    sleutel.write(QByteArray(32, 'x'));
    sleutel.close();
    geheimen().ZetDatabase(fx.db.path());
    try {
        geheimen().Ontsleutel(versleuteld);
        ADD_FAILURE() << "decrypted with another key";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Wachtwoord kan niet worden ontsleuteld: sleutelbestand %1 hoort niet bij deze database")
                      .arg(geheimen().Sleutelbestand()));
    }
    // Without its key file the reason names the file.
    ASSERT_TRUE(QFile::remove(geheimen().Sleutelbestand()));
    geheimen().ZetDatabase(fx.db.path());
    EXPECT_THROW(geheimen().Ontsleutel(versleuteld), std::runtime_error);
}

// With the data on a Firebird server the key lives in the program folder,
// beside the data-folder file that names the server, never at the server's
// name taken for a path. A workstation without a copy of it says in Dutch
// what to do; with the copy it reads what another workstation stored.
TEST(Geheimen, DataOpEenServerHeeftDeSleutelInDeProgrammamap)
{
    const QString database = QStringLiteral("localhost/3051:/srv/tulvermark/QXData.fdb");
    QString versleuteld;
    QByteArray sleutel;
    {
        ProgrammaMapHier eerste;
        QFile ini(eerste.map.filePath(QStringLiteral("Tulvermark_DB.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("localhost/3051:/srv/tulvermark/\n");
        ini.close();
        geheimen().ZetDatabase(database);
        EXPECT_EQ(geheimen().Sleutelbestand(), eerste.map.filePath(QStringLiteral("Tulvermark.sleutel")));
        versleuteld = geheimen().Versleutel(QStringLiteral("pop-geheim"));
        EXPECT_EQ(geheimen().Ontsleutel(versleuteld), QStringLiteral("pop-geheim"));
        QFile bestand(geheimen().Sleutelbestand());
        ASSERT_TRUE(bestand.open(QIODevice::ReadOnly));
        sleutel = bestand.readAll();
    }

    ProgrammaMapHier tweede;
    geheimen().ZetDatabase(database);
    const QString pad = tweede.map.filePath(QStringLiteral("Tulvermark.sleutel"));
    try {
        geheimen().Ontsleutel(versleuteld);
        ADD_FAILURE() << "read without the key";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("De opgeslagen wachtwoorden van deze database zijn niet te lezen: het sleutelbestand %1 ontbreekt. "
                                 "Kopieer Tulvermark.sleutel van een computer die de wachtwoorden wel kan lezen naar de programmamap "
                                 "(naast Tulvermark_DB.ini).")
                      .arg(pad));
    }
    EXPECT_FALSE(QFile::exists(pad)); // reading makes no key of its own

    QFile kopie(pad);
    ASSERT_TRUE(kopie.open(QIODevice::WriteOnly));
    kopie.write(sleutel);
    kopie.close();
    geheimen().ZetDatabase(database);
    EXPECT_EQ(geheimen().Ontsleutel(versleuteld), QStringLiteral("pop-geheim"));
}

// A workstation that finds passwords it cannot read (its key file is gone,
// or another key lies there) never makes a key of its own: no password field
// shows the stored form, also not with Ctrl+Alt+O; saving a new password is
// refused with where to copy the key to, the stored values stay as they
// were, and with the key back every password reads again.
TEST(Geheimen, ZonderDeSleutelWordtGeenTweedeSleutelGemaaktEnEenNieuwWachtwoordGeweigerd)
{
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    ProgrammaMapHier hier;
    fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QStringLiteral("EM_PASSW")), QStringLiteral("pop-geheim"), true);
    const QString pop = opgeslagen(fx, "EM_PASSW");
    ASSERT_TRUE(pop.startsWith(QStringLiteral("TVG1:")));
    const QString sleutel = geheimen().Sleutelbestand();
    const QString elders = sleutel + QStringLiteral(".elders");
    ASSERT_TRUE(QFile::rename(sleutel, elders));
    const QString map = QFileInfo(fx.db.path()).absolutePath();

    const struct {
        const char *naam;
        std::function<void()> sleutelZetten;
        QString reden;
    } gevallen[] = {
        {"zonder sleutel", [] {},
         QStringLiteral("Kopieer Tulvermark.sleutel van een computer die de wachtwoorden wel kan lezen naar de map van de database (%1)").arg(map)},
        {"met een andere sleutel",
         [&] {
             QFile f(sleutel);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(32, 'x'));
         },
         QStringLiteral("sleutelbestand %1 hoort niet bij deze database").arg(sleutel)},
    };
    for (const auto &g : gevallen) {
        SCOPED_TRACE(g.naam);
        g.sleutelZetten();
        const QByteArray sleutelVoor = [&] {
            QFile f(sleutel);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // As at a new start of this workstation.
        geheimen().ZetDatabase(fx.db.path(), fx.dm.verbinding());
        fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
        // What the start-up tells: the same cause, with where the key goes.
        EXPECT_TRUE(geheimen().OnleesbaarReden().contains(g.reden)) << geheimen().OnleesbaarReden().toStdString();
        fx.dialogs.clear();
        {
            TFAlgInst venster({fx.dm, alg, platform::installedDialogs()});
            EXPECT_TRUE(venster.findChild<QLineEdit *>(QStringLiteral("EM_PASSW"))->text().isEmpty());
            for (int keer = 0; keer < 2; ++keer) {
                for (const QLineEdit *vak : venster.findChildren<QLineEdit *>())
                    EXPECT_FALSE(vak->displayText().contains(QStringLiteral("TVG1"))) << vak->objectName().toStdString();
                QTest::keyClick(&venster, Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
            }
            QTest::keyClicks(venster.findChild<QLineEdit *>(QStringLiteral("AUTH_WW")), QStringLiteral("smtp-nieuw"));
            platform::voerBewaaktUit([&] {
                venster.OKClick();
                fx.dm.cdsAlginst->post();
            });
            if (fx.dm.cdsAlginst->editing())
                fx.dm.cdsAlginst->cancel();
        }
        const QString gezien = fx.dialogs.texts().join(u'|');
        EXPECT_TRUE(gezien.contains(g.reden)) << gezien.toStdString();
        EXPECT_TRUE(gezien.contains(QStringLiteral("Het wachtwoord is niet bewaard"))) << gezien.toStdString();
        // No key of its own, the other one untouched, the stored values as they were.
        QFile na(sleutel);
        EXPECT_EQ(na.open(QIODevice::ReadOnly) ? na.readAll() : QByteArray(), sleutelVoor);
        EXPECT_EQ(opgeslagen(fx, "EM_PASSW"), pop);
        EXPECT_EQ(opgeslagen(fx, "AUTH_WW"), QStringLiteral("NULL"));
        QFile::remove(sleutel);
    }

    // The key back: every password reads, and a new one is stored with it.
    ASSERT_TRUE(QFile::rename(elders, sleutel));
    geheimen().ZetDatabase(fx.db.path(), fx.dm.verbinding());
    fx.dm.DatasetVerversen(fx.dm.cdsAlginst);
    EXPECT_EQ(MailInstellingenUitAlginst(fx.dm).pop3Wachtwoord, QStringLiteral("pop-geheim"));
    fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QStringLiteral("AUTH_WW")), QStringLiteral("smtp-nieuw"), true);
    EXPECT_EQ(geheimen().Ontsleutel(opgeslagen(fx, "AUTH_WW")), QStringLiteral("smtp-nieuw"));
    EXPECT_EQ(geheimen().Ontsleutel(opgeslagen(fx, "EM_PASSW")), QStringLiteral("pop-geheim"));
}
