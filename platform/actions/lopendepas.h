#pragma once
// The pass in progress as the logic deep inside it sees it, without its
// widgets: whether the grower stopped it, and a blocking call (a web request,
// a query up to its first row) run so that the pass's window stays live
// meanwhile. platform::Voortgang is one; while it lives it is the pass in
// progress.
#include "platform/database/inlezen.h"

#include <atomic>
#include <functional>

namespace platform {

class LopendePas : public InleesVoortgang {
public:
    // Runs `werk` and returns when it has ended; `werk` gets the stop flag
    // and ends soon after it is set. An exception of `werk` is thrown here.
    virtual void wacht(const std::function<void(const std::atomic_bool &gestopt)> &werk) = 0;

    // The newest living pass; null when no pass runs.
    static LopendePas *lopend();

protected:
    LopendePas();
    ~LopendePas() override;
    LopendePas(const LopendePas &) = delete;
    LopendePas &operator=(const LopendePas &) = delete;
};

} // namespace platform
