/*
 * Returns glibc's unused heap pages, leaving minimal padding at the top.
 */
#include "platform/system/geheugenteruggeven.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

void VrijGeheugenTeruggeven()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace platform
