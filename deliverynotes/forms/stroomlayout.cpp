/*
 * Arranges items from left to right and wraps them onto new rows. plaats() does the work for both
 * questions Qt asks: heightForWidth runs it to measure only, setGeometry runs it to move the
 * items, so the measured height and the real rows agree. The layout owns its items, while the
 * widgets belong to their parent widget.
 */
#include "deliverynotes/forms/stroomlayout.h"

#include <QWidget>

#include <algorithm>

namespace deliverynotes {

StroomLayout::StroomLayout(QWidget *ouder)
    : QLayout(ouder)
{
}

StroomLayout::~StroomLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void StroomLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

void StroomLayout::insertWidget(int index, QWidget *widget)
{
    addChildWidget(widget);
    // An index out of range is clamped: -1 becomes the first place, one past the end the last.
    m_items.insert(std::clamp(index, 0, int(m_items.size())), new QWidgetItem(widget));
    invalidate();
}

int StroomLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *StroomLayout::itemAt(int index) const
{
    // value() gives nullptr outside the list, which is how Qt's loops over a layout end.
    return m_items.value(index);
}

QLayoutItem *StroomLayout::takeAt(int index)
{
    // The caller becomes the owner of the item taken out.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations StroomLayout::expandingDirections() const
{
    return {};
}

bool StroomLayout::hasHeightForWidth() const
{
    return true;
}

int StroomLayout::heightForWidth(int breedte) const
{
    return plaats(QRect(0, 0, breedte, 0), true);
}

QSize StroomLayout::minimumSize() const
{
    // Every item on a row of its own: the widest one sets the width.
    QSize maat;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            maat = maat.expandedTo(item->minimumSize().expandedTo(item->sizeHint()));
    }
    const QMargins m = contentsMargins();
    return maat + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize StroomLayout::sizeHint() const
{
    // Everything on one row.
    int breedte = 0;
    int hoogte = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        breedte += (breedte > 0 ? spacing() : 0) + item->sizeHint().width();
        hoogte = std::max(hoogte, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {breedte + m.left() + m.right(), hoogte + m.top() + m.bottom()};
}

void StroomLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    plaats(rect, false);
}

int StroomLayout::plaats(const QRect &rect, bool alleenMeten) const
{
    const QRect vlak = rect.marginsRemoved(contentsMargins());
    // A negative spacing counts as none.
    const int ruimte = std::max(spacing(), 0);
    int x = vlak.x();
    int y = vlak.y();
    int rijHoogte = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize maat = item->sizeHint();
        // An item whose height depends on its width (wrapped text) gets the height it needs at that width.
        if (item->hasHeightForWidth())
            maat.setHeight(std::max(maat.height(), item->heightForWidth(maat.width())));
        // right() is the last pixel inside, hence the + 1. At width 100 and spacing 2, two items
        // of 49 fit exactly (51 + 49), two of 50 do not (52 + 50). The first test keeps an item
        // wider than the area on its row instead of leaving an empty row above it.
        if (x > vlak.x() && x + maat.width() > vlak.right() + 1) {
            x = vlak.x();
            y += rijHoogte + ruimte;
            rijHoogte = 0;
        }
        if (!alleenMeten)
            item->setGeometry(QRect(QPoint(x, y), maat));
        x += maat.width() + ruimte;
        rijHoogte = std::max(rijHoogte, maat.height());
    }
    const QMargins m = contentsMargins();
    // y already includes the top margin: one row of 20 with margins of 2 gives 2 + 20 + 2 = 24.
    return y + rijHoogte - rect.y() + m.bottom();
}

} // namespace deliverynotes
