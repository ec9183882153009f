#!/usr/bin/env python3
"""The layer check (lagen.py) on small trees: it passes a clean tree and fails
on each kind of offence planted in it, however it is spelled."""
import os
import subprocess
import sys
import tempfile
import unittest

LAGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'lagen.py')

# A clean tree: the platform with its answerer and datasets, core below
# masterdata, each with logic and windows, the bridge on corebase, and the
# start-up that installs the answerer.
CLEAN = {
    'platform/CMakeLists.txt': '''
tulvermark_library(platform SOURCES actions/dialogs.cpp actions/dialogs.h dataset/dataset.h dataset/datasetmodel.cpp
  LIBS Qt6::Core)
tulvermark_library(platform_gui SOURCES forms/qtdialogs.cpp LIBS platform Qt6::Widgets)
''',
    'platform/actions/dialogs.h': 'namespace platform {\nclass Dialogs;\nDialogs &dialogs();\n}\n',
    'platform/actions/dialogs.cpp': '#include "platform/actions/dialogs.h"\nnamespace platform {\n'
                                    'void f() { dialogs(); }\n}\n',
    'platform/dataset/dataset.h': 'namespace platform {\nclass Dataset {\npublic:\n    Dialogs &dialogs();\n};\n'
                                  'class DatasetModel {\npublic:\n    Dataset &dataset();\n};\n}\n',
    'platform/dataset/datasetmodel.cpp': '#include "platform/dataset/dataset.h"\nnamespace platform {\n'
                                         'void f(Dataset &ds) { ds.dialogs().warning(); }\n}\n',
    'platform/forms/qtdialogs.cpp': '#include <platform/actions/dialogs.h>\n',
    'core/CMakeLists.txt': '''
add_library(corebase STATIC helpers/utype.cpp helpers/utype.h)
target_link_libraries(corebase PUBLIC Qt6::Core)
tulvermark_library(core SOURCES database/dm.cpp database/dm.h helpers/tekst.h LIBS corebase platform)
tulvermark_library(core_gui SOURCES forms/frmsql.cpp LIBS core platform_gui Qt6::Widgets)
''',
    'core/helpers/utype.h': '',
    'core/helpers/utype.cpp': '#include "core/helpers/utype.h"\n',
    'core/helpers/tekst.h': '',
    'core/database/dm.h': '#include "platform/dataset/dataset.h"\nnamespace core {\nclass TDM {\npublic:\n'
                          '    platform::Dataset *cdsPOS3;\n    platform::Dataset &Pos3();\n'
                          '    const platform::Dataset *Lijst() const;\n'
                          '    platform::Dataset *maak(const char *naam);\n};\n}\n',
    'core/database/dm.cpp': '#include "core/database/dm.h"\n#include "core/helpers/tekst.h"\n'
                            'void TDM::f() { SqlOpdracht q(db, QStringLiteral("select * from POS3")); }\n',
    'core/forms/frmsql.cpp': '#include "core/database/dm.h"\n#include <platform/actions/dialogs.h>\n'
                             '// Not platform::dialogs(): the window is handed its answerer.\n'
                             'void f(core::TDM &dm, Shell *s) { s->dialogs().showMessage(QStringLiteral("Selecteer een rij")); '
                             'dm.cdsPOS3->open(); }\n'
                             # Its own `voerUit`: the namespace is opened only to declare.
                             'namespace platform {\nclass Dataset;\n}\nbool voerUit(int opdracht);\n'
                             'bool g() { return voerUit(1); }\n',
    'masterdata/CMakeLists.txt': '''
tulvermark_library(masterdata SOURCES codelists/dmvbn.cpp codelists/dmvbn.h codelists/vbnproducten.h LIBS core)
tulvermark_library(masterdata_gui SOURCES forms/frmpos3.cpp forms/frmpos3.h installatie.cpp
  LIBS masterdata core_gui Qt6::Widgets)
''',
    'masterdata/codelists/dmvbn.h': '#include "core/database/dm.h"\nclass TDM_VBN {\n'
                                    '    platform::Dataset *cdsPOS1;\n    platform::Dataset &Pos1();\n};\n',
    # Core's dataset factory makes master data a set of its own.
    'masterdata/codelists/dmvbn.cpp': '#include "masterdata/codelists/dmvbn.h"\n'
                                      'void f(core::TDM &dm) { dm.maak("POS1"); }\n',
    'masterdata/installatie.cpp': '#include "masterdata/forms/frmpos3.h"\n'
                                  'void installeer(Shell &shell) { shell.menuActie("pos3", [] {}); }\n',
    # A view of core's list through a const pointer owns nothing.
    'masterdata/codelists/vbnproducten.h': 'struct Lijsten {\n    const platform::Dataset *cdsPOS3;\n};\n',
    # Its own subsystem's sets, the dataset layer's accessor, a raw string
    # without a statement and a macro over a member call.
    'masterdata/forms/frmpos3.h': '#include "masterdata/codelists/dmvbn.h"\nnamespace platform {\nclass Dataset;\n}\n'
                                  '#define TOON(x) (x).dialogs().warning()\n',
    'masterdata/forms/frmpos3.cpp': '#include "masterdata/forms/frmpos3.h"\nusing namespace platform;\n'
                                    'void f(TDM_VBN &vbn, Modules &m, DatasetModel &model) { vbn.Pos1().open(); '
                                    'vbn.cdsPOS1->open(); m.dialogs.warning(); model.dataset().open(); '
                                    'TOON(m); zoek(R"(^\\d+;\\d+$)"); }\n',
    'bridge/CMakeLists.txt': '''
add_library(dravelinkclient STATIC strtoarray.cpp strtoarray.h)
target_link_libraries(dravelinkclient PUBLIC corebase Qt6::Core)
add_library(Dravelink SHARED dravelink.cpp)
target_link_libraries(Dravelink PRIVATE dravelinkclient)
''',
    'bridge/strtoarray.h': '#include "core/helpers/utype.h"\n',
    'bridge/strtoarray.cpp': '#include "bridge/strtoarray.h"\n',
    'bridge/dravelink.cpp': '#include "bridge/strtoarray.h"\n',
    'app/CMakeLists.txt': 'add_executable(tulvermark main.cpp opstart.cpp)\n',
    'app/main.cpp': '#include "platform/actions/dialogs.h"\nint main() { platform::dialogs(); }\n',
    'app/opstart.cpp': '#include "platform/actions/dialogs.h"\n#include "masterdata/forms/frmpos3.h"\n'
                       'void maak() { make(platform::dialogs()); }\n',
}

# Each planted offence: the files it adds or replaces, and what the check must say.
PLANTED = {
    'an unqualified call after using namespace platform': (
        {'masterdata/codelists/dmvbn.cpp': '#include "masterdata/codelists/dmvbn.h"\nusing namespace platform;\n'
                                           'void f() { dialogs().warning(QStringLiteral("x")); }\n'},
        'masterdata/codelists/dmvbn.cpp:3 asks through the global answerer'),
    'a call through a using declaration': (
        {'core/database/dm.cpp': '#include "core/database/dm.h"\nusing platform::installedDialogs;\n'
                                 'void f() { g(installedDialogs()); }\n'},
        'core/database/dm.cpp:3 asks through the global answerer'),
    'a call spelled from the global namespace': (
        {'masterdata/forms/frmpos3.cpp': '#include "masterdata/forms/frmpos3.h"\n'
                                         'void f() { ::platform::dialogs().warning(); }\n'},
        'masterdata/forms/frmpos3.cpp:2 asks through the global answerer'),
    'the dataset layer asking through the global answerer': (
        {'platform/dataset/datasetmodel.cpp': '#include "platform/dataset/dataset.h"\nnamespace platform {\n'
                                              'void f() {\n    toon(gestopt, dialogs());\n}\n}\n'},
        'platform/dataset/datasetmodel.cpp:4 asks through the global answerer'),
    'the dataset layer handing the global answerer on': (
        {'platform/dataset/datasetmodel.cpp': '#include "platform/dataset/dataset.h"\nnamespace platform {\n'
                                              'Dialogs &vragen()\n{\n    return installedDialogs();\n}\n}\n'},
        'platform/dataset/datasetmodel.cpp:5 asks through the global answerer'),
    'an angle-bracket include of an unlinked library': (
        {'core/database/dm.cpp': '#include "core/database/dm.h"\n#include <masterdata/codelists/dmvbn.h>\n'},
        'core/database/dm.cpp (core) includes masterdata/codelists/dmvbn.h (masterdata), which core does not link'),
    'a circle of three files': (
        {'core/helpers/tekst.h': '#include "core/database/dm.h"\n',
         'core/database/dm.h': '#include "core/database/dm2.h"\n',
         'core/database/dm2.h': '#include "core/helpers/tekst.h"\n'},
        'core/database/dm.h -> core/database/dm2.h -> core/helpers/tekst.h -> core/database/dm.h: '
        'files that include each other'),
    'two subsystem folders that include each other through libraries that link': (
        {'core/CMakeLists.txt': CLEAN['core/CMakeLists.txt'].replace('LIBS core platform_gui', 'LIBS core masterdata platform_gui'),
         'core/forms/frmsql.cpp': '#include "masterdata/codelists/dmvbn.h"\n'},
        'core -> masterdata -> core: subsystem folders that include each other'),
    'statement text in a window': (
        {'masterdata/forms/frmpos3.cpp': '#include "masterdata/forms/frmpos3.h"\n'
                                         'void f(core::TDM &dm) {\n    dm.ExecSQL(QStringLiteral("update POS3 "\n'
                                         '                              "set OMSCHRIJVI = ?"), {});\n}\n'},
        'masterdata/forms/frmpos3.cpp:3 holds statement text in a window'),
    'a statement primitive in a window': (
        {'core/forms/frmsql.cpp': '#include "core/database/dm.h"\nvoid f(QSqlDatabase db) {\n'
                                  '    SqlOpdracht q(db, tekst);\n}\n'},
        'core/forms/frmsql.cpp:3 runs statements in a window (SqlOpdracht)'),
    'a window reaching another subsystem\'s dataset': (
        {'masterdata/forms/frmpos3.cpp': '#include "masterdata/forms/frmpos3.h"\nvoid f(core::TDM &dm) {\n'
                                         '    dm.cdsPOS3->append();\n}\n'},
        'masterdata/forms/frmpos3.cpp:3 reaches cdsPOS3, a dataset of core'),
    'a window reaching another subsystem\'s dataset held through a const pointer': (
        {'core/database/dm.h': CLEAN['core/database/dm.h'].replace('    platform::Dataset *cdsPOS3;\n',
                                                                   '    platform::Dataset *const cdsPOS3;\n'),
         'masterdata/forms/frmpos3.cpp': '#include "masterdata/forms/frmpos3.h"\nvoid f(core::TDM &dm) {\n'
                                         '    dm.cdsPOS3->append();\n}\n'},
        'masterdata/forms/frmpos3.cpp:3 reaches cdsPOS3, a dataset of core'),
    'a call through a namespace alias': (
        {'masterdata/codelists/dmvbn.cpp': '#include "masterdata/codelists/dmvbn.h"\nnamespace pf = platform;\n'
                                           'void f() { pf::dialogs().warning(); }\n'},
        'masterdata/codelists/dmvbn.cpp:3 asks through the global answerer'),
    'a macro that hides the global answerer': (
        {'core/helpers/tekst.h': '#define VRAGEN platform::dialogs\n',
         'core/database/dm.cpp': '#include "core/database/dm.h"\n#include "core/helpers/tekst.h"\n'
                                 'void f() { VRAGEN().warning(); }\n'},
        'core/database/dm.cpp:3 asks through the global answerer (macro VRAGEN)'),
    'an include from corebase of a library it does not link': (
        {'core/helpers/utype.cpp': '#include "core/helpers/utype.h"\n#include "core/database/dm.h"\n'},
        'core/helpers/utype.cpp (corebase) includes core/database/dm.h (core), which corebase does not link'),
    'an include from the EDIFACT library of a library it does not link': (
        {'edifact/CMakeLists.txt': 'add_library(edifact STATIC edifacttekst.cpp)\n'
                                   'target_link_libraries(edifact PUBLIC Qt6::Core)\n',
         'edifact/edifacttekst.cpp': '#include "platform/dataset/dataset.h"\n'},
        'edifact/edifacttekst.cpp (edifact) includes platform/dataset/dataset.h (platform), which edifact does not link'),
    'a statement function in a window with its text in a variable': (
        {'masterdata/forms/frmpos3.cpp': '#include "masterdata/forms/frmpos3.h"\nvoid f(core::TDM &dm, const QString &sql) {\n'
                                         '    platform::voerUit(dm.sqlConn(), sql);\n}\n'},
        'masterdata/forms/frmpos3.cpp:3 runs statements in a window (voerUit)'),
    'a statement function named in a using declaration': (
        {'core/forms/frmsql.cpp': '#include "core/database/dm.h"\nusing platform::leesWaarde;\n'
                                  'int f(QSqlDatabase db) {\n    return leesWaarde(db, tekst).toInt();\n}\n'},
        'core/forms/frmsql.cpp:4 runs statements in a window (leesWaarde)'),
    'statement text in a raw string': (
        {'masterdata/forms/frmpos3.cpp': '#include "masterdata/forms/frmpos3.h"\nvoid f(core::TDM &dm) {\n'
                                         '    dm.ExecSQL(R"sql(update POS3\n        set OMSCHRIJVI = ?)sql");\n}\n'},
        'masterdata/forms/frmpos3.cpp:3 holds statement text in a window'),
    'statement text in an installer': (
        {'masterdata/installatie.cpp': '#include "masterdata/forms/frmpos3.h"\nvoid installeer(Shell &shell, core::TDM &dm) {\n'
                                       '    shell.menuActie("leeg", [&dm] { dm.ExecSQL(QStringLiteral("delete from POS1")); });\n}\n'},
        'masterdata/installatie.cpp:3 holds statement text in an installer'),
    'logic reaching another subsystem\'s dataset through an accessor': (
        {'masterdata/codelists/dmvbn.cpp': '#include "masterdata/codelists/dmvbn.h"\nvoid f(core::TDM &dm) {\n'
                                           '    dm.Pos3().append();\n}\n'},
        'masterdata/codelists/dmvbn.cpp:3 reaches Pos3(), a dataset of core, through an accessor'),
    'a window binding another subsystem\'s dataset through a const accessor': (
        {'masterdata/forms/frmpos3.cpp': '#include "masterdata/forms/frmpos3.h"\nvoid f(core::TDM *dm) {\n'
                                         '    m_grid->setModel(new DatasetModel(dm->Lijst()));\n}\n'},
        'masterdata/forms/frmpos3.cpp:3 reaches Lijst(), a dataset of core, through an accessor'),
    'a bridge header that includes a library the bridge does not link': (
        {'bridge/strtoarray.h': '#include "core/helpers/tekst.h"\n'},
        'bridge/strtoarray.h (dravelinkclient) includes core/helpers/tekst.h (core), which dravelinkclient does not link'),
}


def run_check(files):
    with tempfile.TemporaryDirectory(prefix='lagen-') as root:
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        done = subprocess.run([sys.executable, LAGEN, root], capture_output=True, text=True, check=False)
    return done.returncode, done.stdout + done.stderr


class Lagen(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        code, output = run_check(CLEAN)
        self.assertEqual(code, 0, output)

    def test_each_planted_offence_fails_the_check(self):
        for name, (changes, message) in PLANTED.items():
            with self.subTest(name):
                code, output = run_check({**CLEAN, **changes})
                self.assertEqual(code, 1, output)
                self.assertIn(message, output.splitlines())


if __name__ == '__main__':
    unittest.main()
