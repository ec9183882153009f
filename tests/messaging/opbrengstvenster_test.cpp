// The window of sale results just read, headless, and its rules.
#include "messaging/reading/edibericht.h"
#include "messaging/forms/frminfopartijopbrengst.h"
#include "messaging/reading/ingelezenopbrengsten.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "tests/messaging/berichtfixture.h"
#include "tests/support/windows/bediening.h"

#include <QLabel>
#include <QTableView>

#include <cmath>

using namespace messaging;

namespace {

// Reads one fixture, from a copy in the post folder, and stores it in the database, where the
// windows under test find it. The ASSERT leaves only this helper: a caller goes on after a failed
// store, and its own counts then fail too.
void leesEnBewaar(Berichten &b, const QString &fixture)
{
    TEDIBericht bericht(b.fx.dm, b.vbn, b.kopie(fixture, b.map.filePath(QStringLiteral("post"))), QStringLiteral("BESTAND"),
                        QStringLiteral("BESTAND"), platform::dialogs());
    // Opslaan stores what Inlezen took from the file, so the order of these two is fixed.
    bericht.Inlezen();
    ASSERT_TRUE(bericht.Opslaan()) << fixture.toStdString();
}

// Only for literals that are valid amounts: the result of uitTekst is dereferenced without a
// check.
Bedrag bedrag(const char *tekst) { return *Bedrag::uitTekst(QString::fromLatin1(tekst)); }

} // namespace

TEST(IngelezenOpbrengsten, MessageListsAreSplitLikeTheReaderWritesThem)
{
    struct Geval {
        const char *lijst;
        QStringList berichten;
    };
    // Commas and spaces both separate, and empty parts fall away, so leading commas give no empty
    // names. Quotes keep a space inside a name: "A 1" stays one message, where A1 B2 are two.
    const Geval gevallen[] = {
        {",,  PW240315,PV240315A", {"PW240315", "PV240315A"}},
        {"A1 B2", {"A1", "B2"}},
        {"\"A 1\",B2", {"A 1", "B2"}},
        {"", {}},
        {",", {}},
    };
    for (const Geval &g : gevallen)
        EXPECT_EQ(BerichtenUitLijst(QString::fromLatin1(g.lijst)), g.berichten) << g.lijst;
    // The names travel as bound values, numbered from 0, so the quote in a'b needs no escaping and
    // never becomes part of the SQL text.
    const messaging::BerichtenLijst twee = messaging::BerichtenAlsParameters({QStringLiteral("a'b"), QStringLiteral("c")});
    EXPECT_EQ(twee.plaatshouders, QStringLiteral(":BERICHT0,:BERICHT1"));
    EXPECT_EQ(twee.waarden, (QVariantList{QStringLiteral("a'b"), QStringLiteral("c")}));
    // No messages still give one placeholder, with a null value: a list in SQL made from it is not
    // empty, and comparing with null matches no row.
    const messaging::BerichtenLijst geen = messaging::BerichtenAlsParameters({});
    EXPECT_EQ(geen.plaatshouders, QStringLiteral(":BERICHT0"));
    EXPECT_TRUE(geen.waarden.value(0).isNull());
}

TEST(IngelezenOpbrengsten, TheTotalsLineOfAnInterimLot)
{
    // 10 a package; 3 packages at 0.25 and 4 at 0.30 a piece.
    const TransactieTotalen t = BerekenTransactieTotalen(10, {{3, bedrag("0.25")}, {4, bedrag("0.30")}});
    // Pieces: 3 * 10 + 4 * 10 = 70. Proceeds: 30 * 0.25 + 40 * 0.30 = 7.50 + 12.00 = 19.50.
    // Average: 19.50 / 70 = 0.27857, shown in four decimals.
    EXPECT_EQ(t.stuksTekst(), QStringLiteral("70"));
    EXPECT_EQ(t.opbrengstTekst(), QStringLiteral("19,5"));
    EXPECT_EQ(t.gemiddeldeTekst(), QStringLiteral("0,2786"));
    // Packages without content make zero pieces, so there is nothing to divide by: the average
    // shows as dots.
    EXPECT_EQ(BerekenTransactieTotalen(0, {{3, bedrag("0.25")}}).gemiddeldeTekst(), QStringLiteral("..."));
    EXPECT_EQ(BarcodeKleur(42), QColor(0, 255, 0));
    // Zero and the negative values share one colour; the positive 42 above is green.
    for (int eab : {0, -1, -2})
        EXPECT_EQ(BarcodeKleur(eab), QColor(255, 128, 64)) << eab;
    // The first value is judged against the second: higher is red, lower dark green, equal blue.
    EXPECT_EQ(GemiddeldeKleur(0.3, 0.2), QColor(Qt::red));
    EXPECT_EQ(GemiddeldeKleur(0.2, 0.3), QColor(Qt::darkGreen));
    EXPECT_EQ(GemiddeldeKleur(0.3, 0.3), QColor(Qt::blue));
}

TEST(IngelezenOpbrengsten, TheWindowShowsTheMessagesJustRead)
{
    Berichten b;
    leesEnBewaar(b, QStringLiteral("ptyvwd_fh.edi"));
    leesEnBewaar(b, QStringLiteral("pvwedi.edi"));
    // An interim lot without pieces keeps the average it had.
    b.sql(QStringLiteral("update PVWEDI set GEM_STUKSPRIJS = 0.5 where BARCODE = 'XYZ789E'"));
    // With nothing in a package the lot has zero pieces, whatever its number of packages; the 0.5
    // set above is then recognisable if the recomputation leaves it alone.
    b.sql(QStringLiteral("update PVWEDI set FUSTINHOUD = 0 where BARCODE = 'XYZ789E'"));

    TfrmInfoPartijopbrengst venster(b.fx.dm, b.vbn, nullptr, QStringLiteral(", PW240315,PV240315A"));
    EXPECT_EQ(venster.windowTitle(), QStringLiteral("Ingelezen Opbrengstgegevens"));
    // isHidden and not isVisible: the window itself is never shown here, so isVisible would be
    // false for every panel.
    EXPECT_FALSE(venster.pnlOpbrengsten->isHidden());
    EXPECT_FALSE(venster.pnlPVEDI->isHidden());
    EXPECT_TRUE(venster.pnlCorrecties->isHidden());
    EXPECT_EQ(venster.cdsOpbrengsten->recordCount(), 3);
    ASSERT_EQ(venster.cdsPVEDI->recordCount(), 2);

    // Recomputed interim totals.
    ASSERT_TRUE(venster.cdsPVEDI->locate(QStringLiteral("BARCODE"), QStringLiteral("ABC123C")));
    // 3 + 4 packages, from the lot's two lines.
    EXPECT_EQ(venster.cdsPVEDI->fieldByName(QStringLiteral("AANTAL_FUSTEN")).asInteger(), 7);
    // Compared as whole cents, and below as ten-thousandths, so that floating-point noise in the
    // stored values does not matter.
    EXPECT_EQ(std::llround(venster.cdsPVEDI->fieldByName(QStringLiteral("TOTAALBEDRAG")).asFloat() * 100), 1950);
    EXPECT_EQ(std::llround(venster.cdsPVEDI->fieldByName(QStringLiteral("GEM_STUKSPRIJS")).asFloat() * 10000), 2786);
    // The labels follow the current lot, which the locate above made ABC123C; after the next
    // locate they tell of the other one.
    EXPECT_EQ(venster.lbTotaalStuks->text(), QStringLiteral("70"));
    EXPECT_EQ(venster.lbTotaleOpbrengst->text(), QStringLiteral("19,5"));
    EXPECT_EQ(venster.lbGemiddeldePrijs->text(), QStringLiteral("0,2786"));
    // The grid shows the lot's average and amount as the totals line does.
    {
        const QAbstractItemModel *lots = venster.dbgPVEDI->model();
        // The grid row is taken from the dataset's current record, so the check does not depend on
        // how the lots are sorted.
        const int rij = venster.cdsPVEDI->currentViewRow();
        EXPECT_EQ(lots->index(rij, testsupport::kolomVan(venster.dbgPVEDI, QStringLiteral("Gem. prijs"))).data().toString(),
                  QStringLiteral("0,2786"));
        EXPECT_EQ(lots->index(rij, testsupport::kolomVan(venster.dbgPVEDI, QStringLiteral("Totaal"))).data().toString(),
                  QStringLiteral("19,50"));
    }
    // The lines follow the current lot too: these are the two of ABC123C.
    EXPECT_EQ(venster.cdsPVEDI_LIN->recordCount(), 2);
    EXPECT_EQ(venster.cdsPVEDI_LIN->fieldByName(QStringLiteral("PRIJS_EENHEID")).displayText(),
              core::IntegerToTransportEenheidLabel(1));
    EXPECT_EQ(venster.cdsPVEDI_LIN->fieldByName(QStringLiteral("VEILTIJD")).displayText(), QStringLiteral("08:12"));

    ASSERT_TRUE(venster.cdsPVEDI->locate(QStringLiteral("BARCODE"), QStringLiteral("XYZ789E")));
    // The stored average survives, while the label, worked out from zero pieces, shows dots.
    EXPECT_DOUBLE_EQ(venster.cdsPVEDI->fieldByName(QStringLiteral("GEM_STUKSPRIJS")).asFloat(), 0.5);
    EXPECT_EQ(venster.lbGemiddeldePrijs->text(), QStringLiteral("..."));

    // Interim lots are not linked yet (-2): their barcode shows orange.
    QAbstractItemModel *model = venster.dbgPVEDI->model();
    EXPECT_EQ(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 64));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Barcode"));
    for (const QTableView *grid : {venster.dbgOpbrengsten, venster.dbgPVEDI})
        EXPECT_EQ(testsupport::kolomnaamTitels(grid), QStringList()) << grid->objectName().toStdString();

    // No day statement was read: the auction's sold count and average are not known.
    const QAbstractItemModel *lots = venster.dbgOpbrengsten->model();
    const int verkocht = testsupport::kolomVan(venster.dbgOpbrengsten, QStringLiteral("Totaal verkocht op veiling"));
    const int gemiddeld = testsupport::kolomVan(venster.dbgOpbrengsten, QStringLiteral("gem. veilingprijs"));
    // The three records counted earlier keep this loop from passing on an empty grid.
    for (int rij = 0; rij < lots->rowCount(); ++rij) {
        EXPECT_EQ(lots->index(rij, verkocht).data().toString(), QStringLiteral("onbekend")) << rij;
        EXPECT_EQ(lots->index(rij, gemiddeld).data().toString(), QString()) << rij;
    }
}

TEST(IngelezenOpbrengsten, OnlyThePanelsWithRowsAreShown)
{
    Berichten b;
    leesEnBewaar(b, QStringLiteral("ptyvwd_correctie.edi"));
    TfrmInfoPartijopbrengst alleenCorrecties(b.fx.dm, b.vbn, nullptr, QStringLiteral("PV240318C"));
    EXPECT_TRUE(alleenCorrecties.pnlOpbrengsten->isHidden());
    EXPECT_TRUE(alleenCorrecties.pnlPVEDI->isHidden());
    EXPECT_FALSE(alleenCorrecties.pnlCorrecties->isHidden());

    // The correction read above is still stored, so hidden panels here mean that rows are chosen
    // by message name.
    TfrmInfoPartijopbrengst onbekend(b.fx.dm, b.vbn, nullptr, QStringLiteral("BESTAATNIET"));
    EXPECT_TRUE(onbekend.pnlOpbrengsten->isHidden());
    EXPECT_TRUE(onbekend.pnlPVEDI->isHidden());
    EXPECT_TRUE(onbekend.pnlCorrecties->isHidden());
}

// Totals the database refuses to recompute are told, with its reason, and
// the window of what was read opens all the same.
TEST(IngelezenOpbrengsten, TotalsNotRecomputedAreToldAndTheWindowOpens)
{
    Berichten b;
    leesEnBewaar(b, QStringLiteral("pvwedi.edi"));
    b.sql(QStringLiteral("create exception TOTALEN_GEWEIGERD 'totalen geweigerd'"));
    // Made after the lots are stored, and for updates only: the reading succeeds and just the
    // later recomputation is refused. The exception must exist before the trigger that names it.
    b.sql(QStringLiteral("create trigger WEIGER_TOTALEN for PVWEDI before update as begin exception TOTALEN_GEWEIGERD; end"));
    // Forget what the reading told, so that the single warning counted below comes from opening
    // the window.
    b.fx.dialogs.clear();
    // Set up before the call, because the window opens within it; the flag tells afterwards
    // whether it came.
    const auto venster = testsupport::bijVenster(QStringLiteral("Ingelezen Opbrengstgegevens"), [](QDialog &) {});
    const Berichtcontext c{b};
    ToonIngelezenOpbrengsten(c.modules, nullptr, QStringLiteral(",PW240315,PV240315A"), {});
    EXPECT_TRUE(*venster);
    const QStringList waarschuwingen = b.fx.dialogs.texts(testsupport::ScriptedDialogs::Kind::Warning);
    // ASSERT, as first() below needs a list that is not empty.
    ASSERT_EQ(waarschuwingen.size(), 1) << b.fx.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(waarschuwingen.first().startsWith(QStringLiteral("De totalen van de ingelezen opbrengsten zijn niet herberekend: ")));
    EXPECT_TRUE(waarschuwingen.first().contains(QStringLiteral("totalen geweigerd"))) << waarschuwingen.first().toStdString();
}
