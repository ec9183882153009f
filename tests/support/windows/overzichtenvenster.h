#pragma once
// "Overzichten" opened from its main-menu item on a test shell, with `test`
// run on the window while it is shown, and the modules the result windows
// are handed: for the windows' tests and pictures.
#include "core/database/dmalg.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "orders/clocktransactions/dmekt.h"
#include "orders/forms/results/frmoverzichten.h"
#include "orders/installatie.h"
#include "orders/orders/dmorderrespons.h"
#include "orders/orders/dmorders.h"
#include "orders/ordermodules.h"
#include "platform/actions/dialogs.h"
#include "tests/support/database/testdm.h"
#include "tests/support/windows/testshell.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

// The modules as the program makes them, on the test's main database `fx`
// and code lists `vbn`; the result windows read only those two.
struct OverzichtModules {
    OverzichtModules(testsupport::TestDM &fx, masterdata::TDM_VBN &vbn)
        : eab(fx.dm, vbn, fx.beeldbank, fx.dialogs)
        , bestellingen(fx.dm, vbn, fx.dialogs)
        , respons(fx.dm, vbn, bestellingen)
        , ekt(fx.dm, vbn, fx.dialogs)
        , alg(fx.dm)
        , modules{fx.dm, alg, platform::installedDialogs(), vbn, fx.beeldbank, eab, bestellingen, respons, ekt}
    {
    }

    deliverynotes::TDM_EAB eab;
    orders::TDM_ORDERS bestellingen;
    orders::TDM_OrderRespons respons;
    orders::TDM_EKT ekt;
    core::TDMAlg alg;
    const orders::OrderModules modules;
};

// Opens "Overzichten" from the main menu and runs `test` on it.
inline void metOverzichten(testsupport::TestDM &fx, masterdata::TDM_VBN &vbn, const std::function<void(orders::TfrmOverzichten &)> &test)
{
    const OverzichtModules m{fx, vbn};
    testsupport::TestShell shell;
    orders::installeerOverzichten(shell, m.modules);
    bool getoond = false;
    shell.toonForm = [&](QDialog &form) {
        auto *venster = qobject_cast<orders::TfrmOverzichten *>(&form);
        ASSERT_NE(venster, nullptr);
        getoond = true;
        test(*venster);
    };
    ASSERT_TRUE(shell.acties.contains(QStringLiteral("ophaal.opbrengsten")));
    shell.acties.value(QStringLiteral("ophaal.opbrengsten"))();
    EXPECT_TRUE(getoond);
}
