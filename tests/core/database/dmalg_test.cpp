#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "tests/support/database/testdm.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

namespace {

// The test database checks for no update (CHECK_VERSIE 0): no announcement.
struct GeenUpdate : Updatevenster {
    void ToonNieuweVersie(const QDate &) override { ADD_FAILURE() << "a newer version announced"; }
};

class ProgrammaVersie {
public:
    explicit ProgrammaVersie(const QString &versie)
        : m_oud(QCoreApplication::applicationVersion())
    {
        QCoreApplication::setApplicationVersion(versie);
    }
    ~ProgrammaVersie() { QCoreApplication::setApplicationVersion(m_oud); }

private:
    QString m_oud;
};

// The module makes the program folder the current directory: a private one
// for the test, and both put back afterwards.
class Programmamap {
public:
    Programmamap()
        : m_oudeMap(ProgrammaMap)
        , m_oudeWerkmap(QDir::currentPath())
    {
        ProgrammaMap = metSlash(m_map.path());
    }
    ~Programmamap()
    {
        QDir::setCurrent(m_oudeWerkmap);
        ProgrammaMap = m_oudeMap;
    }
    QString pad() const { return m_map.path(); }

private:
    QTemporaryDir m_map;
    QString m_oudeMap;
    QString m_oudeWerkmap;
};

// Grower rows: the same number at two auctions, a second row for one of them,
// an Ai2 grower (empty auction code) and a row with a code no auction has.
void kwekers(testsupport::TestDM &fx)
{
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (1, 123, '03')"));
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (2, 123, '01')"));
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (3, 123, '03')"));
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (4, 77, NULL)"));
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (5, 88, '25')"));
}

} // namespace

TEST(TDMAlg, VersionTextAndProgramIdentifier)
{
    struct Geval {
        const char *versie;
        const char *tekst;
        const char *id;
    };
    // The running program's version, as it is at the call; a program
    // without one reads as zeros.
    const Geval gevallen[] = {
        {"5.2.0.191", "5.2.0.191", "QXP191"},
        {"2026.12.14.200", "2026.12.14.200", "QXP200"},
        {"2026.12.14", "2026.12.14.0", "QXP0"},
        {"", "0.0.0.0", "QXP0"},
    };
    testsupport::TestDM fx;
    TDMAlg alg{fx.dm};
    for (const Geval &g : gevallen) {
        ProgrammaVersie versie(QString::fromLatin1(g.versie));
        EXPECT_EQ(alg.Get_Versie(), QString::fromLatin1(g.tekst)) << g.versie;
        EXPECT_EQ(alg.Get_ProgrammaID(), QString::fromLatin1(g.id)) << g.versie;
    }
    EXPECT_EQ(alg.DSALgInst, fx.dm.cdsAlginst);
}

TEST(TDMAlg, ZoekNAWNummer)
{
    struct Geval {
        const char *kweker;
        TVeiling veiling;
        int nummer;
    };
    const Geval gevallen[] = {
        {"123", TVeiling::FloraHolland, 1}, // the first of two rows
        {"123", TVeiling::Aalsmeer, 2},
        {"123", TVeiling::Plantion, 0},
        {"77", TVeiling::Ai2, 0},           // a row without auction code is no Ai2 grower
        {"77", TVeiling::Onbepaald, 4},
        {"77", TVeiling::FloraHolland, 0},
        {"88", TVeiling::Ai2, 5},
        {"0123", TVeiling::FloraHolland, 0}, // compared as text
    };
    Programmamap programma;
    testsupport::TestDM fx;
    kwekers(fx);
    TDMAlg alg{fx.dm};
    GeenUpdate geenUpdate;
    alg.DataModuleCreate(geenUpdate, fx.dialogs);
    for (const Geval &g : gevallen) {
        EXPECT_EQ(alg.ZoekNAWNummer(QString::fromLatin1(g.kweker), g.veiling), g.nummer) << g.kweker << int(g.veiling);
        // The grower rows stay on the row found, or at their end.
        if (g.nummer > 0)
            EXPECT_EQ(fx.dm.cdsNAW->fieldByName(QStringLiteral("NUMMER")).asInteger(), g.nummer);
        else
            EXPECT_TRUE(fx.dm.cdsNAW->eof());
    }

    // Closed grower rows are opened first.
    fx.dm.cdsNAW->close();
    EXPECT_EQ(alg.ZoekNAWNummer(QStringLiteral("123"), TVeiling::Aalsmeer), 2);
}

TEST(TDMAlg, CreationOpensTheGrowerRowsAndListsTheGrowersOwnNumbers)
{
    Programmamap programma;
    testsupport::TestDM fx;
    fx.dm.cdsNAW->close();
    kwekers(fx);
    TDMAlg alg{fx.dm};
    GeenUpdate geenUpdate;
    alg.DataModuleCreate(geenUpdate, fx.dialogs);
    EXPECT_TRUE(fx.dm.cdsNAW->active());
    EXPECT_EQ(fx.dm.cdsNAW->recordCount(), 5);
    EXPECT_EQ(QDir::currentPath(), QDir(programma.pad()).canonicalPath());
    const QList<EigenKwekernummer> verwacht{
        {QStringLiteral("123"), TVeiling::FloraHolland},
        {QStringLiteral("123"), TVeiling::Aalsmeer},
        {QStringLiteral("88"), TVeiling::Ai2},
    };
    EXPECT_EQ(alg.EigenKwekernummers, verwacht);

    // Open grower rows are refreshed, and the list follows them.
    fx.dm.ExecSQL(QStringLiteral("insert into NAW (NUMMER, KWEKER, VEILINGCODE) values (6, 555, '06')"));
    alg.DataModuleCreate(geenUpdate, fx.dialogs);
    EXPECT_EQ(fx.dm.cdsNAW->recordCount(), 6);
    EXPECT_EQ(alg.EigenKwekernummers.last(), (EigenKwekernummer{QStringLiteral("555"), TVeiling::Plantion}));
}
