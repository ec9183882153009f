#pragma once
// The report windows and printers of the window build: Qt's print preview,
// print dialog and printers.
#include "platform/reports/reportuitvoer.h"

class QPrinter;

namespace platform {

class QtReportVensters : public ReportVensters {
public:
    void Voorbeeld(const QList<Report> &paginas) override;
    Afdruk Afdrukken(const QList<Report> &paginas, const QString &printer, const QString &soort) override;
    // The print dialog on `printer`; false when the user cancels.
    virtual bool PrintDialoog(QPrinter &printer);
};

} // namespace platform
