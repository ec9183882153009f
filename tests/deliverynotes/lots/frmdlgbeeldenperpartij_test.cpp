// "Beelden bij Partij": the photo codes of one lot chosen from its product's
// pictures, from the photo book by VBN product code, or typed.
#include "deliverynotes/forms/lots/frmdlgbeeldenperpartij.h"
#include "imagebank/storage/beeldbank.h"
#include "tests/imagebank/beeldbankfixture.h"
#include "tests/masterdata/vensterhulp.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using vensterhulp::kind;
using vensterhulp::klik;

static platform::Dataset *DM_EAB_Lijst(FotoboekFixture &f)
{
    return f.eab.cdsPartij_Beelden;
}

TEST(BeeldenPerPartij, KiezenOvernemenEnTypen)
{
    FotoboekFixture f;
    const QString jpeg = f.jpeg(QStringLiteral("eigen.jpg"));
    f.beeld(1, QStringLiteral("EIGEN1"), 1, QStringLiteral("J"), 60, 0, jpeg);
    f.beeld(2, QStringLiteral("VREEMD1"), 2, QStringLiteral("J"), 30, 0, QStringLiteral("vreemd.jpg"));
    f.beeld(3, QStringLiteral("OUD1"), 1, QStringLiteral("J"), -3);
    f.sql(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (7, 1, 'J', 1)"));

    deliverynotes::TfrmDlgBeeldenPerPartij dialoog(f.modules, nullptr, 501, 1);
    EXPECT_EQ(dialoog.windowTitle(), QStringLiteral("Beelden bij Partij A"));
    EXPECT_TRUE(f.fx.dialogs.texts().isEmpty());
    // An empty lot with pictures by product code starts on that page; the expired one is not there.
    auto *paginas = kind<QTabWidget>(&dialoog, "pcBeelden");
    EXPECT_EQ(paginas->currentIndex(), 1);
    EXPECT_EQ(paginas->tabText(0), QStringLiteral("Beelden bij Product TULP7 (Tulvermark Productcode)"));
    EXPECT_EQ(dialoog.Productcodes().Aantal(), 2);

    // Page 0: the product's own picture.
    paginas->setCurrentIndex(0);
    dialoog.Selecteren();
    // Page 1: a picture of the Plantion account is taken over into account 1 first.
    paginas->setCurrentIndex(1);
    dialoog.Productcodes().Zoek(QStringLiteral("VREEMD1"));
    dialoog.Selecteren();
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from BEELDEN where BEELDID = 'VREEMD1' and ACCOUNT = 1")), 1);
    // A typed code, kept with the product.
    kind<QLineEdit>(&dialoog, "edBeeldcode")->setText(QStringLiteral("GETYPT"));
    kind<QCheckBox>(&dialoog, "cbBewaren")->setChecked(true);
    klik(&dialoog, "btnPlus");
    EXPECT_EQ(f.partijCodes(501), (QStringList{QStringLiteral("EIGEN1"), QStringLiteral("VREEMD1"), QStringLiteral("GETYPT")}));
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select BESTAND from EAB_PARTIJ_BEELDEN where PARTIJ = 501 order by VOLGNUMMER")),
              (QStringList{jpeg, QStringLiteral("vreemd.jpg"), QStringLiteral("NULL")}));
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from PRODUCT_BEELDEN P join BEELDEN B on B.NUMMER = P.BEELD where B.BEELDID = 'GETYPT'")), 1);
    DM_EAB_Lijst(f)->locate(QStringLiteral("BEELDCODE"), QStringLiteral("GETYPT"));
    klik(&dialoog, "btnOmhoog");
    EXPECT_EQ(f.partijCodes(501), (QStringList{QStringLiteral("EIGEN1"), QStringLiteral("GETYPT"), QStringLiteral("VREEMD1")}));
    EXPECT_TRUE(f.partijCodes(502).isEmpty());
    dialoog.resize(1100, 720);
    vensterhulp::foto(&dialoog, QStringLiteral("beeldenperpartij"));
}

// "Wissen" on the product page only unlinks the picture from the lot's
// product; on the product-code page it takes this account's picture out of
// the photo book with every product link, and leaves another account's alone.
TEST(BeeldenPerPartij, WissenOntkoppeltOfHaaltUitHetFotoboek)
{
    FotoboekFixture f;
    f.sql(QStringLiteral("insert into PRODUKT (NUMMER, KODE, PRODUKTNAA, PRODUKTKOD, ZICHTBAAR) values (8, 'TULP8', 'Tulp', '1234567', 'J')"));
    f.beeld(1, QStringLiteral("EIGEN1"), 1);
    f.beeld(2, QStringLiteral("VREEMD1"), 2);
    f.sql(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (7, 1, 'J', 1)"));
    f.sql(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (8, 1, 'J', 1)"));
    const auto koppelingen = [&] { return f.fx.kolom(QStringLiteral("select PRODUCT || '-' || BEELD from PRODUCT_BEELDEN order by PRODUCT")); };

    deliverynotes::TfrmDlgBeeldenPerPartij dialoog(f.modules, nullptr, 501, 1);
    auto *paginas = kind<QTabWidget>(&dialoog, "pcBeelden");
    paginas->setCurrentIndex(0);
    f.fx.dialogs.clear();
    f.fx.dialogs.answerNo();
    klik(&dialoog, "btnWissenProduct");
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("Beeld EIGEN1 niet meer standaard meegeven bij dit product?")});
    EXPECT_EQ(koppelingen(), (QStringList{QStringLiteral("7-1"), QStringLiteral("8-1")}));
    f.fx.dialogs.answerYes();
    klik(&dialoog, "btnWissenProduct");
    EXPECT_EQ(koppelingen(), QStringList{QStringLiteral("8-1")});
    EXPECT_EQ(f.fx.beeldbank.productBeelden().recordCount(), 0);
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from BEELDEN")), 2);

    paginas->setCurrentIndex(1);
    ASSERT_TRUE(dialoog.Productcodes().Zoek(QStringLiteral("VREEMD1")));
    f.fx.dialogs.clear();
    klik(&dialoog, "btnWissenProduct");
    ASSERT_EQ(f.fx.dialogs.texts().size(), 1);
    EXPECT_TRUE(f.fx.dialogs.texts().first().startsWith(QStringLiteral("Beeld VREEMD1 hoort bij account ")));
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from BEELDEN")), 2);

    ASSERT_TRUE(dialoog.Productcodes().Zoek(QStringLiteral("EIGEN1")));
    f.fx.dialogs.answerYes();
    klik(&dialoog, "btnWissenProduct");
    EXPECT_EQ(f.fx.kolom(QStringLiteral("select trim(BEELDID) from BEELDEN")), QStringList{QStringLiteral("VREEMD1")});
    EXPECT_TRUE(koppelingen().isEmpty());
    EXPECT_EQ(dialoog.Productcodes().Aantal(), 1);
}

TEST(BeeldenPerPartij, LegeCodeWaarschuwtEenKeer)
{
    FotoboekFixture f;
    f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (502, 1, ' ')"));
    deliverynotes::TfrmDlgBeeldenPerPartij dialoog(f.modules, nullptr, 502, 1);
    EXPECT_EQ(f.fx.dialogs.texts().size(), 1);
    EXPECT_TRUE(f.fx.dialogs.texts().first().startsWith(QStringLiteral("Let op! Er zijn lege fotocodes geconstateerd!")));
}

// A lot that is not there: its product pages stay empty instead of showing
// whatever lot row happened to be current.
TEST(BeeldenPerPartij, PartijNietGevondenToontGeenAnderProduct)
{
    FotoboekFixture f;
    f.beeld(1, QStringLiteral("EIGEN1"), 1, QStringLiteral("J"), 60);
    f.sql(QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (7, 1, 'J', 1)"));
    f.eab.cdsPartijen->locate(QStringLiteral("NUMMER"), 502);
    deliverynotes::TfrmDlgBeeldenPerPartij dialoog(f.modules, nullptr, 999, 1);
    EXPECT_EQ(f.fx.dialogs.texts(), QStringList{QStringLiteral("Partij niet gevonden")});
    EXPECT_EQ(dialoog.Productcodes().Aantal(), 0);
    EXPECT_EQ(f.fx.beeldbank.productBeelden().recordCount(), 0);
    EXPECT_EQ(kind<QTabWidget>(&dialoog, "pcBeelden")->tabText(0), QStringLiteral("Beelden bij Product (?)"));
}
