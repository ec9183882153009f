/*
 * Checks where the details of a grower come from, either the settings row or the grower's own row,
 * and also the fixed GLNs per site and the numbering of references. The address and record tests
 * fill a new TestDM for each case, so one case cannot influence the next. The GLN test needs no
 * database. The reference test does depend on the order of its calls, because they all draw from
 * one counter that keeps rising.
 */
#include "core/database/dm.h"
#include "core/auctions/uniekereferentie.h"
#include "core/auctions/naw.h"
#include "core/auctions/vestiginggln.h"
#include "tests/support/database/testdm.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// The single address in the settings row, and one grower row: 123 at
// FloraHolland, with its own address, GLN and container number.
void adressen(testsupport::TestDM &fx, const char *meerNaw)
{
    // The settings are changed through the dataset, so edit comes before the first setValue and
    // post after the last. MEER_NAW is the switch that the cases vary: 'J' lets a grower's own row
    // count.
    platform::Dataset *alg = fx.dm.cdsAlginst;
    alg->edit();
    const std::pair<const char *, const char *> instellingen[] = {
        {"MEER_NAW", meerNaw},
        {"NAAM", "Kwekerij Instelling"},
        {"ADRES", "Dorpsstraat 1"},
        {"POSTKODE", "2671 AA"},
        {"WOONPLAATS", "Naaldwijk"},
        {"TELEFOON2", "0174-111111"},
        {"NAW_MAIL", "info@instelling.nl"},
        {"TELEFAX", "0174-222222"},
        {"EAN", "8712345000017"},
        {"NAW_VrijeTekst_FH", "vrij FH"},
        {"NAW_VrijeTekst_VAB", "vrij VBA"},
    };
    for (const auto &[kolom, waarde] : instellingen)
        alg->fieldByName(QString::fromLatin1(kolom)).setValue(QString::fromUtf8(waarde));
    alg->post();
    fx.dm.ExecSQL(QStringLiteral(
        "insert into NAW (NUMMER, KWEKER, VEILINGCODE, NAAM, ADRES, PC, PLAATS, TEL2, EMAIL, FAX, EAN, FUSTVERREKENENOPNUMMER) "
        "values (7, 123, '03', 'Kwekerij NAW', 'Glasweg 9', '2691 BB', 's-Gravenzande', '0174-333333', "
        "'naw@kweker.nl', '0174-444444', '8712345000024', 456)"));
    // The grower row was inserted by SQL, outside the dataset, so the dataset has to be refreshed
    // to contain it.
    fx.dm.DatasetVerversen(fx.dm.cdsNAW);
}

// The grower number is left empty here because verwachtAdres gets it separately.
const TKwekerNAW uitInstellingen{QStringLiteral("Kwekerij Instelling"), QStringLiteral("Dorpsstraat 1"), QStringLiteral("2671 AA"),
                                 QStringLiteral("Naaldwijk"), QStringLiteral("0174-111111"), QStringLiteral("info@instelling.nl"),
                                 QStringLiteral("0174-222222"), {}, QStringLiteral("vrij FH")};
// The address comes from the grower row, but the free text is still that of the settings.
const TKwekerNAW uitNAW{QStringLiteral("Kwekerij NAW"), QStringLiteral("Glasweg 9"), QStringLiteral("2691 BB"),
                        QStringLiteral("s-Gravenzande"), QStringLiteral("0174-333333"), QStringLiteral("naw@kweker.nl"),
                        QStringLiteral("0174-444444"), {}, QStringLiteral("vrij FH")};

// The number is a separate argument because its padding differs per case, while the rest of the
// address has just two forms. The name of the case is printed with each field that differs.
void verwachtAdres(const TKwekerNAW &echt, const TKwekerNAW &verwacht, const QString &nummer, const char *geval)
{
    EXPECT_EQ(echt.naam, verwacht.naam) << geval;
    EXPECT_EQ(echt.adres, verwacht.adres) << geval;
    EXPECT_EQ(echt.postkode, verwacht.postkode) << geval;
    EXPECT_EQ(echt.plaats, verwacht.plaats) << geval;
    EXPECT_EQ(echt.telefoon, verwacht.telefoon) << geval;
    EXPECT_EQ(echt.email, verwacht.email) << geval;
    EXPECT_EQ(echt.fax, verwacht.fax) << geval;
    EXPECT_EQ(echt.kwekernummer, nummer) << geval;
    EXPECT_EQ(echt.vrijeTekst, verwacht.vrijeTekst) << geval;
}

} // namespace

TEST(NAW, KwekerNAWFromTheGrowerRowOrTheSettingsRow)
{
    struct Geval {
        const char *naam;
        const char *meerNaw;
        int kweker;
        const char *code;
        int breedte;
        const TKwekerNAW &verwacht;
        const char *nummer;
    };
    // The grower's own row is used only if MEER_NAW is 'J' and both number and auction code match.
    // Otherwise the whole address comes from the settings. The width pads the number with zeros,
    // so 123 at width 6 gives 000123, but it never cuts: at width 2 it stays 123. The free text is
    // "vrij FH" even for auction code 01.
    const Geval gevallen[] = {
        {"own row", "J", 123, "03", 6, uitNAW, "000123"},
        {"no row for the auction", "J", 123, "01", 0, uitInstellingen, "123"},
        {"no row for the number", "J", 124, "03", 4, uitInstellingen, "0124"},
        {"one address", "N", 123, "03", 0, uitInstellingen, "123"},
        {"setting empty", "", 123, "03", 2, uitInstellingen, "123"},
    };
    for (const Geval &g : gevallen) {
        testsupport::TestDM fx;
        adressen(fx, g.meerNaw);
        verwachtAdres(Get_KwekerNAW(fx.dm, g.kweker, QString::fromLatin1(g.code), g.breedte), g.verwacht, QString::fromLatin1(g.nummer), g.naam);
    }
}

TEST(NAW, VulKwekerNAWFreeTextOnlyForAalsmeer)
{
    testsupport::TestDM fx;
    adressen(fx, "J");
    // Both number labels are filled without padding. The free text stays empty for code 03,
    // although the settings do have one for FloraHolland.
    const TKwekerNAWLabels fh = VulKwekerNAW(fx.dm, 123, QStringLiteral("03"));
    EXPECT_EQ(fh.naam, QStringLiteral("Kwekerij NAW"));
    EXPECT_EQ(fh.fax, QStringLiteral("0174-444444"));
    EXPECT_EQ(fh.kwekernummer, QStringLiteral("123"));
    EXPECT_EQ(fh.kwekernummer2, QStringLiteral("123"));
    EXPECT_EQ(fh.vrijeTekst, QString());

    // Grower 45 has no row, so the address falls back to the settings. The free text is now the
    // NAW_VrijeTekst_VAB value.
    const TKwekerNAWLabels vba = VulKwekerNAW(fx.dm, 45, QStringLiteral("01"));
    EXPECT_EQ(vba.naam, QStringLiteral("Kwekerij Instelling"));
    EXPECT_EQ(vba.kwekernummer, QStringLiteral("45"));
    EXPECT_EQ(vba.kwekernummer2, QStringLiteral("45"));
    EXPECT_EQ(vba.vrijeTekst, QStringLiteral("vrij VBA"));
}

TEST(NAW, RecordNumberContainerNumberAndGLN)
{
    struct Geval {
        const char *meerNaw;
        int kweker;
        const char *code;
        bool forceer;
        int nawNummer, fustNummer;
        const char *ean;
    };
    // Without a matching row the record number is -1 and the container number 0. Those two ignore
    // MEER_NAW: with 'N' they are still 7 and 456, while the GLN then comes from the settings. The
    // GLN lookup takes no auction code, which is why number 123 finds one under code 01 as well.
    const Geval gevallen[] = {
        {"J", 123, "03", false, 7, 456, "8712345000024"},
        {"J", 123, "01", false, -1, 0, "8712345000024"}, // the GLN of any row with the number
        {"J", 124, "03", false, -1, 0, ""},             // no row: no GLN, not the settings' one
        {"J", 123, "03", true, 7, 456, "8712345000017"}, // forced: the settings' GLN
        {"N", 123, "03", false, 7, 456, "8712345000017"},
        {"N", 124, "03", false, -1, 0, "8712345000017"},
    };
    for (const Geval &g : gevallen) {
        testsupport::TestDM fx;
        adressen(fx, g.meerNaw);
        const QString code = QString::fromLatin1(g.code);
        EXPECT_EQ(Get_NAWNummer(fx.dm, g.kweker, code, g.forceer), g.nawNummer) << g.meerNaw << g.kweker << g.code;
        EXPECT_EQ(Get_FustVerrekenenOpNummer(fx.dm, g.kweker, code), g.fustNummer) << g.meerNaw << g.kweker << g.code;
        EXPECT_EQ(Get_KwekerEAN(fx.dm, g.kweker, g.forceer), QString::fromLatin1(g.ean)) << g.meerNaw << g.kweker << g.code;
    }
}

TEST(NAW, SiteGLNs)
{
    using V = TVestiging;
    // The second column is the GLN for the QR code, which can differ from the ordinary one or be
    // empty. Plantion has only a QR value, the same as Ede, and Ai2 uses one number for both. An
    // undetermined site gives thirteen zeros as its GLN and not an empty string.
    const std::tuple<V, const char *, const char *> gevallen[] = {
        {V::vesRijnsburg, "8713783846223", "8713783479087"},
        {V::vesEelde, "8713783846230", "8713783205822"},
        {V::vesNaaldwijk, "8714231140184", "8713783479070"},
        {V::vesBleiswijk, "8713783453117", ""},
        {V::vesAalsmeer, "8714231140214", "8713783479063"},
        {V::vesEde, "8713783461181", "8713783875018"},
        {V::vesRheinMaas, "8713783453094", ""},
        {V::vesPlantion, "", "8713783875018"},
        {V::vesAi2, "8718288070401", "8718288070401"},
        {V::vesOnbepaald, "0000000000000", ""},
    };
    for (const auto &[vestiging, gln, qr] : gevallen) {
        // The site is printed as its enum number, so a failure shows which row it was.
        EXPECT_EQ(Get_VestigingGLN(vestiging), QLatin1String(gln)) << int(vestiging);
        EXPECT_EQ(Get_VestigingGLN_QR(vestiging), QLatin1String(qr)) << int(vestiging);
    }
}

TEST(UniekeReferentie, IsDateTimeAndCounter)
{
    testsupport::TestDM fx;
    const QDateTime nu(QDate(2024, 3, 5), QTime(14, 7, 59));
    // The reference is year, month, day, hour and minute in two digits each, followed by the
    // counter in four: 2403051407 and 0001. The 59 seconds are dropped, not rounded up. Calls
    // within the same minute therefore differ only by the counter.
    EXPECT_EQ(Get_UniekeReferentie(fx.dm, nu), QStringLiteral("24030514070001"));
    EXPECT_EQ(Get_UniekeReferentie(fx.dm, nu), QStringLiteral("24030514070002"));
    EXPECT_EQ(Get_UniekeReferentie(fx.dm, nu), QStringLiteral("24030514070003"));
    // A new date does not restart the counter: the fourth call ends in 0004.
    EXPECT_EQ(Get_UniekeReferentie(fx.dm, QDateTime(QDate(2025, 1, 2), QTime(3, 4))), QStringLiteral("25010203040004"));
    // The counter is the central data module's, shared with every other use.
    EXPECT_EQ(fx.dm.Get_VolgendeTeller(), 5);
}
