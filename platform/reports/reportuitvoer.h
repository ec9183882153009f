#pragma once
// Where report pages go: a PDF file, a printer chosen by name (a CUPS queue),
// or the print preview. The window build installs QtReportVensters for the
// preview and the printers; until then a headless stand-in logs what it
// was asked and shows nothing, so logic and tests never wait for a window.
#include "platform/reports/report.h"

#include <QList>
#include <QString>

#include <memory>

class QPagedPaintDevice;

namespace platform {

// Every page in its own page size, one file, written whole or not at all.
// Empty when written; otherwise the reason (a full disk with its folder).
[[nodiscard]] QString SchrijfPDF(const QList<Report> &paginas, const QString &bestand);

// Draws the pages on a device that is set up already, each page in its own
// page size. False when the painter cannot begin on it: nothing was drawn.
bool TekenPaginas(const QList<Report> &paginas, QPagedPaintDevice &apparaat);

enum class Afdruk { Afgedrukt, Geannuleerd };

class ReportVensters {
public:
    virtual ~ReportVensters() = default;
    // The print preview of the pages, from which the user may print them.
    virtual void Voorbeeld(const QList<Report> &paginas) = 0;
    // Prints the pages on the installed printer named `printer`, or, when
    // there is none of that name, tells the user so (`soort` names the
    // printer's role, "Etiketprinter") and prints on the one he picks in the
    // print dialog (Geannuleerd when he cancels). A printer that cannot begin
    // stops the action with its reason (platform::ActieGestopt, an error):
    // nothing was printed. What the dialog sent to a file is named with its
    // full path.
    virtual Afdruk Afdrukken(const QList<Report> &paginas, const QString &printer,
                             const QString &soort = QStringLiteral("Printer")) = 0;
};

ReportVensters &reportVensters();
// Installs `vensters` and returns the previous one; nullptr restores the stand-in.
std::unique_ptr<ReportVensters> setReportVensters(std::unique_ptr<ReportVensters> vensters);

} // namespace platform
