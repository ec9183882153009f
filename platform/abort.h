#pragma once
// "Abort the current action silently": thrown where an action must stop
// without a message (the cause has been logged already), caught where the
// event loop dispatches actions (platform::Application) or by a caller that
// handles it itself.
#include <exception>

namespace platform {

class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "action aborted"; }
};

[[noreturn]] void abortSilently();

} // namespace platform
