// The look-ups of the code lists: the same answers from memory and from the
// database, unknown codes, value padding, sort codes and rules at a date,
// companies, participants, locations and the searches.
#include "masterdata/codelists/vbngeldigheid.h"
#include "platform/system/logging.h"
#include "tests/masterdata/vbnfixture.h"

#include <functional>

#include <gtest/gtest.h>

using masterdata::TDM_VBN;
using masterdata::VBNProducten;
using masterdata::VBNSorteerkoden;
using core::TInvoertype;

namespace {

// Walks the whole dataset and leaves it at the end, so a caller that wants to read a record
// afterwards must call first() again.
QStringList kolom(platform::Dataset *ds, const char *naam)
{
    QStringList waarden;
    for (ds->first(); !ds->eof(); ds->next())
        waarden << ds->fieldByName(QString::fromLatin1(naam)).asString();
    return waarden;
}

} // namespace

// Every look-up runs twice on the same module, first against the database and then against the
// lists in memory, and must give the same text both times.
TEST(VBNOpzoeken, MemoryAndDatabaseGiveTheSameAnswers)
{
    VbnModule m;
    // A product without a name record. It has to be in the file before start(), which runs the
    // module's creation on that file.
    m.vbn.exec(QStringLiteral("insert into VBN_PRODUCT (PRODUCT_ID, APPLICATION_ID, ENTRY_DATE) values (999001, 1, '2000-01-01')"));
    m.start();
    struct Geval {
        const char *vraag;
        // The look-up is stored as a function, so that it is carried out anew for each of the two
        // paths and not once while the table is built.
        std::function<QString(TDM_VBN &)> antwoord;
        QString verwacht;
    };
    // Builds a look-up of a feature value. The captured pointers refer to string literals and so
    // stay valid for as long as the function is kept.
    const auto waarde = [](const char *type, const char *w) {
        return [=](TDM_VBN &dm) { return dm.producten().GetKenmerkwaardeOmschrijving(QString::fromLatin1(type), QString::fromLatin1(w)); };
    };
    // With terugval set, an unknown code is given back as its own text: 99 becomes "99". Without
    // it the answer is empty.
    const auto element = [](int code, const char *w, bool terugval) {
        return [=](TDM_VBN &dm) { return dm.GetDataelementOmschrijving(code, QString::fromLatin1(w), terugval); };
    };
    // Values shorter than three characters are filled with zeros on the left, so 1, 01 and 001 are
    // the same value and an empty one is looked up as 000. Longer values are not cut: 0012 does
    // not find 012. A feature type too long for its column gives an empty answer, and an expired
    // value still has its description.
    const Geval gevallen[] = {
        {"product", [](TDM_VBN &dm) { return dm.producten().GetProductnaam(104935); }, QStringLiteral("Rosa grootbloemig Avalanche+")},
        {"product zonder naam", [](TDM_VBN &dm) { return dm.producten().GetProductnaam(999001); }, QStringLiteral(" [code onbekend]  ")},
        {"waarde van drie tekens", waarde("S02", "100"), QStringLiteral("100 cm")},
        {"waarde 1 wordt 001", waarde("S05", "1"), QStringLiteral("Rijpheid 1: knop gesloten")},
        {"waarde 12 wordt 012", waarde("S01", "12"), QStringLiteral("12 cm")},
        {"waarde 01 wordt 001", waarde("S21", "01"), QStringLiteral("1 bloem/knop")},
        {"lege waarde wordt 000", waarde("S05", ""), QString()},
        {"letters", waarde("S50", "WI"), QStringLiteral("Wit")},
        {"letters worden niet gevonden met nullen", waarde("S50", "W"), QString()},
        {"vier tekens worden niet ingekort", waarde("S01", "0012"), QString()},
        {"langer dan de kolom", waarde("S01ABC", "012"), QString()},
        {"vervallen waarde", waarde("K01", "042"), QStringLiteral("Lichte botrytis")},
        {"onbekend kenmerk", waarde("X99", "001"), QString()},
        {"dataelement", element(1001, "351", false), QStringLiteral("Verzendbericht")},
        {"dataelement zonder toelichting", element(7065, "1", false), QStringLiteral("Stapelwagen")},
        {"onbekend dataelement", element(7065, "99", false), QString()},
        {"onbekend dataelement met terugval", element(7065, "99", true), QStringLiteral("99")},
    };
    for (bool naarRAM : {false, true}) {
        m.dm.SetVBNDataNaarRAM(naarRAM);
        for (const Geval &g : gevallen)
            EXPECT_EQ(g.antwoord(m.dm), g.verwacht) << g.vraag << (naarRAM ? " (geheugen)" : " (database)");
    }
    // Unknown codes and overlong values are answered in the return value; neither path may bring
    // up a dialog.
    EXPECT_TRUE(m.dialogs.questions().empty());
}

// The one look-up in these tests where the two paths differ: for a code that doesn't exist the
// database gives an empty text, the memory a text with the code in it. A product that exists
// without a name, as in the test above, reads the same on both.
TEST(VBNOpzoeken, UnknownProductCodeTextDependsOnThePath)
{
    VbnModule m;
    m.start();
    m.dm.SetVBNDataNaarRAM(false);
    EXPECT_EQ(m.dm.producten().GetProductnaam(999999), QString());
    m.dm.SetVBNDataNaarRAM(true);
    EXPECT_EQ(m.dm.producten().GetProductnaam(999999), QStringLiteral("[code onbekend (999999) ]"));
}

// An unknown code comes back inside the answer, so that the user can see which one it was. An
// empty feature type is the exception and gives an empty text, not a message about an unknown
// feature.
TEST(VBNOpzoeken, ListsHeldInMemory)
{
    VbnModule m;
    m.start();
    EXPECT_EQ(m.dm.producten().GetKenmerktypeOmschrijving(QStringLiteral("S20")), QStringLiteral("Minimum steellengte (cm)"));
    EXPECT_EQ(m.dm.producten().GetKenmerktypeOmschrijving(QStringLiteral("X99")), QStringLiteral("[onbekend kenmerk: X99]"));
    EXPECT_EQ(m.dm.producten().GetKenmerktypeOmschrijving(QString()), QString());
    EXPECT_EQ(m.dm.GetTransportmiddelOmschrijving(QStringLiteral("2")), QStringLiteral("Deense container (DC)"));
    EXPECT_EQ(m.dm.GetTransportmiddelOmschrijving(QStringLiteral("77")), QStringLiteral("77(onbekende transportmiddelcode)"));
}

// OpenProduct fills three datasets together: the product, its features and its rules. The boolean
// decides whether the date limits the rules.
TEST(VBNOpzoeken, ProductsAndApplications)
{
    VbnModule m;
    m.start();
    EXPECT_EQ(m.dm.producten().GetApplicatie(201535), 2);
    // An unknown product gives application 0 and no error.
    EXPECT_EQ(m.dm.producten().GetApplicatie(999999), 0);

    ASSERT_TRUE(m.dm.producten().OpenProduct(104935, false, QDate(2020, 12, 31)));
    EXPECT_EQ(m.dm.cdsProduct->fieldByName(QStringLiteral("Toepassing")).asString(), QStringLiteral("Snijbloemen"));
    EXPECT_EQ(m.dm.cdsProduct->fieldByName(QStringLiteral("COMPOSITE_INDICATOR")).displayText(), QStringLiteral("individueel product"));
    // The rules come back in order of position, the same order as in the sort-code test below for
    // this product and date.
    EXPECT_EQ(kolom(m.dm.cdsProduct_Kenmerken, "Waarde"), QStringList{QStringLiteral("Wit")});
    EXPECT_EQ(kolom(m.dm.cdsReglementairKenmerktype, "FEATURE_TYPE_ID"),
              (QStringList{QStringLiteral("S20"), QStringLiteral("S05"), QStringLiteral("S21"), QStringLiteral("S98"), QStringLiteral("S50")}));
    // kolom has left the dataset at its end; the next checks read the first record, S20.
    m.dm.cdsReglementairKenmerktype->first();
    EXPECT_EQ(m.dm.cdsReglementairKenmerktype->fieldByName(QStringLiteral("Kenmerktype")).asString(), QStringLiteral("Minimum steellengte (cm)"));
    EXPECT_EQ(m.dm.cdsReglementairKenmerktype->fieldByName(QStringLiteral("Voorschrifttype")).asString(), QStringLiteral("Verplicht"));
    EXPECT_EQ(m.dm.cdsReglementairKenmerktype->fieldByName(QStringLiteral("EXPIRY_DATE")).displayLabel(), QStringLiteral("Vervalt op"));

    ASSERT_TRUE(m.dm.producten().OpenProduct(104935, true, QDate(2020, 12, 31)));
    // Now the date no longer counts: to the five rules valid on 31.12.2020 comes S62, which starts
    // on the following day.
    EXPECT_EQ(m.dm.cdsReglementairKenmerktype->recordCount(), 6);
    // An unknown product is reported by the return value.
    EXPECT_FALSE(m.dm.producten().OpenProduct(999999, true, {}));
}

// For each product and date the six positions are compared, both the code and the kind of its
// rule. Most dates lie in pairs around a change, to pin down on which day a rule starts or stops.
TEST(VBNOpzoeken, SortCodesAtADate)
{
    VbnModule m;
    // A second rule at position 4 from 2010: the newest valid rule counts.
    m.vbn.exec(QStringLiteral("insert into VBN_REGULATORY_FEATURE_TYPE values (114437, 'S22', 1, 4, '2010-01-01', NULL, NULL)"));
    m.start();
    using enum TInvoertype;
    struct Geval {
        int product;
        QDate datum;
        // Index 0 is position 1. An empty text means that no rule is valid at that position.
        std::array<const char *, 6> types;
        // The product without rules has empty braces here, which set all six kinds to the enum's
        // zero value.
        std::array<TInvoertype, 6> soorten;
    };
    // Product 104935 shows a handover at position 3: S21 counts up to and including 31.12.2020,
    // S62 from 1 January 2021. For 113250, L11 disappears from position 5 after its last day and
    // nothing follows it. For 114437 the row added above puts S22 at position 4.
    const Geval gevallen[] = {
        // Expiry on the day itself still counts.
        {104935, QDate(2020, 12, 31), {"S20", "S05", "S21", "S98", "S50", ""}, {itVerplicht, itVerplicht, itAdvies, itToegestaan, itToegestaan, itOnbepaald}},
        {104935, QDate(2021, 1, 1), {"S20", "S05", "S62", "S98", "S50", ""}, {itVerplicht, itVerplicht, itAdvies, itToegestaan, itToegestaan, itOnbepaald}},
        // An entry date on the next day does not count yet.
        {115603, QDate(2098, 12, 31), {"S20", "S98", "S62", "", "", ""}, {itVerplicht, itAdvies, itAdvies, itOnbepaald, itOnbepaald, itOnbepaald}},
        {115603, QDate(2099, 1, 1), {"S20", "S98", "S62", "S50", "", ""}, {itVerplicht, itAdvies, itAdvies, itVerplicht, itOnbepaald, itOnbepaald}},
        {113250, QDate(2099, 12, 31), {"S20", "S05", "S62", "S98", "L11", ""}, {itVerplicht, itVerplicht, itAdvies, itToegestaan, itAdvies, itOnbepaald}},
        {113250, QDate(2100, 1, 1), {"S20", "S05", "S62", "S98", "", ""}, {itVerplicht, itVerplicht, itAdvies, itToegestaan, itOnbepaald, itOnbepaald}},
        {112581, QDate(2024, 6, 3), {"S20", "S21", "S05", "S62", "S98", "L11"}, {itVerplicht, itVerplicht, itAdvies, itAdvies, itToegestaan, itToegestaan}},
        {114437, QDate(2024, 6, 3), {"S20", "S05", "S62", "S22", "", ""}, {itVerplicht, itVerplicht, itAdvies, itVerplicht, itOnbepaald, itOnbepaald}},
        // No rules at all.
        {130045, QDate(2024, 6, 3), {"", "", "", "", "", ""}, {}},
    };
    for (const Geval &g : gevallen) {
        // GetSorteerkodenVanProduct takes no arguments: it reads what this call has opened, so the
        // order is fixed and each product needs a new opening.
        m.dm.producten().OpenSorteerkodenVanProduct(g.product, g.datum);
        const VBNSorteerkoden sk = m.dm.producten().GetSorteerkodenVanProduct();
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(sk.kenmerktypen[i], QString::fromLatin1(g.types[i])) << g.product << " " << g.datum.toString().toStdString() << " pos " << i + 1;
            EXPECT_EQ(sk.voorschriften[i], g.soorten[i]) << g.product << " pos " << i + 1;
        }
    }
}

// Without a date the look-ups ignore validity: S21 has position 3 even though its rule ended in
// 2020. With a date the answer is 3 on the last day and 0 on the day after. A feature without a
// rule for the product also gives 0.
TEST(VBNOpzoeken, RulesOfAProductFeature)
{
    VbnModule m;
    m.start();
    const QString s21 = QStringLiteral("S21");
    EXPECT_EQ(m.dm.producten().GetPresentatievolgorde(104935, s21), 3);
    EXPECT_EQ(m.dm.producten().GetPresentatievolgordeOpDatum(104935, s21, QDate(2020, 12, 31)), 3);
    EXPECT_EQ(m.dm.producten().GetPresentatievolgordeOpDatum(104935, s21, QDate(2021, 1, 1)), 0);
    EXPECT_EQ(m.dm.producten().GetPresentatievolgorde(104935, QStringLiteral("L11")), 0);
    // Kind 2 is an advice, so IsVerplichtKenmerk must be false for the same feature below.
    EXPECT_EQ(m.dm.producten().GetVoorschrifttype(104935, QStringLiteral("S62")), 2);
    EXPECT_TRUE(m.dm.producten().IsVerplichtKenmerk(104935, QStringLiteral("S20")));
    EXPECT_FALSE(m.dm.producten().IsVerplichtKenmerk(104935, QStringLiteral("S62")));
    // The condition begins with AND and uses the alias F, so it can only be appended to an
    // existing WHERE in a query that gives the rules table that alias. Both limits are inclusive,
    // and an empty expiry date leaves the rule open.
    EXPECT_EQ(VBNProducten::GeldigheidFilter(QDate(2020, 12, 31)),
              QStringLiteral(" AND ( ( F.ENTRY_DATE <= '31.12.2020' ) and ( ( F.EXPIRY_DATE is null ) or ( F.EXPIRY_DATE >='31.12.2020' ) ) )  "));
}

// The same rule as GeldigheidFilter, but on values: the first and the last day count, the days
// before and after don't. The stored moments are at midnight, yet the whole last day must be
// valid. A null expiry date means that the rule has no end, as the row for 2099 shows.
TEST(VBNOpzoeken, ValidityRuleInMemory)
{
    const QDateTime ingang(QDate(2021, 1, 1), QTime(0, 0));
    const QDateTime vervalt(QDate(2021, 12, 31), QTime(0, 0));
    struct Geval {
        QDate dag;
        QDateTime vervaldatum;
        bool geldig;
    };
    for (const Geval &g : {Geval{QDate(2020, 12, 31), vervalt, false}, Geval{QDate(2021, 1, 1), vervalt, true},
                           Geval{QDate(2021, 12, 31), vervalt, true}, Geval{QDate(2022, 1, 1), vervalt, false},
                           Geval{QDate(2099, 1, 1), QDateTime(), true}})
        EXPECT_EQ(masterdata::GeldigOpDatum(ingang, g.vervaldatum, g.dag), g.geldig) << g.dag.toString().toStdString();
}

// Each kind of relation has its own way of saying that a code is unknown: empty for company names
// and e-mail addresses, a remark for participants, the bare code in brackets for locations.
TEST(VBNOpzoeken, CompaniesParticipantsAndLocations)
{
    VbnModule m;
    m.start();
    const QString vanDerMeer = QStringLiteral("8712043000009");
    EXPECT_EQ(m.dm.relaties().GetBedrijfsnaam(vanDerMeer), QStringLiteral("Bloemenexport Van der Meer"));
    EXPECT_EQ(m.dm.relaties().GetBedrijfsnaam(QStringLiteral("8700000000000")), QString());
    // One digit too many gives no match; the code is not cut back to thirteen digits.
    EXPECT_EQ(m.dm.relaties().GetBedrijfsnaam(QStringLiteral("87120430000091")), QString());
    // The legal name follows in square brackets, without a space. The next company shows the form
    // without that addition.
    EXPECT_EQ(m.dm.relaties().GetBedrijfsnaamVolledig(vanDerMeer), QStringLiteral("Bloemenexport Van der Meer[Bloemenexport Van der Meer B.V.]"));
    EXPECT_EQ(m.dm.relaties().GetBedrijfsnaamVolledig(QStringLiteral("8721207000007")), QStringLiteral("Tulpenkwekerij Bakker"));
    EXPECT_EQ(m.dm.relaties().GetBedrijfsnaamVolledig(QStringLiteral("8700000000000")), QString());

    EXPECT_EQ(m.dm.relaties().GetDeelnemerEmail(vanDerMeer), QStringLiteral("orders@vandermeer-export.example"));
    EXPECT_EQ(m.dm.relaties().GetDeelnemerEmail(QStringLiteral("  ")), QString());
    EXPECT_EQ(m.dm.relaties().GetDeelnemerEmail(QStringLiteral("8700000000000")), QString());
    struct Naam {
        QString gln;
        QString tekst;
        bool gevonden;
    };
    // A question mark or an empty code counts as not filled in and gives an empty text. A real
    // code that is not in the list is named in the answer, so it can be told apart from a missing
    // one.
    for (const Naam &n : {Naam{vanDerMeer, QStringLiteral("Bloemenexport Van der Meer B.V. [orders@vandermeer-export.example] "), true},
                          Naam{QStringLiteral("?"), QString(), false}, Naam{QString(), QString(), false},
                          Naam{QStringLiteral("8700000000000"), QStringLiteral("8700000000000 (KOMT NIET VOOR IN DEELNEMERSLIJST )"), false}}) {
        // Starts at the opposite of the expected value, so a look-up that forgot to set the flag
        // would fail the check.
        bool gevonden = !n.gevonden;
        EXPECT_EQ(m.dm.relaties().GetDeelnemerNaam(n.gln, gevonden), n.tekst);
        EXPECT_EQ(gevonden, n.gevonden) << n.gln.toStdString();
    }

    // House number and box follow the street directly, then come the town and the name in
    // brackets. Where there is no street the text says "[geen adres]" but still gives town and
    // name.
    EXPECT_EQ(m.dm.relaties().GetLocatieAdres(QStringLiteral("8712043000108")),
              QStringLiteral("Legmeerdijk313A112, Aalsmeer (Van der Meer box A112; Kopersbox op de veiling (VOORBEELD))"));
    EXPECT_EQ(m.dm.relaties().GetLocatieAdres(QStringLiteral("8712043000207")), QStringLiteral("Zwarteweg120, Aalsmeer (Van der Meer Zwarteweg)"));
    EXPECT_EQ(m.dm.relaties().GetLocatieAdres(QStringLiteral("8718022000107")), QStringLiteral("[geen adres], Venlo (Overslagpunt Venlo)"));
    EXPECT_EQ(m.dm.relaties().GetLocatieAdres(QStringLiteral("8700000000000")), QStringLiteral("(8700000000000)"));
    EXPECT_TRUE(m.dialogs.questions().empty());
}

// Search texts are matched literally after trimming: " rosa " finds six products, while "%" finds
// none and does not work as a wildcard. Quotes and texts of 120 characters give an empty result,
// not an error.
TEST(VBNOpzoeken, SearchesTakeTheirTextsAsValues)
{
    VbnModule m;
    m.start();
    struct Product {
        QString kort, naam;
        bool planten;
        int rijen;
    };
    // The boolean separates plants from cut flowers: "rosa" gives six rows without it and none
    // with it. Two empty texts don't restrict the search, which leaves all 38 plants.
    for (const Product &p : {Product{{}, QStringLiteral(" rosa "), false, 6}, Product{QStringLiteral("r gr"), {}, false, 4},
                             Product{{}, QStringLiteral("ficus"), true, 3}, Product{{}, QStringLiteral("rosa"), true, 0}, Product{{}, QString(120, u'x'), false, 0},
                             Product{{}, {}, true, 38}, Product{{}, QStringLiteral("%"), false, 0},
                             Product{{}, QStringLiteral("o'neil"), false, 0}}) {
        m.dm.producten().ZoekProducten(p.kort, p.naam, p.planten);
        EXPECT_EQ(m.dm.cdsAlleProducten->recordCount(), p.rijen) << p.kort.toStdString() << "/" << p.naam.toStdString();
    }

    struct Bedrijf {
        QString naam, nummer;
        QStringList namen;
    };
    // Name and number widen each other: "van os" together with 9177 gives both the company with
    // that name and the one with that number. Upper and lower case are treated alike.
    for (const Bedrijf &b : {Bedrijf{{}, QStringLiteral(" 2417 "), {QStringLiteral("Bloemenexport Van der Meer")}},
                             Bedrijf{QStringLiteral("van os"), {}, {QStringLiteral("Transportbedrijf Van Os")}},
                             Bedrijf{QStringLiteral("van os"), QStringLiteral("9177"),
                                     {QStringLiteral("Transportbedrijf Van Os"), QStringLiteral("Koeltransport Westland")}},
                             Bedrijf{QStringLiteral("'; drop table BEDRIJFSCODE; --"), {}, {}},
                             Bedrijf{QString(120, u'x'), QStringLiteral("123456789012"), {}}}) {
        m.dm.relaties().ZoekBedrijven(b.naam, b.nummer);
        // Both lists are sorted before comparing, because the order of the search result is not
        // what is checked here.
        QStringList namen = kolom(m.dm.cdsBedrijven, "BEDRIJFSNAAM");
        namen.sort();
        QStringList verwacht = b.namen;
        verwacht.sort();
        EXPECT_EQ(namen, verwacht) << b.naam.toStdString() << "/" << b.nummer.toStdString();
    }
    // Without any text all companies are returned. The count also shows that the table is still
    // there after the search text with "drop table" in it.
    m.dm.relaties().ZoekBedrijven({}, {});
    EXPECT_EQ(m.dm.cdsBedrijven->recordCount(), m.dm.Get_IntValue(QStringLiteral("select count(*) from BEDRIJFSCODE")));

    struct Locatie {
        QString code, naam;
        int rijen;
    };
    // Code and name narrow each other here, unlike with the companies: the code alone gives two
    // locations, "box" alone gives two, and together they leave one.
    for (const Locatie &l : {Locatie{{}, QStringLiteral("box"), 2}, Locatie{QStringLiteral("8712043"), {}, 2},
                             Locatie{QStringLiteral("8712043"), QStringLiteral("box"), 1}, Locatie{{}, {}, 15}}) {
        m.dm.relaties().ZoekLocaties(l.code, l.naam);
        EXPECT_EQ(m.dm.cdsLocaties->recordCount(), l.rijen) << l.code.toStdString() << "/" << l.naam.toStdString();
    }
}

// A company query the database refuses gives the usual stand-in answer (the
// code as its name, no number), asks nothing, and leaves the database's reason
// in the log with the code it was about.
TEST(VBNOpzoeken, ARefusedCompanyQueryCountsAsAbsentAndIsLogged)
{
    VbnModule m;
    // The table stays but loses two columns, so only the queries that name one of them are
    // refused. This must precede start(), like any change to the file.
    m.vbn.exec(QStringLiteral("alter table BEDRIJFSCODE drop JURIDISCHE_NAAM, drop VBA_ADMINNR"));
    m.start();
    // Drops whatever the creation may have reported, so that the check on texts below concerns the
    // two look-ups only.
    m.dialogs.clear();
    QStringList gelogd;
    // Collects warnings only. The sink refers to the local list, so it is removed right after the
    // look-ups, before an assertion that can end the test early.
    const int sink = platform::Log::addSink([&](const platform::LogEntry &e) {
        if (e.level == platform::LogLevel::Warning)
            gelogd << e.text;
    });
    const QString vanDerMeer = QStringLiteral("8712043000009");
    const QString alleenBedrijf = QStringLiteral("8713387000007");
    // A refused query gives the code itself, whereas a company that simply doesn't exist gives an
    // empty text, as the test of the companies shows.
    EXPECT_EQ(m.dm.relaties().GetBedrijfsnaamVolledig(vanDerMeer), vanDerMeer);
    EXPECT_EQ(m.dm.relaties().GetVBAKwekernummer(alleenBedrijf), 0);
    platform::Log::removeSink(sink);
    EXPECT_TRUE(m.dialogs.texts().isEmpty()) << m.dialogs.texts().join(QLatin1Char('|')).toStdString();
    // Exactly one warning for each look-up. The test must stop here if that is not so, because the
    // lines below index both.
    ASSERT_EQ(gelogd.size(), 2) << gelogd.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(gelogd[0].startsWith(QStringLiteral("Bedrijfsnaam van %1 niet op te vragen: ").arg(vanDerMeer))) << gelogd[0].toStdString();
    // The lost column can only come from the database's own message, since the fixed start of this
    // line doesn't contain it.
    EXPECT_TRUE(gelogd[0].contains(QLatin1String("JURIDISCHE_NAAM"))) << gelogd[0].toStdString();
    const QString nummerKop = QStringLiteral("VBA_ADMINNR van %1 niet op te vragen: ").arg(alleenBedrijf);
    EXPECT_TRUE(gelogd[1].startsWith(nummerKop)) << gelogd[1].toStdString();
    // Here the fixed start already contains the column name, so only the part after it is
    // searched; otherwise the check would pass without any reason from the database.
    EXPECT_TRUE(gelogd[1].mid(nummerKop.size()).contains(QLatin1String("VBA_ADMINNR"))) << gelogd[1].toStdString();
}
