#pragma once
// What the application core adds to the main window: the settings form, the
// grower records, the backup and restore windows, the about box, the support
// mail, the SMS settings and the SQL console and POP3 test of the test menu.
namespace core {

class Shell;
class TDM;
class TDMAlg;

// `dm`: the central module the windows work on; `alg`: the settings module
// the settings, grower and support windows use.
void installeer(Shell &shell, TDM &dm, TDMAlg &alg);

} // namespace core
