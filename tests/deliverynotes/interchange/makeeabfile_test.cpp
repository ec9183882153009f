// MakeEabFile on a real database: the note is read from its tables and its
// interchange comes back with its reference and letter numbers; nothing is
// written or stored (the print road stores them together).
#include "deliverynotes/interchange/makeeabfile.h"
#include "imagebank/storage/beeldbank.h"

#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "messaging/flowav/flowavbestand.h"
#include "platform/actions/actiebewaking.h"
#include "tests/support/database/testdm.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::ScriptedDialogs;

namespace {

void sql(testsupport::TestDM &fx, const QString &tekst)
{
    fx.dm.ExecSQL(tekst);
}

// A FloraHolland clock note at Naaldwijk with one trolley, its letter and one lot.
void maakNotitie(testsupport::TestDM &fx, int nummer, bool metKar)
{
    sql(fx, QStringLiteral("insert into EAB (NUMMER, KWEKERNUMMER, SOORT, BERICHTTYPE, EINDVESTIGING, AANVOERTYPE, "
                           "IEDERE_KAR_EEN_BRIEF, EERSTE_BARCODE, LAATSTE_BARCODE, TRANSPORTMIDDEL, AANTALKARREN, "
                           "AANTALPLATEN, AANTAL_PARTIJEN, FUSTENTOTAAL, BRIEVEN_OP_KAR, VEILDATUM, AANVOERDATUM) values "
                           "(%1, 12345, '9', '102', 2, '1', 'J', 'AB%1', 'AB%1', 1, 1, 4, 1, 12, 1, "
                           "'14.01.2025', '13.01.2025 06:45:00')")
                .arg(nummer));
    sql(fx, QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, PRODUCTCODE, FUST_CODE, FUST_INHOUD, "
                           "FUST_AANTAL, SK1, SK1_WAARDE, VOLGLETTER, BARCODE_IN_GRID, KOPERORDERNUMMER, PRIJS_KLOK_RETOUR) "
                           "values (%1, %1, 1, '4520', '575', 10, 12, 'S20', '60', 'A', 'AB%1', 'po''7', 0.345)")
                .arg(nummer));
    sql(fx, QStringLiteral("insert into EAB_PARTIJ_SORTEERKODEN (PARTIJ, VOLGNUMMER, SORTEERKODE, WAARDE) values (%1, 5, 'S05', '7')")
                .arg(nummer));
    sql(fx, QStringLiteral("insert into BRIEFNUMMERS (NUMMER, BRIEFNR, GEBRUIKT) values (%1, 'AB%1', 'N')").arg(nummer));
    if (!metKar)
        return;
    sql(fx, QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, AANTALPLATEN, AANTALFUSTEN) "
                           "values (%1, %1, 1, 'E', 4, 12)")
                .arg(nummer));
    sql(fx, QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE, BRIEFSOORT) values (%1, %1, 'AB%1', 1)").arg(nummer));
    sql(fx, QStringLiteral("insert into EAB_KAR_BRIEF (KAR, BRIEF) values (%1, %1)").arg(nummer));
}

QString waarde(testsupport::TestDM &fx, const QString &select)
{
    return fx.dm.Get_StrValue(select);
}

class MakeEabFileTest : public ::testing::Test {
protected:
    MakeEabFileTest()
    {
        sql(fx, QStringLiteral("update BEELDBANK_ACCOUNTS set EAN = '8712345000001'"));
        fx.dm.DatasetVerversen(&fx.beeldbank.accounts());
    }

    testsupport::TestDM fx;
    core::TDMAlg alg{fx.dm};
};

} // namespace

TEST_F(MakeEabFileTest, GeeftTekstReferentieEnBriefnummersZonderIetsVastTeLeggen)
{
    maakNotitie(fx, 7, true);
    std::optional<deliverynotes::EabBericht> bericht;
    ASSERT_TRUE(platform::voerBewaaktUit([&] { bericht = deliverynotes::MakeEabFile(fx.dm, fx.beeldbank, 7, false, deliverynotes::BESTANDSSOORT_EAB, 1); }));

    ASSERT_TRUE(bericht) << fx.dialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(bericht->meldingen.isEmpty()) << bericht->meldingen.join(u'\n').toStdString();
    const QList<QByteArray> regels = bericht->tekst.toLatin1().split('\n');
    EXPECT_EQ(bericht->documentId.size(), 14);
    EXPECT_TRUE(regels.first().startsWith("UNB+UNOA:2+12345:ZZ+02:ZZ+"));
    EXPECT_TRUE(regels.first().endsWith("+" + bericht->documentId.toLatin1() + "++QUB " + alg.Get_ProgrammaID().toLatin1() + "++1++0'\r"));
    EXPECT_TRUE(regels.contains("PTY+AB7+A'\r"));
    EXPECT_TRUE(regels.contains("IMD++S05+007'\r"));
    EXPECT_TRUE(regels.contains("RFF+ON:PO?'7'\r"));
    EXPECT_TRUE(regels.contains("PRI+INF:345::NE'\r"));
    // No container-settlement seller on the lot: no NAD+CW (not "NAD+CW+0").
    EXPECT_FALSE(std::any_of(regels.begin(), regels.end(), [](const QByteArray &r) { return r.startsWith("NAD+CW"); }))
        << bericht->tekst.toStdString();
    EXPECT_TRUE(bericht->tekst.endsWith(QStringLiteral("'\r\n")));
    EXPECT_TRUE(bericht->briefnummers.contains(QStringLiteral("AB7")));
    EXPECT_TRUE(fx.dialogs.texts().isEmpty()) << fx.dialogs.texts().join(u'\n').toStdString();
    // Nothing is stored or written until the print road stores the message.
    EXPECT_EQ(waarde(fx, QStringLiteral("select DOCUMENT_ID from EAB where NUMMER = 7")), QString());
    EXPECT_EQ(waarde(fx, QStringLiteral("select GEBRUIKT from BRIEFNUMMERS where BRIEFNR = 'AB7'")), QStringLiteral("N"));
    EXPECT_TRUE(QDir(fx.dm.mappen().Get_MapNietVerzonden()).isEmpty());

    QTemporaryDir map;
    const QString naam = map.filePath(QStringLiteral("eab.txt"));
    QFile bestand(naam);
    ASSERT_TRUE(bestand.open(QIODevice::WriteOnly));
    bestand.write(bericht->tekst.toLatin1());
    bestand.close();
    messaging::EDIObjects::TBestand model(naam, platform::dialogs());
    ASSERT_EQ(model.FlowavLijst.size(), 1u);
    EXPECT_EQ(model.Flowav(0).Partij(0).Barkode, QStringLiteral("AB7"));
    EXPECT_EQ(model.Flowav(0).Partij(0).Ordernummer, QStringLiteral("PO'7"));
    EXPECT_EQ(model.Flowav(0).Partij(0).Aanvoertijd, QStringLiteral("06:45"));
}

// A refusal stops the action with its reason, shown once by the guard and
// by nothing before it.
TEST_F(MakeEabFileTest, EenGeweigerdeNotitieStoptMetZijnReden)
{
    maakNotitie(fx, 9, false);
    EXPECT_FALSE(platform::voerBewaaktUit([this] { deliverynotes::MakeEabFile(fx.dm, fx.beeldbank, 9, false, deliverynotes::BESTANDSSOORT_EAB, 1); }));
    EXPECT_EQ(fx.dialogs.texts(), QStringList({QStringLiteral("EAB niet gemaakt: de aanvoerbrief heeft geen karren.")}));
    EXPECT_EQ(fx.dialogs.texts(ScriptedDialogs::Kind::Error).size(), 1);

    fx.dialogs.clear();
    EXPECT_FALSE(platform::voerBewaaktUit([this] { deliverynotes::MakeEabFile(fx.dm, fx.beeldbank, 9, false, 2, 1); }));
    EXPECT_EQ(fx.dialogs.texts(), QStringList({QStringLiteral("error 23/6/15 : Ongeldig Bestandstype")}));
}

// An image-bank account the program does not know stops the making after its
// message: the action ends there, with nothing stored and no second message
// about the note's data.
TEST_F(MakeEabFileTest, EenOnbekendBeeldbankaccountStoptDeActieNaDeMelding)
{
    maakNotitie(fx, 7, true);
    EXPECT_FALSE(platform::voerBewaaktUit([this] { deliverynotes::MakeEabFile(fx.dm, fx.beeldbank, 7, false, deliverynotes::BESTANDSSOORT_EAB, 9); }));
    EXPECT_EQ(fx.dialogs.texts(), QStringList{QStringLiteral("Onbekende Beeldbank Account : 9")});
    EXPECT_EQ(waarde(fx, QStringLiteral("select DOCUMENT_ID from EAB where NUMMER = 7")), QString());
}

// Values stored with blanks around them (as a CHAR column reads back padded,
// or as an older version stored them) give the interchange the same note
// gives without them: no blank reaches a code, a reference or a sort value.
TEST_F(MakeEabFileTest, BlanksAroundStoredValuesDoNotReachTheInterchange)
{
    maakNotitie(fx, 7, true);
    sql(fx, QStringLiteral("update EAB set OPSTELBLOK = '12', LOCATIETYPE = 'G', LOCATIE = '8711111000022', "
                           "LOCATIE_NADERE_AANDUIDING = 'DE WIT', EAN_TRANSPORTEUR = '871333300001' where NUMMER = 7"));
    sql(fx, QStringLiteral("update EAB_PARTIJEN set SK1_WAARDE = '60', KWALITEIT = 'A1', SERVICECODE = 'K1' where NUMMER = 7"));
    const auto segmenten = [this] {
        std::optional<deliverynotes::EabBericht> bericht;
        EXPECT_TRUE(platform::voerBewaaktUit([&] { bericht = deliverynotes::MakeEabFile(fx.dm, fx.beeldbank, 7, false, deliverynotes::BESTANDSSOORT_EAB, 1); }));
        // The envelope carries the moment of making; everything between is the note.
        QStringList regels = bericht ? bericht->tekst.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts) : QStringList();
        regels.removeIf([](const QString &r) { return r.startsWith(QStringLiteral("UNB+")) || r.startsWith(QStringLiteral("UNZ+")); });
        return regels;
    };
    const QStringList zonder = segmenten();
    ASSERT_TRUE(zonder.contains(QStringLiteral("FTX+PRD++12'"))) << zonder.join(u'\n').toStdString();

    sql(fx, QStringLiteral("update EAB set OPSTELBLOK = ' 12', LOCATIETYPE = 'G', LOCATIE = '  8711111000022  ', "
                           "LOCATIE_NADERE_AANDUIDING = 'DE WIT    ', EAN_TRANSPORTEUR = '871333300001 ', "
                           "EERSTE_BARCODE = 'AB7   ', LAATSTE_BARCODE = 'AB7   ' where NUMMER = 7"));
    sql(fx, QStringLiteral("update EAB_PARTIJEN set SK1_WAARDE = '60 ', KWALITEIT = 'A1 ', SERVICECODE = 'K1  ', "
                           "KOPERORDERNUMMER = 'po''7    ', BARCODE_IN_GRID = 'AB7   ' where NUMMER = 7"));
    sql(fx, QStringLiteral("update EAB_PARTIJ_SORTEERKODEN set WAARDE = ' 7 ' where PARTIJ = 7"));
    EXPECT_EQ(segmenten(), zonder);
    EXPECT_TRUE(fx.dialogs.texts().isEmpty()) << fx.dialogs.texts().join(u'\n').toStdString();
}
