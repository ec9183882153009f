// Click-to-sort on up to four keys: the index names and definitions a row of
// clicks makes, the order the rows then have, fields without an order, and a
// real click on a grid's column title.
#include "core/database/dm.h"
#include "core/database/dmcdsindex.h"
#include "core/forms/kolomsortering.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/system/logging.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace core;
using platform::Dataset;
using testsupport::ScriptedDialogs;

namespace {

// Fields in this order: NUMMER, KODE, PRODUKTKODE, NAAM, PRIJS, MEMO, so the
// index numbers are 2 to 7.
class Sorteertabel {
public:
    // Makes and fills the table through the module, then points cds at it without opening it, so
    // that a test can still add calculated or lookup fields first. KODE, PRODUKTKODE and PRIJS
    // hold duplicates, so later sort keys have ties to break.
    explicit Sorteertabel(testsupport::TestDM &fx)
    {
        fx.dm.ExecSQL(QStringLiteral("create table SORTEER (NUMMER integer not null primary key, KODE varchar(10), "
                                     "PRODUKTKODE varchar(10), NAAM varchar(20), PRIJS double precision, MEMO blob sub_type text)"));
        for (const char *rij : {"(1, 'B', 'X', 'jan', 3, 'een')", "(2, 'A', 'Y', 'piet', 1, null)",
                                "(3, 'B', 'Z', 'klaas', 2, null)", "(4, 'A', 'X', 'ans', 2, null)"})
            fx.dm.ExecSQL(QStringLiteral("insert into SORTEER values ") + QString::fromLatin1(rij));
        cds.setConnectionName(fx.dm.verbinding());
        cds.setCommandText(QStringLiteral("select * from SORTEER"));
    }

    // Gives NUMMER, column 0, row by row in the order of the current view, so one list shows the
    // whole sort order.
    QList<int> volgorde()
    {
        QList<int> nummers;
        for (int rij = 0; rij < cds.viewRowCount(); ++rij)
            nummers.append(cds.valueAt(rij, 0).toInt());
        return nummers;
    }

    // Looks up the definition that belongs to the current index name and returns a copy. Without a
    // match, for instance when the dataset is sorted by index field names and has no definitions,
    // the result is nullopt.
    std::optional<platform::IndexDef> huidigeDefinitie() const
    {
        for (const platform::IndexDef &def : cds.indexDefs()) {
            if (def.name == cds.indexName())
                return def;
        }
        return std::nullopt;
    }

    Dataset cds;
};

} // namespace

TEST(TdmCdsIndex, KlikkenBouwtTotVierSleutelsOp)
{
    testsupport::TestDM fx;
    Sorteertabel t(fx);
    t.cds.open();
    platform::LogRecorder log;

    // The steps form one series of clicks: each starts from the index the previous one left, so
    // changing their order or leaving one out changes the names expected after it.
    const struct {
        const char *veld;
        // The name has four two-digit field numbers, 00 for an unused place, then one letter for
        // each place, J for descending. In ix_05030000NJNN, NAAM (5) comes first ascending and
        // KODE (3) second descending.
        const char *naam;
        const char *velden;
        const char *aflopend;
        // Rows with equal keys are expected in NUMMER order: KODE descending gives 1, 3 for B and
        // then 2, 4 for A.
        QList<int> volgorde; // empty: not checked
    } stappen[] = {
        {"KODE", "ix_03000000NNNN", "KODE", "", {2, 4, 1, 3}},
        {"KODE", "ix_03000000JNNN", "KODE", "KODE", {1, 3, 2, 4}},
        {"NAAM", "ix_05030000NJNN", "NAAM;KODE", "KODE", {4, 1, 3, 2}},
        {"KODE", "ix_03050000NNNN", "KODE;NAAM", "", {4, 2, 1, 3}}, // a lower key comes first, ascending
        {"PRIJS", "ix_06030500NNNN", "PRIJS;KODE;NAAM", "", {2, 4, 3, 1}},
        {"PRIJS", "ix_06030500JNNN", "PRIJS;KODE;NAAM", "PRIJS", {1, 4, 3, 2}},
        {"NUMMER", "ix_02060305NJNN", "NUMMER;PRIJS;KODE;NAAM", "PRIJS", {1, 2, 3, 4}},
        {"PRODUKTKODE", "ix_04020603NNJN", "PRODUKTKODE;NUMMER;PRIJS;KODE", "PRIJS", {1, 4, 2, 3}}, // NAAM drops off
        {"kode", "ix_03040206NNNJ", "KODE;PRODUKTKODE;NUMMER;PRIJS", "PRIJS", {4, 2, 1, 3}},
    };
    for (const auto &s : stappen) {
        // A click on the first key reverses its direction. Another field moves to the front,
        // ascending, and the rest keep their order and direction. The last step writes kode in
        // small letters and still has to find the field.
        TdmCdsIndex::SorteerOpKolom(&t.cds, QString::fromLatin1(s.veld), fx.dialogs);
        const std::optional<platform::IndexDef> def = t.huidigeDefinitie();
        ASSERT_TRUE(def) << s.veld;
        EXPECT_EQ(def->name, QString::fromLatin1(s.naam)) << s.veld;
        EXPECT_EQ(def->fields, QString::fromLatin1(s.velden)) << s.veld;
        EXPECT_EQ(def->descFields, QString::fromLatin1(s.aflopend)) << s.veld;
        if (!s.volgorde.isEmpty()) {
            EXPECT_EQ(t.volgorde(), s.volgorde) << s.veld;
        }
    }
    EXPECT_TRUE(fx.dialogs.questions().empty());

    // QStringList::contains compares whole entries. The bare "De huidige index:" therefore belongs
    // to a click made while no index was set, and the texts have to match to the letter, the
    // spelling DescFileds included.
    const QStringList regels = log.texts(platform::LogChannel::General);
    EXPECT_TRUE(regels.contains(QStringLiteral("De huidige index:")));
    EXPECT_TRUE(regels.contains(QStringLiteral("De nieuwe index:ix_03000000NNNN")));
    EXPECT_TRUE(regels.contains(QStringLiteral("cds.AddIndex(ix_03000000JNNN,KODE, [] , KODE);")));
    EXPECT_TRUE(regels.contains(QStringLiteral("DescFileds van laatste index : KODE")));
}

TEST(TdmCdsIndex, EenIndexVanDezelfdeVolgordeWordtHergebruikt)
{
    testsupport::TestDM fx;
    Sorteertabel t(fx);
    t.cds.open();
    for (int klik = 0; klik < 5; ++klik)
        TdmCdsIndex::SorteerOpKolom(&t.cds, QStringLiteral("NAAM"), fx.dialogs);
    EXPECT_EQ(t.cds.indexName(), QStringLiteral("ix_05000000NNNN"));
    // Five clicks alternate between ascending and descending and end ascending. They leave two
    // definitions, one for each direction, because a name that exists already is used again.
    EXPECT_EQ(t.cds.indexDefs().size(), 2);
}

TEST(TdmCdsIndex, AflopendOpDeExacteVeldnaam)
{
    testsupport::TestDM fx;
    Sorteertabel t(fx);
    t.cds.open();
    // KODE is also the end of the name PRODUKTKODE. Looking for it as a piece of text in the
    // descending fields would wrongly make KODE descending too.
    t.cds.addIndex(QStringLiteral("ixEigen"), QStringLiteral("PRODUKTKODE;KODE"), QStringLiteral("PRODUKTKODE"));
    t.cds.setIndexName(QStringLiteral("ixEigen"));

    const std::optional<TIndex> index = NieuweIndex(t.cds, QStringLiteral("NAAM"));
    ASSERT_TRUE(index);
    // NAAM (5) goes in front of PRODUKTKODE (4) and KODE (3), and the single J stays with
    // PRODUKTKODE. The index made by hand is read by its fields, since its name ixEigen holds no
    // numbers.
    EXPECT_EQ(index->IndexNaam(), QStringLiteral("ix_05040300NJNN"));
    EXPECT_EQ(index->AflopendeVelden(), QStringLiteral("PRODUKTKODE"));

    TdmCdsIndex::SorteerOpKolom(&t.cds, QStringLiteral("NAAM"), fx.dialogs);
    EXPECT_EQ(t.cds.indexName(), QStringLiteral("ix_05040300NJNN"));
}

TEST(TdmCdsIndex, VeldenZonderVolgorde)
{
    testsupport::TestDM fx;
    Sorteertabel t(fx);
    // Added before open, while the set of fields can still be extended.
    t.cds.addCalculatedField(QStringLiteral("BEREKEND"), QMetaType::Int);
    t.cds.onCalcFields = [](Dataset &ds) {
        ds.fieldByName(QStringLiteral("BEREKEND")).setAsInteger(-ds.fieldByName(QStringLiteral("NUMMER")).asInteger());
    };
    t.cds.open();
    // Gives the dataset an order to lose: after each refused sort it must still be sorted by NAAM,
    // with no index definition added.
    t.cds.setIndexFieldNames(QStringLiteral("NAAM"));

    const struct {
        QString veld;
        QString melding; // empty: silent
    } gevallen[] = {
        {QStringLiteral("BEREKEND"), {}},
        {QStringLiteral("MEMO"), QStringLiteral("Sorteren op dit veld is niet mogelijk(MEMO)")},
        {QStringLiteral("BESTAATNIET"), QStringLiteral("Sorteren op dit veld is niet mogelijk(BESTAATNIET)")},
    };
    for (const auto &g : gevallen) {
        fx.dialogs.clear();
        TdmCdsIndex::SorteerOpKolom(&t.cds, g.veld, fx.dialogs);
        EXPECT_EQ(fx.dialogs.texts(), g.melding.isEmpty() ? QStringList() : QStringList{g.melding}) << g.veld.toStdString();
        fx.dialogs.clear();
        // SorteerDataset takes no dialogs and has to stay silent for the same fields, also where
        // SorteerOpKolom reports MEMO or the unknown name.
        fx.dm.SorteerDataset(&t.cds, g.veld);
        EXPECT_TRUE(fx.dialogs.questions().empty()) << g.veld.toStdString();
        EXPECT_EQ(t.cds.indexFieldNames(), QStringLiteral("NAAM")) << g.veld.toStdString();
        EXPECT_TRUE(t.cds.indexDefs().isEmpty()) << g.veld.toStdString();
        // The NAAM order is ans, jan, klaas, piet, which are the numbers 4, 1, 3, 2.
        EXPECT_EQ(t.volgorde(), QList<int>({4, 1, 3, 2})) << g.veld.toStdString();
    }
}

TEST(TdmCdsIndex, OpzoekveldSorteertOpZijnSleutelvelden)
{
    testsupport::TestDM fx;
    Sorteertabel t(fx);
    // A dataset of its own for the lookups, opened before cds because the lookup fields take their
    // values from it. Declared after t, it is destroyed before t.cds.
    Dataset bron;
    bron.setConnectionName(fx.dm.verbinding());
    bron.setCommandText(QStringLiteral("select * from SORTEER"));
    bron.open();
    t.cds.addLookupField(QStringLiteral("OP_KODE"), QMetaType::QString, 20, QStringLiteral("KODE"), &bron,
                         QStringLiteral("KODE"), QStringLiteral("NAAM"));
    t.cds.addLookupField(QStringLiteral("OP_KODE_PRIJS"), QMetaType::QString, 20, QStringLiteral("KODE;PRIJS"), &bron,
                         QStringLiteral("KODE;PRIJS"), QStringLiteral("NAAM"));
    t.cds.addLookupField(QStringLiteral("OP_NAAM_NUMMER"), QMetaType::QString, 20, QStringLiteral("NAAM;NUMMER"), &bron,
                         QStringLiteral("NAAM;NUMMER"), QStringLiteral("KODE"));
    t.cds.open();

    // The lookup shows NAAM but sorts on its key field KODE, so the index is the same as after a
    // click on KODE itself.
    TdmCdsIndex::SorteerOpKolom(&t.cds, QStringLiteral("OP_KODE"), fx.dialogs);
    EXPECT_EQ(t.cds.indexName(), QStringLiteral("ix_03000000NNNN"));
    EXPECT_EQ(t.volgorde(), QList<int>({2, 4, 1, 3}));

    // Two key fields cannot be numbered, so both lookups lead to the same
    // index name; each must still get its own order.
    TdmCdsIndex::SorteerOpKolom(&t.cds, QStringLiteral("OP_KODE_PRIJS"), fx.dialogs);
    // The fields of the previous index follow the new key, so KODE appears twice. PRIJS now breaks
    // the ties: 2 and 4 for A, then 3 (price 2) before 1 (price 3) for B.
    EXPECT_EQ(t.huidigeDefinitie()->fields, QStringLiteral("KODE;PRIJS;KODE"));
    EXPECT_EQ(t.volgorde(), QList<int>({2, 4, 3, 1}));
    TdmCdsIndex::SorteerOpKolom(&t.cds, QStringLiteral("OP_NAAM_NUMMER"), fx.dialogs);
    // If the index were reused by its name alone, the definition and order of the previous lookup
    // would remain here. The order by NAAM, 4, 1, 3, 2, shows that it was replaced.
    EXPECT_EQ(t.huidigeDefinitie()->fields, QStringLiteral("NAAM;NUMMER;KODE;PRIJS;KODE"));
    EXPECT_EQ(t.volgorde(), QList<int>({4, 1, 3, 2}));
}

TEST(TDM, SorteerDatasetBegintBijDeIndexvelden)
{
    testsupport::TestDM fx;
    for (const char *koper : {"(1, 'Zonnebloem')", "(2, 'Anjer')", "(3, 'Tulp')"})
        fx.dm.ExecSQL(QStringLiteral("insert into KOPERS (NUMMER, NAAM) values ") + QString::fromLatin1(koper));
    Dataset *kopers = fx.dm.cdsKopers;
    // The filter goes off so that it cannot hide any of the three buyers, and refresh brings in
    // the rows inserted with SQL.
    kopers->setFiltered(false);
    kopers->refresh();
    ASSERT_EQ(kopers->indexFieldNames(), QStringLiteral("NAAM"));

    fx.dm.SorteerDataset(kopers, QStringLiteral("NUMMER"));
    // The existing order by NAAM counts as the previous key even though it was set as field names
    // and not as a named index: NUMMER (2) comes first and NAAM (3) moves to second place.
    EXPECT_EQ(kopers->indexName(), QStringLiteral("ix_02030000NNNN"));
    fx.dm.SorteerDataset(kopers, QStringLiteral("NUMMER"));
    EXPECT_EQ(kopers->indexName(), QStringLiteral("ix_02030000JNNN"));
    QList<int> nummers;
    for (kopers->first(); !kopers->eof(); kopers->next())
        nummers.append(kopers->fieldByName(QStringLiteral("NUMMER")).asInteger());
    EXPECT_EQ(nummers, QList<int>({3, 2, 1}));
    EXPECT_TRUE(fx.dialogs.questions().empty());
}

TEST(SorteerBijKolomklik, KlikOpKolomtitelSorteert)
{
    testsupport::TestDM fx;
    Sorteertabel t(fx);
    t.cds.open();
    platform::DatasetModel model(&t.cds);
    model.setColumns({QStringLiteral("NAAM"), QStringLiteral("KODE")});
    QTableView grid;
    grid.setModel(&model);
    SorteerBijKolomklik(&grid, platform::installedDialogs());
    grid.resize(400, 200);
    grid.show();
    // Waits until the window is shown, so that the header has its layout before positions are
    // taken from it and the click is sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    QHeaderView *koppen = grid.horizontalHeader();
    // The middle of the second title, KODE, in the coordinates of the header's viewport, which is
    // also the widget that receives the click.
    const QPoint kode(koppen->sectionViewportPosition(1) + koppen->sectionSize(1) / 2, koppen->height() / 2);
    QTest::mouseClick(koppen->viewport(), Qt::LeftButton, {}, kode);
    EXPECT_EQ(t.cds.indexName(), QStringLiteral("ix_03000000NNNN"));
    QTest::mouseClick(koppen->viewport(), Qt::LeftButton, {}, kode);
    EXPECT_EQ(t.cds.indexName(), QStringLiteral("ix_03000000JNNN"));
    // Descending on KODE puts the B rows first, and jan (number 1) leads them, so the model shows
    // the new order too.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("jan"));
}
