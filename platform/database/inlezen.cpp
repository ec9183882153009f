#include "platform/database/inlezen.h"

#include "platform/actions/abort.h"
#include "platform/database/firebird.h"
#include "platform/actions/lopendepas.h"
#include "platform/database/verbindingbezet.h"

#include <QSqlError>
#include <QSqlQuery>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

namespace {

bool totEersteRij(QSqlQuery &query)
{
    return query.exec() && (query.next() || query.lastError().type() == QSqlError::NoError);
}

// Watches the stop flag on a thread of its own while the statement runs: the
// worker is inside the engine and the window thread only waits. After a stop
// it asks the engine to cancel until the statement has ended.
class StopWachter {
public:
    StopWachter(const std::atomic_bool &gestopt, OpdrachtAfbreker &afbreker)
        : m_draad([this, &gestopt, &afbreker] {
              std::unique_lock slot(m_slot);
              while (!m_klaar) {
                  if (gestopt)
                      afbreker.afbreken();
                  m_gewekt.wait_for(slot, std::chrono::milliseconds(50));
              }
          })
    {
    }
    ~StopWachter()
    {
        {
            std::lock_guard slot(m_slot);
            m_klaar = true;
        }
        m_gewekt.notify_all();
        m_draad.join();
    }
    StopWachter(const StopWachter &) = delete;
    StopWachter &operator=(const StopWachter &) = delete;

private:
    std::mutex m_slot;
    std::condition_variable m_gewekt;
    bool m_klaar = false;
    std::thread m_draad;
};

} // namespace

LopendePas *Inlezen::s_pas = nullptr;

Inlezen::Inlezen(LopendePas &pas)
    : m_vorige(s_pas)
{
    s_pas = &pas;
}

Inlezen::~Inlezen()
{
    s_pas = m_vorige;
}

void Inlezen::begint()
{
    if (s_pas)
        s_pas->toon(0, QStringLiteral("Gegevens opvragen..."));
}

void Inlezen::gelezen(qint64 aantal)
{
    if (!s_pas)
        return;
    s_pas->toon(0, QStringLiteral("%1 regels gelezen").arg(aantal));
    if (s_pas->gestopt())
        abortSilently(QStringLiteral("Inlezen gestopt"));
}

bool Inlezen::voerUitTotEersteRij(QSqlQuery &query, const QSqlDatabase &db)
{
    OpdrachtAfbreker afbreker(db);
    if (!s_pas || !afbreker.kan())
        return totEersteRij(query);
    if (s_pas->gestopt())
        abortSilently(QStringLiteral("Inlezen gestopt"));

    // Qt SQL wants a connection used from one thread at a time. The query is
    // made and prepared here and read on here afterwards; in between only the
    // worker uses it, and the window thread, while it waits, only handles
    // events. Whatever of those reaches for this connection waits in
    // VerbindingBezet until the worker gives it back.
    VerbindingBezet bezet(db);
    bool gelukt = false;
    s_pas->wacht([&](const std::atomic_bool &gestopt) {
        // Given back as soon as the statement has ended (the window thread
        // may be waiting for it), after the watcher has stopped asking.
        struct Teruggeven {
            VerbindingBezet &bezet;
            ~Teruggeven() { bezet.vrijgeven(); }
        } teruggeven{bezet};
        StopWachter wachter(gestopt, afbreker);
        gelukt = totEersteRij(query);
    });
    if (s_pas->gestopt())
        abortSilently(QStringLiteral("Inlezen gestopt"));
    return gelukt;
}

} // namespace platform
