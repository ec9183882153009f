// A received file from loading to its archive name.
#include "messaging/reading/edibericht.h"
#include "messaging/reading/edilezer.h"
#include "platform/actions/actiebewaking.h"
#include "tests/messaging/berichtfixture.h"

#include <QFileInfo>

using namespace messaging;
using core::TBestandsType;

namespace {

// The one arg call fills both %1 places, so UNH and UNT carry the same message reference. The
// reference goes in unescaped: one containing a quote, plus or colon would change the segments
// themselves.
QByteArray aperak(const char *referentie)
{
    return QStringLiteral("UNB+UNOA:2+1:14+2:14+201020:1345+X'\nUNH+%1+APERAK:D:96A:UN'\nBGM+962::9+D1'\nUNT+3+%1'\nUNZ+1+X'\n")
        .arg(QLatin1StringView(referentie))
        .toUtf8();
}

} // namespace

// Every round works out the name with a TEDIBericht of its own and then lets EdiLezer store and
// move the same file. The rounds depend on each other, as the moved files are what later names
// must avoid.
TEST(EdiBericht, ArchiveNamesStayInTheArchiveAndNeverOverwrite)
{
    Berichten b;
    const QString archief = b.in() + QStringLiteral("Gelezen/Aperak/");
    struct Geval {
        const char *referentie;
        const char *naam;
    };
    // The first three rounds share reference R1, so the second and third get __1 and __2. In the
    // others each dot, slash and backslash turns into an underscore: the six characters before the
    // x in ../../x give six underscores after Aperak_0_.
    const Geval gevallen[] = {
        {"R1", "Aperak_0_R1.qxf"},
        {"R1", "Aperak_0_R1__1.qxf"},
        {"R1", "Aperak_0_R1__2.qxf"},
        {"../../x", "Aperak_0_______x.qxf"},
        {"a/b\\\\c", "Aperak_0_a_b__c.qxf"},
    };
    int n = 0;
    for (const Geval &g : gevallen) {
        const QString bron = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("m%1.edi").arg(++n),
                                       aperak(g.referentie));
        TEDIBericht bericht(b.fx.dm, b.vbn, bron, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs());
        // The kind is already known after construction, before Inlezen has run.
        ASSERT_EQ(bericht.Bestandstype(), TBestandsType::btAperak);
        bericht.Inlezen();
        EXPECT_EQ(bericht.ArchiefBestand(), archief + QString::fromLatin1(g.naam)) << g.referentie;
        // Named only: the reader moves the file once it is stored.
        EXPECT_TRUE(QFileInfo::exists(bron)) << g.referentie;
        TBestandsType soort;
        QString referentie;
        // EdiLezer works out the archive name again by itself. The file turning up under the name
        // bericht gave shows that both reach the same answer while the archive is unchanged.
        ASSERT_TRUE(EdiLezer(b.fx.dm, b.vbn, platform::dialogs()).LeesBestand(bron, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), soort, referentie));
        EXPECT_TRUE(QFileInfo::exists(bericht.ArchiefBestand())) << g.referentie;
        EXPECT_FALSE(QFileInfo::exists(bron)) << g.referentie;
    }
    // Five rounds must leave five files; an overwritten one would make the count lower.
    EXPECT_EQ(b.bestanden(archief).size(), 5);
    EXPECT_TRUE(b.bestanden(b.in() + QStringLiteral("Gelezen")).isEmpty()); // nothing escaped into a parent
}

// In both cases ArchiefBestand gives back the path the file was read from, so no new name is made
// up.
TEST(EdiBericht, AFileStaysWhereItIsInItsOwnArchiveOrWhenNotMoved)
{
    Berichten b;
    const QString archief = b.in() + QStringLiteral("Gelezen/Aperak/");
    // By its reference this file would be called Aperak_0_R1.qxf, but lying in its own archive
    // folder it keeps the name oud.qxf.
    const QString inArchief = b.schrijf(archief, QStringLiteral("oud.qxf"), aperak("R1"));
    TEDIBericht eigen(b.fx.dm, b.vbn, inArchief, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs());
    eigen.Inlezen();
    EXPECT_EQ(eigen.ArchiefBestand(), inArchief);

    const QString bron = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("m.edi"), aperak("R2"));
    TEDIBericht blijft(b.fx.dm, b.vbn, bron, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs());
    // Set before Inlezen, after which the archive name is read.
    blijft.setVerplaatsen(false);
    blijft.Inlezen();
    EXPECT_EQ(blijft.ArchiefBestand(), bron);
    EXPECT_TRUE(QFileInfo::exists(bron));
    EXPECT_EQ(b.bestanden(archief), QStringList{QStringLiteral("oud.qxf")});
}

TEST(EdiBericht, KindsAreArchivedInTheirFolders)
{
    Berichten b;
    struct Geval {
        const char *kop;
        const char *map;
    };
    // Kind and folder do not follow from the UNH type alone: ORDERS with BGM 221 and ORDERS with
    // BGM 105 end up in different folders. For the latter the part of the name before _0_ is
    // empty.
    const Geval gevallen[] = {
        {"UNH+R+ORDERS:D:96A:UN'\nBGM+221+1'", "ORDERS/AFGEKEURD/Verzamelorder_0_R.qxf"},
        {"UNH+R+ORDERS:D:96A:UN'\nBGM+105+1'", "Gelezen/Onbepaald/_0_R.qxf"},
        {"UNH+R+INVOIC:D:96A:UN'\nBGM+380+1'", "Gelezen/Onbekend/Onbekend_0_R.qxf"},
    };
    for (const Geval &g : gevallen) {
        const QString bron = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("m.edi"),
                                       QStringLiteral("UNB+UNOA:2+1:14+2:14+201020:1345+X'\n%1\nUNT+3+R'\nUNZ+1+X'\n")
                                           .arg(QLatin1StringView(g.kop))
                                           .toUtf8());
        TEDIBericht bericht(b.fx.dm, b.vbn, bron, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs());
        // The expected names end in the message reference R from this line, not in the interchange
        // reference X from UNB.
        bericht.LeesBerichtRegel(QStringLiteral("UNH+R+X'"));
        bericht.Inlezen();
        EXPECT_EQ(bericht.ArchiefBestand(), b.in() + QString::fromLatin1(g.map)) << g.kop;
        b.fx.dialogs.clear();
        // Opslaan refuses all three kinds, although each did get an archive name.
        EXPECT_FALSE(bericht.Opslaan()) << g.kop;
    }
}

// The lambda only constructs the message, so the false result shows that the constructor itself
// breaks off the action for a path that does not exist.
TEST(EdiBericht, AMissingFileIsToldAndStopsTheAction)
{
    Berichten b;
    const QString weg = b.map.filePath(QStringLiteral("weg.edi"));
    EXPECT_FALSE(platform::voerBewaaktUit(
        [&] { TEDIBericht(b.fx.dm, b.vbn, weg, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs()); }));
    EXPECT_EQ(b.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("Fout bij inlezen : Bestand ") + weg + QStringLiteral(" niet gevonden:\n") + weg});
    // Counts dialogs of every kind, so the guard around the action must not add a second message
    // to the warning.
    EXPECT_EQ(b.fx.dialogs.texts().size(), 1);
}

// The segments are handed over one at a time without calling Inlezen; the file on disk is there
// for the constructor, which needs an existing one.
TEST(EdiBericht, HeaderSegmentsOfResultMessages)
{
    Berichten b;
    const QString bron = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("m.edi"), aperak("R"));
    TEDIBericht bericht(b.fx.dm, b.vbn, bron, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), platform::dialogs());
    QStringList onbekend;
    QStringList fout;
    // Both handlers are set before the first line is handed over, so that no report is missed. One
    // collects segments that are not recognised, the other those that are recognised but cannot be
    // read.
    bericht.OnOnbekendeRegel = [&](TEDIBericht &, const QString &regel) { onbekend << regel; };
    bericht.OnFouteRegel = [&](TEDIBericht &, const QString &regel) { fout << regel; };
    const QStringList regels = {
        QStringLiteral("UNB+UNOA:2+87:14+88:14+201020:1345+IC77+'"),
        QStringLiteral("UNH+MSG1+PTYVWD:D:96A:UN'"),
        QStringLiteral("DTM+137:20201021:102'"),
        QStringLiteral("FTX+AAI+++Let op?: te laat'"),
        QStringLiteral("NAD+MF+12345::9'"),
        QStringLiteral("NAD+FLA+3::9'"),
        QStringLiteral("NAD+BY+678::9'"),
        QStringLiteral("CUX+2:EUR:9'"),
        QStringLiteral("DTM+137:2020XX21:102'"),
        QStringLiteral("DOC+1'"),
        QStringLiteral("UNT+9+MSG1'"),
    };
    for (const QString &regel : regels)
        bericht.LeesBerichtRegel(regel);
    EXPECT_EQ(bericht.UNBDatumTijd, QDateTime(QDate(2020, 10, 20), QTime(13, 45)));
    // The unreadable DTM comes later in the list and must leave this earlier date as it was. A
    // date without a time gives midnight.
    EXPECT_EQ(bericht.DatumBericht, QDateTime(QDate(2020, 10, 21), QTime(0, 0)));
    // The interchange reference from UNB holds, even though UNH follows with MSG1.
    EXPECT_EQ(bericht.Referentie(), QStringLiteral("IC77"));
    // The text is kept raw: everything after FTX+AAI, with the leading plus signs, the escape ?:
    // and the closing quote.
    EXPECT_EQ(bericht.Mededeling(), QStringLiteral("+++Let op?: te laat'"));
    // The NAD qualifier picks the field: MF for the grower, FLA for the auction, BY for the buyer.
    // Only the digits before the first colon count, so 12345::9 gives 12345.
    EXPECT_EQ(bericht.Kwekernummer, 12345);
    EXPECT_EQ(bericht.Veilingnummer, 3);
    EXPECT_EQ(bericht.Kopernummer, 678);
    // The leading 2 and the closing quote are dropped, but the part after the currency code stays.
    EXPECT_EQ(bericht.Valuta, QStringLiteral("EUR:9"));
    EXPECT_EQ(onbekend, QStringList{QStringLiteral("DOC+1'")});
    EXPECT_EQ(fout, QStringList{QStringLiteral("DTM+137:2020XX21:102'")});
}
