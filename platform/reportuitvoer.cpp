// Report pages to PDF and printers; the installed windows.
#include "platform/reportuitvoer.h"

#include "platform/dialogs.h"
#include "platform/logging.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

// Builds the layout from the page's size alone: 100 by 50 mm gives Landscape, 50 by 100 or a
// square gives Portrait. Without margins the drawing area is the full page.
QPageLayout paginaOpmaak(const Report &pagina)
{
    const QSizeF mm = pagina.paginaMm();
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter), mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// QPageSize stores a landscape size upright; the orientation turns it back.
QPageLayout rechtop(QPageLayout opmaak)
{
    const QSizeF mm = opmaak.pageSize().size(QPageSize::Millimeter);
    // Only a size wider than high is swapped; the orientation was chosen before and stays. So 100
    // by 50 Landscape is stored as 50 by 100 Landscape, which Qt lays out 100 wide again.
    if (mm.width() > mm.height())
        opmaak.setPageSize(QPageSize(mm.transposed(), QPageSize::Millimeter));
    return opmaak;
}

// False when the painter cannot begin on the device (nothing drawn).
template <typename Apparaat>
bool tekenAlle(const QList<Report> &paginas, Apparaat &apparaat)
{
    QPainter painter;
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        // The first page relies on the layout its caller set before the call; from the second page
        // on, the layout is changed here, ahead of newPage(), so that the new page starts in its
        // own size.
        if (i > 0) {
            apparaat.setPageLayout(rechtop(paginaOpmaak(paginas[i])));
            apparaat.newPage();
        }
        if (i == 0 && !painter.begin(&apparaat))
            return false;
        // The device is measured again for each page, because its width and height change with the
        // layout.
        paginas[i].Teken(painter, QRectF(0, 0, apparaat.width(), apparaat.height()));
    }
    return true;
}

class GeenVensters : public ReportVensters {
public:
    void Voorbeeld(const QList<Report> &paginas) override
    {
        Log::warning(LogChannel::General, QStringLiteral("Afdrukvoorbeeld zonder venster: %1 pagina's").arg(paginas.size()));
    }
    bool PrintDialoog(QPrinter &) override
    {
        Log::warning(LogChannel::General, QStringLiteral("Printdialoog zonder venster: niet afgedrukt"));
        // Reads as a cancelled dialog, so KiesPrinterOfVraag also returns false when no window is
        // installed.
        return false;
    }
};

std::unique_ptr<ReportVensters> &geinstalleerd()
{
    // Created at first use and kept for the rest of the process, so reportVensters() has an object
    // to return even before an installation.
    static std::unique_ptr<ReportVensters> vensters = std::make_unique<GeenVensters>();
    return vensters;
}

} // namespace

bool SchrijfPDF(const QList<Report> &paginas, const QString &bestand)
{
    if (paginas.isEmpty())
        return false;
    QPdfWriter pdf(bestand);
    pdf.setResolution(600);
    pdf.setCreator(QStringLiteral("Tulvermark"));
    // tekenAlle sets layouts only from the second page on, so the first page's must be in place
    // here.
    pdf.setPageLayout(rechtop(paginaOpmaak(paginas.front())));
    tekenAlle(paginas, pdf);
    QFile f(bestand);
    if (!f.exists() || f.size() == 0) {
        Log::error(LogChannel::General, QStringLiteral("PDF niet geschreven: ") + bestand);
        return false;
    }
    return true;
}

bool DrukPaginas(const QList<Report> &paginas, QPrinter &printer)
{
    // No pages counts as success: the printer is not touched and no job is started.
    if (paginas.isEmpty())
        return true;
    // With the full page the origin is the paper's corner instead of the printable area's, and the
    // width and height passed to Teken cover the whole sheet.
    printer.setFullPage(true);
    printer.setPageLayout(rechtop(paginaOpmaak(paginas.front())));
    if (tekenAlle(paginas, printer))
        return true;
    Log::error(LogChannel::General, QStringLiteral("Printer kan niet beginnen: ") + printer.printerName());
    return false;
}

QString PrinterFoutTekst(const QPrinter &printer)
{
    return QStringLiteral("Er is niets afgedrukt: printer \"%1\" kan niet beginnen.").arg(printer.printerName());
}

bool KiesPrinterOpNaam(QPrinter &printer, const QString &naam)
{
    // An empty name is refused even if the lookup should return something, so "none set" does not
    // silently select a printer.
    const QPrinterInfo info = QPrinterInfo::printerInfo(naam);
    if (naam.isEmpty() || info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    // Read back from the printer, so success means that it really took the name.
    return printer.printerName() == info.printerName();
}

// The dialog works on the caller's own `printer`, so after true the caller prints on that object,
// whichever way it was chosen.
bool KiesPrinterOfVraag(QPrinter &printer, const QString &naam, const QString &soort)
{
    if (KiesPrinterOpNaam(printer, naam))
        return true;
    Log::warning(LogChannel::General, soort + QStringLiteral(" niet gevonden: ") + naam);
    // Two texts, because an empty name would leave empty quotes: for "Etiketprinter" without a
    // name the user reads "Er is geen etiketprinter ingesteld".
    dialogs().showMessage(naam.isEmpty() ? QStringLiteral("Er is geen %1 ingesteld: kies een printer om af te drukken.").arg(soort.toLower())
                                         : QStringLiteral("%1 \"%2\" is niet gevonden: kies een printer om af te drukken.").arg(soort, naam));
    return reportVensters().PrintDialoog(printer);
}

void MeldAfdrukBestand(const QPrinter &printer)
{
    const QString bestand = printer.outputFileName();
    // Made absolute, since a relative name would not tell the user which folder to look in.
    if (!bestand.isEmpty())
        dialogs().showMessage(QStringLiteral("Afgedrukt naar het bestand:\r") + QFileInfo(bestand).absoluteFilePath());
}

ReportVensters &reportVensters()
{
    return *geinstalleerd();
}

std::unique_ptr<ReportVensters> setReportVensters(std::unique_ptr<ReportVensters> vensters)
{
    // The old object is moved out before the new one goes in, so it is handed to the caller rather
    // than destroyed by the assignment.
    std::unique_ptr<ReportVensters> vorige = std::move(geinstalleerd());
    geinstalleerd() = vensters ? std::move(vensters) : std::make_unique<GeenVensters>();
    return vorige;
}

} // namespace platform
