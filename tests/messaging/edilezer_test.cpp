// The reader's roads into the database: single files, mails, folders and the
// command line.
#include "messaging/edilezer.h"
#include "tests/messaging/berichtfixture.h"

#include <QFileInfo>

using namespace messaging;
using core::TBestandsType;

namespace {

QByteArray leesBestand(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixture(const char *naam)
{
    return leesBestand(QStringLiteral(TULVERMARK_MESSAGING_FIXTURES "/") + QLatin1StringView(naam));
}

} // namespace

TEST(EdiLezer, AMailWithTwoAttachmentsAndATextPartReadsBothAttachments)
{
    Berichten b;
    const QString tmp = b.in() + QStringLiteral("tmp/");
    // Left over from an earlier mail of an unknown kind.
    b.schrijf(tmp, QStringLiteral("_tmp_qx_attachment_1.txt"), "onbekend");

    EdiLezer lezer;
    Mailbericht mail{QStringLiteral("edi@veiling.nl"), QStringLiteral("<id-1@veiling>"), true, "Geachte kweker",
                     {fixture("aperak_bevestigd.edi"), fixture("aperak_waarschuwingen.edi")}};
    TBestandsType soort;
    QString referenties;
    EXPECT_TRUE(lezer.LeesMailbericht(mail, soort, referenties));
    EXPECT_EQ(soort, TBestandsType::btAperak);
    EXPECT_EQ(referenties, QStringLiteral(",MSG1,MSG7"));
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK where MAIL_ID = '<id-1@veiling>'")), 2);
    // The parts went to _2 and _3 and from there into the archive.
    EXPECT_EQ(b.bestanden(tmp), QStringList{QStringLiteral("_tmp_qx_attachment_1.txt")});
    EXPECT_EQ(b.bestanden(b.in() + QStringLiteral("Gelezen/Aperak/")).size(), 2);
}

TEST(EdiLezer, AMailBodyOfUnknownKindStaysInTheTemporaryFolder)
{
    Berichten b;
    EdiLezer lezer;
    QStringList info;
    lezer.Info = [&](const QString &regel) { info << regel; };
    const QByteArray tekst = "UNB+UNOA:2+1:14+2:14+201020:1345+X'\nUNH+1+INVOIC'\nBGM+380'\nUNT+3+1'\nUNZ+1+X'\n";
    TBestandsType soort;
    QString referenties;
    EXPECT_FALSE(lezer.LeesMailbericht({QStringLiteral("a@b"), QStringLiteral("id"), false, tekst, {}}, soort, referenties));
    EXPECT_EQ(soort, TBestandsType::btOnbekend);
    EXPECT_EQ(referenties, QString());
    const QString tmp = b.in() + QStringLiteral("tmp/");
    EXPECT_EQ(b.bestanden(tmp), QStringList{QStringLiteral("_tmp_qx_1.txt")});
    EXPECT_EQ(info, QStringList{QStringLiteral("Onbekend bestandstype : ") + tmp + QStringLiteral("_tmp_qx_1.txt")});
}

TEST(EdiLezer, AOneLineFileIsSplitAndItsOriginalsKept)
{
    Berichten b;
    const QString post = b.map.filePath(QStringLiteral("post"));
    const QString origineel = b.in() + QStringLiteral("ORDERS/ORGINEEL/");
    for (int keer = 1; keer <= 2; ++keer) {
        const QString bestand = b.kopie(QStringLiteral("aperak_afgekeurd.edi"), post, QStringLiteral("m.edi"));
        EXPECT_TRUE(EdiLezer::BestandOpsplitsen(bestand));
        const QList<QByteArray> regels = leesBestand(bestand).trimmed().split('\n');
        EXPECT_EQ(regels.size(), 12);
        EXPECT_EQ(regels[8].trimmed(), QByteArray("FTX+AAO+3++Kar ?'7?' afgekeurd?: te laat'"));
    }
    EXPECT_EQ(b.bestanden(origineel), (QStringList{QStringLiteral("m.edi (1).qxo"), QStringLiteral("m.edi.qxo")}));
    EXPECT_EQ(leesBestand(origineel + QStringLiteral("m.edi.qxo")), fixture("aperak_afgekeurd.edi"));

    // Four segments on one line are too few to be read.
    const QString kort = b.schrijf(post, QStringLiteral("kort.edi"), "UNB+x'UNH+1+APERAK'BGM+962'UNZ+1'");
    TBestandsType soort;
    QString referentie;
    EXPECT_FALSE(EdiLezer().LeesBestand(kort, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), soort, referentie));
}

TEST(EdiLezer, FilesStayWhereTheyAreWhenNotMoved)
{
    Berichten b;
    const QString map = b.map.filePath(QStringLiteral("post"));
    b.kopie(QStringLiteral("aperak_bevestigd.edi"), map);
    b.kopie(QStringLiteral("aperak_barcode.edi"), map);
    b.schrijf(map, QStringLiteral("leeg.txt"), "");
    EdiLezer lezer;
    lezer.Verplaatsen = false;
    QStringList acties;
    int stappen = 0;
    lezer.VoortgangBegin = [&](int aantal) { acties << QStringLiteral("begin %1").arg(aantal); };
    lezer.VoortgangActie = [&](const QString &actie) { acties << actie; };
    lezer.VoortgangStap = [&] { ++stappen; };
    EXPECT_EQ(lezer.MapInlezen(map).aantalGelukt(), 2);
    EXPECT_EQ(acties, (QStringList{QStringLiteral("begin 3"), QStringLiteral("Inlezen aperak_barcode.edi"),
                                   QStringLiteral("Inlezen aperak_bevestigd.edi"), QStringLiteral("Inlezen leeg.txt")}));
    EXPECT_EQ(stappen, 3);
    EXPECT_EQ(b.bestanden(map).size(), 3);
    EXPECT_EQ(b.tekst(QStringLiteral("select BESTAND from APERAK where MAIL_ID = 'aperak_barcode.edi'")),
              QDir(map).filePath(QStringLiteral("aperak_barcode.edi")));
}

TEST(EdiLezer, ACommandLineFileTellsItsOutcome)
{
    Berichten b;
    const QString post = b.map.filePath(QStringLiteral("post"));
    struct Geval {
        QByteArray inhoud;
        bool gelezen;
        QString melding;
    };
    const Geval gevallen[] = {
        {fixture("aperak_bevestigd.edi"), true, QStringLiteral("Bestand is ingelezen\nBestandstype : Aperak")},
        {"UNB+UNOA:2+1:14+2:14+201020:1345+X'\nUNH+1+INVOIC'\nBGM+380'\nUNT+3+1'\nUNZ+1+X'\n", false,
         QStringLiteral("Bestand is niet ingelezen\n\nBestandstype is onbekend.")},
        // A clock transaction whose container code does not fit its column cannot be stored.
        {"UNB+UNOA:2+1:14+2:14+201020:1345+X'\nUNH+1+CLOCKT'\nBGM+1'\nLIN+1++113250:VBN'\nRFF+AAJ+X'\nIMD++S20+070'\n"
         "PAC+++TELANG'\nUNT+3+1'\n"
         "UNZ+1+X'\n",
         false,
         QStringLiteral("Bestand is niet ingelezen\n\nBestandstype : \nEr is een onbekende fout opgetreden bij het inlezen.")},
    };
    for (const Geval &g : gevallen) {
        b.fx.dialogs.clear();
        const QString bestand = b.schrijf(post, QStringLiteral("arg.edi"), g.inhoud);
        EXPECT_EQ(EdiLezer().ParameterBestandInlezen(bestand), g.gelezen) << g.melding.toStdString();
        EXPECT_EQ(b.fx.dialogs.texts(), QStringList{g.melding});
    }
}

TEST(EdiLezer, AParserWarningInAMailRoundIsToldOnceAfterTheFile)
{
    Berichten b;
    // An unknown packaging level makes the result parser warn halfway through the file.
    QByteArray uitslag = fixture("ptyvwd_fh.edi");
    ASSERT_TRUE(uitslag.contains("PAC+7+2+560'"));
    uitslag.replace("PAC+7+2+560'", "PAC+7+9+560'");
    EdiLezer lezer;
    Mailbericht mail{QStringLiteral("edi@veiling.nl"), QStringLiteral("<id-2@veiling>"), true, {},
                     {uitslag, fixture("aperak_bevestigd.edi")}};
    TBestandsType soort;
    QString referenties;
    EXPECT_TRUE(lezer.LeesMailbericht(mail, soort, referenties));
    EXPECT_EQ(referenties, QStringLiteral(",PV240315A,MSG1"));
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from PTYVWD where BERICHT = 'PV240315A'")), 3);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK where MAIL_ID = '<id-2@veiling>'")), 1);
    ASSERT_EQ(b.fx.dialogs.questions().size(), 1u);
    const QString melding = b.fx.dialogs.questions().front().text;
    EXPECT_TRUE(melding.startsWith(QStringLiteral("Meldingen bij het inlezen van _tmp_qx_attachment_"))) << melding.toStdString();
    EXPECT_TRUE(melding.contains(QStringLiteral("Onbekende PackagingLevel :9"))) << melding.toStdString();
}
