// Report pages to PDF; the installed windows.
#include "platform/reports/reportuitvoer.h"

#include "platform/system/bestandschrijven.h"
#include "platform/system/logging.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace platform {

namespace {

// The page's own millimetre size decides the orientation: wider than high becomes Landscape, and a
// square page stays Portrait. The margins are zero, so the whole page is drawing area.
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
    // A page of 297 by 210 arrives as Landscape with a landscape size, and the orientation would
    // turn that to 210 wide. Stored as 210 by 297 it comes out 297 wide.
    if (mm.width() > mm.height())
        opmaak.setPageSize(QPageSize(mm.transposed(), QPageSize::Millimeter));
    return opmaak;
}

class GeenVensters : public ReportVensters {
public:
    void Voorbeeld(const QList<Report> &paginas) override
    {
        Log::warning(LogChannel::General, QStringLiteral("Afdrukvoorbeeld zonder venster: %1 pagina's").arg(paginas.size()));
    }
    Afdruk Afdrukken(const QList<Report> &paginas, const QString &printer, const QString &) override
    {
        // The printer name is filled in last, so a "%1" inside it is not taken for a placeholder.
        Log::warning(LogChannel::General,
                     QStringLiteral("Afdrukken zonder venster: %1 pagina's niet afgedrukt op \"%2\"").arg(paginas.size()).arg(printer));
        return Afdruk::Geannuleerd;
    }
};

std::unique_ptr<ReportVensters> &geinstalleerd()
{
    static std::unique_ptr<ReportVensters> vensters = std::make_unique<GeenVensters>();
    return vensters;
}

} // namespace

bool TekenPaginas(const QList<Report> &paginas, QPagedPaintDevice &apparaat)
{
    QPainter painter;
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        // Set before begin() and newPage(), since both start a page with the layout then in force.
        // The width and height read below also follow it: 210 mm at 600 dpi is about 4960 dots.
        apparaat.setPageLayout(rechtop(paginaOpmaak(paginas[i])));
        if (i > 0)
            apparaat.newPage();
        else if (!painter.begin(&apparaat))
            return false;
        paginas[i].Teken(painter, QRectF(0, 0, apparaat.width(), apparaat.height()));
    }
    return true;
}

QString SchrijfPDF(const QList<Report> &paginas, const QString &bestand)
{
    if (paginas.isEmpty())
        return QStringLiteral("%1 niet geschreven: geen pagina's").arg(QDir::toNativeSeparators(bestand));
    // Drawn in memory first: the PDF writer does not tell when its file was
    // cut short, the checked write does.
    QByteArray inhoud;
    {
        // The painter ends inside TekenPaginas, and this block destroys the writer and then the
        // buffer, so `inhoud` holds the finished PDF before it is written to disk.
        QBuffer buffer(&inhoud);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("Tulvermark"));
        if (!TekenPaginas(paginas, pdf))
            return QStringLiteral("%1 niet geschreven: de pagina's konden niet worden getekend").arg(QDir::toNativeSeparators(bestand));
    }
    return SchrijfGeheel(bestand, inhoud);
}

ReportVensters &reportVensters()
{
    return *geinstalleerd();
}

std::unique_ptr<ReportVensters> setReportVensters(std::unique_ptr<ReportVensters> vensters)
{
    // A reference taken earlier from reportVensters() still points at this previous object, which
    // lives only as long as the caller keeps the returned pointer.
    std::unique_ptr<ReportVensters> vorige = std::move(geinstalleerd());
    geinstalleerd() = vensters ? std::move(vensters) : std::make_unique<GeenVensters>();
    return vorige;
}

} // namespace platform
