/*
 * One mutex guards a process-wide set of lent drivers; whoever wants a lent one sleeps until that
 * driver has left the set.
 */
#include "platform/database/verbindingbezet.h"

#include <condition_variable>
#include <mutex>
#include <set>

namespace platform {

namespace {

struct Bezet {
    std::mutex slot;
    std::condition_variable vrijgekomen;
    std::set<const void *> verbindingen;
};

Bezet &bezet()
{
    static Bezet b;
    return b;
}

void wachtTotVrij(std::unique_lock<std::mutex> &slot, const void *verbinding)
{
    bezet().vrijgekomen.wait(slot, [verbinding] { return !bezet().verbindingen.contains(verbinding); });
}

} // namespace

VerbindingBezet::VerbindingBezet(const QSqlDatabase &db)
    : m_verbinding(db.driver()) // every copy of a connection shares its driver
{
    std::unique_lock slot(bezet().slot);
    wachtTotVrij(slot, m_verbinding);
    bezet().verbindingen.insert(m_verbinding);
}

VerbindingBezet::~VerbindingBezet()
{
    vrijgeven();
}

void VerbindingBezet::vrijgeven()
{
    {
        std::lock_guard slot(bezet().slot);
        // The destructor calls this again after an early release; without the flag it would erase
        // a hold another thread has taken since.
        if (!m_vastgehouden)
            return;
        m_vastgehouden = false;
        bezet().verbindingen.erase(m_verbinding);
    }
    // Waiters for different connections share this one condition variable, so waking just one
    // could wake the wrong one.
    bezet().vrijgekomen.notify_all();
}

void wachtTotVerbindingVrij(const QSqlDriver *driver)
{
    std::unique_lock slot(bezet().slot);
    wachtTotVrij(slot, driver);
}

} // namespace platform
