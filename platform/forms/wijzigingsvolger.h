#pragma once
// A page that shows data other windows or the mail round change follows the
// change notifier through one of these: an announcement of a kind it names
// reloads the page at once while the grower sees it; a hidden page only
// marks itself out of date and reloads once, when it is shown again, so that
// pages nobody looks at read nothing. A page that can read single rows reads
// only the rows the announcements named, as long as every one it collected
// named them.
#include "platform/actions/wijzigingen.h"

#include <QList>
#include <QObject>

#include <functional>
#include <initializer_list>
#include <set>
#include <vector>

class QWidget;

namespace platform {

class Wijzigingsvolger : public QObject {
    Q_OBJECT
public:
    // Owned by `pagina`. `herladen` reads the page again under the action
    // guard, so that a failure reaches the grower; it returns false when the
    // page cannot read now (the grower is editing a row), and the page then
    // stays out of date until it is shown again.
    Wijzigingsvolger(QWidget *pagina, std::initializer_list<Gegevens> soorten, std::function<bool()> herladen);
    // `rijenHerladen` reads the named rows again, as `herladen` reads all.
    Wijzigingsvolger(QWidget *pagina, std::initializer_list<Gegevens> soorten, std::function<bool()> herladen,
                     std::function<bool(const QList<int> &rijen)> rijenHerladen);

    // True while a change waits for the page to be shown.
    bool verouderd() const { return m_verouderd; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void gewijzigd(Gegevens wat, const QList<int> &rijen);
    void herlaad();

    QWidget *m_pagina;
    std::vector<Gegevens> m_soorten;
    std::function<bool()> m_herladen;
    std::function<bool(const QList<int> &)> m_rijenHerladen;
    bool m_verouderd = false;
    // What waits to be read: everything, or only these rows.
    bool m_alles = false;
    std::set<int> m_rijen;
};

} // namespace platform
