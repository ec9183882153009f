/*
 * Shows report pages in Qt's print preview and asks for printer settings in Qt's print dialog,
 * both modal over the active window. The preview asks for the pages again whenever it needs them
 * drawn. Its handler borrows the list by reference, which holds because exec returns only after
 * the window closes.
 */
#include "platform/qtreportvensters.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace platform {

void QtReportVensters::Voorbeeld(const QList<Report> &paginas)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog voorbeeld(&printer, QApplication::activeWindow());
    voorbeeld.setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
    QObject::connect(&voorbeeld, &QPrintPreviewDialog::paintRequested, &voorbeeld,
                     [&paginas](QPrinter *p) {
                         if (!DrukPaginas(paginas, *p))
                             dialogs().error(PrinterFoutTekst(*p));
                     });
    voorbeeld.exec();
}

bool QtReportVensters::PrintDialoog(QPrinter &printer)
{
    QPrintDialog dialoog(&printer, QApplication::activeWindow());
    return dialoog.exec() == QDialog::Accepted;
}

} // namespace platform
