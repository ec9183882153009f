#include "orders/forms/orders/leverdatumkalender.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QSignalBlocker>

namespace orders {

namespace {

class VandaagBijLeeg : public QObject {
public:
    VandaagBijLeeg(QDateEdit *edit, QCalendarWidget *kalender)
        : QObject(kalender)
        , m_edit(edit)
        , m_kalender(kalender)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The box has just handed its own (empty) date to the calendar.
        if (watched == m_kalender && event->type() == QEvent::Show && m_edit->date() == m_edit->minimumDate()) {
            // Shown, not chosen: the box keeps its empty date until a pick.
            const QSignalBlocker stil(m_kalender);
            m_kalender->setSelectedDate(QDate::currentDate());
        }
        return false;
    }

private:
    QDateEdit *m_edit;
    QCalendarWidget *m_kalender;
};

} // namespace

void KalenderOpentOpVandaag(QDateEdit *edit)
{
    // Only a box with a calendar (popup on, a date in its format) has one.
    QCalendarWidget *kalender = edit->calendarWidget();
    if (kalender)
        kalender->installEventFilter(new VandaagBijLeeg(edit, kalender));
}

} // namespace orders
