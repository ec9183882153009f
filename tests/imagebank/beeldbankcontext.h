#pragma once
// What the image bank's windows are handed, made over a test's central
// module as the program makes it, with the test's answerer: for the tests
// whose fixture has no code lists or delivery-note module of its own.
#include "core/database/dmalg.h"
#include "deliverynotes/modules.h"
#include "deliverynotes/notes/dmeab.h"
#include "masterdata/codelists/dmvbn.h"
#include "tests/support/database/testdm.h"

struct Beeldbankcontext {
    explicit Beeldbankcontext(testsupport::TestDM &fx)
        : vbn(fx.dm)
        , alg(fx.dm)
        , eab(fx.dm, vbn, fx.beeldbank, fx.dialogs)
        , modules{{{{fx.dm, alg, fx.dialogs}, vbn}, fx.beeldbank}, eab}
    {
    }
    masterdata::TDM_VBN vbn;
    core::TDMAlg alg;
    deliverynotes::TDM_EAB eab;
    const deliverynotes::Modules modules;
};
