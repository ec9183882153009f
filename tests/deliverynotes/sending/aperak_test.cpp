// Acknowledgements linked to their delivery notes, the notes' acknowledgement
// status, and the acknowledgement datasets.
#include "deliverynotes/sending/aperakkoppeling.h"
#include "deliverynotes/notes/dmeab.h"
#include "tests/deliverynotes/eabfixture.h"

#include <gtest/gtest.h>

using namespace deliverynotes;

namespace {

// An acknowledgement with the status the reader gave it.
void aperak(EABFixture &f, int nummer, const char *datum, const char *bronDocument, const char *partij, const char *eab = "null",
            const char *berichttype = "962", int status = 0)
{
    // Null pointers become an SQL null and other texts get their quotes here, so they must not
    // contain an apostrophe. eab goes in as bare SQL, which allows both "null" and "77". The texts
    // are filled in by one arg call, so a percent sign in one of them is not taken for a
    // placeholder. The source types are always ACL and ZZ9, which the descriptions checked further
    // down depend on.
    f.sql(QStringLiteral("insert into APERAK (NUMMER, DATUM, BRON_DOCUMENT_ID, PARTIJ, EAB, BERICHTTYPE, BRON_BERICHTTYPE, BRON_DOCUMENTTYPE, "
                         "STATUS) values (%1, '%2', %3, %4, %5, '%6', 'ACL', 'ZZ9', %7)")
              .arg(nummer)
              .arg(QLatin1String(datum),
                   bronDocument ? QStringLiteral("'%1'").arg(QLatin1String(bronDocument)) : QStringLiteral("null"),
                   partij ? QStringLiteral("'%1'").arg(QLatin1String(partij)) : QStringLiteral("null"), QLatin1String(eab),
                   QLatin1String(berichttype))
              .arg(status));
}

// The text is fixed, because the tests look at the error type and the number of lines.
void foutregel(EABFixture &f, int aperak, int volgnummer, int foutType)
{
    f.sql(QStringLiteral("insert into APERAK_FOUTREGELS (APERAK, VOLGNUMMER, FOUTTYPE, TEKST) values (%1, %2, %3, 'fout')")
              .arg(aperak)
              .arg(volgnummer)
              .arg(foutType));
}

// APERAK_STATUS of a note as text: "null" when empty.
QString status(EABFixture &f, int eab)
{
    // The cast is needed because coalesce has to give one type for the number and the word 'null'.
    // It keeps an empty status apart from 0, which is a status of its own.
    return f.tekst(QStringLiteral("select coalesce(cast(APERAK_STATUS as varchar(5)), 'null') from EAB where NUMMER = %1").arg(eab));
}

} // namespace

TEST(Aperak, NoteOfAnAcknowledgementByDocumentIdThenByBarcode)
{
    EABFixture f;
    // The second argument names extra columns and the third gives their values as bare SQL, so
    // texts bring their own quotes.
    f.nota(10, QStringLiteral("DOCUMENT_ID"), QStringLiteral("'2612141030-0007'"));
    f.nota(12);
    f.nota(13);
    f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE) values (1, 12, 'AB123C')"));
    // Stored with leading zeros to five digits. To find it, "456X" has to lose its last character
    // and be filled up to 00456.
    f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, BARCODE_IN_GRID) values (1, 13, '00456')"));
    struct Geval {
        const char *document;
        const char *partij;
        int eab;
    };
    // In the first case the document id points to note 10 and the barcode to note 12, and the
    // document id wins. AB123C0001 is found by its first six characters. The result 0 means that
    // no note was found, and a text with an apostrophe must end there too and not break the query.
    const Geval gevallen[] = {
        {"2612141030-0007", "AB123C", 10},
        {"onbekend", "AB123C0001", 12}, // a FloraHolland letter barcode
        {"", "456X", 13},               // an Aalsmeer barcode with its check character
        {"", "", 0},
        {"onbekend", "12A45X", 0},      // no barcode of either auction
        {"onbekend", "O'Neil", 0},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(EABVanAperak(f.fx.dm, QString::fromLatin1(g.document), QString::fromLatin1(g.partij), QDateTime()), g.eab) << g.document << " " << g.partij;
}

TEST(Aperak, LinkingSetsEveryNotesStatusAndTheNewestAcknowledgementDecides)
{
    EABFixture f;
    const QString kolommen = QStringLiteral("DOCUMENT_ID, VERZONDEN, APERAK_STATUS");
    // The starting statuses differ from the expected ones, so a note that linking skips is
    // noticed: note 1 goes from 3 to 0, note 3 from 0 to -1 and note 4 from 2 to null.
    f.nota(1, kolommen, QStringLiteral("'DOC1', '01.12.2026', 3"));
    f.nota(2, kolommen, QStringLiteral("'DOC2', '01.12.2026', null"));
    f.nota(3, kolommen, QStringLiteral("'DOC3', '01.12.2026', 0"));  // sent, no acknowledgement
    f.nota(4, kolommen, QStringLiteral("'DOC4', null, 2"));          // not sent
    f.nota(12, kolommen, QStringLiteral("null, '01.12.2026', null"));
    f.sql(QStringLiteral("insert into BRIEVEN (NUMMER, EAB, BARCODE) values (1, 12, 'ZX987A')"));

    // Note 1: rejected first, confirmed later; the later one was stored first.
    aperak(f, 1, "02.12.2026 10:00:00", "DOC1", nullptr);
    // Has the higher NUMMER but the older DATUM. If linking went by number, note 1 would end on 3
    // instead of 0.
    aperak(f, 2, "01.12.2026 10:00:00", "DOC1", nullptr, "null", "963", 3);
    foutregel(f, 2, 1, 1);
    foutregel(f, 2, 2, 3);
    // Note 2: one acknowledgement with warnings.
    aperak(f, 3, "02.12.2026 09:00:00", "DOC2", nullptr, "null", "963", 2);
    foutregel(f, 3, 1, 2);
    // Note 12 by its letter barcode.
    aperak(f, 4, "02.12.2026 09:00:00", "ONBEKEND", "ZX987A0001");
    // A note that no longer exists loses its link.
    aperak(f, 5, "02.12.2026 09:00:00", "WEG", nullptr, "77");

    KoppelAperaksAanEABs(f.fx.dm);

    EXPECT_EQ(status(f, 1), QStringLiteral("0"));
    EXPECT_EQ(status(f, 2), QStringLiteral("2"));
    // Sent but without an acknowledgement gives -1, which keeps it apart from 0, the status of a
    // confirmed note. A note that was not sent is emptied, even if it had a status.
    EXPECT_EQ(status(f, 3), QStringLiteral("-1"));
    EXPECT_EQ(status(f, 4), QStringLiteral("null"));
    EXPECT_EQ(status(f, 12), QStringLiteral("0"));
    EXPECT_EQ(f.getal(QStringLiteral("select EAB from APERAK where NUMMER = 1")), 1);
    // The older acknowledgement is linked to the note as well, although it does not decide the
    // status.
    EXPECT_EQ(f.getal(QStringLiteral("select EAB from APERAK where NUMMER = 2")), 1);
    EXPECT_EQ(f.getal(QStringLiteral("select EAB from APERAK where NUMMER = 4")), 12);
    // Asks for null itself, so a link set to 0 would not pass.
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from APERAK where NUMMER = 5 and EAB is null")), 1);

    // The module: linking then shows "Klaar" and refreshes the overview.
    f.eab.overzicht().FilterEABOverzicht(13, QDate(2026, 12, 14));
    // Puts a wrong status back in the database, so that linking through the module has something
    // to correct.
    f.sql(QStringLiteral("update EAB set APERAK_STATUS = 3 where NUMMER = 1"));
    // The list of texts is compared as a whole below, so earlier texts must be gone.
    f.fx.dialogs.clear();
    f.eab.aperaks().KoppelAperaks(f.fx.dialogs);
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("Klaar")});
    // Makes note 1 the current row, because fieldByName reads from the current row.
    ASSERT_TRUE(f.eab.overzicht().cdsEABInfo->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(f.eab.overzicht().cdsEABInfo->fieldByName(QStringLiteral("APERAK_STATUS")).asInteger(), 0);
}

TEST(Aperak, AcknowledgementsOfANoteWithTheNewestErrorLines)
{
    EABFixture f;
    f.nota(1);
    // The link to the note is filled in directly here, so no linking is needed first. Number 1 is
    // newer than number 2, and number 3 belongs to no note.
    aperak(f, 1, "02.12.2026 10:00:00", nullptr, nullptr, "1", "963");
    aperak(f, 2, "01.12.2026 10:00:00", nullptr, nullptr, "1", "963");
    aperak(f, 3, "03.12.2026 10:00:00", nullptr, nullptr, "null", "999");
    foutregel(f, 1, 1, 1);
    foutregel(f, 2, 1, 3);
    foutregel(f, 2, 2, 2);

    EXPECT_TRUE(f.eab.aperaks().OpenAperaksVanEAB(1, false));
    EXPECT_EQ(f.eab.aperaks().cdsAperak->recordCount(), 2);
    EXPECT_EQ(f.eab.aperaks().cdsAperak_Foutregels->recordCount(), 1); // those of acknowledgement 1, the newest
    EXPECT_EQ(f.eab.aperaks().cdsAperak_Foutregels->fieldByName(QStringLiteral("FOUTTYPE")).displayText(), QStringLiteral("1 : Waarschuwing"));
    // The return value tells whether the note has acknowledgements, not whether the dataset is
    // empty: the call with note 0 and true returns false, yet leaves all three in the dataset,
    // including the one without a note.
    EXPECT_FALSE(f.eab.aperaks().OpenAperaksVanEAB(2, false));
    EXPECT_FALSE(f.eab.aperaks().OpenAperaksVanEAB(0, true));
    EXPECT_EQ(f.eab.aperaks().cdsAperak->recordCount(), 3);

    ASSERT_TRUE(f.eab.aperaks().OpenAperak(2));
    // The acknowledgement takes the highest type of its error lines: 3 and 2 give 3. Number 3 has
    // no lines and gives 0.
    EXPECT_EQ(f.eab.aperaks().cdsAperak->fieldByName(QStringLiteral("FOUTTYPE")).asInteger(), 3);
    EXPECT_EQ(f.eab.aperaks().cdsAperak->fieldByName(QStringLiteral("BERICHTTYPE_OMSCHRIJVING")).asString(), QStringLiteral("FOUTBERICHT"));
    EXPECT_EQ(f.eab.aperaks().cdsAperak->fieldByName(QStringLiteral("bron_berichttype_omschrijving")).asString(), QStringLiteral("EAB (FLOWAV)"));
    // A code without a description is shown in the text itself, so the user can still see what was
    // received. The unknown message type 999 below is treated the same way.
    EXPECT_EQ(f.eab.aperaks().cdsAperak->fieldByName(QStringLiteral("BRON_DOCUMENTTYPE_OMSCHRIJVING")).asString(),
              QStringLiteral("Onbekend Documenttype (ZZ9)"));
    EXPECT_EQ(f.eab.aperaks().cdsAperak_Foutregels->recordCount(), 2);
    EXPECT_EQ(f.eab.aperaks().cdsAperak_Foutregels->fieldByName(QStringLiteral("FOUTTYPE")).displayText(),
              QStringLiteral("3 : Fout: NIET VERWERKT"));
    ASSERT_TRUE(f.eab.aperaks().OpenAperak(3));
    EXPECT_EQ(f.eab.aperaks().cdsAperak->fieldByName(QStringLiteral("FOUTTYPE")).asInteger(), 0);
    EXPECT_EQ(f.eab.aperaks().cdsAperak->fieldByName(QStringLiteral("BERICHTTYPE_OMSCHRIJVING")).asString(),
              QStringLiteral("Onbekend Berichttype (999)"));
    // A number that does not exist gives false, which the caller can test before reading fields.
    EXPECT_FALSE(f.eab.aperaks().OpenAperak(99));
}
