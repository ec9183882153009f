// The send run's first step against the stand-in image service and a real
// SMTP server on 127.0.0.1: new photos go to the image bank before the notes
// that name them, and a note whose photo could not be uploaded is held back.
#include "beeldbankstandin.h"
#include "imagebank/storage/beeldbank.h"

#include "deliverynotes/sending/berichtenverzenden.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "tests/support/servers/mailservers.h"

#include <QTemporaryDir>

#include <mutex>

namespace {

struct VerzendFotoFixture : BeeldbankFixture {
    masterdata::TDM_VBN vbn{fx.dm};
    deliverynotes::TDM_EAB eab{fx.dm, vbn, fx.beeldbank, fx.dialogs};
    QTemporaryDir verzonden;
    testsupport::SmtpServer smtp;

    VerzendFotoFixture()
    {
        for (const auto &[kolom, waarde] : {std::pair{"DIR1", verzonden.path()}, {"EM_BVH_NW", QStringLiteral("edi.naaldwijk@veiling.nl")},
                                            {"EM_SUBJECT", QStringLiteral("FLOWAV;QUB")}})
            fx.dm.SetFieldValue(fx.dm.cdsAlginst->fieldByName(QString::fromLatin1(kolom)), waarde, true);
    }

    // A waiting note for Naaldwijk, made `dagenOud` days ago, with one lot carrying `code`.
    void nota(int nummer, const QString &code, int dagenOud = 0)
    {
        fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, BERICHT, EINDVESTIGING, AANVOERTYPE, BERICHTTYPE, TEST, SOORT) "
                                     "values (%1, current_timestamp - %2, 'UNB+%1''\n', 2, '1', '102', 'N', '9')")
                          .arg(nummer)
                          .arg(dagenOud));
        fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, PRODUCTCODE, FUST_CODE, FUST_AANTAL, FUST_INHOUD) "
                                     "values (%1, %1, 1, '2731', '533', 12, 50)")
                          .arg(nummer));
        fx.dm.ExecSQL(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, AANTALFUSTEN) values (%1, %1, 1, 12)").arg(nummer));
        fx.dm.ExecSQL(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, 1, %2)")
                          .arg(nummer)
                          .arg(core::StrToSQL(code)));
    }

    core::VerzendRonde verzend()
    {
        core::MailInstellingen m;
        m.vanAdres = QStringLiteral("kweker@tulp.nl");
        m.smtpHost = QStringLiteral("127.0.0.1");
        m.smtpPoort = smtp.port();
        m.tijdslimiet = std::chrono::seconds(10);
        eab.overzicht().FilterEABOverzicht(13, QDate::currentDate()); // every period, not sent
        core::VerzendRonde ronde;
        ronde.gevraagd = true;
        deliverynotes::BerichtenVerzenden(fx.dm, eab, m).VerstuurEABs(fx.dialogs, ronde);
        core::ToonVerzendRonde(fx.dialogs, ronde);
        return ronde;
    }
};

} // namespace

// Note 1's new photo is uploaded before any note is mailed; note 2's photo
// has no file, so the bank never gets it and note 2 is held back with the reason.
TEST(FotosVoorVerzenden, NewPhotosGoFirstAndANoteWithoutItsPhotoIsHeldBack)
{
    VerzendFotoFixture f;
    f.beeld(7, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), QByteArray("\xff\xd8\xff\xe0", 4));
    f.beeld(8, QStringLiteral("2345674130302"), QDateTime(QDate(2030, 1, 1), QTime(0, 0))); // no file
    f.nota(1, QStringLiteral("2345674130301"));
    f.nota(2, QStringLiteral("2345674130302"));
    f.dienst.getImage = {500, BeeldbankStandIn::fout({{"2003", "Unknown image"}})}; // the bank knows neither code
    std::mutex slot;
    std::vector<std::pair<std::string, int>> volgorde; // each request with the mails received by then
    f.dienst.bijVerzoek = [&](const std::string &actie) {
        const int mails = int(f.smtp.mails().size());
        std::lock_guard lock(slot);
        volgorde.emplace_back(actie, mails);
    };

    const core::VerzendRonde ronde = f.verzend();

    // Every call to the image bank came before the first mail.
    ASSERT_FALSE(volgorde.empty());
    EXPECT_TRUE(std::any_of(volgorde.begin(), volgorde.end(), [](const auto &v) { return v.first.find("PutImage") != std::string::npos; }));
    for (const auto &[actie, mails] : volgorde)
        EXPECT_EQ(mails, 0) << actie;
    const auto mails = f.smtp.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails[0].tekst.contains("UNB+1'")) << mails[0].tekst.toStdString();

    EXPECT_EQ(f.fx.kolom(QStringLiteral("select NUMMER from EAB where VERZONDEN is not null")), QStringList{"1"});
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select NUMMER from BEELDEN where UPLOADED is not null")), QStringList{"7"});
    // The summary tells the upload, the photo that did not go and the note it holds back.
    const QStringList teksten = f.fx.dialogs.texts();
    ASSERT_FALSE(teksten.isEmpty());
    const QString samenvatting = teksten.constLast();
    EXPECT_TRUE(samenvatting.contains(QStringLiteral("Er zijn 1 nieuwe foto's naar de beeldbank gestuurd.")))
        << samenvatting.toStdString();
    EXPECT_TRUE(samenvatting.contains(QStringLiteral("EAB is verzonden."))) << samenvatting.toStdString();
    EXPECT_TRUE(samenvatting.contains(QStringLiteral("Foto 2345674130302 niet verzonden: ID onbekend, foto niet gevonden ")))
        << samenvatting.toStdString();
    EXPECT_TRUE(samenvatting.contains(
        QStringLiteral("EAB 2 niet verzonden: tegengehouden: foto('s) 2345674130302 niet in de beeldbank")))
        << samenvatting.toStdString();
    EXPECT_EQ(ronde.verslag.aantalMislukt(), 2);
}

// With the image bank out of reach no photo is uploaded or confirmed there:
// the notes naming photo codes wait, each with its reason, and nothing is mailed.
TEST(FotosVoorVerzenden, WithTheImageBankOutOfReachNotesWithPhotosWait)
{
    VerzendFotoFixture f;
    QSettings ini(f.programmamap.filePath(QStringLiteral("Standaardinstellingen.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Beeldbank/FloraHollandAdres"), QStringLiteral("http://127.0.0.1:1"));
    ini.sync();
    f.beeld(7, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), QByteArray("\xff\xd8\xff\xe0", 4));
    f.nota(1, QStringLiteral("2345674130301"));
    f.nota(2, QStringLiteral("9999999999999")); // a code that is no new photo of this program

    const core::VerzendRonde ronde = f.verzend();

    EXPECT_TRUE(f.dienst.ontvangen().empty());
    EXPECT_TRUE(f.smtp.mails().empty());
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select NUMMER from EAB where VERZONDEN is not null")), QStringList{});
    const QStringList fouten = core::NietVerzonden(ronde.verslag);
    ASSERT_EQ(fouten.size(), 4) << fouten.join(u'\n').toStdString();
    EXPECT_TRUE(fouten[0].startsWith(QStringLiteral("Foto 2345674130301 niet verzonden: Service niet bereikbaar"))) << fouten[0].toStdString();
    EXPECT_TRUE(fouten[0].contains(QStringLiteral("127.0.0.1"))) << fouten[0].toStdString();
    EXPECT_EQ(fouten.mid(1), (QStringList{QStringLiteral("Foto 9999999999999 niet verzonden: niet geüpload naar de beeldbank: de upload stopte "
                                                         "eerder (bij foto 2345674130301: Service niet bereikbaar: Upload niet uitgevoerd)"),
                                          QStringLiteral("EAB 1 niet verzonden: tegengehouden: foto('s) 2345674130301 niet in de beeldbank"),
                                          QStringLiteral("EAB 2 niet verzonden: tegengehouden: foto('s) 9999999999999 niet in de beeldbank")}));
}

// A note that waited for days goes like one of today: its new photo is
// uploaded first, and its photo that cannot go holds it back.
TEST(FotosVoorVerzenden, OudereWachtendeNotasGaanNietZonderHunFotos)
{
    VerzendFotoFixture f;
    f.beeld(7, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), QByteArray("\xff\xd8\xff\xe0", 4));
    f.beeld(8, QStringLiteral("2345674130302"), QDateTime(QDate(2030, 1, 1), QTime(0, 0))); // no file
    f.nota(1, QStringLiteral("2345674130301"), 3);
    f.nota(2, QStringLiteral("2345674130302"), 10);
    f.dienst.getImage = {500, BeeldbankStandIn::fout({{"2003", "Unknown image"}})};

    const core::VerzendRonde ronde = f.verzend();

    EXPECT_EQ(f.fx.kolom(QStringLiteral("select NUMMER from BEELDEN where UPLOADED is not null")), QStringList{"7"});
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select NUMMER from EAB where VERZONDEN is not null")), QStringList{"1"});
    EXPECT_TRUE(core::NietVerzonden(ronde.verslag).contains(
        QStringLiteral("EAB 2 niet verzonden: tegengehouden: foto('s) 2345674130302 niet in de beeldbank")))
        << core::NietVerzonden(ronde.verslag).join(u'\n').toStdString();
}

// A code kept in a second account as well: the row that waits is checked and
// marked with its own account, and the note goes on the first run.
TEST(FotosVoorVerzenden, EenCodeInTweeAccountsHoudtDeNotaNietVast)
{
    VerzendFotoFixture f;
    f.fx.dm.ExecSQL(QStringLiteral("insert into BEELDBANK_ACCOUNTS (NUMMER, OMSCHRIJVING, BEELDBANK, EAN, LOGIN, WACHTWOORD) "
                                   "values (3, 'Tweede bedrijf', 'F', '8712345000028', 'kweker', 'geheim!')"));
    f.fx.beeldbank.accounts().refresh();
    f.beeld(7, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), QByteArray("\xff\xd8\xff\xe0", 4));
    // The other account's row, newer and already at the bank.
    f.fx.dm.ExecSQL(QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, BESTAND, ACCOUNT, BEELDBANK, GELDIG_TOTENMET, UPLOADED) "
                                   "values (9, '2345674130301', 'x.jpg', 3, 'F', '2030-01-01', '2024-01-01')"));
    f.nota(1, QStringLiteral("2345674130301"));
    // The bank knows the code for account 1.
    f.dienst.getImage.body = BeeldbankStandIn::imageLine("87123450000112345674130301", "2031-01-01T00:00:00Z");

    f.verzend();

    EXPECT_EQ(f.fx.kolom(QStringLiteral("select NUMMER || ':' || extract(year from GELDIG_TOTENMET) || ':' || extract(year from UPLOADED) "
                                        "from BEELDEN order by NUMMER")),
              (QStringList{QStringLiteral("7:2031:2024"), QStringLiteral("9:2030:2024")}));
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select NUMMER from EAB where VERZONDEN is not null")), QStringList{"1"});
    const auto verzoeken = f.dienst.ontvangen();
    ASSERT_FALSE(verzoeken.empty());
    EXPECT_NE(verzoeken[0].body.find("87123450000112345674130301"), std::string::npos);
}

// The bank's check answers what the note's photo cannot rely on: a picture
// line about another picture, or one about this picture without its
// validity (nothing to store in the photo book). The photo is not sent, the
// note waits, and every run names the cause, not only that the photo is not
// at the bank.
TEST(FotosVoorVerzenden, ElkeTegengehoudenNotaMetDeOorzaak)
{
    struct Geval {
        const char *naam;
        std::string antwoord;
        QString oorzaak; // in the photo's line of the summary
    };
    const Geval gevallen[] = {
        {"ander beeld", BeeldbankStandIn::imageLine("87123450000119999999999999", "2031-01-01T00:00:00Z"),
         QStringLiteral("de beeldbank antwoordde over beeld 87123450000119999999999999 in plaats van beeld 87123450000112345674130301")},
        {"zonder geldigheid", BeeldbankStandIn::imageLine("87123450000112345674130301", ""),
         QStringLiteral("Upload NIET uitgevoerd. ID al aanwezig in Beeldbank, maar de uploaddatum is niet opgeslagen in het fotoboek")},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.naam);
        VerzendFotoFixture f;
        f.beeld(7, QStringLiteral("2345674130301"), QDateTime(QDate(2030, 1, 1), QTime(0, 0)), QByteArray("\xff\xd8\xff\xe0", 4));
        f.nota(1, QStringLiteral("2345674130301"));
        f.dienst.getImage = {200, g.antwoord};
        for (int keer = 0; keer < 2; ++keer) {
            const core::VerzendRonde ronde = f.verzend();
            const QStringList fouten = core::NietVerzonden(ronde.verslag);
            ASSERT_EQ(fouten.size(), 2) << fouten.join(u'\n').toStdString();
            EXPECT_TRUE(fouten[0].startsWith(QStringLiteral("Foto 2345674130301 niet verzonden: "))) << fouten[0].toStdString();
            EXPECT_TRUE(fouten[0].contains(g.oorzaak)) << fouten[0].toStdString();
            EXPECT_EQ(fouten[1], QStringLiteral("EAB 1 niet verzonden: tegengehouden: foto('s) 2345674130301 niet in de beeldbank"));
        }
        for (const auto &v : f.dienst.ontvangen())
            EXPECT_EQ(v.soapActie.find("PutImage"), std::string::npos);
        EXPECT_TRUE(f.smtp.mails().empty());
        EXPECT_EQ(f.fx.kolom(QStringLiteral("select cast(GELDIG_TOTENMET as date) || ' ' || coalesce(UPLOADED, '-') from BEELDEN")),
                  QStringList{QStringLiteral("2030-01-01 -")});
    }
}
