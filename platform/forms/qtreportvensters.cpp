#include "platform/forms/qtreportvensters.h"

#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

// Draws the pages on a printer that is set up already (one job). False
// (logged) when the printer cannot begin: nothing was printed.
bool DrukPaginas(const QList<Report> &paginas, QPrinter &printer)
{
    if (paginas.isEmpty())
        return true;
    printer.setFullPage(true);
    if (TekenPaginas(paginas, printer))
        return true;
    Log::error(LogChannel::General, QStringLiteral("Printer kan niet beginnen: ") + printer.printerName());
    return false;
}

QString PrinterFoutTekst(const QPrinter &printer)
{
    return QStringLiteral("Er is niets afgedrukt: printer \"%1\" kan niet beginnen.").arg(printer.printerName());
}

// Sets `printer` to the installed printer of that name; false when there is
// none of that name (the printer is left as it was).
bool KiesPrinterOpNaam(QPrinter &printer, const QString &naam)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(naam);
    if (naam.isEmpty() || info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return printer.printerName() == info.printerName();
}

} // namespace

void QtReportVensters::Voorbeeld(const QList<Report> &paginas)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog voorbeeld(&printer, QApplication::activeWindow());
    voorbeeld.setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
    QObject::connect(&voorbeeld, &QPrintPreviewDialog::paintRequested, &voorbeeld,
                     [this, &paginas](QPrinter *p) {
                         if (!DrukPaginas(paginas, *p))
                             m_dialogs.error(PrinterFoutTekst(*p));
                     });
    voorbeeld.exec();
}

Afdruk QtReportVensters::Afdrukken(const QList<Report> &paginas, const QString &naam, const QString &soort)
{
    QPrinter printer(QPrinter::HighResolution);
    // A printer that is not installed (or none set up): the user hears it and
    // picks one (or stops); the pages never go to another printer unasked.
    if (!KiesPrinterOpNaam(printer, naam)) {
        Log::warning(LogChannel::General, soort + QStringLiteral(" niet gevonden: ") + naam);
        m_dialogs.showMessage(naam.isEmpty() ? QStringLiteral("Er is geen %1 ingesteld: kies een printer om af te drukken.").arg(soort.toLower())
                                             : QStringLiteral("%1 \"%2\" is niet gevonden: kies een printer om af te drukken.").arg(soort, naam));
        if (!PrintDialoog(printer))
            return Afdruk::Geannuleerd;
    }
    // Printed to a file: written whole or the print stops with why (a full
    // disk), and nothing counts as printed.
    if (const QString bestand = printer.outputFileName(); !bestand.isEmpty() && !paginas.isEmpty()) {
        if (const QString reden = SchrijfPDF(paginas, bestand); !reden.isEmpty())
            stopMetFout(QStringLiteral("Er is niets afgedrukt: ") + reden);
        m_dialogs.showMessage(QStringLiteral("Afgedrukt naar het bestand:\r") + QFileInfo(bestand).absoluteFilePath());
        return Afdruk::Afgedrukt;
    }
    if (!DrukPaginas(paginas, printer))
        stopMetFout(PrinterFoutTekst(printer));
    return Afdruk::Afgedrukt;
}

bool QtReportVensters::PrintDialoog(QPrinter &printer)
{
    QPrintDialog dialoog(&printer, QApplication::activeWindow());
    return dialoog.exec() == QDialog::Accepted;
}

} // namespace platform
