#pragma once
// The report windows of the window build: Qt's print preview and print dialog.
#include "platform/reportuitvoer.h"

namespace platform {

class QtReportVensters : public ReportVensters {
public:
    void Voorbeeld(const QList<Report> &paginas) override;
    bool PrintDialoog(QPrinter &printer) override;
};

} // namespace platform
