#pragma once
// "Abort the current action silently": thrown where an action must stop
// without a message (the cause has been logged already), caught where the
// event loop dispatches actions (platform::Application) or by a caller that
// handles it itself.
#include <QString>

#include <exception>
#include <string>

namespace platform {

class SilentAbort : public std::exception {
public:
    SilentAbort() = default;
    // `reason`: what went wrong (already logged), for callers that catch it.
    explicit SilentAbort(const QString &reason) : m_reason(reason.toStdString()) {}
    const char *what() const noexcept override { return m_reason.empty() ? "action aborted" : m_reason.c_str(); }
    QString reason() const { return QString::fromStdString(m_reason); }

private:
    std::string m_reason;
};

[[noreturn]] void abortSilently(const QString &reason = {});

} // namespace platform
