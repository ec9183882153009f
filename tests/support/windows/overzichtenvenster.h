#pragma once
// "Overzichten" opened from its main-menu item on a test shell, with `test`
// run on the window while it is shown: for the window's tests and pictures.
#include "orders/forms/results/frmoverzichten.h"
#include "orders/installatie.h"
#include "tests/support/windows/testshell.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

// Opens "Overzichten" from the main menu and runs `test` on it.
inline void metOverzichten(core::TDM &dm, masterdata::TDM_VBN &vbn, const std::function<void(orders::TfrmOverzichten &)> &test)
{
    testsupport::TestShell shell;
    orders::installeerOverzichten(shell, dm, vbn);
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
