// Loading descriptions and containers taken over from the VBN container list.
#include "masterdata/tables/belading.h"
#include "masterdata/tables/fusten.h"
#include "tests/masterdata/stamlijstfixture.h"

#include <gtest/gtest.h>

using namespace masterdata;

// The whole text is compared, including the spaces and the one at the end. With 5 layers of 8
// containers, code 580 and content 10 it reads "5x8 [580] (Fustinhoud :10) ". Zeros and an empty
// code are written out, not left away.
TEST(Belading, DescriptionFromLayersContainersCodeAndContent)
{
    struct Geval {
        int lagen, fusten;
        const char *code;
        int inhoud;
        QString verwacht;
    };
    const Geval gevallen[] = {
        {5, 8, "580", 10, QStringLiteral("5x8 [580] (Fustinhoud :10) ")},
        {0, 0, "", 0, QStringLiteral("0x0 [] (Fustinhoud :0) ")},
        {12, 3, "212", 250, QStringLiteral("12x3 [212] (Fustinhoud :250) ")},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(BeladingOmschrijving(g.lagen, g.fusten, QString::fromLatin1(g.code), g.inhoud), g.verwacht) << g.code;
}

TEST(Fusten, TakesOverDescriptionSizeAndMaterialOfAKnownVBNCode)
{
    StamlijstModules m;
    platform::Dataset *fusten = m.hoofd.dm.cdsFusten;
    struct Geval {
        const char *kode;
        bool gevonden;
        QString omschrijving, afmeting, materiaal;
    };
    // 533 is in the VBN list and takes over all three values. 998 is a number the list does not
    // have and 5a is no number at all; both must leave the grower's own values as they were.
    const Geval gevallen[] = {
        {"533", true, QStringLiteral("Bloemenbak laag"), QStringLiteral("150x370"), QStringLiteral("Kunststof")},
        {"998", false, QStringLiteral("eigen"), QStringLiteral("1x1"), QStringLiteral("hout")},
        {"5a", false, QStringLiteral("eigen"), QStringLiteral("1x1"), QStringLiteral("hout")},
    };
    int nummer = 0;
    for (const Geval &g : gevallen) {
        fusten->append();
        // Counting up gives the rows numbers 1, 2 and 3, so no two share one.
        fusten->fieldByName(QStringLiteral("NUMMER")).setAsInteger(++nummer);
        fusten->fieldByName(QStringLiteral("KODE")).setAsString(QString::fromLatin1(g.kode));
        fusten->fieldByName(QStringLiteral("OMSCHRIJV")).setAsString(QStringLiteral("eigen"));
        fusten->fieldByName(QStringLiteral("AFMETING")).setAsString(QStringLiteral("1x1"));
        fusten->fieldByName(QStringLiteral("MATERIAAL")).setAsString(QStringLiteral("hout"));
        fusten->post();
        // FustOvernemenUitVBN puts the record in edit mode when it finds the code and leaves the
        // posting to the caller. When it finds nothing it returns false and the record is not
        // being edited, so a post is needed in the first case only.
        EXPECT_EQ(FustOvernemenUitVBN(*fusten, m.vbn.dm), g.gevonden) << g.kode;
        EXPECT_EQ(fusten->editing(), g.gevonden) << g.kode;
        if (fusten->editing())
            fusten->post();
        EXPECT_EQ(fusten->fieldByName(QStringLiteral("OMSCHRIJV")).asString(), g.omschrijving) << g.kode;
        EXPECT_EQ(fusten->fieldByName(QStringLiteral("AFMETING")).asString(), g.afmeting) << g.kode;
        EXPECT_EQ(fusten->fieldByName(QStringLiteral("MATERIAAL")).asString(), g.materiaal) << g.kode;
    }
    // Read with SQL from the table itself, which shows that the posted size reached the database
    // and not just the dataset.
    EXPECT_EQ(m.hoofd.dm.Get_StrValue(QStringLiteral("select AFMETING from FUSTEN where KODE = '533'")), QStringLiteral("150x370"));
}

TEST(Fusten, ALoadingOffersTheOwnContainersByCodeThenTheOtherVBNContainers)
{
    StamlijstModules m;
    // 533 is inserted first and with the lower number, yet 212 is expected first below. That
    // proves the own containers are sorted by code and not by number or order of entry.
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into FUSTEN (NUMMER, KODE, AANTAL, OMSCHRIJV, AFMETING, MATERIAAL) "
                                      "values (1, '533', 120, 'Bak', '150x370', 'Kunststof')"));
    m.hoofd.dm.ExecSQL(QStringLiteral("insert into FUSTEN (NUMMER, KODE, AANTAL, OMSCHRIJV, AFMETING, MATERIAAL) "
                                      "values (2, '212', 80, 'Emmer', '1x1', 'hout')"));
    // The rows were inserted with SQL, outside the dataset, so it has to be read again before
    // BeladingFusten is called.
    m.hoofd.dm.cdsFusten->refresh();

    const BeladingFustKeuzes keuzes = BeladingFusten(m.hoofd.dm, m.vbn.dm);
    ASSERT_EQ(keuzes.eigen.size(), 2);
    EXPECT_EQ(keuzes.eigen.at(0).kode, QStringLiteral("212"));
    EXPECT_EQ(keuzes.eigen.at(0).aantal, QStringLiteral("80"));
    EXPECT_EQ(keuzes.eigen.at(0).omschrijving, QStringLiteral("Emmer"));
    EXPECT_EQ(keuzes.eigen.at(1).kode, QStringLiteral("533"));
    EXPECT_EQ(keuzes.eigen.at(1).afmeting, QStringLiteral("150x370"));
    EXPECT_EQ(keuzes.eigen.at(1).materiaal, QStringLiteral("Kunststof"));

    // Every code-list container whose code is not one of the grower's, in the list's order.
    QList<CodeKeuze> andere;
    for (const CodeKeuze &k : CodeKeuzes(*m.vbn.dm.cdsFustInfo, QStringLiteral("CFUSTCODE"), QStringLiteral("OMSCHRIJVING")))
        if (k.kode != QLatin1String("533") && k.kode != QLatin1String("212"))
            andere << k;
    // Without this check two empty lists would also be equal and the comparison below would prove
    // nothing.
    EXPECT_FALSE(andere.isEmpty());
    EXPECT_EQ(keuzes.vbn, andere);
    // Unlike the choices above, these rows leave nothing out: their number equals the full VBN
    // list, with 533 and 212 included.
    EXPECT_EQ(VBNFustRijen(m.vbn.dm).size(), m.vbn.dm.cdsFustInfo->recordCount());
}
