// The note's write counter, with two note modules in one process on one
// database standing in for two workstations: a write over a note the other
// module changed since it was read is refused, the grower is told who changed
// it and when, and nothing either typed is lost unless he chooses to read the
// note again. Two real program processes on one database file are in
// tests/app/tweeprogrammas_test.cpp.
#include "core/database/dmalg.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"
#include "deliverynotes/forms/printing/afdrukoordeel.h"
#include "deliverynotes/printing/afdrukroute.h"
#include "deliverynotes/trolleys/notakarren.h"
#include "platform/actions/abort.h"
#include "tests/deliverynotes/aanvoerbrieffixture.h"

#include <QCoreApplication>
#include <algorithm>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deliverynotes;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

const QString gewijzigdDoorA = QStringLiteral("Deze EAB is gewijzigd door kweker A (pc-a) op ");
const QString gewijzigdDoorB = QStringLiteral("Deze EAB is gewijzigd door kweker B (pc-b) op ");

// One copy: its own data module, editor and trolleys on the shared database.
struct Kopie {
    TDM_EAB eab;
    Aanvoerbrief brief;
    NotaKarren karren;

    Kopie(core::TDM &dm, masterdata::TDM_VBN &vbn, imagebank::Beeldbank &beeldbank, const QString &werkplek)
        : eab(dm, vbn, beeldbank, platform::dialogs())
        , brief(dm, vbn, eab, platform::dialogs())
        , karren(dm, platform::dialogs(), brief)
    {
        eab.versie().Werkplek = werkplek;
        brief.NaOpslaan = [this] { karren.Bewaren(); };
    }
    ~Kopie() { brief.NaOpslaan = nullptr; }

    void openen(int nota, bool correctie)
    {
        AanvoerbriefOpties opties;
        opties.correctie = correctie;
        opties.heeftBericht = eab.HeeftBericht(nota);
        opties.hergebruikBarcodes = correctie;
        brief.Openen(nota, opties);
        karren.Laden();
    }
    // Lot 1's containers typed in and the row left, as the grid posts it.
    void fustenVanPartij1(int fusten)
    {
        eab.cdsPartijen->gotoViewRow(0);
        eab.cdsPartijen->edit();
        eab.cdsPartijen->fieldByName(QStringLiteral("FUST_AANTAL")).setAsInteger(fusten);
        eab.cdsPartijen->post();
    }
    int fustenOpScherm() { return eab.cdsPartijen->fieldByName(QStringLiteral("FUST_AANTAL")).asInteger(); }
};

struct TweeKopieenFixture : AanvoerbriefFixture {
    QTemporaryDir map;
    int nota = 0;

    // A clock note at Naaldwijk with two lots, its message made.
    TweeKopieenFixture()
    {
        Kopie maker(fx.dm, vbn, fx.beeldbank, QStringLiteral("kweker A (pc-a)"));
        maker.brief.Nieuw(klokBloemen());
        EXPECT_TRUE(maker.brief.PartijToevoegen(QStringLiteral("TULP1")));
        EXPECT_TRUE(maker.brief.PartijToevoegen(QStringLiteral("TULP2")));
        maker.brief.ZetVeld(QStringLiteral("OPSTELBLOK"), QStringLiteral("A12"));
        maker.karren.Nieuw();
        fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
        Afdrukroute route(fx.dm, vbn, maker.brief);
        EXPECT_EQ(AfdrukrouteVolgen(fx.dialogs, route, AfdrukModus::Handgeschreven, {}, {true, {}, map.path()}),
                  Afdrukroute::Uitkomst::Gemaakt)
            << fx.dialogs.texts().join('|').toStdString();
        nota = maker.brief.Nummer();
        maker.eab.SluitDatasets();
        fx.dialogs.clear();
        fx.dialogs.setDefaultAnswer(platform::Answer::None);
    }

    int fustenVanPartij1() { return getal(QStringLiteral("select FUST_AANTAL from EAB_PARTIJEN where EAB = %1 and VOLGNUMMER = 1").arg(nota)); }
    QStringList vragen() { return fx.dialogs.texts(Kind::Ask); }
    bool vraagBegintMet(const QString &begin)
    {
        const QStringList v = vragen();
        return std::any_of(v.begin(), v.end(), [&](const QString &t) { return t.startsWith(begin); });
    }
    // "SGP+<trolley>+<containers>'": the containers of the message's lots.
    QStringList fustenInBericht()
    {
        const QString bericht = tekst(QStringLiteral("select BERICHT from EAB where NUMMER = %1").arg(nota));
        QStringList fusten;
        for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("SGP\\+[^+']*\\+(\\d+)'")).globalMatch(bericht))
            fusten << m.captured(1);
        return fusten;
    }
    // The note's stored total follows its stored lots.
    void totaalKloptMetPartijen()
    {
        EXPECT_EQ(getal(QStringLiteral("select FUSTENTOTAAL from EAB where NUMMER = %1").arg(nota)),
                  getal(QStringLiteral("select sum(FUST_AANTAL) from EAB_PARTIJEN where EAB = %1").arg(nota)));
    }
};

} // namespace

TEST(TweeKopieen, ALotWrittenOverAnotherCopysChangeIsRefusedUntilTheGrowerReadsTheNoteAgain)
{
    TweeKopieenFixture f;
    Kopie a(f.fx.dm, f.vbn, f.fx.beeldbank, QStringLiteral("kweker A (pc-a)"));
    Kopie b(f.fx.dm, f.vbn, f.fx.beeldbank, QStringLiteral("kweker B (pc-b)"));
    a.openen(f.nota, false);
    b.openen(f.nota, false);

    a.fustenVanPartij1(77);
    EXPECT_EQ(f.fustenVanPartij1(), 77);

    // B keeps his input on screen: nothing of A's is lost, nothing of B's is stored.
    f.fx.dialogs.answerCancel();
    EXPECT_THROW(b.fustenVanPartij1(55), platform::SilentAbort);
    EXPECT_TRUE(f.vraagBegintMet(gewijzigdDoorA)) << f.vragen().join('|').toStdString();
    EXPECT_EQ(f.fustenVanPartij1(), 77);
    EXPECT_EQ(b.fustenOpScherm(), 55);
    // Every further write of B is asked again, never made.
    f.fx.dialogs.clear();
    f.fx.dialogs.answerYes();
    EXPECT_THROW(BriefOpslaan(platform::dialogs(), b.brief), platform::SilentAbort);
    EXPECT_TRUE(f.vraagBegintMet(gewijzigdDoorA)) << f.vragen().join('|').toStdString();
    EXPECT_EQ(f.fustenVanPartij1(), 77);

    // "Ja": B reads the note again and sees A's change; his own then stores.
    QCoreApplication::processEvents();
    EXPECT_EQ(b.fustenOpScherm(), 77);
    f.fx.dialogs.clear();
    b.fustenVanPartij1(55);
    BriefOpslaan(platform::dialogs(), b.brief);
    EXPECT_EQ(f.fustenVanPartij1(), 55);
    EXPECT_TRUE(f.vragen().isEmpty()) << f.vragen().join('|').toStdString();
    f.totaalKloptMetPartijen();

    // Now A is behind, and told so by B's name.
    f.fx.dialogs.answerCancel();
    EXPECT_THROW(BriefOpslaan(platform::dialogs(), a.brief), platform::SilentAbort);
    EXPECT_TRUE(f.vraagBegintMet(gewijzigdDoorB)) << f.vragen().join('|').toStdString();
    EXPECT_EQ(f.fustenVanPartij1(), 55);
    f.totaalKloptMetPartijen();
    a.eab.SluitDatasets();
    b.eab.SluitDatasets();
}

// A lot that came from an order line, deleted by B after A changed the note:
// refused and told, the lot and the line's link to the note stay.
TEST(TweeKopieen, ALotDeleteOverAnotherCopysChangeIsRefusedAndKeepsTheLotAndItsOrderLine)
{
    TweeKopieenFixture f;
    f.fx.dm.ExecSQL(QStringLiteral("insert into ORDERS (NUMMER) values (7)"));
    f.fx.dm.ExecSQL(QStringLiteral("insert into ORDERS_ITEMS (ORDERNUMMER, ITEM, EAB) values (7, 1, %1)").arg(f.nota));
    f.fx.dm.ExecSQL(QStringLiteral("update EAB_PARTIJEN set INTERN_ORDERNUMMER = 7, ITEM = 1 where EAB = %1 and VOLGNUMMER = 1").arg(f.nota));
    Kopie a(f.fx.dm, f.vbn, f.fx.beeldbank, QStringLiteral("kweker A (pc-a)"));
    Kopie b(f.fx.dm, f.vbn, f.fx.beeldbank, QStringLiteral("kweker B (pc-b)"));
    a.openen(f.nota, false);
    b.openen(f.nota, false);
    a.fustenVanPartij1(77);

    f.fx.dialogs.clear();
    f.fx.dialogs.answerCancel();
    b.eab.cdsPartijen->gotoViewRow(0);
    EXPECT_THROW(PartijVerwijderen(platform::dialogs(), b.brief, false), platform::SilentAbort);
    EXPECT_TRUE(f.vraagBegintMet(gewijzigdDoorA)) << f.vragen().join('|').toStdString();
    EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = %1").arg(f.nota)), 2);
    EXPECT_EQ(f.getal(QStringLiteral("select EAB from ORDERS_ITEMS where ORDERNUMMER = 7 and ITEM = 1")), f.nota);
    EXPECT_EQ(f.fustenVanPartij1(), 77);
    a.eab.SluitDatasets();
    b.eab.SluitDatasets();
}

// Two growers open "Correctie" on the same note; A sets lot 1 to 77 and
// closes with a new message, B sets it to 55: B is told, reads A's note,
// makes his change again and closes with his own message.
TEST(TweeKopieen, TwoCorrectionsOfOneNoteEndWithTheLotsTheTotalAndTheMessageOfTheLastOne)
{
    TweeKopieenFixture f;
    Kopie a(f.fx.dm, f.vbn, f.fx.beeldbank, QStringLiteral("kweker A (pc-a)"));
    Kopie b(f.fx.dm, f.vbn, f.fx.beeldbank, QStringLiteral("kweker B (pc-b)"));
    a.openen(f.nota, true);
    b.openen(f.nota, true);
    const auto maakEAB = [&f](Kopie &k) {
        return [&f, &k] {
            Afdrukroute route(f.fx.dm, f.vbn, k.brief);
            return AfdrukrouteVolgen(f.fx.dialogs, route, AfdrukModus::Handgeschreven, {}, {true, {}, f.map.path()})
                   == Afdrukroute::Uitkomst::Gemaakt;
        };
    };

    a.fustenVanPartij1(77);
    f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes); // "EAB alsnog maken ?" and the checks' warnings
    EXPECT_TRUE(CorrectieAfsluiten(platform::dialogs(), a.brief, maakEAB(a))) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(f.fx.dialogs.texts().filter(QStringLiteral("NIET gecorrigeerd")), QStringList());
    EXPECT_EQ(f.fustenInBericht().value(0), QStringLiteral("77"));
    f.totaalKloptMetPartijen();
    a.brief.Afsluiten();

    f.fx.dialogs.clear();
    f.fx.dialogs.setDefaultAnswer(platform::Answer::None);
    f.fx.dialogs.answerYes(); // read the note again
    EXPECT_THROW(b.fustenVanPartij1(55), platform::SilentAbort);
    EXPECT_TRUE(f.vraagBegintMet(gewijzigdDoorA)) << f.vragen().join('|').toStdString();
    EXPECT_EQ(f.fustenVanPartij1(), 77);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.fustenOpScherm(), 77);

    b.fustenVanPartij1(55);
    f.fx.dialogs.clear();
    f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
    EXPECT_TRUE(CorrectieAfsluiten(platform::dialogs(), b.brief, maakEAB(b))) << f.fx.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(f.fx.dialogs.texts().filter(QStringLiteral("NIET gecorrigeerd")), QStringList());
    EXPECT_EQ(f.fustenVanPartij1(), 55);
    EXPECT_EQ(f.fustenInBericht().value(0), QStringLiteral("55"));
    f.totaalKloptMetPartijen();
    b.brief.Afsluiten();
}
