// A page's follower of the change notifier (see wijzigingsvolger.h).
#include "platform/forms/wijzigingsvolger.h"

#include "platform/actions/actiebewaking.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace platform {

// Passes an empty row reader, so m_rijenHerladen is false and gewijzigd turns every followed
// announcement into a full read.
Wijzigingsvolger::Wijzigingsvolger(QWidget *pagina, std::initializer_list<Gegevens> soorten, std::function<bool()> herladen)
    : Wijzigingsvolger(pagina, soorten, std::move(herladen), {})
{
}

Wijzigingsvolger::Wijzigingsvolger(QWidget *pagina, std::initializer_list<Gegevens> soorten, std::function<bool()> herladen,
                                   std::function<bool(const QList<int> &)> rijenHerladen)
    : QObject(pagina)
    , m_pagina(pagina)
    , m_soorten(soorten)
    , m_herladen(std::move(herladen))
    , m_rijenHerladen(std::move(rijenHerladen))
{
    connect(&Wijzigingen::instantie(), &Wijzigingen::gewijzigd, this, &Wijzigingsvolger::gewijzigd);
    // The page's events pass through eventFilter first, which is how a hidden page learns that it
    // is being shown.
    pagina->installEventFilter(this);
}

void Wijzigingsvolger::gewijzigd(Gegevens wat, const QList<int> &rijen)
{
    if (std::find(m_soorten.begin(), m_soorten.end(), wat) == m_soorten.end())
        return;
    // One announcement without rows, or a page that cannot read single rows, turns the whole
    // waiting read into a full one. Otherwise the rows pile up without duplicates: 3, 5 and then
    // 5, 8 on a hidden page give one read of 3, 5, 8.
    if (rijen.isEmpty() || !m_rijenHerladen)
        m_alles = true;
    else
        m_rijen.insert(rijen.begin(), rijen.end());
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
    const bool alles = std::exchange(m_alles, false);
    const std::set<int> rijen = std::exchange(m_rijen, {});
    m_verouderd = false;
    bool gelezen = false;
    const bool uitgevoerd = voerBewaaktUit([&] {
        gelezen = alles ? m_herladen() : m_rijenHerladen(QList<int>(rijen.begin(), rijen.end()));
    });
    // The waiting rows were already taken out of m_rijen, so only a full read can still cover
    // them. On a visible page this waits for the next followed announcement or the next show.
    if (!uitgevoerd || !gelezen) {
        // What could not be read now is read whole next time.
        m_verouderd = true;
        m_alles = true;
    }
}

} // namespace platform
