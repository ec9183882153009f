#pragma once
// The central data module and the code-list module side by side, as the
// master-list windows use them, with one set of scripted dialogs.
#include "core/database/dmalg.h"
#include "masterdata/modules.h"
#include "tests/masterdata/vbnfixture.h"
#include "tests/support/database/testdm.h"

struct StamlijstModules {
    StamlijstModules()
        : vbn(hoofd.dm, hoofd.dialogs)
    {
        vbn.start();
    }

    testsupport::TestDM hoofd;
    VbnModule vbn;
    core::TDMAlg alg{hoofd.dm};
    // What the master-data windows are handed.
    const masterdata::Modules modules{{hoofd.dm, alg, hoofd.dialogs}, vbn.dm};
};
