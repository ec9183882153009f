// The segment builders of the EAB lot group and of the interchange frame,
// over tables of cases.
#include "deliverynotes/interchange/eabinterchange.h"
#include "deliverynotes/interchange/eablotgroep.h"
#include "tests/deliverynotes/interchange/eabvoorbeelden.h"

#include <optional>

#include <gtest/gtest.h>

using namespace deliverynotes;

namespace {

// The characteristics are worked out from the note as it is at the call. After a change to the
// note the tests call this again, because an earlier result wouldn't follow. Warnings raised here
// are dropped, so they don't mix with those of the builder under test.
EabKenmerken kenmerken(const EabNotitie &n)
{
    QStringList meldingen;
    return BepaalKenmerken(n, meldingen);
}

// Composes a whole interchange with its own counter. The defaults suit tests that don't look at
// references or at A4 letters.
EabResultaat maak(const EabNotitie &n, int tellerStart = 0, bool a4 = false)
{
    return ComposeEabMessage(n, eabtest::opties(std::make_shared<int>(tellerStart), a4));
}

} // namespace

TEST(EabInterchange, LocatiecodeVanDeOntvangendeVestiging)
{
    // The message type can overrule the site. Site 3 gives 03 for type 102 but 10 for 103 and 106,
    // while sites 1, 6 and 25 keep their own code for 103. Type 113 gives 28 for any site tried,
    // even the unknown 99. Site 8 shares code 06 with site 6.
    const struct {
        const char *vestiging;
        const char *berichttype;
        // No value means that the site has no code, as for 99 with type 102. That differs from an
        // empty text.
        std::optional<QString> code;
    } gevallen[] = {
        {"3", "102", QStringLiteral("03")}, {"7", "102", QStringLiteral("07")}, {"2", "102", QStringLiteral("02")},
        {"4", "102", QStringLiteral("04")}, {"1", "102", QStringLiteral("01")}, {"6", "102", QStringLiteral("06")},
        {"24", "102", QStringLiteral("24")}, {"8", "102", QStringLiteral("06")}, {"25", "102", QStringLiteral("25")},
        {"3", "103", QStringLiteral("10")}, {"3", "106", QStringLiteral("10")}, {"24", "111", QStringLiteral("10")},
        {"1", "103", QStringLiteral("01")}, {"6", "103", QStringLiteral("06")}, {"25", "103", QStringLiteral("25")},
        {"2", "113", QStringLiteral("28")}, {"99", "113", QStringLiteral("28")}, {"99", "102", std::nullopt},
    };
    for (const auto &g : gevallen) {
        // Built anew for each row, so nothing from an earlier case stays behind.
        EabNotitie n = eabtest::basisNotitie();
        n.eindvestiging = QString::fromLatin1(g.vestiging);
        n.berichttype = QString::fromLatin1(g.berichttype);
        EXPECT_EQ(BuildLotLocationCode(kenmerken(n)), g.code) << g.vestiging << "/" << g.berichttype;
    }
}

TEST(EabLotgroep, SorteerkodenPositiesEnPrijzen)
{
    // The values cover the three outcomes: "5" and "7" are filled to 005 and 007, "7A" is written
    // as it stands, and a code without a value (S21, S06) gives no line. The sk codes come before
    // the list of sort codes.
    EabNotitie n = eabtest::basisNotitie();
    EabPartij p = eabtest::partij(1, QStringLiteral("A"), QStringLiteral("AB1231"));
    p.sk[0] = QStringLiteral("S20");
    p.skWaarde[0] = QStringLiteral("5");
    p.sk[1] = QStringLiteral("S21");
    p.skWaarde[1].clear();
    p.sorteerkoden = {{QStringLiteral("S05"), QStringLiteral("7")}, {QStringLiteral("L11"), QStringLiteral("7A")},
                      {QStringLiteral("S06"), QString()}};
    // "7" and "007" both give 007, and "A7" gives no line. The number in P01 and P02 is the place
    // in the array plus one.
    p.pos[0] = QStringLiteral("7");
    p.pos[1] = QStringLiteral("007");
    p.pos[2] = QStringLiteral("A7");
    QStringList meldingen;
    EXPECT_EQ(BuildSorteerkodeRegels(n, kenmerken(n), p, meldingen),
              QStringList({QStringLiteral("IMD++S20+005'"), QStringLiteral("IMD++S05+007'"), QStringLiteral("IMD++L11+7A'")}));
    EXPECT_EQ(BuildPositieRegels(p), QStringList({QStringLiteral("IMD++P01+007'"), QStringLiteral("IMD++P02+007'")}));

    // Rhein-Maas: the country code once per lot unless a sort code S62 is there.
    n.eindvestiging = QStringLiteral("24");
    // The spaces have to be trimmed: the line expected below holds just DE. It is added after the
    // three sort code lines.
    n.landkode = QStringLiteral(" DE ");
    EXPECT_EQ(BuildSorteerkodeRegels(n, kenmerken(n), p, meldingen).last(), QStringLiteral("IMD++S62+DE'"));
    n.landkode.clear();
    // Without a country code the note is not stopped: the three ordinary lines remain and a
    // warning is added.
    EXPECT_EQ(BuildSorteerkodeRegels(n, kenmerken(n), p, meldingen).size(), 3);
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen.first().startsWith(QStringLiteral("Voor veilen op Rhein-Maas is een landkode verplicht.")));
    p.sorteerkoden << EabSorteerkode{QStringLiteral("S62"), QStringLiteral("NL")};
    EXPECT_EQ(BuildSorteerkodeRegels(n, kenmerken(n), p, meldingen).last(), QStringLiteral("IMD++S62+NL'"));
    // The list has been passed to every call without being cleared. Still one entry means that an
    // S62 entered on the lot replaces the country code and prevents a second warning.
    EXPECT_EQ(meldingen.size(), 1);

    // Prices are written in thousandths: 0.345 becomes 345 and 2.5 becomes 2500.
    p.prijs = 0.345;
    p.prijsKlokRetour = 2.5;
    // The lot has a price, but this note gets no INV line. The line appears only after the message
    // type and supply type are changed below, and then stands before INF.
    EXPECT_EQ(BuildPrijsRegels(kenmerken(n), p), QStringList({QStringLiteral("PRI+INF:2500::NE'")}));
    n.berichttype = QStringLiteral("103");
    n.aanvoertype = QStringLiteral("5");
    EXPECT_EQ(BuildPrijsRegels(kenmerken(n), p), QStringList({QStringLiteral("PRI+INV:345'"), QStringLiteral("PRI+INF:2500::NE'")}));
}

TEST(EabLotgroep, FotocodesMetDeEANVanDeBeeldbank)
{
    EabNotitie n = eabtest::basisNotitie();
    EabPartij p = eabtest::partij(1, QStringLiteral("A"), QStringLiteral("AB1231"));
    // The 13 digits of the image-bank EAN go in front of each code. With 14 digits the first code
    // would reach 27, over the limit of 26, so it is left out with a warning. The other two make
    // exactly 26.
    p.beeldcodes = {QStringLiteral("12345678901234"), QStringLiteral("1234567890123"), QStringLiteral("0000000000007")};
    QStringList meldingen;
    // The number at the end counts the codes that are written: the second and third picture get 1
    // and 2, with no gap for the one left out.
    EXPECT_EQ(BuildBeeldRegels(n, p, n.karren.first(), meldingen),
              QStringList({QStringLiteral("RFF+IRN:87123450000011234567890123::1'"),
                           QStringLiteral("RFF+IRN:87123450000010000000000007::2'")}));
    EXPECT_EQ(meldingen, QStringList({QStringLiteral("Fotocode te lang (max 26 posities toegestaan). De code wordt NIET meegzonden ")}));

    // Without a valid image-bank EAN no photo code is written, and a lot
    // without pictures gives no warning.
    for (const QString &ean : {QStringLiteral("871"), QString()}) {
        // Cleared for each EAN, so the size of 1 shows that three pictures give one warning
        // together.
        meldingen.clear();
        n.beeldbankEan = ean;
        EXPECT_TRUE(BuildBeeldRegels(n, p, n.karren.first(), meldingen).isEmpty()) << ean.toStdString();
        ASSERT_EQ(meldingen.size(), 1);
        EXPECT_TRUE(meldingen.first().startsWith(ean.isEmpty() ? QStringLiteral("Uw EAN-nummer voor de beeldbank is niet opgegeven.")
                                                               : QStringLiteral("Ongeldig EAN-nummer. (moet 13 posities zijn).")));
        meldingen.clear();
        // The EAN is still unusable here. Only the missing pictures keep the list empty, so the
        // lot is looked at before the EAN.
        EXPECT_TRUE(BuildBeeldRegels(n, eabtest::partij(2, QStringLiteral("A"), QStringLiteral("AB1232")), n.karren.first(), meldingen)
                        .isEmpty());
        EXPECT_TRUE(meldingen.isEmpty());
    }
}

TEST(EabLotgroep, SgpIdPerVeiling)
{
    // For site 1, kind E gives 012345 followed by the trolley's 12345, and kind X gives 012345
    // followed by five zeros. The lower-case g at site 25 also takes the trolley's number. At
    // sites 2 and 6 the gp mark decides: with J the id is AB1231, which comes from the note, as
    // the trolley passed in has 12345.
    const struct {
        const char *vestiging;
        const char *gp;
        const char *soort;
        QString id;
    } gevallen[] = {
        {"1", "N", "E", QStringLiteral("01234512345")},
        {"1", "N", "X", QStringLiteral("01234500000")},
        {"25", "N", "g", QStringLiteral("01234512345")},
        {"2", "N", "E", QStringLiteral("0")},
        {"2", "J", "E", QStringLiteral("AB1231")},
        {"6", "N", "E", QStringLiteral("012345")},
        {"6", "J", "E", QStringLiteral("AB1231")},
    };
    for (const auto &g : gevallen) {
        EabNotitie n = eabtest::basisNotitie();
        n.eindvestiging = QString::fromLatin1(g.vestiging);
        n.gp = QString::fromLatin1(g.gp);
        const EabKar k = eabtest::kar(1, QString::fromLatin1(g.soort), QStringLiteral("12345"));
        QStringList meldingen;
        EXPECT_EQ(BuildSgpId(n, kenmerken(n), k, meldingen), g.id) << g.vestiging << g.gp << g.soort;
        EXPECT_TRUE(meldingen.isEmpty());
    }
    EabNotitie n = eabtest::basisNotitie();
    n.eindvestiging = QStringLiteral("1");
    QStringList meldingen;
    // A trolley without a kind gets the same id as kind X, but with a warning. The caller still
    // receives a usable text, so the warning is the only sign.
    EXPECT_EQ(BuildSgpId(n, kenmerken(n), eabtest::kar(1, QString(), QStringLiteral("12345")), meldingen), QStringLiteral("01234500000"));
    EXPECT_EQ(meldingen, QStringList({QStringLiteral("Karsoort onbepaald! SGP_ID niet te bepalen")}));
}

TEST(EabLotgroep, NadLocatieEnAdresvorm)
{
    EabNotitie n = eabtest::basisNotitie();
    QStringList meldingen;
    // A plus sign separates fields in EDIFACT, so one inside a value is written with the release
    // character in front: 80+1 becomes 80?+1.
    EXPECT_EQ(BuildNad(QStringLiteral("BY"), QStringLiteral("80+1")), QStringLiteral("NAD+BY+80?+1'"));
    EXPECT_EQ(BuildNadAddress(n, QStringLiteral("CA"), QStringLiteral("8712345000100"), meldingen),
              QStringLiteral("NAD+CA+8712345000100:160:9'"));
    n.afleverlocatieNummer = 9;
    // No address can be determined for location 9, so the result is empty and the warning names
    // that number. The list holds just this one entry, which shows that the CA call above added
    // none.
    EXPECT_EQ(BuildNadAddress(n, QStringLiteral("DP"), QStringLiteral("8714231208631"), meldingen), QString());
    EXPECT_EQ(meldingen, QStringList({QStringLiteral("Afleverlocatie adres onbepaald (intern nummer 9). Adresgegevens worden "
                                                     "niet in de EAB meegestuurd.")}));
    // The location code is written in capitals without its hyphen: nl-123 becomes NL123.
    n.locatietype = QStringLiteral("I");
    n.locatie = QStringLiteral("nl-123");
    EXPECT_EQ(BuildLoc(n), QStringLiteral("LOC+1+NL123:229:5:'"));
    n.locatietype = QStringLiteral("X");
    // An unknown location type gives an empty text instead of a segment with a guessed type.
    EXPECT_EQ(BuildLoc(n), QString());
}

// The same barcode has two forms. The PTY line has the auction's form: site 1 drops leading zeros
// (0012345 becomes 12345), site 6 fills to six places (12345 becomes 012345) and site 2 leaves it
// alone. The letter numbers keep the form from the grid, so that the letters can be found again.
TEST(EabLotgroep, PtyBarcodePerVeilingEnMarkeringVanBriefnummers)
{
    const struct {
        const char *vestiging;
        QString grid;
        bool a4;
        QString pty;
        // Order counts in the comparison. On A4 the filled form 012345 is added as a third entry
        // for site 6; for site 2 both forms are the same and AB1239 stays single.
        QStringList gemarkeerd;
    } gevallen[] = {
        {"1", QStringLiteral("0012345"), false, QStringLiteral("PTY+12345+A'"),
         {QStringLiteral("0012345"), QStringLiteral("AB1231")}},
        {"6", QStringLiteral("12345"), false, QStringLiteral("PTY+012345+A'"), {QStringLiteral("12345"), QStringLiteral("AB1231")}},
        {"2", QStringLiteral("AB1239"), true, QStringLiteral("PTY+AB1239+A'"), {QStringLiteral("AB1239"), QStringLiteral("AB1231")}},
        {"6", QStringLiteral("12345"), true, QStringLiteral("PTY+012345+A'"),
         {QStringLiteral("12345"), QStringLiteral("AB1231"), QStringLiteral("012345")}},
    };
    for (const auto &g : gevallen) {
        EabNotitie n = eabtest::basisNotitie();
        n.eindvestiging = QString::fromLatin1(g.vestiging);
        n.brievenOpKar = 2;
        // Only the first lot gets a grid barcode of its own, different from the AB1231 that also
        // appears among the marked numbers.
        n.partijen[0].barcodeInGrid = g.grid;
        const EabResultaat r = maak(n, 0, g.a4);
        ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
        // contains() on the list needs a whole segment to match, so a barcode with extra zeros
        // would not pass.
        EXPECT_TRUE(r.segmenten.contains(g.pty)) << g.vestiging;
        EXPECT_EQ(r.briefnummers, g.gemarkeerd) << g.vestiging;
    }
}

// Each row takes a note that can be sent and spoils it in one way, so the reason given can be tied
// to that change. The texts are compared in full.
TEST(EabInterchange, StoptZonderBestandMetDeReden)
{
    const struct {
        const char *naam;
        // Changes the fresh note in place; the loop runs it just before composing.
        std::function<void(EabNotitie &)> wijzig;
        QString fout;
    } gevallen[] = {
        {"geen karren", [](EabNotitie &n) { n.karren.clear(); }, QStringLiteral("EAB niet gemaakt: de aanvoerbrief heeft geen karren.")},
        {"monsterkar zonder kar M",
         [](EabNotitie &n) {
             // The sample trolley is asked for, but the only trolley is of kind V, so there is
             // nothing to send for kind M.
             n.monsterkarVoorKlok = QStringLiteral("J");
             n.karren = {eabtest::kar(1, QStringLiteral("V"), QStringLiteral("AB1231"))};
         },
         QStringLiteral("EAB niet gemaakt: de aanvoerbrief met monsterkar heeft geen kar van soort M.")},
        // M, V and E: E would be in neither round, so the note is refused rather than sent without it.
        {"monsterkar met kar E",
         [](EabNotitie &n) {
             n.monsterkarVoorKlok = QStringLiteral("J");
             n.transportmiddelMonsterkar = 1;
             n.karren = {eabtest::kar(1, QStringLiteral("M"), QStringLiteral("AB1231")), eabtest::kar(2, QStringLiteral("V"), QStringLiteral("AB1232")),
                         eabtest::kar(3, QStringLiteral("E"), QStringLiteral("AB1233"))};
         },
         QStringLiteral("EAB niet gemaakt: de aanvoerbrief met monsterkar heeft karren van soort E. Alleen karren van soort M "
                        "(monsterkar) en V (klok) kunnen worden verzonden.")},
        {"vestiging onbepaald", [](EabNotitie &n) { n.eindvestiging = QStringLiteral("99"); },
         QStringLiteral("EAB niet gemaakt: Vestiging van EAB onbepaald : 99")},
        {"kar zonder barcode", [](EabNotitie &n) { n.karren[0].barcode.clear(); },
         QStringLiteral("Barcode van eerste kar is onbepaald. EAB kan niet worden gemaakt. Probeer een barcode te forceren door "
                        "het aantal karren te wijzigen, en vervolgens te bewaren.")},
        {"Aalsmeer barcode geen getal",
         [](EabNotitie &n) {
             // Site 1 treats the barcode as a whole number, which is also why leading zeros
             // disappear there. The letter in 12A45 makes that impossible.
             n.eindvestiging = QStringLiteral("1");
             n.brievenOpKar = 2;
             n.partijen[0].barcodeInGrid = QStringLiteral("12A45");
         },
         QStringLiteral("EAB niet gemaakt: barcode \"12A45\" is geen geheel getal.")},
    };
    for (const auto &g : gevallen) {
        EabNotitie n = eabtest::basisNotitie();
        g.wijzig(n);
        const EabResultaat r = maak(n);
        EXPECT_EQ(r.fout, g.fout) << g.naam;
        // A refusal leaves nothing half done: no segments that could be written to a file and no
        // letter numbers that could be marked as sent.
        EXPECT_TRUE(r.segmenten.isEmpty()) << g.naam;
        EXPECT_TRUE(r.briefnummers.isEmpty()) << g.naam;
    }
    // The options are given directly because only the version text differs: QXP12345678 is too
    // long together with the supplier information, where the QXP200 used in another test fits.
    const EabResultaat lang = ComposeEabMessage(eabtest::basisNotitie(),
                                                {false, QDateTime::currentDateTime(), QStringLiteral("QXP12345678"), [] { return 1; }});
    EXPECT_EQ(lang.fout, QStringLiteral("UNB HEADER ERROR: LEVERANCIERINFO + VERSIENUMMER IS TE GROOT"));
}

// Aalsmeer and Ai2 number every message from the counter after the
// interchange's own reference; 9999 is followed by 1.
TEST(EabInterchange, ReferentiesVolgenDeTellerMetOmslag)
{
    // A note with a sample trolley is sent in two rounds, one for kind M and one for kind V. One
    // trolley of each therefore gives two messages, enough to pass the end of the counter.
    EabNotitie n = eabtest::basisNotitie();
    n.eindvestiging = QStringLiteral("1");
    n.monsterkarVoorKlok = QStringLiteral("J");
    n.transportmiddelMonsterkar = 1;
    n.karren = {eabtest::kar(1, QStringLiteral("M"), QStringLiteral("12345")), eabtest::kar(2, QStringLiteral("V"), QStringLiteral("12346"))};
    // Shared, so the lambda's copy and the test hold the same counter, also when the options are
    // copied.
    auto teller = std::make_shared<int>(9997);
    const EabResultaat r = ComposeEabMessage(n, {false, QDateTime(QDate(2025, 1, 13), QTime(9, 30)), QStringLiteral("QXP200"), [teller] {
                                                     *teller = *teller % 9999 + 1;
                                                     return *teller;
                                                 }});
    ASSERT_TRUE(r.gelukt());
    // The date and time 2501130930 followed by the four-digit counter 9998. This first number
    // belongs to the interchange; the messages get 9999 and 0001, filled to four places.
    EXPECT_EQ(r.documentId, QStringLiteral("25011309309998"));
    EXPECT_EQ(r.segmenten.filter(QStringLiteral("UNH+")),
              QStringList({QStringLiteral("UNH+25011309309999+FLOWAV:002:012:EF'"), QStringLiteral("UNH+25011309300001+FLOWAV:002:012:EF'")}));
    // The closing line repeats the interchange's own reference, not that of the last message.
    EXPECT_EQ(r.segmenten.last(), QStringLiteral("UNZ+2+25011309309998'"));
}

TEST(EabInterchange, LimietwaarschuwingenEenmaalPerInterchange)
{
    EabNotitie n = eabtest::basisNotitie();
    // One letter per trolley makes a message for each of the three trolleys. All three hold the
    // same 26 lots and so exceed the limits, which gives the warnings a chance to be repeated.
    n.iedereKarEenBrief = QStringLiteral("J");
    n.karren = {eabtest::kar(1, QStringLiteral("E"), QStringLiteral("AB1231")), eabtest::kar(2, QStringLiteral("E"), QStringLiteral("AB1232")),
                eabtest::kar(3, QStringLiteral("E"), QStringLiteral("AB1233"))};
    n.partijen.clear();
    for (int i = 0; i < 26; ++i)
        n.partijen << eabtest::partij(i + 1, QStringLiteral("A"), QStringLiteral("AB1231"));
    // The count is a field of its own beside the list, so it has to be changed together with the
    // lots.
    n.aantalPartijen = 26;
    const EabResultaat r = maak(n);
    // Going over a limit warns but doesn't refuse: the segments are still made.
    ASSERT_TRUE(r.gelukt());
    EXPECT_EQ(r.segmenten.filter(QStringLiteral("UNH+")).size(), 3);
    // Comparing the whole list proves that each warning comes once. The 104 is 26 lots with 4 sort
    // code lines each, over the limit of 99.
    EXPECT_EQ(r.meldingen,
              QStringList({QStringLiteral("Aantal partijen te groot (26): Maximaal 25 binnen één EAB bericht toegestaan. Verwijder deze "
                                          "EAB en  Splits uw partijen op."),
                           QStringLiteral("Aantal Sorteer/Keur-code regels te groot(104): Maximaal 99 binnen één EAB bericht "
                                          "toegestaan. Verwijder deze EAB en Splits uw partijen op.")}));
}

// A note of 3 trolleys and 2 lots with pictures but no image-bank EAN: the
// warning comes once for the interchange, and no photo code is written.
TEST(EabLotgroep, EenWaarschuwingPerInterchange)
{
    std::optional<EabNotitie> gevonden;
    // The note is found by its shape, 3 trolleys and 2 lots, and not by its file name. If the
    // goldens no longer hold such a note, the ASSERT below stops the test.
    for (const eabtest::GoldenGeval &g : eabtest::goldenGevallen())
        if (!gevonden && g.notitie.karren.size() == 3 && g.notitie.partijen.size() == 2)
            gevonden = g.notitie;
    ASSERT_TRUE(gevonden);
    EabNotitie n = *gevonden;
    n.beeldbankEan.clear();
    for (EabPartij &p : n.partijen)
        p.beeldcodes = {QStringLiteral("0000000000001")};

    const EabResultaat r = maak(n);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    // The missing EAN is met again for each lot that is written, so without a check over the whole
    // interchange the count would be above 1.
    EXPECT_EQ(r.meldingen.filter(QStringLiteral("Uw EAN-nummer voor de beeldbank is niet opgegeven.")).size(), 1);
    EXPECT_TRUE(r.segmenten.filter(QStringLiteral("RFF+IRN")).isEmpty());
}
