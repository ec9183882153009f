// EDI mailbox, subject and colour per auction site, and the move of the retired
// Bleiswijk address when the settings open.
#include "core/settings/datafolders.h"
#include "core/database/dm.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testdm.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Each address and subject column holds its own name, so a result shows
// where it was read.
void zetAdressen(testsupport::TestDM &fx)
{
    // Both %1 marks are filled with the column name, giving for example: set EM_RM = 'EM_RM'.
    for (const char *kolom : {"EM_VELING", "EM_EELDE", "EM_BVH_NW", "EM_BVH_BW", "EM_VEL2", "EM_RM", "EM_EDE", "EM_AI2",
                              "EM_BB", "EM_SUBJECT", "EM_SUB2", "EM_PLANTION_SUBJECT", "EM_AI2_SUBJECT"})
        fx.dm.ExecSQL(QStringLiteral("update ALGINST set %1 = '%1'").arg(QString::fromLatin1(kolom)));
    // The updates bypass the open dataset, which would otherwise keep its old values.
    fx.dm.cdsAlginst->refresh();
}

} // namespace

TEST(Veilingadressen, AddressSubjectAndColourPerSite)
{
    testsupport::TestDM fx;
    zetAdressen(fx);
    using enum TVestiging;
    struct Geval {
        TVestiging vestiging;
        bool waarschuwing;
        bool connect;
        const char *adres;
        const char *onderwerp;
        qint32 kleur;
    };
    // With connect set, Eelde and Bleiswijk switch to EM_BB and to the colour Naaldwijk has, while
    // RheinMaas and Aalsmeer keep their own. A warning changes only the colour, to 255, and gives
    // way to connect: Bleiswijk with both flags gets 7908094. Ede and Plantion share one address
    // and subject.
    const Geval gevallen[] = {
        {vesRijnsburg, false, false, "EM_VELING", "EM_SUBJECT", 16753994},
        {vesEelde, false, false, "EM_EELDE", "EM_SUBJECT", 16763283},
        {vesNaaldwijk, false, false, "EM_BVH_NW", "EM_SUBJECT", 7908094},
        {vesBleiswijk, false, false, "EM_BVH_BW", "EM_SUBJECT", 4491773},
        {vesAalsmeer, false, false, "EM_VEL2", "EM_SUB2", 6314999},
        {vesEde, false, false, "EM_EDE", "EM_PLANTION_SUBJECT", 11184379},
        {vesPlantion, false, false, "EM_EDE", "EM_PLANTION_SUBJECT", 11184379},
        {vesRheinMaas, false, false, "EM_RM", "EM_SUBJECT", 11528595},
        {vesAi2, false, false, "EM_AI2", "EM_AI2_SUBJECT", 11184379},
        {vesBleiswijk, true, false, "EM_BVH_BW", "EM_SUBJECT", 255},
        {vesEelde, false, true, "EM_BB", "EM_SUBJECT", 7908094},
        {vesBleiswijk, true, true, "EM_BB", "EM_SUBJECT", 7908094}, // the warning is not shown for Connect
        {vesRheinMaas, false, true, "EM_RM", "EM_SUBJECT", 11528595},
        {vesAalsmeer, false, true, "EM_VEL2", "EM_SUB2", 6314999},
        {vesOnbepaald, false, false, "vorig adres", "vorig onderwerp", 12345},
        {vesOnbepaald, true, true, "vorig adres", "vorig onderwerp", 255},
    };
    for (const Geval &g : gevallen) {
        // Recognisable start values, because the call fills its last three arguments in place. For
        // vesOnbepaald address and subject must come back untouched, and the colour as well unless
        // the warning is set.
        QString adres = QStringLiteral("vorig adres");
        QString onderwerp = QStringLiteral("vorig onderwerp");
        qint32 kleur = 12345;
        fx.dm.veilingadressen().Get_VeilingEmail(g.vestiging, g.waarschuwing, g.connect, adres, onderwerp, kleur);
        const std::string geval = (VestigingToString(g.vestiging) + QStringLiteral(" %1 %2").arg(g.waarschuwing).arg(g.connect)).toStdString();
        EXPECT_EQ(adres, QString::fromLatin1(g.adres)) << geval;
        EXPECT_EQ(onderwerp, QString::fromLatin1(g.onderwerp)) << geval;
        EXPECT_EQ(kleur, g.kleur) << geval;
    }
}

TEST(Veilingadressen, RetiredBleiswijkAddressMovesToNaaldwijkWhenTheSettingsOpen)
{
    QTemporaryDir programma;
    const QString oudProgramma = ProgrammaMap;
    // The global folder is pointed at a temporary one, so the test reads its own settings file.
    // File names are appended directly, so the value must end in a slash.
    ProgrammaMap = programma.path() + QLatin1Char('/');
    // The QSettings object is a temporary: it writes the file when it is destroyed at the end of
    // this statement, before the settings are opened below.
    QSettings(ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("Veiling/EdiAdresNaaldwijk"), QStringLiteral("naaldwijk@edi.test"));

    struct Geval {
        const char *bleiswijk;
        const char *daarna;
        bool melding;
    };
    // Only the retired address is replaced, by the Naaldwijk address from the ini file, with a
    // message. An address of the grower's own stays and brings no message.
    const Geval gevallen[] = {
        {"EDI.Bleiswijk.Bloemistenklok@FloraHolland.com", "naaldwijk@edi.test", true},
        {"eigen@edi.test", "eigen@edi.test", false},
    };
    testsupport::TestDM fx;
    for (const Geval &g : gevallen) {
        fx.dm.ExecSQL(QStringLiteral("update ALGINST set EM_BVH_BW = '%1'").arg(QString::fromLatin1(g.bleiswijk)));
        fx.dialogs.clear();
        // The move takes place on opening, so the dataset is closed and opened again after the
        // direct update.
        fx.dm.cdsAlginst->close();
        fx.dm.cdsAlginst->open();
        // Checked in the table and in the open dataset, since the new address has to reach both.
        EXPECT_EQ(fx.dm.Get_StrValue(QStringLiteral("select EM_BVH_BW from ALGINST")), QString::fromLatin1(g.daarna));
        EXPECT_EQ(fx.dm.cdsAlginst->fieldByName(QStringLiteral("EM_BVH_BW")).asString(), QString::fromLatin1(g.daarna));
        EXPECT_EQ(fx.dialogs.texts(),
                  g.melding ? QStringList{QStringLiteral("Let op emailadres-wijziging doorgevoerd: Bleiswijk (bloemistenklok) "
                                                         "gaat voortaan naar \"naaldwijk@edi.test\"")}
                            : QStringList{});
    }
    // The folder is global and outlives this test. Keep the checks above non-fatal: a failing
    // ASSERT would return before this line and leave later tests with a folder that is gone.
    ProgrammaMap = oudProgramma;
}
