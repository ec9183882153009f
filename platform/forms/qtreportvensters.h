#pragma once
// The report windows and printers of the window build: Qt's print preview,
// print dialog and printers. What they tell the grower (a printer that is not
// there, a file printed to) goes through the answerer they are handed.
#include "platform/reports/reportuitvoer.h"

class QPrinter;

namespace platform {

class Dialogs;

class QtReportVensters : public ReportVensters {
public:
    explicit QtReportVensters(Dialogs &dialogs) : m_dialogs(dialogs) {}

    void Voorbeeld(const QList<Report> &paginas) override;
    Afdruk Afdrukken(const QList<Report> &paginas, const QString &printer, const QString &soort) override;
    // The print dialog on `printer`; false when the user cancels.
    virtual bool PrintDialoog(QPrinter &printer);

private:
    Dialogs &m_dialogs;
};

} // namespace platform
