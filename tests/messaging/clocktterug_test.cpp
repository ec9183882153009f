// A clock-transaction interchange this program writes for a buyer reads back
// through the program's own CLOCKT reader with the values it was written with.
#include "messaging/reading/edilezer.h"
#include "tests/messaging/berichtfixture.h"

#include <QFile>

using namespace messaging;

// A copy of the golden file goes through EdiLezer, and the test then looks at the rows this left
// in EKT and EKT_SORTEERKODEN. The asserts stop early, because the queries say nothing if the file
// was not read or was taken for another kind.
TEST(ClocktTerug, GeschrevenBerichtLeestTerugAlsTransacties)
{
    Berichten b;
    QFile golden(QStringLiteral(TULVERMARK_DELIVERYNOTES_GOLDEN "/clockt_een_partij_drie_karren.edi"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString bestand = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("ekt.edi"), golden.readAll());
    core::TBestandsType soort;
    QString referentie;
    ASSERT_TRUE(EdiLezer(b.fx.dm, b.vbn, platform::dialogs()).LeesBestand(bestand, QStringLiteral("veiling@example.nl"), QStringLiteral("mail-1"), soort, referentie));
    ASSERT_EQ(soort, core::TBestandsType::btEKT);
    // Each row becomes one string, so a single comparison covers all its columns. The price is
    // compared as a whole number of thousandths, 12.346 as 12346. A null would make the whole
    // concatenation null, hence the coalesce around TABLEAUS_COMMERCIEEL.
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select PRODUCTCODE || '|' || KOPERNUMMER || '|' || VEILINGCODE || '|' || KWEKERNUMMER || '|' || "
                                        "AANTAL_EENHEDEN || '|' || STUKS_PER_EENHEID || '|' || cast(PRIJS_INKOOP * 1000 as integer) || '|' || "
                                        "K01 || '|' || P01 || '|' || FUSTCODE || '|' || "
                                        "coalesce(TABLEAUS_COMMERCIEEL, 0) from EKT order by NUMMER")),
              (QStringList{"2731|2417|10|61234|20|50|12346|005|007|533|4", "2731|2417|10|61234|20|50|12346|005|007|533|4",
                           "2731|2417|10|61234|5|50|12346|005|007|533|0"}));
    // Ordering by EKT first keeps the codes of one transaction together, so the pair S20, S21 must
    // come back three times.
    EXPECT_EQ(b.fx.kolom(QStringLiteral("select SORTEERKODE || '=' || WAARDE from EKT_SORTEERKODEN order by EKT, SORTEERKODE")),
              (QStringList{"S20=070", "S21=004", "S20=070", "S21=004", "S20=070", "S21=004"}));
}
