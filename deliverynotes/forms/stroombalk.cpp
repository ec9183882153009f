/*
 * Turns each action on the bar into a child widget and lets StroomLayout arrange them. The add and
 * insert methods only make an action and insert it; Qt answers with an action event, and
 * actionEvent creates, updates or removes the widget. m_widgets links the two and is the only
 * lookup from action to widget.
 */
#include "deliverynotes/forms/stroombalk.h"
#include "deliverynotes/forms/stroomlayout.h"

#include <QAction>
#include <QActionEvent>
#include <QFrame>
#include <QToolButton>
#include <QWidgetAction>

namespace deliverynotes {

StroomBalk::StroomBalk(QWidget *ouder)
    : QWidget(ouder)
    , m_stroom(new StroomLayout(this))
{
    m_stroom->setContentsMargins(2, 2, 2, 2);
    m_stroom->setSpacing(2);
    // As high as its rows at the width it gets.
    QSizePolicy maat(QSizePolicy::Preferred, QSizePolicy::Preferred);
    maat.setHeightForWidth(true);
    setSizePolicy(maat);
}

QAction *StroomBalk::addWidget(QWidget *widget)
{
    return insertWidget(nullptr, widget);
}

QAction *StroomBalk::insertWidget(QAction *voor, QWidget *widget)
{
    auto *actie = new QWidgetAction(this);
    actie->setDefaultWidget(widget);
    // Qt sends the event during this call, so widgetForAction already knows the action on return.
    insertAction(voor, actie);
    return actie;
}

QAction *StroomBalk::addSeparator()
{
    return insertSeparator(nullptr);
}

QAction *StroomBalk::insertSeparator(QAction *voor)
{
    auto *actie = new QAction(this);
    actie->setSeparator(true);
    insertAction(voor, actie);
    return actie;
}

QWidget *StroomBalk::widgetForAction(QAction *actie) const
{
    return m_widgets.value(actie);
}

void StroomBalk::actionEvent(QActionEvent *event)
{
    QAction *actie = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        QWidget *widget = nullptr;
        if (auto *widgetActie = qobject_cast<QWidgetAction *>(actie)) {
            widget = widgetActie->requestWidget(this);
        } else if (actie->isSeparator()) {
            auto *streep = new QFrame(this);
            streep->setFrameShape(QFrame::VLine);
            streep->setFrameShadow(QFrame::Sunken);
            widget = streep;
        } else {
            auto *knop = new QToolButton(this);
            knop->setAutoRaise(true);
            knop->setToolButtonStyle(Qt::ToolButtonTextOnly);
            knop->setDefaultAction(actie);
            widget = knop;
        }
        m_widgets.insert(actie, widget);
        QWidget *volgende = m_widgets.value(event->before());
        // Without a known `before` the widget goes last: on a bar of three, before the second
        // action gives index 1, an unknown one gives 3.
        m_stroom->insertWidget(volgende ? m_stroom->indexOf(volgende) : m_stroom->count(), widget);
        // The layout skips hidden widgets, so an action hidden beforehand must not leave a gap.
        widget->setVisible(actie->isVisible());
        break;
    }
    case QEvent::ActionChanged:
        if (QWidget *widget = m_widgets.value(actie)) {
            widget->setVisible(actie->isVisible());
            m_stroom->invalidate();
        }
        break;
    case QEvent::ActionRemoved:
        // take() drops the entry before the widget goes, so the map keeps no dangling pointer.
        if (QWidget *widget = m_widgets.take(actie)) {
            m_stroom->removeWidget(widget);
            // A widget action manages its own widget and gets it back; buttons and separator lines
            // were made here and are deleted here.
            if (auto *widgetActie = qobject_cast<QWidgetAction *>(actie))
                widgetActie->releaseWidget(widget);
            else
                delete widget;
        }
        break;
    default:
        break;
    }
    QWidget::actionEvent(event);
}

} // namespace deliverynotes
