// The silent abort of the current action.
#include "platform/abort.h"

namespace platform {

void abortSilently()
{
    throw SilentAbort();
}

} // namespace platform
