#pragma once
// The embedded engine's first attach in a process takes a tenth of a second
// before it reaches the database: the engine loads its plugins and searches
// the machine for the ICU library it checks UTF8 with, trying hundreds of
// library names one by one. EngineWarmUp makes that first attach (and
// detaches at once) on a thread of its own while the caller goes on, e.g.
// while the splash fades in; the caller calls finish() before its own first
// attach. It is a warm-up only: when it cannot attach, the caller's own
// attach meets the same cause and tells it with the engine's words.
#include "platform/database/firebird.h"

#include <QString>

#include <future>
#include <thread>

namespace platform {

class EngineWarmUp {
public:
    // Nothing for a database on a server: the server's engine is warm.
    EngineWarmUp(const QString &databasePath, const DatabaseLogin &login);
    ~EngineWarmUp();
    EngineWarmUp(const EngineWarmUp &) = delete;
    EngineWarmUp &operator=(const EngineWarmUp &) = delete;

    // Waits for the warm-up, a few seconds at most: an engine that another
    // program holds is then left to the caller's own attach, which names
    // that program.
    void finish();

private:
    std::thread m_thread;
    std::future<void> m_done;
};

} // namespace platform
