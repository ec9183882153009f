// Acknowledgements read from real files into APERAK and APERAK_FOUTREGELS,
// linked to their delivery notes.
#include "core/database/dmalg.h"
#include "deliverynotes/modules.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/sending/aperakkoppeling.h"
#include "messaging/installatie.h"
#include "messaging/reading/edilezer.h"
#include "platform/actions/dialogs.h"
#include "tests/messaging/berichtfixture.h"
#include "tests/support/windows/testshell.h"

#include <QSqlQuery>

using namespace messaging;
using core::TBestandsType;

namespace {

// Note 1 was sent as interchange 20102013450001, note 2 as ...0002 with lot
// 123456, note 3 as ...0003, note 4 holds lot 777777 (with letter C) under
// another document id, note 5 was never sent.
void notas(Berichten &b)
{
    // arg() replaces both places of %1, so note 3 gets NUMMER 3 and DOCUMENT_ID 20102013450003.
    for (int nota = 1; nota <= 4; ++nota)
        b.sql(QStringLiteral("insert into EAB (NUMMER, DOCUMENT_ID, VERZONDEN) values (%1, '2010201345000%1', "
                             "'20.10.2020 13:45')").arg(nota));
    b.sql(QStringLiteral("insert into EAB (NUMMER) values (5)"));
    b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (1, 2, '123456')"));
    b.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (2, 4, '777777')"));
}

// One error line as stored. The generated comparison lets whole lists be compared at once, and
// since Qt treats a null and an empty string as equal, a NULL column matches QString().
struct Regel {
    QString foutcode;
    int fouttype;
    QString tekst;
    QString partijref;
    QString referenties;
    bool operator==(const Regel &) const = default;
};

// Reads in the order of VOLGNUMMER, because the tests compare the lines by position.
std::vector<Regel> foutregels(Berichten &b, int aperak)
{
    std::vector<Regel> regels;
    QSqlQuery q(b.fx.dm.sqlConn());
    q.exec(QStringLiteral("select FOUTCODE, FOUTTYPE, TEKST, PARTIJREF, REFERENTIES from APERAK_FOUTREGELS "
                          "where APERAK = %1 order by VOLGNUMMER").arg(aperak));
    while (q.next())
        regels.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString()});
    return regels;
}

// Reads a copy of the fixture, so the original stays as it is. True means that the file was read
// and was recognised as an acknowledgement; reading must not show any message either.
bool lees(Berichten &b, EdiLezer &lezer, const QString &fixture)
{
    TBestandsType soort;
    QString referentie;
    const QString bestand = b.kopie(fixture, b.map.filePath(QStringLiteral("post")));
    const bool gelezen = lezer.LeesBestand(bestand, QStringLiteral("BESTAND"), QStringLiteral("mail-") + fixture, soort,
                                           referentie);
    EXPECT_EQ(b.fx.dialogs.texts(), QStringList()) << fixture.toStdString();
    // The order matters: soort has no start value and is only looked at once the reading has
    // succeeded.
    return gelezen && soort == TBestandsType::btAperak;
}

// Gives -99 both for a note without a status and for a note that does not exist. Zero would not
// do, since it is the status of a confirmed note.
int aperakStatus(Berichten &b, int nota)
{
    QSqlQuery q(b.fx.dm.sqlConn());
    q.exec(QStringLiteral("select APERAK_STATUS from EAB where NUMMER=%1").arg(nota));
    return q.next() && !q.value(0).isNull() ? q.value(0).toInt() : -99;
}

} // namespace

// Follows one confirmation through every stored column, the link to its note, the archive and the
// note's status.
TEST(Aperak, AConfirmationSetsTheNoteConfirmed)
{
    Berichten b;
    notas(b);
    EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
    ASSERT_TRUE(lees(b, lezer, QStringLiteral("aperak_bevestigd.edi")));

    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK")), 1);
    QSqlQuery q(b.fx.dm.sqlConn());
    q.exec(QStringLiteral("select DOCUMENT_ID, DATUM, BERICHTTYPE, KWEKERNUMMER, BRON_DOCUMENT_ID, BRON_DATUM, "
                          "BRON_BERICHTTYPE, BRON_DOCUMENTTYPE, PARTIJ, EAB, MAIL_ID, BESTAND, NUMMER from APERAK"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("APK0001"));
    // The date has no time of day here and is stored as midnight.
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(QDate(2020, 10, 20), QTime(0, 0)));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("962"));
    EXPECT_EQ(q.value(3).toInt(), 12345);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("20102013450001"));
    EXPECT_EQ(q.value(5).toDateTime(), QDateTime(QDate(2020, 10, 20), QTime(0, 0)));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("ACL"));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("351"));
    // The lot keeps the colon between reference and line number here. The error lines store it
    // without, as in "123456A1".
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("123456A:1"));
    EXPECT_EQ(q.value(9).toInt(), 1);
    EXPECT_EQ(q.value(10).toString(), QStringLiteral("mail-aperak_bevestigd.edi"));
    // BESTAND holds the path in the archive, not the place the file was read from, so that the
    // message can be found again later.
    EXPECT_EQ(q.value(11).toString(), b.in() + QStringLiteral("Gelezen/Aperak/Aperak_0_MSG1.qxf"));
    // A confirmation has no error lines, and the note then gets status 0.
    EXPECT_TRUE(foutregels(b, q.value(12).toInt()).empty());
    EXPECT_EQ(aperakStatus(b, 1), 0);
}

// Three error lines of types 1, 2 and 1 give the note status 2: the highest counts, not the first
// or the last.
TEST(Aperak, WarningsGiveErrorLinesAndTheHighestType)
{
    Berichten b;
    notas(b);
    EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
    ASSERT_TRUE(lees(b, lezer, QStringLiteral("aperak_waarschuwingen.edi")));

    const int nummer = b.getal(QStringLiteral("select NUMMER from APERAK"));
    // The third line shows texts of one error being joined with a space. Columns for which the
    // message has no value are compared as empty.
    const std::vector<Regel> verwacht = {
        {QStringLiteral("11"), 1, QStringLiteral("Productcode 123 onbekend"), QStringLiteral("123456A1"), QString()},
        {QStringLiteral("12"), 2, QStringLiteral("Kenmerk S20 ontbreekt"), QString(),
         QStringLiteral("Verzendberichtnummer : 98765 \n")},
        {QStringLiteral("12"), 1, QStringLiteral("Verplicht kenmerk ontbreekt Controleer de kenmerken"), QString(), QString()},
    };
    EXPECT_EQ(foutregels(b, nummer), verwacht);
    EXPECT_EQ(b.getal(QStringLiteral("select EAB from APERAK")), 2);
    EXPECT_EQ(aperakStatus(b, 2), 2);
    // A reference in the header names the document.
    EXPECT_EQ(b.tekst(QStringLiteral("select DOCUMENT_ID from APERAK")), QStringLiteral("AAKEAB0002"));
}

// The text contains a quote and a colon, which are separators in EDIFACT and stand in the file
// behind a release character. They must come out as plain text and not split the segment.
TEST(Aperak, ARejectionOnOneLineKeepsItsEscapedText)
{
    Berichten b;
    notas(b);
    EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
    ASSERT_TRUE(lees(b, lezer, QStringLiteral("aperak_afgekeurd.edi")));
    const int nummer = b.getal(QStringLiteral("select NUMMER from APERAK"));
    const std::vector<Regel> verwacht = {
        {QStringLiteral("13"), 3, QStringLiteral("Kar '7' afgekeurd: te laat"), QStringLiteral("654321B2"), QString()},
    };
    EXPECT_EQ(foutregels(b, nummer), verwacht);
    // The single line has type 3, and that becomes the status of the note.
    EXPECT_EQ(aperakStatus(b, 3), 3);
    // This acknowledgement names no date of the note: stored as none, not as a zero day.
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK where BRON_DATUM is null")), 1);
}

// No note was sent under the document id this acknowledgement names, so the link has to come from
// lot 777777, which lies on note 4.
TEST(Aperak, ANoteIsFoundByItsLotBarcode)
{
    Berichten b;
    notas(b);
    EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
    ASSERT_TRUE(lees(b, lezer, QStringLiteral("aperak_barcode.edi")));
    EXPECT_EQ(b.getal(QStringLiteral("select EAB from APERAK")), 4);
    EXPECT_EQ(aperakStatus(b, 4), 1);
}

// The same file is read twice with another one in between. The second reading must replace the
// first one's row and its three error lines, and leave the other acknowledgement alone.
TEST(Aperak, ReadingAFileAgainReplacesItsRowsAndErrorLines)
{
    Berichten b;
    notas(b);
    EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
    ASSERT_TRUE(lees(b, lezer, QStringLiteral("aperak_waarschuwingen.edi")));
    ASSERT_TRUE(lees(b, lezer, QStringLiteral("aperak_bevestigd.edi")));
    ASSERT_TRUE(lees(b, lezer, QStringLiteral("aperak_waarschuwingen.edi")));

    // Three readings give two rows, and the error lines stay at three instead of six.
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK")), 2);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK_FOUTREGELS")), 3);
    // Error lines pointing at a replaced APERAK row would show up here.
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK_FOUTREGELS F where not exists "
                                     "(select 1 from APERAK A where A.NUMMER = F.APERAK)")), 0);
    // The replaced row may have got another NUMMER, so it is looked up again by its message type.
    const int nummer = b.getal(QStringLiteral("select NUMMER from APERAK where BERICHTTYPE = '963'"));
    EXPECT_EQ(foutregels(b, nummer).size(), 3u);
    // Both reads of the file lie in the archive, the second under its own name.
    EXPECT_EQ(b.bestanden(b.in() + QStringLiteral("Gelezen/Aperak/")),
              (QStringList{QStringLiteral("Aperak_0_MSG1.qxf"), QStringLiteral("Aperak_0_MSG7.qxf"),
                           QStringLiteral("Aperak_0_MSG7__1.qxf")}));
}

// The links and statuses can be rebuilt in two ways: from the stored acknowledgements alone, or by
// reading all archived files again. Both must end in the same state.
TEST(Aperak, RelinkingAndRereadingTheArchive)
{
    Berichten b;
    notas(b);
    EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
    for (const char *fixture : {"aperak_bevestigd.edi", "aperak_waarschuwingen.edi", "aperak_afgekeurd.edi",
                                "aperak_barcode.edi"})
        ASSERT_TRUE(lees(b, lezer, QString::fromLatin1(fixture)));

    // Statuses lost and a link pointing at the wrong note: relinking mends both.
    b.sql(QStringLiteral("update EAB set APERAK_STATUS = NULL"));
    // Note 5 was never sent, so this link is wrong. Relinking has to move it back to note 4 and
    // leave note 5 without a status, which is the -99 in the list below.
    b.sql(QStringLiteral("update APERAK set EAB = 5 where BRON_DOCUMENT_ID = 'ONBEKEND99'"));
    deliverynotes::KoppelAperaksAanEABs(b.fx.dm);
    for (const auto &[nota, status] : std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {3, 3}, {4, 1}, {5, -99}})
        EXPECT_EQ(aperakStatus(b, nota), status) << nota;
    EXPECT_EQ(b.getal(QStringLiteral("select EAB from APERAK where BRON_DOCUMENT_ID = 'ONBEKEND99'")), 4);

    // Reading the whole archive again leaves the same rows, none orphaned.
    EXPECT_EQ(lezer.AperaksOpnieuwInlezen().aantalGelukt(), 4);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK")), 4);
    // Three lines from the warnings, one from the rejection and one from the barcode file; the
    // confirmation adds none.
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK_FOUTREGELS")), 5);
    // Files read from the archive are not filed a second time: there are still four.
    EXPECT_EQ(b.bestanden(b.in() + QStringLiteral("Gelezen/Aperak/")).size(), 4);
}

// "Reset Aperaks" reads the archive again, links every acknowledgement and
// says "Klaar"; what could not be read again follows "Klaar" in that message.
TEST(Aperak, ResetAperaksReadsTheArchiveAgainAndSaysKlaar)
{
    Berichten b;
    notas(b);
    EdiLezer lezer(b.fx.dm, b.vbn, platform::dialogs());
    for (const char *fixture : {"aperak_bevestigd.edi", "aperak_waarschuwingen.edi", "aperak_afgekeurd.edi",
                                "aperak_barcode.edi"})
        ASSERT_TRUE(lees(b, lezer, QString::fromLatin1(fixture)));
    deliverynotes::TDM_EAB eab{b.fx.dm, b.vbn, b.fx.beeldbank, b.fx.dialogs};
    core::TDMAlg alg{b.fx.dm};
    testsupport::TestShell shell;
    // Registers the messaging actions with the test shell, from which the test then calls the
    // reset as a menu would.
    messaging::installeer(shell, {b.fx.dm, alg, platform::installedDialogs(), b.vbn, b.fx.beeldbank, eab});
    const auto resetAperaks = [&] {
        // With the statuses emptied first, the values checked after the action can only have come
        // from the action itself.
        b.sql(QStringLiteral("update EAB set APERAK_STATUS = NULL"));
        b.fx.dialogs.clear();
        shell.acties.value(QStringLiteral("test.resetaperaks"))();
        for (const auto &[nota, status] : std::vector<std::pair<int, int>>{{1, 0}, {2, 2}, {3, 3}, {4, 1}, {5, -99}})
            EXPECT_EQ(aperakStatus(b, nota), status) << nota;
        return b.fx.dialogs.texts();
    };

    EXPECT_EQ(resetAperaks(), QStringList{QStringLiteral("Klaar")});

    // Placed straight into the archive, as a file that holds no message at all. The other four
    // must still be read and linked, which resetAperaks() checks again.
    b.schrijf(b.in() + QStringLiteral("Gelezen/Aperak/"), QStringLiteral("kapot.edi"), "geen bericht");
    const QStringList getoond = resetAperaks();
    // The failure belongs in the same message as "Klaar", so there may be only one.
    ASSERT_EQ(getoond.size(), 1) << getoond.join(u'|').toStdString();
    EXPECT_TRUE(getoond[0].startsWith(QStringLiteral("Klaar\n\nNiet gelukt:\n"))) << getoond[0].toStdString();
    EXPECT_TRUE(getoond[0].contains(QStringLiteral("kapot.edi"))) << getoond[0].toStdString();
}

namespace {

// An acknowledgement of note 3's interchange: a confirmation (962) or a
// rejection (963) of lot `partij`, made at `tijd` (yyyyMMddhhmm).
QByteArray bevestiging(const char *soort, const char *tijd, const char *partij)
{
    // The quote closes each segment, and the colon separates parts within it. A partij such as
    // "1234567AB:12" therefore gives a reference and a line number as two parts.
    QByteArray tekst = QByteArray("UNA:+.? 'UNB+UNOA:2+8713783000006:14+8712345678901:14+201021:1000+APK0009'"
                                  "UNH+MSG1+APERAK:D:96A:UN:EAB001'BGM+")
        + soort + "::9+20102013450003'DTM+137:" + tijd + ":203'RFF+ACL:" + partij + "'NAD+MF+12345::9'";
    // The count in UNT includes UNH and UNT themselves: UNH, BGM, DTM, RFF, NAD and UNT make 6,
    // and the ERC, FTX and RFF of a rejection bring it to 9. Adding a segment means changing that
    // number.
    if (QByteArray(soort) == "963")
        tekst += QByteArray("ERC+13::FE'FTX+AAO+3++Kar afgekeurd'RFF+ACL:") + partij + "'UNT+9+MSG1'";
    else
        tekst += "UNT+6+MSG1'";
    return tekst + "UNZ+1+APK0009'";
}

// Writes the text to a file and reads it with a new reader each time, so anything that carries
// over between two calls comes from the database or the archive.
bool leesTekst(Berichten &b, const QString &naam, const QByteArray &tekst)
{
    TBestandsType soort;
    QString referentie;
    return EdiLezer(b.fx.dm, b.vbn, platform::dialogs()).LeesBestand(b.schrijf(b.map.filePath(QStringLiteral("post")), naam, tekst),
                                  QStringLiteral("BESTAND"), naam, soort, referentie);
}

} // namespace

// A lot reference longer than ten characters (reference and line number) is
// kept whole: the rejection is stored and rejects its note.
TEST(Aperak, ALongLotReferenceIsKeptWhole)
{
    Berichten b;
    notas(b);
    ASSERT_TRUE(leesTekst(b, QStringLiteral("lang.edi"), bevestiging("963", "202010211000", "1234567AB:12")));
    // Twelve characters with the colon, and eleven on the error line, where the colon is left out:
    // both are longer than ten.
    EXPECT_EQ(b.tekst(QStringLiteral("select PARTIJ from APERAK")), QStringLiteral("1234567AB:12"));
    EXPECT_EQ(b.tekst(QStringLiteral("select PARTIJREF from APERAK_FOUTREGELS")), QStringLiteral("1234567AB12"));
    EXPECT_EQ(aperakStatus(b, 3), 3);
}

// Two acknowledgements of one interchange (a confirmation, then a rejection)
// are both kept; the note follows the newest by its own date, also when the
// older one is read again later.
TEST(Aperak, AnAcknowledgementNeverReplacesAnother)
{
    // Both messages name note 3 and the same lot; they differ in type and in time, 10:00 for the
    // confirmation and 11:00 for the rejection.
    Berichten b;
    notas(b);
    const QByteArray ok = bevestiging("962", "202010211000", "654321B");
    ASSERT_TRUE(leesTekst(b, QStringLiteral("ok.edi"), ok));
    EXPECT_EQ(aperakStatus(b, 3), 0);
    ASSERT_TRUE(leesTekst(b, QStringLiteral("afgekeurd.edi"), bevestiging("963", "202010211100", "654321B")));
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select BERICHTTYPE || ':' || EAB from APERAK order by NUMMER")),
              (QStringList{QStringLiteral("962:3"), QStringLiteral("963:3")}));
    EXPECT_EQ(aperakStatus(b, 3), 3);

    // The same bytes under another file name. The message is recognised by its content and takes
    // the place of its own earlier row, so there are still two.
    ASSERT_TRUE(leesTekst(b, QStringLiteral("ok-opnieuw.edi"), ok));
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK")), 2);
    // The confirmation was read last but made first, so the rejection of 11:00 still decides.
    // Relinking has to follow the same rule.
    EXPECT_EQ(aperakStatus(b, 3), 3);
    deliverynotes::KoppelAperaksAanEABs(b.fx.dm);
    EXPECT_EQ(aperakStatus(b, 3), 3);
}

// An error message whose error group carries no typed line (no FTX+AAO) is
// not a clean confirmation: the reader gives its note status 1, and linking
// again or reading the archive again keeps that status.
TEST(Aperak, AnErrorMessageWithoutTypedLinesKeepsItsStatusWhenLinkedAgain)
{
    Berichten b;
    notas(b);
    // An ERC group without an FTX, so no error type can be read from it. That leaves eight
    // segments from UNH up to and including UNT.
    const QByteArray zonderType("UNA:+.? 'UNB+UNOA:2+8713783000006:14+8712345678901:14+201021:1000+APK0010'"
                                "UNH+MSG1+APERAK:D:96A:UN:EAB001'BGM+963::9+20102013450003'DTM+137:202010211000:203'"
                                "RFF+ACL:654321B'NAD+MF+12345::9'ERC+13::FE'RFF+ACL:654321B'UNT+8+MSG1'UNZ+1+APK0010'");
    ASSERT_TRUE(leesTekst(b, QStringLiteral("zondertype.edi"), zonderType));
    EXPECT_EQ(aperakStatus(b, 3), 1);
    // The status is also kept on the acknowledgement itself. Worked out again from typed error
    // lines alone, it would be lost, as this message has none.
    EXPECT_EQ(b.getal(QStringLiteral("select STATUS from APERAK")), 1);

    deliverynotes::KoppelAperaksAanEABs(b.fx.dm);
    EXPECT_EQ(aperakStatus(b, 3), 1);

    // One file in the archive, read again by a new reader. The row is replaced and not added, as
    // the count at the end confirms.
    EXPECT_EQ(EdiLezer(b.fx.dm, b.vbn, platform::dialogs()).AperaksOpnieuwInlezen().aantalGelukt(), 1);
    deliverynotes::KoppelAperaksAanEABs(b.fx.dm);
    EXPECT_EQ(aperakStatus(b, 3), 1);
    EXPECT_EQ(b.getal(QStringLiteral("select count(*) from APERAK")), 1);
}
