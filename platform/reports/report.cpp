// Filling and drawing one report page.
#include "platform/reports/report.h"

#include "platform/reports/barcode.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace platform {

Report::Report(ReportLayout layout)
    : m_layout(std::move(layout))
{
    // The index holds positions, not pointers, so it stays right when a Report is copied. When two
    // elements share a name the later one is found, while setZichtbaar still reaches both.
    for (qsizetype i = 0; i < qsizetype(m_layout.elementen.size()); ++i)
        if (!m_layout.elementen[i].naam.isEmpty())
            m_index.insert(m_layout.elementen[i].naam, i);
    const QString map = QFileInfo(m_layout.bestand).path();
    // Pictures are looked up next to the layout file and kept by element name, so an element
    // without a name loads none. A file that cannot be read gives a null image, which Teken passes
    // over.
    for (const ReportElement &e : m_layout.elementen)
        if (e.soort == ReportElementSoort::Plaatje && !e.bestand.isEmpty() && !e.naam.isEmpty())
            m_afbeeldingen.insert(e.naam, QImage(map + QLatin1Char('/') + e.bestand));
}

bool Report::heeft(const QString &naam) const
{
    return m_index.contains(naam);
}

ReportElement &Report::element(const QString &naam)
{
    const auto i = m_index.constFind(naam);
    if (i == m_index.constEnd())
        throw ReportLayoutFout("no element " + naam.toStdString() + " in " + m_layout.bestand.toStdString());
    return m_layout.elementen[*i];
}

// The non-const lookup changes nothing, so the const one borrows it together with its exception.
const ReportElement &Report::element(const QString &naam) const
{
    return const_cast<Report *>(this)->element(naam);
}

void Report::setTekst(const QString &naam, const QString &tekst)
{
    if (heeft(naam))
        element(naam).tekst = tekst;
}

QString Report::tekst(const QString &naam) const
{
    return heeft(naam) ? element(naam).tekst : QString();
}

void Report::setZichtbaar(const QString &naam, bool zichtbaar)
{
    for (ReportElement &e : m_layout.elementen)
        if (e.naam == naam || e.groep == naam)
            e.zichtbaar = zichtbaar;
}

// Looks at the named element only: a group name that no element bears gives false, even while its
// members are visible.
bool Report::zichtbaar(const QString &naam) const
{
    return heeft(naam) && element(naam).zichtbaar;
}

void Report::setVet(const QString &naam, bool vet)
{
    if (heeft(naam))
        element(naam).vet = vet;
}

void Report::setPunt(const QString &naam, double punt)
{
    if (heeft(naam))
        element(naam).punt = punt;
}

// Replaces the picture loaded from the layout's file, if there was one.
void Report::setAfbeelding(const QString &naam, const QImage &beeld)
{
    if (heeft(naam))
        m_afbeeldingen.insert(naam, beeld);
}

QImage Report::afbeelding(const QString &naam) const
{
    return m_afbeeldingen.value(naam);
}

void Report::MaakLabelsLeeg()
{
    for (ReportElement &e : m_layout.elementen)
        if (e.soort == ReportElementSoort::Tekst && e.tag != 99)
            e.tekst.clear();
}

void Report::ZetAllesVet(bool vet)
{
    for (ReportElement &e : m_layout.elementen)
        if (e.soort == ReportElementSoort::Tekst && e.tag != 99)
            e.vet = vet;
}

void Report::VerschuifRegio(const QString &regio, QPointF mm)
{
    // Elements outside any region have an empty regio, so without the check an empty name would
    // move all of them. Repeated calls add up.
    for (ReportElement &e : m_layout.elementen)
        if (!regio.isEmpty() && e.regio == regio)
            e.mm.translate(mm);
}

TekstZetting PasTekstIn(const QFont &font, const QRectF &vak, int vlaggen, const QString &tekst, QPaintDevice *apparaat)
{
    const auto past = [&](int grootte, int v) {
        QFont f(font);
        f.setPixelSize(grootte);
        const QRectF nodig = QFontMetricsF(f, apparaat).boundingRect(vak, v, tekst);
        // Half a pixel of rounding is no overflow.
        return nodig.width() <= vak.width() + 0.5 && nodig.height() <= vak.height() + 0.5;
    };
    // A font set in points has pixelSize -1, so the caller must have set its size in pixels.
    const int grootte = font.pixelSize();
    const int gewrapt = vlaggen | Qt::TextWordWrap;
    if (past(grootte, vlaggen))
        return {grootte, vlaggen};
    if (past(grootte, gewrapt))
        return {grootte, gewrapt};
    // From 40 pixels the loop tries 39 down to 21, each size first as the layout gives it and then
    // wrapped. The smallest size, 20, is returned wrapped without being measured.
    const int kleinste = std::max(1, grootte / 2);
    for (int kleiner = grootte - 1; kleiner > kleinste; --kleiner) {
        if (past(kleiner, vlaggen))
            return {kleiner, vlaggen};
        if (past(kleiner, gewrapt))
            return {kleiner, gewrapt};
    }
    return {kleinste, gewrapt};
}

void Report::Teken(QPainter &painter, const QRectF &pagina) const
{
    // Each direction has its own scale, so a device with unequal resolutions keeps its proportions
    // in millimetres: 210 mm over 2100 pixels gives 10 pixels per mm.
    const double pxX = pagina.width() / m_layout.paginaMm.width();
    const double pxY = pagina.height() / m_layout.paginaMm.height();
    auto px = [&](const QRectF &mm) {
        return QRectF(pagina.left() + mm.left() * pxX, pagina.top() + mm.top() * pxY, mm.width() * pxX, mm.height() * pxY);
    };
    painter.save();
    // Without smoothing, the edges of bars and scaled QR modules stay black or white with no grey
    // between them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const ReportElement &e : m_layout.elementen) {
        if (!e.zichtbaar)
            continue;
        const QRectF r = px(e.mm);
        // Its size is set in pixels, which PasTekstIn needs: 10 points at 10 pixels per mm is 10 *
        // 25.4 / 72 * 10 = 35.3, so 35 pixels.
        QFont font(QStringLiteral("DejaVu Sans"));
        // Point sizes are absolute: a point is 1/72 inch on the page, whatever the device.
        font.setPixelSize(qMax(1, qRound(e.punt * 25.4 / 72.0 * pxY)));
        font.setBold(e.vet);
        font.setItalic(e.cursief);
        painter.setFont(font);
        painter.setPen(QPen(Qt::black, qMax(1.0, e.lijn * pxY)));
        // Font, pen and brush are set anew for each element, so the fill or missing pen of a frame
        // does not carry over to the next one.
        painter.setBrush(Qt::NoBrush);
        switch (e.soort) {
        case ReportElementSoort::Tekst:
            if (!e.tekst.isEmpty()) {
                const TekstZetting zetting =
                    PasTekstIn(font, r, int(e.uitlijning) | (e.meerregelig ? Qt::TextWordWrap : 0), e.tekst, painter.device());
                font.setPixelSize(zetting.pixelGrootte);
                painter.setFont(font);
                painter.drawText(r, zetting.vlaggen, e.tekst);
            }
            break;
        case ReportElementSoort::Lijn:
            // A height of exactly 0 makes the line horizontal; with any other height it runs down
            // the left edge of the box and the width is ignored.
            painter.drawLine(r.topLeft(), e.mm.height() == 0.0 ? r.topRight() : r.bottomLeft());
            break;
        case ReportElementSoort::Kader:
            if (e.vulling >= 0)
                painter.setBrush(QColor(e.vulling, e.vulling, e.vulling));
            // The pen set above is at least one pixel wide, so a frame without a line has to
            // switch it off here.
            if (e.lijn <= 0.0)
                painter.setPen(Qt::NoPen);
            painter.drawRect(r);
            break;
        case ReportElementSoort::Plaatje: {
            const QImage beeld = m_afbeeldingen.value(e.naam);
            if (!beeld.isNull())
                painter.drawImage(r, beeld);
            break;
        }
        case ReportElementSoort::Barcode: {
            // Latin-1 gives one byte per character, so a group separator stays the single byte
            // 0x1D. A text that cannot be encoded raises no error here: a barcode leaves its box
            // untouched and a QR code draws a white square.
            const BarcodeSymbool symbool = CodeerBarcode(BarcodeSoortUitNaam(e.symbologie), e.tekst.toLatin1());
            TekenStrepen(painter, symbool, r, e.smal * pxX, e.verhouding, e.tekstOnder);
            break;
        }
        case ReportElementSoort::QR: {
            const BarcodeSymbool symbool = CodeerBarcode(BarcodeSoort::QR, e.tekst.toLatin1());
            // The picture is made as large as the shorter side, so in a square box it is drawn at
            // about its own size.
            painter.drawImage(r, TekenMatrix(symbool, qRound(qMin(r.width(), r.height()))));
            break;
        }
        }
    }
    painter.restore();
}

} // namespace platform
