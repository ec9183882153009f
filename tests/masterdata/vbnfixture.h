#pragma once
// The code-list module on a fresh copy of the sample code-list database, for
// the tests of this folder. start() runs the module's creation, so a test can
// change the file's rows first.
#include "masterdata/dmvbn.h"
#include "platform/registrystate.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testvbn.h"

#include <QTemporaryDir>

class VbnModule {
public:
    // With its own scripted dialogs and per-user values.
    VbnModule()
        : dialogs(testsupport::ScriptedDialogs::install())
    {
        platform::RegistryState::setFilePath(m_instellingen.filePath(QStringLiteral("registry.ini")));
    }
    // Next to a central data module, sharing its dialogs and per-user values.
    explicit VbnModule(testsupport::ScriptedDialogs &gedeeld)
        : dialogs(gedeeld)
    {
    }

    void start() { dm.DataModuleCreate(vbn.path()); }

private:
    QTemporaryDir m_instellingen;

public:
    testsupport::TestVbnDatabase vbn;
    testsupport::ScriptedDialogs &dialogs;
    masterdata::TDM_VBN dm;
};
