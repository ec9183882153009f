#pragma once
// What the application core adds to the main window: the settings form, the
// grower records, the backup and restore windows, the about box, the support
// mail, the SMS settings and the SQL console and POP3 test of the test menu.
namespace core {

class Shell;
struct Modules;

// The windows work on the central module `dm` of `modules`; the settings,
// grower and support windows use its settings module `alg`.
void installeer(Shell &shell, const Modules &modules);

} // namespace core
