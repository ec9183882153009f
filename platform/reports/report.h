#pragma once
// One report page: a layout with the values filled in. The filling code sets
// texts, visibility, bold and pictures by element name; Teken draws the page
// with QPainter on any paint device (printer, PDF writer, picture), converting
// millimetres with the device's resolution. A Report is a plain value: the
// pages of a run are copies of one filled report.
#include "platform/reports/reportlayout.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QString>

class QFont;
class QPaintDevice;
class QPainter;

namespace platform {

// How a text is set in its box so that it never runs out of it: as the
// layout gives it when it fits; else wrapped over more lines when the box
// is high enough for them; else in a smaller font (down to half the size),
// wrapped where that helps. `font` has its pixel size for `apparaat`.
struct TekstZetting {
    int pixelGrootte = 0;
    int vlaggen = 0; // alignment and wrapping for QPainter::drawText
};
TekstZetting PasTekstIn(const QFont &font, const QRectF &vak, int vlaggen, const QString &tekst, QPaintDevice *apparaat);

class Report {
public:
    Report() = default;
    explicit Report(ReportLayout layout);

    const ReportLayout &layout() const { return m_layout; }
    QSizeF paginaMm() const { return m_layout.paginaMm; }

    bool heeft(const QString &naam) const;
    // The named element; throws ReportLayoutFout when the layout has none.
    ReportElement &element(const QString &naam);
    const ReportElement &element(const QString &naam) const;

    // Setting a value of an element the layout does not have does nothing:
    // a template may leave out what it does not show.
    void setTekst(const QString &naam, const QString &tekst);
    QString tekst(const QString &naam) const;
    // Hides or shows the element of that name and every element of that group.
    void setZichtbaar(const QString &naam, bool zichtbaar);
    bool zichtbaar(const QString &naam) const;
    void setVet(const QString &naam, bool vet);
    void setPunt(const QString &naam, double punt);
    void setAfbeelding(const QString &naam, const QImage &beeld);
    QImage afbeelding(const QString &naam) const;

    // Empties the text of every text element whose tag is not 99.
    void MaakLabelsLeeg();
    // Bold or not for every text element that is filled (tag not 99); the
    // fixed captions keep the weight their layout gives them.
    void ZetAllesVet(bool vet);
    // Moves every element of region `regio` by (dx, dy) millimetres.
    void VerschuifRegio(const QString &regio, QPointF mm);

    // Draws the page into `pagina` (device pixels; usually the whole page).
    void Teken(QPainter &painter, const QRectF &pagina) const;

private:
    ReportLayout m_layout;
    QHash<QString, qsizetype> m_index;
    QHash<QString, QImage> m_afbeeldingen;
};

} // namespace platform
