// The silent abort of the current action.
#include "platform/actions/abort.h"

namespace platform {

void abortSilently(const QString &reason)
{
    throw SilentAbort(reason);
}

} // namespace platform
