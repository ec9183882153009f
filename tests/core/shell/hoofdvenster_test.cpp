// The main window's rules without a window: pages per settings switch,
// transport choices per setting letter, filter defaults, the mail timer's
// interval, command-line arguments and the count of printed, unsent notes.
#include "core/shell/hoofdvenster.h"
#include "tests/support/database/testdm.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

// The list starts at page -1, no page at all, which is why the index is shifted by one: page 0
// reads verwacht[1]. Pages 0 and 1 belong to FloraHolland, 2 to 4 to Aalsmeer, 5 to Plantion and 7
// to Ai2. Page 6 has no auction, nor has 8, which lies past the last page.
TEST(Hoofdvenster, AuctionOfEachDeliveryNotePage)
{
    const TVeiling verwacht[] = {TVeiling::Onbepaald, TVeiling::FloraHolland, TVeiling::FloraHolland,
                                 TVeiling::Aalsmeer,  TVeiling::Aalsmeer,     TVeiling::Aalsmeer,
                                 TVeiling::Plantion,  TVeiling::Onbepaald,    TVeiling::Ai2,
                                 TVeiling::Onbepaald};
    for (int pagina = -1; pagina <= 8; ++pagina)
        EXPECT_EQ(VeilingVanTabblad(pagina), verwacht[pagina + 1]) << pagina;
}

// The position in the string is the page number, so a page that moves or a switch that opens a
// second page shows up as a difference.
TEST(Hoofdvenster, PagesShownBySettingsSwitches)
{
    struct Geval {
        QStringList aan;
        QString paginas; // one character per page: 1 shown
    };
    // Of these columns seven open a page in the cases below. With everything switched on, page 6
    // still stays hidden.
    const QStringList alle = EABSchakelaarKolommen();
    const Geval gevallen[] = {
        {{}, QStringLiteral("00000000")},
        {{QStringLiteral("FH_01")}, QStringLiteral("10000000")},
        {{QStringLiteral("FH_03"), QStringLiteral("FH_IB")}, QStringLiteral("00000000")}, // check boxes only
        {{QStringLiteral("FH_02")}, QStringLiteral("01000000")},
        {{QStringLiteral("VBA_02")}, QStringLiteral("00100000")},
        {{QStringLiteral("VBA_03")}, QStringLiteral("00010000")},
        {{QStringLiteral("VBA_05")}, QStringLiteral("00001000")},
        {{QStringLiteral("PLANTION_03")}, QStringLiteral("00000100")},
        {{QStringLiteral("Ai2_02")}, QStringLiteral("00000001")},
        {alle, QStringLiteral("11111101")}, // VVM never
    };
    for (const Geval &g : gevallen) {
        const EABSchakelaars aan(g.aan.begin(), g.aan.end());
        QString paginas;
        // The loop runs to AantalEABPaginas, so a changed number of pages alters the string's
        // length and fails the comparison as well.
        for (int pagina = 0; pagina < AantalEABPaginas; ++pagina)
            paginas += EABPaginaZichtbaar(pagina, aan) ? u'1' : u'0';
        EXPECT_EQ(paginas, g.paginas) << g.aan.join(u',').toStdString();
    }
    // A column added to or removed from the list fails here, as a sign that the cases above need
    // another look.
    EXPECT_EQ(alle.size(), 14);
}

// The case of the letter matters as much as the letter. 'A' and 'a' share the first two flags and
// the preselection, but the lower-case form clears the third flag, and its final number is one
// lower: 2 against 1.
TEST(Hoofdvenster, TransportChoicesPerSettingLetter)
{
    using V = TransportKeuzes::Voorkeuze;
    struct Geval {
        const char *letter;
        TransportKeuzes keuzes;
    };
    // The rows fill TransportKeuzes by position, so they depend on the order of its members. A
    // blank setting leaves the first three flags on with nothing preselected, while an unknown
    // letter turns the first two off. Even then upper and lower case differ in the third flag.
    const Geval gevallen[] = {
        {"A", {true, false, true, V::DeenseContainer, false, 2}},
        {"N", {false, true, true, V::Stapelwagen, false, 2}},
        {"S", {true, true, true, V::Geen, false, 3}},
        {"a", {true, false, false, V::DeenseContainer, true, 1}},
        {"n", {false, true, false, V::Stapelwagen, true, 1}},
        {"s", {true, true, false, V::Geen, false, 2}},
        {"", {true, true, true, V::Geen, false, 0}},
        {"  ", {true, true, true, V::Geen, false, 0}},
        {" a ", {true, false, false, V::DeenseContainer, true, 1}}, // trimmed
        {"Sx", {true, true, true, V::Geen, false, 3}},             // the first letter counts
        {"X", {false, false, true, V::Geen, false, 0}},
        {"x", {false, false, false, V::Geen, false, 0}},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(TransportKeuzesVoorInstelling(QString::fromLatin1(g.letter)), g.keuzes) << '"' << g.letter << '"';
}

TEST(Hoofdvenster, ListFiltersAfterRestoring)
{
    struct Geval {
        int opgeslagen;
        int soort;
        int periode;
    };
    // A saved -1 becomes 0 for both filters. They part at 2: the kind filter keeps it, the period
    // filter comes back as 1.
    const Geval gevallen[] = {{-1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 2, 1}};
    for (const Geval &g : gevallen) {
        EXPECT_EQ(EABSoortFilterNaHerstel(g.opgeslagen), g.soort) << g.opgeslagen;
        EXPECT_EQ(EABPeriodeFilterNaHerstel(g.opgeslagen), g.periode) << g.opgeslagen;
    }
}

// The setting is in minutes: 5 gives 5 * 60000 = 300000. An invalid variant, a typed NULL, an
// empty text and zero all end up as 0.
TEST(Hoofdvenster, MailTimerIntervalInMilliseconds)
{
    struct Geval {
        QVariant interval1;
        int ms;
    };
    const Geval gevallen[] = {
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<int>()), 0}, // NULL column
        {0, 0},
        {QStringLiteral(""), 0},
        {1, 60000},
        {5, 300000},
        {30, 1800000},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(MailTimerInterval(g.interval1), g.ms) << g.interval1.toString().toStdString();
}

// Each page looks up its grower under the code its grower rows are stored
// with: Ai2 rows carry "25", not Plantion's "06".
TEST(Hoofdvenster, PassportGrowerCodeOfEachAuction)
{
    // An undetermined auction falls back to "06", the same code as Plantion.
    const std::pair<TVeiling, const char *> gevallen[] = {{TVeiling::Aalsmeer, "01"},
                                                          {TVeiling::FloraHolland, "03"},
                                                          {TVeiling::Plantion, "06"},
                                                          {TVeiling::Ai2, "25"},
                                                          {TVeiling::Onbepaald, "06"}};
    for (const auto &[veiling, code] : gevallen)
        EXPECT_EQ(PaspoortNAWVeilingcode(veiling), QString::fromLatin1(code)) << int(veiling);
}

// Whether the path exists as a file comes first: weg.qxs has the script extension but is not on
// disk, so it is skipped. The extension then decides between running and reading in.
TEST(Hoofdvenster, CommandLineArgumentKinds)
{
    QTemporaryDir map;
    // The files are created empty, so the outcome cannot depend on what is in them.
    for (const char *naam : {"upgrade.qxs", "UPGRADE.QXS", "bericht.txt", "geen extensie"}) {
        QFile f(map.filePath(QString::fromLatin1(naam)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Geval {
        QString argument;
        ParameterActie actie;
    };
    // A folder exists but is not a file, and is skipped just like an empty argument.
    const Geval gevallen[] = {
        {map.filePath(QStringLiteral("upgrade.qxs")), ParameterActie::ScriptUitvoeren},
        {map.filePath(QStringLiteral("UPGRADE.QXS")), ParameterActie::BerichtInlezen}, // compared case-sensitively
        {map.filePath(QStringLiteral("bericht.txt")), ParameterActie::BerichtInlezen},
        {map.filePath(QStringLiteral("geen extensie")), ParameterActie::BerichtInlezen},
        {map.filePath(QStringLiteral("weg.qxs")), ParameterActie::Overslaan},
        {map.path(), ParameterActie::Overslaan},
        {QString(), ParameterActie::Overslaan},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(ActieVoorParameter(g.argument), g.actie) << g.argument.toStdString();
}

TEST(Hoofdvenster, PrintedUnsentNotesOfToday)
{
    testsupport::TestDM fx;
    // The count starts at zero in a fresh database, so the final 2 comes from the rows inserted
    // below.
    EXPECT_EQ(AantalAfgedruktNietVerzonden(fx.dm), 0);
    // Each text gives NUMMER, AANGEMAAKT, AFGEDRUKT and VERZONDEN in that order. They are SQL, so
    // the database works out the times itself. Subtracting 1 from a timestamp takes off one day.
    const char *rijen[] = {
        "1, current_timestamp, 'J', null",                       // counts
        "2, current_timestamp, 'N', null",                       // printed flag filled either way: counts
        "3, current_timestamp, null, null",                      // not printed
        "4, current_timestamp, 'J', current_timestamp",          // sent
        "5, current_timestamp - 1, 'J', null",                   // yesterday's
    };
    for (const char *rij : rijen)
        fx.dm.ExecSQL(QStringLiteral("insert into EAB (NUMMER, AANGEMAAKT, AFGEDRUKT, VERZONDEN) values (%1)")
                          .arg(QString::fromLatin1(rij)));
    // Rows 1 and 2 remain. Each of the other three misses exactly one condition: printed, unsent,
    // or made today.
    EXPECT_EQ(AantalAfgedruktNietVerzonden(fx.dm), 2);
}
