#pragma once
// Where report pages go: a PDF file, a printer chosen by name (a CUPS queue),
// or the print preview. The window build installs QtReportVensters for the
// preview and the print dialog; until then a headless stand-in logs what it
// was asked and shows nothing, so logic and tests never wait for a window.
#include "platform/report.h"

#include <QList>
#include <QString>

#include <memory>

class QPrinter;

namespace platform {

// Every page in its own page size, one file. False (logged) when the file
// cannot be written.
bool SchrijfPDF(const QList<Report> &paginas, const QString &bestand);

// Draws the pages on a printer that is set up already (one job). False
// (logged) when the printer cannot begin: nothing was printed, and the
// caller tells the user (PrinterFoutTekst).
[[nodiscard]] bool DrukPaginas(const QList<Report> &paginas, QPrinter &printer);
QString PrinterFoutTekst(const QPrinter &printer);

// Sets `printer` to the installed printer of that name; false when there is
// none of that name (the printer is left as it was).
bool KiesPrinterOpNaam(QPrinter &printer, const QString &naam);

// The printer `naam` set up for `soort` ("Etiketprinter"); when it is not
// installed (or none is set) the user is told so and picks one in the print
// dialog. False when he cancels that dialog: nothing is to be printed.
bool KiesPrinterOfVraag(QPrinter &printer, const QString &naam, const QString &soort);
// After a print that the print dialog sent to a file: tells the user where
// the file is. Nothing for a real printer.
void MeldAfdrukBestand(const QPrinter &printer);

class ReportVensters {
public:
    virtual ~ReportVensters() = default;
    // The print preview of the pages, from which the user may print them.
    virtual void Voorbeeld(const QList<Report> &paginas) = 0;
    // The print dialog on `printer`; false when the user cancels.
    virtual bool PrintDialoog(QPrinter &printer) = 0;
};

ReportVensters &reportVensters();
// Installs `vensters` and returns the previous one; nullptr restores the stand-in.
std::unique_ptr<ReportVensters> setReportVensters(std::unique_ptr<ReportVensters> vensters);

} // namespace platform
