// The editor's side roads on a real database name the note they wrote in
// their change notice, so that the note list reads that one note again and
// not every note of the years: a lot deleted in the lot grid, photo codes
// typed on a lot, the lot's pictures moved, a clock-transaction message rebuilt, a note made from
// clock transactions, a note deleted from the list's own rows.
#include "deliverynotes/clocktransactions/eabuitekt.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/lots/partijbeelden.h"
#include "deliverynotes/lots/partijfotocodes.h"
#include "deliverynotes/notes/dmeaboverzicht.h"
#include "platform/actions/actiebewaking.h"
#include "platform/actions/wijzigingen.h"
#include "tests/deliverynotes/eabfixture.h"
#include "deliverynotes/forms/notes/notabouwvragen.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace deliverynotes;

namespace {

// What the notices for the note list (notes and lots) named: the notes, or
// -1 for a notice that named none (the list then reads everything).
std::set<int> genoemdeNotas(const QSignalSpy &meldingen)
{
    std::set<int> notas;
    for (const QList<QVariant> &melding : meldingen) {
        const auto wat = melding.at(0).value<platform::Gegevens>();
        if (wat != platform::Gegevens::Notas && wat != platform::Gegevens::Partijen)
            continue;
        const auto rijen = melding.at(1).value<QList<int>>();
        if (rijen.isEmpty())
            notas.insert(-1);
        notas.insert(rijen.begin(), rijen.end());
    }
    return notas;
}

} // namespace

TEST(NotaMeldingen, EveryRoadOfTheEditorNamesItsNote)
{
    struct Geval {
        const char *weg;
        // Runs the road on note 5 (open in the editor's module); returns the note it wrote.
        std::function<int(EABFixture &)> lopen;
    };
    const Geval gevallen[] = {
        {"a lot deleted in the lot grid",
         [](EABFixture &f) {
             platform::Dataset &partijen = *f.eab.cdsPartijen;
             EXPECT_TRUE(partijen.locate(QStringLiteral("NUMMER"), 51));
             partijen.del();
             EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJ_BEELDEN where PARTIJ = 51")), 0);
             return 5;
         }},
        {"a photo code typed on a lot",
         [](EABFixture &f) {
             Aanvoerbrief brief(f.fx.dm, f.vbn, f.eab, f.fx.dialogs);
             PartijFotocodes fotocodes(f.fx.dm, brief);
             const int rij = f.eab.cdsPartijen->locate(QStringLiteral("NUMMER"), 51) ? f.eab.cdsPartijen->recNo() - 1 : -1;
             fotocodes.Ingevoerd(rij, QStringLiteral("C3"), QStringLiteral("C3, d4"));
             EXPECT_EQ(f.fx.kolom(QStringLiteral("select BEELDCODE from EAB_PARTIJ_BEELDEN where PARTIJ = 51 order by VOLGNUMMER")),
                       (QStringList{QStringLiteral("C3"), QStringLiteral("D4")}));
             return 5;
         }},
        {"a lot's pictures moved",
         [](EABFixture &f) {
             PartijBeelden beelden(f.eab, 50);
             platform::Dataset *lijst = beelden.Lijst();
             lijst->setFilter(QStringLiteral("PARTIJ=50"));
             lijst->setFiltered(true);
             lijst->last();
             beelden.Verplaatsen(-1);
             EXPECT_EQ(f.fx.kolom(QStringLiteral("select BEELDCODE from EAB_PARTIJ_BEELDEN where PARTIJ = 50 order by VOLGNUMMER")),
                       (QStringList{QStringLiteral("B2"), QStringLiteral("A1")}));
             return 5;
         }},
        {"a clock-transaction message for a note without buyer",
         [](EABFixture &f) {
             f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, EAB, MAIL_ID) values (70, 1, 5, 'QX')"));
             EXPECT_FALSE(platform::voerBewaaktUit([&] { f.eab.ekt().MaakEKT(f.fx.dialogs, 5, QDateTime::currentDateTime()); }));
             EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EKT where EAB = 5")), 0);
             return 5;
         }},
        {"a note made from clock transactions",
         [](EABFixture &f) {
             f.fx.dialogs.setDefaultAnswer(platform::Answer::Yes);
             f.sql(QStringLiteral("insert into EKT_KWEKERS (FH_NUMMER, NAAM) values (61234, 'Kwekerij Zon')"));
             f.sql(QStringLiteral("insert into EKT (NUMMER, VOLGNUMMER, MAIL_ID, KOPERNUMMER, KWEKERNUMMER, PRODUCTCODE, AANTAL_EENHEDEN, "
                                  "STUKS_PER_EENHEID, AANTAL_KARREN_COMMERCIEEL, TABLEAUS_COMMERCIEEL, PRIJS_INKOOP, TRANSPORTMIDDEL, VERWERKT) "
                                  "values (10, 1, 'mail-1', 2417, 61234, 2731, 4, 50, 1, 1, 0.31, 1, 'N')"));
             const int nota = MaakEABUitEKT(f.fx.dialogs, f.eab, {10}, {});
             EXPECT_GT(nota, 5);
             return nota;
         }},
        {"a note deleted from the list's row",
         [](EABFixture &f) {
             platform::Dataset &lijst = *f.eab.overzicht().cdsEABInfo;
             lijst.open();
             EXPECT_TRUE(lijst.locate(QStringLiteral("NUMMER"), 5));
             lijst.del();
             EXPECT_EQ(f.getal(QStringLiteral("select count(*) from EAB_PARTIJEN where EAB = 5")), 0);
             return 5;
         }},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.weg);
        EABFixture f;
        f.nota(5, QStringLiteral("AANGEMAAKT, SOORT, EINDVESTIGING"), QStringLiteral("'NOW', '9', 2"));
        for (const int partij : {50, 51})
            f.sql(QStringLiteral("insert into EAB_PARTIJEN (NUMMER, EAB, VOLGNUMMER, OMSCHRIJVING) values (%1, 5, %1, 'Tulp')").arg(partij));
        for (const auto &[partij, volgnummer, code] : {std::tuple{50, 1, "A1"}, std::tuple{50, 2, "B2"}, std::tuple{51, 1, "C3"}})
            f.sql(QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (%1, %2, '%3')")
                      .arg(partij)
                      .arg(volgnummer)
                      .arg(QLatin1String(code)));
        f.eab.OpenEAB(5);

        QSignalSpy meldingen(&platform::Wijzigingen::instantie(), &platform::Wijzigingen::gewijzigd);
        const int nota = g.lopen(f);

        EXPECT_EQ(genoemdeNotas(meldingen), std::set<int>{nota});
        f.eab.SluitDatasets();
    }
}
