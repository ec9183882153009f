#pragma once
// The code-list module on a fresh copy of the sample code-list database, for
// the tests of this folder. start() runs the module's creation, so a test can
// change the file's rows first.
#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/system/registrystate.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/database/testvbn.h"

#include <QTemporaryDir>

#include <memory>

class VbnModule {
public:
    // With its own scripted dialogs and per-user values, beside a central
    // data module of its own that opens no database.
    VbnModule()
        : dialogs(testsupport::ScriptedDialogs::install())
        , m_eigenHoofd(std::make_unique<core::TDM>(dialogs))
        , hoofd(*m_eigenHoofd)
        , dm(hoofd)
    {
        platform::RegistryState::setFilePath(m_instellingen.filePath(QStringLiteral("registry.ini")));
    }
    // Next to a central data module, sharing its dialogs and per-user values.
    VbnModule(core::TDM &centraal, testsupport::ScriptedDialogs &gedeeld)
        : dialogs(gedeeld)
        , hoofd(centraal)
        , dm(centraal)
    {
    }

    void start() { dm.DataModuleCreate(vbn.path(), dialogs); }

private:
    QTemporaryDir m_instellingen;

public:
    testsupport::TestVbnDatabase vbn;
    testsupport::ScriptedDialogs &dialogs;

private:
    std::unique_ptr<core::TDM> m_eigenHoofd;

public:
    core::TDM &hoofd;
    masterdata::TDM_VBN dm;
};
