#pragma once
// Printing plant passports: the layout folder "PPLayouts" in the program
// folder (made with the built-in layout "pp01.rtm" when missing), its layout
// files, and the pages of a print run. A layout whose path holds "A4" is a
// sheet of passports: its fields carry a slot number ("A_1", "B_1", "A_2",
// ...), one passport per slot, as many sheets as needed; any other layout is
// one passport, printed once per passport wanted.
#include "platform/reports/report.h"

#include <QSqlDatabase>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace deliverynotes {

QString PaspoortLayoutMap();
// Makes the folder with "pp01.rtm" in it when it does not exist; true when it
// was made. Throws with the reason when the folder or the file cannot be written.
bool ZorgVoorPaspoortLayoutMap(const QString &map);
// The layout files ("*.rtm") of the folder, by name.
QStringList PaspoortLayouts(const QString &map);

// The pages of `aantal` passports with these field values (PaspoortVelden).
// Throws platform::ReportLayoutFout when the layout cannot be read.
QList<platform::Report> PaspoortPaginas(const QString &layoutBestand, const QList<std::pair<QString, QString>> &velden,
                                        int aantal);

// Prints the pages on the printer of that name; without such a printer the
// print dialog asks for one. False when nothing was printed.
bool DrukPaspoorten(const QList<platform::Report> &paginas, const QString &printer);

} // namespace deliverynotes
