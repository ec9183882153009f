/*
 * Paints one round dot per status colour and keeps it for reuse, and looks up the text that goes
 * with it; both functions take a valid colour as the test that the index exists.
 */
#include "deliverynotes/forms/statusbeeld.h"

#include "deliverynotes/notes/eabcelopmaak.h"
#include "deliverynotes/notes/eabsoort.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace deliverynotes {

QIcon StatusBeeld(const QVariant &index)
{
    const QColor kleur = StatusBeeldKleur(index);
    if (!kleur.isValid())
        return {};
    static QHash<int, QIcon> beelden;
    // operator[] adds a null icon for a new index, so each dot is painted once.
    QIcon &beeld = beelden[index.toInt()];
    if (beeld.isNull()) {
        QPixmap stip(12, 12);
        stip.fill(Qt::transparent);
        QPainter p(&stip);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(90, 90, 90));
        p.setBrush(kleur);
        p.drawEllipse(QRectF(1, 1, 10, 10));
        beeld = QIcon(stip);
    }
    return beeld;
}

QString StatusBeeldHint(const QVariant &index)
{
    return StatusBeeldKleur(index).isValid() ? StatusTeksten().value(index.toInt()) : QString();
}

} // namespace deliverynotes
