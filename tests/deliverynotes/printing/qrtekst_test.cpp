// The QR payload of a letter as golden strings: element order, what is left
// out, prices in thousandths and the sort-code groups.
#include "deliverynotes/printing/qrtekst.h"

#include <gtest/gtest.h>

using namespace deliverynotes;

namespace {

// Writes GS as "|" so that the golden strings read easily.
QString zichtbaar(const QString &payload)
{
    // QString::replace changes the string it is called on, so it works on a copy of the const
    // payload.
    QString t = payload;
    return t.replace(QR_GS, QLatin1Char('|'));
}

// A letter with one lot and no extras, the common starting point of the tests. Each test changes
// just the fields it is about, so a difference in the payload can be traced to that change.
QRBrief naaldwijkBrief()
{
    QRBrief b;
    b.barcode = QStringLiteral("4711");
    b.berichttype = QStringLiteral("102");
    b.kwekernummer = QStringLiteral("1234");
    b.locatieQR = QStringLiteral("8713783859179");
    b.positie = 1;
    b.referentie = QStringLiteral("4711");
    b.opstelblok = QStringLiteral("A12");
    b.veildatum = QDate(2026, 3, 9);
    b.transportcode = 1;
    b.platen = 6;
    QRPartij p;
    p.volgletter = QStringLiteral("A");
    p.productcode = QStringLiteral("1234");
    p.fustCode = QStringLiteral("566");
    p.fustInhoud = QStringLiteral("50");
    p.aantalFusten = QStringLiteral("12");
    p.servicecode = QStringLiteral("S1");
    p.plantenpaspoort = QStringLiteral("NL-123");
    b.partijen << p;
    return b;
}

} // namespace

TEST(QRTekst, OneLotLetterWithoutExtrasGivesExactlyTheBasicElements)
{
    // Every element is a code followed directly by its value: opstelblok A12 gives 916A12, the
    // auction date 9 March 2026 gives 12260309 as year, month and day, and 12 containers give
    // 3712. The lot's elements follow the header, starting with its letter in 10A.
    EXPECT_EQ(zichtbaar(MaakQRTekstUit(naaldwijkBrief())),
              QStringLiteral("2538713783855386001|901002|902001|9104711|903102|9191234|4108713783859179|9111|9124711|916A12|"
                             "12260309|9221|9236|10A|2401234|925566|3050|3712|251S1|917NL-123"));
}

TEST(QRTekst, HeaderVariants)
{
    struct Geval {
        const char *naam;
        // Changes a fresh copy of the basic letter, so the cases do not influence one another.
        std::function<void(QRBrief &)> zet;
        const char *verwacht; // the header up to and including 922..924
    };
    // Zero is not treated the same everywhere: transportcode 0 is still written, as 9220, while
    // fustVerrekening 0 leaves out element 921. A value of 77 gives 92177, and a field with just
    // spaces counts as blank. An unset number of plates drops 923, where 6 plates give 9236.
    const QList<Geval> gevallen{
        {"Plantion writes its own document code", [](QRBrief &b) { b.plantion = true; },
         "2538713782589916001|901002|902001|9104711|903102|9191234|4108713783859179|9111|9124711|916A12|12260309|9221|9236"},
        {"second letter on the trolley: no plates", [](QRBrief &b) { b.positie = 2; b.platen.reset(); },
         "2538713783855386001|901002|902001|9104711|903102|9191234|4108713783859179|9112|9124711|916A12|12260309|9221"},
        {"sample lot, settled containers and trolley count",
         [](QRBrief &b) { b.monsterbrief = QStringLiteral("900"); b.fustVerrekening = 77; b.karren = 3; b.transportcode = 0; },
         "2538713783855386001|901002|902001|9104711|903102|9191234|4108713783859179|9111|9124711|913900|92177|916A12|12260309|9220|9236|9243"},
        {"blank values leave their elements out",
         [](QRBrief &b) { b.opstelblok = QStringLiteral("   "); b.berichttype.clear(); b.fustVerrekening = 0; },
         "2538713783855386001|901002|902001|9104711|9191234|4108713783859179|9111|9124711|12260309|9221|9236"},
    };
    for (const Geval &g : gevallen) {
        QRBrief b = naaldwijkBrief();
        // Without lots the payload ends after the header, so the whole string can be compared and
        // an extra element at the end is noticed too.
        b.partijen.clear();
        g.zet(b);
        EXPECT_EQ(zichtbaar(MaakQRTekstUit(b)), QString::fromLatin1(g.verwacht)) << g.naam;
    }
}

TEST(QRTekst, PricesAreThousandthsRoundedHalfToEven)
{
    // 0.0625 and 0.1875 are exact in binary and give true halves: 62.5 goes down to the even 62,
    // 187.5 goes up to the even 188. 1.15 and 2.675 have no exact binary form and must still come
    // out as 1150 and 2675.
    const QList<std::pair<double, qint64>> gevallen{{0.125, 125}, {0.0625, 62}, {0.1875, 188}, {1.15, 1150}, {2.675, 2675}};
    for (const auto &[prijs, duizendsten] : gevallen)
        EXPECT_EQ(PrijsInDuizendsten(prijs), duizendsten) << prijs;

    QRBrief b = naaldwijkBrief();
    b.partijen[0].prijsDoordraai = 0.125;
    b.partijen[0].prijsVoorverkoop = 0.0; // none
    // The separators on both sides also fix the place of the price: after the number of containers
    // and before the service code. A price of 0.0 gives no element at all, not a 943 with zero.
    EXPECT_TRUE(zichtbaar(MaakQRTekstUit(b)).contains(QStringLiteral("|3712|941125|251S1|")));
    EXPECT_FALSE(zichtbaar(MaakQRTekstUit(b)).contains(QStringLiteral("|943")));
}

TEST(QRTekst, PhotoCodeUpTo26Characters)
{
    QRBrief b = naaldwijkBrief();
    b.partijen[0].fotocode = QString(26, QLatin1Char('F'));
    EXPECT_TRUE(MaakQRTekstUit(b).contains(QStringLiteral("918") + QString(26, QLatin1Char('F'))));
    // One character too many drops the whole element. A code cut off at 26 would still contain 918
    // and fail the check.
    b.partijen[0].fotocode = QString(27, QLatin1Char('F'));
    EXPECT_FALSE(MaakQRTekstUit(b).contains(QStringLiteral("918")));
}

TEST(QRTekst, SortCodeGroups)
{
    struct Geval {
        const char *naam;
        QString kwaliteit;
        QList<std::pair<QString, QString>> codes;
        QStringList groepen;
        // The pairs reported through the callback, written as "code:value".
        QStringList geweigerd;
    };
    const auto paar = [](const char *c, const char *w) { return std::pair{QString::fromLatin1(c), QString::fromLatin1(w)}; };
    // A pair takes six characters, three for the code and three for the value: "7" becomes 007 and
    // "AB" gets a space behind it, while "1234" does not fit and is refused. The groups here hold
    // at most five pairs, the quality pair included, so eight pairs split into five and three.
    // Empty pairs take no place.
    const QList<Geval> gevallen{
        {"digits padded at the end, short text in front, too long refused",
         {},
         {paar("S20", "7"), paar("S21", "AB"), paar("S22", "1234")},
         {QStringLiteral("S21AB S20007")},
         {QStringLiteral("S22:1234")}},
        {"quality pair first, four lot pairs, then three extra pairs",
         QStringLiteral("S98A1 "),
         {paar("S20", "001"), paar("S21", "002"), paar("S22", "003"), paar("S23", "004"), paar("S05", "005"),
          paar("S06", "006"), paar("S07", "007")},
         {QStringLiteral("S98A1 S20001S21002S22003S23004"), QStringLiteral("S05005S06006S07007")},
         {}},
        {"two lot pairs and six extra pairs: five, then three",
         {},
         {paar("S20", "1"), paar("S21", "2"), paar("", ""), paar("", ""), paar("E01", "11"), paar("E02", "12"),
          paar("E03", "13"), paar("E04", "14"), paar("E05", "15"), paar("E06", "16")},
         {QStringLiteral("S20001S21002E01011E02012E03013"), QStringLiteral("E04014E05015E06016")},
         {}},
    };
    for (const Geval &g : gevallen) {
        QRPartij p;
        p.kwaliteitPaar = g.kwaliteit;
        p.sorteerkoden = g.codes;
        // Declared inside the loop, so refusals of one case do not count for the next. The
        // callback fills it while the groups are being made.
        QStringList geweigerd;
        const QStringList groepen = SorteerkodeGroepen(p, [&](const QString &c, const QString &w) { geweigerd << c + QLatin1Char(':') + w; });
        EXPECT_EQ(groepen, g.groepen) << g.naam;
        EXPECT_EQ(geweigerd, g.geweigerd) << g.naam;
    }

    // The quality fields give pairs of their own without any sort code in the list: kk1 "1"
    // becomes K01001 and pos3 "12" becomes P03012, filled with zeros to three digits. Nothing is
    // refused here, so no callback is passed.
    QRPartij kwaliteit;
    kwaliteit.kk1 = QStringLiteral("1");
    kwaliteit.pos3 = QStringLiteral("12");
    EXPECT_EQ(SorteerkodeGroepen(kwaliteit, {}), QStringList{QStringLiteral("K01001P03012")});
}

// The quality pair keeps six characters for a two- and a three-character
// code, so the pairs after it stay in step.
TEST(QRTekst, TheQualityPairIsSixCharactersLong)
{
    const struct {
        const char *kwaliteit;
        const char *groep;
    } gevallen[] = {{"A1", "S98A1 S20040"}, {"A12", "S98A12S20040"}};
    for (const auto &g : gevallen) {
        QRPartij p;
        // "A1" must come back as "S98A1 " with a space at the end. Without it the group would be
        // S98A1S20040, and reading it in sixes would take the S of S20 into the quality pair.
        p.kwaliteitPaar = KwaliteitPaar(QLatin1String(g.kwaliteit));
        p.sorteerkoden = {{QStringLiteral("S20"), QStringLiteral("40")}};
        EXPECT_EQ(SorteerkodeGroepen(p, {}), QStringList{QLatin1String(g.groep)}) << g.kwaliteit;
    }
}
