// The editor's trolley page on a real note: the counts typed in the spin
// edits spread the containers over the trolley columns, and saving writes them.
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/forms/trolleys/karverdelinggrid.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace deliverynotes;

// Drives the trolley page of a delivery note through its spin edits and checks what reaches the
// grid, the dataset and the database. Each test builds a note first, then the trolleys that work
// on it, and where the page is tested the page on top of those; the trolleys need a call to Nieuw
// or Laden before anything is read from them. Saving the note reaches the trolleys through its
// NaOpslaan hook. The last test leaves out the page and opens a stored note whose trolley data
// contradict each other, for viewing and for editing.
TEST(KarverdelingGrid, TheCountsSpreadTheContainersOverTheTrolleyColumns)
{
    AanvoerbriefFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    brief.Nieuw(AanvoerbriefFixture::klokBloemen());
    ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
    NotaKarren karren(f.fx.dm, f.fx.dialogs, brief);
    // Without this hook BriefOpslaan would save the note but not its trolleys. The lambda holds
    // karren by reference, so the note must not be saved after karren is gone.
    brief.NaOpslaan = [&karren] { karren.Bewaren(); };
    karren.Nieuw();
    KarverdelingGrid pagina(karren);

    pagina.seGP_FustenPerKar->setValue(20);
    pagina.seTotaalAantalKarren->setValue(3);
    pagina.seGP_RestEenheden->setValue(5);

    QTableWidget *grid = pagina.grid();
    // Column 0 holds the row captions, so three trolleys make four columns and the loop below
    // starts at 1.
    ASSERT_EQ(grid->columnCount(), 4);
    QStringList koppen, fusten;
    for (int kolom = 1; kolom < grid->columnCount(); ++kolom) {
        koppen << grid->horizontalHeaderItem(kolom)->text();
        fusten << grid->item(int(KarRij::Fusten), kolom)->text();
    }
    EXPECT_EQ(koppen, (QStringList{"1", "2", "3"}));
    // With 20 containers per trolley, 3 trolleys and a rest of 5, the last trolley takes the rest
    // instead of a full load: 20, 20, 5.
    EXPECT_EQ(fusten, (QStringList{"20", "20", "5"}));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1e Barcode"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("AB1000"));

    BriefOpslaan(f.fx.dialogs, brief);
    // The inner select fixes the order before list() joins the rows. Each part is sequence number,
    // kind and containers, so 1G20 is trolley 1, kind G, 20 containers; the kind differs between
    // the first, the middle and the last trolley.
    EXPECT_EQ(f.tekst(QStringLiteral("select list(VOLGNUMMER || SOORT || AANTALFUSTEN, ' ') from (select * from KARREN where EAB = %1 "
                                     "order by NUMMER)").arg(brief.Nummer())),
              QStringLiteral("1G20 2g20 3r5"));
    // The note itself stores the sum over the trolleys, 20 + 20 + 5 = 45, beside their number.
    EXPECT_EQ(f.tekst(QStringLiteral("select FUSTENTOTAAL || '/' || AANTALKARREN from EAB where NUMMER = %1").arg(brief.Nummer())),
              QStringLiteral("45/3"));
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from BRIEVEN where EAB = %1 and BRIEFSOORT in (20, 21)").arg(brief.Nummer())), 3);
}

// Works on a Connect note, where the group for settling is offered. Two trolleys get one to settle
// with three plates, after which the same checkbox is clicked again to see the grid and the
// dataset go back.
TEST(KarverdelingGrid, TeVerrekenenWijktAfSettlesThePlatesOfTheFirstTrolleys)
{
    AanvoerbriefFixture f;
    Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
    NieuweEABKeuze keuze = AanvoerbriefFixture::klokBloemen();
    keuze.aanvoertype = core::TAanvoerType::atConnect_BDO;
    keuze.berichttype = core::TBerichtType::btConnect;
    keuze.bdo = true;
    brief.Nieuw(keuze);
    ASSERT_TRUE(brief.PartijToevoegen(QStringLiteral("TULP1")));
    NotaKarren karren(f.fx.dm, f.fx.dialogs, brief);
    karren.Nieuw();
    KarverdelingGrid pagina(karren);
    // The page itself is never shown, so isVisible would be false for its children; isVisibleTo
    // asks whether the group would appear together with the page.
    ASSERT_TRUE(pagina.findChild<QGroupBox *>(QStringLiteral("gbTeVerrekenen"))->isVisibleTo(&pagina));
    pagina.seTotaalAantalKarren->setValue(2);
    pagina.seTotaalLegborden->setValue(8);

    // click() toggles the box and sends the signals of a user's click. The second click further
    // down therefore unchecks it.
    pagina.cbTeVerrekenen->click();
    pagina.seTeVerrekenenKarren->setValue(1);
    pagina.seTeVerrekenenPlaten->setValue(3);
    EXPECT_EQ(f.eab.cdsEAB->fieldByName(QStringLiteral("VERREKENING_RELEVANT")).asString(), QStringLiteral("J"));
    QTableWidget *grid = pagina.grid();
    const int rij5 = int(KarRij::TeVerrekenen), rij6 = int(KarRij::TeVerrekenenPlaten);
    // One trolley to settle out of two: the first column reads J, the second N.
    EXPECT_EQ(grid->item(rij5, 1)->text() + grid->item(rij5, 2)->text(), QStringLiteral("JN"));
    EXPECT_EQ(grid->item(rij6, 1)->text(), QStringLiteral("3"));
    EXPECT_FALSE(grid->isRowHidden(rij6));

    // Unchecked: nothing is settled apart and the rows are hidden.
    pagina.cbTeVerrekenen->click();
    EXPECT_EQ(f.eab.cdsEAB->fieldByName(QStringLiteral("VERREKENING_RELEVANT")).asString(), QStringLiteral("N"));
    EXPECT_TRUE(grid->item(rij6, 1)->text().isEmpty());
    EXPECT_TRUE(grid->isRowHidden(rij6));

    // A Connect note takes up to 9999 plates; without a carrier the trolleys are fixed.
    EXPECT_EQ(pagina.seTotaalLegborden->maximum(), 9999);
    EXPECT_TRUE(pagina.seTotaalAantalKarren->isEnabled());
    // The means of transport is changed in the dataset, past the page, so Verversen has to follow
    // before the page is asked about it.
    f.eab.cdsEAB->edit();
    f.eab.cdsEAB->fieldByName(QStringLiteral("TRANSPORTMIDDEL")).setAsInteger(0);
    f.eab.cdsEAB->post();
    pagina.Verversen();
    EXPECT_FALSE(pagina.seTotaalAantalKarren->isEnabled());
    EXPECT_EQ(pagina.seTotaalAantalKarren->toolTip(), QStringLiteral("Niet te wijzigen : transportmiddel = \"geen\""));
}

// A stored note with more trolley records than its trolley count, and whose
// first trolley lost its letter: opening it raises the count and derives the
// barcodes again, to be written at the next save; viewing leaves both.
TEST(NotaKarren, OpeningRaisesTheTrolleyCountAndFillsAnEmptyFirstBarcode)
{
    // Both modes start from their own fixture, because the editing run changes the note.
    for (const bool inzien : {false, true}) {
        AanvoerbriefFixture f;
        int nummer = 0;
        {
            // The maker lives in a block of its own, so that the note is saved and closed before
            // SQL changes its rows.
            Aanvoerbrief maker(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
            maker.Nieuw(AanvoerbriefFixture::klokBloemen());
            ASSERT_TRUE(maker.PartijToevoegen(QStringLiteral("TULP1")));
            NotaKarren karren(f.fx.dm, f.fx.dialogs, maker);
            maker.NaOpslaan = [&karren] { karren.Bewaren(); };
            karren.Nieuw();
            BriefOpslaan(f.fx.dialogs, maker);
            nummer = maker.Nummer();
            maker.Afsluiten();
        }
        const QString n = QString::number(nummer);
        // The rows linking lots and trolleys to letters go before the letters they refer to.
        f.sql(QStringLiteral("delete from EAB_PARTIJ_BRIEF where PARTIJ in (select NUMMER from EAB_PARTIJEN where EAB = %1)").arg(n));
        f.sql(QStringLiteral("delete from EAB_KAR_BRIEF where KAR in (select NUMMER from KARREN where EAB = %1)").arg(n));
        f.sql(QStringLiteral("delete from BRIEVEN where EAB = %1").arg(n));
        // The note was saved with one trolley; this second record makes the stored count of 1 too
        // low, which gives 2 when editing.
        f.sql(QStringLiteral("insert into KARREN (NUMMER, EAB, VOLGNUMMER, SOORT, AANTALFUSTEN, AANTALPLATEN) values (900, %1, 2, 'E', 0, 0)").arg(n));
        f.fx.dialogs.clear();

        Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
        AanvoerbriefOpties opties;
        opties.alleenInzien = inzien;
        brief.Openen(nummer, opties);
        NotaKarren karren(f.fx.dm, f.fx.dialogs, brief);
        karren.Laden();
        EXPECT_TRUE(f.fx.dialogs.texts().contains(QStringLiteral("Aantal karren is niet eenduidig bepaald. Controleer de gegevens!")))
            << inzien;
        EXPECT_EQ(f.eab.cdsEAB->fieldByName(QStringLiteral("AANTALKARREN")).asInteger(), inzien ? 1 : 2) << inzien;
        ASSERT_FALSE(karren.kolommen().empty());
        // Loading leaves the barcode empty in both modes; only the call to EersteBarcodeAanvullen
        // below fills it, and only when the note is open for editing.
        EXPECT_TRUE(karren.kolommen().front().barcode.isEmpty()) << inzien;
        karren.EersteBarcodeAanvullen();
        EXPECT_EQ(karren.kolommen().front().barcode.isEmpty(), inzien) << inzien;
        EXPECT_EQ(karren.Gewijzigd(), !inzien) << inzien;
        brief.Afsluiten();
    }
}
