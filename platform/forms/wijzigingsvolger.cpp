// A page's follower of the change notifier (see wijzigingsvolger.h).
#include "platform/forms/wijzigingsvolger.h"

#include "platform/actions/actiebewaking.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace platform {

Wijzigingsvolger::Wijzigingsvolger(QWidget *pagina, std::initializer_list<Gegevens> soorten, std::function<bool()> herladen)
    : QObject(pagina)
    , m_pagina(pagina)
    , m_soorten(soorten)
    , m_herladen(std::move(herladen))
{
    connect(&Wijzigingen::instantie(), &Wijzigingen::gewijzigd, this, &Wijzigingsvolger::gewijzigd);
    pagina->installEventFilter(this);
}

void Wijzigingsvolger::gewijzigd(Gegevens wat)
{
    if (std::find(m_soorten.begin(), m_soorten.end(), wat) == m_soorten.end())
        return;
    m_verouderd = true;
    if (m_pagina->isVisible())
        herlaad();
}

bool Wijzigingsvolger::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_pagina && event->type() == QEvent::Show && m_verouderd)
        herlaad();
    return QObject::eventFilter(object, event);
}

void Wijzigingsvolger::herlaad()
{
    // Cleared first, so that a change announced while it reads marks it again.
    m_verouderd = false;
    bool gelezen = false;
    if (!voerBewaaktUit([this, &gelezen] { gelezen = m_herladen(); }) || !gelezen)
        m_verouderd = true;
}

} // namespace platform
